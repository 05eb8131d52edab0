#pragma once
// The total of the income lines and the capital losses that may be deducted from it.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 169 (line 16): the capital losses that may be deducted from the capital-income gains.
void CalcCod169();
// Code 158 (line 17): the income lines less the deductions, floored at 0; clears codes 765, 740
// and 750 when it is 0.
void CalcCod158();
