// The line 5 worksheet: the own row from the line-55 details, the 25 % credit of a typed income, the
// row checks, the stored rows, codes and group 13; the road from page 1.
#include "worksheets/simplified_accounting/Dbx273.h"

#include "ContabilidadFixture.h"
#include "common/Grid.h"
#include "pages/Form22_1_2021.h"

namespace dbx273_test {

using contabilidad_test::clic;
using worksheets::Dbx273;

// Two ways to supply a company: empresa() stores it before the window opens, escribir() types it
// into the grid through the keys a user would press.
class Dbx273Test : public contabilidad_test::ContabilidadTest {
protected:
    // The number is passed as text because its written form decides the load order. The credit
    // columns are left unset, so such a row adds income and no credit to the totals.
    void empresa(const char* numItem, const char* nombre, const char* rut, double renta) {
        sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC) VALUES ('06', '%1', '%2', "
                           "'%3', %4)")
                .arg(QString::fromLatin1(numItem), QString::fromLatin1(nombre), QString::fromLatin1(rut))
                .arg(renta));
    }
    // Enter at the end is what commits the cell and starts the calculation of the row. Setting the
    // cell's text directly would skip that path.
    static void escribir(testsupport::FormDriver& d, platform::forms::FlexGrid& g, int fila, int col,
                         const QString& texto) {
        IrACeldaGrilla(g, fila, col);
        d.focus(g);
        d.typeText(texto);
        d.pressEnter();
    }
};

// The credit is 25 % of the income, rounded half up: 1.000.001 gives 250.000,25 and stays at
// 250.000, while 1.000.002 gives 250.000,5 and goes to 250.001.
TEST_F(Dbx273Test, AnIncomeTypedGivesItsQuarterAsCreditWithRefund) {
    struct Case {
        const char* name;
        const char* renta;
        const char* conDevolucion;
    };
    const Case cases[] = {
        {"exact quarter", "1000000", "250.000"},
        {"a quarter peso rounds down", "1000001", "250.000"},
        {"half a peso rounds up", "1000002", "250.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx273 h;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        // Typed first so that the "0" expected in column 5 proves that the income resets the
        // credit without refund, and is not just a cell never filled.
        escribir(d, g, 2, 5, QStringLiteral("77"));
        escribir(d, g, 2, 3, QString::fromLatin1(c.renta));
        EXPECT_EQ(g.TextMatrix(2, 4), c.conDevolucion);
        EXPECT_EQ(g.TextMatrix(2, 5), "0");
        EXPECT_EQ(h.lineaTotal()[1]->Caption(), c.conDevolucion);
        h.Unload();
    }
}

TEST_F(Dbx273Test, TheOwnRowFollowsTheTaxpayerType) {
    struct Case {
        const char* name;
        int tipo;
        // With 9.000.000 the type 7 taxpayer is above the UTA and keeps its credits; with 0 it is
        // under it, and both credits fall to zero while the income stays.
        double baseLinea55;  // DET_BASEIMPIDPC: decides type 7 under the UTA
        const char* renta;
        const char* conDevolucion;
        const char* sinDevolucion;
    };
    // Own income: 1.000.000 + 100.000 (rentals) - 200.000 + 300.000; with refund: 25 % of 800.000
    // and of the 100.000 agricultural rent, plus CSIDPC25 75.000.
    const Case cases[] = {
        {"type 6", 6, 9000000, "1.200.000", "300.000", "5.000"},
        {"type 7 above the UTA", 7, 9000000, "1.200.000", "300.000", "5.000"},
        {"another type", 1, 9000000, "0", "300.000", "0"},
        {"type 7 under the UTA", 7, 0, "1.200.000", "0", "0"},
    };
    detalle12("DS344IASA", 1000000);
    detalle12("DS344EYR", 200000);
    detalle12("DET_CSIMPLIYVTA", 300000);
    detalle12("DET_CPC_CU", 5000);
    detalle12("CSIDPC25", 75000);
    // The rental is agricultural, so its 100.000 count in the income and their 25 %, 25.000, in
    // the credit: 200.000 + 25.000 + 75.000 make the 300.000.
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, CODIGOF22, RUT, RENTAC, MONCREDISD, MONIPE) VALUES "
                       "('49', '001', 'AGRIC', 'SI', 100000, 0, 0)"));
    empresa("002", "Alfa", "123456785", 40000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        // Changed before the window is built, because the own row is worked out from the stored
        // details.
        detalle12("DET_BASEIMPIDPC", c.baseLinea55);
        Dbx273 h;
        h.Show();
        EXPECT_EQ(h.Text1[0]->Text(), c.renta);
        EXPECT_EQ(h.Text1[1]->Text(), c.conDevolucion);
        EXPECT_EQ(h.Text1[2]->Text(), c.sinDevolucion);
        EXPECT_TRUE(h.Text1[0]->Locked());
        // The company's 40.000 are added to the own row: 1.240.000, or 40.000 for the type whose
        // own income is 0. The credits do not change, as this company brings none.
        EXPECT_EQ(h.lineaTotal()[0]->Caption(), textoMonto(ValorMonto(QString::fromLatin1(c.renta)) + 40000));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(955), ValorMonto(QString::fromLatin1(c.renta)) + 40000);
        EXPECT_EQ(codigo(954), ValorMonto(QString::fromLatin1(c.conDevolucion)));
        EXPECT_EQ(codigo(1596), ValorMonto(QString::fromLatin1(c.sinDevolucion)));
        // The income goes both to code 955 and to group 13, and the two must agree.
        EXPECT_EQ(detalle("DETL6MONTO", 13),
                  QString::number(ValorMonto(QString::fromLatin1(c.renta)) + 40000, 'f', 0));
    }
}

TEST_F(Dbx273Test, AnEmptyTableStoresTheOwnRowAndZeros) {
    // Both codes start at 9, so the zeros expected later show that the save wrote them and did not
    // skip them for lack of rows.
    ASSERT_TRUE(GuardarCodigo(1722, 1, 9));
    ASSERT_TRUE(GuardarCodigo(1721, 1, 9));
    detalle12("CSIDPC25", 1234);
    Dbx273 h;
    h.Show();
    // Two fixed rows and the entry row. Left blank, the entry row is neither refused nor stored.
    EXPECT_EQ(h.GrPartic->Rows(), 3);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(filas(QStringLiteral("SELECT NUMITEM FROM EDAXX WHERE IDU = '06'")).isEmpty());
    EXPECT_EQ(codigo(955), 0);
    // The own row's credit alone reaches code 954 and DETL6CD.
    EXPECT_EQ(codigo(954), 1234);
    EXPECT_EQ(codigo(1722), 0);
    EXPECT_EQ(codigo(1721), 0);
    EXPECT_EQ(detalle("DETL6CD", 13), "1234");
    EXPECT_EQ(detalle("DETL6SD2", 13), "0");
}

TEST_F(Dbx273Test, RowsLoadInTextOrderAndSaveFromTheirGridRow) {
    // The numbers are compared as text, so "10" comes before "2" and the companies land on grid
    // rows 2, 3 and 4 as Uno, Diez, Dos.
    empresa("1", "Uno", "123456785", 100);
    empresa("10", "Diez", " 12345674", 1000);
    empresa("2", "Dos", "012345674", 10);
    Dbx273 h;
    h.Show();
    auto& g = *h.GrPartic;
    EXPECT_EQ(g.TextMatrix(2, 1), "Uno");
    EXPECT_EQ(g.TextMatrix(3, 1), "Diez");
    EXPECT_EQ(g.TextMatrix(3, 2), "1.234.567-4");
    EXPECT_EQ(g.TextMatrix(4, 1), "Dos");
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 1110);
    testsupport::FormDriver d(h);
    testsupport::doubleClickCell(d, g, 2, h.columnaMarca());
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 1010);
    clic(h.boton(QStringLiteral("Ok")));
    // The new number is the grid row, so the rows from 3 and 4 become 003 and 004, and the marked
    // row leaves its number 002 unused.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT NUMITEM, NOMBRELA, RUT, RENTAC, PORCREDI FROM EDAXX WHERE IDU = '06' ORDER BY NUMITEM")),
              (QStringList{"003|Diez|012345674|1000|0", "004|Dos|012345674|10|0"}))
        << "a blank-padded RUT comes back zero-padded";
    EXPECT_EQ(codigo(955), 1010);
    EXPECT_EQ(detalle("DETL6MONTO", 13), "1010");
}

TEST_F(Dbx273Test, ARowWithoutRutOrNameRefusesTheSaveAndKeepsTheStoredRows) {
    struct Case {
        const char* name;
        const char* nombre;
        const char* rut;
        const char* mensaje;
        int col;
    };
    const Case cases[] = {
        {"no RUT", "Beta", "", "Ingrese RUT", 2},
        {"neither: the RUT first", "", "", "Ingrese RUT", 2},
        {"no name", "", "12.345.678-5", "Ingrese Nombre", 1},
    };
    empresa("002", "Alfa", "123456785", 500);
    // The stored code matches the stored company, so a refused save that still wrote something
    // would show in either of them.
    ASSERT_TRUE(GuardarCodigo(955, 1, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx273 h;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        // Alfa fills row 2, so the new company goes on row 3. An empty field is not typed at all,
        // leaving its cell untouched.
        if (*c.nombre) escribir(d, g, 3, 1, QString::fromUtf8(c.nombre));
        if (*c.rut) escribir(d, g, 3, 2, QString::fromUtf8(c.rut));
        // The income is typed in all the cases; where name and RUT are both missing it is the one
        // thing that makes the row count as used.
        escribir(d, g, 3, 3, QStringLiteral("700"));
        svc.expectMessage(platform::vbOK, QString::fromLatin1(c.mensaje));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.isVisible());
        // The cursor is left on the cell to correct: column 2 for the RUT, which is checked first,
        // and column 1 for the name.
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, RENTAC FROM EDAXX WHERE IDU = '06'")),
                  QStringList{"002|500"});
        EXPECT_EQ(codigo(955), 500);
        h.Unload();
    }
}

// The user's path: page 1, line 5, a company typed with its income, Aceptar.
class Dbx273DesdePagina : public contabilidad_test::ContabilidadTest {
protected:
    // The current page is named before the test builds it.
    void SetUp() override {
        ContabilidadTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_1");
    }
};

TEST_F(Dbx273DesdePagina, ACompanyTypedOnLine5ReachesTheTableAndTheCodes) {
    auto pagina = std::make_unique<Form22_1_2021>();
    pagina->Load();
    testsupport::FormDriver dp(*pagina);
    bool abierta = false;
    // The handler takes a plain QWidget and casts it, so a wrong window fails here. An ASSERT
    // inside it ends the handler alone; abierta, set after the cast, then stops the test itself.
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx273*>(&w);
        ASSERT_NE(h, nullptr);
        abierta = true;
        EXPECT_EQ(h->Caption(), "ART 14 B N° 1, CONTABILIDAD SIMPLIFICADA, PLANILLA Y CONTRATOS");
        testsupport::FormDriver d(*h);
        auto& g = *h->GrPartic;
        d.focus(g);
        // Enter moves along the row, so name, RUT and income land in columns 1, 2 and 3 without
        // choosing a cell.
        for (const char* t : {"Alfa", "12.345.678-5", "1000000"}) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
        EXPECT_EQ(g.TextMatrix(2, 4), "250.000");
        EXPECT_TRUE(testsupport::grabToPng(*h, contabilidad_test::pngPath(QStringLiteral("Dbx273"))));
        clic(h->boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(pagina->linea(17));  // line 5, code 955
    ASSERT_TRUE(abierta);
    // The number is 002 because the company stood on grid row 2. The RUT loses its dots and dash,
    // and the 25 % goes to MONCREDI, the credit with refund.
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, CAST(RENTAC AS INTEGER), MONCREDI, MONCREDISD FROM EDAXX "
                                   "WHERE IDU = '06'")),
              QStringList{"002|Alfa|123456785|1000000|250000|0"});
    EXPECT_EQ(detalle("DETL6CD", 13), "250000");
}

}  // namespace dbx273_test
