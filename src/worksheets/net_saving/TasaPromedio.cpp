/*
 * Handles the average tax rate in two windows. Dbx130 lets the user type a fixed rate, keeps it to
 * one decimal, checks it, stores it as a detail value and publishes it in globals. Dbx118
 * calculates nothing: it displays a rate, its two terms and two conditions already left in the
 * globals, so these must be set before TVDbx118 runs. Its layout shrinks when there is no affected
 * income.
 */
#include "worksheets/net_saving/TasaPromedio.h"

#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "engine/SumasCapitales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"

// Written when Dbx130 is accepted and its rate has been stored.
double gTasaPromedioFija = 0;
// Becomes 1 at a successful save. Nothing here sets it back to 0, so a caller that wants to tell
// an accept from a cancel must clear it before opening the window.
int gResultadoTasaPromedio = 0;
// The dividend of the quotient shown in Dbx118; gBaseTasaPromedio is the divisor.
double gImpuestoTasaPromedio = 0;
double gTerminoUtaTasaPromedio = 0;
double gBaseTasaPromedio = 0;
double gTasaPromedio = 0;
// This answer and the next are ready-made texts, shown in P1 and P2 as they come.
QString gImpuestoCeroTasaPromedio;
QString gBaseHasta10UtaTasaPromedio;

namespace worksheets::tasapromediodetail {

const DeclaracionCajas kCajas130{{
    {.nombre = "Tasa", .indice = -1, .lugar = {3720, 900, 855, 285}, .tipo = TipoCaja::Texto, .tabIndex = 1},
}};

const DeclaracionHoja kHoja130{
    .nombre = "Dbx130",
    .caption = "Tasa Promedio Fija",
    .lugar = {0, 0, 5400, 2460},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = true,
    .botones = {{"Ok", "Aceptar", {2040, 1500, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Label1",
             "Tasa Promedio Art. 18 Ley 19578 :",
             {240, 930, 3400, 255},
             false,
             false,
             vbLeftJustify,
             14},
            {"Label1", "%", {4640, 930, 300, 255}, false, false, vbLeftJustify, 8},
        },
};

// Shared top of the quotient row, so that its terms, signs and result stay aligned.
constexpr int kArriba = 1140;
// Several labels share a name and are told apart by the index at the end, with -1 for those
// without one. TVDbx118 addresses them by name and index, so changing either here means changing
// it there. The button reads "Aceptar" but has the cancel role, as the window has nothing to save.
const DeclaracionHoja kHoja118{
    .nombre = "Dbx118",
    .caption = "Tasa Promedio",
    .lugar = {0, 0, 6120, 3900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {2400, 2880, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {
            {"Frame3D1", "Cálculo Tasa Promedio", {120, 480, 4000, 255}, false, true, vbLeftJustify, 0},
            {"Label1", "Línea 22", {240, 840, 1800, 255}, false, true, vbCenter, 11},
            {"Label1", "Línea 21", {2280, 840, 1800, 255}, false, true, vbCenter, 13},
            {"Label1", "Tasa Prom.", {4320, 840, 1000, 255}, false, true, vbCenter, 14},
            {"Lin18", nullptr, {240, kArriba, 1800, 285}, false, false, vbRightJustify, -1, true},
            {"Label1", "/", {2070, kArriba, 180, 255}, false, false, vbCenter, 10},
            {"Lin17", nullptr, {2280, kArriba, 1800, 285}, false, false, vbRightJustify, -1, true},
            {"Label4", "=", {4110, kArriba, 180, 255}, false, false, vbCenter, 0},
            {"TasProm1", nullptr, {4320, kArriba, 1000, 285}, false, false, vbRightJustify, -1, true},
            {"Label1", "%", {5380, kArriba, 300, 255}, false, false, vbLeftJustify, 8},
            {"Label3", "¿ Línea 22 es 0 ?", {360, 1620, 2600, 255}, false, false, vbLeftJustify, 2},
            {"P1", nullptr, {3000, 1590, 600, 285}, false, false, vbCenter, -1, true},
            {"Label3", "¿ Línea 21 <= 10 UTA ?", {360, 1980, 2600, 255}, false, false, vbLeftJustify, 4},
            {"P2", nullptr, {3000, 1950, 600, 285}, false, false, vbCenter, -1, true},
            {"Label3", "Tasa Promedio", {360, 2340, 2600, 255}, false, true, vbLeftJustify, 0},
            {"TProm", nullptr, {3000, 2310, 1000, 285}, false, false, vbRightJustify, -1, true},
        },
};

}  // namespace worksheets::tasapromediodetail

namespace worksheets {

namespace tpd = tasapromediodetail;

Dbx130::Dbx130(QWidget* owner) : HojaCajas(tpd::kHoja130, tpd::kCajas130, owner) {}

// Sets both the box and the kept rate, so accepting without touching the box saves the rate that
// was loaded. A stored 12.34 is shown and kept as 12.3.
void Dbx130::cargar() {
    const double guardada = platform::basic::CDbl(TraerDetalle(QStringLiteral("CATASA09"), 25));
    Tasa()->setText(platform::basic::Format(guardada, u"0.0"));
    tasa_ = Redondear(guardada, 1);
}

// Leaving the box: both decimal marks read as the point, the absolute value with one decimal, which
// is the rate from then on.
bool Dbx130::salirCaja(int i) {
    // The text is normalised before it is read, so the kept number and the box agree.
    FormatearUnDecimal(*caja(i));
    tasa_ = Redondear(platform::basic::CDbl(caja(i)->Text()), 1);
    // Leaving is not refused for a rate that is too high; that check waits for ValidaDatos.
    return true;
}

// Gives the rate kept at load or when the box was last left, not the text being typed.
double Dbx130::tasa() const { return tasa_; }

bool Dbx130::ValidaDatos() {
    // The limit is strict and applies after rounding: 99.9 passes, while a typed 99.96 has become
    // 100.0 and is refused.
    if (tasa() < 100) return true;
    platform::Beep();
    mensaje(QStringLiteral("La Tasa Promedio debe ser menor que el 100%."), platform::vbInformation);
    return false;
}

bool Dbx130::grabar() {
    const double r = tasa();
    // Stored under the same code and line that cargar reads. If storing fails, the globals keep
    // their earlier values and the save is reported as failed.
    if (!GuardarDetalle(QStringLiteral("CATASA09"), 25, platform::basic::CStr(r), 1)) return false;
    gTasaPromedioFija = r;
    gResultadoTasaPromedio = 1;
    return true;
}

Dbx118::Dbx118(QWidget* owner) : Hoja(tpd::kHoja118, owner) {}

void Dbx118::TVDbx118() {
    const bool afectas = HayRentasAfectasGlobal();
    mostrarMonto(*etiqueta("Lin18"), gImpuestoTasaPromedio, Blanco::Delante);
    mostrarMonto(*etiqueta("Lin17"), gBaseTasaPromedio, Blanco::Delante);
    // One decimal for display, while the unrounded number goes with the caption as its value.
    const QString tasa = u' ' + platform::basic::Format(gTasaPromedio, u"0.0");
    etiqueta("TasProm1")->setCaption(tasa, gTasaPromedio);
    etiqueta("TProm")->setCaption(tasa, gTasaPromedio);
    etiqueta("P1")->setCaption(gImpuestoCeroTasaPromedio);
    etiqueta("P2")->setCaption(gBaseHasta10UtaTasaPromedio);
    // With affected income the declared layout is already right, so the rest is skipped.
    if (afectas) return;
    // Without affected income the rate is the tax of the updated wage income over that income, and the
    // two conditions do not apply.
    etiqueta("Label1", 11)->setCaption(QStringLiteral("Impuesto"));
    etiqueta("Label1", 13)->setCaption(QStringLiteral("Base"));
    // The first entry spells out std::pair to fix the element type for the braces after it. The
    // quotient row is not in the list, so the rate stays visible in TasProm1.
    for (const auto& [nombre, indice] :
         {std::pair{"Label3", 2}, {"P1", -1}, {"Label3", 4}, {"P2", -1}, {"Label3", 0}, {"TProm", -1}})
        etiqueta(nombre, indice)->setVisible(false);
    // Moves the button up from 2880 into the space of the hidden rows, and the window height drops
    // from 3900 to 2790 to match.
    boton(QStringLiteral("Cancel"))->setTop(1875);
    // The book button may be absent, hence the null check.
    if (LibroBtn) LibroBtn->setTop(1875);
    setHeight(2790);
}

}  // namespace worksheets
