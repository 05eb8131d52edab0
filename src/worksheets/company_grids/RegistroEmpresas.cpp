#include "worksheets/company_grids/RegistroEmpresas.h"

#include "worksheets/company_grids/Dbx253.h"
#include "worksheets/company_grids/Dbx255.h"
#include "worksheets/company_grids/Dbx264.h"
#include "worksheets/company_grids/Dbx268.h"
#include "worksheets/company_grids/Dbx287.h"

namespace worksheets {

void registrarHojasEmpresas() {
    // Page 1 lines 1 and 2, and the capital-income and exempt-income worksheets, with xIDU05 and Tipo.
    registrarHoja<Dbx255>(QStringLiteral("Dbx255"));
    // Item E of the art. 21 sole-tax worksheet.
    registrarHoja<Dbx264>(QStringLiteral("Dbx264"));
    // Page 1 line 6, page 3 line 37, page 5 line 82.
    registrarHoja<Dbx287>(QStringLiteral("Dbx287"));
    // Page 4 line 57.
    registrarHoja<Dbx253>(QStringLiteral("Dbx253"));
    // Opened by the full-accounting IDPC worksheet Dbx267, which no page opens and is not registered.
    registrarHoja<Dbx268>(QStringLiteral("Dbx268"));

    registrarGrilla("Dbx255", grillaDbx255Retiros());
    registrarGrilla("Dbx255", grillaDbx255Dividendos());
    registrarGrilla("Dbx264", grillaDbx264());
    registrarGrilla("Dbx287", grillaDbx287());
}

}  // namespace worksheets
