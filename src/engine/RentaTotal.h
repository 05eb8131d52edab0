#pragma once
// Total income and capital losses.

// Code 169.
void CalcCod169();

// Codes 158, 765, 740 and 750.
void CalcCod158();
