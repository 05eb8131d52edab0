#include "worksheets/net_saving/Dbx185.h"

#include "common/BtnZK.h"
#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx185detail {

constexpr int kAlto = 285, kAncho = 1700, kCol = 4800;

// A result box: it has a name and no caption, because TVDbx185b finds it by that name and fills it
// in.
Etiqueta figura(const char* nombre, int top) {
    return {nombre, nullptr, {kCol, top, kAncho, kAlto}, false, false, vbRightJustify, -1, true};
}
// A fixed text with no name, since nothing looks it up. It sits 30 twips below the given top so
// that it lines up with the box of the same row: top 600 puts the text at 630.
Etiqueta rotulo(const char* texto, int top, int izq = 360, int ancho = 4300, bool negrita = false) {
    return {nullptr, texto, {izq, top + 30, ancho, 255}, false, negrita};
}

// The names are the keys TotHist() and TotReb() search for. Both boxes are of the opening kind,
// and abrirHijaCaja decides which worksheet each one leads to.
const DeclaracionCajas kCajas{{
    {.nombre = "TotHist",
     .indice = -1,
     .lugar = {kCol, 600, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 1},
    {.nombre = "TotReb",
     .indice = -1,
     .lugar = {kCol, 960, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 2},
}};

// The names passed to figura must stay equal to those used in TVDbx185b. The marks [A], [B] and
// [C] tie the rows to the formula texts lower in the window.
const DeclaracionHoja kHoja{
    .nombre = "Dbx185",
    .caption = "Depósitos de Ahorro Previsional y Cotizaciones Voluntarias",
    .lugar = {0, 0, 7080, 6500},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2880, 5700, 1215, 375}, RolBoton::AceptarCierra},
                botonZK("cmdResumen", "Resumen...", {360, 1380, 1215, 375}, 2)},
    .etiquetas =
        {
            rotulo("Ahorro en PESOS Descuento  Mensual :", 600),
            rotulo("Ahorro en PESOS Pagado en Institución :", 960),
            rotulo("Rebaja por depósitos de Ahorro Previsional y Cotizaciones Voluntarias :", 1860, 120, 6800,
                   true),
            rotulo("Tope máximo de la rebaja :", 2160),
            figura("Tope", 2160),
            rotulo("Descuento mensual :", 2520),
            rotulo("[A]", 2520, 4300, 400),
            figura("Descuento", 2520),
            rotulo(" -", 2520, 6560, 300),
            rotulo("Tope máximo rebaja :", 2880),
            figura("TopeMax", 2880),
            rotulo("=", 2880, 6560, 300),
            rotulo("Rebaja Anual :", 3240),
            rotulo("[B]", 3240, 4300, 400),
            figura("RebajaUF", 3240),
            rotulo("Renta Línea 12 :", 3600),
            rotulo("[C]", 3600, 4300, 400),
            figura("RentaL9", 3600),
            {nullptr,
             "Rebaja Anual en PESOS para aplicar en línea 20 : Mín entre [B] y [C]",
             {360, 3990, 4300, 500},
             true},
            figura("RebajaPesos", 3990),
            rotulo("Monto tope en línea :", 4680, 120, 6800, true),
            rotulo("12 Rentas Art 42 No. 2 :", 4980),
            rotulo("[A] + [B]", 4980, 4000, 700),
            figura("Tr07_06", 4980),
        },
    .contextoAyuda = 983,
    .ignorarErroresHija = true,
};

// Two decimals, with a negative amount in parentheses instead of a minus sign: -5.5 gives (5.50).
QString decimales(double v) { return platform::basic::Format(v, u"#,##0.00;(#,##0.00)"); }
// A figure in pesos and cents, with the blank after it, holding its number.
void mostrarDecimales(platform::forms::Label& l, double v) { l.setCaption(decimales(v) + u' ', v); }

}  // namespace worksheets::dbx185detail

namespace worksheets {

namespace d185 = dbx185detail;

Dbx185::Dbx185(QWidget* owner) : HojaCajas(d185::kHoja, d185::kCajas, owner) {
    setBorderStyle(platform::forms::vbFixedDialog);
}

// Once per taxpayer, until the user answers that it need not appear again.
void Dbx185::avisoUnaVez() {
    const QString ini =
        platform::files::programFolder().trimmed() + QStringLiteral("\\..\\CONFIG\\CONFIG.INI");
    // The taxpayer's folder is part of the section name, so one taxpayer's answer does not silence
    // the notice for another.
    const QString seccion = QStringLiteral("INFOL16C765") + gRutCarpeta;
    // SI is also the default, so a missing file, section or key counts as "show it".
    if (platform::ini::GetPrivateProfileString(seccion, QStringLiteral("INFO"), QStringLiteral("SI"), 3,
                                               ini) != QLatin1String("SI"))
        return;
    platform::Beep();
    mensaje(QStringLiteral(
                "Señor Usuario :\n\nEste código debe ser utilizado por los contribuyentes del Art. 42 N°1 "
                "'Trabajadores'\nDependientes' para ingresar sus Ahorros Previsionales Voluntarios (APV) "
                "efectuados\nDepósitos de Ahorro Previsional y Cotizaciones Voluntarias"),
            platform::vbInformation);
    platform::Beep();
    // Only a No is written. A Yes leaves the file as it is, and the notice returns at the next
    // opening.
    if (mensaje(QStringLiteral("¿Desea que este mensaje informativo y recordatorio aparezca nuevamente?"),
                platform::vbYesNo | platform::vbQuestion) == platform::vbNo)
        platform::ini::WritePrivateProfileString(seccion, QStringLiteral("INFO"), QStringLiteral("NO"), ini);
}

void Dbx185::cargar() {
    avisoUnaVez();
    CalculaRebajaDepositosAPV(false);
    TVDbx185b();
}

void Dbx185::TVDbx185b() {
    const double r161 = codigoOCero(161);
    CreaFilasEDA31();
    double a = 0, p = 0;
    {
        // A single summary row is read. If the query fails or finds no row, both sums stay 0 and
        // the window shows zeros.
        const auto rs =
            gConexionF22.query(QStringLiteral("select * from EDA31 where TIPO = '31' AND LINEA = 2 LIMIT 1"));
        if (rs.isOpen() && !rs.eof())
            for (int i = 1; i <= 12; ++i) {
                // The month columns carry two digits, HMes01 to HMes12 and REB01 to REB12, hence
                // the zero padding.
                const QString sufijo = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
                a += rs.field(QStringLiteral("HMes") + sufijo).toDouble();
                p += rs.field(QStringLiteral("REB") + sufijo).toDouble();
            }
    }
    TotHist()->setText(d185::decimales(a));
    TotReb()->setText(d185::decimales(p));
    // The ceiling shown is at the December UF of the parameters (revised by an update); code 765 is
    // stored at the year-end UF, so the two agree while those UF values do. Without the December UF
    // the ceiling counts 0, and the frame says which value is missing.
    const double t = rebajas::topeApv(ufDelAnio(12).value_or(0));
    d185::mostrarDecimales(*etiqueta("Tope"), t);
    d185::mostrarDecimales(*etiqueta("Descuento"), a);
    // Discounts use up the ceiling first and deposits get what is left. Discounts of 1,200 against
    // 1,000 would leave -200, which is shown and used as 0.
    double m = t - a;
    if (m < 0) {
        etiqueta("TopeMax")->setCaption(QStringLiteral("0.00 "), 0);
        m = 0;
    } else {
        d185::mostrarDecimales(*etiqueta("TopeMax"), m);
    }
    double b = 0;
    if (m <= 0) {
        etiqueta("RebajaUF")->setCaption(QStringLiteral("0.00 "), 0);
    } else {
        // Deposits count in full while they fit in the remaining ceiling; beyond that only the
        // remainder counts.
        b = p <= m ? p : m;
        d185::mostrarDecimales(*etiqueta("RebajaUF"), b);
    }
    mostrarMonto(*etiqueta("RentaL9"), r161);
    // The smaller of [B] and [C], rounded to whole pesos.
    mostrarMonto(*etiqueta("RebajaPesos"), b >= r161 ? Redondear(r161, 0) : Redondear(b, 0));
    // This sum takes [B] before the income limit, so it can exceed the peso rebate shown above it.
    d185::mostrarDecimales(*etiqueta("Tr07_06"), b + a);
}

// The contribution type is a global and must be set before the child opens. Any box other than
// TotReb is treated as the monthly discount.
void Dbx185::abrirHijaCaja(int i) {
    const bool institucion = caja(i) == TotReb();
    gTipoAporteAPV = institucion ? QStringLiteral("INSTITUCION") : QStringLiteral("REMUNERACION");
    abrirHija(institucion ? QStringLiteral("DBX124") : QStringLiteral("Dbx122"), {},
              [](platform::forms::Form&) { CalculaRebajaDepositosAPV(false); });
    TVDbx185b();
}

void Dbx185::alPulsar(const QString& nombre, int) {
    // The summary opens without properties or a callback, and the figures are not drawn again
    // after it.
    if (nombre == u"cmdResumen") abrirHija(QStringLiteral("Dbx128"), {}, {});
}

}  // namespace worksheets
