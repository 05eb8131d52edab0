#include "worksheets/professional_fees/Dbx108.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"

namespace worksheets::dbx108detail {

constexpr int kGrupo = 25;
constexpr int kTop = 1440, kPaso = 285, kAlto = 285, kAncho = 1380;
constexpr int kRenta = 720, kImpu = 2160, kRNeta = 3600, kInc = 5120, kBotones = 6480, kAnchoBoton = 1335;
constexpr int kTotales = kTop + 12 * kPaso + 60;

const DeclaracionFilaMes kFila{
    .tabla = "EDA11",
    .claves = {"TIPOITEM", "NUMITEM", "VARIANTE"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"RENTA", 1, true}, {"IMPUES", 1, true}},
    .columnaAnual = 12,
};
const QVariantList kClave{QStringLiteral("EMP5"), QStringLiteral("000"), QStringLiteral("1")};

const DeclaracionModoMes kModo =
    modoDetalleEnCero(" Totales",
                      "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
                      "los valores totalizados (Renta) en CERO.");

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Renta", {kRenta, kTop, kAncho, kAlto}, kPaso);
    d.cajas.push_back({.nombre = "IncRtaExt",
                       .indice = -1,
                       .lugar = {kInc, kTop, kAncho, kAlto},
                       .tipo = TipoCaja::Monto,
                       .destino = Destino::Codigo,
                       .codigo = 856,
                       .tabIndex = 12,
                       .teclado = Teclado::Monto});
    return d;
}();

const DeclaracionHoja kHoja{
    .nombre = "Dbx108",
    .caption = "Boletas sin Retención",
    .lugar = {0, 0, 8100, 6615},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {kBotones, 480, kAnchoBoton, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {kBotones, 900, kAnchoBoton, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Empresa :", {120, 540, 840, 255}}},
};

}  // namespace worksheets::dbx108detail

namespace worksheets {

using namespace platform::forms;

Dbx108::Dbx108(QWidget* owner) : HojaCajas(dbx108detail::kHoja, dbx108detail::kCajas, owner) {
    namespace d = dbx108detail;
    Renta = cajasDe<12>("Renta");
    IncRtaExt = cajaDe("IncRtaExt");
    auto etiqueta = [this](const char* nombre, int indice, const char* texto, Twips t) {
        auto* l = poner<Label>(nombre, t, contenedor());
        if (indice >= 0) l->setIndex(indice);
        l->setCaption(QString::fromUtf8(texto));
        return l;
    };
    Panel3D1 = etiqueta("Panel3D1", -1, "Boletas Sin Retención", {960, 510, 3960, 315});
    Panel3D1->setBorderStyle(1);
    Panel3D1->setFontBold(true);
    lblDesc = etiqueta("lblDesc", -1, "Valores Históricos", {d::kRenta, 900, 4200, 255});
    lblMeses[13] = etiqueta("lblMeses", 13, "Mes", {120, d::kTop - 300, 560, 255});
    lblMeses[0] = etiqueta("lblMeses", 0, "Renta", {d::kRenta, d::kTop - 300, d::kAncho, 255});
    lblMeses[14] = etiqueta("lblMeses", 14, "Impuesto", {d::kImpu, d::kTop - 300, d::kAncho, 255});
    lblMeses[15] = etiqueta("lblMeses", 15, "Renta Neta", {d::kRNeta, d::kTop - 300, d::kAncho, 255});
    lblMeses[16] = etiqueta("lblMeses", 16, "Inc. de Fte. Extr.", {d::kInc, d::kTop - 300, d::kAncho, 255});
    for (int i = 0; i < 12; ++i) {
        const int top = d::kTop + i * d::kPaso;
        lblMeses[size_t(i) + 1] = etiqueta("lblMeses", i + 1, kTitulosMeses[i], {120, top + 30, 560, 255});
        Impu[size_t(i)] = ponerFigura("Impu", {d::kImpu, top, d::kAncho, d::kAlto}, i);
        RNeta[size_t(i)] = ponerFigura("RNeta", {d::kRNeta, top, d::kAncho, d::kAlto}, i);
    }
    lblTotales = etiqueta("lblTotales", -1, " Totales :", {120, d::kTotales + 30, 600, 255});
    TotRen = ponerFigura("TotRen", {d::kRenta, d::kTotales, d::kAncho, d::kAlto});
    TotImp = ponerFigura("TotImp", {d::kImpu, d::kTotales, d::kAncho, d::kAlto});
    TotRNeta = ponerFigura("TotRNeta", {d::kRNeta, d::kTotales, d::kAncho, d::kAlto});

    cmdDetalle = poner<CommandButton>("cmdDetalle", {d::kBotones, 1320, d::kAnchoBoton, 375}, contenedor());
    auto boton = [this](const char* nombre, const char* caption, int top, int tipo) {
        return platform::forms::poner<BtnZK>(contenedor(), nombre, {dbx108detail::kBotones, top,
                                                                    dbx108detail::kAnchoBoton, 375},
                                             BtnZK::Properties{QString::fromUtf8(caption), true, tipo});
    };
    Resumen = boton("Resumen", "Resumen", 1740, 0);
    BtElim = boton("BtElim", "Eliminar", 2160, 1);
    Calculadora = new BtnZKchicos(contenedor(), {true, 4, QString()});
    Calculadora->setObjectName(QStringLiteral("Calculadora"));
    Calculadora->Move(d::kInc, d::kTop + 420, 330, 315);

    modo = std::make_unique<ModoMes>(d::kModo, *this, *cmdDetalle);
    for (int i = 0; i < 12; ++i) {
        for (ControlBase* c : std::initializer_list<ControlBase*>{Renta[size_t(i)], Impu[size_t(i)], RNeta[size_t(i)]})
            modo->agregarMes(i, c);
        modo->setTituloMes(i, lblMeses[size_t(i) + 1]);
    }
    for (ControlBase* c : std::initializer_list<ControlBase*>{lblTotales, TotRen, TotImp, TotRNeta})
        modo->agregarDebajo(c);
    modo->agregarSoloDetalle({lblMeses[13], lblTotales, TotRen, TotImp, TotRNeta});

    cmdDetalle->Click = [this] { cmdDetalle_Click(); };
    BtElim->Click = [this] { BtElim_Click(); };
    Resumen->Click = [this] { Resumen_Click(); };
    Calculadora->Click = [this] { Calculadora_Click(); };
    valoresTrasCancelar = true;
}

int Dbx108::mesDe(int caja) const {
    for (int m = 0; m < 12; ++m)
        if (this->caja(caja) == Renta[size_t(m)]) return m;
    return -1;
}

void Dbx108::TVDbx108() {
    mesActual = -1;
    resultado.honorariosModificados = false;
    for (int i = 0; i < 12; ++i) {
        Impu[size_t(i)]->setCaption(QString());
        RNeta[size_t(i)]->setCaption(QString());
    }
    const auto fila = leerFilaMes(gConexionF22, dbx108detail::kFila, dbx108detail::kClave);
    if (!fila) {
        DisplayInitTotalizado();
        Calc();
        return;
    }
    if (fila->modo == ModoEntrada::Totalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
    for (int m = 0; m < 12; ++m) {
        const double r = std::fabs(fila->meses[0][size_t(m)]), t = std::fabs(fila->meses[1][size_t(m)]);
        if (r == 0 && t == 0) continue;
        Renta[size_t(m)]->setText(textoMonto(r));
        Impu[size_t(m)]->setCaption(textoMontoEtiqueta(t));
        RNeta[size_t(m)]->setCaption(textoMontoEtiqueta(r - t));
    }
    Calc();
}

void Dbx108::DisplayInitDetalle() {
    modo->disponer(ModoEntrada::Detalle);
    lblDesc->setCaption(QStringLiteral("Valores Históricos"));
    lblMeses[1]->setCaption(QString::fromLatin1(kTitulosMeses[0]));
    Renta[11]->setText(QString());
    Impu[11]->setCaption(QString());
    RNeta[11]->setCaption(QStringLiteral("0 "));
}

void Dbx108::DisplayInitTotalizado() {
    modo->disponer(ModoEntrada::Totalizado);
    lblDesc->setCaption(QStringLiteral("Ingrese el valor totalizado de la Renta"));
}

void Dbx108::CalcRen() {
    totalDeMeses(*TotRen, [this](int m) { return Renta[size_t(m)]->Text(); });
}

void Dbx108::CalcImp() {
    totalDeMeses(*TotImp, [this](int m) { return Impu[size_t(m)]->Caption(); });
}

void Dbx108::CalcRNet() {
    totalDeMeses(*TotRNeta, [this](int m) { return RNeta[size_t(m)]->Caption(); });
}

void Dbx108::Calc() {
    CalcRen();
    CalcImp();
    CalcRNet();
}

void Dbx108::CalcLine108(int i) {
    const double r = ValorMonto(Renta[size_t(i)]->Text()), t = ValorMonto(Impu[size_t(i)]->Caption());
    if (r == 0 && t == 0)
        RNeta[size_t(i)]->setCaption(QStringLiteral("0 "));
    else if (r > 0)
        RNeta[size_t(i)]->setCaption(textoMontoEtiqueta(r - t));
}

bool Dbx108::Distinto_Dbx108() const {
    for (const TextBox* t : Renta)
        if (ValorMonto(t->Text()) != 0) return true;
    return false;
}

void Dbx108::entrarCaja(int i) {
    const int m = mesDe(i);
    if (m < 0) return;
    mesActual = m;
    entrado_ = true;
}

// A receipt without withholding bears no tax: leaving a month shows tax 0 and recomputes the net.
void Dbx108::salirMes(int i) {
    lineaMes(i);
    CalcRen();
    CalcRNet();
}

void Dbx108::lineaMes(int i) {
    Impu[size_t(i)]->setCaption(QStringLiteral("0 "));
    CalcLine108(i);
}

void Dbx108::trasAceptarCaja(int caja, int, double) {
    const int m = mesDe(caja);
    if (m >= 0) lineaMes(m);
}

void Dbx108::cmdDetalle_Click() { modo->cambiar(); }

bool Dbx108::bloqueaCambioDeModo() const { return algunoDistintoDeCero({ValorMonto(TotRen->Caption()), ValorMonto(TotImp->Caption())}); }

void Dbx108::disponerModo(bool aTotalizado) {
    if (aTotalizado)
        DisplayInitTotalizado();
    else
        DisplayInitDetalle();
}

void Dbx108::BtElim_Click() {
    if (!confirmaEliminarDatos(*this)) return;
    mesActual = -1;
    for (int i = 0; i < 12; ++i) {
        Renta[size_t(i)]->setText(QString());
        Impu[size_t(i)]->setCaption(QString());
        RNeta[size_t(i)]->setCaption(QString());
    }
    IncRtaExt->setText(QString());
    Calc();
}

void Dbx108::Calculadora_Click() {
    calculadoraSobreMes(*this, entrado_ ? mesActual : -1, [this](int m) {
        ValidarNumero(*Renta[size_t(m)]);
        salirMes(m);
    });
}

// Stores what is on screen (or deletes the row when nothing is), then shows the certificates
// summary, which reads the stored rows. The worksheet stays open.
void Dbx108::Resumen_Click() {
    conIncremento_ = false;
    const bool ok = guardar();
    conIncremento_ = true;
    if (!ok) return;
    mesActual = -1;
    abrirHija(QStringLiteral("Dbx086"), {{QStringLiteral("Variante"), QStringLiteral("1")}}, {});
}

// The increment (code 856) is a declared box, stored by the frame on either path.
bool Dbx108::grabar() {
    const bool algo = algunoDistintoDeCero({ValorMonto(TotRen->Caption()), ValorMonto(TotImp->Caption()),
                                            ValorMonto(TotRNeta->Caption()),
                                            conIncremento_ ? ValorMonto(IncRtaExt->Text()) : 0.0});
    return algo ? GrDbx108() : DelDbx108();
}

bool Dbx108::GrDbx108() {
    resultado.honorariosModificados = true;
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(2, MesesFamilia{});
    for (int m = 0; m < 12; ++m) {
        f.meses[0][size_t(m)] = ValorAbsolutoCaja(*Renta[size_t(m)]);
        f.meses[1][size_t(m)] = std::fabs(ValorMonto(Impu[size_t(m)]->Caption()));
    }
    f.anual = f.meses[0][11];
    return escribirFilaMes(gConexionF22, dbx108detail::kFila, dbx108detail::kClave, f) &&
           GuardarDetalle(QStringLiteral("SinBru06"), dbx108detail::kGrupo,
                          QString::number(ValorMonto(TotRen->Caption()), 'f', 0), 1);
}

bool Dbx108::DelDbx108() {
    return borrarFilaMes(gConexionF22, dbx108detail::kFila, dbx108detail::kClave) &&
           GuardarDetalle(QStringLiteral("SinBru06"), dbx108detail::kGrupo, QStringLiteral("0"), 1);
}

}  // namespace worksheets
