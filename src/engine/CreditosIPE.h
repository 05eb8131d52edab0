#pragma once
// Taxes paid abroad (IPE): the increment of code 748 and the credit of code 746; and the credit for
// the former art. 21 additional-rate tax, code 176. The parts are for the worksheets that show them.

// Parts: withdrawals' IPE, dividends' IPE over the exemption, dividends' IPE within it, wages and other
// foreign income of group 21; answers their sum and stores it as code 748 (0 when not taxed as a
// person).
double CalculaIncrementoIPE(double& p1, double& p2, double& p3, double& p4, double& p5);
// Parts 1-7; stores detail DETL63IPE (group 20, without DETL12IPE) and code 746 for every taxpayer,
// and answers the code's value.
double CalculaCreditoIPE(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6, double& p7);
// Parts: withdrawals, dividends over the exemption, exempt income, manual value; the total (0 for a
// legal entity or a flagged taxpayer) is stored as code 176 and answered.
double CalculaCreditoTasaArt21(double& p1, double& p2, double& p3, double& p4);
