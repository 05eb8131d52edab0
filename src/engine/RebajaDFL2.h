#pragma once
// Mortgage dividends rebate of DFL 2 dwellings.

// EDA31 line 1 and code 740; false after its warning on the instalments.
bool CalculaRebajaDividendosDFL2();
