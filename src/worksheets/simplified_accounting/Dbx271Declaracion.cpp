// The rentals window's declaration: its boxes tab by tab, its captions, its tabs and its grid.
#include <QByteArray>
#include <algorithm>
#include <string>

#include "store/Global.h"
#include "worksheets/simplified_accounting/Dbx271.h"
#include "worksheets/simplified_accounting/Dbx271Declaracion.h"

namespace worksheets::dbx271detail {
using enum TipoColumna;

// Default left edge and width that fila() gives to tabs with a single amount column; kAlto is the
// height of every amount box, those of the matrix included.
constexpr int kIzqCaja = 6240, kAnchoCaja = 1695, kAlto = 285;
// The foreign-source matrix: column c of row r is box 14 + 5 r + c.
constexpr int kIzqMatriz = 3600, kPasoMatriz = 1560, kAnchoMatriz = 1500;
// Boxes and row captions of the matrix are both placed from these two values, so they move
// together: row 4 has its boxes at 1020 + 4 * 360 = 2460 and its caption 30 lower.
constexpr int kTopMatriz = 1020, kPasoFila = 360;
// The summary's credit grid: five columns from the nominal remainder to the next year's.
constexpr int kIzqCreditos = 4680, kPasoCreditos = 1560, kAnchoCreditos = 1500;

// The header declares this and the other shared constants extern. Without that declaration a const
// at namespace scope would stay private to this unit, and the window's own steps could not link to
// it.
const QString kIdu = QStringLiteral("49");
const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::Contador};
// Only MONCREDI, MONCREDISD and MONIPE are also named by columns in declaracionGrilla(). The other
// fields have no column bound to them there, so the values to store have to be lined up with this
// list by position.
const QStringList kCampos = {QStringLiteral("CODIGOF22"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                             QStringLiteral("RENTAC"),    QStringLiteral("MONCREDI"), QStringLiteral("MONCREDISD"),
                             QStringLiteral("MONIPE"),    QStringLiteral("NUMEROL")};
// Both sets share the table, the IDU and the item number and differ just in TIPOPROP, so a row's
// kind must be known before its instalments can be found.
const FilasHijas kCuotasAgri{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "AGRI"}}};
const FilasHijas kCuotasNoAgri{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "NOAG"}}};

// A box of tab `p`: typed (with its detail), computed (with or without one), or opening the
// instalments dialog.
enum class Clase { Tipeada, Calculada, Cuotas };
// One entry of the table built by definiciones(), which caja() turns into the framework's
// declaration. Without a detalle the box gets no destination here; a hidden box is still declared,
// with its detail if it has one.
struct DefCaja {
    int n;
    Pestana p;
    Twips lugar;
    Clase clase;
    const char* detalle = nullptr;
    bool visible = true;
};

// The tab order follows the box number, and the frame is the tab's enum value plus one: box 14 of
// kRFE (2) goes to frame 3.
Caja caja(const DefCaja& d) {
    Caja c{.nombre = "Text1", .indice = d.n, .lugar = d.lugar, .tipo = TipoCaja::Monto, .tabIndex = d.n,
           .visible = d.visible, .marco = d.p + 1};
    if (d.detalle) {
        c.destino = Destino::Detalle;
        c.detalle = d.detalle;
        c.grupo = kGrupo;
    }
    // Every box starts as TipoCaja::Monto. A typed box keeps that type and gains its keyboard
    // settings, while the other two classes replace it.
    switch (d.clase) {
        case Clase::Tipeada:
            c.teclado = Teclado::Monto;
            c.retrocesoAvanza = true;
            break;
        case Clase::Calculada:
            c.tipo = TipoCaja::Calculada;
            break;
        case Clase::Cuotas:
            c.tipo = TipoCaja::Apertura;
            c.hija = "Dbx010";
            break;
    }
    return c;
}

// Takes the top first, although Twips begins with the left edge, so that callers of one-column
// tabs can pass the top alone.
Twips fila(int top, int left = kIzqCaja, int ancho = kAnchoCaja) { return {left, top, ancho, kAlto}; }

// Read as [row][column], the last column being the row's total. The base and IDPC rows of the
// matrix have no names here, hence the r < 4 test before the lookup.
const char* const kDetRFE[4][5] = {
    {"RFE_RMV_ROD", "RFE_RMV_RP", "RFE_RMV_MVE", "RFE_RMV_ORE", "RFE_RMV_TOTAL"},
    {"RFE_GA_ROD", "RFE_GA_RP", "RFE_GA_MVE", "RFE_GA_ORE", "RFE_GA_TOTAL"},
    {"RFE_CTDIDPC_ROD", "RFE_CTDIDPC_RP", "RFE_CTDIDPC_MVE", "RFE_CTDIDPC_ORE", "RFE_CTDIDPC_TOTAL"},
    {"RFE_CTDIGC_ROD", "RFE_CTDIGC_RP", "RFE_CTDIGC_MVE", "RFE_CTDIGC_ORE", "RFE_CTDIGC_TOTAL"},
};
const char* const kDetORC[] = {"ORC_MVEBRSCH", "ORC_MVEADS", "ORC_MVEPMDA", "ORC_MVEBYDTD",
                            "ORC_MVEDV",    "ORC_ORFCH",  "ORC_RP",      "ORC_RN"};

// The blocks below number the boxes 0 to 94 with no gap and no repeat, which gives the 95 of
// Dbx271::kCajas. A new box has to keep that run and raise the count, since the computations
// address boxes by number.
std::vector<DefCaja> definiciones() {
    std::vector<DefCaja> v;
    using C = Clase;
    // Rentals: the four results under the grid.
    for (int k = 0; k < 4; ++k) v.push_back({k, kArriendos, fila(4200 + 360 * k), C::Calculada});
    // DS 344 and DL 701.
    const int topDS[] = {480, 840, 1200, 1680, 2040, 2400, 2880, 3240, 3600, 3960};
    // Holds names for boxes 4 to 9 alone; box 6, the base, has none. The k < 6 test below keeps
    // boxes 10 to 13 from reading past the end.
    const char* const detDS[] = {"DS344IASA", "DS344EYR", nullptr, "DS344CANT", "DS344CAÑO", "DS344CENTRE"};
    for (int k = 0; k < 10; ++k) {
        const int n = 4 + k;
        // Boxes 4 and 5 are typed, 7 to 9 open the instalments dialog, and 6 and 10 to 13 are
        // computed.
        const C clase = n == 4 || n == 5 ? C::Tipeada : n >= 7 && n <= 9 ? C::Cuotas : C::Calculada;
        v.push_back({n, kDS344, fila(topDS[k]), clase, k < 6 ? detDS[k] : nullptr});
    }
    // Foreign-source income: four typed rows with their totals, the bases and the IDPC.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            // Typed cells are the first four rows without their total column. Row 2, column 3 is
            // box 14 + 10 + 3 = 27, typed; its neighbour 28 is the computed total, which still has
            // a detail; boxes 34 to 43 have none.
            const bool tipeada = r < 4 && c < 4;
            v.push_back({14 + 5 * r + c, kRFE,
                         {kIzqMatriz + c * kPasoMatriz, kTopMatriz + r * kPasoFila, kAnchoMatriz, kAlto},
                         tipeada ? C::Tipeada : C::Calculada, r < 4 ? kDetRFE[r][c] : nullptr});
        }
    // Other Chilean income.
    for (int k = 0; k < 8; ++k) {
        // The first six boxes run from 480 to 2130. The last two restart at 2850, which leaves
        // room for the bold heading at 2490.
        const int top = k < 6 ? 480 + 330 * k : 2850 + 330 * (k - 6);
        v.push_back({44 + k, kORC, fila(top), C::Tipeada, kDetORC[k]});
    }
    // Shares its line with box 53: it starts at 4320 and ends at 6015, short of 6240. That is why
    // the caption of this line is narrowed to 3800.
    v.push_back({52, kORC, fila(3510, 4320), C::Calculada, "ORC_BIIDPC"});
    v.push_back({53, kORC, fila(3510), C::Calculada, "ORC_MAXBIIDPC"});
    v.push_back({54, kORC, fila(3960), C::Tipeada, "ORC_MARS01112001"});
    v.push_back({55, kORC, fila(4440), C::Calculada});
    v.push_back({56, kORC, fila(4800), C::Calculada});
    // The summary: the bases, the IDPC, then the credit grid row by row.
    const std::pair<int, const char*> bases[] = {{57, "DET_ARRIENDO"}, {58, "DET_RFE"},         {59, "DET_DS344DL701"},
                                                 {60, "DET_ORC"},      {61, "DET_BASEIMPIDPC"}, {62, "DET_IDPC25"}};
    // The step from 1020 to 1680 leaves the line at 1350 free for box 94, declared at the end.
    const int topBase[] = {360, 690, 1020, 1680, 2010, 2340};
    for (int k = 0; k < 6; ++k)
        v.push_back({bases[k].first, kResumen, fila(topBase[k], kIzqCreditos, kAnchoCreditos), C::Calculada,
                     bases[k].second});
    // Rows: property tax, donations, art. 41 A, code 387 (hidden), totals; columns nominal,
    // readjusted, generated, used, next year.
    const int topCred[] = {3300, 3630, 3960, 5460, 4290};
    // Details exist for the typed cells and the used credits, plus the nominal remainder of the
    // hidden row. DET_CPC_CU, box 66, is also read by Dbx273 as its own credit without refund.
    const char* const detCred[5][5] = {
        {nullptr, nullptr, nullptr, "DET_CPC_CU", nullptr},
        {"DET_CDU_RAAN", nullptr, "DET_CDU_CGA", "DET_CDU_CU", nullptr},
        {"DET_CIPE841_RAAN", nullptr, nullptr, "DET_CIPE841_CU", nullptr},
        {"DET_CIPE387_RAAN", nullptr, nullptr, "DET_CIPE387_CU", nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Each row takes five numbers: the donations start at 68 and art. 41 A at 73. The
            // typed cells are the nominal remainder of both and, in box 70, the donations credit
            // generated in the year. The hidden row, boxes 78 to 82, stands at 5460, so the totals
            // can follow art. 41 A directly.
            const int n = 63 + 5 * r + c;
            const bool tipeada = n == 68 || n == 70 || n == 73;
            v.push_back({n, kResumen, fila(topCred[r], kIzqCreditos + c * kPasoCreditos, kAnchoCreditos),
                         tipeada ? C::Tipeada : C::Calculada, detCred[r][c], r != 3});
        }
    v.push_back({88, kResumen, fila(4800, kIzqCreditos + 4 * kPasoCreditos, kAnchoCreditos), C::Calculada});
    // Simplified accounting and sales of currencies and digital assets.
    const char* const detCS[] = {"CONTABSIMPLI", "VENTASMONEDASEXT", "VENTASARCHIVDIG", "CSBASEAIDPC", "CSIDPC25"};
    const int topCS[] = {480, 840, 1200, 1680, 2040};
    // Boxes 89 to 91 are typed, 92 and 93 computed. The detail of box 93, CSIDPC25, is an input of
    // Dbx273::Calc().
    for (int k = 0; k < 5; ++k)
        v.push_back({89 + k, kCSimplificada, fila(topCS[k]), k < 3 ? C::Tipeada : C::Calculada, detCS[k]});
    // Belongs to the summary although its number follows the simplified accounting boxes; it fills
    // the line left free at 1350.
    v.push_back({94, kResumen, fila(1350, kIzqCreditos, kAnchoCreditos), C::Calculada, "DET_CSIMPLIYVTA"});
    return v;
}

// The declaration list, not the count of the same name in Dbx271. Sorting makes a box's position
// in the list equal its number, whatever the order of the blocks in definiciones(), as long as the
// numbers run from 0 without gaps.
const DeclaracionCajas kCajas = [] {
    std::vector<DefCaja> v = definiciones();
    std::sort(v.begin(), v.end(), [](const DefCaja& a, const DefCaja& b) { return a.n < b.n; });
    DeclaracionCajas d;
    for (const DefCaja& c : v) d.cajas.push_back(caja(c));
    return d;
}();

// The captions of each tab: text and place on the tab's frame.
struct Rotulo {
    Pestana p;
    const char* texto;
    Twips lugar;
    bool negrita = false;
    bool ajustado = false;
    int alineacion = platform::forms::vbLeftJustify;
};

// Takes the top of the box the caption belongs to. Starting 30 lower with a height of 255, the
// caption ends level with the box, which is 285 high.
Twips izq(int top, int ancho = 5700) { return {360, top + 30, ancho, 255}; }

// The order matters: declaracion() numbers these captions as it meets them, so one inserted in the
// middle shifts the Label2 index of those after it.
std::vector<Rotulo> rotulos() {
    using platform::forms::vbCenter;
    std::vector<Rotulo> v = {
        {kArriendos, "TOTALES", {360, 3660, 1500, 255}, true},
        {kArriendos, "Renta afecta a IDPC", izq(4200)},
        {kArriendos, "IDPC 25%", izq(4560)},
        {kArriendos, "Crédito por Contribuciones", izq(4920)},
        {kArriendos, "IDPC a Pagar", izq(5280)},
        {kDS344, "Ingresos anuales, sin actualizar", izq(480)},
        {kDS344, "Egresos y rebajas", izq(840)},
        {kDS344, "Base Imponible de IDPC", izq(1200)},
        {kDS344, "Renta afecta a IDPC", izq(2880)},
        {kDS344, "IDPC 25%", izq(3240)},
        {kDS344, "Crédito por Contribuciones", izq(3600)},
        {kDS344, "IDPC a Pagar", izq(3960)},
        {kCSimplificada, "Contabilidad Simplificada", izq(480)},
        {kCSimplificada, "Venta de Monedas Extranjeras", izq(840)},
        {kCSimplificada, "Venta de Activos Digitales  o Virtuales (Ej Criptomonedas)", izq(1200)},
        {kCSimplificada, "Base afecta a IDPC", izq(1680)},
        {kCSimplificada, "IDPC 25%", izq(2040)},
        {kORC, "Mayor Valor Enajenación de bienes Raices situados en Chile", izq(480)},
        {kORC, "Mayor Valor Enajenación de Acciones y Derechos Sociales", izq(810)},
        {kORC, "Mayor Valor Enajenación de pertenencias mineras y derechos de Agua", izq(1140)},
        {kORC, "Mayor Valor por Enajenación de bonos y demas titulos de deuda", izq(1470)},
        {kORC, "Mayor Valor por Enajenación de Vehículos ", izq(1800)},
        {kORC, "Otras Rentas de fuente chilena afectas al régimen general", izq(2130)},
        {kORC, "Rentas de Otros Capitales Mobiliarios afectos a IDPC e IGC o IA", izq(2490), true},
        {kORC, "Rentabilidad Positiva", izq(2850)},
        {kORC, "Rentabilidad Negativa", izq(3180)},
        {kORC, "Base Imponible IDPC", izq(3510, 3800)},
        {kORC, "Monto afecto por Rescate de Seguros dotales contratados desde 01.11.2001", izq(3960)},
        {kORC, "Base Imponible de IDPC", izq(4440), true},
        {kORC, "IDPC 25%", izq(4800), true},
        {kResumen, "Arriendos de Bienes Raices", izq(360, 4200)},
        {kResumen, "Rentas de Fuente Extranjera", izq(690, 4200)},
        {kResumen, "DS 344 y DL 701", izq(1020, 4200)},
        {kResumen, "C. Simplificada y vta de monedas y criptomonedas", izq(1350, 4200)},
        {kResumen, "Otras Rentas chilenas", izq(1680, 4200)},
        {kResumen, "Base Imponible de IDPC", izq(2010, 4200), true},
        {kResumen, "IDPC 25%", izq(2340, 4200), true},
        {kResumen, "Créditos contra IDPC", {360, 2760, 4200, 255}, true},
        {kResumen, "Crédito por Contribuciones", izq(3300, 4200)},
        {kResumen, "Crédito por Donaciones a Univ. e Inst. Profesionales", izq(3630, 4200)},
        {kResumen, "Crédito por IPE, Art 41 A", izq(3960, 4200)},
        {kResumen, "TOTAL   ", izq(4290, 4200), true},
        {kResumen, "Impuesto de Primera a Pagar", {kIzqCreditos + 2 * kPasoCreditos, 4830, 2700, 255}, true},
    };
    const char* const filasRFE[] = {"Renta o Mayor Valor según corresponda", "Gastos asociados",
                                    "CTD imputable a IDPC", "CTD imputable contra IGC o IA",
                                    "Base Imponible de IDPC", "IDPC 25%"};
    for (int r = 0; r < 6; ++r) v.push_back({kRFE, filasRFE[r], {240, kTopMatriz + r * kPasoFila + 30, 3300, 255}});
    const char* const columnasRFE[] = {"Retiros o dividendos", "Rentas Pasivas",
                                       "Mayor Valor por Enaj Bs Raiz en el exterior",
                                       "Otras Rentas Externas (Ej venta acciones,etc)", "Total"};
    // The column titles wrap within 660 from 300, ending at 960, just above the first matrix row
    // at 1020.
    for (int c = 0; c < 5; ++c)
        v.push_back({kRFE, columnasRFE[c], {kIzqMatriz + c * kPasoMatriz, 300, kAnchoMatriz, 660}, false, true, vbCenter});
    const char* const columnasCred[] = {"Remanente año anterior nominal", "Remanente año anterior actualizado",
                                        "Crédito generado en el año", "Crédito utilizado", "Remanente año siguiente"};
    // These titles end at 2700 + 540 = 3240, above the first credit row at 3300.
    for (int c = 0; c < 5; ++c)
        v.push_back({kResumen, columnasCred[c], {kIzqCreditos + c * kPasoCreditos, 2700, kAnchoCreditos, 540}, false,
                     true, vbCenter});
    return v;
}

// Indexed by Pestana, as is kMarcos below; a reordered enum needs both arrays reordered with it.
const char* const kTabs[] = {"Arriendos de Bienes Raices",  "DS 344 y DL 701",
                             "Rentas de Fuente Extranjera", "C. Simplificada y vta monedas",
                             "Otras Rentas chilenas",       "Resumen de Linea"};
const char* const kMarcos[] = {
    "Arrendamiento, subarrendamiento, usufructo u otra forma de cesión o uso temporal de bienes raíces agrícolas y "
    "no agrícolas",
    "Explotación de Predios Agrícolas según D.S. 344 de 2004  y DL 701 con anterioridad al 16.05.1998",
    "Rentas de Fuente Extranjera",
    nullptr,
    "Tipo de Rentas:",
    "Detalle",
};

DeclaracionHoja declaracion() {
    DeclaracionHoja d{
        .nombre = "Dbx271",
        .caption =
            "Impuesto de Primera Categoría sobre rentas efectivas determinadas sin contabilidad completa.",
        .lugar = {0, 0, 13440, 7920},
        .colocacion = Colocacion::CentrarModo0,
        .botones = {{"Ok", "Grabar", {6120, 7140, 1215, 375}, RolBoton::AceptarGuarda}},
        .pestanas = {{.nombre = "SSTab1",
                      .lugar = {120, 120, 13200, 6900},
                      .lugarMarcos = {120, 420, 12960, 6360}}},
    };
    // The frame number i + 1 has to agree with the marco that caja() and the captions compute as p
    // + 1, or boxes would land on another tab.
    for (int i = 0; i < kPestanas; ++i) d.pestanas[0].pestanas.push_back({kTabs[i], i + 1, kMarcos[i]});
    // Label2(0) is "TOTALES", (8) to (10) the contribution years (captioned at load); the other
    // captions follow them.
    int indice = 11;
    // The text is compared whole, so "TOTAL   " in the summary does not match "TOTALES" and takes
    // a running number. The counter advances just for captions that use it: the one after
    // "TOTALES" gets 11.
    for (const Rotulo& r : rotulos())
        d.etiquetas.push_back({.nombre = "Label2",
                               .caption = r.texto,
                               .lugar = r.lugar,
                               .ajustada = r.ajustado,
                               .negrita = r.negrita,
                               .alineacion = r.alineacion,
                               .indice = QByteArray(r.texto) == "TOTALES" ? 0 : indice++,
                               .marco = r.p + 1});
    // These stand beside boxes 7 to 9 at 1680, 2040 and 2400, with an index one higher than their
    // box: Label2(8) goes with Text1(7).
    for (int k = 0; k < 3; ++k)
        d.etiquetas.push_back(
            {.nombre = "Label2", .lugar = izq(1680 + 360 * k), .indice = 8 + k, .marco = kDS344 + 1});
    return d;
}

const DeclaracionHoja kHoja = declaracion();


// Reads the tax year at the moment of the call: with gAnioTributario at 2024, anio(-1) gives
// "2023".
std::string anio(int delta) { return std::to_string(gAnioTributario + delta); }

}  // namespace worksheets::dbx271detail

namespace worksheets {

namespace d271 = dbx271detail;

const DeclaracionGrilla& Dbx271::declaracionGrilla() {
    // Built on the first call, so gAnioTributario must hold its value by then; a later change of
    // year does not alter the titles. The strings are static because the columns take their
    // c_str() pointers, which would dangle if the strings were locals.
    static const std::string pagadas = "Pagadas en el " + d271::anio(-1) + " (V. Actualizados)";
    static const std::string t4 = pagadas + "|De periodos ant.";
    static const std::string t5 = pagadas + "|Del año " + d271::anio(-1);
    // For tax year 2024 this reads "2023 pagadas entre 01/2024 y 04/2024".
    static const std::string t6 = d271::anio(-1) + " pagadas entre 01/" + d271::anio(0) + " y 04/" + d271::anio(0);
    static const DeclaracionGrilla g = [] {
        using enum TipoColumna;
        DeclaracionGrilla d;
        const char* const kRentaTitulo = "Renta según contrato (Montos actualizados)";
        // Positions must match kTipo (1) to kRelacionados (7) in the header, with the hidden item
        // number at 0. The three Dbx010 columns open the same dialog as boxes 7 to 9.
        d.columnas = {
            {"", "", 0, NumItemOculto},
            {"Tipo", "Tipo", 1500, Lista},
            {"ROL", "ROL", 1035, Texto, nullptr, 20},
            {kRentaTitulo, kRentaTitulo, 1550, Monto, nullptr, 0, true},
            {"Contribuciones", t4.c_str(), 1550, AbreHija, "MONCREDI", 0, true, "Dbx010"},
            {"Contribuciones", t5.c_str(), 1550, AbreHija, "MONCREDISD", 0, true, "Dbx010"},
            {t6.c_str(), t6.c_str(), 1550, AbreHija, "MONIPE", 0, true, "Dbx010"},
            {"Relacionados", "Relacionados", 1550, Lista},
        };
        d.filasFijas = 3;
        // The grid ends at 720 + 2880 = 3600, above the "TOTALES" caption at 3660, and the editor
        // below ends at 645, above the grid.
        d.grilla = {120, 720, 10800, 2880};
        d.editor = {120, 360, 3000, 285};
        d.titulosAjustados = true;
        return d;
    }();
    return g;
}

}  // namespace worksheets
