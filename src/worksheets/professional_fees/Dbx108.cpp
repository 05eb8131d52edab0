/*
 * Lays out and runs a monthly fee sheet whose income column is typed and whose tax and net columns
 * are captions. The month frame works from the declarations; the overrides supply what is special
 * here: painting a stored row, zeroing the tax of a month typed, and choosing between storing and
 * deleting. Month lines must be current before Calc adds them, and the totals before grabar, since
 * each step reads what the one before left on screen.
 */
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

// Storing and deleting write SinBru06 under this same group; with different ones a deletion would
// leave the old yearly total standing.
constexpr int kGrupo = 25;
constexpr int kTop = 1440, kPaso = 285, kAlto = 285, kAncho = 1380;
constexpr int kRenta = 720, kImpu = 2160, kRNeta = 3600, kInc = 5040, kBotones = 6480, kAnchoBoton = 1335;
// The totals line starts 60 below the twelfth month: 1440 + 12 * 285 + 60 = 4920.
constexpr int kTotales = kTop + 12 * kPaso + 60;

// The order of the families matters: llenarFilaMes takes meses[0] as the income and meses[1] as
// the tax.
const DeclaracionFilaMes kFila{
    .tabla = "EDA11",
    .claves = {"TIPOITEM", "NUMITEM", "VARIANTE"},
    .columnaModo = "DETALLE",
    .tvalor = "H",
    .familias = {{"RENTA", 1, true}, {"IMPUES", 1, true}},
    .columnaAnual = 12,
};
// Values in the order of kFila.claves: TIPOITEM, NUMITEM, VARIANTE.
const QVariantList kClave{QStringLiteral("EMP5"), QStringLiteral("000"), QStringLiteral("1")};

// The message asks for totals at zero, the condition that bloqueaCambioDeModo tests.
const DeclaracionModoMes kModo =
    modoDetalleEnCero(" Totales",
                      "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
                      "los valores totalizados (Renta) en CERO.");

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Renta", {kRenta, kTop, kAncho, kAlto}, kPaso);
    // The increment stands beside January but follows the twelve months in the tab order. Its
    // index -1 is how trasAceptarCaja tells it from a month.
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
    .botones =
        {
            {"Ok", "Aceptar", {kBotones, 480, kAnchoBoton, 375}, RolBoton::AceptarGuarda},
            {"Cancel", "Cancelar", {kBotones, 900, kAnchoBoton, 375}, RolBoton::Cancelar},
            botonModoMes({kBotones, 1320, kAnchoBoton, 375}),
            botonZK("Resumen", "Resumen", {kBotones, 1740, kAnchoBoton, 375}, 0),
            botonZK("BtElim", "Eliminar", {kBotones, 2160, kAnchoBoton, 375}, 1),
            botonCalculadora({kInc, kTop + 420, 330, 315}),
        },
    .etiquetas = {{"Label1", "Empresa :", {120, 540, 840, 255}}},
};

// The headings use indices 0 and 13 to 16, which leaves 1 to 12 for the month titles.
constexpr Etiqueta lblMeses(int indice, const char* texto, Twips lugar) {
    return {.nombre = "lblMeses", .caption = texto, .lugar = lugar, .indice = indice};
}

using enum EnModo;

const DeclaracionMes kMeses{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {"lblMeses", {120, kTop + 30, 560, 255}, 1},
    .columnas =
        {
            {"Renta", TipoColumnaMes::Cajas, {}, 0},
            {"Impu", TipoColumnaMes::Figura, {kImpu, kTop, kAncho, kAlto}, 1},
            {"RNeta", TipoColumnaMes::Figura, {kRNeta, kTop, kAncho, kAlto}},
        },
    .encabezados =
        {
            {{.nombre = "Panel3D1",
              .caption = "Boletas Sin Retención",
              .lugar = {960, 510, 3960, 315},
              .negrita = true,
              .borde = true}},
            {{.nombre = "lblDesc", .caption = "Valores Históricos", .lugar = {kRenta, 900, 4200, 255}}},
            {lblMeses(13, "Mes", {120, kTop - 300, 560, 255}), Detalle},
            {lblMeses(0, "Renta", {kRenta, kTop - 300, kAncho, 255})},
            {lblMeses(14, "Impuesto", {kImpu, kTop - 300, kAncho, 255})},
            {lblMeses(15, "Renta Neta", {kRNeta, kTop - 300, kAncho, 255})},
            {lblMeses(16, "Inc. de Fte. Extr.", {kInc, kTop - 300, kAncho, 255})},
        },
    .totales =
        {
            {{.nombre = "lblTotales", .caption = " Totales :", .lugar = {120, kTotales + 30, 600, 255}},
             Detalle},
            {figura("TotRen", {kRenta, kTotales, kAncho, kAlto}), Detalle},
            {figura("TotImp", {kImpu, kTotales, kAncho, kAlto}), Detalle},
            {figura("TotRNeta", {kRNeta, kTotales, kAncho, kAlto}), Detalle},
        },
};

}  // namespace worksheets::dbx108detail

namespace worksheets {

using namespace platform::forms;

// The members point at controls built from the declarations, so a name changed there must change
// here too.
Dbx108::Dbx108(QWidget* owner)
    : HojaMes(dbx108detail::kHoja, dbx108detail::kCajas, dbx108detail::kMeses, owner) {
    Renta = cajasDe<12>("Renta");
    IncRtaExt = cajaDe("IncRtaExt");
    Impu = etiquetasMes<12>("Impu");
    RNeta = etiquetasMes<12>("RNeta");
    lblMeses = etiquetasMes<17>("lblMeses");
    Panel3D1 = etiquetaMes("Panel3D1");
    lblDesc = etiquetaMes("lblDesc");
    lblTotales = etiquetaMes("lblTotales");
    TotRen = etiquetaMes("TotRen");
    TotImp = etiquetaMes("TotImp");
    TotRNeta = etiquetaMes("TotRNeta");
    cmdDetalle = declarado<CommandButton>("cmdDetalle");
    Resumen = declarado<BtnZK>("Resumen");
    BtElim = declarado<BtnZK>("BtElim");
    Calculadora = declarado<BtnZKchicos>("Calculadora");
    // What was stored stays stored after Cancel: the opener recomputes then too.
    valoresTrasCancelar = true;
}

QVariantList Dbx108::claveMes() const { return dbx108detail::kClave; }

// Every button but Resumen must still reach the frame, which handles the mode change and the
// deletion.
void Dbx108::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Resumen")
        Resumen_Click();
    else
        HojaMes::alPulsar(nombre, indice);
}

// The flag is cleared before the frame loads, so that a store made before a reload is not reported
// again.
void Dbx108::cargar() {
    resultado.honorariosModificados = false;
    HojaMes::cargar();
}

// A stored row shows every month it holds an amount of: its income (0 included), its tax and the
// net line.
void Dbx108::llenarFilaMes(const FilaMes& fila) {
    for (int m = 0; m < 12; ++m) {
        // Stored amounts show as positive whatever their sign: an income of -500000 with tax 0
        // shows 500000, 0 and a net of 500000.
        const double r = std::fabs(fila.meses[0][size_t(m)]), t = std::fabs(fila.meses[1][size_t(m)]);
        if (r == 0 && t == 0) continue;
        ponerMonto(Renta[size_t(m)], r);
        mostrarMonto(*Impu[size_t(m)], t);
        mostrarMonto(*RNeta[size_t(m)], r - t);
    }
}

// Going to the yearly total changes just the description here; going back to months must also undo
// what the yearly mode left in the rows.
void Dbx108::disponerModo(bool aTotalizado) {
    if (aTotalizado) {
        lblDesc->setCaption(QStringLiteral("Ingrese el valor totalizado de la Renta"));
        return;
    }
    lblDesc->setCaption(QStringLiteral("Valores Históricos"));
    // lblMeses is offset by one, as index 0 heads the income column: lblMeses[1] is January.
    lblMeses[1]->setCaption(QString::fromLatin1(kTitulosMeses[0]));
    // The yearly amount sits in December's place (columnaAnual 12), so that row is emptied; a
    // leftover would read as December's own figure.
    Renta[11]->setText(QString());
    Impu[11]->setCaption(QString());
    mostrarMonto(*RNeta[11], 0);
}

void Dbx108::CalcRen() {
    totalDeMeses(*TotRen, [this](int m) { return montoCaja(Renta[size_t(m)]); });
}

void Dbx108::CalcImp() {
    totalDeMeses(*TotImp, [this](int m) { return montoDe(*Impu[size_t(m)]); });
}

// Adds the net lines as shown instead of subtracting one total from the other, so CalcLine108 must
// have run for a changed month first.
void Dbx108::CalcRNet() {
    totalDeMeses(*TotRNeta, [this](int m) { return montoDe(*RNeta[size_t(m)]); });
}

// Adds the columns without refreshing any month line; seguirCaja calls trasAceptarCaja before it
// for that reason.
void Dbx108::Calc() {
    CalcRen();
    CalcImp();
    CalcRNet();
}

// Net is income less tax: 300000 and 0 give 300000. With an income of 0 and a tax still showing,
// the line keeps the figure it had.
void Dbx108::CalcLine108(int i) {
    const double r = montoCaja(Renta[size_t(i)]), t = montoDe(*Impu[size_t(i)]);
    if (r == 0 && t == 0)
        mostrarMonto(*RNeta[size_t(i)], 0);
    else if (r > 0)
        mostrarMonto(*RNeta[size_t(i)], r - t);
}

// Looks at the income boxes alone; neither the tax nor the increment counts.
bool Dbx108::Distinto_Dbx108() const {
    for (const TextBox* t : Renta)
        if (montoCaja(t) != 0) return true;
    return false;
}

// A receipt without withholding bears no tax: a month left shows tax 0 and its net line.
void Dbx108::trasAceptarCaja(int, int m, double) {
    if (m < 0) return;  // the increment
    // The tax goes to 0 first because CalcLine108 reads it back from the caption. A loaded month
    // of 100000 with tax 10000, retyped as 200000, ends with tax 0 and net 200000.
    mostrarMonto(*Impu[size_t(m)], 0);
    CalcLine108(m);
}

// Reads the totals from their captions, so they must be up to date; the increment does not block
// the change.
bool Dbx108::bloqueaCambioDeModo() const {
    return algunoDistintoDeCero({montoDe(*TotRen), montoDe(*TotImp)});
}

// The increment is no part of the EDA11 row, so it is emptied separately.
void Dbx108::trasEliminarMes() { IncRtaExt->setText(QString()); }

// Stores what is on screen (or deletes the row when nothing is), then shows the certificates
// summary, which reads the stored rows. The worksheet stays open.
void Dbx108::Resumen_Click() {
    // grabar reads this flag while guardar runs. It is set back before the result is tested, so a
    // failed store does not leave OK ignoring the increment.
    conIncremento_ = false;
    const bool ok = guardar();
    conIncremento_ = true;
    if (!ok) return;
    mesActual = -1;
    abrirHija(QStringLiteral("Dbx086"), {{QStringLiteral("Variante"), QStringLiteral("1")}}, {});
}

// The increment (code 856) is a declared box, stored by the frame on either path.
bool Dbx108::grabar() {
    // With no fees and an increment of 5000, OK takes the storing path, while Resumen takes the
    // deleting one.
    const bool algo = algunoDistintoDeCero({montoDe(*TotRen), montoDe(*TotImp), montoDe(*TotRNeta),
                                            conIncremento_ ? montoCaja(IncRtaExt) : 0.0});
    return algo ? GrDbx108() : DelDbx108();
}

bool Dbx108::GrDbx108() {
    // Raised before the attempt, so it stays true even if one of the two writes fails.
    resultado.honorariosModificados = true;
    // The yearly total is written only once the row is stored. Format 'f' with 0 decimals keeps
    // large amounts plain: 12345678 and not 1.23457e+07.
    return guardarMes() && GuardarDetalle(QStringLiteral("SinBru06"), dbx108detail::kGrupo,
                                          QString::number(montoDe(*TotRen), 'f', 0), 1);
}

// The detail is set to "0" instead of being removed, and only after the row's deletion succeeds.
bool Dbx108::DelDbx108() {
    return borrarMes() &&
           GuardarDetalle(QStringLiteral("SinBru06"), dbx108detail::kGrupo, QStringLiteral("0"), 1);
}

}  // namespace worksheets
