/*
 * Runs the withdrawals worksheet from declared tables: boxes, labels, buttons, month rows and
 * database row are constants handed to the base class. A loaded row goes through llenarFilaMes
 * into the boxes, and the readjusted figures are written beside them. Typing passes through
 * seguirCaja and leaving a box through salirCaja; both end in Calc for the amounts, which reads
 * boxes and labels back, so the controls themselves hold the working data. In totalised entry the
 * December boxes, index 11, carry the year's amounts. ValidaDatos checks that days and withdrawals
 * match, and grabar turns the boxes back into a row.
 */
#include "worksheets/pension_savings/Dbx146.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx146detail {

constexpr int kTop = 1980, kPaso = 300, kAlto = 285;
constexpr int kDia = 630, kHist = 1275, kRet = 2715, kAct = 4155, kRetAct = 5595, kAncho = 1400;
// The vertical layout hangs on kTop and kPaso: twelve rows of 300 from 1980 put the totals at 5580
// and the buttons at 6030, inside the window's 6900.
constexpr int kTotales = kTop + 12 * kPaso, kBotones = kTotales + 450;

const DeclaracionModoMes kModo = modoMesAPV(" Dic");

// Aceptar after the month boxes (tab place 37, the institution's name next), then the pick, the
// switch and Eliminar over the rows, the calculator beside Aceptar.
const LugaresBotonesAPV kBotones146{.ok = {2963, kBotones, 1215, 375},
                                    .tabOk = 37,
                                    .empre = {4800, 630, 330, kAlto},
                                    .detalle = {kAct, 990, kAncho, 345},
                                    .eliminar = {kRetAct, 990, 1215, 375},
                                    .calculadora = {6675, kBotones + 30, 330, 315}};
const DeclaracionInstitucion kLista{.tipoLista = "RETA"};

// The certificate, then each month's day, withdrawal and withholding in tab order.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.cajas.push_back(cajaCertificado({1500, 1020, 900, kAlto}));
    for (int i = 0; i < 12; ++i) {
        const int top = kTop + i * kPaso;
        // Three tab places a month: January takes 1 to 3 and December 34 to 36, so Aceptar at 37
        // and the institution's name at 38 follow without a gap. Another box per month would move
        // both.
        d.cajas.push_back({.nombre = "dia",
                           .indice = i,
                           .lugar = {kDia, top, 500, kAlto},
                           .tipo = TipoCaja::Texto,
                           .tabIndex = 1 + 3 * i});
        d.cajas.push_back({.nombre = "Hist",
                           .indice = i,
                           .lugar = {kHist, top, kAncho, kAlto},
                           .tipo = TipoCaja::Monto,
                           .tabIndex = 2 + 3 * i,
                           .teclado = Teclado::Monto});
        d.cajas.push_back({.nombre = "RetHist",
                           .indice = i,
                           .lugar = {kRet, top, kAncho, kAlto},
                           .tipo = TipoCaja::Monto,
                           .tabIndex = 3 + 3 * i,
                           .teclado = Teclado::Monto});
    }
    // The institution's name follows Aceptar in the tab order.
    d.cajas.push_back(cajaInstitucionAPV({1275, 630, 3500, kAlto}, kBotones146.tabOk + 1, kLista));
    return d;
}();

// The index closing each Label1 entry is the handle aplicarModo looks it up by, and it does not
// run left to right: 3 heads the withdrawals, 1 the withholding, 5 and 4 their readjusted columns.
const DeclaracionHoja kHoja{
    .nombre = "Dbx146",
    .caption = "Detalle de Retiros de Ahorro Voluntario",
    .lugar = {0, 0, 7290, 6900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = " Cód.",
    .setLinePrefijo = "Estamos en la Lín.",
    .libro = Libro::Deshabilitado,
    .botones = botonesInstitucionAPV(kBotones146),
    .etiquetas =
        {{"Label1", "Institución :", {135, 660, 1100, 255}, false, false, vbLeftJustify, 0},
         {"lblCertif", "Certificado Nº :", {135, 1050, 1300, 255}},
         {"Label1", "Mes/Día", {135, kTop - 300, 900, 255}, false, true, vbLeftJustify, 2},
         {"Label1", "Monto Retiros Históricos", {kHist, kTop - 480, kAncho, 480}, true, true, vbCenter, 3},
         {"Label1", "Retención 15% Históricos", {kRet, kTop - 480, kAncho, 480}, true, true, vbCenter, 1},
         {"Label1", "Monto Retiros Actualizados", {kAct, kTop - 480, kAncho, 480}, true, true, vbCenter, 5},
         {"Label1",
          "Retención 15% Actualizados",
          {kRetAct, kTop - 480, kAncho, 480},
          true,
          true,
          vbCenter,
          4}},
    .contextoAyuda = 15,
};

// A total of the rows, shown in monthly entry only.
EtiquetaMes total(const char* nombre, int izquierda) {
    return {{.nombre = nombre,
             .caption = "0 ",
             .lugar = {izquierda, kTotales, kAncho, kAlto},
             .alineacion = vbRightJustify},
            EnModo::Detalle};
}

// The order of the families fixes the order of FilaMes::meses: 0 is the withdrawals and 1 the
// withholding, in llenarFilaMes and in grabar alike. Column 11 as the annual one matches the
// December boxes used for the total.
const DeclaracionFilaMes kFila{
    .claves = {"TIVALMES"},
    .familias = {{"MES", 0, true}, {"RETIRO", 0, true}},
    .columnaAnual = 11,
    .extras = {"NUMITEM", "NUMCERTI", "INC1A", "CRED1A"},
    .excluirNumItem = "-00",
};

// The month rows: captions, each month's day, withdrawal and withholding, their readjusted figures,
// the totals row (monthly entry only); Aceptar and the calculator move up with the rows, the switch
// and Eliminar stand over them. The load and save are the worksheet's own (days, the total row's
// day).
const DeclaracionMes kMes{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {"lblMes", {135, kTop + 30, 510, 255}},
    .columnas = {{"dia", TipoColumnaMes::Cajas},
                 {"Hist", TipoColumnaMes::Cajas},
                 {"RetHist", TipoColumnaMes::Cajas},
                 {"Act", TipoColumnaMes::Figura, {kAct, kTop, kAncho, kAlto}},
                 {"RetAct", TipoColumnaMes::Figura, {kRetAct, kTop, kAncho, kAlto}}},
    .totales = {{{"Label1", " Totales :", {135, kTotales + 30, 900, 255}, false, false, vbLeftJustify, 13},
                 EnModo::Detalle},
                total("TotHist", kHist),
                total("TotRetHist", kRet),
                total("TotAct", kAct),
                total("TotRetAct", kRetAct)},
    .debajo = {"Ok", "Calculadora", "Libro"},
};

}  // namespace worksheets::dbx146detail

namespace worksheets {

using namespace platform::forms;

// The base is built first from these declarations; the header's default initialisers then look up
// the boxes and labels by name. A name changed in kCajas or kMes must change there too.
Dbx146::Dbx146(QWidget* owner)
    : HojaInstitucionAPV(dbx146detail::kHoja, dbx146detail::kCajas, dbx146detail::kMes, dbx146detail::kLista,
                         "RETAPV", owner) {}

// Two digits a day (a declared box names no length), then the institution and its row.
void Dbx146::cargar() {
    for (TextBox* d : dia) d->setMaxLength(2);
    HojaInstitucionAPV::cargar();
}

// A withdrawal of 100,005 gives 15,000.75, so the cap is 15,001.
double Dbx146::topeRetencion(double retiro) { return Redondear(retiro * 0.15, 0); }

// The month indexes the table unchecked, so it must be 0 to 11. February has 29 days when the year
// divides by four: day 29 passes for 2024 and fails for 2023.
bool Dbx146::diaValido(int d, int mes, int anio) {
    if (d == 0) return true;
    static const int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int n = mes == 1 && anio % 4 == 0 ? 29 : kDias[mes];
    return d >= 1 && d <= n;
}

// The label is also the store of the readjusted figure: Calc reads it back from there, so it has
// to be written before Calc runs.
void Dbx146::mostrarActualizado(Label& l, double historico, int mes) {
    mostrarMonto(l, ActualizarValor(historico, mes));
}

// The readjusted totals add up the monthly figures already shown; the historic total is not
// readjusted as a whole, because the readjustment depends on the month.
void Dbx146::Calc() {
    double h = 0, a = 0, rh = 0, ra = 0;
    for (int i = 0; i < 12; ++i) {
        h += montoCaja(Hist[size_t(i)]);
        a += montoDe(*Act[size_t(i)]);
        rh += montoCaja(RetHist[size_t(i)]);
        ra += montoDe(*RetAct[size_t(i)]);
    }
    mostrarMonto(*TotHist, h);
    mostrarMonto(*TotAct, a);
    mostrarMonto(*TotRetHist, rh);
    mostrarMonto(*TotRetAct, ra);
}

// Totalised entry leaves one row whose amounts are taken as already readjusted, so the two
// headings change to say so and the separate readjusted columns are hidden.
void Dbx146::aplicarModo(bool tot) {
    etiqueta("Label1", 2)->setCaption(tot ? QString() : QStringLiteral("Mes/Día"));
    etiqueta("Label1", 3)
        ->setCaption(tot ? QStringLiteral("Monto Retiros Actualizados")
                         : QStringLiteral("Monto Retiros Históricos"));
    etiqueta("Label1", 1)
        ->setCaption(tot ? QStringLiteral("Retención 15% Actualizados")
                         : QStringLiteral("Retención 15% Históricos"));
    for (Label* l : {etiqueta("Label1", 4), etiqueta("Label1", 5)}) l->setVisible(!tot);
    for (int i = 0; i < 12; ++i) {
        Act[size_t(i)]->setVisible(!tot);
        RetAct[size_t(i)]->setVisible(!tot);
    }
    dia[11]->setVisible(!tot);
    // The total row is a complete row: its day is fixed.
    dia[11]->setText(tot ? QStringLiteral("31") : QString());
}

// llenarFilaMes skips months at zero, so an earlier row's figures go away only if they are emptied
// here first. The totals are left as they were until the next Calc.
void Dbx146::limpiarMeses() {
    for (int i = 0; i < 12; ++i) {
        for (TextBox* t : {dia[size_t(i)], Hist[size_t(i)], RetHist[size_t(i)]}) t->setText(QString());
        Act[size_t(i)]->setCaption(QString());
        RetAct[size_t(i)]->setCaption(QString());
    }
}

// The certificate, each month's day, withdrawal and withholding with their readjusted figures.
void Dbx146::llenarFilaMes(const FilaMes& fila) {
    Certif->setText(fila.extras.value(kCertif).toString().trimmed());
    const auto d = dias(fila);
    for (int i = 0; i < 12; ++i) {
        if (d[size_t(i)])
            dia[size_t(i)]->setText(QStringLiteral("%1").arg(d[size_t(i)], 2, 10, QLatin1Char('0')));
        // Signs are dropped on loading, as grabar drops them on saving, so the boxes show amounts
        // as positive.
        const double h = std::fabs(fila.meses[0][size_t(i)]), r = std::fabs(fila.meses[1][size_t(i)]);
        if (h != 0) {
            ponerMonto(Hist[size_t(i)], h);
            // The figure starts from the amount read back from the box, so it agrees with what the
            // box shows.
            mostrarActualizado(*Act[size_t(i)], montoCaja(Hist[size_t(i)]), i);
        }
        if (r != 0) {
            ponerMonto(RetHist[size_t(i)], r);
            mostrarActualizado(*RetAct[size_t(i)], montoCaja(RetHist[size_t(i)]), i);
        }
    }
    // A totalised total counts as a complete row whatever day the row kept.
    if (modo->totalizado() && montoCaja(Hist[11]) > 0) dia[11]->setText(QStringLiteral("31"));
}

bool Dbx146::ValidaDatos() {
    // The day box is hidden in totalised entry, so its value is settled here: 31 with an amount,
    // empty without one. Otherwise the check below could refuse a row the user cannot complete.
    if (modo->totalizado()) dia[11]->setText(montoCaja(Hist[11]) > 0 ? QStringLiteral("31") : QString());
    for (int i = 0; i < 12; ++i) {
        const double d = montoCaja(dia[size_t(i)]), h = montoCaja(Hist[size_t(i)]);
        // Day and withdrawal must be both present or both absent: day 15 with no amount is
        // refused, an empty month passes. Withholding is not asked for. The first incomplete month
        // ends the check.
        if ((d > 0 || h > 0) && (d == 0 || h == 0)) {
            aviso(QStringLiteral("Hay información incompleta en la fila correspondiente al mes de ") +
                  NombreMes(i + 1) +
                  QStringLiteral(".\nRecuerde que si en alguna fila va a ingresar "
                                 "información, debe hacerlo en todas las columnas "
                                 "solicitadas."));
            return false;
        }
    }
    return true;
}

bool Dbx146::grabar() {
    // With no institution chosen there is no row to label, so nothing is written and the save
    // still counts as done.
    if (ItemInstitucion().isEmpty() || ItemInstitucion() == QLatin1String("-00")) return true;
    FilaMes f;
    f.modo = modo->modo();
    f.meses.assign(2, MesesFamilia{});
    std::array<int, 12> d{};
    for (int i = 0; i < 12; ++i) {
        f.meses[0][size_t(i)] = std::fabs(montoCaja(Hist[size_t(i)]));
        f.meses[1][size_t(i)] = std::fabs(montoCaja(RetHist[size_t(i)]));
        d[size_t(i)] = int(montoCaja(dia[size_t(i)]));
    }
    f.anual = f.meses[0][11];
    // The days are written in both modes, so a totalised row keeps its 31.
    return escribirFila(f, d, true);
}

bool Dbx146::salirCaja(int i) {
    // Boxes are recognised by pointer, which gives the month; the certificate and the institution
    // match none and go to the base class.
    for (int m = 0; m < 12; ++m) {
        if (caja(i) == dia[size_t(m)]) return dia_LostFocus(m);
        if (caja(i) == Hist[size_t(m)]) return Hist_LostFocus(m);
        if (caja(i) == RetHist[size_t(m)]) return RetHist_LostFocus(m);
    }
    return HojaInstitucionAPV::salirCaja(i);
}

bool Dbx146::dia_LostFocus(int m) {
    TextBox& t = *dia[size_t(m)];
    const QString texto = t.Text().trimmed();
    // Every refusal ends alike: message, emptied box, focus back in it, and false to the caller.
    const auto rechazar = [this, &t](const char* texto) {
        aviso(QString::fromUtf8(texto));
        t.setText(QString());
        t.setFocus();
        return false;
    };
    if (!texto.isEmpty() && !platform::basic::IsNumeric(texto))
        return rechazar("El valor ingresado debe ser numérico.");
    const double d = ValorMonto(texto);
    if (d < 0) return rechazar("El valor ingresado debe ser numérico y mayor que CERO.");
    const int dia = platform::basic::clampedInt(d);
    if (!diaValido(dia, m, gAnioComercial)) return rechazar("La fecha ingresada es incorrecta.");
    // A 7 becomes 07. An empty box stays empty, while a typed 0 becomes 00, which still counts as
    // no day.
    if (!texto.isEmpty()) t.setText(QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0')));
    Calc();
    return true;
}

bool Dbx146::Hist_LostFocus(int m) {
    TextBox& t = *Hist[size_t(m)];
    if (negativoRechazado(t)) {
        // The figures had followed the typing: they show the amount given back.
        mostrarActualizado(*Act[size_t(m)], montoCaja(&t), m);
        Calc();
        return false;
    }
    if (t.Text().trimmed().isEmpty()) ponerMonto(&t, 0);
    // The box is looked up by name and month because m is not its place in kCajas, where the
    // certificate comes first and each month adds three boxes.
    return cajas()->salirPorTipo(cajas()->indiceDe(QStringLiteral("Hist"), m));
}

bool Dbx146::RetHist_LostFocus(int m) {
    TextBox& t = *RetHist[size_t(m)];
    if (negativoRechazado(t)) {
        mostrarActualizado(*RetAct[size_t(m)], montoCaja(&t), m);
        Calc();
        return false;
    }
    // The cap comes before the normal leave, so the amount accepted is the corrected one. For a
    // withdrawal of 200,000 the cap is 30,000, and a typed 35,000 becomes 30,000. Without a
    // withdrawal the cap is 0.
    const double tope = topeRetencion(montoCaja(Hist[size_t(m)]));
    if (montoCaja(&t) > tope) {
        aviso(
            QStringLiteral("El valor de la Retención no puede ser SUPERIOR al 15% del valor del Monto del "
                           "Retiro.\nSe ajustá su valor al TOPE."));
        ponerMonto(&t, tope);
    }
    if (t.Text().trimmed().isEmpty()) ponerMonto(&t, 0);
    return cajas()->salirPorTipo(cajas()->indiceDe(QStringLiteral("RetHist"), m));
}

// A month's withdrawal or withholding the box accepted: its readjusted figure, before the leave's one
// Calc sums it.
void Dbx146::trasAceptarCaja(int i, int, double valor) {
    for (int m = 0; m < 12; ++m) {
        if (caja(i) == Hist[size_t(m)]) mostrarActualizado(*Act[size_t(m)], valor, m);
        if (caja(i) == RetHist[size_t(m)]) mostrarActualizado(*RetAct[size_t(m)], valor, m);
    }
}

void Dbx146::seguirCaja(int i, int indice, double valor) {
    // A negative is refused when the box is left: the figure waits for it.
    if (valor >= 0) trasAceptarCaja(i, indice, valor);
    // The historic totals follow even a negative being typed, while the readjusted figure keeps
    // its last value; the LostFocus methods bring both back in step.
    Calc();
}

void Dbx146::cmdDetalle_Click() { cambiarModo(); }

bool Dbx146::bloqueaCambioDeModo() const {
    bool conDia = false;
    for (const TextBox* t : dia)
        if (montoCaja(t) > 0) conDia = true;
    // Days block only the change to totalised entry, where they would be lost. In the other
    // direction the fixed 31 of the total row would block the change even with no amounts entered.
    const bool aTotalizado = !modo->totalizado();
    return algunoDistintoDeCero({montoDe(*TotHist), montoDe(*TotRetHist)}) || (aTotalizado && conDia);
}

void Dbx146::disponerModo(bool aTotalizado) {
    // Calc does not read the days, so the December day that aplicarModo then sets or empties
    // alters no total.
    Calc();
    aplicarModo(aTotalizado);
}

}  // namespace worksheets
