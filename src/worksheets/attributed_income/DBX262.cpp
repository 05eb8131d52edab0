/*
 * Works out an income reduction for the worksheet: half of the income left after withdrawals,
 * limited to 4,000 UF. On opening, cargar finds the group of code 2223, then TVDBX262 fills the
 * boxes from stored codes and named values, has Calc derive boxes 2 to 5, and stores box 5 under
 * code 2223. GrDBX262 writes the franchise answer and the withdrawals back to that same group, so
 * it relies on cargar having run.
 */
#include "worksheets/attributed_income/DBX262.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "parameters/ParametrosAnuales.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx262detail {
using platform::forms::vbLeftJustify;

// The marks (A) and (B) stand beside boxes 3 and 4, the two amounts whose minimum goes to box 5.
// Labels sharing a name are told apart by their last number.
const DeclaracionHoja kHoja{
    .nombre = "DBX262",
    .caption = "Incentivo al ahorro para medianas empresas (Letra C, del Art 14 Ter de la LIR)",
    .lugar = {0, 0, 7920, 4560},
    .botones = {{"Ok", "Aceptar", {6480, 3660, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {{"Label1",
          "1)   Cálculo rebaja RLI para PYMES con Contabilidad Completa",
          {120, 120, 7000, 255},
          false,
          false,
          vbLeftJustify,
          0},
         {"Label1",
          "Renta Liquida Imponible (Art 29 al 33)",
          {240, 540, 4200, 255},
          false,
          false,
          vbLeftJustify,
          1},
         {"Label1",
          "Total Retiros o dividendos actualizados",
          {240, 900, 4200, 255},
          false,
          false,
          vbLeftJustify,
          2},
         {"Label1", "RLI que se mantiene Invertida", {240, 1260, 4200, 255}, false, false, vbLeftJustify, 3},
         {"Label1", "50% RLI reinvertida", {240, 1620, 4200, 255}, false, false, vbLeftJustify, 4},
         {"Label1", "tope: 4.000 UF", {240, 1980, 4200, 255}, false, false, vbLeftJustify, 5},
         {"Label1",
          "Rebaja a aplicar:                  MIN(A,B)",
          {240, 2340, 4200, 255},
          false,
          false,
          vbLeftJustify,
          6},
         {"Label1", "(A)", {6600, 1620, 400, 255}, false, false, vbLeftJustify, 7},
         {"Label1", "(B)", {6600, 1980, 400, 255}, false, false, vbLeftJustify, 8},
         {"Label2", "+", {6600, 900, 200, 255}, false, false, vbLeftJustify, 0},
         {"Label2", "-", {6600, 1260, 200, 255}, false, false, vbLeftJustify, 1},
         {"Label2", "=", {6600, 2340, 200, 255}, false, false, vbLeftJustify, 2}},
    // Whether the taxpayer uses the franchise, stored with the window.
    .elecciones = {{.nombre = "Check1",
                    .tipo = TipoEleccion::Marca,
                    .lugar = {240, 2820, 6000, 285},
                    .caption = "¿ Puede y desea utilizar esta franquicia ?"}},
};

// Box 1 is typed (Backspace, as Enter, recomputes and moves on); the others the worksheet computes.
const DeclaracionCajas kCajas{{
    {"Text1", 0, {4560, 510, 1935, 285}, TipoCaja::Calculada},
    {.nombre = "Text1",
     .indice = 1,
     .lugar = {4560, 870, 1935, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 1,
     .teclado = Teclado::Monto,
     .retrocesoAvanza = true},
    {"Text1", 2, {4560, 1230, 1935, 285}, TipoCaja::Calculada},
    {"Text1", 3, {4560, 1590, 1935, 285}, TipoCaja::Calculada},
    {"Text1", 4, {4560, 1950, 1935, 285}, TipoCaja::Calculada},
    {"Text1", 5, {4560, 2310, 1935, 285}, TipoCaja::Calculada},
}};

}  // namespace worksheets::dbx262detail

namespace worksheets {

using namespace platform::forms;

DBX262::DBX262(QWidget* owner) : HojaCajas(dbx262detail::kHoja, dbx262detail::kCajas, owner) {
    // The name must match the one declared in kHoja's elecciones.
    Check1 = declarado<CheckBox>("Check1");
}

void DBX262::cargar() {
    // Must come before TVDBX262, which reads both named values from this group.
    IDDetalle2223 = TraerIdDetalleCodigo(QStringLiteral("2223"));
    TVDBX262();
}

void DBX262::TVDBX262() {
    const double s = codigoOCero(2222) + codigoOCero(2221);
    // Any stored value other than 1 leaves the box unticked.
    Check1->setValue(detalleOCero("UTILIZAFRANQUICIA", IDDetalle2223) == 1 ? 1 : 0);
    escribir(0, s > 0 ? s : 0.0);
    escribir(1, detalleOCero("TOTRETDIVACT", IDDetalle2223));
    // Needs boxes 0 and 1 already written, and must itself precede the store of box 5 below.
    Calc();
    // Stored at each opening, whatever the franchise box says: the recalculation decides after. Without
    // the December UF there is no cap, and the stored code is left as it was.
    if (ufAnioComercial(12)) GuardarCodigo(2223, 1, valor(5));
}

// With income 100,000,000 and withdrawals 40,000,000, box 2 is 60,000,000 and box 3 is 30,000,000.
// If the UF were 30,000, the cap would be 120,000,000 and box 5 would take 30,000,000.
void DBX262::Calc() {
    const double d = valor(0) - valor(1);
    // Withdrawals above the income give 0, not a negative amount, so the reduction cannot fall
    // below zero: 100 less 130 shows 0.
    escribir(2, d > 0 ? d : 0.0);
    escribir(3, Redondear(valor(2) * 0.5, 0));
    const std::optional<double> uf = ufDelAnio();
    if (!uf) {
        // The cap of 4,000 UF and the amount it limits are not known.
        caja(4)->setText(QString());
        // Emptied too, so that no result of an earlier calculation stays on screen; boxes 2 and 3
        // do not depend on the UF and keep their new amounts.
        caja(5)->setText(QString());
        return;
    }
    escribir(4, *uf * 4000);
    escribir(5, valor(3) >= valor(4) ? valor(4) : valor(3));
}

// Returns false as soon as a store fails; when the franchise answer cannot be stored, the
// withdrawals are not attempted.
bool DBX262::GrDBX262() {
    if (!GuardarDetalle(QStringLiteral("UTILIZAFRANQUICIA"), IDDetalle2223,
                        Check1->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"), 1))
        return false;
    // An emptied box leaves the stored withdrawals as they were.
    if (caja(1)->Text().trimmed().isEmpty()) return true;
    // The conversion to an integer keeps all the digits: QString::number on a double defaults to
    // six significant ones and would turn 12345678 into 1.23457e+07. Decimals are cut, not
    // rounded.
    return GuardarDetalle(QStringLiteral("TOTRETDIVACT"), IDDetalle2223, QString::number(qint64(valor(1))),
                          1);
}

}  // namespace worksheets
