/*
 * Turns monthly deposits and withdrawals into readjusted amounts and into the part of each that
 * counts as saving for the year. Both windows share one grid layout and one calculation; they
 * differ in the table and key of their rows and in a note. Loading recalculates every row and then
 * the totals, because the computed columns have no stored field. Each accepted cell recalculates
 * its own row, and accepting the window copies the four totals into the result for the opener.
 */
#include "worksheets/net_saving/DetalleAhorroNeto.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/forms/Services.h"

namespace worksheets::detalleahorronetodetail {

using C = HojaDetalleAhorroNeto;

// The key columns are matched by position with valoresClave of the window that uses them, so both
// lists must keep the same order.
const ConjuntoFilas kFilas57Bis{"Detalle_57Bis", {"ID_Entrada", "TIPOITEM"}, "NUMITEM", Numeracion::PorFila};
const ConjuntoFilas kFilasEDA22{"EDA22", {"TIPOITEM", "LINEA"}, "NUMITEM", Numeracion::Contador};

DeclaracionGrilla grilla(const ConjuntoFilas& filas) {
    using enum TipoColumna;
    DeclaracionGrilla g;
    // The columns must follow the order of the Col enum, which the calculations use as indexes.
    // The last four have no field name: they are derived from the month and the two historic
    // amounts, and match Total[0] to Total[3] in order.
    g.columnas = {
        {"ID", "ID", 0, NumItemOculto},
        // Kept as text: EDA22 holds the month as text ("3"), which an amount would write as "3.0".
        {"Mes  ", "Mes  ", 500, Texto, "MES", 2},
        {"Depósito       ", "Depósito       ", 1300, MontoSoloLectura, "DEPOSITO"},
        {"Giro          ", "Giro          ", 1300, MontoAlAceptar, "GIRO"},
        {"Depósito       ", "Depósito       ", 1300, MontoSoloLectura, nullptr, 0, true},
        {"Giro          ", "Giro          ", 1300, MontoSoloLectura, nullptr, 0, true},
        {"Positivo       ", "Positivo       ", 1300, MontoSoloLectura, nullptr, 0, true},
        {"Negativo      ", "Negativo      ", 1300, MontoSoloLectura, nullptr, 0, true},
    };
    // Only the address is kept, so the row set must outlive the declaration; both sets are
    // constants of this namespace.
    g.filas = &filas;
    g.grilla = {120, 1080, 8900, 3000};
    g.editor = {120, 4140, 1300, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    g.absolutoAlCargar = {{C::kDeposito, C::kGiro}, {C::kDeposito, C::kGiro}};
    return g;
}

// Built at the first call and kept for the rest of the run, so the returned reference stays valid
// for every window.
const DeclaracionGrilla& grilla57Bis() {
    static const DeclaracionGrilla g = grilla(kFilas57Bis);
    return g;
}
const DeclaracionGrilla& grillaEDA22() {
    static const DeclaracionGrilla g = grilla(kFilasEDA22);
    return g;
}

DeclaracionHoja hoja(const char* nombre, bool nota) {
    DeclaracionHoja h{
        .nombre = nombre,
        .caption = "Detalle del Ahorro Neto",
        .lugar = {0, 0, 9300, 5400},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .libro = Libro::Deshabilitado,
        .botones = {{"Ok", "Aceptar", {2880, 4620, 1215, 375}, RolBoton::AceptarGuarda, true},
                    {"Cancelar", "Cancelar", {4560, 4620, 1215, 375}, RolBoton::Cancelar}},
        .etiquetas =
            {
                {"Label3", "Institución :", {120, 480, 1200, 255}, false, true},
                {"Institucion", nullptr, {1380, 480, 6000, 255}},
                {"Total", "Monto Histórico", {620, 800, 2600, 255}, false, true, vbCenter, 0},
                {"Label", "Monto Actualizado", {3220, 800, 2600, 255}, false, true, vbCenter, 0},
                {"Label2", "Ahorro Utilizado", {5820, 800, 2600, 255}, false, true, vbCenter},
            },
    };
    // Only Dbx137 gets this label, and its cargar looks it up by name to show or hide it.
    if (nota)
        h.etiquetas.push_back({"Label1",
                               "Nota: Los Giros ingresados no deben  incluir la rentabilidad generada",
                               {1560, 4200, 7000, 255}});
    return h;
}

const DeclaracionHoja kHoja137 = hoja("Dbx137", true);
const DeclaracionHoja kHoja109 = hoja("Dbx109", false);

}  // namespace worksheets::detalleahorronetodetail

namespace worksheets {

namespace dan = detalleahorronetodetail;

// Month 7 gives 6 / 12 = 0.5. The 13.0 matters: with whole numbers the division would drop to 0
// for every month after January.
double fraccionAnioAhorro(int mes) { return (13.0 - mes) / 12.0; }

HojaDetalleAhorroNeto::HojaDetalleAhorroNeto(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                                             QWidget* owner)
    : HojaGrilla(hoja, grilla, owner) {}

void HojaDetalleAhorroNeto::cargar() {
    Institucion()->setCaption(propiedad(QStringLiteral("institucion")).toString().trimmed());
    // Stops before the entry row, which holds no saved month yet. The totals come after the loop
    // because they depend on the columns it fills.
    for (int r = 1; r < filaEntrada(); ++r) {
        const int mes = int(std::lround(monto(r, kMes)));
        calcularFila(r, mes);
    }
    refrescarTotales();
}

// The readjusted cells are written first and then read back for the share. In March the share is
// 10/12, so a readjusted deposit of 1,200 gives 1,000 of positive saving. The factor is asked for
// with mes - 1, so January passes 0.
void HojaDetalleAhorroNeto::calcularFila(int fila, int mes) {
    const double s = fraccionAnioAhorro(mes);
    ponerMonto(fila, kDepositoAct, ActualizarValor(monto(fila, kDeposito), mes - 1));
    ponerMonto(fila, kGiroAct, ActualizarValor(monto(fila, kGiro), mes - 1));
    // The fraction of the year applies to the readjusted amounts as shown.
    ponerMonto(fila, kPositivo, monto(fila, kDepositoAct) * s);
    ponerMonto(fila, kNegativo, monto(fila, kGiroAct) * s);
}

// A month accepted outside 1..12 becomes January with a warning; an amount accepted while the month is
// not valid leaves the row as it was.
void HojaDetalleAhorroNeto::pasoFila(Grilla&, int fila) {
    // The header and the entry row are not data rows and are left alone.
    if (fila < 1 || fila >= filaEntrada()) return;
    int mes = int(std::lround(monto(fila, kMes)));
    if (mes < 1 || mes > 12) {
        if (estado.Columna != kMes) return;
        aviso(QStringLiteral("Mes Inválido, se asume Enero."));
        mes = 1;
        // The corrected month goes back into the grid, so that the row's month agrees with the
        // amounts calculated from it.
        GrPartic->setTextMatrix(fila, kMes, QStringLiteral("1"));
    }
    calcularFila(fila, mes);
}

// A new row starts with no amounts, so its computed columns read 0 until its month is given.
void HojaDetalleAhorroNeto::filaAgregada(Grilla&, int fila) {
    // Relies on the enum values from kDeposito to kNegativo being consecutive. The month is not
    // touched.
    for (int c = kDeposito; c <= kNegativo; ++c) GrPartic->setTextMatrix(fila, c, QStringLiteral("0"));
}

// Takes the totals from the labels instead of adding the rows again, so the labels must be up to
// date when the window is accepted.
bool HojaDetalleAhorroNeto::grabar() {
    resultado.depositosAct = montoDe(*Total[0]);
    resultado.girosAct = montoDe(*Total[1]);
    resultado.ahorroPositivo = montoDe(*Total[2]);
    resultado.ahorroNegativo = montoDe(*Total[3]);
    return true;
}

Dbx137::Dbx137(QWidget* owner) : HojaDetalleAhorroNeto(dan::kHoja137, dan::grilla57Bis(), owner) {}

// Entry id first, then item type, as kFilas57Bis lists them.
QVariantList Dbx137::valoresClave() const {
    return {propiedad(QStringLiteral("idEntrada")).toString().trimmed(),
            propiedad(QStringLiteral("tipoItem")).toString().trimmed()};
}

// The note on withdrawals concerns the 2015-2016 investments only.
void Dbx137::cargar() {
    HojaDetalleAhorroNeto::cargar();
    etiqueta("Label1")->setVisible(propiedad(QStringLiteral("idEntrada")).toString().trimmed() == u"INV16");
}

Dbx109::Dbx109(QWidget* owner) : HojaDetalleAhorroNeto(dan::kHoja109, dan::grillaEDA22(), owner) {}

// Here the item type comes first and the fixed line number second, following kFilasEDA22.
QVariantList Dbx109::valoresClave() const { return {propiedad(QStringLiteral("tipoItem")).toString(), 22}; }

}  // namespace worksheets
