#pragma once
// Article 56 credits and restitution debits.

// Code 1637.
void CalculaCreditoArt56N5();

// Code 1636.
void CalculaCreditoArt56N4();

// Codes 1052 and 1053.
void CalculaDebitoArt63Linea();

// Code 1035, the restitution debit of the final paragraph of art. 56, in eleven outputs; answers the
// debit.
double CalculaDebitoArt56Final(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                               double& r7, double& r8, double& r9, double& r10, double& r11);
