/*
 * Shows how codes 746 and 748 are made up, taking most amounts from engine routines and the rest
 * from typed boxes laid over the same frame. Each display calls its engine routine first and then
 * fills the value labels by index. The row tables, the box positions and the display code share
 * one numbering and must change together.
 */
#include "worksheets/tax_credits/HojasIPE.h"

#include "engine/CreditosIPE.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::ipedetail {

// Used for the frame's rows and for the boxes placed on them; separate values would put the boxes
// out of line with their captions.
constexpr int kAnchoTexto = 4500;
constexpr int kAlto = 330;

// A typed box on the frame, at the place of its row's amount.
Caja cajaIPE(int indice, int fila, const char* detalle, int grupo) {
    // Row 2 gives left 240 + 4500 = 4740 and top 240 + 2 x 330 = 900.
    return {.nombre = "Valor9",
            .indice = indice,
            .lugar = {240 + kAnchoTexto, 240 + fila * kAlto, 1700, 285},
            .tipo = TipoCaja::GuardaAlSalir,
            .destino = Destino::Detalle,
            .detalle = detalle,
            .grupo = grupo,
            .tabIndex = indice,
            .marco = 1};
}

const DeclaracionCajas kCajas257{{cajaIPE(0, 2, "DETL43L8RA", 17)}};
// The indices are 0 and 3, but the positions in the list are 0 and 1; Valor9 in the header
// translates between them.
const DeclaracionCajas kCajas169{{cajaIPE(0, 3, "DETL14RENFEXTR", 21), cajaIPE(3, 4, "DETL14REN42SUE", 21)}};

const DeclaracionHoja kHoja257{
    .nombre = "DBX257",
    .caption = "Crédito por Impuestos pagados en el Exterior",
    .lugar = {0, 0, 7020, 3600},
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {5580, 2820, 1215, 375}, RolBoton::AceptarCierra}},
};
// The last number of a row is the index Valor() takes. The typed row has -1 and no label, so
// Valor(2) is L6 and not L5.
const DeclaracionMuestra kMuestra257{
    .marco = {120, 480, 6675, 2220},
    .filas = {{"L1 Retiros", 0, 0},
              {"L2 Dividendos", 1, 1},
              {"L5 Contabilidad Simplificada, planilla y contratos", 2, -1},
              {"L6 Rentas Empresas régimen 14D n°8 LIR", 3, 2},
              {"L9 Rentas Exentas IGC", 4, 3},
              {"Total", 5, 4}},
    .anchoTexto = kAnchoTexto,
    .anchoValor = 1700,
    .altoFila = kAlto,
};

const DeclaracionHoja kHoja169{
    .nombre = "Dbx169",
    .caption = "Incremento por IPE",
    .lugar = {0, 0, 7020, 3600},
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {5580, 2820, 1215, 375}, RolBoton::AceptarCierra}},
};
// Index 3 is not given to any row, since the two typed rows have -1; the total stays at Valor(4).
const DeclaracionMuestra kMuestra169{
    .marco = {120, 480, 6675, 2220},
    .filas = {{"L1 Retiros", 0, 0},
              {"L2 Dividendos", 1, 1},
              {"L9 Rentas Exentas IGC", 2, 2},
              {"L11 Otras rentas de fuente extranjera", 3, -1},
              {"L12 Rentas del Art 42 n° 1 (Sueldos)", 4, -1},
              {"Total", 5, 4}},
    .anchoTexto = kAnchoTexto,
    .anchoValor = 1700,
    .altoFila = kAlto,
};

}  // namespace worksheets::ipedetail

namespace worksheets {

namespace dipe = ipedetail;

DBX257::DBX257(QWidget* owner) : HojaMuestra(dipe::kHoja257, dipe::kMuestra257, dipe::kCajas257, owner) {
    colocarCajas(1, Frame3D1);
}

// Stores code 746 each time it shows it. The typed box keeps what the user left in it (the frame
// loads and stores it).
void DBX257::TVDBX257() {
    const engine::CreditoIPE c = engine::creditoIPE();
    const double l5 = detalleOCero("DETL43L8RA", 17);
    const double l6 = detalleOCero("S_CREDIPE", 40);
    // Follows the label indices. L5 has its own box and enters only the total: 100 withdrawals, 50
    // dividends, 30 L5, 20 L6 and 10 exempt give 210.
    const double muestra[] = {c.retiros, c.dividendos, l6, c.rentasExentas,
                              l5 + c.dividendos + c.retiros + l6 + c.rentasExentas};
    for (int i = 0; i < 5; ++i) mostrarMonto(*Valor(i), muestra[i], Blanco::Ninguno);
}

Dbx169::Dbx169(QWidget* owner) : HojaMuestra(dipe::kHoja169, dipe::kMuestra169, dipe::kCajas169, owner) {
    colocarCajas(1, Frame3D1);
}

// Only sets the state of the L12 box; the amounts are shown by TVDbx169 through Calc.
void Dbx169::cargar() {
    platform::forms::TextBox& l12 = *Valor9(3);
    l12.setEnabled(!gImpuestoAdicional);
    if (gImpuestoAdicional) l12.setBackColor(kColorCajaCalculada);
}

// Stores code 748 each time it shows it; the typed boxes are the frame's, as on DBX257.
void Dbx169::TVDbx169() {
    const engine::IncrementoIPE c = engine::incrementoIPE();
    mostrarMonto(*Valor(0), c.retiros, Blanco::Ninguno);
    mostrarMonto(*Valor(1), c.dividendos, Blanco::Ninguno);
    mostrarMonto(*Valor(2), c.dividendosExentos, Blanco::Ninguno);
    // Here the total is the engine's own, not a sum of the rows shown.
    mostrarMonto(*Valor(4), c.total, Blanco::Ninguno);
}

}  // namespace worksheets
