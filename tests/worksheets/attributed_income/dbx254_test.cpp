// Restoration of SAC credits: the summary from the column totals, the rows stored negative, the
// accept of amounts, and the save of rows (incomplete and marked rows left out) and codes 2222, 2239.
#include "worksheets/attributed_income/Dbx254.h"

#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"
#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

namespace dbx254_test {

using attributed_test::clic;
using testsupport::execSql;
using worksheets::Dbx254;

class Dbx254Test : public attributed_test::HojasTest {
protected:
    std::unique_ptr<Dbx254> abrir() {
        auto h = std::make_unique<Dbx254>();
        h->Show();
        return h;
    }
    // One stored row of IDU "X2": RENTAC, RENTAP, MONCREDI, MONCREDISD, MONIPE, OTRO1..OTRO4.
    void guardarFila(const char* numItem, const char* nombre, const double (&m)[9]) {
        QString sql =
            QStringLiteral(
                "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, RENTAP, MONCREDI, MONCREDISD, "
                "MONIPE, OTRO1, OTRO2, OTRO3, OTRO4) VALUES ('X2', '%1', '%2', '123456785'")
                .arg(QLatin1String(numItem), QLatin1String(nombre));
        // QString::number keeps six significant digits by default, so longer amounts would be
        // stored rounded.
        for (double v : m) sql += u',' + QString::number(v);
        execSql(db(), sql + u')');
    }
    // Typing alone leaves the text in the editor; the click on Tick is what accepts it into the
    // cell and triggers the checks.
    void escribir(testsupport::FormDriver& d, Dbx254& h, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(texto);
        clic(h.Tick);
    }
    static QStringList resumen(const Dbx254& h) {
        QStringList r;
        for (auto* t : h.TxtMonto) r << t->Text();
        return r;
    }
};

TEST_F(Dbx254Test, SummaryFollowsTheColumnTotals) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 9>> filas;
        // Traced on the second case: box 1 is 10 + 20 + 1 + 2 + 30 + 40 = 103, box 2 is 5 + 7 =
        // 12, and box 3 adds the withdrawals of 1000 to both, 1115. Box 4 is 10 + 20 + 30 + 40 =
        // 100, box 5 is 65 % of 1 + 2, box 6 repeats the 12, and box 7 is 100 + 2 + 12 = 114.
        QStringList cajas;  // TxtMonto(0)..(7)
        // Code 2222 takes the value of box 3 and code 2239 that of box 7.
        double c2222, c2239;
    };
    const Case cases[] = {
        {"no rows: everything 0", {}, {"0", "0", "0", "0", "0", "0", "0", "0"}, 0, 0},
        {"every column: 65 % of 1 + 2 is 1.95, shown 2",
         {{1000, 10, 20, 1, 2, 5, 30, 40, 7}},
         {"1.000", "103", "12", "1.115", "100", "2", "12", "114"},
         1115,
         114},
        {"restitution credits of 10 over two rows: 6.5 rounds to 7",
         {{100, 0, 0, 4, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 6, 0, 0, 0, 0}},
         {"101", "10", "0", "111", "0", "7", "0", "7"},
         111,
         7},
        {"no withdrawals: the credits give nothing",
         {{0, 10, 20, 1, 2, 5, 30, 40, 7}},
         {"0", "0", "0", "0", "0", "0", "0", "0"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("DELETE FROM EDAXX WHERE IDU = 'X2'"));
        int n = 0;
        for (const auto& f : c.filas) {
            double m[9];
            std::copy(f.begin(), f.end(), m);
            // The row number is padded to '001'. The temporary byte array lives until the call
            // ends, so the pointer stays valid for it.
            guardarFila(QString::number(++n).rightJustified(3, u'0').toLatin1().constData(), "Alfa", m);
        }
        auto h = abrir();
        EXPECT_EQ(resumen(*h), c.cajas);
        // The stored rows give the same summary as the grid.
        const auto s = h->Calc2221();
        // Calc2221 runs before the save, so it works on the seeded rows. ValorMonto turns the
        // shown text back into a number, '1.115' into 1115.
        for (int k = 0; k < 8; ++k) EXPECT_EQ(s[size_t(k)], ValorMonto(c.cajas[k])) << "output " << k;
        clic(h->boton(QStringLiteral("Command1")));
        ASSERT_FALSE(h->isVisible());
        EXPECT_EQ(codigo(2222), c.c2222);
        EXPECT_EQ(codigo(2239), c.c2239);
        // Rows are kept even when the summary is all zero, as in the case without withdrawals.
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDAXX WHERE IDU = 'X2'")),
                  QStringList{QString::number(c.filas.size())});
    }
}

// A negative RENTAP turns the whole row absolute, OTRO1 included. In the second row OTRO1 is the
// one negative amount, so it stays negative and shows in parentheses.
TEST_F(Dbx254Test, RowsStoredNegativeLoadAsAbsoluteValuesWhenAWithdrawalOrCreditIs) {
    guardarFila("001", "Alfa", {100, -10, 0, 0, 0, -5, 0, 0, 0});
    guardarFila("002", "Beta", {100, 0, 0, 0, 0, -5, 0, 0, 0});
    auto h = abrir();
    auto& g = *h->GrPartic;
    EXPECT_EQ(g.TextMatrix(8, 4), "10");
    EXPECT_EQ(g.TextMatrix(8, 8), "5");
    EXPECT_EQ(g.TextMatrix(9, 8), "(5)") << "only OTRO1 negative keeps its sign";
    // The displayed signs count in the total: 5 from the first row and -5 from the second.
    EXPECT_EQ(h->Total[5]->Caption().trimmed(), "0");
    clic(h->boton(QStringLiteral("Command1")));
    // The save writes what the grid holds, so the first row loses its negative signs in the table
    // too.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, RENTAP, OTRO1 FROM EDAXX WHERE IDU = 'X2' ORDER BY NUMITEM")),
        (QStringList{"001|10|5", "002|0|-5"}));
}

TEST_F(Dbx254Test, TypedRowsSaveWithoutIncompleteOrMarkedRowsAndReload) {
    auto h = abrir();
    auto& g = *h->GrPartic;
    testsupport::FormDriver d(*h);
    // Row 8 complete; row 9 without a RUT; row 10 marked; row 11 complete.
    const char* const nombres[] = {"Alfa", "Beta", "Gama", "Delta"};
    const char* const ruts[] = {"12.345.678-5", "", "11.111.111-1", "22.222.222-2"};
    // Each name is typed in the current entry row, which adds the next one, so the rows must be
    // filled from 8 downwards.
    for (int i = 0; i < 4; ++i) {
        escribir(d, *h, 8 + i, 1, QString::fromLatin1(nombres[i]));
        if (*ruts[i]) escribir(d, *h, 8 + i, 2, QString::fromLatin1(ruts[i]));
        escribir(d, *h, 8 + i, 3, QStringLiteral("1000"));
    }
    EXPECT_EQ(g.TextMatrix(8, 3), "1.000");
    // A word in a checked amount column: the warning, the cell emptied, the totals go on.
    svc.expectMessage(platform::vbOK, QStringLiteral("El dato debe ser Numerico."));
    escribir(d, *h, 11, 3, QStringLiteral("abc"));
    EXPECT_EQ(g.TextMatrix(11, 3), "");
    // Delta's 1000 is gone with the refused word; Alfa, Beta and Gama remain. Beta counts here
    // although it has no RUT.
    EXPECT_EQ(h->Total[0]->Caption().trimmed(), "3.000");
    // Columns 9 and 11 take any key, but a word is no amount: the cell keeps what it held, with a beep.
    const int beeps = svc.beeps();
    escribir(d, *h, 11, 9, QStringLiteral("xy"));
    EXPECT_EQ(g.TextMatrix(11, 9), "");
    EXPECT_EQ(svc.beeps(), beeps + 1);
    escribir(d, *h, 11, 4, QStringLiteral("3"));
    escribir(d, *h, 8, 6, QStringLiteral("20"));
    IrACeldaGrilla(g, 10, h->columnaMarca());
    platform::forms::raiseEvent(g.DblClick);
    ASSERT_TRUE(h->filaMarcada(10));
    // Marking Gama takes out its 1000. Beta still counts in the grid total but is not saved, which
    // is why code 2222 below starts from 1000 and not 2000.
    EXPECT_EQ(h->Total[0]->Caption().trimmed(), "2.000");
    EXPECT_TRUE(testsupport::grabToPng(*h, attributed_test::pngPath(QStringLiteral("Dbx254"))));
    clic(h->boton(QStringLiteral("Command1")));
    ASSERT_FALSE(h->isVisible());
    // Numbers follow the grid position, row 8 being 001, so the two rows left out leave a gap:
    // Delta in row 11 is 004. Its emptied withdrawal is stored as 0.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, RENTAC, RENTAP, MONCREDISD, OTRO2, CODIGOF22 "
                             "FROM EDAXX WHERE IDU = 'X2' ORDER BY NUMITEM")),
        (QStringList{"001|Alfa|123456785|1000|0|20|0|XXX2", "004|Delta|222222222|0|3|0|0|XXX2"}));
    EXPECT_EQ(codigo(2222), 1000 + 3 + 20);
    // Delta's credit of 3 plus 65 % of the 20 in Alfa's MONCREDISD, which is 13.
    EXPECT_EQ(codigo(2239), 3 + 13);

    auto otra = abrir();
    // Eight rows above the data, two companies and the entry row. Loading closes the numbering
    // gap, so Delta moves from row 11 to row 9.
    EXPECT_EQ(otra->GrPartic->Rows(), 11);
    EXPECT_EQ(otra->GrPartic->TextMatrix(9, 1), "Delta");
    EXPECT_EQ(otra->GrPartic->TextMatrix(9, 2), "22.222.222-2");
    EXPECT_EQ(resumen(*otra), (QStringList{"1.000", "23", "0", "1.023", "3", "13", "0", "16"}));
    otra->Unload();
}

// The unchecked columns 9 and 11 never store text that is not an amount over the stored one; a sixteenth
// digit is refused as it is typed, in a box's words, and the fifteen before it are the amount.
TEST_F(Dbx254Test, TextThatIsNotAnAmountKeepsTheStoredAmountOfTheUncheckedColumns) {
    // celda is what the grid shows after the accept; guardado is OTRO2 and OTRO4 as stored, the
    // fields behind columns 9 and 11.
    struct Caso {
        const char* texto;
        const char* celda;
        const char* guardado;
        bool largo;  // the sixteenth digit refused as too long, said
    };
    // 1e309 has the form of a number but exceeds the range of a double, so it must be refused like
    // a word.
    const Caso casos[] = {
        {"abc", "100", "100|100", false},
        {"1e309", "100", "100|100", false},
        {"1234567890123456", "123456789012345", "123456789012345|123456789012345", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        execSql(db(), QStringLiteral("DELETE FROM EDAXX WHERE IDU = 'X2'"));
        guardarFila("001", "Alfa", {1000, 0, 0, 0, 0, 0, 100, 0, 100});
        auto h = abrir();
        testsupport::FormDriver d(*h);
        for (int col : {9, 11}) {
            // Expected once per column, since both are typed in the same open sheet.
            if (c.largo) svc.expectMessage(platform::vbOK, mensajeNumeroLargo());
            escribir(d, *h, 8, col, QString::fromLatin1(c.texto));
            EXPECT_EQ(h->GrPartic->TextMatrix(8, col), c.celda) << "column " << col;
        }
        clic(h->boton(QStringLiteral("Command1")));
        ASSERT_FALSE(h->isVisible());
        EXPECT_EQ(filas(QStringLiteral("SELECT OTRO2, OTRO4 FROM EDAXX WHERE IDU = 'X2'")),
                  QStringList{c.guardado});
    }
}

TEST_F(Dbx254Test, CancelStoresNothing) {
    guardarFila("001", "Alfa", {100, 0, 0, 0, 0, 0, 0, 0, 0});
    auto h = abrir();
    testsupport::FormDriver d(*h);
    // The 5 is accepted into the grid first, so the 100 found afterwards shows that accepting a
    // cell does not write to the table.
    escribir(d, *h, 8, 3, QStringLiteral("5"));
    clic(h->boton(QStringLiteral("Command2")));
    ASSERT_FALSE(h->isVisible());
    EXPECT_EQ(filas(QStringLiteral("SELECT RENTAC FROM EDAXX WHERE IDU = 'X2'")), QStringList{"100"});
    EXPECT_EQ(codigo(2222), 0);
}

// Needs no database or window, hence no fixture: it checks that registration makes the name known.
TEST(Dbx254Registro, OpensByItsFormName) {
    worksheets::registrarHojasRentasAtribuidas();
    EXPECT_TRUE(pages::hojaRegistrada(QStringLiteral("Dbx254")));
}

}  // namespace dbx254_test
