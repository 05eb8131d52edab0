#pragma once
// The tax-planning product (Ventrisa, code VRD) keeps, per taxpayer, a DBF set with the table names of
// the F22's own set in the taxpayer folder's VRDN2222, beside the archive VRDN2222.Tar. Here: the
// wizard's availability and presence checks of that origin (no value of it reaches the F22: the
// driver only clears the details' targets), the existence tests of the three table sets of the
// taxpayer folder (tax planning, this year's F22, last year's F22), and the copies that replace one
// whole set by another, which the main window's hidden import items call.
//
// The entry points answer first what the table of transfer/OrigenesTraspaso.h installs, when it does.
#include <QString>

namespace transfer {

// Availability of the tax-planning data of the wizard's destination taxpayer (gProdDestino().Rut; the
// RUT argument only heads the message). False, with the heading and one reason line, when the archive
// is missing, the folder's Form22 is held by another program, or its Form22 cannot be opened; the
// folder is returned once the archive exists. True leaves Form22 of the folder open (gCarpetaVrd).
bool DisponibleOrigenVrd(int destino, const QString& rut, QString& mensaje, QString& carpeta);
// Whether detail 1, 2, 4, 5, 6 or 7 has data for the F22 (destination 1), from the F22's own codes
// and the tax-planning set's Form22, eda99 and eda31.
bool ExisteDatoDestinoVrd(int destino, int detalle);

// Whether the set's marker Form22.dbf is in the open taxpayer's folder: the tax-planning set
// (VRDN2222), this year's F22 set (FORM2222), last year's (FORM2221).
bool ExisteVrd();
bool ExisteF22();
bool ExisteF22ant();

// Each asks, under its condition, and replaces one set by a copy of another: the tax-planning set into
// this year's F22 (CopiaVrd2F22 when there is no F22 set yet, CopiaVrd2F22Post over one), last year's
// F22 into the tax-planning set (CopiaF22ToVrd when there is no tax-planning set, CopiaF22toVrdPost
// over one). The copy is all or nothing: a failure keeps the old set whole. Every xBase work area but
// the taxpayer's one-user lock is closed first, and the F22 database when this year's set is replaced.
void CopiaVrd2F22();
void CopiaF22ToVrd();
void CopiaVrd2F22Post();
void CopiaF22toVrdPost();

}  // namespace transfer
