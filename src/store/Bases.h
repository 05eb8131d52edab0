#pragma once
// The taxpayer's files around the catalogue: the blank F22 file set and the closing of every xBase
// table when the taxpayer changes.

#include <QString>

// Copies into the open taxpayer's F22 folder (gCarpetaContribuyente + "FORM22yy\") every file of the
// installation's template folder (gCarpetaBase + "NEW\FORM22yy") that it lacks; existing files are
// never overwritten; each copy gets its owner's read-write mode (0600), not the template's. The F22
// folder (and the taxpayer's folder) is made when missing; an F22 folder a cut-short transfer left
// aside (FORM22yy.anterior) is brought back first. All or nothing: false, with *error saying
// why, when the template folder is missing or a copy fails; the F22 folder then holds what it held.
bool CopiarPlantillasF22(QString* error = nullptr);

// Closes every xBase table; the taxpayer dialog calls it before it opens another taxpayer.
void CerrarTablasContribuyente();
