// The withdrawals taxed under article 14 D n°1 letter c (Dbx265) and the single 40 % tax worksheet
// over two tabs (Dbx275): summaries, the rows each writes, the 25 % rule and the codes stored.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "OtrosImpuestosFixture.h"
#include "common/Grid.h"
#include "platform/forms/Control.h"
#include "platform/forms/FlexGrid.h"
#include "engine/ImpuestosUnicos.h"
#include "pages/Recalculo.h"
#include "worksheets/other_taxes/Dbx265.h"
#include "worksheets/other_taxes/Dbx275.h"

namespace sole_tax_40_test {

using namespace other_taxes_test;
using namespace worksheets;

// Fills the grids cell by cell through the keyboard, compares the summary boxes, then closes the
// worksheet and reads the rows back from EDAXX together with the details and codes. Dbx265 keeps
// its rows under RD; Dbx275 keeps those of its two tabs under 57 and 58 and feeds codes 1045 to
// 1047 from both. The summaries on screen and the stored sums can differ, because a row without
// RUT counts only on screen. Other tests cover refusal by the 25 % rule and a write that fails
// halfway.
class Unico40 : public OtrosImpuestos {
protected:
    // Gives one string per row, its fields joined by a bar, in item order. The casts drop decimals
    // so that amounts compare as plain whole numbers.
    QStringList filas(const char* idu) const {
        return testsupport::rowsSql(
            db(),
            QStringLiteral(
                "SELECT NUMITEM, NOMBRELA, RUT, CAST(RENTAC AS INTEGER), CAST(MONCREDI AS INTEGER), "
                "CAST(OTRO3 AS INTEGER), CODIGOF22 FROM EDAXX "
                "WHERE IDU = ? ORDER BY NUMITEM"),
            {QString::fromLatin1(idu)});
    }
    // Types a row of a grid from its first cell, Enter after each cell.
    static void fila(testsupport::FormDriver& d, Grilla& g, int r,
                     std::initializer_list<const char*> celdas) {
        // The cell is chosen before typing starts, and each Enter moves on to the next one. Cells
        // beyond the end of the list keep what they had.
        IrACeldaGrilla(*g.GrPartic, r, 1);
        d.focus(*g.GrPartic);
        for (const char* t : celdas) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
    }
    static QStringList resumen(const std::vector<platform::forms::TextBox*>& cajas) {
        QStringList l;
        for (auto* c : cajas) l << c->Text();
        return l;
    }
};

// Columns: name, RUT, withdrawals, four credit columns, the 8 % credit.
TEST_F(Unico40, Dbx265SummaryAndRows) {
    Dbx265 h;
    h.Show();
    testsupport::FormDriver d(h);
    Grilla& g = h.grillaUnica();
    // Row 8 is the first data row. Credits are 100,000 + 50,000 = 150,000, the base is 1,000,000 +
    // 150,000 = 1,150,000, its 40 % is 460,000, and less the credits 310,000 is due. The last box
    // shows that without separators.
    fila(d, g, 8, {"Alfa", "12.345.678-5", "1000000", "100000", "0", "0", "0", "50000"});
    std::vector<platform::forms::TextBox*> cajas;
    for (int i = 0; i < 6; ++i) cajas.push_back(h.TxtMonto(i));
    EXPECT_EQ(resumen(cajas),
              (QStringList{"1.000.000", "150.000", "1.150.000", "460.000", "150.000", "310000"}));
    fila(d, g, 9, {"Sin RUT", "", "5000"});
    fila(d, g, 10, {"Beta", "11.111.111-1", "7000"});
    // A double click in the mark column leaves the row out of the save. Item numbers follow the
    // position in the grid, so row 10 is still stored as 003.
    testsupport::doubleClickCell(d, *h.GrPartic, 9, h.columnaMarca());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx265"))));
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(filas("RD"),
              (QStringList{"001|Alfa|123456785|1000000|100000|50000|113", "003|Beta|111111111|7000|0|0|113"}))
        << "the marked row leaves a gap";
}

// A header title in a row of one line shows whole across its cell (its run of equal titles): its words
// wrapped there would show half of them.
TEST_F(Unico40, Dbx265HeaderTitlesShowWhole) {
    Dbx265 h;
    h.Show();
    const platform::forms::FlexGrid& t = *h.grillaUnica().GrParticTit;
    const QFontMetricsF medida(t.viewport()->font());
    int vistos = 0;
    // The inner loop goes by runs, not columns: fin ends just past the cells sharing the title,
    // and the next run starts there.
    for (int r = 0; r < t.FixedRows(); ++r)
        for (int c = t.FixedCols(), fin = c; c < t.Cols(); c = fin) {
            const QString titulo = t.TextMatrix(r, c);
            int ancho = 0, alto = 0;
            for (fin = c; fin < t.Cols() && (fin == c || t.TextMatrix(r, fin) == titulo); ++fin)
                ancho += platform::forms::toPixels(t.ColWidth(fin));
            // The run's width is reduced once by the margins of its first cell, leaving the room
            // its text has.
            ancho -= platform::forms::toPixels(t.ColWidth(c)) - t.anchoTextoCelda(c);
            // Blank titles are skipped, and so is a title continued from the row above, which was
            // measured at its top row.
            if (titulo.trimmed().isEmpty() || (r > 0 && t.TextMatrix(r - 1, c) == titulo)) continue;
            for (int k = r; k < t.FixedRows() && t.TextMatrix(k, c) == titulo; ++k)
                alto += platform::forms::toPixels(t.RowHeight(k));
            // With room for two lines the title may wrap, so its width isn't checked.
            if (alto >= 2 * medida.lineSpacing()) continue;
            ++vistos;
            EXPECT_LE(medida.horizontalAdvance(titulo), ancho) << "row " << r << ", column " << c << ": "
                                                                << titulo.toStdString();
        }
    // Without this the test would pass even if no title had been measured.
    EXPECT_GT(vistos, 5);
}

TEST_F(Unico40, Dbx265ZeroOrNegativeWithdrawalsGiveZeros) {
    struct Case {
        const char* name;
        const char* retiros;
    };
    // Both cases carry a credit of 100,000. With no withdrawal it must not reach any of the six
    // boxes, not even the sum of credits.
    const Case cases[] = {{"zero", "0"}, {"credits alone", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx265 h;
        h.Show();
        testsupport::FormDriver d(h);
        fila(d, h.grillaUnica(), 8, {"Alfa", "12.345.678-5", c.retiros, "100000"});
        for (int i = 0; i < 6; ++i) EXPECT_EQ(h.TxtMonto(i)->Text(), "0") << i;
        h.Unload();
    }
}

TEST_F(Unico40, Dbx275NeverAcceptedLeavesTheCodesAtZero) {
    // The codes start at 9, so the zeros must have been written by the recalculation.
    guardar({{1045, 9}, {1046, 9}, {1047, 9}});
    svc.answerAllMessages(platform::vbOK);
    pages::recalcular(true, false);
    EXPECT_EQ(codigo(1045), 0);
    EXPECT_EQ(codigo(1046), 0);
    EXPECT_EQ(codigo(1047), 0);
}

TEST_F(Unico40, Dbx275EmptyAcceptStoresZeros) {
    // A row and a base left from before: accepting must replace them, not just add nothing.
    sql(QStringLiteral(
        "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC) VALUES ('57', '002', 'Vieja', 5)"));
    detalle("RET_BASE", 7, "99");
    Dbx275 h;
    h.Show();
    testsupport::FormDriver d(h);
    testsupport::doubleClickCell(d, *h.rentas().GrPartic, 2, h.rentas().columnaMarca());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(filas("57").isEmpty());
    EXPECT_EQ(detalle("RET_BASE", 7), "0");
    EXPECT_EQ(codigo(1045), 0);
}

TEST_F(Unico40, Dbx275TwentyFivePercentRule) {
    struct Case {
        const char* name;
        const char *con, *sin, *ipe;
        bool marcada;
        bool refusa;
    };
    // The limit is 25 % of 1,000,000, that is 250,000. 200,000 + 60,000 = 260,000 is refused and
    // 200,000 + 50,000 is accepted, since only a larger sum breaks the rule.
    const Case cases[] = {
        {"200,000 and 60,000 pass 25 %", "200000", "60000", "0", false, true},
        {"200,000 and 50,000 equal it", "200000", "50000", "0", false, false},
        {"the IPE credit does not count", "0", "0", "900000", false, false},
        {"a marked row is not checked", "200000", "60000", "0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves its row in the table, and the count below must see only the
        // current one.
        sql(QStringLiteral("DELETE FROM EDAXX"));
        Dbx275 h;
        h.Show();
        testsupport::FormDriver d(h);
        Grilla& g = h.rentas();
        fila(d, g, 2, {"Alfa", "12.345.678-5", "1000000"});
        EXPECT_EQ(g.GrPartic->TextMatrix(2, 4), "250.000") << "the income proposes its credit";
        // Goes back to the proposed credit so that the case's three amounts replace it and fill
        // the cells after it.
        IrACeldaGrilla(*g.GrPartic, 2, 4);
        d.focus(*g.GrPartic);
        for (const char* t : {c.con, c.sin, c.ipe}) {
            d.typeText(QString::fromLatin1(t));
            d.pressEnter();
        }
        if (c.marcada) testsupport::doubleClickCell(d, *g.GrPartic, 2, g.columnaMarca());
        // The message counts rows from 1 after the headers, so grid row 2 is its row 1.
        if (c.refusa)
            svc.expectMessage(platform::vbOK,
                              QStringLiteral("la suma de los montos con y sin devolucion de la fila 1 "
                                             "es mayor al 25 % del monto renta atribuida"));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.isVisible(), c.refusa);
        EXPECT_EQ(filas("57").size(), c.refusa || c.marcada ? 0 : 1);
        if (c.refusa) {
            EXPECT_EQ(svc.messages().back().title, "Validación");
            // The refused case is first in the table, so no earlier accept has written this
            // detail.
            EXPECT_EQ(detalle("RENTA_BASE", 7), "0");
        }
        // A refused worksheet is still open and has to be closed before the next one is built.
        h.Unload();
    }
}

TEST_F(Unico40, Dbx275BothTabsGiveTheCodes) {
    Dbx275 h;
    h.Show();
    testsupport::FormDriver d(h);
    // 40 % of 1,234,567 is 493,826.8, rounded to 493,827; less the credit of 100,000 typed below
    // it leaves 393,827.
    fila(d, h.rentas(), 2, {"Alfa", "12.345.678-5", "1234567"});
    IrACeldaGrilla(*h.rentas().GrPartic, 2, 4);
    d.focus(*h.rentas().GrPartic);
    for (const char* t : {"100000", "0"}) {
        d.typeText(QString::fromLatin1(t));
        d.pressEnter();
    }
    EXPECT_EQ(h.Text1(1)->Text(), "493827") << "the tax without separators";
    EXPECT_EQ(h.Text1(3)->Text(), "393.827");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx275_rentas"))));
    // The second tab: a row without RUT is not written nor summed.
    h.tabs->seleccionar(1);
    fila(d, h.retiros(), 8, {"Beta", "11.111.111-1", "1000000", "100000", "0", "0", "0", "50000"});
    fila(d, h.retiros(), 9, {"Sin RUT", "", "777"});
    // On screen the base is 1,000,777 + 150,000 = 1,150,777, its 40 % rounds to 460,311, and less
    // 150,000 that is 310,311. Without the 777 the stored sum is 310,000.
    EXPECT_EQ(h.Text1(9)->Text(), "310.311") << "the screen's totals count the row without RUT";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx275_retiros"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("RET_MONTORETIRO", 7), "1000000");
    EXPECT_EQ(detalle("RET_NETOPAGAR", 7), "310000") << "only the rows written are summed";
    EXPECT_EQ(detalle("RENTA_NETOPAGAR", 7), "393827");
    // Each code adds both tabs: the bases, with the withdrawals increased by their credits, then
    // the credits, then the net tax.
    EXPECT_EQ(codigo(1045), 1234567 + 1150000);
    EXPECT_EQ(codigo(1046), 100000 + 150000);
    EXPECT_EQ(codigo(1047), 393827 + 310000);
    EXPECT_EQ(filas("58"), QStringList{"001|Beta|111111111|1000000|100000|50000|113"});
}

TEST_F(Unico40, Dbx275AFailingWriteKeepsBothTabsRows) {
    sql(
        QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC) VALUES "
                       "('57', '002', 'Alfa', '123456785', 100), ('58', '001', 'Beta', '111111111', 200)"));
    // In SQLite, ABORT undoes only the failing statement and leaves an open transaction open. Rows
    // deleted or inserted before it come back only if the worksheet rolls back the whole save.
    sql(
        QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EDAXX WHEN NEW.NOMBRELA = 'Gama' "
                       "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    const QStringList antes57 = filas("57"), antes58 = filas("58");
    Dbx275 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.tabs->seleccionar(1);
    // The failing row is on the second tab, yet the first tab's rows must survive as well.
    fila(d, h.retiros(), 9, {"Gama", "12.345.678-5", "300"});
    svc.expectMessage(platform::vbOK, QStringLiteral("falla inyectada"));
    clic(h.boton(QStringLiteral("Ok")));
    // The worksheet stays open after the failure, so what was typed isn't lost.
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(filas("57"), antes57);
    EXPECT_EQ(filas("58"), antes58);
    EXPECT_EQ(detalle("RENTA_BASE", 7), "0");
    h.Unload();
}

}  // namespace sole_tax_40_test
