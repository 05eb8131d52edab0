/*
 * Holds the small windows that gather withholdings from other lines, sum them and store the result
 * as a code of the return. Each window is declared as constant data, and its class adds the
 * loading, the sum and the storing. Dbx047 and Dbx189 share a base that rereads their boxes from
 * the store on opening and after a sub-worksheet closes, then totals them. Dbx190 works the other
 * way: a box is stored when it is left, code 833 is stored with the new sum, and the window is
 * then reloaded. Dbx183 displays two codes and their sum and stores nothing itself.
 */
#include "worksheets/provisional_payments/HojasRetenciones.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::retencionesdetail {

using platform::forms::vbLeftJustify;

// The button reads "Aceptar" but is named Cancel, so a lookup by name must use Cancel.
const DeclaracionHoja kHojaDbx079{
    .nombre = "Dbx079",
    .caption = "Retenciones Valor Actualizado",
    .lugar = {0, 0, 6660, 2760},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = false,
    .botones = {{"Cancel", "Aceptar", {4920, 1740, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{"Frame3D2", "Recibe de línea", {120, 600, 6255, 255}, false, true},
                  {"Name2", "07 Rentas Art. 42 No. 2 y 48 :", {240, 1020, 3900, 285}}},
    .ignorarErroresHija = true,
};
// The amount can be typed here or come from the sub-worksheet Dbx017.
const DeclaracionCajas kCajasDbx079{{
    {.nombre = "Value",
     .indice = 0,
     .lugar = {4320, 990, 1935, 315},
     .tipo = TipoCaja::Monto,
     .hija = "Dbx017",
     .teclado = Teclado::Monto},
}};

// A line a window receives from (element `indice` of lblLabelLineas), at `top`.
Etiqueta lineaRecibida(int indice, const char* caption, int top, bool negrita = false) {
    // These labels share one name, so the index must be unique within a window; both windows use 4
    // for the caption of the total.
    return {"lblLabelLineas", caption, {240, top, 3900, 285}, false, negrita, vbLeftJustify, indice};
}
// The line's total of a window that receives from lines, under the boxes, showing "0 " until computed.
Etiqueta totalLinea(int altoHoja) {
    // Takes the window's height so that the figure lines up with its caption: 2880 gives 1500 and
    // 3240 gives 1860, the tops passed to lineaRecibida for the total. Changing a height means
    // moving that caption too.
    return {.nombre = "TotalLinea",
            .caption = "0 ",
            .lugar = {4320, altoHoja - 1380, 1935, 285},
            .alineacion = platform::forms::vbRightJustify};
}

// The height 2880 appears again in totalLinea below and both must change together.
const DeclaracionHoja kHojaDbx047{
    .nombre = "Dbx047",
    .caption = "Retenciones por Otras Rentas",
    .lugar = {0, 0, 6660, 2880},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = false,
    .botones = {{"Ok", "Aceptar", {4920, 1860, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Frame3D1", "Recibe de líneas", {120, 600, 6255, 255}, false, true},
            lineaRecibida(1, "12 Sueldos, Pensiones, etc.:", 1020),
            lineaRecibida(4, "Total esta línea :", 1500, true),
            totalLinea(2880),
        },
};
// The box opens Dbx029 instead of taking typing; its amount is read from code 54 by refrescar.
const DeclaracionCajas kCajasDbx047{{
    {.nombre = "Value", .indice = 0, .lugar = {4320, 990, 1935, 315}, .tipo = TipoCaja::Apertura, .hija = "Dbx029"},
}};

const DeclaracionHoja kHojaDbx189{
    .nombre = "Dbx189",
    .caption = "Retenciones por Otras Rentas",
    .lugar = {0, 0, 6660, 3240},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = false,
    .botones = {{"Ok", "Aceptar", {4920, 2220, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Frame3D1", "Recibe de líneas", {120, 600, 6255, 255}, false, true},
            lineaRecibida(1, "72 I. Unico por Retiros de APV:", 1020),
            lineaRecibida(2, "08 Capitales Mobiliarios :", 1380),
            lineaRecibida(4, "Total esta línea :", 1860, true),
            totalLinea(3240),
        },
    // Only the certificates window is guarded; errors of the pension window reach the user through its own.
    .ignorarErroresHija = true,
};
// The element index and the position differ: Value(1) is box 0 and Value(2) is box 1. The methods
// of Dbx189 work with positions.
const DeclaracionCajas kCajasDbx189{{
    {.nombre = "Value", .indice = 1, .lugar = {4320, 990, 1935, 315}, .tipo = TipoCaja::Apertura, .hija = "Dbx145"},
    {.nombre = "Value",
     .indice = 2,
     .lugar = {4320, 1350, 1935, 315},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 1,
     .hija = "Dbx103"},
}};
// The sources of Dbx189's boxes, in the order declared.
const char* const kDetallesDbx189[] = {"TR119_105", "OTRRET105"};
// Group under which the details of Dbx079 and Dbx189 are read; Dbx190 has its own group below.
constexpr int kGrupoDetalles = 25;

// The window without its rows. kHojaDbx190ConFilas copies it and adds them, and the class is built
// from that copy.
const DeclaracionHoja kHojaDbx190{
    .nombre = "Dbx190",
    .caption = "Retenciones por Otras Rentas",
    .lugar = {0, 0, 10380, 7380},
    .colocacion = Colocacion::Diseno,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::BotonL,
    .cajaCierre = false,
    .botones = {{"Ok", "Aceptar", {8640, 6360, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas = {{"Frame3D1", "Recibe de líneas", {120, 540, 10095, 255}, false, true}},
};
// One row of Dbx190: the element index of its Value box, the name and index of its label (-1 for a
// label without index), the caption and the detail where the amount is stored. The place in the
// table sets the place on screen; `indice` follows no screen order and skips 6 and 8.
struct FilaDbx190 {
    int indice;
    const char* control;
    int indiceControl;
    const char* caption;
    const char* detalle;
};
// In screen order, top to bottom.
const FilaDbx190 kFilas190[] = {
    {0, "lblLabelLineas", 0,
     "L1 Retenciones sobre los retiros de contribuyentes del IA en F50 por empresas del Régimen 14A o 14D3",
     "DETL75L1RERB"},
    {1, "lblLabelLineas", 3,
     "L1 Diferencias de IA por credito otorgado de forma indebida, pagado en F22 por empresas del Régimen 14A o "
     "14D3",
     "DETL75L1DIRA"},
    {3, "lblLabelLineas", 6,
     "L3 Retenciones sobre los GR y otras partidas del inc. 3° del art 21 de contribuyentes del IA efectuadas en F22",
     "DETL75L3REGR"},
    {4, "lblLabelLineas", 7, "L4 Retención sobre la venta de minerales declaradas en la L4, efectuadas en el F29",
     "DETL75L4REVM"},
    {5, "Label1", -1,
     "L4 Retención de IA sobre rentas asignadas, efectuadas en F22 por empresas del Régimen de renta presunta.",
     "DETL75LARERP"},
    {2, "Label2", -1, "L5 Retención de IA sobre rentas asignadas, efectuadas en F22 por empresas del régimen 14B1.",
     "DETL75L1RERA"},
    {7, "Label3", -1, "L6 Retención de IA sobre rentas asignadas, efectuadas en F22 por empresas del Régimen 14D8",
     "DETL75L6RERC"},
    {9, "Label5", -1,
     "L8 Retención de IA del 10% o 35% sobre rentas de la letra a) del n°8 del art 17 n° 8 efectuadas en el F50",
     "DETL75L9RE35"},
    {10, "Label6", -1,
     "L10 Retención de IA del 10% o 35% sobre rentas de la letra b), c), d), i) y m) del n°8 del art 17 n° 8 "
     "efectuadas en el F50",
     "DETL75L11RE35"},
    {11, "Label7", -1,
     "L62 Retención del 20% o 35%  contra el IA Unico establecido en el inciso 3° del art 10 y 58 n°3 efectuada en "
     "el F22 por el adquiriente",
     "DETL75L59RE20"},
    {12, "Label8", 0,
     "L63 Retención del 5% provisional  en F50 contra el Impuesto Único del 10% establecido en el art 82 de la Ley "
     "20.712 .",
     "DETL75L60RE5"},
    {13, "Label8", 1, "Otras Retenciones", "DETL75L6OTR"},
};
// Taken from the table, so a new row moves the total down and enters the sum without further
// changes here; its tab number still has to be given in tabDbx190.
constexpr int kFilasDbx190 = int(std::size(kFilas190));
constexpr int kTopDbx190 = 900;
constexpr int kPasoDbx190 = 420;
constexpr int kGrupoDbx190 = 18;
// The tab order of the boxes (Enter moves along it): box 13 comes after the help button, box 2 last.
int tabDbx190(int indice) {
    // Handled apart because 13 lies beyond the table below and 2 comes after the Ok button, which
    // has tab 13.
    switch (indice) {
        case 13: return 12;
        case 2: return 14;
        default: break;
    }
    // Indexed by the box's element index, from 0 to 12. The -1 entries stand at 2, which is
    // answered above, and at 6 and 8, which no row uses. Box 3 gets tab 2 and box 12 gets tab 9,
    // just before the help button at 10.
    const int orden[] = {0, 1, -1, 2, 3, 4, -1, 5, -1, 6, 7, 8, 9};
    return orden[indice];
}

DeclaracionCajas cajasDbx190() {
    DeclaracionCajas d;
    for (int f = 0; f < kFilasDbx190; ++f) {
        const FilaDbx190& r = kFilas190[f];
        // Boxes are stored one by one on leaving, in the detail named by the row. The position in
        // this list, which the loops of Dbx190 use, is the row number and not `indice`: row 5 is
        // Value(2).
        d.cajas.push_back({.nombre = "Value",
                           .indice = r.indice,
                           .lugar = {8700, kTopDbx190 + f * kPasoDbx190, 1455, 315},
                           .tipo = TipoCaja::GuardaAlSalir,
                           .destino = Destino::Detalle,
                           .detalle = r.detalle,
                           .grupo = kGrupoDbx190,
                           .tabIndex = tabDbx190(r.indice),
                           .digitosPlanos = true});
    }
    return d;
}
const DeclaracionCajas kCajasDbx190 = cajasDbx190();

std::vector<Etiqueta> etiquetasDbx190() {
    std::vector<Etiqueta> e = kHojaDbx190.etiquetas;
    for (int f = 0; f < kFilasDbx190; ++f) {
        const FilaDbx190& r = kFilas190[f];
        // The label starts 30 twips above its box and may wrap, as several captions are too long
        // for one line.
        e.push_back({r.control, r.caption, {240, kTopDbx190 + f * kPasoDbx190 - 30, 8340, 345}, true, false,
                     vbLeftJustify, r.indiceControl});
    }
    // Twelve rows put the total at 900 + 12 * 420 + 120 = 6060, above the Ok button at 6360. About
    // one more row can't be added without moving that button.
    const int topTotal = kTopDbx190 + kFilasDbx190 * kPasoDbx190 + 120;
    e.push_back({"lblLabelLineas", "Total esta línea :", {6000, topTotal, 2580, 285}, false, true,
                 platform::forms::vbRightJustify, 4});
    e.push_back(figura("TotalLinea", {8700, topTotal, 1455, 285}));
    return e;
}
// Must stay below kHojaDbx190, which etiquetasDbx190 copies from: objects at namespace level in
// one source file are initialised in the order they are defined.
const DeclaracionHoja kHojaDbx190ConFilas = [] {
    DeclaracionHoja h = kHojaDbx190;
    h.etiquetas = etiquetasDbx190();
    return h;
}();

// No storing role on its button, as the window has no boxes to type in.
const DeclaracionHoja kHojaDbx183{
    .nombre = "Dbx183",
    .caption = "Devoluciones provenientes de Linea 43, 44, 45 y 37",
    .lugar = {0, 0, 7800, 3240},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = false,
    .botones = {{"Cancel", "Aceptar", {6060, 2220, 1215, 375}, RolBoton::Cancelar}},
};
// The second row has -1 in place of a figure because it merely continues the caption above it. The
// figures 0, 1 and 2 are the numbers that TVDbx183 and Calc pass to mostrar.
const DeclaracionMuestra kMuestraDbx183{
    .marco = {120, 540, 7395, 1650},
    .filas = {{"Retención de IUSC y Ahorro Neto Positivo", 0, 0, "+", "Tidu68"},
              {"provenientes de L43 y L44", 4, -1},
              {"Remanente de credito de IDPC proveniente de linea 45 y 37", 1, 1, "+", "Tidu65"},
              {"Total esta línea :", 2, 2, "=", "Total"}},
    .anchoTexto = 5000,
    .anchoValor = 1700,
    .muestraTotLin = true,
    .nombreTexto = "Label",
};

}  // namespace worksheets::retencionesdetail

namespace worksheets {

namespace rd = retencionesdetail;

// ---- Dbx079 ----

Dbx079::Dbx079(QWidget* owner) : HojaCajas(rd::kHojaDbx079, rd::kCajasDbx079, owner) {}

// The box starts from the detail Tr06_67, or 0 without one, and not from code 198, which GrDbx079
// writes.
void Dbx079::TVDbx079() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    escribir(0, detalleOCero("Tr06_67", rd::kGrupoDetalles));
    caja(0)->setEnabled(true);
}

// Stores the box as it stands, whether it was loaded, typed or brought by the sub-worksheet.
bool Dbx079::GrDbx079() { return GuardarCodigo(198, 1, valor(0)); }

// ---- Dbx047 / Dbx189 ----

HojaRecibeDeLineas::HojaRecibeDeLineas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner)
    : HojaCajas(hoja, cajas, owner) {
    // Found once and kept, since the Calc of both derived windows writes through this pointer; a
    // declaration used with this class therefore needs a TotalLinea label.
    TotalLinea = etiqueta("TotalLinea");
    for (int i = 0; i < cantidad(); ++i) caja(i)->setAlignment(platform::forms::vbRightJustify);
}

// The boxes are filled before Calc because the sum is made from what they hold. How a box is read
// is left to refrescar in the derived class.
void HojaRecibeDeLineas::cargar() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    for (int i = 0; i < cantidad(); ++i) refrescar(i);
    Calc();
}

// Whether the sub-worksheet was accepted is ignored: the box is read from the store again, so it
// shows what is stored there in either case.
void HojaRecibeDeLineas::trasHijaCaja(int i, bool) {
    refrescar(i);
    Calc();
}

Dbx047::Dbx047(QWidget* owner) : HojaRecibeDeLineas(rd::kHojaDbx047, rd::kCajasDbx047, owner) {}

// The position is not needed to choose a source, as this window has a single box.
void Dbx047::refrescar(int i) { escribir(i, codigoOCero(54)); }

void Dbx047::Calc() { mostrarMonto(*TotalLinea, valor(0)); }

// Writes back the same code that refrescar reads, so accepting an unchanged window leaves the
// amount as it was.
bool Dbx047::GrDbx047() { return GuardarCodigo(54, 1, valor(0)); }

Dbx189::Dbx189(QWidget* owner) : HojaRecibeDeLineas(rd::kHojaDbx189, rd::kCajasDbx189, owner) {}

// The position picks the detail, so kDetallesDbx189 must keep the order in which the boxes are
// declared.
void Dbx189::refrescar(int i) { escribir(i, detalleOCero(rd::kDetallesDbx189[i], rd::kGrupoDetalles)); }

// Positions 0 and 1 are the boxes Value(1) and Value(2); 300 and 200 there show 500.
void Dbx189::Calc() { mostrarMonto(*TotalLinea, valor(1) + valor(0)); }

// The total is worked out again first because the stored figure is taken from the label, not from
// the boxes.
bool Dbx189::GrDbx189() {
    Calc();
    return GuardarCodigo(832, 1, montoDe(*TotalLinea));
}

// The pension window serves several codes; this box asks for its sole tax on withdrawals.
pages::Propiedades Dbx189::propiedadesHijaCaja(int i) const {
    // The choice travels in a global and not in the returned properties, which stay empty. Box 0
    // is the one that opens Dbx145; for the other box the global is left untouched.
    if (i == 0) gVarianteHoja = QStringLiteral("SLSC");
    return {};
}

// ---- Dbx190 ----

Dbx190::Dbx190(QWidget* owner) : HojaCajas(rd::kHojaDbx190ConFilas, rd::kCajasDbx190, owner) {
    TotalLinea = etiqueta("TotalLinea");
    // Enter walks the designed order: the help button after box 12, Ok after box 13.
    LibroBtn->setTabIndex(10);
    boton(QStringLiteral("Ok"))->setTabIndex(13);
    applyTabOrder();
}

// Turns the element index into the position that caja needs. An index no row uses, such as 6 or 8,
// gives null, so a caller must be ready for it.
platform::forms::TextBox* Dbx190::Value(int indice) const {
    const int i = indiceDe(QStringLiteral("Value"), indice);
    return i < 0 ? nullptr : caja(i);
}

// Fills the window from the store alone: boxes from their details and the total from code 833,
// without adding up the boxes. salirCaja therefore has to store the code before calling this.
void Dbx190::TVDbx190() {
    // The stored values as they come back: plain digits.
    for (int i = 0; i < cantidad(); ++i) caja(i)->setText(TraerDetalle(nombreDetalle(i), rd::kGrupoDbx190));
    mostrarTotal(codigoOCero(833));
}

// Passes the amount along with its text, written without decimals or separators to match the
// boxes.
void Dbx190::mostrarTotal(double total) { TotalLinea->setCaption(QString::number(total, 'f', 0), total); }

// Goes by position, so the gaps in the element indices do not matter.
double Dbx190::suma() const {
    double total = 0;
    for (int i = 0; i < cantidad(); ++i) total += valor(i);
    return total;
}

// Shows the sum and returns it, so that salirCaja stores the very figure on screen.
double Dbx190::CalcTotal() {
    const double total = suma();
    mostrarMonto(*TotalLinea, total);
    return total;
}

bool Dbx190::salirCaja(int i) {
    // Judged before the base class handles the leave, which may change the box. A blank box counts
    // as no amount here, so emptying it brings the stored amount back and does not store 0.
    const bool numero = leer(i).has_value() && !caja(i)->Text().trimmed().isEmpty();
    const bool aceptado = HojaCajas::salirCaja(i);
    if (!numero) {
        // Nothing was stored: the box shows its stored amount again, as the store gives it back
        // (plain digits), and the total that followed the typing the stored one, so that no later
        // total counts a 0 the store does not hold.
        TVDbx190();
        return aceptado;
    }
    // A store that failed keeps the box as typed, with the focus, and the code as it was: a reload
    // would put the stored amount over what was typed.
    if (!aceptado) return false;
    // The code goes first because TVDbx190 reads the total back from it; in the other order the
    // window would show the previous total. Boxes of 1000 and 500 store 1500 and then show it.
    GuardarCodigo(833, 1, CalcTotal());
    TVDbx190();
    return aceptado;
}

// ---- Dbx183 ----

Dbx183::Dbx183(QWidget* owner) : HojaMuestra(rd::kHojaDbx183, rd::kMuestraDbx183, sinCajas(), owner) {}

// Both figures must be in place before Calc, which adds what is shown and does not read the codes
// again.
void Dbx183::TVDbx183() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    mostrar(0, codigoOCero(119));
    // Code 116 is a person's alone: anyone else is shown a bare 0.
    if (gTributaComoPersona != 0)
        mostrar(1, codigoOCero(116));
    else
        mostrarMonto(*Valor(1), 0, Blanco::Ninguno);
    Calc();
}

// Someone who is not taxed as a person has 0 in the second figure, so the total is then code 119
// alone.
void Dbx183::Calc() { mostrar(2, mostrado(0) + mostrado(1)); }

}  // namespace worksheets
