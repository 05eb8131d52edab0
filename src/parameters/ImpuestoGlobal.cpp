#include "parameters/ImpuestoGlobal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <initializer_list>

#include "common/Gl32.h"

namespace impuesto_global {

// Writes the given rows from row 0 on; rows past the lists keep their content.
void cargar(TablaIgc& tabla, std::initializer_list<double> limites, std::initializer_list<double> tasas,
            std::initializer_list<double> rebajas) {
    size_t i = 0;
    for (double v : limites) tabla.Limite[i++] = v;
    i = 0;
    for (double v : tasas) tabla.Tasa[i++] = v;
    i = 0;
    for (double v : rebajas) tabla.Rebaja[i++] = v;
}

// The last bracket the walk may take: gUltimoTramoIgc, kept inside the year table so that the
// bound of the next bracket is always a row of it (rows 0..8).
int ultimoTramo() { return std::clamp(gUltimoTramoIgc, 0, 7); }

}  // namespace impuesto_global

void CargarTablaIgcAnio(int anio) {
    using impuesto_global::cargar;
    TablaIgc& t = gTablaIgcAnio;
    if (anio >= 2020) {
        cargar(t, {0, 13.5, 30, 50, 70, 90, 120, 310}, {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0.40},
               {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 38.82});
    } else if (anio >= 2017) {
        cargar(t, {0, 13.5, 30, 50, 70, 90, 120}, {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35},
               {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32});
    } else if (anio >= 2013) {
        cargar(t, {0, 13.5, 30, 50, 70, 90, 120, 150}, {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.355, 0.40},
               {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.92, 30.67});
    } else if (anio >= 2003) {
        cargar(t, {0, 13.5, 30, 50, 70, 90, 120, 150}, {0, 0.05, 0.10, 0.15, 0.25, 0.32, 0.37, 0.40},
               {0, 0.675, 2.175, 4.675, 11.675, 17.975, 23.975, 28.475});
    } else if (anio == 2002) {
        cargar(t, {0, 13.5, 30, 50, 70, 90, 120, 150}, {0, 0.05, 0.10, 0.15, 0.25, 0.33, 0.39, 0.43},
               {0, 0.675, 2.175, 4.675, 11.675, 18.875, 26.075, 32.075});
    } else {
        cargar(t, {0, 10, 30, 50, 70, 90, 120}, {0, 0.05, 0.10, 0.15, 0.25, 0.35, 0.45},
               {0, 0.6, 2.1, 4.6, 11.6, 20.6, 32.6});
    }
}

void CargarTablaIgcPrincipal() {
    impuesto_global::cargar(gTablaIgcPrincipal, {0, 13.5, 30, 50, 70, 90, 120, 150},
                            {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0.40},
                            {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 30.82});
}

void CargarTablaIgcSecundaria() {
    impuesto_global::cargar(gTablaIgcSecundaria, {0, 13.5, 30, 50, 70, 90, 120},
                            {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35},
                            {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32});
}

namespace impuesto_global {

using Entero = __int128;

// A value as a whole count of 10^-escala units, when it is that exactly as a decimal (the double it came
// from reads back from it); empty otherwise or beyond what the products below can hold.
std::optional<Entero> decimal(double x, int escala) {
    double p = 1;
    for (int i = 0; i < escala; ++i) p *= 10;
    if (!std::isfinite(x) || std::fabs(x) >= 1e17) return std::nullopt;
    const double entero = std::trunc(x);
    const double resto = std::round((x - entero) * p);
    if (std::fabs(entero + resto / p - x) > 4 * std::numeric_limits<double>::epsilon() * std::fabs(x))
        return std::nullopt;
    return Entero(static_cast<long long>(entero)) * Entero(static_cast<long long>(p)) +
           Entero(static_cast<long long>(resto));
}

// The tax of the bracket chosen as the walk over the table chooses it, in exact decimal arithmetic:
// amount x rate - rebate x UTA, in 10^-15 pesos (amount and UTA to six places, rate and rebate to
// nine); empty when a value is no such decimal.
std::optional<double> exacto(double monto, double uta, const TablaIgc& tabla, int ultimo, bool especial) {
    const auto m = decimal(monto, 6);
    const auto u = decimal(uta, 6);
    if (!m || !u || *u <= 0) return std::nullopt;
    Entero x = 0;
    // base < limit, as base / UTA < limit in UTA: m x 10^9 < u x limit (both 10^-15).
    const auto bajoLimite = [&](double limite) -> std::optional<bool> {
        const auto l = decimal(limite, 9);
        if (!l) return std::nullopt;
        return *m * Entero(1000000000) < *u * *l;
    };
    const auto impuesto = [&](int i) -> std::optional<Entero> {
        const auto t = decimal(tabla.Tasa[i], 9);
        const auto r = decimal(tabla.Rebaja[i], 9);
        if (!t || !r) return std::nullopt;
        return *m * *t - *r * *u;
    };
    for (int i = 0; i <= ultimo; ++i) {
        if (especial) {
            const auto v = impuesto(i);
            if (!v) return std::nullopt;
            x = *v;
            const auto bajo = bajoLimite(tabla.Limite[i + 1]);
            if (!bajo) return std::nullopt;
            if (*bajo) break;
        } else if (i == 7) {
            const auto v = impuesto(7);
            if (!v) return std::nullopt;
            x = *v;
        } else {
            const auto bajo = bajoLimite(tabla.Limite[i + 1]);
            if (!bajo) return std::nullopt;
            if (*bajo) {
                const auto v = impuesto(i);
                if (!v) return std::nullopt;
                x = *v;
                break;
            }
        }
    }
    if (x <= 0) return 0.0;
    // Whole pesos, half away from zero (x is positive here).
    const Entero unidad = Entero(1000000000) * 1000000;
    return double((x + unidad / 2) / unidad);
}

}  // namespace impuesto_global

double ImpuestoGlobalComplementario(double monto, double uta) {
    const int ultimo = impuesto_global::ultimoTramo();
    const bool especial = EsIGCEspecial();
    if (!especial) CargarTablaIgcAnio(2020);
    const TablaIgc& tabla = especial ? gTablaIgcPrincipal : gTablaIgcAnio;
    // The law's scale is decimal: a base whose tax falls on half a peso rounds up, which the same sum in
    // binary floating point, a hair below the half, would not.
    if (const auto v = impuesto_global::exacto(monto, uta, tabla, ultimo, especial)) return *v;

    const double t = uta > 0 ? monto / uta : 0;  // the base in UTA, not rounded
    double x = 0;
    if (especial) {
        // The special table as it stands (the parameter editor may have changed it): the first bracket
        // whose upper bound lies above the base, or the last one.
        for (int i = 0; i <= ultimo; ++i) {
            x = t * tabla.Tasa[i] - tabla.Rebaja[i];
            if (t < tabla.Limite[i + 1]) break;
        }
    } else {
        for (int i = 0; i <= ultimo; ++i) {
            if (i == 7) {
                x = t * tabla.Tasa[7] - tabla.Rebaja[7];
            } else if (t < tabla.Limite[i + 1]) {
                x = t * tabla.Tasa[i] - tabla.Rebaja[i];
                break;
            }
        }
    }
    return x > 0 ? Redondear(x * uta, 0) : 0;
}
