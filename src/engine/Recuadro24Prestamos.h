#pragma once
// Box 24, the repayment of the 0 % rate loan: the monthly repayment columns of the fee and wage
// worksheet tables, and the box's codes 1784 to 1796.

// Adds PRESTA01 .. PRESTA12 (DOUBLE) to EDA11 and to EDA15 when the table lacks PRESTA01.
void AgregaCamposPresta();
// Codes 1784, 1786, 1788, 1790 .. 1796 from code 170, the box's inputs (1785, 1787, 1789, 1797), the
// fee rows of EDA11 and the provisional payments of EDAXX2018 (IDU '24').
void CalcRecuadro24();
// The loans of the fee rows of the first variant, each month's readjusted (code 1790's amount).
double PrestamosHonorarios();
