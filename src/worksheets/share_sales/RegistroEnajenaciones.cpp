#include "worksheets/share_sales/RegistroEnajenaciones.h"

#include "worksheets/share_sales/Dbx096.h"

namespace worksheets {

void registrarHojasEnajenaciones() { registrarHoja<Dbx096>(QStringLiteral("Dbx096")); }

}  // namespace worksheets
