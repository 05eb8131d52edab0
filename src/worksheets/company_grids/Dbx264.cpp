/*
 * Declares a grid of rows with nine amounts each and a summary frame of five calculated boxes, and
 * keeps those boxes in step with the grid's column totals. The constructor hands the three
 * declarations to the grid framework, which loads and stores the rows under the key that
 * valoresClave() returns. Calc() then reads the totals, never the rows, and writes the summary;
 * GrDbx264() runs it once more at a save. Setting a row mark raises a flag that makes the
 * following Calc() leave the summary as it is. Columns are addressed by position throughout, so
 * the grid declaration and Calc() have to change together.
 */
#include "worksheets/company_grids/Dbx264.h"

#include <utility>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "worksheets/company_grids/TitulosEmpresas.h"

namespace worksheets::dbx264detail {
using enum TipoColumna;

// IDU is the one key column, filled with "EX" from valoresClave(). RUT and CODIGOF22 are not grid
// columns: the pairs at the end give the fixed values the rows are stored with.
const ConjuntoFilas kFilas{"EDAXX",
                           {"IDU"},
                           "NUMITEM",
                           Numeracion::PorPosicion,
                           1,
                           nullptr,
                           nullptr,
                           nullptr,
                           {{"RUT", ""}, {"CODIGOF22", "113EX"}}};

// Ties the captions and the boxes to the frame declared with the same number; their positions
// count from the frame's corner, not from the window's.
constexpr int kMarcoResumen = 1;

// The summary's captions on its frame, Label1(i) by the row they name.
constexpr Etiqueta resumen(int indice, const char* caption, int top, bool negrita = false,
                           bool ajustada = false) {
    return {.nombre = "Label1",
            .caption = caption,
            .lugar = {120, top, 4900, 255},
            .ajustada = ajustada,
            .negrita = negrita,
            .indice = indice,
            .marco = kMarcoResumen};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx264",
    .caption =
        "Excesos de Retiros afectos por cesión de DS y por reorganizaciones empresariales (Art. 17° "
        "transitorio de la Ley n° 21.210)",
    .lugar = {0, 0, 15900, 7900},
    .colocacion = Colocacion::Diseno,
    .botones = {{"Command1", "Aceptar", {11760, 6780, 1215, 375}, RolBoton::AceptarGuarda},
                {"Command2", "Cancelar", {13080, 6780, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {
            {"Label4", "Total :", {720, 4065, 1000, 255}},
            resumen(0, "Base afecta a 40% de IU del art 21 LIR.", 300),
            resumen(4, "Créditos contra el Impuesto Único del art. 21 LIR", 660, true),
            resumen(1, "Créditos  IDPC 100% imputable ", 990),
            resumen(2, "Créditos  IDPC 65% imputable ", 1320),
            resumen(3, "Créditos por CTDIF/IPE", 1650),
            resumen(5, "Total Crédito asociado", 1980, true, true),
        },
    .marcos = {{"Frame1", "Resumen", {120, 4800, 7200, 2400}, kMarcoResumen}},
};

// The summary boxes TxtMonto(i) by the top of their row in the frame.
const DeclaracionCajas kCajas = [] {
    // Box and caption indices differ: captions 0, 1, 2, 3 and 5 stand beside boxes 0, 4, 5, 6 and
    // 7, and caption 4 is a heading without a box. Each box starts 30 twips above its caption, for
    // example 960 against 990.
    DeclaracionCajas d;
    for (const auto& [i, top] : {std::pair{0, 270}, {4, 960}, {5, 1290}, {6, 1620}, {7, 1950}})
        d.cajas.push_back({"TxtMonto",
                           i,
                           {5160, top, 1815, 285},
                           TipoCaja::Calculada,
                           Destino::Ninguno,
                           0,
                           nullptr,
                           0,
                           0,
                           true,
                           nullptr,
                           Teclado::Libre,
                           kMarcoResumen});
    return d;
}();

// Header rows 1 to 7 go top to bottom, split by "|"; the last text repeats down to row 7.
const char* const kSac = "                   Saldo Acumulado de Créditos (SAC)";

const DeclaracionGrilla kGrilla = [] {
    // Column positions matter here: 0 is the hidden item number, 1 the name, 2 the base and 3 to
    // 10 the credits. Calc() and absolutoAlCargar use these numbers, so an inserted column shifts
    // both.
    DeclaracionGrilla g;
    auto col = [](const char* t1, TipoColumna tipo, const char* campo) {
        return Columna{kSac, t1, 1455, tipo, campo, 0, true};
    };
    // The field names do not tell what a column holds: MONIPE stores a refundable credit (column
    // 6), while the IPE credits go to OTRO1 and OTRO4 (columns 7 and 10).
    g.columnas = {
        {"INDICE", "", 0, NumItemOculto},
        {"Detalle", "Detalle", 2000, Texto, "NOMBRELA", 100},
        {"Afectas a IGC", "Afectas a IGC", 1455, MontoAlAceptar, "RENTAC", 0, true},
        col("       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|No Sujetos a "
            "Restitución|Sin Derecho a Devolución",
            MontoAlAceptar, "RENTAP"),
        col("       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|No Sujetos a "
            "Restitución|Con Derecho a Devolución",
            MontoAlAceptar, "MONCREDI"),
        col("       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|  Sujetos a "
            "Restitución|Sin Derecho a Devolución",
            MontoAlAceptar, "MONCREDISD"),
        col("       Acumulados a contar del 01.01.2017|       Tasa de crédito vigente (factor %)|  Sujetos a "
            "Restitución|Con Derecho a Devolución",
            MontoAlAceptar, "MONIPE"),
        col("       Acumulados a contar del 01.01.2017|Crédito IPE", MontoAlAceptar, "OTRO1"),
        col("   Acumulados hasta el 31.12.2016|Según Tasa Efectiva|Sin Derecho a Devolución", MontoSinChequeo,
            "OTRO2"),
        col("   Acumulados hasta el 31.12.2016|Según Tasa Efectiva|Con Derecho a Devolución", MontoAlAceptar,
            "OTRO3"),
        col("   Acumulados hasta el 31.12.2016|Crédito IPE", MontoSinChequeo, "OTRO4"),
    };
    // Only the address is kept, so the row set must live as long as this declaration; both are
    // constants at namespace scope.
    g.filas = &kFilas;
    // Rows 0 to 7 are headers, so the first company row is row 8.
    g.filasFijas = 8;
    // The grid ends at 120 + 3915 = 4035, just above the "Total :" caption at 4065; the editor
    // spans 4440 to 4725 and the summary frame starts at 4800. A taller grid means moving all
    // three.
    g.grilla = {120, 120, 15540, 3915};
    g.editor = {120, 4440, 3000, 285};
    // A row without its company's name is left out of the save without a message.
    g.omitirFilasIncompletas = true;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.titulosAjustados = true;
    // A stored row with a negative RENTAC, RENTAP or MONCREDI shows its nine amounts as absolute values.
    g.absolutoAlCargar = {{2, 3, 4}, {2, 3, 4, 5, 6, 7, 8, 9, 10}};
    return g;
}();

}  // namespace worksheets::dbx264detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx264() { return dbx264detail::kGrilla; }

Dbx264::Dbx264(QWidget* owner)
    : HojaGrilla(dbx264detail::kHoja, dbx264detail::kGrilla, dbx264detail::kCajas, owner) {
    marcaEnTodosLosTitulos(*this);
}

// The indices in use are 0 and 4 to 7, so the box is looked up by name and index rather than by
// its position in kCajas.
platform::forms::TextBox* Dbx264::TxtMonto(int i) const {
    return cajas()->caja(cajas()->indiceDe(QStringLiteral("TxtMonto"), i));
}

// The frame has built both grids and loaded the "EX" rows with their totals.
void Dbx264::TVDbx264() {}

// The flag raised here lasts until the first Calc() that follows, which clears it and returns
// without touching the summary.
bool Dbx264::antesDeMarcar(Grilla& g, int fila) {
    (void)g;
    (void)fila;
    // A mark refreshes the totals; the summary waits for the next accepted cell or the save.
    marcando_ = true;
    return true;
}

void Dbx264::Calc() {
    if (marcando_) {
        marcando_ = false;
        return;
    }
    // Takes a grid column number: the totals begin at column 2, so t(2) is Total[0] and t(10) is
    // Total[8].
    auto t = [this](int col) { return montoDe(*Total[size_t(col - 2)]); };
    Cajas& c = *cajas();
    auto poner = [&](int indice, double v) { c.escribir(c.indiceDe(QStringLiteral("TxtMonto"), indice), v); };
    // Without a positive base all five boxes show 0, even when the credit columns have totals.
    if (t(2) <= 0) {
        for (int i : {0, 4, 5, 6, 7}) poner(i, 0);
        return;
    }
    // Credits that count in full: those not subject to restitution (columns 3 and 4) and those
    // accumulated up to 2016 (8 and 9).
    const double cien = t(3) + t(4) + t(8) + t(9);
    // Credits subject to restitution count at 65 %, rounded once on the sum of both columns:
    // totals of 1 and 1 give 1.3 and show 1, where rounding each column apart would give 2.
    const double sesentaCinco = Redondear((t(5) + t(6)) * 0.65, 0);
    const double ipe = t(7) + t(10);
    poner(0, t(2));
    poner(4, cien);
    poner(5, sesentaCinco);
    poner(6, ipe);
    // Adds the 65 % figure already rounded, so the total agrees with the three lines shown above
    // it.
    poner(7, cien + sesentaCinco + ipe);
}

// The rows are replaced in this save's transaction; the summary follows the rows saved.
bool Dbx264::GrDbx264() {
    Calc();
    return true;
}

}  // namespace worksheets
