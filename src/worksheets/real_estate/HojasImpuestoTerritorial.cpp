/*
 * Builds three worksheet windows from constant declarations of position, captions, boxes and rows,
 * which the constructors hand to the framework's base classes. On loading, each window fills in
 * the captions that carry a year, fetches its amounts from the engine or from stored codes, and
 * derives its totals. In Dbx038_2018 the last engine result stays in guardado_, so that totals can
 * be previewed while a component is typed; leaving a box or returning from the child window
 * replaces it. Dbx141 and Dbx286 keep no amounts of their own: later rows are worked out from rows
 * already shown, so the order of the calls matters.
 */
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/CreditosArt56.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/SumasHojas.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::impuestoterritorialdetail {

// The column position and size are fixed here, so a shown box differs from its neighbours only in
// index and top.
Caja cajaMostrada(int indice, int top) {
    return {"Value", indice, {5040, top, 1700, 285}, TipoCaja::Calculada};
}
// The typed components: a number left in the box is kept at once (its absolute value); any other
// text shows 0 and keeps what was stored.
Caja cajaDigitada(int indice, int top, const char* detalle) {
    // The last number gives boxes 3 and 4 the values 0 and 1, followed by the 2 that box 6
    // declares in the same position.
    return {"Value", indice, {5040, top, 1700, 285}, TipoCaja::GuardaAlSalir, Destino::Detalle, 0, detalle, 19,
            indice - 3};
}

// The methods address these boxes by number: 0 to 4 are the components, 5 their sum, 6 the share
// from companies and 7 the final total. Moving an entry means changing TVDbx038_2018,
// mostrarTotales, seguirCaja, salirCaja and Cal as well.
const DeclaracionCajas kCajasDbx038{{
    cajaMostrada(0, 1260),
    cajaMostrada(1, 1590),
    cajaMostrada(2, 1920),
    cajaDigitada(3, 2250, "DETL15CSCI"),
    cajaDigitada(4, 2580, "DETL15CO42"),
    cajaMostrada(5, 2910),
    {"Value", 6, {5040, 4200, 1700, 285}, TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 2, true, "Dbx274"},
    cajaMostrada(7, 4890),
}};

// The two labels with a null caption, Label3 2 and BrGl 8, name the income year and get their text
// in cargar.
const DeclaracionHoja kHojaDbx038{
    .nombre = "Dbx038_2018",
    .caption = "Impuesto Territorial Pagado",
    .lugar = {0, 0, 7080, 6240},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::BotonL,
    .cajaCierre = true,
    .botones = {{"Ok", "Aceptar", {5520, 5340, 1215, 375}, RolBoton::AceptarCierra, true}},
    .etiquetas =
        {
            {"Label3", nullptr, {120, 540, 6600, 255}, false, true, platform::forms::vbLeftJustify, 2},
            {"BrGl", "Montos Pagados por el propio contribuyente:", {120, 900, 6600, 255}, false, true,
             platform::forms::vbLeftJustify, 0},
            {"BrGl", "Agricultor con renta presunta", {240, 1260, 4700, 285}, false, false, platform::forms::vbLeftJustify, 1},
            {"BrGl", "Arriendo de Bienes Raices", {240, 1590, 4700, 285}, false, false, platform::forms::vbLeftJustify, 2},
            {"BrGl", "Agricultor con Contabilidad  Simplifcada según DS 344 de 2004.", {240, 1920, 4700, 285},
             false, false, platform::forms::vbLeftJustify, 3},
            {"BrGl", "EI con contabilidad simplificada rubro constructora e inmobiliaria", {240, 2250, 4700, 285},
             false, false, platform::forms::vbLeftJustify, 4},
            {"BrGl", "Contribuyente del art 42 n° 2", {240, 2580, 4700, 285}, false, false, platform::forms::vbLeftJustify, 5},
            {"BrGl", "TOTAL", {240, 2910, 4700, 285}, false, true, platform::forms::vbLeftJustify, 6},
            {"BrGl", "Proporción por participar en las sociedades o comunidades de 1° Categoría antes mencionadas",
             {120, 3360, 6600, 500}, true, true, platform::forms::vbLeftJustify, 7},
            {"BrGl", nullptr, {240, 3900, 4700, 255}, false, false, platform::forms::vbLeftJustify, 8},
            {"BrGl", "TOTAL", {240, 4200, 4700, 285}, false, true, platform::forms::vbLeftJustify, 9},
            {"BrGl", "Total a declarar en el código 166", {240, 4890, 4700, 285}, false, true, platform::forms::vbLeftJustify, 10},
        },
};

// The caption lacks its year here; cargar replaces it whole.
const DeclaracionHoja kHojaDbx141{
    .nombre = "Dbx141",
    .caption = "Impto. Territotial pagado en el año  y Donaciones Art 7 ",
    .lugar = {0, 0, 7200, 3300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5760, 2340, 1215, 375}, RolBoton::AceptarCierra}},
};
// Row 2 is the sum that Calc writes. The text of row 1 is replaced in cargar, and muestraTotLin
// goes with the TotLin label that TVDbx141 fills.
const DeclaracionMuestra kMuestraDbx141{
    .marco = {120, 600, 6900, 1500},
    .filas = {{" Donaciones Art. 7° Ley N° 16.282/65 y D.L. N°45/73. :", 0, 0, "+", "ImpuestoA"},
              {"Impuesto territorial pagado en el año  :", 1, 1, "+", "ImpuestoB"},
              {"Total esta línea :", 2, 2, "=", "Total"}},
    .anchoTexto = 4800,
    .anchoValor = 1500,
    .muestraTotLin = true,
    .nombreTexto = "Label",
};

const DeclaracionHoja kHojaDbx286{
    .nombre = "Dbx286",
    .caption = "Crédito al IGC, según art. 56 n° 5 LIR",
    .lugar = {0, 0, 8400, 4800},
    .colocacion = Colocacion::CentrarModo0YCentra,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Cancel", "Aceptar", {6960, 3840, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label1", "L53: Contribuciones pagadas asociadas a bienes raíces no agrícolas:",
                   {120, 480, 8000, 255}, false, true}},
};
// The numbers are the indices used by Texto, Valor and mostrar, not screen positions: the credit
// is number 4 but stands last, and there is no number 3. The texts of rows 0 and 1 have a gap
// where TVDbx286 puts the year.
const DeclaracionMuestra kMuestraDbx286{
    .marco = {120, 780, 8100, 2850},
    .filas = {{"Contribuciones pagadas en el  correspondiente a años anteriores", 0, 0, "+"},
              {"Contribuciones pagadas en el  correspondiente al mismo período", 1, 1, "+"},
              {"Suma", 2, 2, "="},
              {"Tasa efectiva", 5, 5, "*"},
              {"Renta por explotación", 6, 6, "="},
              {"Tope", 7, 7},
              {"Total crédito a rebajar", 4, 4}},
    .anchoTexto = 5600,
    .anchoValor = 1700,
    .nombreTexto = "BrGl",
};

// Income belongs to the year before the tax year: a gAnioTributario of 2018 gives "2017".
QString anioIngresos() { return QString::number(gAnioTributario - 1); }

}  // namespace worksheets::impuestoterritorialdetail

namespace worksheets {

namespace it = impuestoterritorialdetail;

Dbx038_2018::Dbx038_2018(QWidget* owner) : HojaCajas(it::kHojaDbx038, it::kCajasDbx038, owner) {}

void Dbx038_2018::cargar() {
    for (int i = 0; i < cantidad(); ++i) escribir(i, 0);
    etiqueta("Label3", 2)->setCaption(QStringLiteral("Impuesto Territorial pagado en el año ") + it::anioIngresos());
    etiqueta("BrGl", 8)->setCaption(QStringLiteral("Monto pagado en ") + it::anioIngresos());
    TVDbx038_2018();
}

void Dbx038_2018::TVDbx038_2018() {
    // The result is kept because seguirCaja starts its preview from it, so every refresh must
    // renew it.
    guardado_ = engine::impuestoTerritorial();
    const engine::ImpuestoTerritorial& t = guardado_;
    // The order here is the order of boxes 0 to 4.
    const double partes[] = {t.agricultorRentaPresunta, t.arriendoBienesRaices, t.agricultorDS344,
                             t.constructoraInmobiliaria, t.contribuyenteArt42N2};
    for (int i = 0; i < 5; ++i) escribir(i, partes[i]);
    mostrarTotales(t);
}

// Serves both the refresh and the preview while typing. Box 5 is added up here, but box 7 takes
// t.total as it comes, so a caller that changes a component must recompute the total first.
// Components of 100, 200, 0, 50 and 0 put 350 in box 5.
void Dbx038_2018::mostrarTotales(const engine::ImpuestoTerritorial& t) {
    escribir(5, t.agricultorRentaPresunta + t.arriendoBienesRaices + t.agricultorDS344 +
                    t.constructoraInmobiliaria + t.contribuyenteArt42N2);
    escribir(6, t.participacionSociedades);
    escribir(7, t.total);
}

double Dbx038_2018::Cal() const {
    double suma = 0;
    // Stops before box 5, which already holds the sum and would count everything twice.
    for (int i = 0; i < 5; ++i) suma += valor(i);
    return suma;
}

// The totals of the component being typed beside what the others hold as stored; nothing is stored
// before the box is left.
void Dbx038_2018::seguirCaja(int, int, double) {
    // Works on a copy, so guardado_ keeps the stored amounts while the user is still typing.
    engine::ImpuestoTerritorial t = guardado_;
    t.constructoraInmobiliaria = valor(3);
    t.contribuyenteArt42N2 = valor(4);
    // Must follow both assignments, or box 7 would show a total for the old components.
    t.total = engine::totalTerritorial(t);
    mostrarTotales(t);
}

bool Dbx038_2018::salirCaja(int i) {
    // Tested before the base class handles the leave, because an emptied box then shows its stored
    // amount again and would pass for a typed number.
    const bool numero = leer(i).has_value() && !caja(i)->Text().trimmed().isEmpty();
    const bool aceptado = HojaCajas::salirCaja(i);
    // An emptied box stored nothing: its leave showed the stored amount again and the totals followed.
    // A box whose store failed keeps what was typed: no reload over it.
    if (!numero || !aceptado) return aceptado;
    // Only the typed components change this total. It is written before the refresh, while the
    // boxes still read as accepted, and in plain digits without decimals or exponent.
    if (i == 3 || i == 4) GuardarDetalle(QStringLiteral("DETL15TMPP"), 19, QString::number(Cal(), 'f', 0), 1);
    TVDbx038_2018();
    return aceptado;
}

// Refreshes whether or not the child was accepted, so box 6 and the totals follow whatever is
// stored by then.
void Dbx038_2018::trasHijaCaja(int, bool) { TVDbx038_2018(); }

Dbx141::Dbx141(QWidget* owner) : HojaMuestra(it::kHojaDbx141, it::kMuestraDbx141, sinCajas(), owner) {}

void Dbx141::cargar() {
    setCaption(QStringLiteral("Impto. Territotial pagado en el año ") + it::anioIngresos() +
               QStringLiteral(" y Donaciones Art 7 "));
    Texto(1)->setCaption(QStringLiteral("Impuesto territorial pagado en el año ") + gAnioAnteriorTxt +
                         QStringLiteral(" :"));
    TVDbx141();
}

void Dbx141::TVDbx141() {
    mostrar(0, codigoOCero(907));
    mostrar(1, codigoOCero(166));
    // Calc has to run before the next line, which copies row 2 into the line total.
    Calc();
    mostrarMonto(*TotLin, mostrado(2), Blanco::Ninguno);
}

void Dbx141::Calc() { mostrar(2, mostrado(0) + mostrado(1)); }

Dbx286::Dbx286(QWidget* owner) : HojaMuestra(it::kHojaDbx286, it::kMuestraDbx286, sinCajas(), owner) {}

void Dbx286::TVDbx286() {
    Texto(0)->setCaption(QStringLiteral("Contribuciones pagadas en el ") + it::anioIngresos() +
                         QStringLiteral(" correspondiente a años anteriores"));
    Texto(1)->setCaption(QStringLiteral("Contribuciones pagadas en el ") + it::anioIngresos() +
                         QStringLiteral(" correspondiente al mismo período"));
    double anteriores = 0, mismoPeriodo = 0, renta = 0;
    // Fills the three variables: contributions of earlier years, contributions of the same period,
    // and the income used for the ceiling.
    SumaEDAXXNoAgricola(anteriores, mismoPeriodo, renta);
    mostrar(0, anteriores);
    mostrar(1, mismoPeriodo);
    mostrar(2, mostrado(0) + mostrado(1));
    const double base = codigoOCero(170);
    // A zero in code 170 gives a rate of 0 instead of a division by zero. The rate is rounded to
    // three decimals before use: 500,000 over 12,000,000 is 0.04167 and becomes 0.042, and the
    // ceiling is worked out from that rounded figure.
    const double tasa = base == 0 ? 0 : Redondear(codigoOCero(157) / base, 3);
    // The number goes along with the formatted text. The second section of the format puts a
    // negative rate in parentheses.
    Valor(5)->setCaption(platform::basic::Format(tasa, QStringLiteral("#,##0.000;(#,##0.000)")), tasa);
    mostrar(6, renta);
    // The ceiling rounds its halves to the even number.
    mostrar(7, std::nearbyint(tasa * mostrado(6)));
    // The credit is the lesser of ceiling and contributions: a rate of 0.042 on an income of
    // 10,000,000 gives a ceiling of 420,000, so contributions of 500,000 yield 420,000. Rows 2 and
    // 7 must be filled by now.
    mostrar(4, MinimoDeDos(mostrado(7), mostrado(2)));
}

bool Dbx286::grabar() {
    // No figure of the window is passed on; the engine works the credit out again.
    CalculaCreditoArt56N5();
    return true;
}

}  // namespace worksheets
