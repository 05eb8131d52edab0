/*
 * Ties the real-estate window classes to the form names under which they are opened, and four of
 * them to their grid declarations. The strings are the link: a child box that declares "Dbx274",
 * or a call of abrirHija with "Dbx128", depends on the same spelling here.
 */
#include "worksheets/real_estate/RegistroBienesRaices.h"

#include "worksheets/real_estate/Dbx010.h"
#include "worksheets/real_estate/Dbx082.h"
#include "worksheets/real_estate/Dbx120.h"
#include "worksheets/real_estate/Dbx128.h"
#include "worksheets/real_estate/Dbx129.h"
#include "worksheets/real_estate/Dbx175.h"
#include "worksheets/real_estate/Dbx274.h"
#include "worksheets/real_estate/Dbx283.h"
#include "worksheets/real_estate/HojasAvaluo.h"
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

namespace worksheets {

void registrarHojasBienesRaices() {
    registrarHoja<Dbx038_2018>(QStringLiteral("Dbx038_2018"));
    registrarHoja<Dbx274>(QStringLiteral("Dbx274"));
    registrarHoja<Dbx141>(QStringLiteral("Dbx141"));
    registrarHoja<Dbx286>(QStringLiteral("Dbx286"));
    registrarHoja<Dbx091>(QStringLiteral("Dbx091"));
    registrarHoja<Dbx120>(QStringLiteral("Dbx120"));
    registrarHoja<Dbx010>(QStringLiteral("Dbx010"));
    registrarHoja<Dbx082>(QStringLiteral("Dbx082"));
    registrarHoja<Dbx128>(QStringLiteral("Dbx128"));
    registrarHoja<Dbx129>(QStringLiteral("Dbx129"));
    registrarHoja<Dbx175>(QStringLiteral("Dbx175"));
    registrarHoja<Dbx186>(QStringLiteral("Dbx186"));
    registrarHoja<Dbx187>(QStringLiteral("Dbx187"));
    registrarHoja<Dbx283>(QStringLiteral("Dbx283"));
    // Nothing opens it yet; registered so that the declaration check covers it.
    registrarHoja<Dbx094>(QStringLiteral("Dbx094"));

    // Each grid goes under the name of the window that owns it, and the declaration comes from a
    // static function, so no window has to be built. A window that gains a declared grid needs a
    // line here besides its registrarHoja.
    registrarGrilla("Dbx274", Dbx274::declaracionGrilla());
    registrarGrilla("Dbx010", Dbx010::declaracionGrilla());
    registrarGrilla("Dbx082", Dbx082::declaracionGrilla());
    registrarGrilla("Dbx128", Dbx128::declaracionGrilla());
}

}  // namespace worksheets
