#pragma once
// Line figures that follow from amounts of the pages: the totals of lines 15, 71, 83 and 84 and the taxes
// of lines 62, 63 and 67 (and of the hidden art. 32 transitory row) at their fixed rates. The pages
// only preview them while the user types; the pass stores them.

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
