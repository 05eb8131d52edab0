#pragma once
// Placing a window's free controls: one helper makes a control, names it and puts it at its design
// place in twips, and the rows a window declares its fixed captions and its buttons with. Worksheets,
// box forms, the filing dialog, print dialogs and wizard pages all place their controls this way.
//
//     TxtMonto = poner<TextBox>(this, "TxtMonto", {2640, 120, 2055, 315});
#include <QString>
#include <utility>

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
};

struct Boton {
    const char* nombre;   // the system's name: "Ok", "Cancel", "Command1" ...
    const char* caption;  // "Aceptar", "Cancelar" ...
    Twips lugar;
    RolBoton rol;
    bool teclaEsClic = false;  // any key on the button acts as its click
};

// A fixed caption of the window, styled as declared.
struct Etiqueta {
    const char* nombre;   // nullptr: unnamed
    const char* caption;  // UTF-8; nullptr: empty
    Twips lugar;
    bool ajustada = false;  // the words wrap inside its width
    bool negrita = false;
    int alineacion = vbLeftJustify;  // vbLeftJustify, vbRightJustify, vbCenter
    int indice = -1;                 // control-array index; -1 outside an array
    bool borde = false;              // a fixed single border (a total or a computed figure)
    bool encabezado = false;         // a column heading: white text on the orange band of headings
    int marco = 0;  // the frame it sits on: 0 the window's content, another a frame the window numbers
};

// The band of a column heading (VB colour value, blue-green-red: red 255, green 128, blue 0) and its text.
inline constexpr long kColorEncabezado = 0x0080FF;
inline constexpr long kColorTextoEncabezado = 0xFFFFFF;

// Places a declared caption inside `padre`.
Label* ponerEtiqueta(QWidget* padre, const Etiqueta& e);

}  // namespace platform::forms
