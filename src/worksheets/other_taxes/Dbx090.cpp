#include "worksheets/other_taxes/Dbx090.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"

namespace worksheets::dbx090detail {
using enum TipoColumna;

constexpr int kMes = 1, kHistorico = 3, kActualizado = 4;
// What the readjusted total needs of a row as loaded.
const std::vector<int> kCargadas = {kMes, kHistorico};

const ConjuntoFilas kFilas{.tabla = "EDA02",
                           .claves = {"TIPOITEM"},
                           .numItem = "NUMITEM",
                           .numeracion = Numeracion::Contador,
                           .constantes = {{"LINEDETA", "34"}}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx090",
    .caption = "Partidas del Inc.1 Art. 21",
    .lugar = {0, 0, 5760, 5400},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {3000, 4500, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4320, 4500, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Item", {1200, 480, 1500, 255}},
                  {"Label2", "Monto", {3600, 480, 1500, 255}},
                  {"Label3", "Total :", {1200, 3690, 900, 255}}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Mes", "Mes", 380, Texto, "MES", 2},
        {"       Descripción", "       Descripción", 1555, Texto, "DESGASTO", 16},
        {"Histórico         ", "Histórico         ", 1455, Monto, "MONGASTO", 0, true},
        {"Actualizado       ", "Actualizado       ", 1455, Calculada, nullptr, 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 780, 5300, 2800};
    g.editor = {120, 4080, 2400, 285};
    g.calculadora = true;
    // A negative historic amount is stored as typed and shown as its absolute value.
    g.absolutoAlCargar = {{kHistorico}, {kHistorico}};
    return g;
}();

// The month of a cell: 1 to 12, or 0 when the text is none of them.
int mesDe(const QString& celda) {
    bool ok = false;
    const int m = celda.trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

}  // namespace worksheets::dbx090detail

namespace worksheets {

namespace d090 = dbx090detail;

Dbx090::Dbx090(QWidget* owner) : HojaGrilla(d090::kHoja, d090::kGrilla, owner) {}

const DeclaracionGrilla& Dbx090::declaracionGrilla() { return d090::kGrilla; }

// A row started from the entry row takes the month of the row above (January for the first).
void Dbx090::filaAgregada(Grilla& g, int fila) {
    const int arriba = fila - 1;
    const QString mes =
        arriba >= g.grilla().filasFijas ? GrPartic->TextMatrix(arriba, d090::kMes) : QStringLiteral("01");
    if (GrPartic->TextMatrix(fila, d090::kMes).trimmed().isEmpty())
        GrPartic->setTextMatrix(fila, d090::kMes, mes);
}

// The month checked (January assumed, with its message) and written with two digits; the row then
// readjusted by its month's factor.
void Dbx090::pasoFila(Grilla& g, int fila) {
    const QString texto = GrPartic->TextMatrix(fila, d090::kMes).trimmed();
    int mes = d090::mesDe(texto);
    if (mes == 0) {
        const bool enMes = g.estado.Columna == d090::kMes;
        if (texto.isEmpty() && enMes) {
            mensaje(QStringLiteral("Se asume Mes de Enero."), platform::vbExclamation);
        } else if (texto.isEmpty()) {
            aviso(QStringLiteral("Se asume el mes de Enero."));
        } else {
            aviso(QStringLiteral("Mes Inválido. Se asume Mes de Enero"));
        }
        mes = 1;
    }
    GrPartic->setTextMatrix(fila, d090::kMes, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    actualizar(fila, mes);
}

void Dbx090::actualizar(int fila, int mes) {
    const QString historico = GrPartic->TextMatrix(fila, d090::kHistorico);
    GrPartic->setTextMatrix(
        fila, d090::kActualizado,
        historico.trimmed().isEmpty() ? QString() : ActualizarMontoTexto(historico, mes - 1).trimmed());
}

// The frame has loaded the rows; the readjusted amounts are never stored, so they are computed here:
// for the rows written into the grid now, and for each other row when it is (filaLeida).
void Dbx090::TVDbx090() {
    leerCargadas();
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r)
        if (!GrPartic->FilaPorLlenar(r)) {
            const int mes = d090::mesDe(GrPartic->TextMatrix(r, d090::kMes));
            actualizar(r, mes ? mes : 1);
        }
    refrescarTotales();
}

void Dbx090::leerCargadas() {
    if (GrPartic->FilasPorLlenar() && !cargadas_.vigente()) cargadas_.leer(grillaUnica(), d090::kCargadas);
}

// The months and historic amounts come with the load's read of the rows' identities.
QStringList Dbx090::camposConIdentidades(const Grilla& g) const { return FilasCargadas::campos(g, d090::kCargadas); }

void Dbx090::filaLeida(Grilla&, int fila) {
    const int mes = d090::mesDe(GrPartic->TextMatrix(fila, d090::kMes));
    actualizar(fila, mes ? mes : 1);
}

double Dbx090::actualizadoCargada(int fila) const {
    const int mes = d090::mesDe(cargadas_.texto(fila, d090::kMes));
    const double historico = cargadas_.monto(fila, d090::kHistorico);
    // A whole amount readjusted is a whole amount, which its text reads back as; any other goes through
    // the cell's text as a written row's does.
    const double a = ActualizarValor(historico, (mes ? mes : 1) - 1);
    if (a == std::trunc(a) && std::fabs(a) < 1e15) return a + 0.0;
    const std::optional<double> v = leerMonto(ActualizarMontoTexto(textoMonto(historico), (mes ? mes : 1) - 1).trimmed());
    return v ? platform::basic::amountReadBack(*v) : 0.0;
}

// The readjusted total over the rows as the grid's totals count them (unmarked rows): a row as loaded
// from the rows read once, without writing it into the grid (the grid's own total counts only the rows
// written, this column being stored nowhere).
void Dbx090::trasTotales(Grilla& g) {
    if (Total.size() < 2) return;
    // The grid's load sums its rows before the window's load runs.
    leerCargadas();
    double suma = 0;
    const int marca = columnaMarca();
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (cargadas_.comoCargada(r))
            suma += actualizadoCargada(r);
        else if (GrPartic->TextMatrix(r, marca).isEmpty())
            suma += g.monto(r, d090::kActualizado);
    }
    mostrarMonto(*Total[1], suma);
}

// The rows are already replaced in this save's transaction. The total handed back is the one shown.
bool Dbx090::GrDbx090() {
    resultado.total = Total.size() > 1 ? montoDe(*Total[1]) : 0;
    return true;
}

}  // namespace worksheets
