#pragma once
// What every control of a form shares: the program's property names (geometry in twips, colours as
// &HBBGGRR numbers, fonts, pointer, tab order) and its events, raised as the original controls raise
// them. A control class is a Qt widget wrapped by Control<W>; its events are std::function members
// that the form assigns to its own procedures:
//
//     txtMonto->LostFocus = [this] { txtMonto_LostFocus(); };
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform::forms {

constexpr int TwipsPerPixel = 15;
int toPixels(int twips);

// Access keys: the caption as shown with `letra` underlined (an "&" before its first occurrence, any
// "&" of the caption itself doubled so it shows), and the letter a shown caption marks (its "&" that
// is not doubled; a null letter for none).
QString conTeclaDeAcceso(const QString& caption, QChar letra);
QChar teclaDeAcceso(const QString& mostrado);
int toTwips(int pixels);

// Colours as the program writes them: &HBBGGRR, or a system colour &H800000nn.
QColor toQColor(long color);
constexpr long vbWhite = 0xFFFFFF;
constexpr long vbBlack = 0x000000;
constexpr long vbWindowBackground = 0x80000005;
constexpr long vbWindowText = 0x80000008;
constexpr long vbButtonFace = 0x8000000F;
constexpr long vbButtonText = 0x80000012;

// Key codes (KeyDown/KeyUp), key characters (KeyPress) and the shift mask.
enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF2,
    vbKeyF3,
    vbKeyF4,
    vbKeyF5,
    vbKeyF6,
    vbKeyF7,
    vbKeyF8,
    vbKeyF9,
    vbKeyF10,
    vbKeyF11,
    vbKeyF12,
};
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum MousePointerKind : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbHourglass = 11 };
enum AlignmentKind : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// The key code of a key event (0 for keys the program has no code for), and its character (0 when it
// produces none; Enter 13, Backspace 8, Escape 27).
int keyCodeOf(const QKeyEvent& e);
int keyAsciiOf(const QKeyEvent& e);
int shiftOf(Qt::KeyboardModifiers m);
// Whether Tab can take the focus to the widget now: shown, enabled and taking the focus by Tab.
bool reachableByTab(const QWidget* w);

// An exception escaping a handler: its description in a critical message box; the form stays usable.
void reportHandlerError(const std::exception& e);
void reportHandlerError();

// Runs a handler, if any, turning an exception into the critical message box.
template <class F, class... A>
void raiseEvent(const F& handler, A&&... args) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!handler) return;
    }
    try {
        handler(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        reportHandlerError(e);
    } catch (...) {
        reportHandlerError();
    }
}

class Form;

class ControlBase {
public:
    ControlBase() = default;
    virtual ~ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    // Events.
    std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int&KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(bool& Cancel)> Validate;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseUp;
    void clearHandlers();

    QWidget* widget() const { return widget_; }
    Form* form() const;  // the form the control sits on (nullptr before it is placed on one)
    // The control behind a widget (the widget itself or, for inner widgets, its nearest control
    // ancestor that takes the focus); nullptr for none.
    static ControlBase* of(const QWidget* w);

    QString Name() const;
    int Index() const { return index_; }  // -1 outside a control array
    void setIndex(int i) { index_ = i; }

    bool Enabled() const;
    bool Visible() const;
    // Geometry in twips, relative to the container.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);

    long BackColor() const { return backColor_; }
    long ForeColor() const { return foreColor_; }
    void setBackColor(long color);
    void setForeColor(long color);
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    QString FontName() const;
    double FontSize() const;
    void setFontBold(bool b);
    void setFontItalic(bool b);
    void setFontUnderline(bool b);
    void setFontName(const QString& name);
    void setFontSize(double points);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool b);
    bool CausesValidation() const { return causesValidation_; }
    void setCausesValidation(bool b) { causesValidation_ = b; }
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString ToolTipText() const;
    void setToolTipText(const QString& t);
    void SetFocus();

    // Properties only some controls have; the others ignore them, so shared routines can pass any control.
    virtual bool Locked() const { return false; }
    virtual void setLocked(bool) {}
    virtual int Alignment() const { return vbLeftJustify; }
    virtual void setAlignment(int) {}

    // Whether the control takes the focus at all (labels, frames and pictures do not).
    virtual bool focusable() const { return true; }

    // Buttons: a focused button takes Enter itself (the form's default button is not pressed then);
    // press() is what a click on it does, and what Enter and Escape do to the form's default and
    // cancel buttons. A button whose widget has no key handling of its own answers pressedByKeys, so
    // that Enter and Space press it.
    virtual bool isButton() const { return false; }
    // Whether the control uses Enter itself (a box moves on, a grid takes its cell, a grid's list
    // takes its item). In a window that keeps Enter for such controls (Form::DefaultFromEveryControl
    // off) only the others (option and check buttons, lists) pass Enter to the default button.
    bool TakesEnter() const { return takesEnter_; }
    void setTakesEnter(bool b) { takesEnter_ = b; }
    // Entered by any way but the mouse (Tab, Shift+Tab, Enter-as-Tab, a window opening on it, the
    // focus given back after a message, a choice by code), once its GotFocus has run: a box selects
    // its whole text, so typing replaces the value, whatever its handler did with the caret. A click
    // leaves the caret where it fell, and a closing popup (a context menu) gives the box back as it
    // was.
    virtual void enteredByKeys() {}
    virtual bool pressedByKeys() const { return false; }
    virtual void press();

    // Used by the focus bookkeeping.
    Qt::FocusReason lastFocusIn = Qt::OtherFocusReason;
    Qt::FocusReason lastFocusOut = Qt::OtherFocusReason;

protected:
    void attach(QWidget* w);
    // The font the program gave the control, which the font properties read and change; a control
    // that draws its text in another font to show it whole (FuenteQueCabe) answers the one it was
    // given.
    virtual QFont designFont() const;
    // The palette role the background colour paints.
    virtual void applyBackColor(const QColor& c);
    virtual void applyForeColor(const QColor& c);
    // Whether a mouse release on the control is its Click (labels, pictures, text boxes).
    virtual bool clickFromMouse() const { return false; }
    // Keys: KeyDown and KeyPress of the control and of the form's key preview, the form's default and
    // cancel buttons. Returns how the widget should go on with the key.
    // Propagate: the control does nothing with it, the key goes on to the window (Escape, on to the
    // window's close).
    enum class KeyAction { Pass, Swallow, Replace, Propagate };
    KeyAction filterKeyPress(QKeyEvent* e, std::unique_ptr<QKeyEvent>& replacement);
    void filterKeyRelease(QKeyEvent* e);
    // Whether the key being handled belongs to another control, inside this one (a frame around a
    // grid's list): one that control let through (a closed list does not use Enter) goes on to the
    // window, raising no event here and pressing no button.
    bool keyOfAnotherControl() const;
    // Whether a typed character may still be inserted (text boxes check their MaxLength here).
    virtual bool acceptsCharacter(QChar) { return true; }
    void mousePressed(QMouseEvent* e);
    void mouseReleased(QMouseEvent* e);
    void mouseDoubleClicked(QMouseEvent* e);

private:
    QWidget* widget_ = nullptr;
    int index_ = -1;
    long backColor_ = vbWindowBackground;
    long foreColor_ = vbWindowText;
    int mousePointer_ = 0;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool causesValidation_ = true;
    bool takesEnter_ = false;
    // The release that ends a double click raises no Click: the order is Click, DblClick, nothing more.
    bool releaseEndsDoubleClick_ = false;
    QString tag_;
    // Twips last set per edge, so a value that is not a whole number of pixels reads back unchanged.
    mutable int twips_[4] = {0, 0, 0, 0};
    mutable int pixels_[4] = {kNoPixels, kNoPixels, kNoPixels, kNoPixels};
    static constexpr int kNoPixels = -1000000;
    int readTwips(int which, int pixels) const;
    void rememberTwips(int which, int twips, int pixels) const;
    template <class W>
    friend class Control;
};

// A Qt widget with the program's control behaviour.
template <class W>
class Control : public W, public ControlBase {
public:
    explicit Control(QWidget* parent = nullptr) : W(parent) { attach(this); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (keyOfAnotherControl()) {
            e->ignore();
            return;
        }
        std::unique_ptr<QKeyEvent> replacement;
        switch (filterKeyPress(e, replacement)) {
            case KeyAction::Swallow:
                e->accept();
                return;
            case KeyAction::Propagate:
                e->ignore();
                return;
            case KeyAction::Replace:
                W::keyPressEvent(replacement.get());
                e->setAccepted(replacement->isAccepted());
                return;
            case KeyAction::Pass:
                W::keyPressEvent(e);
                return;
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (keyOfAnotherControl()) {
            e->ignore();
            return;
        }
        filterKeyRelease(e);
        W::keyReleaseEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        lastFocusIn = e->reason();
        W::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        lastFocusOut = e->reason();
        W::focusOutEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        mousePressed(e);
        W::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        W::mouseReleaseEvent(e);
        mouseReleased(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        mouseDoubleClicked(e);
    }
};

// The focus put back on a control whose leave refused its value, during that leave or after it: the
// move raises nothing on the control the focus had gone to (never entered, never left); the control
// is entered again (GotFocus).
void devolverFoco(ControlBase& c);

// Alt+F4, the key that closes a window (as its close box does) wherever the focus stands, and the
// close it does: the window the widget stands in.
bool cierraVentana(const QKeyEvent& e);
void cerrarVentanaDe(QWidget& w);

}  // namespace platform::forms
