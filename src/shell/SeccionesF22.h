#pragma once
// The sections of the return the main window's selector offers: their captions, the condition under
// which each applies to the open taxpayer, their forms and page names, and the forms registered for
// them. A section whose form has not been registered is listed but cannot be chosen.
#include <QList>
#include <QString>
#include <functional>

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

// Makes a section's form, owned by the Qt parent given.
using FabricaSeccion = std::function<platform::forms::Form*(QWidget* owner)>;
// Registers the form of a section (a page or box form registers itself when it is built in).
void registrarSeccion(int numero, FabricaSeccion fabrica);
FabricaSeccion fabricaSeccion(int numero);

// Back to the run's start: no section's form registered.
void reiniciarSecciones();
}  // namespace shell
