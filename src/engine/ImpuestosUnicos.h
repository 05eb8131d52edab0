#pragma once
// The sole taxes and the additional-tax lines.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 114 (article 21 sole tax) from code 113 at its rate, less code 1007. False when the balance
// came out negative (after its warning; the code is then stored as 0).
bool CalcCod114();
