// The register dialogs of boxes 15, 16 and 21 on a fully populated return: opening each (the window
// made, its design state, its load of 90 or 91 cells and, for box 15, its opening computation and
// stores), and one leave of a cell (the results and the cell stored in one transaction).
// Goals: opening each dialog 100 ms, a leave of a cell 50 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchRecuadros.h"
#include "boxes/FormulariosRegistros.h"

namespace boxes_registers_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount.
benchsupport::BaseRecuadros poblado(int regimen) {
    return {QStringLiteral("00000027"),
            [regimen] {
                gTipoContribuyente = 1;
                gTipoRegimen = regimen;
            },
            {},
            false};
}

using Crear = std::function<boxes::RegistroRecuadro*()>;

// One opening: the window made and loaded; unloading and destroying it stay outside the timing.
void abrir(benchmark::State& state, int regimen, const Crear& crear) {
    const auto p = poblado(regimen);
    if (!p.lista(state)) return;
    for (auto _ : state) {
        std::unique_ptr<boxes::RegistroRecuadro> f(crear());
        f->Load();
        state.PauseTiming();
        f->Unload();
        f.reset();
        state.ResumeTiming();
    }
}

// Leaving a typed cell with an accepted amount.
void salida(benchmark::State& state, int regimen, const Crear& crear, int celda) {
    const auto p = poblado(regimen);
    if (!p.lista(state)) return;
    std::unique_ptr<boxes::RegistroRecuadro> f(crear());
    f->Load();
    for (auto _ : state) f->linea_LostFocus(celda);
    f->Unload();
}

const Crear kRec15 = [] { return new boxes::FrmRec15; };
const Crear kRec16 = [] { return new boxes::FrmRec16; };
const Crear kRec21 = [] { return new boxes::FormRec21; };

void AbrirRec15(benchmark::State& s) { abrir(s, 1, kRec15); }
void AbrirRec16(benchmark::State& s) { abrir(s, 1, kRec16); }
void AbrirRec21(benchmark::State& s) { abrir(s, 2, kRec21); }
void SalidaRec15(benchmark::State& s) { salida(s, 1, kRec15, 13); }
void SalidaRec16(benchmark::State& s) { salida(s, 1, kRec16, 1); }
void SalidaRec21(benchmark::State& s) { salida(s, 2, kRec21, 90); }

BENCHMARK(AbrirRec15)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec16)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(AbrirRec21)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaRec15)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaRec16)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(SalidaRec21)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace boxes_registers_bench
