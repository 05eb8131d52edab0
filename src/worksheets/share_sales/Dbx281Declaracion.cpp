// The real-estate sales window's declaration: its tabs and sub-tabs, the decision lists, the result
// rows, the Box 2 tabs and the summary.
#include "worksheets/share_sales/Dbx281Declaracion.h"

#include "platform/forms/Colocar.h"
#include "worksheets/share_sales/HojaVentas.h"

namespace worksheets::dbx281detail {
using namespace platform::forms;

// Result rows: captions at the left, figures beside them.
constexpr int kTopResultados = 4920, kPaso = 330, kIzqValor = 3960, kAnchoValor = 1800;
// The captions end at 6240 + 7200 = 13440, leaving 120 before the boxes, the same gap as between
// the captions and figures on the left.
constexpr int kIzqDerecha = 6240, kAnchoDerecha = 7200, kIzqCajaDerecha = 13560;
// The summary's rows.
constexpr int kTopResumen = 240, kIzqResumen = 9600;

// A typed amount kept as a detail of kGrupo and saved when the box is left. The tab order follows
// the index, not the place in the list: box 3 gets 43 and box 4 gets 44.
Caja valor9(int indice, const char* detalle, int marco, Twips lugar) {
    return {.nombre = "Valor9",
            .indice = indice,
            .lugar = lugar,
            .tipo = TipoCaja::GuardaAlSalir,
            .destino = Destino::Detalle,
            .detalle = detalle,
            .grupo = kGrupo,
            .tabIndex = 40 + indice,
            .teclado = Teclado::Monto,
            .marco = marco};
}

// Rows count from 0, so row 7 lies at 240 + 7 * 330 = 2550.
int topResumen(int fila) { return kTopResumen + fila * kPaso; }

// Place and index differ: box 4 comes before box 3, and 5 to 7 do not exist. Code that receives a
// place must look up the index, as Dbx281::salirCaja does. Boxes 3 and 8 take rows 7 and 16 of the
// summary, the two rows with a caption of their own and no computed figure.
const DeclaracionCajas kCajas{{
    valor9(0, "DETL11CINR12", kMarco12, {kIzqValor, kTopResultados + 2 * kPaso, kAnchoValor, 285}),
    valor9(1, "DETL11IGCOIA12", kMarco12, {kIzqCajaDerecha, kTopResultados + kPaso, kAnchoValor, 285}),
    valor9(2, "DETL11IUS1012", kMarco12, {kIzqCajaDerecha, kTopResultados + 2 * kPaso, kAnchoValor, 285}),
    valor9(4, "DETL11IGCOIA22", kMarco22, {kIzqCajaDerecha, kTopResultados + kPaso, kAnchoValor, 285}),
    valor9(3, "DETL11RA4", kMarcoResumen, {kIzqResumen, topResumen(7), kAnchoValor, 285}),
    valor9(8, "DETL11RB4", kMarcoResumen, {kIzqResumen, topResumen(16), kAnchoValor, 285}),
}};

// Each line has its caption, then the keys added up for group 11 and those for group 12. The
// position is also the index of the Valor13 or Valor23 label, so lines may not be moved without
// moving their figures. A null caption marks the line whose text depends on the group. Some keys
// count in two lines: DETL11IGCOIA12 enters both the gain of its line and the income from earlier
// years.
const LineaRecuadro kRecuadro[kLineasRecuadro] = {
    {"Precio de Enajenaciones", {"DETL11PEN13"}, {"DETL11PEN23"}},
    {"Costo de Adquisición", {"DETL11CDA13"}, {"DETL11CDA23"}},
    {"Mejoras", {"DETL11MEJ13"}, {"DETL11MEJ23"}},
    {"Mayor o menor Valor", {"DETL11MMV13"}, {"DETL11MMV23"}},
    {"INR 8.000 UF o saldo ejercicio anterior", {"DETL118UF13"}, {"DETL118UF23"}},
    {"Mayor Valor afecto a Impuesto", {"DETL11MVAI13"}, {"DETL11MVAI23"}},
    {"Saldo INR años siguientes", {"DETL11SINSS13"}, {"DETL11SINSS23"}},
    {"Renta Percibida", {"DETL11RP13"}, {"DETL11RP23"}},
    {"Saldo renta devengada pendiente de tributar", {"DETL11SRDPT13"}, {"DETL11SRDPT23"}},
    {nullptr, {"DETL11MVA13", "DETL11IGCOIA12"}, {"DETL11MVA23"}},
    {"MV afecto a IGC reliquidado", {"DETL11MVAIGC13"}, {"DETL11MVAIGC23"}},
    {"MV afecto a IUS 10%", {"DETL11MVIUS13", "DETL11IUS1012"}, {"DETL11MVIUS23"}},
    {"Renta Percibida por enajenaciones en años anteriores", {"DETL11IGCOIA12", "DETL11IUS1012"},
     {"DETL11IGCOIA22"}},
};

Etiqueta rotulo(int marco, const char* texto, Twips lugar, bool negrita = false) {
    return {.caption = texto, .lugar = lugar, .negrita = negrita, .marco = marco};
}

// A figure the window works out, "0" until computed.
Etiqueta figura0(int marco, const char* nombre, int indice, Twips lugar) {
    // The name and index are how Dbx281 finds the label for its arrays, so both must agree with
    // the sizes declared there.
    return {.nombre = nombre,
            .caption = "0",
            .lugar = lugar,
            .alineacion = vbRightJustify,
            .indice = indice,
            .borde = true,
            .marco = marco};
}

// Rows are counted as in lugarRotulo and lugarDerecha, so the same number puts a caption and its
// figure side by side.
Twips lugarValor(int fila) { return {kIzqValor, kTopResultados + fila * kPaso, kAnchoValor, 285}; }
// The caption sits 30 below the top of its figure, to line up with text inside a border. Row -1 is
// valid and gives the heading above the first result: 4920 - 330 + 30 = 4620.
Twips lugarRotulo(int fila, int ancho = 3600) {
    return {240, kTopResultados + fila * kPaso + 30, ancho, 255};
}
Twips lugarDerecha(int fila) { return {kIzqDerecha, kTopResultados + fila * kPaso + 30, kAnchoDerecha, 255}; }

// Builds the tab strips first and then appends labels, lists and buttons to their frames. The
// three inner strips are placed in the frames of the first three main tabs; the fourth main tab,
// the summary, has none. The closing button is captioned "Aceptar" and its role saves on the way
// out.
DeclaracionHoja declaracion() {
    DeclaracionHoja d{
        .nombre = "Dbx281",
        .caption = " Enajenaciones establecidas en la letra b) del n°8 del art. 17 de la LIR",
        .lugar = {0, 0, 19200, 9660},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .botones = {{"Cancel", "Aceptar", {17520, 8700, 1215, 375}, RolBoton::CancelarGuarda}},
        .pestanas =
            {
                {.nombre = "SSTab1",
                 .lugar = {120, 480, 18960, 8100},
                 .pestanas = {{"Con no relacionados ", kMarco1},
                              {"Con no relacionados antes de 1 o 4 años según Ley.", kMarco2},
                              {"Con relacionados ", kMarco3},
                              {"Resumen", kMarcoResumen}},
                 .lugarMarcos = {120, 420, 18720, 7560}},
                {.nombre = "SSTab2",
                 .lugar = {60, 60, 18600, 7440},
                 .pestanas = {{"1.1 Ingreso datos ", kMarco11},
                              {"1.2 Compensación ", kMarco12},
                              {"1.3 Recuadro n° 2", kMarco13}},
                 .lugarMarcos = {60, 420, 18480, 6960},
                 .nombreMarcos = "Frame2",
                 .marco = kMarco1},
                {.nombre = "SSTab3",
                 .lugar = {60, 60, 18600, 7440},
                 .pestanas = {{"2.1 Ingreso datos ", kMarco21},
                              {"2.2 Compensación ", kMarco22},
                              {"2.3 Recuadro n° 2", kMarco23}},
                 .lugarMarcos = {60, 420, 18480, 6960},
                 .nombreMarcos = "Frame3",
                 .marco = kMarco2},
                {.nombre = "SSTab4",
                 .lugar = {60, 60, 18600, 7440},
                 .pestanas = {{"Ingreso datos ", kMarco31}, {"Compensación ", kMarco32}},
                 .lugarMarcos = {60, 420, 18480, 6960},
                 .nombreMarcos = "Frame4",
                 .marco = kMarco3},
            },
    };
    std::vector<Etiqueta>& e = d.etiquetas;
    // Only the three entry tabs get this caption, below their grids.
    for (int m : {kMarco11, kMarco21, kMarco31}) e.push_back(rotulo(m, "TOTAL", {240, 4260, 900, 255}, true));
    // Decision lists and notes on the entry and compensation tabs of groups 11 and 12, and "Grabar".
    for (int l = 0; l < 4; ++l) {
        // The list takes the frame of the grid with the same number, which fixes the meaning of
        // its index: 0 and 1 are the entry and compensation tabs of group 11, 2 and 3 those of
        // group 12. Group 13 gets no list.
        const int m = kMarcoGrilla[l];
        // On a compensation tab the list goes higher, because the results start below it: 4140 +
        // 315 = 4455, above the heading at 4620.
        const int top = l % 2 == 0 ? 5100 : 4140;
        e.push_back(rotulo(m, "Decisión Tributación Mayor Valor", {240, top + 30, 3120, 255}, true));
        d.elecciones.push_back({.nombre = "CmbDTMV",
                                .tipo = TipoEleccion::Combo,
                                .lugar = {3480, top, 2700, 315},
                                .caption = "Seleccione",
                                .indice = l,
                                .marco = m});
        // The note shares the list's index and starts hidden; Dbx281::mostrarNotas shows it when
        // the accrued basis is chosen.
        e.push_back(
            {.nombre = "LblMsg",
             .caption = l < 2 ? "El cliente que sea contribuyente de IGC, deberá hacer el cálculo según las "
                                "instrucciones de la L24"
                              : "El cliente que sea contribuyente de IGC, deberá hacer el cálculo según las "
                                "instrucciones de la L23",
             .lugar = {6480, top + 30, 9000, 255},
             .indice = l,
             .marco = m,
             .visible = false});
    }
    // The position is the button's index in CmdGrabar_Click: 2 is the entry tab of group 12 and 3
    // that of group 13, so it matches neither the grid nor the list numbers.
    const int kMarcoGrabar[4] = {kMarco11, kMarco12, kMarco21, kMarco31};
    // Made after the lists: they follow them in the tab order.
    for (int b = 0; b < 4; ++b)
        d.botones.push_back(botonZK("CmdGrabar", "Grabar", {16800, b == 1 ? 4110 : 5070, 1215, 375}, 0, b,
                                    kMarcoGrabar[b], tabTrasLoHecho(1)));
    // Tab 1.2: the group's results beside the typed boxes; Valor12(1) and (2) share one place: the
    // taxable gain never below 0 is the one shown.
    e.push_back(rotulo(kMarco12, "Resumen", lugarRotulo(-1, 3000), true));
    const char* const kResultados12[] = {"Mayor Valor Compensado", "M.V. afecto  a Impuesto", "Cuota INR 8000 UF",
                                         "M.V. afecto percibido", "M.V.  Pendiente tributación"};
    for (int k = 0; k < 5; ++k) e.push_back(rotulo(kMarco12, kResultados12[k], lugarRotulo(k)));
    // Row 2 is left out because the typed quota box stands there. Labels 1 and 2 both get row 1,
    // and label 1 stays hidden, though the window still writes the gain less the quota into it.
    const int kFilaValor12[5] = {0, 1, 1, 3, 4};
    for (int k = 0; k < 5; ++k) {
        e.push_back(figura0(kMarco12, "Valor12", k, lugarValor(kFilaValor12[k])));
        e.back().visible = k != 1;
    }
    e.push_back(rotulo(kMarco12,
                       "Renta percibida en el año por enajenaciones de años anteriores afectas a IGC o IA",
                       lugarDerecha(1)));
    e.push_back(rotulo(kMarco12,
                       "Renta percibida en el año por enajenaciones de años anteriores afectas a IUS 10%",
                       lugarDerecha(2)));
    // Tab 2.2.
    e.push_back(rotulo(kMarco22, "Resumen", lugarRotulo(-1, 3000), true));
    const char* const kResultados22[] = {"Mayor Valor Compensado", "M.V. afecto percibido",
                                         "M.V.  Pendiente tributación"};
    // No quota row here, so the label's index and its row are the same.
    for (int k = 0; k < 3; ++k) {
        e.push_back(rotulo(kMarco22, kResultados22[k], lugarRotulo(k)));
        e.push_back(figura0(kMarco22, "Valor22", k, lugarValor(k)));
    }
    e.push_back(rotulo(kMarco22,
                       "Renta percibida en el año por enajenaciones de años anteriores afectas a IGC o IA",
                       lugarDerecha(1)));
    // The Box 2 tabs.
    for (int k = 0; k < 2; ++k) {
        const int m = k == 0 ? kMarco13 : kMarco23;
        e.push_back(rotulo(m, "Recuadro n° 2 F22 por enajenaciones con no relacionados",
                           {240, 240, 9000, 255}, true));
        for (int i = 0; i < 13; ++i) {
            const char* cap = kRecuadro[i].caption ? kRecuadro[i].caption
                              : k == 0             ? "M.V afecto a la L10"
                                                   : "M.V afecto a la L11";
            // The last of the 13 lines lies at 660 + 12 * 330 = 4620.
            const int top = 660 + i * kPaso;
            e.push_back(rotulo(m, cap, {240, top + 30, 6000, 255}));
            e.push_back(figura0(m, k == 0 ? "Valor13" : "Valor23", i, {6360, top, kAnchoValor, 285}));
        }
    }
    // The summary.
    const int r = kMarcoResumen;
    // Adds a summary line: its caption, an optional sign before the amount and the computed
    // figure. With no sign given, that label is left out.
    const auto linea = [&e](int fila, const char* cap, int indice, const char* signo = nullptr) {
        e.push_back(rotulo(r, cap, {600, topResumen(fila) + 30, 8700, 255}));
        if (signo) e.push_back(rotulo(r, signo, {9360, topResumen(fila) + 30, 200, 255}));
        e.push_back(figura0(r, "Valor", indice, {kIzqResumen, topResumen(fila), 1800, 285}));
    };
    for (int b = 0; b < 2; ++b) {
        // Both blocks have the same shape, nine rows and five figures apart. In block B, row 9 + 2
        // = 11 shows Valor(5) and row 9 + 8 = 17 shows Valor(9).
        const int f0 = b * 9;
        const int v0 = b * 5;
        e.push_back(rotulo(r,
                           b == 0 ? "A) Enajenación a Personas No relacionadas despues de 1 o 4 años"
                                  : "B) Enajenación a Personas No relacionadas antes de 1 o 4 años",
                           {240, topResumen(f0) + 30, 9000, 255}, true));
        e.push_back(rotulo(r, "1.-Tributación sobre la Base de Renta Percibida ",
                           {360, topResumen(f0 + 1) + 30, 8000, 255}, true));
        linea(f0 + 2, "Parte del M.V. compensado percibido ", v0, "+");
        linea(f0 + 3, "Saldo de Renta Devengada a declarar en los ejercicios siguientes", v0 + 1, "+");
        linea(f0 + 4, "Total Mayor Valor Compensado ", v0 + 2, "=");
        linea(f0 + 5, "Renta percibida por enajenaciones de años anteriores", v0 + 3);
        e.push_back(rotulo(r, "2.-Tributación sobre la Base de Renta Devengada",
                           {360, topResumen(f0 + 6) + 30, 8000, 255}, true));
        // The caption is empty because it names a year; Dbx281 sets it on loading and again when
        // the summary is opened. The row's amount is the typed box 3 or 8 of kCajas.
        e.push_back({.nombre = b == 0 ? "Label9" : "Label17",
                     .caption = "",
                     .lugar = {600, topResumen(f0 + 7) + 30, 8700, 255},
                     .marco = r});
        linea(f0 + 8, "Renta devengada  por Enajenaciones efectuadas por contribuyentes de IA", v0 + 4);
    }
    // Block C and D beside the others.
    const auto lineaDerecha = [&e](int fila, const char* cap, int indice) {
        // These start at 11700, to the right of the figures of blocks A and B, which end at 9600 +
        // 1800 = 11400, so they can share the same rows.
        e.push_back(rotulo(r, cap, {11700, topResumen(fila) + 30, 4800, 255}, true));
        e.push_back(figura0(r, "Valor", indice, {16560, topResumen(fila), 1800, 285}));
    };
    // Indexes 10 and 11 follow the ten figures of blocks A and B and complete the twelve of Valor.
    lineaDerecha(0, "C) Enajenación a Personas Relacionadas", 10);
    lineaDerecha(2, "D) Enajenación de Bienes afectos a IDPC e IGC o IA", 11);
    return d;
}

// Built once, when the program's static data is set up, and defined last so that the tables above
// in this unit come before it.
const DeclaracionHoja kHoja = declaracion();

}  // namespace worksheets::dbx281detail
