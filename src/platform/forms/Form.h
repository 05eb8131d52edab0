#pragma once
// The form base: a window with the program's lifecycle (Form_Load on the first show or Load,
// Form_QueryUnload and Form_Unload, either of which may cancel, on Unload or when the user closes the
// window), its caption, its geometry in twips, modal and modeless show (a modal show goes through
// platform::services(), so tests never block) and the active form.
//
// A form class derives from Form, creates its controls in its constructor (the design) and overrides
// the Form_ procedures it has. Unload hides the form and marks it unloaded; the object itself belongs
// to whoever created it (or to its Qt parent).
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/forms/Control.h"

class QAbstractScrollArea;
class QScrollArea;

namespace platform::forms {

enum FormShow : int { vbModeless = 0, vbModal = 1 };
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
// The window's border as designed: one the user sizes, or a fixed dialog's.
enum FormBorderStyle : int { vbSizable = 2, vbFixedDialog = 3 };

class CommandButton;

class Form : public QWidget {
public:
    // owner: the window the form belongs to (it stays on top of it); nullptr for an independent window.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // Lifecycle.
    void Load();  // runs Form_Load once, until the form is unloaded
    bool Loaded() const { return loaded_; }
    void Show(int modal = vbModeless);
    void Hide();
    bool Unload(int mode = vbFormCode);  // false when Form_QueryUnload or Form_Unload cancelled it

    QString Caption() const;
    void setCaption(const QString& caption);

    // Geometry in twips: position on the screen and the outer size, borders and title bar included,
    // as the program's layouts measure it; ScaleWidth/ScaleHeight are the inside.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return isEnabled(); }
    long BackColor() const { return backColor_; }
    void setBackColor(long color);

    // A window of its own fits the free area of its screen (`disponible`, its frame counted): one
    // larger is shrunk to it and its content scrolls inside it, following the focus, so the control
    // being typed into (and a grid's current cell) stays in view; the window is moved wholly onto the
    // area. A window narrower than its caption needs (anchoParaTitulo) is widened to it, up to the
    // area's width, about its centre, its controls where they were. Showing the window does it for
    // the screen it opens on.
    void ajustarAPantalla(const QRect& disponible);
    // Widens the window, on show, to what a caption set since needs (anchoParaTitulo), up to the
    // area's width, about its centre: its controls stay where they were.
    void anchoParaSuTitulo(const QRect& disponible);
    // The scrolling area the content was put in to fit the screen; nullptr while it fits.
    QScrollArea* Desplazamiento() const { return desplazamiento_; }
    // The window scrolls its content itself, in `area`, which fills it: to fit a screen the window
    // shrinks and the area with it, whose own bars then reach what is out of view; it is never put in
    // a second scrolling area (two sideways bars, the inner one cut by the outer). Either area shows
    // the whole control the focus comes to, as the window's scrolling area does.
    void desplazaSola(QAbstractScrollArea* area);
    // The window's own `area` scrolls sideways under controls fixed beside it (a grid wider than the
    // window): to fit a narrower screen the area gives up width, down to what the fixed controls need,
    // rather than the window being put in a second scrolling area with a second sideways bar. A
    // screen it does not fit so still gets the window's scrolling area.
    void desplazaDeLado(QAbstractScrollArea* area);

    // The boxes of its title bar, asked of the window manager whole: a close box (and its menu) unless
    // the form has none, and minimize and maximize boxes only on a main window; a form is otherwise a
    // fixed dialog. Asked by halves (Qt's defaults less a box), a window that asks for no box at all
    // is given every function, minimize and maximize included.
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool b);
    bool MinMaxButtons() const { return minMaxButtons_; }
    void setMinMaxButtons(bool b);
    // The window flags of a window of type `tipo` (Qt::Window or Qt::Dialog) with those boxes.
    static Qt::WindowFlags banderasVentana(Qt::WindowType tipo, bool controlBox, bool minMax);

    // A fixed dialog (vbFixedDialog) keeps the size the program gives it: no minimize or maximize box,
    // and, once shown (fitted to its screen and widened for its caption), its smallest and largest
    // size both its own, so that any window manager offers no resize grip and no maximize. The
    // program still sizes it (Move, a caption set on show); the user cannot.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    // Keys reach Form_KeyDown/Form_KeyPress before the control with the focus.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool b) { keyPreview_ = b; }
    // Whether setting a check or option button's Value from code raises its Click (as the controls
    // did); a form that must not see those clicks turns it off.
    bool ClickOnValueSet() const { return clickOnValueSet_; }
    void setClickOnValueSet(bool b) { clickOnValueSet_ = b; }

    // The buttons Enter and Escape press: a command button (CommandButton::setDefault / setCancel)
    // or an image button the form names. Enter presses the default button from any control but a
    // focused button (which takes Enter itself), Ctrl+Enter from any control at all; Escape presses
    // the cancel button from anywhere.
    ControlBase* DefaultButton() const { return defaultButton_; }
    ControlBase* CancelButton() const { return cancelButton_; }
    void setDefaultButton(ControlBase* b) { defaultButton_ = b; }
    // The button Enter presses from a control that has no use for it (a check or option button, a
    // list): the default button, or in a dialog (DefaultFromEveryControl) that names none, its one
    // button on show (a notice's "Aceptar": Enter on its check box answers it).
    ControlBase* EnterButton() const;
    void setCancelButton(ControlBase* b) { cancelButton_ = b; }
    // Whether Enter presses the default button from every control (a dialog's boxes, where Enter has
    // no other use). Off, a control that uses Enter itself (ControlBase::TakesEnter: a box that moves
    // on, a grid) keeps it, and the others (option and check buttons, lists) pass it to the default
    // button: the worksheets, whose boxes move on with Enter.
    bool DefaultFromEveryControl() const { return defaultFromEveryControl_; }
    void setDefaultFromEveryControl(bool b) { defaultFromEveryControl_ = b; }
    // Without a cancel button, Escape does what the window's close box does, in a window of its own
    // (a child inside the main window, and the main window itself, keep Escape for their controls).
    // Escape never reaches a control's KeyPress. A window designed without a close box turns it off.
    bool EscapeCloses() const { return escapeCloses_; }
    void setEscapeCloses(bool b) { escapeCloses_ = b; }
    // Ctrl+Enter in a window that has no default button: what the window does with it (true when it
    // took the key); by default nothing, and the key goes on to the control as Enter.
    virtual bool AcceptWithoutButton() { return false; }

    // Whether a control of the form has had the focus since the form was loaded. The first control to
    // get it is entered (its GotFocus runs) even when the window's activation brought the focus, as
    // when a form opens; later activations (back from a message box) enter nothing.
    bool FocusEntered() const { return focusEntered_; }
    void setFocusEntered() { focusEntered_ = true; }

    // The form's controls in creation order, and the one with the focus (nullptr for none).
    std::vector<ControlBase*> Controls() const;
    ControlBase* ActiveControl() const;
    // Puts the focus chain in TabIndex order (Show does it).
    void applyTabOrder();

    // The form's procedures.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

protected:
    // After Form_Load, while the form is still loaded: what a frame applies over every window built on
    // it once the window's own load has set its controls.
    virtual void afterLoad() {}
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // A window that fits its screen is still moved, when it stands partly out of it, wholly onto it
    // (a box form, whose fields must all be reachable); other windows stay where they were placed.
    void setEnteraEnPantalla(bool b) { enteraEnPantalla_ = b; }
    // The border and title bar allowance between the outer size and the inside, in twips.
    void setNonClientTwips(int width, int height) {
        frameWidthTwips_ = width;
        frameHeightTwips_ = height;
    }

private:
    bool loaded_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    bool clickOnValueSet_ = true;
    long backColor_ = vbButtonFace;
    int frameWidthTwips_ = 120;
    int frameHeightTwips_ = 405;
    // The outer size last set, kept while the window keeps the pixels it gave, so it reads back as set.
    int widthTwips_ = 0, heightTwips_ = 0, widthPixels_ = -1, heightPixels_ = -1;
    bool escapeCloses_ = true;
    bool controlBox_ = true;
    bool minMaxButtons_ = false;
    int borderStyle_ = vbSizable;
    void ponerBanderas();
    // Resizes the window as the program asks, a fixed dialog too, which then keeps its new size.
    void redimensionar(QSize tamano);
    void fijarTamano();
    bool defaultFromEveryControl_ = true;
    bool focusEntered_ = false;
    ControlBase* defaultButton_ = nullptr;
    ControlBase* cancelButton_ = nullptr;
    QScrollArea* desplazamiento_ = nullptr;
    QAbstractScrollArea* propia_ = nullptr;
    QSize disenoPropia_;  // the window's size, and the area's, as designed
    QSize areaPropia_;
    QAbstractScrollArea* lateral_ = nullptr;
    int anchoLateral_ = 0;  // the sideways area's width as designed
    int restoLateral_ = 0;  // the window's width beside it
    int anchoMinimoLateral() const;
    void seguirAnchoLateral();
    bool enteraEnPantalla_ = false;
    void envolverEnDesplazamiento();
    QSize marcoVentana() const;
    void holguraDeControles();
};

// The outer width, in pixels, a window needs for a window manager to show its title `titulo` whole:
// the title in the bold face title bars use, beside the window's icon and its buttons. Never more
// than `disponible` (the width its screen leaves it); 0 for no title.
int anchoParaTitulo(const QString& titulo, int disponible);

// The loaded forms in load order, and the active one (Screen.ActiveForm; nullptr for none).
std::vector<Form*> Forms();
Form* ActiveForm();

// The screen, in twips, and its pointer (vbHourglass makes the whole screen busy).
// The size a window of content `diseno` takes inside `maximo` (the room its screen leaves it): its content's
// size, plus a scroll bar of `barra` pixels each way it does not fit (a bar one way takes room the other
// way), bounded by `maximo`. `desplaza` tells whether the content must scroll.
QSize tamanoEnPantalla(QSize diseno, QSize maximo, int barra, bool& desplaza);

namespace Screen {
int Width();
int Height();
int MousePointer();
void setMousePointer(int pointer);
}  // namespace Screen

// A window that asks for no minimize box (a message box, a fixed dialog, any form but a main window)
// comes back at once when something minimises it: a window manager that draws the box anyway
// (openbox does on every dialog, and takes the window it belongs to along) would otherwise hide a
// modal window, and with it the program's only way on, leaving nothing on screen to answer. Forms do
// it themselves; a box or dialog of Qt's own is given it here.
void quedaSinMinimizar(QWidget& ventana);

}  // namespace platform::forms
