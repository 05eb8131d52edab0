/*
 * Breaks the tax on code 187 down for reading: tax, credit, amount payable and unused credit. The
 * captions are written first because they carry the current line and the rate, then the figures.
 * The sheet has no input boxes and its one button closes without storing.
 */
#include "worksheets/presumed_income/Dbx057.h"

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "engine/ProcedimientosApoyo.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx057detail {

// Each number serves as both the text and the value index of its row.
enum Fila { kImp15 = 0, kRebajas = 1, kImpPag = 2, kExcL31 = 3 };

const DeclaracionHoja kHoja{
    .nombre = "Dbx057",
    .caption = "1ª Cat. sobre otras Rentas Presuntas",
    .lugar = {0, 0, 6900, 3180},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5400, 2280, 1215, 375}, RolBoton::Cancelar}},
};

// The captions that name the line are written at load.
const DeclaracionMuestra kMuestra{
    .marco = {120, 480, 6495, 1680},
    .filas = {{"", kImp15, kImp15, nullptr, "Imp15"},
              {"", kRebajas, kRebajas, "-", "Rebajas"},
              {"Impuesto a Pagar :", kImpPag, kImpPag, "=", "ImpPag"},
              {"", kExcL31, kExcL31, nullptr, "ExcL31"}},
    .anchoTexto = 4200,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

}  // namespace worksheets::dbx057detail

namespace worksheets {

namespace d057 = dbx057detail;

Dbx057::Dbx057(QWidget* owner) : HojaMuestra(d057::kHoja, d057::kMuestra, sinCajas(), owner) {}

void Dbx057::cargar() {
    const QString linea = QString::number(gLineaActual);
    Texto(d057::kImp15)->setCaption(QStringLiteral("Impuesto ") + gTasaIdpcTexto + QStringLiteral("% sobre Línea ") +
                                    linea + QStringLiteral(" , Cód. 187 :"));
    Texto(d057::kRebajas)->setCaption(QStringLiteral("Rebajas en Línea ") + linea + QStringLiteral(", Cód. 188 :"));
    Texto(d057::kExcL31)->setCaption(QStringLiteral("Exceso Crédito Línea ") + linea + QStringLiteral(" :"));
    TVDbx057();
}

void Dbx057::TVDbx057() {
    mostrar(d057::kImp15, 0.25 * codigoOCero(187));
    mostrar(d057::kRebajas, codigoOCero(188));
    // Taken from the figures just shown, so both rows must be written before this. Code 187 at
    // 1.000.000 and code 188 at 180.000 give 250.000 - 180.000 = 70.000; a credit of 300.000 gives
    // -50.000, shown as 0 below.
    const double d = mostrado(d057::kImp15) - mostrado(d057::kRebajas);
    double resto = 0;
    mostrar(d057::kExcL31, CalcCredContribPresunta38(resto));
    // The line total takes the tax before the credit, not the amount payable.
    mostrarMonto(*TotLin, mostrado(d057::kImp15));
    mostrar(d057::kImpPag, d >= 0 ? d : 0);
}

}  // namespace worksheets
