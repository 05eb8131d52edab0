/*
 * Ties form names to worksheet classes so that a sheet can be opened by its name. Each class is
 * registered under a string spelled exactly like the class, and four of the sheets also hand over
 * a grid declaration under that same string. The two strings of such a sheet have to change
 * together.
 */
#include "worksheets/capital_income/RegistroCapitales.h"

#include "worksheets/capital_income/Dbx026_2018.h"
#include "worksheets/capital_income/Dbx037New.h"
#include "worksheets/capital_income/Dbx102New.h"
#include "worksheets/capital_income/Dbx203.h"
#include "worksheets/capital_income/Dbx204New.h"
#include "worksheets/capital_income/Dbx205.h"
#include "worksheets/capital_income/Dbx206.h"
#include "worksheets/capital_income/Dbx212.h"
#include "worksheets/capital_income/Dbx280.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/UtilRtaExen.h"

namespace worksheets {

void registrarHojasCapitales() {
    registrarHoja<Dbx026_2018>(QStringLiteral("Dbx026_2018"));
    registrarHoja<Dbx280>(QStringLiteral("Dbx280"));
    registrarHoja<Dbx037New>(QStringLiteral("Dbx037New"));
    registrarHoja<Dbx102New>(QStringLiteral("Dbx102New"));
    // Line 8 and what its summary reaches.
    registrarHoja<Dbx203>(QStringLiteral("Dbx203"));
    registrarHoja<Dbx204New>(QStringLiteral("Dbx204New"));
    registrarHoja<Dbx205>(QStringLiteral("Dbx205"));
    registrarHoja<Dbx206>(QStringLiteral("Dbx206"));
    // No header above is named after this class, nor after Dbx142, Dbx214, Dbx023, Dbx024FM or
    // Dbx135; their declarations come in through the headers that are listed.
    registrarHoja<Dbx207>(QStringLiteral("Dbx207"));
    registrarHoja<Dbx212>(QStringLiteral("Dbx212"));
    registrarHoja<Dbx142>(QStringLiteral("Dbx142"));
    registrarHoja<Dbx214>(QStringLiteral("Dbx214"));
    // Opened by the capital-income summaries.
    registrarHoja<Dbx023>(QStringLiteral("Dbx023"));
    registrarHoja<Dbx024FM>(QStringLiteral("Dbx024FM"));
    registrarHoja<Dbx135>(QStringLiteral("Dbx135"));
    // No menu offers it yet; registered so that the declaration check covers it.
    registrarHoja<UtilRtaExen>(QStringLiteral("UtilRtaExen"));

    // The declarations are taken from the classes themselves, so no sheet has to be built to
    // register its grid.
    registrarGrilla("Dbx023", Dbx023::declaracionGrilla());
    registrarGrilla("Dbx024FM", Dbx024FM::declaracionGrilla());
    registrarGrilla("Dbx135", Dbx135::declaracionGrilla());
    registrarGrilla("Dbx214", Dbx214::declaracionGrilla());
}

}  // namespace worksheets
