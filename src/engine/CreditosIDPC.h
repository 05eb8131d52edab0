#pragma once
// IDPC credits without and with right to refund, and the IDPC increment.

// The IDPC credit with right to refund (code 610 and its detail); answers the code total.
double CalculaCreditoIDPCDevolucion(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                    double& r7, double& r8, double& r9, double& r10, double& r11);
