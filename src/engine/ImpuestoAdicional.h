#pragma once
// Additional-tax computation, the line-161 test and the IDPC 25 % codes.

// The additional tax of its worksheet: recomputes code 608 first, stores detail DETL63CTAD21 (group
// 20), code 76 (the rebates) and code 34 (the tax to pay, never negative), and answers the tax less
// the rebates. Outputs: the base (code 32), the tax before rebates, the rebates, the first-category
// credits, the IPE credit, the former art. 21 credit, DETL63CDFNR, DETL63CIMHE, DETL63CRED33BIS and
// code 1653; the eleventh is not touched.
double CalculaImpuestoAdicional(double& base, double& impuesto, double& rebajas, double& creditosIdpc,
                                double& creditoIpe, double& creditoArt21, double& cdfnr, double& cimhe,
                                double& cred33bis, double& c1653, double& noUsado);

// True when codes 104 + 105 + 106 + 108 + 109 + 110 + 155 add up to 0 and code 161 is above 0.
bool SoloRentasCodigo161();

// Codes 963, 964, 965 and 1022 from the details of group 10.
void TraspasaDetalleIDPC25();

namespace engine {

// What CalculaImpuestoAdicional hands back, by name: the rows of the additional-tax worksheet.
struct ImpuestoAdicional {
    double base = 0;               // code 32
    double impuesto = 0;           // DETL63IA30, the tax at the additional rate before the rebates
    double rebajas = 0;            // the seven credits below added, stored as code 76
    double creditosIdpc = 0;       // DETL63CIDP608 + DETL63CIDP610 (+ code 1781 under the additional tax)
    double creditoIpe = 0;         // DETL63IPE, taxes paid abroad
    double creditoTasaArt21 = 0;   // DETL63CTAD21, the former art. 21 additional rate
    double creditoDonaciones = 0;  // DETL63CDFNR, typed on the worksheet
    double creditoHerencia = 0;    // DETL63CIMHE, typed on the worksheet
    double credito33Bis = 0;       // DETL63CRED33BIS
    double creditoIngresoDiferido = 0;  // code 1653
    double neto = 0;  // the tax less the rebates, negative when they exceed it; code 34 keeps it at 0 or more
};
// Computes the additional tax as CalculaImpuestoAdicional does (and stores what it stores).
ImpuestoAdicional impuestoAdicional();
// The rebates (the credits added) and the net of `r` from its credits, storing nothing: the
// computation's own last step, for figures shown while a credit is being typed.
void rebajarCreditos(ImpuestoAdicional& r);

}  // namespace engine
