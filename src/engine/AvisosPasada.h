#pragma once
// The notices a step of the recalculation shows once the pass has ended. A window that waits for the
// user must not hold the taxpayer's database while the pass's transaction is open, so a step hands its
// notice here and the pass shows it after committing (or forgets it when the pass fails). The steps
// reach this without knowing the pass that runs them.
#include <QString>
#include <functional>

namespace engine {

// Runs mostrar once the running pass has ended (at once when no pass runs). Forgotten when the pass
// fails.
void alTerminarPasada(std::function<void()> mostrar);

// Where a running pass keeps the notices of its steps; empty when no pass runs. The pass installs it
// for its whole length and empties it at its end.
using DiferirAviso = std::function<void(std::function<void()>)>;
void setDiferirAviso(DiferirAviso diferir);
// Whether a pass is running (its notices wait for its end): a computation that a window also calls
// tells the window a failure itself, but inside a pass ends the pass with it.
bool enPasada();

// Says texto (an information notice) once the running pass has ended, and once for the same clave in
// the run: every pass would say it again otherwise. A pass that fails forgets it, and the next pass
// that ends says it.
void avisarUnaVez(const QString& clave, const QString& texto);
// Back to the run's start: no notice said.
void olvidarAvisosDichos();

// Said by a rule that needs a parameter the administration database does not hold (texto says which):
// inside a pass the pass fails (nothing it stored is kept, its verdict is false, so that printing and
// filing do not go on with a figure the rule could not compute) and the warning shows once at its end,
// however many rules said it; outside a pass it shows at once.
void faltaParametro(const QString& texto);
// Where a running pass notes what its rules found missing; empty when no pass runs.
using AnotarFaltante = std::function<void(const QString&)>;
void setAnotarFaltante(AnotarFaltante anotar);

}  // namespace engine
