#pragma once
// Small procedures of the shared F22 module that worksheets, pages, the main window and the
// recalculation share. None of them shows a message.
#include <QString>

// The first-category rate of the taxpayer's regime gTipoRegimen as a fraction: 0.27 for regime 1,
// 0.125 for regime 2, 0 otherwise. Regime 3 also sets gRegimenTransparente to -1 (True).
double TasaIDPCRegimen();
// The IDPC the full-accounting worksheet determined, set before it opens its credits worksheet (0 at
// start); the credits carried from the year before against the whole RLI are used up to it.
extern double gIDPCDeterminado;
// a when a < b, otherwise b.
double MenorValor(double a, double b);
// True when codes 104 + 106 + 108 + 110 + 955 + 1032 + 1104 + 1632 add up to more than 0: the taxpayer
// has business income subject to the first-category tax. The answer is kept while no code is written.
bool TieneRentasAfectas();

// Whether the taxpayer has business income (TieneRentasAfectas).
bool ExistenRentasEmpresa();
// The taxable part of the capital income of the 20 UTM worksheet: detail campo044 of group 4 when the
// taxpayer has business income or detail campo040 exceeds 20 December UTM, else 0. Whole pesos.
double CapitalMobiliarioAfecto();
bool EsCero(int n);
// The increment a rate in percent (below 100) produces on an amount: Redondear(monto x
// Redondear(t / (1 - t), 5), 0) with t the rate as a fraction.
double IncrementoDesdeTasa(double tasa, double monto);
// The rate in percent (2 decimals) that produces an increment over a base; 0 for a base of 0.
double TasaDesdeIncremento(double incremento, double base);
// How many of the eight (installment 1..4, paid S / not paid N) combinations of the income year
// gAnioComercial have a row in EDA07 for the property (idu and tipoProp trimmed, NUMITEM = item).
// A failing query propagates as a std::runtime_error to the calling worksheet.
int CuentaCuotasContribuciones(const QString& idu, const QString& tipoProp, const QString& item);
