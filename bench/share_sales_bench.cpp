// The sales worksheets' shared compensation over 200 stored sales (sums and row updates) within
// 50 ms; the line-20 worksheet opened and computed.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/Dbx096.h"

namespace share_sales_bench {

using namespace worksheets;

class BaseF22 : public benchsupport::BaseF22Hojas {
public:
    BaseF22()
        : BaseF22Hojas([] {
              store::utmMensual(12) = 50000;
              for (int i = 1; i <= 200; ++i)
                  gConexionF22.execute(
                      QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, RELA, FEC, VPRECIO, VMMVALOR, MONTOP) "
                                     "VALUES (9, ?, ?, '15/03/2021', ?, ?, ?)"),
                      {i % 6, i % 5 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"), i * 200000.0,
                       (i % 7 == 0 ? -1 : 1) * i * 100000.0, i * 50000.0});
          }) {}
};

void BM_CompensacionEnajenaciones_200(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) benchmark::DoNotOptimize(compensarEnajenaciones(gConexionF22).size());
}

void BM_AbrirDbx096(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (auto _ : state) {
        Dbx096 h;
        h.Show();
        benchmark::DoNotOptimize(h.isVisible());
        h.Unload();
    }
}

BENCHMARK(BM_CompensacionEnajenaciones_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx096)->Unit(benchmark::kMillisecond);

}  // namespace share_sales_bench
