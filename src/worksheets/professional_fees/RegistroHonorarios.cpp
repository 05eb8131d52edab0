#include "worksheets/professional_fees/RegistroHonorarios.h"

#include "worksheets/professional_fees/Dbx017.h"

namespace worksheets {

void registrarHojasHonorarios() { registrarHoja<Dbx017>(QStringLiteral("Dbx017")); }

}  // namespace worksheets
