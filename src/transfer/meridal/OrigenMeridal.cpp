/*
 * Forwards each question or load about this origin to the matching entry of the installed origins
 * table, and gives a fixed refusal when the table or that entry is absent. Only the last function
 * never consults the table.
 */
#include "transfer/meridal/OrigenMeridal.h"

#include "transfer/OrigenesTraspaso.h"

namespace transfer {

bool gContribEsSociedad = false;

namespace {
// The member pointer selects which availability entry to call, so both public checks share one
// fallback.
bool disponible(const OrigenesTraspaso::Disponible OrigenesTraspaso::* cual, int destino, const QString& rut,
                QString& mensaje, QString& carpeta) {
    // Cleared first, so a refusal cannot leave the caller with the folder of an earlier check.
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->*cual) return (o->*cual)(destino, rut, mensaje, carpeta);
    mensaje = origenNoDisponible(QStringLiteral("QN-Meridal"));
    return false;
}
}  // namespace

bool DisponibleOrigenTlv(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    return disponible(&OrigenesTraspaso::disponibleTlv, destino, rut, mensaje, carpeta);
}

bool DisponibleOrigenF29(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    return disponible(&OrigenesTraspaso::disponibleF29, destino, rut, mensaje, carpeta);
}

bool ExistenDatosTlvCertificados(int destino, int detalle, const QString& rut) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosTlv)
        return o->existenDatosTlv(destino, detalle, rut);
    return false;
}

bool ExistenDatosF29Detalle(int destino, int detalle, const QString& rut) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosF29)
        return o->existenDatosF29(destino, detalle, rut);
    return false;
}

bool TraspasaF29DetalleF22(int detalle) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->traspasaF29) {
        // True means only that the entry ran; a failure reaches TraspasaDestinoF22 as an
        // exception, which undoes its transaction.
        o->traspasaF29(detalle);
        return true;
    }
    return false;
}

bool TraspasaTlvACertificados(int) { return false; }

}  // namespace transfer
