#pragma once
// Rounding used by every computation, and the character test of the RUT filter (module Gl32).
#include <QString>

// x rounded to n decimals half away from zero, with a bias of 0.000000001 units of the last kept
// decimal that absorbs representation error: Redondear(2.675, 2) = 2.68, Redondear(-2.5, 0) = -3.
// n of 0 or less rounds to whole units. Decimal counts whose 10^n leaves a double give x unchanged.
double Redondear(double x, int n);
// True when the first character of c is an ASCII digit or letter.
bool EsAlfanumerico(const QString& c);
