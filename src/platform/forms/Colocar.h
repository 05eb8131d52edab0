#pragma once
// Placing a window's free controls: one helper makes a control, names it and puts it at its design
// place in twips, and the rows a window declares its fixed captions and its buttons with. Worksheets,
// box forms, the filing dialog, print dialogs and wizard pages all place their controls this way.
//
//     TxtMonto = poner<TextBox>(this, "TxtMonto", {2640, 120, 2055, 315});
#include <QString>
#include <utility>
#include <vector>

#include "platform/forms/Controls.h"

namespace platform::forms {

// A design place and size, in twips.
struct Twips {
    int left, top, width, height;
};

// Makes a control of class C inside `padre` (with the further constructor arguments, if any), names
// it (nullptr: unnamed) and places it. Qt's parent ownership keeps it.
template <class C, class... Args>
C* poner(QWidget* padre, const char* nombre, const Twips& lugar, Args&&... args) {
    auto* c = new C(padre, std::forward<Args>(args)...);
    if (nombre) c->setObjectName(QString::fromLatin1(nombre));
    c->Move(lugar.left, lugar.top, lugar.width, lugar.height);
    return c;
}

// Moves a control made elsewhere onto `padre` at its design place (twips), shown as asked: a new
// parent hides a widget.
template <class C>
void mudar(C* c, QWidget* padre, const Twips& lugar, bool visible = true) {
    c->setParent(padre);
    c->Move(lugar.left, lugar.top, lugar.width, lugar.height);
    c->setVisible(visible);
}

// What a declared button does for its window.
enum class RolBoton {
    AceptarGuarda,   // checks, saves and closes; a failed save keeps the window open
    AceptarCierra,   // closes as accepted, saving nothing
    Cancelar,        // closes, saving nothing
    CancelarGuarda,  // a button named Cancel that saves and closes
    Propio,          // the window's own: its click reaches the window's hook with its name and index
};

// The look of a declared button.
enum class AspectoBoton {
    ZK,     // the worksheets' button (BtnZK) in style `estilo`; a role button takes 0 (accept, save) or 1
    Comun,  // a plain push button (CommandButton)
    Chico,  // the small picture button (BtnZKchicos) in style `estilo`: 2 the list's "V", 4 the calculator
};

// Where a declared control stands in the tab order when it names no number: after every control the
// window made itself, in the order of the declaration (buttons, then choices), as a control made last
// by hand stood. tabTrasLoHecho(n) puts it in the n-th group of those (0 is kTabTrasLoHecho), so a
// button made by hand after a list follows it.
inline constexpr int kTabTrasLoHecho = -1;
constexpr int tabTrasLoHecho(int grupo) { return -1 - grupo; }
// The frame of a plain button placed on the window itself, outside any scrolling content.
inline constexpr int kMarcoVentana = -1;

struct Boton {
    const char* nombre;   // the system's name: "Ok", "Cancel", "Command1" ...
    const char* caption;  // "Aceptar", "Cancelar" ...; nullptr: none (set by the window)
    Twips lugar;
    RolBoton rol = RolBoton::Propio;
    bool teclaEsClic = false;  // any key on the button acts as its click
    AspectoBoton aspecto = AspectoBoton::ZK;
    int estilo = -1;  // the look's style number; -1: by the role (0 accepting, 1 otherwise)
    int indice = -1;  // control-array index; -1 outside an array
    // A role button stands on the window, under any scrolling content. A plain one: 0 the window's
    // content, kMarcoVentana the window itself, another number a frame the window numbers (a
    // declared tab's, or one given to colocarCajas).
    int marco = 0;
    // The button's place in the tab order among the declared boxes (their numbers); kTabTrasLoHecho
    // (or tabTrasLoHecho(n)): a role button keeps the order it is made in, a plain one follows every
    // control made by hand.
    int tabIndex = kTabTrasLoHecho;
};

// A fixed caption of the window, styled as declared.
struct Etiqueta {
    const char* nombre = nullptr;   // nullptr: unnamed
    const char* caption = nullptr;  // UTF-8; nullptr: empty
    Twips lugar;
    bool ajustada = false;  // the words wrap inside its width
    bool negrita = false;
    int alineacion = vbLeftJustify;  // vbLeftJustify, vbRightJustify, vbCenter
    int indice = -1;                 // control-array index; -1 outside an array
    bool borde = false;              // a fixed single border (a total or a computed figure)
    bool encabezado = false;         // a column heading: white text on the orange band of headings
    int marco = 0;  // the frame it sits on: 0 the window's content, another a frame the window numbers
    bool visible = true;  // false: hidden until the window shows it
};

// The kinds of a declared choice.
enum class TipoEleccion {
    Marca,      // a check box (CheckBox)
    Opcion,     // an option button (OptionButton)
    Combo,      // a list with a box the user can type into (ComboBox, style 0)
    ComboFijo,  // a list to choose from, no typing (ComboBox, style 2)
    Lista,      // an open list (ListBox)
};

// A check box, option button or list of the window. Its click (by the user, or a selection made by
// code once the window is loaded) reaches the window's hook with its name and index.
struct Eleccion {
    const char* nombre;
    TipoEleccion tipo;
    Twips lugar;
    // A check's or option's caption (UTF-8); a list's text while nothing is chosen. nullptr: none.
    const char* caption = nullptr;
    int indice = -1;                 // control-array index; -1 outside an array
    int marco = 0;                   // 0 the window's content, another number a frame the window numbers
    int tabIndex = kTabTrasLoHecho;  // as a plain button's
    bool visible = true;
    // A list's fixed items (UTF-8), in order; none: the window fills it.
    std::vector<const char*> items = {};
};

// A plain captioned frame of the window (a group box). What names its number in `marco` (captions,
// buttons, choices, boxes, tab controls, other frames) stands on it, at places on it. A frame numbered
// 0 holds nothing: it lies under the controls of what it stands on, drawn around them as designed.
struct Marco {
    const char* nombre;
    const char* caption = nullptr;  // UTF-8; nullptr: none
    Twips lugar;                    // on what it stands on
    int numero = 0;                 // what the controls on it name as their `marco`
    int sobre = 0;    // where it stands: 0 the window's content, or another frame's number (a tab's too)
    int indice = -1;  // control-array index; -1 outside an array
};

// The band of a column heading (VB colour value, blue-green-red: red 255, green 128, blue 0) and its text.
inline constexpr long kColorEncabezado = 0x0080FF;
inline constexpr long kColorTextoEncabezado = 0xFFFFFF;

// Places a declared caption inside `padre`.
Label* ponerEtiqueta(QWidget* padre, const Etiqueta& e);
// Places a declared frame inside `padre`, captioned (nothing on it yet).
Frame* ponerMarco(QWidget* padre, const Marco& m);
// Places a declared choice inside `padre`, its caption and fixed items set (no handler).
ControlBase* ponerEleccion(QWidget* padre, const Eleccion& e);

}  // namespace platform::forms
