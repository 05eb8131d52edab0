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

namespace engine {

// A legal entity (the folder's RUT above 50,000,000) or a taxpayer flagged with code 68 or the
// additional tax: the restitution debit and credit 116 are not theirs.
bool personaJuridicaOMarcada();

// The art. 63 debit by line, as CalculaDebitoArt63 hands it back.
struct DebitoArt63 {
    double lineaUno = 0;       // codes 1024 + 1592
    double lineaDos = 0;       // codes 1026 + 1594
    double lineaSeis = 0;      // codes 1722 + 1721
    double otros = 0;          // codes 1598 + 1597
    double debito = 0;         // 35 % of the four lines
    double residenteCdti = 0;  // DETL67RESPCDTI: code 1052 takes the debit only while it is 0
};
// Computes the debit as CalculaDebitoArt63 does (and stores code 1052).
DebitoArt63 debitoArt63();

// The debit of the final paragraph of art. 56 by part, as CalculaDebitoArt56Final hands it back.
struct DebitoArt56Final {
    double retirosC12 = 0, retirosC11 = 0;        // the withdrawals' credits subject to restitution
    double dividendosC12 = 0, dividendosC11 = 0;  // the dividends' ones, over the exemption only
    double codigo1105 = 0, codigo1633 = 0, codigo1722 = 0, codigo1721 = 0, codigo1598 = 0, codigo1597 = 0;
    double total = 0;  // the ten above added
    // 35 % of the total less REB_CRDSD, never negative; stored as code 1035 but for a legal entity or a
    // flagged taxpayer.
    double debito = 0;
};
// Computes the debit as CalculaDebitoArt56Final does (and stores code 1035).
DebitoArt56Final debitoArt56Final();

// The art. 56 n° 3 debit by part, as CalculaDebitoArt56N3 hands it back (C12 of each kind of row).
struct DebitoArt56N3 {
    double retiros = 0;
    double dividendos = 0, beneficiosFondos = 0;  // over the exemption
    double dividendosExentos = 0;                 // within it: dividends and fund benefits together
    double debito = 0;                            // 35 % of the four, stored as code 2229
};
// Computes the debit as CalculaDebitoArt56N3 does (and stores code 2229).
DebitoArt56N3 debitoArt56N3();

}  // namespace engine
