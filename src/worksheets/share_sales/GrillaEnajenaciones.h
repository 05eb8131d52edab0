#pragma once
// What the line-8 and line-10 sales worksheets share over the same stored sale rows (ENAJENACIONES,
// LINEA 9): the sale types, the party answers, the tax-basis decision and the 13-column sales grid.
#include <QString>
#include <utility>
#include <vector>

#include "worksheets/framework/Grilla.h"

namespace worksheets {

// The sale type text of a code 0..5 ("" for any other) and back (-1 for an unknown text).
QString TraeTipoEnja(int tipo);
int TraeIDTipoEnja(const QString& texto);
// Whether a text is one of the six type texts, or "SI"/"NO", without regard to case.
bool ghVeriTipo(const QString& texto);
bool ghVeriRelacionados(const QString& texto);

// The items of the type list (data 0..5) and of the party list ("SI" 0, "NO" 1).
std::vector<std::pair<QString, long>> itemsTipoEnajenacion();
std::vector<std::pair<QString, long>> itemsRelacionado();
// The tax-basis decision list CmbDTMV: "Renta Percibida" (0) and, for a taxpayer without the
// additional tax, "Renta Devengada" (1).
std::vector<std::pair<QString, long>> itemsDecision(bool impuestoAdicional);

// The sales grid; `montos` is the kind of the typed amount columns (each worksheet keeps its own).
// Columns: 1 type, 2 shares, 3 party, 4 date, 5-6 price and cost, 7 gain, 8-10 readjusted, 11 received.
enum ColumnaVenta {
    kColTipo = 1,
    kColAcciones,
    kColRelacionado,
    kColFecha,
    kColPrecio,
    kColCosto,
    kColMayorValor,
    kColPrecioAct,
    kColCostoAct,
    kColMayorValorAct,
    kColMontoPercibido,
};
const DeclaracionGrilla& grillaVentas(TipoColumna montos);
// The items of the sales grid's two list columns (type, party); none for another column.
std::vector<std::pair<QString, long>> itemsListaVentas(int col);

// The row step both worksheets run on the sales grid: a date accepted in the row is checked (a
// refused one shows its message and is emptied), an empty received amount becomes "0" (an entered one
// stays), and the gain and the readjusted columns follow price, cost and date (none without a date).
void pasoFilaVenta(Grilla& g, int fila);

}  // namespace worksheets
