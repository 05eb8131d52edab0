/*
 * Fills the registry through which worksheets are found by name. Each window class is paired with
 * a text name, so code that opens one needs the name and not the class, and three of those names
 * are registered a second time with the grid their window shows.
 */
#include "worksheets/other_taxes/RegistroOtrosImpuestos.h"

#include "worksheets/other_taxes/DBX258.h"
#include "worksheets/other_taxes/DBX259.h"
#include "worksheets/other_taxes/Dbx062.h"
#include "worksheets/other_taxes/Dbx090.h"
#include "worksheets/other_taxes/Dbx158.h"
#include "worksheets/other_taxes/Dbx265.h"
#include "worksheets/other_taxes/Dbx275.h"
#include "worksheets/other_taxes/GrillaRetirosAfectos.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"
#include "worksheets/other_taxes/HojasMuestraImpuestos.h"
#include "worksheets/other_taxes/HojasTasa.h"

namespace worksheets {

void registrarHojasOtrosImpuestos() {
    // Each text repeats its class name letter for letter, including the capitals of the three DBX
    // classes.
    registrarHoja<DBX258>(QStringLiteral("DBX258"));
    registrarHoja<DBX259>(QStringLiteral("DBX259"));
    registrarHoja<Dbx090>(QStringLiteral("Dbx090"));
    registrarHoja<Dbx062>(QStringLiteral("Dbx062"));
    registrarHoja<Dbx060>(QStringLiteral("Dbx060"));
    registrarHoja<Dbx179>(QStringLiteral("Dbx179"));
    registrarHoja<Dbx249>(QStringLiteral("Dbx249"));
    registrarHoja<Dbx066>(QStringLiteral("Dbx066"));
    registrarHoja<Dbx158>(QStringLiteral("Dbx158"));
    registrarHoja<Dbx180>(QStringLiteral("Dbx180"));
    // No window opens these; registered so that the declaration check covers every window of the
    // family.
    registrarHoja<Dbx265>(QStringLiteral("Dbx265"));
    registrarHoja<Dbx064>(QStringLiteral("Dbx064"));
    registrarHoja<DBX261>(QStringLiteral("DBX261"));
    registrarHoja<Dbx275>(QStringLiteral("Dbx275"));
    registrarHoja<Dbx073>(QStringLiteral("Dbx073"));

    // The grids go under the same names as their windows. Dbx090 and Dbx275 declare their own,
    // while that of Dbx265 comes from a free function.
    registrarGrilla("Dbx090", Dbx090::declaracionGrilla());
    registrarGrilla("Dbx265", grillaRetirosAfectos());
    registrarGrilla("Dbx275", Dbx275::declaracionRentas());
}

}  // namespace worksheets
