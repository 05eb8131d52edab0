// The box forms on a fully populated return: opening each (design state, load, and for the art. 14 G
// form its credit grid), and one leave of a box of the art. 14 G form (its three computations and the
// store).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "boxes/Form22_L51_2021.h"
#include "boxes/FormulariosRecuadros.h"
#include "boxes/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "shell/Global.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace boxes_forms_bench {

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
        gTipoRegimen = 7;
        store::factorActualizacion(-1) = 1.03;
        if (!SembrarDetalleCod() || !gConexionF22.beginTrans()) return;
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

// One showing: Form_Load (design state and loader); the window is unloaded outside the timing.
void abrir(benchmark::State& state, const std::function<boxes::FormularioRecuadro*()>& crear) {
    Poblado p;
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

void AbrirRec3(benchmark::State& s) {
    abrir(s, [] { return new boxes::FrmRec3; });
}
void AbrirRec9FUR(benchmark::State& s) {
    abrir(s, [] { return new boxes::FrmRec9FUR; });
}
void AbrirRec10(benchmark::State& s) {
    abrir(s, [] { return new boxes::FrmRec10; });
}
void AbrirRec11(benchmark::State& s) {
    abrir(s, [] { return new boxes::Form22_11_2018; });
}
void AbrirForm14G(benchmark::State& s) {
    abrir(s, [] { return new boxes::Form22_L51_2021; });
}
BENCHMARK(AbrirRec3)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec9FUR)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec10)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec11)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirForm14G)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving the financial-result box of the art. 14 G form with a valid amount.
void SalidaCajaForm14G(benchmark::State& state) {
    Poblado p;
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::Form22_L51_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaForm14G)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_forms_bench
