#pragma once
// Mortgage dividends rebate of DFL 2 dwellings.

// EDA31 line 1 (HMES, AMES, TOTDIV, MAX01 instalments counted, MAX02 UTM per instalment, TOTREB)
// and code 740, from the "DFL200" rows of EDA00. With dividends but no instalment it beeps, warns,
// writes nothing and answers false.
bool CalculaRebajaDividendosDFL2();
