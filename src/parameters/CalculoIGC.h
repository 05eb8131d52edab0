#pragma once
// The global complementary tax calculator behind FrmCalIGC: the bracket table of the income year in
// pesos, as display texts, and the tax of a taxable base computed from that table.
#include <QString>
#include <array>

// 8 brackets (row 0 tax-free, row 7 the open top bracket) of 4 texts in the regional number format:
// lower limit "#,##0.00", upper limit "#,##0.00" ("-" for row 7), rate in percent "0.00", rebate
// "#,##0.00". Written by LlenaTablaIGC, read by CalculaIGC and frmDetTabla.
extern std::array<std::array<QString, 4>, 8> gTablaIgcPesos;

// Rebuilds gTablaIgcPesos from the bracket table of the income year and gValorUta. Each lower limit
// above row 0 is one cent above the previous upper limit.
void LlenaTablaIGC();
// The tax of a base in pesos (not rounded): base x rate of its bracket - rebate, 0 for a base not
// above the tax-free limit. Writes the bracket's rate and rebate into LblTasa and LblRebaja of the
// open calculator window (left untouched for a tax-free base). With gValorUta 0 it shows "UTA = 0
// imposible calcular el valor" and gives 0.
double CalculaIGC(const double& x);

namespace parameters {
// Back to the run's start: the table in pesos not built.
void reiniciarTablaIgcPesos();
}  // namespace parameters
