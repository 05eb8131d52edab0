// The items of article 21 per company with 200 stored rows: opened within 150 ms, saved (the rows
// replaced and code 106 stored in one transaction) within 100 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "store/Global.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"
#include "worksheets/attributed_income/Dbx001.h"

namespace attributed_income_bench {

using namespace worksheets;

// A taxpayer's F22 database in a temporary root with the rows this benchmark reads.
void filas() {
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, OTRO1) "
                                            "VALUES ('03', ?, ?, '123456785', ?)"),
                             {ConjuntoFilas::textoNumItem(i), QStringLiteral("Empresa %1").arg(i), i * 1000});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx001_200(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(state, [] {
        Dbx001 h;
        h.Show();
        benchmark::DoNotOptimize(h.TotLin->Caption());
        h.Unload();
    });
}
BENCHMARK(BM_AbrirDbx001_200)->Unit(benchmark::kMillisecond);

void BM_GuardarDbx001_200(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Dbx001 h;
    h.Show();
    if (h.filaEntrada() != 202) return state.SkipWithError("rows not loaded");
    for (auto _ : state) {
        if (!h.guardar()) return state.SkipWithError("save failed");
    }
    h.Unload();
}
BENCHMARK(BM_GuardarDbx001_200)->Unit(benchmark::kMillisecond);

}  // namespace attributed_income_bench
