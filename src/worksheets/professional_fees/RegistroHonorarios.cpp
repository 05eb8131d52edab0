/*
 * Ties eight professional-fees worksheet classes to the names they are registered under, in a
 * single call. Each string repeats its class name by hand, so the compiler will not notice the two
 * drifting apart.
 */
#include "worksheets/professional_fees/RegistroHonorarios.h"

#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx019.h"
#include "worksheets/professional_fees/Dbx020.h"
#include "worksheets/professional_fees/Dbx021.h"
#include "worksheets/professional_fees/Dbx086.h"
#include "worksheets/professional_fees/Dbx089.h"
#include "worksheets/professional_fees/Dbx108.h"
#include "worksheets/professional_fees/Dbx284.h"

namespace worksheets {

void registrarHojasHonorarios() {
    registrarHoja<Dbx017>(QStringLiteral("Dbx017"));
    registrarHoja<Dbx019>(QStringLiteral("Dbx019"));
    registrarHoja<Dbx020>(QStringLiteral("Dbx020"));
    registrarHoja<Dbx021>(QStringLiteral("Dbx021"));
    registrarHoja<Dbx086>(QStringLiteral("Dbx086"));
    registrarHoja<Dbx089>(QStringLiteral("Dbx089"));
    registrarHoja<Dbx108>(QStringLiteral("Dbx108"));
    // No include bears this class's name: its declaration arrives through one of the headers
    // above.
    registrarHoja<Dbx164>(QStringLiteral("Dbx164"));
    registrarHoja<Dbx284>(QStringLiteral("Dbx284"));
}

}  // namespace worksheets
