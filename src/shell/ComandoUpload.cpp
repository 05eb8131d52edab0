#include "shell/ComandoUpload.h"

#include "boxes/AccesoRecuadro6.h"
#include "common/GLMSG32.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "filing/ArchivoUpload.h"
#include "filing/GeneracionUpload.h"
#include "filing/IntGen.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/files/Files.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace comando_upload_detail {

const QString kCorrija = QStringLiteral("Corrija antes de generar el archivo de envío.");

void aviso(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
}

// A return whose bank data was never stored reads "0": no bank, account or type.
QString texto(const QString& clave) { return filing::TextoBancario(clave).trimmed(); }

}  // namespace comando_upload_detail

void Generar_Click() {
    namespace d = comando_upload_detail;
    using platform::forms::Screen::setMousePointer;
    double c305 = 0;
    try {
        c305 = engine::codigo(305);
    } catch (const engine::ErrorMotor& e) {
        platform::MsgBox(e.descripcion(), platform::vbCritical);
        return;
    }
    if (gTasaReajustePago == 0 && c305 > 0) {
        d::aviso(
            QStringLiteral(" El Reajuste del Articulo 72 Ley de Renta para declaraciones con Pago, se "
                           "encontrará disponible a "
                           "partir del Lunes 08/Abril. Una vez que se actualice este valor, usted podrá "
                           "generar declaración con "
                           "pago y enviar al SII a partir del  Martes 09/Abril según instrucción SII"));
        return;
    }
    boxes::guardarRecuadro6SiVisible();
    setMousePointer(platform::forms::vbHourglass);
    if (!RecalculoF22(true, false)) {
        setMousePointer(platform::forms::vbDefault);
        d::aviso(d::kCorrija);
        return;
    }
    setMousePointer(platform::forms::vbDefault);
    QString banco = d::texto(QStringLiteral("301"));
    if (banco == QLatin1String("<Ninguno>")) banco.clear();
    QString cuenta = d::texto(QStringLiteral("306"));
    if (cuenta == QLatin1String("0")) cuenta.clear();
    const QString tipoCuenta = d::texto(QStringLiteral("TipoCuenta"));
    if (!ValidaAntesDeGenerar()) {
        d::aviso(d::kCorrija);
        return;
    }
    if ((!banco.isEmpty() || !cuenta.isEmpty()) && tipoCuenta.isEmpty()) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Al especificar una Institución Bancaria, debe adicionalmente especificar el "
                           "tipo de cuenta en el que solicita el depósito."));
        d::aviso(d::kCorrija);
        return;
    }
    const QString envios = platform::files::programFolder() + QStringLiteral("\\..\\ENVIOSII\\QNFORM22");
    platform::files::makeFolders(envios);
    platform::files::makeFolder(envios + QStringLiteral("\\") + gAnioTributarioTxt);
    filing::gRutEnvio = gRutContribuyente;
    filing::gCarpetaEnvio = QStringLiteral("QNFORM22\\") + gAnioTributarioTxt;
    filing::gFormularioEnvio = QStringLiteral("22");
    {
        IntGen dialogo(shell::mainWindow());
        dialogo.Show(platform::forms::vbModal);
        if (dialogo.Loaded()) dialogo.Unload();
    }
    // Only "Cerrar", reached after a stamped generation, hands the file on.
    if (filing::gResultadoEnvio != 1) return;
    if (!platform::files::copyFile(filing::rutaArchivoUpload(), filing::archivoEnvio(), true)) {
        FijaMensaje(TextoMensajeEnvio(102));
        MuestraMensajeError(48);
    }
}
