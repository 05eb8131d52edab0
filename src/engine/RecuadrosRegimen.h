#pragma once
// Business-regime boxes of the back page (the regime box forms compute them live too).
#include <QString>

// The business-regime boxes as the recalculation and the page of taxes by regime compute them: the
// art. 14 A boxes and the SAC register, the Pro Pyme boxes, and the three IDPC lines of the regime.
// The computations take no argument, return no result and show no message; inside a pass they run in
// its transaction. They meet the rest of the program only through the code store and detail group 8.
//
// A code or detail that is absent, empty or not a number reads 0. A statement that fails (the store has
// shown its box) raises std::runtime_error with the database's description, so that the pass ends on
// its error path with what was stored before kept.

// Art. 14 A: boxes 7, 12, 8, 14, 13 and 15, the IDPC details of group 8 and the credit imputation.
void CalcRecuadros14A();
// Box 16: the closing balances of the SAC register.
void CalcRec16SAC();
// Pro Pyme (regime 2): boxes 7, 17, 19, 18, 20 and 21 with the IDPC details and the imputation.
void CalcRecuadrosProPyme();
// Art. 14 G (regime 7): boxes 7, 12, 8 and 14, with the IDPC details of box 12's taxable income (1690)
// at line 53's rate and the imputation, as its dialog computes them. Its one base is box 12's.
void CalcRecuadros14G();
// The three IDPC lines of the taxpayer's regime on the page of taxes by regime. Regime 7 without a
// base detail takes the positive part of box 12's taxable income: its base is never negative.
void CalcIDPCRegimen();

// A return taxes one base under one regime: the IDPC lines of the other regimes (51 to 53) are not
// counted. Their amounts stay stored (a regime changed back finds them), and the pass says so once.
// Whether the code is the base, the credits or the tax of such a line: no total, worksheet sum, filed
// record or printed return takes it.
bool CodigoLineaOtroRegimen(int codigo);
// The tax of those lines, as stored: what the totals leave out.
double ImpuestoLineasOtroRegimen();
// The lines and boxes of other regimes that hold an amount (CodigosRegimen.h), in the order of the
// return: empty when none. The notice names them: "Hay montos en líneas de otro régimen tributario ..."
// when they are lines alone, "Hay montos en recuadros o líneas de otro régimen ..." otherwise.
QString AvisoLineasOtroRegimen();
// The pass's step: the notice above at the end of the pass, once for a taxpayer, regime and lines.
void AvisarLineasOtroRegimen();
namespace engine {
// Forgets the notices said in this run (the run-state reset).
void olvidarAvisosLineasOtroRegimen();
}  // namespace engine

// Imputes the sixteen IDPC credits in their order against IDPCFChl (credit 15 against IDPC10Porc) and
// stores the used part of each credit it reaches in CIDPCCredUtl<n>; one it does not reach uses 0. Credit 9
// is formed again from box 7's credit codes on every run (0, with no used part, when they add up to nothing)
// and imputed in the same run like any other credit.
void ImputaCreditosIDPC();
// Forms credit 9 from box 7's credit codes when they add up to more than 0: CIDPCCredGen9 and
// CIDPCCredUtl9 take the amount; otherwise nothing is stored.
void CalcCredito9IDPC();

namespace boxes {

// The first-category bases and IDPC of a box computation or of the credit grid.
struct BasesIDPC {
    double base = 0;            // BaseImpPos
    double chilena = 0;         // BaseImpFuenteChilena
    double extranjera = 0;      // BaseImpFuenteExtrajera
    double idpc = 0;            // IDPC10Porc: the IDPC of the whole base
    double idpcChilena = 0;     // IDPCFChl: the amount the credits are imputed against
    double idpcExtranjera = 0;  // IDPCFExt: never above idpc
};
// montoBase: the taxable income (code 1690 or 1440); extranjera: the foreign-source part. A taxpayer of
// type 7 whose income is not above the UTA pays no IDPC (base 0).
BasesIDPC calcularBasesIDPC(double montoBase, double extranjera, double tasa);

// Credit 9 of box 7's credit codes before rounding: [1013] + [1363] + [1370] + rnd([1357] + f x [1364]).
// *ok (when given) is false when a read failed.
double credito9IDPC(double factor1364, bool* ok = nullptr);

}  // namespace boxes
