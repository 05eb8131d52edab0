// The presumed-income worksheets: the agricultural real estate with 200 stored properties opened
// within 150 ms and saved within 100 ms; the vehicles with 200 stored vehicles opened and saved; each
// worksheet's computation within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/presumed_income/Dbx005.h"
#include "worksheets/presumed_income/Dbx006.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/presumed_income/Dbx055.h"
#include "worksheets/presumed_income/Dbx123.h"

namespace presumed_income_lines_bench {

using namespace worksheets;
using benchsupport::abrirHoja;
using benchsupport::calcularHoja;
using benchsupport::guardarHoja;

// Times five worksheets over one seeded database, two of them opened and saved as well as
// computed. Besides inserting rows, filas sets the globals gAnioComercial and gTasaIdpcTexto, so
// the seeding also changes process-wide state that outlives the call. BaseF22 ties filas to the
// shared fixture, and the helpers combine it with each worksheet type.
void filas() {
    gAnioComercial = 2021;
    // The text has a decimal comma and a trailing blank, so code that turns it into a number has
    // to accept both.
    gTasaIdpcTexto = QStringLiteral("25,0 ");
    SembrarDetalleCod();
    // All four details hold the same 1000000, so a mix-up between them would not show in a
    // computed result.
    for (const char* d : {"BiRaAf04", "BiRCDer04", "VeRenta04", "Field27"})
        GuardarDetalle(QString::fromLatin1(d), 24, QStringLiteral("1000000"), 1);
    for (int i = 1; i <= 200; ++i) {
        const QString item = ConjuntoFilas::textoNumItem(i);
        // Odd counters give PROP and even ones ARRE, 100 of each. The numbering runs on across
        // both types, so PROP gets items 1, 3, 5 and ARRE gets 2, 4, 6.
        const QString tipo = QString::fromLatin1(i % 2 ? "PROP" : "ARRE");
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, "
                           "CUANTOS, AVALUO, CONTRIBU, OBLIGADAS) VALUES ('04', ?, ?, '1-1', 'Talca', ?, 12, "
                           "4, ?, 0, 100)"),
            {tipo, item, QStringLiteral("Fundo %1").arg(i), i * 10000});
        // Unlike the properties, the vehicles share the item number '001', so it does not tell
        // them apart; MARCA and TASACION do, running from 'Marca 1' with 10000 to 'Marca 200' with
        // 2000000.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA05 (IDU, TIPOVEHI, NUMITEM, MARCA, ANIO, INSCRIP, DESCRIP, "
                           "TASACION) VALUES ('04', ?, '001', ?, '2015', 'AB1234', 'Bus', ?)"),
            {QString::fromLatin1(i % 2 ? "TAXI" : "OTRO"), QStringLiteral("Marca %1").arg(i), i * 10000});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

void BM_AbrirDbx006_200(benchmark::State& s) { abrirHoja<BaseF22, Dbx006>(s); }
void BM_GuardarDbx006_200(benchmark::State& s) { guardarHoja<BaseF22, Dbx006>(s); }
void BM_AbrirDbx007_200(benchmark::State& s) { abrirHoja<BaseF22, Dbx007>(s); }
void BM_GuardarDbx007_200(benchmark::State& s) { guardarHoja<BaseF22, Dbx007>(s); }
// The computations run on the same fixture as the opens and saves, so the 200 properties and 200
// vehicles are seeded for them too.
void BM_CalcDbx005(benchmark::State& s) { calcularHoja<BaseF22, Dbx005>(s); }
void BM_CalcDbx006(benchmark::State& s) { calcularHoja<BaseF22, Dbx006>(s); }
void BM_CalcDbx007(benchmark::State& s) { calcularHoja<BaseF22, Dbx007>(s); }
void BM_CalcDbx055(benchmark::State& s) { calcularHoja<BaseF22, Dbx055>(s); }
void BM_CalcDbx123(benchmark::State& s) { calcularHoja<BaseF22, Dbx123>(s); }

BENCHMARK(BM_AbrirDbx006_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx006_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx007_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx007_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx005)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx006)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx007)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx055)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx123)->Unit(benchmark::kMicrosecond);

}  // namespace presumed_income_lines_bench
