/*
 * Builds the window for code 822 from a table of income lines and computes its figures through the
 * labels themselves. TVDbx096 loads the stored investment, fills the income labels and ceilings
 * (B) and (C), then calls calcularResultado, which derives ceiling (A) and the minimum. Because
 * that minimum is read back from the three Tope labels, (B) and (C) must be filled before it runs.
 * Leaving the box recomputes through the base class and then stores the investment and the code in
 * one transaction.
 */
#include "worksheets/share_sales/Dbx096.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx096detail {
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

constexpr int kGrupo = 29;
constexpr int kAlto = 255;
constexpr int kPaso = 300;
constexpr int kPrimeraFila = 1380;
constexpr int kXValor = 6000;
constexpr int kAnchoValor = 1800;

// A line of the effective income: the label index, its caption, its sign and the codes it adds.
struct LineaIngreso {
    int indice;
    const char* caption;
    int signo;
    std::vector<double> codigos;
};

// In their order on the window, top to bottom.
const std::vector<LineaIngreso>& lineas() {
    // The index names the label array element and is not the row: index 16 stands in eighth place
    // and index 2 does not exist. The order here fixes only the position on the window, so lines
    // can be moved without touching their indices.
    static const std::vector<LineaIngreso> l{
        {0, "L1  Retiros :", 1, {104}},
        {1, "L2  Dividendos :", 1, {105}},
        {3, "L5 Rentas asignadas de acuerdo Art 14 B n°1 LIR:", 1, {955}},
        {4, "L6 Rentas asignadas de acuerdo Art 14 D n°8 LIRr:", 1, {1632}},
        {5, "L7  Honorarios:", 1, {110}},
        {6, "L8   Capitales Mobiliarios, enajenaciones Acc y DS , etc.:", 1, {155}},
        {7, "L10  Otras Rentas de fuente chilena", 1, {1032}},
        {16, "L11 Otras Rentas de fuente extranjera:", 1, {1104}},
        {8, "L12  Sueldos y Pensiones:", 1, {161}},
        {15, "L13 Retiro de fondos previsionales:", 1, {1774}},
        {9, "L14  Incremento IDPC:", 1, {1592, 1204, 1593, 1025, 1594, 1026, 1595, 1027}},
        {10, "L15  Impuesto Territorial y Donaciones:", -1, {764}},
        {11, "L16  Intereses Negativos y Otras pèrdidas", -1, {169}},
        {12, "L18  Cotizaciones Previsionales:", -1, {111}},
        {13, "L19  Intereses Hipotecarios o Dividendos Hipotecarios:", -1, {751}},
        {14, "L20  Rebaja de APV:", -1, {765}},
    };
    return l;
}

// Row n counts from 0 at the top, so row 7 lies at 1380 + 7 * 300 = 3480.
int filaY(int n) { return kPrimeraFila + n * kPaso; }

std::vector<Etiqueta> etiquetas() {
    std::vector<Etiqueta> e;
    e.push_back({"Label1",
                 "Inversiones en Cuotas de Fondos de Inversión adquiridas antes del 04.06.93, según "
                 "ex-artículo 32 de la Ley N° 18.815/89",
                 {240, 540, 5500, 510},
                 true});
    e.push_back({"Label2", "Renta efectiva del Impuesto Global Complementario", {240, 1080, 5500, kAlto}, false,
                 true});
    const auto& l = lineas();
    // Each line yields three labels sharing its index: caption, amount and sign. InGr starts
    // empty, and TVDbx096 finds it later by that index.
    for (size_t n = 0; n < l.size(); ++n) {
        const int y = filaY(int(n));
        e.push_back({"LblIngr", l[n].caption, {240, y, 5640, kAlto}, false, false, vbLeftJustify, l[n].indice});
        e.push_back({"InGr", "", {kXValor, y, kAnchoValor, kAlto}, false, false, vbRightJustify, l[n].indice, true});
        e.push_back({"Signo", l[n].signo > 0 ? "+" : "-", {kXValor + kAnchoValor + 60, y, 240, kAlto}, false, true,
                     vbLeftJustify, l[n].indice});
    }
    // The total takes the row just after the last line: with 16 lines, 1380 + 16 * 300 = 6180. A
    // new line pushes down everything below it.
    const int yTotal = filaY(int(l.size()));
    e.push_back({"Label3", "TOTAL RENTA EFECTIVA DE IGC :", {240, yTotal, 5640, kAlto}, false, true});
    e.push_back({"TotIngr", "", {kXValor, yTotal, kAnchoValor, kAlto}, false, true, vbRightJustify, -1, true});
    e.push_back({"Label4", "=", {kXValor + kAnchoValor + 60, yTotal, 240, kAlto}, false, true});
    static const char* const kMarcas[] = {"(A)", "(B)", "(C)"};
    static const char* const kTopes[] = {"20 % de la inversion actualizada", "50 UTA :",
                                         "20% Base Imponible Efectiva"};
    for (int t = 0; t < 3; ++t) {
        const int y = yTotal + 480 + t * kPaso;
        e.push_back({"Marca", kMarcas[t], {240, y, 480, kAlto}, false, true, vbLeftJustify, t});
        e.push_back({"LblTope", kTopes[t], {780, y, 5100, kAlto}, false, false, vbLeftJustify, t});
        e.push_back({"Tope", "", {kXValor, y, kAnchoValor, kAlto}, false, false, vbRightJustify, t, true});
    }
    const int yResultado = yTotal + 480 + 3 * kPaso + 180;
    e.push_back({"Label5", "TOTAL CODIGO 822", {240, yResultado, 5640, kAlto}, false, true});
    e.push_back({"LblCod822", "", {kXValor, yResultado, kAnchoValor, kAlto}, false, true, vbRightJustify, -1, true});
    return e;
}

// Repeats the vertical arithmetic of etiquetas() and adds 540 below the result row: 6180 + 480 +
// 900 + 180 = 7740, so the button sits at 8280. A spacing changed there must be changed here too.
// It has to stay above kHoja, whose initializer uses it.
const int kYBotones = filaY(int(lineas().size())) + 480 + 3 * kPaso + 180 + 540;

const DeclaracionCajas kCajas{{
    {"TxtICuotas", -1, {kXValor, 600, kAnchoValor, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 0,
     true, nullptr, Teclado::Monto, 0, true},
}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx096",
    .caption = "20% Cuotas Fdos. Inversión adquiridas antes del 04.06.93.",
    .lugar = {0, 0, 8700, kYBotones + 1380},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .guardaAlCerrar = true,
    .botones = {{"Cancel", "Aceptar", {6585, kYBotones, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = etiquetas(),
};

double sumaCodigos(const std::vector<double>& codigos) {
    double s = 0;
    for (double c : codigos) s += codigoOCero(c);
    return s;
}

}  // namespace worksheets::dbx096detail

namespace worksheets {

using namespace platform::forms;

Dbx096::Dbx096(QWidget* owner) : HojaCajas(dbx096detail::kHoja, dbx096detail::kCajas, owner) {
    TxtICuotas()->setAlignment(vbRightJustify);
}

// The income is added up from the amounts read back from the labels, so the total agrees with what
// each line shows. Lines shown as 1000 with sign + and 200 with sign - give 800.
void Dbx096::TVDbx096() {
    escribir(0, detalleOCero("INVCUOTAS", dbx096detail::kGrupo));
    double renta = 0;
    for (const auto& l : dbx096detail::lineas()) {
        Label& linea = *InGr(l.indice);
        mostrarMonto(linea, dbx096detail::sumaCodigos(l.codigos), Blanco::Delante);
        renta += l.signo * montoDe(linea);
    }
    mostrarMonto(*TotIngr(), renta, Blanco::Delante);
    mostrarMonto(*Tope(1), gValorUta * 50, Blanco::Delante);
    // A negative income is taken as 0, so ceiling (C) cannot fall below zero.
    mostrarMonto(*Tope(2), Redondear(std::max(renta, 0.0) * 0.2, 0), Blanco::Delante);
    calcularResultado();
}

// The frame's computation at load and before a save: the figures shown, nothing stored by itself.
void Dbx096::Calc() {
    if (!enMarcha()) return;
    calcularResultado();
}

// With 1,000,000 in the box, ceiling (A) is 200,000; if (B) shows 30,000,000 and (C) 150,000, code
// 822 becomes 150,000.
void Dbx096::calcularResultado() {
    // An emptied box stays empty and counts 0: ceiling (A) follows it either way.
    if (!TxtICuotas()->Text().trimmed().isEmpty()) escribir(0, valor(0));
    mostrarMonto(*Tope(0), Redondear(valor(0) * 0.2, 0), Blanco::Ninguno);
    mostrarMonto(*LblCod822(), MinimoDeTres(montoDe(*Tope(0)), montoDe(*Tope(1)), montoDe(*Tope(2))),
                 Blanco::Ninguno);
}

// Every computation the user causes stores both figures at once: after the leave's one Calc (which
// figures code 822), and after a refused entry too (the figures it put back).
bool Dbx096::salirCaja(int i) {
    const bool aceptado = HojaCajas::salirCaja(i);
    enUnaTransaccion([this] { return grabar(); });
    return aceptado;
}

// Code 822 is taken from its label, so calcularResultado must have run first. If storing the
// investment fails, the code is not attempted and the false result reaches the caller.
bool Dbx096::grabar() {
    return GuardarDetalle(QStringLiteral("INVCUOTAS"), dbx096detail::kGrupo,
                          QString::number(valor(0), 'f', 0), 1) &&
           GuardarCodigo(822, 1, montoDe(*LblCod822()));
}

}  // namespace worksheets
