#pragma once
// The taxpayer's files around the catalogue: the blank F22 file set and the closing of every xBase
// table when the taxpayer changes.

// Copies into the open taxpayer's F22 folder (gCarpetaContribuyente + "FORM22yy\") every file of the
// installation's template folder (gCarpetaBase + "NEW\FORM22yy") that it lacks; existing files are
// never overwritten; each copy gets its owner's read-write mode (0600), not the template's. The F22
// folder is made when missing. False when a copy fails (the files copied
// before stay) or the template folder is missing.
bool CopiarPlantillasF22();

// Closes every xBase table; the taxpayer dialog calls it before it opens another taxpayer.
void CerrarTablasContribuyente();
