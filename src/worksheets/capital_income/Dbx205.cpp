/*
 * Nets three pairs of fund gains and losses and derives the 30-UTM verdict from the result.
 * TVDbx205 fills the boxes, and Calc works out every total and the verdict from the boxes alone.
 * Accepting stores boxes and labels as they stand, without recalculating, so a change to a box
 * must be followed by Calc before the sheet is accepted. The child sheets hand their totals back
 * into the boxes.
 */
#include "worksheets/capital_income/Dbx205.h"

#include "common/Conv32.h"
#include "engine/RentasCapitalHonorarios.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Veredictos.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets::dbx205detail {

constexpr int kTopFila1 = 1440;
constexpr int kTopFila3 = 1800;
constexpr int kTopTotales = 2160;
// Beyond the window and hidden: loaded, computed and stored, never seen.
constexpr int kTopFuera = 4200;
constexpr int kIzqFuera = 9000;
// Control indices behind the four array slots. The last one jumps, so Text1[3] in the code is the
// control Text1(14).
constexpr int kIndices[4] = {0, 1, 2, 14};

// Visibility follows from the position: a box shows only above kTopFuera and left of kIzqFuera.
// Text2(0) sits at y = 4200, fails y < 4200 and is hidden although its x is inside the window.
// Moving such a box into the window therefore also reveals it.
Caja caja(const char* nombre, int i, int x, int y, TipoCaja tipo, const char* hija, int tab) {
    return {.nombre = nombre,
            .indice = i,
            .lugar = {x, y, 1440, 285},
            .tipo = tipo,
            .tabIndex = tab,
            .visible = y < kTopFuera && x < kIzqFuera,
            .hija = hija,
            .teclado = tipo == TipoCaja::Monto ? Teclado::Monto : Teclado::Libre};
}

// Both boxes of a pair name the same child sheet, since one visit returns both amounts. The
// calculated boxes name none.
const DeclaracionCajas kCajas{{
    caja("Text1", 0, 3240, kTopFila1, TipoCaja::Apertura, "Dbx023", 0),
    caja("Text1", 1, 4740, kTopFila1, TipoCaja::Apertura, "Dbx023", 1),
    caja("Text3", 0, 3240, kTopFila3, TipoCaja::Monto, nullptr, 2),
    caja("Text3", 1, 4740, kTopFila3, TipoCaja::Monto, nullptr, 3),
    caja("Text2", 0, 3240, kTopFuera, TipoCaja::Apertura, "Dbx024FM", 4),
    caja("Text2", 1, 4740, kTopFuera, TipoCaja::Apertura, "Dbx024FM", 5),
    caja("Text1", 2, kIzqFuera, kTopFila1, TipoCaja::Calculada, nullptr, 6),
    caja("Text1", 14, kIzqFuera + 1500, kTopFila1, TipoCaja::Calculada, nullptr, 7),
    caja("Text2", 2, kIzqFuera, kTopFuera, TipoCaja::Calculada, nullptr, 8),
    caja("Text2", 14, kIzqFuera + 1500, kTopFuera, TipoCaja::Calculada, nullptr, 9),
    caja("Text3", 2, kIzqFuera, kTopFila3, TipoCaja::Calculada, nullptr, 10),
    caja("Text3", 3, kIzqFuera + 1500, kTopFila3, TipoCaja::Calculada, nullptr, 11),
}};

Etiqueta total(const char* nombre, int x, int y) { return {nombre, "0", {x, y, 1440, 285}, false, true, vbRightJustify, -1, true}; }
Etiqueta cabeza(const char* caption, int x, int ancho) {
    return {nullptr, caption, {x, 1080, ancho, 255}, false, true, vbCenter, -1, true};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx205",
    .caption = "FONDOS MUTUOS (30UTM)",
    .lugar = {0, 0, 8100, 3480},
    .colocacion = Colocacion::Diseno,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Aceptar", "Aceptar", {6600, 2640, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label1", "Label11", {4200, 480, 2000, 255}, false, true},
                  {"Label2", "UTM", {6300, 480, 600, 255}, false, true},
                  {"LblUTM", "0", {6900, 480, 1000, 255}, false, false, vbRightJustify},
                  {"Label3", "FONDOS MUTUOS (30UTM)", {120, 780, 4000, 255}, false, true},
                  cabeza("Concepto", 120, 3060),
                  cabeza("Positivo", 3240, 1440),
                  cabeza("Negativo", 4740, 1440),
                  cabeza("Total", 6240, 1440),
                  {nullptr, "Rentab Rescate Fondos Mutuos(no 42bis y 57bis)", {120, kTopFila1 - 60, 3060, 420}, true},
                  {nullptr, "Fondos Mutuos art. 57 bis", {120, kTopFila3 + 30, 3060, 255}},
                  {nullptr, "Totales", {120, kTopTotales + 30, 3060, 255}, false, true},
                  total("Label185", 6240, kTopFila1),
                  total("Label4", 6240, kTopFila3),
                  total("Label167", 3240, kTopTotales),
                  total("Label168", 4740, kTopTotales),
                  total("Label166", 6240, kTopTotales),
                  total("Label186", 6240, kTopFuera),
                  total("Label170", kIzqFuera, kTopTotales),
                  total("Label171", kIzqFuera + 1500, kTopTotales)},
};

}  // namespace worksheets::dbx205detail

namespace worksheets {

namespace d205 = dbx205detail;

// Text1 and Text2 have no initialiser in the header because their indices jump from 2 to 14. They
// are bound here, which has to happen before TVDbx205 or Calc uses the pointers.
Dbx205::Dbx205(QWidget* owner) : HojaCajas(d205::kHoja, d205::kCajas, owner) {
    setBorderStyle(platform::forms::vbFixedDialog);
    for (size_t k = 0; k < 4; ++k) {
        Text1[k] = cajaDe("Text1", d205::kIndices[k]);
        Text2[k] = cajaDe("Text2", d205::kIndices[k]);
    }
    // The position rule in caja() covers boxes only, so the labels placed outside the window are
    // hidden one by one. Calc still fills them.
    for (auto* l : {Label186, Label170, Label171}) l->setVisible(false);
}

void Dbx205::TVDbx205() {
    mostrarMonto(*LblUTM, store::utmMensual(12), Blanco::Ninguno);
    const FilasFondos f = cargarFilasFondos();
    for (size_t k = 0; k < 4; ++k) {
        // t1 and t2 follow the slot order of kIndices, so element 3 goes to control 14.
        ponerMonto(Text1[k], f.t1[k]);
        ponerMonto(Text2[k], f.t2[k]);
    }
    ponerMonto(Text3[0], f.t3[0]);
    ponerMonto(Text3[1], f.t3[1]);
    // Provisional: Calc replaces this stored caption with the verdict on the amounts just loaded.
    Label1->setCaption(TraerDetalle(QStringLiteral("NUMAP19"), 26));
    Calc();
}

// Adds by column (Label167, Label168) and nets by row (Label185, Label4, Label186); Label166 is
// the sum of the rows. With Text1 at 900 and 200, Text3 at 100 and 50 and Text2 at zero, the rows
// give 700 and 50, the columns 1000 and 250, and the net is 750 either way.
void Dbx205::Calc() {
    const auto v = [this](const platform::forms::TextBox* t) { return montoCaja(t); };
    const auto mostrar = [](platform::forms::Label* l, double monto) {
        mostrarMonto(*l, monto, Blanco::Ninguno);
    };
    mostrar(Label167, v(Text1[0]) + v(Text2[0]) + v(Text3[0]));
    mostrar(Label168, v(Text1[1]) + v(Text2[1]) + v(Text3[1]));
    // The credits have totals of their own and do not enter the net or the verdict.
    mostrar(Label170, v(Text1[2]) + v(Text2[2]));
    mostrar(Label171, v(Text1[3]) + v(Text2[3]));
    const double accionarios = v(Text1[0]) - v(Text1[1]);
    const double art57 = v(Text3[0]) - v(Text3[1]);
    const double art54 = v(Text2[0]) - v(Text2[1]);
    mostrar(Label185, accionarios);
    mostrar(Label4, art57);
    mostrar(Label186, art54);
    const double neto = art54 + accionarios + art57;
    mostrar(Label166, neto);
    // The verdict must be renewed together with the net, because grabar stores this caption as
    // campo045.
    Label1->setCaption(veredictoTreintaUtm(neto, otrosIngresosFondos()));
}

// Slots are stored in order, Text1 in campo024 to campo027 and Text2 in campo028 to campo031.
// TotalFondosMut takes the positive column's total, not the net: 1000 rather than 750 in the
// example at Calc.
bool Dbx205::grabar() {
    const auto v = [this](const platform::forms::TextBox* t) { return textoEntero(montoCaja(t)); };
    const std::pair<const char*, QString> valores[] = {
        {"campo024", v(Text1[0])},       {"campo025", v(Text1[1])},
        {"campo026", v(Text1[2])},       {"campo027", v(Text1[3])},
        {"campo028", v(Text2[0])},       {"campo029", v(Text2[1])},
        {"campo030", v(Text2[2])},       {"campo031", v(Text2[3])},
        {"campo045", Label1->Caption()}, {"TotalFondosMut", textoEntero(montoDe(*Label167))},
    };
    // The first failed write ends the loop, and false tells the caller that the set is incomplete.
    for (const auto& [clave, valor] : valores)
        if (!GuardarDetalle(QString::fromLatin1(clave), 4, valor, 1)) return false;
    return true;
}

// The engine's capital totals follow the stored acceptance, outside its transaction.
void Dbx205::alCerrar() {
    if (Aceptada()) CalcCod155();
}

// The name of the box decides which child opens, so either box of a pair leads to the same sheet
// and the same update.
void Dbx205::abrirHijaCaja(int i) {
    if (QLatin1String(cajas()->declaracion(i).nombre) == QLatin1String("Text1")) {
        const auto r = abrirHoja<ResultadoDbx023>(QStringLiteral("Dbx023"), this);
        // Any other outcome leaves the four boxes as they were.
        if (r.gResultadoFondosAccionarios == 1) {
            ponerMonto(Text1[0], r.gPositivoFondosAccionarios);
            ponerMonto(Text1[1], r.gNegativoFondosAccionarios);
            ponerMonto(Text1[2], r.gCreditoSinDevolucionFondosAccionarios);
            ponerMonto(Text1[3], r.gCreditoConDevolucionFondosAccionarios);
        }
    } else {
        const auto r = abrirHoja<ResultadoDbx024FM>(QStringLiteral("Dbx024FM"), this);
        // This child returns no credits, so Text2[2] and Text2[3] keep the values loaded at the
        // opening.
        if (r.gResultadoFondos54Bis == 1) {
            ponerMonto(Text2[0], r.gPositivoFondos54Bis);
            ponerMonto(Text2[1], r.gNegativoFondos54Bis);
        }
    }
    // Runs after a cancel too; the amounts are then unchanged, but the other income behind the
    // verdict is asked for again.
    Calc();
}

}  // namespace worksheets
