// The month grid of rejected expenses: readjusted amounts, the month checks, the rows it writes and
// the total it hands back to the base of the article 21 tax.
#include "worksheets/other_taxes/Dbx090.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "OtrosImpuestosFixture.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"

namespace dbx090_test {

using namespace other_taxes_test;
using namespace worksheets;

const char* const kSelect =
    "SELECT NUMITEM, LINEDETA, MES, DESGASTO, MONGASTO FROM EDA02 WHERE TIPOITEM = 'EMP9' ORDER BY NUMITEM";

class Dbx090Test : public OtrosImpuestos {
protected:
    void SetUp() override {
        OtrosImpuestos::SetUp();
        factores_ = gFactorActualizacion;
        store::factorActualizacion(0) = 1.0;    // January
        store::factorActualizacion(2) = 1.034;  // March
        store::factorActualizacion(4) = 1.002;  // May
    }
    void TearDown() override {
        gFactorActualizacion = factores_;
        OtrosImpuestos::TearDown();
    }
    QStringList filas() const { return testsupport::rowsSql(db(), QString::fromLatin1(kSelect)); }
    // Types a row's cells from its month on, Enter after each.
    static void fila(testsupport::FormDriver& d, Dbx090& h, int r, std::initializer_list<const char*> celdas,
                     int desde = 1) {
        IrACeldaGrilla(*h.GrPartic, r, desde);
        d.focus(*h.GrPartic);
        for (const char* t : celdas) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
    }
    std::array<double, 14> factores_{};
};

TEST_F(Dbx090Test, NoRowsHandsBackZero) {
    Dbx090 h;
    h.Show();
    EXPECT_EQ(h.GrPartic->Rows(), 2) << "the header and the entry row";
    ASSERT_EQ(h.Total.size(), 2u);
    EXPECT_EQ(h.Total[0]->Caption(), "0 ");
    EXPECT_EQ(h.Total[1]->Caption(), "0 ");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.Aceptada());
    EXPECT_EQ(h.resultadoAlCerrar(true).total, 0);
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(Dbx090Test, RowsAreReadjustedByTheirMonth) {
    Dbx090 h;
    h.Show();
    testsupport::FormDriver d(h);
    fila(d, h, 1, {"3", "Multa", "500"});
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "517") << "500 x 1.034";
    fila(d, h, 2, {"5", "Regalo", "250"});
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 4), "251") << "250.5 rounds up";
    EXPECT_EQ(h.Total[1]->Caption(), "768 ");
    // Started from its description: the month of the row above.
    fila(d, h, 3, {"Otro", "100"}, 2);
    EXPECT_EQ(h.GrPartic->TextMatrix(3, 1), "05");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx090"))));
    testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
    EXPECT_EQ(h.Total[1]->Caption(), "617 ") << "a marked row leaves the totals";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas(), (QStringList{"001|34|03|Multa|500", "002|34|05|Otro|100"})) << "numbered without gaps";
    EXPECT_EQ(h.resultadoAlCerrar(true).total, 617);
}

TEST_F(Dbx090Test, MonthChecksAssumeJanuary) {
    struct Case {
        const char* name;
        const char* mes;
        const char* mensaje;
        int beeps;
    };
    const Case cases[] = {
        {"13", "13", "Mes Inválido. Se asume Mes de Enero", 1},
        {"letters", "ab", "Mes Inválido. Se asume Mes de Enero", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx090 h;
        h.Show();
        testsupport::FormDriver d(h);
        const int beeps = svc.beeps();
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        fila(d, h, 1, {c.mes});
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), "01");
        EXPECT_EQ(svc.beeps() - beeps, c.beeps);
        h.Unload();
    }
}

TEST_F(Dbx090Test, NegativeAmountStoredAsTypedShownAbsoluteAndCancelKeepsTheRows) {
    sql(
        QStringLiteral("INSERT INTO EDA02 (TIPOITEM, NUMITEM, LINEDETA, MES, DESGASTO, MONGASTO) "
                       "VALUES ('EMP9', '001', '34', '03', 'Multa', -500)"));
    Dbx090 h;
    h.Show();
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "500");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "517");
    testsupport::FormDriver d(h);
    fila(d, h, 2, {"1", "Nueva", "10"});
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Aceptada());
    EXPECT_EQ(filas(), QStringList{"001|34|03|Multa|-500"});
}

// Many stored rows (months valid, missing or invalid; amounts negative, Null, with cents): the totals
// shown at the load, after a row is marked and after an amount is typed are those of every row written
// into the grid and summed cell by cell; a row far down shows its readjusted amount when looked at.
TEST_F(Dbx090Test, ManyRowsTotalsAreThoseOfEveryRow) {
    const char* const meses[] = {"'03'", "'5'", "'13'", "'ab'", "NULL", "'05'", "' 3'"};
    QStringList filas;
    for (int i = 0; i < 700; ++i) {
        const QString monto = i % 11 == 0 ? QStringLiteral("NULL")
                                          : QString::number(((i * 53) % 3001 - 1200) + (i % 4) * 0.25);
        filas << QStringLiteral("('EMP9', '%1', '34', %2, 'Gasto', %3)")
                     .arg(i + 1, 3, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(meses[i % 7]), monto);
    }
    sql(QStringLiteral("INSERT INTO EDA02 (TIPOITEM, NUMITEM, LINEDETA, MES, DESGASTO, MONGASTO) VALUES ") +
        filas.join(u','));
    // The totals as the grid sums every row once all are written into it.
    const auto fila_por_fila = [](Dbx090& h) {
        h.GrPartic->llenarFilas();
        double hist = 0, act = 0;
        for (int r = 1; r < h.filaEntrada(); ++r)
            if (h.GrPartic->TextMatrix(r, h.columnaMarca()).isEmpty()) {
                hist += h.monto(r, 3);
                act += h.monto(r, 4);
            }
        return std::pair(hist, act);
    };
    const auto totales = [](const Dbx090& h) { return std::pair(montoDe(*h.Total[0]), montoDe(*h.Total[1])); };
    struct Case {
        const char* name;
        std::function<void(Dbx090&, testsupport::FormDriver&)> paso;
    };
    const Case cases[] = {
        {"as loaded", [](Dbx090&, testsupport::FormDriver&) {}},
        {"a row marked",
         [](Dbx090& h, testsupport::FormDriver& d) { testsupport::doubleClickCell(d, *h.GrPartic, 3, h.columnaMarca()); }},
        {"an amount typed", [](Dbx090& h, testsupport::FormDriver& d) { fila(d, h, 2, {"-777"}, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx090 h;
        h.Show();
        testsupport::FormDriver d(h);
        ASSERT_EQ(h.filaEntrada(), 701);
        c.paso(h, d);
        const auto vistos = totales(h);
        EXPECT_NE(vistos.second, 0);
        Dbx090 todas;
        todas.Show();
        testsupport::FormDriver dt(todas);
        c.paso(todas, dt);
        EXPECT_EQ(vistos, fila_por_fila(todas));
        EXPECT_EQ(h.GrPartic->TextMatrix(650, 4), todas.GrPartic->TextMatrix(650, 4));
        h.refrescarTotales();
        EXPECT_EQ(totales(h), vistos) << "the totals again, with rows looked at since";
        todas.Unload();
        h.Unload();
    }
}

// The base of the article 21 tax, monthly: the grid's Ok fills item A and stores GARECH45 at once.
TEST_F(Dbx090Test, OpenedFromItemAOfTheBase) {
    DBX258 b;
    b.Show();
    testsupport::FormDriver db(b);
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx090*>(&w);
        ASSERT_NE(h, nullptr);
        testsupport::FormDriver d(*h);
        fila(d, *h, 1, {"3", "Multa", "500"});
        clic(h->boton(QStringLiteral("Ok")));
    });
    db.doubleClick(*b.Value(4));
    EXPECT_EQ(b.Value(4)->Text(), "517");
    EXPECT_EQ(detalle("GARECH45", 5), "517");
    EXPECT_EQ(codigo(113), 0) << "code 113 waits for Ok";
    clic(b.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(113), 517);
}

}  // namespace dbx090_test
