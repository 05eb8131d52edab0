#include "boxes/Form22_Rec14A_2021.h"

#include <QScrollBar>
#include <tuple>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/RecuadrosCompartidos.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Control.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace form22_rec14a_detail {
using namespace boxes;
using enum TipoCaja;

// Containers: the window, the financial result, the adjustments, box 8, box 14, box 7, box 13, and the
// tab pages that carry only a title (1, 6 and 7).
enum Contenedor { kVentana, kResultado, kAjustes, kRec8, kRec14, kRec7, kRec13, kTab1, kTab6, kTab7 };

const DisenoRecuadro kDiseno{
    "Información de contribuyentes acogidos al régimen de imputación parcial de créditos, según art. 14 "
    "letra A) LIR",
    11925,
    11775,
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

// The form's own boxes; the shared rows of boxes 7, 12, 8 and 14 join them in tablaCajas. Negatives are
// taken by the financial result (46 and its copy 163) and the two taxable incomes (75, 78).
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column

// The financial result's copy at the head of the adjustments.
const CajaRecuadro kCopiaResultado[] = {
    {163, 1672, nullptr, kSinCodigo, Calculada, true, "Resultado financiero", "=", 120, 240, 2, 0},
};

// Box 13, after the shared rows of boxes 8 and 14.
const CajaRecuadro kCajasRecuadro13[] = {
    {153, 1698, nullptr, 1698, Calculada, false, "CPT positivo final (recuadro N° 14)", "+", 600, 270, kRec13,
     0},
    {154, 1717, nullptr, 1717, Calculada, false, "CPT negativo final (recuadro N° 14)", "-", 870, 270, kRec13,
     0},
    {155, 1692, nullptr, 1692, Digitada, false, "Saldo negativo del registro REX", "+", 1140, 270, kRec13, 0},
    {156, 1699, nullptr, 1699, Calculada, false,
     "Remesas, retiros o dividendos repartidos en el ejercicio, reajustados", "+", 1410, 270, kRec13, 0},
    {157, 1718, nullptr, 1718, Calculada, false, "Subtotal", "=", 1680, 270, kRec13, 0},
    {158, 1693, nullptr, 1693, Digitada, false, "Saldo positivo del registro REX", "-", 1950, 270, kRec13, 0},
    {159, 844, nullptr, 844, Digitada, false,
     "Capital aportado efectivamente a la empresa, más sus aumentos y menos sus disminuciones, reajustados",
     "-", 2220, 270, kRec13, 0},
    {160, 982, nullptr, 982, Digitada, false, "Saldo positivo del registro FUR", "-", 2490, 270, kRec13, 0},
    {161, 1198, nullptr, 1198, Digitada, false, "Sobreprecio en colocación de acciones de propia emisión",
     "-", 2760, 270, kRec13, 0},
    {162, 1199, nullptr, 1199, Calculada, false, "Rentas afectas a IGC o IA (RAI) del ejercicio", "=", 3030,
     270, kRec13, 0},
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

// Box 13's title, after the shared labels of boxes 8 and 7.
const RotuloRecuadro kRotulosDespues[] = {
    {kRec13, 60, 120, 11400, 420, "RECUADRO Nº 13: DETERMINACIÓN DEL RAI (ART. 14 LETRA A) LIR)",
     kColorTitulo},
};

const OpcionesRecuadro kOpciones{Colocacion::Centrada, Teclas::SoloDigitos, Salida::Protegida};

// The loader's order: box 7, the financial result, its copy, the adjustments, (the grid), box 8, box 13
// and box 14.
constexpr int kOrdenAntesDeGrilla[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                       16, 17, 18, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                       34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 163};
constexpr int kOrdenRecuadro8[] = {109, 110, 111, 112, 113, 116, 117, 118, 119, 120, 121, 122,
                                   123, 124, 125, 126, 127, 128, 108, 107, 106, 105, 104, 103,
                                   102, 101, 100, 99,  98,  97,  96,  82,  83,  84,  85,  86,
                                   87,  88,  89,  90,  91,  92,  93,  94,  95,  114, 115};

// The form's table: its own boxes around the rows it shares with the other regime forms.
std::span<const CajaRecuadro> tablaCajas() {
    static const std::vector<CajaRecuadro> tabla = unir<CajaRecuadro>(
        {ubicarFilas(filasRecuadro7(), 0, kRec7), ubicarFilas(filasResultadoFinanciero(), 28, kResultado),
         kCopiaResultado, ubicarFilas(filasAjustesResultado(), 47, kAjustes),
         ubicarFilas(filasRecuadro8(), kOrdenRecuadro8, kRec8), ubicarFilas(filasRecuadro14(), 129, kRec14),
         kCajasRecuadro13});
    return tabla;
}

// The form's labels, box 8's shared headings among them.
std::span<const RotuloRecuadro> tablaRotulos() {
    static const std::vector<RotuloRecuadro> rotulos = unir<RotuloRecuadro>(
        {kRotulosAntes, rotulosRecuadro8(kRec8), rotulosRecuadro7(kRec7), kRotulosDespues});
    return rotulos;
}

}  // namespace form22_rec14a_detail

namespace boxes {

namespace fad = form22_rec14a_detail;
namespace forms = platform::forms;

Form22_Rec14A_2021::Form22_Rec14A_2021(QWidget* owner)
    : FormularioRegimen(owner, fad::tablaCajas(), fad::kDiseno, fad::kOpciones, fad::tablaRotulos()) {
    setObjectName(QStringLiteral("Form22_Rec14A_2021"));
    ventanaFija();
    std::tie(SSTab1, SSTabResultado) = pestanasRegimen14A(this, 11715);
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 30, 630, 11625, 13875);
    FrameResultadoFinanciero = marcoRecuadro(SSTabResultado->page(0), 60, 330, 11535, 9975);
    FrmRecuadro12 = marcoRecuadro(SSTabResultado->page(1), 30, 330, 11235, 9975);
    FrmRecuadro8 = marcoRecuadro(SSTab1->page(3), 0, 630, 11655, 11400);
    FrameRe14 = marcoRecuadro(SSTab1->page(4), 60, 660, 11595, 10755);
    FrameRecuadro13 = marcoRecuadro(SSTab1->page(5), 60, 630, 11595, 10305);
    QWidget* const contenedores[] = {
        this,         FrameResultadoFinanciero, FrmRecuadro12,   FrmRecuadro8,    FrameRe14,
        FrmRecuadro7, FrameRecuadro13,          SSTab1->page(1), SSTab1->page(6), SSTab1->page(7)};
    construir(contenedores);
    FrameCredIDPC_ = new FrameCredIDPC(SSTab1->page(2), kGrilla14A, 200);
    // The grid's base follows the taxable income the form shows, stored or not.
    FrameCredIDPC_->grilla().LeerCodigo = [this](int codigo) { return figuraDe(codigo); };
    FrameCredIDPC_->Move(0, 660, 11655, 10995);

    VScroll1 = barraDesplazamiento(this, this, 11340, 1350, 9195, [this] { VScroll1_Change(); });

    SSTab1->Click = [this](int previo) { SSTab1_Click(previo); };
    SSTabResultado->Click = [this](int previo) { SSTabResultado_Click(previo); };
}

void Form22_Rec14A_2021::restaurarPropio() {
    // The cells of box 7 that belong to no code stay empty.
    linea(19).setText(QString());
    linea(23).setText(QString());
    SSTab1->setTab(0);
    SSTabResultado->setTab(0);
    VScroll1->hide();
    FrmRecuadro12->Move(30, 330);
    FrmRecuadro8->Move(0, 630);
    FrameCredIDPC_->olvidarCarga();
}

void Form22_Rec14A_2021::cargar() {
    for (const int i : fad::kOrdenAntesDeGrilla) cargarCaja(*caja(i));
    for (int i = 47; i <= 81; ++i) cargarCaja(*caja(i));
    // The grid's load stores its six base details: one transaction, one report of a failure.
    store::enUnaTransaccion([this] { TVDbx268(); });
    for (const int i : fad::kOrdenRecuadro8) cargarCaja(*caja(i));
    for (int i = 153; i <= 162; ++i) cargarCaja(*caja(i));
    for (int i = 129; i <= 152; ++i) cargarCaja(*caja(i));
}

void Form22_Rec14A_2021::calcular() {
    CalcTotalREc7();
    CalcTotalREc12();
    CalR8Donaciones();
    CalRec14CPT();
    CalRec13RAI();
}

void Form22_Rec14A_2021::alCerrar() {
    dejarCeldaEditada();
    store::enUnaTransaccion([this] {
        CalcTotalREc7();
        CalcTotalREc12();
        CalcCreditosIDPC();
        GrDbx268();
        CalR8Donaciones();
        CalRec14CPT();
        CalRec13RAI();
    });
    FrameCredIDPC_->olvidarCarga();
}

void Form22_Rec14A_2021::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // The load's selection of tab 0 saves nothing: the grid holds no loaded values yet.
    if (cargando()) return;
    // Box 12 always opens on the financial result.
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
        if (SSTab1->Tab() == 3) CalR8Donaciones();
        // Box 14 shows what the form computes from box 12 as it stands, the loss included.
        if (SSTab1->Tab() == 4) CalRec14CPT();
    });
    // Boxes 15 and 16 have windows of their own; after either the strip rests on box 13.
    const int tab = SSTab1->Tab();
    if (tab == 6 || tab == 7) {
        abrirVentanaDePestana(tab == 6 ? QStringLiteral("FrmRec15") : QStringLiteral("FrmRec16"), *SSTab1,
                              tab, 5);
    }
}

void Form22_Rec14A_2021::SSTabResultado_Click(int PreviousTab) {
    (void)PreviousTab;
    if (cargando()) return;
    if (SSTabResultado->Tab() == 1)
        TvdDiseño(1);
    else
        VScroll1->hide();
}

void Form22_Rec14A_2021::TvdDiseño(int tab) {
    MarcoDesplazado = tab == 1 ? FrmRecuadro12 : FrmRecuadro8;
    mostrarDesplazamiento(*VScroll1, *MarcoDesplazado, tab == 1 ? 330 : 630,
                          tab == 1 ? SSTabResultado->Top() : SSTab1->Top());
}

void Form22_Rec14A_2021::VScroll1_Change() {
    if (MarcoDesplazado) desplazar(*VScroll1, *MarcoDesplazado, 330);
}

}  // namespace boxes

namespace boxes {
std::vector<std::span<const CajaRecuadro>> cajasForm22_Rec14A_2021() {
    return {std::span<const CajaRecuadro>(form22_rec14a_detail::kCopiaResultado),
            std::span<const CajaRecuadro>(form22_rec14a_detail::kCajasRecuadro13)};
}
std::vector<RecuadroDeclarado> recuadrosForm22_Rec14A_2021() {
    using namespace form22_rec14a_detail;
    static constexpr ContenedorRecuadro kRecuadros[] = {{kRec7, 7},   {kResultado, 12}, {kAjustes, 12},
                                                        {kRec8, 8},   {kRec14, 14},     {kRec13, 13}};
    return recuadrosPorContenedor(tablaCajas(), kRecuadros);
}
}  // namespace boxes
