/*
 * Turns a year's monthly IPC into its variations, update factors and UTM series, and then into the
 * first UTM values of the next year. Data runs one way: variations need just the IPC, factors need
 * the IPC and one base month, and each UTM needs the month before it and that month's variation.
 * aplicaIPCFijos changes P10 to P12 in place, so it has to run before derivaSerieIPC reads them.
 */
#include "parameters/DerivaIPC.h"

#include <stdexcept>

#include "platform/basic/Basic.h"

namespace parameters::derivaipcdetail {

// Rounding with ties to the even digit.
double R(double x, int n) { return platform::basic::Round(x, n); }

// A double division by zero would quietly give an infinity or NaN, so the exception stops such a
// figure from being rounded into a UTM.
double dividir(double a, double b) {
    if (b == 0) throw std::domain_error("División por cero");
    return a / b;
}

// A month's IPC: 0 when blank.
double ipc(const EntradaIPC& e, int m) { return e.ipc[size_t(m)].value_or(0); }
bool blanco(const EntradaIPC& e, int m) { return !e.ipc[size_t(m)].has_value(); }

}  // namespace parameters::derivaipcdetail

namespace parameters {

void aplicaIPCFijos(EntradaIPC& e) {
    if (e.anio == 2009) {
        e.P10 = 101.35;
        e.P11 = 101.21;
        e.P12 = 100.0;
    } else if (e.anio == 2019) {
        e.P10 = 100.74;
        e.P11 = 100.74;
        e.P12 = 100.64;
    }
}

SerieIPC derivaSerieIPC(const EntradaIPC& e) {
    using namespace derivaipcdetail;
    SerieIPC s;
    auto& V = s.V;
    auto& F = s.F;
    auto& U = s.U;
    // Variations: V(m) readjusts the UTM of month m by the IPC change of month m - 2.
    if (e.P10 > 0) V[1] = R(e.P11 / e.P10, 3);
    // With the 2019 values, V[1] = 100.74 / 100.74 = 1 and V[2] = 100.64 / 100.74 = 0.999. A
    // missing IPC leaves its variation at 0, which the UTM loop takes as a stop.
    if (e.P11 > 0) V[2] = R(e.P12 / e.P11, 3);
    if (e.P12 > 0 && !blanco(e, 1)) V[3] = R(ipc(e, 1) / e.P12, 3);
    for (int m = 1; m <= 9; ++m)
        if (!blanco(e, m + 1) && !blanco(e, m) && ipc(e, m) > 0)
            V[size_t(m + 3)] = R(ipc(e, m + 1) / ipc(e, m), 3);

    // The IPC base the factors carry every month to.
    double B = 0;
    // Product 5 carries amounts to the month before the activity ended: an end in June (6) takes
    // the IPC of May.
    if (e.codigoProducto == 5) {
        const int antes = e.mesFinActividad - 1;
        B = e.mesFinSeleccionado < 2 ? e.P12 : (antes >= 1 && antes <= 12 ? ipc(e, antes) : 0);
    } else {
        B = blanco(e, 11) ? 0 : ipc(e, 11);
    }

    if (e.anio == 2010) {
        F[0] = R(B / 99.51 * 0.996967, 3);
        F[1] = R(B / 99.51, 3);
    } else {
        if (e.P11 > 0) F[0] = R(B / e.P11, 3);
        if (e.P12 > 0) F[1] = R(B / e.P12, 3);
    }
    for (int m = 1; m <= 11; ++m) {
        if (blanco(e, m) || ipc(e, m) <= 0) continue;
        // The IPC of month m fills slot m + 1, and the floor of 1 applies from F[2] on; F[0] and
        // F[1] keep what their division gives.
        const double f = R(B / ipc(e, m), 3);
        F[size_t(m + 1)] = f < 1 ? 1 : f;
    }

    U[1] = R(e.U0 * V[1], 0);
    for (int m = 2; m <= 12; ++m) {
        // One gap ends the chain: the month stays 0, so every later month fails this test too and
        // diciembre remains false.
        if (!(U[size_t(m - 1)] > 0 && V[size_t(m)] > 0)) continue;
        double u = R(U[size_t(m - 1)] * V[size_t(m)], 0);
        // Months whose published UTM did not follow the rule.
        if (e.anio == 2010 && m == 3)
            u = R(U[2] * 1.005, 0);
        else if (e.anio == 2013 && m == 3)
            u = R(V[3] * 40005, 0);
        else if (e.anio == 2014 && m == 8)
            u = 42220;
        else if (e.anio == 2019 && m == 3)
            u = 48353;
        else if (e.anio == 2020 && m == 4)
            u = 50221;
        else if (e.anio == 2020 && m == 7)
            u = 50322;
        // The next month builds on the replaced figure, so April 2019 starts from 48353.
        U[size_t(m)] = u;
        if (m == 12) s.diciembre = true;
    }
    return s;
}

std::optional<double> utmAnioSiguiente(const EntradaIPC& e, const SerieIPC& s, int mes, double enero) {
    using namespace derivaipcdetail;
    // Here enero is ignored. For 2012 and 2013 the December UTM drops by half a percent: 40000
    // gives 39800.
    if (mes == 1) {
        if (!(ipc(e, 11) > 0 || ipc(e, 10) > 0)) return std::nullopt;
        if (e.anio + 1 == 2013 || e.anio == 2013) return R(s.U[12] - s.U[12] * 0.005, 0);
        return R(R(dividir(ipc(e, 11), ipc(e, 10)), 3) * s.U[12], 0);
    }
    if (mes == 2) {
        if (!(ipc(e, 12) > 0 || ipc(e, 11) > 0)) return std::nullopt;
        return R(R(dividir(ipc(e, 12), ipc(e, 11)), 3) * enero, 0);
    }
    return std::nullopt;
}

}  // namespace parameters
