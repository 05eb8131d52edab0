#pragma once
// The first-category (IDPC) credits carried into the personal taxes: without right to refund (code
// 608) and with it (code 610). The increment of code 159 is CalculaIncrementoIDPC, kept with the
// capital-income totals. The parts are for the worksheets that show them.

// Parts: withdrawals, dividends over the exemption, IDU 04, IDU 05, simplified accounting, Pro Pyme
// transparent, exempt income, other foreign income; answers their sum and stores it as code 608 (0 for
// a legal entity or a flagged taxpayer).
double CalculaCreditoIDPCSinDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                       double& p7, double& p8);
// Parts 1-10 for display (p11 is not touched); stores detail DETL63CIDP610 (group 20) and code 610 as
// the sum of the credit codes, 0 when flagged or not taxed as a person; answers that sum.
double CalculaCreditoIDPCDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                    double& p7, double& p8, double& p9, double& p10, double& p11);
