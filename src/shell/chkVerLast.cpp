/*
 * Loads the update service's four addresses from the INI file into globals and reports whether one
 * is missing.
 */
#include "shell/chkVerLast.h"

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"

void LeeConfigActualizacion(int& falta) {
    falta = 0;
    const QString ini =
        platform::files::programFolder().trimmed() + QStringLiteral("\\..\\CONFIG\\CONFIG.INI");
    const QString seccion = QStringLiteral("INTERNET_VERSION");
    // A key that is absent comes back as the empty default, so it counts as missing.
    const auto leer = [&](const char* clave) {
        return platform::ini::GetPrivateProfileString(seccion, QString::fromLatin1(clave), QString(), 255,
                                                      ini);
    };
    gUrlActualizacion = leer("URL");
    gAspActualizacion = leer("ASP");
    gUrlDescarga = leer("URLSP");
    gAspDescarga = leer("ASPSPack");
    // The flag is -1 when an address is missing and 0 when all four are there.
    falta = FaltaConfigActualizacion() ? -1 : 0;
}

bool FaltaConfigActualizacion() {
    for (const QString* v : {&gUrlActualizacion, &gAspActualizacion, &gUrlDescarga, &gAspDescarga})
        if (v->trimmed().isEmpty()) return true;
    return false;
}
