#include "worksheets/provisional_payments/Dbx071.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Version.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx071detail {

constexpr int kTop = 1275, kPaso = 300, kAlto = 285;
constexpr int kMes = 180, kHist = 1590, kAct = 3150, kRel = 5000, kAncho = 1455;
constexpr int kTotales = kTop + 13 * kPaso + 60, kPagados = kTotales + 360, kBotones = 6030;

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
    .tituloDiciembre = "",
    .meses = 13,
    .tituloTotalizado = " Total Pago Provisionales Mensuales",
};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {kHist, kTop, kAncho, kAlto}, kPaso, 13);
    return d;
}();

const std::vector<Boton> kBotonesHoja = {
    {"Ok", "Aceptar", {1500, kBotones, 1215, 375}, RolBoton::AceptarGuarda},
    {"Cancel", "Cancelar", {2820, kBotones, 1215, 375}, RolBoton::Cancelar},
};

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

QString tituloEneroSiguiente() {
    return QStringLiteral(" Ene %1 (Obl)").arg(shell::versionMayor());
}

}  // namespace worksheets::dbx071detail

namespace worksheets {

using namespace platform::forms;

Dbx071::Dbx071(QWidget* owner, bool otros)
    : HojaCajas(otros ? dbx071detail::kHojaDbx184 : dbx071detail::kHojaDbx071, dbx071detail::kCajas, owner),
      otros_(otros) {
    namespace d = dbx071detail;
    Hist = cajasDe<13>("Hist");
    auto etiqueta = [this](int indice, const QString& texto, Twips t) {
        auto* l = poner<Label>("Label6", t, contenedor());
        l->setIndex(indice);
        l->setCaption(texto);
        return l;
    };
    Label6[16] = etiqueta(16, QStringLiteral("Mes Pago"), {d::kMes, d::kTop - 300, 1300, 255});
    Label6[0] = etiqueta(0, QStringLiteral("Monto Histórico"), {d::kHist, d::kTop - 300, d::kAncho, 255});
    Label6[14] = etiqueta(14, QStringLiteral("Monto Actualizado"), {d::kAct, d::kTop - 300, d::kAncho, 255});
    if (!otros_) Label6[13] = etiqueta(13, QStringLiteral("¿ PPM Pagado ?"), {4680, d::kTop - 300, 1300, 255});
    for (int i = 0; i < 13; ++i) {
        const int top = d::kTop + i * d::kPaso;
        const int indice = i < 12 ? i + 1 : 18;
        const QString titulo = i < 12 ? QString::fromLatin1(kTitulosMeses[i]) : d::tituloEneroSiguiente();
        Label6[size_t(indice)] = etiqueta(indice, titulo, {d::kMes, top + 30, 1425, 255});
        Act[size_t(i)] = ponerFigura("Act", {d::kAct, top, d::kAncho, d::kAlto}, i);
        if (!otros_) {
            auto* r = poner<CheckBox>("Rel", {d::kRel, top + 30, 255, 255}, contenedor());
            r->setIndex(i);
            r->Click = [this] { CalcPPMPag(); };
            Rel[size_t(i)] = r;
        }
    }
    Label6[15] = etiqueta(15, QStringLiteral(" Monto Total PPM "), {d::kMes, d::kTotales + 30, 1425, 255});
    TotHist = ponerFigura("TotHist", {d::kHist, d::kTotales, d::kAncho, d::kAlto});
    TotAct = ponerFigura("TotAct", {d::kAct, d::kTotales, d::kAncho, d::kAlto});
    if (!otros_) {
        Label6[17] = etiqueta(17, QStringLiteral("PPM Pagados Actualizados :"), {d::kMes, d::kPagados + 30, 2900, 255});
        PPMPag = ponerFigura("PPMPag", {d::kAct, d::kPagados, d::kAncho, d::kAlto});
    }
    cmdDetalle = poner<CommandButton>("cmdDetalle", {4680, 480, 1335, 375}, contenedor());
    BtElim = platform::forms::poner<BtnZK>(contenedor(), "BtElim", {180, d::kBotones, 1215, 375},
                                           BtnZK::Properties{QStringLiteral("Eliminar"), true, 1});
    Calculadora = new BtnZKchicos(contenedor(), {true, 4, QString()});
    Calculadora->setObjectName(QStringLiteral("Calculadora"));
    // Taller than the buttons: it stands a little higher to keep inside the shorter layout.
    Calculadora->Move(4200, d::kBotones - 150, 330, 315);

    modo = std::make_unique<ModoMes>(d::kModo, *this, *cmdDetalle);
    for (int i = 0; i < 13; ++i) {
        modo->agregarMes(i, Hist[size_t(i)]);
        modo->agregarMes(i, Act[size_t(i)]);
        if (Rel[size_t(i)]) modo->agregarMes(i, Rel[size_t(i)]);
        modo->setTituloMes(i, Label6[size_t(i < 12 ? i + 1 : 18)]);
    }
    for (ControlBase* c : std::initializer_list<ControlBase*>{Label6[15], TotHist, TotAct, Label6[17], PPMPag,
                                                              BtElim, Calculadora, boton(QStringLiteral("Ok")),
                                                              boton(QStringLiteral("Cancel")) })
        if (c) modo->agregarDebajo(c);
    modo->agregarSoloDetalle({Label6[0], Label6[16], Label6[15], Label6[17], TotHist, TotAct, PPMPag});

    cmdDetalle->Click = [this] { cmdDetalle_Click(); };
    BtElim->Click = [this] { BtElim_Click(); };
    Calculadora->Click = [this] { Calculadora_Click(); };
}

QVariantList Dbx071::clave() const {
    return {otros_ ? QStringLiteral("DPPM41") : QStringLiteral("DPPM38")};
}

void Dbx071::escribirActualizado(int i) {
    const QString t = Hist[size_t(i)]->Text().trimmed();
    if (t.isEmpty()) {
        Act[size_t(i)]->setCaption(QString());
        return;
    }
    Act[size_t(i)]->setCaption(
        textoMontoEtiqueta(Redondear(std::fabs(ValorMonto(t)) * gFactorActualizacion[size_t(i) + 1], 0)));
}

void Dbx071::TVDbx071() {
    for (Label* a : Act) a->setCaption(QString());
    resultado = {};
    const auto fila = leerFilaMes(gConexionF22, otros_ ? dbx071detail::kFilaOtros : dbx071detail::kFilaPagados,
                                  clave());
    if (!fila) {
        DisplayInitTotalizado();
        Calc();
        return;
    }
    if (fila->modo == ModoEntrada::Totalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
    for (int i = 0; i < 13; ++i) {
        if (!otros_ && fila->meses.size() > 1) {
            const double marca = fila->meses[1][size_t(i)];
            if (marca == 0 || marca == 1) Rel[size_t(i)]->setValue(int(marca));
        }
        const double v = std::fabs(fila->meses[0][size_t(i)]);
        if (v == 0) continue;
        Hist[size_t(i)]->setText(textoMonto(v));
        Act[size_t(i)]->setCaption(textoMontoEtiqueta(ActualizarValor(v, i)));
    }
    Calc();
}

void Dbx071::DisplayInitDetalle() {
    modo->disponer(ModoEntrada::Detalle);
    mesActual = 0;
    Label6[18]->setCaption(dbx071detail::tituloEneroSiguiente());
    Label6[18]->setWidth(1425);
    Hist[12]->setLeft(dbx071detail::kHist);
    Act[12]->setVisible(true);
}

void Dbx071::DisplayInitTotalizado() {
    modo->disponer(ModoEntrada::Totalizado);
    mesActual = 12;
    // The one total is typed under "Monto Actualizado"; its readjusted amount is kept unseen.
    Label6[18]->setWidth(2865);
    Hist[12]->setLeft(dbx071detail::kAct);
    Act[12]->setVisible(false);
}

void Dbx071::Calc() {
    double h = 0, a = 0;
    for (int i = 0; i < 13; ++i) {
        h += ValorMonto(Hist[size_t(i)]->Text());
        a += ValorMonto(Act[size_t(i)]->Caption());
    }
    TotHist->setCaption(textoMontoEtiqueta(h));
    TotAct->setCaption(textoMontoEtiqueta(a));
    CalcPPMPag();
}

// The paid total sums readjusted amounts only.
void Dbx071::CalcPPMPag() {
    if (otros_) return;
    double s = 0;
    for (int i = 0; i < 13; ++i)
        if (Rel[size_t(i)]->Value() == 1) s += ValorMonto(Act[size_t(i)]->Caption());
    PPMPag->setCaption(textoMontoEtiqueta(s));
}

void Dbx071::entrarCaja(int i) {
    mesActual = i;
    entrado_ = true;
}

void Dbx071::trasAceptarCaja(int caja, int, double) { escribirActualizado(caja); }

void Dbx071::Hist_LostFocus(int i) {
    escribirActualizado(i);
    Calc();
}

void Dbx071::cmdDetalle_Click() { modo->cambiar(); }

bool Dbx071::bloqueaCambioDeModo() const { return ValorMonto(TotAct->Caption()) != 0; }

void Dbx071::disponerModo(bool aTotalizado) {
    if (aTotalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
}

// The screen is emptied at once; the stored row goes only when the worksheet is accepted, so Cancel
// keeps what was stored.
void Dbx071::BtElim_Click() {
    if (!confirmaEliminarDatos(*this)) return;
    mesActual = -1;
    for (int i = 0; i < 13; ++i) {
        Hist[size_t(i)]->setText(QString());
        Act[size_t(i)]->setCaption(QString());
        if (Rel[size_t(i)]) Rel[size_t(i)]->setValue(0);
    }
    Calc();
    eliminar_ = true;
}

void Dbx071::Calculadora_Click() {
    calculadoraSobreMes(*this, entrado_ ? mesActual : -1, [this](int m) {
        ValidarNumero(*Hist[size_t(m)]);
        Hist_LostFocus(m);
    });
}

bool Dbx071::GrDbx071() {
    const DeclaracionFilaMes& d = otros_ ? dbx071detail::kFilaOtros : dbx071detail::kFilaPagados;
    resultado.totalActualizado = ValorMonto(TotAct->Caption());
    resultado.pagadosActualizados = otros_ ? 0.0 : ValorMonto(PPMPag->Caption());
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(d.familias.size(), MesesFamilia{});
    bool algo = false;
    for (int i = 0; i < 13; ++i) {
        f.meses[0][size_t(i)] = ValorAbsolutoCaja(*Hist[size_t(i)]);
        if (!otros_) f.meses[1][size_t(i)] = Rel[size_t(i)]->Value() == 1 ? 1 : 0;
        algo = algo || f.meses[0][size_t(i)] != 0 || (!otros_ && f.meses[1][size_t(i)] != 0);
    }
    f.anual = f.meses[0][12];
    if (eliminar_ && !algo) return borrarFilaMes(gConexionF22, d, clave());
    return escribirFilaMes(gConexionF22, d, clave(), f);
}

std::map<QString, QString> Dbx071::valoresDevueltos() const {
    if (otros_) return {{QStringLiteral("PagPrev"), textoMonto(resultado.totalActualizado)}};
    return {{QStringLiteral("MonAct"), textoMonto(resultado.totalActualizado)},
            {QStringLiteral("PPMPag"), textoMonto(resultado.pagadosActualizados)}};
}

}  // namespace worksheets
