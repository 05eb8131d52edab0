#include "shell/ComandoUpload.h"

#include <QDateTime>
#include <QFileInfo>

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
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace comando_upload_detail {

const QString kCorrija = QStringLiteral("Corrija antes de generar el archivo de envío.");

void aviso(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
}

// A copy that did not reach the send folder leaves there whatever was there: the user must know that
// it is not this generation's file.
void copiaFallida(const QString& causa) {
    const QString envio = platform::files::nativePath(filing::archivoEnvio());
    const QFileInfo anterior(envio);
    QString texto = TextoMensajeEnvio(102) + u'\n' +
                    QStringLiteral("No se pudo copiar el archivo de upload a la carpeta de envío. ") + causa +
                    u'\n';
    if (anterior.isFile())
        texto += QStringLiteral(
                     "El archivo %1 de la carpeta de envío es el anterior, del %2; no es el que se "
                     "acaba de generar.")
                     .arg(envio, anterior.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    else
        texto += QStringLiteral("La carpeta de envío no tiene el archivo %1.").arg(envio);
    FijaMensaje(texto);
    MuestraMensajeError(48);
}

}  // namespace comando_upload_detail

void Generar_Click(QWidget* owner) {
    namespace d = comando_upload_detail;
    using platform::forms::Screen::setMousePointer;
    // A return with tax to pay waits for the year's readjustment of art. 72.
    std::vector<engine::Hallazgo> reajuste;
    try {
        reajuste = filing::HallazgosReajustePago();
    } catch (const engine::ErrorMotor& e) {
        // A read the database refused has shown its cause already: one box for one cause.
        store::reportFailure(e.descripcion());
        return;
    }
    if (!engine::dice(reajuste)) return;
    boxes::guardarRecuadro6SiVisible();
    setMousePointer(platform::forms::vbHourglass);
    // With its messages on, a check that stops the return names what is wrong before the program
    // asks for it to be corrected.
    if (!RecalculoF22(true, true)) {
        setMousePointer(platform::forms::vbDefault);
        d::aviso(d::kCorrija);
        return;
    }
    setMousePointer(platform::forms::vbDefault);
    // The check reads the refund's bank, account and account type as the return stores them.
    if (!ValidaAntesDeGenerar()) {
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
        IntGen dialogo(owner);
        dialogo.Show(platform::forms::vbModal);
        if (dialogo.Loaded()) dialogo.Unload();
    }
    // Only "Cerrar", reached after a stamped generation, hands the file on.
    if (filing::gResultadoEnvio != 1) return;
    QString causa;
    if (!platform::files::copyFile(filing::rutaArchivoUpload(), filing::archivoEnvio(), true, &causa))
        d::copiaFallida(causa);
}
