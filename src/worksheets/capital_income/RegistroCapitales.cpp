#include "worksheets/capital_income/RegistroCapitales.h"

#include "worksheets/capital_income/Dbx026_2018.h"
#include "worksheets/capital_income/Dbx037New.h"
#include "worksheets/capital_income/Dbx102New.h"
#include "worksheets/capital_income/Dbx280.h"

namespace worksheets {

void registrarHojasCapitales() {
    registrarHoja<Dbx026_2018>(QStringLiteral("Dbx026_2018"));
    registrarHoja<Dbx280>(QStringLiteral("Dbx280"));
    registrarHoja<Dbx037New>(QStringLiteral("Dbx037New"));
    registrarHoja<Dbx102New>(QStringLiteral("Dbx102New"));

}

}  // namespace worksheets
