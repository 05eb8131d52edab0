// The items of article 21 per company: load, save of the rows and code 106, and the user's path from
// page 1's line 3.
#include "worksheets/attributed_income/Dbx001.h"

#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"
#include "pages/Form22_1_2021.h"
#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

namespace dbx001_test {

using attributed_test::clic;
using testsupport::execSql;
using worksheets::Dbx001;

// The order by NUMITEM makes the list comparable as a whole, and the IDU filter keeps rows of
// other worksheets out of it.
const char* const kSelect03 =
    "SELECT NUMITEM, NOMBRELA, RUT, OTRO1, OTRO2, OTRO3, OTRO4, OTRO5, OTRO6 FROM EDAXX WHERE IDU = '03' "
    "ORDER BY NUMITEM";

class Dbx001Test : public attributed_test::HojasTest {
protected:
    // The line and code must be set before the sheet is shown: its header caption is made from
    // them.
    void SetUp() override {
        HojasTest::SetUp();
        gLineaActual = 3;
        gCodigoActual = 106;
    }
    // Three companies as the certificates transfer numbers them, and a row of another worksheet.
    void tresEmpresas() {
        // Each amount column is non-zero in one company of '03', so a wrong total points to a
        // single cell. The nines of the '66' row would show up in all six totals if the load did
        // not filter by IDU.
        execSql(db(),
                QStringLiteral(
                    "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, OTRO1, OTRO2, OTRO3, OTRO4, OTRO5, "
                    "OTRO6) VALUES "
                    "('03', '001', 'Alfa', '123456785', 1000, 0, 0, 0, 0, 1), "
                    "('03', '002', 'Beta', '111111111', 0, 200, 0, 0, 0, 0), "
                    "('03', '003', 'Gama', '', 0, 0, 30, 4, 5, 0), "
                    "('66', '001', 'Otra', '222222222', 9, 9, 9, 9, 9, 9)"));
    }
};

TEST_F(Dbx001Test, LoadsTheStoredRowsWithTotalsAndTheLineHeader) {
    tresEmpresas();
    Dbx001 h;
    h.Show();
    auto& g = *h.GrPartic;
    // An assertion that stops the test, since the cell reads below rely on these rows. Grid row 2
    // is the first company, and columns 3 to 8 hold OTRO1 to OTRO6.
    ASSERT_EQ(g.Rows(), 6) << "two header rows, three companies, the entry row";
    EXPECT_EQ(g.TextMatrix(2, 0), "001");
    EXPECT_EQ(g.TextMatrix(2, 1), "Alfa");
    // The table holds the bare digits 123456785; dots and dash are added for display. An empty RUT
    // stays empty, without punctuation.
    EXPECT_EQ(g.TextMatrix(2, 2), "12.345.678-5");
    EXPECT_EQ(g.TextMatrix(4, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 4), "200");
    ASSERT_EQ(h.Total.size(), 6u);
    // The column totals carry a trailing space, the line total below does not. That one adds all
    // six: 1000 + 200 + 30 + 4 + 5 + 1 = 1240.
    const char* const totales[] = {"1.000 ", "200 ", "30 ", "4 ", "5 ", "1 "};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(h.Total[i]->Caption(), totales[i]) << i;
    EXPECT_EQ(h.TotLin->Caption(), "1.240") << "the line total as an amount";
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 3, Cód. 106");
    EXPECT_EQ(h.Caption(), "Partidas del Inciso 3° del Articulo 21 LIR");
    EXPECT_TRUE(testsupport::grabToPng(h, attributed_test::pngPath(QStringLiteral("Dbx001"))));
    h.Unload();
}

// The number saved is the grid row padded to three digits, and the companies start at row 2, so
// '001' comes back as '002'. A marked row is left out without closing the gap: with row 3 marked,
// 002 and 004 remain.
TEST_F(Dbx001Test, SaveNumbersByGridRowSkipsMarkedRowsAndStoresCode106) {
    struct Case {
        const char* name;
        bool filas;
        int marcada;  // grid row marked before Ok, 0 for none
        QStringList guardadas;
        // The sum of the rows that are saved: 1240 for all three, 1240 - 200 = 1040 once Beta is
        // marked.
        double codigo106;
    };
    const Case cases[] = {
        {"no rows: nothing deleted or inserted, code 106 zero", false, 0, {}, 0},
        {"transfer rows renumbered from 002",
         true,
         0,
         {"002|Alfa|123456785|1000|0|0|0|0|1", "003|Beta|111111111|0|200|0|0|0|0", "004|Gama||0|0|30|4|5|0"},
         1240},
        {"middle row marked: its number is missing",
         true,
         3,
         {"002|Alfa|123456785|1000|0|0|0|0|1", "004|Gama||0|0|30|4|5|0"},
         1040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("DELETE FROM EDAXX"));
        if (c.filas) tresEmpresas();
        // A value no case expects, so the zero of the first case proves that the save writes the
        // code even without rows.
        ASSERT_TRUE(GuardarCodigo(106, 1, 99));
        Dbx001 h;
        h.Show();
        testsupport::FormDriver d(h);
        if (c.marcada) testsupport::doubleClickCell(d, *h.GrPartic, c.marcada, h.columnaMarca());
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(filas(QString::fromLatin1(kSelect03)), c.guardadas);
        EXPECT_EQ(codigo(106), c.codigo106);
    }
    // The last case seeded the '66' row again, so finding it here shows that the save leaves other
    // worksheets' rows alone.
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA FROM EDAXX WHERE IDU = '66'")), QStringList{"Otra"});
}

TEST_F(Dbx001Test, MarkingLowersTheTotalsAtOnce) {
    tresEmpresas();
    Dbx001 h;
    h.Show();
    testsupport::FormDriver d(h);
    testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
    // Row 2 is Alfa, the sole company with amounts in OTRO1 (1000) and OTRO6 (1), so both totals
    // drop to zero, with no save in between.
    EXPECT_EQ(h.Total[0]->Caption(), "0 ");
    EXPECT_EQ(h.Total[5]->Caption(), "0 ");
    // Companies take rows 2 to 4, so row 5 is the entry row.
    testsupport::doubleClickCell(d, *h.GrPartic, 5, h.columnaMarca());
    EXPECT_FALSE(h.filaMarcada(5)) << "the entry row cannot be marked";
    h.Unload();
}

TEST_F(Dbx001Test, FailingSaveShowsTheErrorKeepsTheWindowAndTheStoredRows) {
    tresEmpresas();
    // Created after the seeding, which itself inserts Gama and would otherwise fail. Gama is the
    // last of the three rows, so the error can come after earlier rows were written.
    execSql(db(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EDAXX WHEN NEW.NOMBRELA = 'Gama' "
                                 "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    const QStringList antes = filas(QString::fromLatin1(kSelect03));
    ASSERT_TRUE(GuardarCodigo(106, 1, 77));
    Dbx001 h;
    h.Show();
    svc.expectMessage(platform::vbOK, QStringLiteral("falla inyectada"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_FALSE(h.Aceptada());
    // The seeded numbers run from 001 and a save would renumber from 002, so equality shows that
    // no part of the save stayed behind.
    EXPECT_EQ(filas(QString::fromLatin1(kSelect03)), antes);
    EXPECT_EQ(codigo(106), 77);
    h.Unload();
}

TEST_F(Dbx001Test, ARowThatWouldNeedAFourDigitItemNumberIsRefused) {
    // 998 rows fill grid rows 2 to 999: a row typed into row 1000 would be numbered "1000".
    ASSERT_TRUE(store::asegurarConexionF22());
    // One transaction around the 998 inserts spares a commit for each of them.
    gConexionF22.execute(QStringLiteral("BEGIN"));
    for (int i = 1; i <= 998; ++i)
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, OTRO1) VALUES ('03', ?, ?, 1)"),
            {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("E%1").arg(i)});
    gConexionF22.execute(QStringLiteral("COMMIT"));
    Dbx001 h;
    h.Show();
    // Two header rows plus 998 companies put the entry row at index 1000, the first one whose
    // number would not fit in three digits.
    ASSERT_EQ(h.filaEntrada(), 1000);
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 1000, 1);
    d.focus(*h.GrPartic);
    svc.expectMessage(platform::vbOK, QStringLiteral("No se pueden agregar más filas a esta hoja."));
    // A single key is enough: the refusal comes when typing would start a row, not when the text
    // is accepted.
    d.typeText(QStringLiteral("N"));
    EXPECT_EQ(h.GrPartic->Rows(), 1001) << "no row added";
    EXPECT_EQ(h.GrPartic->TextMatrix(1000, 1), "");
    h.Unload();
}

// The user's path: page 1, a double click on line 3's box, typing two companies, marking one, Ok.
class Dbx001DesdePagina : public attributed_test::HojasTest {
protected:
    // The sheets must be registered before the page is used, as the double click has to find the
    // worksheet of the box.
    void SetUp() override {
        HojasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_1");
        worksheets::registrarHojasRentasAtribuidas();
    }
    // The page goes first, so it does not outlive what the base fixture tears down.
    void TearDown() override {
        pagina.reset();
        HojasTest::TearDown();
    }
    std::unique_ptr<Form22_1_2021> pagina;
};

TEST_F(Dbx001DesdePagina, TypedRowsReachTheTableCode106AndThePage) {
    pagina = std::make_unique<Form22_1_2021>();
    pagina->Load();
    testsupport::FormDriver dp(*pagina);
    // An assertion that fails inside the lambda leaves only the lambda. The flag lets the test
    // notice that the sheet did not open.
    bool abierta = false;
    // Registered before the double click, which opens the sheet as a modal window: this body plays
    // the user while the window is up.
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx001*>(&w);
        ASSERT_NE(h, nullptr);
        abierta = true;
        EXPECT_EQ(h->linea->Caption(), "Estamos en la línea 3, Cód. 106");
        testsupport::FormDriver d(*h);
        auto& g = *h->GrPartic;
        d.focus(g);
        // Enter moves on; typing in the entry row grows the grid.
        for (const char* t : {"Alfa S.A.", "12.345.678-5", "1000", "200"}) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
        EXPECT_EQ(g.Rows(), 4) << "one company row and the entry row";
        EXPECT_EQ(g.TextMatrix(2, 2), "12.345.678-5");
        // After the fourth Enter the cursor is still further along row 2, so the second company
        // needs an explicit move to its name column.
        IrACeldaGrilla(g, 3, 1);
        d.focus(g);
        for (const char* t : {"Beta", "111111111", "50000"}) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
        EXPECT_EQ(g.TextMatrix(3, 2), "11.111.111-1") << "the RUT shown normalised";
        IrACeldaGrilla(g, 3, 1);
        // A bad RUT is refused and its cell emptied.
        IrACeldaGrilla(g, 4, 2);
        d.focus(g);
        svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es inválido."));
        // The same number was accepted above with check digit 5, so 9 makes it invalid.
        d.typeText(QStringLiteral("12345678-9"));
        d.pressEnter();
        EXPECT_EQ(g.TextMatrix(4, 2), "");
        // Column total 1000 + 50000 = 51000; the line total adds the 200 of the second amount
        // column.
        EXPECT_EQ(h->Total[0]->Caption(), "51.000 ");
        EXPECT_EQ(h->TotLin->Caption(), "51.200");
        testsupport::doubleClickCell(d, g, 3, h->columnaMarca());
        clic(h->boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(pagina->linea(10));
    ASSERT_TRUE(abierta);
    // Marked row 3 is absent and its number 003 is not reused. Row 4 became a company row when the
    // bad RUT was typed, so it is stored with empty texts and zero amounts.
    EXPECT_EQ(filas(QString::fromLatin1(kSelect03)),
              (QStringList{"002|Alfa S.A.|123456785|1000|200|0|0|0|0", "004|||0|0|0|0|0|0"}));
    // Beta's 50000 went with its mark: 1000 + 200 = 1200. The page must show the same figure once
    // the modal window has closed.
    EXPECT_EQ(codigo(106), 1200) << "the recalculation's sum of the rows";
    EXPECT_EQ(pagina->linea(10).Text(), "1.200");
}

}  // namespace dbx001_test
