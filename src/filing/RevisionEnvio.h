#pragma once
// What the review before filing (engine/RevisionDeclaracion.h) found, shown to the user: in the
// filing dialog before the generation, and from the menu entry of its own. It shows; it changes no
// figure.
#include <QString>

namespace filing {

// The caption of the review's messages.
extern const QString kTituloRevision;

// Before the generation: nothing is shown for a consistent return; warnings alone are shown in one
// message and the generation goes on; with an error the findings are shown with the question whether
// to generate all the same (default "No"). A read that fails is named in a critical box. True when
// the generation goes on.
bool RevisaAntesDeGenerar();

// The review on its own: the findings, or that there are none (or that no taxpayer is open).
void MuestraRevisionDeclaracion();

}  // namespace filing
