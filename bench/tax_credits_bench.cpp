// The credit worksheets: the education-expense children and the partners' companies opened with 200 stored rows within 150 ms and
// saved within 100 ms; a typed credit amount stored on leave with its display routine (which runs the
// engine's routine and stores the code) within 20 ms; each computation within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/tax_credits/DBX272.h"
#include "worksheets/tax_credits/Dbx093.h"
#include "worksheets/tax_credits/Dbx277.h"
#include "worksheets/tax_credits/HojasCreditosIGC.h"
#include "worksheets/tax_credits/HojasEducacion.h"
#include "worksheets/tax_credits/HojasIPE.h"
#include "worksheets/tax_credits/HojasPagina5.h"

namespace tax_credits_bench {

using namespace worksheets;

// Fills the F22 database behind BaseF22, which takes this function as its template argument. The
// codes go in through GuardarCodigo, while the worksheet rows are inserted with plain SQL on
// gConexionF22, so that connection has to be open before this runs.
void filas() {
    SembrarDetalleCod();
    // Held in a global in memory, not as a row, so it has to be set along with the data.
    gUfMensual[11] = 30000;
    GuardarCodigo(161, 1, 20000000);
    GuardarCodigo(104, 1, 10000000);
    GuardarCodigo(157, 1, 1000000);
    GuardarCodigo(170, 1, 250000000);
    // USOCOM1 alternates with i % 2, giving 100 rows with 1 and 100 with 0, and both incomes grow
    // by 1000 a row. Row 3 gets ING1 3000, ING2 20003000 and USOCOM1 1.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAGASEDU (NOMBRE, ING1, ING2, USOEX1, USOCOM1, "
                                            "CUMPLE) VALUES (?, ?, ?, 132000, ?, 'SI')"),
                             {QStringLiteral("Hijo %1").arg(i), i * 1000, 20000000 + i * 1000, i % 2});
    GuardarCodigo(85, 1, 50000000);
    // CORRELAT is built from i + 1, so the items run from 2 to 201. The rows share one RUT and
    // differ in name and amount; MONTO goes from 100 to 20000 and adds up to 2010000.
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) "
                           "VALUES (?, '760000000', ?, ?)"),
            {ConjuntoFilas::textoNumItem(i + 1), QStringLiteral("Empresa %1").arg(i), i * 100});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx201_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx201>(s); }
void BM_GuardarDbx201_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx201>(s); }
void BM_CalcDbx201_200(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx201>(s); }
void BM_AbrirDbx277_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx277>(s); }
void BM_GuardarDbx277_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx277>(s); }
void BM_CalcDbx093(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx093>(s); }
void BM_CalcDbx252(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx252>(s); }
void BM_CalcDbx285(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx285>(s); }
void BM_CalcDBX272(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, DBX272>(s); }

// Calls Calcing directly on a sheet that is already open, so it is timed apart from the
// calcularHoja benchmark of the same sheet.
void BM_RecalculoFilasDbx201_200(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx201>(state, [](Dbx201& h) { h.Calcing(); });
}

// What leaving a typed credit box does: the amount stored, then the display routine.
template <class W>
void guardarAlSalir(benchmark::State& state, const char* detalle, int grupo) {
    benchsupport::enHojaAbierta<BaseF22, W>(
        state,
        [&](W& h) {
            // A failed store returns false before Calc runs, so a pass without a stored amount
            // does not count as a good one.
            if (!GuardarDetalle(QString::fromLatin1(detalle), grupo, QStringLiteral("1500"), 1)) return false;
            h.Calc();
            return true;
        },
        "store failed");
}
// BENCHMARK registers functions that take only the state, so these wrappers fix the sheet, its
// detail and its group.
void BM_GuardarAlSalirDBX257(benchmark::State& s) { guardarAlSalir<DBX257>(s, "DETL43L8RA", 17); }
void BM_GuardarAlSalirDbx169(benchmark::State& s) { guardarAlSalir<Dbx169>(s, "DETL14RENFEXTR", 21); }
void BM_GuardarAlSalirDbx045New(benchmark::State& s) { guardarAlSalir<Dbx045New>(s, "DETL33POR", 16); }

BENCHMARK(BM_AbrirDbx201_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx201_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx277_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx277_200)->Unit(benchmark::kMillisecond);
// Computations are reported in microseconds because their goal is 1 ms: a run of 0.25 ms reads as
// 250.
BENCHMARK(BM_CalcDbx201_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculoFilasDbx201_200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx093)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx252)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx285)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDBX272)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardarAlSalirDBX257)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarAlSalirDbx169)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarAlSalirDbx045New)->Unit(benchmark::kMillisecond);

}  // namespace tax_credits_bench
