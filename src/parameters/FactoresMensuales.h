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

// One month of the monthly series: only its value is read.
struct RegistroSerieMensual {
    double Valor = 0;
};
// Index -1 to 180 (element index + 1): (year - 2009) * 12 + month, November 2008 to December 2023.
// Nothing in the program fills it, so every value reads 0.
extern std::array<RegistroSerieMensual, 182> gSerieMensual;

// Copies the 14 values of gFactorActualizacion into both factor arrays.
void CargaFactoresTraspaso();
// The amount of a month (-1 to 12) brought to the end of the year, rounded to whole pesos. A month out
// of range shows "Mes inválido" and gives -1. A factor of 0 (factors not loaded) raises "División por
// cero" as std::domain_error.
double ActualizaMontoMes(double monto, int mes);
// The amount of the end of the year taken back to a month, likewise.
double DeflactaMontoMes(double monto, int mes);
// The value of the series for a year and month; an index outside -1..180 (or a year whose index
// leaves the 16-bit range) raises std::out_of_range.
double ValorSerieMensual(int anio, int mes);

namespace parameters {
// Back to the run's start: the transfer factors and the monthly series empty.
void reiniciarFactoresMensuales();
}  // namespace parameters
