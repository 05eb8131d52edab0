// The regime box forms on a fully populated return: opening each (design state, the loader, the credit
// grid's load and, on the Pro Pyme form, the stores of the load), and one leave of a box of the Pro
// Pyme form (its six totals and their stores, then the box's own).
// Goals: opening each form 100 ms, a leave of a box 50 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchRecuadros.h"
#include "boxes/Form22_Rec14A_2021.h"
#include "boxes/Form22_Rec14D3_2021.h"

namespace boxes_regime_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount and whose group-8 details all hold one.
benchsupport::BaseRecuadros poblado(int regimen) {
    return {QStringLiteral("00000028"),
            [regimen] {
                gValorUta = 750'000;
                gTipoContribuyente = 1;
                gTipoRegimen = regimen;
            },
            benchsupport::guardarCreditosIDPC};
}

// One showing: Form_Load; the window is unloaded (its closing sequence) outside the timing. As a
// window (`ventana`): one opening as the user waits for it, the window made, loaded and shown, its
// events run.
void abrir(benchmark::State& state, int regimen, const std::function<boxes::FormularioRecuadro*()>& crear,
           bool ventana = false) {
    benchsupport::ServiciosQuietos silencio;
    const auto p = poblado(regimen);
    if (!p.lista(state)) return;
    if (ventana) {
        benchsupport::medirVentanas(state, crear);
        return;
    }
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    benchsupport::medirAperturas(state, *f);
}

void AbrirForm14A(benchmark::State& s) {
    abrir(s, 1, [] { return new boxes::Form22_Rec14A_2021; });
}
void AbrirFormProPyme(benchmark::State& s) {
    abrir(s, 2, [] { return new boxes::Form22_Rec14D3_2021; });
}
BENCHMARK(AbrirForm14A)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirFormProPyme)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void VentanaForm14A(benchmark::State& s) {
    abrir(s, 1, [] { return new boxes::Form22_Rec14A_2021; }, true);
}
void VentanaFormProPyme(benchmark::State& s) {
    abrir(s, 2, [] { return new boxes::Form22_Rec14D3_2021; }, true);
}
BENCHMARK(VentanaForm14A)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(VentanaFormProPyme)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving a typed box of box 17 on the Pro Pyme form with a valid amount.
void SalidaCajaProPyme(benchmark::State& state) {
    benchsupport::ServiciosQuietos silencio;
    const auto p = poblado(2);
    if (!p.lista(state)) return;
    boxes::Form22_Rec14D3_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaProPyme)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_regime_bench
