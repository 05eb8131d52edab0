#pragma once
// Foreign-tax increment and credit.

// The increment for taxes paid abroad: stores code 748, fills its five amounts, answers their sum.
double CalculaIncrementoIPE(double& r1, double& r2, double& r3, double& r4, double& r5);

// The credit for taxes paid abroad: stores detail DETL63IPE and code 746, fills its seven amounts and
// answers code 746.
double CalculaCreditoIPE(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7);
