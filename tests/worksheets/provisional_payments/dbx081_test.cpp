// Credits made available to the partner: the balance of the forty codes, its run-down, the save at
// each accepted amount, code 58 afterwards, and the RUT checks of a person.
#include "worksheets/provisional_payments/Dbx081.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "PpmFixture.h"
#include "common/Grid.h"
#include "engine/ResultadoDeclaracion.h"

namespace dbx081_test {

using namespace ppm_test;
using namespace worksheets;

// The base SetUp runs first, and the line and code set after it are the ones each window opens
// under. Tests seed EDA19 by SQL with fila, drive a Dbx081 window, and compare what it shows with
// what guardadas reads back from the table.
class Creditos : public Ppm {
protected:
    void SetUp() override {
        Ppm::SetUp();
        gLineaActual = 81;
        gCodigoActual = 58;
    }
    // The amount goes in with its sign, so a test can seed a negative row. CORRELAT is zero-padded
    // text, which keeps text order and row order the same.
    void fila(const char* correlat, const char* rut, const char* nombre, double monto) {
        sql(QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(correlat), QString::fromLatin1(rut), QString::fromLatin1(nombre), monto});
    }
    // Each row comes back as its columns joined by a bar, such as 002|Dos|70000. The RUT is not
    // selected, so a comparison with this list says nothing about it.
    QStringList guardadas() {
        return filas(QStringLiteral("SELECT CORRELAT, NOMEMPRE, MONTO FROM EDA19 ORDER BY CORRELAT"));
    }
};

// Added codes give 100.000 + 500 = 100.500, and subtracted ones give 100.000 - 30.000 - 5.000 =
// 65.000: a negative stored value changes size, not direction. The last case must end at 0, not
// below it.
TEST_F(Creditos, TheBalanceCountsEveryCodeByItsAbsoluteValue) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> codigos;
        double saldo;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"added codes", {{31, 100000}, {900, -500}}, 100500},
        {"subtracted codes", {{31, 100000}, {611, 30000}, {1648, -5000}}, 65000},
        {"not positive is 0", {{20, 1000}, {71, 2000}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table. Code 900 left over from the second case would lift the third
        // from 65.000 to 65.500.
        sql(QStringLiteral("DELETE FROM TablaCodigo"));
        for (const auto& [cod, v] : c.codigos) ASSERT_TRUE(GuardarCodigo(cod, 1, v));
        EXPECT_EQ(Dbx081::Saldo(), c.saldo);
    }
}

// The IDPC line of another regime than the taxpayer's stays stored but is not taxed: the balance the
// worksheet shows leaves it out as the pass's ceiling of code 58 does.
TEST_F(Creditos, TheBalanceCountsOnlyTheIdpcLineOfTheTaxpayersRegime) {
    struct Case {
        int regimen;
        double saldo;  // 31 = 1.000; 20 = 100.000, 1113 = 270.000, 1642 = 250.000 stored
    };
    // Code 31 counts in each case. Regime 2 adds code 20 (1.000 + 100.000), regime 1 adds code
    // 1113, regime 7 adds code 1642, and regime 0 adds none of the three.
    const Case cases[] = {{2, 101000}, {1, 271000}, {7, 251000}, {0, 1000}};
    // Codes 18, 1109 and 1640 hold 1.000.000 each, so one of them counted by mistake would show at
    // once in the balance.
    guardar({{31, 1000},
             {18, 1000000},
             {20, 100000},
             {1109, 1000000},
             {1113, 270000},
             {1640, 1000000},
             {1642, 250000}});
    // The row asks for more than the largest balance, 271.000, so code 58 must come out as the
    // ceiling and not as the sum of the rows.
    fila("002", "76.000.000-0", "Uno", 900000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        EXPECT_EQ(Dbx081::Saldo(), c.saldo);
        // The engine reads the regime set above, so this has to follow it. The same figure is then
        // checked by three routes: Saldo, code 58 and the window's caption.
        CalcCod58y305();
        EXPECT_EQ(codigo(58), c.saldo) << "the pass's ceiling";
        Dbx081 h;
        h.Show();
        EXPECT_EQ(ValorMonto(h.SubTotal->Caption()), c.saldo);
        h.close();
    }
    // The regime is a global that outlives the test. The last case already leaves 0, and this
    // keeps it so if the cases are reordered.
    gTipoRegimen = 0;
}

// The first row leaves 100.000 - 60.000 = 40.000. The second asks for 70.000, so the balance stops
// at 0, while the total still adds both amounts in full: 130.000.
TEST_F(Creditos, RowsRunTheBalanceDownAndTheSaveSetsCode58) {
    guardar({{31, 100000}});
    fila("002", "11.111.111-1", "Uno", 60000);
    fila("003", "76.000.000-0", "Dos", -70000);
    Dbx081 h;
    h.Show();
    auto& g = *h.GrPartic;
    EXPECT_EQ(h.SubTotal->Caption(), QStringLiteral("100.000 "));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("40.000"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("70.000")) << "a negative amount shows as positive";
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("0"));
    EXPECT_EQ(h.Total[0]->Caption(), QStringLiteral("130.000 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx081"))));
    // The first row marked: the second runs the balance down by itself alone.
    g.setTextMatrix(1, h.columnaMarca(), MarcaBorradoGrilla());
    // The mark was written straight into the cell, so the test asks for the recomputation itself
    // before reading the balances.
    h.refrescarTotales();
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("30.000"));
    gTributaComoPersona = 0;  // the company of row 2 is not refused for a non-person
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // The surviving row was stored as 003 with -70000. The save renumbers it to 002, closing the
    // gap, and writes the amount as the positive figure shown.
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("002|Dos|70000")}) << "the marked row is dropped";
}

// Many companies: the balance runs down every row (negative amounts by their absolute value, Null as 0,
// down to 0 and staying there); a row far below shows its balance, and a mark anywhere moves the rows
// below it.
TEST_F(Creditos, ManyRowsRunTheBalanceDownEveryRow) {
    constexpr int kFilas = 700;
    // The balance lasts through row 483, with 1.900 left, and reaches 0 at row 484, which asks for
    // 48.400. Rows 650 and 700 therefore check that it stays at 0.
    constexpr double kSaldo = 10000000;
    guardar({{31, kSaldo}});
    // The test for 7 comes first, so row 35 is Null although it is also a multiple of 5. Row 5 is
    // -500 and row 6 is 600.
    const auto monto = [](int i) { return i % 7 == 0 ? QVariant() : QVariant(i % 5 == 0 ? -i * 100.0 : i * 100.0); };
    QStringList valores;
    QVariantList p;
    // The rows are inserted last to first, so the grid can match only if the load orders them. Row
    // i carries number i + 1, as the other tests start at 002.
    for (int i = kFilas; i >= 1; --i) {
        valores << QStringLiteral("(?, '76.000.000-0', 'Empresa', ?)");
        p << ConjuntoFilas::textoNumItem(i + 1) << monto(i);
    }
    sql(QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) VALUES ") + valores.join(u','), p);
    std::set<int> marcadas;
    // This is the test's own model of the run-down, worked out apart from the window. A marked row
    // takes nothing from the balance and keeps -1, a value that is not compared.
    const auto saldos = [&] {
        std::vector<double> s(kFilas + 1, -1);
        double resto = kSaldo;
        for (int i = 1; i <= kFilas; ++i) {
            if (marcadas.count(i)) continue;
            resto = std::max(0.0, resto - std::fabs(monto(i).toDouble()));
            s[size_t(i)] = resto;
        }
        return s;
    };
    Dbx081 h;
    h.Show();
    auto& g = *h.GrPartic;
    ASSERT_EQ(g.Rows(), kFilas + 2);
    const auto revisar = [&](const char* paso) {
        SCOPED_TRACE(paso);
        const std::vector<double> s = saldos();
        for (int r : {1, 2, 63, 64, 100, 300, 440, 441, 442, 443, 444, 445, 446, 447, 448, 650, kFilas}) {
            SCOPED_TRACE(r);
            // Row 300 is both sampled and marked in the second round, so it has no expected
            // balance there.
            if (marcadas.count(r)) continue;
            EXPECT_EQ(g.TextMatrix(r, 4).toStdString(), textoMonto(s[size_t(r)]).toStdString());
        }
    };
    double total = 0;
    for (int i = 1; i <= kFilas; ++i) total += std::fabs(monto(i).toDouble());
    EXPECT_EQ(h.Total[0]->Caption().toStdString(), textoMontoEtiqueta(total).toStdString());
    revisar("as loaded");
    // Row 10 held 1.000 and row 300 held 30.000. Rows 63 to 100 therefore gain 1.000 and rows 440
    // to 448 gain 31.000, while rows 650 and 700 stay at 0.
    for (int r : {10, 300}) {
        g.setTextMatrix(r, h.columnaMarca(), MarcaBorradoGrilla());
        marcadas.insert(r);
    }
    h.refrescarTotales();
    revisar("two rows marked, one on screen and one below it");
}

// Rows written out of their order show in it, read through EDA19's index in the rows' order: the load
// asks SQLite for no sort.
TEST_F(Creditos, RowsWrittenOutOfOrderShowInTheirOrderWithoutASort) {
    guardar({{31, 1000}});
    fila("004", "76.000.000-0", "Cuatro", 40);
    fila("002", "76.000.000-0", "Dos", 20);
    fila("003", "76.000.000-0", "Tres", 30);
    QStringList leidas;
    // The observer is set just before the window opens and cleared right after. It thus collects
    // only the load's reads of EDA19, and does not outlive the local list it writes to.
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
        if (r.reads.contains(QStringLiteral("eda19"))) leidas << r.text;
    });
    Dbx081 h;
    h.Show();
    gConexionF22.setStatementObserver({});
    auto& g = *h.GrPartic;
    QStringList vistas;
    for (int r = 1; r <= 3; ++r) vistas << g.TextMatrix(r, 0) + u'|' + g.TextMatrix(r, 2) + u'|' + g.TextMatrix(r, 4);
    // The balances prove the order as well as the names do: 1.000 - 20 = 980, then 950, then 910.
    EXPECT_EQ(vistas, QStringList({"002|Dos|980", "003|Tres|950", "004|Cuatro|910"}));
    // An assertion, because the plan below is asked for the first statement collected.
    ASSERT_EQ(leidas.size(), 1) << leidas.join(u'\n').toStdString();
    QStringList plan;
    // Column 3 of SQLite's query plan holds the readable detail. A sort would appear there as a
    // TEMP B-TREE, and an index read names its index.
    for (auto rs = gConexionF22.query(QStringLiteral("EXPLAIN QUERY PLAN ") + leidas[0]); !rs.eof(); rs.moveNext())
        plan << rs.field(3).toString();
    EXPECT_TRUE(plan.join(u' ').contains(QLatin1String("IX_EDA19_CORRELAT_ORDEN"))) << plan.join(u' ').toStdString();
    EXPECT_FALSE(plan.join(u' ').contains(QLatin1String("TEMP B-TREE"))) << plan.join(u' ').toStdString();
}

// Accepting the cell writes the row and runs the engine before any button is pressed, so Cancel
// has nothing left to undo. The balance shown is 100.000 - 60.000 = 40.000.
TEST_F(Creditos, AnAcceptedAmountSavesAtOnceAndCancelKeepsIt) {
    guardar({{31, 100000}});
    fila("002", "76.000.000-0", "Uno", 10000);
    Dbx081 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    escribir(d, h, 1, 3, QStringLiteral("60000"));
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("002|Uno|60000")});
    EXPECT_EQ(codigo(58), 60000) << "the engine ran after the save";
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("40.000"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("002|Uno|60000")});
}

// A valid but small RUT passes the cell with a warning only, and the refusal comes at Ok. The
// check runs over the rows before anything is written, so a refusal leaves both stored rows in
// place.
TEST_F(Creditos, APersonsSmallRutIsWarnedThenRefusedBeforeTheRowsAreTouched) {
    fila("002", "76.000.000-0", "Uno", 10000);
    fila("003", "77.000.000-9", "Dos", 20000);
    Dbx081 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    svc.expectMessage(platform::vbOK, QStringLiteral("El RUT debe ser mayor que 49.999.999"));
    escribir(d, h, 2, 1, QStringLiteral("11111111-1"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("11.111.111-1")) << "kept as accepted";
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("RUT Inválido en la fila 2\nLos RUT deben ser mayor que 49.999.999"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible()) << "the window stays open";
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("002|Uno|10000"), QStringLiteral("003|Dos|20000")}))
        << "the stored rows are whole";
}

// Unlike the small RUT above, which stays in its cell, an invalid one is thrown away and the cell
// returns to the text it had before editing.
TEST_F(Creditos, ABadRutIsRefusedAtAccept) {
    fila("002", "76.000.000-0", "Uno", 10000);
    fila("003", "77.000.000-9", "Dos", 20000);
    Dbx081 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const QString antes = g.TextMatrix(1, 1);
    IrACeldaGrilla(g, 1, 1);
    d.focus(g);
    d.typeText(QStringLiteral("99"));
    svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es Inválido."));
    clic(h.Tick);
    EXPECT_EQ(g.TextMatrix(1, 1), antes) << "the cell gets its text back";
}

}  // namespace dbx081_test
