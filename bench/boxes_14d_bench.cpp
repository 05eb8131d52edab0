// The transparency regime's boxes form on a fully populated return: opening it (design state and
// loader, box 23 loaded from its codes) and one leave of a box (the totals of boxes 7, 22 and 23 and
// their stores).
// Goals: opening 100 ms (made, loaded and shown), a leave of a box 50 ms.
#include <benchmark/benchmark.h>

#include "BenchRecuadros.h"
#include "boxes/Form22_Recuadros14D_2021.h"

namespace boxes_14d_bench {

// A regime-3 taxpayer whose every code from 1 to 1900 holds an amount and who declares box 23.
benchsupport::BaseRecuadros poblado() {
    return {QStringLiteral("00000031"),
            [] {
                gTipoContribuyente = 1;
                gTipoRegimen = 3;
            },
            [] { GuardarDetalle(QStringLiteral("REC23"), 39, QStringLiteral("1"), 1); }};
}

// One showing: Form_Load; the window is unloaded outside the timing.
void AbrirRecuadros14D(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    boxes::Form22_Recuadros14D_2021 f;
    benchsupport::medirAperturas(state, f);
}
BENCHMARK(AbrirRecuadros14D)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// One opening as the user waits for it: the window made, loaded and shown, its events run.
void VentanaRecuadros14D(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    benchsupport::medirVentanas<boxes::Form22_Recuadros14D_2021>(
        state, [] { return new boxes::Form22_Recuadros14D_2021; });
}
BENCHMARK(VentanaRecuadros14D)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving the first income box of box 22 with a valid amount: the three totals and five stores each.
void SalidaCajaRecuadros14D(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    boxes::Form22_Recuadros14D_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaRecuadros14D)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_14d_bench
