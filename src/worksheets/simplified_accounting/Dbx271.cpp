#include "worksheets/simplified_accounting/Dbx271.h"

#include <string>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AyudasMotor.h"
#include "engine/LineasSuma.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx271detail {
using enum TipoColumna;

constexpr int kGrupo = 12;
// The tabs, in the order of SSTab1; a tab's frame is its index + 1 in the boxes' declaration.
enum Pestana { kArriendos, kDS344, kRFE, kCSimplificada, kORC, kResumen, kPestanas };
constexpr int kIzqCaja = 6240, kAnchoCaja = 1695, kAlto = 285;
// The foreign-source matrix: column c of row r is box 14 + 5 r + c.
constexpr int kIzqMatriz = 3600, kPasoMatriz = 1560, kAnchoMatriz = 1500;
constexpr int kTopMatriz = 1020, kPasoFila = 360;
// The summary's credit grid: five columns from the nominal remainder to the next year's.
constexpr int kIzqCreditos = 4680, kPasoCreditos = 1560, kAnchoCreditos = 1500;

const QString kIdu = QStringLiteral("49");

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::Contador};
// What a rentals row stores, in this order.
const QStringList kCampos = {QStringLiteral("CODIGOF22"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                             QStringLiteral("RENTAC"),    QStringLiteral("MONCREDI"), QStringLiteral("MONCREDISD"),
                             QStringLiteral("MONIPE"),    QStringLiteral("NUMEROL")};
// The instalments of the rentals rows, by kind; the DS 344 tab's ("DSDL") are never touched here.
const FilasHijas kCuotasAgri{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "AGRI"}}};
const FilasHijas kCuotasNoAgri{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "NOAG"}}};

// A box of tab `p`: typed (with its detail), computed (with or without one), or opening the
// instalments dialog.
enum class Clase { Tipeada, Calculada, Cuotas };
struct DefCaja {
    int n;
    Pestana p;
    Twips lugar;
    Clase clase;
    const char* detalle = nullptr;
    bool visible = true;
};

Caja caja(const DefCaja& d) {
    Caja c{.nombre = "Text1", .indice = d.n, .lugar = d.lugar, .tipo = TipoCaja::Monto, .tabIndex = d.n,
           .visible = d.visible, .marco = d.p + 1};
    if (d.detalle) {
        c.destino = Destino::Detalle;
        c.detalle = d.detalle;
        c.grupo = kGrupo;
    }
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

Twips fila(int top, int left = kIzqCaja, int ancho = kAnchoCaja) { return {left, top, ancho, kAlto}; }

const char* const kDetRFE[4][5] = {
    {"RFE_RMV_ROD", "RFE_RMV_RP", "RFE_RMV_MVE", "RFE_RMV_ORE", "RFE_RMV_TOTAL"},
    {"RFE_GA_ROD", "RFE_GA_RP", "RFE_GA_MVE", "RFE_GA_ORE", "RFE_GA_TOTAL"},
    {"RFE_CTDIDPC_ROD", "RFE_CTDIDPC_RP", "RFE_CTDIDPC_MVE", "RFE_CTDIDPC_ORE", "RFE_CTDIDPC_TOTAL"},
    {"RFE_CTDIGC_ROD", "RFE_CTDIGC_RP", "RFE_CTDIGC_MVE", "RFE_CTDIGC_ORE", "RFE_CTDIGC_TOTAL"},
};
const char* const kDetORC[] = {"ORC_MVEBRSCH", "ORC_MVEADS", "ORC_MVEPMDA", "ORC_MVEBYDTD",
                            "ORC_MVEDV",    "ORC_ORFCH",  "ORC_RP",      "ORC_RN"};

std::vector<DefCaja> definiciones() {
    std::vector<DefCaja> v;
    using C = Clase;
    // Rentals: the four results under the grid.
    for (int k = 0; k < 4; ++k) v.push_back({k, kArriendos, fila(4200 + 360 * k), C::Calculada});
    // DS 344 and DL 701.
    const int topDS[] = {480, 840, 1200, 1680, 2040, 2400, 2880, 3240, 3600, 3960};
    const char* const detDS[] = {"DS344IASA", "DS344EYR", nullptr, "DS344CANT", "DS344CAÑO", "DS344CENTRE"};
    for (int k = 0; k < 10; ++k) {
        const int n = 4 + k;
        const C clase = n == 4 || n == 5 ? C::Tipeada : n >= 7 && n <= 9 ? C::Cuotas : C::Calculada;
        v.push_back({n, kDS344, fila(topDS[k]), clase, k < 6 ? detDS[k] : nullptr});
    }
    // Foreign-source income: four typed rows with their totals, the bases and the IDPC.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            const bool tipeada = r < 4 && c < 4;
            v.push_back({14 + 5 * r + c, kRFE,
                         {kIzqMatriz + c * kPasoMatriz, kTopMatriz + r * kPasoFila, kAnchoMatriz, kAlto},
                         tipeada ? C::Tipeada : C::Calculada, r < 4 ? kDetRFE[r][c] : nullptr});
        }
    // Other Chilean income.
    for (int k = 0; k < 8; ++k) {
        const int top = k < 6 ? 480 + 330 * k : 2850 + 330 * (k - 6);
        v.push_back({44 + k, kORC, fila(top), C::Tipeada, kDetORC[k]});
    }
    v.push_back({52, kORC, fila(3510, 4320), C::Calculada, "ORC_BIIDPC"});
    v.push_back({53, kORC, fila(3510), C::Calculada, "ORC_MAXBIIDPC"});
    v.push_back({54, kORC, fila(3960), C::Tipeada, "ORC_MARS01112001"});
    v.push_back({55, kORC, fila(4440), C::Calculada});
    v.push_back({56, kORC, fila(4800), C::Calculada});
    // The summary: the bases, the IDPC, then the credit grid row by row.
    const std::pair<int, const char*> bases[] = {{57, "DET_ARRIENDO"}, {58, "DET_RFE"},         {59, "DET_DS344DL701"},
                                                 {60, "DET_ORC"},      {61, "DET_BASEIMPIDPC"}, {62, "DET_IDPC25"}};
    const int topBase[] = {360, 690, 1020, 1680, 2010, 2340};
    for (int k = 0; k < 6; ++k)
        v.push_back({bases[k].first, kResumen, fila(topBase[k], kIzqCreditos, kAnchoCreditos), C::Calculada,
                     bases[k].second});
    // Rows: property tax, donations, art. 41 A, code 387 (hidden), totals; columns nominal,
    // readjusted, generated, used, next year.
    const int topCred[] = {3300, 3630, 3960, 5460, 4290};
    const char* const detCred[5][5] = {
        {nullptr, nullptr, nullptr, "DET_CPC_CU", nullptr},
        {"DET_CDU_RAAN", nullptr, "DET_CDU_CGA", "DET_CDU_CU", nullptr},
        {"DET_CIPE841_RAAN", nullptr, nullptr, "DET_CIPE841_CU", nullptr},
        {"DET_CIPE387_RAAN", nullptr, nullptr, "DET_CIPE387_CU", nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int n = 63 + 5 * r + c;
            const bool tipeada = n == 68 || n == 70 || n == 73;
            v.push_back({n, kResumen, fila(topCred[r], kIzqCreditos + c * kPasoCreditos, kAnchoCreditos),
                         tipeada ? C::Tipeada : C::Calculada, detCred[r][c], r != 3});
        }
    v.push_back({88, kResumen, fila(4800, kIzqCreditos + 4 * kPasoCreditos, kAnchoCreditos), C::Calculada});
    // Simplified accounting and sales of currencies and digital assets.
    const char* const detCS[] = {"CONTABSIMPLI", "VENTASMONEDASEXT", "VENTASARCHIVDIG", "CSBASEAIDPC", "CSIDPC25"};
    const int topCS[] = {480, 840, 1200, 1680, 2040};
    for (int k = 0; k < 5; ++k)
        v.push_back({89 + k, kCSimplificada, fila(topCS[k]), k < 3 ? C::Tipeada : C::Calculada, detCS[k]});
    v.push_back({94, kResumen, fila(1350, kIzqCreditos, kAnchoCreditos), C::Calculada, "DET_CSIMPLIYVTA"});
    return v;
}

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

Twips izq(int top, int ancho = 5700) { return {360, top + 30, ancho, 255}; }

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
    for (int c = 0; c < 5; ++c)
        v.push_back({kRFE, columnasRFE[c], {kIzqMatriz + c * kPasoMatriz, 300, kAnchoMatriz, 660}, false, true, vbCenter});
    const char* const columnasCred[] = {"Remanente año anterior nominal", "Remanente año anterior actualizado",
                                        "Crédito generado en el año", "Crédito utilizado", "Remanente año siguiente"};
    for (int c = 0; c < 5; ++c)
        v.push_back({kResumen, columnasCred[c], {kIzqCreditos + c * kPasoCreditos, 2700, kAnchoCreditos, 540}, false,
                     true, vbCenter});
    return v;
}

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
    for (int i = 0; i < kPestanas; ++i) d.pestanas[0].pestanas.push_back({kTabs[i], i + 1, kMarcos[i]});
    // Label2(0) is "TOTALES", (8) to (10) the contribution years (captioned at load); the other
    // captions follow them.
    int indice = 11;
    for (const Rotulo& r : rotulos())
        d.etiquetas.push_back({.nombre = "Label2",
                               .caption = r.texto,
                               .lugar = r.lugar,
                               .ajustada = r.ajustado,
                               .negrita = r.negrita,
                               .alineacion = r.alineacion,
                               .indice = QByteArray(r.texto) == "TOTALES" ? 0 : indice++,
                               .marco = r.p + 1});
    for (int k = 0; k < 3; ++k)
        d.etiquetas.push_back(
            {.nombre = "Label2", .lugar = izq(1680 + 360 * k), .indice = 8 + k, .marco = kDS344 + 1});
    return d;
}

const DeclaracionHoja kHoja = declaracion();

// Grid columns.
constexpr int kTipo = 1, kRol = 2, kRenta = 3, kAnteriores = 4, kDelAnio = 5, kEntre = 6, kRelacionados = 7;

std::string anio(int delta) { return std::to_string(gAnioTributario + delta); }

}  // namespace worksheets::dbx271detail

namespace worksheets {

using namespace platform::forms;
namespace d271 = dbx271detail;

const DeclaracionGrilla& Dbx271::declaracionGrilla() {
    static const std::string pagadas = "Pagadas en el " + d271::anio(-1) + " (V. Actualizados)";
    static const std::string t4 = pagadas + "|De periodos ant.";
    static const std::string t5 = pagadas + "|Del año " + d271::anio(-1);
    static const std::string t6 = d271::anio(-1) + " pagadas entre 01/" + d271::anio(0) + " y 04/" + d271::anio(0);
    static const DeclaracionGrilla g = [] {
        using enum TipoColumna;
        DeclaracionGrilla d;
        const char* const kRentaTitulo = "Renta según contrato (Montos actualizados)";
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
        d.grilla = {120, 720, 10800, 2880};
        d.editor = {120, 360, 3000, 285};
        d.titulosAjustados = true;
        return d;
    }();
    return g;
}

Dbx271::Dbx271(QWidget* owner) : HojaGrillasVisibles(d271::kHoja, d271::kCajas, owner) {
    agregarGrilla(declaracionGrilla(), {d271::kIdu}, marco(d271::kArriendos + 1));
    // The contribution cells hold amounts.
    for (int c = d271::kAnteriores; c <= d271::kEntre; ++c) GrPartic()->setColAlignment(c, flexAlignRightCenter);
    arriendos().nombrarTotales({"Total", "TOTREP", "CREDCD", "CREDSD"});
    // The captions of the contribution boxes carry the years.
    const QString anterior = QString::number(gAnioTributario - 1), actual = QString::number(gAnioTributario);
    const QString anios[] = {
        QStringLiteral("Contribuciones periodos anteriores pagadas en ") + anterior,
        QStringLiteral("Contribuciones del ") + anterior + QStringLiteral(" pagadas en ") + anterior,
        QStringLiteral("Contribuciones del ") + anterior + QStringLiteral(" pagadas entre Enero-Abril ") + actual,
    };
    for (int k = 0; k < 3; ++k) {
        Label2Anios[size_t(k)]->setCaption(anios[k]);
        Text1(7 + k)->setAlignment(vbRightJustify);
    }
}

// A natural person does not reach the foreign-source tab; its boxes still load, count and store.
void Dbx271::alCambiarPestana(const QString&, int) {
    if (tabs->actual() == d271::kResumen) CalcDet();
}

void Dbx271::cargar() {
    tabs->seleccionar(d271::kArriendos);
    tabs->setSeleccionable(d271::kRFE, ValorMonto(gRutCarpeta) >= 50000000);
    // Taxpayers taxed as persons do not type passive foreign income; amounts stored earlier still count.
    for (int n : {15, 20, 25, 30}) BloquearControl(*Text1(n), gTributaComoPersona == 0);
    TVArriendos();
    Calc();
}

std::vector<std::pair<QString, long>> Dbx271::itemsLista(const Grilla&, int col) const {
    if (col == d271::kTipo) return {{QStringLiteral("AGRICOLA"), 0}, {QStringLiteral("NO AGRICOLA"), 1}};
    return {{QStringLiteral("SI"), 0}, {QStringLiteral("NO"), 1}};
}

QString Dbx271::celda(int fila, int col) const { return GrPartic()->TextMatrix(fila, col).trimmed(); }

int Dbx271::filasDatos() const { return arriendos().filaEntrada() - arriendos().grilla().filasFijas; }

void Dbx271::escribir(int n, double v) { cajas()->escribir(n, Redondear(v, 0)); }

// The stored rows onto the grid, in item order.
void Dbx271::TVArriendos() {
    std::vector<FilaGuardada> filas;
    leerFilas(gConexionF22, d271::kFilas, {d271::kIdu}, d271::kCampos, filas);
    auto& g = *GrPartic();
    const int fijas = arriendos().grilla().filasFijas;
    g.setRows(fijas + int(filas.size()) + 1);
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(g.Rows() - 1, c, QString());
    for (size_t n = 0; n < filas.size(); ++n) {
        const int r = fijas + int(n);
        const QVariantList& v = filas[n].valores;
        g.setTextMatrix(r, 0, textoMonto(ValorMonto(filas[n].numItem)));
        g.setTextMatrix(r, d271::kTipo, v[0].toString().trimmed() == u"NOAGR" ? QStringLiteral("NO AGRICOLA")
                                                                               : QStringLiteral("AGRICOLA"));
        g.setTextMatrix(r, d271::kRol, QString::number(ValorMonto(v[1].toString()), 'f', 0));
        g.setTextMatrix(r, d271::kRelacionados, v[2].toString().trimmed());
        for (int k = 0; k < 4; ++k) arriendos().ponerMonto(r, d271::kRenta + k, v[3 + k].toDouble());
        g.setTextMatrix(r, arriendos().columnaMarca(), QString());
    }
    arriendos().refrescarTotales();
}

double Dbx271::TraeSumaGrilla(int modo) const {
    const auto& g = *GrPartic();
    SumasGrilla& s = sumas_;
    if (s.grid != &g || s.escrituras != g.Escrituras() || s.tributaComoPersona != gTributaComoPersona) {
        // Each mode's sum in the rows' order, as a walk of its own would add it.
        double suma[3] = {0, 0, 0};
        const bool soloAgricolas = gTributaComoPersona != 0;
        const auto& a = arriendos();
        for (int r = a.grilla().filasFijas; r < g.Rows(); ++r) {
            const double renta = a.monto(r, d271::kRenta);
            suma[0] += renta;
            if (soloAgricolas && celda(r, d271::kTipo) != u"AGRICOLA") continue;
            suma[1] += renta;
            if (celda(r, d271::kRelacionados) == u"NO") suma[2] += a.monto(r, d271::kDelAnio) + a.monto(r, d271::kEntre);
        }
        s = {g.Escrituras(), gTributaComoPersona, &g, {suma[0], suma[1], suma[2]}};
    }
    return modo >= 0 && modo <= 2 ? s.modo[modo] : s.modo[1];
}

void Dbx271::CalcArriendo() {
    const double base = TraeSumaGrilla(1);
    const double impuesto = base * 0.25;
    const double credito = MinimoDeDos(Redondear(impuesto, 0), TraeSumaGrilla(2));
    escribir(0, base);
    escribir(1, impuesto);
    escribir(2, credito);
    escribir(3, MaximoDeDos(0, impuesto - credito));
}

void Dbx271::CalcDS344yDL701() {
    const double base = MaximoDeDos(0, T(4) - T(5));
    const double impuesto = Redondear(base * 0.25, 0);
    const double credito = MinimoDeDos(T(8) + T(9), impuesto);
    for (int n = 4; n <= 9; ++n) escribir(n, T(n));
    escribir(6, base);
    escribir(10, base);
    escribir(11, impuesto);
    escribir(12, credito);
    escribir(13, MaximoDeDos(0, impuesto - credito));
    escribir(59, base);
}

void Dbx271::CalcRFE() {
    for (int n = 14; n <= 33; ++n) escribir(n, T(n));
    for (int r = 0; r < 4; ++r) {
        const int b = 14 + 5 * r;
        escribir(b + 4, T(b) + T(b + 1) + T(b + 2) + T(b + 3));
    }
    for (int c = 0; c < 5; ++c) {
        const double base = T(14 + c) - T(19 + c) + T(24 + c) + T(29 + c);
        escribir(34 + c, base);
        if (c < 4) escribir(39 + c, base * 0.25);
    }
    if (TipoContrib7BajoLimite())
        for (int n : {40, 41, 42}) escribir(n, 0);
    escribir(43, T(39) + T(40) + T(41) + T(42));
    if (!gMarcaCodigo68 && !gImpuestoAdicional) escribir(58, T(38));
}

void Dbx271::Calc_Csimplificada() {
    const double base = T(89) + T(90) + T(91);
    escribir(92, base);
    escribir(93, base * 0.25);
    escribir(94, base);
}

void Dbx271::CalcORC() {
    for (int n = 44; n <= 54; ++n) escribir(n, T(n));
    escribir(52, T(50) - T(51));
    escribir(53, MaximoDeDos(T(52), 0));
    double base = T(53) + T(54);
    for (int n = 44; n <= 49; ++n) base += T(n);
    escribir(55, base);
    escribir(56, base * 0.25);
    escribir(60, base);
}

void Dbx271::CalcDet() {
    const bool bajoLimite = TipoContrib7BajoLimite();
    const bool adicional = ValorMonto(TraerCodigoTexto(QStringLiteral("IA"))) != 0;
    escribir(57, TraeSumaGrilla(gTipoContribuyente == 6 || gTipoContribuyente == 7 ? 1 : 0));
    escribir(61, T(57) + T(58) + T(59) + T(60) + T(94));
    escribir(62, bajoLimite ? (T(34) + T(53) + T(54) + T(92)) * 0.25 : T(61) * 0.25);
    escribir(65, T(2) + T(8) + T(9));
    escribir(66, bajoLimite ? 0 : MinimoDeDos(T(2) + T(12), T(62)));
    const auto actualizado = [this](int n) { return ActualizarValor(T(n), -1); };
    escribir(69, actualizado(68));
    escribir(74, adicional ? 0 : actualizado(73));
    escribir(79, actualizado(78));
    escribir(71, MinimoDeDos(T(69) + T(70), T(62) - T(66)));
    escribir(72, T(69) + T(70) - T(71));
    escribir(75, adicional ? 0 : T(28));
    escribir(76, MinimoDeTres(T(74) + T(75), T(62) - T(66) - T(71), T(43)));
    escribir(77, T(74) + T(75) - T(76));
    escribir(80, T(25) + T(26) + T(27));
    escribir(81, MinimoDeTres(T(79) + T(80), T(62) - T(66) - T(71) - T(76), T(43) - T(76)));
    escribir(82, T(79) + T(80) - T(81));
    for (int c = 0; c < 4; ++c) escribir(83 + c, T(63 + c) + T(68 + c) + T(73 + c) + T(78 + c));
    escribir(67, 0);
    escribir(87, T(67) + T(72) + T(77) + T(82));
    escribir(88, T(62) - T(86));
    for (int n : {63, 64, 68, 70, 73, 78}) escribir(n, T(n));
}

void Dbx271::Calc() {
    if (cantidadGrillas() < 1) return;
    Calc_Csimplificada();
    CalcArriendo();
    CalcDS344yDL701();
    CalcRFE();
    CalcORC();
    CalcDet();
}

// Every unmarked row has its type, a rent and its related-party answer; the first row lacking one
// is said and the grid, with the focus, goes to it.
bool Dbx271::ValidaArriendos() {
    const int fijas = arriendos().grilla().filasFijas;
    for (int r = fijas; r < arriendos().filaEntrada(); ++r) {
        if (arriendos().filaMarcada(r)) continue;
        const char* campo = nullptr;
        int col = 0;
        if (celda(r, d271::kTipo).remove(u' ').left(5).isEmpty()) {
            campo = "Tipo";
            col = d271::kTipo;
        } else if (arriendos().monto(r, d271::kRenta) == 0) {
            campo = "Renta Según Contrato";
            col = d271::kRenta;
        } else if (celda(r, d271::kRelacionados).isEmpty()) {
            campo = "Relacionados";
            col = d271::kRelacionados;
        }
        if (!campo) continue;
        aviso(QStringLiteral("El Campo '%1' de la fila %2 es obligatorio")
                  .arg(QString::fromUtf8(campo))
                  .arg(r - fijas + 1));
        tabs->seleccionar(d271::kArriendos);
        arriendos().irACelda(r, col);
        // The focus goes with it, never left on "Grabar": the correction is typed there.
        GrPartic()->SetFocus();
        return false;
    }
    return true;
}

bool Dbx271::ValidaDatos() {
    Calc();
    return ValidaArriendos();
}

bool Dbx271::GrabaArriendos() {
    const int fijas = arriendos().grilla().filasFijas;
    std::vector<FilaGuardada> filas;
    std::vector<std::pair<QString, QString>> agri, noAgri;
    for (int r = fijas; r < arriendos().filaEntrada(); ++r) {
        if (arriendos().filaMarcada(r)) continue;
        // The dialog kept this row's instalments under its position: they follow it to its new item,
        // under either kind (those of a kind the row no longer has wait there should it come back).
        const QString antes = ConjuntoFilas::textoNumItem(r - fijas + 1);
        FilaGuardada f;
        f.numItem = ConjuntoFilas::textoNumItem(int(filas.size()) + 1);
        agri.emplace_back(antes, f.numItem);
        noAgri.emplace_back(antes, f.numItem);
        const QString tipo = celda(r, d271::kTipo).remove(u' ');
        const double rol = arriendos().monto(r, d271::kRol);
        f.valores = {tipo.left(5), QString::number(rol, 'f', 0), celda(r, d271::kRelacionados)};
        // Whole pesos are stored as whole numbers.
        for (int c = d271::kRenta; c <= d271::kEntre; ++c) f.valores << qlonglong(arriendos().monto(r, c));
        f.valores << qlonglong(rol);
        filas.push_back(std::move(f));
    }
    if (!reemplazarFilas(gConexionF22, d271::kFilas, {d271::kIdu}, d271::kCampos, filas) ||
        !seguirItemsPadre(gConexionF22, d271::kCuotasAgri, {d271::kIdu}, agri) ||
        !seguirItemsPadre(gConexionF22, d271::kCuotasNoAgri, {d271::kIdu}, noAgri))
        return false;
    const char* const detalles[] = {"L491Renta", "L491Anterior", "L491Año", "L491Entre"};
    for (size_t k = 0; k < 4 && k < arriendos().Total.size(); ++k)
        if (!GuardarDetalle(QString::fromUtf8(detalles[k]), d271::kGrupo,
                            QString::number(montoDe(*arriendos().Total[k]), 'f', 0), 1))
            return false;
    return true;
}

bool Dbx271::GrabaResumendeLinea() {
    for (int n : {66, 68, 70, 71, 73, 76, 78, 81, 57, 58, 59, 94, 60, 61, 62})
        if (!cajas()->guardarCaja(n)) return false;
    const double base = TipoContrib7BajoLimite() ? T(34) + T(53) + T(54) : T(61);
    if (!GuardarCodigo(1037, 1, base)) return false;
    // Credits used and the tax to pay are never stored below 0.
    for (const auto& [codigo, caja] : {std::pair{1038, 86}, std::pair{1039, 88}}) {
        if (!GuardarCodigo(codigo, 1, 0)) return false;
        if (T(caja) > 0 && !GuardarCodigo(codigo, 1, T(caja))) return false;
    }
    return CalcCod841();
}

// The boxes of every tab are stored by the frame in this save's transaction.
bool Dbx271::grabar() { return GrabaArriendos() && GrabaResumendeLinea(); }

void Dbx271::Revisa_Arriendos() {
    const auto cuenta = [](const QString& sql) {
        const platform::db::Recordset rs = gConexionF22.query(sql, {d271::kIdu});
        return rs.eof() ? 0 : int(ValorMonto(rs.field(0).toDouble()));
    };
    const int guardadas = cuenta(QStringLiteral("SELECT COUNT(*) FROM EDAXX WHERE IDU = ?"));
    const int grupos = cuenta(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT NUMITEM FROM EDA07 WHERE IDU = ?)"));
    if (guardadas < grupos && guardadas < filasDatos()) enUnaTransaccion([this] { return GrabaArriendos(); });
}

// However the window closes the rentals are checked; after a "Grabar" the summary is computed and
// stored once more, from what the first pass stored.
void Dbx271::alCerrar() {
    Revisa_Arriendos();
    if (!Aceptada()) return;
    CalcDet();
    enUnaTransaccion([this] { return GrabaResumendeLinea(); });
}

bool Dbx271::antesDeAbrirHija(Grilla&, int fila, int) {
    const char* falta = celda(fila, d271::kTipo).isEmpty() ? "Debe especificar el Tipo."
                        : celda(fila, d271::kRol).isEmpty() ? "Debe especificar el Rol."
                                                            : nullptr;
    if (!falta) return true;
    aviso(QString::fromUtf8(falta));
    return false;
}

pages::Propiedades Dbx271::propiedadesHija(const Grilla& g, int fila, int) const {
    return {{QStringLiteral("gRolCuotas"), QStringLiteral("L51")},
            {QStringLiteral("gIduCuotas"), d271::kIdu},
            {QStringLiteral("gTipoPropCuotas"), celda(fila, d271::kTipo).remove(u' ').left(4)},
            {QStringLiteral("gItemCuotas"), ConjuntoFilas::textoNumItem(fila - g.grilla().filasFijas + 1)},
            {QStringLiteral("gOrigenCuotas"), 3}};
}

void Dbx271::trasHija(Grilla& g, int fila, int, bool aceptada) {
    if (aceptada) g.irACelda(fila, d271::kRelacionados);
}

pages::Propiedades Dbx271::propiedadesHijaCaja(int) const {
    return {{QStringLiteral("gRolCuotas"), QStringLiteral("L49")},
            {QStringLiteral("gIduCuotas"), d271::kIdu},
            {QStringLiteral("gTipoPropCuotas"), QStringLiteral("DSDL")},
            {QStringLiteral("gItemCuotas"), QStringLiteral("001")},
            {QStringLiteral("gOrigenCuotas"), 3}};
}

void Dbx271::trasHijaCaja(int, bool aceptada) {
    if (aceptada) CalcDS344yDL701();
}

}  // namespace worksheets
