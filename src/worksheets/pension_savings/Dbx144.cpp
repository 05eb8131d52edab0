/*
 * Works out the savings rebate of an independent worker as the smaller of the deposits and what is
 * left of a yearly cap. The engine first refreshes the monthly rows of table EDA31, then TVDbx129
 * reads them and fills all the figures. The same pair of steps runs on load and after the deposit
 * window closes, always in that order, because the display only reads what the table holds.
 */
#include "worksheets/pension_savings/Dbx144.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx144detail {

// Shared by the total box and the computed figures, so that they line up in one column.
constexpr int kValor = 5040, kAncho = 1455, kAlto = 285;

const DeclaracionCajas kCajas{{
    {.nombre = "TotHist",
     .indice = -1,
     .lugar = {kValor, 720, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 0,
     .hija = "Dbx125"},
}};

// A figure of the computation, showing "0 " until computed.
Etiqueta total(const char* nombre, int top) {
    Etiqueta e = figura(nombre, {kValor, top, kAncho, kAlto});
    e.caption = "0 ";
    return e;
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx144",
    .caption = "Aporte Directo para APV como Trabajador Independiente",
    .lugar = {0, 0, 6750, 3600},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {3240, 2760, 1215, 375}, RolBoton::AceptarCierra},
                botonZK("cmdResumen", "Resumen...", {1800, 2760, 1215, 375}, 1)},
    .etiquetas = {{nullptr, "Ahorro en PESOS por APV :", {240, 750, 4200, 255}},
                  {nullptr, "[A]", {4560, 750, 360, 255}, false, true},
                  {"frMonDeduce", "", {120, 1140, 6500, 1440}, false, false, vbLeftJustify, -1, true},
                  {nullptr, "Rebaja Trabajador Independiente :", {240, 1260, 4200, 255}},
                  {nullptr, "[A]", {4560, 1260, 360, 255}, false, true},
                  {nullptr,
                   "Tope : 600 UF (al 31 de diciembre) - APV Dependiente (directo e indirecto) :",
                   {240, 1620, 4300, 480},
                   true},
                  {nullptr, "[B]", {4560, 1620, 360, 255}, false, true},
                  {nullptr, "Rebaja [Mínimo entre A y B] :", {240, 2160, 4200, 255}, false, true},
                  total("RebajaTI", 1230),
                  total("UF600", 1620),
                  total("rebaja", 2130)},
    .contextoAyuda = 981,
    .ignorarErroresHija = true,
};

// The window with the months of the savings (1 to 12) kept beyond it, hidden, showing "0 " until
// filled.
const DeclaracionHoja kHojaConMeses = [] {
    // Copies the visible declaration and adds twelve labels at 9000, to the right of the 6750
    // width. Their indexes run from 1 to 12, which the constructor relies on when it collects
    // them.
    DeclaracionHoja h = kHoja;
    for (int m = 1; m <= 12; ++m)
        h.etiquetas.push_back({.nombre = "Hist",
                               .caption = "0 ",
                               .lugar = {9000, 300 + m * 300, 1200, kAlto},
                               .alineacion = vbRightJustify,
                               .indice = m,
                               .visible = false});
    return h;
}();

}  // namespace worksheets::dbx144detail

namespace worksheets {

using namespace platform::forms;

Dbx144::Dbx144(QWidget* owner) : HojaCajas(dbx144detail::kHojaConMeses, dbx144detail::kCajas, owner) {
    setBorderStyle(platform::forms::vbFixedDialog);
    // The controls are looked up by their declared names, so a name changed in the declaration
    // must be changed here too.
    TotHist = cajaDe("TotHist");
    RebajaTI = etiqueta("RebajaTI");
    UF600 = etiqueta("UF600");
    rebaja = etiqueta("rebaja");
    cmdResumen = declarado<BtnZK>("cmdResumen");
    // Indexes start at 1 in the declaration and at 0 in the array, so month m is Hist[m - 1].
    Hist = etiquetasDe<12>("Hist", 1);
}

void Dbx144::cargar() {
    BloqueaCaja(*TotHist);
    // Must come before TVDbx129, which would otherwise show the months as they stood before the
    // recalculation.
    CalculaRebajaAPVHonorarios(false);
    TVDbx129();
}

void Dbx144::TVDbx129() {
    double dependiente = 0;
    {
        const auto rs =
            gConexionF22.query(QStringLiteral("SELECT * FROM EDA31 WHERE TIPO = '31' AND LINEA = 2 LIMIT 1"));
        if (rs.isOpen() && !rs.eof())
            for (int m = 1; m <= 12; ++m)
                dependiente += rs.field(rebajas::columna(QStringLiteral("HMES"), m)).toDouble() +
                               rs.field(rebajas::columna(QStringLiteral("REB"), m)).toDouble();
    }
    CreaFilasEDA31();
    double s = 0;
    const auto rs = gConexionF22.query(QStringLiteral("SELECT * FROM EDA31 WHERE TIPO = '31' AND LINEA = 1 LIMIT 1"));
    const bool fila = rs.isOpen() && !rs.eof();
    for (int m = 1; m <= 12; ++m) {
        // A missing row reads as zero in each month, so the labels are still written and the total
        // is 0.
        const double v = fila ? rs.field(rebajas::columna(QStringLiteral("HMES"), m)).toDouble() : 0.0;
        mostrarMonto(*Hist[size_t(m - 1)], v);
        s += v;
    }
    ponerMonto(TotHist, s);
    mostrarMonto(*RebajaTI, s);
    // Dependent savings above the cap leave 0, which also brings the rebate to 0 and not below it.
    const double tope = std::max(0.0, rebajas::topeApv(gUfCierre) - dependiente);
    mostrarMonto(*UF600, tope);
    mostrarMonto(*rebaja, std::min(tope, s));
}

// The deposit worksheet opens for the independent worker's own contributions.
pages::Propiedades Dbx144::propiedadesHijaCaja(int) const {
    // The kind of contribution travels through this global, since the returned properties are
    // empty.
    gClaseAporteAPV = QStringLiteral("Otros");
    return {};
}

// Neither argument is looked at: the figures are rebuilt whether or not the deposit window was
// accepted.
void Dbx144::trasHijaCaja(int, bool) {
    CalculaRebajaAPVHonorarios(false);
    TVDbx129();
}

void Dbx144::cmdResumen_Click() { abrirHija(QStringLiteral("Dbx128"), {}, {}); }

void Dbx144::alPulsar(const QString& nombre, int) {
    if (nombre == u"cmdResumen") cmdResumen_Click();
}

}  // namespace worksheets
