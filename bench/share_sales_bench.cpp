// The sales worksheets with 200 stored sales: each opened within 150 ms and its grid saved within
// 100 ms; the line-10 worksheet with a firm's 10.000 sales opened within 50 ms (after its first
// opening, which stores the compensation of every sale); the shared compensation over the 200 rows
// (sums and updates) within 50 ms; "Recuadro 4" within 20 ms; each worksheet's Calc within 1 ms. The
// line-20 worksheet opened and computed. The real-estate sales worksheet with 200 sales per group:
// opened within 200 ms, an entry tab left (its save and the summary) within 100 ms, a group computed
// within 50 ms, the closing sequence within 150 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CalculoInmuebles.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/Dbx096.h"
#include "worksheets/share_sales/Dbx276.h"
#include "worksheets/share_sales/Dbx281.h"
#include "worksheets/share_sales/Dbx282.h"

namespace share_sales_bench {

using namespace worksheets;

template <int N>
void filas() {
    SembrarDetalleCod();
    store::utmMensual(12) = 50000;
    for (int i = 1; i <= N; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, NACC, RELA, FEC, DPRECIO, DCOSTO, "
                           "DMMVALOR, VPRECIO, VCOSTO, VMMVALOR, MONTOP) "
                           "VALUES (9, ?, ?, ?, '15/03/2021', ?, ?, ?, ?, ?, ?, ?)"),
            {i % 6, i, i % 5 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"), i * 200000.0, i * 100000.0,
             (i % 7 == 0 ? -1 : 1) * i * 100000.0, i * 200000.0, i * 100000.0,
             (i % 7 == 0 ? -1 : 1) * i * 100000.0, i * 50000.0});
}
using BaseF22 = benchsupport::BaseConFilas<filas<200>>;
// A firm's year: 10.000 sales.
using Base10000 = benchsupport::BaseConFilas<filas<10000>>;

// 200 real-estate sales in each of the three groups, a third of them losses.
void filasInmuebles() {
    SembrarDetalleCod();
    for (int tab = 11; tab <= 13; ++tab)
        for (int i = 1; i <= 200; ++i) {
            const double signo = i % 3 == 0 ? -1 : 1;
            gConexionF22.execute(
                QStringLiteral(
                    "INSERT INTO ENAJENACIONES (LINEA, TAB, FEC, DPRECIO, DCOSTO, MEJOR, DMMVALOR, "
                    "VPRECIO, VCOSTO, MEJOR1, VMMVALOR, PORSMVC) "
                    "VALUES (11, ?, '15/06/2021', ?, ?, 0, ?, ?, ?, 0, ?, ?)"),
                {tab, i * 200000.0, i * 100000.0, signo * i * 100000.0, i * 200000.0, i * 100000.0,
                 signo * i * 100000.0, i * 50000.0});
        }
}
using BaseInmuebles = benchsupport::BaseConFilas<filasInmuebles>;

// The grid's save alone, as every change of tab runs it: the rows and the decision.
template <class W, bool (W::*Guardar)()>
void guardarGrilla(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, W>(
        state, [](W& h) { return (h.*Guardar)(); }, "save failed");
}

void BM_AbrirDbx282_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx282>(s); }
void BM_AbrirDbx282_10000(benchmark::State& s) { benchsupport::abrirHoja<Base10000, Dbx282>(s); }
void BM_AbrirDbx276_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx276>(s); }
void BM_GuardarGrillaDbx282_200(benchmark::State& s) { guardarGrilla<Dbx282, &Dbx282::GrDbx282>(s); }
void BM_GuardarGrillaDbx276_200(benchmark::State& s) { guardarGrilla<Dbx276, &Dbx276::GrDbx276>(s); }
void BM_CalcDbx282_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx282>(s); }
void BM_CalcDbx276_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx276>(s); }

void BM_Recuadro4_200(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx276>(state, [](Dbx276& h) { h.CargaPestana2(); });
}

void BM_CompensacionEnajenaciones_200(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(
        state, [] { benchmark::DoNotOptimize(compensarEnajenaciones(gConexionF22).size()); });
}

void BM_AbrirDbx096(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx096>(s); }

void BM_AbrirDbx281_200(benchmark::State& s) { benchsupport::abrirHoja<BaseInmuebles, Dbx281>(s); }

void BM_SalirIngresoDbx281_200(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseInmuebles, Dbx281>(
        state,
        [](Dbx281& h) {
            if (!h.guardarGrilla(0)) return false;
            h.LlenaTab13();
            return true;
        },
        "save failed");
}

void BM_Calculos12_200(benchmark::State& state) {
    benchsupport::enBase<BaseInmuebles>(
        state, [] { return inmuebles::Calculos12(gConexionF22, 11, 0); }, "computation failed");
}

// The closing button's save: the entry grid on screen, the groups, Box 2, the summary, the final store.
void BM_CierreDbx281_200(benchmark::State& s) { benchsupport::guardarHoja<BaseInmuebles, Dbx281>(s); }

BENCHMARK(BM_AbrirDbx282_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx282_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx276_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarGrillaDbx282_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarGrillaDbx276_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx282_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx276_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recuadro4_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompensacionEnajenaciones_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx281_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalirIngresoDbx281_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculos12_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CierreDbx281_200)->Unit(benchmark::kMillisecond);

}  // namespace share_sales_bench
