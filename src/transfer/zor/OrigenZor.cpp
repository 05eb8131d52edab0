#include "transfer/zor/OrigenZor.h"

#include "transfer/OrigenesTraspaso.h"

namespace transfer {

bool DisponibleOrigenZor(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->disponibleZor)
        return o->disponibleZor(destino, rut, mensaje, carpeta);
    mensaje = origenNoDisponible(QStringLiteral("QN-FUT"));
    return false;
}

bool ExistenDatosZorTipo(int destino, int detalle, const QString& carpeta) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosZor)
        return o->existenDatosZor(destino, detalle, carpeta);
    return false;
}

bool TraspasaZorF22(int detalle, const QString& carpeta) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->traspasaZor) {
        o->traspasaZor(detalle, carpeta);
        return true;
    }
    return false;
}

}  // namespace transfer
