#pragma once
// The business-regime boxes and IDPC lines of the back page, and the regimes whose return carries each.
//
// A return is filed under one regime. What the user typed or a pass computed in the boxes of another
// regime (a company that changed from art. 14 A to Pro Pyme keeps its box 12) stays in the store, so a
// regime changed back finds it; but no total of the pass reads it, the upload file does not carry it,
// the printed return does not show it, and the pass's notice names the boxes and lines that hold it.
#include <QStringList>
#include <span>

namespace boxes {

// One box or IDPC line: its name in the notice, the regimes (values of gTipoRegimen) whose return
// carries it, and its codes.
struct PiezaRegimen {
    const char* nombre;
    std::span<const int> regimenes;
    std::span<const int> codigos;
};
// Every IDPC line and box of a regime, in the order of the return (the lines on page 4 before the
// boxes of the back page): the lines from their table (TablasRecuadros.h), the boxes with the codes
// their forms declare (CodigosRecuadros.h). Boxes 7 and 8 are no piece: every business regime shares
// them, and several of box 8's codes are lines of the front page as well.
std::span<const PiezaRegimen> piezasRegimen();

// True when the code belongs to boxes or lines of regimes other than `regimen` alone.
bool codigoDeOtroRegimen(int codigo, int regimen);

}  // namespace boxes

// The same for the taxpayer's regime (gTipoRegimen): a code no total, filed record or printed return
// takes.
bool CodigoDeOtroRegimen(int codigo);

// The lines and boxes of other regimes that hold an amount, in the order of the return ("línea 52
// (códigos 1109, 1111 y 1113)", "recuadro N° 12"): empty when none.
QStringList PiezasOtroRegimenConMontos();

// Why a box holding the code counts for nothing under the taxpayer's regime, as a window says it at the
// box ("La línea 51 es de otro régimen tributario que el del contribuyente: ..."): empty when the code is
// the regime's own or no regime's.
QString MotivoOtroRegimen(int codigo);
