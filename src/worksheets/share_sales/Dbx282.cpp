/*
 * Builds the window from tables of boxes, captions and tabs, then carries figures from the stored
 * sales rows to its result tabs. The layout and the calculation read the same tab table, so a box
 * index, its place and its stored detail have to agree. Showing a tab after the first saves the
 * rows, reruns the compensation and then fills the chosen tab, because the summaries work from
 * stored data and not from the grid. The result tabs write their figures as details, and the final
 * sum reads those details back, so the tabs must be filled before it.
 */
#include "worksheets/share_sales/Dbx282.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/ResultadoEnajenaciones.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/GrillaCompensacion.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"
#include "worksheets/share_sales/ResumenTiposVenta.h"

namespace worksheets::dbx282detail {
using platform::forms::Twips;

constexpr int kGrupo = 23;
// A caption starts at 240 and is 7800 wide, so it ends at 8040, short of the boxes at 8400.
constexpr int kAnchoRotulo = 7800, kIzqCaja = 8400, kAnchoCaja = 1800;

// The boxes typed on the result tabs, each kept as its detail when left.
struct CajaTipeada {
    int indice;
    const char* detalle;
};
// A box missing from this table is declared as calculated, with no detail of its own and no amount
// keyboard.
constexpr CajaTipeada kTipeadas[] = {
    {3, "DETL11P2RA4"},  {10, "DETL11P2RA42"},    {14, "DETL11P2R13"},
    {15, "DETL11P2R23"}, {19, "DETL11P2RA4New"}, {20, "DETL11P2RA42New"},
};

// Tabs 2 and 3: the row of each box from the first one of its tab, and the box of earlier years.
constexpr int kTopTipos[7] = {840, 1200, 1560, 2700, 3060, 3480, 3900};
// Boxes 19 and 20 go in the gap between the rows at 1560 and 2700, although their numbers come
// after all the others.
constexpr int kTopNueva = 1920;
// The first two rows stand under the heading at 240, the other three under the one at 1380.
constexpr int kTopOtras[5] = {600, 960, 1740, 2100, 2460};

struct PestanaTipos {
    // Sale type numbers, which are positions in the kTipos list of the sales grid: 3 and 4 are
    // mining claims and water rights, 5 is bonds.
    std::vector<int> tipos;
    int primera;      // Text1 index of the tab's first box
    int nueva;        // the box of the income of earlier years
    int reliquidacion;  // Label1 index of the reliquidation caption
    const char* claves[6];  // perceived, deferred, total, IA, related, IDPC
    const char* reliq;
    const char* anterior;
    const char* idpc;  // the line-55 detail (group 12) of taxpayer types 6 and 7
};
// The six claves follow the order of the valores array in cargarPestanaTipos, which pairs them by
// position; moving one alone would store a figure under another's key.
const PestanaTipos kPestanas[2] = {
    {{3, 4}, 0, 19, 13,
     {"DETL11P2RA1", "DETL11P2RA2", "DETL11P2RA3", "DETL11P2RA5", "DETL11P2RB1", "DETL11P2RC1"},
     "DETL11P2RA4", "DETL11P2RA4New", "ORC_MVEPMDA"},
    {{5}, 7, 20, 16,
     {"DETL11P2RA12", "DETL11P2RA22", "DETL11P2RA32", "DETL11P2RA52", "DETL11P2RB12", "DETL11P2RC12"},
     "DETL11P2RA42", "DETL11P2RA42New", "ORC_MVEBYDTD"},
};

// Null means that the box is not typed; kCajas takes its type, destination, group and keyboard
// from that one answer.
const char* detalleTipeado(int i) {
    for (const CajaTipeada& t : kTipeadas)
        if (t.indice == i) return t.detalle;
    return nullptr;
}

// The frame of tab t is t + 1.
int marcoDe(int i) {
    // Boxes 19 and 20 are named apart because they belong to tabs 2 and 3 while the ranges would
    // send them to the last frame. Box 8 gives 4, box 19 gives 3 and box 16 gives 5.
    if (i <= 6 || i == 19) return 3;
    if (i <= 13 || i == 20) return 4;
    return 5;
}

// The order of the tests matters: 19 and 20 must leave first, since i - 14 would run past the five
// entries of kTopOtras. Tabs 2 and 3 share one set of rows through i % 7, so box 10 takes row 3,
// at 2700, just as box 3 does.
int topDe(int i) {
    if (i == 19 || i == 20) return kTopNueva;
    if (i <= 13) return kTopTipos[i % 7];
    return kTopOtras[i - 14];
}

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i <= 20; ++i) {
        const char* detalle = detalleTipeado(i);
        d.cajas.push_back({.nombre = "Text1",
                           .indice = i,
                           .lugar = {kIzqCaja, topDe(i), kAnchoCaja, 285},
                           .tipo = detalle ? TipoCaja::GuardaAlSalir : TipoCaja::Calculada,
                           .destino = detalle ? Destino::Detalle : Destino::Ninguno,
                           .detalle = detalle,
                           .grupo = detalle ? kGrupo : 0,
                           .tabIndex = 10 + i,
                           .teclado = detalle ? Teclado::Monto : Teclado::Libre,
                           .marco = marcoDe(i)});
    }
    return d;
}();

// The captions of the rows of tabs 2 and 3 (the reliquidation one is set when the tab is shown).
const char* const kRotulosTipos[7] = {
    "Parte del Mayor Valor percibido  ",
    "Saldo de Renta Devengada a declarar en los ejercicios siguientes",
    "Total Mayor Valor Compensado ",
    nullptr,
    "Renta devengada  por Enajenaciones efectuadas por contribuyentes de IA",
    "B). Enajenación a Personas Relacionadas",
    "C). Enajenación de Bienes afectos a IDPC e IGC o IA",
};

// Only a caption given an index is named Label1 and can be reached later to change its text; the
// rest stay nameless with index -1.
Etiqueta rotulo(int marco, const char* texto, int top, bool negrita, int indice = -1) {
    return {.nombre = indice >= 0 ? "Label1" : nullptr,
            .caption = texto,
            .lugar = {240, top, kAnchoRotulo, 255},
            .negrita = negrita,
            .indice = indice,
            .marco = marco};
}

std::vector<Etiqueta> rotulos() {
    std::vector<Etiqueta> v;
    // Tabs 2 and 3.
    for (const PestanaTipos& p : kPestanas) {
        const int m = marcoDe(p.primera);
        v.push_back(rotulo(m, "A). Enajenación a Personas No relacionadas", 240, true));
        v.push_back(rotulo(m, "1.- Tributación sobre la Base de Renta Percibida", 540, true));
        v.push_back(rotulo(m, "2.- Tributación sobre la Base de Renta Devengada", 2340, true));
        // Row 3 has no fixed text and is skipped here. Rows 5 and 6 are bold because they open
        // parts B and C. The 30 added to the top sets the caption slightly lower than the upper
        // edge of its box.
        for (int k = 0; k < 7; ++k)
            if (kRotulosTipos[k]) v.push_back(rotulo(m, kRotulosTipos[k], kTopTipos[k] + 30, k >= 5));
        // Created empty but with an index, so that cambiarPestana can find it and set the caption
        // that applies at that moment.
        v.push_back(rotulo(m, "", kTopTipos[3] + 30, false, p.reliquidacion));
        v.push_back(rotulo(m, "Renta percibida en el ejercicio por enajenaciones en años anteriores",
                           kTopNueva + 30, false));
    }
    // Tab 4.
    const int m = marcoDe(14);
    v.push_back(rotulo(m, "Rentas solo afectas a IGC o IA", 240, true));
    v.push_back(rotulo(m, "M.V Enajenación de Vehículos a  relacionados", kTopOtras[0] + 30, false));
    v.push_back(rotulo(m, "Otras rentas afectas al régimen general", kTopOtras[1] + 30, false));
    v.push_back(rotulo(m, "Rentas afectas a IDPC e IGC o IA", 1380, true));
    v.push_back(rotulo(m, "M.V. en la venta de acciones y derechos sociales", kTopOtras[2] + 30, false));
    v.push_back(rotulo(m, "M.V Enajenación de Vehículos ", kTopOtras[3] + 30, false));
    v.push_back(rotulo(m, "Otras rentas afectas al régimen general", kTopOtras[4] + 30, false));
    return v;
}

// The number beside each tab is its frame, the same one marcoDe returns. This constant must stay
// below kPestanas: rotulos() walks that table, and globals of one source file are initialised in
// the order they are written.
const DeclaracionHoja kHoja = declararHojaVentas("Dbx282",
                                                 {
                                                     {"Ingreso Datos", 1},
                                                     {"Compensación de M.V.", 2},
                                                     {"P. Mineras y Derechos de agua", 3},
                                                     {"Bonos y demas titulos de deuda", 4},
                                                     {"Otras rentas", 5},
                                                 },
                                                 rotulos());

// Fixed notation without decimals: 1234567 is stored as "1234567", where the default format of
// QString::number would give "1.23457e+06".
QString entero(double v) { return QString::number(v, 'f', 0); }

}  // namespace worksheets::dbx282detail

namespace worksheets {

using namespace platform::forms;
namespace d282 = dbx282detail;

Dbx282::Dbx282(QWidget* owner) : HojaVentas(d282::kHoja, d282::kCajas, owner, TipoColumna::Monto, 1) {
    for (int i = 0; i <= 20; ++i) Text1(i)->setText(QStringLiteral("0"));
}

// Fills only the entry and compensation tabs. The result tabs wait until they are shown or the
// worksheet is saved.
void Dbx282::cargar() {
    tabs->seleccionar(0);
    CargaGrilla();
    CargaGrilla2();
    Calc();
}

void Dbx282::CargaGrilla() { cargarDecision(decision); }

// A received amount above the readjusted price is refused with its message and becomes "0".
void Dbx282::pasoFila(Grilla& g, int fila) {
    // The compensation grid is display-only and has nothing to recompute.
    if (&g != &ventas()) return;
    // Must come before the comparison, because it recalculates the readjusted price from the row's
    // current price, cost and date.
    pasoFilaVenta(g, fila);
    FlexGrid& gr = *g.GrPartic;
    // The limit is tested only when the received amount is the cell just edited. With a readjusted
    // price of 1050, a received amount of 1050 stays and 1051 is refused.
    if (g.estado.Fila != fila || g.estado.Columna != kColMontoPercibido) return;
    if (g.monto(fila, kColMontoPercibido) <= g.monto(fila, kColPrecioAct)) return;
    mensaje(QStringLiteral("El 'Monto Percibido' no puede ser mayor al 'Precio o Valor Enajenación Actualizado'"),
            platform::vbExclamation);
    gr.setTextMatrix(fila, kColMontoPercibido, QStringLiteral("0"));
}

// The rows and the decision in one save; a refused row or a failure stores nothing.
bool Dbx282::GrDbx282() {
    Grilla& g = ventas();
    // Both checks come before the transaction opens, so a refused row never starts one.
    if (!g.confirmarPendiente() || !g.validarFilas()) return false;
    return enUnaTransaccion([this, &g] { return g.guardarFilas() && guardarDecision(decision); });
}

void Dbx282::cambiarPestana() {
    const int t = tabs->actual();
    // Going back to the first tab neither saves nor recalculates.
    if (t < 1) return;
    // Tab 2 uses entry 0 and tab 3 entry 1; the other tabs have no reliquidation caption to set.
    const d282::PestanaTipos* p = t == 2 || t == 3 ? &d282::kPestanas[t - 2] : nullptr;
    if (p) Label1(p->reliquidacion)->setCaption(rotuloReliquidacion());
    // The save goes first because the compensation and the summaries read stored rows; in the
    // opposite order the tab would show the figures from before the last edits.
    GrDbx282();
    CargaGrilla2();
    if (t == 2) CargaPestana3();
    if (t == 3) CargaPestana4();
    if (t == 4) CargaPestana5();
}

void Dbx282::CargaPestana3() { cargarPestanaTipos(0); }
void Dbx282::CargaPestana4() { cargarPestanaTipos(1); }

void Dbx282::cargarPestanaTipos(int pestana) {
    const d282::PestanaTipos& p = d282::kPestanas[pestana];
    // Position 0 of the decision list is "Renta Percibida" whether or not the list also offers the
    // accrued basis.
    const bool percibida = CmbDTMV->ListIndex() == 0;
    const bool ia = gImpuestoAdicional || gMarcaCodigo68;
    // Only the text "NO" turns this off; an empty caption counts as applying.
    const bool aplica = Label1(4)->Caption().trimmed() != QLatin1String("NO");
    const ResumenTipos r = resumirTipos(conexionF22(), p.tipos, percibida, ia, aplica);
    const double idpc = gTipoContribuyente == 6 || gTipoContribuyente == 7 ? detalleOCero(p.idpc, 12) : 0;
    const double valores[6] = {r.percibido, r.diferido, r.total, r.devengadoIA, r.relacionados, idpc};
    // Offset 3 is left out because that box holds the typed reliquidation. On the bonds tab the
    // fourth value, devengadoIA, goes to box 7 + 4 = 11.
    const int cajasDe[6] = {0, 1, 2, 4, 5, 6};
    Cajas& c = *cajas();
    for (int k = 0; k < 6; ++k) c.escribir(p.primera + cajasDe[k], valores[k]);
    // The first tab shows its reliquidation as stored; the box reads it once.
    if (pestana == 0)
        Text1(p.primera + 3)->setText(TraerDetalle(QString::fromLatin1(p.reliq), d282::kGrupo));
    else
        c.escribir(p.primera + 3, detalleOCero(p.reliq, d282::kGrupo));
    c.escribir(p.nueva, detalleOCero(p.anterior, d282::kGrupo));
    // Stores the six calculated figures only; the typed details are read above and not rewritten.
    // The first failure returns false and ends the loop.
    enUnaTransaccion([&] {
        for (int k = 0; k < 6; ++k)
            if (!GuardarDetalle(QString::fromLatin1(p.claves[k]), d282::kGrupo, d282::entero(valores[k]), 1))
                return false;
        return true;
    });
}

// The line-55 figures of taxpayer types 6 and 7 copied; the five other incomes shown.
void Dbx282::CargaPestana5() {
    const bool copia = gTipoContribuyente == 6 || gTipoContribuyente == 7;
    const std::pair<const char*, const char*> copias[] = {
        {"DETL11P2R33", "ORC_MVEADS"}, {"DETL11P2R43", "ORC_MVEDV"}, {"DETL11P2R53", "ORC_ORFCH"}};
    // Runs before the boxes are read, since three of the five details shown below are written
    // here. For other taxpayer types "0" is stored, which replaces a figure left from an earlier
    // calculation.
    enUnaTransaccion([&] {
        for (const auto& [clave, origen] : copias)
            if (!GuardarDetalle(QString::fromLatin1(clave), d282::kGrupo,
                                copia ? d282::entero(detalleOCero(origen, 12)) : QStringLiteral("0"), 1))
                return false;
        return true;
    });
    const char* const muestra[] = {"DETL11P2R13", "DETL11P2R23", "DETL11P2R33", "DETL11P2R43", "DETL11P2R53"};
    // Boxes 14 to 18 in the order of the list; the first two are typed and the other three show
    // the copies.
    for (int k = 0; k < 5; ++k) cajas()->escribir(14 + k, detalleOCero(muestra[k], d282::kGrupo));
}

// Box 2 is the total of the perceived and deferred parts; the boxes are reformatted.
void Dbx282::Calc2() { totalizarCajas(14); }

bool Dbx282::GuardaDatosFinales() {
    // The deferred and total keys (DETL11P2RA2, DETL11P2RA3, DETL11P2RA22 and DETL11P2RA32) are
    // not in the list, so gain left for later years stays out of ORFCHILE. With 1000 in
    // DETL11P2RA1, 200 in DETL11P2RB1 and the other keys at zero the sum is 1200, whatever
    // DETL11P2RA2 holds.
    static const char* const kSumados[] = {
        "DETL11P2RA4",  "DETL11P2RA4New",  "DETL11P2RA1",  "DETL11P2RA5",  "DETL11P2RB1", "DETL11P2RC1",
        "DETL11P2RA12", "DETL11P2RA42",    "DETL11P2RA42New", "DETL11P2RA52", "DETL11P2RB12", "DETL11P2RC12",
        "DETL11P2R13",  "DETL11P2R23",     "DETL11P2R33",  "DETL11P2R43",  "DETL11P2R53",
    };
    double suma = 0;
    for (const char* k : kSumados) suma += detalleOCero(k, d282::kGrupo);
    return GuardarDetalle(QStringLiteral("ORFCHILE"), d282::kGrupo, d282::entero(suma), 1);
}

// Inside the save's transaction, after the rows: the decision, the result tabs, ORFCHILE and the
// sales results.
bool Dbx282::grabar() {
    if (!guardarDecision(decision)) return false;
    // The result tabs are recalculated even if the user never opened them, because the sum below
    // reads their stored details and would otherwise add figures from an earlier calculation.
    CargaGrilla2();
    CargaPestana3();
    CargaPestana4();
    CargaPestana5();
    if (!GuardaDatosFinales()) return false;
    CalcResultadoEnajenaciones();
    return true;
}

}  // namespace worksheets
