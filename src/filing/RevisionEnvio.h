#pragma once
// The review before filing, shown to the user: in the filing dialog before the generation, and from the
// menu entry of its own. It holds every check of the filing (the upload command's identification and
// bank checks, the filing dialog's chain of rules, the generation's own refusals and warnings:
// ValidacionesEnvio.h, GeneracionUpload.h) and the accountant's rules over the figures
// (engine/RevisionDeclaracion.h), in one list: a return the review passes is one the filing writes.
// It shows; it changes no figure.
#include <QString>
#include <vector>

#include "engine/RevisionDeclaracion.h"

namespace filing {

// The caption of the review's messages.
extern const QString kTituloRevision;

// Every finding, each said once, in this order: the upload command's checks, the chain's, the
// accountant's rules, and, when none of those stops the filing, what the generation would refuse or
// warn of. A read that fails raises engine::ErrorMotor.
std::vector<engine::Hallazgo> RevisaEnvio();

// Before the generation: nothing is shown for a return the review passes. A finding the filing refuses
// outright is listed and the generation does not go on; with an error the findings are listed with the
// question whether to generate all the same (default "No"); warnings alone are listed with "Generar"
// (the default) and "Volver". A read that fails is named in a critical box. True when the generation
// goes on.
bool RevisaAntesDeGenerar();

// The review on its own: the findings, or that there are none (or that no taxpayer is open).
void MuestraRevisionDeclaracion();

}  // namespace filing
