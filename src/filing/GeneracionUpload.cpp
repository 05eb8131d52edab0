#include "filing/GeneracionUpload.h"

#include "shell/Global.h"

namespace filing {

int gTipoEnvio = 0;

QString rutaArchivoUpload() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2) +
           QStringLiteral("\\AuxArc2.txt");
}

// Not written yet: a generation that writes nothing reports a failure.
DesenlaceUpload GeneraArchivoUpload() { return DesenlaceUpload::FalloGeneracion; }

}  // namespace filing
