#include "boxes/Form22_L51_2021.h"

#include <QScrollBar>
#include <cmath>
#include <tuple>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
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

// The form's own boxes; the shared rows of boxes 12, 8 (in amount columns) and 14 join them in
// tablaCajas. The boxes of the switched-off tabs are never loaded nor stored.
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column

// The financial result's copy at the head of the adjustments.
const CajaRecuadro kCopiaResultado[] = {
    {163, 1672, nullptr, kSinCodigo, Calculada, false, "Resultado financiero", "=", 120, 240, 2, 0},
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
    {kAjustes, 60, 8280, 11100, 240, "IMPUTACIONES A LA PÉRDIDA TRIBUTARIA DEL EJERCICIO", kColorCodigo},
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

// No box of this form takes a negative amount, box 12's result and taxable incomes included.
std::vector<CajaRecuadro> sinNegativos(std::vector<CajaRecuadro> filas) {
    for (CajaRecuadro& c : filas) c.negativo = false;
    return filas;
}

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
        // Box 12's rows in their own order, top-down, which is their tab order.
        {sinNegativos(ubicarFilas(filasResultadoFinanciero(), 28, kResultado)), kCopiaResultado,
         sinNegativos(ubicarFilas(filasAjustesResultado(), 47, kAjustes)),
         ubicarFilas(filasRecuadro8(), kIndicesRecuadro8, kRec8, kOrdenRecuadro8),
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
    ventanaFija();
    std::tie(SSTab1, SSTabResultado) = pestanasRegimen14A(this, 11415);
    FrameResultadoFinanciero = marcoRecuadro(SSTabResultado->page(0), 60, 330, 11535, 9975);
    FrmRecuadro12 = marcoRecuadro(SSTabResultado->page(1), 60, 330, 11265, 9975);
    FrmRecuadro8 = marcoRecuadro(SSTab1->page(3), 60, 630, 11265, 11400);
    FrameRe14 = marcoRecuadro(SSTab1->page(4), 60, 660, 11595, 10755);
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 30, 630, 11655, 10635);
    FrameRecuadro13 = marcoRecuadro(SSTab1->page(5), 60, 630, 11595, 10305);
    QWidget* const contenedores[] = {
        this,         FrameResultadoFinanciero, FrmRecuadro12,   FrmRecuadro8,    FrameRe14,
        FrmRecuadro7, FrameRecuadro13,          SSTab1->page(1), SSTab1->page(6), SSTab1->page(7)};
    construir(contenedores);
    FrameCredIDPC_ = new FrameCredIDPC(SSTab1->page(2), kGrilla14G, 200);
    // The grid's base follows the taxable income the form shows, stored or not.
    FrameCredIDPC_->grilla().LeerCodigo = [this](int codigo) { return figuraDe(codigo); };
    FrameCredIDPC_->Move(0, 660, 11655, 10995);
    // The grid's own cells: no key filter; a change recomputes its row, as does leaving a cell.
    FrameCredIDPC_->Text1.KeyPress = [](int, int&) {};
    FrameCredIDPC_->admitirPegado(false);
    FrameCredIDPC_->Text1.Change = [this](int i) { Text1_Change(i); };
    FrameCredIDPC_->Text1.LostFocus = [this](int i) {
        if (FrameCredIDPC_->aceptarMonto(i)) Text1_LostFocus(i);
    };

    VScroll1 = barraDesplazamiento(this, this, 11340, 0, 9195, [this] { VScroll1_Change(); });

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
    if (const int i = FrameCredIDPC_->cajaEditada(ActiveControl()); i >= 0 && FrameCredIDPC_->aceptarMonto(i))
        Text1_LostFocus(i);
    store::enUnaTransaccion([this] {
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
    // The financial result again, as just computed.
    mostrar(163, v(46));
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
    // Box 12's lines as the form shows them: typed, or its preview of the pass's figures.
    const auto codigo = [this](double c) { return figuraDe(c); };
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

void Form22_L51_2021::linea_LostFocus(int Index) {
    // Box 14 copies typed boxes of box 12 (1154, 1155, 1157, 1689) from the store: a typed amount is
    // stored before the computations read it, or box 14 would lag one leave behind and the next leave
    // of the same box, changing nothing, would store new figures.
    const forms::TextBox& t = linea(Index);
    const auto v = leerMonto(t.Text());
    if (t.Locked() || t.Text().isEmpty() || !v || *v < 0) {
        FormularioRecuadro::linea_LostFocus(Index);
        return;
    }
    store::enUnaTransaccion([&] {
        guardarCaja(Index);
        FormularioRecuadro::linea_LostFocus(Index);
    });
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
    store::enUnaTransaccion([this] {
        if (SSTab1->Tab() == 2)
            TVDbx268();
        else
            GrDbx268();
        // Box 14 shows what the form computes from box 12 as it stands, the loss included.
        if (SSTab1->Tab() == 4) CalRec14CPT();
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
        if (const auto v = platform::basic::readRegionalNumber(t.Text())) t.setText(textoMonto(*v));
}

}  // namespace boxes

namespace boxes {
std::vector<std::span<const CajaRecuadro>> cajasForm22_L51_2021() {
    return {std::span<const CajaRecuadro>(form22_l51_detail::kCopiaResultado),
            std::span<const CajaRecuadro>(form22_l51_detail::kCajasApagadas)};
}
// The switched-off tabs of boxes 7 and 13 hold no code.
std::vector<RecuadroDeclarado> recuadrosForm22_L51_2021() {
    using namespace form22_l51_detail;
    static constexpr ContenedorRecuadro kRecuadros[] = {{kResultado, 12}, {kAjustes, 12}, {kRec8, 8},
                                                        {kRec14, 14},     {kRec7, 7},     {kRec13, 13}};
    return recuadrosPorContenedor(tablaCajas(), kRecuadros);
}
}  // namespace boxes
