// Start-up seeding of the tax parameters and constants on an administration database that already
// holds them (goal: at most 300 ms per start).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "admin/AdminDatabase.h"
#include "parameters/ActParamInicio.h"

namespace paramsbench {

class SeededRoot {
public:
    static SeededRoot& get() {
        static SeededRoot r;
        return r;
    }
    bool ok = false;

private:
    SeededRoot() {
        const QString root = dir_.path() + "/root";
        QDir().mkpath(root + "/PAR");
        QDir().mkpath(root + "/CONFIG");
        qputenv("QNF22_ROOT", root.toLocal8Bit());
        QString error;
        // The first start brings the database up to date; the benchmark measures the next ones.
        ok = admin::createAdminDatabase(root + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error) &&
             ActualizaParametrosInicio();
    }
    QTemporaryDir dir_;
};

void BM_ActualizaParametrosInicio(benchmark::State& state) {
    if (!SeededRoot::get().ok) return state.SkipWithError("no administration database");
    for (auto _ : state) benchmark::DoNotOptimize(ActualizaParametrosInicio());
}
BENCHMARK(BM_ActualizaParametrosInicio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace paramsbench
