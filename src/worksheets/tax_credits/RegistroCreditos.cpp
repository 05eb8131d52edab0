/*
 * Ties each tax credit window's class to the name by which it is opened.
 */
#include "worksheets/tax_credits/RegistroCreditos.h"

#include "worksheets/tax_credits/DBX272.h"
#include "worksheets/tax_credits/Dbx076b.h"
#include "worksheets/tax_credits/Dbx093.h"
#include "worksheets/tax_credits/Dbx277.h"
#include "worksheets/tax_credits/HojasCreditoProporcional.h"
#include "worksheets/tax_credits/HojasCreditosIGC.h"
#include "worksheets/tax_credits/HojasEducacion.h"
#include "worksheets/tax_credits/HojasIPE.h"
#include "worksheets/tax_credits/HojasPagina5.h"

namespace worksheets {

// The names are looked up as text: Dbx201 opens its child as "Dbx202", so a changed spelling here
// would break that call. A new window of this group needs its own line.
void registrarHojasCreditos() {
    registrarHoja<DBX272>(QStringLiteral("DBX272"));
    registrarHoja<Dbx169>(QStringLiteral("Dbx169"));
    registrarHoja<DBX257>(QStringLiteral("DBX257"));
    registrarHoja<Dbx076b>(QStringLiteral("Dbx076b"));
    registrarHoja<Dbx159>(QStringLiteral("Dbx159"));
    registrarHoja<Dbx252>(QStringLiteral("Dbx252"));
    registrarHoja<Dbx093>(QStringLiteral("Dbx093"));
    registrarHoja<Dbx097>(QStringLiteral("Dbx097"));
    registrarHoja<dbx136New>(QStringLiteral("dbx136New"));
    registrarHoja<Dbx045New>(QStringLiteral("Dbx045New"));
    registrarHoja<Dbx285>(QStringLiteral("Dbx285"));
    registrarHoja<Dbx201>(QStringLiteral("Dbx201"));
    registrarHoja<Dbx202>(QStringLiteral("Dbx202"));
    registrarHoja<Dbx277>(QStringLiteral("Dbx277"));

    // Registers the grid under its window's name, using the same declaration the window is built
    // from.
    registrarGrilla("Dbx201", Dbx201::declaracionGrilla());
}

}  // namespace worksheets
