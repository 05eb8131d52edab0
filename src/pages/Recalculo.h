#pragma once
// The one call through which pages, box forms and worksheets recalculate the return after a change.
// It forwards to the recalculation pass; tests observe the calls and their flags.
#include <functional>

namespace pages {

// Runs the recalculation pass (forzado: even with automatic recalculation off; mensajes: the pass may
// show its messages) and answers its result. A pass the option stops tells the store's listener of a
// change waiting for a pass (store::setAlGuardarCambio).
bool recalcular(bool forzado, bool mensajes);

// The pass a page asks for once it stored what was typed: as recalcular (not forced), except that a pass
// the option stops says nothing more, since storing a changed code has told so already and a box left
// as it was is no change.
bool recalcularTrasGuardar(bool mensajes);

// How many passes asked for through recalcular kept what they computed since the run's start: a window
// that asked for its pass as it closed has had its change counted when the number moved meanwhile.
unsigned long pasadasGuardadas();

// Observes every call and its flags (tests); the pass runs as well.
using ObservadorRecalculo = std::function<void(bool forzado, bool mensajes)>;
void setObservadorRecalculo(ObservadorRecalculo observador);

}  // namespace pages
