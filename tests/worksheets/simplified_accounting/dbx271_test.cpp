// The line 55 worksheet: each tab's computation worked by hand, the rentals' checks and the
// instalments that follow their rows, the summary stored twice, the close box; the road from page 4.
#include "worksheets/simplified_accounting/Dbx271.h"

#include <QApplication>

#include "ContabilidadFixture.h"
#include "common/Grid.h"
#include "admin/AdminDatabase.h"
#include "admin/Contribuyente.h"
#include "pages/Form22_4_2021.h"

namespace dbx271_test {

using contabilidad_test::clic;
using contabilidad_test::pngPath;
using worksheets::Dbx271;

// One rentals row in grid column order: type in column 1, ROL in 2, rent in 3, the three
// instalment amounts in 4 to 6, the related-party answer in 7. The order matters because the cases
// fill it by position and arriendos() copies it by position.
struct Arriendo {
    const char* tipo;
    const char* rol;
    double renta;
    // Paid for earlier periods, for the year, and in the months after it. The credit takes delAnio
    // plus entre and leaves anteriores out.
    double anteriores, delAnio, entre;
    const char* relacionados;
    // Puts the deletion mark on the row. The row stays on the grid and goes at the save.
    bool marcada = false;
};

class Dbx271Test : public contabilidad_test::ContabilidadTest {
protected:
    // Both globals are set before a test builds its window: a company RUT, and taxation not as a
    // person. Tests that need a person overwrite them first.
    void SetUp() override {
        ContabilidadTest::SetUp();
        gRutCarpeta = QStringLiteral("76000000");
        gTributaComoPersona = 0;
    }
    void TearDown() override {
        gRutCarpeta.clear();
        ContabilidadTest::TearDown();
    }
    // The rows on the grid as the user leaves them, the entry row last.
    static void arriendos(Dbx271& h, const std::vector<Arriendo>& filas) {
        auto& g = *h.GrPartic();
        // The row count is fixed rows, plus the rentals, plus one blank entry row. With 3 fixed
        // rows and two rentals the grid gets 6 rows: rentals on 3 and 4, entry on 5.
        const int fijas = h.arriendos().grilla().filasFijas;
        g.setRows(fijas + int(filas.size()) + 1);
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = fijas + int(i);
            const Arriendo& a = filas[i];
            g.setTextMatrix(r, 1, QString::fromLatin1(a.tipo));
            g.setTextMatrix(r, 2, QString::fromLatin1(a.rol));
            const double montos[] = {a.renta, a.anteriores, a.delAnio, a.entre};
            // A zero amount becomes an empty cell, not the text 0. The "no rent" refusal depends
            // on this, as it wants the cell blank.
            for (int k = 0; k < 4; ++k) g.setTextMatrix(r, 3 + k, montos[k] ? textoMonto(montos[k]) : QString());
            g.setTextMatrix(r, 7, QString::fromLatin1(a.relacionados));
            // Written for unmarked rows too, so a grid reused by several cases does not keep the
            // mark of an earlier one.
            g.setTextMatrix(r, h.arriendos().columnaMarca(), a.marcada ? MarcaBorradoGrilla() : QString());
        }
        // The cells were written directly and not typed, so the totals are brought up to date here
        // by hand.
        h.arriendos().refrescarTotales();
    }
    // Fills boxes without recomputing. A test that reads results afterwards calls Calc() itself;
    // boxes not named keep their earlier value, so tests sharing one window pass the same box
    // numbers in each case.
    static void poner(Dbx271& h, std::initializer_list<std::pair<int, double>> cajas) {
        for (const auto& [n, v] : cajas) h.Text1(n)->setText(textoMonto(v));
    }
    // The text as shown, with thousand dots and negatives in parentheses, such as "(500)". Used
    // where the format is part of the expectation.
    static QString caja(const Dbx271& h, int n) { return h.Text1(n)->Text(); }
};

TEST_F(Dbx271Test, SimplifiedAccountingTab) {
    struct Case {
        const char* name;
        double c89, c90, c91;
        const char *base, *impuesto;
    };
    const Case cases[] = {
        {"three incomes", 1000000, 200000, 50001, "1.250.001", "312.500"},
        {"half a peso rounds up", 2, 0, 0, "2", "1"},
        {"one and a half", 6, 0, 0, "6", "2"},
    };
    Dbx271 h;
    h.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        poner(h, {{89, c.c89}, {90, c.c90}, {91, c.c91}});
        h.Calc();
        EXPECT_EQ(caja(h, 92), c.base);
        EXPECT_EQ(caja(h, 94), c.base);
        EXPECT_EQ(caja(h, 93), c.impuesto);
    }
}

TEST_F(Dbx271Test, DS344Tab) {
    struct Case {
        const char* name;
        double ingresos, egresos, anteriores, delAnio, entre;
        double base, impuesto, credito, pagar;
    };
    const Case cases[] = {
        {"expenses above income", 10000000, 12000000, 0, 0, 0, 0, 0, 0, 0},
        {"credit within the tax", 10000000, 2000000, 0, 300000, 200000, 8000000, 2000000, 500000, 1500000},
        {"credit capped by the tax", 10000000, 2000000, 0, 3000000, 200000, 8000000, 2000000, 2000000, 0},
        {"earlier periods credit nothing", 10000000, 2000000, 5000000, 300000, 200000, 8000000, 2000000, 500000,
         1500000},
        {"half a peso rounds up", 1000002, 0, 0, 0, 0, 1000002, 250001, 0, 250001},
    };
    Dbx271 h;
    h.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Box 7 is filled with 5.000.000 in one case to prove that it changes nothing: the credit
        // stays at 500.000.
        poner(h, {{4, c.ingresos}, {5, c.egresos}, {7, c.anteriores}, {8, c.delAnio}, {9, c.entre}});
        h.Calc();
        EXPECT_EQ(h.T(6), c.base);
        EXPECT_EQ(h.T(10), c.base);
        EXPECT_EQ(h.T(59), c.base);
        EXPECT_EQ(h.T(11), c.impuesto);
        EXPECT_EQ(h.T(12), c.credito);
        EXPECT_EQ(h.T(13), c.pagar);
    }
    EXPECT_TRUE(h.Text1(8)->Locked()) << "the contributions come only from the instalments dialog";
}

// The tax is rounded before the credit is capped. A rent of 1.002 gives 250,5, so 251;
// contributions of 60 + 40 leave 151, and 300 + 100 are cut to 251, leaving 0 and not a fraction.
// A related party ("SI") loses the credit but its rent is still taxed, 1.000 giving 250.
TEST_F(Dbx271Test, RentalsTab) {
    struct Case {
        const char* name;
        int persona;
        std::vector<Arriendo> filas;
        double base, credito;
        const char *impuesto, *pagar;
    };
    const Case cases[] = {
        {"credit within the tax", 0, {{"AGRICOLA", "1", 1002, 0, 60, 40, "NO"}}, 1002, 100, "251", "151"},
        {"credit capped by the rounded tax", 0, {{"AGRICOLA", "1", 1002, 0, 300, 100, "NO"}}, 1002, 251, "251", "0"},
        {"related party: no credit", 0, {{"NO AGRICOLA", "1", 1000, 0, 300, 0, "SI"}}, 1000, 0, "250", "250"},
        {"earlier periods never count", 0, {{"AGRICOLA", "1", 1000, 900, 0, 0, "NO"}}, 1000, 0, "250", "250"},
        {"person: only agricultural rows", 1, {{"NO AGRICOLA", "1", 1000, 0, 300, 0, "NO"}}, 0, 0, "0", "0"},
        {"a marked row counts until saved", 0,
         {{"AGRICOLA", "1", 1000, 0, 0, 0, "NO"}, {"AGRICOLA", "2", 1000, 0, 0, 0, "NO", true}}, 2000, 0, "500",
         "500"},
    };
    Dbx271 h;
    h.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window was shown while the flag was 0, so the calculation has to read the flag
        // afresh. It is set before the rows because filling them refreshes the totals.
        gTributaComoPersona = c.persona;
        arriendos(h, c.filas);
        h.CalcArriendo();
        EXPECT_EQ(h.T(0), c.base);
        EXPECT_EQ(caja(h, 1), c.impuesto);
        EXPECT_EQ(h.T(2), c.credito);
        EXPECT_EQ(caja(h, 3), c.pagar);
    }
}

// The boxes lie in blocks of five, so a column's base is box 34 + column and its tax box 39 +
// column. Unlike the DS 344 tab, a loss is kept: 1.000 - 1.500 shows (500) and a tax of (125). In
// the last case 1.000 + 200 + 100 give 1.300, taxed at 325.
TEST_F(Dbx271Test, ForeignSourceTab) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, double>> cajas;
        int columna;
        const char *base, *idpc;
    };
    const Case cases[] = {
        {"expenses above income", {{16, 1000}, {21, 1500}}, 2, "(500)", "(125)"},
        {"half a peso rounds up", {{17, 10}}, 3, "10", "3"},
        {"creditable taxes raise the base", {{14, 1000}, {24, 200}, {29, 100}}, 0, "1.300", "325"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, because the cases fill different boxes and the amounts of
        // the previous one would otherwise stay in the sums.
        Dbx271 h;
        h.Show();
        poner(h, c.cajas);
        h.Calc();
        EXPECT_EQ(caja(h, 34 + c.columna), c.base);
        EXPECT_EQ(caja(h, 39 + c.columna), c.idpc);
        // With a single column filled, the totals in 43 and 58 must equal that column's tax and
        // base.
        EXPECT_EQ(caja(h, 43), c.idpc);
        EXPECT_EQ(caja(h, 58), c.base);
        h.Unload();
    }
}

TEST_F(Dbx271Test, OtherChileanIncomeTab) {
    Dbx271 h;
    h.Show();
    // 100 - 300 leaves (200) in box 52, with a tax of 0 in 53. The 2 in box 54 is taxed apart: 25
    // % is 0,5, shown as 1. Box 60 shows 2, so the loss does not reduce what goes on to the
    // summary.
    poner(h, {{50, 100}, {51, 300}, {54, 2}});
    h.Text1(44)->setText(QString());
    h.Calc();
    EXPECT_EQ(caja(h, 44), "0") << "an emptied box counts and shows 0";
    EXPECT_EQ(caja(h, 52), "(200)");
    EXPECT_EQ(caja(h, 53), "0");
    EXPECT_EQ(caja(h, 55), "2");
    EXPECT_EQ(caja(h, 56), "1");
    EXPECT_EQ(caja(h, 60), "2");
}

// A legal entity of type 1: one agricultural rental, foreign dividends with their creditable tax,
// simplified accounting and the donations credit.
TEST_F(Dbx271Test, SummaryAndTheCodesStoredTwice) {
    // The credits add up to code 1038 and what is left of the tax is code 1039. For the legal
    // entity: 50.000 from the rental, 30.000 from abroad and 123.000 from donations make 203.000,
    // and 250.000 - 203.000 is 47.000. With IA at "1" the foreign 30.000 drops out, giving 173.000
    // and 77.000.
    struct Case {
        const char* name;
        int tipo;
        double uta;
        const char* ia;
        // Box 75 carries the foreign tax of 40.000 and box 76 the part that can be used: 25 % of
        // the foreign base of 120.000 is 30.000.
        double c74, c75, c76;
        double c1037, c1038, c1039;
    };
    const Case cases[] = {
        {"legal entity", 1, 700000, "0", 0, 40000, 30000, 1000000, 203000, 47000},
        {"additional tax", 1, 700000, "1", 0, 0, 0, 1000000, 173000, 77000},
        // The stored income stays within one UTA through both passes: only the dividends base is
        // taxed in code 1037, the property-tax credit is not used.
        {"type 7 under the UTA", 7, 2000000, "0", 0, 40000, 30000, 120000, 153000, 47000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case saved its rental, and the next window would load it along with the one
        // written here.
        sql(QStringLiteral("DELETE FROM EDAXX"));
        // The taxpayer type, the UTA, the IA code and the factor are in place before the window is
        // built and shown, as its calculation depends on them.
        gTipoContribuyente = c.tipo;
        gValorUta = c.uta;
        ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("IA"), 1, QString::fromLatin1(c.ia)));
        // The factor turns the 100.000 of box 68 into the 103.000 of box 69; with the 20.000 of
        // box 70 that makes the 123.000 of box 71.
        store::factorActualizacion(-1) = 1.03;
        Dbx271 h;
        h.Show();
        arriendos(h, {{"AGRICOLA", "15", 200000, 0, 50000, 0, "NO"}});
        poner(h, {{14, 80000}, {24, 40000}, {89, 680000}, {68, 100000}, {70, 20000}});
        h.Calc();
        // 200.000 of rent, 80.000 + 40.000 from abroad and 680.000 of simplified accounting make
        // 1.000.000.
        EXPECT_EQ(h.T(61), 1000000);
        if (c.tipo == 1) {
            EXPECT_EQ(h.T(62), 250000);
            EXPECT_EQ(h.T(66), 50000);
            EXPECT_EQ(h.T(69), 103000);
            EXPECT_EQ(h.T(71), 123000);
        }
        EXPECT_EQ(h.T(74), 0);
        EXPECT_EQ(h.T(75), c.c75);
        EXPECT_EQ(h.T(76), c.c76);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(1037), c.c1037);
        EXPECT_EQ(codigo(1038), c.c1038);
        EXPECT_EQ(codigo(1039), c.c1039);
        EXPECT_EQ(detalle("DET_BASEIMPIDPC", 12), "1000000");
        EXPECT_EQ(detalle("L491Renta", 12), "200000");
        EXPECT_EQ(detalle("CSIDPC25", 12), "170000");
        // The table's columns are reused for rentals: NOMBRELA holds the ROL, RUT the
        // related-party answer and MONCREDISD the contributions of the year.
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, CODIGOF22, NOMBRELA, RUT, CAST(RENTAC AS INTEGER), MONCREDISD, NUMEROL FROM "
                                       "EDAXX WHERE IDU = '49'")),
                  QStringList{"001|AGRIC|15|NO|200000|50000|15"});
    }
}

// A row refused is said, and the focus goes to its cell lacking the field (not left on "Grabar"), so the
// correction is typed there.
TEST_F(Dbx271Test, RentalsRefusedRowByRow) {
    // Each case lacks one required field, and the expected column is that field's cell. The
    // message counts rentals from 1, while the grid row counts the fixed rows too.
    struct Case {
        const char* name;
        Arriendo fila;
        const char* mensaje;
        int columna;
    };
    const Case cases[] = {
        {"no type", {"", "1", 100, 0, 0, 0, "NO"}, "El Campo 'Tipo' de la fila 2 es obligatorio", 1},
        {"no rent", {"AGRICOLA", "1", 0, 0, 0, 0, "NO"}, "El Campo 'Renta Según Contrato' de la fila 2 es obligatorio",
         3},
        {"no answer", {"AGRICOLA", "1", 100, 0, 0, 0, ""}, "El Campo 'Relacionados' de la fila 2 es obligatorio", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx271 h;
        h.Show();
        testsupport::FormDriver d(h);
        // A good row stands before the faulty one, so "fila 2" and FixedRows() + 1 prove that the
        // faulty row was found and not merely the first. The last row is blank and marked.
        arriendos(h, {{"AGRICOLA", "1", 100, 0, 0, 0, "NO"}, c.fila, {"", "", 0, 0, 0, 0, "", true}});
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        // The focus is put on the button first. Otherwise the grid could still hold it from
        // before, and the check below would pass without the save moving it.
        d.focus(*h.boton(QStringLiteral("Ok")));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(d.focused(), h.GrPartic());
        EXPECT_EQ(h.GrPartic()->Row(), h.GrPartic()->FixedRows() + 1);
        EXPECT_EQ(h.GrPartic()->Col(), c.columna);
        // Not even the good first row is stored: the check comes before any writing that lasts.
        EXPECT_TRUE(filas(QStringLiteral("SELECT NUMITEM FROM EDAXX WHERE IDU = '49'")).isEmpty());
        EXPECT_EQ(codigo(1037), 0);
        // The refused save left the window open, so it is unloaded before the next case builds its
        // own.
        h.Unload();
    }
}

// Each rentals row's instalments (EDA07, MONTO naming the row they belong to) stay with it through a
// save; the DS 344 group is never touched.
TEST_F(Dbx271Test, InstalmentsFollowTheirRows) {
    // The save drops the marked rows and renumbers the rest from 001, and the instalments must
    // take the new numbers. Original row i owns an instalment of i * 100, so the amount tells
    // where it came from: with row 2 of four marked, 300 must end under 002 and 400 under 003.
    struct Case {
        const char* name;
        int filas;
        std::vector<int> marcadas;       // 1-based
        // Such a row still takes a number. With row 1 of three marked and row 2 bare, row 2
        // becomes 001 with nothing under it, and the 300 of row 3 goes to 002, not 001.
        std::vector<int> sinCuotas;      // rows without instalments
        QStringList quedan;              // kind|item|amount after the save
        // Its instalments stay under the AGRI kind but still follow the new number: row 2 becomes
        // 001 and so does its 200.
        std::vector<int> noAgricolas = {};  // rows turned "NO AGRICOLA" before the save
    };
    const Case cases[] = {
        {"the second of four marked", 4, {2}, {}, {"AGRI|001|100", "AGRI|002|300", "AGRI|003|400", "DSDL|001|9"}},
        {"two marked", 4, {2, 3}, {}, {"AGRI|001|100", "AGRI|002|400", "DSDL|001|9"}},
        {"a row without instalments before one with", 3, {1}, {2}, {"AGRI|002|300", "DSDL|001|9"}},
        {"a marked row without instalments", 3, {2}, {2}, {"AGRI|001|100", "AGRI|002|300", "DSDL|001|9"}},
        {"a row turned non-agricultural keeps its instalments aside",
         3,
         {1},
         {},
         {"AGRI|001|200", "AGRI|002|300", "DSDL|001|9"},
         {2}},
        {"twenty rows, the first marked", 20, {1}, {}, [] {
             QStringList q;
             // Row i ends as item i - 1 padded to three digits, so row 10 is expected as
             // "AGRI|009|1000". Each new number was held by the row before, which makes this the
             // long chain of moves.
             for (int i = 2; i <= 20; ++i) q << QStringLiteral("AGRI|%1|%2").arg(i - 1, 3, 10, QLatin1Char('0')).arg(i * 100);
             q << "DSDL|001|9";
             return q;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX"));
        sql(QStringLiteral("DELETE FROM EDA07"));
        // This instalment shares number 001 with the first rental but belongs to another kind. A
        // renumbering or deletion that did not filter by TIPOPROP would move it or lose it.
        sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, CORRELAT, PAGADA, ANOCUOTA, NUMCUOTA, ANOPAGO, "
                           "MESPAGO, MONTO) VALUES ('49', 'DSDL', '001', '001', 'S', 2021, 1, 2021, 4, 9)"));
        for (int i = 1; i <= c.filas; ++i) {
            const QString item = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            // Qt's arg() replaces all occurrences of the lowest marker, so the one value given for
            // %2 fills both NOMBRELA and NUMEROL.
            sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, CODIGOF22, NOMBRELA, RUT, RENTAC, MONCREDISD, "
                               "NUMEROL) VALUES ('49', '%1', 'AGRIC', '%2', 'NO', 1000, 10, %2)")
                    .arg(item)
                    .arg(i));
            if (std::find(c.sinCuotas.begin(), c.sinCuotas.end(), i) != c.sinCuotas.end()) continue;
            sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, CORRELAT, PAGADA, ANOCUOTA, NUMCUOTA, "
                               "ANOPAGO, MESPAGO, MONTO) VALUES ('49', 'AGRI', '%1', '001', 'S', 2021, 1, 2021, 4, %2)")
                    .arg(item)
                    .arg(i * 100));
        }
        Dbx271 h;
        h.Show();
        // Three fixed rows, the loaded rentals and the entry row. The marks below are placed by
        // absolute row number, so a different layout must stop the test here.
        ASSERT_EQ(h.GrPartic()->Rows(), 3 + c.filas + 1);
        // Rental numbers are 1-based and the first one stands on grid row 3, hence 2 + m.
        for (int m : c.marcadas) h.GrPartic()->setTextMatrix(2 + m, h.arriendos().columnaMarca(), MarcaBorradoGrilla());
        for (int n : c.noAgricolas) h.GrPartic()->setTextMatrix(2 + n, 1, QStringLiteral("NO AGRICOLA"));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        // Sorting by kind puts AGRI before DSDL, the order in which the expected lists are
        // written.
        EXPECT_EQ(filas(QStringLiteral("SELECT TIPOPROP, NUMITEM, MONTO FROM EDA07 ORDER BY TIPOPROP, NUMITEM")),
                  c.quedan);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDAXX WHERE IDU = '49'")),
                  QStringList{QString::number(c.filas - int(c.marcadas.size()))});
    }
}

// The type and the related-party answer are picked from their lists; a person's non-agricultural
// rent is not taxed here but its total is still stored.
TEST_F(Dbx271Test, ListsGiveTypeAndAnswerAndAPersonsTotalsAreKept) {
    // The person flag and type 7 are set before the window exists, so it starts as a person's
    // worksheet.
    gTributaComoPersona = 1;
    gTipoContribuyente = 7;
    Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic();
    // Row 3 is the first rental row. Columns 1 and 7 are filled from the same list control, which
    // has to offer different items for each: index 1 is "NO AGRICOLA" in the first and "NO" in the
    // second.
    IrACeldaGrilla(g, 3, 1);
    d.focus(g);
    ASSERT_TRUE(h.arriendos().Lista->isVisible());
    d.select(*h.arriendos().Lista, 1);
    EXPECT_EQ(g.TextMatrix(3, 1), "NO AGRICOLA");
    IrACeldaGrilla(g, 3, 7);
    d.focus(g);
    d.select(*h.arriendos().Lista, 1);
    EXPECT_EQ(g.TextMatrix(3, 7), "NO");
    // The rent is typed before the ROL, so the row also has to work when it is not filled from
    // left to right.
    IrACeldaGrilla(g, 3, 3);
    d.focus(g);
    d.typeText(QStringLiteral("1000"));
    d.pressEnter();
    IrACeldaGrilla(g, 3, 2);
    d.focus(g);
    d.typeText(QStringLiteral("55"));
    d.pressEnter();
    // Nothing is taxed, yet the caption of the rent total shows 1.000, and it is that total which
    // L491Renta stores.
    EXPECT_EQ(h.T(0), 0);
    EXPECT_EQ(h.T(3), 0);
    EXPECT_EQ(ValorMonto(h.arriendos().Total[0]->Caption()), 1000);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("L491Renta", 12), "1000");
    EXPECT_EQ(filas(QStringLiteral("SELECT CODIGOF22, NOMBRELA, RUT FROM EDAXX WHERE IDU = '49'")),
              QStringList{"NOAGR|55|NO"});
}

// Enter on the grid's list takes the item chosen and goes on along the row, as Enter on a cell: it never
// presses "Grabar" (whose required-field message would lose the row being typed). The item is chosen
// in the open list or in the closed one, by the arrows.
TEST_F(Dbx271Test, EnterOnTheGridsListTakesTheChoiceAndStaysInTheRow) {
    for (const bool abierta : {true, false}) {
        SCOPED_TRACE(abierta ? "chosen in the open list" : "chosen in the closed list");
        Dbx271 h;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic();
        platform::forms::ComboBox& lista = *h.arriendos().Lista;
        // The entry row is the first row after the fixed ones, since nothing is stored yet.
        const int fila = g.FixedRows();
        IrACeldaGrilla(g, fila, 1);
        d.focus(g);
        // F2 opens the list of the cell, which both variants start from.
        d.key(Qt::Key_F2);
        if (abierta) {
            // The list opens on its first item: Down and Enter in it choose the second, close it and
            // go on along the row at once (the ROL typed next is never the list's text).
            ASSERT_TRUE(lista.view()->isVisible());
            d.key(Qt::Key_Down);
            d.pressEnter();
            EXPECT_FALSE(lista.view()->isVisible());
        } else {
            // Closes the list that F2 opened and gives the focus to the control itself. Starting
            // from index 0, one Down then lands on the second item.
            lista.hidePopup();
            d.focus(lista);
            lista.setCurrentIndex(0);
            d.key(Qt::Key_Down);
            // The arrow alone already writes the choice into the cell, and the focus stays on the
            // list until Enter.
            EXPECT_EQ(g.TextMatrix(fila, 1), "NO AGRICOLA");
            ASSERT_EQ(d.focused(), &lista);
            d.pressEnter();
        }
        EXPECT_EQ(g.TextMatrix(fila, 1), "NO AGRICOLA");
        EXPECT_TRUE(h.isVisible());
        // Had Enter reached "Grabar", the row without rent and answer would have brought up its
        // required-field message.
        EXPECT_TRUE(svc.messages().empty()) << svc.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(d.focused(), &g);
        EXPECT_EQ(g.Row(), fila);
        EXPECT_EQ(g.Col(), 2);
        // The ROL and the rent typed next land in the row.
        d.typeText(QStringLiteral("55"));
        // Enter moves from the ROL in column 2 to the rent in column 3, so the next text needs no
        // cell to be chosen.
        d.pressEnter();
        d.typeText(QStringLiteral("1000"));
        d.pressEnter();
        EXPECT_EQ(g.TextMatrix(fila, 1), "NO AGRICOLA");
        EXPECT_EQ(g.TextMatrix(fila, 2), "55");
        EXPECT_EQ(g.TextMatrix(fila, 3), "1.000");
        EXPECT_TRUE(h.isVisible());
    }
}

TEST_F(Dbx271Test, TheCloseBoxStoresNoTabButKeepsRowsWithInstalments) {
    // A value stored beforehand, different from the 700 typed below, shows whether closing
    // overwrote the detail.
    detalle12("CONTABSIMPLI", 5);
    Dbx271 h;
    h.Show();
    poner(h, {{89, 700}});
    // The related-party answer is left blank on purpose: "Grabar" would refuse this row, the close
    // box must store it.
    arriendos(h, {{"NO AGRICOLA", "7", 500, 0, 0, 0, ""}});
    // The dialog stored the new row's instalments already.
    sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, CORRELAT, PAGADA, ANOCUOTA, NUMCUOTA, ANOPAGO, "
                       "MESPAGO, MONTO) VALUES ('49', 'NOAG', '001', '001', 'S', 2021, 1, 2021, 4, 30)"));
    // Closes the window without pressing "Grabar". The rental row is stored so that the instalment
    // inserted above does not remain without its row.
    h.close();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("CONTABSIMPLI", 12), "5");
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, CODIGOF22, RENTAC FROM EDAXX WHERE IDU = '49'")),
              QStringList{"001|NOAGR|500"}) << "stored unchecked: its answer is missing";
    EXPECT_EQ(codigo(1037), 0);
}

TEST_F(Dbx271Test, ANaturalPersonCannotReachTheForeignTabButItsBoxesCount) {
    // A RUT in the range of natural persons replaces the company one of SetUp, before the window
    // is built.
    gRutCarpeta = QStringLiteral("12345678");
    detalle12("RFE_RMV_ROD", 400);
    Dbx271 h;
    h.Show();
    EXPECT_FALSE(h.tabs->seleccionable(2));
    EXPECT_TRUE(h.tabs->seleccionable(5));
    // The detail stored beforehand is loaded into box 34 of the blocked tab and reaches the total
    // in box 58.
    EXPECT_EQ(h.T(34), 400);
    EXPECT_EQ(h.T(58), 400);
    EXPECT_EQ(h.Label2Anios[0]->Caption(), "Contribuciones periodos anteriores pagadas en 2021");
    EXPECT_EQ(h.Label2Anios[2]->Caption(), "Contribuciones del 2021 pagadas entre Enero-Abril 2022");
}

TEST_F(Dbx271Test, EnterInABoxMovesOnAndRecomputesEveryTab) {
    Dbx271 h;
    h.Show();
    // Box 90 is on tab 3, which must be showing for the box to take the focus and the keys.
    h.tabs->seleccionar(3);
    testsupport::FormDriver d(h);
    d.focus(*h.Text1(90));
    d.typeText(QStringLiteral("-4,0"));
    EXPECT_EQ(h.Text1(90)->Text(), "40") << "amounts are typed as bare digits";
    d.pressEnter();
    EXPECT_NE(QApplication::focusWidget(), h.Text1(90));
    // Enter recomputes without a call to Calc() from the test: 40 reaches the tab's base and the
    // summary income, and 25 % of it is the 10 of box 88.
    EXPECT_EQ(h.T(94), 40);
    EXPECT_EQ(h.T(61), 40);
    EXPECT_EQ(h.T(88), 10);
}

// A store of code 1038 that the database refuses: said once, nothing of the save kept, the window
// stays open with what was typed.
TEST_F(Dbx271Test, AFailing1038StoreIsShownOnceAndKeepsNothing) {
    // Two triggers, because the code may be stored by UPDATE or by INSERT. A value of '0' passes,
    // so storing a zero is not refused; the rental below brings a credit of 50.000, which is.
    sql(QStringLiteral("CREATE TRIGGER sin1038 BEFORE UPDATE ON TablaCodigo WHEN NEW.Cod = '1038' AND NEW.valor <> '0' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    sql(QStringLiteral("CREATE TRIGGER sin1038i BEFORE INSERT ON TablaCodigo WHEN NEW.Cod = '1038' AND NEW.valor <> '0' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    Dbx271 h;
    h.Show();
    arriendos(h, {{"AGRICOLA", "15", 200000, 0, 50000, 0, "NO"}});
    poner(h, {{89, 680000}});
    // No text is given, so the check is that one message appears, whatever the database's words.
    svc.expectMessage(platform::vbOK);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_TRUE(h.isVisible());
    // Code 1037 and the details of the tabs stay at zero although their amounts were not
    // themselves refused: the save is undone as a whole.
    EXPECT_EQ(codigo(1037), 0);
    EXPECT_EQ(detalle("CONTABSIMPLI", 12), "0");
    EXPECT_TRUE(filas(QStringLiteral("SELECT NUMITEM FROM EDAXX WHERE IDU = '49'")).isEmpty());
    EXPECT_EQ(h.T(89), 680000);
    h.Unload();
}

// A test instalments dialog: it accepts at once with fixed split totals.
class CuotasDePrueba : public worksheets::Hoja {
public:
    explicit CuotasDePrueba(QWidget* owner = nullptr) : Hoja(hoja(), owner) {}
    // The declaration gives the dialog its name and its one button, whose role accepts and closes.
    // It is a function-local static, so the reference handed to the base class stays valid.
    static const worksheets::DeclaracionHoja& hoja() {
        static const worksheets::DeclaracionHoja h{
            .nombre = "Dbx010",
            .caption = "Contribuciones Pagadas",
            .lugar = {0, 0, 4000, 2000},
            .botones = {{"Ok", "Aceptar", {1200, 1200, 1215, 375}, worksheets::RolBoton::AceptarCierra}},
        };
        return h;
    }
    // The names are the keys the opener looks up. The grid takes MONCREDISD into column 5 and
    // MONIPE into column 6; the DS 344 tab takes the value of Text1(8). Differing amounts show a
    // mix-up between them.
    std::map<QString, QString> valoresDevueltos() const override {
        return {{"MONCREDI", "10"}, {"MONCREDISD", "60.000"}, {"MONIPE", "20.000"},
                {"Text1(7)", "1"},  {"Text1(8)", "2.000"},    {"Text1(9)", "3.000"}};
    }
};

TEST_F(Dbx271Test, Line55OfPage4) {
    // The page looks the taxpayer up in the administration database.
    QString error;
    // The folder has to exist before the database file can be created in it.
    ASSERT_TRUE(QDir().mkpath(f22.env.root() + "/PAR"));
    ASSERT_TRUE(admin::createAdminDatabase(f22.env.root() + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error))
        << error.toStdString();
    Contribuyente contribuyente;
    contribuyente.NC_RUT = QStringLiteral("76000000-0");
    contribuyente.NC_ESTADO = 1;
    contribuyente.NC_NOMCORTO = QStringLiteral("PRUEBA");
    contribuyente.NC_NOMBRE = QStringLiteral("Agricola");
    contribuyente.ID_TIPOCONTRIB = 1;
    contribuyente.ID_TIPOREGIM = 1;
    // The type and the regime are stored for 2022, the period the 2021 page and its worksheet
    // belong to here.
    ASSERT_TRUE(contribuyente.Guardar() && contribuyente.GuardarTipoContri(2022) && contribuyente.GuardarRegimen(2022));
    gIdContribuyente = contribuyente.ID_CONTRIB;
    // Under this name the worksheet finds the test dialog when a contribution cell or box is
    // double-clicked.
    worksheets::registrarHoja<CuotasDePrueba>(QStringLiteral("Dbx010"));
    gPaginaF22Actual = QStringLiteral("Form22_4");
    auto pagina = std::make_unique<Form22_4_2021>();
    pagina->Load();
    testsupport::FormDriver dp(*pagina);
    // Set inside the handler, so that a double click which opens nothing fails at the end instead
    // of passing with its checks unrun.
    bool abierta = false;
    // The handler is registered before the double click, since the modal window holds that call
    // until it closes.
    svc.expectModal<Dbx271>([&](Dbx271& h) {
        abierta = true;
        EXPECT_EQ(h.tabs->actual(), 0);
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic();
        // A contribution cell of a row without type, then without ROL.
        svc.expectMessage(platform::vbOK, QStringLiteral("Debe especificar el Tipo."));
        // The type is asked for before the ROL, and neither case reaches the instalments dialog.
        testsupport::doubleClickCell(d, g, 3, 5);
        arriendos(h, {{"AGRICOLA", "", 0, 0, 0, 0, ""}});
        svc.expectMessage(platform::vbOK, QStringLiteral("Debe especificar el Rol."));
        testsupport::doubleClickCell(d, g, 3, 5);
        arriendos(h, {{"AGRICOLA", "123", 400000, 0, 0, 0, "NO"}});
        svc.expectModal<CuotasDePrueba>([](CuotasDePrueba& w) { clic(w.boton(QStringLiteral("Ok"))); });
        testsupport::doubleClickCell(d, g, 3, 5);
        EXPECT_EQ(g.TextMatrix(3, 5), "60.000");
        EXPECT_EQ(g.TextMatrix(3, 6), "20.000");
        // 60.000 + 20.000 are credited in full, as 25 % of the 400.000 rent is 100.000.
        EXPECT_EQ(h.T(2), 80000);
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx271_0"))));
        // Visits the other five tabs for their pictures. Tab 1 also opens the dialog from its
        // locked box, the way that box gets its amount.
        for (int t = 1; t < 6; ++t) {
            h.tabs->seleccionar(t);
            if (t == 1) {
                svc.expectModal<CuotasDePrueba>([](CuotasDePrueba& w) { clic(w.boton(QStringLiteral("Ok"))); });
                d.doubleClick(*h.Text1(8));
                EXPECT_EQ(h.T(8), 2000);
                EXPECT_EQ(h.T(12), 0) << "no base, no credit";
            }
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx271_%1").arg(t))));
        }
        clic(h.boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(pagina->linea(13));  // line 55, code 1037
    ASSERT_TRUE(abierta);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, CAST(RENTAC AS INTEGER), MONCREDISD, MONIPE FROM EDAXX WHERE IDU = '49'")),
              QStringList{"001|400000|60000|20000"});
    EXPECT_EQ(TraerDetalle(QStringLiteral("DS344CAÑO"), 12), "2000");
    // The codes come from the rental alone: 100.000 of tax less 80.000 of credit leaves 20.000.
    // The 2.000 of the DS 344 tab are stored as a detail but credit nothing.
    EXPECT_EQ(codigo(1037), 400000);
    EXPECT_EQ(codigo(1038), 80000);
    EXPECT_EQ(codigo(1039), 20000);
    // The identifier is global and belongs to this test's own administration database, so it is
    // put back by hand.
    gIdContribuyente = 0;
}

}  // namespace dbx271_test

