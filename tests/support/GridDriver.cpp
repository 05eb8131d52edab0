/*
 * Drives widgets by handing them synthetic Qt mouse events, so a test reaches the same handlers a
 * real mouse would. The click helpers find a point in the target's own coordinates and pass it
 * through one sender, which delivers the event and then settles the form before the next. Grid
 * events go to the viewport, not the grid. Two further helpers inspect a form's look: one reports
 * overlapping controls, the other saves a picture.
 */
#include "support/GridDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <QTabBar>
#include <QToolButton>
#include <stdexcept>

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Toolbar.h"
#include "support/FormDriver.h"

namespace testsupport {

namespace griddriver_detail {

void send(QWidget& w, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    // Qt reports the buttons still down after the event: a left press carries LeftButton here, its
    // release carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    // sendEvent runs the handlers before returning and takes no ownership, so the event can live
    // on the stack.
    QApplication::sendEvent(&w, &e);
    FormDriver::settle();
}

QPoint centreOf(platform::forms::FlexGrid& grid, int row, int col) {
    const QRect r = grid.cellRect(row, col);
    // Throwing here stops a test from clicking a meaningless point when the cell has no visible
    // rectangle.
    if (r.isEmpty()) throw std::logic_error("the cell is not on screen");
    return r.center();
}

}  // namespace griddriver_detail

void clickCell(FormDriver& d, platform::forms::FlexGrid& grid, int row, int col) {
    d.focus(grid);
    const QPoint at = griddriver_detail::centreOf(grid, row, col);
    griddriver_detail::send(*grid.viewport(), QEvent::MouseButtonPress, at);
    griddriver_detail::send(*grid.viewport(), QEvent::MouseButtonRelease, at);
}

void doubleClickCell(FormDriver& d, platform::forms::FlexGrid& grid, int row, int col) {
    clickCell(d, grid, row, col);
    // The centre is worked out again because handlers of the first click may have moved the cell;
    // if it is no longer on screen, this throws.
    const QPoint at = griddriver_detail::centreOf(grid, row, col);
    griddriver_detail::send(*grid.viewport(), QEvent::MouseButtonDblClick, at);
    griddriver_detail::send(*grid.viewport(), QEvent::MouseButtonRelease, at);
}

void moveMouse(platform::forms::FlexGrid& grid, int xTwips, int yTwips) {
    // Integer division drops any part of a pixel left over from the twips.
    griddriver_detail::send(
        *grid.viewport(), QEvent::MouseMove,
        QPoint(xTwips / platform::forms::TwipsPerPixel, yTwips / platform::forms::TwipsPerPixel));
}

void clickTab(QTabBar& bar, int index) {
    const QPoint at = bar.tabRect(index).center();
    griddriver_detail::send(bar, QEvent::MouseButtonPress, at);
    griddriver_detail::send(bar, QEvent::MouseButtonRelease, at);
}

void clickButton(platform::forms::Toolbar& bar, const QString& key) {
    // The event must go to the widget the toolbar made for the action, hence a centre taken from
    // that widget's own rectangle.
    QWidget* w = bar.widgetForAction(bar.Buttons(key).action());
    if (!w) throw std::logic_error("the button is not on the toolbar");
    const QPoint at = w->rect().center();
    griddriver_detail::send(*w, QEvent::MouseButtonPress, at);
    griddriver_detail::send(*w, QEvent::MouseButtonRelease, at);
}

QString controlesQueSeTapan(const QList<QWidget*>& controles, const std::function<QString(QWidget*)>& nombre) {
    QStringList tapados;
    // Starting j after i tests each pair once, in list order: if A meets both B and C, the result
    // is "A/B A/C". Geometry is relative to the parent, so the controls must share one for the
    // comparison to mean anything. Rectangles that merely sit edge to edge do not intersect.
    for (qsizetype i = 0; i < controles.size(); ++i)
        for (qsizetype j = i + 1; j < controles.size(); ++j)
            if (controles[i]->geometry().intersects(controles[j]->geometry()))
                tapados << nombre(controles[i]) + u'/' + nombre(controles[j]);
    return tapados.join(u' ');
}

bool grabToPng(QWidget& w, const QString& path) {
    FormDriver::settle();
    const QPixmap p = w.grab();
    // A null picture, as from a widget of no size, ends the test before save, so no file is
    // written.
    return !p.isNull() && p.save(path, "PNG");
}

}  // namespace testsupport
