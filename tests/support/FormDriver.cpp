/*
 * Turns a test's calls into Qt events sent straight to the widgets and then runs what those events
 * queued. The typing helpers all end in key(), which sends to whichever widget holds the
 * application's focus, so the wanted control must be focused first; mouse calls name their control
 * and resolve it to the widget and point that react. Since key(), focus() and the mouse steps
 * finish in settle(), a test can check the form as soon as a call returns.
 */
#include "support/FormDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace testsupport {

namespace driver_detail {

// Looks at the whole application's focus, not just this form's, so keys follow a dialog that a
// handler has opened. With no focus anywhere the form itself gets them.
QWidget* target(QWidget& fallback) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : &fallback;
}

void sendMouse(QWidget& w, QEvent::Type type, const QPoint& at) {
    // A mouse event reports the buttons held after it, so a release carries none while a press or
    // double click carries the left one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// List boxes take their clicks on the viewport.
QWidget& mouseTarget(QWidget& w) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&w)) return *area->viewport();
    return w;
}

// Check and option buttons react on their indicator, at the left edge.
QPoint clickPoint(QWidget& w) {
    // A box 100 wide is hit at x = 6, one 8 wide at x = 4, so the point stays inside narrow
    // controls.
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w))
        return QPoint(qMin(6, w.width() / 2), w.height() / 2);
    return w.rect().center();
}

}  // namespace driver_detail

FormDriver::FormDriver(QWidget& form) : form_(form) {
    if (!form_.isVisible()) {
        // A form of the program shows through its own Show, so Form_Load and the TabIndex order run
        // as they do in the program.
        if (auto* f = dynamic_cast<platform::forms::Form*>(&form_))
            f->Show(platform::forms::vbModeless);
        else
            form_.show();
    }
    // Needed for a form that was already visible too, as another window may be the active one.
    activate();
}

void FormDriver::activate() {
    QWidget* win = form_.window();
    win->activateWindow();
    settle();
    // activateWindow() is only a request to the window system; after giving it a chance, this sets
    // the active window inside Qt. The last settle() delivers the focus events that follow.
    if (QApplication::activeWindow() != win) QApplication::setActiveWindow(win);
    settle();
}

QWidget* FormDriver::focused() const { return QApplication::focusWidget(); }

void FormDriver::settle() {
    // A handler run in one pass may queue more work for the next. The fixed count keeps a handler
    // that requeues itself from looping here forever, but a longer chain may be left unfinished.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void FormDriver::focus(QWidget& control) {
    // In an inactive window setFocus() only marks the control for later and raises no focus
    // events, so the window comes first.
    if (QApplication::activeWindow() != control.window()) QApplication::setActiveWindow(control.window());
    control.setFocus(Qt::MouseFocusReason);
    settle();
}

void FormDriver::key(int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    // The pointer clears itself when handling the press destroys the widget, for instance by
    // closing its form. Only then is a target looked up again for the release.
    QPointer<QWidget> w = driver_detail::target(form_);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    // The key went somewhere else (the focus moved): its release goes where the focus is now.
    if (!w) w = driver_detail::target(form_);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
    settle();
}

void FormDriver::pressEnter() { key(Qt::Key_Return, QStringLiteral("\r")); }
void FormDriver::pressTab() { key(Qt::Key_Tab, QStringLiteral("\t")); }
void FormDriver::pressEscape() { key(Qt::Key_Escape, QString(QChar(27))); }
void FormDriver::pressBackspace() { key(Qt::Key_Backspace, QString(QChar(8))); }

void FormDriver::typeText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            key(Qt::Key_unknown, text.mid(i, 2));
            ++i;
            continue;
        }
        int k = Qt::Key_unknown;
        // Qt's key codes for printable ASCII are the upper-case characters: 'a' gives Key_A and
        // '7' gives Key_7. Other characters, such as 'ñ', keep Key_unknown and are carried by the
        // event's text alone.
        if (c.unicode() < 128 && c.isPrint()) k = c.toUpper().unicode();
        key(k, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void FormDriver::paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    key(Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
}

void FormDriver::type(QWidget& control, const QString& text, bool replace) {
    if (QApplication::focusWidget() != &control) focus(control);
    // Only a line edit has its old text selected; in another control the typing lands wherever its
    // cursor stands.
    if (replace)
        if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
            edit->selectAll();
        }
    typeText(text);
}

void FormDriver::enter(QWidget& control, const QString& text) {
    type(control, text);
    pressTab();
}

void FormDriver::click(QWidget& control) {
    // Moving the focus first lets the previous control's handlers finish before the press arrives.
    // A control that takes no click focus leaves it where it was.
    if (control.focusPolicy() & Qt::ClickFocus) focus(control);
    QWidget& t = driver_detail::mouseTarget(control);
    const QPoint at = driver_detail::clickPoint(t);
    driver_detail::sendMouse(t, QEvent::MouseButtonPress, at);
    settle();
    driver_detail::sendMouse(t, QEvent::MouseButtonRelease, at);
    settle();
}

void FormDriver::doubleClick(QWidget& control) {
    // The full sequence is press, release, double click, release, so single-click handlers have
    // run before the double click arrives.
    click(control);
    QWidget& t = driver_detail::mouseTarget(control);
    const QPoint at = driver_detail::clickPoint(t);
    driver_detail::sendMouse(t, QEvent::MouseButtonDblClick, at);
    settle();
    driver_detail::sendMouse(t, QEvent::MouseButtonRelease, at);
    settle();
}

void FormDriver::select(platform::forms::ComboBox& combo, int index) {
    focus(combo);
    // The choice is made through the index, without key or mouse events on the list.
    combo.setCurrentIndex(index);
    settle();
}

void FormDriver::select(platform::forms::ListBox& list, int index) {
    focus(list);
    list.setCurrentRow(index);
    settle();
}

}  // namespace testsupport
