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

ControlesDecision ponerDecision(Frame* marco) {
    ControlesDecision c;
    ponerEtiqueta(marco, {nullptr, "Decisión Tributación Mayor Valor", {240, 4830, 3120, 255}, false, true});
    // A list that takes no typed text.
    c.CmbDTMV = new ComboBox(marco, ComboBox::DropdownList);
    c.CmbDTMV->setObjectName(QStringLiteral("CmbDTMV"));
    c.CmbDTMV->Move(3480, 4800, 2700, 315);
    c.CmbDTMV->setPlaceholderText(QStringLiteral("Seleccione"));
    c.LblMsg = ponerEtiqueta(marco, {"LblMsg",
                                     "El cliente que sea contribuyente de IGC, deberá hacer el cálculo según las "
                                     "instrucciones de la L24",
                                     {240, 5280, 9000, 255}});
    c.LblMsg->setVisible(false);
    c.CmbDTMV->Click = [c] { c.LblMsg->setVisible(c.CmbDTMV->ListIndex() == 1); };
    ponerEtiqueta(marco, {nullptr, "TOPE INR 10 UTA", {9600, 4830, 2400, 255}, false, true});
    ponerEtiqueta(marco, {nullptr, "APLICA INR 10 UTA", {9600, 5190, 2400, 255}, false, true});
    c.tope = ponerEtiqueta(marco, {"Label1", "", {12120, 4800, 1800, 285}, false, true, vbRightJustify, 3, true});
    c.aplica = ponerEtiqueta(marco, {"Label1", "", {12120, 5160, 1800, 285}, false, true, vbRightJustify, 4, true});
    return c;
}

void cargarDecision(const ControlesDecision& c) {
    c.tope->setCaption(textoMonto(topeDiezUta()));
    llenarLista(*c.CmbDTMV, itemsDecision(gImpuestoAdicional));
    const int i = detalleOCero("DECISIONTRIB", 4) != 0 ? 1 : 0;
    c.CmbDTMV->setListIndex(std::min(i, c.CmbDTMV->ListCount() - 1));
    c.LblMsg->setVisible(c.CmbDTMV->ListIndex() == 1);
}

bool guardarDecision(const ControlesDecision& c) {
    const int i = c.CmbDTMV->ListIndex();
    if (i < 0) return true;
    return GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QString::number(c.CmbDTMV->ItemData(i)), 1);
}

void marcarDiezUta(const ControlesDecision& c, const Label& totalMayorValor) {
    const bool aplica = ValorMonto(totalMayorValor.Caption()) <= ValorMonto(c.tope->Caption());
    c.aplica->setCaption(aplica ? QStringLiteral("SI") : QStringLiteral("NO"));
}

QString rotuloReliquidacion() {
    return QString::fromUtf8("Parte proporcional por M.V. acogido a la Reliquidación de IGC que corresponde al AT") +
           QString::number(gAnioTributario);
}

DeclaracionHoja declararHojaVentas(const char* nombre) {
    return {
        .nombre = nombre,
        .caption = "Rentas de capitales mobiliarios, mayor valor en rescate de cuotas de Fondos Mutuos y "
                   "Enajenación de acciones y derechos sociales.",
        .lugar = {0, 0, 17100, 8340},
        .colocacion = Colocacion::Centra,
        .botones = {{"Aceptar", "Aceptar", {15360, 7500, 1215, 375}, RolBoton::AceptarGuarda}},
    };
}

HojaVentas::HojaVentas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner,
                       const std::vector<const char*>& pestanas, TipoColumna montos, int pestanaCompensacion)
    : HojaGrillasVisibles(hoja, cajas, owner) {
    SSTab1 = poner<TabStrip>("SSTab1", {120, 120, 16740, 7260});
    tabs = std::make_unique<Pestanas>(*SSTab1);
    marcos = tabs->agregarMarcos(pestanas, {120, 420, 16500, 6720});
    marcos[0]->setCaption(QString::fromUtf8(
        "Ingresos de Enajenaciones establecidas en las letras a), c) y d) del art 17 n°8 LIR"));
    agregarGrilla(grillaVentas(montos), {9}, marcos[0]);
    agregarGrilla(grillaCompensacion(), {}, marcos[size_t(pestanaCompensacion)]);
    // The compensation grid under the system's names, beside the sales grid.
    compensacion().GrPartic->setObjectName(QStringLiteral("Grilla"));
    if (compensacion().GrParticTit) compensacion().GrParticTit->setObjectName(QStringLiteral("GrillaTit"));
    compensacion().nombrarTotales(QStringLiteral("Total2"));
    decision = ponerDecision(marcos[0]);
    CmbDTMV = decision.CmbDTMV;
    LblMsg = decision.LblMsg;
    label1_[3] = decision.tope;
    label1_[4] = decision.aplica;
    tabs->AlCambiar = [this](int) { cambiarPestana(); };
}

void HojaVentas::Calc() {
    if (cantidadGrillas() > 0 && !ventas().Total.empty()) marcarDiezUta(decision, *ventas().Total[0]);
}

void HojaVentas::CargaGrilla2() { worksheets::CargaGrilla2(compensacion()); }

void HojaVentas::trasAceptarCaja(int, int, double) { Calc2(); }

std::vector<std::pair<QString, long>> HojaVentas::itemsLista(const Grilla& g, int col) const {
    return &g == &ventas() ? itemsListaVentas(col) : std::vector<std::pair<QString, long>>{};
}

}  // namespace worksheets
