// The sales worksheets with 200 stored sales: each opened within 150 ms and its grid saved within
// 100 ms; the shared compensation over the 200 rows (sums and updates) within 50 ms; "Recuadro 4"
// within 20 ms; each worksheet's Calc within 1 ms. The line-20 worksheet opened and computed. The
// real-estate sales worksheet with 200 sales per group: opened within 200 ms, an entry tab left (its
// save and the summary) within 100 ms, a group computed within 50 ms, the closing sequence within
// 150 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/Dbx096.h"
#include "worksheets/share_sales/Dbx276.h"
#include "worksheets/share_sales/Dbx281.h"
#include "worksheets/share_sales/Dbx282.h"
#include "worksheets/share_sales/CalculoInmuebles.h"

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

// 200 real-estate sales in each of the three groups, a third of them losses.
class BaseInmuebles : public benchsupport::BaseF22Hojas {
public:
    BaseInmuebles()
        : BaseF22Hojas([] {
              SembrarDetalleCod();
              for (int tab = 11; tab <= 13; ++tab)
                  for (int i = 1; i <= 200; ++i) {
                      const double signo = i % 3 == 0 ? -1 : 1;
                      gConexionF22.execute(
                          QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TAB, FEC, DPRECIO, DCOSTO, MEJOR, DMMVALOR, "
                                         "VPRECIO, VCOSTO, MEJOR1, VMMVALOR, PORSMVC) "
                                         "VALUES (11, ?, '15/06/2021', ?, ?, 0, ?, ?, ?, 0, ?, ?)"),
                          {tab, i * 200000.0, i * 100000.0, signo * i * 100000.0, i * 200000.0, i * 100000.0,
                           signo * i * 100000.0, i * 50000.0});
                  }
          }) {}
};

template <class W, class Base = BaseF22>
void abrir(benchmark::State& state) {
    Base base;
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

void BM_AbrirDbx281_200(benchmark::State& s) { abrir<Dbx281, BaseInmuebles>(s); }

void BM_SalirIngresoDbx281_200(benchmark::State& state) {
    BaseInmuebles base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Dbx281 h;
    h.Show();
    for (auto _ : state) {
        if (!h.guardarGrilla(0)) return state.SkipWithError("save failed");
        h.LlenaTab13();
    }
    h.Unload();
}

void BM_Calculos12_200(benchmark::State& state) {
    BaseInmuebles base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state)
        if (!inmuebles::Calculos12(gConexionF22, 11, 0)) return state.SkipWithError("computation failed");
}

// The closing button's save: the entry grid on screen, the groups, Box 2, the summary, the final store.
void BM_CierreDbx281_200(benchmark::State& state) {
    BaseInmuebles base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Dbx281 h;
    h.Show();
    for (auto _ : state)
        if (!h.guardar()) return state.SkipWithError("save failed");
    h.Unload();
}

BENCHMARK(BM_AbrirDbx282_200)->Unit(benchmark::kMillisecond);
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
