#include "worksheets/net_saving/RegistroAhorroNeto.h"

#include "common/RegistroHojas.h"
#include "worksheets/net_saving/Dbx043.h"
#include "worksheets/net_saving/Dbx049.h"
#include "worksheets/net_saving/Dbx106.h"
#include "worksheets/net_saving/Dbx133.h"
#include "worksheets/net_saving/Dbx185.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace worksheets {

void registrarHojasAhorroNeto() {
    // Line 44's credit.
    registrarHoja<DBx049>(QStringLiteral("DBx049"));
    // Line 25's debit.
    registrarHoja<DBX043>(QStringLiteral("DBX043"));
    // Line 20's voluntary pension savings.
    registrarHoja<Dbx185>(QStringLiteral("Dbx185"));
    // The ceiling dialog of line 18's "Tope...".
    registrarHoja<Dbx106>(QStringLiteral("Dbx106"));
    // The average rate: typed by the certificates and debit worksheets, shown by the credit one.
    registrarHoja<Dbx130>(QStringLiteral("Dbx130"));
    registrarHoja<Dbx118>(QStringLiteral("Dbx118"));
    // The investment-account certificates of the period the opener names.
    registrarHoja<Dbx133>(QStringLiteral("Dbx133"));
    // The savings certificates of investments up to 31/07/1998.
    registrarHoja<Dbx033>(QStringLiteral("Dbx033"));
}

}  // namespace worksheets
