#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

#include "worksheets/attributed_income/DBX262.h"
#include "worksheets/attributed_income/Dbx001.h"
#include "worksheets/attributed_income/Dbx254.h"
#include "worksheets/attributed_income/Dbx263new.h"
#include "worksheets/attributed_income/Dbx269.h"
#include "worksheets/attributed_income/Dbx270.h"
#include "worksheets/attributed_income/HojasIncrementoCreditos.h"
#include "worksheets/attributed_income/HojasRestitucion.h"

namespace worksheets {

void registrarHojasRentasAtribuidas() {
    registrarHoja<Dbx001>(QStringLiteral("Dbx001"));
    registrarHoja<Dbx034>(QStringLiteral("Dbx034"));
    registrarHoja<Dbx172>(QStringLiteral("Dbx172"));
    registrarHoja<DBX256>(QStringLiteral("DBX256"));
    registrarHoja<Dbx050>(QStringLiteral("Dbx050"));
    registrarHoja<Dbx278>(QStringLiteral("Dbx278"));
    registrarHoja<Dbx279>(QStringLiteral("Dbx279"));
    // Opened by the sole-tax worksheet with IDU05 "RA".
    registrarHoja<Dbx263new>(QStringLiteral("Dbx263new"));
    // No page opens these yet (DBX260, Dbx270 and DBX262 have no opener at all); registered for the
    // pages that will, and so that the declaration check covers every window of the family.
    registrarHoja<Dbx254>(QStringLiteral("Dbx254"));
    registrarHoja<Dbx269>(QStringLiteral("Dbx269"));
    registrarHoja<DBX260>(QStringLiteral("DBX260"));
    registrarHoja<Dbx270>(QStringLiteral("Dbx270"));
    registrarHoja<DBX262>(QStringLiteral("DBX262"));

    registrarGrilla("Dbx001", grillaDbx001());
    registrarGrilla("Dbx254", grillaDbx254());
    registrarGrilla("Dbx263new", grillaDbx263new());
    registrarGrilla("Dbx270", grillaDbx270());
}

}  // namespace worksheets
