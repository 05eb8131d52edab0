#pragma once
// Withdrawals and income from transparent companies.

// Codes 104, 106, 1024, 1025, 1592 and 1593.
void CalcCod104y106();

// Codes 1597 to 1599, 1631, 1632 and 1645.
void CalcCodigosRP();
