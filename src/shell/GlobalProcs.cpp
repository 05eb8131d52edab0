// The procedures of the shell's module state: folder paths and the help folder.
#include "shell/GlobalProcs.h"

#include <QDir>
#include <QFileInfo>

#include "common/GLQN32.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"

void CargaRutasSistema() {
    const QString bin = platform::files::programFolder();
    gRutaBin = bin + QStringLiteral("\\..\\BIN\\");
    gRutaPar = bin + QStringLiteral("\\..\\PAR\\");
    gRutaNew = bin + QStringLiteral("\\..\\NEW\\");
    gRutaConfig = bin + QStringLiteral("\\..\\CONFIG\\");
    gRutaRuts = bin + QStringLiteral("\\..\\RUTS\\");
}

QString RutaArchivoAyuda() {
    const QString ini = CarpetaWindows() + QStringLiteral("\\QUILLON.INI");
    const QString valor = platform::ini::GetPrivateProfileString(
        QStringLiteral("Help"), QStringLiteral("HelpPath"), QString(), 255, ini);
    if (valor.isEmpty()) return platform::files::programFolder().trimmed();
    // Any other value is the folder, whether it exists or not: the help file is then looked for there.
    return valor.trimmed();
}
