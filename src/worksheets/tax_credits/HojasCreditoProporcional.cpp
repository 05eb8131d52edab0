/*
 * Explains a proportional credit in two read-only windows that write nothing themselves. Both take
 * their figures from partes(), which gathers the engine's base parts and four codes, so the main
 * window and its detail start from the same data. The main window turns them into base, factor and
 * credit, and its button opens the detail, where each part appears in its own row.
 */
#include "worksheets/tax_credits/HojasCreditoProporcional.h"

#include <algorithm>
#include <cmath>

#include "common/Gl32.h"
#include "engine/CreditoProporcional.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace worksheets::proporcionaldetail {

constexpr int kMarcoFilas = 1;  // Frame3D1
// The sheet has no accept button, only one that closes it. The "Tope" button belongs to the frame
// of the rows, so its position is relative to that frame.
const DeclaracionHoja kHoja097{
    .nombre = "Dbx097",
    .caption = "Crédito Proporcional Rentas Exentas",
    .lugar = {0, 0, 7200, 3480},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Cerrar", {5760, 2640, 1215, 375}, RolBoton::Cancelar},
                // The base's detail, on the rows' frame.
                {.nombre = "Tope",
                 .caption = "Detalle Base...",
                 .lugar = {1440, 240, 1500, 285},
                 .aspecto = AspectoBoton::Comun,
                 .marco = kMarcoFilas}},
};
// The amount labels by their index in `Credito`; the factor and the credit have their own names.
const DeclaracionMuestra kMuestra097{
    .marco = {120, 480, 6855, 1980},
    .filas = {{"Base Cálculo :", 0, 6, "[A]", nullptr},
              {"Línea 21 :", 1, 2, "[B]", nullptr},
              {"Línea 22 :", 2, 3, "[C]", nullptr},
              {"Factor :   [C] / [B]", 3, 7, "[D]", "Factor"},
              {"Crédito :   [A] * [D]", 4, 8, nullptr, "Cred"}},
    .anchoTexto = 3900,
    .anchoValor = 1700,
    .altoFila = 360,
    .muestraTotLin = true,
    .nombreTexto = "Label1",
};

const DeclaracionHoja kHoja136{
    .nombre = "dbx136New",
    .caption = "Detalle Base Cálculo",
    .lugar = {0, 0, 7380, 3960},
    .colocacion = Colocacion::Diseno,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Ok", "Aceptar", {5940, 3120, 1215, 375}, RolBoton::AceptarCierra}},
};
// Indexes 0 to 5 are the parts and 7 is the total; there is no row 6, so a loop over the parts
// must stop at 5.
const DeclaracionMuestra kMuestra136{
    .marco = {120, 480, 7035, 2520},
    .filas = {{"09 Rentas Exentas", 0, 0, "(+ )", nullptr},
              {"14 Inc. Asociado Rentas Exentas", 1, 1, "(+ )", nullptr},
              {"Valores Negativos de Capitales Mobiliarios", 2, 2, "( - )", nullptr},
              {"Menor Valor Rescate de Fondos Mutuos", 3, 3, "( - )", nullptr},
              {"Renta Negativa cta. de ahorro voluntario", 4, 4, "( - )", nullptr},
              {"Renta Negativa retiro APV ", 5, 5, "( - )", nullptr},
              {"TOTAL", 7, 7, nullptr, nullptr}},
    .anchoTexto = 4200,
    .anchoValor = 1700,
    .nombreTexto = "Label2",
};

struct Partes {
    double p[7] = {};
    double incremento = 0;  // codes 606 + 1105 + 1633 + 1634
    double c606 = 0, c1105 = 0, c1633 = 0, c1634 = 0;
    // Absolute values make the deduction independent of the stored sign: a loss kept as -30,000 or
    // as 30,000 takes 30,000 off the base either way.
    double negativos() const { return std::abs(p[2]) + std::abs(p[3]) + std::abs(p[4]) + std::abs(p[5]); }
};

// Reads everything afresh at each call, so a window shows the codes as they are when it loads.
Partes partes() {
    Partes r;
    CargaBaseCreditoProporcional(r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5], r.p[6]);
    r.c606 = codigoOCero(606);
    r.c1105 = codigoOCero(1105);
    r.c1633 = codigoOCero(1633);
    r.c1634 = codigoOCero(1634);
    r.incremento = r.c606 + r.c1105 + r.c1633 + r.c1634;
    return r;
}

}  // namespace worksheets::proporcionaldetail

namespace worksheets {

namespace dprop = proporcionaldetail;

Dbx097::Dbx097(QWidget* owner) : HojaMuestra(dprop::kHoja097, dprop::kMuestra097, sinCajas(), owner) {
    colocarCajas(dprop::kMarcoFilas, Frame3D1);
    Tope = declarado<platform::forms::CommandButton>("Tope");
}

// The base is floored at 0. With exempt income of 1,000,000, code 606 at 100,000 and losses of
// 300,000, it is 800,000.
void Dbx097::TVDbx097() {
    const dprop::Partes r = dprop::partes();
    const double a =
        std::max(0.0, r.c606 + std::abs(r.p[0]) + r.c1105 + r.c1633 + r.c1634 - r.negativos());
    mostrar(6, a);
    const double b = codigoOCero(170);
    const double c = codigoOCero(157);
    mostrar(2, b);
    mostrar(3, c);
    // A code 170 of 0 gives a factor of 0 instead of a division by zero. Otherwise the rounded
    // factor is the one multiplied: 500,000 over 20,000,000 is 0.025, and a base of 800,000 then
    // gives a credit of 20,000.
    factor_ = b == 0 ? 0 : Redondear(c / b, 3);
    Valor(7)->setCaption(
        b == 0 ? QStringLiteral("0 ") : platform::basic::Format(factor_, u"#,##0.000;(#,##0.000)") + u' ',
        factor_);
    mostrar(8, a * factor_);
    // The heading amount repeats the credit row, so that row must be filled first.
    if (TotLin) mostrarMonto(*TotLin, mostrado(8));
}

void Dbx097::alPulsar(const QString& nombre, int) {
    if (nombre == u"Tope") Tope_Click();
}

// The detail window is opened by its registered name and gets no values from here; it reads its
// own through partes().
void Dbx097::Tope_Click() { abrirHija(QStringLiteral("dbx136New"), {}, {}); }

dbx136New::dbx136New(QWidget* owner) : HojaMuestra(dprop::kHoja136, dprop::kMuestra136, sinCajas(), owner) {}

void dbx136New::tvdbx136new() {
    const dprop::Partes r = dprop::partes();
    // The order follows the row indexes 0 to 5. Row 1 shows the sum of the four codes, not p[1].
    const double muestra[] = {r.p[0], r.incremento, r.p[2], r.p[3], r.p[4], r.p[5]};
    for (int i = 0; i < 6; ++i) mostrarMonto(*Valor(i), muestra[i], Blanco::Ninguno);
    const double total = std::abs(r.incremento) + std::abs(r.p[0]) - r.negativos();
    // prueba only decides whether the total is replaced with 0; the amount shown otherwise is
    // total. The two agree when none of the four codes is negative.
    const double prueba =
        std::abs(r.c606 + r.c1105) + std::abs(r.p[0]) + r.c1633 + r.c1634 - r.negativos();
    mostrarMonto(*Valor(7), prueba < 0 ? 0 : total, Blanco::Ninguno);
}

}  // namespace worksheets
