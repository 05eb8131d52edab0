#pragma once
// The global complementary tax (IGC): the bracket tables' loaders and the tax of an amount.
//
// Brackets are in UTA. A taxpayer whose constant IGC_ESP holds "1" is taxed with the special table
// (gTablaIgcPrincipal); everybody else with the table of the year, reloaded on every computation.
// The secondary table is only shown and edited by the parameter windows. The tables themselves are
// module state declared in store/GlobalF22.h.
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

// True when the open taxpayer holds the constant IGC_ESP = "1" under product 0 (the constants valid
// for every product): the taxpayer is taxed with the special table.
bool EsIGCEspecial();

// While one lives, EsIGCEspecial reads the taxpayer's constant once and answers from memory: a
// recalculation pass asks for it dozens of times (every monthly sole tax) and each reading opens the
// administration database. Scopes nest; the last one to end forgets the answer.
class RecuerdaIGCEspecial {
public:
    RecuerdaIGCEspecial();
    ~RecuerdaIGCEspecial();
    RecuerdaIGCEspecial(const RecuerdaIGCEspecial&) = delete;
    RecuerdaIGCEspecial& operator=(const RecuerdaIGCEspecial&) = delete;
};
