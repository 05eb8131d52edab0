#pragma once
// The series a year's IPC determines: the monthly update factors, the UTM of every month, the UTA and
// the first two UTM of the following year. The parameter editor derives them when its IPC tab is
// saved, and the start-up seeding derives them for the last year it ships, so both give the same
// figures from the same IPC.
#include <array>
#include <optional>
#include <vector>

namespace parameters {

struct EntradaIPC {
    int anio = 0;
    int codigoProducto = 1;
    // IPC of October, November and December of the year before (0 when absent), and the December UTM
    // of the year before.
    double P10 = 0, P11 = 0, P12 = 0, U0 = 0;
    // IPC of the year, months 1..12 (element 0 unused); nullopt where the month is blank.
    std::array<std::optional<double>, 13> ipc{};
    // The regime product's activity period: the last month chosen and the ItemData of its selection.
    int mesFinActividad = 12;
    int mesFinSeleccionado = 12;
};

struct SerieIPC {
    std::vector<double> V = std::vector<double>(14, 0.0);  // variations, 3 decimals
    std::vector<double> F = std::vector<double>(14, 0.0);  // update factors, months 0..12
    std::vector<double> U = std::vector<double>(14, 0.0);  // UTM, months 1..12
    // Whether the UTM of December was computed from November's (the UTA depends on it).
    bool diciembre = false;
};

// The IPC of October to December of the year before as the derivation reads them: the stored ones,
// or the fixed values of the years whose base changed.
void aplicaIPCFijos(EntradaIPC& e);
// Variations, base, factors and the UTM series of the year. Never divides by zero.
SerieIPC derivaSerieIPC(const EntradaIPC& e);
// The UTM of January (mes 1) of the following year, and of February (mes 2) from that January:
// nullopt when the IPC the month needs is not above 0. Throws std::domain_error on a zero divisor.
std::optional<double> utmAnioSiguiente(const EntradaIPC& e, const SerieIPC& s, int mes, double enero);

}  // namespace parameters
