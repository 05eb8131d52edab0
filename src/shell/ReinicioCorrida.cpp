/*
 * Builds the ordered list of functions that put the program's run-long state back to its start.
 * Nothing is reset here: each call only hands a function to the platform's registry, which runs
 * them later. The position of a line is therefore part of its meaning, since it decides what is
 * still usable when that reset runs. The groups climb from the platform through globals and store,
 * parameters and engine to the shell's windows and the transfers.
 */
#include "shell/ReinicioCorrida.h"

#include "admin/CargaDatosContribuyente.h"
#include "admin/MarcaAdministracion.h"
#include "admin/RollOverAnual.h"
#include "boxes/FormulariosRecuadros.h"
#include "common/Calcul.h"
#include "common/GLMSG32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/RegistroSecciones.h"
#include "common/SeccionF22.h"
#include "common/WorksheetLook.h"
#include "engine/AccesoMotor.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RebajasAPV.h"
#include "engine/RecalculoF22.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "filing/ArchivoUpload.h"
#include "filing/IntGen.h"
#include "pages/Recalculo.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ActualizacionParametros.h"
#include "parameters/CalculoIGC.h"
#include "parameters/Dbx107.h"
#include "parameters/FactoresMensuales.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/ParametrosAnuales.h"
#include "parameters/WSParametros.h"
#include "platform/basic/Basic.h"
#include "platform/basic/Reinicio.h"
#include "platform/db/Almacen.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Services.h"
#include "platform/printing/Printer.h"
#include "platform/stamping/Stamping.h"
#include "platform/xbase/Xbase.h"
#include "print/hkprt.h"
#include "shell/Avisos.h"
#include "shell/FrmHelp.h"
#include "shell/InstallRoot.h"
#include "shell/frmAcerca.h"
#include "shell/frmDownFile.h"
#include "shell/frmPresenta.h"
#include "store/CodeLocations.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "store/AlmacenInstalacion.h"
#include "store/modTraBd.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/wizard/modPlantilla.h"
#include "worksheets/net_saving/FrmMsg1APV.h"
#include "worksheets/professional_fees/Dbx019.h"

namespace shell {

// A new reset belongs below those of the modules it still uses while it runs. Placed above them,
// it would run after they had been cleared.
void registrarReinicios() {
    using platform::registrarReinicio;
    // Floor by floor from the bottom: the resets run in the reverse order, so windows and hooks of the
    // upper floors go before the connections and globals they use.
    registrarReinicio(platform::basic::reiniciarBasic);
    registrarReinicio(platform::xbase::reiniciarXbase);
    registrarReinicio(platform::stamping::reiniciarStamping);
    // Registered before the store's resets, so it runs after them: the switch back to files comes
    // once the upper modules have let go of their state.
    registrarReinicio(platform::db::usarArchivos);
    registrarReinicio(platform::reiniciarServicios);
    // The setter takes an argument and a reset takes none, so a lambda supplies the null. The
    // printer's line below does the same.
    registrarReinicio([] { platform::forms::setCommonDialogService(nullptr); });
    registrarReinicio([] { platform::printing::setCurrent(nullptr); });

    // The globals and the store sit under all the program's own modules, so the resets registered
    // further down can still read them when they run.
    registrarReinicio(reiniciarGlobales);
    registrarReinicio(store::reiniciarGlobalF22);
    registrarReinicio(store::reiniciarTablasXBase);
    registrarReinicio(store::olvidarUbicaciones);
    registrarReinicio(store::reiniciarTasaIdpc);
    registrarReinicio(store::reiniciarAperturasF22);
    registrarReinicio(store::reiniciarAlmacenInstalacion);

    // These run before the store's resets above and after those of administration, parameters and
    // engine below.
    registrarReinicio(reiniciarCalculadora);
    registrarReinicio(reiniciarGlobalF22Mensual);
    registrarReinicio(reiniciarLineaActual);
    registrarReinicio(pages::reiniciarRegistroHojas);
    registrarReinicio(reiniciarRegistroSecciones);
    registrarReinicio(reiniciarMensajesError);
    registrarReinicio(engine::reiniciarSeccionF22);

    // The installing function itself is registered, so a reset runs the installation again.
    // InstalaAvisos further down is registered in the same way.
    registrarReinicio(admin::instalaRollOverAnual);
    registrarReinicio(admin::reiniciarMarcaAdministracion);
    registrarReinicio(reiniciarCargaDatosContribuyente);

    // Run after the engine's resets and before those of the store.
    registrarReinicio(parameters::reiniciarConexionModulo);
    registrarReinicio(reiniciarParametrosAnuales);
    registrarReinicio(parameters::reiniciarActualizacionParametros);
    registrarReinicio(parameters::reiniciarDbx107);
    registrarReinicio(parameters::reiniciarServiciosParametros);
    registrarReinicio(parameters::reiniciarFactoresMensuales);
    registrarReinicio(parameters::reiniciarTablaIgcPesos);
    registrarReinicio(parameters::reiniciarFrmCalIGC);

    // Run after the boxes, filing, printing and worksheets, and before the parameters.
    registrarReinicio(engine::reiniciarGlobalesF22);
    registrarReinicio(engine::vaciarCacheConsultas);
    registrarReinicio(engine::reiniciarRecalculo);
    registrarReinicio(engine::olvidarAvisosLineasOtroRegimen);
    registrarReinicio(engine::reiniciarRebajasApv);
    registrarReinicio(engine::reiniciarResumenSueldosHonorarios);

    registrarReinicio(boxes::reiniciarFormulariosRecuadros);
    registrarReinicio(filing::reiniciarArchivoUpload);
    registrarReinicio(filing::reiniciarEnvio);
    registrarReinicio(print::reiniciarImpresion);
    // An empty observer replaces whichever one was set. It is registered after the engine's
    // resets, so it goes before engine::reiniciarRecalculo runs.
    registrarReinicio([] { pages::setObservadorRecalculo({}); });
    registrarReinicio(worksheets::reiniciarAvisoApv);
    registrarReinicio(worksheets::reiniciarGastosEfectivos);

    // From here down are the first resets to run, starting from the end: reiniciarTlv, then
    // reiniciarPlantilla, then reiniciarAyuda, and so on upwards.
    registrarReinicio(reiniciarPresentacion);
    registrarReinicio(reiniciarAcerca);
    registrarReinicio(reiniciarDescarga);
    registrarReinicio(install::reiniciarInstalacion);
    registrarReinicio(InstalaAvisos);
    registrarReinicio(reiniciarAyuda);
    registrarReinicio(transfer::reiniciarPlantilla);
    registrarReinicio(transfer::reiniciarTlv);
}

}  // namespace shell
