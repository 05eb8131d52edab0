/*
 * Fills two small windows from stored codes and stores a result of each. The first adds two
 * credits and writes code 612 from its calculation step, with no saving button. The second
 * compares a typed payment with a limit added up from other codes, and writes the payment and code
 * 912 together when it closes. In both, the calculation reads amounts back from the window, so
 * loading has to come first.
 */
#include "worksheets/tax_credits/HojasPagina5.h"

#include <algorithm>

#include "common/WorksheetLook.h"
#include "engine/RecuadrosRegimen.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::pagina5detail {

const DeclaracionHoja kHoja159{
    .nombre = "Dbx159",
    .caption = "Créd. Emp. Constructoras y Pago Provisional",
    .lugar = {0, 0, 7500, 2880},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Cerrar", {6060, 2040, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionMuestra kMuestra159{
    .marco = {120, 480, 7155, 1440},
    .filas = {{"Crédito Empresas Constructoras :", 0, 0, "+", "Credito"},
              {"Crédito por Rentas Fdos Mutuos c/derecho a Devolución", 1, 1, "=", "Pago"},
              {"Total esta línea :", 2, 2, nullptr, "Total"}},
    .anchoTexto = 4800,
    .anchoValor = 1700,
    .muestraTotLin = true,
    .nombreTexto = "Label",
};

// The codes whose sum bounds the payment.
constexpr int kCodigosTope[] = {1113, 1642, 189, 79,  1042, 114, 825, 20,
                                909,  952,  755, 134, 34,   914, 925, 1048};

// Three boxes side by side, at left 240, 2520 and 4800, under the headings of the same index. Only
// the first is typed; the other two show the limit and the result.
const DeclaracionCajas kCajas252 = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 3; ++i)
        d.cajas.push_back({.nombre = "MontoSinDev",
                           .indice = i,
                           .lugar = {240 + 2280 * i, 1080, 2040, 315},
                           .tipo = i == 0 ? TipoCaja::Monto : TipoCaja::Calculada,
                           .tabIndex = i,
                           .teclado = i == 0 ? Teclado::Monto : Teclado::Libre,
                           .retrocesoAvanza = i == 0});
    return d;
}();

// The one button has the cancel role that saves, although its caption is Aceptar: closing with it
// runs Grvbx251.
const DeclaracionHoja kHoja252{
    .nombre = "Dbx252",
    .caption = "Tope PPUA sin derecho a devolución",
    .lugar = {0, 0, 7260, 2400},
    .colocacion = Colocacion::Diseno,
    .encabezado = Encabezado::Propio,
    .botones = {{"Cancel", "Aceptar", {5820, 1560, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {{"Label1", "Monto PPUA sin derecho a devolución", {240, 480, 2040, 495}, true, false, vbCenter, 0},
         {"Label1", "Tope maximo a Imputar", {2520, 480, 2040, 495}, true, false, vbCenter, 1},
         {"Label1", "Monto a Utilizar     Min (A,B)", {4800, 480, 2040, 495}, true, false, vbCenter, 2},
         {"Label2", "(A)", {240, 1440, 2040, 255}, false, false, vbCenter, 0},
         {"Label2", "(B)", {2520, 1440, 2040, 255}, false, false, vbCenter, 1}},
};

// Reading and storing PPUASD both take the group from here, so the amount is found again under the
// same key.
double grupo912() { return TraerIdDetalleCodigo(QStringLiteral("912")); }

}  // namespace worksheets::pagina5detail

namespace worksheets {

namespace p5 = pagina5detail;

Dbx159::Dbx159(QWidget* owner) : HojaMuestra(p5::kHoja159, p5::kMuestra159, sinCajas(), owner) {}

void Dbx159::TVDbx159() {
    // The line total label may not exist, hence the test.
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    mostrar(0, codigoOCero(83));
    mostrar(1, codigoOCero(173));
}

// The line's total is stored as soon as it shows.
void Dbx159::Calc() {
    // Sums what the labels show, so TVDbx159 must have filled them: 300 and 200 store 500 in code
    // 612.
    const double total = mostrado(0) + mostrado(1);
    mostrar(2, total);
    // Stored as a box is left, not while it is typed.
    if (!SeguimientoTecleo::enCurso()) GuardarCodigo(612, 1, total);
}

Dbx252::Dbx252(QWidget* owner) : HojaCajas(p5::kHoja252, p5::kCajas252, owner) {}

void Dbx252::encabezadoPropio() {
    linea->setCaption(QStringLiteral("Linea %1 Codigo 912").arg(gLineaActual));
}

// Adds the listed codes, a code without a value counting 0.
double Dbx252::tope() {
    double b = 0;
    // The IDPC line of another regime is kept but not taxed, as the pass's code 912 leaves it.
    for (int c : p5::kCodigosTope)
        if (!CodigoLineaOtroRegimen(c)) b += codigoOCero(c);
    return b;
}

void Dbx252::tvdbx251() {
    // The limit is worked out at load and then stays in its box; typing A changes only the result.
    escribir(0, detalleOCero("PPUASD", p5::grupo912()));
    escribir(1, tope());
}

// An emptied box counts 0.
void Dbx252::Calc() {
    const double a = valor(0);
    const double b = valor(1);
    // With A = 500 and B = 300 the result is 300; with A = 200 it is 200.
    escribir(2, std::min(a, b));
}

bool Dbx252::Grvbx251() {
    // Brings the result up to date with A before it is stored. The amount goes out as plain digits
    // without decimals, and if storing it fails, code 912 is not written and the failure is
    // returned.
    Calc();
    return GuardarDetalle(QStringLiteral("PPUASD"), p5::grupo912(), QString::number(valor(0), 'f', 0), 1) &&
           GuardarCodigo(912, 1, valor(2));
}

}  // namespace worksheets
