/*
 * Runs one grid of twelve months for four kinds of sale; the list at the top chooses whose months
 * fill it. ConjuntosMes holds the months of each kind, while total_ and renta_ keep its readjusted
 * sales and its income under the same index, 0 to 3. Loading fills both arrays for the four kinds
 * from the stored rows; after that Calc refreshes only the kind on screen, on an edit or a change
 * of kind. The save writes the rows, adds up the incomes, stores the entry mode and only then sets
 * the amount that valoresDevueltos hands back.
 */
#include "worksheets/presumed_income/Dbx008.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx008detail {

constexpr int kGrupo = 24;
constexpr int kTop = 1260, kPaso = 300, kHist = 1365, kAct = 2940, kAncho = 1455, kAlto = 285;
// 1260 + 12 * 300 + 30 = 4890. The blocks below hang from this value, so a change of kTop or kPaso
// moves them all.
constexpr int kAbajo = kTop + 12 * kPaso + 30;  // the total row
constexpr int kMarco = kAbajo + 420;              // "Renta Afecta"
constexpr int kCredito = kMarco + 930;           // "Crédito Impuesto 1ª Cat."
constexpr int kAlto0 = kCredito + 1170;           // the window in detail entry

// A kind of sale: its name in the list, the code that ends its row key, and the percentage of its
// sales taken as income.
struct Tipo {
    const char* nombre;
    const char* codigo;
    int tasa;  // percent
};
// The position here is the kind's index everywhere: in the list, in conjuntos, in total_ and in
// renta_. A reordering moves all of them together, since cargar adds the kinds in this order.
const Tipo kTipos[] = {{"Oro", "MEAU", 20}, {"Plata", "MEAG", 6}, {"Cobre", "MECU", 15}, {"Otros", "MEOM", 6}};

// Reading and writing the kinds share this declaration, so a row is found again under the key it
// was saved with.
const DeclaracionFilaMes kFila{.claves = {"TIVALMES"}, .familias = {{"MES", 1}}};

// Both refusals ask for zero in every kind, not just the one on screen, which is why
// bloqueaCambioDeModo adds up the four totals.
const DeclaracionModoMes kModo{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado =
        "Existen valores distintos de cero en algunos de los tipos de ventas : Oro, Plata, Cobre y Otros. Revise "
        "cada uno de los tipos y elimine sus montos. Recuerde que, para poder cambiar a la modalidad de ingreso "
        "totalizado mensual, los valores de todos los tipos de ventas deben estar en CERO.",
    .rechazoADetalle =
        "Existen valores distintos de cero en algunos de los tipos de ventas : Oro, Plata, Cobre y Otros. Revise "
        "cada uno de los tipos y elimine su monto. Recuerde que, para poder cambiar a la modalidad de ingreso "
        "detallado mensual, los valores de todos los tipos de ventas deben estar en CERO.",
    .rechazoConAviso = true,
    .tituloDiciembre = " Dic",
    .tituloTotalizado = "Total :",
};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    // Month i stands at 1260 + i * 300, so December is at 4560. The box index is the month number,
    // 0 to 11, and the handlers below rely on it.
    for (int i = 0; i < 12; ++i)
        d.cajas.push_back({.nombre = "Hist", .indice = i, .lugar = {kHist, kTop + i * kPaso, kAncho, kAlto},
                           .tipo = TipoCaja::Monto, .tabIndex = i + 1, .teclado = Teclado::Monto});
    // The readjusted months are amounts the worksheet computes: carried by hidden boxes and shown as
    // labels in their place.
    agregarCajasMes(d, "Act", {kAct, kTop, kAncho, kAlto}, kPaso, {.tipo = TipoCaja::Portadora});
    return d;
}();

Etiqueta monto(const char* nombre, int left, int top, int ancho = kAncho) {
    return {nombre, nullptr, {left, top, ancho, 255}, false, false, vbRightJustify, -1, true};
}

const char* const kMeses[] = {" Ene", " Feb", " Mar", " Abr", " May", " Jun",
                              " Jul", " Ago", " Sep", " Oct", " Nov", " Dic"};

std::vector<Etiqueta> etiquetas() {
    std::vector<Etiqueta> e{
        {"Label1", "Venta de:", {240, 555, 900, 255}, false, true},
        {"lblMeses", "Valor Histórico", {kHist, kTop - 300, kAncho, 255}, false, true, vbRightJustify, 12},
        {"lblMeses", "Valor Actualizado", {kAct, kTop - 300, kAncho, 255}, false, true, vbRightJustify, 13},
        {"lblMeses", " Total :", {300, kAbajo + 30, 900, 255}, false, false, 0, 14},
        monto("TotAct", kAct, kAbajo + 30),
        {"Frame3D1", "Renta Afecta", {120, kMarco, 4500, 255}, false, true},
        {"Label2", "Venta Actualizada", {240, kMarco + 300, kAncho, 255}, false, false, vbRightJustify, 0},
        {"Label2", "Tasa", {1800, kMarco + 300, 600, 255}, false, false, vbRightJustify, 1},
        {"Label2", "Renta Afecta", {2940, kMarco + 300, kAncho, 255}, false, false, vbRightJustify, 2},
        monto("MBase", 240, kMarco + 570),
        monto("Tasa", 1800, kMarco + 570, 600),
        {"Label2", "% =", {2460, kMarco + 570, 420, 255}, false, false, 0, 3},
        monto("RAfecta", kAct, kMarco + 570),
        {"Frame1a", "Crédito Impuesto 1ª Cat.", {120, kCredito, 4500, 255}, false, true},
        {"Label3", nullptr, {240, kCredito + 300, 2640, 255}, false, false, vbRightJustify, 2},
        monto("Cred15", kAct, kCredito + 300),
    };
    // The months take indices 0 to 11 of lblMeses, the same numbers as their boxes; 12 to 14 are
    // already used by the two headings and the total caption above.
    for (int m = 0; m < 12; ++m)
        e.push_back({.nombre = "lblMeses",
                     .caption = kMeses[m],
                     .lugar = {300, kTop + m * kPaso + 30, 900, 255},
                     .indice = m});
    return e;
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx008",
    .caption = " ",
    .lugar = {0, 0, 6540, kAlto0},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {4860, 600, 1455, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4860, 1080, 1455, 375}, RolBoton::Cancelar},
                // After the kinds' list in the tab order.
                {.nombre = "cmdDetalle",
                 .caption = nullptr,
                 .lugar = {4860, 2040, 1455, 375},
                 .aspecto = AspectoBoton::Comun,
                 .tabIndex = tabTrasLoHecho(1)},
                botonZK("BtElim", "Eliminar", {4860, 1560, 1455, 375}, 1, -1, 0, tabTrasLoHecho(1)),
                botonZK("Calculadora", "Calculadora", {4860, 2520, 1455, 375}, 1, -1, 0, tabTrasLoHecho(1))},
    .etiquetas = etiquetas(),
    // The kinds' list, filled by the kinds at load (ConjuntosMes answers its click).
    .elecciones = {{.nombre = "Metal", .tipo = TipoEleccion::Combo, .lugar = {1200, 510, 1800, 315}}},
};

// The readjusted months are labels over their carriers; the month captions, the rows' totals and
// the buttons are the window's own declared ones. Each kind keeps a row of its own (ConjuntosMes).
const DeclaracionMes kMes{
    .modo = &kModo,
    .fila = &kFila,
    .paso = kPaso,
    .titulos = {.nombre = "lblMeses", .primera = {}, .declarados = true},
    .columnas = {{.nombre = "Hist", .tipo = TipoColumnaMes::Cajas},
                 {.nombre = "Act", .tipo = TipoColumnaMes::Portadora, .etiquetas = "ActLbl"}},
    .etiquetasDebajo = {{"TotAct", -1},
                        {"Frame3D1", -1},
                        {"MBase", -1},
                        {"Tasa", -1},
                        {"RAfecta", -1},
                        {"Frame1a", -1},
                        {"Cred15", -1},
                        {"lblMeses", 14},
                        {"Label2", 0},
                        {"Label2", 1},
                        {"Label2", 2},
                        {"Label2", 3},
                        {"Label3", 2}},
};

}  // namespace worksheets::dbx008detail

namespace worksheets {

using namespace platform::forms;
namespace d008 = dbx008detail;

// ConjuntosMes works on the list and on both columns of months. Its callback brings the rate and
// the results up to date whenever another kind is put on screen.
Dbx008::Dbx008(QWidget* owner) : HojaMes(d008::kHoja, d008::kCajas, d008::kMes, owner) {
    Hist = cajasDe<12>("Hist");
    Metal = declarado<ComboBox>("Metal");
    conjuntos = std::make_unique<ConjuntosMes>(*Metal, HistMes, ActMes);
    conjuntos->trasMostrar = [this] { Metal_Click(); };
}

Dbx008::~Dbx008() = default;

QString Dbx008::prefijo() const { return propiedad(QStringLiteral("gPrefijoMineria")).toString(); }

void Dbx008::cargar() {
    // The caption carries a rate known only at run time, so the declaration leaves it null and it
    // is written here.
    etiqueta("Label3", 2)->setCaption(gTasaIdpcTexto + QStringLiteral("% Renta Afecta :"));
    // The key is the opener's prefix followed by the kind's code: "37" and "MECU" give "37MECU".
    // The kinds must be added before TVDbx008, which reads their rows and renames their list
    // entries.
    for (const auto& t : d008::kTipos)
        conjuntos->agregar(QString::fromLatin1(t.nombre), {prefijo() + QString::fromLatin1(t.codigo)});
    // From line 54 there is no credit to show.
    if (propiedad(QStringLiteral("gOrigenMineria")).toInt() == 2) {
        for (const char* n : {"Frame1a", "Cred15"}) etiqueta(n)->setVisible(false);
        etiqueta("Label3", 2)->setVisible(false);
        // With the credit hidden the window ends just under the income block, at 6240 + 500 = 6740
        // instead of 7410.
        setHeight(d008::kCredito + 500);
    }
    TVDbx008();
    // A kind has to be on screen before the line that shows the total, because actual() is used
    // there as an index into total_.
    conjuntos->mostrar(0);
    conjuntos->setCargado();
    mostrarMonto(*TotLin, total_[size_t(conjuntos->actual())]);
}

// A kind with sales is marked with "+ " in the list, so the user sees which ones hold amounts
// without opening each. The three spaces stand in for the mark on the others.
void Dbx008::nombreEnLista(int i) {
    const QString nombre = QString::fromLatin1(d008::kTipos[i].nombre);
    Metal->setList(i, (total_[size_t(i)] > 0 ? QStringLiteral("+ ") : QStringLiteral("   ")) + nombre);
}

void Dbx008::TVDbx008() {
    // A stored mode of 0 opens the totalised layout and any other value the detailed one. The
    // layout is set before the months are read.
    disponer(detalleOCero("ACTMINERAS", d008::kGrupo) == 0 ? ModoEntrada::Totalizado : ModoEntrada::Detalle);
    conjuntos->leer(conexionF22(), d008::kFila);
    for (int i = 0; i < 4; ++i) {
        double total = 0;
        for (int m = 0; m < 12; ++m) {
            const double v = conjuntos->mes(i, m);
            // Historic amounts are readjusted by their month; a row already stored as readjusted
            // is added as it stands, or it would be readjusted twice.
            total += conjuntos->historico(i) ? ActualizarValor(v, m) : v;
        }
        total_[size_t(i)] = total;
        // A kind never shown keeps its income unrounded, as the sum of the save takes it.
        renta_[size_t(i)] = d008::kTipos[i].tasa * total / 100;
        nombreEnLista(i);
    }
}

void Dbx008::Metal_Click() {
    // The calculator has no month of this kind yet.
    mesActual = -1;
    // The rate belongs to the kind, so it is rewritten on each change of kind, before Calc shows
    // the figures that go with it.
    const int tasa = d008::kTipos[conjuntos->actual()].tasa;
    Tasa()->setCaption(QString::number(tasa) + u' ', tasa);
    Calc();
}

void Dbx008::Calc() {
    // Calc can be reached before the sheet is running, before conjuntos exists or with no kind
    // chosen; the arrays below need a valid index.
    if (!enMarcha() || !conjuntos || conjuntos->actual() < 0) return;
    const int i = conjuntos->actual();
    total_[size_t(i)] = totalDeMeses(*TotAct(), [this](int m) { return ActMes.valor(m); });
    nombreEnLista(i);
    mostrarMonto(*MBase(), total_[size_t(i)]);
    // Rounded to whole units: gold sales of 1003 at 20 % give 200.6, kept as 201. The save adds
    // this rounded figure.
    renta_[size_t(i)] = Redondear(d008::kTipos[i].tasa * total_[size_t(i)] / 100, 0);
    mostrarMonto(*RAfecta(), renta_[size_t(i)]);
    mostrarMonto(*Cred15(), renta_[size_t(i)] * 0.25);
}

// A month accepted: its readjusted amount, then the amount of the kind on screen, whatever its basis.
void Dbx008::trasAceptarCaja(int i, int mes, double) {
    // Only the historic boxes count here. The comparison with Hist tells them from other boxes
    // that carry a month index too.
    if (mes < 0 || mes > 11 || caja(i) != Hist[size_t(mes)]) return;
    conjuntos->actualizarMes(mes);
    conjuntos->tomarMes(mes);
}

void Dbx008::seguirCaja(int i, int mes, double) {
    if (mes >= 0 && mes <= 11 && caja(i) == Hist[size_t(mes)]) conjuntos->actualizarMes(mes);
    Calc();
}

// The boxes were emptied directly, so the twelve months are copied into the current kind;
// otherwise its set would still hold the old amounts when saved.
void Dbx008::trasEliminarMes() {
    for (int m = 0; m < 12; ++m) conjuntos->tomarMes(m);
}

void Dbx008::disponer(ModoEntrada m) {
    modo->disponer(m);
    disponerModo(m == ModoEntrada::Totalizado);
}

// The four totals are added, so sales in a kind that is not on screen also block the change.
bool Dbx008::bloqueaCambioDeModo() const {
    double suma = 0;
    for (double t : total_) suma += t;
    return suma != 0;
}

void Dbx008::disponerModo(bool aTotalizado) { ActLbl(11).setVisible(!aTotalizado); }

bool Dbx008::GrDbx008() {
    // Rows first, then the mode: a failure in either returns false and leaves rentaGuardada_ as it
    // was.
    if (!conjuntos->escribir(conexionF22(), d008::kFila)) return false;
    double suma = 0;
    for (int i = 0; i < 4; ++i)
        if (total_[size_t(i)] != 0) suma += renta_[size_t(i)];
    // With no income the mode goes back to "0" even if detail entry was on screen, so an empty
    // sheet opens totalised next time.
    const QString modoEntrada = suma == 0 || modo->totalizado() ? QStringLiteral("0") : QStringLiteral("1");
    if (!GuardarDetalle(QStringLiteral("ACTMINERAS"), d008::kGrupo, modoEntrada, 1)) return false;
    rentaGuardada_ = suma;
    return true;
}

std::map<QString, QString> Dbx008::valoresDevueltos() const {
    // The credit is taken on the saved sum and rounded once. Gold income of 200000 and copper
    // income of 30000 give 230000 and a credit of 57500.
    return {{QStringLiteral("gRentaAfectaMineria"), textoMonto(rentaGuardada_)},
            {QStringLiteral("gCreditoMineria"), textoMonto(Redondear(rentaGuardada_ * 0.25, 0))}};
}

}  // namespace worksheets
