// The main window's print menu and HTML copy commands.
#include "admin/CargaDatosContribuyente.h"
#include "common/ConsolaAdministracion.h"
#include "filing/ValidacionesEnvio.h"
#include "parameters/ActualizacionParametros.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "print/PrtMenu.h"
#include "print/hkprt.h"
#include "shell/MDIMain.h"
#include "store/Global.h"

namespace shell::mdi_impresion {

const QString kSitioSii = QStringLiteral("https://www.sii.cl");

void avisa(const QString& linea1, const QString& linea2) {
    platform::Beep();
    platform::MsgBox(linea1 + QStringLiteral("\n") + linea2 + kSitioSii, platform::vbExclamation, gTituloMensaje);
}

const QString kDescontinuado = QStringLiteral("El código de actividad económica seleccionado está descontinuado.");
const QString kVerifiqueNuevo = QStringLiteral("Verifique su nuevo código desde el sitio ");

}  // namespace shell::mdi_impresion

void MDIMain::Escoger_Click() {
    namespace d = shell::mdi_impresion;
    CargaDatosContribuyente();
    if (gIdActividad <= 0) {
        d::avisa(QStringLiteral("La actividad económica no está definida."),
                 QStringLiteral("Verifique su código desde el sitio "));
        AbrirConsolaAdministracion();
        return;
    }
    if (gEstadoActividad == 0) {
        d::avisa(d::kDescontinuado, d::kVerifiqueNuevo);
        AbrirConsolaAdministracion();
        return;
    }
    print::PrtMenu::instancia().Show(platform::forms::vbModal);
}

void MDIMain::menGenerar_Click() {
    namespace d = shell::mdi_impresion;
    CargaDatosContribuyente();
    const bool actividad = platform::basic::IsNumeric(gCodActividad) && platform::basic::CDbl(gCodActividad) != 0;
    if (!actividad || gEstadoActividad == 0) {
        d::avisa(d::kDescontinuado, d::kVerifiqueNuevo);
        return;
    }
    // A copy that was not written has been said (or there is no template): nothing to check it for.
    if (!print::ImprimeF22(QString(), print::kSalidaHtml)) return;
    // The filing dialog opens only through the upload command, which prepares the filing state first.
    if (!ValidaNombresContribuyente()) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Corrija antes de generar el archivo de upload y Form 22 en formato HTML."),
                         platform::vbInformation, gTituloMensaje);
    }
}
