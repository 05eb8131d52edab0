/*
 * Explains on screen how three tax lines reach their amounts, with no box to type in. Each
 * worksheet joins a window declaration to a table of display rows, and its load method fills the
 * rows by index from codes of the return through mostrar. Later rows are worked out from earlier
 * ones read back with mostrado, so the filling order is part of the calculation. Dbx179 alone also
 * acts on closing, where it has the engine compute its code.
 */
#include "worksheets/other_taxes/HojasMuestraImpuestos.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/TotalesLineas.h"
#include "store/GlobalF22.h"

namespace worksheets::muestraimpuestosdetail {

const DeclaracionHoja kHojaDbx060{
    .nombre = "Dbx060",
    .caption = "Impuesto Art. 2o. D.L. 2398/78",
    .lugar = {0, 0, 6300, 3180},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4860, 2280, 1215, 375}, RolBoton::Cancelar}},
};
// In each row the second number is the index that mostrar and mostrado use. The sign is only text
// beside the label: the subtraction itself is done in TVDbx060.
const DeclaracionMuestra kMuestraDbx060{
    .marco = {120, 480, 5955, 1680},
    .filas = {{"Renta Afecta Línea 58, Cód. 77 :", 0, 0, nullptr, "RenAfe"},
              {"Impuesto 40% :", 1, 1, nullptr, "Imp40"},
              {"Rebajas en Línea 58, Cód 74 :", 2, 2, "-", "Rebajas"},
              {"Saldo :", 3, 3, "=", "Saldo"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

// The button role differs from the other two windows here because this one has a grabar step,
// GrDbx179, to run on closing.
const DeclaracionHoja kHojaDbx179{
    .nombre = "Dbx179",
    .caption = "Impto. Adic. por Exceso de Endeudamiento",
    .lugar = {0, 0, 6300, 3180},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4860, 2280, 1215, 375}, RolBoton::CancelarGuarda}},
};
const DeclaracionMuestra kMuestraDbx179{
    .marco = {120, 480, 5955, 1680},
    .filas = {{"Renta Afecta Línea 64, Cód. 753 :", 0, 0, nullptr, "RenAfe"},
              {"Impuesto 35% :", 1, 1, nullptr, "Imp40"},
              {"Rebajas en Línea 64, Cód 754 :", 2, 2, "-", "Rebajas"},
              {"Saldo :", 3, 3, "=", "Saldo"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

const DeclaracionHoja kHojaDbx180{
    .nombre = "Dbx180",
    .caption = "Total Talleres y Pescadores Artesanales",
    .lugar = {0, 0, 6300, 2850},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4860, 1950, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionMuestra kMuestraDbx180{
    .marco = {120, 480, 5955, 1380},
    .filas = {{"Impuesto Unico Taller Artesanal :", 0, 0, "+", "Tidu57"},
              {"Impuesto Unico Pescadores Artesanales :", 1, 1, "+", "Tidu102"},
              {"Total esta línea :", 2, 2, "=", "Total"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

}  // namespace worksheets::muestraimpuestosdetail

namespace worksheets {

Dbx060::Dbx060(QWidget* owner)
    : HojaMuestra(muestraimpuestosdetail::kHojaDbx060, muestraimpuestosdetail::kMuestraDbx060, sinCajas(),
                  owner) {}

// A negative balance shows in parentheses without a message: the recalculation warns and stores 0.
void Dbx060::TVDbx060() {
    // Rows 1 and 3 read back what is already shown, so their source rows must be filled first.
    // With code 77 at 1,000 and code 74 at 500, the rows become 1,000, 400, 500 and -100.
    mostrar(0, codigoOCero(77));
    mostrar(1, Redondear(mostrado(0) * 0.4, 0));
    mostrar(2, codigoOCero(74));
    mostrar(3, mostrado(1) - mostrado(2));
}

Dbx179::Dbx179(QWidget* owner)
    : HojaMuestra(muestraimpuestosdetail::kHojaDbx179, muestraimpuestosdetail::kMuestraDbx179, sinCajas(),
                  owner) {}

void Dbx179::TVDbx179() {
    mostrar(0, codigoOCero(753));
    // The tax is rounded to whole pesos before the rebates come off: 1,001 in code 753 gives
    // 350.35, shown as 350.
    mostrar(1, Redondear(mostrado(0) * 0.35, 0));
    mostrar(2, codigoOCero(754));
    mostrar(3, mostrado(1) - mostrado(2));
}

// The engine stores code 755 (0 after its warning when the balance is negative); its answer only
// says whether it warned, so the save goes on either way.
bool Dbx179::GrDbx179() {
    CalcCod755();
    return true;
}

Dbx180::Dbx180(QWidget* owner)
    : HojaMuestra(muestraimpuestosdetail::kHojaDbx180, muestraimpuestosdetail::kMuestraDbx180, sinCajas(),
                  owner) {}

// Fills only the two addends; the total row is left to Calc.
void Dbx180::TVDbx180() {
    mostrar(0, codigoOCero(21));
    mostrar(1, codigoOCero(43));
}

// Adds the figures from the rows and not from the codes, so both addends must be shown before it
// runs.
void Dbx180::Calc() { mostrar(2, mostrado(0) + mostrado(1)); }

}  // namespace worksheets
