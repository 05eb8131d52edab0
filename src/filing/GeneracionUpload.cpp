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
        const QString causa = QString::fromStdString(e.what());
        qWarning().noquote() << "upload:" << causa;
        FijaMensaje(TextoMensajeEnvio(102) + u'\n' + causa);
        MuestraMensajeError(48);
        return DesenlaceUpload::FalloGeneracion;
    }
}

}  // namespace filing
