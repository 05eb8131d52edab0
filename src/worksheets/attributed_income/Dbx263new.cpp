#include "worksheets/attributed_income/Dbx263new.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "engine/AyudasMotor.h"
#include "engine/FuncionesF22.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx263detail {
using platform::forms::vbLeftJustify;
using enum TipoColumna;
using platform::forms::vbCenter;
using platform::forms::vbRightJustify;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

// The amount columns of the own-income boxes, lined up with the grid's amount columns.
constexpr int kX[4] = {3670, 5125, 6580, 8035};
constexpr int kAncho = 1455;

const DeclaracionHoja kHoja{
    .nombre = "Dbx263new",
    .caption = "RENTAS ATRIBUIDAS (LETRA A, ART 14 LIR)",
    .lugar = {0, 0, 10515, 7395},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {9000, 6480, 1215, 375}, RolBoton::AceptarGuarda, true}},
    .etiquetas =
        {{"Frame2", "Renta Atribuidas Propias", {120, 120, 4000, 255}},
         {"Label1", "Monto renta atribuida", {kX[0], 330, kAncho, 480}, true, false, vbCenter, 0},
         {"Label1", "Crédito IDPC", {kX[1], 330, 2 * kAncho, 255}, true, false, vbCenter, 1},
         {"Label1", "con derecho a devolución", {kX[1], 570, kAncho, 390}, true, false, vbCenter, 2},
         {"Label1", "sin derecho a devolución", {kX[2], 570, kAncho, 390}, true, false, vbCenter, 3},
         {"Label1", "Crédito por IPE", {kX[3], 330, kAncho, 255}, true, false, vbCenter, 4},
         {"Label2", "Renta Líquida Imponible", {240, 1020, 3300, 255}, false, false, vbLeftJustify, 0},
         {"Label2",
          "Rentas Exentas de IDPC y Otras Cantidades",
          {240, 1380, 3300, 255},
          false,
          false,
          vbLeftJustify,
          1},
         {"Label2",
          "Total rentas atribuidas propias",
          {240, 1740, 3300, 255},
          false,
          false,
          vbLeftJustify,
          2},
         {"Frame1",
          "Información proporcionada por terceros a traves de F1923 y Certificado n° 52.",
          {120, 2070, 9000, 255}},
         {"Label4", "Total Rentas Atribuidas de Terceros", {240, 5070, 3300, 255}},
         {"Label5", "Total Rentas Atribuidas", {240, 5880, 3300, 255}},
         // The own totals beside their boxes, and the grand totals.
         {"Label3", nullptr, {kX[0], 1710, kAncho, 285}, false, false, vbRightJustify, 0, true},
         {"Label3", nullptr, {kX[1], 1710, kAncho, 285}, false, false, vbRightJustify, 1, true},
         {"Label3", nullptr, {kX[2], 1710, kAncho, 285}, false, false, vbRightJustify, 2, true},
         {"Label3", nullptr, {kX[3], 1710, kAncho, 285}, false, false, vbRightJustify, 3, true},
         {"Label3", nullptr, {kX[0], 5850, kAncho, 285}, false, true, vbRightJustify, 4, true},
         {"Label3", nullptr, {kX[1], 5850, kAncho, 285}, false, true, vbRightJustify, 5, true},
         {"Label3", nullptr, {kX[2], 5850, kAncho, 285}, false, true, vbRightJustify, 6, true},
         {"Label3", nullptr, {kX[3], 5850, kAncho, 285}, false, true, vbRightJustify, 7, true}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta Atribuida", "Montos Renta Atribuida", kAncho, Monto, "RENTAC", 0, true},
        {"Cred. con derecho a devolución", "Cred. con derecho a devolución", kAncho, Monto, "MONCREDI", 0,
         true},
        {"Cred. sin derecho a devolución", "Cred. sin derecho a devolución", kAncho, Monto, "MONCREDISD", 0,
         true},
        {"Credito IPE", "Credito IPE", kAncho, Monto, "MONIPE", 0, true},
    };
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {120, 2340, 10155, 2700};
    g.editor = {120, 5460, 3000, 285};
    g.rutVacioPermitido = true;  // rows without a RUT are kept as typed
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    // Amounts stored negative come back as their absolute values, all four together.
    g.absolutoAlCargar = {{3, 4, 5}, {3, 4, 5, 6}};
    return g;
}();

// The own-income boxes: the first row computed from the taxable income, the second typed, and the
// IPE credit of the first row typed; the typed ones kept as the group-9 details (Backspace, as
// Enter, moves on and recomputes).
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.trasGrillas = true;
    const char* const detalles[8] = {nullptr,     nullptr,   nullptr,   "RLICIPE",
                                     "TRATMONTO", "TRATCCD", "TRATCSD", "TRATCIPE"};
    for (int i = 0; i < 8; ++i)
        d.cajas.push_back(
            cajaMontoDetalle("Text1", i, {kX[i % 4], i < 4 ? 990 : 1350, kAncho, 285}, detalles[i], 9, true));
    return d;
}();

}  // namespace worksheets::dbx263detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx263new() { return dbx263detail::kGrilla; }

using namespace platform::forms;

Dbx263new::Dbx263new(QWidget* owner)
    : HojaGrilla(dbx263detail::kHoja, dbx263detail::kGrilla, dbx263detail::kCajas, owner) {}

void Dbx263new::TVDbx263() {
    // The own attributed income comes from the taxable income of a company taxpayer of regime 1.
    double rli = 0, ccd = 0, csd = 0;
    if (gTipoContribuyente == 7 && gTipoRegimen == 1) {
        const double g = TraerIdDetalleCodigo(QStringLiteral("18"));
        rli = detalleOCero("RLIFEX", g) + detalleOCero("RLIFCH", g);
        if (!TipoContrib7BajoLimite()) {
            csd = detalleOCero("CIDPCCredUtl7", g) + detalleOCero("CIDPCCredUtl18", g) +
                  detalleOCero("CIDPCCredUtl19", g);
            ccd = Redondear(TasaIDPCRegimen() * rli, 0) - csd;
        }
    }
    ponerMonto(Text1[0], rli);
    ponerMonto(Text1[1], ccd);
    ponerMonto(Text1[2], csd);
    Text1[3]->setLocked(rli <= 0);
    if (rli <= 0) ponerMonto(Text1[3], 0);

    if (valoresClave().value(0).toString() == QLatin1String("X0"))
        setCaption(QStringLiteral("Rentas atribuidas (Letra A, del art 14)"));
    refrescarTotales();
}

void Dbx263new::Calc() {
    for (int i = 0; i < 4; ++i)
        mostrarMonto(*Label3[i], montoCaja(Text1[i]) + montoCaja(Text1[4 + i]), Blanco::Ninguno);
    for (int i = 0; i < 4; ++i)
        mostrarMonto(*Label3[4 + i],
                     montoDe(*Label3[i]) + (size_t(i) < Total.size() ? montoDe(*Total[size_t(i)]) : 0.0),
                     Blanco::Ninguno);
}

// An attributed income typed in column 3 gives its usual credit: 25 % with refund right, none without.
void Dbx263new::pasoFila(Grilla&, int fila) {
    if (estado.Columna != 3) return;
    const double v = monto(fila, 3);
    if (v <= 0) return;
    ponerMonto(fila, 4, Redondear(v * 0.25, 0));
    GrPartic->setTextMatrix(fila, 5, QStringLiteral("0"));
}

// A company's credits may not exceed 25 % of its attributed income. Marked rows are not saved, so
// they are not checked either.
bool Dbx263new::ValidaDatos() {
    int n = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r)) continue;
        const double limite = Redondear(monto(r, 3) * 0.25, 0);
        if (monto(r, 4) + monto(r, 5) > limite) {
            mensaje(
                QStringLiteral("la suma de los montos con y sin devolucion de la fila %1 es mayor al 25 % "
                               "del monto renta atribuida")
                    .arg(n),
                platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rows and the typed boxes are already stored in this save's transaction.
bool Dbx263new::GrDbx263() {
    Calc();
    double rentas = 0, creditos = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        rentas += monto(r, 3);
        creditos += monto(r, 4) + monto(r, 5);
    }
    const auto l = [this](int i) { return montoDe(*Label3[i]); };
    return GuardarCodigo(1028, 1, l(1) + l(2) + creditos) && GuardarCodigo(1029, 1, l(0) + rentas);
}

}  // namespace worksheets
