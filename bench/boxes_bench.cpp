// The regime boxes on a fully populated return: the regime step of a pass (art. 14 A and Pro Pyme),
// inside the pass's transaction, and the loading of the IDPC credit grid with all sixteen rows.
// Goals: the regime step 20 ms, the credit grid loaded 50 ms.
#include <benchmark/benchmark.h>

#include <QDir>

#include "BenchRecuadros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/GrillaCreditosIDPC.h"
#include "engine/RecuadrosRegimen.h"
#include "store/F22Schema.h"

namespace boxes_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount and whose group-8 details all hold one.
benchsupport::BaseRecuadros poblado() {
    return {QStringLiteral("00000027"),
            [] {
                gValorUta = 750'000;
                gTipoContribuyente = 1;
                store::factorActualizacion(-1) = 1.03;
            },
            benchsupport::guardarCreditosIDPC, false};
}

// The regime step inside a pass's transaction (begun and committed outside the timing).
template <class F>
void pasoEnTransaccion(benchmark::State& state, int regimen, F paso) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    gTipoRegimen = regimen;
    for (auto _ : state) {
        state.PauseTiming();
        gConexionF22.beginTrans();
        state.ResumeTiming();
        paso();
        state.PauseTiming();
        gConexionF22.commitTrans();
        state.ResumeTiming();
    }
}

void Regimen1Recuadros(benchmark::State& state) {
    pasoEnTransaccion(state, 1, [] {
        CalcRecuadros14A();
        CalcRec16SAC();
        CalcIDPCRegimen();
    });
}
BENCHMARK(Regimen1Recuadros)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void Regimen2Recuadros(benchmark::State& state) {
    pasoEnTransaccion(state, 2, [] {
        CalcRecuadrosProPyme();
        CalcIDPCRegimen();
    });
}
BENCHMARK(Regimen2Recuadros)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Loading the grid as a form does (no pass, no transaction), the model alone and bound to its frame.
void TVDbx268Grilla(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    gTipoRegimen = 1;
    for (auto _ : state) {
        boxes::GrillaCreditosIDPC g(boxes::kGrilla14A);
        g.TVDbx268();
        benchmark::DoNotOptimize(g.Text(76));
    }
}
BENCHMARK(TVDbx268Grilla)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void TVDbx268Frame(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    gTipoRegimen = 1;
    boxes::FrameCredIDPC f(nullptr, boxes::kGrilla14A);
    for (auto _ : state) {
        f.TVDbx268();
        benchmark::DoNotOptimize(f.Text1(76).Text());
    }
}
BENCHMARK(TVDbx268Frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_bench
