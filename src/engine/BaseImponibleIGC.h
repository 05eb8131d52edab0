#pragma once
// The deductions from income and the taxable base of the global complementary tax.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 766 (line 20) = code 765 + code 822, or 0 for an additional-tax taxpayer or under code 68.
void CalcCod766();
