/*
 * Declares a grid with a name, a RUT and an amount per company, and adds up one figure from it
 * when the sheet is accepted. The base sheet is built from the window and grid declarations, and
 * the key value and the save come from the overrides. The total applies its own row filter, which
 * has to agree with the grid's rule on rows without text.
 */
#include "worksheets/real_estate/Dbx274.h"

#include <string>

#include "common/Conv32.h"
#include "store/DetailValues.h"
#include "store/Global.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::dbx274detail {

// The value for IDU comes from valoresClave, so the two lists must keep the same length and order.
const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorPosicion};

const DeclaracionHoja kHoja{
    .nombre = "Dbx274",
    .caption = "Proporción por participar en las sociedades o comunidades de 1° Categoría antes mencionadas",
    .lugar = {0, 0, 7080, 5700},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::BotonL,
    .botones = {{"Ok", "Aceptar", {4320, 4560, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {5640, 4560, 1215, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label4", "Total :", {2880, 3960, 1200, 255}, false, true, platform::forms::vbRightJustify, 0}},
};

// The amount's header names the income year.
const char* tituloMonto() {
    // The static string keeps the characters alive after the return, since the caller gets only a
    // pointer. It is built on the first call, so gAnioTributario must be set by then: 2024 gives a
    // header ending in 2023.
    static const std::string t = "% de Contribución pagada en " + std::to_string(gAnioTributario - 1);
    return t.c_str();
}

DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    // Positions matter: totalGuardado reads the name from column 1 and the amount from column 3.
    g.columnas = {
        {"ID", "ID", 0, TipoColumna::NumItemOculto},
        {"Nombre Empresa", "Nombre Empresa", 3070, TipoColumna::Texto, "NOMBRELA", 100},
        {"Rut", "Rut", 1035, TipoColumna::Rut, "RUT"},
        {tituloMonto(), tituloMonto(), 2100, TipoColumna::MontoAlAceptar, "RENTAC", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 600, 6780, 3300};
    g.editor = {120, 4560, 3000, 285};
    g.altoTitulo0 = 1000;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.omitirFilasSinTexto = true;
    g.rutVacioPermitido = true;  // a company without RUT is stored with an empty one
    g.teclaEsClic = true;
    return g;
}

}  // namespace worksheets::dbx274detail

namespace worksheets {

const DeclaracionGrilla& Dbx274::declaracionGrilla() {
    static const DeclaracionGrilla g = dbx274detail::grilla();
    return g;
}

Dbx274::Dbx274(QWidget* owner) : HojaGrilla(dbx274detail::kHoja, declaracionGrilla(), owner) {
    // The amount's long header wraps inside its tall header row.
    GrPartic->setWordWrap(true);
}

QVariantList Dbx274::valoresClave() const { return {QStringLiteral("15")}; }

double Dbx274::totalGuardado() const {
    double total = 0;
    // Stops before the entry row. With 30 in a named row, 20 in a marked one and 10 in one without
    // a name, the total is 30.
    for (int fila = 1; fila < filaEntrada(); ++fila)
        if (!filaMarcada(fila) && !GrPartic->TextMatrix(fila, 1).trimmed().isEmpty()) total += monto(fila, 3);
    return total;
}

bool Dbx274::grabar() {
    // Format 'f' with 0 decimals writes a plain whole number, where a large total could otherwise
    // turn into exponent notation.
    return GuardarDetalle(QStringLiteral("DETL15PSMP"), 19, QString::number(totalGuardado(), 'f', 0), 1);
}

}  // namespace worksheets
