#pragma once
// GlobalComp.ini, in the program's BIN folder: the bracket tables of the global complementary tax
// per year, read only by the parameter editor. Sections RANGO (lower limits in UTA), FACTOR (rates as
// fractions) and REBAJA (rebates in UTA), each followed by nothing (the table up to 2012), by a year
// 2013..2019, or by ESP2017 (the first seven brackets of the special table of 2017); keys R<row>,
// F<row> and RE<row>, rows from 0. Limits are kept to two decimals, rates and rebates to three.
#include <QString>
#include <functional>

#include "store/GlobalF22.h"

namespace parameters {

// gRutaBin + "GlobalComp.ini", doubled backslashes made single.
QString rutaGlobalComp();

// Where the text of one value comes from: column 0 limit, 1 rate, 2 rebate; row from 0.
using FuenteTramo = std::function<QString(int columna, int fila)>;
// The values of GlobalComp.ini under the sections named by the suffix ("", "2015", "ESP2017").
FuenteTramo fuenteGlobalComp(const QString& archivo, const QString& sufijo);
// The values of a table in memory, each written as the plain text of its Double (Config.ini notation).
FuenteTramo fuenteTabla(const TablaIgc& origen);

// Reads rows 0..ultimaFila of the limits, then of the rates, then of the rebates into the table. A
// value that is missing or not a number is reported ("Error al recuperar el valor ... para el tramo
// del global complementario <row> desde 3l archivo GlobalComp.ini") and leaves its row as it was.
void leerTramos(TablaIgc& tabla, const FuenteTramo& fuente, int ultimaFila);

}  // namespace parameters
