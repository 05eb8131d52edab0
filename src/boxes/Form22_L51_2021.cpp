#include "boxes/Form22_L51_2021.h"

#include <QScrollBar>
#include <cmath>

#include "boxes/AyudasRecuadros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/RecuadrosCompartidos.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Control.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace form22_l51_detail {
using namespace boxes;
using enum TipoCaja;

// Containers: the window, the financial result, the adjustments, box 8, box 14, box 7 and box 13 (off),
// and the tab pages that carry only a title (1, 6 and 7).
enum Contenedor { kVentana, kResultado, kAjustes, kRec8, kRec14, kRec7, kRec13, kTab1, kTab6, kTab7 };

const DisenoRecuadro kDiseno{
    "IDPC contribuyentes  o entidades sin vínculo directo o indirecto con propietarios afectos a IGC o IA, "
    "según "
    "art. 14 G) LIR",
    11925,
    11535,
    60,
    7935,
    8055,
    435,
    8490,
    1845,
    10335,
    240,
    6.75,
    1635,
    9};

// Box 12 here; the shared rows of boxes 8 (in amount columns) and 14 and the boxes of the switched-off
// tabs follow (see tablaCajas). The boxes of the switched-off tabs are never loaded nor stored.
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column
const CajaRecuadro kCajasPropias[] = {
    {46, 1672, nullptr, 1672, Calculada, false, "Resultado financiero", "=", 4440, 240, 1, 0},
    {45, 1671, nullptr, 1671, Digitada, false, "Otros gastos deducidos de los ingresos brutos", "-", 4200,
     240, 1, 0},
    {44, 1670, nullptr, 1670, Digitada, false, "Gastos por impuesto renta e impuesto diferido", "-", 3960,
     240, 1, 0},
    {43, 1669, nullptr, 1669, Digitada, false,
     "Costos y gastos necesarios para producir las rentas de fuente extranjera", "-", 3720, 240, 1, 0},
    {42, 1142, nullptr, 1142, Digitada, false, "Gasto por indemnización o compensación a clientes o usuarios",
     "-", 3480, 240, 1, 0},
    {41, 1141, nullptr, 1141, Digitada, false, "Gastos por exigencias medio ambientales", "-", 3240, 240, 1,
     0},
    {40, 1668, nullptr, 1668, Digitada, false,
     "Gastos por inversión privada en Investigación y desarrollo no certificados por CORFO", "-", 3000, 240,
     1, 0},
    {39, 1667, nullptr, 1667, Digitada, false,
     "Gastos por inversión privada en investigación y desarrollo certificados por CORFO", "-", 2760, 240, 1,
     0},
    {38, 1666, nullptr, 1666, Digitada, false, "Otros gastos financieros", "-", 2520, 240, 1, 0},
    {37, 1665, nullptr, 1665, Digitada, false, "Gastos por donaciones", "-", 2280, 240, 1, 0},
    {36, 1664, nullptr, 1664, Digitada, false, "Intereses pagados o adeudados", "-", 2040, 240, 1, 0},
    {35, 1663, nullptr, 1663, Digitada, false, "Depreciación financiera del ejercicio", "-", 1800, 240, 1, 0},
    {34, 1140, nullptr, 1140, Digitada, false, "Arriendos", "-", 1560, 240, 1, 0},
    {33, 1662, nullptr, 1662, Digitada, false, "Remuneraciones", "-", 1320, 240, 1, 0},
    {32, 1661, nullptr, 1661, Digitada, false, "Costo directo de los bienes y servicios", "-", 1080, 240, 1,
     0},
    {31, 1660, nullptr, 1660, Digitada, false, "Otros ingresos percibidos o devengados", "+", 840, 240, 1, 0},
    {30, 1659, nullptr, 1659, Digitada, false, "Intereses percibidos o devengados", "+", 600, 240, 1, 0},
    {29, 1658, nullptr, 1658, Digitada, false, "Rentas de fuente extranjera", "+", 360, 240, 1, 0},
    {28, 1657, nullptr, 1657, Digitada, false, "Ingresos del giro percibidos o devengados", "+", 120, 240, 1,
     0},
    {163, 1672, nullptr, kSinCodigo, Calculada, false, "Resultado financiero", "=", 120, 240, 2, 0},
    {81, 1143, nullptr, 1143, Calculada, false, "Pérdida tributaria del ejercicio al 31 de diciembre", "=",
     8760, 240, 2, 0},
    {80, 1156, nullptr, 1156, Digitada, false,
     "Incremento por IDPC de los dividendos o retiros percibidos afectos a impuestos finales, que absorben "
     "la pérdida tributaria",
     "-", 8520, 240, 2, 0},
    {79, 1155, nullptr, 1155, Digitada, false,
     "Dividendos o retiros percibidos afectos a impuestos finales, que absorben la pérdida tributaria", "-",
     8280, 240, 2, 0},
    {78, 1690, nullptr, 1690, Calculada, false,
     "Renta líquida imponible afecta a IDPC (o pérdida tributaria antes de imputar dividendos o retiros "
     "percibidos) del ejercicio.",
     "=", 7800, 240, 2, 0},
    {77, 1157, nullptr, 1157, Digitada, false,
     "Base del IDPC voluntario según  art. 14 letra A) N°  6 LIR y art. 42° transitorio Ley N° 21.210", "-",
     7560, 240, 2, 0},
    {76, 1154, nullptr, 1154, Digitada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "-", 7320,
     240, 2, 0},
    {75, 1728, nullptr, 1728, Calculada, false,
     "Renta líquida imponible antes de rebaja por incentivo al ahorro (art. 14 letra E) LIR) y/o por pago de "
     "IDPC voluntario (art. 14 letra A) N°6 LIR y art. 42° transitorio Ley N° 21.210) o pérdida tributaria",
     "=", 7080, 240, 2, 0},
    {74, 1689, nullptr, 1689, Digitada, false, "Pérdidas de ejercicios anteriores (art. 31 N° 3 LIR)", "-",
     6840, 240, 2, 0},
    {73, 1688, nullptr, 1688, Digitada, false, "Ingresos no renta, generados (art. 17 LIR)", "-", 6600, 240,
     2, 0},
    {72, 1687, nullptr, 1687, Digitada, false, "Gastos aceptados por donaciones", "-", 6360, 240, 2, 0},
    {71, 1183, nullptr, 1183, Digitada, false,
     "Dividendos y/o utilidades sociales percibidas o devengadas (art. 33 N° 2 LIR), ingresos no renta", "-",
     6120, 240, 2, 0},
    {70, 1686, nullptr, 1686, Digitada, false,
     "Dividendos y/o utilidades sociales percibidos o devengados (art. 33 N° 2 LIR)", "-", 5880, 240, 2, 0},
    {69, 1685, nullptr, 1685, Digitada, false, "Rentas exentas IDPC (art. 33 N°2 LIR )", "-", 5640, 240, 2,
     0},
    {65, 1681, nullptr, 1681, Digitada, false, "Impuesto específico a la actividad minera", "-", 4680, 240, 2,
     0},
    {59, 1151, nullptr, 1151, Digitada, false, "Ingresos devengados por cambio de régimen", "+", 3240, 240, 2,
     0},
    {60, 1152, nullptr, 1152, Digitada, false, "Gastos adeudados por cambio de régimen", "-", 3480, 240, 2,
     0},
    {61, 1176, nullptr, 1176, Digitada, false,
     "Castigo de deudas incobrables, según art. 31 inc. 4° N° 4 LIR", "-", 3720, 240, 2, 0},
    {62, 1159, nullptr, 1159, Digitada, false,
     "Amortización de intangibles, art. 22° transitorio bis, inc. 4°, 5° y 6° Ley N° 21.210", "-", 3960, 240,
     2, 0},
    {63, 1679, nullptr, 1679, Digitada, false, "Depreciación tributaria del ejercicio", "-", 4200, 240, 2, 0},
    {66, 1682, nullptr, 1682, Digitada, false,
     "Gastos rechazados afectos a la tributación del art. 21 inc. 1°  LIR", "-", 4920, 240, 2, 0},
    {67, 1683, nullptr, 1683, Digitada, false,
     "Gastos rechazados afectos a la tributación del art. 21 inc. 3° LIR", "-", 5160, 240, 2, 0},
    {68, 1684, nullptr, 1684, Digitada, false, "Otras partidas", "-", 5400, 240, 2, 0},
    {58, 1149, nullptr, 1149, Digitada, false,
     "Intereses devengados por inversiones en bonos del art. 104 LIR", "+", 3000, 240, 2, 0},
    {57, 1148, nullptr, 1148, Digitada, false,
     "Proporcionalidad gastos imputados a ingresos no renta y/o rentas exentas", "+", 2760, 240, 2, 0},
    {56, 1147, nullptr, 1147, Digitada, false,
     "Costos y gastos asociados a  ingresos no renta (art. 17 LIR), generados", "+", 2520, 240, 2, 0},
    {55, 1150, nullptr, 1150, Calculada, false, "Ingreso diferido por cambio de régimen", "+", 2280, 240, 2,
     0},
    {54, 1678, nullptr, 1678, Digitada, false,
     "Gastos que se deben agregar a la RLI según el art. 33 N° 1 LIR", "+", 2040, 240, 2, 0},
    {53, 1677, nullptr, 1677, Digitada, false, "Gastos agregados por donaciones", "+", 1800, 240, 2, 0},
    {52, 1676, nullptr, 1676, Digitada, false, "Rentas tributables no reconocidas financieramente", "+", 1560,
     240, 2, 0},
    {51, 1175, nullptr, 1175, Digitada, false,
     "Estimación y/o castigos de deudas incobrables, según criterios financieros", "+", 1320, 240, 2, 0},
    {50, 1675, nullptr, 1675, Calculada, false, "Depreciación financiera del ejercicio", "+", 1080, 240, 2,
     0},
    {49, 1144, nullptr, 1144, Digitada, false,
     "Partidas del inciso primero no afectas al IU de tasa 40% y del inciso segundo del art. 21 LIR, "
     "reajustados",
     "+", 840, 240, 2, 0},
    {48, 1674, nullptr, 1674, Digitada, false, "Corrección monetaria saldo acreedor (art. 32 N° 2 LIR)", "+",
     600, 240, 2, 0},
    {47, 1673, nullptr, 1673, Digitada, false, "Corrección monetaria saldo deudor (art. 32 N° 1 LIR)", "-",
     360, 240, 2, 0},
    {64, 1680, nullptr, 1680, Digitada, false, "Gasto goodwill tributario del ejercicio", "-", 4440, 240, 2,
     0},
};

// The boxes of the switched-off tabs, after the shared rows of boxes 8 and 14.
const CajaRecuadro kCajasApagadas[] = {
    {0, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 300, 300, 5, 1200},
    {1, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 630, 300, 5, 1200},
    {2, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 960, 300, 5, 1200},
    {kRec8, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1290, 300, 5, 1200},
    {4, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1620, 300, 5, 1200},
    {5, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1950, 300, 5, 1200},
    {6, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2280, 300, 5, 1200},
    {7, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2610, 300, 5, 1200},
    {8, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2940, 300, 5, 1200},
    {9, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3270, 300, 5, 1200},
    {10, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3600, 300, 5, 1200},
    {11, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3930, 300, 5, 1200},
    {12, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 4260, 300, 5, 1200},
    {13, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 4590, 300, 5, 1200},
    {14, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 300, 300, 5, 6500},
    {15, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 630, 300, 5, 6500},
    {16, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 960, 300, 5, 6500},
    {17, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1290, 300, 5, 6500},
    {18, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1620, 300, 5, 6500},
    {19, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1950, 300, 5, 6500},
    {20, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2280, 300, 5, 6500},
    {21, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2610, 300, 5, 6500},
    {22, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2940, 300, 5, 6500},
    {23, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3270, 300, 5, 6500},
    {24, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3600, 300, 5, 6500},
    {25, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3930, 300, 5, 6500},
    {26, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 4260, 300, 5, 6500},
    {27, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 4590, 300, 5, 6500},
    {153, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 600, 300, 6, 0},
    {154, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 930, 300, 6, 0},
    {155, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1260, 300, 6, 0},
    {156, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1590, 300, 6, 0},
    {157, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 1920, 300, 6, 0},
    {158, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2250, 300, 6, 0},
    {159, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2580, 300, 6, 0},
    {160, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 2910, 300, 6, 0},
    {161, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3240, 300, 6, 0},
    {162, kSinCodigo, nullptr, kSinCodigo, Digitada, false, nullptr, nullptr, 3570, 300, 6, 0},
};

const RotuloRecuadro kRotulosAntes[] = {
    {kTab1, 90, 660, 11600, 300,
     "RECUADRO N° 12: BASE IMPONIBLE DE PRIMERA CATEGORIA RÉGIMEN DEL ARTÍCULO 14 LETRA A) LIR",
     kColorTitulo},
    {kAjustes, 60, 8040, 11100, 240, "IMPUTACIONES A LA PÉRDIDA TRIBUTARIA DEL EJERCICIO", kColorCodigo},
    {kRec8, 60, 120, 11100, 420,
     "RECUADRO N° 8:  INFORMACIÓN SOBRE DONACIONES Y CRÉDITOS O REBAJAS IMPUTABLES AL IDPC", kColorTitulo},
    {kRec14, 60, 120, 11400, 420,
     "RECUADRO Nº 14:  RAZONABILIDAD CAPITAL PROPIO TRIBUTARIO (ART. 14 LETRA A) LIR)", kColorTitulo},
    {kTab6, 90, 660, 11600, 420, "RECUADRO N° 15: REGISTRO DE RENTAS EMPRESARIALES Y MOVIMIENTO STUT",
     kColorTitulo},
    {kTab7, 90, 660, 11600, 420, "RECUADRO N° 16: REGISTRO SAC (SALDO ACUMULADOS DE CRÉDITO)", kColorTitulo},
};

const OpcionesRecuadro kOpciones{Colocacion::Centrada, Teclas::SoloDigitos, Salida::Protegida};

// The credit column of box 8, credit by credit (1 to 16): its box.
constexpr int kCajasCredito[16] = {111, 116, 119, 122, 125, 126, 127, 128,
                                   108, 107, 106, 103, 101, 99,  98,  97};

// Box 8's rows, in their shared order.
constexpr int kIndicesRecuadro8[] = {109, 110, 111, 112, 113, 116, 117, 118, 119, 120, 121, 122,
                                     123, 124, 125, 126, 127, 128, 108, 107, 106, 105, 104, 103,
                                     102, 101, 100, 99,  98,  97,  96,  82,  83,  84,  85,  86,
                                     87,  88,  89,  90,  91,  92,  93,  94,  95,  114, 115};
// This form's own order of box 8's rows, which is their tab order: the other donations and the
// refundable credit from the bottom up, the carried-over credits upwards, then the rows above them.
constexpr int kOrdenRecuadro8[] = {115, 114, 95,  94,  93,  92,  91,  90,  89,  88,  87,  86,
                                   85,  84,  83,  82,  96,  97,  98,  99,  100, 101, 102, 103,
                                   104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 116, 117,
                                   118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// The form's table: its own boxes around the rows it shares with the other regime forms.
std::span<const CajaRecuadro> tablaCajas() {
    static const std::vector<CajaRecuadro> tabla = unir<CajaRecuadro>(
        {kCajasPropias, ubicarFilas(filasRecuadro8(), kIndicesRecuadro8, kRec8, kOrdenRecuadro8),
         ubicarFilas(filasRecuadro14(), 129, kRec14), kCajasApagadas});
    return tabla;
}

// The form's labels, box 8's shared headings among them.
std::span<const RotuloRecuadro> tablaRotulos() {
    static const std::vector<RotuloRecuadro> rotulos =
        unir<RotuloRecuadro>({kRotulosAntes, rotulosRecuadro8(kRec8)});
    return rotulos;
}

}  // namespace form22_l51_detail

namespace boxes {

namespace fld = form22_l51_detail;
namespace forms = platform::forms;

Form22_L51_2021::Form22_L51_2021(QWidget* owner)
    : FormularioRecuadro(owner, fld::tablaCajas(), fld::kDiseno, fld::kOpciones, fld::tablaRotulos(), false) {
    setObjectName(QStringLiteral("Form22_L51_2021"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SSTab1 = new forms::TabbedDialog(this, 8);
    SSTab1->Move(30, 30, 11865, 11415);
    SSTab1->setTabsPerRow(4);
    const char* titulos[8] = {"Rec. 7: Control ingreso Diferido", "Recuadro 12: Base Imponible",
                              "Consumo de créditos IDPC",         "Rec. 8: Donaciones y créditos",
                              "Rec.14: Razonabilidad CPT",        "Recuadro 13: RAI",
                              "Recuadro 15: RRE y STUT",          "Recuadro 16: SAC"};
    for (int i = 0; i < 8; ++i) SSTab1->setTabCaption(i, QString::fromUtf8(titulos[i]));
    SSTabResultado = new forms::TabbedDialog(SSTab1->page(1), 2);
    SSTabResultado->Move(30, 990, 11625, 10365);
    SSTabResultado->setTabsPerRow(2);
    SSTabResultado->setTabCaption(0, QStringLiteral("RESULTADO FINANCIERO"));
    SSTabResultado->setTabCaption(1, QStringLiteral("AJUSTES AL RESULTADO FINANCIERO"));
    FrameResultadoFinanciero = marcoRecuadro(SSTabResultado->page(0), 60, 330, 11535, 9975);
    FrmRecuadro12 = marcoRecuadro(SSTabResultado->page(1), 60, 330, 11265, 9975);
    FrmRecuadro8 = marcoRecuadro(SSTab1->page(3), 60, 630, 11265, 11025);
    FrameRe14 = marcoRecuadro(SSTab1->page(4), 60, 660, 11595, 10755);
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 30, 630, 11655, 10635);
    FrameRecuadro13 = marcoRecuadro(SSTab1->page(5), 60, 630, 11595, 10305);
    QWidget* const contenedores[] = {
        this,         FrameResultadoFinanciero, FrmRecuadro12,   FrmRecuadro8,    FrameRe14,
        FrmRecuadro7, FrameRecuadro13,          SSTab1->page(1), SSTab1->page(6), SSTab1->page(7)};
    construir(contenedores);
    FrameCredIDPC_ = new FrameCredIDPC(SSTab1->page(2), kGrilla14G, 200);
    FrameCredIDPC_->Move(0, 660, 11655, 10995);
    // The grid's own cells: no key filter; a change recomputes its row, as does leaving a cell.
    FrameCredIDPC_->Text1.KeyPress = [](int, int&) {};
    FrameCredIDPC_->Text1.Change = [this](int i) { Text1_Change(i); };
    FrameCredIDPC_->Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setGeometry(forms::toPixels(11340), 0, forms::toPixels(285), forms::toPixels(9195));
    VScroll1->hide();
    QObject::connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    SSTab1->Click = [this](int previo) { SSTab1_Click(previo); };
    SSTabResultado->Click = [this](int previo) { SSTabResultado_Click(previo); };
}

void Form22_L51_2021::restaurarPropio() {
    for (int i = 0; i < 8; ++i) SSTab1->setTabEnabled(i, true);
    SSTab1->setTab(0);
    SSTabResultado->setTab(0);
    VScroll1->hide();
    FrmRecuadro12->Move(60, 330);
    FrmRecuadro8->Move(60, 630);
    FrameCredIDPC_->olvidarCarga();
}

// The tabs the regime does not use cannot be chosen; the form opens on box 12's financial result.
void Form22_L51_2021::antesDeCargar() {
    for (const int t : {0, 5, 6, 7}) SSTab1->setTabEnabled(t, false);
    SSTab1->setTab(1);
    SSTabResultado->setTab(0);
    VScroll1->hide();
}

void Form22_L51_2021::cargar() {
    FormularioRecuadro::cargar();
    TVDbx268();
}

void Form22_L51_2021::TVDbx268() { FrameCredIDPC_->TVDbx268(); }
bool Form22_L51_2021::GrDbx268() { return FrameCredIDPC_->GrDbx268(); }
void Form22_L51_2021::CalcCreditosIDPC() { FrameCredIDPC_->CalcCreditosIDPC(); }

void Form22_L51_2021::calcular() {
    CalcTotalREc12();
    CalR8Donaciones();
    CalRec14CPT();
}

void Form22_L51_2021::alCerrar() {
    // A grid cell being edited is left first, as a box is.
    if (const int i = FrameCredIDPC_->cajaEditada(ActiveControl()); i >= 0) Text1_LostFocus(i);
    enTransaccion([this] {
        CalcTotalREc12();
        CalcCreditosIDPC();
        GrDbx268();
        CalR8Donaciones();
        CalRec14CPT();
    });
    FrameCredIDPC_->olvidarCarga();
}

void Form22_L51_2021::CalcTotalREc12() {
    const auto v = [this](int i) { return valor(i); };
    const auto codigo = [](double c) { return ValorMonto(TraerCodigo(c)); };
    mostrar(46, (v(28) + v(29) + v(30) + v(31)) - (v(32) + v(33) + v(34) + v(35) + v(36) + v(37) + v(38) +
                                                   v(39) + v(40) + v(41) + v(42) + v(43) + v(44) + v(45)));
    // Shows 1672 as stored by the previous computation.
    mostrar(163, codigo(1672));
    mostrar(50, v(35));
    mostrar(55, codigo(1369) + codigo(1185) + codigo(1362) + codigo(1184) + codigo(1012) + codigo(1011));
    mostrar(75, v(46) +
                    (v(48) + v(49) + v(50) + v(51) + v(52) + v(53) + v(54) + v(55) + v(56) + v(57) + v(58) +
                     v(59)) -
                    (v(47) + v(60) + v(61) + v(62) + v(63) + v(64) + v(65) + v(66) + v(67) + v(68) + v(69) +
                     v(70) + v(71) + v(72) + v(73) + v(74)));
    mostrar(78, v(75) - v(76) - v(77));
    mostrar(81, std::fabs(MinimoDeDos(0, v(79) + v(78) + v(80))));
    for (const int i : {46, 50, 55, 75, 78, 81}) guardarCaja(i);
}

void Form22_L51_2021::CalR8Donaciones() {
    for (int n = 1; n <= 16; ++n)
        mostrar(fld::kCajasCredito[n - 1],
                ValorMonto(TraerDetalle(QStringLiteral("CIDPCCredUtl") + QString::number(n), 8)));
    mostrar(83, MaximoDeDos(0, valor(96) - valor(82)));
    mostrar(115, MaximoDeDos(0, valor(95) - valor(114)));
    for (const int i : fld::kCajasCredito) guardarCaja(i);
}

void Form22_L51_2021::CalRec14CPT() {
    const auto v = [this](int i) { return valor(i); };
    const auto codigo = [](double c) { return ValorMonto(TraerCodigo(c)); };
    mostrar(134, MaximoDeDos(0, codigo(1690)));
    mostrar(135, std::fabs(codigo(1143)));
    mostrar(136, codigo(1689));
    mostrar(140, codigo(1155));
    mostrar(145, codigo(1150));
    mostrar(147, codigo(1154));
    mostrar(148, codigo(1157));
    const double d =
        (v(129) + v(131) + v(132) + v(134) + v(136) + v(137) + v(139) + v(143) + v(147) + v(148) + v(149)) -
        (v(130) + v(133) + v(135) + v(138) + v(140) + v(141) + v(142) + v(144) + v(145) + v(146) + v(150));
    mostrar(151, MaximoDeDos(0, d));
    mostrar(152, std::fabs(MinimoDeDos(0, d)));
    for (const int i : {131, 134, 135, 140, 142, 145, 147, 148, 151, 152}) guardarCaja(i);
}

void Form22_L51_2021::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // A selection made while the form loads saves nothing: the grid holds no loaded values yet.
    if (cargando()) return;
    if (SSTab1->Tab() == 1) SSTabResultado->setTab(0);
    if (SSTab1->Tab() == 3)
        TvdDiseño(3);
    else
        VScroll1->hide();
    enTransaccion([this] {
        if (SSTab1->Tab() == 2)
            TVDbx268();
        else
            GrDbx268();
        if (SSTab1->Tab() == 4) {
            CalRec14CPT();
            mostrar(135, ValorMonto(TraerCodigo(1695)));
        }
        if (SSTab1->Tab() == 3) CalR8Donaciones();
    });
}

void Form22_L51_2021::SSTabResultado_Click(int PreviousTab) {
    (void)PreviousTab;
    if (cargando()) return;
    if (SSTabResultado->Tab() == 1)
        TvdDiseño(1);
    else
        VScroll1->hide();
}

void Form22_L51_2021::TvdDiseño(int tab) {
    FrameActivo = tab == 1 ? FrmRecuadro12 : FrmRecuadro8;
    mostrarDesplazamiento(*VScroll1, *FrameActivo, tab == 1 ? 330 : 630, tab == 1 ? 990 : 30);
}

void Form22_L51_2021::VScroll1_Change() {
    if (FrameActivo) desplazar(*VScroll1, *FrameActivo, 330);
}

void Form22_L51_2021::Text1_Change(int Index) {
    FrameCredIDPC_->grilla().setText(Index, FrameCredIDPC_->Text1(Index).Text());
    if (((Index >= 10 && Index <= 15) || (Index >= 40 && Index <= 55)) &&
        !FrameCredIDPC_->Text1(Index).Text().isEmpty())
        FrameCredIDPC_->Calc(Index);
}

void Form22_L51_2021::Text1_LostFocus(int Index) {
    if (Index == 17 || Index == 18 || Index == 19 || Index == 37 || Index == 38 || Index == 39)
        FrameCredIDPC_->CalcCreditosIDPC();
    FrameCredIDPC_->Calc(Index);
    forms::TextBox& t = FrameCredIDPC_->Text1(Index);
    if (!t.Text().trimmed().isEmpty())
        if (const auto v = platform::basic::readRegionalNumber(t.Text())) t.setText(montoTexto(*v));
}

}  // namespace boxes
