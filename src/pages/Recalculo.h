#pragma once
// The one call through which pages, box forms and worksheets recalculate the return after a change.
// It forwards to the recalculation pass; tests observe the calls and their flags.
#include <functional>

namespace pages {

// Runs the recalculation pass (forzado: even with automatic recalculation off; mensajes: the pass may
// show its messages) and answers its result. A pass the option stops tells the store's listener of a
// change waiting for a pass (store::setAlGuardarCambio).
bool recalcular(bool forzado, bool mensajes);

// Observes every call and its flags (tests); the pass runs as well.
using ObservadorRecalculo = std::function<void(bool forzado, bool mensajes)>;
void setObservadorRecalculo(ObservadorRecalculo observador);

}  // namespace pages
