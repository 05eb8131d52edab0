// The capital-income worksheets: the exempt income of line 9 opened within 150 ms with 200 company
// rows of withdrawals and dividends; the equity-fund certificates opened within 150 ms and saved
// within 100 ms with 200 stored rows; each worksheet's Calc within 1 ms. Line 8: the summary opened
// within 150 ms, the APV certificates opened within 150 ms and saved within 100 ms with 200 rows, each
// 30-UTM verdict within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/Dbx026_2018.h"
#include "worksheets/capital_income/Dbx037New.h"
#include "worksheets/capital_income/Dbx203.h"
#include "worksheets/capital_income/Dbx280.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/UtilRtaExen.h"
#include "worksheets/capital_income/Veredictos.h"

namespace capital_income_bench {

using namespace worksheets;

// Runs as the template argument of BaseConFilas, so it takes no parameters and reaches the
// database through the global gConexionF22. Every amount derives from the loop index, which gives
// each run the same rows.
void filas() {
    // Odd indexes become type 01 rows with an empty TIPO1 and even ones type 02 rows marked DIV,
    // 100 of each. NUMITEM is padded to three digits so that text order equals numeric order: i =
    // 7 stores '007' with C1 = 70 and C5 = 700. Past 999 the padding no longer keeps that order.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAXX2018 (IDU, TIPO1, NUMITEM, RUT, C1, C5, C13) "
                           "VALUES (?, ?, ?, '123456785', ?, ?, 10)"),
            {QString::fromLatin1(i % 2 ? "01" : "02"), QString::fromLatin1(i % 2 ? "" : "DIV"),
             QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), i * 10, i * 100});
    // A row holds either a positive or a negative net amount, never both. Multiples of 3 put i *
    // 10 in NETNEGAT and the others put i * 100 in NETPOSIT, so row 6 stores 0 and 60, row 7
    // stores 700 and 0. The 134 positive rows add up to 1,346,700 and the 66 negative ones to
    // 66,330.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, NUMITEM, NUMCERTI, INSTITUC, RUT, NETDEPO, "
                           "NETGIRO, NETPOSIT, NETNEGAT, LINEA, CREDGLOB) VALUES ('FOMU', ?, ?, ?, "
                           "'123456785', 0, 0, ?, ?, '34', 0)"),
            {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i),
             QStringLiteral("Fondo %1").arg(i), i % 3 ? i * 100 : 0, i % 3 ? 0 : i * 10});
    // The split by multiples of 3 is the same as for the funds, so both tables carry equal totals.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA42 (NUMITEM, RUT, NUMCERTI, INSTITUC, NETPOSIT, "
                                            "NETNEGAT, EDA) VALUES (?, '123456785', ?, ?, ?, ?, '43')"),
                             {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i),
                              QStringLiteral("APV %1").arg(i), i % 3 ? i * 100 : 0, i % 3 ? 0 : i * 10});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// The _200 in a benchmark's name is the row count that filas inserts; a change to its loops must
// be carried into these names.
void BM_AbrirDbx026_2018_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx026_2018>(s); }
void BM_CalcDbx026_2018(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx026_2018>(s); }
void BM_AbrirDbx023_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx023>(s); }
void BM_GuardarDbx023_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx023>(s); }
void BM_CalcDbx023_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx023>(s); }
void BM_CalcDbx280(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx280>(s); }
void BM_CalcDbx037New(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx037New>(s); }
void BM_CalcUtilRtaExen(benchmark::State& s) {
    store::utmMensual(12) = 50000;  // a UTM of 0 would warn at load
    benchsupport::calcularHoja<BaseF22, UtilRtaExen>(s);
}

void BM_AbrirDbx203(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx203>(s); }
void BM_AbrirDbx214_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx214>(s); }
void BM_GuardarDbx214_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx214>(s); }
// The verdict is called directly, with no worksheet opened, and DoNotOptimize keeps the compiler
// from dropping the unused result.
void BM_VeredictoFondosMutuos_200(benchmark::State& s) {
    benchsupport::enBase<BaseF22>(s, [] { benchmark::DoNotOptimize(veredictoFondosMutuos()); });
}
void BM_VeredictoAhorro(benchmark::State& s) {
    benchsupport::enBase<BaseF22>(s, [] { benchmark::DoNotOptimize(veredictoAhorro(true)); });
}

// Openings and saves are reported in milliseconds, verdicts and Calc in microseconds, where their
// 1 ms goal reads as 1000.
BENCHMARK(BM_AbrirDbx203)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx214_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx214_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeredictoFondosMutuos_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VeredictoAhorro)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirDbx026_2018_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx026_2018)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbrirDbx023_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx023_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx023_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx280)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx037New)->Unit(benchmark::kMicrosecond);
// Benchmarks run in registration order by default, so the UTM that this one assigns is set only
// after the others have run.
BENCHMARK(BM_CalcUtilRtaExen)->Unit(benchmark::kMicrosecond);

}  // namespace capital_income_bench
