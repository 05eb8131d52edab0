// A form shaped like a grid worksheet, on the forms layer alone: a title grid over the data grid, an
// edit box over the current cell, Enter moving through the cells, a deletion-mark column, an
// always-empty entry row and column totals. Driven headless as a user would, and pictured once.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

using namespace platform::forms;

namespace {

// Puts a dot wherever the digits still to come are a multiple of three: "1234" gets one before the
// 2 and becomes "1.234". The test on i keeps "100" from starting with a dot. Expects digits alone,
// without a sign.
QString grouped(const QString& digits) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// Code that asks whether a row is marked checks just that this cell is not empty, so the exact
// text matters only where it is compared whole.
const QString kDeleteMark = QString(64, ' ') + "X";

class GridWorksheet : public Form {
public:
    GridWorksheet() {
        Move(0, 0, 8400, 5200);
        setCaption("Hoja de prueba");
        GrPartic = new FlexGrid(this);
        GrParticTit = new FlexGrid(this);
        // Both grids get the same columns and heights, so the titles line up with the data. Three
        // rows with two fixed leave row 2 as the entry row, and column 0 is hidden by its zero
        // width.
        for (FlexGrid* g : {GrPartic, GrParticTit}) {
            g->setCols(4);
            g->setRows(3);
            g->setFixedRows(2);
            g->setColWidth(0, 0);
            g->setRowHeight(0, 500);
            g->setColWidth(1, 2400);
            g->setColWidth(2, 1455);
            g->setColWidth(3, 1455);
            g->setCols(5);  // the mark column
            g->setColWidth(4, 195);
        }
        GrPartic->setColAlignment(1, flexAlignLeftCenter);
        GrPartic->setColAlignment(2, flexAlignRightCenter);
        GrPartic->setColAlignment(3, flexAlignRightCenter);
        GrPartic->setHighLight(flexHighlightNever);
        // Equal neighbours merge: "Nombre" and "X" repeat downwards and become one tall title
        // each, while "Montos" repeats across columns 2 and 3 and spans "Monto A" and "Monto B".
        const QStringList upper = {"", "Nombre", "Montos", "Montos", "X"};
        const QStringList lower = {"", "Nombre", "Monto A", "Monto B", "X"};
        GrParticTit->setMergeCells(flexMergeFree);
        GrParticTit->setMergeRow(0, true);
        GrParticTit->setWordWrap(true);
        for (int c = 1; c < 5; ++c) {
            GrParticTit->setMergeCol(c, true);
            GrParticTit->setTextMatrix(0, c, upper[c]);
            GrParticTit->setTextMatrix(1, c, lower[c]);
        }
        GrPartic->Move(120, 120, 7000, 3000);
        // Comes after the data grid's Move, since the title grid is laid over the place that grid
        // has by then.
        layTitleGridOver(*GrParticTit, *GrPartic);

        GEdit = new TextBox(this);
        Tick = new CommandButton(this);
        Tick->setCaption("V");
        Tick->Move(7200, 120, 300, 300);
        X = new CommandButton(this);
        X->setCaption("X");
        X->Move(7200, 480, 300, 300);
        // Each total sits under its money column: the grid's left edge, 120, plus the column's
        // offset, with the column's width. The grid ends at 3120, so 3200 clears it.
        for (int i = 0; i < 2; ++i) {
            Total[i] = new Label(this);
            Total[i]->setAlignment(vbRightJustify);
            Total[i]->Move(120 + GrPartic->ColPos(2 + i), 3200, GrPartic->ColWidth(2 + i), 285);
        }
        delMrk = QPixmap(9, 9);
        delMrk.fill(Qt::transparent);
        // The painter closes when the constructor returns, before a key or double click can hand
        // the picture to a cell.
        QPainter p(&delMrk);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(1, 1, 7, 7);
        p.drawLine(7, 1, 1, 7);

        GrPartic->SelChange = [this] { GrPartic_SelChange(); };
        GrPartic->KeyPress = [this](int& k) { GrPartic_KeyPress(k); };
        GrPartic->DblClick = [this] { toggleMark(); };
        // An enabled Tick means that an edit is open. Tick_Click relies on this to know whether
        // there is anything to finish.
        GEdit->GotFocus = [this] { Tick->setEnabled(true), X->setEnabled(true); };
        GEdit->Change = [this] { GEdit_Change(); };
        GEdit->KeyPress = [this](int& k) {
            // Zeroing the key keeps the box from handling Enter as well.
            if (k == 13) k = 0, advance();
        };
        Tick->Click = [this] { Tick_Click(); };
        goTo(2, 1);
        placeEditor();
        totals();
    }

    FlexGrid* GrPartic;
    FlexGrid* GrParticTit;
    TextBox* GEdit;
    CommandButton* Tick;
    CommandButton* X;
    Label* Total[2];
    QPixmap delMrk;

private:
    int markCol() const { return GrPartic->Cols() - 1; }
    // Worked out afresh on each call, so it moves down by itself when a row is appended: 2 with
    // three rows, 3 with four.
    int entryRow() const { return GrPartic->Rows() - 1; }
    // The alignment doubles as the column's type. Aligning another column right-centre would make
    // it accept digits only.
    bool numeric(int c) const { return GrPartic->ColAlignment(c) == flexAlignRightCenter; }

    void goTo(int r, int c) {
        GrPartic->setCol(c);
        GrPartic->setRow(r);
        // The selection's far end is put on the same cell, so that exactly one cell is selected.
        GrPartic->setRowSel(r);
        GrPartic->setColSel(c);
    }

    void placeEditor() {
        const QRect cell = GrPartic->cellRect(GrPartic->Row(), GrPartic->Col());
        // cellRect counts from the grid's viewport and the box is a child of the form, so the
        // corner is mapped between the two.
        GEdit->setGeometry(QRect(GrPartic->viewport()->mapTo(this, cell.topLeft()), cell.size()));
        // Setting the box's text runs GEdit_Change, which writes it back to the current cell, so
        // it must survive the round trip. "1.234" is edited as "1234" and grouped again. The mark
        // column is not trimmed, as that would cut the deletion mark down to "X".
        QString t = GrPartic->Text();
        if (numeric(GrPartic->Col()))
            t.remove('.');
        else if (GrPartic->Col() != markCol())
            t = t.trimmed();
        GEdit->setText(t);
        Tick->setEnabled(false);
        X->setEnabled(false);
    }

    // The selection has already moved when this runs. That loses nothing, because every accepted
    // change was written to its cell as it was typed and closing the edit only has to add up
    // again.
    void GrPartic_SelChange() {
        Tick_Click();
        placeEditor();
    }

    void Tick_Click() {
        if (!Tick->isEnabled()) return;
        totals();
        // Focus moves to the grid before the button is disabled, since Qt takes focus away from a
        // widget that gets disabled while holding it.
        GrPartic->SetFocus();
        Tick->setEnabled(false);
        X->setEnabled(false);
    }

    void GrPartic_KeyPress(int& k) {
        // Printable keys start an edit or, in the mark column, toggle the mark. Enter moves on,
        // and other control keys pass through unchanged.
        if (k > 31) {
            if (GrPartic->Col() == markCol()) return toggleMark();
            GrPartic->setTextMatrix(GrPartic->Row(), markCol(), QString());
            GrPartic->setCellPictureAt(GrPartic->Row(), markCol(), QPixmap());
            // Focus brings GotFocus, which enables Tick and so opens the edit.
            GEdit->SetFocus();
            // Typing turns the entry row into a data row, so a new one is appended first.
            // entryRow() then means the new row, and the grid scrolls by one if that row is out of
            // sight.
            if (GrPartic->Row() == entryRow()) {
                const int top = GrPartic->TopRow();
                GrPartic->setRows(GrPartic->Rows() + 1);
                if (!GrPartic->RowIsVisible(entryRow())) GrPartic->setTopRow(top + 1);
            }
            // Emptied first so that the next line is a change even when the box already held this
            // very character. The key is then zeroed because the box has received it by hand.
            GEdit->setText(QString());
            GEdit->setText(QString(QChar(k)));
            k = 0;
        } else if (k == 13) {
            k = 0;
            advance();
        }
    }

    void GEdit_Change() {
        const QString t = GEdit->Text();
        // An empty box skips the number branch, so the cell is cleared instead of showing "0".
        if (numeric(GrPartic->Col()) && !t.isEmpty()) {
            bool digits = true;
            for (QChar ch : t) digits = digits && ch.isDigit();
            if (!digits) {
                // The refused text stays in the box, selected, so the next key replaces it. The
                // cell keeps its last good value: "12a" leaves "12".
                GEdit->setSelStart(0);
                GEdit->setSelLength(100);
                platform::Beep();
                return;
            }
            GrPartic->setText(grouped(QString::number(t.toLongLong())));
            return;
        }
        GrPartic->setText(t);
    }

    void advance() {
        // With five columns, 1 and 2 step right, while 3 and the mark column go to the first
        // unfixed cell of the next row. On the last row that step is skipped and the cell stays.
        if (GrPartic->Col() < GrPartic->Cols() - 2)
            goTo(GrPartic->Row(), GrPartic->Col() + 1);
        else if (GrPartic->Row() < GrPartic->Rows() - 1)
            goTo(GrPartic->Row() + 1, GrPartic->FixedCols());
        GrPartic->SetFocus();
        // Called directly so that the edit is closed even when the cell did not move. A repeated
        // call does no harm, as Tick_Click returns once Tick is disabled.
        GrPartic_SelChange();
    }

    void toggleMark() {
        const int r = GrPartic->Row();
        // Double clicks arrive from every column, so the column is checked here and not by the
        // caller.
        if (r == entryRow() || GrPartic->Col() != markCol()) return;
        const bool marked = !GrPartic->Text().isEmpty();
        GrPartic->setText(marked ? QString() : kDeleteMark);
        GrPartic->setCellPicture(marked ? QPixmap() : delMrk);
        totals();
    }

    void totals() {
        for (int i = 0; i < 2; ++i) {
            long long sum = 0;
            // Stops before the entry row and skips marked rows. Empty cells convert to 0.
            for (int r = GrPartic->FixedRows(); r < entryRow(); ++r)
                if (GrPartic->TextMatrix(r, markCol()).isEmpty())
                    sum += GrPartic->TextMatrix(r, 2 + i).remove('.').toLongLong();
            Total[i]->setCaption(grouped(QString::number(sum)) + " ");
        }
    }
};

// Leaves out the hidden first column and the mark column.
QStringList rowOf(const FlexGrid& g, int r) {
    QStringList out;
    for (int c = 1; c < g.Cols() - 1; ++c) out << g.TextMatrix(r, c);
    return out;
}

}  // namespace

TEST(GridWorksheet, TypingEnterMarksAndTotals) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    GridWorksheet w;
    testsupport::FormDriver d(w);
    FlexGrid& g = *w.GrPartic;
    ASSERT_EQ(g.Rows(), 3) << "an empty worksheet has just the entry row";

    // Typing into the entry row starts an edit in the box and appends a new entry row.
    testsupport::clickCell(d, g, 2, 1);
    // The first letter goes to the grid, which opens the edit and passes it on. The letters after
    // it go straight to the box.
    d.typeText("A");
    EXPECT_EQ(d.focused(), w.GEdit);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_TRUE(w.Tick->isEnabled());
    d.typeText("cme");
    d.pressEnter();
    d.typeText("1234");
    EXPECT_EQ(g.TextMatrix(2, 2), "1.234") << "the cell mirrors the box while typing";
    d.pressEnter();
    d.typeText("5");
    d.pressEnter();  // the last data column: on to the first of the next row
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    d.typeText("Beta");
    d.pressEnter();
    d.typeText("100");
    d.pressEnter();
    d.pressEnter();  // Enter in the grid moves on too
    EXPECT_EQ(rowOf(g, 2), QStringList({"Acme", "1.234", "5"}));
    EXPECT_EQ(rowOf(g, 3), QStringList({"Beta", "100", ""}));
    // Three rows at the start plus one for each of the two records.
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(rowOf(g, 4), QStringList({"", "", ""})) << "the entry row stays empty";
    EXPECT_EQ(g.Row(), 4);
    // 1234 + 100 = 1334. Beta's empty second amount adds nothing to the 5.
    EXPECT_EQ(w.Total[0]->Caption(), "1.334 ");
    EXPECT_EQ(w.Total[1]->Caption(), "5 ");

    // A refused character beeps, selects the box's text and leaves the cell as it was.
    testsupport::clickCell(d, g, 3, 3);
    d.typeText("12a");
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(w.GEdit->SelText(), "12a");
    EXPECT_EQ(g.TextMatrix(3, 3), "12");
    d.typeText("7");  // replaces the selected text
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(3, 3), "7");
    // The 5 of row 2 plus the new 7. Marking row 2 below takes its 1234 and 5 out again, leaving
    // 100 and 7.
    EXPECT_EQ(w.Total[1]->Caption(), "12 ");

    // The deletion mark: text and picture; the marked row counts nowhere. The entry row takes none.
    testsupport::doubleClickCell(d, g, 2, 4);
    EXPECT_EQ(g.TextMatrix(2, 4), kDeleteMark);
    EXPECT_FALSE(g.CellPictureAt(2, 4).isNull());
    EXPECT_EQ(w.Total[0]->Caption(), "100 ");
    EXPECT_EQ(w.Total[1]->Caption(), "7 ");
    testsupport::doubleClickCell(d, g, 4, 4);
    EXPECT_EQ(g.TextMatrix(4, 4), "");

    const QString png = env.tempPath("grid_worksheet.png");
    ASSERT_TRUE(testsupport::grabToPng(w, png));
    EXPECT_GT(QFileInfo(png).size(), 0);

    // Typing into a marked row clears its mark.
    testsupport::clickCell(d, g, 2, 1);
    d.typeText("Z");
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(2, 4), "");
    EXPECT_TRUE(g.CellPictureAt(2, 4).isNull());
    // The box is emptied when an edit starts from the grid, so "Z" replaces "Acme" instead of
    // adding to it. Row 2 is not the entry row, so no row is appended.
    EXPECT_EQ(g.TextMatrix(2, 1), "Z");
    EXPECT_EQ(w.Total[0]->Caption(), "1.334 ");
    EXPECT_EQ(g.Rows(), 5);
}
