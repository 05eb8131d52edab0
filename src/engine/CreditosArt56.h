#pragma once
// Article 56 credits and restitution debits.

// Code 1637.
void CalculaCreditoArt56N5();

// Code 1636.
void CalculaCreditoArt56N4();

// Codes 1052 and 1053.
void CalculaDebitoArt63Linea();

// Code 1035: the restitution debit of the final paragraph of article 56. Fills, in order: withdrawals
// C12, withdrawals C11, dividends C12, dividends C11, codes 1105 and 1633, the total, codes 1722,
// 1721, 1598 and 1597; answers the debit after the manual reduction.
double CalculaDebitoArt56Final(double& retirosCD, double& retirosSD, double& dividendosCD,
                               double& dividendosSD, double& cod1105, double& cod1633, double& total,
                               double& cod1722, double& cod1721, double& cod1598, double& cod1597);

// Code 1052, with its parts for the worksheet; answers the debit.
double CalculaDebitoArt63(double& lineaUno, double& lineaDos, double& debito, double& residenteCdti,
                          double& lineaSeis, double& otros);

// Code 2229; answers the debit.
double CalculaDebitoArt56N3(double& retiros, double& dividendos, double& beneficiosFondos,
                            double& dividendosExentos);
