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

// True when codes 104, 105, 106, 108, 109, 110 and 155 add up to 0 and code 161 is positive.
bool SoloRentasCodigo161();
