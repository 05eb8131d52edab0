// The voluntary pension savings worksheets: the savings-account certificates opened within 150 ms
// and saved within 100 ms with 200 stored rows; each monthly worksheet opened within 150 ms and
// saved within 100 ms; the sole tax's Calc within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/pension_savings/Dbx145.h"
#include "worksheets/pension_savings/Dbx146.h"
#include "worksheets/pension_savings/HojaDepositoAPV.h"

namespace pension_savings_bench {

using namespace worksheets;

// Seeds a return database and times the worksheets on it. The function filas inserts the rows,
// BaseF22 passes it to the shared fixture as a template argument, and the benchmark functions pair
// that fixture with one worksheet class in an open, save or Calc helper. The rows go through the
// global gConexionF22, which must be open on the bench database by the time filas runs. The
// benchmarks use the same seeding, so a change to it can shift several timings at once.
void filas() {
    // NUMITEM is the counter padded to three digits, so 7 becomes '007' and text order agrees with
    // numeric order up to 999. One of the two amounts is filled and the other is zero: i = 4
    // stores NETPOSIT 400, while i = 6 stores NETNEGAT 60. Of the 200 rows, 66 take the second
    // form.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA42 (NUMITEM, NUMCERTI, INSTITUC, RUT, NETPOSIT, "
                           "NETNEGAT, EDA) VALUES (?, ?, ?, '123456785', ?, ?, '42')"),
            {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i),
             QStringLiteral("Institución %1").arg(i), i % 3 ? i * 100 : 0, i % 3 ? 0 : i * 10});
    for (const char* tipo : {"APCV", "APVO", "REAP", "RETA"})
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES (?, '001', 'Banco')"),
            {QString::fromLatin1(tipo)});
    // Each monthly worksheet's row, in monthly mode with every month filled.
    for (const char* tipo : {"APCVOL", "APVOLU", "REAPCV", "RETAPV"}) {
        QString cols = QStringLiteral("TIVALMES, NUMITEM, DETALLE, INC1A, CRED1A");
        QString vals = QStringLiteral("'%1', '001', 1, 454545454545, 454545454545").arg(QLatin1String(tipo));
        // Starts at 0, so thirteen columns are added, MES00 to MES12, holding 1000 to 13000; m = 3
        // appends MES03 with 4000. Both strings grow in the same pass, which keeps each column in
        // step with its value.
        for (int m = 0; m <= 12; ++m) {
            cols += QStringLiteral(", MES%1").arg(m, 2, 10, QLatin1Char('0'));
            vals += QStringLiteral(", %1").arg((m + 1) * 1000);
        }
        // Passing both strings to one arg call replaces %1 and %2 together, so nothing inside the
        // column list can be mistaken for a placeholder.
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA00 (%1) VALUES (%2)").arg(cols, vals));
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx213_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx213>(s); }
void BM_GuardarDbx213_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx213>(s); }
void BM_AbrirDBX124(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, DBX124>(s); }
void BM_GuardarDBX124(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, DBX124>(s); }
void BM_AbrirDbx125(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx125>(s); }
void BM_GuardarDbx125(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx125>(s); }
void BM_AbrirDbx122(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx122>(s); }
void BM_GuardarDbx122(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx122>(s); }
void BM_AbrirDbx146(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx146>(s); }
void BM_GuardarDbx146(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx146>(s); }
void BM_CalcDbx145(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx145>(s); }

BENCHMARK(BM_AbrirDbx213_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx213_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDBX124)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDBX124)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx122)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx122)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx146)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx146)->Unit(benchmark::kMillisecond);
// Reported in microseconds because a result under 1 ms would show as a fraction in the unit used
// above; the unit affects the report, not the measurement.
BENCHMARK(BM_CalcDbx145)->Unit(benchmark::kMicrosecond);

}  // namespace pension_savings_bench
