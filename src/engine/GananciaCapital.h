#pragma once
// Capital-gain details, box 2 and line 10 codes.

// From the details of the real-estate, shares and line-55 worksheets: the summary details
// ENAJBRCHILE, ORFCHILE and the five line-55 copies of group 23, the thirteen box-2 codes 1055-1058,
// 1060-1065, 1099, 1100 and 1114 (from the first sale kind that has amounts, all 0 when none has), and
// the line-10 codes 1031 and 1032 by the taxpayer's type.
void CalculaDetalleGananciaCapital();
