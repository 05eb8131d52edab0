#pragma once
// Capital-gain details, box 2 and line 10 codes.
#include <QString>
#include <array>
#include <functional>

// From the details of the real-estate, shares and line-55 worksheets: the summary details
// ENAJBRCHILE, ORFCHILE and the five line-55 copies of group 23, the thirteen box-2 codes 1055-1058,
// 1060-1065, 1099, 1100 and 1114 (from the first sale kind that has amounts, all 0 when none has), and
// the line-10 codes 1031 and 1032 by the taxpayer's type.
void CalculaDetalleGananciaCapital();

namespace engine {

// A detail value as a number (whole units, 0 when missing).
using LectorDetalle = std::function<double(const QString& nombre, double grupo)>;

// The thirteen box-2 codes in the order their columns hold them; the last one is 1114.
inline constexpr std::array<double, 13> kCodigosRecuadro2 = {1055, 1056, 1057, 1058, 1060, 1061, 1062,
                                                             1099, 1100, 1063, 1064, 1065, 1114};
using ColumnaRecuadro2 = std::array<double, 13>;
// The box-2 column of the real-estate sales to unrelated parties after (0) and before (1) the 1 or
// 4 years, the income of earlier years' sales added where box 2 shows it.
std::array<ColumnaRecuadro2, 2> columnasRecuadro2(const LectorDetalle& d);
// ENAJBRCHILE: the line-10 total of the real-estate sales from the stored summary details.
double totalEnajenacionesInmuebles(const LectorDetalle& d);

}  // namespace engine
