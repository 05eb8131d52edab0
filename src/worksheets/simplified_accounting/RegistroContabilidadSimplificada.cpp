/*
 * Makes four worksheet windows available under their string names and, for the two of them that
 * have a grid, hands over the grid declaration as well.
 */
#include "worksheets/simplified_accounting/RegistroContabilidadSimplificada.h"

#include "worksheets/simplified_accounting/Dbx039.h"
#include "worksheets/simplified_accounting/Dbx040.h"
#include "worksheets/simplified_accounting/Dbx271.h"
#include "worksheets/simplified_accounting/Dbx273.h"

namespace worksheets {

void registrarHojasContabilidadSimplificada() {
    // Page 1 line 5.
    registrarHoja<Dbx273>(QStringLiteral("Dbx273"));
    // Page 2 line 18 and its monthly detail.
    registrarHoja<Dbx039>(QStringLiteral("Dbx039"));
    registrarHoja<Dbx040>(QStringLiteral("Dbx040"));
    // Page 4 line 55.
    registrarHoja<Dbx271>(QStringLiteral("Dbx271"));

    // These names repeat those given to registrarHoja above; Dbx039 and Dbx040 register no grid
    // here.
    registrarGrilla("Dbx271", Dbx271::declaracionGrilla());
    registrarGrilla("Dbx273", Dbx273::declaracionGrilla());
}

}  // namespace worksheets
