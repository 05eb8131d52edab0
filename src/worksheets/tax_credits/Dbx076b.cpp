/*
 * Lets the user type one amount, with a calculator at hand, and keeps it in two places. Loading
 * reads only the detail value, while saving writes the same amount to the detail value and then to
 * code 82. The explanatory text is filled in when the window is built, because it names the
 * current line.
 */
#include "worksheets/tax_credits/Dbx076b.h"

#include "common/Calcul.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::dbx076bdetail {

constexpr int kGrupo = 34;

// The only box of the sheet; it has no index of its own (-1) and is reached by its position, as
// caja(0) and valor(0).
const DeclaracionCajas kCajas{{{.nombre = "Gasto",
                                .indice = -1,
                                .lugar = {3960, 2520, 1695, 315},
                                .tipo = TipoCaja::Monto,
                                .tabIndex = 1,
                                .teclado = Teclado::Monto}}};

// The second Label3 has no text here because the constructor supplies it.
const DeclaracionHoja kHoja{
    .nombre = "Dbx076b",
    .caption = "Crédito Gastos Capacitación",
    .lugar = {0, 0, 6900, 3960},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {5400, 3000, 1215, 375}, RolBoton::AceptarGuarda},
                // The calculator over the amount last entered.
                botonCalculadora({5760, 2520, 330, 315})},
    .etiquetas =
        {{"Label3", "Señor Usuario :", {240, 540, 6300, 255}, false, true, vbLeftJustify, 7},
         {"Label3", nullptr, {240, 810, 6300, 1500}, true, false, vbLeftJustify, 1},
         {"Label3", "Gasto Real Actualizado :", {1200, 2550, 2640, 255}, false, false, vbRightJustify, 0}},
};

}  // namespace worksheets::dbx076bdetail

namespace worksheets {

// Gasto and Calculadora are shortcuts to controls the base class has built from the declarations,
// so the names and the box order there must stay in step with this code.
Dbx076b::Dbx076b(QWidget* owner) : HojaCajas(dbx076bdetail::kHoja, dbx076bdetail::kCajas, owner) {
    Gasto = caja(0);
    Calculadora = declarado<BtnZKchicos>("Calculadora");
    // gLineaActual is read once, at construction, so the current line must be set before the
    // window is created.
    if (platform::forms::Label* aviso = etiqueta("Label3", 1))
        aviso->setCaption(
            QStringLiteral("Para efectos de Planificación Ud. deberá determinar e ingresar el monto a rebajar como "
                           "Crédito por Gastos de Capacitación, teniendo en consideración las nuevas Instrucciones "
                           "emanadas por el SII; a saber Circular N°16 del 11/03/2005 y el Suplemento Tributario "
                           "Operación Renta Línea %1 Código 82.")
                .arg(gLineaActual));
}

// The stored detail value is what shows, never code 82; a negative one shows as its absolute value.
void Dbx076b::TVDbx076b() {
    // A stored -50,000 shows as 50,000, and accepting the window then stores 50,000, since saving
    // reads the box.
    const double v = detalleOCero("GAREACT64", dbx076bdetail::kGrupo);
    escribir(0, v < 0 ? -v : v);
}

// The detail value goes first, and code 82 is written only if that succeeded. Both get the same
// number, so a later pass that sets the code from the detail value finds the amount accepted here.
bool Dbx076b::GrDbx076() {
    const double a = valor(0);
    return GuardarDetalle(QStringLiteral("GAREACT64"), dbx076bdetail::kGrupo, QString::number(a, 'f', 0), 1) &&
           GuardarCodigo(82, 1, a);
}

// The modal Show returns once the calculator is closed, and the inner block destroys it before the
// amount in Gasto is validated.
void Dbx076b::Calculadora_Click() {
    {
        Calcul calc(this);
        calc.Show(platform::forms::vbModal);
    }
    ValidarNumero(*Gasto);
}

}  // namespace worksheets
