/*
 * Registers the four sales worksheets and the grid declarations, each under the name given here.
 */
#include "worksheets/share_sales/RegistroEnajenaciones.h"

#include "worksheets/share_sales/Dbx096.h"
#include "worksheets/share_sales/Dbx276.h"
#include "worksheets/share_sales/Dbx281.h"
#include "worksheets/share_sales/Dbx282.h"
#include "worksheets/share_sales/GrillaCompensacion.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"
#include "worksheets/share_sales/GrillaInmuebles.h"

namespace worksheets {

void registrarHojasEnajenaciones() {
    registrarHoja<Dbx096>(QStringLiteral("Dbx096"));
    registrarHoja<Dbx282>(QStringLiteral("Dbx282"));
    registrarHoja<Dbx276>(QStringLiteral("Dbx276"));
    registrarHoja<Dbx281>(QStringLiteral("Dbx281"));
    // The sales grid both sales worksheets declare, checked against the schema.
    registrarGrilla("Enajenaciones", grillaVentas(TipoColumna::Monto));
    registrarGrilla("EnajenacionesLinea8", grillaVentas(TipoColumna::Monto));
    registrarGrilla("CompensacionEnajenaciones", grillaCompensacion());
    // Group 11 can stand for all three entry grids: the group changes only the width of the
    // received column, not the fields.
    registrarGrilla("EnajenacionesInmuebles", grillaEntradaInmuebles(11));
}

}  // namespace worksheets
