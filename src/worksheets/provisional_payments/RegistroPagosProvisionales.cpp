#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"

#include "worksheets/provisional_payments/FormPagosProvisionales.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace worksheets {

void registrarHojasPagosProvisionales() {
    registrarHoja<FormPagosProvisionales>(QStringLiteral("FormPagosProvisionales"));
    registrarHoja<Dbx288>(QStringLiteral("Dbx288"));
    registrarHoja<Dbx079>(QStringLiteral("Dbx079"));
    registrarHoja<Dbx047>(QStringLiteral("Dbx047"));
    registrarHoja<Dbx189>(QStringLiteral("Dbx189"));
    registrarHoja<Dbx190>(QStringLiteral("Dbx190"));
    registrarHoja<Dbx183>(QStringLiteral("Dbx183"));
}

}  // namespace worksheets
