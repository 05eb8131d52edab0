// The monthly PPM worksheet of code 36: opened (thirteen rows read, totals, code 36 stored) within
// 150 ms, and a month left (its row updated, the totals and code 36) within 20 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/provisional_payments/FormPagosProvisionales.h"

namespace provisional_payments_form_bench {

using namespace worksheets;

void filas() {
    SembrarDetalleCod();
    CrearFilasPPM(kFilasPPM36);
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirFormPagosProvisionales(benchmark::State& state) {
    benchsupport::abrirHoja<BaseF22, FormPagosProvisionales>(state);
}

void BM_MesFormPagosProvisionales(benchmark::State& state) {
    int n = 0;
    benchsupport::enHojaAbierta<BaseF22, FormPagosProvisionales>(state, [&n](FormPagosProvisionales& h) {
        h.historico(n % 7, n % 13)->setText(QString::number(100 + n));
        h.ValorActualizado(n % 7, n % 13);
        h.totales();
        ++n;
    });
}

BENCHMARK(BM_AbrirFormPagosProvisionales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MesFormPagosProvisionales)->Unit(benchmark::kMillisecond);

}  // namespace provisional_payments_form_bench
