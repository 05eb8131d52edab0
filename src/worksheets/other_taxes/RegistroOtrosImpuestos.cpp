#include "worksheets/other_taxes/RegistroOtrosImpuestos.h"

#include "worksheets/other_taxes/DBX258.h"
#include "worksheets/other_taxes/DBX259.h"
#include "worksheets/other_taxes/Dbx090.h"
#include "worksheets/other_taxes/Dbx062.h"
#include "worksheets/other_taxes/Dbx158.h"
#include "worksheets/other_taxes/Dbx275.h"
#include "worksheets/other_taxes/GrillaRetirosAfectos.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"
#include "worksheets/other_taxes/HojasMuestraImpuestos.h"

namespace worksheets {

namespace registro_otros_detail {
// A grid declaration is listed once, however often the family registers.
void registrarGrillaUnaVez(const char* nombre, const DeclaracionGrilla& g) {
    for (const auto& [n, d] : grillasRegistradas())
        if (d == &g) return;
    registrarGrilla(nombre, g);
}
}  // namespace registro_otros_detail

// Dbx064, DBX261, Dbx073, Dbx265 and Dbx275 have no opener: they are not registered.
void registrarHojasOtrosImpuestos() {
    registrarHoja<DBX258>(QStringLiteral("DBX258"));
    registrarHoja<DBX259>(QStringLiteral("DBX259"));
    registrarHoja<Dbx090>(QStringLiteral("Dbx090"));
    registro_otros_detail::registrarGrillaUnaVez("Dbx090", Dbx090::declaracionGrilla());
    // Dbx265 and Dbx275 are opened by nothing; their grids are listed for the schema check.
    registro_otros_detail::registrarGrillaUnaVez("Dbx265", grillaRetirosAfectos());
    registro_otros_detail::registrarGrillaUnaVez("Dbx275", Dbx275::declaracionRentas());
    registrarHoja<Dbx062>(QStringLiteral("Dbx062"));
    registrarHoja<Dbx060>(QStringLiteral("Dbx060"));
    registrarHoja<Dbx179>(QStringLiteral("Dbx179"));
    registrarHoja<Dbx158>(QStringLiteral("Dbx158"));
    registrarHoja<Dbx180>(QStringLiteral("Dbx180"));
    registrarHoja<Dbx249>(QStringLiteral("Dbx249"));
    registrarHoja<Dbx066>(QStringLiteral("Dbx066"));
}

}  // namespace worksheets
