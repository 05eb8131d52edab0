#pragma once
// Art. 21 sole-tax base, territorial-tax credit and small sums.

// The territorial-tax credit of the line-2 worksheet: fills six amounts, answers their sum and stores
// code 166.
double CalculaImpuestoTerritorial(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                  double& r7);
