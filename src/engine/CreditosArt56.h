#pragma once
// The credits of article 56 against the global complementary tax and the restitution debit of
// article 63.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 1636 (line 35), the credit of article 56 N° 4.
void CalculaCreditoArt56N4();
// Code 1637 (line 36), the credit of article 56 N° 5.
void CalculaCreditoArt56N5();
// Code 1052, the restitution debit of article 63, and the line-70 total 1053.
void CalculaDebitoArt63Linea();
