/*
 * Ties the worksheet classes of provisional payments and withholdings to the text names they are
 * registered under. It holds no state of its own: one function makes one registrarHoja call per
 * class.
 */
#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"

#include "worksheets/provisional_payments/Dbx070.h"
#include "worksheets/provisional_payments/Dbx071.h"
#include "worksheets/provisional_payments/Dbx081.h"
#include "worksheets/provisional_payments/Dbx103.h"
#include "worksheets/provisional_payments/Dbx162.h"
#include "worksheets/provisional_payments/Dbx163.h"
#include "worksheets/provisional_payments/HojasTotalesRetenciones.h"
#include "worksheets/provisional_payments/FormPagosProvisionales.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace worksheets {

// The class is checked by the compiler but the text is not: a misspelt name still builds and
// registers the window under the wrong name. A new worksheet of this group needs both its header
// above and a line here, with the text equal to the class name.
void registrarHojasPagosProvisionales() {
    registrarHoja<Dbx070>(QStringLiteral("Dbx070"));
    registrarHoja<Dbx071>(QStringLiteral("Dbx071"));
    registrarHoja<Dbx081>(QStringLiteral("Dbx081"));
    registrarHoja<Dbx103>(QStringLiteral("Dbx103"));
    registrarHoja<Dbx162>(QStringLiteral("Dbx162"));
    registrarHoja<Dbx163>(QStringLiteral("Dbx163"));
    registrarHoja<Dbx160>(QStringLiteral("Dbx160"));
    registrarHoja<Dbx173>(QStringLiteral("Dbx173"));
    // No window opens these two; registered so that the declaration check covers them.
    registrarHoja<Dbx074>(QStringLiteral("Dbx074"));
    registrarHoja<Dbx184>(QStringLiteral("Dbx184"));
    registrarHoja<FormPagosProvisionales>(QStringLiteral("FormPagosProvisionales"));
    registrarHoja<Dbx288>(QStringLiteral("Dbx288"));
    registrarHoja<Dbx079>(QStringLiteral("Dbx079"));
    registrarHoja<Dbx047>(QStringLiteral("Dbx047"));
    registrarHoja<Dbx189>(QStringLiteral("Dbx189"));
    registrarHoja<Dbx190>(QStringLiteral("Dbx190"));
    registrarHoja<Dbx183>(QStringLiteral("Dbx183"));
}

}  // namespace worksheets
