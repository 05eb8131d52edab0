#include "filing/GeneracionUpload.h"

#include <QDebug>

#include "common/GLMSG32.h"
#include "filing/ArchivoUpload.h"
#include "filing/RegistrosUpload.h"
#include "store/Global.h"

namespace filing {

int gTipoEnvio = 0;

QString rutaArchivoUpload() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2) +
           QStringLiteral("\\AuxArc2.txt");
}

DesenlaceUpload GeneraArchivoUpload() {
    try {
        LimpiaRegistrosUpload();
        CargaRegistrosBloque1();
        CargaRegistrosBloque2();
        return EscribeArchivoUpload();
    } catch (const std::exception& e) {  // ErrorGeneracion, or any other failure on the way
        qWarning().noquote() << "upload:" << QString::fromStdString(e.what());
        FijaMensaje(TextoMensajeEnvio(102));
        MuestraMensajeError(48);
        return DesenlaceUpload::FalloGeneracion;
    }
}

}  // namespace filing
