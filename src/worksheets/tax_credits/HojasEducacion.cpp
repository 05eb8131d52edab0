/*
 * Shows and stores the education credit through a list of children and a child window that works
 * out one child's benefit. Loading the list computes the taxpayer's income, and a changed income
 * takes a fresh snapshot in Calcing from which the row amounts, cap answers and totals follow.
 * Rows not yet written into the grid are summed from the rows as loaded and are computed when the
 * grid reads them, so both paths must apply the same rule. The child window gets its input as
 * named properties and hands back a result that is copied into the row. Accepting the list stores
 * the sum as code 895.
 */
#include "worksheets/tax_credits/HojasEducacion.h"

#include "engine/Credito608.h"
#include "platform/basic/Basic.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::educaciondetail {

// Cap on the family income, in UF; it is multiplied by the December UF before comparing, and an
// income equal to the cap still qualifies. With a UF of 37,000 the cap is 792 x 37,000 =
// 29,304,000: a total of 29,304,000 gives SI and 29,304,001 gives NO.
constexpr double kTopeUf = 792;
// These texts are both shown and compared: the use cell, the list items and the child's result
// must hold exactly the same spelling, or a row would be computed with the wrong share.
const QString kComun = QStringLiteral("Común");
const QString kExclusivo = QStringLiteral("Exclusivo");

// Grid columns (0 holds no item: the table has none).
enum Col { kNombre = 1, kConyuge = 2, kTotal = 3, kCumple = 4, kUso = 5, kMonto = 6 };
// The columns a row as loaded is read with for the total (FilasCargadas).
const std::vector<int> kCargadas201{kConyuge, kUso, kMonto};

// The grid declaration keeps a pointer to this object, so it has to live at namespace scope and
// not inside grilla().
const ConjuntoFilas kFilas{"EDAGASEDU", {}};

// The order of the columns must match the Col enum, because every read and write of a cell goes by
// those numbers; the hidden first column takes position 0.
DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre Hijo(a)", "Nombre Hijo(a)", 3000, TipoColumna::Texto, "NOMBRE", 100},
        {"Ing. Conyugue", "Ing. Conyugue", 1700, TipoColumna::AbreHija, "ING1", 0, false, "Dbx202"},
        {"Ing. Total", "Ing. Total", 1700, TipoColumna::AbreHija, "ING2", 0, false, "Dbx202"},
        {"Cumple Tope", "Cumple Tope", 1100, TipoColumna::AbreHija, "CUMPLE", 2, false, "Dbx202"},
        {"Tipo Uso", "Tipo Uso", 1000, TipoColumna::AbreHija, "USOCOM1", 0, false, "Dbx202"},
        {"Monto x Hijo", "Monto x Hijo", 1700, TipoColumna::AbreHija, "USOEX1", 0, false, "Dbx202"},
    };
    for (int c : {kConyuge, kTotal, kMonto}) g.columnas[size_t(c)].monto = true;
    g.columnas[kUso].dato = true;
    g.filas = &kFilas;
    g.grilla = {120, 960, 10900, 3000};
    g.editor = {120, 4080, 3000, 285};
    g.omitirFilasSinTexto = true;
    return g;
}
}  // namespace worksheets::educaciondetail

namespace worksheets {
// Built at the first call and then shared: the constructor and the registration both receive this
// one object.
const DeclaracionGrilla& Dbx201::declaracionGrilla() {
    static const DeclaracionGrilla g = educaciondetail::grilla();
    return g;
}
}  // namespace worksheets

namespace worksheets::educaciondetail {

// The only box of the window, hence position 0 wherever the code asks cajas() for it.
const DeclaracionCajas kCajas201{{{.nombre = "Ing1",
                                   .indice = -1,
                                   .lugar = {3000, 540, 1815, 315},
                                   .tipo = TipoCaja::Monto,
                                   .teclado = Teclado::Monto}}};

const DeclaracionHoja kHoja201{
    .nombre = "Dbx201",
    .caption = "Crédito Gastos de Educación",
    .lugar = {0, 0, 11280, 5400},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {9840, 4560, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label1", "Crédito por Gasto en Educación (Art.55 ter).", {120, 120, 8000, 285}, false, true},
                  {"Label2", "Ingresos del contribuyente", {120, 570, 2760, 255}},
                  {"Label3", "Total a trasladar a línea 38 código 895: ", {4200, 4620, 3720, 255}, false, false,
                   vbRightJustify},
                  {"MonTotal", "0", {7980, 4590, 1700, 285}, false, true, vbRightJustify, -1, true}},
};

const DeclaracionCajas kCajas202{{{.nombre = "IngConyugue",
                                   .indice = -1,
                                   .lugar = {2520, 960, 1815, 315},
                                   .tipo = TipoCaja::Monto,
                                   .teclado = Teclado::Monto}}};

// Its button only accepts and closes: the window stores nothing itself, and what it found reaches
// Dbx201 through resultado. The two options share one name and are told apart by their index, 0
// for exclusive and 1 for common use.
const DeclaracionHoja kHoja202{
    .nombre = "Dbx202",
    .caption = "Determinación Gastos Educacionales",
    .lugar = {0, 0, 4800, 3960},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {3360, 3120, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas = {{"Label7", "Hijo(a)", {120, 240, 2280, 255}},
                  {"Nombre", nullptr, {2520, 240, 2100, 255}, false, true},
                  {"Label1", "Ingresos contribuyente", {120, 630, 2280, 255}},
                  {"IngContrib", "0", {2520, 600, 1815, 285}, false, false, vbRightJustify, -1, true},
                  {"Label2", "Ingresos Conyugue", {120, 990, 2280, 255}},
                  {"Label5", "Total Ingresos", {120, 1350, 2280, 255}},
                  {"TotalIng", "0", {2520, 1320, 1815, 285}, false, false, vbRightJustify, -1, true},
                  {"Label3", "Ingresos hasta 792 UF", {120, 1710, 2280, 255}},
                  {"LblTope", nullptr, {2520, 1680, 1815, 285}, false, true, vbCenter, -1, true},
                  {"Label6", "Total beneficio", {120, 2070, 2280, 255}},
                  {"LblMonto", "0", {2520, 2040, 1815, 285}, false, false, vbRightJustify, -1, true}},
    // The use of the expense; a choice recomputes the benefit. Under the spouse's income and above
    // Aceptar, so Tab reaches it between them.
    .elecciones = {{.nombre = "OptUso",
                    .tipo = TipoEleccion::Opcion,
                    .lugar = {240, 2520, 3000, 285},
                    .caption = "Uso exclusivo 100%",
                    .indice = 0,
                    .tabIndex = 1},
                   {.nombre = "OptUso",
                    .tipo = TipoEleccion::Opcion,
                    .lugar = {240, 2850, 3000, 285},
                    .caption = "Uso común 50%",
                    .indice = 1,
                    .tabIndex = 2}},
};

}  // namespace worksheets::educaciondetail

namespace worksheets {

namespace dedu = educaciondetail;

Dbx201::Dbx201(QWidget* owner) : HojaGrilla(dedu::kHoja201, declaracionGrilla(), dedu::kCajas201, owner) {
    Ing1 = cajas()->caja(0);
    MonTotal = etiqueta("MonTotal");
    // Written before the Change handler is attached, so this initial zero does not count as a
    // changed income.
    ponerMonto(Ing1, 0);
    // A changed income recomputes the rows once its number is known: written by the load, typed (at
    // each key that leaves a number, quietly) or accepted.
    Ing1->Change = [this] { ingresoCambiado_ = true; };
}

// The first group of codes decides the formula. If its sum is not zero, codes 152, 161, 749 and
// 1774 are added and 765 is subtracted; if it is zero, 152 and 749 are left out. With a group sum
// of 1,000, 152 = 200, 161 = 300, 765 = 50 and the others 0, the result is 1,450; with a group sum
// of 0 it is 250.
double Dbx201::ingresoContribuyente() {
    double s = 0;
    for (int codigo : {104, 105, 106, 108, 1632, 110, 155, 955, 1032, 1104}) s += codigoOCero(codigo);
    if (s != 0)
        return s + codigoOCero(152) + codigoOCero(161) + codigoOCero(749) + codigoOCero(1774) -
               codigoOCero(765);
    return codigoOCero(161) + codigoOCero(1774) - codigoOCero(765);
}

// The income replaces the box's amount; a changed one recomputes every row.
void Dbx201::TvDbx201() {
    // Every figure of the window and of its child is in December UF: a missing one is said at once.
    ufDelAnio();
    // The rows must be read before any total is made, since Calc takes the rows still as loaded
    // from cargadas_.
    cargadas_.leer(grillaUnica(), dedu::kCargadas201);
    ponerMonto(Ing1, ingresoContribuyente());
    // Writing the income may have set the flag through Change. If it did not, the rows keep their
    // stored amounts and only the sum below is needed.
    if (ingresoCambiado_) Calcing();
    Calc();
}

// Runs both when the box is accepted and at each key that leaves a number; the flag spares the
// rows when the text did not change.
void Dbx201::trasAceptarCaja(int, int, double) {
    if (ingresoCambiado_) Calcing();
}

// Takes a new snapshot of income, UF and both amounts, then applies it to the rows already in the
// grid. The snapshot has to be set before the loop, because calcularFila reads it without testing
// it.
void Dbx201::Calcing() {
    // Without the December UF no child's amount or cap can be told: the rows show none.
    const std::optional<double> uf = ufDelAnio();
    // Without a UF the two amounts are worked out from 0, but they are never used: calcularFila
    // and montoCargada test the UF first.
    calculo_ = Calculo{montoCaja(Ing1), uf, engine::montoHijoEducacion(uf.value_or(0), false),
                       engine::montoHijoEducacion(uf.value_or(0), true)};
    ingresoCambiado_ = false;
    // A row still to be written into the grid is computed when it is (filaLeida).
    for (int fila = 1; fila < filaEntrada(); ++fila)
        if (!GrPartic->FilaPorLlenar(fila)) calcularFila(fila);
    Calc();
}

// Requires calculo_ to hold a value, which both callers ensure. The spouse's income and the use
// are input cells; amount, cap answer and total are overwritten. Any change to this rule must also
// be made in montoCargada.
void Dbx201::calcularFila(int fila) {
    const Calculo& c = *calculo_;
    auto& g = *GrPartic;
    const double total = c.ingreso + monto(fila, dedu::kConyuge);
    if (!c.uf) {
        g.setTextMatrix(fila, dedu::kMonto, QStringLiteral("0"));
        g.setTextMatrix(fila, dedu::kCumple, QString());
    } else if (dedu::kTopeUf * *c.uf >= total) {
        // Only the exact common-use text takes the half amount; any other text, an empty cell
        // included, takes the full one.
        const bool comun = g.TextMatrix(fila, dedu::kUso) == dedu::kComun;
        ponerMonto(fila, dedu::kMonto, comun ? c.medio : c.completo);
        g.setTextMatrix(fila, dedu::kCumple, QStringLiteral("SI"));
    } else {
        g.setTextMatrix(fila, dedu::kMonto, QStringLiteral("0"));
        g.setTextMatrix(fila, dedu::kCumple, QStringLiteral("NO"));
    }
    // Written in all three cases, so the family income shows even when the cap cannot be told.
    ponerMonto(fila, dedu::kTotal, total);
}

// Before the first Calcing there is no snapshot, and the row keeps the values it was stored with.
void Dbx201::filaLeida(Grilla&, int fila) {
    if (calculo_) calcularFila(fila);
}

// Uses the same column list as the reading in TvDbx201; the two must stay together.
QStringList Dbx201::camposConIdentidades(const Grilla& g) const {
    return FilasCargadas::campos(g, dedu::kCargadas201);
}

// Gives the amount calcularFila would write, but from the rows read once, so that summing does not
// force them into the grid. Until the first Calcing it returns the stored amount; afterwards a
// missing UF or an income over the cap gives 0.
double Dbx201::montoCargada(int fila) const {
    if (!calculo_) return cargadas_.monto(fila, dedu::kMonto);
    const Calculo& c = *calculo_;
    const double total = c.ingreso + cargadas_.monto(fila, dedu::kConyuge);
    if (!c.uf || dedu::kTopeUf * *c.uf < total) return 0;
    const double monto = cargadas_.texto(fila, dedu::kUso) == dedu::kComun ? c.medio : c.completo;
    // As the cell keeps it: whole pesos.
    return platform::basic::amountReadBack(monto);
}

// Adds up the rows above the entry row, leaving out the marked ones. Amounts of 160,000 and 80,000
// plus a marked row of 160,000 show 240,000.
void Dbx201::Calc() {
    double suma = 0;
    for (int fila = 1; fila < filaEntrada(); ++fila) {
        // A row as loaded is unmarked; it is taken from the rows read once, never written into the grid.
        if (cargadas_.comoCargada(fila))
            suma += montoCargada(fila);
        else if (!filaMarcada(fila))
            suma += monto(fila, dedu::kMonto);
    }
    mostrarMonto(*MonTotal, suma, Blanco::Ninguno);
}

// A double click (or a key) on a marked row leaves it marked.
bool Dbx201::antesDeMarcar(Grilla&, int fila) { return !filaMarcada(fila); }

// Opens the child window for a row and copies its result back. The total is set to 0 meanwhile,
// and trasHija shows it again.
std::optional<bool> Dbx201::abrirHijaCeldaPropia(Grilla&, int fila, int) {
    mostrarMonto(*MonTotal, 0, Blanco::Ninguno);
    auto& g = *GrPartic;
    // An unreadable income brings the message but does not stop the opening: the child then gets
    // the income last handed over, or 0 if there was none.
    if (const auto ingreso = cajas()->leer(0))
        ingresoEntregado_ = *ingreso;
    else
        mensaje(QStringLiteral("Ingrese un valor numérico en los ingresos del contribuyente."), platform::vbCritical);
    const QString nombre = g.TextMatrix(fila, dedu::kNombre).trimmed();
    if (nombre.isEmpty()) {
        aviso(QStringLiteral("Debe Ingresar el nombre del hijo."));
        return false;
    }
    // The property names must match those TvDbx202 reads, letter for letter.
    const auto r =
        abrirHoja<ResultadoDbx202>(QStringLiteral("Dbx202"), this,
                                   {{QStringLiteral("gEduNombreHijo"), nombre},
                                    {QStringLiteral("gEduIngresoContribuyente"), ingresoEntregado_},
                                    {QStringLiteral("gEduIngresoConyuge"), monto(fila, dedu::kConyuge)},
                                    {QStringLiteral("gEduTipoUso"), g.TextMatrix(fila, dedu::kUso)},
                                    {QStringLiteral("gEduCumpleTope"), g.TextMatrix(fila, dedu::kCumple)}});
    // Nothing has been written to the row yet, so leaving the child without accepting keeps it as
    // it was.
    if (!r.aceptado) return false;
    ponerMonto(fila, dedu::kConyuge, r.ingresoConyuge);
    ponerMonto(fila, dedu::kMonto, r.montoHijo);
    g.setTextMatrix(fila, dedu::kUso, r.tipoUso);
    g.setTextMatrix(fila, dedu::kCumple, r.cumpleTope);
    ponerMonto(fila, dedu::kTotal, r.ingresoTotal);
    return true;
}

// The usage as shown and as stored (USOCOM1): only 1 reads back as common use.
std::vector<std::pair<QString, long>> Dbx201::itemsLista(const Grilla&, int) const {
    return {{dedu::kExclusivo, 0}, {dedu::kComun, 1}};
}

// The total shows again on every way out.
void Dbx201::trasHija(Grilla&, int, int, bool) { Calc(); }

// The code is stored from the label, which may be out of date or zeroed, so the sum is made again
// first.
bool Dbx201::GrbDbx202() {
    Calc();
    return GuardarCodigo(895, 1, montoDe(*MonTotal));
}

Dbx202::Dbx202(QWidget* owner) : HojaCajas(dedu::kHoja202, dedu::kCajas202, owner) {
    IngConyugue = caja(0);
    Nombre = etiqueta("Nombre");
    IngContrib = etiqueta("IngContrib");
    TotalIng = etiqueta("TotalIng");
    LblTope = etiqueta("LblTope");
    LblMonto = etiqueta("LblMonto");
    for (int i = 0; i < 2; ++i) OptUso[i] = declarado<platform::forms::OptionButton>("OptUso", i);
}

// The taxpayer's income must be set before Calc can give a right total, as Calc reads the member
// and not the label.
void Dbx202::TvDbx202() {
    Nombre->setCaption(propiedad(QStringLiteral("gEduNombreHijo")).toString());
    ingresoContribuyente_ = propiedad(QStringLiteral("gEduIngresoContribuyente")).toDouble();
    mostrarMonto(*IngContrib, ingresoContribuyente_, Blanco::Ninguno);
    LblTope->setCaption(propiedad(QStringLiteral("gEduCumpleTope")).toString());
    escribir(0, propiedad(QStringLiteral("gEduIngresoConyuge")).toDouble());
    tipoEntregado_ = propiedad(QStringLiteral("gEduTipoUso")).toString();
    // Calc replaces the use only when the income is within the cap; above it, the use handed in
    // goes back unchanged.
    resultado.tipoUso = tipoEntregado_;
    // Any use other than the exclusive text, an empty one from a new row included, selects common
    // use.
    const bool exclusivo = tipoEntregado_ == dedu::kExclusivo;
    OptUso[exclusivo ? 0 : 1]->setValue(true);
}

void Dbx202::Calc() {
    // The options are fetched last in the constructor; a call before that has nothing to read and
    // returns.
    if (!OptUso[0]) return;
    const double conyuge = valor(0);
    const double total = ingresoContribuyente_ + conyuge;
    resultado.ingresoConyuge = conyuge;
    mostrarMonto(*TotalIng, total, Blanco::Ninguno);
    // A missing UF was said by the opener, Dbx201, when it opened.
    const std::optional<double> uf = ufAnioComercial(12);
    // False both for an income over the cap and for a missing UF. Either way the benefit is 0 and
    // the options are locked; only the cap text tells the two apart.
    const bool dentro = uf && dedu::kTopeUf * *uf >= total;
    if (dentro) {
        LblTope->setCaption(QStringLiteral("SI"));
        const bool exclusivo = OptUso[0]->Value();
        resultado.tipoUso = exclusivo ? dedu::kExclusivo : dedu::kComun;
        resultado.montoHijo = engine::montoHijoEducacion(*uf, !exclusivo);
        mostrarMonto(*LblMonto, resultado.montoHijo, Blanco::Ninguno);
    } else {
        // Without the UF the cap is not known: neither SI nor NO.
        LblTope->setCaption(uf ? QStringLiteral("NO") : QString());
        mostrarMonto(*LblMonto, 0, Blanco::Ninguno);
        resultado.montoHijo = 0;
    }
    for (auto* o : OptUso) o->setEnabled(dentro);
    resultado.ingresoTotal = total;
    // Read back from the label, so it has to follow the branches that set it; it is empty when
    // there is no UF.
    resultado.cumpleTope = LblTope->Caption();
}

}  // namespace worksheets
