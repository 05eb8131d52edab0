#pragma once
// The business-regime boxes of the back page (boxes 12 to 23) and the codes each holds: every code the
// box's rows or cells load or store on its box form (the regime forms, the register dialogs of boxes
// 15, 16 and 21), and the codes the recalculation sums into the box that have no row on the form.
//
// This is the one table of which codes belong to which box: the rule of which regime files a code
// (CodigosRegimen) reads it, the transparency form clears box 23 by it, and the box forms group their
// declared rows by the same box numbers (boxes/DeclaracionesRecuadros.h); a test holds the table and
// the declarations equal, code for code, so that a row added to a form without its code here fails.
#include <span>

namespace boxes {

struct CodigosRecuadro {
    int numero;
    std::span<const int> codigos;  // sorted
};

// Boxes 12 to 23, in their order.
std::span<const CodigosRecuadro> codigosRecuadros();
// The codes of box `numero` (empty for a box that is not in the table).
std::span<const int> codigosRecuadro(int numero);

// Codes that the recalculation sums into a box though its form has no row for them.
inline constexpr int kCodigosSinCasilla[] = {1414};

}  // namespace boxes
