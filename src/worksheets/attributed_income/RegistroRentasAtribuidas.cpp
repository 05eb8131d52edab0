#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

#include "worksheets/attributed_income/Dbx001.h"
#include "worksheets/attributed_income/Dbx254.h"
#include "worksheets/attributed_income/Dbx263new.h"
#include "worksheets/attributed_income/HojasIncrementoCreditos.h"
#include "worksheets/attributed_income/HojasRestitucion.h"

namespace worksheets {

// DBX260, Dbx270, DBX262 and the first-category worksheet of the art. 14 ter A regime have no
// opener: they are not registered.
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
    // Built for the program's later pages, which do not open it yet.
    registrarHoja<Dbx254>(QStringLiteral("Dbx254"));
}

}  // namespace worksheets
