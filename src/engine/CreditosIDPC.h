#pragma once
// First-category tax credits.

// Code 610 and detail DETL63CIDP610 (group 20): the credit with refund right. Fills parts 1 to 10
// (the fourth is the presumed-income line); the eleventh is not touched. Answers the code total.
double CalculaCreditoIDPCDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                    double& p7, double& p8, double& p9, double& p10, double& p11);
