// The line 55 worksheet with 200 rentals and 400 instalments: opened within 200 ms, "Grabar" within
// 150 ms, each tab's computation within 1 ms; opened within 50 ms on the fully populated return of a
// firm (10.000 rows per worksheet table, 10.000 rentals among them); the line 5 worksheet with 200
// company rows: opened within 150 ms, saved within 100 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/simplified_accounting/Dbx271.h"
#include "worksheets/simplified_accounting/Dbx273.h"

namespace simplified_accounting_bench {

using namespace worksheets;

// 200 rentals with two instalments each (EDAXX and EDA07 under IDU "49"), 200 companies (IDU "06").
void filas() {
    SembrarDetalleCod();
    for (int i = 1; i <= 200; ++i) {
        const QString n = ConjuntoFilas::textoNumItem(i);
        gConexionF22.execute(
            QStringLiteral(
                "INSERT INTO EDAXX (IDU, NUMITEM, CODIGOF22, NOMBRELA, RUT, RENTAC, MONCREDI, "
                "MONCREDISD, MONIPE, NUMEROL) VALUES ('49', ?, 'AGRIC', ?, 'NO', ?, 0, 50, 20, ?)"),
            {n, QString::number(i), i * 1000, i});
        for (int k = 1; k <= 2; ++k)
            gConexionF22.execute(
                QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, CORRELAT, PAGADA, ANOCUOTA, "
                               "NUMCUOTA, ANOPAGO, MESPAGO, MONTO) VALUES ('49', 'AGRI', ?, ?, 'S', 2021, "
                               "?, 2021, 4, 25)"),
                {n, ConjuntoFilas::textoNumItem(k), k});
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI) "
                           "VALUES ('06', ?, ?, '123456785', ?, 5)"),
            {ConjuntoFilas::textoNumItem(i + 1), QStringLiteral("Empresa %1").arg(i), i * 1000});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx271(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx271>(s); }
void BM_GrabarDbx271(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx271>(s); }
void BM_AbrirDbx273(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx273>(s); }
void BM_GuardarDbx273(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx273>(s); }
BENCHMARK(BM_AbrirDbx271)->Name("BM_AbrirDbx271_200")->Unit(benchmark::kMillisecond);
// On the fully populated return of a firm: 10.000 rentals among its 10.000 rows per worksheet table.
void BM_AbrirDbx271_10000(benchmark::State& s) {
    benchsupport::abrirHoja<benchsupport::Declaracion10000, Dbx271>(s);
}
BENCHMARK(BM_AbrirDbx271_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrabarDbx271)->Name("BM_GrabarDbx271_200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx273)->Name("BM_AbrirDbx273_200")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx273)->Name("BM_GuardarDbx273_200")->Unit(benchmark::kMillisecond);

// One tab's computation over the 200 rentals.
template <void (Dbx271::*Paso)()>
void BM_PasoDbx271(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx271>(state, [](Dbx271& h) { (h.*Paso)(); });
}
BENCHMARK(BM_PasoDbx271<&Dbx271::CalcArriendo>)->Name("BM_CalcArriendoDbx271_200")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasoDbx271<&Dbx271::CalcDS344yDL701>)->Name("BM_CalcDS344Dbx271")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasoDbx271<&Dbx271::CalcRFE>)->Name("BM_CalcRFEDbx271")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasoDbx271<&Dbx271::Calc_Csimplificada>)->Name("BM_CalcCSimplificadaDbx271")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasoDbx271<&Dbx271::CalcORC>)->Name("BM_CalcORCDbx271")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasoDbx271<&Dbx271::CalcDet>)->Name("BM_CalcDetDbx271_200")->Unit(benchmark::kMicrosecond);

}  // namespace simplified_accounting_bench
