/*
 * Opens windows that show several grids at once and checks that a grid keeps its own pending edit,
 * total and rows. Typed text stays pending in a cell until the grid's Tick accepts it or its X
 * brings the old value back. The window's Ok button, or guardarGrilla for a single grid, accepts
 * what is pending and writes the rows to EDAXX. The tests read that table back by SQL to compare
 * what was stored.
 */
#include <gtest/gtest.h>

#include "ShapeWindows.h"
#include "common/Grid.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace visible_grids_test {

using namespace wf_shapes;
using testsupport::execSql;
using testsupport::rowsSql;

// Covers the IDU values '81' to '86', which the six grids of Dbx281 load and save; the '33' row is
// outside it. Ordering by both keys lets whole lists be compared, a row being read as its columns
// joined by '|'.
const char* const kSelect =
    "SELECT IDU, NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU BETWEEN '81' AND '86' ORDER BY IDU, "
    "NUMITEM";

class VisibleGrids : public ::testing::Test {
protected:
    // Grids 1, 3 and 4 of Dbx281 find no rows here and start empty, which leaves them free for new
    // entries. The '33' row is for Dbx133.
    void SetUp() override {
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, MONCREDI) VALUES "
                                            "('81', '001', 'Casa', 1000), ('81', '002', 'Sitio', 2000), "
                                            "('83', '001', 'Parcela', 300), ('86', '001', 'Bodega', 9), "
                                            "('33', '001', 'Banco A', 70)"));
    }
    // Types into a cell of one grid without accepting it.
    void teclear(testsupport::FormDriver& d, Grilla& g, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*g.GrPartic, fila, col);
        d.focus(*g.GrPartic);
        d.typeText(texto);
    }
    void escribir(testsupport::FormDriver& d, Grilla& g, int fila, int col, const QString& texto) {
        teclear(d, g, fila, col, texto);
        wf_test::clic(g.Tick);
    }
    testsupport::F22Fixture f;
};

TEST_F(VisibleGrids, EachGridIsTypedAcceptedAndTotalledOnItsOwn) {
    Dbx281 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(h.cantidadGrillas(), 6);
    struct Case {
        int grilla;
        int filas;
        const char* primerNombre;
        const char* total;
    };
    const Case cargadas[] = {{0, 2, "Casa", "3.000 "}, {1, 0, "", "0 "}, {2, 1, "Parcela", "300 "},
                             {3, 0, "", "0 "},         {4, 0, "", "0 "}, {5, 1, "Bodega", "9 "}};
    for (const Case& c : cargadas) {
        SCOPED_TRACE(c.grilla);
        Grilla& g = h.grilla(c.grilla);
        EXPECT_TRUE(g.GrPartic->isVisible() && g.GEdit->isVisible() && g.Tick->isVisible() &&
                    g.X->isVisible());
        // The heading row, the loaded rows and a blank one for a new entry: grid 0 has 1 + 2 + 1 =
        // 4. In an empty grid row 1 is that blank row, so its name reads as "".
        EXPECT_EQ(g.GrPartic->Rows(), 1 + c.filas + 1);
        EXPECT_EQ(g.GrPartic->TextMatrix(1, 1), c.primerNombre);
        EXPECT_EQ(g.Total[0]->Caption(), c.total);
    }
    Grilla& a = h.grilla(1);
    Grilla& b = h.grilla(4);
    // A cell pending in one grid while another grid is typed and accepted: each keeps its own state.
    teclear(d, a, 1, 2, QStringLiteral("400"));
    EXPECT_TRUE(a.Tick->isEnabled());
    escribir(d, b, 1, 1, QStringLiteral("Local"));
    escribir(d, b, 1, 2, QStringLiteral("250"));
    EXPECT_TRUE(a.Tick->isEnabled()) << "the other grid's edit is still pending";
    EXPECT_FALSE(b.Tick->isEnabled());
    EXPECT_EQ(b.Total[0]->Caption(), "250 ");
    EXPECT_EQ(a.Total[0]->Caption(), "400 ") << "a total follows its own grid's cell as typed";
    EXPECT_EQ(b.estado.Columna, 2);
    wf_test::clic(a.Tick);
    EXPECT_EQ(a.Total[0]->Caption(), "400 ");
    EXPECT_EQ(h.grilla(0).Total[0]->Caption(), "3.000 ");
    // Cancel restores only its own grid's cell.
    teclear(d, a, 1, 2, QStringLiteral("9"));
    teclear(d, b, 1, 2, QStringLiteral("7"));
    // Both cells are pending here. The X of a brings back 400, the amount accepted before, and
    // leaves the 7 in b to be accepted on its own.
    wf_test::clic(a.X);
    EXPECT_EQ(a.GrPartic->TextMatrix(1, 2), "400");
    EXPECT_TRUE(b.Tick->isEnabled());
    wf_test::clic(b.Tick);
    EXPECT_EQ(b.Total[0]->Caption(), "7 ");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx281"))));
}

TEST_F(VisibleGrids, ASaveWritesEveryGridInOneTransactionAndAFailureKeepsThemAll) {
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    struct Case {
        const char* name;
        bool grabarResponde;
        bool filaRechazada;
        QStringList esperado;
    };
    // The failing cases come first because they leave the table as SetUp filled it; the saving
    // case changes it and must stay last.
    const Case cases[] = {
        {"the worksheet's own step fails", false, false, antes},
        {"a row of the last grid is refused before anything is written", true, true, antes},
        {"saved",
         true,
         false,
         {"81|001|Casa|1000", "81|002|Sitio|2000", "82|001|Nuevo|500", "83|001|Parcela|300",
          "86|001|Bodega|77"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx281 h;
        h.Show();
        testsupport::FormDriver d(h);
        escribir(d, h.grilla(1), 1, 1, QStringLiteral("Nuevo"));
        escribir(d, h.grilla(1), 1, 2, QStringLiteral("500"));
        // The last grid's amount is left pending: the button accepts it first.
        teclear(d, h.grilla(5), 1, 2, QStringLiteral("77"));
        if (c.filaRechazada) {
            // A name of 101 characters makes the save refuse the row. It is set straight in the
            // grid, past the typing, and the answer is prepared before the click because the
            // refusal shows a message.
            h.grilla(5).GrPartic->setTextMatrix(1, 1, QString(101, u'x'));
            f.services.answerAllMessages(platform::vbOK);
        }
        h.grabarResponde = c.grabarResponde;
        wf_test::clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), c.esperado);
        const bool guardada = c.grabarResponde && !c.filaRechazada;
        EXPECT_EQ(h.Visible(), !guardada) << "a failure keeps the window open";
        if (!guardada) {
            EXPECT_EQ(h.grilla(1).GrPartic->TextMatrix(1, 1), "Nuevo") << "the typed rows stay";
            EXPECT_EQ(h.grilla(5).GrPartic->TextMatrix(1, 2), "77");
        }
    }
}

TEST_F(VisibleGrids, TwoGridsSideBySide) {
    Dbx133 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(h.cantidadGrillas(), 2);
    EXPECT_EQ(h.grilla(0).Total[0]->Caption(), "70 ");
    escribir(d, h.grilla(1), 1, 1, QStringLiteral("Banco B"));
    escribir(d, h.grilla(1), 1, 2, QStringLiteral("30"));
    // A mark in the first grid leaves its row out of the save.
    testsupport::doubleClickCell(d, *h.grilla(0).GrPartic, 1, h.grilla(0).columnaMarca());
    EXPECT_EQ(h.grilla(0).Total[0]->Caption(), "0 ");
    EXPECT_EQ(h.grilla(1).Total[0]->Caption(), "30 ");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx133"))));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    // The row of '33' is gone from the table, not just left unchanged: a save drops a marked row
    // that was stored before. The new row of the second grid gets '34' and the item number 001.
    EXPECT_EQ(
        rowsSql(f.f22Path(), QStringLiteral("SELECT IDU, NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU IN "
                                            "('33', '34') ORDER BY IDU, NUMITEM")),
        QStringList{QStringLiteral("34|001|Banco B|30")});
}

// A group's own save: its grid alone, in a transaction of its own; the other grids and the
// worksheet's own writes wait for their saves.
TEST_F(VisibleGrids, OneGridSavedAlone) {
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    QStringList guardado = antes;
    // Position 2 is after the two rows of '81', where the query's order puts '82'.
    guardado.insert(2, QStringLiteral("82|001|Nuevo|500"));
    struct Case {
        const char* name;
        int filaRechazada;  // the grid whose row is refused (-1 none)
        bool guarda;
    };
    const Case cases[] = {
        {"saved alone, its pending cell accepted first", -1, true},
        {"a refused row of its grid stops it before anything is written", 1, false},
        {"a refused row of another grid does not concern it", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that saved leaves its '82' row behind. It is removed before the window is made,
        // so grid 1 starts empty again.
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX WHERE IDU = '82'"));
        Dbx281 h;
        h.Show();
        testsupport::FormDriver d(h);
        h.grabarResponde = false;  // the worksheet's own step is not part of a grid's save
        escribir(d, h.grilla(1), 1, 1, QStringLiteral("Nuevo"));
        teclear(d, h.grilla(1), 1, 2, QStringLiteral("500"));
        teclear(d, h.grilla(5), 1, 2, QStringLiteral("77"));
        if (c.filaRechazada >= 0) {
            h.grilla(c.filaRechazada).GrPartic->setTextMatrix(1, 1, QString(101, u'x'));
            // A refusal in grid 1 needs an answer, one in grid 5 does not: saving grid 1 does not
            // check the other's row.
            if (c.filaRechazada == 1) f.services.answerAllMessages(platform::vbOK);
        }
        EXPECT_EQ(h.guardarGrilla(1), c.guarda);
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), c.guarda ? guardado : antes);
        EXPECT_TRUE(h.Visible());
        // Holds in the refused case too: the pending cell is accepted before the rows are checked,
        // so a failed save still leaves the amount accepted in the grid.
        EXPECT_FALSE(h.grilla(1).Tick->isEnabled()) << "its pending cell accepted first";
        EXPECT_TRUE(h.grilla(5).Tick->isEnabled()) << "another grid's pending cell is left alone";
        EXPECT_EQ(h.grilla(5).GrPartic->TextMatrix(1, 2), "77");
        f.services.clearRecord();
    }
    // The grids are numbered 0 to 5, so 6 is the first number out of range; the call answers false
    // even on a window that was not shown.
    Dbx281 h;
    EXPECT_FALSE(h.guardarGrilla(6)) << "no such grid";
}

}  // namespace visible_grids_test
