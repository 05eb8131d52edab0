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

namespace engine {

// The increment of code 748 by part, as CalculaIncrementoIPE hands it back (C15 + C20 are the IPE
// credits of a row).
struct IncrementoIPE {
    double retiros = 0;                 // C15 + C20 of the withdrawals
    double dividendos = 0;              // C15 + C20 of the dividends when they stay in line 2
    double dividendosExentos = 0;       // the same when the dividends count as exempt income
    double sueldos = 0;                 // DETL14REN42SUE, wages of art. 42 n° 1
    double otrasRentasExtranjeras = 0;  // DETL14RENFEXTR
    double total = 0;                   // their sum; code 748 holds it unless not taxed as a person
};
// Computes code 748 as CalculaIncrementoIPE does (and stores it).
IncrementoIPE incrementoIPE();

// The credit of code 746 by part, as CalculaCreditoIPE hands it back.
struct CreditoIPE {
    double retiros = 0;                   // C15 + C20 of the withdrawals
    double dividendos = 0;                // those of the dividends over the exemption
    double idu05 = 0;                     // IDU 05
    double proPymeTransparente = 0;       // IDU 07
    double contabilidadSimplificada = 0;  // DETL43L8RA, typed on the worksheet
    double rentasExentas = 0;
    double otrasRentasExtranjeras = 0;  // DETL12IPE, left out of DETL63IPE
    double total = 0;                   // the parts and S_CREDIPE, stored as code 746
};
// Computes code 746 as CalculaCreditoIPE does and stores DETL63IPE; code 746 too unless the caller,
// which stores its own figure of the code right after, says not to.
CreditoIPE creditoIPE(bool guardar746 = true);

// The credit of code 176 by part, as CalculaCreditoTasaArt21 hands it back.
struct CreditoTasaArt21 {
    double retiros = 0;
    double dividendos = 0;  // over the exemption
    double rentasExentas = 0;
    double montoManual = 0;  // DETL33POR, typed on the worksheet
    double total = 0;        // stored as code 176 (0 for a legal entity or a flagged taxpayer)
};
// Computes code 176 as CalculaCreditoTasaArt21 does (and stores it).
CreditoTasaArt21 creditoTasaArt21();

}  // namespace engine
