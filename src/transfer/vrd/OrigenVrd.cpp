/*
 * Both queries go through the table that origenesTraspaso() returns; a missing table or an unset
 * entry means unavailable, which the first query also explains in mensaje while the second just
 * answers false.
 */
#include "transfer/vrd/OrigenVrd.h"

#include "transfer/OrigenesTraspaso.h"

namespace transfer {

bool DisponibleOrigenVrd(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->disponibleVrd)
        return o->disponibleVrd(destino, rut, mensaje, carpeta);
    mensaje = origenNoDisponible(QStringLiteral("QN-Ventrisa"));
    return false;
}

bool ExisteDatoDestinoVrd(int destino, int detalle) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existeDatoVrd) return o->existeDatoVrd(destino, detalle);
    return false;
}

}  // namespace transfer
