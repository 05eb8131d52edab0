// The regime box forms on a fully populated return: opening each (design state, the loader, the credit
// grid's load and, on the Pro Pyme form, the stores of the load), and one leave of a box of the Pro
// Pyme form (its six totals and their stores, then the box's own).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "boxes/Form22_Rec14A_2021.h"
#include "boxes/Form22_Rec14D3_2021.h"
#include "boxes/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "shell/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace boxes_regime_bench {

// Message boxes answered without a window while a benchmark runs.
struct Silencio {
    benchsupport::QuietServices quiet;
    Silencio() { platform::setServices(&quiet); }
    ~Silencio() { platform::setServices(nullptr); }
};

// A taxpayer whose every code from 1 to 1900 holds an amount and whose group-8 details all hold one.
struct Poblado {
    QTemporaryDir dir;
    bool ok = false;
    explicit Poblado(int regimen) {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("00000028"))) return;
        gValorUta = 750'000;
        gTipoContribuyente = 1;
        gTipoRegimen = regimen;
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

// One showing: Form_Load; the window is unloaded (its closing sequence) outside the timing.
void abrir(benchmark::State& state, int regimen, const std::function<boxes::FormularioRecuadro*()>& crear) {
    Silencio silencio;
    Poblado p(regimen);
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

void AbrirForm14A(benchmark::State& s) {
    abrir(s, 1, [] { return new boxes::Form22_Rec14A_2021; });
}
void AbrirFormProPyme(benchmark::State& s) {
    abrir(s, 2, [] { return new boxes::Form22_Rec14D3_2021; });
}
BENCHMARK(AbrirForm14A)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirFormProPyme)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving a typed box of box 17 on the Pro Pyme form with a valid amount.
void SalidaCajaProPyme(benchmark::State& state) {
    Silencio silencio;
    Poblado p(2);
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
    boxes::Form22_Rec14D3_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaProPyme)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_regime_bench
