#include "worksheets/simplified_accounting/Dbx040.h"

#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx040detail {

constexpr int kTop = 1380, kPaso = 300, kHist = 1200, kAct = 2820, kAncho = 1500, kAlto = 285;
constexpr int kTotales = kTop + 12 * kPaso + 60;
constexpr int kBotones = 4680;

const DeclaracionFilaMes kFila{
    .tvalor = "H",
    .cerosEnTotalizado = true,
};

const char* const kTivalmes[] = {"AFP015", "ISAPRE", "INP015"};

const DeclaracionModoMes kModo = modoDetalleEnCero("Total Cotizac. Previsionales: ");

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso);
    // The readjusted months: carried by hidden boxes, shown as labels in their place.
    agregarCajasMes(d, "ActMonto", {kAct, kTop, kAncho, kAlto}, kPaso, {.tipo = TipoCaja::Portadora});
    return d;
}();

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

}  // namespace worksheets::dbx040detail

namespace worksheets {

using namespace platform::forms;
namespace d40 = dbx040detail;

Dbx040::Dbx040(QWidget* owner) : HojaCajas(d40::kHoja, d40::kCajas, owner) {
    Hist = cajasDe<12>("Hist");
    reunirPortadoras(*this, Act);
    mostrarComoEtiquetas(Act, ActEtiq, contenedor());
    for (int i = 0; i < 12; ++i) {
        ActEtiq.at(i)->setBorderStyle(1);
        ActEtiq.at(i)->setObjectName(QStringLiteral("Act"));
    }
    modo = std::make_unique<ModoMes>(d40::kModo, *this, *cmdDetalle);
    for (int i = 0; i < 12; ++i) {
        modo->agregarMes(i, lblMeses[size_t(i + 1)]);
        modo->agregarMes(i, Hist[size_t(i)]);
        modo->agregarMes(i, ActEtiq.at(i));
        modo->setTituloMes(i, lblMeses[size_t(i + 1)]);
    }
}

void Dbx040::alPulsar(const QString& nombre, int) {
    if (nombre == u"cmdDetalle")
        cmdDetalle_Click();
    else if (nombre == u"BtElim")
        BtElim_Click();
    else if (nombre == u"Calculadora")
        Calculadora_Click();
}

int Dbx040::tipo() const { return std::clamp(propiedad(QStringLiteral("gTipoCotizacionSocio")).toInt(), 0, 2); }

QVariantList Dbx040::clave() const {
    return {QString::fromLatin1(d40::kTivalmes[tipo()]), QStringLiteral("001")};
}

void Dbx040::TVDbx040() {
    const QString nombre = propiedad(QStringLiteral("gNombreInstitucionSocio")).toString().trimmed();
    const QString paneles[] = {QStringLiteral("AFP: ") + nombre, QStringLiteral("Isapre: ") + nombre,
                               QStringLiteral("I.P.S.")};
    TipPanel->setCaption(paneles[tipo()]);
    const auto fila = leerFilaMes(gConexionF22, d40::kFila, clave());
    for (int i = 0; i < 12; ++i) {
        Hist[size_t(i)]->setText(QString());
        Act(i).setText(QString());
    }
    if (!fila || fila->modo == ModoEntrada::Totalizado) {
        disponer(ModoEntrada::Totalizado);
        // The annual amount shows as stored until its box is left.
        if (fila) Hist[11]->setText(platform::basic::Format(fila->anual, QStringLiteral("#,##0.00;(#,##0.00)")));
    } else {
        disponer(ModoEntrada::Detalle);
        for (int i = 0; i < 12; ++i) {
            const double v = fila->meses.empty() ? 0.0 : fila->meses[0][size_t(i)];
            if (v == 0) continue;
            Hist[size_t(i)]->setText(textoMonto(std::abs(v)));
            actualizarMes(i);
        }
    }
    Calc();
}

// Totalised entry shows only the annual box beside its caption: the column headers, the readjusted
// amounts and the totals row are hidden.
void Dbx040::disponer(ModoEntrada m) {
    modo->disponer(m);
    ajustarModo();
}

void Dbx040::ajustarModo() {
    const bool detalle = !modo->totalizado();
    for (ControlBase* c : std::initializer_list<ControlBase*>{lblMeses[0], lblMeses[13], lblMeses[14], TotHist,
                                                              TotAct, ActEtiq.at(11)})
        c->widget()->setVisible(detalle);
    // The December caption becomes the total's, wide enough for it, and the box moves beside it.
    Label& dic = *lblMeses[12];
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
        hist += ValorMonto(Hist[size_t(i)]->Text());
        act += ValorMonto(Act(i).Text());
    }
    TotHist->setCaption(textoMontoEtiqueta(hist, true));
    TotAct->setCaption(textoMontoEtiqueta(act, true));
}

bool Dbx040::salirCaja(int i) {
    actualizarMes(i);
    const bool ok = cajas()->salirPorTipo(i);
    // A negative amount became its absolute value: its readjusted value follows.
    actualizarMes(i);
    Calc();
    return ok;
}

bool Dbx040::confirmarPendiente() {
    for (int i = 0; i < 12; ++i) actualizarMes(i);
    Calc();
    return true;
}

void Dbx040::cmdDetalle_Click() { modo->cambiar(); }

bool Dbx040::bloqueaCambioDeModo() const {
    return modo->totalizado() ? ValorMonto(Hist[11]->Text()) != 0 : ValorMonto(TotAct->Caption()) != 0;
}

void Dbx040::disponerModo(bool aTotalizado) {
    (void)aTotalizado;
    ajustarModo();
    TotHist->setCaption(QString());
    TotAct->setCaption(QString());
}

// The calculator writes into the amount box that last had the focus; that month is then completed
// as leaving its box does.
void Dbx040::Calculadora_Click() {
    {
        Calcul calc(this);
        calc.Show(platform::forms::vbModal);
    }
    for (int i = 0; i < 12; ++i)
        if (gCampoCalculadora == Hist[size_t(i)]) salirCaja(i);
}

void Dbx040::BtElim_Click() {
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar los datos?"),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) != platform::vbYes)
        return;
    // No month is current any more.
    gCampoCalculadora = nullptr;
    for (int i = 0; i < 12; ++i) {
        Hist[size_t(i)]->setText(QString());
        Act(i).setText(QString());
    }
    Calc();
}

bool Dbx040::grabar() {
    const double total = ValorMonto(TotAct->Caption());
    const bool ok = total != 0 ? GrDbx040() : DelDbx040();
    if (ok) resultado.gTotalDetalleCotizaciones = total;
    return ok;
}

bool Dbx040::GrDbx040() {
    FilaMes f;
    f.modo = modo->modo();
    std::array<double, 12> meses{};
    for (int i = 0; i < 12; ++i) meses[size_t(i)] = std::abs(ValorMonto(Hist[size_t(i)]->Text()));
    f.meses = {meses};
    f.anual = meses[11];
    return escribirFilaMes(gConexionF22, d40::kFila, clave(), f);
}

bool Dbx040::DelDbx040() { return borrarFilaMes(gConexionF22, d40::kFila, clave()); }

std::map<QString, QString> Dbx040::valoresDevueltos() const {
    return {{QStringLiteral("Value(%1)").arg(tipo()), textoMonto(resultado.gTotalDetalleCotizaciones)}};
}

}  // namespace worksheets
