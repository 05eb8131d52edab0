// The provisional payments worksheets with 200 stored rows: the partner credits opened within
// 150 ms and an accepted amount (save, reload) within 100 ms; the withholding certificates' Ok over
// 200 payers within 100 ms; the recomputation of the fee withholdings over 200 fee items within
// 5 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/provisional_payments/Dbx081.h"
#include "worksheets/provisional_payments/Dbx103.h"
#include "worksheets/provisional_payments/Dbx163.h"

namespace provisional_payments_bench {

using namespace worksheets;

// Times three worksheets against a return that filas fills with 200 rows in each of four tables,
// 800 in all. BaseConFilas takes filas as a template argument, and the benchmarks hand that base
// and a worksheet class to the benchsupport helpers, which open or save the window or run a lambda
// on it. The row count lives only in the loop of filas, so the _200 in the benchmark names must
// change with it.
void filas() {
    SembrarDetalleCod();
    gTributaComoPersona = 1;
    GuardarCodigo(31, 1, 1e9);
    for (int i = 1; i <= 200; ++i) {
        // The same item text keys the four rows of a round; in EDA19 it goes into CORRELAT, in the
        // other three tables into NUMITEM.
        const QString item = ConjuntoFilas::textoNumItem(i);
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) "
                                            "VALUES (?, '76.000.000-0', ?, ?)"),
                             {item, QStringLiteral("Empresa %1").arg(i), i * 1000});
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) "
                                            "VALUES ('EM10', ?, '76.000.000-0', ?)"),
                             {item, QStringLiteral("Pagador %1").arg(i)});
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, NUMCERTI, "
                                            "TVALOR, MES01, MES06, MES12) VALUES ('OTRE67', ?, 1, '1', "
                                            "'H', ?, ?, ?)"),
                             {item, i * 10, i * 20, i * 30});
        // Each IMPUES column holds a tenth of its RENTA column: row 200 gets 200000 and 100000 as
        // RENTA, 20000 and 10000 as IMPUES.
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, "
                                            "RENTA01, RENTA07, IMPUES01, IMPUES07) VALUES ('EMP5', ?, "
                                            "'1', 'H', ?, ?, ?, ?)"),
                             {item, i * 1000, i * 500, i * 100, i * 50});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx081_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx081>(s); }

// What an accepted amount does: the whole save, then the rows loaded again.
void BM_MontoAceptadoDbx081_200(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx081>(
        state,
        [](Dbx081& h) {
            // A false return ends the step before the reload, so the rows are loaded again only
            // after a save that worked.
            if (!h.guardar()) return false;
            h.grillaUnica().cargar();
            return true;
        },
        "save failed");
}

void BM_OkDbx103_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx103>(s); }

void BM_ReCalcDbx163_200(benchmark::State& state) {
    // Only the recomputation runs in the step; the lambda returns nothing, so no failure text is
    // passed.
    benchsupport::enHojaAbierta<BaseF22, Dbx163>(state, [](Dbx163& h) { h.ReCalcDbx163(); });
}

BENCHMARK(BM_AbrirDbx081_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MontoAceptadoDbx081_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkDbx103_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReCalcDbx163_200)->Unit(benchmark::kMillisecond);

}  // namespace provisional_payments_bench
