/*
 * Keeps a table from worksheet names to the factories that build them, and opens a worksheet
 * modally by name. Registration, lookup and removal share one key form, so they agree on a name
 * however it was typed. The table and the single observer last for the whole process, until
 * reiniciarRegistroHojas empties both.
 */
#include "common/RegistroHojas.h"

#include <QHash>

#include "platform/forms/Form.h"
#include "platform/forms/Services.h"

namespace pages {
namespace registrohojas_detail {

// Being local to the function, the table is built on first use, so even a registration made during
// static initialisation finds it ready.
QHash<QString, FabricaHoja>& registro() {
    static QHash<QString, FabricaHoja> r;
    return r;
}

ObservadorHojas& observador() {
    static ObservadorHojas o;
    return o;
}

// Blanks around the name and letter case don't count: " hoja1 " and "HOJA1" give the same key.
QString clave(const QString& nombre) { return nombre.trimmed().toUpper(); }

}  // namespace registrohojas_detail

void registrarHoja(const QString& nombre, FabricaHoja fabrica) {
    // Registering a name again replaces its factory.
    registrohojas_detail::registro().insert(registrohojas_detail::clave(nombre), std::move(fabrica));
}

void quitarHoja(const QString& nombre) {
    registrohojas_detail::registro().remove(registrohojas_detail::clave(nombre));
}

bool hojaRegistrada(const QString& nombre) {
    return registrohojas_detail::registro().contains(registrohojas_detail::clave(nombre));
}

QStringList hojasRegistradas() {
    QStringList nombres = registrohojas_detail::registro().keys();
    // QHash keeps no useful order, so the keys are sorted to give a repeatable list.
    nombres.sort();
    return nombres;
}

std::unique_ptr<platform::forms::Form> crearHoja(const QString& nombre, QWidget* owner,
                                                 const Propiedades& propiedades) {
    const auto it = registrohojas_detail::registro().constFind(registrohojas_detail::clave(nombre));
    // A name registered with an empty factory gives null, just as an unknown name does.
    if (it == registrohojas_detail::registro().constEnd() || !*it) return nullptr;
    // A copy: the window may register or replace factories while it is made.
    const FabricaHoja fabrica = *it;
    return fabrica(owner, propiedades);
}

bool abrirHoja(const QString& nombre, QWidget* owner, const Propiedades& propiedades,
               const AlCerrarHoja& alCerrar) {
    // Told before the lookup, so the observer also hears of names that turn out not to be
    // registered.
    if (const auto& o = registrohojas_detail::observador()) o(nombre, propiedades);
    if (!hojaRegistrada(nombre)) {
        // A box that opens a window not built into this version says so instead of doing nothing.
        platform::Beep();
        platform::MsgBox(QStringLiteral("Hoja de trabajo no disponible en esta versión."),
                         platform::vbInformation);
        return false;
    }
    std::unique_ptr<platform::forms::Form> hoja = crearHoja(nombre, owner, propiedades);
    // A registered name can still yield no window, through an empty factory or one that returns
    // null; this path shows no message.
    if (!hoja) return false;
    hoja->Show(platform::forms::vbModal);
    // The window has closed but still exists, so the callback can read its results; the reference
    // must not be kept, as the window is destroyed on return.
    if (alCerrar) alCerrar(*hoja);
    if (hoja->Loaded()) hoja->Unload();
    return true;
}

void setObservadorHojas(ObservadorHojas observador) {
    registrohojas_detail::observador() = std::move(observador);
}

void reiniciarRegistroHojas() {
    registrohojas_detail::registro().clear();
    registrohojas_detail::observador() = {};
}

}  // namespace pages
