/*
 * Shows one grid row per paying company and condenses its nine amount columns into eight summary
 * boxes: the amount to restore and the credits that go with it. The declarations at the top
 * describe rows, window, grid and boxes, and the constructor hands the last three to the base
 * class. On screen, Calc fills the boxes from the grid's column totals. On saving, GrDbx254 has
 * Calc2221 repeat the same arithmetic on sums read back from the table and stores two of the
 * results as codes. The two methods must therefore change together.
 */
#include "worksheets/attributed_income/Dbx254.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx254detail {
using enum TipoColumna;
using platform::forms::vbLeftJustify;

// IDU takes its value from valoresClave(), and Calc2221 binds that same value in its query, so the
// rows summed are the rows this window stores.
const ConjuntoFilas kFilas{.tabla = "EDAXX",
                           .claves = {"IDU"},
                           .numItem = "NUMITEM",
                           .numeracion = Numeracion::PorPosicion,
                           .constantes = {{"CODIGOF22", "XXX2"}}};

// Shared by the nine amount columns: 9 x 1455 plus 2000 and 1200 for name and RUT makes 16295,
// which fits the grid's width of 16800.
constexpr int kAncho = 1455;

// Label1 4 is a heading without a box, so from there on captions and boxes are one index apart:
// Label1 5 to 8 describe TxtMonto 4 to 7. Each caption sits 30 lower than its box, as 4770 against
// 4740.
const DeclaracionHoja kHoja{
    .nombre = "Dbx254",
    .caption = "REPOSICIÓN ART 33 Nº 5 LIR (VALORES HISTÓRICOS)",
    .lugar = {0, 0, 17100, 8400},
    .colocacion = Colocacion::Diseno,
    .botones = {{"Command1", "Aceptar", {14160, 7440, 1215, 375}, RolBoton::AceptarGuarda},
                {"Command2", "Cancelar", {15480, 7440, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {{"Label4", "Total :", {2300, 3600, 900, 255}},
         {"Frame1", "Resumen", {120, 4440, 7000, 255}, false, true},
         {"Label1",
          "Retiros o dividendos historicos recibidos",
          {240, 4770, 4200, 255},
          false,
          false,
          vbLeftJustify,
          0},
         {"Label1", "Incremento IDPC", {240, 5085, 4200, 255}, false, false, vbLeftJustify, 1},
         {"Label1", "Incremento CTDIF/IPE", {240, 5400, 4200, 255}, false, false, vbLeftJustify, 2},
         {"Label1", "Monto a reponer Art 33 nº5", {240, 5715, 4200, 255}, false, false, vbLeftJustify, 3},
         {"Label1", "Créditos contra el IDPC", {240, 6060, 4200, 255}, false, true, vbLeftJustify, 4},
         {"Label1", "Créditos  IDPC 100% imputable ", {240, 6375, 4200, 255}, false, false, vbLeftJustify, 5},
         {"Label1", "Créditos  IDPC 65% imputable ", {240, 6690, 4200, 255}, false, false, vbLeftJustify, 6},
         {"Label1", "Créditos por CTDIF/IPE", {240, 7005, 4200, 255}, false, false, vbLeftJustify, 7},
         {"Label1", "Total Crédito asociado", {240, 7320, 4200, 255}, false, false, vbLeftJustify, 8}},
};

// The top of each summary box; the heading over boxes 4 to 7 takes a row of its own.
constexpr int kTopResumen[8] = {4740, 5055, 5370, 5685, 6345, 6660, 6975, 7290};

// The order of the amount columns is a contract: grid columns 3 to 11 are Total[0] to Total[8] in
// Calc, and kSqlSumas lists its sums in the same order.
const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    const char* const kSac = "                   Saldo Acumulado de Créditos (SAC)";
    const char* const kTotal =
        "Crédito Total Disponible contra impuestos finales (Arts. 41 A) y 41 C) de la LIR)";
    // Static because the column list is given a bare pointer from constData(); a local array would
    // free its bytes when this lambda returns.
    static const QByteArray k8 = QByteArray("       Acumulados a contar del 01.01.2017|") + kTotal;
    static const QByteArray k11 = QByteArray("   Acumulados hasta el 31.12.2016| Tasa 8% |") + kTotal;
    g.columnas = {
        {"INDICE", "", 0, NumItemOculto},
        {"Nombre Empresa", "Nombre Empresa", 2000, Texto, "NOMBRELA", 100},
        {"Rut ", "Rut ", 1200, Rut, "RUT"},
        {"Afectas a IGC", "Afectas a IGC", kAncho, MontoAlAceptar, "RENTAC", 0, true},
        {kSac,
         "       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|No Sujetos a "
         "Restitución|Sin Derecho a Devolución",
         kAncho, MontoAlAceptar, "RENTAP", 0, true},
        {kSac,
         "       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|No Sujetos a "
         "Restitución|Con Derecho a Devolución",
         kAncho, MontoAlAceptar, "MONCREDI", 0, true},
        {kSac,
         "       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|  Sujetos a "
         "Restitución|Sin Derecho a Devolución",
         kAncho, MontoAlAceptar, "MONCREDISD", 0, true},
        {kSac,
         "       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|  Sujetos a "
         "Restitución|Con Derecho a Devolución",
         kAncho, MontoAlAceptar, "MONIPE", 0, true},
        {kSac, k8.constData(), kAncho, MontoAlAceptar, "OTRO1", 0, true},
        {kSac, "   Acumulados hasta el 31.12.2016|Según Tasa Efectiva|Con Derecho a Devolución", kAncho,
         MontoSinChequeo, "OTRO2", 0, true},
        {kSac, "   Acumulados hasta el 31.12.2016|Según Tasa Efectiva|Sin Derecho a Devolución", kAncho,
         MontoAlAceptar, "OTRO3", 0, true},
        {kSac, k11.constData(), kAncho, MontoSinChequeo, "OTRO4", 0, true},
    };
    g.filas = &kFilas;
    // The headings take eight fixed rows, so the first company is on row 8.
    g.filasFijas = 8;
    g.grilla = {120, 120, 16800, 3435};
    g.editor = {120, 3990, 3000, 285};
    g.omitirFilasIncompletas = true;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.titulosAjustados = true;
    // A row stored with a negative withdrawal or credit shows all its amounts as absolute values.
    g.absolutoAlCargar = {{3, 4, 5}, {3, 4, 5, 6, 7, 8, 9, 10, 11}};
    return g;
}();

// The summary boxes, written by Calc from the grid's totals.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.trasGrillas = true;
    // The index k given here is the position of the value in the arrays of Calc and Calc2221.
    for (int k = 0; k < 8; ++k) {
        Caja c{"TxtMonto", k, {4560, kTopResumen[k], 1800, 285}, TipoCaja::Monto};
        c.teclado = Teclado::Monto;
        d.cajas.push_back(c);
    }
    return d;
}();

// The summary runs only while the first total is positive.
bool hayRetiros(double total0) { return total0 > 0; }

// The result is read by position, so a sum added or moved here must be matched in the binding of
// Calc2221.
const QString kSqlSumas = QStringLiteral(R"sql(
    SELECT SUM(RENTAC) AS SUMRENTAC, SUM(RENTAP) AS SUMRENTAP, SUM(MONCREDI) AS SUMMONCREDI,
           SUM(MONCREDISD) AS SUMMONCREDISD, SUM(MONIPE) AS SUMMONIPE, SUM(OTRO1) AS SUMOTRO1,
           SUM(OTRO2) AS SUMOTRO2, SUM(OTRO3) AS SUMOTRO3, SUM(OTRO4) AS SUMOTRO4
      FROM EDAXX
     WHERE IDU = ?)sql");

}  // namespace worksheets::dbx254detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx254() { return dbx254detail::kGrilla; }

using namespace platform::forms;

Dbx254::Dbx254(QWidget* owner)
    : HojaGrilla(dbx254detail::kHoja, dbx254detail::kGrilla, dbx254detail::kCajas, owner) {}

// The frame has loaded the rows of IDU "X2" with their totals.
void Dbx254::TVDbx254() { refrescarTotales(); }

// With totals RENTAC 1000, RENTAP 100, MONCREDISD 200 and OTRO1 50, the increases are 300 and 50
// and the amount to restore is 1350. The credits are 100 in full, 130 at 65 % and 50, together
// 280.
void Dbx254::Calc() {
    // Starts at zero so that, without withdrawals, the boxes are cleared instead of keeping
    // earlier amounts.
    std::array<double, 8> r{};
    if (dbx254detail::hayRetiros(montoDe(*Total[0]))) {
        double t[9];
        for (int k = 0; k < 9; ++k) t[k] = montoDe(*Total[size_t(k)]);
        r[0] = t[0];
        // Totals 5 and 8 are left out because they form the next line; adding them here would
        // count them twice in r[3].
        r[1] = t[1] + t[2] + t[3] + t[4] + t[6] + t[7];
        r[2] = t[5] + t[8];
        r[3] = r[0] + r[1] + r[2];
        r[4] = t[1] + t[2] + t[6] + t[7];
        // The same credits as r[1] without t[3] and t[4], which count at 65 % below.
        r[5] = Redondear((t[3] + t[4]) * 0.65, 0);
        // Rounded once, on the sum: 101 and 101 give 131.3, so 131, while rounding each part first
        // would give 132.
        r[6] = t[5] + t[8];
        r[7] = r[4] + r[5] + r[6];
    }
    for (int k = 0; k < 8; ++k) ponerMonto(TxtMonto[k], r[size_t(k)]);
}

// Returns eight zeros when the query does not open, the grid has no totals or its first total is
// not positive. That last test reads the grid, as Calc does, not the stored sum.
std::array<double, 8> Dbx254::Calc2221() {
    std::array<double, 8> out{};
    platform::db::Recordset rs = conexionF22().query(dbx254detail::kSqlSumas, {valoresClave().value(0)});
    if (!rs.isOpen() || Total.empty() || !dbx254detail::hayRetiros(montoDe(*Total[0]))) return out;
    double s[9] = {};
    // A SUM over no rows yields NULL, which counts as zero here.
    if (!rs.eof())
        for (int k = 0; k < 9; ++k) s[k] = rs.field(k).isNull() ? 0.0 : rs.field(k).toDouble();
    // Names the sums in SELECT order: mc is MONCREDI, mcsd MONCREDISD and mi MONIPE.
    const auto& [rc, rp, mc, mcsd, mi, o1, o2, o3, o4] = s;
    out[0] = rc;
    out[1] = mc + rp + mcsd + mi + o2 + o3;
    out[2] = o4 + o1;
    out[3] = out[0] + out[1] + out[2];
    out[4] = rp + mc + o2 + o3;
    out[5] = Redondear((mi + mcsd) * 0.65, 0);
    out[6] = o4 + o1;
    out[7] = out[4] + out[5] + out[6];
    return out;
}

// The rows are already replaced in this save's transaction. The codes are the summary of the rows
// stored: a row the save leaves out (no name or no RUT) counts on the screen, never in the codes.
bool Dbx254::GrDbx254() {
    // Brings the boxes up to date; the codes below come from s, not from the boxes.
    Calc();
    const auto s = Calc2221();
    // A failure on the first code skips the second and makes the save report failure.
    return GuardarCodigo(2222, 1, s[3]) && GuardarCodigo(2239, 1, s[7]);
}

}  // namespace worksheets
