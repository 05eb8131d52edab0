#pragma once
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

// The mark column's "X" down every header row of the title grid, merged into one title.
inline void marcaEnTodosLosTitulos(HojaGrilla& h) {
    if (!h.GrParticTit) return;
    const int c = h.columnaMarca();
    h.GrParticTit->setMergeCol(c, true);
    for (int r = 0; r < h.GrParticTit->FixedRows(); ++r)
        h.GrParticTit->setTextMatrix(r, c, QStringLiteral("X"));
}

}  // namespace worksheets
