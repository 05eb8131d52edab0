// The procedures of the shell's module state: folder paths, the help folder and the console launch.
#include <QDir>
#include <QFileInfo>

#include "common/GLQN32.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "shell/GlobalProcs.h"
#include "store/Global.h"
#include "shell/MDIMain.h"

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

void AbrirConsolaAdministracion() {
    const QString consola = platform::files::programFolder() + QStringLiteral("\\..\\bin\\QNAdmCtr22EXT.exe");
    if (!platform::desktop::programExists(consola)) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("No se encontró el archivo QNAdmCtr22EXT.EXE"),
                         platform::vbExclamation, QStringLiteral("QN-Form 22"));
        return;
    }
    if (MDIMain* w = shell::mainWindow(); w && w->Form22->ListCount() > 0) w->Form22->setListIndex(0);
    platform::services().startProgram(consola,
                                      QStringLiteral("%1|%2|1").arg(gIdUsuario).arg(gIdContribuyente));
}
