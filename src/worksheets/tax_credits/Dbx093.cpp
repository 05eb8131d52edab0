/*
 * Works out a credit from three typed amounts and an average tax rate. Loading turns the amounts
 * positive, shows their subtotal and brings in the tax and the income base; Calc then derives the
 * factor and the credit from what the rows show. Saving writes the credit row to code 135, while
 * the three amounts are bound to detail values by their declaration. The rows on screen thus serve
 * as the working state between the methods.
 */
#include "worksheets/tax_credits/Dbx093.h"

#include <cmath>

#include "common/Calcul.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::dbx093detail {

constexpr int kGrupo = 31;
const char* const kPartes[3] = {"Retiro24", "Divide24", "ConSim24"};
// These codes add up to the divisor of the factor, so adding or removing one changes the credit of
// every declaration that has an amount in it.
constexpr int kCodigosBase[] = {104, 105, 106, 108, 955, 1632, 110, 155, 152, 1032, 1104, 161, 749, 1771};
constexpr int kTopValor = 900;
constexpr int kPaso = 345;

// Amount rows of the shown computation, by their `Valor` index.
enum Fila { SubTotal = 0, L18 = 1, Sum1_10 = 2, FilaFactor = 3, FilaCredito = 4 };

// Each box is tied to its detail value in group 31, which is why neither TVDbx093 nor GrDbx093
// names those values.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 3; ++i)
        d.cajas.push_back({.nombre = "Value",
                           .indice = i,
                           .lugar = {5160, kTopValor + kPaso * i, 1935, 315},
                           .tipo = TipoCaja::Monto,
                           .destino = Destino::Detalle,
                           .detalle = kPartes[i],
                           .grupo = kGrupo,
                           .tabIndex = i,
                           .teclado = Teclado::Monto});
    return d;
}();

const DeclaracionHoja kHoja{
    .nombre = "Dbx093",
    .caption = "Crédito Fomento Forestal",
    .lugar = {0, 0, 7500, 5400},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"OK", "Aceptar", {4680, 4320, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {6000, 4320, 1215, 375}, RolBoton::Cancelar},
                // The calculator over the amount last entered.
                botonCalculadora({240, 4350, 330, 315})},
    .etiquetas = {{"Label1",
                   "Ingrese el detalle de las rentas Actualizadas e Incrementadas del D.L. 701",
                   {240, 540, 6900, 255},
                   false,
                   true},
                  {"Label2",
                   "Retiros (incluidos en Línea 1) :",
                   {240, kTopValor + 30, 4800, 255},
                   false,
                   false,
                   vbLeftJustify,
                   0},
                  {"Label2",
                   "Dividendos (incluidos en Línea 2) :",
                   {240, kTopValor + kPaso + 30, 4800, 255},
                   false,
                   false,
                   vbLeftJustify,
                   1},
                  {"Label2",
                   "Contabilidad Simplificada (incluidos en Línea 5) :",
                   {240, kTopValor + 2 * kPaso + 30, 4800, 255},
                   false,
                   false,
                   vbLeftJustify,
                   2}},
};

// The second number of each row is the index used with mostrar, mostrado and Valor, and it must
// match the Fila enum. The row called L18 carries the caption "Línea 22" and shows code 157.
const DeclaracionMuestra kMuestra{
    .marco = {120, 2040, 7095, 1980},
    .filas = {{"Sub Total :", 0, SubTotal, nullptr, "Total"},
              {"Línea 22 :", 1, L18, nullptr, "L18"},
              {"Suma (Línea 1 .. Línea 14) :", 2, Sum1_10, nullptr, "Sum1_10"},
              {"Factor = Linea 22 / Suma (Línea 1 .. Línea 14) :", 3, FilaFactor, nullptr, "Factor"},
              {"Crédito = (Factor * Sub Total) / 2", 4, FilaCredito, nullptr, "Credito"}},
    .anchoTexto = 4800,
    .anchoValor = 1935,
    .altoFila = 345,
    .muestraTotLin = true,
};

}  // namespace worksheets::dbx093detail

namespace worksheets {

namespace d093 = dbx093detail;

Dbx093::Dbx093(QWidget* owner) : HojaMuestra(d093::kHoja, d093::kMuestra, d093::kCajas, owner) {
    Calculadora = declarado<BtnZKchicos>("Calculadora");
}

// Sums the listed codes as they are now, with no caching; a code without a value counts as 0.
double Dbx093::baseLineas() {
    double base = 0;
    for (int c : d093::kCodigosBase) base += codigoOCero(c);
    return base;
}

// Expects the boxes to hold their stored amounts already, since it reads them and writes back the
// absolute values. That must come before the subtotal, or a negative part would lower it.
void Dbx093::TVDbx093() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    for (int i = 0; i < 3; ++i) escribir(i, std::abs(valor(i)));
    mostrar(d093::SubTotal, valor(0) + valor(1) + valor(2));
    const double base = baseLineas();
    // With no base there is nothing to divide by, so the entries are locked and the tax and base
    // rows are not filled in.
    if (base == 0) {
        for (int i = 0; i < 3; ++i) Value(i)->setEnabled(false);
        return;
    }
    mostrar(d093::L18, codigoOCero(157));
    mostrar(d093::Sum1_10, base);
}

void Dbx093::Calc() {
    const double total = valor(0) + valor(1) + valor(2);
    mostrar(d093::SubTotal, total);
    // Leaves before the division when the base shown is 0, and sets both the factor and the credit
    // to 0.
    if (mostrado(d093::Sum1_10) == 0) {
        factor_ = 0;
        mostrar(d093::FilaCredito, 0);
        return;
    }
    // The factor is rounded before it is used, which changes the credit. With 512,345 over
    // 20,000,000 it is 0.026 instead of 0.02561725, and a subtotal of 3,000,000 gives 3,000,000 *
    // 0.026 / 2 = 39,000, not 38,426.
    factor_ = Redondear(mostrado(d093::L18) / mostrado(d093::Sum1_10), 3);
    Valor(d093::FilaFactor)
        ->setCaption(platform::basic::Format(factor_, u"#,##0.000;(#,##0.000)") + u' ', factor_);
    mostrar(d093::FilaCredito, Redondear(total * factor_ / 2, 0));
}

// Takes the credit from its row without working it out again, so Calc must have run since the last
// change of an amount.
bool Dbx093::GrDbx093() { return GuardarCodigo(135, 1, mostrado(d093::FilaCredito)); }

// The result goes into the amount box that last had the focus, which is then accepted as on leaving.
void Dbx093::Calculadora_Click() {
    {
        Calcul calc(this);
        calc.Show(platform::forms::vbModal);
    }
    // The index stays -1 until an amount box has had the focus; there is then no box to validate.
    if (ultimaCaja_ < 0) return;
    ValidarNumero(*Value(ultimaCaja_));
    Calc();
}

}  // namespace worksheets
