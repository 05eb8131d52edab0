// The real-estate worksheets with 200 stored rows: the companies' share of the territorial tax, the
// properties of the presumed-income base and one property's instalments opened within 150 ms and
// saved within 100 ms; a refresh of the territorial tax within 5 ms; one row check of the
// instalments and the properties' totals within 1 ms. The mortgage dividends and interest with 200
// institutions stored: each worksheet opened within 150 ms and saved within 100 ms, the list by
// institution within 150 ms, the two rebate totals (their engine procedure included) within 50 ms,
// one computation within 1 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchRoot.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/real_estate/Dbx010.h"
#include "worksheets/real_estate/Dbx082.h"
#include "worksheets/real_estate/Dbx128.h"
#include "worksheets/real_estate/Dbx129.h"
#include "worksheets/real_estate/Dbx175.h"
#include "worksheets/real_estate/Dbx274.h"
#include "worksheets/real_estate/Dbx283.h"
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

namespace real_estate_bench {

using namespace worksheets;

// Times the opening, saving and recomputation of property and mortgage worksheets over one seeded
// return. filas writes the rows, and hoja turns a worksheet name into a window with the globals
// and properties set for it; abrir, guardar and calcular take that window and put a different part
// of its life inside the timed code. Most benchmark functions just pass a name to one of these
// three. In each of them hoja runs once the database is there and before Show, so the view and the
// properties are already set when the window is shown.
void filas() {
    gAnioComercial = 2021;
    SembrarDetalleCod();
    for (int i = 1; i <= 200; ++i) {
        const QString item = ConjuntoFilas::textoNumItem(i);
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC) "
                                            "VALUES ('15', ?, ?, '123456785', ?)"),
                             {item, QStringLiteral("Empresa %1").arg(i), i * 1000});
        // Odd rows are PROP with REBAJA SI and even rows ARRE with NO, so the 200 rows split into
        // 100 of each; row 3 is a PROP with an AVALUO of 30000.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, "
                           "CUANTOS, AVALUO, CONTRIBU, REBAJA) VALUES ('37', ?, ?, '1-1', 'Talca', ?, 12, "
                           "100, ?, 100, ?)"),
            {QString::fromLatin1(i % 2 ? "PROP" : "ARRE"), item, QStringLiteral("Fundo %1").arg(i), i * 10000,
             QString::fromLatin1(i % 2 ? "SI" : "NO")});
        // All 200 instalments belong to one property, 37/PROP/001, the one hoja selects for
        // Dbx010. ANOCUOTA runs from 1822 to 2021, a different year for each row, while NUMCUOTA
        // cycles through 1 to 4 and MESPAGO through 1 to 12: row 12 is instalment 1 of 1833, paid
        // in month 1.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, PAGADA, CORRELAT, ANOCUOTA, "
                           "NUMCUOTA, ANOPAGO, MESPAGO, MONTO) VALUES ('37', 'PROP', '001', 'S', ?, ?, ?, "
                           "2021, ?, ?)"),
            {item, 1821 + i, i % 4 + 1, i % 12 + 1, i * 100});
        // Each institution goes into both lists under the same item, which makes 400 rows in
        // EDA99.
        for (const char* lista : {"C740", "C750"})
            gConexionF22.execute(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) "
                                                "VALUES (?, ?, '97004000', ?)"),
                                 {QString::fromLatin1(lista), item, QStringLiteral("Banco %1").arg(i)});
        // One certificate for each institution, numbered 1. MES01 grows with the row and MES12 is
        // bound to 0, so a month with an amount and a month at zero are both stored.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, CREDEX21, INCRET, DETALLE, "
                           "MES01, PPM01, MES12, PPM12) VALUES ('DFL200', ?, '1', 1, 3, 1, ?, 4140, ?, "
                           "4040)"),
            {item, i * 100, 0});
        // Same item and certificate number as the EDA00 row above. MES01 is i * 100 and the other
        // eleven months are fixed at 1 to 11, 66 together, so row 3 adds up to 366.
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA37 (NUMITEM, NUMCERTI, LINEA, DETALLE, MES01, MES02, MES03, "
                           "MES04, MES05, MES06, MES07, MES08, MES09, MES10, MES11, MES12) VALUES (?, '1', "
                           "37, 1, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)"),
            {item, i * 100});
    }
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

// Builds a window by name and leaves Show and Unload to the caller, which owns it. The tests run
// in order: Dbx274 returns before gVarianteHoja is touched, the others have it set to 740 or 750
// before their constructor runs, and a name that matches no test ends as Dbx010.
std::unique_ptr<Hoja> hoja(const QString& nombre) {
    if (nombre == QLatin1String("Dbx274")) return std::make_unique<Dbx274>();
    // The mortgage windows follow the view the page sets.
    gVarianteHoja = nombre == QLatin1String("Dbx129") || nombre == QLatin1String("Dbx186") ? QStringLiteral("740")
                                                                                             : QStringLiteral("750");
    if (nombre == QLatin1String("Dbx129")) return std::make_unique<Dbx129>();
    if (nombre == QLatin1String("Dbx175")) return std::make_unique<Dbx175>();
    if (nombre == QLatin1String("Dbx128")) return std::make_unique<Dbx128>();
    if (nombre == QLatin1String("Dbx186")) return std::make_unique<Dbx186>();
    if (nombre == QLatin1String("Dbx187")) return std::make_unique<Dbx187>();
    if (nombre == QLatin1String("Dbx283")) return std::make_unique<Dbx283>();
    if (nombre == QLatin1String("Dbx082")) {
        auto h = std::make_unique<Dbx082>();
        h->setPropiedades({{QStringLiteral("gContribucionesBienesRaices"), 0}});
        return h;
    }
    auto h = std::make_unique<Dbx010>();
    // The first three values repeat the IDU, TIPOPROP and NUMITEM of the EDA07 rows in filas;
    // change them together, or the sheet no longer points at the 200 stored instalments.
    h->setPropiedades({{QStringLiteral("gIduCuotas"), QStringLiteral("37")},
                       {QStringLiteral("gTipoPropCuotas"), QStringLiteral("PROP")},
                       {QStringLiteral("gItemCuotas"), QStringLiteral("001")},
                       {QStringLiteral("gOrigenCuotas"), 3}});
    return h;
}

// The step holds the whole life of a window: built, shown, unloaded and destroyed. Each round
// therefore starts from a new window, and the cost of construction counts.
void abrir(benchmark::State& state, const QString& nombre) {
    benchsupport::enBase<BaseF22>(state, [&] {
        auto h = hoja(nombre);
        h->Show();
        benchmark::DoNotOptimize(h->isVisible());
        h->Unload();
    });
}

// Only the saves fall inside the timed loop; the window is shown once before it and saved again
// and again with no edits between. base is declared before h, so the window is destroyed before
// the database object.
void guardar(benchmark::State& state, const QString& nombre) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hoja(nombre);
    h->Show();
    for (auto _ : state)
        if (!h->guardar()) return state.SkipWithError("save failed");
    h->Unload();
}

void BM_AbrirDbx274_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx274")); }
void BM_GuardarDbx274_200(benchmark::State& s) { guardar(s, QStringLiteral("Dbx274")); }
void BM_AbrirDbx082_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx082")); }
void BM_GuardarDbx082_200(benchmark::State& s) { guardar(s, QStringLiteral("Dbx082")); }
void BM_AbrirDbx010_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx010")); }
void BM_GuardarDbx010_200(benchmark::State& s) { guardar(s, QStringLiteral("Dbx010")); }

void BM_AbrirDbx129_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx129")); }
void BM_GuardarDbx129_200(benchmark::State& s) { guardar(s, QStringLiteral("Dbx129")); }
void BM_AbrirDbx175_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx175")); }
void BM_GuardarDbx175_200(benchmark::State& s) { guardar(s, QStringLiteral("Dbx175")); }
// Dbx128, Dbx186 and Dbx187 are timed on opening only.
void BM_AbrirDbx128_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx128")); }
void BM_AbrirDbx186_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx186")); }
void BM_AbrirDbx187_200(benchmark::State& s) { abrir(s, QStringLiteral("Dbx187")); }

// Repeats Calc on one shown window with no save between, so each round after the first works on
// the state the previous one left.
void calcular(benchmark::State& state, const QString& nombre) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hoja(nombre);
    h->Show();
    for (auto _ : state) h->Calc();
    h->Unload();
}
void BM_CalcDbx129(benchmark::State& s) { calcular(s, QStringLiteral("Dbx129")); }
void BM_CalcDbx283(benchmark::State& s) { calcular(s, QStringLiteral("Dbx283")); }

// The helper gets Dbx038_2018 as a type, because hoja has no entry for it.
void BM_RefrescoDbx038(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx038_2018>(state, [](Dbx038_2018& h) { h.TVDbx038_2018(); });
}

void BM_CheckDbx010(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hoja(QStringLiteral("Dbx010"));
    h->Show();
    // hoja hands back a Hoja, and Check is called on the concrete class. A cast to a reference
    // throws std::bad_cast if the name ever builds another class, so there is no null to test.
    auto& w = dynamic_cast<Dbx010&>(*h);
    for (auto _ : state) {
        // col starts at 0 in every round, so nothing one Check might leave in it reaches the next.
        int col = 0;
        benchmark::DoNotOptimize(w.Check(100, 1, col));
    }
    h->Unload();
}

void BM_TotalesDbx082(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    auto h = hoja(QStringLiteral("Dbx082"));
    h->Show();
    for (auto _ : state) h->Calc();
    h->Unload();
}

BENCHMARK(BM_AbrirDbx274_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx274_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx082_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx082_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx010_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx010_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx129_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx129_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx175_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarDbx175_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx128_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx186_200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirDbx187_200)->Unit(benchmark::kMillisecond);
// Single computations are reported in microseconds, so a goal of 1 ms reads as 1000; the unit
// changes the printed figure, not the measurement.
BENCHMARK(BM_CalcDbx129)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcDbx283)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefrescoDbx038)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDbx010)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TotalesDbx082)->Unit(benchmark::kMicrosecond);

}  // namespace real_estate_bench
