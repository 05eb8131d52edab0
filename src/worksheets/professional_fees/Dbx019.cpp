#include "worksheets/professional_fees/Dbx019.h"

#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

double gTotalGastosEfectivos2 = 0;
double gDepreciacionGastos2 = 0;

namespace worksheets::dbx019detail {

constexpr int kGrupo = 25;
constexpr int kTop = 600, kPaso = 300, kHist = 1365, kAct = 2805, kAncho = 1300, kAlto = 285;
constexpr int kAbajo = kTop + 12 * kPaso + 60;
// Totalised entry moves what stands under the months up by the rows December rises.
constexpr int kSubida = 11 * kPaso;
// The depreciation's place in the current-box numbering, after the months.
constexpr int kCajaDepreciacion = 13;
// Totalised entry: the window's height, the delete button's top and the small buttons' top.
constexpr int kAltoTotalizado = 3200, kEliminarTotalizado = 1850, kChicosTotalizado = 2250;
constexpr int kEliminarDetalle = 2870, kChicosDetalle = 4935;
// The index of the sub total's caption in lblMeses; the depreciation's and the total's follow.
constexpr int kSubTotal = 15;

const DeclaracionFilaMes kFila{
    .tabla = "EDA00",
    .claves = {"TIVALMES", "NUMITEM"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"MES", 1, true}},
    .columnaAnual = 12,
};
const QVariantList kClave{QStringLiteral("GASACT"), QStringLiteral("000")};
// Dbx164's save replaces every row of the kind, whatever its item.
const DeclaracionFilaMes kFilasDelTipo{
    .tabla = "EDA00",
    .claves = {"TIVALMES"},
    .columnaModo = "DETALLE",
    .familias = {{"MES", 1}},
    .columnaAnual = 12,
};

const DeclaracionModoMes kModo =
    modoDetalleEnCero("Sub Total :",
                      "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe "
                      "dejar el valor totalizado (Sub Total Gastos Efectivo) en CERO.");
const DeclaracionModoMes kModo164 = modoDetalleEnCero("Sub Total :");

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso);
    d.cajas.push_back({.nombre = "Depreciacion",
                       .indice = -1,
                       .lugar = {kAct, kAbajo + kPaso, kAncho, kAlto},
                       .tipo = TipoCaja::Monto,
                       .tabIndex = 12,
                       .teclado = Teclado::Monto});
    return d;
}();

using enum EnModo;

// The month part of a form: the months with their readjusted figures, the column heads, the totals
// and the buttons. Dbx164 numbers its month captions from a "Mes" head and names its column heads
// after the expense; both name the totals' captions lblMeses 15 to 17.
DeclaracionMes mes(FormaGastos forma) {
    const bool retenciones = forma == FormaGastos::Retenciones;
    const int primero = retenciones ? 1 : 0;
    const auto titulo = [](const char* caption, Twips lugar, int indice) {
        return EtiquetaMes{{.nombre = "lblMeses", .caption = caption, .lugar = lugar, .indice = indice}};
    };
    DeclaracionMes d{
        .modo = retenciones ? &kModo164 : &kModo,
        .fila = &kFila,
        .paso = kPaso,
        .titulos = {"lblMeses", {300, kTop + 30, 900, 255}, primero},
        .columnas =
            {
                {"Hist", TipoColumnaMes::Cajas, {}, 0},
                {"Act", TipoColumnaMes::Figura, {kAct, kTop, kAncho, kAlto}, -1, "Hist"},
            },
        .totales =
            {
                titulo("Sub Total Gasto Efectivo :", {300, kAbajo + 30, 2400, 255}, kSubTotal),
                {figura("TotAct", {kAct, kAbajo, kAncho, kAlto})},
                titulo("Deprec. Activo Inmovilizado :", {300, kAbajo + kPaso + 30, 2400, 255}, kSubTotal + 1),
                titulo("Total :", {300, kAbajo + 2 * kPaso + 30, 2400, 255}, kSubTotal + 2),
                {figura("Total", {kAct, kAbajo + 2 * kPaso, kAncho, kAlto})},
            },
    };
    if (retenciones) d.encabezados.push_back(titulo("Mes", {300, kTop - 300, 900, 255}, 0));
    d.encabezados.push_back(titulo(retenciones ? "Gasto Histórico" : "Valor Histórico",
                                   {kHist, kTop - 300, kAncho, 255}, primero + 12));
    d.encabezados.push_back(titulo(retenciones ? "Gasto Actualizado" : "Valor Actualizado",
                                   {kAct, kTop - 300, 1600, 255}, primero + 13));
    return d;
}
const DeclaracionMes kMes = mes(FormaGastos::Honorarios);
const DeclaracionMes kMes164 = mes(FormaGastos::Retenciones);

const DeclaracionHoja kHoja{
    .nombre = "Dbx019",
    .caption = "Gastos Efectivos de Rentas Profesionales",
    .lugar = {0, 0, 6300, 5835},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    // The mode's layout moves the delete and small buttons itself; the projection shows in Dbx164's
    // monthly entry only.
    .botones = {{"Ok", "Aceptar", {4620, 90, 1416, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4620, 570, 1416, 375}, RolBoton::Cancelar},
                botonModoMes({4620, 1140, 1416, 375}),
                botonZK("BtElim", "Eliminar", {4620, kEliminarDetalle, 1416, 375}, 1),
                botonZK("Proyectar", "Proyectar", {4620, 1620, 1416, 375}, 1),
                botonCalculadora({5520, kChicosDetalle, 330, 315})},
};
// The same window with the projection.
const DeclaracionHoja kHoja164 = [] {
    DeclaracionHoja h = kHoja;
    h.nombre = "Dbx164";
    return h;
}();

}  // namespace worksheets::dbx019detail

namespace worksheets {

using namespace platform::forms;
namespace d19 = dbx019detail;

Dbx019::Dbx019(QWidget* owner, FormaGastos forma)
    : HojaMes(forma == FormaGastos::Honorarios ? d19::kHoja : d19::kHoja164, d19::kCajas,
              forma == FormaGastos::Honorarios ? d19::kMes : d19::kMes164, owner),
      forma_(forma) {
    Hist = cajasDe<12>("Hist");
    Depreciacion = cajaDe("Depreciacion");
    lblMeses = etiquetasMes<18>("lblMeses");
    Act = etiquetasMes<12>("Act");
    TotAct = etiquetaMes("TotAct");
    Total = etiquetaMes("Total");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    BtElim = declarado<BtnZK>("BtElim");
    Proyectar = declarado<BtnZK>("Proyectar");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
}

QVariantList Dbx019::claveMes() const { return d19::kClave; }

// The calculator writes into the depreciation as well, and the projection is the window's own.
void Dbx019::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Proyectar")
        Proyectar_Click();
    else if (nombre == u"Calculadora")
        Calculadora_Click();
    else
        HojaMes::alPulsar(nombre, indice);
}

// The depreciation, then the months of the row. Dbx019 keeps its mode in its own key; Dbx164 takes the
// row's (no row: totalised).
void Dbx019::TVDbx019() {
    const double depreciacion = std::abs(detalleOCero("Rebaja06", d19::kGrupo));
    ponerMonto(Depreciacion, depreciacion);
    cargarMes();
    if (forma_ == FormaGastos::Honorarios) {
        const ModoEntrada m =
            detalleOCero("Dbx019", d19::kGrupo) == 0 ? ModoEntrada::Totalizado : ModoEntrada::Detalle;
        if (m != modo->modo()) disponer(m);
    }
    if (depreciacion != 0 && gastosActualizados() == 0) {
        platform::Beep();
        mensaje(QStringLiteral("No hay Gastos Efectivos, pero si Depreciación."), platform::vbInformation);
    }
}

// A row stored with readjusted amounts ("A") shows them as stored and the historic amounts computed
// back; any other is historic.
void Dbx019::llenarFilaMes(const FilaMes& fila) {
    if (fila.tvalor.trimmed() != u"A" || fila.meses.empty()) return;
    for (int i = 0; i < 12; ++i) {
        const double v = std::abs(fila.meses[0][size_t(i)]);
        if (v == 0) continue;
        mostrarMonto(*Act[size_t(i)], v);
        ponerMonto(Hist[size_t(i)], DesactualizarValor(v, i));
    }
}

double Dbx019::gastosActualizados() const {
    double suma = 0;
    for (const Label* a : Act) suma += montoDe(*a);
    return suma;
}

void Dbx019::CalcTot() {
    const double suma = gastosActualizados();
    mostrarMonto(*TotAct, suma);
    mostrarMonto(*Total, montoCaja(Depreciacion) + suma);
}

// An empty month shows no readjusted figure.
void Dbx019::actualizarMes(int i, double historico) {
    if (Hist[size_t(i)]->Text().trimmed().isEmpty())
        Act[size_t(i)]->setCaption(QString());
    else
        mostrarMonto(*Act[size_t(i)], ActualizarValor(std::abs(historico), i));
}

void Dbx019::entrarCaja(int i) {
    HojaMes::entrarCaja(i);
    cajaEnfocada = true;
    if (caja(i) == Depreciacion) cajaActual = d19::kCajaDepreciacion;
    for (int m = 0; m < 12; ++m)
        if (caja(i) == Hist[size_t(m)]) cajaActual = m;
}

void Dbx019::trasAceptarCaja(int i, int, double valor) {
    for (int m = 0; m < 12; ++m)
        if (caja(i) == Hist[size_t(m)]) actualizarMes(m, valor);
}

void Dbx019::disponer(ModoEntrada m) {
    limpiarProyectados();
    modo->disponer(m);
    disponerBotones();
}

void Dbx019::disponerBotones() {
    // The shorter totalised window keeps the buttons of the right-hand column inside it, the small
    // ones under the delete button; the depreciation follows the totals up; the projection is for
    // the months only.
    const bool tot = modo->totalizado();
    if (tot) setHeight(d19::kAltoTotalizado);
    Depreciacion->setTop(d19::kAbajo + d19::kPaso - (tot ? d19::kSubida : 0));
    // December's caption stands 30 twips under its row's top, as every month's (the switch lays it
    // at the row's top).
    lblMeses[size_t(forma_ == FormaGastos::Retenciones ? 12 : 11)]->setTop(d19::kTop + 30 +
                                                                           (tot ? 0 : d19::kSubida));
    BtElim->setTop(tot ? d19::kEliminarTotalizado : d19::kEliminarDetalle);
    const int chicos = tot ? d19::kChicosTotalizado : d19::kChicosDetalle;
    if (LibroBtn) LibroBtn->Move(4620, chicos, LibroBtn->Width(), LibroBtn->Height());
    Calculadora->setTop(chicos);
    const bool proyecta = forma_ == FormaGastos::Retenciones && !modo->totalizado();
    Proyectar->setVisible(proyecta);
    Proyectar->setEnabled(proyecta);
    if (forma_ == FormaGastos::Retenciones)
        lblMeses[d19::kSubTotal]->setCaption(modo->totalizado()
                                                 ? QStringLiteral("Total Gasto Efectivo :")
                                                 : QStringLiteral("Sub Total Gasto Efectivo :"));
}

void Dbx019::limpiarProyectados() { limpiarMesesProyectados({Hist, Act}); }

void Dbx019::cmdDetalle_Click() { cambiarModo(); }

bool Dbx019::bloqueaCambioDeModo() const {
    // Dbx164 leaves totalised entry once its typed total is zero, whatever the hidden months hold.
    return modo->totalizado() && forma_ == FormaGastos::Retenciones ? montoCaja(Hist[11]) != 0
                                                                    : montoDe(*TotAct) != 0;
}

void Dbx019::disponerModo(bool aTotalizado) {
    limpiarProyectados();
    disponerBotones();
    if (!aTotalizado) {
        Hist[11]->setText(QString());
        Act[11]->setCaption(QString());
    }
}

void Dbx019::BtElim_Click() { eliminarMes(); }

// Eliminar empties the depreciation with the months.
void Dbx019::trasEliminarMes() {
    cajaActual = -1;
    FormatoMesNormal(*Depreciacion);
    ponerMonto(Depreciacion, 0);
}

void Dbx019::Calculadora_Click() {
    {
        Calcul calc(this);
        calc.Show(vbModal);
    }
    if (cajaActual == d19::kCajaDepreciacion) {
        mostrarMonto(*Total, montoDe(*TotAct) + montoCaja(Depreciacion));
    } else if (cajaActual >= 0 && cajaEnfocada) {
        salirCaja(indiceDe(QStringLiteral("Hist"), cajaActual));
    }
}

void Dbx019::Proyectar_Click() {
    proyectarMeses(this, {Hist, Act}, cajaActual, [this] { CalcTot(); });
}

// Aceptar: a positive total is stored and handed to the opener; none removes the entry.
bool Dbx019::grabar() {
    const bool hay = montoDe(*Total) > 0;
    const double gastos = hay ? montoDe(*TotAct) : 0;
    const double depreciacion = hay ? montoCaja(Depreciacion) : 0;
    if (forma_ == FormaGastos::Honorarios) {
        gTotalGastosEfectivos = gastos;
        gDepreciacionGastos = depreciacion;
        gHayGastosEfectivos = hay ? 1 : 0;
        return hay ? GrDbx019() : DelDbx019();
    }
    if (!(hay ? GrDbx019() : DelDbx019())) return false;
    if (hay && depreciacion != 0 && gastos == 0) {
        platform::Beep();
        mensaje(QStringLiteral("No hay Gastos Efectivos, pero si Depreciación."), platform::vbInformation);
    }
    gTotalGastosEfectivos2 = gastos;
    gDepreciacionGastos2 = depreciacion;
    return true;
}

bool Dbx019::GrDbx019() {
    const bool detalle = !modo->totalizado();
    auto entero = [](double v) { return QString::number(std::abs(ValorMonto(v)), 'f', 0); };
    if (forma_ == FormaGastos::Honorarios &&
        !GuardarDetalle(QStringLiteral("Dbx019"), d19::kGrupo, detalle ? QStringLiteral("1") : QStringLiteral("0"),
                        1))
        return false;
    if (!GuardarDetalle(QStringLiteral("Rebaja06"), d19::kGrupo, entero(montoCaja(Depreciacion)), 1) ||
        !GuardarDetalle(QStringLiteral("TIneto06"), d19::kGrupo, entero(montoDe(*TotAct)), 1))
        return false;
    if (forma_ == FormaGastos::Retenciones && !borrarFilaMes(gConexionF22, d19::kFilasDelTipo, {d19::kClave[0]}))
        return false;
    return guardarMes();
}

bool Dbx019::DelDbx019() {
    return borrarMes() && GuardarDetalle(QStringLiteral("Rebaja06"), d19::kGrupo, QStringLiteral("0"), 1) &&
           GuardarDetalle(QStringLiteral("TIneto06"), d19::kGrupo, QStringLiteral("0"), 1);
}

void reiniciarGastosEfectivos() {
    gTotalGastosEfectivos2 = 0;
    gDepreciacionGastos2 = 0;
}

}  // namespace worksheets
