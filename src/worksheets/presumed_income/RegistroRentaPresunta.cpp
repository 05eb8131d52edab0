#include "worksheets/presumed_income/RegistroRentaPresunta.h"

#include "worksheets/presumed_income/Dbx008.h"
#include "worksheets/presumed_income/Dbx056.h"
#include "worksheets/presumed_income/Dbx057.h"
#include "worksheets/presumed_income/Dbx085.h"
#include "worksheets/presumed_income/Dbx099.h"
#include "worksheets/presumed_income/Dbx127.h"

namespace worksheets {

void registrarHojasRentaPresunta() {
    registrarHoja<Dbx008>(QStringLiteral("Dbx008"));
    registrarHoja<Dbx056>(QStringLiteral("Dbx056"));
    registrarHoja<Dbx057>(QStringLiteral("Dbx057"));
    registrarHoja<Dbx085>(QStringLiteral("Dbx085"));
    registrarHoja<Dbx099>(QStringLiteral("Dbx099"));
    registrarHoja<Dbx127>(QStringLiteral("Dbx127"));
}

}  // namespace worksheets
