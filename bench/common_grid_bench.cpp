// The monthly worksheets retotal on every lost focus and the row grids place their editor on every
// cell move: a 13-month retotal should stay within 100 µs, placing the editor within 1 ms.
#include <benchmark/benchmark.h>

#include "common/GlobalF22Mensual.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"

namespace common_grid_bench {

namespace basic = platform::basic;
namespace forms = platform::forms;

void chilean() { basic::setRegionalSettings(basic::regionalSettingsFor(QStringLiteral("es_CL"))); }

// The provisional-payments detail: 13 month boxes per column and both totals.
void BM_TotalizarMeses13(benchmark::State& state) {
    chilean();
    forms::Form form;
    forms::ControlArray<forms::TextBox> hist(QStringLiteral("Hist")), act(QStringLiteral("Act"));
    for (int i = 0; i < 13; ++i) {
        hist.add(i, new forms::TextBox(&form))
            ->setText(basic::Format(123456.0 * (i + 1), basic::kAmountPattern));
        act.add(i, new forms::TextBox(&form))
            ->setText(basic::Format(130000.0 * (i + 1), basic::kAmountPattern) + " ");
    }
    forms::Label totHist(&form), totAct(&form);
    const HojaMensual hoja(hist, act, totHist, totAct);
    for (auto _ : state) {
        TotalizarMeses(hoja, true, 13);
        benchmark::DoNotOptimize(totAct.Caption());
    }
}
BENCHMARK(BM_TotalizarMeses13)->Unit(benchmark::kMicrosecond);

// A 13-row amount column of a row grid with one row marked for deletion.
void BM_TotalColumnaGrilla13(benchmark::State& state) {
    chilean();
    forms::Form form;
    forms::FlexGrid grid(&form);
    grid.setCols(3);
    grid.setColAlignment(2, forms::flexAlignRightCenter);
    EstadoEdicionGrilla estado;
    PrepararGrilla(grid, estado);
    grid.setRows(grid.FixedRows() + 14);
    for (int i = 0; i < 13; ++i)
        EscribirCeldaGrilla(grid, basic::Format(98765.0 * i, basic::kAmountPattern), i + 1, 2, true);
    EscribirMarcaGrilla(grid, MarcaBorradoGrilla(), 5, grid.Cols() - 1);
    forms::Label total(&form);
    for (auto _ : state) {
        TotalColumnaGrilla(grid, 2, total);
        benchmark::DoNotOptimize(total.Caption());
    }
}
BENCHMARK(BM_TotalColumnaGrilla13)->Unit(benchmark::kMicrosecond);

// The editor placed alternately on an amount cell and a text cell of a shown worksheet, with the box
// wired to FormatearEditorGrilla as the worksheets wire it.
void BM_UbicarEditorGrilla(benchmark::State& state) {
    chilean();
    forms::Form form;
    form.Move(0, 0, 6000, 4000);
    forms::FlexGrid grid(&form);
    grid.Move(150, 150, 5000, 3000);
    grid.setCols(3);
    grid.setColAlignment(1, forms::flexAlignLeftCenter);
    grid.setColAlignment(2, forms::flexAlignRightCenter);
    grid.setColWidth(2, 1455);
    forms::TextBox caja(&form);
    forms::CommandButton tick(&form), x(&form);
    EstadoEdicionGrilla estado;
    PrepararGrilla(grid, estado);
    grid.setRows(12);
    for (int i = 1; i < 11; ++i) {
        EscribirCeldaGrilla(grid, QStringLiteral("Fila %1").arg(i), i, 1, true);
        EscribirCeldaGrilla(grid, basic::Format(1234567.0 * i, basic::kAmountPattern), i, 2, true);
    }
    caja.Change = [&] { FormatearEditorGrilla(grid, caja, estado); };
    form.show();
    int i = 0;
    for (auto _ : state) {
        IrACeldaGrilla(grid, 1 + i % 10, 1 + i % 2);
        UbicarEditorGrilla(grid, caja, estado, tick, x);
        benchmark::DoNotOptimize(caja.Text());
        ++i;
    }
}
BENCHMARK(BM_UbicarEditorGrilla)->Unit(benchmark::kMicrosecond);

}  // namespace common_grid_bench
