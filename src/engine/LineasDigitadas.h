#pragma once
// Line figures that follow from amounts of the pages: the totals of lines 15, 71, 83 and 84 and the taxes
// of lines 62, 63 and 67 (and of the hidden art. 32 transitory row) at their fixed rates. The pages
// only preview them while the user types; the pass stores them.

// The figures themselves, from the amounts as typed: the pages preview with these, so what a page shows
// while the user types is what the pass then stores.
// A line total: the two amounts in whole pesos (half away from zero), added.
double TotalLineaDigitada(double a, double b);
// Line 62's tax: 35 % of the base in whole pesos, a half going to the even peso.
double ImpuestoLinea62(double base);
// Line 63's and line 67's taxes: 10 % and 25 % of the base in whole pesos, half away from zero.
double ImpuestoLinea63(double base);
double ImpuestoLinea67(double base);
// The hidden art. 32 transitory row: 20 % of the base in whole pesos when above 0, else 0.
double Impuesto1136(double base);

// Code 882 = 181 + 881 and code 1648 = 1646 + 1647, each amount taken in whole pesos (half away from
// zero) as its box shows it, so that the total is the sum of the amounts on screen.
void CalcCod882y1648();

// Code 909 = 35 % of 908 (ties to the even peso), 952 = 10 % of 951 and 1644 = 25 % of 1643 (half away
// from zero, on the whole pesos shown), and 1136 = 20 % of 1134 when above 0, else 0.
void CalcImpuestosTasaFija();

// Code 756, line 71's total of the sole taxes of artisan workshops (21) and fishermen (43).
void CalcCod756();

// Code 764, line 15's total: the territorial tax (166) and the donations typed (907, in whole pesos).
void CalcCod764();
