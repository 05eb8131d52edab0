#include "boxes/Form22_Recuadros14D_2021.h"

#include <QScrollBar>
#include <cmath>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "engine/CodigosRecuadros.h"
#include "engine/Recuadros7y23.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace form22_rec14d_detail {
using namespace boxes;
using enum TipoCaja;

// Containers: the window and the frames of boxes 7, 22 and 23.
enum Contenedor { kVentana, kRec7, kRec22, kRec23 };

const DisenoRecuadro kDiseno{
    "Recuadros 14D8", 11745, 10995, 120, 8520, 8640, 420, 9060, 1845, 10890, 285, 7.5, 1410, 8.25};

// Box 7's amount columns: the left of each code label (the box follows it).
constexpr int kCol1 = 3375, kCol2 = 5190, kCol3 = 7020, kCol4 = 8850;

// Box 7's boxes row by row, box 22 in index order and 1819, box 23 from the bottom row up: the order
// the boxes are made in; Tab goes down the screen whatever it is (the frame's reading order), the
// question's buttons before box 23.
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column
const CajaRecuadro kCajas[] = {
    {0, 1008, nullptr, 1008, Digitada, false,
     "Saldo de ingreso diferido pendiente de tributación correspondiente a lo dispuesto en el ex art. 14 ter "
     "letra A N° 2 LIR y en el art. 3° transitorio de la Ley N° 20.780",
     "+", 1650, 765, kRec7, kCol1},
    {1, 1009, nullptr, 1009, Digitada, false, nullptr, nullptr, 1650, 765, kRec7, kCol2},
    {2, 1010, nullptr, 1010, Digitada, false, nullptr, nullptr, 1650, 765, kRec7, kCol3},
    {3, 1356, nullptr, 1356, Digitada, false, nullptr, nullptr, 1650, 765, kRec7, kCol4},
    {4, 1011, nullptr, 1011, Digitada, false, "Ingreso  diferido a  imputar  en  el ejercicio ", "-", 2385,
     465, kRec7, kCol1},
    {5, 1012, nullptr, 1012, Digitada, false, nullptr, nullptr, 2385, 465, kRec7, kCol2},
    {6, 1013, nullptr, 1013, Digitada, false, nullptr, nullptr, 2385, 465, kRec7, kCol3},
    {7, 1357, nullptr, 1357, Digitada, false, nullptr, nullptr, 2385, 465, kRec7, kCol4},
    {8, 1358, nullptr, 1358, Digitada, false,
     "Saldo de ingreso diferido pendiente de tributación de acuerdo al art 14 letra D) N°8, letra (d) de la "
     "LIR, artículo 40° transitorio  de la Ley N° 21.210 y Circular N° 62 de 2020.",
     "+", 2820, 825, kRec7, kCol1},
    {9, 1359, nullptr, 1359, Digitada, false, nullptr, nullptr, 2820, 825, kRec7, kCol2},
    {10, 1360, nullptr, 1360, Digitada, false, nullptr, nullptr, 2820, 825, kRec7, kCol3},
    {11, 1361, nullptr, 1361, Digitada, false, nullptr, nullptr, 2820, 825, kRec7, kCol4},
    {12, 1184, nullptr, 1184, Digitada, false, "Ingreso  diferido a  imputar  en  el ejercicio ", "-", 3630,
     435, kRec7, kCol1},
    {13, 1362, nullptr, 1362, Digitada, false, nullptr, nullptr, 3630, 435, kRec7, kCol2},
    {14, 1363, nullptr, 1363, Digitada, false, nullptr, nullptr, 3630, 435, kRec7, kCol3},
    {15, 1364, nullptr, 1364, Digitada, false, nullptr, nullptr, 3630, 435, kRec7, kCol4},
    {16, 1365, nullptr, 1365, Digitada, false,
     "Saldo de ingreso diferido pendiente de tributación de acuerdo al art. 15° transitorio de la Ley N° "
     "21.210",
     "+", 4050, 495, kRec7, kCol1},
    {17, 1366, nullptr, 1366, Digitada, false, nullptr, nullptr, 4050, 495, kRec7, kCol2},
    {18, 1367, nullptr, 1367, Digitada, false, nullptr, nullptr, 4050, 495, kRec7, kCol3},
    {20, 1185, nullptr, 1185, Digitada, false, "Ingreso  diferido a  imputar  en  el ejercicio ", "-", 4530,
     465, kRec7, kCol1},
    {21, 1369, nullptr, 1369, Digitada, false, nullptr, nullptr, 4530, 465, kRec7, kCol2},
    {22, 1370, nullptr, 1370, Digitada, false, nullptr, nullptr, 4530, 465, kRec7, kCol3},
    {19, kSinCodigo, nullptr, kSinCodigo, Inactiva, false, nullptr, nullptr, 4050, 495, kRec7, kCol4},
    {23, kSinCodigo, nullptr, kSinCodigo, Inactiva, false, nullptr, nullptr, 4530, 465, kRec7, kCol4},
    {24, 1096, nullptr, 1096, Calculada, false,
     "TOTAL Saldo ingreso diferido a imputar en los ejercicios siguientes", "=", 4980, 465, kRec7, kCol1},
    {25, 1097, nullptr, 1097, Calculada, false, nullptr, nullptr, 4980, 465, kRec7, kCol2},
    {26, 1106, nullptr, 1106, Calculada, false, nullptr, nullptr, 4980, 465, kRec7, kCol3},
    {27, 1372, nullptr, 1372, Calculada, false, nullptr, nullptr, 4980, 465, kRec7, kCol4},

    // box 22
    {28, 1600, nullptr, 1600, Digitada, false, "Ingresos del giro percibidos", "+", 720, 300, kRec22},
    {29, 1601, nullptr, 1601, Digitada, false, "Rentas de fuente extranjera percibidas", "+", 1320, 300,
     kRec22},
    {30, 1602, nullptr, 1602, Digitada, false, "Intereses y reajustes percibidos por préstamos y otros", "+",
     1620, 300, kRec22},
    {31, 1603, nullptr, 1603, Digitada, false,
     "Mayor valor por rescate o enajenación de inversiones o bienes no depreciables", "+", 1920, 300, kRec22},
    {32, 1604, nullptr, 1604, Digitada, false,
     "Dividendos o retiros percibidos en el ejercicio, por participaciones en otras empresas", "+", 2220, 300,
     kRec22},
    {33, 1605, nullptr, 1605, Digitada, false,
     "Incremento por IDPC y crédito total disponible por impuestos soportados en el extranjero", "+", 2520,
     300, kRec22},
    {34, 1606, nullptr, 1606, Digitada, false,
     "Ingresos percibidos o devengados por operaciones con empresas relacionadas del art. 14 letra A) LIR",
     "+", 2820, 300, kRec22},
    {35, 1607, nullptr, 1607, Digitada, false, "Otros ingresos percibidos o devengados", "+", 3120, 300,
     kRec22},
    {36, 1608, nullptr, 1608, Calculada, false,
     "Ingreso diferido imputado en el ejercicio, debidamente incrementado y reajustado, cuando corresponda",
     "+", 3420, 300, kRec22},
    {37, 1609, nullptr, 1609, Digitada, false,
     "Crédito por activos fijos adquiridos en el ejercicio (art. 33 bis LIR)", "+", 3720, 300, kRec22},
    {38, 1610, nullptr, 1610, Calculada, false, "Total de Ingresos Anuales", "=", 4020, 300, kRec22},
    {39, 1611, nullptr, 1611, Digitada, false,
     "Gasto por saldo inicial de existencias o insumos del negocio en cambio de régimen, pagados", "-", 4320,
     300, kRec22},
    {40, 1612, nullptr, 1612, Digitada, false,
     "Gasto por saldo inicial de activos fijos depreciables en cambio de régimen, pagados", "-", 4620, 300,
     kRec22},
    {41, 1613, nullptr, 1613, Digitada, false, "Gasto por pérdida tributaria en cambio de régimen", "-", 4920,
     300, kRec22},
    {42, 1614, nullptr, 1614, Digitada, false, "Existencias, insumos y servicios del negocio, pagados", "-",
     5220, 300, kRec22},
    {43, 1615, nullptr, 1615, Digitada, false, "Gastos de rentas de fuente extranjera, pagados", "-", 5820,
     300, kRec22},
    {44, 1616, nullptr, 1616, Digitada, false, "Remuneraciones pagadas", "-", 6120, 300, kRec22},
    {45, 1617, nullptr, 1617, Digitada, false, "Honorarios pagados", "-", 6420, 300, kRec22},
    {46, 1618, nullptr, 1618, Digitada, false, "Adquisición de bienes del activo fijo, pagados", "-", 6720,
     300, kRec22},
    {47, 1820, nullptr, 1820, Digitada, false,
     "Existencias, insumos y servicios del negocio adeudados en el ejercicio anterior y pagados en el "
     "ejercicio "
     "actual",
     "-", 5520, 300, kRec22},
    {48, 1620, nullptr, 1620, Digitada, false, "Arriendos pagados", "-", 7020, 300, kRec22},
    {49, 1621, nullptr, 1621, Digitada, false, "Gastos por exigencias medio ambientales, pagados", "-", 7320,
     300, kRec22},
    {50, 1622, nullptr, 1622, Digitada, false, "Intereses y reajustes pagados por préstamos y otros", "-",
     7620, 300, kRec22},
    {51, 1623, nullptr, 1623, Digitada, false,
     "Amortización de intangibles, art. 22° transitorio bis, inc. 4°, 5° y 6° Ley N° 21.210", "-", 7920, 300,
     kRec22},
    {52, 1624, nullptr, 1624, Digitada, false,
     "Pérdida en rescate o enajenación de inversiones o bienes no depreciables", "-", 8220, 300, kRec22},
    {53, 1625, nullptr, 1625, Digitada, false, "Otros gastos deducibles de los ingresos", "-", 8520, 300,
     kRec22},
    {54, 1626, nullptr, 1626, Digitada, false,
     "Gastos o egresos pagados o adeudados por operaciones con empresas relac. del art. 14 letra A) LIR", "-",
     8820, 300, kRec22},
    {55, 1627, nullptr, 1627, Digitada, false, "Pérdidas de ejercicios anteriores", "-", 9120, 300, kRec22},
    {56, 1628, nullptr, 1628, Digitada, false,
     "Créditos incobrables castigados en el ejercicio (reconocidos sobre ingresos devengados)", "-", 9420,
     300, kRec22},
    // 1629 and 1630 are stored by the totals only; the base may be a loss.
    {57, 1629, nullptr, kSinCodigo, Calculada, false, "Total de Egresos Anuales", "=", 9720, 300, kRec22},
    {58, 1630, nullptr, kSinCodigo, Calculada, true,
     "Base Imponible a Asignar a Propietarios que son Contribuyentes de Ventrisa, o Pérdida Tributaria del "
     "Ejercicio",
     "=", 10020, 300, kRec22},
    {77, 1819, nullptr, 1819, Digitada, false,
     "Ingresos del giro devengados en el ejercicio anterior y percibidos en el ejercicio actual", "+", 1020,
     300, kRec22},

    // box 23
    {76, 1583, nullptr, 1583, Calculada, false, "CPTS negativo final", "=", 6000, 300, kRec23},
    {75, 1581, nullptr, 1581, Calculada, false, "CPTS positivo final", "=", 5700, 300, kRec23},
    {74, 1585, nullptr, 1585, Digitada, false, "Otras partidas a deducir", "-", 5400, 300, kRec23},
    {73, 1584, nullptr, 1584, Digitada, false, "Otras partidas a agregar", "+", 5100, 300, kRec23},
    {72, 1579, nullptr, 1579, Digitada, false,
     "Crédito total disponible imputable contra impuestos finales (IPE), del ejercicio", "-", 4800, 300,
     kRec23},
    {71, 1578, nullptr, 1578, Digitada, false,
     "Crédito por IDPC, por participaciones en otras empresas que incrementaron la BI del ejercicio.", "-",
     4500, 300, kRec23},
    {70, 1716, nullptr, 1716, Calculada, false,
     "Crédito por activos fijos adquiridos en el ejercicio (art. 33 bis LIR)", "-", 4200, 300, kRec23},
    {69, 1577, nullptr, 1577, Digitada, false, "Partidas de gastos no aceptados", "-", 3900, 300, kRec23},
    {68, 1715, nullptr, 1715, Calculada, false,
     "Ingreso diferido imputado en el ejercicio, debidamente incrementado y reajustado, cuando corresponda",
     "-", 3600, 300, kRec23},
    {67, 1576, nullptr, 1576, Digitada, false,
     "Remesas, retiros o dividendos distribuidos en el ejercicio, históricos", "-", 3300, 300, kRec23},
    {66, 1714, nullptr, 1714, Calculada, false, "Pérdida de ejercicios anteriores", "+", 3000, 300, kRec23},
    {65, 1713, nullptr, 1713, Calculada, false, "Pérdida tributaria del ejercicio al 31 de diciembre", "-",
     2700, 300, kRec23},
    {64, 1712, nullptr, 1712, Calculada, false, "Base imponible del ejercicio, asignable a los propietarios",
     "+", 2400, 300, kRec23},
    {63, 1575, nullptr, 1575, Digitada, false, "Disminuciones (efectivas) de capital del ejercicio", "-",
     2100, 300, kRec23},
    {62, 1574, nullptr, 1574, Digitada, false, "Aumentos (efectivos) de capital del ejercicio", "+", 1800,
     300, kRec23},
    {61, 1573, nullptr, 1573, Digitada, false,
     "Capital aportado empresas que inician actividades en el año comercial que corresponda a esta "
     "declaración",
     "+", 1500, 300, kRec23},
    {60, 1582, nullptr, 1582, Digitada, false, "CPT o CPTS negativo inicial", "-", 1200, 300, kRec23},
    {59, 1580, nullptr, 1580, Digitada, false, "CPT o CPTS positivo inicial", "+", 900, 300, kRec23},
};

// The first tab index of box 23's boxes: the question's two buttons come right before them.
constexpr int kTabRecuadro23 = 60;

const RotuloRecuadro kRotulos[] = {
    {kRec7, 60, 240, 11430, 360, "RECUADRO N° 7: INGRESO DIFERIDO Y SALDOS PENDIENTES DE AMORTIZACIÓN.",
     kColorTitulo},
    {kRec7, 120, 900, 3195, 720, "Detalle", kColorCodigo},
    {kRec7, kCol1, 900, 1830, 720, "Saldo de rentas tributables acumuladas", kColorCodigo},
    {kRec7, kCol2, 900, 1830, 720, "Incremento", kColorCodigo},
    {kRec7, kCol3, 900, 3660, 345, "Créditos", kColorCodigo},
    {kRec7, kCol3, 1275, 1830, 345, "No Sujeto a Restitución", kColorCodigo},
    {kRec7, kCol4, 1275, 1830, 345, "Sujeto a Restitución", kColorCodigo},
    // box 7's sign column, row by row
    {kRec7, 10890, 1650 + (765 - 330) / 2, 285, 330, "+", kColorCodigo},
    {kRec7, 10890, 2385 + (465 - 330) / 2, 285, 330, "-", kColorCodigo},
    {kRec7, 10890, 2820 + (825 - 330) / 2, 285, 330, "+", kColorCodigo},
    {kRec7, 10890, 3630 + (435 - 330) / 2, 285, 330, "-", kColorCodigo},
    {kRec7, 10890, 4050 + (495 - 330) / 2, 285, 330, "+", kColorCodigo},
    {kRec7, 10890, 4530 + (465 - 330) / 2, 285, 330, "-", kColorCodigo},
    {kRec7, 10890, 4980 + (465 - 330) / 2, 285, 330, "=", kColorCodigo},
    {kRec22, 120, 200, 11055, 270,
     "Recuadro N° 22: BASE IMPONIBLE RÉGIMEN DE TRANSPARENCIA TRIBUTARIA (art. 14 letra D) N° 8 LIR)",
     kColorTitulo},
    {kRec22, 8640, 480, 2250, 225, "PERCIBIDO O PAGADO", kColorCodigo},
    {kRec23, 90, 300, 11055, 420,
     "Recuadro N° 23: CPTS RÉGIMEN DE TRANSPARENCIA TRIBUTARIA (art. 14 letra D) N° 8, numeral (vii) LIR)",
     kColorTitulo},
};

const OpcionesRecuadro kOpciones{Colocacion::Ninguna, Teclas::SoloDigitos, Salida::Protegida};

const QString kMensajeNo = QStringLiteral("No puede ingresar valores si marco la Opcón 'NO'");

double codigo(double c) { return ValorMonto(TraerCodigo(c)); }

// The box that stores a code; -1 for none.
int indiceDe(int codigo) {
    for (const CajaRecuadro& c : kCajas)
        if (c.guarda == codigo || (c.guarda == kSinCodigo && c.carga == codigo)) return c.indice;
    return -1;
}

}  // namespace form22_rec14d_detail

namespace boxes {

namespace f14d = form22_rec14d_detail;
namespace forms = platform::forms;

Form22_Recuadros14D_2021::Form22_Recuadros14D_2021(QWidget* owner)
    : FormularioRecuadro(owner, f14d::kCajas, f14d::kDiseno, f14d::kOpciones, f14d::kRotulos, false) {
    setObjectName(QStringLiteral("Form22_Recuadros14D_2021"));
    // The question's buttons are set by the loader; only the user's choice runs the answer.
    setClickOnValueSet(false);
    static const char* const kPestanas[] = {"Recuadro 7: Control ingreso Diferido", "Recuadro 22: Base Imponible",
                                            "Recuadro 23: CPTS"};
    SSTab1 = pestanasRecuadro(this, 0, 60, 11715, 10845, 3, kPestanas);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setTabHeight(520);
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 90, 330, 11565, 10425, true);
    FrmRecuadro22 = marcoRecuadro(SSTab1->page(1), 30, 330, 11265, 10455, true);
    FrmRecuadro23 = marcoRecuadro(SSTab1->page(2), 90, 330, 11565, 10455, true);
    // The tab row lies over the frames' tops, which hold only their margins.
    SSTab1->tabBar()->raise();
    QWidget* const contenedores[] = {this, FrmRecuadro7, FrmRecuadro22, FrmRecuadro23};
    construir(contenedores);
    for (const CajaRecuadro& c : cajas()) {
        linea(c.indice).setMaxLength(20);
        if (c.contenedor == f14d::kRec23) linea(c.indice).setTabIndex(linea(c.indice).TabIndex() + 2);
    }

    FramePregunta = marcoRecuadro(FrmRecuadro23, 2580, 6420, 6015, 1695, true);
    FramePregunta->setBorderStyle(1);
    LblMsg = new forms::Label(FramePregunta);
    LblMsg->Move(600, 180, 4575, 975);
    LblMsg->setWordWrap(true);
    LblMsg->setFontBold(true);
    LblMsg->setCaption(QStringLiteral(
        "¿Desea declarar los valores del recuadro 23 porque los ingresos superan las 50.000 UF "
        "(según art. 14 Letra D, n° 1 letra b) de la LIR)?"));
    const struct {
        int indice;
        const char* texto;
        int izq;
    } opciones[] = {{0, "SI", 1230}, {1, "NO", 3900}};
    for (const auto& o : opciones) {
        auto* b = Option1.add(o.indice, new forms::OptionButton(FramePregunta));
        b->setCaption(QString::fromUtf8(o.texto));
        b->Move(o.izq, 1080, 975, 465);
        b->setTabIndex(f14d::kTabRecuadro23 + o.indice);
    }
    Option1(1).setValue(true);
    Option1.Click = [this](int i) { Option1_Click(i); };

    VScroll1 = barraDesplazamiento(SSTab1->page(1), this, 11310, 450, 10245, [this] { VScroll1_Change(); });
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    SSTab1->Click = [this](int previo) { SSTab1_Click(previo); };
}

bool Form22_Recuadros14D_2021::digitadaRecuadro23(int indice) {
    return (indice >= 59 && indice <= 63) || indice == 67 || indice == 69 || (indice >= 71 && indice <= 74);
}

// Each showing starts as the window was created: tab 0, "NO", the scroll bar hidden at rest, box 22 at
// its first place, and the two inactive cells of box 7 empty.
void Form22_Recuadros14D_2021::restaurarPropio() {
    SSTab1->setTab(0);
    Option1(1).setValue(true);
    VScroll1->hide();
    {
        const QSignalBlocker quieto(VScroll1);
        VScroll1->setValue(0);
    }
    VScroll1->move(VScroll1->x(), forms::toPixels(450));
    FrmRecuadro22->Move(30, 330);
    linea(19).setText(QString());
    linea(23).setText(QString());
}

void Form22_Recuadros14D_2021::Form_Load() {
    FormularioRecuadro::Form_Load();
    TvdDiseño();
}

// Fills the boxes from the store; the stored answer decides whether box 23 shows its codes or zeros.
// Selecting the answer here runs no answer handling: nothing is computed or stored while loading.
void Form22_Recuadros14D_2021::TVDREcuadros14D() {
    for (int i = 0; i <= 27; ++i)
        if (i != 19 && i != 23) cargarCaja(*caja(i));
    for (int i = 28; i <= 58; ++i) cargarCaja(*caja(i));
    cargarCaja(*caja(77));
    const double respuesta = ValorMonto(TraerDetalle(QStringLiteral("REC23"), 39));
    if (respuesta == 1) {
        Option1(0).setValue(true);
        for (int i = 59; i <= 76; ++i) cargarCaja(*caja(i));
    } else if (respuesta == 0 || respuesta == 2) {
        Option1(1).setValue(true);
        for (int i = 59; i <= 76; ++i) linea(i).setText(QStringLiteral("0"));
    }
    bloquearRecuadro23();
}

// While "NO" stands box 23's amounts are not declared: its typed boxes take no typing, and look it (the
// grey of a box that takes nothing); "SI" opens them white again.
void Form22_Recuadros14D_2021::bloquearRecuadro23() {
    const bool no = respuestaNo();
    for (int i = 59; i <= 74; ++i)
        if (digitadaRecuadro23(i)) BloquearControl(linea(i), !no);
}

void Form22_Recuadros14D_2021::TvdDiseño() {
    FrmRecuadro22->setTop(330);
    FrmRecuadro22->setLeft(60);
    VScroll1->setRange(0, 3000);
    VScroll1->setSingleStep(330);
    VScroll1->setPageStep(300);
    VScroll1->move(VScroll1->x(), forms::toPixels(330));
    VScroll1->raise();
}

void Form22_Recuadros14D_2021::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    if (SSTab1->Tab() != 1) return;
    VScroll1->show();
    VScroll1->setValue(0);
}

void Form22_Recuadros14D_2021::VScroll1_Change() { desplazar(*VScroll1, *FrmRecuadro22, 330); }

void Form22_Recuadros14D_2021::linea_KeyPress(int Index, int& KeyAscii) {
    if (!digitadaRecuadro23(Index)) {
        FormularioRecuadro::linea_KeyPress(Index, KeyAscii);
        return;
    }
    EnviarTab(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyBack) {
        forms::TextBox& t = linea(Index);
        if (t.Text().isEmpty()) return;
        if (respuestaNo()) {
            platform::MsgBox(f14d::kMensajeNo, platform::vbExclamation);
            t.setText(QStringLiteral("0"));
            return;
        }
        // Pasted text that is not a number stays as it is and counts 0.
        if (const auto v = platform::basic::readRegionalNumber(t.Text()))
            reescribirAntesDeTecla(t, textoMonto(*v), KeyAscii == forms::vbKeyBack);
        store::enUnaTransaccion([this] { CalcTotalREc23(); });
        return;
    }
    // Any other key as in every positive box: digits, a refused minus said, a sixteenth digit said.
    FormularioRecuadro::linea_KeyPress(Index, KeyAscii);
}

void Form22_Recuadros14D_2021::linea_LostFocus(int Index) {
    if (!(digitadaRecuadro23(Index) && respuestaNo())) {
        FormularioRecuadro::linea_LostFocus(Index);
        return;
    }
    // While "NO" stands box 23's codes hold 0: the totals run as for any box, its own code is not stored.
    forms::TextBox& t = linea(Index);
    if (t.Text().isEmpty()) return;
    const auto v = leerMonto(t.Text());
    if (!v) return;
    if (*v < 0) {
        rechazarNegativo(Index);
        return;
    }
    store::enUnaTransaccion([this] { calcular(); });
}

void Form22_Recuadros14D_2021::linea_Change(int Index) {
    // Only the form's own figures are written: box 22's result moves beside 1628 as it is typed.
    seguirTecleo(Index);
}

void Form22_Recuadros14D_2021::calcular() {
    CalcTotalREc7();
    CalcTotalREc22();
    CalcTotalREc23();
}

// Box 7: the four column totals of balances less imputations, floored at 0 (the fourth column has no
// third origin), as the engine computes them for the transfer; the inactive cells 19 and 23 take no part.
void Form22_Recuadros14D_2021::CalcTotalREc7() {
    const TotalesRecuadro7 t = totalesRecuadro7([this](int codigo) { return valor(f14d::indiceDe(codigo)); });
    mostrar(24, t.c1096);
    mostrar(25, t.c1097);
    mostrar(26, t.c1106);
    mostrar(27, t.c1372);
}

// Box 22: the deferred income imputed in the year (box 7's first two columns, as stored) joins the
// income; the base is the income less the costs, a loss when negative.
void Form22_Recuadros14D_2021::CalcTotalREc22() {
    const auto v = [this](int i) { return valor(i); };
    mostrar(36, f14d::codigo(1011) + f14d::codigo(1012) + f14d::codigo(1184) + f14d::codigo(1185) +
                    f14d::codigo(1362) + f14d::codigo(1369));
    double ingresos = v(77);
    for (int i = 28; i <= 37; ++i) ingresos += v(i);
    double egresos = 0;
    for (int i = 39; i <= 56; ++i) egresos += v(i);
    mostrar(38, ingresos);
    mostrar(57, egresos);
    mostrar(58, ingresos - std::fabs(egresos));
}

// Box 23, only while "SI" stands: the year's base or loss and the earlier losses as box 22 shows them.
void Form22_Recuadros14D_2021::CalcTotalREc23() {
    if (!respuestaSi()) return;
    // Box 22's figures and box 23's own amounts as shown: box 22's results are its preview just made.
    const TotalesRecuadro23 t =
        totalesRecuadro23([this](int codigo) { return valor(f14d::indiceDe(codigo)); });
    mostrar(64, t.c1712);
    mostrar(65, t.c1713);
    mostrar(66, t.c1714);
    mostrar(68, t.c1715);
    mostrar(70, t.c1716);
    mostrar(75, t.c1581);
    mostrar(76, t.c1583);
}

void Form22_Recuadros14D_2021::Option1_Click(int Index) {
    (void)Index;
    if (cargando()) return;
    store::enUnaTransaccion([this] {
        if (respuestaSi()) GuardarDetalle(QStringLiteral("REC23"), 39, QStringLiteral("1"), 1);
        if (respuestaNo()) GuardarDetalle(QStringLiteral("REC23"), 39, QStringLiteral("2"), 1);
        PreguntaRec23();
    });
}

void Form22_Recuadros14D_2021::PreguntaRec23() {
    // "NO" clears every code of box 23, in one transaction with the answer.
    if (respuestaNo())
        for (const int c : codigosRecuadro(23)) GuardarCodigo(c, 1, 0);
    TVDREcuadros14D();
    // The reload shows the stored figures, and the totals are the pass's to store: the totals of boxes 7
    // and 22 follow again what the boxes show, and with "SI" box 23's from them, until the pass stores
    // them.
    calcular();
}

}  // namespace boxes

namespace boxes {
std::vector<std::span<const CajaRecuadro>> cajasForm22_Recuadros14D_2021() {
    return {std::span<const CajaRecuadro>(form22_rec14d_detail::kCajas)};
}
std::vector<RecuadroDeclarado> recuadrosForm22_Recuadros14D_2021() {
    using namespace form22_rec14d_detail;
    static constexpr ContenedorRecuadro kRecuadros[] = {{kRec7, 7}, {kRec22, 22}, {kRec23, 23}};
    return recuadrosPorContenedor(kCajas, kRecuadros);
}
}  // namespace boxes
