/*
 * Computes the sole tax on withdrawals of voluntary savings. The engine prepares the monthly
 * amounts in EDA31, TVDbx145 shows and adds them, and Calc compares the general tax with and
 * without the withdrawals to obtain two rates, one for each kind of taxpayer. The option chosen
 * decides which tax is shown, and grabar stores that choice and then the tax in code 767. Calc
 * reads the totals and the options from the controls, so these must be filled before it runs.
 */
#include "worksheets/pension_savings/Dbx145.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "engine/PPMRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RetirosAPV.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx145detail {

constexpr int kEtq = 240, kValor = 4620, kAncho = 1455, kAlto = 285;
constexpr int kFuera = 9000;  // the monthly table lies beyond the window

// Both totals open the same detail window, Dbx146, which is why trasHijaCaja needs no index to
// tell them apart.
const DeclaracionCajas kCajas{{
    {.nombre = "TotAct",
     .indice = -1,
     .lugar = {kValor, 720, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 0,
     .hija = "Dbx146"},
    {.nombre = "TotRetAct",
     .indice = -1,
     .lugar = {kValor, 1080, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 1,
     .hija = "Dbx146"},
}};

// A figure of the computation, showing "0 " until computed.
Etiqueta total(const char* nombre, int top) {
    Etiqueta e = figura(nombre, {kValor, top, kAncho, kAlto});
    e.caption = "0 ";
    return e;
}

// The kind of taxpayer: Tipo(0) not pensioned, Tipo(1) pensioned.
Eleccion tipo(const char* caption, int i, int left) {
    return {.nombre = "Tipo",
            .tipo = TipoEleccion::Opcion,
            .lugar = {left, 4290, 2400, 255},
            .caption = caption,
            .indice = i};
}

// The letters on screen are the terms of the calculation: [A] is TotAct, [B] Rtas, [C] Imp1, [D]
// Imp2, [E] Tasa1 and [F] Tasa2. The formulas shown are plain text, so a change in
// calcularTasasRetiros has to be repeated here by hand.
const DeclaracionHoja kHoja{
    .nombre = "Dbx145",
    .caption = "Impuesto Unico a la Renta [Retiros de Ahorro Voluntario]",
    .lugar = {0, 0, 6450, 6300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2610, 5520, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {{"lblA_APV", "[A]", {kEtq, 750, 360, 255}, false, true},
         {nullptr, "Monto Total Retiros Actualizados :", {660, 750, 3400, 255}},
         {nullptr, "Monto Retención 15% Actualizados :", {660, 1110, 3400, 255}},
         {"Panel3D1", "B", {kEtq, 1470, 360, 255}, false, true, vbCenter, 5, true},
         {nullptr, "L21 Base I.G.C.:", {660, 1470, 3400, 255}},
         {"Panel3D1", "C", {kEtq, 1830, 360, 255}, false, true, vbCenter, 6, true},
         {nullptr, "I. Unico c/Ret. :   Global de [A] + [B]", {660, 1830, 3400, 255}},
         {"Panel3D1", "D", {kEtq, 2190, 360, 255}, false, true, vbCenter, 7, true},
         {nullptr, "I. Unico s/Ret. :   Global de [B]", {660, 2190, 3400, 255}},
         {"Panel3D1", "E", {kEtq, 2640, 360, 255}, false, true, vbCenter, 8, true},
         {nullptr, "Tasa I.U. No Pensionado :", {660, 2640, 1900, 255}},
         {nullptr, "3 + [1.1 * ([C] - [D]) * 100]", {2400, 2520, 2160, 255}, false, false, vbCenter},
         {nullptr, "[A]", {2400, 2760, 2160, 255}, false, false, vbCenter},
         {"Panel3D1", "F", {kEtq, 3180, 360, 255}, false, true, vbCenter, 9, true},
         {nullptr, "Tasa I.U. Pensionado :", {660, 3180, 1900, 255}},
         {nullptr, "([C] - [D]) * 100", {2400, 3060, 2160, 255}, false, false, vbCenter},
         {nullptr, "[A]", {2400, 3300, 2160, 255}, false, false, vbCenter},
         {"frmRetAPV", "Determinación Impuesto", {kEtq, 3720, 5500, 255}, false, true, vbLeftJustify, 1},
         {nullptr, "Seleccione Tipo de Contribuyente :", {kEtq, 4020, 3000, 255}},
         {nullptr, "Usa Tasa I.U. No Pensionado", {600, 4560, 2400, 255}},
         {nullptr, "Usa Tasa I.U. Pensionado", {3240, 4560, 2400, 255}},
         {nullptr, "Impuesto Unico a Pagar en Pesos ($) :", {kEtq, 4980, 3300, 255}, false, true},
         total("Rtas", 1440),
         total("Imp1", 1800),
         total("Imp2", 2160),
         total("Tasa1", 2610),
         total("Tasa2", 3150),
         total("ImpUnico", 4950),
         // The product the tax comes from, written when the kind of taxpayer is chosen.
         {.nombre = "Calculo_APV", .caption = nullptr, .lugar = {3660, 4980, 900, 255}}},
    .elecciones =
        {
            tipo("No Pensionado", 0, 600),
            tipo("Pensionado", 1, 3240),
        },
    .contextoAyuda = 15,
    .ignorarErroresHija = true,
};

// A hidden cell of the monthly table the detail window's amounts are kept in, beyond the window,
// showing "0 " until filled.
Etiqueta celda(const char* nombre, int indice, Twips lugar) {
    return {.nombre = nombre,
            .caption = "0 ",
            .lugar = lugar,
            .alineacion = vbRightJustify,
            .indice = indice,
            .visible = false};
}

// The window with its monthly table: withdrawals and withholdings, historic and readjusted, by month
// (1 to 12), and the two historic totals.
const DeclaracionHoja kHojaConMeses = [] {
    // Four columns of twelve months, with indexes 1 to 12 as the constructor expects. The two
    // historic totals take index -1 because each stands alone under its name.
    DeclaracionHoja h = kHoja;
    for (int m = 0; m < 12; ++m) {
        const int top = 600 + m * 300;
        h.etiquetas.push_back(celda("Hist", m + 1, {kFuera, top, 1200, kAlto}));
        h.etiquetas.push_back(celda("Act", m + 1, {kFuera + 1300, top, 1200, kAlto}));
        h.etiquetas.push_back(celda("RetHist", m + 1, {kFuera + 2600, top, 1200, kAlto}));
        h.etiquetas.push_back(celda("RetAct", m + 1, {kFuera + 3900, top, 1200, kAlto}));
    }
    h.etiquetas.push_back(celda("TotHist", -1, {kFuera, 4300, 1200, kAlto}));
    h.etiquetas.push_back(celda("TotRetHist", -1, {kFuera + 2600, 4300, 1200, kAlto}));
    return h;
}();

}  // namespace worksheets::dbx145detail

namespace worksheets {

using namespace platform::forms;

// Takes the withdrawals a, the tax c with them and the tax d without them. With a = 1,000,000, c =
// 250,000 and d = 150,000 the share is 0.1, so the rates are 14.00 and 10.00 and the taxes 140,000
// and 100,000.
TasasRetiros calcularTasasRetiros(double a, double c, double d) {
    // Avoids a division by zero: with no withdrawals the rates come out as 3 and 0, and both taxes
    // are 0.
    const double u = a == 0 ? 0 : (c - d) / a;
    TasasRetiros t;
    t.tasaNoPensionado = Redondear(u * 100 * 1.1 + 3, 2);
    t.tasaPensionado = Redondear(u * 100, 2);
    // The rounded rate is the one applied.
    t.impuestoNoPensionado = Redondear(a * t.tasaNoPensionado / 100, 0);
    t.impuestoPensionado = Redondear(a * t.tasaPensionado / 100, 0);
    return t;
}

Dbx145::Dbx145(QWidget* owner) : HojaCajas(dbx145detail::kHojaConMeses, dbx145detail::kCajas, owner) {
    setBorderStyle(platform::forms::vbFixedDialog);
    TotAct = cajaDe("TotAct");
    TotRetAct = cajaDe("TotRetAct");
    Rtas = etiqueta("Rtas");
    Imp1 = etiqueta("Imp1");
    Imp2 = etiqueta("Imp2");
    Tasa1 = etiqueta("Tasa1");
    Tasa2 = etiqueta("Tasa2");
    ImpUnico = etiqueta("ImpUnico");
    Calculo_APV = etiqueta("Calculo_APV");
    // The position in the array is the option's index: 0 not pensioned, 1 pensioned. Calc and
    // grabar depend on that order.
    Tipo = declarados<OptionButton, 2>("Tipo");
    Hist = etiquetasDe<12>("Hist", 1);
    Act = etiquetasDe<12>("Act", 1);
    RetHist = etiquetasDe<12>("RetHist", 1);
    RetAct = etiquetasDe<12>("RetAct", 1);
    TotHist = etiqueta("TotHist");
    TotRetHist = etiqueta("TotRetHist");
}

void Dbx145::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Tipo") Tipo_Click(indice);
}

void Dbx145::cargar() {
    BloqueaCaja(*TotAct);
    BloqueaCaja(*TotRetAct);
    // Has to precede TVDbx145, which reads the monthly amounts back from the table.
    CalculaRetirosAPV();
    TVDbx145(true);
}

void Dbx145::TVDbx145(bool bCargaTipo) {
    const double field18 = detalleOCero("Field18", 25);
    CreaFilasEDA31();
    double hist = 0, act = 0, retHist = 0, retAct = 0;
    for (int m = 0; m < 12; ++m)
        for (Label* l : {Hist[size_t(m)], Act[size_t(m)], RetHist[size_t(m)], RetAct[size_t(m)]})
            l->setCaption(QString());
    const auto rs = gConexionF22.query(QStringLiteral("SELECT * FROM EDA31 WHERE TIPO = '31' AND LINEA = 3 LIMIT 1"));
    if (rs.isOpen() && !rs.eof()) {
        for (int m = 0; m < 12; ++m) {
            // Column names end in two digits, so the month is padded: January reads HMES01.
            const QString nn = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
            const double h = rs.field(QStringLiteral("HMES") + nn).toDouble();
            const double a = rs.field(QStringLiteral("AMES") + nn).toDouble();
            // In this line the MAX and REB columns carry the withholdings, historic and
            // readjusted, whatever their names suggest.
            const double rh = rs.field(QStringLiteral("MAX") + nn).toDouble();
            const double ra = rs.field(QStringLiteral("REB") + nn).toDouble();
            mostrarMonto(*Hist[size_t(m)], h);
            mostrarMonto(*Act[size_t(m)], a);
            mostrarMonto(*RetHist[size_t(m)], rh);
            mostrarMonto(*RetAct[size_t(m)], ra);
            // The historic totals add the months as shown; the readjusted ones the stored figures.
            hist += montoDe(*Hist[size_t(m)]);
            retHist += montoDe(*RetHist[size_t(m)]);
            act += a;
            retAct += ra;
        }
    }
    mostrarMonto(*TotHist, hist);
    ponerMonto(TotAct, act);
    mostrarMonto(*TotRetHist, retHist);
    ponerMonto(TotRetAct, retAct);
    if (bCargaTipo) {
        // Selected without the handler, then the handler's step once.
        const int i = field18 != 0 ? 1 : 0;
        Tipo[size_t(i)]->setValue(true);
        Tipo_Click(i);
    }
}

void Dbx145::Tipo_Click(int index) {
    // Only the caption changes with the option; Calc looks at the option buttons themselves to
    // pick the tax.
    Calculo_APV->setCaption(index == 0 ? QStringLiteral("[A] * [E]") : QStringLiteral("[A] * [F]"));
    Calc();
}

void Dbx145::Calc() {
    const double b = codigoOCero(170);
    mostrarMonto(*Rtas, b);
    const double a = montoCaja(TotAct);
    mostrarMonto(*Imp1, ImpuestoGlobalComplementario(a + b, gValorUta));
    mostrarMonto(*Imp2, ImpuestoGlobalComplementario(b, gValorUta));
    // The rates come from the two taxes in whole pesos, as shown.
    const TasasRetiros t = calcularTasasRetiros(a, montoDe(*Imp1), montoDe(*Imp2));
    const QString kTasa = QStringLiteral("#,##0.00;(#,##0.00)");
    // The second argument hands over the unformatted rate along with its two-decimal text.
    Tasa1->setCaption(platform::basic::Format(t.tasaNoPensionado, kTasa) + u' ', t.tasaNoPensionado);
    Tasa2->setCaption(platform::basic::Format(t.tasaPensionado, kTasa) + u' ', t.tasaPensionado);
    // Both rates are always shown, but only the tax of the selected kind reaches ImpUnico; with
    // neither option selected the label keeps its earlier value.
    if (Tipo[0]->Value())
        mostrarMonto(*ImpUnico, t.impuestoNoPensionado);
    else if (Tipo[1]->Value())
        mostrarMonto(*ImpUnico, t.impuestoPensionado);
    // The line total may be absent, hence the test; when present it repeats the tax shown.
    if (TotLin) TotLin->setCaption(ImpUnico->Caption(), montoDe(*ImpUnico));
}

// Stores the choice as "0" or "1", which TVDbx145 reads back as zero or non-zero. With no option
// selected there is no choice to store, and ok stays true so that the tax is still saved.
bool Dbx145::grabar() {
    bool ok = true;
    if (Tipo[0]->Value())
        ok = GuardarDetalle(QStringLiteral("Field18"), 25, QStringLiteral("0"), 1);
    else if (Tipo[1]->Value())
        ok = GuardarDetalle(QStringLiteral("Field18"), 25, QStringLiteral("1"), 1);
    // Set before code 767 is written, so the result carries the tax shown even when that write
    // fails.
    resultado.impuesto = montoDe(*ImpUnico);
    if (!ok || !GuardarCodigo(767, 1, resultado.impuesto)) return false;
    // Runs only after the choice and code 767 have been stored; a failure in either returns before
    // it.
    CalcCod832();
    return true;
}

// Rebuilds the figures whether or not the detail window was accepted. Passing false keeps the
// taxpayer kind now selected on screen, which may not be stored yet, and since that path skips
// Tipo_Click, Calc has to be called here.
void Dbx145::trasHijaCaja(int, bool) {
    CalculaRetirosAPV();
    TVDbx145(false);
    Calc();
}

}  // namespace worksheets
