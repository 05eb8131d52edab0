/*
 * Lays out and runs the sheet where twelve months of withholding are typed for one payer at a
 * time. The declarations in dbx103detail tell the two bases what to build, and the constructor
 * then picks up the controls by name. A key typed in a month fills its readjusted label through
 * trasAceptarCaja and then runs Calc, in that order because Calc sums the labels. The certificate
 * frame's steps load and save a payer through the same TVDbx103 and GrDbx103 as the rest of the
 * sheet. The payer on screen is held in pagador, which is also part of the row's key.
 */
#include "worksheets/provisional_payments/Dbx103.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "worksheets/provisional_payments/CertificadosRetencion.h"
#include "worksheets/provisional_payments/MesActualizado.h"

namespace worksheets::dbx103detail {

// Twelve rows of 300 put the totals at 2220 + 3600 + 60 = 5880, and with their height of 285 they
// end at 6165, just above the buttons at 6255. kBotones is not derived from kTop or kPaso, so it
// has to be moved by hand if they grow.
constexpr int kTop = 2220, kPaso = 300, kAlto = 285, kAncho = 1455;
constexpr int kMes = 180, kHist = 1535, kAct = 3150;
constexpr int kTotales = kTop + 12 * kPaso + 60, kBotones = 6255;

// The two key columns take the values of claveMes in the same order. NUMCERTI is extras[0] of a
// FilaMes, the place llenarFilaMes and antesDeGuardarMes count on.
const DeclaracionFilaMes kFila{
    .tabla = "EDA00",
    .claves = {"TIVALMES", "NUMITEM"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"MES", 1}},
    .columnaAnual = 12,
    .cerosEnTotalizado = true,
    .extras = {"NUMCERTI"},
};

const DeclaracionModoMes kModo = modoDetalleEnCero(" Total", kRechazoADetalleValoresEnCero, " Diciembre");

const DeclaracionCertificado kCertificado{.deteccion = DeteccionCambios::CopiaCargada, .tipoLista = "EM10"};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso);
    return d;
}();

// After the months: Aceptar, Cancelar, the payer, its pick and the certificate, then the buttons
// of the months.
const DeclaracionHoja kHoja{
    .nombre = "Dbx103",
    .caption = "Certificados de Retención",
    .lugar = {0, 0, 6200, 7125},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones =
        {
            {.nombre = "Ok",
             .caption = "Aceptar",
             .lugar = {180, kBotones, 1335, 375},
             .rol = RolBoton::AceptarGuarda,
             .tabIndex = 12},
            {.nombre = "Cancel",
             .caption = "Cancelar",
             .lugar = {1640, kBotones, 1335, 375},
             .rol = RolBoton::Cancelar,
             .tabIndex = 13},
            {.nombre = "Empre",
             .caption = "...",
             .lugar = {4600, 600, 400, kAlto},
             .aspecto = AspectoBoton::Comun,
             .tabIndex = 15},
            botonModoMes({4680, 1470, 1335, 375}),
            botonZK("Resumen", "Resumen", {180, 1470, 1215, 375}, 1),
            botonZK("BtElim", "Eliminar", {1475, 1470, 1215, 375}, 1),
            // Taller than the buttons: it stands a little higher to keep inside the shorter layout.
            botonCalculadora({4040, kBotones - 150, 330, 315}),
        },
    .etiquetas = {{"Label1", "Empresa :", {180, 630, 900, 255}},
                  {"Label2", "Certificado N° :", {180, 990, 1300, 255}}},
};

const char* const kNombresMeses[12] = {" Enero",      " Febrero", " Marzo",     " Abril",
                                       " Mayo",       " Junio",   " Julio",     " Agosto",
                                       " Septiembre", " Octubre", " Noviembre", " Diciembre"};

// The three titles share one name and differ by index, 0 to 2, which is how the constructor
// collects them into Titulos.
constexpr Etiqueta titulo(int indice, const char* texto, Twips lugar) {
    return {.nombre = "Label3", .caption = texto, .lugar = lugar, .indice = indice};
}

using enum EnModo;

// Act is a column of labels tied by name to the boxes of Hist. What is tagged Detalle belongs to
// the month-by-month mode; Info stands in for the titles when a single total is typed.
const DeclaracionMes kMeses{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {"lblMes", {kMes, kTop + 30, 1300, 255}, 0, -1, kNombresMeses},
    .columnas =
        {
            {"Hist", TipoColumnaMes::Cajas, {}, 0},
            {"Act", TipoColumnaMes::Figura, {kAct, kTop, kAncho, kAlto}, -1, "Hist"},
        },
    .encabezados =
        {
            {titulo(0, "Mes", {kMes, kTop - 300, 1300, 255}), Detalle},
            {titulo(1, "Ret. Histórica", {kHist, kTop - 300, kAncho, 255}), Detalle},
            {titulo(2, "Ret. Actualizada", {kAct, kTop - 300, kAncho, 255}), Detalle},
            {{.nombre = "Info",
              .caption = "Ingresar el total de Retención (Act.)",
              .lugar = {kMes, 1970, 2900, 255}},
             Totalizado},
        },
    .totales =
        {
            {figura("TotHist", {kHist, kTotales, kAncho, kAlto}), Detalle},
            {figura("TotAct", {kAct, kTotales, kAncho, kAlto}), Detalle},
        },
    .debajo = {"Calculadora", "Ok", "Cancel"},
    // NUMCERTI holds six characters.
    .campos = {{"Company", {1535, 600, 3000, kAlto}, 0, 14}, {"Certi", {1535, 960, 1000, kAlto}, 6, 16}},
    .basePorTValor = true,
};

}  // namespace worksheets::dbx103detail

namespace worksheets {

using namespace platform::forms;

Dbx103::Dbx103(QWidget* owner)
    : HojaMes(dbx103detail::kHoja, dbx103detail::kCajas, dbx103detail::kMeses, owner),
      MarcoCertificado(dbx103detail::kCertificado, *this) {
    // Controls are found by text, so these names must match the declarations above letter for
    // letter, and the array sizes must match the number of months or titles.
    Company = campoMes("Company");
    Certi = campoMes("Certi");
    Hist = cajasDe<12>("Hist");
    Act = etiquetasMes<12>("Act");
    lblMes = etiquetasMes<12>("lblMes");
    Titulos = etiquetasMes<3>("Label3");
    TotHist = etiquetaMes("TotHist");
    TotAct = etiquetaMes("TotAct");
    Info = etiquetaMes("Info");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    Empre = declarado<CommandButton>("Empre");
    Resumen = declarado<BtnZK>("Resumen");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
}

// The key follows pagador, so the payer must be set before cargarMes, guardarMes or borrarMes is
// called: the same call then reaches another row.
QVariantList Dbx103::claveMes() const { return {QStringLiteral("OTRE67"), pagador}; }

void Dbx103::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Empre")
        elegirPagador();
    else if (nombre == u"Resumen")
        Resumen_Click();
    else
        HojaMes::alPulsar(nombre, indice);
}

void Dbx103::cargar() {
    // The payer is picked, not typed: the row's key comes from pagador, and the text in this box
    // is only its name.
    BloqueaCaja(*Company);
    tecladoPagador(*Company);  // a key or a double click on the payer opens the payer pick
    IVDbx103();
    // Without a payer the worksheet has nothing to show or store.
    if (pagador.trimmed().isEmpty()) {
        Unload();
        return;
    }
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
}

// sinCambios comes last so that the values the load has just written into the boxes do not count
// as edits.
void Dbx103::IVDbx103() {
    Company->setText(QString());
    if (!tomarPrimerPagador(*Company)) return;
    TVDbx103();
    sinCambios();
}

void Dbx103::TVDbx103() { cargarMes(); }

void Dbx103::llenarFilaMes(const FilaMes& fila) { Certi->setText(fila.extras.value(0).toString().trimmed()); }

void Dbx103::antesDeGuardarMes(FilaMes& fila) const { fila.extras = {Certi->Text().trimmed()}; }

// The historic total comes from the boxes and the readjusted one from the labels, so a month's
// label must be refreshed before this runs. January at 1,000 showing 1,030, with the other months
// at 0, gives totals of 1,000 and 1,030. Those totals are read back by bloqueaCambioDeModo, grabar
// and descartarVacio, so they must be current before any decision.
void Dbx103::Calc() {
    double h = 0, a = 0;
    for (int m = 0; m < 12; ++m) {
        h += montoCaja(Hist[size_t(m)]);
        a += montoDe(*Act[size_t(m)]);
    }
    mostrarMonto(*TotHist, h);
    mostrarMonto(*TotAct, a);
}

// The readjusted figure of a month from the amount its box accepted.
void Dbx103::trasAceptarCaja(int, int m, double historico) {
    mostrarMesActualizado(*Act[size_t(m)], *Hist[size_t(m)], historico, m);
}

bool Dbx103::bloqueaCambioDeModo() const { return montoDe(*TotHist) != 0; }

void Dbx103::trasEliminarMes() { Certi->setText(QString()); }

void Dbx103::Resumen_Click() {
    // Saved first because the summary reads stored rows, not this screen; when the save fails the
    // summary is not opened. OTRRET105 is left for grabar.
    if (!enUnaTransaccion([this] { return GrDbx103(); })) return;
    sinCambios();
    abrirHija(QStringLiteral("Dbx162"), {}, {});
}

bool Dbx103::GrDbx103() { return guardarMes(); }

bool Dbx103::DelDbx103() { return borrarMes(); }

// The row is written or deleted before the total over all payers is taken, so that the total
// already counts this change. If that first step fails, OTRRET105 is not touched.
bool Dbx103::grabar() {
    const bool escrito = montoDe(*TotAct) != 0 ? GrDbx103() : DelDbx103();
    return escrito && GuardarDetalle(QStringLiteral("OTRRET105"), 25,
                                     QString::number(totalCertificadosRetencion(), 'f', 0), 1);
}

// Thirteen texts, the certificate number and the twelve boxes, stand for the screen when changes
// are looked for. The readjusted labels are left out because they follow from the boxes.
QStringList Dbx103::pantallaCertificado() const {
    QStringList s{Certi->Text()};
    for (const TextBox* t : Hist) s << t->Text();
    return s;
}

bool Dbx103::guardarCertificado() { return enUnaTransaccion([this] { return GrDbx103(); }); }

void Dbx103::cargarCertificado() {
    Company->setText(nombrePagador);
    if (pagador.isEmpty()) return;
    TVDbx103();
    Calc();
}

// The totals are set to 0 by hand: left as they were, the checks that read them would still see
// the previous payer's amounts.
void Dbx103::limpiarPantalla() {
    vaciarMeses();
    Certi->setText(QString());
    mostrarMonto(*TotHist, 0);
    mostrarMonto(*TotAct, 0);
}

// A payer left with a zero total: asked whether its row goes; either way it is not asked to be saved.
bool Dbx103::descartarVacio() {
    if (montoDe(*TotAct) != 0) return false;
    platform::Beep();
    if (platform::MsgBox(QStringLiteral("¿ Está seguro con dejar en cero el total de la Retención para esta empresa ?"),
                         platform::vbYesNo | platform::vbQuestion) == platform::vbYes)
        enUnaTransaccion([this] { return DelDbx103(); });
    return true;
}

}  // namespace worksheets
