/*
 * Shows whether the first-category exemption applies, from two amounts and two answers read from
 * the window's properties. Nothing is tested against the limit here: the answers arrive as text,
 * are shown as they come and are combined into the last row. The one button closes the sheet.
 */
#include "worksheets/presumed_income/Dbx117.h"

#include "common/Conv32.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx117detail {

// Valor(0..5): SubtotalLin30, TotLin31, SubTotal, then P1, P2, P3.
const DeclaracionMuestra kMuestra{
    .marco = {120, 480, 6480, 2760},
    .filas =
        {
            {"Subtotal Línea 51 Código 18 ", 0, 0, nullptr, "SubtotalLin30"},
            {"Total Compensado Línea 54 Código 187 :", 1, 1, nullptr, "TotLin31"},
            {"Subtotal :", 2, 2, nullptr, "SubTotal"},
            {"Requisito Exención", 3, -1},
            {"¿ No recibe de Línea 9 ?", 4, 5, nullptr, "P3"},
            {"¿ Subtotal menor o igual a 1 UTA ?", 5, 3, nullptr, "P1"},
            {"¿ Está Exento ? ", 6, 4, nullptr, "P2"},
        },
    .anchoTexto = 4200,
    .altoFila = 330,
};

const DeclaracionHoja kHoja{
    .nombre = "Dbx117",
    .caption = "Tope Exención 1a. Categoría",
    .lugar = {0, 0, 6960, 4320},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Cerrar", {5400, 3360, 1215, 375}, RolBoton::Cancelar, true}},
};

}  // namespace worksheets::dbx117detail

namespace worksheets {

namespace d117 = dbx117detail;

Dbx117::Dbx117(QWidget* owner) : HojaMuestra(d117::kHoja, d117::kMuestra, sinCajas(), owner) {}

void Dbx117::TVDbx117() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    // A property that was not set reads as 0 or as empty text, and an empty answer ends as NO.
    const double subtotal51 = propiedad(QStringLiteral("gSubtotalLinea51Exencion")).toDouble();
    const double compensado = propiedad(QStringLiteral("gTotalCompensado187")).toDouble();
    mostrar(0, subtotal51);
    mostrar(1, compensado);
    mostrar(2, compensado + subtotal51);
    const QString bajoLimite = propiedad(QStringLiteral("gBajoLimiteUtaExencion")).toString();
    const QString noRecibe = propiedad(QStringLiteral("gNoRecibeLinea9Exencion")).toString();
    Valor(3)->setCaption(bajoLimite);
    Valor(5)->setCaption(noRecibe);
    // Both must be SI in capitals, spaces around them aside; one SI and one NO give NO.
    const bool exento =
        bajoLimite.trimmed() == QLatin1String("SI") && noRecibe.trimmed() == QLatin1String("SI");
    Valor(4)->setCaption(exento ? QStringLiteral("SI") : QStringLiteral("NO"));
}

}  // namespace worksheets
