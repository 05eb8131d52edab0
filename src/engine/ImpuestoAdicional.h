#pragma once
// Additional-tax computation and the IDPC 25 % codes.

// Codes 963, 964, 965 and 1022 from the details of group 10.
void TraspasaDetalleIDPC25();

// The additional tax: its base, rate, rebates, credits, code 76 and code 34, in ten outputs (the
// eleventh is not touched); answers the tax to pay.
double CalculaImpuestoAdicional(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                double& r7, double& r8, double& r9, double& r10, double& r11);
