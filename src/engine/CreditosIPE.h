#pragma once
// Foreign-tax increment and credit, and the former art. 21 rate credit.

// Code 176, the credit of the former art. 21 rate; answers the value stored.
double CalculaCreditoTasaArt21(double& r1, double& r2, double& r3, double& r4);
