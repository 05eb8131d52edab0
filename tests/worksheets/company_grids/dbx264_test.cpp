// Excess withdrawals per company: the summary from the totals, the rows kept under "EX", the
// absolute-value load, text refused in columns 8 and 10, and the opening by name as the sole-tax
// worksheet opens it.
#include "worksheets/company_grids/Dbx264.h"

#include "EmpresasFixture.h"
#include "common/RegistroHojas.h"

namespace dbx264_test {

using empresas_test::clic;
using worksheets::Dbx264;

// Seeds EDAXX rows under "EX", opens the worksheet on them and checks the grid, the summary boxes
// and what Command1 writes back. Rows have to be inserted before the window is built and shown,
// since the grid is filled from the table, from grid row 8 down.
class Dbx264Test : public empresas_test::EmpresasTest {
protected:
    static QStringList resumen(const Dbx264& h) {
        QStringList r;
        for (int i : {0, 4, 5, 6, 7}) r << h.TxtMonto(i)->Text();
        return r;
    }
    // The nine amounts go in grid order: montos[0] lands in RENTAC, column 2, and montos[8] in
    // OTRO4, column 10. The literal "00" before the counter gives three-character item numbers
    // only for the first nine rows of a test.
    void fila(const QString& nombre, const QList<int>& montos) {
        QStringList v;
        for (int m : montos) v << QString::number(m);
        sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC, RENTAP, MONCREDI, MONCREDISD, "
                           "MONIPE, OTRO1, OTRO2, OTRO3, OTRO4) VALUES ('EX', '00%1', '%2', %3)")
                .arg(++n_)
                .arg(nombre, v.join(u',')));
    }
    int n_ = 0;
};

TEST_F(Dbx264Test, TheSummaryComesFromTheColumnTotals) {
    struct Case {
        const char* name;
        QList<int> montos;  // columns 2 to 10
        QStringList resumen;
    };
    // In the first case box 4 is 100 + 200 + 10 + 20 = 330, box 5 is 65 % of the MONCREDISD total,
    // 101 × 0.65 = 65.65 rounded to 66, box 6 is 5 + 7 = 12, and box 7 adds the three to 408. With
    // a base of zero the same columns give nothing.
    const Case cases[] = {
        {"base above zero", {1000, 100, 200, 101, 0, 5, 10, 20, 7}, {"1.000", "330", "66", "12", "408"}},
        {"base at zero", {0, 100, 200, 101, 0, 5, 10, 20, 7}, {"0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX"));
        fila(QStringLiteral("Alfa"), c.montos);
        Dbx264 h;
        h.Show();
        EXPECT_EQ(resumen(h), c.resumen);
        h.Unload();
    }
}

TEST_F(Dbx264Test, ANegativeBaseTotalLeavesTheSummaryAtZeroAndAMarkRefreshesOnlyTheTotals) {
    // The first row loads positive (its RENTAC is negative); the second keeps its negative base.
    fila(QStringLiteral("Alfa"), {-100, 10, 0, 0, 0, 0, 0, 0, 0});
    fila(QStringLiteral("Beta"), {0, 0, 0, -200, 0, 0, 0, 0, 0});
    Dbx264 h;
    h.Show();
    EXPECT_EQ(h.GrPartic->TextMatrix(8, 2), "100");
    EXPECT_EQ(h.GrPartic->TextMatrix(9, 5), "(200)") << "a negative MONCREDISD alone stays";
    // The negative column total carries through: 65 % of -200 is -130, and 10 - 130 leaves -120 in
    // the last box.
    EXPECT_EQ(resumen(h), (QStringList{"100", "10", "(130)", "0", "(120)"}));
    testsupport::FormDriver d(h);
    // The mark takes Alfa's 100 out of the running total at once, while the summary boxes keep the
    // figures of the last calculation.
    testsupport::doubleClickCell(d, *h.GrPartic, 8, h.columnaMarca());
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 0);
    EXPECT_EQ(h.TxtMonto(0)->Text(), "100") << "the summary waits for the next accepted cell";
    h.Unload();
}

TEST_F(Dbx264Test, SaveKeepsNamedRowsWithTheirConstantsAndRefusesFreeText) {
    fila(QStringLiteral("Alfa"), {1000, 0, 0, 0, 0, 0, 0, 0, 0});
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC) VALUES ('66', '002', 'Otra', 9)"));
    Dbx264 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    // A second row typed without a name, a third with text in column 8.
    IrACeldaGrilla(g, 9, 2);
    d.focus(g);
    d.typeText(QStringLiteral("50"));
    d.pressEnter();
    IrACeldaGrilla(g, 10, 1);
    d.focus(g);
    d.typeText(QStringLiteral("Gama"));
    d.pressEnter();
    IrACeldaGrilla(g, 10, 8);
    d.focus(g);
    d.typeText(QStringLiteral("pendiente"));
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(10, 8), "") << "text that is not an amount: the cell keeps what it held";
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 1050) << "the unnamed row counts while the window is open";
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_FALSE(h.isVisible());
    // NUMITEM follows the grid row and is no running count: row 8 becomes 001 and row 10 becomes
    // 003, with a gap where the unnamed row 9 was dropped.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, CODIGOF22, RENTAC, OTRO2, IFNULL(TIPO, 'null') "
                             "FROM EDAXX WHERE IDU = 'EX' ORDER BY NUMITEM")),
        (QStringList{"001|Alfa||113EX|1000|0|null", "003|Gama||113EX|0|0|null"}));
    // The save rewrites only the "EX" rows, so the row seeded under another IDU has to survive it.
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA FROM EDAXX WHERE IDU = '66'")), QStringList{"Otra"});
}

TEST_F(Dbx264Test, OpensByNameAsTheSoleTaxWorksheetOpensIt) {
    fila(QStringLiteral("Alfa"), {700, 0, 0, 0, 0, 0, 0, 0, 0});
    bool abierta = false;
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx264*>(&w);
        // A failed ASSERT inside the lambda leaves only the lambda, which is why the flag is
        // checked again outside.
        ASSERT_NE(h, nullptr);
        abierta = true;
        EXPECT_EQ(h->TxtMonto(0)->Text(), "700");
        EXPECT_TRUE(testsupport::grabToPng(*h, empresas_test::pngPath(QStringLiteral("Dbx264"))));
        clic(h->boton(QStringLiteral("Command1")));
    });
    EXPECT_TRUE(pages::abrirHoja(QStringLiteral("Dbx264"), nullptr));
    EXPECT_TRUE(abierta);
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA, RENTAC FROM EDAXX WHERE IDU = 'EX'")),
              QStringList{"Alfa|700"});
}

}  // namespace dbx264_test
