/*
 * Fills, checks and stores a sheet that adds the taxpayer's own attributed rent, held in six
 * boxes, to that of other companies, held in grid rows. The constants declare window, grid and
 * boxes, and the base class receives them in the constructor. On loading, TVDbx270 takes the own
 * figures from group-10 details, so those must be stored before this sheet can show them. Calc
 * limits the own credits and puts box plus grid column into the lblTot labels; GrDbx270 reads
 * those labels back to store the codes and totals. pasoFila and ValidaDatos deal with the grid
 * rows alone.
 */
#include "worksheets/attributed_income/Dbx270.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"

namespace worksheets::dbx270detail {
using enum TipoColumna;
using platform::forms::vbCenter;
using platform::forms::vbRightJustify;

// The grid keeps a pointer to this constant, so it has to outlive the grid declaration.
const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

// The own-rent boxes stand over the grid's amount columns 3 to 8.
constexpr int kX0 = 3670;
// The grid starts at 120 and its name and RUT columns take 2500 and 1035, so its first amount
// column begins near 3655, just beside kX0. A change to one of those widths calls for a new kX0,
// or boxes and totals no longer line up with their columns.
constexpr int kAncho = 1455;
// Box i stands over grid column i + 3: box 2 is at 3670 + 2 * 1455 = 6580, over column 5.
constexpr int xCol(int i) { return kX0 + i * kAncho; }

const DeclaracionHoja kHoja{
    .nombre = "Dbx270",
    .caption = "LETRA A) DEL ART 14 TER ",
    .lugar = {0, 0, 12870, 6900},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {11400, 6000, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {{"Frame2", "Renta Propia - DJ 1924", {120, 120, 4000, 255}},
         {"Label1", "Monto renta atribuida", {xCol(0), 330, kAncho, 600}, true, false, vbCenter, 0},
         {"Label1", "Renta efectivamente percibida", {xCol(1), 330, kAncho, 600}, true, false, vbCenter, 1},
         {"Label1", "Crédito IDPC", {xCol(2), 330, 2 * kAncho, 240}, true, false, vbCenter, 2},
         {"Label1", "con derecho a devolución", {xCol(2), 570, kAncho, 390}, true, false, vbCenter, 3},
         {"Label1", "sin derecho a devolución", {xCol(3), 570, kAncho, 390}, true, false, vbCenter, 4},
         {"Label1", "Crédito por IPE", {xCol(4), 330, kAncho, 600}, true, false, vbCenter, 5},
         {"Label1", "PPM puesto a disposición", {xCol(5), 330, kAncho, 600}, true, false, vbCenter, 6},
         {"Frame1",
          "Información proporcionada por terceros a traves de F1924 y Certificado n° 46.",
          {120, 1350, 9000, 255}},
         {"Label4", "TOTALES", {2400, 4650, 1200, 255}},
         {"Label5", "TOTAL RENTA PROPIA + DE TERCEROS", {240, 5460, 3300, 255}},
         // The totals of own rent and grid, one under each box.
         {"lblTot", nullptr, {xCol(0), 5430, kAncho, 285}, false, true, vbRightJustify, 1, true},
         {"lblTot", nullptr, {xCol(1), 5430, kAncho, 285}, false, true, vbRightJustify, 2, true},
         {"lblTot", nullptr, {xCol(2), 5430, kAncho, 285}, false, true, vbRightJustify, 3, true},
         {"lblTot", nullptr, {xCol(3), 5430, kAncho, 285}, false, true, vbRightJustify, 4, true},
         {"lblTot", nullptr, {xCol(4), 5430, kAncho, 285}, false, true, vbRightJustify, 5, true},
         {"lblTot", nullptr, {xCol(5), 5430, kAncho, 285}, false, true, vbRightJustify, 6, true}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    // The position in this list is the column number used by pasoFila, ValidaDatos and
    // absolutoAlCargar: 3 is the attributed income, 5 and 6 the credits with and without refund
    // right, 7 the IPE credit. Inserting a column shifts those numbers and the box positions.
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta Atribuida", "Montos Renta Atribuida", kAncho, Monto, "RENTAC", 0, true},
        {"Renta efectivamente percibida", "Renta efectivamente percibida", kAncho, Monto, "OTRO1", 0, true},
        {"Cred. con derecho a devolución", "Cred. con derecho a devolución", kAncho, Monto, "MONCREDI", 0,
         true},
        {"Cred. sin derecho a devolución", "Cred. sin derecho a devolución", kAncho, Monto, "MONCREDISD", 0,
         true},
        {"Credito IPE", "Credito IPE", kAncho, Monto, "MONIPE", 0, true},
        {"PPM puesto a disposición", "PPM puesto a disposición", kAncho, Monto, "OTRO2", 0, true},
    };
    g.filas = &kFilas;
    // Two title rows, matching the two captions given for each column; data starts at row 2.
    g.filasFijas = 2;
    g.grilla = {120, 1620, 12630, 3000};
    g.editor = {120, 5040, 3000, 285};
    g.rutVacioPermitido = true;  // rows without a RUT are kept as typed
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    // Amounts stored negative come back as absolute values, the whole row together.
    g.absolutoAlCargar = {{3, 5, 6}, {3, 4, 5, 6, 7, 8}};
    return g;
}();

// The own-rent boxes over the grid's amount columns: the regime's figures computed, the typed ones
// kept as the group-11 details (Backspace, as Enter, moves on and recomputes).
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.trasGrillas = true;
    // The index is the box number: TPREP belongs to box 1, TPCSD to box 3 and TPCIPE to box 4.
    // Boxes 0 and 2 have no detail because TVDbx270 fills them from group 10 at each load.
    const char* const detalles[6] = {nullptr, "TPREP", nullptr, "TPCSD", "TPCIPE", nullptr};
    for (int i = 0; i < 6; ++i)
        d.cajas.push_back(cajaMontoDetalle("Text1", i, {xCol(i), 990, kAncho, 285}, detalles[i], 11, true));
    return d;
}();

}  // namespace worksheets::dbx270detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx270() { return dbx270detail::kGrilla; }

using namespace platform::forms;

Dbx270::Dbx270(QWidget* owner)
    : HojaGrilla(dbx270detail::kHoja, dbx270detail::kGrilla, dbx270detail::kCajas, owner) {}

void Dbx270::TVDbx270() {
    // The two details are added before the floor is applied, so a loss in one offsets the other:
    // -500 and 200 give 0, while -500 and 800 give 300.
    const double propia = std::max(0.0, detalleOCero("BASEIMPONIBLE", 10) + detalleOCero("MAYORVALOR", 10));
    // The conversion to qint64 drops decimals instead of rounding them.
    ponerMonto(Text1[0], double(qint64(propia)));
    ponerMonto(Text1[2], detalleOCero("IDPC25", 10) + detalleOCero("IDPC25BASE", 10));
    // Without own attributed income there is no credit without refund right to claim.
    Text1[3]->setLocked(propia == 0);
    // Locking alone would leave an amount loaded earlier in the box, where the user could no
    // longer clear it.
    if (propia == 0) ponerMonto(Text1[3], 0);

    // The key value X0 changes only the caption; the figures are loaded in the same way.
    if (valoresClave().value(0).toString() == QLatin1String("X0"))
        setCaption(QStringLiteral("Rentas atribuidas (Letra A, del art 14)"));
    // Comes last, when the boxes already hold the year's figures.
    refrescarTotales();
}

// Works on the boxes as they stand and reads them again through v at each use, so a credit reset
// by a check enters the totals as 0.
void Dbx270::Calc() {
    const auto v = [this](int i) { return montoCaja(Text1[i]); };
    // gTasaIdpc is a percentage: with a rate of 25 and an own rent of 1,000,000 the limit is
    // 250,000. With no own rent the limit is 0 and a positive credit is refused.
    if (v(3) > gTasaIdpc / 100 * v(0)) {
        platform::MsgBox(QStringLiteral("El crédito IDPC sin derecho a devolución excede el Tope."),
                         platform::vbExclamation);
        // An excess clears the box; it is not cut down to the limit.
        ponerMonto(Text1[3], 0);
    }
    // For an own rent of 1,000,000 a credit of 350,000 passes and 350,001 is cleared.
    if (v(4) > 35.0 / 100 * v(0)) {
        platform::MsgBox(QStringLiteral("El crédito por IPE excede el Tope."), platform::vbExclamation);
        ponerMonto(Text1[4], 0);
    }
    // Total is indexed like the boxes. Where it has no entry for an index, the grid adds 0 and the
    // label shows the box alone.
    for (int i = 0; i < 6; ++i) {
        const double grilla = size_t(i) < Total.size() ? montoDe(*Total[size_t(i)]) : 0.0;
        mostrarMonto(*lblTot[i], v(i) + grilla, Blanco::Ninguno);
    }
    // Writing back the amount just read gives typed text the amount format without changing the
    // value.
    for (int i = 0; i < 6; ++i) ponerMonto(Text1[i], v(i));
}

// An attributed income typed in column 3 gives its usual credit: 25 % with refund right, none without.
void Dbx270::pasoFila(Grilla&, int fila) {
    // Only the attributed income sets off the proposal, so credits corrected afterwards in columns
    // 5 and 6 stay. Typing the income again overwrites them: 1,000 puts 250 in column 5 and 0 in
    // column 6.
    if (estado.Columna != 3) return;
    const double v = monto(fila, 3);
    if (v <= 0) return;
    ponerMonto(fila, 5, Redondear(v * 0.25, 0));
    GrPartic->setTextMatrix(fila, 6, QStringLiteral("0"));
}

// Each company's credits within 25 % and its IPE credit within 35 % of its attributed income. Marked
// rows are not saved, so they are not checked either.
bool Dbx270::ValidaDatos() {
    // n counts marked rows too, so the number in a message is the row's position on the screen.
    int n = 0;
    // Starts below the title rows and stops before the entry row, which is not checked.
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r)) continue;
        const auto c = [&](int col) { return monto(r, col); };
        // Both credits share one limit: for an income of 1,000, 200 plus 50 passes and 200 plus 51
        // stops the check at this row.
        if (c(5) + c(6) > Redondear(c(3) * 0.25, 0)) {
            mensaje(
                QStringLiteral("la suma de los montos con y sin devolucion de la fila %1 es mayor al 25 % "
                               "del monto renta atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
        if (c(7) > Redondear(c(3) * 0.35, 0)) {
            mensaje(
                QStringLiteral("El valor del Credito por IPE de la fila %1 es mayor al 35 % del monto renta "
                               "atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rows and the typed boxes are already stored in this save's transaction.
bool Dbx270::GrDbx270() {
    // The totals stored below are read from the labels, so they have to be recomputed first.
    Calc();
    double t[6];
    for (int i = 0; i < 6; ++i) t[i] = montoDe(*lblTot[i]);
    // Code 959 takes the attributed rent and 958 both first-category credits together, with and
    // without refund right. A failed write ends the save with false.
    if (!GuardarCodigo(959, 1, t[0]) || !GuardarCodigo(958, 1, t[2] + t[3])) return false;
    // Same order as t and the lblTot labels; a name moved here would receive another column's
    // total.
    const char* const nombres[] = {"L7TOT_MRA",   "L7TOT_REP",    "L7TOT_TPCCD",
                                   "L7TOT_TPCSD", "L7TOT_TPCIPE", "L7TOT_PPM"};
    for (int i = 0; i < 6; ++i)
        if (!GuardarDetalle(QString::fromLatin1(nombres[i]), 11, QString::number(qint64(t[i])), 1))
            return false;
    return true;
}

}  // namespace worksheets
