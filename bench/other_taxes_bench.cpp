// The tax worksheets with 200 stored rows: the month grid of rejected expenses, the withdrawals taxed
// under letter c and the single 40 % tax worksheet (both tabs) opened within 150 ms and saved within
// 100 ms; the additional-tax worksheet opened (its engine routine included) within 20 ms; a summary
// computation within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/other_taxes/DBX258.h"
#include "worksheets/other_taxes/Dbx090.h"
#include "worksheets/other_taxes/Dbx265.h"
#include "worksheets/other_taxes/Dbx275.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"

namespace other_taxes_bench {

using namespace worksheets;

// Seeds an expense table and a second table with three groups of rows, then times the tax
// worksheets that are opened, saved or recomputed on that base. Each benchmark is a thin function
// that pairs BaseF22 with one window class and leaves the work to a shared template. One of them
// also depends on a global flag, which it switches on for its own run.
void filas() {
    for (int i = 1; i <= 200; ++i) {
        const QString item = ConjuntoFilas::textoNumItem(i);
        // The month is i % 12 + 1 in two digits, which spreads the rows over the year: i = 11
        // gives 12, i = 12 gives 01 and i = 200 gives 09.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA02 (TIPOITEM, NUMITEM, LINEDETA, MES, DESGASTO, MONGASTO) "
                           "VALUES ('EMP9', ?, '34', ?, ?, ?)"),
            {item, QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
             QStringLiteral("Gasto %1").arg(i), i * 100});
        // Each item is stored once per IDU, which makes 600 rows; NUMITEM repeats across the three
        // groups, and only the pair with IDU tells the rows apart.
        for (const char* idu : {"RD", "57", "58"})
            gConexionF22.execute(
                QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, OTRO3, "
                               "CODIGOF22) VALUES (?, ?, ?, '123456785', ?, 10, 5, '113')"),
                {QString::fromLatin1(idu), item, QStringLiteral("Empresa %1").arg(i), i * 1000});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// Named functions rather than direct template registrations, so the report and the filter show
// these short names.
void BM_AbrirDbx090_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx090>(s); }
void BM_GuardarDbx090_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx090>(s); }
void BM_AbrirDbx265_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx265>(s); }
void BM_GuardarDbx265_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx265>(s); }
void BM_AbrirDbx275_200x2(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx275>(s); }
void BM_GuardarDbx275_200x2(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx275>(s); }
void BM_AbrirDbx066(benchmark::State& s) {
    // The flag is global, so it is set before the worksheet is created and put back to false
    // afterwards; left on, it would carry over to the benchmarks that run later.
    gImpuestoAdicional = true;
    benchsupport::abrirHoja<BaseF22, Dbx066>(s);
    gImpuestoAdicional = false;
}
void BM_CalcDBX258(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, DBX258>(s); }
void BM_CalcDbx275(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx275>(s); }
void BM_CalcDbx265(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx265>(s); }

BENCHMARK(BM_AbrirDbx090_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx090_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx265_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx265_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx275_200x2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx275_200x2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx066)->Unit(benchmark::kMillisecond);
// The computations are reported in microseconds, as their goal of 1 ms would leave little to read
// in milliseconds.
BENCHMARK(BM_CalcDBX258)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx275)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx265)->Unit(benchmark::kMicrosecond);

}  // namespace other_taxes_bench
