/*
 * Shows a 40 % tax on two tabs, each with its own grid and summary boxes, and stores the figures
 * of both. The constructor adds the grids in a fixed order that rentas() and retiros() depend on.
 * While the user types, pasoFila proposes credits and Calc refreshes the ten boxes from the grids'
 * total labels. On saving, ValidaDatos checks the income rows and GrDbx275 adds the rows up again
 * instead of reading the boxes. A change to the income formula therefore has to be made in both
 * Calc and GrDbx275.
 */
#include "worksheets/other_taxes/Dbx275.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ImpuestosUnicos.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/other_taxes/GrillaRetirosAfectos.h"

namespace worksheets::dbx275detail {
using enum TipoColumna;
using platform::forms::Twips;

// These numbers tie each tab to its frame: the tab list, the boxes, the captions and the
// constructor's marco() calls all use them.
constexpr int kMarcoRentas = 1, kMarcoRetiros = 2;
// Positions in the column list of kGrillaRentas. Inserting or moving a column there means changing
// these, and the indices in absolutoAlCargar, to match.
constexpr int kRenta = 3, kConDevolucion = 4, kSinDevolucion = 5, kIpe = 6;
constexpr int kGrupo = 7;

const ConjuntoFilas kFilasRentas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

// The four columns from income to Credito IPE are the ones Calc reads as Total 0 to 3, in this
// order.
const DeclaracionGrilla kGrillaRentas = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta Atribuida", "Montos Renta Atribuida", 1455, Monto, "RENTAC", 0, true},
        {"Cred. con derecho a devolución", "Cred. con derecho a devolución", 1455, Monto, "MONCREDI", 0,
         true},
        {"Cred. sin derecho a devolución", "Cred. sin derecho a devolución", 1455, Monto, "MONCREDISD", 0,
         true},
        {"Credito IPE", "Credito IPE", 1455, Monto, "MONIPE", 0, true},
    };
    g.filas = &kFilasRentas;
    g.filasFijas = 2;
    g.grilla = {120, 120, 9600, 2600};
    g.editor = {120, 3240, 3000, 285};
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    // Every unmarked row is written, whether or not it names its company.
    g.rutVacioPermitido = true;
    g.absolutoAlCargar = {{3, 4, 5}, {3, 4, 5, 6}};
    return g;
}();

// Summary rows: top of each box on its tab's frame.
constexpr int kTopRentas[4] = {3960, 4275, 4590, 4905};
constexpr int kTopRetiros[6] = {4770, 5085, 5400, 5715, 6030, 6345};

// One array serves both tabs: boxes 0 to 3 belong to incomes and 4 to 9 to withdrawals. Box 4
// takes kTopRetiros[0], 4770, and box 9 takes kTopRetiros[5], 6345.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 10; ++i) {
        const bool primera = i < 4;
        const int top = primera ? kTopRentas[i] : kTopRetiros[i - 4];
        d.cajas.push_back({"Text1",
                           i,
                           {4560, top, 1800, 285},
                           TipoCaja::Calculada,
                           Destino::Ninguno,
                           0,
                           nullptr,
                           0,
                           20 + i,
                           true,
                           nullptr,
                           Teclado::Libre,
                           primera ? kMarcoRentas : kMarcoRetiros});
    }
    return d;
}();

// Both caption lists follow the order of their boxes, so a row moved here must also move in Calc.
const char* const kRotulosRentas[4] = {"Base afecta a IU del Art 21 LIR", "Impuesto Único 40%",
                                       "Creditos IDPC e IPE", "Impuesto  Neto a Pagar"};
const char* const kRotulosRetiros[6] = {"Monto retiros o dividendos afectos ",
                                        "Incremento por credito de IDPC ",
                                        "Base afecta a IU del Art 21 LIR",
                                        "Impuesto Único 40%",
                                        "Creditos IDPC e IPE",
                                        "Impuesto  Neto a Pagar"};

// The captions Label1 0 to 11: each tab's heading and the rows of its summary.
std::vector<Etiqueta> rotulos() {
    std::vector<Etiqueta> v;
    const auto rotulo = [&v](int marco, const char* texto, int top, bool negrita = false) {
        // The index is the size before the insertion, so captions number themselves in call order:
        // heading 0, rows 1 to 4, heading 5, rows 6 to 11. Box 0 thus sits beside caption 1, and
        // box 4 beside caption 6.
        v.push_back({.nombre = "Label1",
                     .caption = texto,
                     .lugar = {240, top, 4200, 255},
                     .negrita = negrita,
                     .indice = int(v.size()),
                     .marco = marco});
    };
    rotulo(kMarcoRentas, "Resumen", kTopRentas[0] - 330, true);
    for (int i = 0; i < 4; ++i) rotulo(kMarcoRentas, kRotulosRentas[i], kTopRentas[i] + 30);
    rotulo(kMarcoRetiros, "Resumen", kTopRetiros[0] - 330, true);
    for (int i = 0; i < 6; ++i) rotulo(kMarcoRetiros, kRotulosRetiros[i], kTopRetiros[i] + 30);
    return v;
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx275",
    .caption = "Impuesto Único de 40% del Inciso 1° Art.21  por incumplimiento por composición societaria.",
    .lugar = {0, 0, 13020, 8340},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {11520, 7500, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = rotulos(),
    .pestanas = {{.nombre = "SSTab1",
                  .lugar = {120, 120, 12780, 7260},
                  .pestanas = {{"Rentas Atribuidas", kMarcoRentas},
                               {"Retiros o dividendos afectos", kMarcoRetiros}},
                  .lugarMarcos = {120, 420, 12540, 6720}}},
};

}  // namespace worksheets::dbx275detail

namespace worksheets {

using namespace platform::forms;
namespace d275 = dbx275detail;

Dbx275::Dbx275(QWidget* owner) : HojaGrillasVisibles(d275::kHoja, d275::kCajas, owner) {
    // The order of these two calls matters: rentas() is grid 0 and retiros() is grid 1.
    agregarGrilla(d275::kGrillaRentas, {QStringLiteral("57")}, marco(d275::kMarcoRentas));
    agregarGrilla(grillaRetirosAfectos(), {QStringLiteral("58")}, marco(d275::kMarcoRetiros));
    // The two grids' controls under the names the system gives them on each tab.
    Grilla& g2 = retiros();
    const std::pair<QWidget*, const char*> segunda[] = {
        {g2.GrPartic, "GrPartic2"},
        {g2.GrParticTit, "GrPartic2Tit"},
        {g2.GEdit, "GEdit2"},
        {g2.Tick, "Tick2"},
        {g2.X, "x2"},
        {g2.Lista, "Lista2"},
    };
    // A grid may lack some of these controls, so null ones are passed over.
    for (const auto& [w, nombre] : segunda)
        if (w) w->setObjectName(QString::fromLatin1(nombre));
    // Names follow the order of the totals: income, credit with refund, credit without refund,
    // IPE.
    rentas().nombrarTotales({"Total1", "CREDCD", "CREDSD", "Cred"});
    for (int i = 0; i < 10; ++i) ponerMonto(Text1(i), 0);
}

const DeclaracionGrilla& Dbx275::declaracionRentas() { return d275::kGrillaRentas; }

// Accepting an income proposes its credit with refund right at 25 % and none without.
void Dbx275::pasoFila(Grilla& g, int fila) {
    // Only an accepted income in the first grid goes on. Editing a credit does not bring the
    // proposal back, but accepting the income again overwrites both credits.
    if (&g != &rentas() || g.estado.Columna != d275::kRenta) return;
    const double r = g.monto(fila, d275::kRenta);
    if (r <= 0) return;
    // An income of 1,000,000 proposes 250,000, which is exactly the cap ValidaDatos allows. The
    // IPE credit is left as it was.
    g.ponerMonto(fila, d275::kConDevolucion, Redondear(r * 0.25, 0));
    g.GrPartic->setTextMatrix(fila, d275::kSinDevolucion, QStringLiteral("0"));
}

void Dbx275::Calc() {
    // Below, retiros() needs the second grid and the loop reads Total up to index 3, so nothing is
    // computed until both exist.
    if (cantidadGrillas() < 2 || rentas().Total.size() < 4) return;
    const auto& t = rentas().Total;
    const double base = montoDe(*t[0]);
    // With a base of 1,000,000 and credits of 250,000, the tax is 400,000 and the net 150,000.
    // Credits of 450,000 would leave a net of 0, not -50,000.
    const double impuesto = Redondear(base * 0.4, 0);
    double creditos = 0;
    for (size_t k = 1; k < 4; ++k) creditos += montoDe(*t[k]);
    ponerMonto(Text1(0), base);
    // The tax shows without separators.
    Text1(1)->setText(QString::number(impuesto, 'f', 0));
    ponerMonto(Text1(2), creditos);
    ponerMonto(Text1(3), MaximoDeDos(0, impuesto - creditos));
    const ResumenRetiros r = resumenRetiros(retiros().Total);
    const double v[] = {r.retiros, r.incremento, r.base, r.impuesto, r.creditos, r.neto};
    // The withdrawals summary starts at box 4, after the four income boxes.
    for (int i = 0; i < 6; ++i) ponerMonto(Text1(4 + i), v[i]);
}

// A row's credits with and without refund right may not pass 25 % of its income. A marked row is
// not stored, so it is not checked either.
bool Dbx275::ValidaDatos() {
    const Grilla& g = rentas();
    int n = 0;
    for (int r = g.grilla().filasFijas; r < g.filaEntrada(); ++r) {
        // Marked rows are counted before being skipped, so the number in the message matches the
        // row's place in the grid.
        ++n;
        if (g.filaMarcada(r)) continue;
        // The cap is rounded just as pasoFila rounds its proposal, so an accepted proposal always
        // passes. The IPE credit does not count towards it. For an income of 1,000, credits of 200
        // and 50 pass, while 200 and 60 are refused.
        const double tope = Redondear(g.monto(r, d275::kRenta) * 0.25, 0);
        const double creditos = g.monto(r, d275::kConDevolucion) + g.monto(r, d275::kSinDevolucion);
        if (creditos > tope) {
            mensaje(QStringLiteral(
                        "la suma de los montos con y sin devolucion de la fila %1 es mayor al 25 % del "
                        "monto renta atribuida")
                        .arg(n),
                    platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rows of both tabs are already replaced in this save's transaction; the details are worked out
// from the rows written.
bool Dbx275::GrDbx275() {
    // Adds up the unmarked rows only, leaving out the entry row, over the same range that
    // ValidaDatos checks.
    const Grilla& g = rentas();
    double base = 0, creditos = 0;
    for (int r = g.grilla().filasFijas; r < g.filaEntrada(); ++r) {
        if (g.filaMarcada(r)) continue;
        base += g.monto(r, d275::kRenta);
        for (int c : {d275::kConDevolucion, d275::kSinDevolucion, d275::kIpe}) creditos += g.monto(r, c);
    }
    // The tax is rounded once on the whole base; rounding row by row could give a different amount
    // from the one Calc shows.
    const double impuesto = Redondear(base * 0.4, 0);
    // This sum skips rows without a name or RUT, which are not stored, so it can differ from the
    // summary on the screen.
    const ResumenRetiros ret = resumenRetirosGuardados(retiros());
    const std::pair<const char*, double> detalles[] = {
        {"RENTA_BASE", base},
        {"RENTA_IMPUESTO40", impuesto},
        {"RENTA_IDPCIP", creditos},
        {"RENTA_NETOPAGAR", MaximoDeDos(0, impuesto - creditos)},
        {"RET_MONTORETIRO", ret.retiros},
        {"RET_INCREIDPC", ret.incremento},
        {"RET_BASE", ret.base},
        {"RET_IMPUESTO40", ret.impuesto},
        {"RET_IDPCIP", ret.creditos},
        {"RET_NETOPAGAR", ret.neto},
    };
    // The first detail that fails to store ends the save with false, before the codes are
    // computed. Amounts are written as whole digits, without separators.
    for (const auto& [nombre, valor] : detalles)
        if (!GuardarDetalle(QString::fromLatin1(nombre), d275::kGrupo, QString::number(valor, 'f', 0), 1))
            return false;
    CalcCod1045a1047();
    return true;
}

}  // namespace worksheets
