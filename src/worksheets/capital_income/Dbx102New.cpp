/*
 * Gathers the positive incomes that a negative capital result may be set against and shows them
 * with their sum. Loading first runs the capital totals, then takes three amounts from their
 * results, one from stored code 152, one from code 1031 less four details, and one from
 * `TraerCapMobuGanCap`, which runs the category totals itself. The sum is taken last, from the six
 * labels already written. Labels are addressed by control number, which differs from the row order
 * on screen.
 */
#include "worksheets/capital_income/Dbx102New.h"

#include "common/Conv32.h"
#include "engine/SumasCapitales.h"
#include "engine/TotalesCapMobi.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx102detail {
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

constexpr int kTop[7] = {720, 1050, 1380, 1710, 2040, 2370, 2820};
constexpr int kIzqMonto = 4560;

Etiqueta fila(const char* caption, int i) {
    return {nullptr, caption, {360, kTop[i] + 30, 4080, 255}, false, i == 6, vbLeftJustify};
}
// `control` is the index used in code and `i` the row on screen. They part from the fourth row on:
// `credito(3, 5)` puts `Credito(3)` at `kTop[5]`, that is 2370, under the two exempt-income rows.
Etiqueta credito(int control, int i) {
    return {"Credito", "0", {kIzqMonto, kTop[i], 1800, 285}, false, i == 6, vbRightJustify, control, true};
}
Etiqueta signo(const char* s, int i) { return {"Signo", s, {6420, kTop[i] + 30, 200, 255}, false, true, vbLeftJustify, i}; }

// Rows top to bottom; the controls keep their own numbers (line 10 is `Credito(3)`).
const DeclaracionHoja kHoja{
    .nombre = "Dbx102New",
    .caption = "Utilización Renta Afecta Negativa",
    .lugar = {0, 0, 7200, 4320},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaOReverso,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5760, 3360, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {fila("02 Dividendos Afectos:", 0),
                  fila("02 Incremento Dividendos Afectos", 1),
                  fila("08 Capitales Mob. y Ganancias de Capital", 2),
                  fila("09 Rentas Exentas IGC ", 3),
                  fila("09 Incremento Rentas Exentas IGC", 4),
                  fila("10 Otras Rentas Chilenas", 5),
                  fila("Total :", 6),
                  credito(0, 0),
                  credito(1, 1),
                  credito(2, 2),
                  credito(4, 3),
                  credito(5, 4),
                  credito(3, 5),
                  credito(6, 6),
                  signo("+", 0),
                  signo("+", 1),
                  signo("+", 2),
                  signo("+", 3),
                  signo("+", 4),
                  signo("+", 5),
                  {"Signo", "=", {4260, kTop[6] + 30, 200, 255}, false, true, vbLeftJustify, 6}},
};

}  // namespace worksheets::dbx102detail

namespace worksheets {

namespace d102 = dbx102detail;

Dbx102New::Dbx102New(QWidget* owner) : Hoja(d102::kHoja, owner) {}

// `campo034` is read before the category totals are recalculated, while the other details are read
// after, so they reflect what that call rewrote. Its two output amounts are not used. The sum
// covers the same details as the boxes of `Dbx203` except `TR07_40`, so a category added to one
// may be needed in the other.
double Dbx102New::TraerCapMobuGanCap() {
    const double campo034 = detalleOCero("campo034", 4);
    double gravado = 0, exento = 0;
    CalculaTotalesCapMobi(gravado, exento);
    return campo034 + detalleOCero("ORC_MARS01112001", 12) + detalleOCero("ORC_MAXBIIDPC", 12) +
           detalleOCero("TotalFondosMut", 4) + detalleOCero("TotalAhorrovol", 4) +
           detalleOCero("TotalAPV", 4) + detalleOCero("TOTALENAJENACION", 4) + detalleOCero("TotalELD", 4) +
           detalleOCero("TotalDivExt", 4);
}

void Dbx102New::TVDbx102New() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    double r[6] = {0, 0, 0, 0, 0, 0};
    TotalesCapitalesMobiliarios(r[0], r[1], r[2], r[3], r[4], r[5]);
    // The four deductions may exceed the code, and the floor at 0 keeps the row from lowering the
    // total: 1000 less 1200 shows 0, not -200.
    const double l10 =
        MaximoDeDos(0, codigoOCero(1031) - detalleOCero("DETL11P2R23", 23) - detalleOCero("DETL11P2R33", 23) -
                           detalleOCero("DETL11P2R43", 23) - detalleOCero("DETL11P2R53", 23));
    const double c152 = codigoOCero(152);
    const auto mostrar = [this](int i, double v) { mostrarMonto(*Credito[size_t(i)], v, Blanco::Ninguno); };
    mostrar(0, r[0]);
    mostrar(1, r[1]);
    mostrar(2, TraerCapMobuGanCap());
    mostrar(4, r[4]);
    mostrar(5, c152);
    mostrar(3, l10);
    // The total of the amounts as shown (whole units).
    double total = 0;
    // The loop stops before index 6, the total's own label. It needs the six others written first,
    // since it adds their displayed text.
    for (int i = 0; i < 6; ++i) total += montoDe(*Credito[size_t(i)]);
    mostrar(6, total);
}

}  // namespace worksheets
