/*
 * Runs one grid form for net saving certificates in three variants, for investments up to 1998, up
 * to 2014 and up to 2016, chosen by a period number that picks the layout, the grid and the boxes.
 * Loading first sets the remnant of the year before and then refreshes the column totals, because
 * Calc adds that remnant to the net of the rows. Edits to rows or boxes lead back to Calc, which
 * leaves its results in the Ahorro labels. Saving reads the final pair from those labels, so they
 * must be up to date by then.
 */
#include "worksheets/net_saving/Dbx133.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace worksheets::dbx133detail {

using enum TipoColumna;

// Grid columns (0 holds the item number, hidden).
enum Col { kInstitucion = 1, kCertificado, kPos, kNeg, kRPos, kRNeg, kOPos, kONeg };

// The two key columns are filled by valoresClave in this same order. The 2014 and 1998 rows share
// the table and the first key value, and only LINEA keeps them apart.
const ConjuntoFilas kFilas2014{"EDAFONDO", {"TIPOITEM", "LINEA"}, "NUMITEM", Numeracion::Contador};
const ConjuntoFilas kFilas1998{"EDAFONDO", {"TIPOITEM", "LINEA"}, "NUMITEM", Numeracion::Contador};
// This table is used without key columns, so valoresClave must return an empty list for 2016.
const ConjuntoFilas kFilas2016{"EDA63", {}, "NUMITEM", Numeracion::Contador};

constexpr const char* kInst = "                   Institución";
constexpr const char* kPosT = "Positivo       ";
constexpr const char* kNegT = "Negativo      ";

// The columns must stand in the order of the Col enum, since cells are read and cleared by those
// numbers. The declaration is built once, at the first call, and then shared.
const DeclaracionGrilla& grilla2014() {
    static const DeclaracionGrilla g = [] {
        DeclaracionGrilla d;
        d.columnas = {
            {"ID", "ID", 0, NumItemOculto},
            {kInst, kInst, 2500, Texto, "INSTITUC", 50},
            {"Nº Cer.", "Nº Cer.", 650, Texto, "NUMCERTI", 20},
            // Positive savings come from the stored certificates only: typing there beeps.
            {kPosT, kPosT, 1300, MontoSoloLectura, "NETDEPO", 0, true},
            {kNegT, kNegT, 1300, Monto, "NETGIRO", 0, true},
        };
        // Only the address is kept here, so the row set has to live as long as the grid
        // declaration.
        d.filas = &kFilas2014;
        d.grilla = {240, 1320, 6300, 2400};
        d.editor = {240, 4080, 2500, 285};
        d.calculadora = true;
        d.teclaEsClic = true;
        d.absolutoAlCargar = {{kPos, kNeg}, {kPos, kNeg}};
        return d;
    }();
    return g;
}

// Starts from a copy of the 2014 grid, so a change made there reaches this one too. Two things
// differ: the positive column can be typed, and the rows come from their own set.
const DeclaracionGrilla& grilla1998() {
    static const DeclaracionGrilla g = [] {
        DeclaracionGrilla d = grilla2014();
        d.columnas[kPos].tipo = Monto;
        d.filas = &kFilas1998;
        return d;
    }();
    return g;
}

// The three pairs are net saving, returns of FFMM and returns of other instruments, in that order.
// Calc takes the totals two by two and tells the pairs apart by position alone, so a column moved
// or added singly would mix them up.
const DeclaracionGrilla& grilla2016() {
    static const DeclaracionGrilla g = [] {
        DeclaracionGrilla d;
        d.columnas = {
            {"ID", "ID", 0, NumItemOculto},
            {kInst, kInst, 2500, Texto, "INSTITUC", 50},
            {"Nº Cer.", "Nº Cer.", 650, Texto, "NUMCERT", 20},
            {kPosT, kPosT, 1300, Monto, "A_POS", 0, true},
            {kNegT, kNegT, 1300, Monto, "A_NEG", 0, true},
            {kPosT, kPosT, 1300, Monto, "R_POS", 0, true},
            {kNegT, kNegT, 1300, Monto, "R_NEG", 0, true},
            {kPosT, kPosT, 1300, Monto, "O_POS", 0, true},
            {kNegT, kNegT, 1300, Monto, "O_NEG", 0, true},
        };
        d.filas = &kFilas2016;
        d.grilla = {240, 1980, 11400, 2400};
        d.editor = {240, 4740, 2500, 285};
        d.calculadora = true;
        d.teclaEsClic = true;
        return d;
    }();
    return g;
}

// The 2016 remnant: historic amount typed, readjusted amount always recomputed from it.
const DeclaracionCajas kCajas2016{{
    {.nombre = "Valor",
     .indice = 0,
     .lugar = {3120, 720, 1455, 285},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "RemaValHist",
     .grupo = 30,
     .tabIndex = 0,
     .teclado = Teclado::Monto},
    {.nombre = "Valor",
     .indice = 1,
     .lugar = {4800, 720, 1455, 285},
     .tipo = TipoCaja::Calculada,
     .destino = Destino::Detalle,
     .detalle = "RemaValact",
     .grupo = 30,
     .tabIndex = 1},
}};
// The 2014 form has no boxes: its remnant is computed from a stored detail while loading and is
// not typed.
const DeclaracionCajas kSinCajas{{}};
// Up to 1998: the remnant typed beside its readjusted amount, and the rate that opens its own form.
const DeclaracionCajas kCajas1998{{
    {.nombre = "PosNeg",
     .indice = 0,
     .lugar = {3120, 4800, 1455, 285},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "AhoPos30",
     .grupo = 25,
     .tabIndex = 1,
     .teclado = Teclado::Monto},
    {.nombre = "Pos",
     .indice = -1,
     .lugar = {4800, 4800, 1455, 285},
     .tipo = TipoCaja::Calculada,
     .tabIndex = 2},
    {.nombre = "TasProm",
     .indice = -1,
     .lugar = {3120, 480, 975, 285},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 3,
     .hija = "Dbx130"},
}};

// The offset moves the whole block down and also picks the heading's letter: 0 gives "b)", and any
// other value gives "C)", as the 2016 form has one section more above it.
std::vector<Etiqueta> resumen(int top) {
    return {
        {"Label3", top == 0 ? "b) Resumen" : "C) Resumen", {240, 5160 + top, 2400, 255}, false, true},
        {"Titulos", "Ahorro Neto", {5145, 5160 + top, 2600, 255}, false, true, vbCenter, 4},
        {"Titulos", "Positivo", {5145, 5430 + top, 1300, 255}, false, true, vbCenter, 0},
        {"Titulos", "Negativo", {6465, 5430 + top, 1300, 255}, false, true, vbCenter, 1},
        {"Titulos", "Del Ejercicio", {2640, 5730 + top, 2400, 255}, false, false, vbLeftJustify, 2},
        {"Titulos", "Total Ahorro Neto", {2640, 6330 + top, 2400, 255}, false, true, vbLeftJustify, 14},
    };
}

// Any period other than 2016 gets the 2014 layout; the form for 1998 has its own function.
DeclaracionHoja hoja(int periodo) {
    const bool p16 = periodo == 2016;
    DeclaracionHoja h{
        .nombre = "Dbx133",
        .caption = p16 ? "Inversiones efectuadas a contar del 01.01.2015 hasta el 31.12.2016:"
                       : "Detalle de Inversiones efectuadas a contar del 01.08.1998 hasta el 31.12.2014",
        .lugar = {0, 0, p16 ? 11900 : 8000, p16 ? 8500 : 7900},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .libro = Libro::Deshabilitado,
        .botones = {{"Ok",
                     "Aceptar",
                     {p16 ? 5200 : 3400, p16 ? 7200 : 6780, 1215, 375},
                     RolBoton::AceptarGuarda,
                     true}},
    };
    // The constructor adds the same 660 to the total labels for 2016. Both must change together,
    // or the captions of the summary no longer line up with their amounts.
    const int dy = p16 ? 660 : 0;
    if (p16) {
        h.etiquetas = {
            {"Label6", "A) Remanente ANP Año anterior", {240, 750, 2800, 255}, false, true},
            {"Label7", "Valor Histórico", {3120, 480, 1455, 255}, false, true, vbCenter},
            {"Label8", "Valor Actualizado", {4800, 480, 1455, 255}, false, true, vbCenter},
            {"Label2",
             "b) Inversiones efectuadas a contar del 01.01.2015 hasta el 31.12.2016",
             {240, 1140, 8000, 255},
             false,
             true},
            {"Titulos", "Ahorro Neto", {3390, 1700, 2600, 255}, false, true, vbCenter, 16},
            {"Titulos", "Rentabilidad FFMM", {5990, 1700, 2600, 255}, false, true, vbCenter, 17},
            {"Titulos", "Rent. Otros Instrumentos", {8590, 1700, 2600, 255}, false, true, vbCenter, 18},
            {"Label4", "¿Tiene 4 años consecutivos de ANP?", {240, 5220, 3400, 255}, false, true},
            {"aviso",
             "Recuerde ingresar la rentabilidad del campo (Otros Instrumentos) en la Lìnea 8",
             {240, 7700, 9000, 255},
             false,
             true},
        };
        for (const Etiqueta& e : resumen(dy)) h.etiquetas.push_back(e);
        // Sits at 6030 + 660 = 6690, level with Ahorro 3 and 4, which are hidden in the 2014 form;
        // that is why the other branch has no such caption.
        h.etiquetas.push_back({"Titulos",
                               "De Remanente Ej. Anterior",
                               {2640, 6030 + dy, 2400, 255},
                               false,
                               false,
                               vbLeftJustify,
                               3});
        // The answer to "¿Tiene 4 años consecutivos de ANP?"; a change recomputes the totals.
        h.elecciones = {{.nombre = "Validacion",
                         .tipo = TipoEleccion::Combo,
                         .lugar = {3720, 5180, 975, 315},
                         .items = {"SI", "NO"}}};
    } else {
        h.etiquetas = {
            {"Label1",
             "a) Inversiones efectuadas a contar del 01.08.1998 hasta el 31.12.2014",
             {240, 750, 7500, 255},
             false,
             true},
            {"Titulos", "Ahorro Neto", {3390, 1040, 2600, 255}, false, true, vbCenter, 12},
        };
        for (const Etiqueta& e : resumen(0)) h.etiquetas.push_back(e);
    }
    return h;
}

// The summary rows lie at 6090, 6390 and 6690, which are the constructor's 5730, 6030 and 6330
// plus its 360 for this period. Unlike the other two layouts, this one also has a button that
// cancels.
DeclaracionHoja hoja1998() {
    DeclaracionHoja h{
        .nombre = "Dbx033",
        .caption = "Certificados de Ahorro por Inv. realizadas hasta el 31/07/1998",
        .lugar = {0, 0, 8000, 8300},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .libro = Libro::Deshabilitado,
        .botones = {{"Ok", "Aceptar", {2400, 7140, 1215, 375}, RolBoton::AceptarGuarda, true},
                    {"Cerrar", "Cancelar", {4080, 7140, 1215, 375}, RolBoton::Cancelar}},
        .etiquetas =
            {
                {"Label3",
                 "Tasa Promedio Art. 18 Ley 19578",
                 {240, 510, 2800, 255},
                 false,
                 true,
                 vbLeftJustify,
                 5},
                {"Titulos", "Ahorro Neto", {3390, 1040, 2600, 255}, false, true, vbCenter, 12},
                {"Titulos", "Monto Histórico", {3120, 4530, 1455, 255}, false, true, vbCenter, 9},
                {"Titulos", "Monto Actualizado", {4800, 4530, 1455, 255}, false, true, vbCenter, 8},
                {"Titulos",
                 "Remanente Ahorro Neto Positivo Ejercicio Anterior",
                 {240, 4740, 2800, 510},
                 true,
                 true,
                 vbLeftJustify,
                 5},
                {"Label3", "Ahorro Neto del Año", {240, 5520, 2400, 255}, false, true},
                {"Titulos", "Positivo", {5145, 5790, 1300, 255}, false, true, vbCenter, 0},
                {"Titulos", "Negativo", {6465, 5790, 1300, 255}, false, true, vbCenter, 1},
                {"Titulos", "Del Ejercicio", {2640, 6090, 2400, 255}, false, false, vbLeftJustify, 2},
                {"Titulos",
                 "De Remanente Ej. Anterior",
                 {2640, 6390, 2400, 255},
                 false,
                 false,
                 vbLeftJustify,
                 3},
                {"Titulos", "Total Ahorro Neto", {2640, 6690, 2400, 255}, false, true, vbLeftJustify, 14},
            },
    };
    return h;
}

// All three layouts are built at the first call and live until the program ends, so the reference
// returned stays valid. Here 0 means the 1998 form, and an unknown period falls to 2014, as in the
// two selectors below.
const DeclaracionHoja& hojaDe(int periodo) {
    static const DeclaracionHoja h98 = hoja1998(), h14 = hoja(2014), h16 = hoja(2016);
    return periodo == 2016 ? h16 : periodo == 0 ? h98 : h14;
}
const DeclaracionGrilla& grillaDe(int periodo) {
    return periodo == 2016 ? grilla2016() : periodo == 0 ? grilla1998() : grilla2014();
}
const DeclaracionCajas& cajasDe(int periodo) {
    return periodo == 2016 ? kCajas2016 : periodo == 0 ? kCajas1998 : kSinCajas;
}

// Yields 2016 or 2014 only. A missing or unreadable property reads as 0 and so gives 2014, which
// means the 1998 form cannot be opened through properties and needs the constructor that takes the
// period.
int periodoDe(const pages::Propiedades& p) {
    return p.value(QStringLiteral("Periodo")).toInt() == 2016 ? 2016 : 2014;
}

// Gives whole digits without thousands separators, the form in which grabar stores amounts:
// 1234567.4 becomes "1234567".
QString plano(double v) { return QString::number(std::round(v), 'f', 0); }

// A net amount on its pair of labels as textosParNeto shows it, each label holding its side's amount.
void mostrarParNeto(platform::forms::Label& positivo, platform::forms::Label& negativo, double neto) {
    // At most one side holds an amount: a net of -500 leaves 0 on the positive label and 500 on
    // the negative one.
    const auto [p, q] = textosParNeto(neto);
    positivo.setCaption(p, platform::basic::amountReadBack(std::max(neto, 0.0)));
    negativo.setCaption(q, platform::basic::amountReadBack(std::max(-neto, 0.0)));
}

}  // namespace worksheets::dbx133detail

namespace worksheets {

namespace d133 = dbx133detail;
using namespace platform::forms;

// The blank goes before the amount and after the fixed zero. A net of exactly zero takes the
// second return, so its amount text lands on the negative side.
std::pair<QString, QString> textosParNeto(double neto) {
    if (neto > 0) return {QStringLiteral(" ") + textoMonto(neto), QStringLiteral("0 ")};
    return {QStringLiteral("0 "), QStringLiteral(" ") + textoMonto(std::fabs(neto))};
}

Dbx133::Dbx133(QWidget* owner, const pages::Propiedades& p) : Dbx133(owner, d133::periodoDe(p)) {}

// The base is built from the parameter and not from periodo_, because members are set only after
// the base exists.
Dbx133::Dbx133(QWidget* owner, int periodo)
    : HojaGrilla(d133::hojaDe(periodo), d133::grillaDe(periodo), d133::cajasDe(periodo), owner),
      periodo_(periodo) {
    // These offsets repeat the ones used in the layouts, so that each row of totals meets its
    // caption.
    const int dy = periodo_ == 2016 ? 660 : periodo_ == kHasta1998 ? 360 : 0;
    const int filas[7] = {0, 5730, 5730, 6030, 6030, 6330, 6330};
    // Labels are numbered from 1, odd ones for positive and even ones for negative: 1 and 2 hold
    // the year, 3 and 4 the remnant, 5 and 6 the total.
    for (int i = 1; i <= 6; ++i) {
        Ahorro[size_t(i)] =
            crearTotal(contenedor(), "Ahorro", {i % 2 ? 5145 : 6465, filas[i] + dy, 1300, 285});
        Ahorro[size_t(i)]->setIndex(i);
        Ahorro[size_t(i)]->setBorderStyle(1);
    }
    // The remnant row is counted in both periods but shown in 2016 only; its negative side never fills.
    Ahorro[3]->setVisible(periodo_ != 2014);
    Ahorro[4]->setVisible(periodo_ != 2014);
    // The boxes have other names in each form. Keeping the historic one at 0 and the readjusted
    // one at 1 lets the remnant code serve both; in the 2014 form neither is assigned.
    if (periodo_ == kHasta1998) Valor = {cajaDe("PosNeg", 0), cajaDe("Pos")};
    if (periodo_ == 2016) {
        Valor = {cajaDe("Valor", 0), cajaDe("Valor", 1)};
        Validacion = declarado<ComboBox>("Validacion");
        // Starts at "NO"; cargar then sets the stored answer.
        Validacion->setListIndex(1);
        aviso = etiqueta("aviso");
    }
}

// The values follow the order of the key columns, TIPOITEM and then LINEA; "12" selects the rows
// up to 1998 and "24" those of 2014.
QVariantList Dbx133::valoresClave() const {
    if (periodo_ == 2016) return {};
    return {QStringLiteral("CAHO"), periodo_ == kHasta1998 ? QStringLiteral("12") : QStringLiteral("24")};
}

void Dbx133::cargar() {
    if (periodo_ == kHasta1998) {
        // A rate, not an amount: read as stored and shown as its own form shows it ("0.0").
        cajaDe("TasProm")->setText(platform::basic::Format(
            platform::basic::CDbl(TraerDetalle(QStringLiteral("CATASA09"), 25)), u"0.0"));
        actualizarRemanente();
    } else if (periodo_ == 2016) {
        // Only a stored "S" selects "SI"; anything else, an empty detail included, selects "NO".
        Validacion->setListIndex(TraerDetalle(QStringLiteral("NUMAP19"), 26).trimmed() == u"S" ? 0 : 1);
        // The readjusted amount is shown as loaded and is computed again only when the remnant is
        // followed after a box is left. remanente2014_ is not set on this path, which is why Calc
        // reads the label for 2016.
        mostrarMonto(*Ahorro[3], montoCaja(Valor[1]), Blanco::Ninguno);
    } else {
        // The stored historic remnant in whole pesos, readjusted.
        remanente2014_ = ActualizarValor(platform::basic::amountReadBack(detalleOCero("AhoPos30B", 25)), -1);
        mostrarMonto(*Ahorro[3], remanente2014_, Blanco::Ninguno);
    }
    // Must come last, since the total needs the remnant set above.
    refrescarTotales();
}

// A certificate holds either a positive or a negative net saving: accepting one side clears the other.
void Dbx133::pasoFila(Grilla&, int fila) {
    // Row 0 and the rows from the entry row on are not certificates and must stay untouched.
    if (fila < 1 || fila >= filaEntrada()) return;
    // Only the first pair excludes its other side; in the 2016 grid the two pairs of returns may
    // keep amounts on both sides.
    if (estado.Columna == d133::kPos) GrPartic->setTextMatrix(fila, d133::kNeg, QStringLiteral("0"));
    if (estado.Columna == d133::kNeg) GrPartic->setTextMatrix(fila, d133::kPos, QStringLiteral("0"));
}

void Dbx133::trasTotales(Grilla&) { Calc(); }

// The base goes first so that the remnant follows the box as it was left. The update runs even if
// the base answers false, and that answer is passed on unchanged.
bool Dbx133::salirCaja(int i) {
    const bool ok = HojaGrilla::salirCaja(i);
    seguirRemanente();
    return ok;
}

void Dbx133::seguirRemanente() {
    // There are no remnant boxes in the 2014 form, so going on would use pointers that were not
    // assigned.
    if (periodo_ == 2014) return;
    actualizarRemanente();
    refrescarTotales();
}

// The readjusted remnant follows the historic one (an empty one leaves it empty) and is shown in the
// summary.
void Dbx133::actualizarRemanente() {
    if (Valor[0]->Text().isEmpty())
        Valor[1]->setText(QString());
    else
        ponerMonto(Valor[1], ActualizarValor(montoCaja(Valor[0]), -1));
    // Reads the box back, so the total works with the amount on display. Despite its name the
    // member also serves the 1998 form.
    remanente2014_ = montoCaja(Valor[1]);
    mostrarMonto(*Ahorro[3], remanente2014_, Blanco::Ninguno);
}

// Suppose 2016 nets of 400.000 for saving, -30.000 for FFMM and 20.000 for other instruments, with
// a remnant of 100.000. With "SI" the positive side is 430.000 and the negative 20.000, so the
// total is 430.000 + 100.000 - 20.000 = 510.000. With "NO" the returns are left out and the total
// is 500.000.
void Dbx133::Calc() {
    // Each pair of columns shows its net, not its sums.
    std::vector<double> neto;
    for (size_t t = 0; t + 1 < Total.size(); t += 2) {
        const double n = montoDe(*Total[t]) - montoDe(*Total[t + 1]);
        // Overwrites the sums with their net. Running again over the result changes nothing: 300
        // and 100 become 200 and 0, whose net is again 200.
        d133::mostrarParNeto(*Total[t], *Total[t + 1], n);
        neto.push_back(n);
    }
    // A pair that the grid lacks counts as 0; the 1998 and 2014 grids have only the first one. The
    // negative side is returned as a positive amount.
    const auto lado = [&](size_t par, bool positivo) {
        const double n = par < neto.size() ? neto[par] : 0.0;
        return positivo ? std::max(n, 0.0) : std::max(-n, 0.0);
    };
    double positivo = lado(0, true);
    double negativo = lado(0, false);
    double remanente = remanente2014_;
    if (periodo_ == 2016) {
        const bool si = Validacion->ListIndex() == 0;
        // The reminder shows just when the returns are left out of the sum.
        aviso->setVisible(!si);
        if (si) {
            // The returns count against the saving: negative returns add to the positive side.
            positivo += lado(1, false) + lado(2, false);
            negativo += lado(1, true) + lado(2, true);
        }
        remanente = montoDe(*Ahorro[3]);
        mostrarMonto(*Ahorro[1], positivo, si ? Blanco::Delante : Blanco::Ninguno);
    } else {
        mostrarMonto(*Ahorro[1], positivo, Blanco::Delante);
    }
    mostrarMonto(*Ahorro[2], negativo, Blanco::Delante);
    // The remnant can outweigh a negative year: 0 + 100.000 - 30.000 leaves 70.000 on the positive
    // side.
    d133::mostrarParNeto(*Ahorro[5], *Ahorro[6], positivo + remanente - negativo);
}

// Every row is checked before anything is rewritten, so a refused save leaves the stored rows whole.
bool Dbx133::ValidaDatos() {
    // Stops at the first row that fails and moves to the cell at fault before showing the message.
    for (int r = 1; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        if (GrPartic->TextMatrix(r, d133::kInstitucion).trimmed().isEmpty()) {
            irACelda(r, d133::kInstitucion);
            mensaje(QStringLiteral("Ingrese el nombre de la Institución."), platform::vbExclamation);
            return false;
        }
        // The 1998 and 2014 forms accept a row without a certificate number.
        if (periodo_ != 2016) continue;
        const QString cert = GrPartic->TextMatrix(r, d133::kCertificado).trimmed();
        // An empty number fails at once, and one character that is not a digit is enough to refuse
        // the rest, so "12-3" is not accepted.
        bool numero = !cert.isEmpty();
        for (const QChar ch : cert) numero = numero && ch.isDigit();
        if (!numero) {
            irACelda(r, d133::kCertificado);
            mensaje(QStringLiteral("Ingrese numero de certificado."), platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// The rate is typed and stored by its own form; it shows here once accepted there. A close by the close
// box keeps what the box showed: the confirmation of an earlier opening (of this taxpayer or another)
// is no answer of this one.
void Dbx133::trasHijaCaja(int, bool aceptada) {
    // The rate comes from the shared variable and not from the stored detail, and is shown with
    // one decimal.
    if (aceptada) cajaDe("TasProm")->setText(platform::basic::Format(gTasaPromedioFija, u"0.0"));
}

// Each chain of writes stops at the first one that fails, and the false result goes back to the
// caller. Of the two totals at least one is 0, because Calc leaves the net on a single side.
bool Dbx133::grabar() {
    const QString pos = d133::plano(montoDe(*Ahorro[5]));
    const QString neg = d133::plano(montoDe(*Ahorro[6]));
    if (periodo_ == kHasta1998)
        return GuardarDetalle(QStringLiteral("AhoPos30"), 25, d133::plano(montoCaja(Valor[0])), 1) &&
               GuardarDetalle(QStringLiteral("VALOR10"), 25, pos, 1) &&
               GuardarDetalle(QStringLiteral("VALOR14"), 25, neg, 1);
    if (periodo_ == 2016) {
        return GuardarDetalle(QStringLiteral("RemaValHist"), 30, d133::plano(montoCaja(Valor[0])), 1) &&
               GuardarDetalle(QStringLiteral("RemaValact"), 30, d133::plano(montoCaja(Valor[1])), 1) &&
               GuardarDetalle(QStringLiteral("NUMAP19"), 26,
                              Validacion->ListIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"), 1) &&
               GuardarDetalle(QStringLiteral("AHOpos16"), 30, pos, 1) &&
               GuardarDetalle(QStringLiteral("AHOneg16"), 30, neg, 1);
    }
    // The historic remnant is written back as whole digits. The same pair of totals is then stored
    // under two sets of names, VALOR10_2 with VALOR14_2 and CREDAHO09 with CAHODES09, which must
    // keep equal amounts.
    return GuardarDetalle(QStringLiteral("AhoPos30B"), 25, d133::plano(detalleOCero("AhoPos30B", 25)), 1) &&
           GuardarDetalle(QStringLiteral("VALOR10_2"), 25, pos, 1) &&
           GuardarDetalle(QStringLiteral("VALOR14_2"), 25, neg, 1) &&
           GuardarDetalle(QStringLiteral("CREDAHO09"), 25, pos, 1) &&
           GuardarDetalle(QStringLiteral("CAHODES09"), 25, neg, 1);
}

}  // namespace worksheets
