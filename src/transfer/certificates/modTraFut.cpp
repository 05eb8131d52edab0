#include "transfer/certificates/modTraFut.h"

#include "platform/basic/Basic.h"

namespace transfer {

QString gTipoContribFut;

void TraspasaDetalleFut(QString&, int) {
    throw platform::basic::RuntimeError(-1, QStringLiteral("El traspaso desde QN-FUT no está disponible"));
}

void TraspasaSociosFut(QString&) {
    throw platform::basic::RuntimeError(-1, QStringLiteral("El traspaso desde QN-FUT no está disponible"));
}

bool ObtenerSumatoFut(const QString&, const QString&) { return false; }

}  // namespace transfer
