/*
 * Takes twelve historic amounts, or one annual amount held in the December box, readjusts each by
 * its month and hands the readjusted total to the opener. The kind given by the opener picks the
 * stored row, the panel text and the box that gets the total. Typing or accepting a month fills
 * its Act carrier through actualizarMes, and Calc adds both columns into TotHist and TotAct. The
 * save decides from the TotAct caption, so the carriers and Calc must be up to date before grabar
 * runs.
 */
#include "worksheets/simplified_accounting/Dbx040.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx040detail {

constexpr int kTop = 1380, kPaso = 300, kHist = 1200, kAct = 2820, kAncho = 1500, kAlto = 285;
// The totals row sits below twelve months: 1380 + 12 × 300 + 60 = 5040.
constexpr int kTotales = kTop + 12 * kPaso + 60;
constexpr int kBotones = 4680;

const DeclaracionFilaMes kFila{
    .tvalor = "H",
    .cerosEnTotalizado = true,
};

// In the order of tipo(), which is also the index of the opener's Value box; moving an entry would
// load and store another kind's row.
const char* const kTivalmes[] = {"AFP015", "ISAPRE", "INP015"};

const DeclaracionModoMes kModo = modoDetalleEnCero("Total Cotizac. Previsionales: ");

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso);
    // The readjusted months: carried by hidden boxes, shown as labels in their place.
    agregarCajasMes(d, "ActMonto", {kAct, kTop, kAncho, kAlto}, kPaso, {.tipo = TipoCaja::Portadora});
    return d;
}();

// The lblMeses indices are a contract: 1 to 12 are the months, 13 and 14 the column headers, 0 the
// total's caption. kMes starts January at 1 and ajustarModo picks labels by these numbers.
std::vector<Etiqueta> etiquetas() {
    std::vector<Etiqueta> e{{"Label3", "Valores :", {240, 480, 900, 255}},
                            {"lblInstitucion", "Institución :", {240, 780, 1000, 255}},
                            {"TipPanel", nullptr, {kHist, 780, 3000, 255}}};
    for (int i = 0; i < 12; ++i)
        e.push_back({.nombre = "lblMeses",
                     .caption = kTitulosMeses[i],
                     .lugar = {240, kTop + i * kPaso + 30, 900, 255},
                     .indice = i + 1});
    e.push_back({.nombre = "lblMeses",
                 .caption = "Valor Histórico",
                 .lugar = {kHist, kTop - 300, kAncho, 255},
                 .indice = 13});
    e.push_back({.nombre = "lblMeses",
                 .caption = "Valor Actualizado",
                 .lugar = {kAct, kTop - 300, kAncho, 255},
                 .indice = 14});
    e.push_back(
        {.nombre = "lblMeses", .caption = " Total :", .lugar = {240, kTotales + 30, 900, 255}, .indice = 0});
    e.push_back(figura("TotHist", {kHist, kTotales, kAncho, kAlto}));
    e.push_back(figura("TotAct", {kAct, kTotales, kAncho, kAlto}));
    return e;
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx040",
    .caption = "Detalle de Cotizaciones Previsionales Socio",
    .lugar = {0, 0, 6360, 6150},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = nullptr,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {kBotones, 540, 1416, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {kBotones, 930, 1416, 375}, RolBoton::Cancelar},
                {.nombre = "cmdDetalle",
                 .caption = kModo.captionDetalle,
                 .lugar = {kBotones, 1320, 1416, 375},
                 .aspecto = AspectoBoton::Comun},
                botonZK("BtElim", "Eliminar", {kBotones, 1710, 1416, 375}, 1),
                botonCalculadora({kAct + kAncho - 336, 420, 336, 315})},
    .etiquetas = etiquetas(),
};

// The readjusted months are labels over their carriers; the month captions, the totals row and
// the buttons are the window's own declared ones.
const DeclaracionMes kMes{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {.nombre = "lblMeses", .primera = {}, .indiceEnero = 1, .declarados = true, .enFila = true},
    .columnas = {{.nombre = "Hist", .tipo = TipoColumnaMes::Cajas, .familia = 0},
                 {.nombre = "ActMonto", .tipo = TipoColumnaMes::Portadora, .etiquetas = "Act"}},
};

}  // namespace worksheets::dbx040detail

namespace worksheets {

using namespace platform::forms;
namespace d40 = dbx040detail;

Dbx040::Dbx040(QWidget* owner) : HojaMes(d40::kHoja, d40::kCajas, d40::kMes, owner) {
    Hist = cajasDe<12>("Hist");
}

// The clamp keeps the lookups by kind inside their three entries: 7 becomes 2, −1 becomes 0, and a
// value that is no number reads as 0.
int Dbx040::tipo() const { return std::clamp(propiedad(QStringLiteral("gTipoCotizacionSocio")).toInt(), 0, 2); }

QVariantList Dbx040::claveMes() const {
    return {QString::fromLatin1(d40::kTivalmes[tipo()]), QStringLiteral("001")};
}

void Dbx040::cargar() {
    const QString nombre = propiedad(QStringLiteral("gNombreInstitucionSocio")).toString().trimmed();
    const QString paneles[] = {QStringLiteral("AFP: ") + nombre, QStringLiteral("Isapre: ") + nombre,
                               QStringLiteral("I.P.S.")};
    TipPanel->setCaption(paneles[tipo()]);
    cargarMes();
}

void Dbx040::llenarFilaMes(const FilaMes& fila) {
    if (fila.modo == ModoEntrada::Totalizado) {
        // The annual amount lives in December's box, index 11; the other eleven are emptied so
        // that no month is added to it.
        for (int i = 0; i < 11; ++i) Hist[size_t(i)]->setText(QString());
        Hist[11]->setText(platform::basic::Format(fila.anual, QStringLiteral("#,##0.00;(#,##0.00)")));
        return;
    }
    for (int i = 0; i < 12; ++i)
        if (!Hist[size_t(i)]->Text().isEmpty()) actualizarMes(i);
}

void Dbx040::trasEliminarMes() { gCampoCalculadora = nullptr; }

// Totalised entry shows only the annual box beside its caption: the column headers, the readjusted
// amounts and the totals row are hidden.
void Dbx040::ajustarModo() {
    const bool detalle = !modo->totalizado();
    for (ControlBase* c : std::initializer_list<ControlBase*>{lblMeses[0], lblMeses[13], lblMeses[14], TotHist,
                                                              TotAct, ActEtiq.at(11)})
        c->widget()->setVisible(detalle);
    // The December caption becomes the total's, wide enough for it, and the box moves beside it.
    Label& dic = *lblMeses[12];
    // Each property is set for both modes, so switching back restores the declared caption.
    // Totalised, the caption runs from 240 to 2280 and the box starts at 2340.
    dic.setWordWrap(!detalle);
    dic.setWidth(detalle ? 900 : 2040);
    dic.setHeight(detalle ? 255 : 500);
    dic.setBorderStyle(0);
    Hist[11]->setLeft(detalle ? d40::kHist : 2340);
}

void Dbx040::actualizarMes(int i) { ActualizarMontoCaja(Act(i), *Hist[size_t(i)], i); }

void Dbx040::Calc() {
    double hist = 0, act = 0;
    for (int i = 0; i < 12; ++i) {
        hist += montoCaja(Hist[size_t(i)]);
        act += montoCaja(&Act(i));
    }
    mostrarMonto(*TotHist, hist, Blanco::Delante);
    mostrarMonto(*TotAct, act, Blanco::Delante);
}

// The frame gives its own box number, so the month is found by comparing controls; a box outside
// Hist changes nothing.
void Dbx040::trasAceptarCaja(int caja, int, double) {
    for (int i = 0; i < 12; ++i)
        if (this->caja(caja) == Hist[size_t(i)]) actualizarMes(i);
}

bool Dbx040::confirmarPendiente() {
    for (int i = 0; i < 12; ++i) actualizarMes(i);
    Calc();
    return true;
}

// The mode stays locked while an amount is entered: the December box tells it in totalised entry,
// the readjusted total in detail entry.
bool Dbx040::bloqueaCambioDeModo() const {
    return modo->totalizado() ? montoCaja(Hist[11]) != 0 : montoDe(*TotAct) != 0;
}

void Dbx040::disponerModo(bool aTotalizado) {
    (void)aTotalizado;
    ajustarModo();
    // Emptied because grabar and bloqueaCambioDeModo read TotAct: an old total must not outlive
    // the mode it came from.
    TotHist->setCaption(QString());
    TotAct->setCaption(QString());
}

bool Dbx040::grabar() {
    // In totalised entry TotAct is hidden but still holds the readjusted annual amount. The result
    // is set only once the store has succeeded; a total of 0 deletes the row and returns 0.
    const double total = montoDe(*TotAct);
    const bool ok = total != 0 ? guardarMes() : borrarMes();
    if (ok) resultado.gTotalDetalleCotizaciones = total;
    return ok;
}

// The key names the opener's box: kind 1 gives Value(1).
std::map<QString, QString> Dbx040::valoresDevueltos() const {
    return {{QStringLiteral("Value(%1)").arg(tipo()), textoMonto(resultado.gTotalDetalleCotizaciones)}};
}

}  // namespace worksheets
