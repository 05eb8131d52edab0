#pragma once
// Rounding used by every computation, and the character test of the RUT filter (module Gl32).
#include <QString>

// x rounded to n decimals half away from zero, with a bias of 0.000000001 units of the last kept
// decimal that absorbs representation error: Redondear(2.675, 2) = 2.68, Redondear(-2.5, 0) = -3.
// n of 0 or less rounds to whole units. Decimal counts whose 10^n leaves a double give x unchanged.
double Redondear(double x, int n);
// monto x tasa rounded to n decimals (0..6) half away from zero, computed on the exact decimal value:
// the whole pesos as they are, their fraction and the rate as decimals of up to nine places. A
// product that falls on a half (50.465.486 x 0,23 = 11.607.061,78; 1.000.050 x 0,042 = 42.002,1) is
// rounded as the law's arithmetic rounds it, whatever binary error the product of two doubles carries.
// The amount's fraction counts to nine places. A rate that is no decimal of nine places (or is 1.000 or
// more), or an amount of 10^15 or more, is rounded with Redondear.
double RedondearProducto(double monto, double tasa, int n = 0);
// floor(monto x factor + 0.500001) and floor(monto / factor + 0.500001), on the exact decimal values
// (the readjustment of an amount by a month's factor, and back); the same fallback as above.
double ProductoConFactor(double monto, double factor);
double CocienteConFactor(double monto, double factor);

// True when the first character of c is an ASCII digit or letter.
bool EsAlfanumerico(const QString& c);
