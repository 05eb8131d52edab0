// The box forms on a fully populated return: opening each (design state, load, and for the art. 14 G
// form its credit grid), and one leave of a box of the art. 14 G form (its three computations and the
// store).
// Goals: opening each form 100 ms, a leave of a box 50 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <functional>
#include <memory>

#include "BenchRecuadros.h"
#include "boxes/Form22_L51_2021.h"
#include "boxes/FormulariosRecuadros.h"
#include "store/F22Schema.h"

namespace boxes_forms_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount and whose group-8 details all hold one.
benchsupport::BaseRecuadros poblado() {
    return {QStringLiteral("00000027"),
            [] {
                gValorUta = 750'000;
                gTipoContribuyente = 1;
                gTipoRegimen = 7;
                store::factorActualizacion(-1) = 1.03;
            },
            benchsupport::guardarCreditosIDPC};
}

// One showing: Form_Load (design state and loader); the window is unloaded outside the timing. As a
// window (`ventana`): one opening as the user waits for it, made, loaded and shown, its events run.
void abrir(benchmark::State& state, const std::function<boxes::FormularioRecuadro*()>& crear,
           bool ventana = false) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    if (ventana) {
        benchsupport::medirVentanas(state, crear);
        return;
    }
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    benchsupport::medirAperturas(state, *f);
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

void VentanaForm14G(benchmark::State& s) {
    abrir(s, [] { return new boxes::Form22_L51_2021; }, true);
}
BENCHMARK(VentanaForm14G)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Leaving the financial-result box of the art. 14 G form with a valid amount.
void SalidaCajaForm14G(benchmark::State& state) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    boxes::Form22_L51_2021 f;
    f.Load();
    for (auto _ : state) f.linea_LostFocus(28);
    f.Unload();
}
BENCHMARK(SalidaCajaForm14G)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_forms_bench
