#pragma once
// The sections of the return the main window's selector offers: their captions, the condition under
// which each applies to the open taxpayer, their forms and page names. Their forms are registered in
// common/RegistroSecciones.h.
#include <QList>
#include <QString>

#include "common/RegistroSecciones.h"

namespace platform::forms {
class Form;
}
class QWidget;

namespace shell {

struct SeccionF22 {
    int numero;          // ItemData of the selector entry, 1..18
    QString caption;     // the entry's caption
    QString formulario;  // the form's name
    QString pagina;      // gPaginaF22Actual while it is on screen
};

// The 18 sections in selector order.
const QList<SeccionF22>& seccionesF22();
// The section of a number, nullptr outside 1..18.
const SeccionF22* seccionF22(int numero);
// The numbers of the sections that apply to the open taxpayer, from gTipoContribuyente,
// gImpuestoAdicional, gTipoRegimen and gRutCarpeta (read as an amount: 50,000,000 or more is a legal
// entity).
QList<int> seccionesAplicables();

}  // namespace shell
