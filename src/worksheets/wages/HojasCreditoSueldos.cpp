/*
 * Two small worksheets fed by the wages summary. Dbx048 adds the updated withheld tax and the
 * monthly reliquidation, both read from stored details, and stores the sum as code 162; each
 * refill of its boxes ends in Calc, because the save takes its amount from the Total label. Dbx068
 * only shows a stored detail in one box, which opens Dbx029.
 */
#include "worksheets/wages/HojasCreditoSueldos.h"

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

using namespace platform::forms;

namespace creditosueldosdetail {
using enum TipoCaja;
// The order matters: caja(0) and valor(0) are the withheld tax, caja(1) and valor(1) the
// reliquidation.
const DeclaracionCajas kCajasDbx048{{
    {.nombre = "Value", .indice = 0, .lugar = {3600, 1020, 1815, 285}, .tipo = Apertura, .hija = "Dbx029"},
    {.nombre = "Value",
     .indice = 1,
     .lugar = {3600, 1500, 1815, 285},
     .tipo = Calculada,
     .tabIndex = 1,
     .teclaEsDobleClic = true,
     .sinVentana = "Viene del resumen de sueldos (Reliquidación Mensual), que abre la casilla de arriba. "
                   "Enter, F2 o doble clic: lo vuelve a leer"},
}};
const DeclaracionHoja kHojaDbx048{
    .nombre = "Dbx048",
    .caption = "Crédito Impuesto Unico 2ª Categoría",
    .lugar = {0, 0, 6300, 3300},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Cerrar", {4200, 2400, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {{"Frame1", "Recibe de línea", {240, 660, 5400, 255}, false, true},
         {"Label1", "12 Rentas del Art. 42 No. 1 :", {360, 1050, 3120, 255}, false, false, vbRightJustify},
         {"Label2", " Reliquidación Impuesto :", {360, 1530, 3120, 255}, false, false, vbRightJustify},
         {"Label3", "Total esta línea : ", {360, 1950, 3120, 255}, false, false, vbRightJustify},
         {"Total", nullptr, {3600, 1950, 1815, 255}, false, false, vbRightJustify}},
};
// A single box with no array index (-1), still reached by its position as caja(0).
const DeclaracionCajas kCajasDbx068{{
    {.nombre = "Tr09_55", .indice = -1, .lugar = {3600, 1020, 1815, 285}, .tipo = Apertura, .hija = "Dbx029"},
}};
const DeclaracionHoja kHojaDbx068{
    .nombre = "Dbx068",
    .caption = "Reliquidación Impuesto Unico, Rebajas",
    .lugar = {0, 0, 6300, 2700},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Cerrar", {4200, 1800, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{"Frame1", "Recibe de Línea 9", {240, 660, 5400, 255}, false, true},
                  {"Label1", "09 Sueldos, Pensiones", {360, 1050, 3120, 255}, false, false, vbRightJustify}},
};
}  // namespace creditosueldosdetail

using namespace creditosueldosdetail;

Dbx048::Dbx048(QWidget* owner) : HojaCajas(kHojaDbx048, kCajasDbx048, owner) {
    Total = etiqueta("Total");
    for (int i = 0; i < cantidad(); ++i) caja(i)->setAlignment(vbRightJustify);
    // The second box reloads the terms on a double click or any key (declared).
    caja(1)->DblClick = [this] { Value_DblClick(1); };
}

void Dbx048::TVDbx048() {
    double otras = 0;
    // The reliquidation is shown only if these seven codes do not add up to zero; otherwise its
    // box is left blank.
    for (double c : {104, 105, 106, 108, 109, 110, 155}) otras += codigoOCero(c);
    // The first term is the updated withheld tax of the wages line, not code 162 itself: closing the
    // worksheet twice stores the same credit.
    escribir(0, detalleOCero("RSIMPACT09", 28));
    if (otras == 0)
        caja(1)->setText(QString());
    else
        escribir(1, detalleOCero("RELIQUI029", 28));
    Calc();
}

// With 120000 and 30000 in the boxes, Total shows 150000, which grabar then stores. The line total
// at the head follows when the window has one.
void Dbx048::Calc() {
    const double total = valor(0) + valor(1);
    mostrarMonto(*Total, total);
    if (TotLin) mostrarMonto(*TotLin, total);
}

// Rereads both terms whichever box asked, without the test on the seven codes that TVDbx048 makes.
void Dbx048::Value_DblClick(int) {
    escribir(0, detalleOCero("RSIMPACT09", 28));
    caja(1)->setText(TraerDetalle(QStringLiteral("RELIQUI029"), 28));
    Calc();
}

// The worksheet opened from the first box may have changed the stored details, so both terms are
// read again however it was closed.
void Dbx048::trasHijaCaja(int, bool) { Value_DblClick(0); }

// Reads the label and not the boxes, so a change to a box that skips Calc would not be stored.
bool Dbx048::grabar() { return GuardarCodigo(162, 1, montoDe(*Total)); }

Dbx068::Dbx068(QWidget* owner) : HojaCajas(kHojaDbx068, kCajasDbx068, owner) {
    caja(0)->setAlignment(vbRightJustify);
}

// Disabling the box does not empty it: the amount is still filled in afterwards.
void Dbx068::cargar() {
    // A taxpayer not taxed as a person does not reach the wages summary from here.
    if (gTributaComoPersona != 1) DeshabilitaCaja(*caja(0));
    TVDbx068();
}

void Dbx068::TVDbx068() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    escribir(0, detalleOCero("TR09_55", 25));
}

}  // namespace worksheets
