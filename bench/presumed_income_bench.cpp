// The presumed-income worksheets and the payers list: the list and the participations opened with
// 200 stored rows within 150 ms and saved within 100 ms; the mining sales saved with four kinds
// within 100 ms; each Calc within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/presumed_income/Dbx008.h"
#include "worksheets/presumed_income/Dbx056.h"
#include "worksheets/presumed_income/Dbx085.h"
#include "worksheets/presumed_income/Dbx099.h"

namespace presumed_income_bench {

using namespace worksheets;

// Times worksheets over a database that filas seeds and BaseF22 wraps as a fixture. The details
// are seeded first, then one detail value is stored and the rows are inserted through
// gConexionF22. The helpers receive only types, so two small subclasses set the opener's
// properties in their constructors. The keys must agree on both sides: 'EMP7' and the prefix '04'
// appear in the rows and in those properties.
void filas() {
    SembrarDetalleCod();
    GuardarDetalle(QStringLiteral("ACTMINERAS"), 24, QStringLiteral("1"), 1);
    for (int i = 1; i <= 200; ++i) {
        // One item number serves both inserts of the pass, so the nth list row and the nth
        // participation carry the same NUMITEM.
        const QString item = ConjuntoFilas::textoNumItem(i);
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) "
                                            "VALUES ('EMP7', ?, '123456785', ?)"),
                             {item, QStringLiteral("Empresa %1").arg(i)});
        // RENTAC and MONCREDI grow with the counter, the second being a tenth of the first: i =
        // 200 stores 200000 and 20000. The last two amounts are zero in every row.
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, "
                                            "MONCREDI, MONCREDISD, MONIPE) VALUES ('04', ?, ?, "
                                            "'123456785', ?, ?, 0, 0)"),
                             {item, QStringLiteral("Sociedad %1").arg(i), i * 1000, i * 100});
    }
    // One row for each type, all four starting with the '04' that Dbx008Linea4 hands over as
    // gPrefijoMineria. Three months are given amounts; columns left out of the insert take the
    // table's defaults.
    for (const char* tipo : {"04MEAU", "04MEAG", "04MECU", "04MEOM"})
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01, MES06, MES12) "
                                            "VALUES (?, 'H', 1000, 2000, 3000)"),
                             {QString::fromLatin1(tipo)});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// The opener's properties, as the payer worksheets and the line-4 worksheet hand them.
class Dbx099Emp7 : public Dbx099 {
public:
    // The constructor is the place for this because the helpers are given a type and no property
    // list; the value is set before anything can be called on the worksheet.
    Dbx099Emp7() { setPropiedades({{QStringLiteral("TipoLista"), QStringLiteral("EMP7")}}); }
};
class Dbx008Linea4 : public Dbx008 {
public:
    Dbx008Linea4() {
        // The list mixes a text and an integer, so the property names and the kinds of their
        // values both matter when it is edited.
        setPropiedades({{QStringLiteral("gPrefijoMineria"), QStringLiteral("04")},
                        {QStringLiteral("gOrigenMineria"), 1}});
    }
};

void BM_AbrirDbx099_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx099Emp7>(s); }
void BM_GuardarDbx099_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx099Emp7>(s); }
void BM_AbrirDbx085_200(benchmark::State& s) { benchsupport::abrirHoja<BaseF22, Dbx085>(s); }
void BM_GuardarDbx085_200(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx085>(s); }
// Saves the subclass rather than Dbx008 itself, so the prefix and origin are in place. The 4 in
// the name counts the seeded EDA00 rows, as 200 counts the rows in the names above.
void BM_GuardarDbx008_4(benchmark::State& s) { benchsupport::guardarHoja<BaseF22, Dbx008Linea4>(s); }
void BM_CalcDbx008(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx008Linea4>(s); }
void BM_CalcDbx085(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx085>(s); }
void BM_CalcDbx056(benchmark::State& s) { benchsupport::calcularHoja<BaseF22, Dbx056>(s); }

BENCHMARK(BM_AbrirDbx099_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx099_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx085_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx085_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx008_4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDbx008)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx085)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx056)->Unit(benchmark::kMicrosecond);

}  // namespace presumed_income_bench
