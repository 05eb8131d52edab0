/*
 * Shows how certain credit lines of the return are made up, in four read-only windows that share
 * one pattern. A pair of constants declares each window and its rows, and the load method fills
 * the rows through mostrar. Dbx034 and Dbx050 first run an engine calculation that also stores a
 * code, so merely opening them writes to the return. Dbx172 and DBX256 only read codes, and show
 * whatever was last stored there. Dbx172 reads code 159, which the engine run of Dbx034 stores.
 */
#include "worksheets/attributed_income/HojasIncrementoCreditos.h"

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/CreditosIDPC.h"
#include "engine/TotalesCapMobi.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::incrementodetail {

// Has to stay above kHojaDbx034, whose initializer reads it: constants of one file are initialized
// in the order they are written.
const std::vector<Boton> kOk{{"Ok", "Aceptar", {4920, 2400, 1215, 375}, RolBoton::AceptarCierra}};

const DeclaracionHoja kHojaDbx034{
    .nombre = "Dbx034",
    .caption = "Incremento por IDPC",
    .lugar = {0, 0, 6420, 3330},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = kOk,
};
// The second number of a row is the index that mostrar takes, so the captions here and the calls
// in the load method must change together.
const DeclaracionMuestra kMuestraDbx034{
    .marco = {120, 480, 6060, 1740},
    .filas = {{"L1 Retiros", 0, 0},
              {"L2 Dividendos", 1, 1},
              {"L9 Rentas Exentas IGC", 2, 2},
              {"Total", 3, 3}},
    .anchoTexto = 3600,
    .anchoValor = 1800,
    .nombreTexto = "BrGl",
};

const DeclaracionHoja kHojaDbx172{
    .nombre = "Dbx172",
    .caption = "Inc. por Imp. 1ª Cat. y Pag. o Ret. en el Exterior",
    .lugar = {0, 0, 5475, 2700},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {4020, 1860, 1215, 375}, RolBoton::AceptarCierra}},
};
// The signs show the sum as it is worked out: rows 0 and 1 are added to give row 2.
const DeclaracionMuestra kMuestraDbx172{
    .marco = {120, 480, 5115, 1300},
    .filas = {{"Impuesto de 1a. Categoría :", 0, 0, "+", "Impto1a"},
              {"Impuestos Pagados o Retenidos en el Exterior :", 1, 1, "+", "ImptoPagRet"},
              {"Total esta línea :", 2, 2, "=", "Total"}},
    .anchoTexto = 3600,
    .anchoValor = 1150,
    .muestraTotLin = true,
    .nombreTexto = "Label",
};

const DeclaracionHoja kHojaDBX256{
    .nombre = "DBX256",
    .caption = "Crédito IDPC sin derecho a devolución",
    .lugar = {0, 0, 5940, 4980},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4560, 4020, 1215, 375}, RolBoton::CancelarGuarda}},
};
const DeclaracionMuestra kMuestraDBX256{
    .marco = {120, 480, 5580, 3000},
    .filas = {{"L1 Retiros", 0, 0},
              {"L2 Dividendos", 1, 1},
              {"L4 Rentas presuntas", 7, 7},
              {"L5 Contabilidad Simplificada, planilla y contratos", 2, 2},
              {"L6 Rentas Empresas régimen 14D n°8 LIR", 3, 3},
              {"L9 Rentas Exentas IGC", 4, 4},
              {"L10 Otras rentas de fuente chilena", 5, 5},
              {"Total", 6, 6}},
    .anchoTexto = 3900,
    .anchoValor = 1300,
};

const DeclaracionHoja kHojaDbx050{
    .nombre = "Dbx050",
    .caption = "Crédito IDPC con derecho a devolución",
    .lugar = {0, 0, 6045, 5085},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4680, 4140, 1215, 375}, RolBoton::AceptarCierra}},
};
const DeclaracionMuestra kMuestraDbx050{
    .marco = {120, 480, 5685, 3330},
    .filas = {{"L1 Retiros", 1, 0},
              {"L2 Dividendos", 2, 1},
              {"L4 Rentas Presuntas", 3, 2},
              {"L5 Contabilidad Simplificada, planilla y contratos", 0, 3},
              {"L6 Rentas Empresas régimen 14D n°8 LIR", 4, 4},
              {"L8 Capitales Mobiliarios Ganancias de Capital", 5, 5},
              {"L9 Rentas Exentas IGC", 6, 6},
              {"L10 Otras Rentas afectas a IGC o IA", 7, 7},
              {"Total", 9, 8}},
    .anchoTexto = 4000,
    .anchoValor = 1300,
};

}  // namespace worksheets::incrementodetail

namespace worksheets {

Dbx034::Dbx034(QWidget* owner)
    : HojaMuestra(incrementodetail::kHojaDbx034, incrementodetail::kMuestraDbx034, sinCajas(), owner) {}

// The engine computes the three sources and stores code 159; its answer is not shown.
void Dbx034::TVDbx034() {
    // Opening the window recalculates, so the rows are fresh and not what an earlier run left
    // behind.
    const engine::IncrementoIDPC r = engine::incrementoIDPC();
    mostrar(0, r.retiros);
    mostrar(1, r.dividendos);
    mostrar(2, r.codigos);
    // The total comes from the engine and is not added up here, unlike in the other three windows.
    mostrar(3, r.suma);
}

Dbx172::Dbx172(QWidget* owner)
    : HojaMuestra(incrementodetail::kHojaDbx172, incrementodetail::kMuestraDbx172, sinCajas(), owner) {}

void Dbx172::TVDbx172() {
    // TotLin can be null, so it is tested before use; it shows the current line's amount as text.
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    mostrar(0, codigoOCero(159));
    mostrar(1, codigoOCero(748));
    // Adds up what the two rows above show, so it must come after them: 300 and 120 give 420.
    mostrar(2, mostrado(0) + mostrado(1));
}

DBX256::DBX256(QWidget* owner)
    : HojaMuestra(incrementodetail::kHojaDBX256, incrementodetail::kMuestraDBX256, sinCajas(), owner) {}

void DBX256::TvDbx256() {
    // Line 4 counts only for a taxpayer without additional tax.
    const double linea4 = gImpuestoAdicional ? 0.0 : codigoOCero(1781);
    // Most rows join two codes. A code added to a row must also be added to the list in the loop
    // below, or the total no longer matches the rows.
    mostrar(0, codigoOCero(1592) + codigoOCero(1593));
    mostrar(1, codigoOCero(1594) + codigoOCero(1595));
    mostrar(2, codigoOCero(1721) + codigoOCero(1596));
    mostrar(3, codigoOCero(1597) + codigoOCero(1599));
    mostrar(4, codigoOCero(1633) + codigoOCero(1634));
    mostrar(5, codigoOCero(1635));
    mostrar(7, linea4);
    // Starts from linea4 and not from code 1781, so the additional-tax condition holds for the
    // total as well: with 1781 at 500 and additional tax due, both row and total leave the 500
    // out.
    double total = linea4;
    for (double c : {1592, 1593, 1594, 1595, 1721, 1596, 1597, 1599, 1633, 1634, 1635})
        total += codigoOCero(c);
    mostrar(6, total);
}

Dbx050::Dbx050(QWidget* owner)
    : HojaMuestra(incrementodetail::kHojaDbx050, incrementodetail::kMuestraDbx050, sinCajas(), owner) {}

// The engine stores code 610 and its detail; of its parts only the presumed-income line is shown,
// the other lines are read from their codes.
void Dbx050::TvDbx050() {
    const engine::CreditoConDevolucion partes = engine::creditoConDevolucion();
    const double l1 = codigoOCero(1024) + codigoOCero(1025), l2 = codigoOCero(1026) + codigoOCero(1027),
                 l4 = partes.rentaPresunta;
    const double l5 = codigoOCero(954) + codigoOCero(1722), l6 = codigoOCero(1598) + codigoOCero(1631),
                 l8 = codigoOCero(605);
    const double l9 = codigoOCero(606) + codigoOCero(1105), l10 = codigoOCero(1031);
    mostrar(0, l1);
    mostrar(1, l2);
    mostrar(2, l4);
    mostrar(3, l5);
    mostrar(4, l6);
    mostrar(5, l8);
    mostrar(6, l9);
    mostrar(7, l10);
    // Adds the eight lines as displayed; code 610, stored by the engine, is not read back for
    // comparison.
    mostrar(8, l1 + l5 + l2 + l4 + l6 + l8 + l9 + l10);
}

}  // namespace worksheets
