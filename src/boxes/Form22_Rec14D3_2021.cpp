/*
 * Builds and runs the Pro Pyme box form: an eight-tab strip whose pages hold frames of code cells,
 * plus a credit grid and one scroll bar shared by the two tallest frames. The cells and labels
 * come from static tables that join this form's own rows with those shared by other regime forms,
 * and the base class receives them as spans. Loading fills the cells by index range, while the
 * totals read and store codes in a fixed order. Tab changes decide when the credit grid is loaded
 * and when it is saved, and closing saves it once more. Two free functions at the end give the
 * declared rows to callers without building a form.
 */
#include "boxes/Form22_Rec14D3_2021.h"

#include <QLabel>
#include <QScrollBar>

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/Form22_Rec14D3_2021Recuadros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/RecuadrosCompartidos.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Control.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace form22_rec14d3_detail {
using namespace boxes;
using enum TipoCaja;

// The values are positional, so they must follow the field order of DisenoRecuadro. They also tie
// in with the labels: 8055 plus 435 is 8490, and 8490 plus 1845 is 10335, which is where box 17's
// heading ends (left 8055, width 2280). A change here needs the same change in kRotulosDespues.
const DisenoRecuadro kDiseno{
    "Información de contribuyentes acogidos al régimen Pro Pyme, según art. 14 letra D) N° 3 LIR",
    11955,
    11820,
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

// Box 17 here; in the form's table (tablaCajas) the shared rows of box 7 come before it and those of
// box 8, then boxes 19, 18 and 20, after it, each from top to bottom. Negatives are taken by box 17's
// expense total, its two bases and its loss (60, 62, 65, 68). Box 20's cells 156 and 225 are kept off
// the screen.
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container, column
const CajaRecuadro kCajasAntes[] = {
    {28, 1400, nullptr, 1400, Digitada, false, "Ingresos del giro percibidos", "+", 900, 240, kRec17, 0},
    {228, 1817, nullptr, 1817, Digitada, false,
     "Ingresos devengados en el ejercicio anterior y percibidos en el ejercicio", "+", 1140, 240, kRec17, 0},
    {29, 1401, nullptr, 1401, Digitada, false, "Rentas de fuente extranjera", "+", 1380, 240, kRec17, 0},
    {30, 1402, nullptr, 1402, Digitada, false, "Intereses y reajustes percibidos", "+", 1620, 240, kRec17, 0},
    {31, 1403, nullptr, 1403, Digitada, false,
     "Mayor valor en rescate o enajenación de inversiones o bienes no depreciables", "+", 1860, 240, kRec17,
     0},
    {32, 1587, nullptr, 1587, Digitada, false,
     "Rentas percibidas de empresas relacionadas acogidas al art. 14 letra A) LIR", "+", 2100, 240, kRec17,
     0},
    {33, 1588, nullptr, 1588, Digitada, false, "Otros ingresos percibidos", "+", 2340, 240, kRec17, 0},
    {34, 1404, nullptr, 1404, Calculada, false, "Ingreso diferido imputado en el ejercicio", "+", 2580, 240,
     kRec17, 0},
    {35, 1405, nullptr, 1405, Digitada, false, "Crédito por activo fijo, según art. 33 bis LIR", "+", 2820,
     240, kRec17, 0},
    {36, 1410, nullptr, 1410, Calculada, false, "TOTAL DE INGRESOS ANUALES", "=", 3060, 240, kRec17, 0},
    {37, 1406, nullptr, 1406, Digitada, false, "Existencia inicial y activos fijos depreciables iniciales",
     "-", 3300, 240, kRec17, 0},
    {38, 1407, nullptr, 1407, Digitada, false, "Existencias, insumos y servicios pagados", "-", 3540, 240,
     kRec17, 0},
    {39, 1408, nullptr, 1408, Digitada, false, "Pérdida tributaria por cambio de régimen", "-", 3780, 240,
     kRec17, 0},
    {40, 1409, nullptr, 1409, Digitada, false,
     "Existencias, insumos y servicios adeudados en el ejercicio anterior y pagados en el ejercicio", "-",
     4020, 240, kRec17, 0},
    {229, 1818, nullptr, 1818, Digitada, false, "Gastos de fuente extranjera", "-", 4260, 240, kRec17, 0},
    {41, 1429, nullptr, 1429, Digitada, false, "Remuneraciones pagadas", "-", 4500, 240, kRec17, 0},
    {42, 1411, nullptr, 1411, Digitada, false, "Honorarios pagados", "-", 4740, 240, kRec17, 0},
    {43, 1412, nullptr, 1412, Digitada, false, "Adquisición de bienes del activo fijo", "-", 4980, 240,
     kRec17, 0},
    {44, 1413, nullptr, 1413, Digitada, false, "Arriendos pagados", "-", 5220, 240, kRec17, 0},
    {46, 1415, nullptr, 1415, Digitada, false, "Gastos por exigencias medioambientales", "-", 5460, 240,
     kRec17, 0},
    {47, 1416, nullptr, 1416, Digitada, false,
     "Gastos en investigación y desarrollo no certificados por CORFO", "-", 5700, 240, kRec17, 0},
    {48, 1417, nullptr, 1417, Digitada, false, "Gastos en investigación y desarrollo certificados por CORFO",
     "-", 5940, 240, kRec17, 0},
    {49, 1418, nullptr, 1418, Digitada, false, "Intereses y reajustes pagados", "-", 6180, 240, kRec17, 0},
    {50, 1419, nullptr, 1419, Digitada, false, "Amortización de intangibles", "-", 6420, 240, kRec17, 0},
    {51, 1420, nullptr, 1420, Digitada, false, "Pérdida en rescate o enajenación de inversiones", "-", 6660,
     240, kRec17, 0},
    {52, 1421, nullptr, 1421, Digitada, false, "Otros gastos deducibles", "-", 6900, 240, kRec17, 0},
    {53, 1422, nullptr, 1422, Digitada, false, "Partidas del art. 21 LIR inc. 1° y 3°", "-", 7140, 240,
     kRec17, 0},
    {54, 1423, nullptr, 1423, Digitada, false,
     "Partidas del inciso primero no afectas al IU de tasa 40% y del inciso segundo del art. 21 LIR", "-",
     7380, 240, kRec17, 0},
    {55, 1424, nullptr, 1424, Digitada, false, "Gastos con empresas relacionadas", "-", 7620, 240, kRec17, 0},
    {56, 1425, nullptr, 1425, Digitada, false, "Castigo de deudas incobrables", "-", 7860, 240, kRec17, 0},
    {57, 1426, nullptr, 1426, Digitada, false, "Pérdidas tributarias de ejercicios anteriores", "-", 8100,
     240, kRec17, 0},
    {58, 1427, nullptr, 1427, Digitada, false, "Gastos aceptados por donaciones", "-", 8340, 240, kRec17, 0},
    {59, 1428, nullptr, 1428, Digitada, false, "Otros egresos deducibles", "-", 8580, 240, kRec17, 0},
    {60, 1430, nullptr, 1430, Calculada, true, "TOTAL DE EGRESOS ANUALES", "=", 8820, 240, kRec17, 0},
    {61, 1431, nullptr, 1431, Calculada, false,
     "Partidas del art. 21 LIR (históricas) incluidas en los egresos", "+", 9060, 240, kRec17, 0},
    {62, 1729, nullptr, 1729, Calculada, true,
     "Base imponible antes de rebaja por incentivo al ahorro (art. 14 letra E) LIR) y/o por pago de IDPC "
     "voluntario (art. 14 letra A) N° 6 LIR)",
     "=", 9300, 240, kRec17, 0},
    {63, 1432, nullptr, 1432, Digitada, false, "Incentivo al ahorro según art. 14 letra E) LIR", "-", 9540,
     240, kRec17, 0},
    {64, 1433, nullptr, 1433, Digitada, false, "Base del IDPC voluntario según art. 14 letra A) N° 6 LIR",
     "-", 9780, 240, kRec17, 0},
    {65, 1440, nullptr, 1440, Calculada, true,
     "Base Imponible afecta a IDPC (o pérdida tributaria antes de imputar dividendos o retiros percibidos) "
     "del ejercicio",
     "=", 10020, 240, kRec17, 0},
    {66, 1434, nullptr, 1434, Digitada, false,
     "Dividendos o retiros percibidos afectos a impuestos finales, que absorben la pérdida tributaria", "+",
     10500, 240, kRec17, 0},
    {67, 1435, nullptr, 1435, Digitada, false,
     "Incremento por IDPC de los dividendos o retiros percibidos, que absorben la pérdida tributaria", "+",
     10740, 240, kRec17, 0},
    {68, 1450, nullptr, 1450, Calculada, true, "Pérdida tributaria del ejercicio al 31 de diciembre", "=",
     10980, 240, kRec17, 0},
};

// Box 8's title, between the shared labels of boxes 7 and 8.
const RotuloRecuadro kTituloRecuadro8[] = {
    {kRec8, 60, 120, 11100, 420,
     "RECUADRO N° 8:  INFORMACIÓN SOBRE DONACIONES Y CRÉDITOS O REBAJAS IMPUTABLES AL IDPC", kColorTitulo},
};

// The form's tabs, in rows of four.
const char* const kPestanas[] = {"Rec. 7: Control ingreso Diferido", "Recuadro 17: Base Imponible",
                                 "Consumo de créditos IDPC",         "Rec. 8: Donaciones y créditos",
                                 "Recuadro 19: CPTS",                "Recuadro 18: RAI",
                                 "Recuadro 20: RRE y STUT",          "Recuadro 21: SAC"};

// The cells of box 17 that take negatives are all Calculada and none is typed, so the digits-only
// option does not stand in their way.
const OpcionesRecuadro kOpciones{Colocacion::Centrada, Teclas::SoloDigitos, Salida::Protegida};

// Box 8's rows, in their shared order.
constexpr int kIndicesRecuadro8[] = {96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107,
                                     108, 109, 110, 111, 112, 113, 69,  70,  71,  72,  73,  74,
                                     75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,
                                     87,  88,  89,  90,  91,  92,  93,  94,  95,  114, 115};

// Box 7 as this regime shows it: the caption of its third line also names art. 40 transitory.
std::vector<CajaRecuadro> recuadro7() {
    // Numbers the shared rows from 0 in container kRec7, which is why cargar reads box 7 as 0 to
    // 27 and box 17 starts at 28. The vector is this function's own, so changing a caption here
    // leaves the other regime forms as they are.
    std::vector<CajaRecuadro> filas = ubicarFilas(filasRecuadro7(), 0, kRec7);
    // Picks the row by its position, the ninth from the top of filasRecuadro7, without checking
    // the size. A row added or removed before it would put this caption on another line. The three
    // literals join into a single string that lives as long as the program.
    filas[8].leyenda =
        "Saldo pendiente de tributación según art. 14 letra D) N° 8 letra (d) LIR y art. 40° transitorio Ley "
        "N° "
        "21.210";
    return filas;
}

// The form's table: its own boxes around the rows it shares with the other regime forms.
std::span<const CajaRecuadro> tablaCajas() {
    // Built on the first call and kept, because the form and its callers hold spans into it. The
    // temporaries passed to unir last until the full expression ends, by which time their rows are
    // in the new vector.
    static const std::vector<CajaRecuadro> tabla = unir<CajaRecuadro>(
        {recuadro7(), kCajasAntes, ubicarFilas(filasRecuadro8(), kIndicesRecuadro8, kRec8), cajasDespues()});
    return tabla;
}

// The form's labels, box 8's shared headings among them.
std::span<const RotuloRecuadro> tablaRotulos() {
    // Kept static for the same reason as the cell table. The shared headings need the container
    // constant of this form, so they are asked for with kRec7 and kRec8.
    static const std::vector<RotuloRecuadro> rotulos = unir<RotuloRecuadro>(
        {rotulosRecuadro7(kRec7), kTituloRecuadro8, rotulosRecuadro8(kRec8), rotulosDespues()});
    return rotulos;
}

}  // namespace form22_rec14d3_detail

namespace boxes {

namespace fpd = form22_rec14d3_detail;
namespace forms = platform::forms;

// The order of the body matters: the strip comes first because its pages are the parents of the
// frames, the frames come before the cells they hold, and the changes to individual cells and
// labels come after construir has made them.
Form22_Rec14D3_2021::Form22_Rec14D3_2021(QWidget* owner)
    : FormularioRegimen(owner, fpd::tablaCajas(), fpd::kDiseno, fpd::kOpciones, fpd::tablaRotulos()) {
    setObjectName(QStringLiteral("Form22_Rec14D3_2021"));
    ventanaFija();
    // Four tabs to a row gives two rows for the eight captions. The pages are numbered from 0 in
    // caption order, and SSTab1_Click tests those numbers directly, so a reordered caption means
    // new numbers there.
    SSTab1 = pestanasRecuadro(this, 30, 30, 11895, 11715, 4, fpd::kPestanas);
    FrmRecuadro7 = marcoRecuadro(SSTab1->page(0), 90, 630, 11595, 11025);
    // This frame ends at 630 + 11700 = 12330, below the strip's height of 11715, and box 8's at
    // 660 + 11400 = 12060. The other frames end at 11655 or less, so only these two need the
    // scroll bar.
    FrmRecuadro17 = marcoRecuadro(SSTab1->page(1), 60, 630, 11265, 11700);
    FrmRecuadro8 = marcoRecuadro(SSTab1->page(3), 30, 660, 11625, 11400);
    FrameRec19 = marcoRecuadro(SSTab1->page(4), 90, 660, 11595, 10965);
    FrameRec18 = marcoRecuadro(SSTab1->page(5), 60, 630, 11625, 10965);
    FrameRec20 = marcoRecuadro(SSTab1->page(6), 30, 630, 11655, 10995);
    // The rows and labels name their container by constant, not by pointer, so this list has to
    // keep the order of those constants. Page 7 stands in directly for a frame, as it holds only a
    // title.
    QWidget* const contenedores[] = {this,       FrmRecuadro7, FrmRecuadro17, FrmRecuadro8,
                                     FrameRec19, FrameRec18,   FrameRec20,    SSTab1->page(7)};
    construir(contenedores);
    // Box 20 sets up to seven cells side by side, 1560 apart, so its cells take a width of their
    // own instead of the one used for the single-column boxes.
    for (const CajaRecuadro& c : cajas())
        if (c.contenedor == fpd::kRec20) linea(c.indice).setWidth(fpd::kAnchoCaja20);
    // The cells of box 20 have no caption in the table, so each row's text is added here, 240
    // above its cells: the first caption stands at 1560 and its cells at 1800.
    for (const fpd::FilaRecuadro20& f : fpd::kFilas20) {
        auto* l = new forms::Label(FrameRec20);
        l->Move(60, f.arriba, 10900, 240);
        l->setCaption(QString::fromUtf8(f.texto));
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(6.75);
    }
    // The hidden cells go without their code labels; the copy of the RAI is labelled with the code it
    // stores.
    for (QLabel* l : FrameRec20->findChildren<QLabel*>()) {
        // The labels are found by their exact text, and only inside FrameRec20. That keeps the
        // 1500 label of box 18 (cell 147) unchanged while the one beside cell 183, which loads
        // 1500 but stores 1463, is rewritten.
        if (l->text() == QLatin1String("1754") || l->text() == QLatin1String("1773")) l->hide();
        if (l->text() == QLatin1String("1500")) l->setText(QStringLiteral("1463"));
    }
    FrameCredIDPC_ = new FrameCredIDPC(SSTab1->page(2), kGrillaProPyme, 300);
    // The grid's base follows the taxable income the form shows, stored or not.
    FrameCredIDPC_->grilla().LeerCodigo = [this](int codigo) { return figuraDe(codigo); };
    FrameCredIDPC_->Move(60, 630, 11625, 11025);

    // One bar serves both tall frames and belongs to the form, not to a page, so it has to be
    // hidden by hand on the tabs that do not scroll.
    VScroll1 = barraDesplazamiento(this, this, 11370, 840, 9195, [this] { VScroll1_Change(); });

    // Connected last because the handler uses the scroll bar and the credit grid, which must exist
    // before the first click arrives.
    SSTab1->Click = [this](int previo) { SSTab1_Click(previo); };
}

// Returns the form to its opening state: first tab, no scroll bar, both tall frames unscrolled and
// no values held by the credit grid.
void Form22_Rec14D3_2021::restaurarPropio() {
    // The cells of box 7 that belong to no code stay empty.
    linea(19).setText(QString());
    linea(23).setText(QString());
    // The hidden negative remainder of OTRAS is a result, like the boxes around it.
    linea(225).setLocked(true);
    SSTab1->setTab(0);
    VScroll1->hide();
    // These are the constructor's positions for the two frames. Scrolling moves the frames
    // themselves, so without this a form could open with box 17 or box 8 still shifted.
    FrmRecuadro17->Move(60, 630);
    FrmRecuadro8->Move(30, 660);
    FrameCredIDPC_->olvidarCarga();
}

// Fills every cell from its code. Boxes 7 and 17 come before the credit grid because the grid
// takes its base from the figure the form shows.
void Form22_Rec14D3_2021::cargar() {
    const auto cargarDesde = [this](int desde, int hasta) {
        // An index without a row gives null and is skipped, so a range may contain gaps.
        for (int i = desde; i <= hasta; ++i)
            if (const CajaRecuadro* c = caja(i)) cargarCaja(*c);
    };
    // Box 7 (19 and 23 load nothing), box 17 in its display order.
    cargarDesde(0, 27);
    // The two rows numbered out of sequence are loaded where they are displayed: 228 between 28
    // and 29, and 229 between 40 and 41.
    cargarDesde(28, 28);
    cargarDesde(228, 228);
    cargarDesde(29, 40);
    cargarDesde(229, 229);
    cargarDesde(41, 68);
    // This part of the load also stores codes (1463 and those of box 19), so it runs as one
    // transaction.
    store::enUnaTransaccion([&] {
        TVDbx268();
        // Box 8, box 19, box 18 and box 20.
        cargarDesde(96, 113);
        // Box 8's rows are not numbered in display order: 96 to 113 come first, then 69 to 95,
        // then 114 and 115, which are the 47 indices of kIndicesRecuadro8.
        cargarDesde(69, 95);
        cargarDesde(114, 115);
        cargarDesde(116, 137);
        cargarDesde(138, 147);
        // The RAI of the year shows in box 20 as the own increases of the RAI column (1463, the pass's
        // copy).
        cargarDesde(148, 183);
        cargarDesde(184, 227);
        // Runs once all the cells are filled. No other total is called here, so the remaining
        // boxes show what their codes held.
        CalcTotalREc19();
    });
}

// The boxes feed one another, so the order counts. Box 19 repeats figures of box 17 such as the
// taxable base, box 18 opens with the final CPTS of box 19, and box 20 carries the RAI of box 18.
// Running a later box first would leave it with the previous figures.
void Form22_Rec14D3_2021::calcular() {
    CalcTotalREc7();
    CalcTotalREc17();
    CalR8Donaciones();
    CalcTotalREc19();
    CalcTotalREc18();
    CalRec20();
}

void Form22_Rec14D3_2021::alCerrar() {
    // Ends the edit in progress before any total runs, so that a value just typed is counted in
    // them.
    dejarCeldaEditada();
    // Boxes 18 and 19 are not recomputed at closing.
    store::enUnaTransaccion([this] {
        CalcTotalREc7();
        CalcTotalREc17();
        CalcCreditosIDPC();
        // The credits are worked out first and the grid is saved after them, and box 8 is totalled
        // once both are done.
        GrDbx268();
        CalR8Donaciones();
        CalRec20();
    });
    // Drops the grid's values only after the transaction has used them, so the next opening starts
    // from a fresh load.
    FrameCredIDPC_->olvidarCarga();
}

void Form22_Rec14D3_2021::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // The load's selection of tab 0 saves nothing: the grid holds no loaded values yet.
    if (cargando()) return;
    // Only boxes 17 and 8 are taller than the strip, so every other tab hides the bar.
    if (SSTab1->Tab() == 1 || SSTab1->Tab() == 3)
        TvdDiseño(SSTab1->Tab());
    else
        VScroll1->hide();
    // Arriving at the grid's tab loads it, and arriving at any other tab saves it, whichever tab
    // was left. For tab 7 this ends before the window of box 21 opens, so the grid has been saved
    // by then.
    store::enUnaTransaccion([this] {
        if (SSTab1->Tab() == 2)
            TVDbx268();
        else
            GrDbx268();
        // Has to follow the grid's save, so that box 8 is totalled with the credits as they now
        // stand.
        if (SSTab1->Tab() == 3) CalR8Donaciones();
    });
    // Box 21 has a window of its own; after it the strip rests on box 20.
    if (SSTab1->Tab() == 7) abrirVentanaDePestana(QStringLiteral("FormRec21"), *SSTab1, 7, 6);
}

// Any tab other than 1 selects box 8, so callers should pass only 1 or 3, as SSTab1_Click does.
// The frame is chosen before the bar is set up because a change of the bar's value moves whatever
// MarcoDesplazado points to.
void Form22_Rec14D3_2021::TvdDiseño(int tab) {
    MarcoDesplazado = tab == 1 ? FrmRecuadro17 : FrmRecuadro8;
    mostrarDesplazamiento(*VScroll1, *MarcoDesplazado, 630, tab == 1 ? 0 : SSTab1->Top());
}

// The bar can report a change before either tall tab has been shown, when there is no frame to
// move. The 630 must equal the one TvdDiseño passes.
void Form22_Rec14D3_2021::VScroll1_Change() {
    if (MarcoDesplazado) desplazar(*VScroll1, *MarcoDesplazado, 630);
}

}  // namespace boxes

namespace boxes {
// Gives only the rows this form declares itself, in two parts. The shared rows of boxes 7 and 8
// are left out, unlike in recuadrosForm22_Rec14D3_2021, which goes through the whole table.
std::vector<std::span<const CajaRecuadro>> cajasForm22_Rec14D3_2021() {
    return {std::span<const CajaRecuadro>(form22_rec14d3_detail::kCajasAntes),
            form22_rec14d3_detail::cajasDespues()};
}
std::vector<RecuadroDeclarado> recuadrosForm22_Rec14D3_2021() {
    using namespace form22_rec14d3_detail;
    // Pairs each container that holds cells with its printed box number. Page 7 is missing because
    // it has a title but no cells.
    static constexpr ContenedorRecuadro kRecuadros[] = {{kRec7, 7},   {kRec17, 17}, {kRec8, 8},
                                                        {kRec19, 19}, {kRec18, 18}, {kRec20, 20}};
    return recuadrosPorContenedor(tablaCajas(), kRecuadros);
}
}  // namespace boxes
