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

namespace worksheets::dbx103detail {

constexpr int kTop = 2220, kPaso = 300, kAlto = 285, kAncho = 1455;
constexpr int kMes = 180, kHist = 1535, kAct = 3150;
constexpr int kTotales = kTop + 12 * kPaso + 60, kBotones = 6255;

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

const DeclaracionHoja kHoja{
    .nombre = "Dbx103",
    .caption = "Certificados de Retención",
    .lugar = {0, 0, 6200, 7125},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {180, kBotones, 1335, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {1640, kBotones, 1335, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Empresa :", {180, 630, 900, 255}},
                  {"Label2", "Certificado N° :", {180, 990, 1300, 255}}},
};

const char* const kMeses[12] = {" Enero", " Febrero", " Marzo",     " Abril",   " Mayo",      " Junio",
                                " Julio", " Agosto",  " Septiembre", " Octubre", " Noviembre", " Diciembre"};

}  // namespace worksheets::dbx103detail

namespace worksheets {

using namespace platform::forms;

Dbx103::Dbx103(QWidget* owner)
    : HojaCajas(dbx103detail::kHoja, dbx103detail::kCajas, owner),
      MarcoCertificado(dbx103detail::kCertificado, *this) {
    namespace d = dbx103detail;
    Hist = cajasDe<12>("Hist");
    Company = poner<TextBox>("Company", {1535, 600, 3000, d::kAlto}, contenedor());
    Empre = ponerBoton("Empre", "...", {4600, 600, 400, d::kAlto});
    Certi = poner<TextBox>("Certi", {1535, 960, 1000, d::kAlto}, contenedor());
    // NUMCERTI holds six characters.
    Certi->setMaxLength(6);
    auto etiqueta = [this](const char* nombre, int indice, const QString& texto, Twips t) {
        auto* l = poner<Label>(nombre, t, contenedor());
        if (indice >= 0) l->setIndex(indice);
        l->setCaption(texto);
        return l;
    };
    Titulos[0] = etiqueta("Label3", 0, QStringLiteral("Mes"), {d::kMes, d::kTop - 300, 1300, 255});
    Titulos[1] = etiqueta("Label3", 1, QStringLiteral("Ret. Histórica"), {d::kHist, d::kTop - 300, d::kAncho, 255});
    Titulos[2] = etiqueta("Label3", 2, QStringLiteral("Ret. Actualizada"), {d::kAct, d::kTop - 300, d::kAncho, 255});
    for (int m = 0; m < 12; ++m) {
        const int top = d::kTop + m * d::kPaso;
        lblMes[size_t(m)] = etiqueta("lblMes", m, QString::fromLatin1(d::kMeses[m]), {d::kMes, top + 30, 1300, 255});
        Act[size_t(m)] = ponerFigura("Act", {d::kAct, top, d::kAncho, d::kAlto}, m);
    }
    TotHist = ponerFigura("TotHist", {d::kHist, d::kTotales, d::kAncho, d::kAlto});
    TotAct = ponerFigura("TotAct", {d::kAct, d::kTotales, d::kAncho, d::kAlto});
    Info = etiqueta("Info", -1, QStringLiteral("Ingresar el total de Retención (Act.)"), {d::kMes, 1970, 2900, 255});
    cmdDetalle = poner<CommandButton>("cmdDetalle", {4680, 1470, 1335, 375}, contenedor());
    auto hacer = [this](const char* nombre, const char* caption, Twips t, int tipo) {
        return platform::forms::poner<BtnZK>(contenedor(), nombre, t,
                                             BtnZK::Properties{QString::fromUtf8(caption), true, tipo});
    };
    Resumen = hacer("Resumen", "Resumen", {180, 1470, 1215, 375}, 1);
    BtElim = hacer("BtElim", "Eliminar", {1475, 1470, 1215, 375}, 1);
    Calculadora = new BtnZKchicos(contenedor(), {true, 4, QString()});
    Calculadora->setObjectName(QStringLiteral("Calculadora"));
    // Taller than the buttons: it stands a little higher to keep inside the shorter layout.
    Calculadora->Move(4040, d::kBotones - 150, 330, 315);

    modo = std::make_unique<ModoMes>(d::kModo, *this, *cmdDetalle);
    for (int m = 0; m < 12; ++m) {
        modo->agregarMes(m, Hist[size_t(m)]);
        modo->agregarMes(m, Act[size_t(m)]);
        modo->setTituloMes(m, lblMes[size_t(m)]);
    }
    for (ControlBase* c : std::initializer_list<ControlBase*>{TotHist, TotAct, Calculadora, boton(QStringLiteral("Ok")),
                                                              boton(QStringLiteral("Cancel")) })
        if (c) modo->agregarDebajo(c);
    modo->agregarSoloDetalle({Titulos[0], Titulos[1], Titulos[2], TotHist, TotAct});
    modo->agregarSoloTotalizado({Info});

    tecladoPagador(*Company);
    Empre->Click = [this] { elegirPagador(); };
    cmdDetalle->Click = [this] { cmdDetalle_Click(); };
    BtElim->Click = [this] { BtElim_Click(); };
    Resumen->Click = [this] { Resumen_Click(); };
    Calculadora->Click = [this] { Calculadora_Click(); };
}

QVariantList Dbx103::clave() const { return {QStringLiteral("OTRE67"), pagador}; }

int Dbx103::mesDe(int caja) const {
    for (int m = 0; m < 12; ++m)
        if (this->caja(caja) == Hist[size_t(m)]) return m;
    return -1;
}

void Dbx103::cargar() {
    BloqueaCaja(*Company);
    for (Label* a : Act) a->setCaption(QString());
    IVDbx103();
    // Without a payer the worksheet has nothing to show or store.
    if (pagador.trimmed().isEmpty()) {
        Unload();
        return;
    }
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
}

void Dbx103::IVDbx103() {
    Company->setText(QString());
    if (!tomarPrimerPagador(*Company)) return;
    TVDbx103();
    sinCambios();
}

void Dbx103::TVDbx103() {
    const auto fila = leerFilaMes(gConexionF22, dbx103detail::kFila, clave());
    if (!fila) {
        DisplayInitTotalizado();
        Calc();
        return;
    }
    Certi->setText(fila->extras.value(0).toString().trimmed());
    if (fila->modo == ModoEntrada::Totalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
    const bool historico = fila->tvalor.trimmed() == u"H";
    for (int m = 0; m < 12; ++m) {
        const double v = std::fabs(fila->meses[0][size_t(m)]);
        if (v == 0) continue;
        if (historico) {
            Hist[size_t(m)]->setText(textoMonto(v));
            Act[size_t(m)]->setCaption(textoMontoEtiqueta(ActualizarValor(v, m)));
        } else {
            Act[size_t(m)]->setCaption(textoMontoEtiqueta(v));
            Hist[size_t(m)]->setText(textoMonto(DesactualizarValor(v, m)));
        }
    }
    Calc();
}

void Dbx103::DisplayInitDetalle() {
    modo->disponer(ModoEntrada::Detalle);
    Calc();
}

void Dbx103::DisplayInitTotalizado() {
    modo->disponer(ModoEntrada::Totalizado);
    Calc();
}

void Dbx103::Calc() {
    double h = 0, a = 0;
    for (int m = 0; m < 12; ++m) {
        h += ValorMonto(Hist[size_t(m)]->Text());
        a += ValorMonto(Act[size_t(m)]->Caption());
    }
    TotHist->setCaption(textoMontoEtiqueta(h));
    TotAct->setCaption(textoMontoEtiqueta(a));
}

void Dbx103::entrarCaja(int i) {
    const int m = mesDe(i);
    if (m < 0) return;
    mesActual = m;
    entrado_ = true;
}

void Dbx103::salirMes(int m) {
    actualizarMes(m);
    Calc();
}

void Dbx103::actualizarMes(int m) {
    const QString t = Hist[size_t(m)]->Text().trimmed();
    Act[size_t(m)]->setCaption(
        t.isEmpty() ? QString()
                    : textoMontoEtiqueta(Redondear(std::fabs(ValorMonto(t)) * gFactorActualizacion[size_t(m) + 1], 0)));
}

void Dbx103::trasAceptarCaja(int caja, int, double) {
    const int m = mesDe(caja);
    if (m >= 0) actualizarMes(m);
}

void Dbx103::cmdDetalle_Click() { modo->cambiar(); }

bool Dbx103::bloqueaCambioDeModo() const { return ValorMonto(TotHist->Caption()) != 0; }

void Dbx103::disponerModo(bool aTotalizado) {
    if (aTotalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
}

// The screen is emptied; the payer's row goes when the worksheet is accepted with a zero total.
void Dbx103::BtElim_Click() {
    if (!confirmaEliminarDatos(*this)) return;
    limpiarPantalla();
    Calc();
}

void Dbx103::Resumen_Click() {
    if (!enUnaTransaccion([this] { return GrDbx103(); })) return;
    sinCambios();
    abrirHija(QStringLiteral("Dbx162"), {}, {});
}

void Dbx103::Calculadora_Click() {
    calculadoraSobreMes(*this, entrado_ ? mesActual : -1, [this](int m) {
        ValidarNumero(*Hist[size_t(m)]);
        salirMes(m);
    });
}

bool Dbx103::GrDbx103() {
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(1, MesesFamilia{});
    for (int m = 0; m < 12; ++m) f.meses[0][size_t(m)] = ValorAbsolutoCaja(*Hist[size_t(m)]);
    f.anual = f.meses[0][11];
    f.extras = {Certi->Text().trimmed()};
    return escribirFilaMes(gConexionF22, dbx103detail::kFila, clave(), f);
}

bool Dbx103::DelDbx103() { return borrarFilaMes(gConexionF22, dbx103detail::kFila, clave()); }

bool Dbx103::grabar() {
    const bool escrito = ValorMonto(TotAct->Caption()) != 0 ? GrDbx103() : DelDbx103();
    return escrito && GuardarDetalle(QStringLiteral("OTRRET105"), 25,
                                     QString::number(totalCertificadosRetencion(), 'f', 0), 1);
}

QStringList Dbx103::pantallaCertificado() const {
    QStringList s{Certi->Text()};
    for (const TextBox* t : Hist) s << t->Text();
    return s;
}

bool Dbx103::guardarCertificado() { return enUnaTransaccion([this] { return GrDbx103(); }); }

void Dbx103::cargarCertificado() {
    Company->setText(nombrePagador);
    if (!pagador.isEmpty()) TVDbx103();
}

void Dbx103::limpiarPantalla() {
    mesActual = -1;
    for (int m = 0; m < 12; ++m) {
        Hist[size_t(m)]->setText(QString());
        Act[size_t(m)]->setCaption(QString());
    }
    Certi->setText(QString());
    TotHist->setCaption(QStringLiteral("0 "));
    TotAct->setCaption(QStringLiteral("0 "));
}

// A payer left with a zero total: asked whether its row goes; either way it is not asked to be saved.
bool Dbx103::descartarVacio() {
    if (ValorMonto(TotAct->Caption()) != 0) return false;
    platform::Beep();
    if (platform::MsgBox(QStringLiteral("¿ Está seguro con dejar en cero el total de la Retención para esta empresa ?"),
                         platform::vbYesNo | platform::vbQuestion) == platform::vbYes)
        enUnaTransaccion([this] { return DelDbx103(); });
    return true;
}

}  // namespace worksheets
