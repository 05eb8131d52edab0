/*
 * Gathers the registration of all worksheet families behind one call, so that the start-up code
 * depends on a single function instead of on each family's header.
 */
#include "worksheets/registry/Familias.h"

#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"
#include "worksheets/capital_income/RegistroCapitales.h"
#include "worksheets/company_grids/RegistroEmpresas.h"
#include "worksheets/net_saving/RegistroAhorroNeto.h"
#include "worksheets/other_taxes/RegistroOtrosImpuestos.h"
#include "worksheets/pension_savings/RegistroAhorroPrevisional.h"
#include "worksheets/presumed_income/RegistroRentaPresunta.h"
#include "worksheets/professional_fees/RegistroHonorarios.h"
#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"
#include "worksheets/real_estate/RegistroBienesRaices.h"
#include "worksheets/share_sales/RegistroEnajenaciones.h"
#include "worksheets/simplified_accounting/RegistroContabilidadSimplificada.h"
#include "worksheets/tax_credits/RegistroCreditos.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

// Each call only hands over to the function of one family, which knows its own windows and grids.
// Adding a family takes two changes here, the include and the call; with the include alone
// everything still compiles, but this function leaves that family's windows unregistered.
void registrarFamiliasDeHojas() {
    registrarHojasRentasAtribuidas();
    registrarHojasCapitales();
    registrarHojasEmpresas();
    registrarHojasOtrosImpuestos();
    registrarHojasBienesRaices();
    registrarHojasSueldos();
    registrarHojasHonorarios();
    registrarHojasEnajenaciones();
    registrarHojasRentaPresunta();
    registrarHojasContabilidadSimplificada();
    registrarHojasPagosProvisionales();
    registrarHojasAhorroPrevisional();
    registrarHojasAhorroNeto();
    registrarHojasCreditos();
}

}  // namespace worksheets
