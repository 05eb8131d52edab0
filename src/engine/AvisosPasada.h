#pragma once
// The notices a step of the recalculation shows once the pass has ended. A window that waits for the
// user must not hold the taxpayer's database while the pass's transaction is open, so a step hands its
// notice here and the pass shows it after committing (or forgets it when the pass fails). The steps
// reach this without knowing the pass that runs them.
#include <QString>
#include <functional>
#include <span>
#include <vector>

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

// One part of a notice on a code's figures: the code, what was typed for it, what the return counts of
// it, and the text that says so (the code, both amounts and the rule, in the user's words).
struct AvisoCodigo {
    int codigo = 0;
    double digitado = 0;
    double contado = 0;
    QString texto;
};
// The detail group where the taxpayer's store keeps, per code, what its notice said last
// ("AVISO<code>": the typed and counted amounts and a digest of the text).
inline constexpr double kGrupoAvisos = 47;
// Says the parts whose figures the taxpayer was not told yet, in one information notice once the
// running pass has ended: each part once per change of what it says (its code, both amounts and its
// text). What was said is written to the taxpayer's store as the notice is shown, so that the next
// pass, another F9 and a reopening of the taxpayer, in this run or another, say nothing new; a pass
// that fails shows and keeps nothing of it (the next pass that ends says it). A code of `codigos`
// without a part now is forgotten there: the same figures are news again when they come back. Each
// code of `codigos` needs its pair in the detail catalogue.
void avisarPorCodigo(std::span<const int> codigos, const std::vector<AvisoCodigo>& partes);

// Said by a rule that needs a parameter the administration database does not hold (texto says which):
// inside a pass the pass fails (nothing it stored is kept, its verdict is false, so that printing and
// filing do not go on with a figure the rule could not compute) and the warning shows once at its end,
// however many rules said it; outside a pass it shows at once.
void faltaParametro(const QString& texto);
// Where a running pass notes what its rules found missing; empty when no pass runs.
using AnotarFaltante = std::function<void(const QString&)>;
void setAnotarFaltante(AnotarFaltante anotar);

}  // namespace engine
