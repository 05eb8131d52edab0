/*
 * Sets the tax of code 43 in one of two ways: a tier picked from a list, or a proportional amount
 * typed by the user and capped at the highest tier. The TipImp option decides which input is
 * enabled, and both ways end in Calc, which writes the figure to TotLin43. The tiers are multiples
 * of gUtmMensual[11], which must hold its value before the window is made, since the list and
 * captions are written once in the constructor. Saving keeps the option, tier and typed amount as
 * details of group 33, and takes code 43 from the total shown.
 */
#include "worksheets/other_taxes/Dbx158.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx158detail {
using platform::forms::vbLeftJustify;

constexpr int kGrupo = 33;

// The only box, so valor(0) and escribir(0, ...) below refer to it.
const DeclaracionCajas kCajas{{
    {"ImpAnual",
     -1,
     {3600, 3690, 1800, 285},
     TipoCaja::Monto,
     Destino::Ninguno,
     0,
     nullptr,
     0,
     3,
     true,
     nullptr,
     Teclado::Monto},
}};

// Same order as the factors in montoTramo and the entries of ListUTA, because one tier index
// serves all three. Each text stops after "$ " so that the constructor can append the amount.
const char* const kTramos[] = {
    "(1) Si operan una o dos naves artesanales, que en su conjunto, no superen las cuatro toneladas de "
    "registro grueso, Impto. equivalente a $ ",
    "(2) Si operan una o dos naves artesanales, que en su conjunto, tengan sobre cuatro y hasta ocho "
    "toneladas de registro grueso, Impto. equivalente a $ ",
    "(3) Si operan una o dos naves artesanales, que en su conjunto, tengan sobre ocho y hasta quince "
    "toneladas de registro grueso, Impto. equivalente a $ ",
};

// The caption of tier t, its amount written in when the window is made.
constexpr Etiqueta tramo(int t) {
    // Tiers take indices 0 to 2, and the introductory Label3 has 4. Tier 2 starts at 2000 and ends
    // at 2435, just above the "Impuesto :" heading at 2580.
    return {.nombre = "Label3",
            .caption = nullptr,
            .lugar = {240, 1000 + t * 500, 7200, 435},
            .ajustada = true,
            .indice = t};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx158",
    .caption = "Impuesto Unico Pescadores Artesanales",
    .lugar = {0, 0, 7920, 5760},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {6240, 4740, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{"Label3",
                   "Los pescadores artesanales pagarán como impuesto único anual de Primera Categoría, los "
                   "siguientes montos, según sea la capacidad de la embarcación que operen :",
                   {240, 480, 7200, 435},
                   true,
                   false,
                   vbLeftJustify,
                   4},
                  {"Frame1", "Impuesto :", {240, 2580, 1500, 255}, false, true},
                  {"Label1", "Total esta Línea :", {3600, 4200, 1800, 255}},
                  figura("TotLin43", {5460, 4170, 1800, 285}),
                  tramo(0),
                  tramo(1),
                  tramo(2)},
    // The annual tax by tier (chosen in the list) or the proportional one (typed), in that tab order.
    .elecciones =
        {{.nombre = "TipImp",
          .tipo = TipoEleccion::Opcion,
          .lugar = {360, 2880, 3000, 255},
          .caption = "Impuesto Unico Anual :",
          .indice = 1,
          .tabIndex = 0},
         {.nombre = "TipImp",
          .tipo = TipoEleccion::Opcion,
          .lugar = {360, 3705, 3000, 255},
          .caption = "Impuesto Unico Proporcional :",
          .indice = 0,
          .tabIndex = 2},
         // The tiers' amounts, written when the window is made.
         {.nombre = "ListUTA", .tipo = TipoEleccion::Lista, .lugar = {3600, 2850, 1800, 720}, .tabIndex = 1}},
};

}  // namespace worksheets::dbx158detail

namespace worksheets {

using namespace platform::forms;

Dbx158::Dbx158(QWidget* owner) : HojaCajas(dbx158detail::kHoja, dbx158detail::kCajas, owner) {
    for (int t = 0; t < 3; ++t) Label3[t] = etiqueta("Label3", t);
    TipImp[0] = declarado<OptionButton>("TipImp", 0);
    TipImp[1] = declarado<OptionButton>("TipImp", 1);
    ListUTA = declarado<ListBox>("ListUTA");
    TotLin43 = etiqueta("TotLin43");
    for (int t = 0; t < 3; ++t) {
        ListUTA->AddItem(textoMonto(montoTramo(t)));
        Label3[t]->setCaption(QString::fromUtf8(dbx158detail::kTramos[t]) + textoMonto(montoTramo(t)) + u'.');
    }
}

void Dbx158::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"TipImp") TipImp_Click(indice);
    if (nombre == u"ListUTA") Calc();
}

// The tier must be 0 to 2, as the factor is read without a range check. The sign of the monthly
// value is dropped: 60.000 or -60.000 gives 30.000, 60.000 and 120.000.
double Dbx158::montoTramo(int tramo) {
    static const double kFactor[] = {0.5, 1, 2};
    return Redondear(std::fabs(gUtmMensual[11]) * kFactor[tramo], 0);
}

// The option is selected once, after the list and the amount are loaded, with its own handling.
void Dbx158::TVDbx158() {
    // A text that is not a number converts to 0 and selects the first tier. A stored -1, or any
    // number outside 0 to 2, leaves the list without a selection.
    const int tramo = TraerDetalle(QStringLiteral("ListUTA102"), dbx158detail::kGrupo).trimmed().toInt();
    ListUTA->setListIndex(tramo >= 0 && tramo < 3 ? tramo : -1);
    escribir(0, detalleOCero("ImpProp102", dbx158detail::kGrupo));
    // Only a stored 1 means the annual tax; any other value opens the window on the proportional
    // one.
    const int anual = detalleOCero("TipImp102", dbx158detail::kGrupo) == 1 ? 1 : 0;
    TipImp[anual]->setValue(true);
    TipImp_Click(anual);
}

// Choosing the annual tax blanks the typed amount, so it is not there on switching back. The tier,
// in contrast, stays selected while its list is disabled.
void Dbx158::TipImp_Click(int indice) {
    const bool anual = indice == 1;
    ListUTA->setEnabled(anual);
    ImpAnual()->setEnabled(!anual);
    if (anual)
        ImpAnual()->setText(QString());
    else if (valor(0) == 0)
        escribir(0, 0);
    Calc();
}

// The tier's amount is computed again from its index rather than read from the list's formatted
// text. With the annual option and no tier selected, the total is 0.
void Dbx158::Calc() {
    if (!TotLin43) return;
    double v = 0;
    if (TipImp[1]->Value())
        v = ListUTA->ListIndex() >= 0 ? montoTramo(ListUTA->ListIndex()) : 0;
    else
        v = valor(0);
    mostrarMonto(*TotLin43, v);
}

// Above the cap the amount is lowered to it with a warning.
void Dbx158::trasAceptarCaja(int, int, double impuesto) {
    // The cap is the third tier, twice the monthly value. With a cap of 120.000, a typed 150.000
    // becomes 120.000, while exactly 120.000 passes without a warning.
    const double tope = montoTramo(2);
    if (impuesto > tope) {
        aviso(QStringLiteral("El impuesto proporcional no puede ser mayor a ") + textoMonto(tope) + u'\n' +
              QStringLiteral("Se ajustará su valor al tope."));
        escribir(0, tope);
    }
}

bool Dbx158::GrDbx158() {
    const QString anual = TipImp[1]->Value() ? QStringLiteral("1") : QStringLiteral("0");
    // The chain stops at the first failure, so code 43 is stored only after the three details.
    // With no tier selected the index is kept as -1, which the next load reads back as no
    // selection.
    return GuardarDetalle(QStringLiteral("TipImp102"), dbx158detail::kGrupo, anual, 1) &&
           GuardarDetalle(QStringLiteral("ListUTA102"), dbx158detail::kGrupo,
                          QString::number(ListUTA->ListIndex()), 1) &&
           GuardarDetalle(QStringLiteral("ImpProp102"), dbx158detail::kGrupo,
                          QString::number(valor(0), 'f', 0), 1) &&
           GuardarCodigo(43, 1, montoDe(*TotLin43));
}

}  // namespace worksheets
