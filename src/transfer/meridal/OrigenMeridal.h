#pragma once
// The VAT and books product (Meridal) as an origin: its books database (for the certificates product)
// and its F29 database (for the F22). Their readers are not built in: every entry answers "not
// available" or False and loads nothing (or answers what the table of transfer/OrigenesTraspaso.h
// answers).
#include <QString>

namespace transfer {

// Whether the taxpayer of the last availability check is a company; reset before the checks.
extern bool gContribEsSociedad;

bool DisponibleOrigenTlv(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool DisponibleOrigenF29(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool ExistenDatosTlvCertificados(int destino, int detalle, const QString& rut);
bool ExistenDatosF29Detalle(int destino, int detalle, const QString& rut);
// Loads one F29 detail (36..38) into the F22; the answer is not used by the driver.
bool TraspasaF29DetalleF22(int detalle);
// Copies wages (4) or fee withholdings (5) of the books database into the certificates database open
// as the destination. The books reader is not built in: nothing is copied and the answer is False.
bool TraspasaTlvACertificados(int detalle);

}  // namespace transfer
