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

namespace engine {

// The parts of code 608, as CalculaCreditoIDPCSinDevolucion hands them back.
struct CreditoSinDevolucion {
    double retiros = 0;                   // withdrawals (IDU 01)
    double dividendos = 0;                // dividends over the exemption (IDU 02 "DIV")
    double idu04 = 0, idu05 = 0;          // the credits of IDU 04 and IDU 05
    double contabilidadSimplificada = 0;  // DETL6SD
    double proPymeTransparente = 0;       // IDU 07
    double rentasExentas = 0;
    double otrasRentasExtranjeras = 0;  // DETL12SD
    double total = 0;                   // their sum
};
// Computes code 608 as CalculaCreditoIDPCSinDevolucion does (and stores it).
CreditoSinDevolucion creditoSinDevolucion();

// The parts of code 610 for display, as CalculaCreditoIDPCDevolucion hands them back.
struct CreditoConDevolucion {
    double idu05 = 0;                     // IDU 05
    double retiros = 0;                   // withdrawals (IDU 01)
    double dividendos = 0;                // dividends over the exemption (IDU 02 "DIV")
    double rentaPresunta = 0;             // the presumed-income credit less the IDU 04 credits
    double contabilidadSimplificada = 0;  // DETL6CD
    double proPymeTransparente = 0;       // IDU 07
    double orcBaseImponible = 0;          // 25 % of ORC_BIIDPC + ORC_MARS01112001, halves to even
    double rentasExentas = 0;
    double orcMayoresValores = 0;       // 25 % of the ORC_MVE* and ORC_ORFCH details
    double otrasRentasExtranjeras = 0;  // DETL12CD
    double total = 0;                   // the sum of the credit codes stored as code 610
};
// Computes code 610 as CalculaCreditoIDPCDevolucion does (and stores it and its detail).
CreditoConDevolucion creditoConDevolucion();

}  // namespace engine
