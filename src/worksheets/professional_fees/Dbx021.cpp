/*
 * Presents an editable grid of partnership holdings and keeps each row's percentage and shares in
 * step with what is typed. The sheet and grid declarations configure the base class, which runs
 * the editing and stores the rows. pasoFila looks at the column just edited and derives the other
 * cells from it, in either direction between percentage and share of income. At saving, grabar
 * depends on the rows being stored first, because one of its two results is summed from the table
 * and the other is taken from the total on screen.
 */
#include "worksheets/professional_fees/Dbx021.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AyudasMotor.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/SociedadesProfesionales.h"

namespace worksheets::dbx021detail {
using enum TipoColumna;

// Positions in kGrilla's column list, where 0 is the hidden item number. Moving a column there
// means changing these too, or the row rules would read the wrong cells.
constexpr int kNombre = 1, kBruto = 3, kRenta = 4, kPorcentaje = 5, kPartBruto = 6, kMonto = 7;

// Rows belong to the IDU value that valoresClave supplies, and NUMITEM numbers them within it.
const ConjuntoFilas kFilas{"EDA06", {"IDU"}, "NUMITEM", Numeracion::Contador};

const DeclaracionHoja kHoja{
    .nombre = "Dbx021",
    .caption = "Participación en Soc. Profesionales",
    .lugar = {0, 0, 11100, 5200},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {7960, 4320, 1416, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {9460, 4320, 1416, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label", "Participación", {9100, 480, 1455, 255}, false, false, platform::forms::vbRightJustify, 1},
                  {"Label", "Total :", {5800, 3690, 900, 255}, false, false, platform::forms::vbLeftJustify, 0}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    // The trailing true marks the two totalled columns, share of gross income first and share of
    // income second. grabar relies on that order.
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"               Empresa", "               Empresa", 2210, Texto, "NOMBRELA", 25},
        {"       RUT", "       RUT", 1035, Rut, "RUT"},
        {"Ing. Brutos Sociedad", "Ing. Brutos Sociedad", 1755, Monto, "MONCREDI"},
        {"Renta Empresa    ", "Renta Empresa    ", 1455, Monto, "MonParti"},
        {"% Partic.  ", "% Partic.  ", 810, Porcentaje, "PorParti"},
        {"Partic. en Ing. Brutos", "Partic. en Ing. Brutos", 1755, Monto, "PORCREDI", 0, true},
        {"Monto          ", "Monto          ", 1455, Monto, "MonFinal", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 780, 10700, 2800};
    g.editor = {120, 4080, 2400, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    // The typed RUT stays in its cell after the warning, and the accept goes on.
    g.rutRechazado = RutRechazado::Conservar;
    g.rutAceptaTrasRechazo = true;
    g.absolutoAlCargar = {{kRenta}, {kRenta}};
    return g;
}();

// A percentage cell ("25,00" or "25.00"); an empty or unreadable one reads 0.
double porcentaje(const QString& celda) {
    QString t = celda.trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}
QString textoPorcentaje(double p) { return QString::number(p, 'f', 2).replace(u'.', u','); }

}  // namespace worksheets::dbx021detail

namespace worksheets {

namespace d021 = dbx021detail;

Dbx021::Dbx021(QWidget* owner) : HojaGrilla(d021::kHoja, d021::kGrilla, owner) {}

// The shares follow the amount or percentage typed; the percentage follows a typed share of income.
void Dbx021::pasoFila(Grilla& g, int fila) {
    auto celda = [this, fila](int c) { return GrPartic->TextMatrix(fila, c); };
    auto poner = [this, fila](int c, const QString& t) { GrPartic->setTextMatrix(fila, c, t); };
    auto avisar = [this](const char* texto) { aviso(QString::fromUtf8(texto)); };
    const int c = g.estado.Columna;
    if (c == d021::kBruto || c == d021::kRenta || c == d021::kPorcentaje) {
        double p = d021::porcentaje(celda(d021::kPorcentaje));
        double renta = g.monto(fila, d021::kRenta);
        const double bruto = g.monto(fila, d021::kBruto);
        // The three figures can be typed in any order; the shares are worked out once none of them
        // is zero.
        if (p != 0 && renta != 0 && bruto != 0) {
            if (renta > bruto) {
                avisar("El Monto 'Renta de la sociedad' no puede ser mayo a 'Ingresos brutos Sociedad' ");
                poner(d021::kRenta, QStringLiteral("0"));
                // The local copy is cleared along with the cell, so the share of income below
                // comes out as 0 and not from the rejected figure.
                renta = 0;
            }
            if (c == d021::kPorcentaje && p > 100) {
                p = 100;
                avisar("Porcentaje no puede exceder del 100 %.");
                poner(d021::kPorcentaje, d021::textoPorcentaje(100));
            }
            // With 25% of a gross income of 10,000,000 and an income of 4,000,000, the shares are
            // 1,000,000 of income and 2,500,000 of gross. The first is rounded to whole pesos, the
            // second to two decimals.
            g.ponerMonto(fila, d021::kMonto, Redondear(p * renta / 100, 0));
            g.ponerMonto(fila, d021::kPartBruto, Redondear(p * bruto / 100, 2));
        } else {
            poner(d021::kMonto, QStringLiteral("0"));
        }
    } else if (c == d021::kMonto) {
        const double renta = g.monto(fila, d021::kRenta);
        const double monto = g.monto(fila, d021::kMonto);
        if (renta != 0) {
            // The typed share is kept and only the percentage is derived: 1,000,000 of 3,000,000
            // gives 33,33, which would return 999,900 if multiplied back.
            double p = Redondear(monto * 100 / renta, 2);
            if (p > 100) {
                p = 100;
                avisar("Porcentaje no puede exceder del 100 %.");
                // A share above the partnership's income is cut to the whole income, and at 100%
                // the share of gross is the whole gross.
                g.ponerMonto(fila, d021::kMonto, renta);
                g.ponerMonto(fila, d021::kPartBruto, g.monto(fila, d021::kBruto));
            }
            poner(d021::kPorcentaje, d021::textoPorcentaje(p));
        } else {
            poner(d021::kPorcentaje, d021::textoPorcentaje(0));
        }
    }
}

QString Dbx021::mensajeRutInvalido(const Grilla&, int filaDesde1) const {
    // Turns a data row counted from 1 into a grid row: with one fixed heading row, data row 1 is
    // grid row 1.
    const int fila = grilla().filasFijas + filaDesde1 - 1;
    QString nombre = GrPartic->TextMatrix(fila, d021::kNombre);
    while (nombre.startsWith(u' ')) nombre.remove(0, 1);
    return QStringLiteral("RUT inválido para la empresa '") + nombre + u'\'';
}

// The rows are already replaced in this save's transaction: code 896 sums the shares just stored.
bool Dbx021::grabar() {
    // A failed store returns before the shared total is touched, so the fees worksheets keep their
    // previous figure.
    if (!GuardarCodigo(896, 1, ValorMonto(SumaEDA06Honorarios(2)))) return false;
    // Total[1] is the sum of the Monto column; 0 is handed over if that total does not exist.
    FijaTotalSociedadesProfesionales(Total.size() > 1 ? montoDe(*Total[1]) : 0);
    return true;
}

}  // namespace worksheets
