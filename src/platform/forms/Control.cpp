#include "platform/forms/Control.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMdiSubWindow>
#include <QPalette>
#include <cmath>
#include <unordered_map>

#include "platform/basic/Basic.h"
#include "platform/basic/CausaYaMostrada.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"

namespace platform::forms {

namespace control_detail {

std::unordered_map<const QWidget*, ControlBase*>& registry() {
    static std::unordered_map<const QWidget*, ControlBase*> r;
    return r;
}

// While the focus is put back after a cancelled Validate, the moves it makes raise nothing.
bool bouncing = false;
// A leave gave the focus back to its control (devolverFoco).
bool devuelto = false;
bool connected = false;

bool activationReason(Qt::FocusReason r) {
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// GotFocus, LostFocus and Validate, decided once the focus has moved: a move inside the program's
// windows raises them; a window taking the activation (a message box, another form) raises none,
// except that the first control a loaded form focuses is entered, as when the form opens.
void focusChanged(QWidget* old, QWidget* now) {
    if (bouncing) return;
    ControlBase* from = ControlBase::of(old);
    ControlBase* to = ControlBase::of(now);
    if (from == to) return;
    // How the focus came, taken before any handler runs: a message box of the LostFocus gives the focus
    // back as an activation, and the control moved to is still entered (GotFocus, and a box selects its
    // text) as the move that brought it there. Only a click, and a popup closing over the control,
    // leave its caret alone.
    const Qt::FocusReason razon = to ? to->lastFocusIn : Qt::OtherFocusReason;
    const bool sinRaton = razon != Qt::MouseFocusReason && razon != Qt::PopupFocusReason;
    if (from && !activationReason(from->lastFocusOut)) {
        if (from->Validate && (!to || to->CausesValidation())) {
            bool cancel = false;
            raiseEvent(from->Validate, cancel);
            if (cancel) {
                bouncing = true;
                from->widget()->setFocus(Qt::OtherFocusReason);
                bouncing = false;
                return;
            }
        }
        devuelto = false;
        raiseEvent(from->LostFocus);
        // The leave put the focus back (devolverFoco, a refused value): the control moved to is not
        // entered.
        if (devuelto) {
            devuelto = false;
            return;
        }
    }
    if (!to) return;
    Form* f = to->form();
    const bool first = f && !f->FocusEntered();
    if (f) f->setFocusEntered();
    if (first || !activationReason(razon)) raiseEvent(to->GotFocus);
    // Still the window's focus (its handlers moved it nowhere else), even while a box that just closed
    // has not given the activation back yet.
    if (sinRaton && now->window()->focusWidget() == now) to->enteredByKeys();
}

void connectFocus() {
    if (connected || !qApp) return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusChanged);
}

}  // namespace control_detail

int toPixels(int twips) { return static_cast<int>(std::lround(twips / double(TwipsPerPixel))); }
int toTwips(int pixels) { return pixels * TwipsPerPixel; }

QString conTeclaDeAcceso(const QString& caption, QChar letra) {
    QString t = caption;
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (letra.isNull()) return t;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'&') {
            ++i;  // a doubled "&" of the caption
            continue;
        }
        if (t.at(i).toLower() == letra.toLower()) return t.insert(i, QLatin1Char('&'));
    }
    return t;
}

QChar teclaDeAcceso(const QString& mostrado) {
    for (qsizetype i = 0; i + 1 < mostrado.size(); ++i) {
        if (mostrado.at(i) != u'&') continue;
        if (mostrado.at(i + 1) != u'&') return mostrado.at(i + 1).toLower();
        ++i;
    }
    return {};
}

QColor toQColor(long color) {
    if (color & 0x80000000L) {
        const QPalette p = QApplication::palette();
        switch (color & 0xFF) {
            case 5:
                return p.color(QPalette::Base);
            case 8:
                return p.color(QPalette::Text);
            case 15:
                return p.color(QPalette::Button);
            case 18:
                return p.color(QPalette::ButtonText);
            case 13:
                return p.color(QPalette::Highlight);
            case 14:
                return p.color(QPalette::HighlightedText);
            case 17:
                return p.color(QPalette::Disabled, QPalette::Text);
            default:
                return p.color(QPalette::Window);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

int keyCodeOf(const QKeyEvent& e) {
    const int k = e.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Shift:
            return vbKeyShift;
        case Qt::Key_Control:
            return vbKeyControl;
        case Qt::Key_Alt:
            return vbKeyMenu;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_PageUp:
            return vbKeyPageUp;
        case Qt::Key_PageDown:
            return vbKeyPageDown;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Insert:
            return vbKeyInsert;
        case Qt::Key_Delete:
            return vbKeyDelete;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Minus:
            return 189;
        case Qt::Key_Period:
            return 190;
        default:
            return 0;
    }
}

int keyAsciiOf(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const QString t = e.text();
    if (t.isEmpty() || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return 0;
    const QChar c = t.at(0);
    // A character that has no one code of its own here (outside the basic plane, a half of a
    // surrogate pair, a line or paragraph separator, an invisible format mark such as a direction
    // mark) reaches KeyPress as "?", as a character outside the code page reached it on the original
    // platform: a filter refuses it like any other key it does not take (let through, the box would
    // drop its selection for a key it never shows).
    if (c.isSurrogate() || c.category() == QChar::Separator_Line ||
        c.category() == QChar::Separator_Paragraph || c.category() == QChar::Other_Format)
        return '?';
    return c.isPrint() ? c.unicode() : 0;
}

namespace {
// Whether Enter moves on from a form's controls that have no use for it: a form standing in the main
// window's area (a page, a box form), where Enter presses no button.
bool enterAvanzaEn(const Form& f) {
    return !f.EnterButton() && qobject_cast<const QMdiSubWindow*>(f.parentWidget());
}
}  // namespace

bool reachableByTab(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

void reportHandlerError(const std::exception& e) {
    if (dynamic_cast<const basic::CausaYaMostrada*>(&e)) return;
    // The runtime's own errors (an overflow) in the words of the runtime's error box.
    if (const auto* runtime = dynamic_cast<const basic::RuntimeError*>(&e)) {
        MsgBox(QStringLiteral("Se ha producido el error '%1' en tiempo de ejecución:\n\n%2")
                   .arg(runtime->number())
                   .arg(runtime->description()),
               vbCritical);
        return;
    }
    MsgBox(QString::fromUtf8(e.what()), vbCritical);
}
void reportHandlerError() { MsgBox(QStringLiteral("Error inesperado."), vbCritical); }

// --- ControlBase ---

ControlBase::~ControlBase() { control_detail::registry().erase(widget_); }

void ControlBase::attach(QWidget* w) {
    widget_ = w;
    control_detail::registry()[w] = this;
    control_detail::connectFocus();
    // A control made in code takes its place in the tab order after every control a declaration
    // numbers (design numbers are small), in the order made; without the offset the first controls of
    // a process would sort among the declared ones, so a window's tab order would depend on how many
    // controls the process had made before it.
    static int creation = 1 << 20;
    tabIndex_ = creation++;
}

void ControlBase::clearHandlers() {
    Click = DblClick = Change = GotFocus = LostFocus = nullptr;
    KeyPress = nullptr;
    KeyDown = KeyUp = nullptr;
    Validate = nullptr;
    MouseDown = MouseUp = nullptr;
}

ControlBase* ControlBase::of(const QWidget* w) {
    const auto& r = control_detail::registry();
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto it = r.find(w);
        if (it != r.end() && it->second->focusable()) return it->second;
    }
    return nullptr;
}

Form* ControlBase::form() const {
    for (QWidget* w = widget_ ? widget_->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* f = dynamic_cast<Form*>(w)) return f;
    return nullptr;
}

QString ControlBase::Name() const { return widget_->objectName(); }
bool ControlBase::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
bool ControlBase::Visible() const { return !widget_->isHidden(); }

int ControlBase::readTwips(int which, int pixels) const {
    return pixels_[which] == pixels ? twips_[which] : toTwips(pixels);
}
void ControlBase::rememberTwips(int which, int twips, int pixels) const {
    twips_[which] = twips;
    pixels_[which] = pixels;
}

int ControlBase::Left() const { return readTwips(0, widget_->x()); }
int ControlBase::Top() const { return readTwips(1, widget_->y()); }
int ControlBase::Width() const { return readTwips(2, widget_->width()); }
int ControlBase::Height() const { return readTwips(3, widget_->height()); }

void ControlBase::Move(int left, int top, int width, int height) {
    const int x = toPixels(left), y = toPixels(top);
    const int w = width >= 0 ? toPixels(width) : widget_->width();
    const int h = height >= 0 ? toPixels(height) : widget_->height();
    widget_->setGeometry(x, y, w, h);
    rememberTwips(0, left, x);
    rememberTwips(1, top, y);
    if (width >= 0) rememberTwips(2, width, w);
    if (height >= 0) rememberTwips(3, height, h);
}
void ControlBase::setLeft(int twips) { Move(twips, Top()); }
void ControlBase::setTop(int twips) { Move(Left(), twips); }
void ControlBase::setWidth(int twips) { Move(Left(), Top(), twips); }
void ControlBase::setHeight(int twips) { Move(Left(), Top(), -1, twips); }

void ControlBase::applyBackColor(const QColor& c) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}
void ControlBase::applyForeColor(const QColor& c) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    widget_->setPalette(p);
}
void ControlBase::setBackColor(long color) {
    backColor_ = color;
    applyBackColor(toQColor(color));
}
void ControlBase::setForeColor(long color) {
    foreColor_ = color;
    applyForeColor(toQColor(color));
}

QFont ControlBase::designFont() const { return widget_->font(); }
bool ControlBase::FontBold() const { return designFont().bold(); }
bool ControlBase::FontItalic() const { return designFont().italic(); }
bool ControlBase::FontUnderline() const { return designFont().underline(); }
QString ControlBase::FontName() const { return designFont().family(); }
double ControlBase::FontSize() const { return designFont().pointSizeF(); }
void ControlBase::setFontBold(bool b) {
    QFont f = designFont();
    f.setBold(b);
    widget_->setFont(f);
}
void ControlBase::setFontItalic(bool b) {
    QFont f = designFont();
    f.setItalic(b);
    widget_->setFont(f);
}
void ControlBase::setFontUnderline(bool b) {
    QFont f = designFont();
    f.setUnderline(b);
    widget_->setFont(f);
}
void ControlBase::setFontName(const QString& name) {
    QFont f = designFont();
    f.setFamily(name);
    widget_->setFont(f);
}
void ControlBase::setFontSize(double points) {
    if (points <= 0) return;
    QFont f = designFont();
    f.setPointSizeF(points);
    widget_->setFont(f);
}

void ControlBase::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    switch (pointer) {
        case vbArrow:
            widget_->setCursor(Qt::ArrowCursor);
            break;
        case vbCrosshair:
            widget_->setCursor(Qt::CrossCursor);
            break;
        case vbIbeam:
            widget_->setCursor(Qt::IBeamCursor);
            break;
        case vbHourglass:
            widget_->setCursor(Qt::WaitCursor);
            break;
        default:
            widget_->unsetCursor();
            break;
    }
}

void ControlBase::setTabIndex(int i) {
    tabIndex_ = i;
    if (Form* f = form(); f && f->Loaded()) f->applyTabOrder();
}

void ControlBase::setTabStop(bool b) {
    tabStop_ = b;
    if (!focusable()) return;
    widget_->setFocusPolicy(b ? Qt::StrongFocus : Qt::ClickFocus);
}

QString ControlBase::ToolTipText() const { return widget_->toolTip(); }
void ControlBase::setToolTipText(const QString& t) { widget_->setToolTip(t); }
void ControlBase::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
void ControlBase::press() { raiseEvent(Click); }

ControlBase::KeyAction ControlBase::filterKeyPress(QKeyEvent* e, std::unique_ptr<QKeyEvent>& replacement) {
    Form* f = form();
    // Alt+F4 closes the window whatever has the focus, as the close box does: without a window manager
    // nothing else gives it that key, and no control keeps it (a list would open on F4).
    if (cierraVentana(*e)) {
        cerrarVentanaDe(*widget_);
        return KeyAction::Swallow;
    }
    const int shift = shiftOf(e->modifiers());
    const int originalCode = keyCodeOf(*e);
    int code = originalCode;
    if (code) {
        if (f && f->KeyPreview()) {
            int c = code;
            raiseEvent([f](int& k, int s) { f->Form_KeyDown(k, s); }, c, shift);
            code = c;
        }
        if (code) raiseEvent(KeyDown, code, shift);
    }
    int ascii = keyAsciiOf(*e);
    // Alt with a character is an access key: one that no button or menu took types nothing (the box
    // would take its letter as typed, past every filter its KeyPress sets).
    if (!ascii && (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier &&
        !e->text().isEmpty() && e->text().at(0).isPrint())
        return KeyAction::Swallow;
    // A key without a character whose KeyDown set the code to 0 does nothing more.
    if (!ascii) return originalCode && !code ? KeyAction::Swallow : KeyAction::Pass;
    // Enter and Escape press the form's default and cancel buttons before the control sees them.
    // A focused command button takes Enter itself, as does a control that uses it where the form
    // keeps Enter for those; Ctrl+Enter presses the default button from any control (a worksheet
    // accepted from the box being typed), and Escape the cancel button.
    if (f) {
        const bool enterAlDefecto = (e->modifiers() & Qt::ControlModifier) ||
                                    (!isButton() && (f->DefaultFromEveryControl() || !TakesEnter()));
        ControlBase* b = ascii == 13 && enterAlDefecto ? (TakesEnter() ? f->DefaultButton() : f->EnterButton())
                         : ascii == 27                 ? f->CancelButton()
                                                       : nullptr;
        if (b && b->widget()->isVisible() && b->widget()->isEnabled()) {
            b->press();
            return KeyAction::Swallow;
        }
        if (ascii == 13 && (e->modifiers() & Qt::ControlModifier) && !f->DefaultButton() &&
            f->AcceptWithoutButton())
            return KeyAction::Swallow;
    }
    // Escape backs out: past the cancel button it goes on to the window (whose close box it is, see
    // Form::EscapeCloses). No KeyPress sees it, so a box that opens a window on any key never takes it.
    if (ascii == 27) return KeyAction::Propagate;
    const int original = ascii;
    const unsigned long tabsAntes = tabsEnviados();
    if (f && f->KeyPreview()) raiseEvent([f](int& k) { f->Form_KeyPress(k); }, ascii);
    if (ascii) raiseEvent(KeyPress, ascii);
    if (ascii == 0) return KeyAction::Swallow;
    // Enter and Space on a focused button that does not take them itself press it, once its KeyPress
    // has let them through.
    if ((ascii == 13 || ascii == 32) && ascii == original && pressedByKeys()) {
        press();
        return KeyAction::Swallow;
    }
    // Enter that its handlers left alone, on a control that has no use for it (a check or option
    // button, a list) in a section of the main window, moves on as Tab does, as it does from the
    // section's boxes: a section has no button for it to press, and the key went nowhere. A handler
    // that moved on itself, or moved the focus, has done what Enter does.
    if (ascii == 13 && original == 13 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && f &&
        !isButton() && !TakesEnter() && tabsEnviados() == tabsAntes &&
        QApplication::focusWidget() == widget_ && enterAvanzaEn(*f)) {
        SendKeys(QStringLiteral("{TAB}"));
        return KeyAction::Swallow;
    }
    if (ascii >= 32 && !acceptsCharacter(QChar(ascii))) return KeyAction::Swallow;
    if (ascii == original) return KeyAction::Pass;
    int key = Qt::Key_unknown;
    QString text = QString(QChar(char16_t(ascii)));
    if (ascii == 13)
        key = Qt::Key_Return, text = QStringLiteral("\r");
    else if (ascii == 8)
        key = Qt::Key_Backspace;
    else if (ascii == 27)
        key = Qt::Key_Escape;
    else if (ascii < 128 && QChar(ascii).isPrint())
        key = QChar(ascii).toUpper().unicode();
    replacement = std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, text);
    return KeyAction::Replace;
}

bool ControlBase::keyOfAnotherControl() const {
    const QWidget* foco = QApplication::focusWidget();
    if (!foco || foco == widget_ || !widget_->isAncestorOf(foco)) return false;
    const ControlBase* otro = of(foco);
    return otro && otro != this;
}

void ControlBase::filterKeyRelease(QKeyEvent* e) {
    int code = keyCodeOf(*e);
    if (code) raiseEvent(KeyUp, code, shiftOf(e->modifiers()));
}

namespace control_detail {
int buttonOf(Qt::MouseButton b) {
    return b == Qt::LeftButton ? vbLeftButton : b == Qt::RightButton ? vbRightButton : vbMiddleButton;
}
}  // namespace control_detail

void ControlBase::mousePressed(QMouseEvent* e) {
    const QPointF p = e->position();
    raiseEvent(MouseDown, control_detail::buttonOf(e->button()), shiftOf(e->modifiers()),
               float(p.x() * TwipsPerPixel), float(p.y() * TwipsPerPixel));
}

void ControlBase::mouseReleased(QMouseEvent* e) {
    const QPointF p = e->position();
    raiseEvent(MouseUp, control_detail::buttonOf(e->button()), shiftOf(e->modifiers()),
               float(p.x() * TwipsPerPixel), float(p.y() * TwipsPerPixel));
    if (releaseEndsDoubleClick_ && e->button() == Qt::LeftButton) {
        releaseEndsDoubleClick_ = false;
        return;
    }
    if (clickFromMouse() && e->button() == Qt::LeftButton && widget_->rect().contains(p.toPoint()))
        raiseEvent(Click);
}

void ControlBase::mouseDoubleClicked(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    releaseEndsDoubleClick_ = true;
    raiseEvent(DblClick);
}

bool cierraVentana(const QKeyEvent& e) {
    return e.key() == Qt::Key_F4 && (e.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

void cerrarVentanaDe(QWidget& w) {
    // A form inside another window (a page in the main window) is not a window of its own: the key
    // closes the window it stands in, as the system's key does.
    if (QWidget* ventana = w.window()) ventana->close();
}

void devolverFoco(ControlBase& c) {
    control_detail::bouncing = true;
    c.widget()->setFocus(Qt::OtherFocusReason);
    control_detail::bouncing = false;
    control_detail::devuelto = true;
    raiseEvent(c.GotFocus);
}

}  // namespace platform::forms
