// The regime boxes on a fully populated return: the regime step of a pass (art. 14 A and Pro Pyme),
// inside the pass's transaction, and the loading of the IDPC credit grid with all sixteen rows.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/GrillaCreditosIDPC.h"
#include "boxes/RecuadrosRegimen.h"
#include "boxes/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "shell/Global.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace boxes_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount and whose group-8 details all hold one.
struct Poblado {
    QTemporaryDir dir;
    bool ok = false;
    Poblado() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("00000027"))) return;
        gValorUta = 750'000;
        gTipoContribuyente = 1;
        store::factorActualizacion(-1) = 1.03;
        if (!gConexionF22.beginTrans()) return;
        for (int c = 1; c <= 1900; ++c) GuardarCodigo(c, 1, 1000 + (c * 37) % 5000);
        for (int n = 1; n <= 16; ++n) {
            const boxes::CreditoIDPC& k = boxes::creditoIDPC(n);
            GuardarDetalle(QString::fromUtf16(k.generado), 8, QString::number(20'000 + 1000 * n), 1);
            GuardarDetalle(QString::fromUtf16(k.utilizado), 8, QString::number(500 * n), 1);
            if (k.remanente) GuardarDetalle(QString::fromUtf16(k.remanente), 8, QString::number(3000 * n), 1);
        }
        ok = gConexionF22.commitTrans();
    }
    ~Poblado() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
};

// The regime step inside a pass's transaction (begun and committed outside the timing).
template <class F>
void pasoEnTransaccion(benchmark::State& state, int regimen, F paso) {
    Poblado p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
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
    Poblado p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    gTipoRegimen = 1;
    for (auto _ : state) {
        boxes::GrillaCreditosIDPC g(boxes::kGrilla14A);
        g.TVDbx268();
        benchmark::DoNotOptimize(g.Text(76));
    }
}
BENCHMARK(TVDbx268Grilla)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void TVDbx268Frame(benchmark::State& state) {
    Poblado p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    gTipoRegimen = 1;
    boxes::FrameCredIDPC f(nullptr, boxes::kGrilla14A);
    for (auto _ : state) {
        f.TVDbx268();
        benchmark::DoNotOptimize(f.Text1(76).Text());
    }
}
BENCHMARK(TVDbx268Frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_bench
