/*
 * Checks how a worksheet shows its current line, opens help for it and dresses its boxes and grid.
 * The current line and code are globals: showing the line turns them into the label's caption and
 * a help text, and asking for help turns that text into a key and calls the registered window. The
 * fuller display also places the icons and line total on the label's form. The remaining tests
 * cover box looks, clearing projected months and resetting a grid's selection.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mdi.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

namespace worksheet_look_test {

using namespace platform::forms;

// A worksheet with the line label, its two pictures, the line total and three months.
class LineSheet : public Form {
public:
    // Without the total, TotLin stays null and the form has no control of that name, which is what
    // the raising test needs.
    explicit LineSheet(bool withTotal = true) {
        setWidth(9000);
        setHeight(6000);
        Linea = new Label(this);
        Linea->Move(600, 240, 1000, 240);
        for (int i = 0; i < 2; ++i) {
            auto* p = new PictureBox(this);
            // Pictures and total start at 0, so a test can tell a control that was placed from one
            // left alone.
            p->Move(0, 0, 240, 240);
            Picture1.add(i, p);
        }
        if (withTotal) {
            TotLin = new Label(this);
            // MuestraLineaActual receives just the label, so the total has to be reachable through
            // the form, here by its object name.
            TotLin->setObjectName(QStringLiteral("TotLin"));
            TotLin->Move(0, 0, 1500, 240);
        }
        // Three months, one more than the clearing test asks for, leaves a month beyond the limit
        // to check.
        for (int i = 0; i < 3; ++i) {
            Hist.add(i, new TextBox(this));
            Act.add(i, new TextBox(this));
        }
    }
    Label* Linea;
    Label* TotLin = nullptr;
    ControlArray<PictureBox> Picture1{QStringLiteral("Picture1")};
    ControlArray<TextBox> Hist{QStringLiteral("Hist")};
    ControlArray<TextBox> Act{QStringLiteral("Act")};
};

class WorksheetLook : public ::testing::Test {
protected:
    testsupport::TestEnv env_;
    // These globals outlive a test, so the next one would otherwise start with its line, code and
    // help texts.
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gLineaAyuda.clear();
        gClaveAyuda.clear();
        // In LineLabel this points to a box local to the loop, gone by now.
        gCampoCalculadora = nullptr;
        // The registered callback captures locals of its test by reference; left in place, a later
        // call would use dead variables.
        setVentanaAyudaLinea(nullptr);
    }
};

// The code is added to the caption when it is above 0, so 0 and -1 both leave it out. The blank
// before the number belongs to its sign position, which is why -1 gives "línea-1". The help text
// holds the line alone.
TEST_F(WorksheetLook, LineLabel) {
    struct Case {
        int line, code;
        const char* caption;
        const char* help;
    } cases[] = {
        {22, -1, "Estamos en la línea 22", "22"}, {7, 110, "Estamos en la línea 7, Cód. 110", "7"},
        {7, 0, "Estamos en la línea 7", "7"},     {5, 1, "Estamos en la línea 5, Cód. 1", "5"},
        {-1, -1, "Estamos en la línea-1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        LineSheet f;
        TextBox target;
        // Set to a real box first, so that the check below proves showing the line drops the
        // calculator's field.
        gCampoCalculadora = &target;
        gLineaActual = c.line;
        gCodigoActual = c.code;
        MuestraLineaSimple(*f.Linea);
        EXPECT_EQ(f.Linea->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(gLineaAyuda, QString::fromUtf8(c.help));
        EXPECT_TRUE(gCampoCalculadora.isNothing());
    }
}

TEST_F(WorksheetLook, MuestraLineaActualPlacesIconsAndTotal) {
    LineSheet f;
    gLineaActual = 12;
    gCodigoActual = 110;
    MuestraLineaActual(*f.Linea);
    // Read after the call, because the label was made 1000 wide and the caption has since resized
    // it.
    const int lw = f.Linea->Width();  // auto-sized to the caption
    EXPECT_GT(lw, 0);
    // For a label 2000 wide at 600, the total goes to 2660 + 240 + 60 = 2960. The second picture
    // sits at 2720 and, being 240 wide, ends where the total starts; the first sits at 445, 155
    // left of the label.
    const int totLeft = (lw + 600 + 60) + 240 + 60;
    EXPECT_EQ(f.TotLin->Left(), totLeft);
    EXPECT_EQ(f.TotLin->Top(), 240);
    EXPECT_EQ(f.Picture1(0).Top(), 240);
    EXPECT_EQ(f.Picture1(0).Left(), 600 - 155);
    EXPECT_EQ(f.Picture1(1).Top(), 240);
    EXPECT_EQ(f.Picture1(1).Left(), totLeft - 240);
    EXPECT_EQ(gLineaAyuda, QStringLiteral("12"));
}

// Worksheets shown inside the main window: each label places the controls of its own worksheet, not
// those of another child of the same window.
TEST_F(WorksheetLook, MuestraLineaActualUsesTheLabelsOwnFormInsideTheMainWindow) {
    MdiParent main;
    LineSheet first;
    LineSheet second;
    // A position different from the first sheet's, so that placing by the wrong label would show:
    // 1200 - 155 = 1045 instead of 445.
    second.Linea->Move(1200, 600, 1000, 240);
    main.showChild(first);
    main.showChild(second);
    gLineaActual = 4;
    MuestraLineaActual(*second.Linea);
    EXPECT_EQ(second.Picture1(0).Left(), 1200 - 155);
    EXPECT_EQ(second.TotLin->Top(), 600);
    EXPECT_EQ(first.Picture1(0).Left(), 0) << "the other worksheet is left alone";
    EXPECT_EQ(first.TotLin->Top(), 0);
    // Both sheets are locals of the test, so they are unloaded while they and the window still
    // exist.
    main.UnloadChildren();
}

// A missing total is an error, not a step to skip: a form without TotLin can't use this display.
TEST_F(WorksheetLook, MuestraLineaActualWithoutTotalRaises) {
    LineSheet f(false);
    gLineaActual = 3;
    EXPECT_THROW(MuestraLineaActual(*f.Linea), std::runtime_error);
}

TEST_F(WorksheetLook, HelpKeyIsTheLineFollowedByL) {
    int shown = 0;
    QString keyShown;
    setVentanaAyudaLinea([&] {
        ++shown;
        // Copied inside the callback to prove that the key is already set when the window opens.
        keyShown = gClaveAyuda;
    });
    LineSheet f;
    gLineaActual = 12;
    MuestraLineaSimple(*f.Linea);
    AyudaLineaActual();
    EXPECT_EQ(keyShown, QStringLiteral("12L"));
    // An empty help text still opens the window, with the bare key "L"; nothing checks that a line
    // was shown first.
    gLineaAyuda.clear();
    AyudaLineaActual();
    EXPECT_EQ(gClaveAyuda, QStringLiteral("L"));
    EXPECT_EQ(shown, 2);
}

// One box goes through all the looks in turn, so each step starts from what the last one left.
// Locking keeps the box enabled and white and changes the pointer; disabling turns it grey.
TEST_F(WorksheetLook, BoxLooks) {
    TextBox box;
    BloqueaCaja(box);
    EXPECT_TRUE(box.Locked());
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.BackColor(), 0xFFFFFF);
    EXPECT_EQ(box.MousePointer(), vbCrosshair);
    DesbloqueaCaja(box);
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.BackColor(), 0xFFFFFF);
    EXPECT_EQ(box.MousePointer(), vbDefault);
    DeshabilitaCaja(box);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(box.BackColor(), 0xC0C0C0);
    EXPECT_EQ(box.ForeColor(), 0);

    FormatoMesProyectado(box);
    EXPECT_TRUE(box.FontBold());
    EXPECT_EQ(box.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box.ForeColor(), 0x8000);
    FormatoMesNormal(box);
    EXPECT_FALSE(box.FontBold());
    EXPECT_EQ(box.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(box.ForeColor(), 0);
}

TEST_F(WorksheetLook, LimpiaMesesProyectadosClearsOnlyMonthsWithBothBoxesBold) {
    LineSheet f;
    for (int i = 0; i < 3; ++i) {
        f.Hist(i).setText(QStringLiteral("100"));
        f.Act(i).setText(QStringLiteral("110 "));
        FormatoMesProyectado(f.Hist(i));
        FormatoMesProyectado(f.Act(i));
    }
    FormatoMesNormal(f.Act(1));  // only the historic box of month 1 is bold
    // The limit 2 covers months 0 and 1. Month 0 loses its texts and its bold look; month 1, with
    // one bold box, keeps both.
    LimpiaMesesProyectados(f, 2);
    EXPECT_EQ(f.Hist(0).Text(), QString());
    EXPECT_EQ(f.Act(0).Text(), QString());
    EXPECT_FALSE(f.Hist(0).FontBold());
    EXPECT_EQ(f.Act(0).ForeColor(), 0);
    EXPECT_EQ(f.Act(0).FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(f.Hist(1).Text(), QStringLiteral("100"));
    EXPECT_TRUE(f.Hist(1).FontBold());
    EXPECT_EQ(f.Hist(2).Text(), QStringLiteral("100"));  // beyond nMeses
    EXPECT_TRUE(f.Act(2).FontBold());
    // A count of 0 clears nothing, even though month 2 is still fully marked.
    LimpiaMesesProyectados(f, 0);
    EXPECT_EQ(f.Hist(2).Text(), QStringLiteral("100"));
}

TEST_F(WorksheetLook, PosicionaGrillaGoesToTheFirstRow) {
    FlexGrid grid;
    grid.setRows(5);
    grid.setCols(3);
    grid.setRow(3);
    grid.setCol(2);
    // Set after Row and Col, since moving those in a FlexGrid collapses the selection. The grid
    // starts with rows 3 to 4 selected and must end on the single cell at row 1, column 0.
    grid.setRowSel(4);
    PosicionaGrilla(grid);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.RowSel(), 1);
    EXPECT_EQ(grid.ColSel(), 0);
}

}  // namespace worksheet_look_test
