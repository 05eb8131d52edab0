/*
 * Shows a table of twelve boxes, three rows of four columns, and keeps its lower two rows in
 * detail group 15. Loading computes the first row from group 12 and reads the rest back from group
 * 15. Calc checks the typed credit and adds the two income rows into the total row. Saving runs
 * Calc first, then writes the stored boxes and the two codes, stopping at the first write that
 * fails.
 */
#include "worksheets/tax_credits/DBX272.h"

#include <utility>

#include "common/Gl32.h"
#include "parameters/ActualizacionParametros.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::dbx272detail {

// Group 15 holds this window's own stored boxes; the first row is read from group 12, which is
// only a source here.
constexpr int kGrupo = 15;
constexpr int kIngresoB = 4;
constexpr int kIpeB = 7;
constexpr int kIzquierda = 3120;
constexpr int kAncho = 1575;
constexpr int kArriba = 1320;
constexpr int kAlto = 360;

// The stored boxes and their detail values.
const std::pair<int, const char*> kGuardadas[] = {{4, "ORSA_IGC"},  {7, "CRED_IPE07"},  {8, "DETL12MONTO"},
                                                  {9, "DETL12CD"}, {10, "DETL12SD"}, {11, "DETL12IPE"}};

// A box index is row * 4 + column, so boxes 0 to 3 are the first row, 4 to 7 the second and 8 to
// 11 the total. Box 11 is column 3 of row 2, at x = 3120 + 3 * 1575 = 7845 and y = 1320 + 2 * 360
// = 2040. The other methods rely on this numbering.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 12; ++i) {
        // Only boxes 4 and 7 take typing; the other ten are declared as calculated.
        const bool entrada = i == kIngresoB || i == kIpeB;
        d.cajas.push_back({.nombre = "linea",
                           .indice = i,
                           .lugar = {kIzquierda + (i % 4) * kAncho, kArriba + (i / 4) * kAlto, kAncho - 60, 315},
                           .tipo = entrada ? TipoCaja::Monto : TipoCaja::Calculada,
                           .tabIndex = i,
                           .teclado = entrada ? Teclado::Monto : Teclado::Libre,
                           .retrocesoAvanza = entrada});
    }
    return d;
}();

// Column headings and row captions are placed from the same constants as the boxes, so a change to
// kIzquierda, kAncho, kArriba or kAlto moves both together.
const DeclaracionHoja kHoja{
    .nombre = "DBX272",
    .caption = "Otras Rentas de Fuentes Extranjera",
    .lugar = {0, 0, 9600, 3360},
    .colocacion = Colocacion::Centra,
    .botones = {{"Aceptar", "Aceptar", {8040, 2580, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Titulo", "Otras Rentas de Fuente Extranjera", {120, 120, 9240, 285}, false, true, vbCenter},
                  {"Label2", "Crédito IDPC", {kIzquierda + kAncho, 480, 2 * kAncho - 60, 255}, false, true, vbCenter},
                  {"Label3", "Renta efectivamente percibida", {kIzquierda, 780, kAncho - 60, 495}, true, false,
                   vbCenter, 0},
                  {"Label3", "con derecho a devolución", {kIzquierda + kAncho, 780, kAncho - 60, 495}, true, false,
                   vbCenter, 1},
                  {"Label3", "sin derecho a devolución", {kIzquierda + 2 * kAncho, 780, kAncho - 60, 495}, true,
                   false, vbCenter, 2},
                  {"Label3", "Crédito por IPE", {kIzquierda + 3 * kAncho, 780, kAncho - 60, 495}, true, false,
                   vbCenter, 3},
                  {"Label1", "Rentas propias afectas a IDPC e IGC", {120, kArriba + 30, 2940, 255}, false, false,
                   vbLeftJustify, 0},
                  {"Label1", "Otras Rentas solo afectas a IGC", {120, kArriba + kAlto + 30, 2940, 255}, false, false,
                   vbLeftJustify, 1},
                  {"Label1", "Total", {120, kArriba + 2 * kAlto + 30, 2940, 255}, false, true, vbLeftJustify, 2}},
};

}  // namespace worksheets::dbx272detail

namespace worksheets {

namespace d272 = dbx272detail;

DBX272::DBX272(QWidget* owner) : HojaCajas(d272::kHoja, d272::kCajas, owner) {}

void DBX272::TVDBX272() {
    // Clearing first matters for taxpayer types other than 6 and 7: the next block is skipped for
    // them, and the first row must then read 0.
    for (int i = 0; i < 12; ++i) escribir(i, 0);
    if (gTipoContribuyente == 6 || gTipoContribuyente == 7) {
        const double renta = detalleOCero("RFE_RMV_TOTAL", 12) - detalleOCero("RFE_GA_TOTAL", 12) +
                             detalleOCero("RFE_CTDIDPC_TOTAL", 12) + detalleOCero("RFE_CTDIGC_TOTAL", 12);
        // The first-category credit is 25 % of this income, split in two: the part without refund
        // right is read from storage and the part with it is what remains. An income of 1,000,000
        // gives 250,000; with 40,000 stored as not refundable, box 2 shows 40,000 and box 1 shows
        // 210,000.
        escribir(0, renta);
        const double idpc = Redondear(renta * 0.25, 0);
        const double sinDevolucion = detalleOCero("DET_CIPE387_CU", 12) + detalleOCero("DET_CIPE841_CU", 12);
        escribir(2, sinDevolucion);
        escribir(1, idpc - sinDevolucion);
        escribir(3, detalleOCero("RFE_CTDIGC_TOTAL", 12));
    }
    // The totals in boxes 8 to 11 also come back as stored here, not as a fresh sum; Calc is what
    // adds them again from the rows above.
    for (const auto& [i, nombre] : d272::kGuardadas) escribir(i, detalleOCero(nombre, d272::kGrupo));
    // Row B's credit with refund right and without are never loaded.
    escribir(5, 0);
    escribir(6, 0);
}

// Runs the limit check before the sums, so that a credit set back to 0 no longer counts in the
// total of its column.
void DBX272::Calc() {
    const double ingreso = valor(d272::kIngresoB);
    // The limit is tested only with an income above 0 and text in the credit box. For an income of
    // 1,000,000 it is 350,000, so a credit of 400,000 brings the message and becomes 0.
    if (ingreso > 0 && !linea(d272::kIpeB)->Text().isEmpty() && valor(d272::kIpeB) > ingreso * 0.35) {
        mensaje(QStringLiteral("El valor de Otras Rentas afectas IGC, columna 'Credito por IPE', no puede ser mayor "
                               "al 35% de la columna 'Renta efectivamente Percibida'"),
                platform::vbExclamation);
        escribir(d272::kIpeB, 0);
    }
    // Each column is added on its own: for c = 3, boxes 3 and 7 give box 11.
    for (int c = 0; c < 4; ++c) escribir(8 + c, valor(c) + valor(4 + c));
}

// An empty box is left as it is; a credit typed in row B is refused (it belongs to lines 13 and 40).
bool DBX272::salirCaja(int i) {
    // Boxes other than the two typed ones keep the base class behaviour.
    if (i != d272::kIngresoB && i != d272::kIpeB) return HojaCajas::salirCaja(i);
    if (linea(i)->Text().isEmpty()) return true;
    if (i == d272::kIpeB) {
        platform::MsgBox(QStringLiteral(" El Incremento y crédito asociado por IPE ingreselo directamente en la L13 y "
                                        "L40 según corresponda."),
                         platform::vbInformation, gTituloMensaje);
        // Calc must follow the reset, or the total in box 11 could still include the refused
        // amount.
        escribir(i, 0);
        Calc();
        return true;
    }
    // Writes the box's own number back, so that the typed text takes the form escribir gives it.
    escribir(i, valor(i));
    return true;
}

// Calc comes first so that the stored totals agree with the rows as they stand now. The amounts
// are written as whole numbers without decimals.
bool DBX272::GrDBX272() {
    Calc();
    for (const auto& [i, nombre] : d272::kGuardadas)
        if (!GuardarDetalle(QString::fromLatin1(nombre), d272::kGrupo, QString::number(valor(i), 'f', 0), 1))
            return false;
    // Code 1103 joins both kinds of first-category credit, boxes 9 and 10, while code 1104 takes
    // the total income in box 8. If 1104 cannot be stored, 1103 is not tried.
    return GuardarCodigo(1104, 1, valor(8)) && GuardarCodigo(1103, 1, valor(10) + valor(9));
}

}  // namespace worksheets
