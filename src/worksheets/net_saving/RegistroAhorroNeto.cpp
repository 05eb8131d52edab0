#include "worksheets/net_saving/RegistroAhorroNeto.h"

#include "common/RegistroHojas.h"
#include "worksheets/net_saving/Dbx106.h"

namespace worksheets {

void registrarHojasAhorroNeto() {
    // The ceiling dialog of line 18's "Tope...".
    registrarHoja<Dbx106>(QStringLiteral("Dbx106"));
}

}  // namespace worksheets
