/*
 * Gives the partners' credit grid inherited from Dbx081 its own window, starting subtotal and
 * save. The subtotal comes from code 85, and saving adds up the rows into code 86 before the
 * result codes are computed again.
 */
#include "worksheets/tax_credits/Dbx277.h"

#include <cmath>

#include "common/WorksheetLook.h"
#include "engine/ResultadoDeclaracion.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx277detail {

const DeclaracionHoja kHoja{
    .nombre = "Dbx277",
    .caption = "Créditos Puesto a Disposición del Socio",
    .lugar = {0, 0, 7500, 5820},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {4560, 4800, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5865, 4800, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label2", nullptr, {120, 480, 4200, 255}, false, false, vbLeftJustify, 0},
                  {"Label1", "Datos para declaración jurada 1837", {120, 750, 4200, 255}, false, true},
                  Dbx081::kSubTotal},
};

}  // namespace worksheets::dbx277detail

namespace worksheets {

// The base class builds the grid; only the caption with the current line and code is added here.
Dbx277::Dbx277(QWidget* owner) : Dbx081(dbx277detail::kHoja, owner) {
    etiqueta("Label2", 0)->setCaption(
        QStringLiteral("Subtotal hasta la Linea %1 cod %2").arg(gLineaActual).arg(gCodigoActual));
}

double Dbx277::subTotal85() {
    // With gTributaComoPersona false, -80,000 shows as 80,000; with it true, it stays -80,000.
    const double s = codigoOCero(85);
    return s < 0 && !gTributaComoPersona ? std::fabs(s) : s;
}

// Code 86 is the total of the rows stored with it (0 with none).
bool Dbx277::GrDbx277() {
    double total = 0;
    // Stops before the entry row and leaves out marked rows.
    for (int r = 1; r < filaEntrada(); ++r)
        if (!filaMarcada(r)) total += monto(r, 3);
    // The recalculation must follow the write, as it depends on the new code 86.
    if (!GuardarCodigo(86, 1, total)) return false;
    CalcCod58y305();
    return true;
}

}  // namespace worksheets
