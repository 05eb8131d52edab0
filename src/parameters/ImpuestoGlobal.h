#pragma once
// The global complementary tax (IGC): the bracket tables' loaders and the tax of an amount.
//
// Brackets are in UTA. A taxpayer whose constant IGC_ESP holds "1" is taxed with the special table
// (gTablaIgcPrincipal); everybody else with the table of the year, reloaded on every computation.
// The secondary table is only shown and edited by the parameter windows. The tables themselves are
// module state declared in store/GlobalF22.h.
#include "admin/EsIGCEspecial.h"
#include "store/GlobalF22.h"

// The tax of an amount in pesos with the UTA given, in whole pesos (half away from zero); 0 when
// there is no tax (amount or UTA not above 0, or a base in the exempt bracket).
double ImpuestoGlobalComplementario(double monto, double uta);

// Loads the table valid for a tax year into gTablaIgcAnio (six tables by year range; the seven-row
// tables leave row 7 as it was).
void CargarTablaIgcAnio(int anio);
// The special table, rows 0..7.
void CargarTablaIgcPrincipal();
// Rows 0..6 of the special table; row 7 is left as it was.
void CargarTablaIgcSecundaria();
