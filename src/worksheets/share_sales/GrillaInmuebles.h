#pragma once
// The grids of the real-estate sales worksheet, one declaration per kind serving its three sale
// groups: the entry grid (rows of ENAJENACIONES with LINEA 11 and the group's TAB) and the
// display-only compensation grid of the group's gain rows with their computed columns.
#include "worksheets/framework/Grilla.h"

namespace platform::db {
class Connection;
}

namespace worksheets {

enum ColumnaInmueble {
    kColFechaInmueble = 1,
    kColPrecioInmueble,
    kColCostoInmueble,
    kColMejorasInmueble,
    kColMayorValorInmueble,
    kColPrecioActInmueble,
    kColCostoActInmueble,
    kColMejorasActInmueble,
    kColMayorValorActInmueble,
    kColPercibidoInmueble,
};

// Group 11, 12 or 13.
const DeclaracionGrilla& grillaEntradaInmuebles(int grupo);
const DeclaracionGrilla& grillaCompensacionInmuebles(int grupo);
// The group's gain rows onto a compensation grid, then its totals.
void cargarGrillaInmuebles(Grilla& g, platform::db::Connection& cn, int grupo);
// The percentage totals of a compensation grid: the real sums, and "100" for a positive share total
// in groups 11 and 12.
void totalesCompensacionInmuebles(Grilla& g, int grupo);

}  // namespace worksheets
