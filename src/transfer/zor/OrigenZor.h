#pragma once
// The ZOR product as an origin: its availability (the folder of its export for the taxpayer), whether
// the export holds amounts of a detail, and the load of a detail into the F22. Its export reader is not
// built in: every entry answers "not available" or False and loads nothing (or answers what the table
// of transfer/OrigenesTraspaso.h answers).
#include <QString>

namespace transfer {

bool DisponibleOrigenZor(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool ExistenDatosZorTipo(int destino, int detalle, const QString& carpeta);
// Loads one detail (11..35) from the export folder; the answer is not used by the driver.
bool TraspasaZorF22(int detalle, const QString& carpeta);

}  // namespace transfer
