/*
 * Shows two mortgage rebates whose figures live in the table EDA31. Both windows follow the same
 * path: the engine procedure runs first, then a TV method queries the summary line and writes it
 * into the labels and the single box. That box opens an input worksheet, and on return the same
 * two steps run again. Since the screen is read back from the table, showing before calculating
 * would display the previous figures.
 */
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajaDFL2.h"
#include "engine/RebajaIntereses.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace worksheets::rebajahipotecariadetail {

// The index -1 goes with labels that are fetched by name alone, as TVDbx129 does; they read 0
// until it fills them.
Etiqueta monto(const char* nombre, int top) {
    return {nombre, "0 ", {5040, top, 1455, 255}, false, false, vbRightJustify, -1, true};
}
// All these texts share one name, so only the index tells them apart.
Etiqueta texto(const char* caption, int indice, int top) {
    return {"Label3", caption, {240, top, 4320, 255}, false, false, vbRightJustify, indice};
}
Etiqueta marca(const char* nombre, const char* caption, int indice, Twips lugar) {
    return {nombre, caption, lugar, false, true, vbCenter, indice};
}

// The bracketed marks tie the figures together: [A] is the total of the box carried into the
// rebate block, [B] the readjusted dividends and [C] the ceiling in pesos, and the last row is
// described as the lesser of [B] and [C]. The names given to monto must match the lookups in
// TVDbx129.
const DeclaracionHoja kHoja186{
    .nombre = "Dbx186",
    .caption = "Total Rebajas por Dividendos Hipotecarios",
    .lugar = {0, 0, 7080, 4620},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2880, 3840, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas =
        {
            {"Label1", "Dividendos Pagados en el Ejercicio :", {240, 645, 4680, 255}, false, true, vbRightJustify,
             2},
            marca("Label2", "[A]", 0, {6540, 645, 420, 255}),
            {"frmRebDivHipotecarios", "Rebaja por Dividendos", {240, 1140, 6720, 255}, false, true},
            texto("Total Dividendos Actualizados :", 28, 1500),
            marca("Label2", "[A]", 1, {4620, 1500, 420, 255}),
            monto("TotDivAct", 1500),
            marca("Panel3D1", "[B]", 10, {6540, 1500, 420, 255}),
            texto("Cuotas a Rebajar (Máximo 24 Cuotas) :", 30, 1920),
            monto("Cuotas", 1920),
            texto("Rebaja Mensual Máxima en UTM :", 31, 2340),
            monto("RebajaMaxUTM", 2340),
            texto("Máximo de Beneficio en PESOS :", 33, 2760),
            monto("RebajaMaxPesos", 2760),
            marca("Panel3D1", "[C]", 11, {6540, 2760, 420, 255}),
            texto("Rebaja a aplicar en PESOS (Mínimo entre [B] y [C]) :", 34, 3180),
            monto("RebajaAplicaPesos", 3180),
        },
    .contextoAyuda = 980,
    .ignorarErroresHija = true,
};

// The box is not typed into: it opens Dbx129, and trasHijaCaja takes over when that window
// returns.
const DeclaracionCajas kCajas186{{
    {.nombre = "TotAct", .indice = -1, .lugar = {5040, 600, 1455, 315}, .tipo = TipoCaja::Apertura, .tabIndex = 0,
     .hija = "Dbx129"},
}};

const DeclaracionHoja kHoja187{
    .nombre = "Dbx187",
    .caption = "Total Rebajas por Intereses Pagados por Créditos Hipotecarios",
    .lugar = {0, 0, 6600, 2940},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2640, 2040, 1215, 375}, RolBoton::AceptarGuarda},
                botonZK("cmdResumen", "Resumen...", {4920, 480, 1455, 375}, 1)},
    .etiquetas = {{"Frame3D1", nullptr, {240, 1080, 6120, 615}, false, false, vbLeftJustify, -1, true},
                  {"Label1", "Intereses Actualizados :", {480, 1260, 3000, 255}, false, true, vbRightJustify, 13}},
    .contextoAyuda = 410,
    .ignorarErroresHija = true,
};

const DeclaracionCajas kCajas187{{
    {.nombre = "TotAct", .indice = -1, .lugar = {3720, 1215, 1455, 315}, .tipo = TipoCaja::Apertura, .tabIndex = 0,
     .hija = "Dbx175"},
}};

}  // namespace worksheets::rebajahipotecariadetail

namespace worksheets {

using platform::forms::Label;

Dbx186::Dbx186(QWidget* owner)
    : HojaCajas(rebajahipotecariadetail::kHoja186, rebajahipotecariadetail::kCajas186, owner) {
    TotAct()->setForeColor(0xFF0000);
}

void Dbx186::cargar() {
    // Comes before the display, which reads the line of EDA31 that this calculation rebuilds.
    CalculaRebajaDividendosDFL2();
    TVDbx129();
}

// Recalculates whether or not the child was accepted; both arguments are ignored.
void Dbx186::trasHijaCaja(int, bool) {
    CalculaRebajaDividendosDFL2();
    TVDbx129();
}

void Dbx186::TVDbx129() {
    namespace d = rebajahipotecariadetail;
    // Runs before the query, so that the query sees the table as this call leaves it.
    CreaFilasEDA31();
    auto rs = conexionF22().query(QStringLiteral(
        "SELECT TOTDIV, MAX01, MAX02, TOTREB FROM EDA31 WHERE TIPO = '31' AND LINEA = 1 LIMIT 1"));
    // Without a line to read, the labels and the box keep what they show.
    if (!rs.isOpen() || rs.eof()) return;
    const double totdiv = rs.field(0).toDouble();
    Label& cuotas = *etiqueta("Cuotas");
    Label& utm = *etiqueta("RebajaMaxUTM");
    mostrarMonto(*etiqueta("TotDivAct"), totdiv);
    mostrarMonto(cuotas, rs.field(1).toDouble());
    // The instalments and the monthly maximum must be on their labels before the next step, which
    // reads them back: with a monthly unit of 47,000, 12 instalments at 2 units give a ceiling of
    // 1,128,000 pesos.
    mostrarMonto(utm, rs.field(2).toDouble());
    // The ceiling from the figures as shown, in whole units.
    mostrarMonto(*etiqueta("RebajaMaxPesos"), std::fabs(gUtmMensual[11]) * montoDe(cuotas) * montoDe(utm));
    // The rebate is the stored figure, not a minimum taken here from the two amounts on screen.
    mostrarMonto(*etiqueta("RebajaAplicaPesos"), rs.field(3).toDouble());
    escribir(0, totdiv);
    // Blanks the monthly maximum to 0 when there are no dividends. It stands last because the
    // ceiling is computed from this label and would otherwise come out as 0.
    if (totdiv == 0) mostrarMonto(utm, 0);
}

Dbx187::Dbx187(QWidget* owner)
    : HojaCajas(rebajahipotecariadetail::kHoja187, rebajahipotecariadetail::kCajas187, owner) {
    TotAct()->setForeColor(0xFF0000);
    // The name must be the one declared in kHoja187, and alPulsar compares against it too.
    cmdResumen = declarado<BtnZK>("cmdResumen");
    etiquetasAlFrente();
    // The box lies inside the area of Frame3D1, which the previous call has just brought forward,
    // so it has to be raised afterwards to stay visible.
    TotAct()->raise();
}

void Dbx187::cargar() {
    CalculaRebajaInteresesHipotecarios();
    TVDbx187();
}

// The input worksheet may have changed the interest, so the engine runs again before the box is
// rewritten.
void Dbx187::trasHijaCaja(int, bool) {
    CalculaRebajaInteresesHipotecarios();
    TVDbx187();
}

void Dbx187::TVDbx187() {
    auto rs = conexionF22().query(
        QStringLiteral("SELECT TOTDIV FROM EDA31 WHERE TIPO = '31' AND LINEA = 4 LIMIT 1"));
    if (rs.isOpen() && !rs.eof()) escribir(0, rs.field(0).toDouble());
}

// The view the page chose ("750") is still in force: the list follows it.
void Dbx187::cmdResumen_Click() { abrirHija(QStringLiteral("Dbx128"), {}, {}); }

QString Dbx187::mensajeTope() {
    // The limit is rounded to whole pesos once and quoted in both paragraphs: a yearly unit of
    // 567,000 gives 4,536,000. In the percentage the text describes, the product comes before the
    // subtraction: an income of 120 units gives 250 - 120 x 1.667 = 49.96 %, running from about
    // 100 % at 90 units to about 0 at 150.
    const QString a = textoMonto(Redondear(8 * gValorUta, 0));
    const QChar lf = u'\n';
    return QStringLiteral("Tope máximo de la rebaja : ") + lf + lf +
           QStringLiteral("Si su renta bruta imponible es inferior a 90 UTA, se rebaja el total de los intereses "
                          "efectivamente pagados hasta el monto máximo de 8 UTA ($") +
           a + QStringLiteral(").") + lf + lf +
           QStringLiteral("Si su renta bruta imponible es igual o superior a 90 UTA e inferior o igual a 150 UTA, el "
                          "monto del interés a rebajar será el porcentaje (% = 250 UTA menos la renta bruta "
                          "imponible declarada expresada en UTA multiplicada por el Factor 1.667) aplicado sobre el "
                          "interés efectivamente pagado con un máximo deducible de 8 UTA ($") +
           a + QStringLiteral(").") + lf + lf +
           QStringLiteral("Si su renta bruta imponible es superior a 150 UTA, no tiene derecho a la rebaja.");
}

bool Dbx187::ValidaDatos() {
    platform::Beep();
    platform::MsgBox(mensajeTope(), platform::vbExclamation);
    return true;
}

void Dbx187::alPulsar(const QString& nombre, int) {
    // A press of a button with another name does nothing here.
    if (nombre == u"cmdResumen") cmdResumen_Click();
}

}  // namespace worksheets
