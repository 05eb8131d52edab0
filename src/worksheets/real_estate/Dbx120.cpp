/*
 * Lists one property's tax instalments for the commercial year and hands back the readjusted total
 * of those paid. The load fills the grid from the table, or with four marked reminders if the
 * property has no rows at all. The word in the paid column then steers the rest: "Si" rows are
 * locked, while "No" rows can be edited and marked but add nothing to the total. The count of
 * loaded rows, which come first in the grid, tells the validation where the other rows begin.
 */
#include "worksheets/real_estate/Dbx120.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Grid.h"
#include "engine/FuncionesF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::dbx120detail {

// The order is that of g.columnas in grilla(). The columns from kNum on are the ones that can be
// typed, and celdaEditable() and ValidaDatos() rely on their standing together at the end.
enum Col { kPagada = 0, kMes = 1, kNum = 2, kHistorico = 3, kActualizado = 4 };

// The month in which each of the year's four instalments falls due.
constexpr int kMesCuota[] = {4, 6, 9, 11};

const DeclaracionHoja kHoja{
    .nombre = "Dbx120",
    .caption = "Contribuciones Obligadas",
    .lugar = {0, 0, 5400, 5400},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2640, 4440, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {3960, 4440, 1215, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label2", "Bien Raiz:", {120, 480, 1000, 255}, false, true, platform::forms::vbLeftJustify, 0},
                  {"BName", nullptr, {1140, 480, 4000, 255}},
                  {"Label2", "Cuota", {120, 780, 1800, 255}, false, true, platform::forms::vbCenter, 1},
                  {"Label2", "Total :", {1440, 3780, 1200, 255}, false, true, platform::forms::vbRightJustify, 2}},
};

// No column names a table field and no set of rows is given: TVDbx120() fills the grid by itself,
// and nothing is written back.
DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"Pagada ", "Pagada ", 728, TipoColumna::Calculada},
        {"Mes ", "Mes ", 485, TipoColumna::Calculada},
        {"Núm.", "Núm.", 485, TipoColumna::Monto},
        {"Monto Histórico   ", "Monto Histórico   ", 1455, TipoColumna::Monto},
        {"Monto Actualizado ", "Monto Actualizado ", 1455, TipoColumna::Monto, nullptr, 0, true},
    };
    g.grilla = {120, 1080, 5000, 2640};
    g.editor = {120, 4020, 2000, 285};
    g.teclaEsClic = true;
    return g;
}

const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

}  // namespace worksheets::dbx120detail

namespace worksheets {

namespace d120 = dbx120detail;

Dbx120::Dbx120(QWidget* owner) : HojaGrilla(d120::kHoja, d120::declaracion(), owner) {}

QString Dbx120::propiedadTexto(const char* nombre) const {
    return propiedad(QString::fromLatin1(nombre)).toString();
}

void Dbx120::TVDbx120() {
    etiqueta("BName")->setCaption(propiedadTexto("gRolContribuciones").trimmed() + u' ');
    auto& g = *GrPartic;
    // The descending order puts paid rows ("S") ahead of "N" ones, and CORRELAT orders the rows
    // within each group.
    auto rs =
        conexionF22().query(QStringLiteral("SELECT * FROM EDA07 WHERE IDU = ? AND TIPOPROP = ? AND "
                                           "NUMITEM = ? ORDER BY PAGADA DESC, CORRELAT"),
                            {propiedadTexto("gIduContribuciones"), propiedadTexto("gTipoPropContribuciones"),
                             propiedadTexto("gItemContribuciones")});
    cargadas_ = 0;
    // This looks at all the property's rows, before the year is filtered. A property with rows of
    // other years only gets an empty list, not the reminders.
    if (rs.rows() == 0) {
        // One heading, four reminders and the entry row. The count of loaded rows stays 0, so the
        // validation covers a reminder once it is unmarked.
        g.setRows(1 + 4 + 1);
        for (int i = 0; i < 4; ++i) {
            g.setTextMatrix(i + 1, d120::kPagada, QStringLiteral("No"));
            g.setTextMatrix(i + 1, d120::kMes, QString::number(d120::kMesCuota[i]));
            g.setTextMatrix(i + 1, d120::kNum, QString::number(i + 1));
            EscribirMarcaGrilla(g, MarcaBorradoGrilla(), i + 1, columnaMarca());
        }
    } else {
        auto& lectura = rs;
        for (; !lectura.eof(); lectura.moveNext()) {
            // Skipped rows don't raise the count, so the grid rows stay without gaps.
            if (lectura.field(QStringLiteral("ANOCUOTA")).toInt() != gAnioComercial) continue;
            const int fila = ++cargadas_;
            g.setRows(fila + 2);
            const int mes = lectura.field(QStringLiteral("MESPAGO")).toInt();
            const double monto = std::abs(lectura.field(QStringLiteral("MONTO")).toDouble());
            // A payment made after the commercial year is readjusted with index 12, whatever its
            // month. Within the year the index is the month less one, so June gives 5.
            const bool despues = lectura.field(QStringLiteral("ANOPAGO")).toInt() > gAnioComercial;
            g.setTextMatrix(fila, d120::kPagada,
                            lectura.field(QStringLiteral("PAGADA")).toString() == QLatin1String("S")
                                ? QStringLiteral("Si")
                                : QStringLiteral("No"));
            g.setTextMatrix(fila, d120::kMes, QString::number(mes));
            g.setTextMatrix(fila, d120::kNum, lectura.field(QStringLiteral("NUMCUOTA")).toString());
            ponerMonto(fila, d120::kHistorico, monto);
            g.setTextMatrix(fila, d120::kActualizado,
                            despues ? ActualizarMontoTexto(textoMonto(monto), 12)
                                    : textoMonto(ActualizarValor(monto, mes - 1)));
        }
        // Heading plus entry row, also when no row was of the year and the loop never set a size.
        g.setRows(cargadas_ + 2);
    }
    refrescarTotales();
}

// The paid and month columns are closed in every row, as the month follows from the number. A "Si"
// row is closed altogether.
bool Dbx120::celdaEditable(const Grilla& g, int fila, int col) const {
    return col >= d120::kNum && g.GrPartic->TextMatrix(fila, d120::kPagada).trimmed() != QLatin1String("Si") &&
           Hoja::celdaEditable(g, fila, col);
}

// Only the reminders ("No") are marked or unmarked.
bool Dbx120::antesDeMarcar(Grilla& g, int fila) {
    if (g.GrPartic->TextMatrix(fila, d120::kPagada).trimmed() == QLatin1String("No")) return true;
    platform::Beep();
    return false;
}

// The "No" keeps a typed row open to editing and marking, and out of the total in grabar().
void Dbx120::filaAgregada(Grilla& g, int fila) { g.GrPartic->setTextMatrix(fila, d120::kPagada, QStringLiteral("No")); }

// Compares the numbers as integers, so a blank counts as 0. It doesn't stop at the first match:
// each one gives a message, and the last row found is returned.
int Dbx120::Check(int fila) {
    const int n = int(platform::basic::Val(GrPartic->TextMatrix(fila, d120::kNum)));
    int otra = 0;
    for (int f = 1; f < filaEntrada(); ++f) {
        if (f == fila || int(platform::basic::Val(GrPartic->TextMatrix(f, d120::kNum))) != n) continue;
        aviso(QStringLiteral("Número de cuota duplicado."));
        otra = f;
    }
    return otra;
}

// The number sets the month; a reminder's updated amount is its historic one.
void Dbx120::pasoFila(Grilla& g, int fila) {
    auto& grid = *g.GrPartic;
    // The entry row itself is still allowed; the heading and anything beyond the entry row are
    // not.
    if (fila <= 0 || fila >= filaEntrada() + 1) return;
    const QString num = grid.TextMatrix(fila, d120::kNum).trimmed();
    if (g.estado.Columna == d120::kNum && !num.isEmpty()) {
        // Here a duplicate only brings a message and the number stays; ValidaDatos() is what
        // refuses it.
        Check(fila);
        const int n = int(platform::basic::Val(num));
        // The range also guards the table below, which has four places. A number outside it is
        // blanked, and the month and the totals are left as they were.
        if (n < 1 || n > 4) {
            mensaje(QStringLiteral("Número de cuota inválido."), platform::vbExclamation);
            grid.setTextMatrix(fila, d120::kNum, QString());
            return;
        }
        // Number 3 reads place 2 of the table and sets month 9.
        grid.setTextMatrix(fila, d120::kMes, QString::number(d120::kMesCuota[n - 1]));
    }
    // Paid rows are left out so that their readjusted amount isn't overwritten by the historic
    // one.
    if (grid.TextMatrix(fila, d120::kPagada).trimmed() == QLatin1String("No"))
        grid.setTextMatrix(fila, d120::kActualizado, grid.TextMatrix(fila, d120::kHistorico));
    refrescarTotales();
}

// Starts after the loaded rows, which can't be taken as half-typed. Marked rows are skipped, so
// untouched reminders don't stop Aceptar. The first failure ends the check.
bool Dbx120::ValidaDatos() {
    // The names follow the columns from kNum on, hence the subtraction when one is picked.
    static const char* const kFaltan[] = {"Núm.", "Monto Histórico   ", "Monto Actualizado "};
    for (int fila = cargadas_ + 1; fila < filaEntrada(); ++fila) {
        if (filaMarcada(fila)) continue;
        if (Check(fila)) return false;
        for (int c = d120::kNum; c <= d120::kActualizado; ++c) {
            if (!GrPartic->TextMatrix(fila, c).trimmed().isEmpty()) continue;
            aviso(QStringLiteral("Falta especificar '") + QString::fromUtf8(kFaltan[c - d120::kNum]) +
                  QStringLiteral("' en la línea ") + QString::number(fila));
            return false;
        }
    }
    return true;
}

// Only what was paid counts; nothing is stored.
bool Dbx120::grabar() {
    // Reminders and typed rows carry "No", so only stored paid rows reach this sum, at their
    // readjusted amounts.
    double total = 0;
    for (int fila = 1; fila < filaEntrada(); ++fila)
        if (!filaMarcada(fila) && GrPartic->TextMatrix(fila, d120::kPagada).trimmed() != QLatin1String("No"))
            total += monto(fila, d120::kActualizado);
    resultado.gMontoContribuciones = total;
    // The count is asked for by the property's key and not taken from the rows shown, so edits in
    // the grid don't enter into it.
    resultado.gCuotasContribuciones =
        CuentaCuotasContribuciones(propiedadTexto("gIduContribuciones"), propiedadTexto("gTipoPropContribuciones"),
                                   propiedadTexto("gItemContribuciones"));
    return true;
}

}  // namespace worksheets
