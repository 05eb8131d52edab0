#pragma once
// Monthly readjustment of amounts for the transfers from the certificates product: the update and
// deflation factors by month (index = month + 1 for month -1 to 12, as gFactorActualizacion), and
// the monthly value series the certificates transfer reads.
#include <QtGlobal>
#include <array>

// The factors ActualizaMontoMes multiplies by and DeflactaMontoMes divides by; zeros until
// CargaFactoresTraspaso runs.
extern std::array<double, 14> gFactorActualizaTraspaso;
extern std::array<double, 14> gFactorDeflactaTraspaso;

// Copies the 14 values of gFactorActualizacion into both factor arrays.
void CargaFactoresTraspaso();
// The amount of a month (-1 to 12) brought to the end of the year, rounded to whole pesos. A month out
// of range shows "Mes inválido" and gives -1. A factor of 0 (factors not loaded) raises "División por
// cero" as std::domain_error.
double ActualizaMontoMes(double monto, int mes);
// The amount of the end of the year taken back to a month, likewise.
double DeflactaMontoMes(double monto, int mes);
// The value of the monthly series for a year and month: the UF of a month (1..12) of the income year
// (the tax year's previous one), 0 for any other year or month.
double ValorSerieMensual(int anio, int mes);

namespace parameters {
// Back to the run's start: the transfer factors empty.
void reiniciarFactoresMensuales();
}  // namespace parameters
