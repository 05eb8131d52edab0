// Box 5 and the two back-page forms of the 2018 layout on a fully populated return: opening each
// (design state, load, and for box 5 its computation and opening stores), and one leave of a box of
// each (box 5: the remainder and the computation; the 2018 forms: every code they store).
// Goals: opening each form 100 ms, a leave of a box 50 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchRecuadros.h"
#include "boxes/Formularios2018.h"
#include "boxes/FrmRec5.h"
#include "store/F22Schema.h"

namespace boxes_back_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount, with box 5's details filled.
benchsupport::BaseRecuadros poblado() {
    return {QStringLiteral("00000027"),
            [] {
                gTipoContribuyente = 7;
                gImpuestoAdicional = false;
                store::factorActualizacion(-1) = 1.03;
            },
            [] {
                GuardarDetalle(QStringLiteral("S_MONTOIDC_BASEIMP"), 40, QStringLiteral("2000000"), 1);
                GuardarDetalle(QStringLiteral("S_CREDNSR65"), 40, QStringLiteral("40000"), 1);
                GuardarDetalle(QStringLiteral("S_CREDNSR"), 40, QStringLiteral("10000"), 1);
                GuardarDetalle(QStringLiteral("REMANETNTEA_ANT"), 43, QStringLiteral("300000"), 1);
            }};
}

// One showing: Form_Load; the window is unloaded outside the timing.
void abrir(benchmark::State& state, const std::function<boxes::FormularioRecuadro*()>& crear) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    benchsupport::medirAperturas(state, *f);
}

// One leave of box `indice` of a loaded form.
void salir(benchmark::State& state, const std::function<boxes::FormularioRecuadro*()>& crear, int indice) {
    const auto p = poblado();
    if (!p.lista(state)) return;
    std::unique_ptr<boxes::FormularioRecuadro> f(crear());
    f->Load();
    for (auto _ : state) f->linea_LostFocus(indice);
    f->Unload();
}

void AbrirRec5(benchmark::State& s) {
    abrir(s, [] { return new boxes::FrmRec5; });
}
void AbrirForm22_9_2018(benchmark::State& s) {
    abrir(s, [] { return new boxes::Form22_9_2018; });
}
void AbrirForm22_12_2018(benchmark::State& s) {
    abrir(s, [] { return new boxes::Form22_12_2018; });
}
void SalidaRec5(benchmark::State& s) {
    salir(
        s, [] { return new boxes::FrmRec5; }, 5);
}
void SalidaForm22_9_2018(benchmark::State& s) {
    salir(
        s, [] { return new boxes::Form22_9_2018; }, 0);
}
void SalidaForm22_12_2018(benchmark::State& s) {
    salir(
        s, [] { return new boxes::Form22_12_2018; }, 0);
}
BENCHMARK(AbrirRec5)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirForm22_9_2018)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirForm22_12_2018)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaRec5)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaForm22_9_2018)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaForm22_12_2018)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_back_bench
