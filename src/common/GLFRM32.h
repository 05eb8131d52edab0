#pragma once
// Window placement and the behaviour of the input boxes every worksheet, page and parameter window
// shares (module GLFRM32), and the calculator's target `gCampoCalculadora`.
//
// The usual wiring of an amount box:
//
//     Monto->GotFocus = [this] { FormatearCajaMonto(*Monto); };
//     Monto->KeyPress = [](int& k) { EnviarTab(k); };
//     Monto->LostFocus = [this] { ValidarNumero(*Monto); };
//
// and the window's Form_Load calls CentrarFormulario(*this, 0).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>

namespace platform::forms {
class ControlBase;
class Form;
class TextBox;
}  // namespace platform::forms

// The control into whose Text the calculator writes its result: the amount box or grid that last had
// the focus on the calling worksheet, or nothing. The reference is weak: a control that has been
// destroyed (its worksheet closed) counts as nothing, so the calculator then falls back to the
// clipboard instead of writing into a dead window.
class CampoCalculadora {
public:
    CampoCalculadora() = default;
    CampoCalculadora& operator=(platform::forms::ControlBase* control);
    CampoCalculadora& operator=(platform::forms::ControlBase& control) { return *this = &control; }
    CampoCalculadora& operator=(std::nullptr_t) {
        return *this = static_cast<platform::forms::ControlBase*>(nullptr);
    }

    // The control, or nullptr for nothing.
    platform::forms::ControlBase* get() const;
    bool isNothing() const { return get() == nullptr; }
    explicit operator bool() const { return !isNothing(); }
    bool operator==(const platform::forms::ControlBase* control) const { return get() == control; }

    // The target's Text (a text box's text, a grid's current cell, a combo box's text); "" for nothing.
    QString Text() const;
    // Writes the target's Text; false when there is no target or the control has no Text.
    bool setText(const QString& text) const;

private:
    QPointer<QWidget> widget_;
};

extern CampoCalculadora gCampoCalculadora;

// Places a window, in twips: mode 2 centres it on the screen; mode 0 (and any other value) keeps its
// position, and a window with none of its own (at the origin) is placed relative to the active window:
// centred over it, or on the screen when no window is active. In every mode a negative top or left is centred
// and a window reaching past the bottom or the right edge is moved back onto the screen (a window larger than
// the screen ends with a negative top or left).
void CentrarFormulario(platform::forms::Form& ventana, int modo);

// habilitar: unlocked and white. Otherwise locked with the grey look (light grey, black text, default
// pointer). Any control offering those properties can be passed.
void BloquearControl(platform::forms::ControlBase& control, bool habilitar);

// An amount box receiving the focus: it becomes the calculator's target, the caret goes to the end and
// at most 17 characters may be typed. The text itself is not reformatted. A box entered by Tab then has
// its whole text selected by the forms layer, so typing replaces the amount.
void FormatearCajaMonto(platform::forms::TextBox& caja);

// An amount box entered by a click selects its whole text, as entering it by Tab does, so what is typed
// replaces the amount shown ("0" included) instead of joining it. Only the first click after the box is
// entered selects, and only when no key was typed before it; a text the click-and-drag selected is
// kept, and later clicks place the caret as usual. The box also replaces its "0" when typed into
// (ReemplazarCeroAlTeclear).
void SeleccionarAlEntrar(platform::forms::TextBox& caja);

// Shows a figure the store holds in a box that may have the focus: nothing happens when the box shows
// it already (its selection kept); a box whose whole text was selected has the new text selected, so
// what is typed next still replaces the amount.
void MostrarEnCaja(platform::forms::TextBox& caja, const QString& texto);

// An amount box showing "0" takes a typed character in place of the "0", wherever the caret stands
// and however the focus came (back from a modal window, by the mouse, by Tab): the "0" never stays
// beside what is typed.
void ReemplazarCeroAlTeclear(platform::forms::TextBox& caja);

// A paste (or a drop) into an amount box is taken whole or refused with a beep: in a digits-only box
// the text it gives must be digits (the grouping aside) of at most 15; in another amount box it must
// read as an amount (leerMonto). Nothing is cut to fit. A refused one says why at the box: too long, a
// negative where none is taken, or the invalid-number message.
void AdmitirMontoEntero(platform::forms::TextBox& caja, bool soloDigitos);

// Whether a key typed into an amount box or cell is taken: a digit, the amount keeping at most 15
// digits once the key replaced the selection; a control key (below 32) always. Anything else is
// refused and leaves the text as it was.
bool teclaMontoAdmitida(const platform::forms::TextBox& caja, int k);

// Whether a digit key typed into an amount box or cell would give the amount more integer digits than an
// amount holds (15) once it replaced the selection: the key a box refuses as too long, in the words of
// mensajeNumeroLargo. False for any other key.
bool teclaExcedeMonto(const platform::forms::TextBox& caja, int k);

// A paste (or a drop) into an amount box or cell whose keys are not filtered: refused whole, with a beep
// and the words of a box at it (mensajeNumeroLargo), when it would give the amount more than 15 integer
// digits; any other text is taken as it comes (the box's own check judges it when it is left).
void RehusarMontoLargo(platform::forms::TextBox& caja);

// From a box's key handler: Enter (13) moves the focus to the next control, as Tab does, through the
// forms layer's queued focus move. The key code is not changed.
void EnviarTab(int keyAscii);

// From an amount box's key handler that takes digits only: "0" to "9", Enter and Backspace pass;
// any other key is dropped (the key code becomes 0) with a beep. With the box, a digit that would
// make the amount longer than 15 digits is dropped too.
void FiltrarDigitos(int& keyAscii);
void FiltrarDigitos(const platform::forms::TextBox& caja, int& keyAscii);

// An amount box losing the focus: a plain non-negative number (or nothing), with or without its
// grouping, is rewritten as an amount ("#,##0;(#,##0)", or its general form beyond 13 characters), so
// an amount of up to 15 digits survives any number of focus moves unchanged; a number of more than 15
// integer digits is refused as too long (mensajeNumeroLargo) and replaced by "0"; a text
// that already reads as a non-negative regional number stays as typed; a negative amount is refused
// with "Número ingresado debe ser positivo." and replaced by its absolute value; anything else is
// refused with the invalid-character message and replaced by "0". A refused box takes the focus back.
void ValidarNumero(platform::forms::TextBox& caja);

// Decimal boxes: "," or "." as decimal mark, blanks dropped, the sign dropped; one ("0.0") or two
// ("0.00") decimals under the regional separator.
void FormatearUnDecimal(platform::forms::TextBox& caja);
void FormatearDosDecimales(platform::forms::TextBox& caja);

// Selects a visible, enabled box's text (without trailing blanks) from its start.
void SeleccionarTextoCaja(platform::forms::TextBox& caja);
