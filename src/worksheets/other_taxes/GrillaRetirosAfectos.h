#pragma once
// The grid of withdrawals and dividends taxed under article 14 D n°1 letter c: one row per company
// (name, RUT, the amount taxed and the five parts of its accumulated credit balance) in EDAXX with
// CODIGOF22 "113", under the key its window gives ("RD" in Dbx265, "58" on the second tab of Dbx275).
// Rows without a name or a RUT are not stored; items are numbered by position, marked rows leaving
// gaps. The summary works the 40 % tax out of the base (the withdrawals increased by the credits).
#include <vector>

#include "worksheets/framework/Grilla.h"

namespace worksheets {

const DeclaracionGrilla& grillaRetirosAfectos();

struct ResumenRetiros {
    double retiros = 0, incremento = 0, base = 0, impuesto = 0, creditos = 0, neto = 0;
};

// From the six column totals as shown: all zero while the withdrawals' total reads as zero (a total
// in parentheses included).
ResumenRetiros resumenRetiros(const std::vector<platform::forms::Label*>& totales);
// From the rows the save writes (unmarked, with a name and a RUT).
ResumenRetiros resumenRetirosGuardados(const Grilla& g);

}  // namespace worksheets
