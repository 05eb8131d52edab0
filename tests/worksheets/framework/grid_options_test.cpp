/*
 * Tests the options a grid worksheet takes from its declaration: a computed column, refusal of
 * repeated RUTs, saving at each accepted amount, and where Enter leads. The tests show a window
 * over two stored EDA19 rows, type through the form driver and read back cells, totals or the
 * table. Row 0 is the header and the row after the stored ones takes new entries; columns 1 to 4
 * are RUT, name, amount and the computed value.
 */
#include <gtest/gtest.h>

#include "ShapeWindows.h"
#include "common/Grid.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace grid_options_test {

using namespace wf_shapes;
using testsupport::execSql;
using testsupport::rowsSql;

const char* const kSelect = "SELECT CORRELAT, RUTEMSOC, NOMEMPRE, MONTO FROM EDA19 ORDER BY CORRELAT";

using wf_test::escribir;

class GridOptions : public ::testing::Test {
protected:
    void SetUp() override {
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) VALUES "
                                            "('002', '123456785', 'Alfa', 60000), "
                                            "('003', '111111111', 'Beta', 70000)"));
    }
    testsupport::F22Fixture f;
};

TEST_F(GridOptions, ComputedColumnIsSkippedByTheEditor) {
    Dbx081 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    // The expected values fit 100.000 less the amounts down to that row, not going under zero:
    // 100.000 - 60.000 gives 40.000, and the 130.000 reached at row 2 gives 0.
    EXPECT_EQ(g.TextMatrix(1, 4), "40.000");
    EXPECT_EQ(g.TextMatrix(2, 4), "0");
    EXPECT_EQ(h.Total[0]->Caption(), "130.000 ");
    IrACeldaGrilla(g, 1, 4);
    EXPECT_FALSE(h.GEdit->isEnabled()) << "the computed column takes no typing";
    d.focus(g);
    d.typeText(QStringLiteral("5"));
    EXPECT_EQ(g.TextMatrix(1, 4), "40.000");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx081"))));
}

TEST_F(GridOptions, ARutAlreadyListedIsRefused) {
    struct Case {
        const char* name;
        int fila;
        const char* rut;
        bool refused;
        const char* cell;  // the RUT cell afterwards
    };
    // A RUT is compared with the other rows and not with its own, and a refusal puts back what the
    // cell held: row 1 keeps 12.345.678-5 and entry row 3 stays empty. An accepted RUT is shown
    // with dots.
    const Case cases[] = {
        {"another row's RUT", 1, "11111111-1", true, "12.345.678-5"},
        {"the entry row with a listed RUT", 3, "12345678-5", true, ""},
        {"its own RUT again", 1, "12345678-5", false, "12.345.678-5"},
        {"a new RUT", 3, "22222222-2", false, "22.222.222-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx081 h;
        h.Show();
        testsupport::FormDriver d(h);
        if (c.refused)
            f.services.expectMessage(platform::vbOK, QStringLiteral("ya existe dentro de la lista"));
        escribir(d, h, c.fila, 1, QString::fromLatin1(c.rut));
        EXPECT_EQ(h.GrPartic->TextMatrix(c.fila, 1), c.cell);
        if (c.refused) {
            // back() on an empty record is undefined, so the test stops here if no message came.
            ASSERT_FALSE(f.services.messages().empty());
            EXPECT_EQ(f.services.messages().back().icon(), platform::vbCritical);
        }
        EXPECT_EQ(h.guardados, 0) << "a RUT is not an amount: nothing saved";
        f.services.clearRecord();
    }
}

TEST_F(GridOptions, EachAcceptedAmountIsSavedAndTheRowsReloaded) {
    Dbx081 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    escribir(d, h, 2, 3, QStringLiteral("5000"));
    EXPECT_EQ(h.guardados, 1);
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)),
              (QStringList{"002|123456785|Alfa|60000", "003|111111111|Beta|5000"}));
    EXPECT_EQ(g.TextMatrix(2, 4), "35.000");
    // A marked row disappears at the next accepted amount.
    EscribirMarcaGrilla(g, MarcaBorradoGrilla(), 1, h.columnaMarca());
    ASSERT_TRUE(h.filaMarcada(1));
    escribir(d, h, 2, 3, QStringLiteral("7000"));
    // The 7000 saves and reloads the rows. With Alfa gone, Beta moves up to row 1, its CORRELAT
    // goes from 003 to 002, the mark does not stay on that row, and the computed value becomes
    // 100.000 - 7.000 = 93.000.
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), (QStringList{"002|111111111|Beta|7000"}));
    ASSERT_EQ(g.Rows(), 3) << "header, the stored row, the entry row";
    EXPECT_EQ(g.TextMatrix(1, 2), "Beta");
    EXPECT_FALSE(h.filaMarcada(1));
    EXPECT_EQ(g.TextMatrix(1, 4), "93.000");
    EXPECT_EQ(h.Total[0]->Caption(), "7.000 ");
    // Cancel keeps what the accepted amounts stored.
    wf_test::clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), (QStringList{"002|111111111|Beta|7000"}));
}

}  // namespace grid_options_test

namespace grid_options_test {

// A grid whose rows come with everything filled but the amount declares where Enter leads: from a
// cell before the amount, to the row's amount; from the amount, to the next row's; typed on the grid
// or in the editor, the cell left is accepted on the way. Nothing in the window itself.
inline const DeclaracionGrilla kGrillaEnterAlMonto = [] {
    // A copy of the Dbx081 declaration with two options changed. Saving on an accepted amount is
    // off, so the rows are not written and reloaded while Enter moves, and the cases start from
    // the same stored rows.
    DeclaracionGrilla g = kGrillaDbx081;
    g.enterAColumna = 3;
    g.guardarAlAceptarMonto = false;
    return g;
}();

class EnterAlMonto : public HojaGrilla {
public:
    EnterAlMonto() : HojaGrilla(kHojaDbx081, kGrillaEnterAlMonto) {}
};

TEST_F(GridOptions, EnterLeadsToTheDeclaredColumn) {
    struct Case {
        const char* name;
        int fila, col;
        const char* texto;
        bool enElEditor;
        int filaTras, colTras;
    };
    // A cell in column 2 leads to column 3 of the same row; from column 3 the move is one row
    // down. The last stored row is 2, so its amount leads to row 3, the entry row.
    const Case cases[] = {
        {"a name corrected", 1, 2, "Gama", false, 1, 3},
        {"a name corrected in the editor", 2, 2, "Delta", true, 2, 3},
        {"an amount", 1, 3, "1000", false, 2, 3},
        {"the last row's amount in the editor", 2, 3, "2000", true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterAlMonto h;
        h.Show();
        testsupport::FormDriver d(h);
        IrACeldaGrilla(*h.GrPartic, c.fila, c.col);
        d.focus(*h.GrPartic);
        if (c.enElEditor)
            d.type(*h.GEdit, QString::fromLatin1(c.texto));
        else
            d.typeText(QString::fromLatin1(c.texto));
        d.pressEnter();
        EXPECT_EQ(h.GrPartic->Row(), c.filaTras);
        EXPECT_EQ(h.GrPartic->Col(), c.colTras);
        EXPECT_EQ(d.focused(), h.GrPartic);
        const QString aceptado = h.GrPartic->TextMatrix(c.fila, c.col);
        // An amount may be shown with thousands dots, so 1000 is compared by value; a name has to
        // match letter for letter.
        if (c.col == 3)
            EXPECT_EQ(ValorMonto(aceptado), ValorMonto(QString::fromLatin1(c.texto)));
        else
            EXPECT_EQ(aceptado, QString::fromLatin1(c.texto));
        h.Unload(platform::forms::vbFormControlMenu);
    }
}

}  // namespace grid_options_test
