#pragma once
// Capital income (the capital worksheets and the return's global-tax lines): the capital totals and
// sums the worksheets show and the recalculation uses.
#include <QString>

// True when the F22 codes of income subject to the global complementary tax sum above 0.
bool HayRentasAfectasGlobal();
// The capital-income totals the capital worksheets and the recalculation show: code 105, the
// dividend increment and the codes-sum part of the first-category increment (rounded to whole
// units), the positive and negative capital results. When the certificates total is exactly 0,
// ajuste moves into resultado3 and becomes 0.
void TotalesCapitalesMobiliarios(double& codigo105, double& resultado2, double& positivos, double& ajuste,
                                 double& negativos, double& resultado3);

namespace engine {
// TotalesCapitalesMobiliarios' outputs by name, with an ajuste of 0 coming in.
struct TotalesCapitales {
    double codigo105 = 0;
    double incrementoDividendos = 0;  // resultado2
    double positivos = 0;
    double ajuste = 0;
    double negativos = 0;
    double incrementoCodigos = 0;  // resultado3
};
TotalesCapitales totalesCapitales();
}  // namespace engine
// tipo 7: sum of the positive capital results; any other tipo (8): sum of the negative ones.
double SumaResultadosCapitales(int tipo);
// Sum of the sale rows (ENAJENACIONES) of an F22 line and tab: campo 0 VMMVALOR, 1 MontoP, other 0.
// Line 9 sums every tab. A failing query, or a sale amount that is not a number, raises ErrorMotor inside
// a pass (which ends it); outside a pass (a worksheet) it is reported and gives 0.
double SumaEnajenacionesLinea(int linea, int campo, int pestana);
