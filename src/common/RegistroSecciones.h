#pragma once
// The section registry, beside the window registry: the forms of the sections the main window's
// selector offers. A page or box form registers its factory under its section number when it is built
// in; the main window makes the form of the section chosen. A section without a factory is listed but
// cannot be chosen.
#include <functional>

namespace platform::forms {
class Form;
}
class QWidget;

namespace shell {

// Makes a section's form, owned by the Qt parent given.
using FabricaSeccion = std::function<platform::forms::Form*(QWidget* owner)>;
// Registers (or replaces) the form of a section.
void registrarSeccion(int numero, FabricaSeccion fabrica);
// The factory of a section, empty when none is registered.
FabricaSeccion fabricaSeccion(int numero);

// The redraw the toolbar asks of page 6 (section 6) before each of its commands while it is the active
// child; the page installs it, the main window runs it.
void setTvForm22_5(std::function<void(platform::forms::Form&)> redibujo);
const std::function<void(platform::forms::Form&)>& tvForm22_5();

// Back to the run's start: no section's form registered, no redraw installed.
void reiniciarRegistroSecciones();

}  // namespace shell
