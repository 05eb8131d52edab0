#include "worksheets/pension_savings/HojaDepositoAPV.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace worksheets::deposito_apv {

constexpr int kTop = 2160, kPaso = 300, kHist = 2625, kAnchoHist = 1455, kAlto = 285;
constexpr int kTotales = kTop + 12 * kPaso, kBotones = kTotales + 495;
// The hidden carriers lie beyond the window.
constexpr int kFuera = 9000;

const DeclaracionModoMes kModo = modoMesAPV(" Diciembre");

const DeclaracionInstitucion kListaAPCV{.tipoLista = "APCV"};
const DeclaracionInstitucion kListaAPVO{.tipoLista = "APVO"};
const DeclaracionInstitucion kListaREAP{.tipoLista = "REAP"};

const char* const kMeses[12] = {" Enero", " Febrero", " Marzo",      " Abril",   " Mayo",      " Junio",
                                " Julio", " Agosto",  " Septiembre", " Octubre", " Noviembre", " Diciembre"};

// Aceptar after the month boxes (tab place 13, the institution's name next), then the pick, the
// switch, Eliminar and the calculator.
const LugaresBotonesAPV kBotonesDeposito{.ok = {1640, kBotones, 1215, 375},
                                         .tabOk = 13,
                                         .empre = {3930, 810, 330, kAlto},
                                         .detalle = {kHist, 1140, kAnchoHist, 345},
                                         .eliminar = {180, kBotones, 1215, 375},
                                         .calculadora = {3940, kBotones + 30, 330, 315}};

// The certificate, then the twelve month amounts in tab order: Enter in the certificate goes to the
// first amount box on screen (January, or the year's box when totalised).
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.cajas.push_back(cajaCertificado({1500, 1170, 900, kAlto}));
    for (int i = 0; i < 12; ++i)
        d.cajas.push_back({.nombre = "Hist",
                           .indice = i,
                           .lugar = {kHist, kTop + i * kPaso, kAnchoHist, kAlto},
                           .tipo = TipoCaja::Texto,
                           .tabIndex = i + 1});
    // The institution's name follows Aceptar in the tab order; the three lists open one child.
    d.cajas.push_back(cajaInstitucionAPV({1300, 810, 2600, kAlto}, kBotonesDeposito.tabOk + 1, kListaAPCV));
    // Each month's UF value and deposit day: hidden carriers, kept and stored with the row.
    agregarCajasMes(d, "UF", {kFuera, kTop, 1000, kAlto}, kPaso, {.tipo = TipoCaja::Portadora});
    agregarCajasMes(d, "dia", {kFuera + 1200, kTop, 500, kAlto}, kPaso, {.tipo = TipoCaja::Portadora});
    return d;
}();

std::vector<Etiqueta> etiquetas(const char* marco, const char* institucion, const char* mes,
                                const char* montos, int anchoMontos) {
    std::vector<Etiqueta> e{
        {"Label", marco, {180, 480, 4100, 255}, false, true, vbLeftJustify, 2},
        {"Label1", institucion, {180, 840, 1100, 255}, false, false, vbLeftJustify, 0},
        {"lblCertif", "Certificado Nº :", {180, 1200, 1300, 255}},
        {"Label1", mes, {180, kTop - 300, 1400, 255}, false, true, vbLeftJustify, 2},
        {"Label1", montos, {kHist, kTop - 300, anchoMontos, 255}, false, true, vbLeftJustify, 3}};
    return e;
}

// The month rows: captions, the amount boxes, the totals row in monthly entry only; Aceptar, Eliminar
// and the calculator move up with the rows. The row is each worksheet's; its load and save are the
// worksheet's own (amounts with or without decimals, the carriers, the days).
DeclaracionMes mes(const DeclaracionFilaMes& fila) {
    return {
        .modo = &kModo,
        .fila = &fila,
        .paso = kPaso,
        .titulos = {"lblMes", {180, kTop + 30, 1400, 255}, 0, -1, kMeses},
        .columnas = {{"Hist", TipoColumnaMes::Cajas}},
        .totales =
            {{{"Label1", " Totales :", {180, kTotales + 30, 1200, 255}, false, false, vbLeftJustify, 13},
              EnModo::Detalle},
             {{.nombre = "TotHist",
               .caption = "0 ",
               .lugar = {kHist, kTotales, kAnchoHist, kAlto},
               .alineacion = vbRightJustify},
              EnModo::Detalle}},
        .debajo = {"Ok", "BtElim", "Calculadora", "Libro"},
    };
}

// As wide as Dbx122: narrower, the header's line amount found no room before the "L" button.
const DeclaracionHoja kHojaDBX124{
    .nombre = "DBX124",
    .caption = "Aporte Directo Trabajador Dependiente",
    .lugar = {0, 0, 5430, 7125},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigoSinNumero = 765,
    .libro = Libro::Deshabilitado,
    .botones = botonesInstitucionAPV(kBotonesDeposito),
    .etiquetas = etiquetas("Detalle de aportes directo para APV :", "Institución :", "Mes",
                           "Ahorro Actualizado", 1800),
    .contextoAyuda = 983,
};
const DeclaracionHoja kHojaDbx125{
    .nombre = "Dbx125",
    .caption = "Aporte Directo Trabajador Independiente",
    .lugar = {0, 0, 5430, 7125},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = " Cód. ",
    .setLineCodigoConBlanco = false,
    .libro = Libro::Deshabilitado,
    .botones = botonesInstitucionAPV(kBotonesDeposito),
    .etiquetas = etiquetas("Detalle de Aporte para APV :", "Institución :", "Mes Aporte",
                           "Ahorro Actualizado", 1800),
    .contextoAyuda = 15,
};
const DeclaracionHoja kHojaDbx122{
    .nombre = "Dbx122",
    .caption = "Descuentos Mensuales Trabajador Dependiente",
    .lugar = {0, 0, 5430, 7125},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigoSolo = 765,
    .libro = Libro::Deshabilitado,
    .botones = botonesInstitucionAPV(kBotonesDeposito),
    .etiquetas = etiquetas("Detalle de Descuentos Mensuales para APV :", "Empresa :", "Mes",
                           "Ahorro Modalidad Vía Empleador", 2600),
    .contextoAyuda = 983,
};

const DeclaracionFilaMes kFilaAPCVOL{
    .claves = {"TIVALMES"},
    .familias = {{"MES", 1}, {"PPM", 1}},
    .columnaAnual = 11,
    .extras = {"NUMITEM", "NUMCERTI", "INC1A", "CRED1A"},
    .excluirNumItem = "-00",
};
const DeclaracionFilaMes kFilaAPVOLU{
    .claves = {"TIVALMES"},
    .familias = {{"MES", 0}, {"PPM", 0}},
    .columnaAnual = 11,
    .extras = {"NUMITEM", "NUMCERTI", "INC1A", "CRED1A"},
    .excluirNumItem = "-00",
};
// The employer's discounts write every month column in both modes, the year's amount in MES12.
const DeclaracionFilaMes kFilaREAPCV{
    .claves = {"TIVALMES"},
    .familias = {{"MES", 1, true}, {"PPM", 1, true}},
    .columnaAnual = 12,
    .extras = {"NUMITEM", "NUMCERTI", "INC1A", "CRED1A"},
    .excluirNumItem = "-00",
};

const DeclaracionMes kMesAPCVOL = mes(kFilaAPCVOL);
const DeclaracionMes kMesAPVOLU = mes(kFilaAPVOLU);
const DeclaracionMes kMesREAPCV = mes(kFilaREAPCV);

const AjustesDeposito kDBX124{kHojaDBX124, kMesAPCVOL, kListaAPCV, "APCVOL", 2,
                              false,       nullptr,    nullptr,    nullptr,  nullptr};
const AjustesDeposito kDbx125{kHojaDbx125,
                              kMesAPVOLU,
                              kListaAPVO,
                              "APVOLU",
                              0,
                              false,
                              [] { return gClaseAporteAPV == QLatin1String("Otros"); },
                              "Detalle Ahorro Previsional Voluntario [APV]",
                              "Ahorro Previsional Voluntario [APV] :",
                              "Mes"};
const AjustesDeposito kDbx122{kHojaDbx122, kMesREAPCV, kListaREAP, "REAPCV", 2,
                              true,        nullptr,    nullptr,    nullptr,  nullptr};

}  // namespace worksheets::deposito_apv

namespace worksheets {

using namespace platform::forms;

HojaDepositoAPV::HojaDepositoAPV(const AjustesDeposito& a, QWidget* owner)
    : HojaInstitucionAPV(a.hoja, deposito_apv::kCajas, a.mes, a.lista, a.tipo, owner), a_(a) {}

DBX124::DBX124(QWidget* owner) : HojaDepositoAPV(deposito_apv::kDBX124, owner) {}
Dbx125::Dbx125(QWidget* owner) : HojaDepositoAPV(deposito_apv::kDbx125, owner) {
    if (gClaseAporteAPV == QLatin1String("Otros")) return;
    setCaption(QString::fromUtf8(deposito_apv::kDbx125.captionDiseno));
    etiqueta("Label", 2)->setCaption(QString::fromUtf8(deposito_apv::kDbx125.tituloMarcoDiseno));
    etiqueta("Label1", 2)->setCaption(QString::fromUtf8(deposito_apv::kDbx125.tituloMesDiseno));
}
Dbx122::Dbx122(QWidget* owner) : HojaDepositoAPV(deposito_apv::kDbx122, owner) {}

QString HojaDepositoAPV::formatoMes(double v) const {
    return a_.decimales ? platform::basic::Format(v, u"#,##0.00;(#,##0.00)") : textoMonto(v);
}

int HojaDepositoAPV::mesDe(int caja) const {
    for (int m = 0; m < 12; ++m)
        if (this->caja(caja) == Hist[size_t(m)]) return m;
    return -1;
}

void HojaDepositoAPV::Calc() {
    double s = 0;
    for (const TextBox* t : Hist) s += montoCaja(t);
    TotHist->setCaption(formatoMes(s) + u' ', s);
}

double HojaDepositoAPV::Form2DataBase(const TextBox& caja) const { return std::fabs(montoCaja(&caja)); }

void HojaDepositoAPV::limpiarMeses() {
    for (int i = 0; i < 12; ++i) {
        Hist[size_t(i)]->setText(QString());
        UF(i).setText(QString());
        dia(i).setText(QString());
    }
}

// The certificate; a totalised row its year's amount; a monthly one each month's amount, UF value
// and day, in the worksheet's format.
void HojaDepositoAPV::llenarFilaMes(const FilaMes& fila) {
    Certif->setText(fila.extras.value(kCertif).toString().trimmed());
    if (fila.modo != ModoEntrada::Detalle) {
        Hist[11]->setText(formatoMes(fila.anual));
        return;
    }
    const auto d = dias(fila);
    for (int i = 0; i < 12; ++i) {
        dia(i).setText(d[size_t(i)] ? QStringLiteral("%1").arg(d[size_t(i)], 2, 10, QLatin1Char('0'))
                                    : QString());
        const double v = std::fabs(fila.meses[0][size_t(i)]);
        if (v != 0) Hist[size_t(i)]->setText(formatoMes(v));
        const double uf = fila.meses[1][size_t(i)];
        if (uf != 0) UF(i).setText(formatoMes(uf));
    }
}

bool HojaDepositoAPV::grabar() {
    if (ItemInstitucion().isEmpty()) return true;
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(2, MesesFamilia{});
    std::array<int, 12> d{};
    for (int i = 0; i < 12; ++i) {
        f.meses[0][size_t(i)] = Form2DataBase(*Hist[size_t(i)]);
        f.meses[1][size_t(i)] = UF.valor(i);
        d[size_t(i)] = int(dia.valor(i));
    }
    f.anual = f.meses[0][11];
    return escribirFila(f, d, f.modo == ModoEntrada::Detalle || a_.diasEnAmbosModos);
}

void HojaDepositoAPV::entrarCaja(int i) {
    HojaInstitucionAPV::entrarCaja(i);
    const int m = mesDe(i);
    if (m < 0) return;
    FormatearCajaMonto(*Hist[size_t(m)]);
}

bool HojaDepositoAPV::salirCaja(int i) {
    const int m = mesDe(i);
    return m < 0 ? HojaInstitucionAPV::salirCaja(i) : Hist_LostFocus(m);
}

bool HojaDepositoAPV::Hist_LostFocus(int m) {
    TextBox& t = *Hist[size_t(m)];
    if (negativoRechazado(t)) {
        // The total had followed the negative typed: it counts the emptied box now.
        Calc();
        return false;
    }
    // A number longer than an amount holds is refused and said; the box keeps it for correcting.
    if (montoExcedido(t.Text())) {
        aviso(mensajeMontoExcedido(t.Text()));
        t.setFocus();
        return false;
    }
    // The regional amount reading: thousands separators taken, the comma the decimal sign, anything
    // that is not an amount (or an amount in parentheses) 0.
    const double v = std::max(0.0, leerMonto(t.Text()).value_or(0.0));
    t.setText(formatoMes(v));
    Calc();
    return true;
}

void HojaDepositoAPV::cmdDetalle_Click() { cambiarModo(); }

bool HojaDepositoAPV::bloqueaCambioDeModo() const { return montoDe(*TotHist) != 0; }

void HojaDepositoAPV::disponerModo(bool aTotalizado) {
    etiqueta("Label1", 2)->setVisible(!aTotalizado);
    Calc();
}

}  // namespace worksheets
