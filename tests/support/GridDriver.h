#pragma once
// What FormDriver does for the forms layer's second half: clicking and double-clicking grid cells,
// moving the mouse over a grid, clicking tabs and toolbar buttons, and writing a picture of a form.
//
//     testsupport::clickCell(d, *form.GrPartic, 2, 3);
//     testsupport::clickButton(*form.tlbMenuf22, "ReCalc");
#include <functional>

#include <QList>
#include <QString>

class QTabBar;
class QWidget;

namespace platform::forms {
class FlexGrid;
class Toolbar;
}  // namespace platform::forms

namespace testsupport {

class FormDriver;

// A left click on a cell that is on screen (the grid takes the focus first, as with a real click).
void clickCell(FormDriver& d, platform::forms::FlexGrid& grid, int row, int col);
// A double click on a cell: its click, then the double click.
void doubleClickCell(FormDriver& d, platform::forms::FlexGrid& grid, int row, int col);
// The mouse moved to a point of the grid's inside, in twips, with no button held.
void moveMouse(platform::forms::FlexGrid& grid, int xTwips, int yTwips);
// A click on a tab (Qt index) of a tab row, as the user makes it.
void clickTab(QTabBar& bar, int index);
// A click on the toolbar button with that key.
void clickButton(platform::forms::Toolbar& bar, const QString& key);
// Renders a widget to a PNG file; false when the picture is empty or could not be written.
bool grabToPng(QWidget& w, const QString& path);
// The pairs of controls whose rectangles meet, each named by `nombre`, as "a/b c/d": empty when none
// covers another.
QString controlesQueSeTapan(const QList<QWidget*>& controles, const std::function<QString(QWidget*)>& nombre);

}  // namespace testsupport
