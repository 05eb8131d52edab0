/*
 * Pairs each worksheet class of this group with the form name it is known by, and adds the grid
 * declarations of two of them. A worksheet added to the group needs its include and its line here.
 */
#include "worksheets/presumed_income/RegistroRentaPresunta.h"

#include "worksheets/presumed_income/Dbx005.h"
#include "worksheets/presumed_income/Dbx006.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/presumed_income/Dbx008.h"
#include "worksheets/presumed_income/Dbx055.h"
#include "worksheets/presumed_income/Dbx056.h"
#include "worksheets/presumed_income/Dbx057.h"
#include "worksheets/presumed_income/Dbx085.h"
#include "worksheets/presumed_income/Dbx099.h"
#include "worksheets/presumed_income/Dbx117.h"
#include "worksheets/presumed_income/Dbx123.h"
#include "worksheets/presumed_income/Dbx127.h"

namespace worksheets {

void registrarHojasRentaPresunta() {
    // The string has to match the name that openers use, since it is the key of the registration.
    registrarHoja<Dbx005>(QStringLiteral("Dbx005"));
    registrarHoja<Dbx123>(QStringLiteral("Dbx123"));
    registrarHoja<Dbx006>(QStringLiteral("Dbx006"));
    registrarHoja<Dbx007>(QStringLiteral("Dbx007"));
    registrarHoja<Dbx055>(QStringLiteral("Dbx055"));
    registrarHoja<Dbx117>(QStringLiteral("Dbx117"));
    registrarHoja<Dbx008>(QStringLiteral("Dbx008"));
    registrarHoja<Dbx056>(QStringLiteral("Dbx056"));
    registrarHoja<Dbx057>(QStringLiteral("Dbx057"));
    registrarHoja<Dbx085>(QStringLiteral("Dbx085"));
    registrarHoja<Dbx099>(QStringLiteral("Dbx099"));
    registrarHoja<Dbx127>(QStringLiteral("Dbx127"));

    // These declarations come from static functions, so registering them builds no window. Only
    // Dbx006 and Dbx007 hand one in here.
    registrarGrilla("Dbx006", Dbx006::declaracionGrilla());
    registrarGrilla("Dbx007", Dbx007::declaracionGrilla());
}

}  // namespace worksheets
