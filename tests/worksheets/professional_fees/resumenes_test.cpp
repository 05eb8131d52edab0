// The two summaries of the fee rows: the certificates list of a variant (payer found or not, a row
// not historic added as stored) and the month table (receipts only, in "Actualizados" only the historic
// rows readjusted, two rows in one month, the variant list fixed or free by the opener's kind).
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>
#include <iterator>

#include "HonorariosFixture.h"
#include "platform/forms/FlexGrid.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx086.h"
#include "worksheets/professional_fees/Dbx089.h"

namespace resumenes_test {

using namespace professional_fees_test;
using namespace worksheets;

using Resumenes = HonorariosTest;

// Three rows tell the rules apart: one of variant 2 whose payer is found, one of variant 2 whose
// payer is not, and one of variant 1 that must stay out.
TEST_F(Resumenes, CertificatesOfAVariant) {
    // Payers of variant 2 are looked up under 'EMP6', while those of variant 1 sit under 'EMP5',
    // as the long-names test stores them. Under the other key, item 004 would not find its name.
    sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) VALUES ('EMP6', '004', "
                       "'Directorio', '123456785')"));
    fila("2", "004", "A", 1000, 100);
    fila("2", "009", "H", 10, 1);
    // Large on purpose: if the variant filter let this row in, both totals below would be far off.
    fila("1", "001", "H", 50000, 5000);
    Dbx086 h;
    h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("2")}});
    h.Show();
    EXPECT_EQ(h.TCer->Caption(), QStringLiteral("Otras Rentas de 2a. Categoría"));
    // Two listed rows make four grid rows: the heading at row 0 comes before them and one more row
    // follows them.
    ASSERT_EQ(h.GrPartic->Rows(), 4);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), QStringLiteral("12.345.678-5"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), QStringLiteral("Directorio"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), QStringLiteral("12.000")) << "not historic: added as stored";
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), QStringLiteral("1.200"));
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 2), QStringLiteral("Boletas Sin Retención")) << "payer missing";
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 4), QStringLiteral("126")) << "historic: 6 × 11 + 6 × 10";
    EXPECT_EQ(h.TotHon->Caption(), QStringLiteral("12.126 "));
    // 12 × 100 from the row added as stored plus 12 × 1 from the historic one gives 1.212.
    EXPECT_EQ(h.TotImp->Caption(), QStringLiteral("1.212 ")) << "1 × 1.1 rounds to 1";
}

// A payer's name is drawn whole in its column, however long the payer list lets it be (25
// characters): condensed where it is wider than the column, a short one in the grid's own font. Two
// payers whose names began alike read as one when the column cut them.
TEST_F(Resumenes, CertificatesShowEachPayersNameWhole) {
    const char* const nombres[] = {
        "Directorio",
        "SOCIEDAD DE PROFESIONALES",
        "Comercializadora del Sur L",
        "WWWWWWWWWWWWWWWWWWWWWWWWW",
    };
    int item = 1;
    for (const char* nombre : nombres) {
        // Items are numbered 001, 002 and so on in array order, because the loop below expects
        // grid row r to hold nombres[r - 1].
        const QString numItem = QStringLiteral("%1").arg(item++, 3, 10, QLatin1Char('0'));
        testsupport::execSql(
            db(),
            QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) VALUES "
                           "('EMP5', ?, ?, '123456785')"),
            {numItem, QString::fromLatin1(nombre)});
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // only during the call.
        fila("1", numItem.toLatin1().constData(), "A", 1000, 100);
    }
    Dbx086 h;
    h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("1")}});
    h.Show();
    h.grab().save(pngPath(QStringLiteral("dbx086_nombres_largos")));
    platform::forms::FlexGrid& g = *h.GrPartic;
    // The reference font for deciding whether a name was condensed.
    const QFont grilla = g.viewport()->font();
    for (int r = 1; r <= int(std::size(nombres)); ++r) {
        const QString nombre = g.TextMatrix(r, 2);
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_EQ(nombre, QString::fromLatin1(nombres[r - 1]));
        const QFont f = g.fuenteCelda(r, 2);
        // Measured with the cell's own font, which may differ from the grid's. A fractional width
        // is rounded up, so 120.2 needs 121 pixels.
        EXPECT_LE(std::ceil(QFontMetricsF(f).horizontalAdvance(nombre)), g.anchoTextoCelda(2));
        // The extra pixel leaves the borderline out: in a column of 100, a name 99 wide must keep
        // the grid's font, while one exactly 100 wide may have either.
        if (std::ceil(QFontMetricsF(grilla).horizontalAdvance(nombre)) + 1 <= g.anchoTextoCelda(2)) {
            EXPECT_EQ(f, grilla) << "a name that fits keeps the grid's font";
        }
    }
    h.Unload();
}

// The list opens with its first row current on a cell shown (its item number's column is hidden), and
// the arrows move from there.
TEST_F(Resumenes, CertificatesOpenOnTheFirstRowShown) {
    fila("1", "001", "A", 1000, 100);
    fila("1", "002", "A", 2000, 200);
    Dbx086 h;
    h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("1")}});
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(h.GrPartic->ColWidth(0), 0) << "the item number is hidden";
    EXPECT_EQ(h.ActiveControl(), h.GrPartic);
    EXPECT_EQ(h.GrPartic->Row(), 1);
    EXPECT_EQ(h.GrPartic->Col(), 1);
    d.key(Qt::Key_Down);
    EXPECT_EQ(h.GrPartic->Row(), 2);
    d.key(Qt::Key_Up);
    EXPECT_EQ(h.GrPartic->Row(), 1);
    EXPECT_EQ(h.GrPartic->Col(), 1);
    h.Unload();
}

// Each case fills an emptied table and checks January, where the factor is 1.1, and the year's
// gross. Six months carry that factor and the other six 1.0.
TEST_F(Resumenes, MonthTable) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the lambdas in the table need no capture to insert
        // rows.
        std::function<void(Resumenes&)> filas;
        bool actualizados;
        double conBru, conRet, sinBru;  // January
        const char* totBru;
    };
    const Case cases[] = {
        {"receipts only", [](Resumenes& t) { t.fila("1", "000", "H", 1000, 0); }, false, 0, 0, 1000, "12.000 "},
        {"a row already readjusted is shown as stored in Actualizados",
         [](Resumenes& t) { t.fila("1", "001", "A", 1000, 100); }, true, 1000, 100, 0, "12.000 "},
        {"a historic and a readjusted row in one month: only the historic one readjusted",
         [](Resumenes& t) {
             // January gross is 5 × 1.1 = 5.5, rounded to 6, plus 1000 as stored; the tax is 1.1,
             // rounded to 1, plus 100. The year is 6 × 1006 + 6 × 1005 = 12.066.
             t.fila("1", "001", "H", 5, 1);
             t.fila("1", "002", "A", 1000, 100);
         },
         true, 1006, 101, 0, "12.066 "},
        {"a readjusted receipts row is shown as stored", [](Resumenes& t) { t.fila("1", "000", "A", 1000, 0); },
         true, 0, 0, 1000, "12.000 "},
        {"two rows in one month add, each readjusted first",
         [](Resumenes& t) {
             // Rounding comes before adding: 6 + 6 = 12, whereas readjusting the sum would give 10
             // × 1.1 = 11. The year is 6 × 12 + 6 × 10 = 132.
             t.fila("1", "001", "H", 5, 1);
             t.fila("1", "002", "H", 5, 1);
         },
         true, 12, 2, 0, "132 "},
        {"other variant rows stay out", [](Resumenes& t) { t.fila("2", "001", "H", 1000, 100); }, false, 0, 0, 0,
         "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so rows left from the case before would add to this one's
        // sums.
        sql(QStringLiteral("DELETE FROM EDA11"));
        c.filas(*this);
        Dbx089 h;
        // Kind 3 leaves the variant list free, starting at index 0, which is variant 1.
        h.setPropiedades({{QStringLiteral("Tipo"), 3}});
        h.Show();
        EXPECT_TRUE(h.Values->Enabled());
        EXPECT_EQ(h.Values->ListIndex(), 0);
        // The form opens on the historic amounts; index 1 of this list switches to the readjusted
        // ones.
        if (c.actualizados) {
            testsupport::FormDriver d(h);
            d.select(*h.HistAct, 1);
        }
        // The first argument is the table's column and the second the month counted from 0.
        // Columns 4 and 5 are the row's total gross and total tax, and receipts add nothing to the
        // tax.
        EXPECT_EQ(h.mes(1, 0), c.conBru);
        EXPECT_EQ(h.mes(2, 0), c.conRet);
        EXPECT_EQ(h.mes(3, 0), c.sinBru);
        EXPECT_EQ(h.mes(4, 0), c.conBru + c.sinBru);
        EXPECT_EQ(h.mes(5, 0), c.conRet);
        EXPECT_EQ(h.TotBru->Caption(), QString::fromLatin1(c.totBru));
        h.Unload();
    }
}

TEST_F(Resumenes, VariantListByTheOpenersKind) {
    // The amounts differ between variants so that a total shows which one is listed: 12 × 1000 =
    // 12.000 or 12 × 300 = 3.600.
    fila("1", "001", "H", 1000, 100);
    fila("2", "001", "H", 300, 30);
    Dbx089 fijo;
    fijo.setPropiedades({{QStringLiteral("Tipo"), 1}});
    fijo.Show();
    EXPECT_EQ(fijo.Caption(), QStringLiteral("Resumen de Rentas Profesionales"));
    EXPECT_FALSE(fijo.Values->Enabled());
    EXPECT_EQ(fijo.TotConBru->Caption(), QStringLiteral("12.000 "));
    fijo.Unload();

    // From the fees worksheet: the other income may be chosen; historic again reloads.
    Dbx017 fees;
    fees.Show();
    // Registered before the click at the end, since that click is what opens the summary and runs
    // these checks.
    svc.expectModal<Dbx089>([](Dbx089& h) {
        EXPECT_EQ(h.Caption(), QStringLiteral("Resumen de Rentas Profesionales y Otras Rentas de 2a. Categoría"));
        testsupport::FormDriver d(h);
        d.select(*h.Values, 1);
        EXPECT_EQ(h.TotConBru->Caption(), QStringLiteral("3.600 "));
        EXPECT_EQ(h.TotConRet->Caption(), QStringLiteral("360 "));
        EXPECT_EQ(h.TotSinBru->Caption(), QStringLiteral("0 "));
        d.select(*h.HistAct, 1);
        EXPECT_EQ(h.TotConBru->Caption(), QStringLiteral("3.780 ")) << "330 × 6 + 300 × 6";
        // Going back must bring the stored sums again, 12 × 30 = 360, and not keep the readjusted
        // ones.
        d.select(*h.HistAct, 0);
        EXPECT_EQ(h.TotRet->Caption(), QStringLiteral("360 "));
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx089"))));
        h.pulsar(QStringLiteral("Cancel"));
    });
    clic(fees.Resumen);
}

}  // namespace resumenes_test
