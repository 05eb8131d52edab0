#include "parameters/ImpuestoGlobal.h"

#include <algorithm>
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

double ImpuestoGlobalComplementario(double monto, double uta) {
    const double t = uta > 0 ? monto / uta : 0;  // the base in UTA, not rounded
    const int ultimo = impuesto_global::ultimoTramo();
    double x = 0;
    if (EsIGCEspecial()) {
        // The special table as it stands (the parameter editor may have changed it): the first bracket
        // whose upper bound lies above the base, or the last one.
        const TablaIgc& tabla = gTablaIgcPrincipal;
        for (int i = 0; i <= ultimo; ++i) {
            x = t * tabla.Tasa[i] - tabla.Rebaja[i];
            if (t < tabla.Limite[i + 1]) break;
        }
    } else {
        CargarTablaIgcAnio(2020);
        const TablaIgc& tabla = gTablaIgcAnio;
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
