#pragma once
// The computations of the real-estate sales worksheet over its stored sale rows (ENAJENACIONES,
// LINEA 11; TAB 11, 12 or 13 is the sale group) and its detail values of group 23: the offsetting
// of a group's gains and losses, the Box 2 lines of the two groups of sales to unrelated parties,
// the summary of line 10, and the final store of ENAJBRCHILE and the Box 2 codes.
#include <array>

namespace platform::db {
class Connection;
}

namespace worksheets::inmuebles {

constexpr int kGrupoDetalle = 23;

// Decision positions: group 11 0 "Renta Percibida", 1 "Renta Percibida 10% IUS", 2 "Renta
// Devengada"; group 12 0 "Renta Percibida", 1 "Renta Devengada"; -1 no choice.

// Each gain row's share of the group's gains and of its net result; group 11 then spreads the
// taxable gain left after the INR quota, groups 11 and 12 split it into received and deferred parts
// and store the group's keys by the decision. Rows with no gain are left as they are.
bool Calculos12(platform::db::Connection& cn, int grupo, int decision);
// The Box 2 lines of group 11 (keys ending in 13) or 12 (ending in 23).
bool TotalesRecuadro2(platform::db::Connection& cn, int grupo, int decision);

// The summary values, stored; what the summary tab shows: Valor(0..11), then the boxes of DETL11RA4,
// DETL11IGCOIA22 and DETL11RB4. `decisionEnPantalla` is the position of group 11's list.
struct Resumen {
    std::array<double, 12> valor{};
    double ra4 = 0, igcoia22 = 0, rb4 = 0;
};
bool LlenaTab13(platform::db::Connection& cn, int decisionEnPantalla, Resumen& r);

// ENAJBRCHILE from the stored summary values, and the Box 2 codes from group 11's column when it
// weighs anything, else from group 12's, else none.
bool GuardaDatosFinales();

}  // namespace worksheets::inmuebles
