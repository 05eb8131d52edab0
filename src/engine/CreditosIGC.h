#pragma once
// The credits against the global complementary tax and its balance.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Codes 910 and 913, then the balance of the global complementary tax, code 304 (line 49).
void CalcCod304();
