/*
 * Builds the console's path from the program folder, checks it, and hands the current user and
 * taxpayer to the started program as one argument.
 */
#include "common/ConsolaAdministracion.h"

#include "common/SeccionF22.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

void AbrirConsolaAdministracion() {
    const QString consola = platform::files::programFolder() + QStringLiteral("\\..\\bin\\QNAdmCtr22EXT.exe");
    if (!platform::desktop::programExists(consola)) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("No se encontró el archivo QNAdmCtr22EXT.EXE"),
                         platform::vbExclamation, QStringLiteral("QN-Form 22"));
        return;
    }
    // Reached only when the program exists, so a missing console leaves the section selection
    // untouched.
    engine::selectFirstMainSection();
    platform::services().startProgram(consola,
                                      QStringLiteral("%1|%2|1").arg(gIdUsuario).arg(gIdContribuyente));
}
