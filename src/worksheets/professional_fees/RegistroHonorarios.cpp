#include "worksheets/professional_fees/RegistroHonorarios.h"

#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx019.h"

namespace worksheets {

void registrarHojasHonorarios() {
    registrarHoja<Dbx017>(QStringLiteral("Dbx017"));
    registrarHoja<Dbx019>(QStringLiteral("Dbx019"));
}

}  // namespace worksheets
