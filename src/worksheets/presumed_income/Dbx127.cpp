/*
 * Sets up a list window of institutions on top of ListaEmpresas, supplying the layout, the grid
 * and the text about deletion. Both the list type and the help topic follow one global variant.
 */
#include "worksheets/presumed_income/Dbx127.h"

#include "store/GlobalF22.h"

namespace worksheets::dbx127detail {

const DeclaracionHoja kHoja{
    .nombre = "Dbx127",
    .caption = "Lista de Instituciones",
    .lugar = {0, 0, 5460, 5340},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2520, 4440, 1215, 375}, RolBoton::AceptarCierra},
                {"Cancel", "Cancelar", {3840, 4440, 1215, 375}, RolBoton::Cancelar}},
};

}  // namespace worksheets::dbx127detail

namespace worksheets {

Dbx127::Dbx127(QWidget* owner)
    : ListaEmpresas(dbx127detail::kHoja, grillaListaEmpresas(true),
                    "No se pueden eliminar las Instituciones Bancarias o Financieras.", owner) {}

QString Dbx127::tipoLista() const {
    // Read from the global at each call, not kept in the window.
    return gVarianteHoja == QLatin1String("740") ? QStringLiteral("C740") : QStringLiteral("C750");
}

// Derived from tipoLista() so help and list agree: C740 gives 980, C750 gives 410.
void Dbx127::cargar() { setProperty("HelpContextID", tipoLista() == QLatin1String("C740") ? 980 : 410); }

}  // namespace worksheets
