#pragma once
// Article 56 credits against the global complementary tax and the restitution debits of articles 56
// and 63. The worksheet variants fill their parts for display and answer the debit they computed,
// also when the stored code is 0.

// Code 1637: the credit of the simplified regime's non-agricultural rents, capped at the effective
// global complementary rate on their income (0 when not taxed as a person or flagged).
void CalculaCreditoArt56N5();

// Code 1636: 5 % of the smaller of the withdrawals' and dividends' credited amounts (less the manual
// adjustment) and the excess of the taxable base over 310 UTA.
void CalculaCreditoArt56N4();

// Codes 1052 and 1053: the 35 % restitution debit of a taxpayer subject to the additional tax and not
// resident in a country with a double-taxation agreement, and the line total 1051 + 1052.
void CalculaDebitoArt63Linea();

// The same debit for its worksheet: its four lines, the debit and the agreement check; stores code
// 1052 without looking at the additional-tax flag.
double CalculaDebitoArt63(double& lineaUno, double& lineaDos, double& debito, double& residenteCdti,
                          double& lineaSeis, double& otros);

// Code 1035: the debit of the final paragraph of art. 56, after the manual reduction REB_CRDSD, never
// negative; 0 is stored for a legal entity or a flagged taxpayer while the debit is still answered.
// Outputs: withdrawals C12 and C11, dividends C12 and C11, codes 1105 and 1633, the total, codes 1722,
// 1721, 1598 and 1597.
double CalculaDebitoArt56Final(double& retirosC12, double& retirosC11, double& dividendosC12,
                               double& dividendosC11, double& c1105, double& c1633, double& total,
                               double& c1722, double& c1721, double& c1598, double& c1597);

// Code 2229: 35 % of the withdrawals' and dividends' credits subject to restitution.
double CalculaDebitoArt56N3(double& retiros, double& dividendos, double& beneficiosFondos,
                            double& dividendosExentos);
