/*
 * Builds what the sales worksheets have in common: the window declaration, the sales and
 * compensation grids, and the tax-basis decision with its 10 UTA mark. The control names and
 * indexes in the declaration are the ones the constructor looks up, so both must change together.
 * cargarDecision writes the limit into a label, and marcarDiezUta reads it back from there when
 * Calc runs. An accepted box leads to the derived worksheet's Calc2.
 */
#include "worksheets/share_sales/HojaVentas.h"

#include <algorithm>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/GrillaCompensacion.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"

namespace worksheets {

using namespace platform::forms;

// The list is filled before the choice because its length limits the index: with the additional
// tax it has one item, so a stored 1 becomes min(1, 0) = 0 and the notice stays hidden.
void cargarDecision(const ControlesDecision& c) {
    mostrarMonto(*c.tope, topeDiezUta(), Blanco::Ninguno);
    llenarLista(*c.CmbDTMV, itemsDecision(gImpuestoAdicional));
    const int i = detalleOCero("DECISIONTRIB", 4) != 0 ? 1 : 0;
    c.CmbDTMV->setListIndex(std::min(i, c.CmbDTMV->ListCount() - 1));
    c.LblMsg->setVisible(c.CmbDTMV->ListIndex() == 1);
}

// Having no choice returns true, so a caller does not take it for a failed save. The item's data
// goes to detail 4, the one cargarDecision reads.
bool guardarDecision(const ControlesDecision& c) {
    const int i = c.CmbDTMV->ListIndex();
    if (i < 0) return true;
    return GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QString::number(c.CmbDTMV->ItemData(i)), 1);
}

// Both amounts are read from the labels, so the limit must have been shown first. A total equal to
// the limit still gives "SI".
void marcarDiezUta(const ControlesDecision& c, const Label& totalMayorValor) {
    const bool aplica = montoDe(totalMayorValor) <= montoDe(*c.tope);
    c.aplica->setCaption(aplica ? QStringLiteral("SI") : QStringLiteral("NO"));
}

QString rotuloReliquidacion() {
    return QString::fromUtf8("Parte proporcional por M.V. acogido a la Reliquidación de IGC que corresponde al AT") +
           QString::number(gAnioTributario);
}

DeclaracionHoja declararHojaVentas(const char* nombre, const std::vector<Pestana>& pestanas,
                                   const std::vector<Etiqueta>& etiquetas) {
    DeclaracionHoja d{
        .nombre = nombre,
        .caption =
            "Rentas de capitales mobiliarios, mayor valor en rescate de cuotas de Fondos Mutuos y "
            "Enajenación de acciones y derechos sociales.",
        .lugar = {0, 0, 17100, 8340},
        .colocacion = Colocacion::Centra,
        .botones = {{"Aceptar", "Aceptar", {15360, 7500, 1215, 375}, RolBoton::AceptarGuarda}},
        // The decision, on the first tab under the sales grid.
        .etiquetas =
            {
                {.caption = "Decisión Tributación Mayor Valor",
                 .lugar = {240, 4830, 3120, 255},
                 .negrita = true,
                 .marco = 1},
                {.nombre = "LblMsg",
                 .caption = "El cliente que sea contribuyente de IGC, deberá hacer el cálculo según las "
                            "instrucciones de la L24",
                 .lugar = {240, 5280, 9000, 255},
                 .marco = 1,
                 .visible = false},
                {.caption = "TOPE INR 10 UTA", .lugar = {9600, 4830, 2400, 255}, .negrita = true, .marco = 1},
                {.caption = "APLICA INR 10 UTA",
                 .lugar = {9600, 5190, 2400, 255},
                 .negrita = true,
                 .marco = 1},
                {.nombre = "Label1",
                 .lugar = {12120, 4800, 1800, 285},
                 .negrita = true,
                 .alineacion = vbRightJustify,
                 .indice = 3,
                 .borde = true,
                 .marco = 1},
                {.nombre = "Label1",
                 .lugar = {12120, 5160, 1800, 285},
                 .negrita = true,
                 .alineacion = vbRightJustify,
                 .indice = 4,
                 .borde = true,
                 .marco = 1},
            },
        // A list that takes no typed text.
        .elecciones = {{.nombre = "CmbDTMV",
                        .tipo = TipoEleccion::ComboFijo,
                        .lugar = {3480, 4800, 2700, 315},
                        .caption = "Seleccione",
                        .marco = 1}},
        .pestanas = {{.nombre = "SSTab1",
                      .lugar = {120, 120, 16740, 7260},
                      .pestanas = pestanas,
                      .lugarMarcos = {120, 420, 16500, 6720}}},
    };
    DeclaracionPestanas& tabs = d.pestanas.front();
    // A frame caption supplied by the caller is kept; the default only fills a missing one.
    if (!tabs.pestanas.empty() && !tabs.pestanas.front().captionMarco)
        tabs.pestanas.front().captionMarco =
            "Ingresos de Enajenaciones establecidas en las letras a), c) y d) del art 17 n°8 LIR";
    d.etiquetas.insert(d.etiquetas.end(), etiquetas.begin(), etiquetas.end());
    return d;
}

// The order of the two agregarGrilla calls fixes the grid numbers: ventas() is grilla(0) and
// compensacion() is grilla(1). Tabs count from 0 and frames from 1, so a compensation on tab 2
// lies on frame 3.
HojaVentas::HojaVentas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner,
                       TipoColumna montos, int pestanaCompensacion)
    : HojaGrillasVisibles(hoja, cajas, owner) {
    agregarGrilla(grillaVentas(montos), {9}, marco(1));
    agregarGrilla(grillaCompensacion(), {}, marco(pestanaCompensacion + 1));
    // The compensation grid under the system's names, beside the sales grid.
    compensacion().GrPartic->setObjectName(QStringLiteral("Grilla"));
    if (compensacion().GrParticTit) compensacion().GrParticTit->setObjectName(QStringLiteral("GrillaTit"));
    compensacion().nombrarTotales(QStringLiteral("Total2"));
    // The values follow the field order of ControlesDecision. Swapping the last two would write
    // the mark over the limit it is compared with.
    decision = {declarado<ComboBox>("CmbDTMV"), etiqueta("LblMsg"), Label1(3), Label1(4)};
    CmbDTMV = decision.CmbDTMV;
    LblMsg = decision.LblMsg;
}

void HojaVentas::alPulsar(const QString& nombre, int) {
    if (nombre == QLatin1String("CmbDTMV")) LblMsg->setVisible(CmbDTMV->ListIndex() == 1);
}

void HojaVentas::alCambiarPestana(const QString&, int) { cambiarPestana(); }

// Does nothing until the sales grid and its first total exist, because that total is what the
// limit is compared with.
void HojaVentas::Calc() {
    if (cantidadGrillas() > 0 && !ventas().Total.empty()) marcarDiezUta(decision, *ventas().Total[0]);
}

// The qualified name is needed: inside the class, CargaGrilla2 alone finds this member, which
// takes no argument.
void HojaVentas::CargaGrilla2() { worksheets::CargaGrilla2(compensacion()); }

void HojaVentas::trasAceptarCaja(int, int, double) { Calc2(); }

// With 300 in Text1(0) and 200 in Text1(1), Text1(2) gets 500, even while it has the focus. Every
// box from 0 to ultima must exist.
void HojaVentas::totalizarCajas(int ultima, std::initializer_list<int> textos) {
    const auto caja = [this](int i) { return cajaDe("Text1", i); };
    ponerMonto(caja(2), montoCaja(caja(0)) + montoCaja(caja(1)));
    for (int i = 0; i <= ultima; ++i) {
        TextBox* t = caja(i);
        // Rewriting the focused box would disturb what is being typed, and box 2 was already
        // written above.
        if (i == 2 || t->hasFocus() || std::find(textos.begin(), textos.end(), i) != textos.end()) continue;
        ponerMonto(t, montoCaja(t));
    }
}

// The grid is recognised by its address, so the compensation grid gets no list items for any
// column.
std::vector<std::pair<QString, long>> HojaVentas::itemsLista(const Grilla& g, int col) const {
    return &g == &ventas() ? itemsListaVentas(col) : std::vector<std::pair<QString, long>>{};
}

}  // namespace worksheets
