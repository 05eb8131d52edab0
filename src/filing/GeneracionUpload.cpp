#include "filing/GeneracionUpload.h"

#include <QDebug>
#include <optional>

#include "common/GLMSG32.h"
#include "filing/ArchivoUpload.h"
#include "filing/RegistrosUpload.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace filing {

int gTipoEnvio = 0;

QString rutaArchivoUpload() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2) +
           QStringLiteral("\\AuxArc2.txt");
}

namespace {

// Everything the file carries, read in one transaction of the return: the codes come from one state of
// it (no store of another desk or program between two of them), and each code is read from the database
// once (its amount and its text are one read). The transaction ends before the file is written, so that
// no message of the writing waits with the return held. Without it (a return that cannot be written, held
// by another program) the codes are read one by one, as they stand.
DatosArchivoUpload leeDeclaracion() {
    std::optional<platform::db::Transaccion> lectura;
    if (AbrirBaseF22()) {
        lectura.emplace(gConexionF22);
        if (!lectura->abierta()) lectura.reset();
    }
    CargaRegistrosBloque1();
    CargaRegistrosBloque2();
    DatosArchivoUpload datos = LeeDatosArchivoUpload();
    if (lectura) lectura->commit();  // nothing was written: its end only lets the return go
    return datos;
}

QString textoFallo(const std::exception& e) {
    return TextoMensajeEnvio(102) + u'\n' + QString::fromStdString(e.what());
}

}  // namespace

DesenlaceUpload GeneraArchivoUpload() {
    try {
        LimpiaRegistrosUpload();
        return EscribeArchivoUpload(leeDeclaracion());
    } catch (const std::exception& e) {  // ErrorGeneracion, or any other failure on the way
        qWarning().noquote() << "upload:" << QString::fromStdString(e.what());
        FijaMensaje(textoFallo(e));
        MuestraMensajeError(48);
        return DesenlaceUpload::FalloGeneracion;
    }
}

std::vector<engine::Hallazgo> RevisaGeneracion() {
    std::vector<engine::Hallazgo> out;
    try {
        LimpiaRegistrosUpload();
        CargaRegistrosBloque1();
        CargaRegistrosBloque2();
        LineasArchivoUpload(LeeDatosArchivoUpload());
        if (!CamposConSustitucion().isEmpty())
            out.push_back({engine::Gravedad::Advertencia, {}, QString(), TextoSustitucion(CamposConSustitucion()),
                           QStringLiteral("Sección Datos del Contribuyente y la sección Resumen: los datos "
                                          "nombrados")});
    } catch (const std::exception& e) {
        out.push_back(engine::hallazgoEnvio({}, QString(), textoFallo(e), platform::vbExclamation, false,
                                            QStringLiteral("El código o el dato que nombra el mensaje")));
    }
    LimpiaRegistrosUpload();
    return out;
}

}  // namespace filing
