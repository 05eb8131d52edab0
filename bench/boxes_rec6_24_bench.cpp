// Boxes 6 and 24 on a fully populated return: opening each (design state and loader; box 24 with SI
// also its computation and stores), box 6's save of its 38 boxes, and one leave of box 24 (its store,
// computation and reload).
// Goals: opening each box 100 ms, box 6 saved 100 ms, a leave of box 24 50 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchRecuadros.h"
#include "boxes/FrmRec24.h"
#include "boxes/FrmRec6.h"

namespace boxes_rec6_24_bench {

// A regime-1 taxpayer whose every code from 1 to 1900 holds an amount, with both rates of box 6.
benchsupport::BaseRecuadros poblado(const char* respuesta24) {
    return {QStringLiteral("00000027"),
            [] {
                gTipoContribuyente = 1;
                gTipoRegimen = 1;
            },
            [respuesta24] {
                GuardarCodigoTexto(QStringLiteral("1191"), 2, QStringLiteral("0,250000"));
                GuardarCodigoTexto(QStringLiteral("1192"), 2, QStringLiteral("0,300000"));
                GuardarDetalle(QStringLiteral("REC24_MANTIENESALDO"), 44, QString::fromLatin1(respuesta24),
                               1);
            }};
}

// One showing: Form_Load; the window is unloaded outside the timing.
void abrir(benchmark::State& state, const char* respuesta24,
           const std::function<boxes::FormularioRecuadro*()>& crear) {
    const auto p = poblado(respuesta24);
    if (!p.lista(state)) return;
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    benchsupport::medirAperturas(state, *f);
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
    const auto p = poblado("0");
    if (!p.lista(state)) return;
    boxes::FrmRec6 f;
    f.Load();
    for (auto _ : state) benchmark::DoNotOptimize(f.GrForm22_Rec6());
    f.Unload();
}

// One leave of box 24's first instalment: the store, the computation of six codes and the reload.
void SalidaCajaRec24(benchmark::State& state) {
    const auto p = poblado("1");
    if (!p.lista(state)) return;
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
