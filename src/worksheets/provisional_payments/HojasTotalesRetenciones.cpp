/*
 * Two display windows, each built from a pair of constant tables: the frame with its single
 * button, and the three rows with their texts. The load puts two stored codes in rows 0 and 1, and
 * row 2 is their sum, taken from the rows as shown rather than from the codes again. Dbx160 leaves
 * that sum to Calc, while Dbx173 makes it during the load and copies it to the line amount.
 */
#include "worksheets/provisional_payments/HojasTotalesRetenciones.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "store/GlobalF22.h"

namespace worksheets::totalesretencionesdetail {

const DeclaracionHoja kHojaDbx160{
    .nombre = "Dbx160",
    .caption = "Total Retenciones",
    .lugar = {0, 0, 6300, 2850},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4860, 1950, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionMuestra kMuestraDbx160{
    .marco = {120, 480, 5955, 1380},
    .filas = {{"Retenciones por rentas declaradas en línea 7 :", 0, 0, nullptr, "Retenciones"},
              {"Retenciones por otras rentas :", 1, 1, nullptr, "Otras"},
              {"Total esta línea :", 2, 2, nullptr, "Total"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

const DeclaracionHoja kHojaDbx173{
    .nombre = "Dbx173",
    .caption = "Pago Prov. Export. y 1a. Cat. Utilidades Absorbidas",
    .lugar = {0, 0, 7300, 2850},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {5640, 1950, 1215, 375}, RolBoton::AceptarCierra}},
};
const DeclaracionMuestra kMuestraDbx173{
    .marco = {120, 480, 6955, 1380},
    .filas = {{"PPUA sin derecho a dev. (Arts. 31 N°3 y 41 A letra D N°7).", 0, 0, "+", "ProvExp"},
              {"PPUA con derecho a devolución (Arts. 31 N°3 y 41 A letra D N°7).", 1, 1, "+", "ProvUti"},
              {"Total esta línea :", 2, 2, "=", "Total"}},
    .anchoTexto = 4900,
    .anchoValor = 1500,
    .muestraTotLin = true,
};

}  // namespace worksheets::totalesretencionesdetail

namespace worksheets {

Dbx160::Dbx160(QWidget* owner)
    : HojaMuestra(totalesretencionesdetail::kHojaDbx160, totalesretencionesdetail::kMuestraDbx160, sinCajas(),
                  owner) {}

void Dbx160::TVDbx160() {
    mostrar(0, codigoOCero(198));
    mostrar(1, codigoOCero(54));
}

// Works from rows 0 and 1, so TVDbx160 must have filled them first: 1000 and 500 there give 1500
// here.
void Dbx160::Calc() { mostrar(2, mostrado(0) + mostrado(1)); }

Dbx173::Dbx173(QWidget* owner)
    : HojaMuestra(totalesretencionesdetail::kHojaDbx173, totalesretencionesdetail::kMuestraDbx173, sinCajas(),
                  owner) {}

// This worksheet shows its own total as the line amount, whatever the page left there.
void Dbx173::TVDbx173() {
    mostrar(1, codigoOCero(167));
    mostrar(0, codigoOCero(912));
    // Both rows must be filled before this sum, since it reads them back.
    mostrar(2, mostrado(0) + mostrado(1));
    // Copied as text from row 2, so the two figures cannot differ in format.
    if (TotLin) TotLin->setCaption(Valor(2)->Caption());
}

}  // namespace worksheets
