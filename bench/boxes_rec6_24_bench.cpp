// Boxes 6 and 24 on a fully populated return: opening each (design state and loader; box 24 with SI
// also its computation and stores), box 6's save of its 38 boxes, and one leave of box 24 (its store,
// computation and reload).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "boxes/FrmRec24.h"
#include "boxes/FrmRec6.h"
#include "platform/basic/Basic.h"
#include "shell/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace boxes_rec6_24_bench {

// A regime-1 taxpayer whose every code from 1 to 1900 holds an amount, with both rates of box 6.
struct Poblado {
    QTemporaryDir dir;
    bool ok = false;
    explicit Poblado(const char* respuesta24) {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("00000027"))) return;
        gTipoContribuyente = 1;
        gTipoRegimen = 1;
        if (!SembrarDetalleCod() || !gConexionF22.beginTrans()) return;
        for (int c = 1; c <= 1900; ++c) GuardarCodigo(c, 1, 1000 + (c * 37) % 5000);
        GuardarCodigoTexto(QStringLiteral("1191"), 2, QStringLiteral("0,250000"));
        GuardarCodigoTexto(QStringLiteral("1192"), 2, QStringLiteral("0,300000"));
        GuardarDetalle(QStringLiteral("REC24_MANTIENESALDO"), 44, QString::fromLatin1(respuesta24), 1);
        ok = gConexionF22.commitTrans();
    }
    ~Poblado() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
};

// One showing: Form_Load; the window is unloaded outside the timing.
void abrir(benchmark::State& state, const char* respuesta24,
           const std::function<boxes::FormularioRecuadro*()>& crear) {
    Poblado p(respuesta24);
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    for (auto _ : state) {
        f->Load();
        state.PauseTiming();
        f->Unload();
        state.ResumeTiming();
    }
}

void AbrirRec6(benchmark::State& s) {
    abrir(s, "0", [] { return new boxes::FrmRec6; });
}
void AbrirRec24Si(benchmark::State& s) {
    abrir(s, "1", [] { return new boxes::FrmRec24; });
}
void AbrirRec24No(benchmark::State& s) {
    abrir(s, "0", [] { return new boxes::FrmRec24; });
}

// Box 6's save of its 38 boxes in one transaction (the unload and the upload command run it).
void GuardarRec6(benchmark::State& state) {
    Poblado p("0");
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::FrmRec6 f;
    f.Load();
    for (auto _ : state) benchmark::DoNotOptimize(f.GrForm22_Rec6());
    f.Unload();
}

// One leave of box 24's first instalment: the store, the computation of six codes and the reload.
void SalidaCajaRec24(benchmark::State& state) {
    Poblado p("1");
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::FrmRec24 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(1);
    f.Unload();
}

BENCHMARK(AbrirRec6)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec24Si)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec24No)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(GuardarRec6)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaCajaRec24)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_rec6_24_bench
