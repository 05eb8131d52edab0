// The per-company worksheets with 200 stored rows: each opened within 150 ms and saved within 100 ms
// (rows replaced, details and codes stored in one transaction); one Calc within 1 ms. The withdrawals
// worksheet with a firm's 10.000 withdrawals opened within 50 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "engine/SumasHojas.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/company_grids/Dbx255.h"
#include "worksheets/company_grids/Dbx264.h"
#include "worksheets/company_grids/Dbx287.h"

namespace company_grids_bench {

using namespace worksheets;

// A taxpayer's F22 database with 200 rows of each worksheet.
void filas() {
    SembrarDetalleCod();
    for (int i = 1; i <= 200; ++i) {
        const QString n = ConjuntoFilas::textoNumItem(i);
        const QString nombre = QStringLiteral("Empresa %1").arg(i);
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, "
                                            "C1, C7, C21) VALUES ('01', ?, ?, '123456785', '', ?, 5, 1)"),
                             {n, nombre, i * 1000});
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC, MONIPE) "
                                            "VALUES ('EX', ?, ?, ?, 7)"),
                             {n, nombre, i * 1000});
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, "
                                            "OTRO8) VALUES ('66', ?, ?, '123456785', ?, 3)"),
                             {ConjuntoFilas::textoNumItem(i + 1), nombre, i * 1000});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// A firm's year of withdrawals: 10.000 rows of the withdrawals grid, each with its partner's RUT.
void retiros10000() {
    SembrarDetalleCod();
    for (int i = 1; i <= 10000; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, "
                           "C1, C3, C7, C21) VALUES ('01', ?, ?, '123456785', '', ?, ?, 5, 1)"),
            {ConjuntoFilas::textoNumItem(i), QStringLiteral("Socio %1").arg(i), i * 1000,
             (i % 9 == 0 ? -1 : 1) * i * 250});
}
using Base10000 = benchsupport::BaseConFilas<retiros10000>;

const pages::Propiedades kRetiros{{QStringLiteral("xIDU05"), QStringLiteral("01")},
                                  {QStringLiteral("Tipo"), QString()}};

template <class W>
std::unique_ptr<W> hacer() {
    if constexpr (std::is_same_v<W, Dbx255>)
        return std::make_unique<W>(nullptr, kRetiros);
    else
        return std::make_unique<W>();
}

template <class W>
void BM_Abrir(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(state, [] {
        auto h = hacer<W>();
        h->Show();
        benchmark::DoNotOptimize(h->Total[0]->Caption());
        h->Unload();
    });
}
BENCHMARK(BM_Abrir<Dbx255>)->Name("BM_AbrirDbx255_200")->Unit(benchmark::kMillisecond);

void BM_AbrirDbx255_10000(benchmark::State& state) {
    benchsupport::enBase<Base10000>(state, [] {
        auto h = hacer<Dbx255>();
        h->Show();
        benchmark::DoNotOptimize(h->Total[0]->Caption());
        h->Unload();
    });
}
BENCHMARK(BM_AbrirDbx255_10000)->Unit(benchmark::kMillisecond);
// The pass's read of the firm's 10.000 withdrawals for their sums (the codes it computes from them),
// after the table was written (untimed): what the grid's totals read beside the sums add to the pass.
void BM_SumasRetiros10000(benchmark::State& state) {
    Base10000 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) {
        state.PauseTiming();
        gConexionF22.execute(QStringLiteral("UPDATE EDAXX2018 SET C21 = C21 WHERE NUMITEM = '001'"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 0));
    }
}
BENCHMARK(BM_SumasRetiros10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abrir<Dbx264>)->Name("BM_AbrirDbx264_200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abrir<Dbx287>)->Name("BM_AbrirDbx287_200")->Unit(benchmark::kMillisecond);

template <class W>
void BM_Guardar(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hacer<W>();
    h->Show();
    if (h->filaEntrada() - h->grilla().filasFijas != 200) return state.SkipWithError("rows not loaded");
    for (auto _ : state)
        if (!h->guardar()) return state.SkipWithError("save failed");
    h->Unload();
}
BENCHMARK(BM_Guardar<Dbx255>)->Name("BM_GuardarDbx255_200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Guardar<Dbx264>)->Name("BM_GuardarDbx264_200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Guardar<Dbx287>)->Name("BM_GuardarDbx287_200")->Unit(benchmark::kMillisecond);

template <class W>
void BM_Calc(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hacer<W>();
    h->Show();
    for (auto _ : state) h->Calc();
    h->Unload();
}
BENCHMARK(BM_Calc<Dbx255>)->Name("BM_CalcDbx255")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calc<Dbx264>)->Name("BM_CalcDbx264")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calc<Dbx287>)->Name("BM_CalcDbx287")->Unit(benchmark::kMicrosecond);

}  // namespace company_grids_bench
