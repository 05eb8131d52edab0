// The sales worksheets with 200 stored sales: each opened within 150 ms and its grid saved within
// 100 ms; the shared compensation over the 200 rows (sums and updates) within 50 ms; "Recuadro 4"
// within 20 ms; each worksheet's Calc within 1 ms. The line-20 worksheet opened and computed.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/Dbx096.h"
#include "worksheets/share_sales/Dbx276.h"
#include "worksheets/share_sales/Dbx282.h"

namespace share_sales_bench {

using namespace worksheets;

class BaseF22 : public benchsupport::BaseF22Hojas {
public:
    BaseF22()
        : BaseF22Hojas([] {
              SembrarDetalleCod();
              store::utmMensual(12) = 50000;
              for (int i = 1; i <= 200; ++i)
                  gConexionF22.execute(
                      QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, NACC, RELA, FEC, DPRECIO, DCOSTO, "
                                     "DMMVALOR, VPRECIO, VCOSTO, VMMVALOR, MONTOP) "
                                     "VALUES (9, ?, ?, ?, '15/03/2021', ?, ?, ?, ?, ?, ?, ?)"),
                      {i % 6, i, i % 5 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"), i * 200000.0,
                       i * 100000.0, (i % 7 == 0 ? -1 : 1) * i * 100000.0, i * 200000.0, i * 100000.0,
                       (i % 7 == 0 ? -1 : 1) * i * 100000.0, i * 50000.0});
          }) {}
};

template <class W>
void abrir(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) {
        W h;
        h.Show();
        benchmark::DoNotOptimize(h.isVisible());
        h.Unload();
    }
}

// The grid's save alone, as every change of tab runs it: the rows and the decision.
template <class W, bool (W::*Guardar)()>
void guardarGrilla(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    W h;
    h.Show();
    for (auto _ : state)
        if (!(h.*Guardar)()) return state.SkipWithError("save failed");
    h.Unload();
}

template <class W>
void calc(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    W h;
    h.Show();
    for (auto _ : state) h.Calc();
    h.Unload();
}

void BM_AbrirDbx282_200(benchmark::State& s) { abrir<Dbx282>(s); }
void BM_AbrirDbx276_200(benchmark::State& s) { abrir<Dbx276>(s); }
void BM_GuardarGrillaDbx282_200(benchmark::State& s) { guardarGrilla<Dbx282, &Dbx282::GrDbx282>(s); }
void BM_GuardarGrillaDbx276_200(benchmark::State& s) { guardarGrilla<Dbx276, &Dbx276::GrDbx276>(s); }
void BM_CalcDbx282_200(benchmark::State& s) { calc<Dbx282>(s); }
void BM_CalcDbx276_200(benchmark::State& s) { calc<Dbx276>(s); }

void BM_Recuadro4_200(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Dbx276 h;
    h.Show();
    for (auto _ : state) h.CargaPestana2();
    h.Unload();
}

void BM_CompensacionEnajenaciones_200(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) benchmark::DoNotOptimize(compensarEnajenaciones(gConexionF22).size());
}

void BM_AbrirDbx096(benchmark::State& state) { abrir<Dbx096>(state); }

BENCHMARK(BM_AbrirDbx282_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx276_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarGrillaDbx282_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarGrillaDbx276_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx282_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx276_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recuadro4_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompensacionEnajenaciones_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx096)->Unit(benchmark::kMillisecond);

}  // namespace share_sales_bench
