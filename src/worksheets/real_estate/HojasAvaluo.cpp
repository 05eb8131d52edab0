/*
 * Two small dialogs that hand their answer back through `resultado`, and a helper that puts one of
 * those answers into a grid. Dbx091 multiplies a typed valuation by a fixed factor and returns the
 * amount shown; Dbx094 asks a yes/no question and returns a number. actualizarAvaluoFila opens
 * Dbx091 for the current row and writes its amount only when the dialog was accepted.
 */
#include "worksheets/real_estate/HojasAvaluo.h"

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::avaluodetail {

// A historic amount of 10,000,000 becomes 10,180,000.
constexpr double kFactorActualizacion = 1.018;

// The order is fixed by use: Calc reads the historic amount as box 0 and the factor as box 1.
const DeclaracionCajas kCajasDbx091{{
    {"Hist", -1, {3000, 960, 1700, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 0, true, nullptr,
     Teclado::Monto},
    // Written by the computation, which reads the number it holds.
    {"Factor", -1, {3000, 1320, 1700, 285}, TipoCaja::Tasa, Destino::Ninguno, 0, nullptr, 0, 1},
}};

const DeclaracionHoja kHojaDbx091{
    .nombre = "Dbx091",
    .caption = "Actualización de Avalúo",
    .lugar = {0, 0, 5400, 3300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaOReverso,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2640, 2400, 1215, 375}, RolBoton::AceptarCierra, true},
                {"Cancel", "Cancelar", {3960, 2400, 1215, 375}, RolBoton::Cancelar, true},
                botonCalculadora({4740, 945, 330, 315})},
    .etiquetas =
        {
            {"Label13", "Fecha Avalúo : ", {120, 600, 2760, 255}, false, false, platform::forms::vbLeftJustify, 2},
            {"Label13", nullptr, {3000, 600, 1700, 255}, false, false, platform::forms::vbRightJustify, 0},
            {"Label13", "Monto Histórico Avalúo :", {120, 990, 2760, 255}, false, false, platform::forms::vbLeftJustify, 1},
            {"Label13", "Factor de Actualización:", {120, 1350, 2760, 255}, false, false, platform::forms::vbLeftJustify, 5},
            {"Label13", "Monto Actualizado Avalúo :", {120, 1710, 2760, 255}, false, true, platform::forms::vbLeftJustify, 3},
            figura("Act", {3000, 1680, 1700, 285}),
        },
};

// Both buttons close the window as accepted, so acceptance alone does not tell Yes from No; the
// opener has to look at gRespuestaGrupoBienes.
const DeclaracionHoja kHojaDbx094{
    .nombre = "Dbx094",
    .caption = "Bienes Raíces",
    .lugar = {0, 0, 6600, 3120},
    .colocacion = Colocacion::CentrarModo2,
    .libro = Libro::Deshabilitado,
    .botones = {{"YES", "Sí", {3780, 2160, 1215, 375}, RolBoton::AceptarCierra},
                {"NO", "No", {5100, 2160, 1215, 375}, RolBoton::AceptarCierra}},
    .etiquetas =
        {
            {"Label1",
             "El Total de los Arriendos de tipo No Agrícola es inferior o igual al 11% del Total de su Avalúo.",
             {240, 600, 6120, 600}, true, false, platform::forms::vbLeftJustify, 0},
            {"Label1", "¿ Desea declarar este grupo de Bienes Raices como renta presunta en la línea 4 ?",
             {240, 1320, 6120, 600}, true, true, platform::forms::vbLeftJustify, 1},
        },
};

}  // namespace worksheets::avaluodetail

namespace worksheets {

namespace av = avaluodetail;

Dbx091::Dbx091(QWidget* owner) : HojaCajas(av::kHojaDbx091, av::kCajasDbx091, owner) {
    // The factor is shown for information: Calc writes it again each time it runs, so a typed
    // value would not last.
    Factor()->setLocked(true);
    Calculadora = declarado<BtnZKchicos>("Calculadora");
}

void Dbx091::alPulsar(const QString& nombre, int) {
    // Other buttons need nothing here. The inner block below destroys the calculator window before
    // the box is processed.
    if (nombre != u"Calculadora") return;
    {
        Calcul calc(this);
        calc.Show(platform::forms::vbModal);
    }
    // Handles the amount as if the user had just left box 0, since a value put there by the
    // calculator involves no such leave.
    salirCaja(0);
}

platform::forms::Label* Dbx091::AvaluoActualizado() const { return etiqueta("Act"); }

void Dbx091::cargar() {
    // Fills the caption declared as null; with gAnioComercial 2023 it reads 31-12-2023.
    etiqueta("Label13", 0)->setCaption(QStringLiteral("31-12-") + QString::number(gAnioComercial));
    Calc();
}

// The reminder comes over the window the user already sees.
void Dbx091::alPrimerPintado() {
    platform::Beep();
    mensaje(QStringLiteral("Verifique si a su propiedad le afecta el reavalúo."), platform::vbInformation);
}

// The updated amount is the one shown: whole pesos.
void Dbx091::Calc() {
    // The factor must be in its box before the product is taken, because the next line reads it
    // from there. For 1,234,567 the product is 1,256,789.206 and 1,256,789 is shown; the result is
    // read back from the label, so the opener receives that whole amount.
    escribir(1, av::kFactorActualizacion);
    mostrarMonto(*AvaluoActualizado(), valor(1) * valor(0));
    resultado.gAvaluoActualizado = montoDe(*AvaluoActualizado());
}

Dbx094::Dbx094(QWidget* owner) : Hoja(av::kHojaDbx094, owner) {}

// The answer is set, then the button's role closes the window accepted.
void Dbx094::alPulsarRol(const QString& nombre) {
    // YES gives 6 and the other button 7.
    resultado.gRespuestaGrupoBienes = nombre == u"YES" ? 6 : 7;
    pulsar(nombre);
}

bool actualizarAvaluoFila(Hoja& hoja, Grilla& grilla, int col) {
    const int fila = grilla.GrPartic->Row();
    // Accepts only filled rows: with the entry row at 4, rows 1 to 3 pass, while the header and
    // the entry row get a beep and false.
    if (fila < 1 || fila >= grilla.filaEntrada()) {
        platform::Beep();
        return false;
    }
    const auto r = abrirHoja<ResultadoDbx091>(QStringLiteral("Dbx091"), &hoja);
    // A cancelled dialog leaves the cell as it was, and true is returned only once the amount has
    // been written.
    if (!r.aceptado) return false;
    grilla.ponerMonto(fila, col, r.gAvaluoActualizado);
    return true;
}

}  // namespace worksheets
