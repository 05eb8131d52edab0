/*
 * Puts the withdrawals grid shared with Dbx275 on a window of its own, above six calculated boxes
 * and their captions. The constant tables describe the controls and the constructor hands them to
 * the base class. After that, Calc is the one step here: it reads the grid's total labels, has
 * resumenRetiros work out the tax and writes the result into the boxes by index.
 */
#include "worksheets/other_taxes/Dbx265.h"

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "worksheets/other_taxes/GrillaRetirosAfectos.h"

namespace worksheets::dbx265detail {
using platform::forms::vbLeftJustify;

// One entry per summary row, 315 apart. Captions and signs add 30 to the same entry, so moving a
// row here moves its box and its text together.
constexpr int kTop[6] = {4770, 5085, 5400, 5715, 6030, 6345};

// Box order is the order in which Calc writes: withdrawals, increase, base, tax, credits, net.
// With Destino::Ninguno the boxes name no place to store their amounts.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 6; ++i)
        d.cajas.push_back({"TxtMonto",
                           i,
                           {4560, kTop[i], 1800, 285},
                           TipoCaja::Calculada,
                           Destino::Ninguno,
                           0,
                           nullptr,
                           0,
                           10 + i});
    return d;
}();

// The Label3 signs make the rows read as a sum: withdrawals + increase = base, then tax - credits
// = net.
const DeclaracionHoja kHoja{
    .nombre = "Dbx265",
    .caption = "Retiros o dividendos afectos  (letra c), del n° 1 de la letra D del Art 14 )",
    .lugar = {0, 0, 12720, 7500},
    .colocacion = Colocacion::Centra,
    .botones = {{"Command1", "Aceptar", {9660, 6600, 1215, 375}, RolBoton::AceptarGuarda},
                {"Command2", "Cancelar", {10980, 6600, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {{"Label4", "Total :", {2300, 3600, 900, 255}},
         {"Frame1", "Resumen", {120, 4440, 7000, 255}, false, true},
         {"Label1",
          "Monto retiros o dividendos afectos ",
          {240, kTop[0] + 30, 4200, 255},
          false,
          false,
          vbLeftJustify,
          0},
         {"Label1",
          "Incremento por credito de IDPC ",
          {240, kTop[1] + 30, 4200, 255},
          false,
          false,
          vbLeftJustify,
          1},
         {"Label1",
          "Base afecta a IU del Art 21 LIR",
          {240, kTop[2] + 30, 4200, 255},
          false,
          false,
          vbLeftJustify,
          2},
         {"Label1", "Impuesto Único 40%", {240, kTop[3] + 30, 4200, 255}, false, false, vbLeftJustify, 3},
         {"Label1", "Creditos IDPC e IPE", {240, kTop[4] + 30, 4200, 255}, false, false, vbLeftJustify, 4},
         {"Label1", "Impuesto  Neto a Pagar", {240, kTop[5] + 30, 4200, 255}, false, false, vbLeftJustify, 5},
         {"Label3", "+", {6420, kTop[1] + 30, 200, 255}, false, false, vbLeftJustify, 0},
         {"Label3", "=", {6420, kTop[2] + 30, 200, 255}, false, false, vbLeftJustify, 1},
         {"Label3", "-", {6420, kTop[4] + 30, 200, 255}, false, false, vbLeftJustify, 2},
         {"Label3", "=", {6420, kTop[5] + 30, 200, 255}, false, false, vbLeftJustify, 3}},
};

}  // namespace worksheets::dbx265detail

namespace worksheets {

namespace d265 = dbx265detail;

Dbx265::Dbx265(QWidget* owner) : HojaGrilla(d265::kHoja, grillaRetirosAfectos(), d265::kCajas, owner) {}

// The net tax shows as a plain number.
void Dbx265::Calc() {
    // With fewer than six totals the boxes keep their text; resumenRetiros alone would answer
    // zeros and blank the summary.
    if (Total.size() < 6) return;
    const ResumenRetiros r = resumenRetiros(Total);
    const double v[] = {r.retiros, r.incremento, r.base, r.impuesto, r.creditos};
    for (int i = 0; i < 5; ++i) ponerMonto(TxtMonto(i), v[i]);
    // Format 'f' with no decimals keeps large amounts in plain digits; the default format would
    // turn 1234567 into 1.23457e+06.
    TxtMonto(5)->setText(QString::number(r.neto, 'f', 0));
}

}  // namespace worksheets
