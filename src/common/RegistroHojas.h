#pragma once
// The window registry: the one way pages, box forms and worksheets open a modal window by its form
// name. A window registers a factory under its form name when it is built in; the opener names it and
// hands over the properties the window reads in its load (the opener's `xIDU05`, `Tipo`, ...). The
// factory makes the window and applies the properties before the window loads; the window is then
// shown modally through the forms service (tests answer it without an event loop) and destroyed when
// it closes. With nothing registered under a name the user hears a beep and reads "Hoja de trabajo no
// disponible en esta versión.", and the opener goes on as for a box without a window.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
namespace platform::forms {
class Form;
}

namespace pages {

// Property name -> value, as the opener sets them before the window loads.
using Propiedades = QMap<QString, QVariant>;
// Makes the named window, owned by the caller, with the opener's properties applied.
using FabricaHoja =
    std::function<std::unique_ptr<platform::forms::Form>(QWidget* owner, const Propiedades& propiedades)>;
// Runs after the modal window has closed and before it is destroyed (to read a typed result).
using AlCerrarHoja = std::function<void(platform::forms::Form& hoja)>;

// Registers (or replaces) the factory of a form name; names compare without regard to case.
void registrarHoja(const QString& nombre, FabricaHoja fabrica);
// Removes a registration (tests).
void quitarHoja(const QString& nombre);
bool hojaRegistrada(const QString& nombre);
// The registered names (as compared: upper case), sorted.
QStringList hojasRegistradas();
// Makes the named window without showing it; nullptr when nothing is registered under the name.
std::unique_ptr<platform::forms::Form> crearHoja(const QString& nombre, QWidget* owner,
                                                 const Propiedades& propiedades = {});

// Makes the named window, shows it modally, runs alCerrar, destroys it. False when no factory is
// registered under the name (after the beep and the message) or the factory made nothing.
bool abrirHoja(const QString& nombre, QWidget* owner, const Propiedades& propiedades = {},
               const AlCerrarHoja& alCerrar = {});

// Observes every opening attempt (tests): the name and the properties, before the window is made.
using ObservadorHojas = std::function<void(const QString& nombre, const Propiedades& propiedades)>;
void setObservadorHojas(ObservadorHojas observador);

// Back to the run's start: no window registered, no observer.
void reiniciarRegistroHojas();

}  // namespace pages
