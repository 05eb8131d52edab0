// The transparency regime's boxes form on a fully populated return: opening it (design state and
// loader, box 23 loaded from its codes) and one leave of a box (the totals of boxes 7, 22 and 23 and
// their stores).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchRoot.h"
#include "boxes/Form22_Recuadros14D_2021.h"
#include "platform/basic/Basic.h"
#include "shell/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace boxes_14d_bench {

// A regime-3 taxpayer whose every code from 1 to 1900 holds an amount and who declares box 23.
struct Poblado14D {
    QTemporaryDir dir;
    bool ok = false;
    Poblado14D() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("00000031"))) return;
        gTipoContribuyente = 1;
        gTipoRegimen = 3;
        if (!SembrarDetalleCod() || !gConexionF22.beginTrans()) return;
        for (int c = 1; c <= 1900; ++c) GuardarCodigo(c, 1, 1000 + (c * 37) % 5000);
        GuardarDetalle(QStringLiteral("REC23"), 39, QStringLiteral("1"), 1);
        ok = gConexionF22.commitTrans();
    }
    ~Poblado14D() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
};

// One showing: Form_Load; the window is unloaded outside the timing.
void AbrirRecuadros14D(benchmark::State& state) {
    Poblado14D p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::Form22_Recuadros14D_2021 f;
    for (auto _ : state) {
        f.Load();
        state.PauseTiming();
        f.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(AbrirRecuadros14D)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving the first income box of box 22 with a valid amount: the three totals and five stores each.
void SalidaCajaRecuadros14D(benchmark::State& state) {
    Poblado14D p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::Form22_Recuadros14D_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaRecuadros14D)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_14d_bench
