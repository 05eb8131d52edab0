#include <gtest/gtest.h>

#include <QImage>

#include "common/GLFRM32.h"
#include "common/GLQN32.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace grid_edit_test {

using namespace platform::forms;

// A worksheet with a row grid wired as the worksheets wire it: column 1 a name (left aligned),
// column 2 an amount (alignment 7), column 3 the mark column added by PrepararGrilla.
class HojaGrilla : public Form {
public:
    FlexGrid* Grilla = nullptr;
    TextBox* Txt = nullptr;
    CommandButton* Tick = nullptr;
    CommandButton* X = nullptr;
    Label* Total = nullptr;
    EstadoEdicionGrilla estado;
    bool marcaTexto = false;

    HojaGrilla() {
        Move(0, 0, 7200, 4800);
        Grilla = new FlexGrid(this);
        Grilla->Move(300, 300, 5400, 3000);
        Grilla->setCols(3);
        Grilla->setFixedCols(1);
        Grilla->setFixedRows(1);
        Grilla->setColAlignment(1, flexAlignLeftCenter);
        Grilla->setColAlignment(2, flexAlignRightCenter);
        Grilla->setColWidth(0, 300);
        Grilla->setColWidth(1, 1800);
        Grilla->setColWidth(2, 1455);
        Grilla->setTextMatrix(0, 1, QStringLiteral("Nombre"));
        Grilla->setTextMatrix(0, 2, QStringLiteral("Monto"));
        Txt = new TextBox(this);
        Txt->Move(300, 3400, 1800, 285);
        Tick = new CommandButton(this);
        Tick->Move(2200, 3400, 300, 285);
        X = new CommandButton(this);
        X->Move(2550, 3400, 300, 285);
        Total = new Label(this);
        Total->Move(300, 3800, 1000, 255);

        PrepararGrilla(*Grilla, estado);
        Grilla->RowColChange = [this] {
            AceptarEditorGrilla(*Grilla, *Txt, estado, *Tick, *X);
            UbicarEditorGrilla(*Grilla, *Txt, estado, *Tick, *X);
        };
        Grilla->KeyPress = [this](int& k) {
            bool handled = false;
            if (marcaTexto)
                TeclaGrillaMarcaTexto(*Grilla, k, *Txt, estado, handled);
            else
                TeclaGrilla(*Grilla, k, *Txt, estado, handled);
        };
        Grilla->DblClick = [this] { AlternarMarcaXGrilla(*Grilla, estado); };
        Txt->GotFocus = [this] { HabilitarBotonesGrilla(*Grilla, *Tick, *X); };
        Txt->Change = [this] { FormatearEditorGrilla(*Grilla, *Txt, estado); };
        Txt->KeyPress = [this](int& k) {
            bool handled = false;
            AvanzarCeldaGrilla(*Grilla, k, handled);
        };
        Tick->Click = [this] { AceptarEditorGrilla(*Grilla, *Txt, estado, *Tick, *X); };
        X->Click = [this] { CancelarEdicionGrilla(*Grilla, *Txt, estado.TextoGuardado, *Tick, *X); };
    }

    // Rows loaded as a worksheet loads them, then the first cell selected.
    void cargar(const std::vector<std::pair<QString, QString>>& filas) {
        for (const auto& [nombre, monto] : filas) {
            const int r = Grilla->Rows() - 1;
            Grilla->setRows(Grilla->Rows() + 1);
            EscribirCeldaGrilla(*Grilla, nombre, r, 1, true);
            EscribirCeldaGrilla(*Grilla, monto, r, 2, true);
        }
        SeleccionarPrimeraCelda(*Grilla, estado);
        UbicarEditorGrilla(*Grilla, *Txt, estado, *Tick, *X);
    }
};

class GridEdit : public ::testing::Test {
protected:
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    HojaGrilla hoja;
    testsupport::FormDriver d{hoja};
    FlexGrid& g = *hoja.Grilla;
};

TEST_F(GridEdit, PrepararGrillaLeavesOneEntryRowAndTheMarkColumn) {
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 3), "X");
    EXPECT_EQ(g.ColWidth(3), 195);
    EXPECT_EQ(g.HighLight(), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_FALSE(hoja.estado.Modificado);
    EXPECT_EQ(MarcaBorradoGrilla(), QString(64, ' ') + "X");
    EXPECT_EQ(MarcaSiGrilla().size(), 65);
}

TEST_F(GridEdit, TypingIntoTheEntryRowAppendsARowAndEditsTheAmount) {
    IrACeldaGrilla(g, 1, 2);
    d.focus(g);
    d.typeText("1");
    EXPECT_EQ(g.Rows(), 3) << "a new empty entry row";
    EXPECT_EQ(d.focused(), hoja.Txt);
    EXPECT_EQ(hoja.Txt->Text(), "1");
    EXPECT_EQ(hoja.Txt->SelStart(), 1) << "the caret after the character";
    EXPECT_TRUE(hoja.Tick->Enabled());
    d.typeText("234");
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234");
    EXPECT_TRUE(hoja.estado.Modificado);
    EXPECT_EQ(svc.beeps(), 0);
    hoja.Tick->click();
    EXPECT_EQ(hoja.estado.TextoGuardado, "1234");
    EXPECT_FALSE(hoja.Tick->Enabled());
    EXPECT_EQ(d.focused(), &g);
    EXPECT_TRUE(g.TextMatrix(2, 2).isEmpty());
}

TEST_F(GridEdit, NumericCellRefusesSignsSeparatorsAndLetters) {
    IrACeldaGrilla(g, 1, 2);
    d.focus(g);
    d.typeText("12");
    ASSERT_EQ(g.TextMatrix(1, 2), "12");
    for (const char* refused : {"-", ".", "a"}) {
        svc.clearRecord();
        d.typeText(refused);
        EXPECT_EQ(svc.beeps(), 1) << refused;
        EXPECT_EQ(hoja.Txt->SelLength(), hoja.Txt->Text().size()) << "the whole text selected";
        EXPECT_EQ(g.TextMatrix(1, 2), "12") << "the cell keeps its last accepted value";
        d.typeText("12");  // replaces the selected text
    }
    // A trailing decimal comma is tolerated while typing but refused on accepting.
    svc.clearRecord();
    d.typeText("34,");
    EXPECT_EQ(svc.beeps(), 0);
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234");
    hoja.Tick->click();
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(d.focused(), hoja.Txt);
    EXPECT_TRUE(hoja.Tick->Enabled()) << "the edit stays open";
}

TEST_F(GridEdit, AnExistingAmountOfAThousandOrMoreLoadsAsThePlainNumber) {
    hoja.cargar({{"Uno", "1.234.567"}, {"Dos", "500"}});
    IrACeldaGrilla(g, 1, 2);
    EXPECT_EQ(hoja.Txt->Text(), "1234567");
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234.567") << "the cell keeps its amount form";
    EXPECT_EQ(svc.beeps(), 0);
    // Leaving the cell without retyping is accepted.
    d.focus(*hoja.Txt);
    hoja.Tick->click();
    EXPECT_EQ(svc.beeps(), 0);
    EXPECT_EQ(hoja.estado.TextoGuardado, "1234567");
    // Cancel after a change puts the saved value back, in the amount form.
    d.focus(*hoja.Txt);
    d.typeText("9");
    EXPECT_EQ(g.TextMatrix(1, 2), "12.345.679");
    hoja.X->click();
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234.567");
    EXPECT_EQ(hoja.Txt->Text(), "1234567");
    // Typing in the grid saves the cell as it shows; cancel still hands the box the plain number, so
    // neither the cancel nor leaving the cell afterwards is refused.
    svc.clearRecord();
    d.focus(g);
    d.typeText("5");
    EXPECT_EQ(g.TextMatrix(1, 2), "5");
    hoja.X->click();
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234.567");
    EXPECT_EQ(hoja.Txt->Text(), "1234567");
    IrACeldaGrilla(g, 2, 2);
    EXPECT_EQ(svc.beeps(), 0);
    EXPECT_EQ(g.TextMatrix(1, 2), "1.234.567");
    EXPECT_EQ(hoja.Txt->Text(), "500");
}

TEST_F(GridEdit, EnterMovesThroughTheDataColumns) {
    hoja.cargar({{"Uno", "10"}, {"Dos", "20"}});
    struct Case {
        int row, col, toRow, toCol;
    } cases[] = {
        {1, 1, 1, 2},  // next data column
        {1, 2, 2, 1},  // last data column: first data column of the next row
        {3, 1, 3, 2},  // entry row
        {3, 2, 3, 2},  // last data column of the entry row: stays
    };
    for (const Case& c : cases) {
        IrACeldaGrilla(g, c.row, c.col);
        d.focus(g);
        d.pressEnter();
        EXPECT_EQ(g.Row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(g.Col(), c.toCol) << c.row << "," << c.col;
        EXPECT_EQ(d.focused(), &g);
    }
    // The editor follows the move.
    IrACeldaGrilla(g, 1, 1);
    d.focus(g);
    d.pressEnter();
    EXPECT_EQ(hoja.Txt->Text(), "10");
    EXPECT_EQ(hoja.estado.Columna, 2);
    int key = 13;
    bool handled = false;
    AvanzarCeldaGrilla(g, key, handled);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(handled);
    key = 65;
    AvanzarCeldaGrilla(g, key, handled);
    EXPECT_EQ(key, 65);
    EXPECT_FALSE(handled);
}

// A grid with columns of width 0 (data the row keeps unseen, as the instalments counted per property):
// the first cell selected and every Enter land on a column that shows, so the current cell and its
// editor are always in view.
TEST_F(GridEdit, HiddenColumnsAreNeitherTheFirstCellNorAStopOfEnter) {
    FlexGrid& o = *new FlexGrid(&hoja);
    o.Move(300, 300, 5400, 3000);
    o.setCols(5);  // 0 fixed, 1 hidden, 2 name, 3 hidden, 4 amount; 5 the mark column
    o.setFixedCols(1);
    o.setFixedRows(1);
    for (int c : {1, 3}) o.setColWidth(c, 0);
    o.setColAlignment(4, flexAlignRightCenter);
    EstadoEdicionGrilla estado;
    PrepararGrilla(o, estado);
    EXPECT_EQ(PrimeraColumnaVisible(o), 2);
    EXPECT_EQ(PrimeraColumnaVisible(g), 1) << "no hidden column: the first past the fixed ones";
    EXPECT_EQ(o.Col(), 2) << "the first data cell selected shows";
    EXPECT_EQ(estado.Columna, 2);

    o.setRows(4);  // two data rows and the entry row
    for (int r : {1, 2}) {
        EscribirCeldaGrilla(o, QStringLiteral("4"), r, 1, true);
        EscribirCeldaGrilla(o, QStringLiteral("Fila"), r, 2, true);
        EscribirCeldaGrilla(o, QStringLiteral("10"), r, 4, true);
    }
    SeleccionarPrimeraCelda(o, estado);
    EXPECT_EQ(o.Col(), 2);
    struct Case {
        int row, col, toRow, toCol;
    } cases[] = {
        {1, 2, 1, 4},  // past the hidden column between
        {1, 4, 2, 2},  // last data column: the next row's first column that shows
        {2, 4, 3, 2},  // into the entry row
        {3, 4, 3, 4},  // last data column of the entry row: stays
    };
    for (const Case& c : cases) {
        IrACeldaGrilla(o, c.row, c.col);
        int key = 13;
        bool handled = false;
        AvanzarCeldaGrilla(o, key, handled);
        EXPECT_EQ(o.Row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(o.Col(), c.toCol) << c.row << "," << c.col;
    }
}

TEST_F(GridEdit, DeletionMarkTogglesPictureAndLeavesTheRowOutOfTheTotal) {
    hoja.cargar({{"Uno", "1.000"}, {"Dos", "234"}, {"Tres", "(34)"}});
    TotalColumnaGrilla(g, 2, *hoja.Total);
    EXPECT_EQ(hoja.Total->Caption(), "1.200 ");
    EXPECT_EQ(hoja.Total->Numero(), std::optional<double>(1200)) << "the total keeps the sum it shows";
    hoja.estado.Modificado = false;

    testsupport::doubleClickCell(d, g, 2, 3);
    EXPECT_EQ(g.TextMatrix(2, 3), MarcaBorradoGrilla());
    EXPECT_FALSE(g.CellPictureAt(2, 3).isNull());
    EXPECT_TRUE(hoja.estado.Modificado);
    EXPECT_EQ(SumaColumnaGrilla(g, 2), 966);
    TotalColumnaGrilla(g, 2, *hoja.Total);
    EXPECT_EQ(hoja.Total->Caption(), "966 ");
    EXPECT_EQ(hoja.Total->Numero(), std::optional<double>(966));

    // The entry row takes no mark.
    testsupport::doubleClickCell(d, g, 4, 3);
    EXPECT_TRUE(g.TextMatrix(4, 3).isEmpty());

    // Typing into the marked row clears its mark, text and picture.
    IrACeldaGrilla(g, 2, 1);
    d.focus(g);
    d.typeText("Z");
    EXPECT_TRUE(g.TextMatrix(2, 3).isEmpty());
    EXPECT_TRUE(g.CellPictureAt(2, 3).isNull());
    EXPECT_EQ(SumaColumnaGrilla(g, 2), 1200);

    // A key in the mark column toggles the mark instead of editing.
    IrACeldaGrilla(g, 1, 3);
    d.focus(g);
    d.typeText("x");
    EXPECT_EQ(g.TextMatrix(1, 3), MarcaBorradoGrilla());
    testsupport::doubleClickCell(d, g, 1, 3);
    EXPECT_TRUE(g.TextMatrix(1, 3).isEmpty());
    EXPECT_TRUE(g.CellPictureAt(1, 3).isNull());
}

TEST_F(GridEdit, MarkTextKeyLeavesThePictureAndWritesTheCharacterDirectly) {
    hoja.cargar({{"Uno", "1"}});
    hoja.marcaTexto = true;
    EscribirMarcaGrilla(g, MarcaBorradoGrilla(), 1, 3);
    IrACeldaGrilla(g, 1, 2);
    d.focus(g);
    d.typeText("7");
    EXPECT_TRUE(g.TextMatrix(1, 3).isEmpty());
    EXPECT_FALSE(g.CellPictureAt(1, 3).isNull()) << "only the text is cleared";
    EXPECT_EQ(g.TextMatrix(1, 2), "7");
}

TEST_F(GridEdit, SiNoTogglesWithoutModifying) {
    hoja.cargar({{"Uno", "1"}});
    g.setTextMatrix(1, 1, MarcaNoGrilla());
    hoja.estado.Modificado = false;
    IrACeldaGrilla(g, 1, 1);
    AlternarMarcaXGrilla(g, hoja.estado);
    EXPECT_EQ(g.TextMatrix(1, 1), QString(63, ' ') + "SI");
    AlternarMarcaXGrilla(g, hoja.estado);
    EXPECT_EQ(g.TextMatrix(1, 1), MarcaNoGrilla());
    EXPECT_FALSE(hoja.estado.Modificado);
}

TEST_F(GridEdit, ProjectionMarkOnlyInItsColumn) {
    hoja.cargar({{"Uno", "1"}});
    IrACeldaGrilla(g, 1, 1);  // Cols - 2 is the amount column here
    AlternarMarcaPGrilla(g, hoja.estado);
    EXPECT_TRUE(g.TextMatrix(1, 1) == "Uno");
    IrACeldaGrilla(g, 1, 2);
    g.setText(QString());
    AlternarMarcaPGrilla(g, hoja.estado);
    EXPECT_EQ(g.TextMatrix(1, 2), QString(64, ' ') + "P");
    EXPECT_FALSE(g.CellPicture().isNull());
    EXPECT_TRUE(hoja.estado.Modificado);
    AlternarMarcaPGrilla(g, hoja.estado);
    EXPECT_TRUE(g.Text().isEmpty());
    EXPECT_TRUE(g.CellPicture().isNull());
    // EscribirMarcaGrilla gives a picture to the deletion mark only.
    EscribirMarcaGrilla(g, MarcaProyeccionGrilla(), 1, 2);
    EXPECT_TRUE(g.CellPictureAt(1, 2).isNull());
}

TEST_F(GridEdit, InsertarFilaGrilla) {
    hoja.cargar({{"Uno", "1"}, {"Dos", "2"}});
    EscribirMarcaGrilla(g, MarcaBorradoGrilla(), 2, 3);
    // On a middle row: an empty row opens there, the rows below move down with their marks and the
    // numbers behind their cells.
    IrACeldaGrilla(g, 2, 2);
    g.setNumeroMatrix(2, 2, 2);
    InsertarFilaGrilla(g);
    EXPECT_EQ(g.NumeroMatrix(3, 2), 2.0);
    EXPECT_FALSE(g.NumeroMatrix(2, 2).has_value());
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_TRUE(g.TextMatrix(2, 1).isEmpty());
    EXPECT_EQ(g.TextMatrix(3, 1), "Dos");
    EXPECT_EQ(g.TextMatrix(3, 3), MarcaBorradoGrilla());
    EXPECT_FALSE(g.CellPictureAt(3, 3).isNull());
    EXPECT_TRUE(g.CellPictureAt(2, 3).isNull());
    EXPECT_EQ(g.TextMatrix(1, 1), "Uno");
    // On the last row: a row is appended and selected.
    IrACeldaGrilla(g, 4, 1);
    InsertarFilaGrilla(g);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Row(), 5);
}

TEST_F(GridEdit, CellHelpersAndSelection) {
    hoja.cargar({{"  Uno  ", "1"}});
    EscribirCeldaGrilla(g, "  a  ", 1, 1, false);
    EXPECT_EQ(g.TextMatrix(1, 1), "  a  ");
    EXPECT_EQ(LeerCeldaGrilla(g, 1, 1), "a");
    IrACeldaGrilla(g, 1, 2);
    g.setRowSel(2);
    EscribirCeldaGrilla(g, "b", 2, 1, true);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.RowSel(), 1) << "the selection collapses on the current cell";
}

// A numeric cell's editor is not limited by its column's width: a width that fits twelve characters
// (1455 twips) would cut an amount of fifteen digits without a word.
TEST_F(GridEdit, EditorLengthAndCalculatorTarget) {
    hoja.cargar({{"Uno", "1"}});
    for (const int width : {1455, 1600, 315}) {
        g.setColWidth(2, width);
        IrACeldaGrilla(g, 2, 1);
        IrACeldaGrilla(g, 1, 2);
        EXPECT_EQ(hoja.Txt->MaxLength(), 0) << width;
    }
    EXPECT_TRUE(gCampoCalculadora == &g);
    IrACeldaGrilla(g, 2, 2);  // entry row
    EXPECT_TRUE(gCampoCalculadora.isNothing());
    IrACeldaGrilla(g, 1, 1);  // text column: no limit
    EXPECT_EQ(hoja.Txt->MaxLength(), 0);
    EXPECT_TRUE(gCampoCalculadora.isNothing());
}

TEST_F(GridEdit, ColumnaBajoCursor) {
    // Widths 300, 1800, 1455, 195, each plus 11 twips.
    EXPECT_EQ(ColumnaBajoCursor(g, 0), 0);
    EXPECT_EQ(ColumnaBajoCursor(g, 310), 0);
    EXPECT_EQ(ColumnaBajoCursor(g, 311), 1);
    EXPECT_EQ(ColumnaBajoCursor(g, 2200), 2);
    EXPECT_EQ(ColumnaBajoCursor(g, 3700), 3);
    EXPECT_EQ(ColumnaBajoCursor(g, 9000), 0) << "beyond every column";
}

TEST_F(GridEdit, UbicarControlEnColumnaLinesTheLabelUp) {
    Frame marco(&hoja);
    marco.Move(150, 3600, 6000, 900);
    Label total(&marco);
    UbicarControlEnColumna(g, total, 2);
    const int gridLeftInFrame = g.Left() - marco.Left();
    EXPECT_EQ(total.Left(), gridLeftInFrame + g.ColPos(2) + TwipsPerPixel - 10);
    EXPECT_EQ(total.Width(), 1455 + TwipsPerPixel);
}

TEST_F(GridEdit, PictureOfAGridWithMarks) {
    hoja.cargar({{"Uno", "1.000"}, {"Dos", "2.500"}, {"Tres", "300"}});
    EscribirMarcaGrilla(g, MarcaBorradoGrilla(), 2, 3);
    IrACeldaGrilla(g, 3, 2);
    g.setText(QString());
    AlternarMarcaPGrilla(g, hoja.estado);
    TotalColumnaGrilla(g, 2, *hoja.Total);
    UbicarControlEnColumna(g, *hoja.Total, 2);
    const QString png = env.tempPath("grid_marks.png");
    ASSERT_TRUE(testsupport::grabToPng(hoja, png));
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    // Not blank: more than one colour, and the deletion mark's red is there.
    bool red = false;
    const QRgb first = img.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.rgb() != first) varied = true;
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80) red = true;
        }
    EXPECT_TRUE(varied);
    EXPECT_TRUE(red);
    EXPECT_FALSE(DelMrkPicture().isNull());
    EXPECT_FALSE(ProyMrkPicture().isNull());
}

}  // namespace grid_edit_test
