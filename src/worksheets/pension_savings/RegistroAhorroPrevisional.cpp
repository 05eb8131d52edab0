#include "worksheets/pension_savings/RegistroAhorroPrevisional.h"

#include "worksheets/pension_savings/HojaDepositoAPV.h"

namespace worksheets {

void registrarHojasAhorroPrevisional() {
    registrarHoja<DBX124>(QStringLiteral("DBX124"));
    registrarHoja<Dbx125>(QStringLiteral("Dbx125"));
    registrarHoja<Dbx122>(QStringLiteral("Dbx122"));
}

}  // namespace worksheets
