/*
 * Holds two windows that explain credits against the global complementary tax, with the engine
 * supplying most of the figures. The first lists the sources of one credit beside a single typed
 * amount. The second gathers withdrawals and dividends, lets the user adjust them by hand, and
 * derives a 5 % credit from the smaller of two amounts. Its Calc works from the labels on screen,
 * so they must be filled before it runs.
 */
#include "worksheets/tax_credits/HojasCreditosIGC.h"

#include <algorithm>
#include <array>

#include "common/Gl32.h"
#include "engine/CreditosArt56.h"
#include "engine/CreditosIPE.h"
#include "engine/SumasHojas.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::creditosigcdetail {

const DeclaracionCajas kCajas045 = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 5; ++i) {
        Caja c{.nombre = "Linea1", .indice = i, .lugar = {4440, 600 + 360 * i, 1815, 315}, .tipo = TipoCaja::Calculada};
        c.tabIndex = i;
        // Box 3 is the only one typed here; it is tied to detail value DETL33POR of group 16,
        // while the others are calculated.
        if (i == 3) {
            c.tipo = TipoCaja::GuardaAlSalir;
            c.destino = Destino::Detalle;
            c.detalle = "DETL33POR";
            c.grupo = 16;
            c.teclado = Teclado::Monto;
        }
        d.cajas.push_back(c);
    }
    return d;
}();

const DeclaracionHoja kHoja045{
    .nombre = "Dbx045New",
    .caption = "Crédito Impuesto Tasa Ex Art. 21",
    .lugar = {0, 0, 6720, 3240},
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Ok", "Aceptar", {5040, 2460, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas = {{"Label1", "L1 Retiros", {240, 630, 4080, 255}, false, false, vbLeftJustify, 0},
                  {"Label1", "L2 Dividendos", {240, 990, 4080, 255}, false, false, vbLeftJustify, 1},
                  {"Label1", "L09 Rentas Exentas IGC", {240, 1350, 4080, 255}, false, false, vbLeftJustify, 2},
                  {"Label1", "Proveniente de Otras Rentas", {240, 1710, 4080, 255}, false, false, vbLeftJustify, 3},
                  {"Label1", "Total Créditos Informados", {240, 2070, 4080, 255}, false, true, vbLeftJustify, 4}},
};

// The amount labels of Dbx285 by their index in `Valor` (exposed as InGr).
const DeclaracionMuestra kMuestra285{
    .marco = {120, 480, 8415, 4380},
    .filas = {{"L1  Retiros afectos IGC", 0, 0, "+"},
              {"L1 Incremento por crédito IDPC sujeto a restitución", 1, 1, "+"},
              {"L1 Incremento por crédito IPE", 2, 2, "+"},
              {"L2  Dividendos afectos IGC", 3, 3, "+"},
              {"L2 Incremento por crédito IDPC sujeto a restitución", 4, 4, "+"},
              {"L2 Incremento por crédito IPE", 5, 5, "+"},
              {"Ajuste Manual   (-)", 6, -1},
              {"Total de retiros o dividendos afectos   A)", 7, 6, "="},
              {"L21 Renta afecta a IGC", 8, 10},
              {"Tope de 310  UTA", 9, 7, "-"},
              {"Exceso sobre 310 UTA   B)", 10, 8, "="},
              {"Crédito 5% sobre MIN (A;B)", 11, 9}},
    .anchoTexto = 5400,
    .anchoValor = 2000,
    .nombreTexto = "Label1",
};

// The box sits in the gap left by the "Ajuste Manual" row, which has -1 in place of a label index.
// Its place comes from that row's position, 240 + 6 * 330 = 2220, so adding or removing rows above
// it means changing the 6.
const DeclaracionCajas kCajas285{{{.nombre = "TxtInGr",
                                   .indice = -1,
                                   .lugar = {240 + 5400, 240 + 6 * 330, 2000, 285},
                                   .tipo = TipoCaja::GuardaAlSalir,
                                   .destino = Destino::Detalle,
                                   .detalle = "AJUSTEMANUAL",
                                   .grupo = 39,
                                   .teclado = Teclado::Monto,
                                   .marco = 1,
                                   .retrocesoAvanza = true,
                                   .vaciaGuardaCero = true}}};

// The only button is named Cancel but reads "Aceptar", and its role is CancelarGuarda, not the
// plain Cancelar of other sheets.
const DeclaracionHoja kHoja285{
    .nombre = "Dbx285",
    .caption = "Crédito al IGC, según art. 56  n° 4  LIR",
    .lugar = {0, 0, 8760, 5820},
    .colocacion = Colocacion::CentrarModo0YCentra,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Cancel", "Aceptar", {7320, 5040, 1215, 375}, RolBoton::CancelarGuarda}},
};

}  // namespace worksheets::creditosigcdetail

namespace worksheets {

namespace digc = creditosigcdetail;

Dbx045New::Dbx045New(QWidget* owner) : HojaCajas(digc::kHoja045, digc::kCajas045, owner) {}

// Stores code 176 each time it shows it.
void Dbx045New::Tvdbx045new() {
    // The array follows the box order; its fourth entry is a filler that keeps the total at index
    // 4 and is skipped when writing.
    const engine::CreditoTasaArt21 c = engine::creditoTasaArt21();
    const double v[5] = {c.retiros, c.dividendos, c.rentasExentas, 0, c.total};
    // The typed box keeps what the user left in it (the frame loads and stores it).
    for (int i = 0; i < 5; ++i)
        if (i != 3) escribir(i, v[i]);
}

// The adjustment box is declared for frame 1, so it has to be placed on Frame3D1, where the rows
// are.
Dbx285::Dbx285(QWidget* owner) : HojaMuestra(digc::kHoja285, digc::kMuestra285, digc::kCajas285, owner) {
    colocarCajas(1, Frame3D1);
    TxtInGr = caja(0);
}

void Dbx285::TVDbx285() {
    std::array<double, 21> c{};
    // Each pass fills three rows: "01" goes to labels 0 to 2 and "02" to labels 3 to 5, in the
    // same order of income, credit subject to restitution and credit for taxes paid abroad.
    for (int k = 0; k < 2; ++k) {
        SumaEDAXX2018Arreglo(k == 0 ? QStringLiteral("01") : QStringLiteral("02"), c);
        mostrar(3 * k, c[0]);
        mostrar(3 * k + 1, c[10] + c[11]);
        mostrar(3 * k + 2, c[14]);
    }
    mostrarMonto(*InGr(10), codigoOCero(170), Blanco::Ninguno);
    // The limit follows the UTA value in use: at 800,000 per UTA it is 248,000,000. Calc comes
    // last because it reads this label and the ones above.
    mostrar(7, 310 * gValorUta);
    Calc();
}

// From what shows, the adjustment as typed.
void Dbx285::Calc() {
    // Neither amount can fall below 0. Rows adding up to 30,000,000 less an adjustment of
    // 2,000,000 give A = 28,000,000; an income of 260,000,000 over a limit of 248,000,000 gives B
    // = 12,000,000. The credit is 5 % of the smaller one, 600,000.
    double suma = 0;
    for (int i = 0; i < 6; ++i) suma += mostrado(i);
    const double a = MaximoDeDos(0, suma - valor(0));
    mostrar(6, a);
    const double b = MaximoDeDos(0, mostrado(10) - mostrado(7));
    mostrar(8, b);
    mostrar(9, Redondear(MinimoDeDos(a, b) * 0.05, 0));
}

// Has the engine work out the credit and does not pass it the amount on screen; it reports success
// in every case.
bool Dbx285::grabar() {
    CalculaCreditoArt56N4();
    return true;
}

}  // namespace worksheets
