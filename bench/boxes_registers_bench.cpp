// The register dialogs of boxes 15, 16 and 21 on a fully populated return: opening each (the window
// made, its design state, its load of 90 or 91 cells and, for box 15, its opening computation and
// stores), and one leave of a cell (the results and the cell stored in one transaction).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "boxes/FormulariosRegistros.h"
#include "platform/basic/Basic.h"
#include "shell/Global.h"
#include "store/GlobalF22.h"

namespace boxes_registers_bench {

// A taxpayer whose every code from 1 to 1900 holds an amount.
struct Poblado {
    QTemporaryDir dir;
    bool ok = false;
    explicit Poblado(int regimen) {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        if (!benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("00000027"))) return;
        gTipoContribuyente = 1;
        gTipoRegimen = regimen;
        if (!gConexionF22.beginTrans()) return;
        for (int c = 1; c <= 1900; ++c) GuardarCodigo(c, 1, 1000 + (c * 37) % 5000);
        ok = gConexionF22.commitTrans();
    }
    ~Poblado() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
};

using Crear = std::function<boxes::RegistroRecuadro*()>;

// One opening: the window made and loaded; unloading and destroying it stay outside the timing.
void abrir(benchmark::State& state, int regimen, const Crear& crear) {
    Poblado p(regimen);
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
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
    Poblado p(regimen);
    if (!p.ok) {
        state.SkipWithError("no database");
        return;
    }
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
