// The art. 14 D N°8 worksheet: the own income from code 1630, the absolute-value load, the grid-row
// numbering, the sums, totals and codes of the save, the additional tax; the road from page 1.
#include "worksheets/company_grids/Dbx287.h"

#include "EmpresasFixture.h"
#include "common/Grid.h"
#include "pages/Form22_1_2021.h"

namespace dbx287_test {

using empresas_test::clic;
using worksheets::Dbx287;

// Seeds company rows under IDU "66" together with the details and codes the worksheet reads, opens
// it, and checks the grid, the totals and what Ok stores. Details with the RP_ prefix hold the own
// row, RT_ the sum of the companies and S_ both together. Seeding comes before the window is
// built, and companies are numbered from 002 because NUMITEM equals the grid row.
class Dbx287Test : public empresas_test::EmpresasTest {
protected:
    // The columns and values are pasted into the statement as they come, so both lists need the
    // same count and order. Columns left out stay unset in the row.
    void empresa(const char* numItem, const char* nombre, const QString& columnas, const QString& valores) {
        sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, %1) VALUES ('66', '%2', '%3', "
                           "'123456785', %4)")
                .arg(columnas, QString::fromLatin1(numItem), QString::fromLatin1(nombre), valores));
    }
};

TEST_F(Dbx287Test, TheOwnIncomeIsCode1630ForType7Only) {
    struct Case {
        const char* name;
        int tipo;
        double c1630;
        const char* caja;
    };
    const Case cases[] = {
        {"type 7", 7, 2500000, "2.500.000"},
        {"type 7, code at zero", 7, 0, "0"},
        {"type 7, code negative", 7, -10, "0"},
        {"another type", 1, 2500000, "0"},
    };
    // This stored 999 is a decoy: if the own income were read from the detail instead of code
    // 1630, the case of another type would show it rather than 0.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RP_MONTORENTA"), 40, QStringLiteral("999"), 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        ASSERT_TRUE(GuardarCodigo(1630, 1, c.c1630));
        Dbx287 h;
        h.Show();
        EXPECT_EQ(h.Text1(0)->Text(), c.caja);
        EXPECT_TRUE(h.Text1(0)->Locked());
        // With no companies loaded the column total is the own income alone, so it has to match
        // the box.
        EXPECT_EQ(h.TMONTO[0]->Caption(), c.caja);
        h.Unload();
    }
}

TEST_F(Dbx287Test, NegativeIncomeLoadsPositiveAndColumn3KeepsItsAmountOverText) {
    // The sign of RENTAC decides for the whole row: at -100 Alfa's OTRO1 of -50 loads as 50, while
    // Beta with RENTAC 0 keeps its -50.
    empresa("002", "Alfa", QStringLiteral("RENTAC, OTRO1"), QStringLiteral("-100, -50"));
    empresa("003", "Beta", QStringLiteral("RENTAC, OTRO1"), QStringLiteral("0, -50"));
    Dbx287 h;
    h.Show();
    auto& g = *h.GrPartic;
    EXPECT_EQ(g.TextMatrix(2, 3), "100");
    EXPECT_EQ(g.TextMatrix(2, 7), "50");
    EXPECT_EQ(g.TextMatrix(3, 7), "(50)");
    testsupport::FormDriver d(h);
    IrACeldaGrilla(g, 3, 3);
    d.focus(g);
    d.typeText(QStringLiteral("-5"));
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(3, 3), "(5)");
    // A typed negative is kept as such, unlike a loaded one, and lowers the total: 100 - 5 = 95.
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 95);
    IrACeldaGrilla(g, 2, 3);
    d.focus(g);
    d.typeText(QStringLiteral("sin dato"));
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(2, 3), "100") << "text that is not an amount: the cell keeps its amount";
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 95);
    clic(h.boton(QStringLiteral("Ok")));
    // The save writes what the grid shows, so Alfa's amounts become positive in the table while
    // Beta's typed -5 and loaded -50 keep their sign.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, RENTAC, OTRO1 FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM")),
        (QStringList{"002|100|50", "003|-5|-50"}));
    EXPECT_EQ(codigo(1632), 95);
}

TEST_F(Dbx287Test, SaveStoresSumsTotalsAndCodes) {
    struct Case {
        const char* name;
        int tipo;
        bool adicional;
        int ppmPropio;
        int marcada;  // grid row marked, 0 for none
        QStringList items;
        const char* rtPpm;
        const char* sPpm;
        double c1645;
        double c1632;
        double c1638;
    };
    // The first case marks grid row 4, Gama, so its 300 drops out: the companies add 200, and 200
    // + 1000 of the own row gives 1200. For type 7 code 1632 is 600,000 + 400,000 + 5,000,000 =
    // 6,000,000; the other types leave code 1630 out.
    const Case cases[] = {
        {"PPM of the own row and an unmarked company",
         1,
         false,
         1000,
         4,
         {"002", "003"},
         "200",
         "1200",
         1200,
         1000000,
         700},
        {"type 7 adds code 1630 to the companies' income",
         7,
         false,
         0,
         0,
         {"002", "003", "004"},
         "500",
         "500",
         500,
         6000000,
         700},
        {"under the additional tax 1638 is 0",
         1,
         true,
         0,
         0,
         {"002", "003", "004"},
         "500",
         "500",
         500,
         1000000,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX"));
        empresa("002", "Alfa", QStringLiteral("RENTAC, OTRO8"), QStringLiteral("600000, 200"));
        empresa("003", "Beta", QStringLiteral("RENTAC, OTRO7"), QStringLiteral("400000, 700"));
        empresa("004", "Gama", QStringLiteral("OTRO8"), QStringLiteral("300"));
        gTipoContribuyente = c.tipo;
        gImpuestoAdicional = c.adicional;
        ASSERT_TRUE(GuardarCodigo(1630, 1, 5000000));
        // Details outlive a pass of the loop, so the own PPM is written each time, zero included;
        // otherwise the 1000 of the first case would leak into the next ones.
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RP_PPMDISP"), 40, QString::number(c.ppmPropio), 1));
        Dbx287 h;
        h.Show();
        EXPECT_EQ(h.Text1(11)->isEnabled(), !c.adicional);
        testsupport::FormDriver d(h);
        // The mark only flags the row; the company leaves the table when Ok saves.
        if (c.marcada) testsupport::doubleClickCell(d, *h.GrPartic, c.marcada, h.columnaMarca());
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM")),
                  c.items);
        EXPECT_EQ(detalle("RT_PPMDISP", 40), c.rtPpm);
        EXPECT_EQ(detalle("S_PPMDISP", 40), c.sPpm);
        // The additional tax clears only code 1638: the credit's sum and its line detail stay at
        // 700 in all three cases.
        EXPECT_EQ(detalle("RT_CRE33LIR", 40), "700");
        EXPECT_EQ(detalle("DETL63CRED33BIS", 20), "700");
        EXPECT_EQ(codigo(1645), c.c1645);
        EXPECT_EQ(codigo(1632), c.c1632);
        EXPECT_EQ(codigo(1638), c.c1638);
    }
}

// An empty box must behave as zero at each step: the total drops from 40 to 0 and the save
// overwrites the stored 40 with "0", so the old amount cannot come back on the next opening.
TEST_F(Dbx287Test, AnEmptiedOwnBoxCountsAndStoresZero) {
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RP_CREDIPE"), 40, QStringLiteral("40"), 1));
    Dbx287 h;
    h.Show();
    EXPECT_EQ(h.Text1(7)->Text(), "40");
    testsupport::FormDriver d(h);
    d.focus(*h.Text1(7));
    h.Text1(7)->selectAll();
    d.pressBackspace();
    // Makes sure the box is really empty and was not refilled with a zero while being edited;
    // without this the rest would test an ordinary 0.
    ASSERT_EQ(h.Text1(7)->Text(), "");
    d.pressEnter();
    EXPECT_EQ(h.TMONTO[7]->Caption(), "0");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(detalle("RP_CREDIPE", 40), "0");
    EXPECT_EQ(detalle("S_CREDIPE", 40), "0");
}

// What a company's cell shows once typed is what its column's total and the stored row and code hold:
// every amount column takes a whole fifteen-digit amount, however narrow, and refuses a sixteenth digit
// in a box's words, the fifteen before it staying; no digit the cell showed is dropped at the save.
TEST_F(Dbx287Test, AnAmountTypedInACompanyCellIsStoredAsTheCellShowsIt) {
    // The expected amounts fit in a double because it holds whole numbers exactly up to 2^53,
    // about 9.007 × 10^15, which is above any fifteen-digit figure.
    struct Case {
        int col;
        const char* campo;
        int codigo;
        const char* tecleado;
        const char* celda;
        double guardado;
        bool guardada = true;  // the company is a stored row, else typed on the entry row
        bool largo = false;    // a sixteenth digit refused as too long, said
    };
    const Case cases[] = {
        {3, "RENTAC", 1632, "123456789012345", "123.456.789.012.345", 123456789012345.0},
        {3, "RENTAC", 1632, "1234567890123456", "123.456.789.012.345", 123456789012345.0, true, true},
        {3, "RENTAC", 1632, "1234567890123456", "123.456.789.012.345", 123456789012345.0, false, true},
        {7, "OTRO1", 1631, "123456789012345", "123.456.789.012.345", 123456789012345.0},
        {7, "OTRO1", 1631, "1234567890123456", "123.456.789.012.345", 123456789012345.0, true, true},
        {14, "OTRO8", 1645, "999999999999999", "999.999.999.999.999", 999999999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        SCOPED_TRACE(c.campo);
        sql(QStringLiteral("DELETE FROM EDAXX WHERE IDU = '66'"));
        // Without a stored company, grid row 2 is the empty entry row. The case that types there
        // gives no name, and its amount is still expected in the table.
        if (c.guardada) empresa("002", "Alfa", QLatin1String(c.campo), QStringLiteral("7"));
        Dbx287 h;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        IrACeldaGrilla(g, 2, c.col);
        d.focus(g);
        // The message has to be expected before the typing starts, since the sixteenth digit sets
        // it off in the middle of the text.
        if (c.largo) svc.expectMessage(platform::vbOK, mensajeNumeroLargo());
        d.typeText(QString::fromLatin1(c.tecleado));
        d.pressEnter();
        EXPECT_EQ(g.TextMatrix(2, c.col).trimmed().toStdString(), c.celda);
        // Moves off the cell before the total is read, so that the check does not depend on a cell
        // still being edited.
        IrACeldaGrilla(g, 2, 1);
        // Total boxes count from zero and the amount columns start at 3, so column 14 has its
        // total in TMONTO[11].
        EXPECT_EQ(h.TMONTO[size_t(c.col - 3)]->Caption().trimmed().toStdString(), *c.celda ? c.celda : "0");
        clic(h.boton(QStringLiteral("Ok")));
        // The 'f' format with no decimals writes every digit; the default format of
        // QString::number would turn 123456789012345 into 1.23457e+14 and the comparison would
        // fail.
        EXPECT_EQ(filas(QStringLiteral("SELECT %1 FROM EDAXX WHERE IDU = '66'").arg(QLatin1String(c.campo)))
                      .join(u'|')
                      .toStdString(),
                  QString::number(c.guardado, 'f', 0).toStdString());
        EXPECT_EQ(codigo(c.codigo), c.guardado);
    }
}

// The user's path: page 1, line 6, a company typed with its PPM, Aceptar.
// The column totals stand fixed under the grid: the grid shows all its columns, the deletion mark's too,
// so going to the last ones (the PPM, the mark) never scrolls a total away from its column, with one
// company or with enough of them to bring the vertical scroll bar.
TEST_F(Dbx287Test, EveryTotalStaysUnderItsColumn) {
    // One company leaves the grid short, while thirty, numbered 002 to 031, are there to bring the
    // vertical bar, which takes width from the columns.
    for (const int empresas : {1, 30}) {
        SCOPED_TRACE(empresas);
        sql(QStringLiteral("DELETE FROM EDAXX WHERE IDU = '66'"));
        for (int i = 0; i < empresas; ++i)
            empresa(QString::asprintf("%03d", i + 2).toLatin1().constData(), "Alfa", QStringLiteral("OTRO8"),
                    QStringLiteral("100"));
        Dbx287 h;
        h.Show();
        auto& g = *h.GrPartic;
        const int izquierda = g.LeftCol();
        // The distance between the total and the left edge of its column is measured before
        // moving. A sideways scroll would shift ColPos while the total box stays put, so a changed
        // distance gives it away.
        const int bordeTotal = h.TMONTO[11]->Left() - g.ColPos(14);
        // Column 14 holds the last amount and column 15 the deletion mark, the two a narrower grid
        // would have to scroll to.
        for (const int col : {14, 15}) {
            SCOPED_TRACE(col);
            IrACeldaGrilla(g, 2, col);
            EXPECT_EQ(g.LeftCol(), izquierda);
            EXPECT_EQ(h.TMONTO[11]->Left() - g.ColPos(14), bordeTotal);
        }
        EXPECT_EQ(h.TMONTO[11]->Caption(), empresas == 1 ? "100" : "3.000");
        h.Unload();
    }
}

// Has its own fixture because the road from the page also needs the current page name, set after
// the base SetUp so that nothing there replaces it.
class Dbx287DesdePagina : public empresas_test::EmpresasTest {
protected:
    void SetUp() override {
        EmpresasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_1");
    }
};

TEST_F(Dbx287DesdePagina, ACompanyTypedOnLine6ReachesTheTableAndTheCodes) {
    auto pagina = std::make_unique<Form22_1_2021>();
    pagina->Load();
    testsupport::FormDriver dp(*pagina);
    bool abierta = false;
    // The handler is registered before the double click because the worksheet opens as a modal
    // window, and its contents can only be driven while that click is still being handled.
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx287*>(&w);
        ASSERT_NE(h, nullptr);
        abierta = true;
        testsupport::FormDriver d(*h);
        auto& g = *h->GrPartic;
        d.focus(g);
        // Enter moves one column to the right after each text, so the three land in name, RUT and
        // RENTAC, columns 1 to 3. The PPM is far to the right and is reached by an explicit move.
        for (const char* t : {"Alfa", "12.345.678-5", "1000"}) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
        IrACeldaGrilla(g, 2, 14);
        d.focus(g);
        d.typeText(QStringLiteral("250"));
        d.pressEnter();
        EXPECT_EQ(h->TMONTO[11]->Caption(), "250");
        EXPECT_TRUE(testsupport::grabToPng(*h, empresas_test::pngPath(QStringLiteral("Dbx287"))));
        clic(h->boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(pagina->linea(18));  // line 6, code 1597
    ASSERT_TRUE(abierta);
    // The RUT typed with points and dash is stored as bare characters, 12.345.678-5 becoming
    // 123456785, and the first company is numbered 002 after its grid row.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, RENTAC, OTRO8 FROM EDAXX WHERE IDU = '66'")),
        QStringList{"002|Alfa|123456785|1000|250"});
    // No own PPM was stored, so the sum is the company's 250 alone.
    EXPECT_EQ(detalle("S_PPMDISP", 40), "250");
}

}  // namespace dbx287_test
