#pragma once
// The capital-income computations per instrument and the first-category increment, as the F22
// summary helpers call them. Results come back through the reference arguments, in the order the
// computations define them.
//
// Until the capital-income computations are built, these entry points set every result to 0 and
// store nothing.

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
