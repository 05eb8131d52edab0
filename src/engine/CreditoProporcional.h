#pragma once
// Base of the proportional credit for exempt income.

// The parts of the exempt-income base of the proportional credit (code 136), in seven outputs.
void CargaBaseCreditoProporcional(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                  double& r7);
