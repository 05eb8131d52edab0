#pragma once
// The compensation tab both sales worksheets show: a display-only grid of the non-related gain rows
// with their compensation columns and eight totals, filled from the stored line-9 rows.
#include "worksheets/framework/Grilla.h"

namespace worksheets {

// Columns 0 ID, 1-4 type, shares, party, date, 5-10 the sale's amounts, 11-12 share and compensated
// gain, 13-16 received amount, received share, perceived and deferred parts. Totals under 8, 9, 10,
// 11, 12, 13, 15 and 16.
const DeclaracionGrilla& grillaCompensacion();

// Runs the compensation over the stored rows (writing the rows' compensation columns) and shows its
// rows, then one empty row, and the totals; at or below the cap the grid keeps only its empty row.
void CargaGrilla2(Grilla& g);

}  // namespace worksheets
