// Start-up seeding of the tax parameters and constants on an administration database that already
// holds them (goal: at most 300 ms per start).
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "parameters/ActParamInicio.h"

namespace paramsbench {

class SeededRoot {
public:
    static bool ready() {
        static benchsupport::AdminRoot root([] {
            // The first start brings the database up to date; the benchmark measures the next ones.
            return ActualizaParametrosInicio();
        });
        return root.activate();
    }
};

void BM_ActualizaParametrosInicio(benchmark::State& state) {
    if (!SeededRoot::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) benchmark::DoNotOptimize(ActualizaParametrosInicio());
}
BENCHMARK(BM_ActualizaParametrosInicio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace paramsbench
