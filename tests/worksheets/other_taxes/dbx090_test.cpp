// The month grid of rejected expenses: readjusted amounts, the month checks, the rows it writes and
// the total it hands back to the base of the article 21 tax.
#include "worksheets/other_taxes/Dbx090.h"

#include <gtest/gtest.h>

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
