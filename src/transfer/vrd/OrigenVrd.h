#pragma once
// The tax-planning product (Ventrisa) as an origin: its availability and whether it holds data of a
// detail. Its reader is not built in: every entry answers "not available" or False (or answers what
// the table of transfer/OrigenesTraspaso.h answers).
#include <QString>

namespace transfer {

bool DisponibleOrigenVrd(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool ExisteDatoDestinoVrd(int destino, int detalle);

}  // namespace transfer
