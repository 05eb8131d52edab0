/*
 * Shows thirteen rows of monthly provisional payments, historic beside readjusted, and hands the
 * readjusted totals back to the worksheet that opened it. One class serves two windows: Dbx071,
 * with a paid mark per row and a paid total, and Dbx184, without them. The flag otros_ selects the
 * declarations, the stored key and the values returned. An accepted box refreshes its readjusted
 * figure, Calc adds the figures on screen, and saving copies those totals into the result before
 * the frame stores the row.
 */
#include "worksheets/provisional_payments/Dbx071.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Version.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/provisional_payments/MesActualizado.h"

namespace worksheets::dbx071detail {

constexpr int kTop = 1275, kPaso = 300, kAlto = 285;
constexpr int kMes = 180, kHist = 1590, kAct = 3150, kRel = 5000, kAncho = 1455;
// The totals stand below the thirteenth row: 1275 + 13 * 300 + 60 = 5235, and the paid total at
// 5595, which still clears the buttons at 6030.
constexpr int kTotales = kTop + 13 * kPaso + 60, kPagados = kTotales + 360, kBotones = 6030;

// Thirteen columns per family, the thirteenth being the annual one. PPM is the second family,
// which kFilaOtros leaves out along with the paid marks.
const DeclaracionFilaMes kFilaPagados{
    .tabla = "EDA00",
    .claves = {"TIVALMES"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"MES", 1, true}, {"PPM", 1, true}},
    .columnaAnual = 13,
    .meses = 13,
};
const DeclaracionFilaMes kFilaOtros{
    .tabla = "EDA00",
    .claves = {"TIVALMES"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"MES", 1, true}},
    .columnaAnual = 13,
    .meses = 13,
};

const DeclaracionModoMes kModo{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado = kRechazoATotalizadoEnCero,
    .rechazoADetalle = kRechazoADetalleEnCero,
    .rechazoConAviso = true,
    .tituloDiciembre = nullptr,
    .meses = 13,
    .tituloTotalizado = " Total Pago Provisionales Mensuales",
};

// Both windows share these thirteen boxes; index 12 is the one that takes the single total when
// the months are not detailed.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso, 13);
    return d;
}();

constexpr Etiqueta label6(int indice, const char* texto, Twips lugar) {
    return {.nombre = "Label6", .caption = texto, .lugar = lugar, .indice = indice};
}

using enum EnModo;

// The months, their paid marks and the paid total; the twin without marks drops those.
const DeclaracionMes kMesPagados{
    .modo = &kModo,
    .fila = &kFilaPagados,
    .paso = kPaso,
    .titulos = {"Label6", {kMes, kTop + 30, 1425, 255}, 1, 18},
    .columnas =
        {
            {"Hist", TipoColumnaMes::Cajas, {}, 0},
            {"Act", TipoColumnaMes::Figura, {kAct, kTop, kAncho, kAlto}, -1, "Hist"},
            {"Rel", TipoColumnaMes::Marca, {kRel, kTop + 30, 255, 255}, 1},
        },
    .encabezados =
        {
            {label6(16, "Mes Pago", {kMes, kTop - 300, 1300, 255}), Detalle},
            {label6(0, "Monto Histórico", {kHist, kTop - 300, kAncho, 255}), Detalle},
            {label6(14, "Monto Actualizado", {kAct, kTop - 300, kAncho, 255})},
            {label6(13, "¿ PPM Pagado ?", {4680, kTop - 300, 1300, 255})},
        },
    .totales =
        {
            {label6(15, " Monto Total PPM ", {kMes, kTotales + 30, 1425, 255}), Detalle},
            {figura("TotHist", {kHist, kTotales, kAncho, kAlto}), Detalle},
            {figura("TotAct", {kAct, kTotales, kAncho, kAlto}), Detalle},
            {label6(17, "PPM Pagados Actualizados :", {kMes, kPagados + 30, 2900, 255}), Detalle},
            {figura("PPMPag", {kAct, kPagados, kAncho, kAlto}), Detalle},
        },
    .debajo = {"BtElim", "Calculadora", "Ok", "Cancel"},
};
// The cuts go by position: the mark column and its heading must stay last in kMesPagados, and the
// three totals to keep must stay first. A new entry added at the end there would make this drop
// the wrong one.
const DeclaracionMes kMesOtros = [] {
    DeclaracionMes d = kMesPagados;
    d.fila = &kFilaOtros;
    d.columnas.pop_back();
    d.encabezados.pop_back();
    d.totales.resize(3);
    return d;
}();

const std::vector<Boton> kBotonesHoja = {
    {"Ok", "Aceptar", {1500, kBotones, 1215, 375}, RolBoton::AceptarGuarda},
    {"Cancel", "Cancelar", {2820, kBotones, 1215, 375}, RolBoton::Cancelar},
    botonModoMes({4680, 480, 1335, 375}),
    botonZK("BtElim", "Eliminar", {180, kBotones, 1215, 375}, 1),
    // Taller than the buttons: it stands a little higher to keep inside the shorter layout.
    botonCalculadora({4200, kBotones - 150, 330, 315}),
};

// Copies kBotonesHoja, and kHojaDbx184 copies this in turn, so the three must stay declared in
// this order.
const DeclaracionHoja kHojaDbx071{
    .nombre = "Dbx071",
    .caption = "Detalle de Pagos Provisionales Mensuales",
    .lugar = {0, 0, 6300, 6900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = kBotonesHoja,
};
// The other payments' window is the same window under its own name.
const DeclaracionHoja kHojaDbx184 = [] {
    DeclaracionHoja h = kHojaDbx071;
    h.nombre = "Dbx184";
    return h;
}();

}  // namespace worksheets::dbx071detail

namespace worksheets {

using namespace platform::forms;

// The flag picks the window and the month layout together; they must agree, because the twin's
// layout declares no marks and no paid total.
Dbx071::Dbx071(QWidget* owner, bool otros)
    : HojaMes(otros ? dbx071detail::kHojaDbx184 : dbx071detail::kHojaDbx071, dbx071detail::kCajas,
              otros ? dbx071detail::kMesOtros : dbx071detail::kMesPagados, owner),
      otros_(otros) {
    Hist = cajasDe<13>("Hist");
    Act = etiquetasMes<13>("Act");
    Rel = marcasMes<13>("Rel");
    Label6 = etiquetasMes<19>("Label6");
    TotHist = etiquetaMes("TotHist");
    TotAct = etiquetaMes("TotAct");
    PPMPag = etiquetaMes("PPMPag");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
}

// The value for the key column TIVALMES: it keeps the two windows' rows apart in the same table.
QVariantList Dbx071::claveMes() const {
    return {otros_ ? QStringLiteral("DPPM41") : QStringLiteral("DPPM38")};
}

// The one total is typed under "Monto Actualizado"; its readjusted amount is kept unseen.
void Dbx071::disponerModo(bool aTotalizado) {
    // Row 18 of the titles goes with box 12. Widened to 2865 from 180 it ends at 3045, just short
    // of the box, which moves to 3150.
    Label6[18]->setWidth(aTotalizado ? 2865 : 1425);
    Hist[12]->setLeft(aTotalizado ? dbx071detail::kAct : dbx071detail::kHist);
    Act[12]->setVisible(!aTotalizado);
}

// Adds what the figures show, so each readjusted amount must be up to date before this runs. The
// thirteenth row counts in both sums.
void Dbx071::Calc() {
    double h = 0, a = 0;
    for (int i = 0; i < 13; ++i) {
        h += montoCaja(Hist[size_t(i)]);
        a += montoDe(*Act[size_t(i)]);
    }
    mostrarMonto(*TotHist, h);
    mostrarMonto(*TotAct, a);
    CalcPPMPag();
}

// The paid total sums readjusted amounts only.
void Dbx071::CalcPPMPag() {
    // The other payments' window has neither marks nor a paid figure, so the loop must not be
    // reached there.
    if (otros_) return;
    double s = 0;
    for (int i = 0; i < 13; ++i)
        if (Rel[size_t(i)]->Value() == 1) s += montoDe(*Act[size_t(i)]);
    // With readjusted rows of 100, 200 and 300 and only the first two marked, this shows 300 while
    // TotAct shows 600.
    mostrarMonto(*PPMPag, s);
}

// Refreshes only the accepted row's readjusted figure; the totals are left to Calc.
void Dbx071::trasAceptarCaja(int, int mes, double valor) {
    mostrarMesActualizado(*Act[size_t(mes)], *Hist[size_t(mes)], valor, mes);
}

// Tests the readjusted total, not the historic one: while it is other than zero the mode may not
// change.
bool Dbx071::bloqueaCambioDeModo() const { return montoDe(*TotAct) != 0; }

bool Dbx071::GrDbx071() {
    // Taken from the screen before the frame saves, because valoresDevueltos() reads the result
    // and not the labels.
    resultado.totalActualizado = montoDe(*TotAct);
    resultado.pagadosActualizados = otros_ ? 0.0 : montoDe(*PPMPag);
    return HojaMes::grabar();
}

// The keys are the names of the opener's boxes: PagPrev in Dbx074, MonAct and PPMPag in Dbx070.
// Renaming a box there means changing its key here.
std::map<QString, QString> Dbx071::valoresDevueltos() const {
    if (otros_) return {{QStringLiteral("PagPrev"), textoMonto(resultado.totalActualizado)}};
    return {{QStringLiteral("MonAct"), textoMonto(resultado.totalActualizado)},
            {QStringLiteral("PPMPag"), textoMonto(resultado.pagadosActualizados)}};
}

}  // namespace worksheets
