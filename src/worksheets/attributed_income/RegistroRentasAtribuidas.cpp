#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

#include "worksheets/attributed_income/Dbx001.h"
#include "worksheets/attributed_income/Dbx254.h"
#include "worksheets/attributed_income/Dbx263new.h"
#include "worksheets/attributed_income/Dbx269.h"
#include "worksheets/attributed_income/HojasIncrementoCreditos.h"
#include "worksheets/attributed_income/HojasRestitucion.h"

namespace worksheets {

// DBX260, Dbx270 and DBX262 have no opener: they are not registered.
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
    // No page opens these two yet; they are registered for the pages that will.
    registrarHoja<Dbx254>(QStringLiteral("Dbx254"));
    registrarHoja<Dbx269>(QStringLiteral("Dbx269"));
}

}  // namespace worksheets
