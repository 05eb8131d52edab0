// The flex grid: shape, current cell and selection, scrolling measures, events of user moves.
#include "platform/forms/FlexGrid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/ScriptedServices.h"

using namespace platform::forms;
using testsupport::FormDriver;

namespace {

// A form holding one grid of 12 rows (2 fixed) by 5 columns, 10 rows high on screen.
class GridForm : public Form {
public:
    GridForm() {
        Move(0, 0, 9000, 6000);
        grid = new FlexGrid(this);
        grid->setObjectName("grid");
        grid->Move(120, 120, 6000, 2400 + 30);
        grid->setRows(12);
        grid->setCols(5);
        grid->setFixedRows(2);
        grid->setFixedCols(1);
        grid->setColWidth(0, 0);
        grid->SelChange = [this] { log << QString("SelChange %1,%2").arg(grid->Row()).arg(grid->Col()); };
        grid->RowColChange = [this] {
            log << QString("RowColChange %1,%2").arg(grid->Row()).arg(grid->Col());
        };
        grid->Click = [this] { log << "Click"; };
        grid->DblClick = [this] { log << "DblClick"; };
        grid->KeyPress = [this](int& k) { log << QString("KeyPress %1").arg(k); };
        grid->MouseMove = [this](int, int, float x, float y) { lastMove = {x, y}; };
    }
    FlexGrid* grid;
    QStringList log;
    std::pair<float, float> lastMove{-1, -1};
};

struct Sel {
    int row, col, rowSel, colSel;
    bool operator==(const Sel&) const = default;
};
Sel selOf(const FlexGrid& g) { return {g.Row(), g.Col(), g.RowSel(), g.ColSel()}; }
std::ostream& operator<<(std::ostream& os, const Sel& s) {
    return os << "(" << s.row << "," << s.col << " .. " << s.rowSel << "," << s.colSel << ")";
}

}  // namespace

TEST(FlexGrid, ShapeKeepsCellsAndClampsTheCurrentCell) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    g.setRows(6);
    g.setCols(4);
    g.setTextMatrix(5, 3, "last");
    g.setTextMatrix(1, 1, "keep");
    g.setRow(5);
    g.setCol(3);
    g.setCols(5);  // a new last column: existing cells stay
    EXPECT_EQ(g.TextMatrix(5, 3), "last");
    EXPECT_EQ(g.TextMatrix(5, 4), "");
    EXPECT_EQ(g.ColAlignment(4), flexAlignGeneral);
    g.setRows(3);  // the current row goes with the removed rows
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "keep");
    g.setRows(6);  // rows come back empty
    EXPECT_EQ(g.TextMatrix(5, 3), "");
}

// A grid made with its headings alone (a report filled later) has its current cell among them; the
// first rows and columns of data take it, so the focus lands on data. A heading cell chosen by code while
// data rows exist stays chosen when more come.
TEST(FlexGrid, TheFirstDataRowsTakeTheCurrentCellFromTheHeadings) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    ASSERT_EQ(selOf(g), (Sel{0, 1, 0, 1}));
    g.setRows(3);
    EXPECT_EQ(selOf(g), (Sel{1, 1, 1, 1}));
    g.setRow(0);
    g.setRows(5);
    EXPECT_EQ(g.Row(), 0);

    FlexGrid h;  // columns alike: a grid of one fixed column gains data columns
    h.setCols(1);
    h.setFixedCols(1);
    ASSERT_EQ(h.Col(), 0);
    h.setCols(4);
    EXPECT_EQ(h.Col(), 1);
    EXPECT_EQ(h.ColSel(), 1);
}

// The helpers reach other cells by moving Row/Col and back; the selection ends where those steps
// leave it: setting Row or Col resets RowSel/ColSel to the current cell.
TEST(FlexGrid, MovingAndRestoringTheCurrentCellLeavesTheSelectionTheStepsLeave) {
    struct Case {
        const char* name;
        std::function<void(FlexGrid&)> steps;
        Sel expected;
    };
    const Case cases[] = {
        {"go to a cell: Col, Row, RowSel, ColSel",
         [](FlexGrid& g) { g.setCol(3), g.setRow(7), g.setRowSel(7), g.setColSel(3); },
         {7, 3, 7, 3}},
        {"a range",
         [](FlexGrid& g) { g.setRow(3), g.setCol(1), g.setRowSel(6), g.setColSel(4); },
         {3, 1, 6, 4}},
        {"a range, then read another cell and restore Col then Row",
         [](FlexGrid& g) {
             g.setRow(3), g.setCol(1), g.setRowSel(6), g.setColSel(4);
             const int r = g.Row(), c = g.Col();
             g.setRow(9), g.setCol(2);
             (void)g.Text();
             g.setCol(c), g.setRow(r);
         },
         {3, 1, 3, 1}},
        {"setting Row alone keeps ColSel on the current column",
         [](FlexGrid& g) { g.setRow(2), g.setCol(1), g.setColSel(4), g.setRow(5); },
         {5, 1, 5, 1}},
        {"RowSel after Row extends from the new row",
         [](FlexGrid& g) { g.setCol(2), g.setRow(4), g.setRowSel(2); },
         {4, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        GridForm f;
        f.grid->setTextMatrix(9, 2, "x");
        c.steps(*f.grid);
        EXPECT_EQ(selOf(*f.grid), c.expected) << c.name;
        EXPECT_TRUE(f.log.isEmpty()) << c.name << ": moves by code raise no event";
    }
}

TEST(FlexGrid, CurrentCellTextAndPicture) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    g.setRow(2);
    g.setCol(1);
    g.setText("hola");
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    g.setCellPicture(mark);
    EXPECT_EQ(g.TextMatrix(2, 1), "hola");
    EXPECT_FALSE(g.CellPictureAt(2, 1).isNull());
    g.setCol(2);
    EXPECT_TRUE(g.CellPicture().isNull());
    g.setCellPictureAt(2, 1, QPixmap());
    EXPECT_TRUE(g.CellPictureAt(2, 1).isNull());
    g.setColWidth(1, 1455);
    g.setColAlignment(1, flexAlignRightCenter);
    g.setCellPictureAt(3, 2, mark);
    g.Clear();  // texts and pictures go; shape, widths and alignments stay
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_TRUE(g.CellPictureAt(3, 2).isNull());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.ColWidth(1), 1455);
    EXPECT_EQ(g.ColAlignment(1), flexAlignRightCenter);
}

TEST(FlexGrid, ACellKeepsTheNumberItWasWrittenWithUntilCodeWritesItsTextAlone) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    QStringList oidas;
    g.CeldaPorCodigo = [&](int r, int c) { oidas << QString("%1,%2").arg(r).arg(c); };
    g.setTextMatrix(2, 1, "1.500", 1500);
    EXPECT_EQ(g.NumeroMatrix(2, 1), 1500.0);
    EXPECT_TRUE(oidas.isEmpty()) << "a cell written with its number is no news";
    EXPECT_FALSE(g.NumeroMatrix(2, 2).has_value());
    g.setTextMatrix(2, 1, "1.600");  // the text alone: the number it had is no longer the cell's
    EXPECT_FALSE(g.NumeroMatrix(2, 1).has_value());
    g.setRow(3);
    g.setCol(2);
    g.setText("7");
    EXPECT_EQ(oidas, QStringList({"2,1", "3,2"}));
    g.setNumeroMatrix(3, 2, 7);
    EXPECT_EQ(g.TextMatrix(3, 2), "7");
    EXPECT_EQ(g.NumeroMatrix(3, 2), 7.0);
    // Rows cut off and made again, or a cleared grid, hold no number of the cells that were there.
    g.setRows(3);
    g.setRows(4);
    EXPECT_FALSE(g.NumeroMatrix(3, 2).has_value());
    g.setTextMatrix(1, 1, "5", 5);
    g.Clear();
    EXPECT_FALSE(g.NumeroMatrix(1, 1).has_value());
}

namespace {
// A writer that counts what it writes.
int escritos = 0;
QString escritor(double v) {
    ++escritos;
    return QString("$%1").arg(v);
}
}  // namespace

// A cell written by its number shows its writer's text of it, read or drawn, as a cell written with
// that text and number does; the text is made once, when it is first needed, and stays what the
// number it had made it.
TEST(FlexGrid, ACellWrittenByItsNumberShowsItsWritersTextOnceItIsNeeded) {
    struct Case {
        const char* nombre;
        std::function<void(FlexGrid&)> paso;
        int fila, col;
        QString texto;
        std::optional<double> numero;
        bool porLeer = false;
    };
    const Case cases[] = {
        {"read", [](FlexGrid&) {}, 5, 1, "$50", 50},
        {"the current cell", [](FlexGrid& g) { g.setRow(5), g.setCol(1); }, 5, 1, "$50", 50},
        {"another number set: the text stays", [](FlexGrid& g) { g.setNumeroMatrix(5, 1, 7); }, 5, 1, "$50",
         7},
        {"the number dropped: the text stays", [](FlexGrid& g) { g.setNumeroMatrix(5, 1, std::nullopt); }, 5,
         1, "$50", std::nullopt},
        {"a text written over it", [](FlexGrid& g) { g.setTextMatrix(5, 1, "x"); }, 5, 1, "x", std::nullopt,
         true},
        {"a text and number written over it", [](FlexGrid& g) { g.setTextMatrix(5, 1, "y", 9); }, 5, 1, "y",
         9},
        {"its row moved", [](FlexGrid& g) { g.moverFila(5, 8); }, 8, 1, "$50", 50},
        {"a column added", [](FlexGrid& g) { g.setCols(4); }, 5, 1, "$50", 50},
        {"its row emptied", [](FlexGrid& g) { g.vaciarFilas(5); }, 5, 1, "", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        FlexGrid g;
        g.setEscritorNumero(&escritor);
        g.setRows(1001);
        g.setCols(3);
        escritos = 0;
        for (int r = 1; r < 1001; ++r) g.setNumeroConTexto(r, 1, r * 10.0);
        EXPECT_EQ(escritos, 0) << "no text made before one is needed";
        c.paso(g);
        EXPECT_EQ(g.TextMatrix(c.fila, c.col), c.texto);
        EXPECT_EQ(g.NumeroMatrix(c.fila, c.col), c.numero);
        EXPECT_EQ(g.NumeroPorLeer(c.fila, c.col), c.porLeer);
        (void)g.TextMatrix(c.fila, c.col);
        EXPECT_LE(escritos, 1) << "a text is made once";
    }
    // Without a writer the cell shows the number's digits.
    FlexGrid g;
    g.setNumeroConTexto(1, 1, 1234.5);
    EXPECT_EQ(g.TextMatrix(1, 1), "1234.5");
    g.setNumeroConTexto(1, 0, -70000000);
    EXPECT_EQ(g.TextMatrix(1, 0), "-70000000");
}

// Drawn, such a cell looks as one written with the same text does.
TEST(FlexGrid, ACellWrittenByItsNumberIsDrawnWithItsText) {
    const auto dibujo = [](bool porNumero) {
        FlexGrid g;
        g.setEscritorNumero(&escritor);
        g.resize(300, 120);
        g.setRows(4);
        g.setCols(3);
        g.setColWidth(1, 1500);
        for (int r = 1; r < 4; ++r) {
            if (porNumero)
                g.setNumeroConTexto(r, 1, r * 1000.0);
            else
                g.setTextMatrix(r, 1, QString("$%1").arg(r * 1000), r * 1000.0);
        }
        return g.grab().toImage();
    };
    const QImage escrito = dibujo(false);
    escritos = 0;
    EXPECT_EQ(dibujo(true), escrito);
    EXPECT_EQ(escritos, 3) << "the cells on screen, each once";
}

// A grid's rows set and emptied from one on at once read as setRows then vaciarFilas leave them: every
// cell's text, number and whether its number is read from its text, each cell emptied heard of, rows
// still owed to a filler no longer owed; more rows, fewer, as many, the emptying from a row past the end.
TEST(FlexGrid, RowsSetEmptiedAtOnceReadAsSetThenEmptied) {
    const struct {
        int filas, desde;
        bool conLlenador;
    } casos[] = {{9, 2, false}, {9, 4, true}, {3, 1, true}, {5, 2, false}, {7, 8, false}, {6, 0, true}};
    // A grid of 5 rows by 3 columns, each cell written, one by its number alone; rows 3 and 4 owed to a
    // filler where asked.
    const auto hecha = [](FlexGrid& g, bool conLlenador, QStringList& oidas) {
        g.setRows(5);
        g.setCols(3);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c), r * 10 + c);
        g.setNumeroConTexto(1, 1, 11);
        if (conLlenador)
            g.setFilasPorLlenar(3, 5, [&g](int desde, int hasta) {
                for (int r = desde; r < hasta; ++r) g.setTextMatrix(r, 0, QStringLiteral("llena"));
            });
        g.CeldaPorCodigo = [&oidas](int r, int c) { oidas << QString("%1,%2").arg(r).arg(c); };
    };
    const auto celdas = [](FlexGrid& g) {
        QStringList t;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) {
                const std::optional<double> n = g.NumeroMatrix(r, c);
                t << QString("%1,%2=%3|%4|%5").arg(r).arg(c).arg(g.TextMatrix(r, c)).arg(n ? QString::number(*n) : "-")
                         .arg(g.NumeroPorLeer(r, c));
            }
        return t.join(u' ').toStdString();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 rows, emptied from %2").arg(c.filas).arg(c.desde).toStdString());
        FlexGrid a, b;
        QStringList oidasA, oidasB;
        hecha(a, c.conLlenador, oidasA);
        hecha(b, c.conLlenador, oidasB);
        a.setRows(c.filas);
        a.vaciarFilas(c.desde);
        b.setRowsVacias(c.filas, c.desde);
        EXPECT_EQ(b.Rows(), c.filas);
        EXPECT_EQ(b.FilasPorLlenar(), a.FilasPorLlenar());
        oidasA.sort();
        oidasB.sort();
        EXPECT_EQ(oidasB, oidasA);
        EXPECT_EQ(celdas(b), celdas(a));
    }
}

// Emptying the rows from one on empties their text and number as writing "" into each by code does;
// the rows above, the pictures and the shape stay.
TEST(FlexGrid, EmptyingTheRowsFromOneOnLeavesTheRowsAboveAndThePictures) {
    FlexGrid g;
    g.setRows(5);
    g.setCols(3);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c), r * 10 + c);
    g.setNumeroConTexto(4, 1, 41);
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    g.setCellPictureAt(3, 2, mark);
    QStringList oidas;
    g.CeldaPorCodigo = [&](int r, int c) { oidas << QString("%1,%2").arg(r).arg(c); };
    g.vaciarFilas(2);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Cols(), 3);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(QString("%1,%2").arg(r).arg(c).toStdString());
            if (r < 2) {
                EXPECT_EQ(g.TextMatrix(r, c), QString("%1,%2").arg(r).arg(c));
                EXPECT_EQ(g.NumeroMatrix(r, c), r * 10.0 + c);
            } else {
                EXPECT_EQ(g.TextMatrix(r, c), "");
                EXPECT_FALSE(g.NumeroMatrix(r, c).has_value());
                EXPECT_TRUE(g.NumeroPorLeer(r, c));
            }
        }
    EXPECT_FALSE(g.CellPictureAt(3, 2).isNull());
    EXPECT_EQ(oidas.size(), 9) << "each cell emptied is heard of";
    // The picture stays with its cell as the shape changes, and goes with a cleared grid.
    g.setCols(4);
    g.setRows(7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g.CellPictureAt(r, c).isNull(), r != 3 || c != 2) << r << "," << c;
    g.Clear();
    EXPECT_TRUE(g.CellPictureAt(3, 2).isNull());
}

// A grid made after a grid of many rows went starts empty, however the cells before were written.
TEST(FlexGrid, AGridMadeAfterALargeOneWentStartsEmpty) {
    for (int vez = 0; vez < 2; ++vez) {
        {
            FlexGrid a;
            a.setCols(4);
            a.setRows(20000);
            for (int r = 0; r < 20000; ++r) {
                a.setTextMatrix(r, 1, "x", 1);
                a.setNumeroConTexto(r, 2, r);
                a.setTextMatrix(r, 3, "y");
            }
        }
        FlexGrid b;
        b.setCols(4);
        b.setRows(100);
        b.setRows(20000);
        b.setCols(5);
        for (int r = 0; r < 20000; r += 7)
            for (int c = 0; c < 5; ++c) {
                ASSERT_EQ(b.TextMatrix(r, c), "") << r << "," << c;
                ASSERT_FALSE(b.NumeroMatrix(r, c).has_value()) << r << "," << c;
                ASSERT_FALSE(b.NumeroPorLeer(r, c)) << r << "," << c;
            }
    }
}

TEST(FlexGrid, AMovedRowTakesItsTextNumberPictureAndHeightAlong) {
    struct Case {
        const char* nombre;
        int desde, hasta;
        std::vector<int> orden;  // the rows' first numbers, top to bottom, after the move
    };
    const Case cases[] = {
        {"down", 1, 3, {0, 2, 3, 1, 4}},
        {"up", 4, 1, {0, 4, 1, 2, 3}},
        {"to itself", 2, 2, {0, 1, 2, 3, 4}},
    };
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        FlexGrid g;
        g.setRows(5);
        g.setCols(3);
        for (int r = 0; r < 5; ++r) {
            g.setTextMatrix(r, 1, QString::number(r * 100), r * 100);
            g.setTextMatrix(r, 2, QString("t%1").arg(r));
            g.setRowHeight(r, 300 + r);
        }
        g.setCellPictureAt(c.desde, 2, mark);
        g.moverFila(c.desde, c.hasta);
        for (int r = 0; r < 5; ++r) {
            const int era = c.orden[size_t(r)];
            EXPECT_EQ(g.TextMatrix(r, 1), QString::number(era * 100)) << r;
            EXPECT_EQ(g.NumeroMatrix(r, 1), era * 100.0) << r;
            EXPECT_EQ(g.TextMatrix(r, 2), QString("t%1").arg(era)) << r;
            EXPECT_FALSE(g.NumeroMatrix(r, 2).has_value()) << r;
            EXPECT_EQ(g.RowHeight(r), 300 + era) << r;
            EXPECT_EQ(g.CellPictureAt(r, 2).isNull(), era != c.desde) << r;
        }
    }
    FlexGrid g;
    g.setRows(3);
    EXPECT_THROW(g.moverFila(0, 3), std::out_of_range);
    EXPECT_THROW(g.moverFila(-1, 1), std::out_of_range);
}

TEST(FlexGrid, InvalidPositionsThrow) {
    const std::pair<const char*, std::function<void(FlexGrid&)>> cases[] = {
        {"Row = Rows", [](FlexGrid& g) { g.setRow(g.Rows()); }},
        {"Col = -1", [](FlexGrid& g) { g.setCol(-1); }},
        {"RowSel past the end", [](FlexGrid& g) { g.setRowSel(99); }},
        {"TextMatrix past the columns", [](FlexGrid& g) { (void)g.TextMatrix(0, g.Cols()); }},
        {"ColWidth of a missing column", [](FlexGrid& g) { (void)g.ColWidth(7); }},
        {"FixedRows above Rows", [](FlexGrid& g) { g.setFixedRows(g.Rows() + 1); }},
        {"TopRow past the end", [](FlexGrid& g) { g.setTopRow(g.Rows()); }},
    };
    for (const auto& [name, op] : cases) {
        FlexGrid g;
        g.setRows(3);
        g.setCols(3);
        EXPECT_THROW(op(g), std::out_of_range) << name;
    }
}

TEST(FlexGrid, ColumnPositionsRowVisibilityAndScrolling) {
    GridForm f;
    FormDriver d(f);
    FlexGrid& g = *f.grid;
    g.setColWidth(1, 1455);
    g.setColWidth(2, 600);
    EXPECT_EQ(g.ColPos(0), 0);
    EXPECT_EQ(g.ColPos(1), 0);  // column 0 is hidden (width 0)
    EXPECT_EQ(g.ColPos(2), 1455);
    EXPECT_EQ(g.ColPos(3), 2055);
    EXPECT_EQ(g.RowPos(2), 480);

    // 10 rows of 240 twips fit: the two fixed rows and rows 2..9.
    EXPECT_EQ(g.TopRow(), 2);
    EXPECT_TRUE(g.RowIsVisible(9));
    EXPECT_FALSE(g.RowIsVisible(11));
    g.setTopRow(3);
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_FALSE(g.RowIsVisible(2));
    EXPECT_TRUE(g.RowIsVisible(0));  // fixed rows never scroll
    EXPECT_TRUE(g.RowIsVisible(10));
    EXPECT_FALSE(g.RowIsVisible(11));
    g.setTopRow(11);  // no further than the last row at the bottom
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_TRUE(g.RowIsVisible(11));
    g.setRows(30);  // rows added at the end are off screen until scrolled to
    EXPECT_FALSE(g.RowIsVisible(29));
    g.setTopRow(28);
    EXPECT_EQ(g.TopRow(), 22);
    EXPECT_TRUE(g.RowIsVisible(29));
}

TEST(FlexGrid, UserMovesRaiseTheirEventsAndScroll) {
    GridForm f;
    FormDriver d(f);
    FlexGrid& g = *f.grid;
    testsupport::clickCell(d, g, 3, 2);
    EXPECT_EQ(selOf(g), (Sel{3, 2, 3, 2}));
    EXPECT_EQ(f.log, QStringList({"RowColChange 3,2", "SelChange 3,2", "Click"}));

    f.log.clear();
    testsupport::clickCell(d, g, 3, 2);  // the same cell: no change
    EXPECT_EQ(f.log, QStringList({"Click"}));

    f.log.clear();
    testsupport::clickCell(d, g, 0, 3);  // a fixed cell selects nothing
    EXPECT_EQ(selOf(g), (Sel{3, 2, 3, 2}));

    f.log.clear();
    testsupport::doubleClickCell(d, g, 4, 1);
    EXPECT_EQ(f.log, QStringList({"RowColChange 4,1", "SelChange 4,1", "Click", "DblClick"}));

    f.log.clear();
    d.key(Qt::Key_Left);  // column 0 is fixed: it stays on column 1
    d.key(Qt::Key_Down);
    d.typeText("7");
    d.pressEnter();
    EXPECT_EQ(f.log, QStringList({"RowColChange 5,1", "SelChange 5,1", "KeyPress 55", "KeyPress 13"}));
    EXPECT_EQ(g.Text(), "") << "the grid does not edit its cells";

    // Moving down past the last visible row scrolls it into view.
    for (int i = 0; i < 6; ++i) d.key(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 11);
    EXPECT_TRUE(g.RowIsVisible(11));
    EXPECT_GT(g.TopRow(), 2);

    testsupport::moveMouse(g, 1500, 300);
    EXPECT_FLOAT_EQ(f.lastMove.first, 1500);
    EXPECT_FLOAT_EQ(f.lastMove.second, 300);
}

TEST(FlexGrid, TitleGridLiesOverTheHeaderRowsAndScrollsWithTheData) {
    Form f;
    f.Move(0, 0, 6000, 5000);
    FlexGrid data(&f), title(&f);
    for (FlexGrid* g : {&data, &title}) {
        g->setCols(12);
        g->setFixedRows(1);
        g->setRows(3);
        g->setFixedRows(2);
        g->setColWidth(0, 0);
        g->setRowHeight(0, 500);
        for (int c = 1; c < 12; ++c) g->setColWidth(c, 900);
    }
    data.Move(120, 240, 4500, 3000);
    data.setRows(20);
    title.setMergeCells(flexMergeFree);
    title.setMergeRow(0, true);
    for (int c = 1; c < 12; ++c) {
        title.setMergeCol(c, true);
        title.setTextMatrix(0, c, c < 3 ? QString("Col %1").arg(c) : "Grupo");
        title.setTextMatrix(1, c, c < 3 ? QString("Col %1").arg(c) : QString("Sub %1").arg(c));
    }
    layTitleGridOver(title, data);
    FormDriver d(f);
    EXPECT_EQ(title.Left(), data.Left());
    EXPECT_EQ(title.Top(), data.Top());
    EXPECT_EQ(title.Width(), data.Width());
    EXPECT_EQ(title.Height(), toTwips(toPixels(500) + toPixels(240) + 2 * title.frameWidth()));
    EXPECT_FALSE(title.focusPolicy() & Qt::TabFocus);

    // A user's move to a column off screen scrolls both grids alike.
    testsupport::clickCell(d, data, 2, 1);
    d.key(Qt::Key_End);
    EXPECT_EQ(data.Col(), 11);
    EXPECT_GT(data.LeftCol(), 1);
    EXPECT_EQ(title.LeftCol(), data.LeftCol());
    EXPECT_EQ(title.ColPos(11), data.ColPos(11));
}

// The current cell is on screen however it was reached: by keys, or by code (the worksheets' Enter
// moves on to the next cell by code), in the grid and in a scrolling area the grid lies in.
TEST(FlexGrid, TheCurrentCellIsScrolledIntoViewHoweverItMoved) {
    struct Case {
        const char* name;
        bool byKeys;
    };
    for (const Case& c : {Case{"keys", true}, Case{"code", false}}) {
        SCOPED_TRACE(c.name);
        GridForm f;
        FormDriver d(f);
        FlexGrid& g = *f.grid;
        // Narrow: three of the four columns fit.
        g.setCols(5);
        for (int col = 1; col < 5; ++col) g.setColWidth(col, 1800);
        testsupport::clickCell(d, g, 2, 1);
        const auto enVista = [&g] {
            const QRect r = g.cellRect(g.Row(), g.Col());
            return !r.isEmpty() && g.viewport()->rect().contains(r);
        };
        if (c.byKeys) {
            d.key(Qt::Key_End);
            for (int i = 0; i < 9; ++i) d.key(Qt::Key_Down);
        } else {
            g.setCol(4);
            g.setRow(11);
        }
        EXPECT_EQ(g.Col(), 4);
        EXPECT_EQ(g.Row(), 11);
        EXPECT_GT(g.LeftCol(), 1);
        EXPECT_TRUE(enVista());
        if (c.byKeys)
            d.key(Qt::Key_Home, QString(), Qt::ControlModifier);
        else {
            g.setRow(2);
            g.setCol(1);
        }
        EXPECT_EQ(g.LeftCol(), 1) << "back to the left columns";
        EXPECT_EQ(g.TopRow(), 2);
        EXPECT_TRUE(enVista());
    }
}

TEST(FlexGrid, AScrollingAreaAroundTheGridFollowsTheCurrentCell) {
    Form f;
    f.Move(0, 0, 6000, 5000);
    auto* area = new QScrollArea(&f);
    area->setGeometry(0, 0, toPixels(5000), toPixels(3500));
    auto* contenido = new QWidget;
    contenido->resize(toPixels(12000), toPixels(3000));
    area->setWidget(contenido);
    auto* g = new FlexGrid(contenido);
    g->Move(120, 120, 11500, 2400);
    g->setCols(8);
    g->setRows(4);
    for (int col = 1; col < 8; ++col) g->setColWidth(col, 1500);
    FormDriver d(f);
    testsupport::clickCell(d, *g, 1, 1);
    const auto enVista = [&] {
        const QRect celda = g->cellRect(g->Row(), g->Col());
        const QRect enArea(g->viewport()->mapTo(area->viewport(), celda.topLeft()), celda.size());
        return !celda.isEmpty() && area->viewport()->rect().contains(enArea);
    };
    for (const int col : {7, 1, 5}) {
        SCOPED_TRACE(col);
        g->setCol(col);
        EXPECT_TRUE(enVista());
    }
    d.key(Qt::Key_End);
    EXPECT_TRUE(enVista());
}

// The grid as the screen shows it (what was last painted, not a fresh rendering): the dotted mark of
// the current cell appears when the grid takes the focus by Tab, before any arrow, and goes when the
// focus leaves it.
TEST(FlexGrid, TheCurrentCellIsMarkedWhileTheGridHasTheFocus) {
    GridForm f;
    auto* caja = new TextBox(&f);
    caja->setObjectName("caja");
    caja->Move(120, 3000, 1500, 315);
    f.Show();
    FormDriver d(f);
    QWidget* g = f.grid;
    // The window's pixels as last painted: a fresh rendering (QWidget::grab) would hide a stale mark.
    const auto pantalla = [&] {
        FormDriver::settle();
        return g->screen()
            ->grabWindow(f.winId())
            .copy(QRect(g->mapTo(&f, QPoint(0, 0)), g->size()))
            .toImage();
    };
    // The grid took the focus as the form opened; the box takes it away.
    d.focus(*caja);
    const QImage sinFoco = pantalla();
    d.pressTab();
    ASSERT_EQ(d.focused(), g);
    const QImage enfocada = pantalla();
    EXPECT_NE(enfocada, sinFoco) << "the current cell is marked";
    d.pressTab();
    ASSERT_NE(d.focused(), g);
    EXPECT_EQ(pantalla(), sinFoco) << "the mark goes with the focus";
}

// The width of the ink (every pixel off the white ground) inside a rectangle of a picture; 0 for none.
int anchoTinta(const QImage& dibujo, const QRect& r) {
    int izquierda = r.right() + 1, derecha = r.left() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(dibujo.pixel(x, y)) < 224) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
    return std::max(0, derecha - izquierda + 1);
}

// The ink of a text written alone, in a font, on a white ground wide enough for it: what a cell
// drawing that text whole in that font must show.
int anchoTintaSola(const QFont& fuente, const QString& texto) {
    QImage sola(400, 40, QImage::Format_RGB32);
    sola.fill(Qt::white);
    {
        QPainter p(&sola);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(QRect(10, 0, 380, 40), Qt::AlignLeft | Qt::AlignVCenter, texto);
    }
    return anchoTinta(sola, sola.rect());
}

// A figure wider than its column is drawn whole, condensed or smaller, in the font fuenteCelda
// answers, right-aligned or centred; a figure that fits, and a text that is no figure, are drawn in
// the grid's font, but in a column drawn whole (ColTextoEntero), where it is condensed as a figure is.
// Drawn, a figure's cell shows as much ink as the figure written alone in that font does: a cut figure
// shows less.
TEST(FlexGrid, AFigureWiderThanItsColumnIsDrawnWhole) {
    struct Case {
        const char* name;
        const char* texto;
        int alineacion;
        bool ajusta;          // drawn in another font than the grid's
        bool figura;          // drawn whole
        bool entero = false;  // the column draws every text whole
    };
    const Case cases[] = {
        {"the widest amount", "999.999.999.999.999", flexAlignRightCenter, true, true},
        {"the widest negative amount", "(999.999.999.999.999)", flexAlignRightCenter, true, true},
        {"a negative amount as typed", "-99.999.999.999.999", flexAlignRightCenter, true, true},
        {"an amount centred", "(999.999.999.999.999)", flexAlignCenterCenter, true, true},
        {"an amount that fits", "1.234", flexAlignRightCenter, false, true},
        {"a name", "Sociedad Comercial Limitada", flexAlignLeftCenter, false, false},
        {"a name in a column drawn whole", "Sociedad Comercial", flexAlignLeftCenter, true, true, true},
    };
    FlexGrid g;
    g.resize(520, 140);
    g.setRows(2);
    g.setCols(int(std::size(cases)) + 1);
    g.setColWidth(-1, 1050);  // a worksheet's narrow amount column
    g.setColWidth(0, 0);
    g.setHighLight(flexHighlightNever);
    g.setFocusPolicy(Qt::NoFocus);  // no mark of the current cell over the figures
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int c = int(i) + 1;
        g.setColAlignment(c, cases[i].alineacion);
        g.setColTextoEntero(c, cases[i].entero);
        g.setTextMatrix(1, c, QString::fromUtf8(cases[i].texto));
    }
    g.show();
    FormDriver::settle();
    const QImage dibujo = g.viewport()->grab().toImage();
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/forms");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_TRUE(dibujo.save(carpeta + "/flexgrid_figures.png"));
    const QFont fuente = g.viewport()->font();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.name);
        const int c = int(i) + 1;
        const QString texto = QString::fromUtf8(k.texto);
        const QFont f = g.fuenteCelda(1, c);
        EXPECT_EQ(f != fuente || f.stretch() != fuente.stretch(), k.ajusta);
        EXPECT_GE(f.pointSizeF(), FuenteQueCabe::kPuntosMinimos);
        if (!k.figura) continue;
        EXPECT_LE(std::ceil(QFontMetricsF(f).horizontalAdvance(texto)), g.anchoTextoCelda(c));
        // The cell inside its grid lines (right and bottom).
        const QRect celda = g.cellRect(1, c).adjusted(0, 0, -1, -1);
        ASSERT_FALSE(celda.isEmpty());
        const int tinta = anchoTinta(dibujo, celda);
        EXPECT_GT(tinta, 0) << "the cell shows its figure";
        EXPECT_NEAR(tinta, anchoTintaSola(f, texto), 1);
    }
}

// A word-wrapped grid (a worksheet's titles over its columns) draws a title that needs more lines than
// its cell holds smaller, whole, rather than cut at the cell's top and foot; a title that fits keeps
// the grid's font. Cut, a line leaves its ink on the cell's first or last row of pixels.
TEST(FlexGrid, AWrappedTitleTooHighForItsCellIsDrawnWhole) {
    struct Case {
        const char* name;
        const char* texto;
        int alto;  // the title row's height (twips)
    };
    const Case cases[] = {
        {"a title that fits its line", "Crédito IPE", 300},
        {"a title of three lines in one line's height", "Asociados a rentas exentas (artículo 11, Ley 18.401)",
         300},
        {"a title of three lines in two lines' height",
         "Asociados a rentas exentas (artículo 11, Ley 18.401) con crédito por IDPC voluntario", 510},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString texto = QString::fromUtf8(k.texto);
        FlexGrid g;
        g.resize(520, 120);
        g.setRows(2);
        g.setCols(2);
        g.setFixedRows(1);
        g.setFixedCols(0);
        g.setRowHeight(0, k.alto);
        // Merged over two of a worksheet's amount columns.
        g.setColWidth(0, 1455);
        g.setColWidth(1, 1455);
        g.setMergeCells(flexMergeFree);
        g.setMergeRow(0, true);
        g.setWordWrap(true);
        g.setColAlignment(-1, flexAlignCenterCenter);
        g.setTextMatrix(0, 0, texto);
        g.setTextMatrix(0, 1, texto);
        g.setHighLight(flexHighlightNever);
        g.setFocusPolicy(Qt::NoFocus);
        g.show();
        FormDriver::settle();
        const QImage dibujo = g.viewport()->grab().toImage();
        const QRect celda = g.cellRect(0, 0).united(g.cellRect(0, 1)).adjusted(0, 0, -1, -1);
        ASSERT_FALSE(celda.isEmpty());
        const auto tintaEnFila = [&](int y) { return anchoTinta(dibujo, QRect(celda.left(), y, celda.width(), 1)); };
        EXPECT_GT(anchoTinta(dibujo, celda), 0) << "the cell shows its title";
        EXPECT_EQ(tintaEnFila(celda.top()), 0) << "no line cut at the cell's top";
        EXPECT_EQ(tintaEnFila(celda.bottom()), 0) << "no line cut at the cell's foot";
        // A title on one line in the grid's font shows as much ink as that line drawn alone.
        const QFont fuente = g.viewport()->font();
        if (QFontMetricsF(fuente).horizontalAdvance(texto) < celda.width() - 5) {
            EXPECT_NEAR(anchoTinta(dibujo, celda), anchoTintaSola(fuente, texto), 1);
        }
    }
}
