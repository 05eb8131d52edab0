#include "worksheets/share_sales/RegistroEnajenaciones.h"

#include "worksheets/share_sales/Dbx096.h"
#include "worksheets/share_sales/Dbx282.h"
#include "worksheets/share_sales/GrillaCompensacion.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"

namespace worksheets {

void registrarHojasEnajenaciones() {
    registrarHoja<Dbx096>(QStringLiteral("Dbx096"));
    registrarHoja<Dbx282>(QStringLiteral("Dbx282"));
    // The sales grid both sales worksheets declare, checked against the schema.
    registrarGrilla("Enajenaciones", grillaVentas(TipoColumna::Monto));
    registrarGrilla("CompensacionEnajenaciones", grillaCompensacion());
}

}  // namespace worksheets
