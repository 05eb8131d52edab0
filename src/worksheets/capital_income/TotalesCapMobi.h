#pragma once
// The capital-income computations per instrument and the first-category increment, as the F22
// summary helpers call them. Results come back through the reference arguments, in the order the
// computations define them.
//
// Each instrument is exempt up to its limit in December UTM (20 for certificates and dividends, 30 for
// funds, APV and the savings account, 200 or 800 for the free-disposal surplus) when the taxpayer has
// no business income and is neither under the additional tax nor marked in code 68. Each stores its
// taxable total as a detail of group 4 (TotalFondosMut, TotalAPV, TotalAhorrovol, TotalELD,
// TotalCapMobi, TotalGananciaCap, TotalDivExt). An output a computation does not assign keeps the
// caller's value. A failing read, or a stored value that is not a number, raises engine::ErrorMotor.
//
// The first-category increment adds the IDPC credits of taxable withdrawals (r1) and of dividends not
// exempt (r2) and the credit codes 1105, 1633, 1634 and 606 (r3); r4 is their sum, r5 0. It stores
// code 159 (0 when the taxpayer is not taxed as a person).

void CalculaTotalGananciaCap(double& r1, double& r2, double& r3, double& r4);
void CalculaTotalFondosMut(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                           double& r8);
void CalculaTotalAPV(double& r1, double& r2);
void CalculaTotalAhorroVol(double& r1, double& r2);
void CalculaTotalELD(double& r1, double& r2);
void CalculaTotalCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                         double& r8, double& r9);
void CalculaTotalDivExt(double& r1, double& r2, double& r3);
void CalculaDividendosCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5);
// Taxable and exempt capital income of the taxpayer.
void CalculaTotalesCapMobi(double& gravado, double& exento);
// The first-category increment; returns the value stored as code 159.
double CalculaIncrementoIDPC(double& r1, double& r2, double& r3, double& r4, double& r5);
