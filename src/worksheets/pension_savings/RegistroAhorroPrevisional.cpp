/*
 * Ties seven worksheet classes to their form-name strings, and one of them to its grid declaration
 * as well.
 */
#include "worksheets/pension_savings/RegistroAhorroPrevisional.h"

#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/pension_savings/Dbx144.h"
#include "worksheets/pension_savings/Dbx145.h"
#include "worksheets/pension_savings/Dbx146.h"
#include "worksheets/pension_savings/HojaDepositoAPV.h"

namespace worksheets {

void registrarHojasAhorroPrevisional() {
    registrarHoja<DBX124>(QStringLiteral("DBX124"));
    registrarHoja<Dbx125>(QStringLiteral("Dbx125"));
    registrarHoja<Dbx122>(QStringLiteral("Dbx122"));
    registrarHoja<Dbx144>(QStringLiteral("Dbx144"));
    registrarHoja<Dbx145>(QStringLiteral("Dbx145"));
    registrarHoja<Dbx146>(QStringLiteral("Dbx146"));
    // The certificates of the voluntary savings account: a settings row of the capital-income grids.
    registrarHoja<Dbx213>(QStringLiteral("Dbx213"));
    // Dbx213 is registered twice, as a worksheet above and as a grid here, under the same string;
    // a rename has to change both.
    registrarGrilla("Dbx213", Dbx213::declaracionGrilla());
}

}  // namespace worksheets
