/*
 * Lays out a grid of five amount columns by seventeen rows, with six more boxes above it, and ties
 * each box to a GrillaCreditosIDPC that does the arithmetic. A box index packs both coordinates as
 * 20 * column + row, so 45 is column 2, row 5; the boxes above the grid use the spare rows 17 to
 * 19 of columns 0 and 1. Typing flows from box to grid through Change, and results come back
 * through TextoCambiado. Leaving a box runs aceptarMonto first and recomputes only when it accepts
 * the text.
 */
#include "boxes/FrameCredIDPC.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"

namespace frame_cred_idpc_detail {

using platform::forms::Label;
using platform::forms::ponerEtiqueta;
using platform::forms::TextBox;

constexpr long kGris = 0xC0C0C0;  // boxes that never hold an amount, and the totals

// Row captions (Label1 index, caption) of credits 1 to 16 and the totals row.
struct Leyenda {
    int indice;
    const char16_t* texto;
};
// The position in this array is the grid row, so the entries must stay in row order with the
// totals at position 16. The caption index is only a key in Label1: it jumps from 9 to 14 because
// 10 is the title of the caption column and 11 to 13 are the bases.
constexpr Leyenda kFilas[] = {
    {5, u"Donaciones al FNR, según arts. 4° y 9° Ley N° 20.444 (no afectas al LGA)"},
    {6, u"Donaciones para fines culturales, según art. 8° Ley N° 18.985 (afectas al LGA)"},
    {7, u"Donaciones para fines educacionales, según art. 3° Ley N° 19.247 (afectas al LGA)"},
    {8, u"Donaciones para fines deportivos, según art. 62 y sgtes. Ley N° 19.712 (afecta al LGA)"},
    {9, u"Donaciones para fines sociales, según art. 1° y sgtes. Ley N° 19.885 (afecta al LGA)"},
    {14, u"Crédito por contribuciones de bienes raíces"},
    {15, u"Crédito por bienes físicos del activo inmovilizado del ejercicio"},
    {16, u"Crédito por rentas de zonas francas"},
    {17, u"Crédito por ingreso diferido"},
    {18, u"Otras rebajas especiales"},
    {19,
     u"Remanente de crédito por bienes físicos del activo inmovilizado proveniente de inversiones AT 1999 - "
     u"2002"},
    {20,
     u"Donaciones a universidades e institutos profesionales, según art. 69 Ley N° 18.681 (afectas al LGA)"},
    {21, u"Créditos por inversiones Ley Arica"},
    {22, u"Créditos por inversiones Ley Austral"},
    {23, u"Crédito por impuestos soportados en el extranjero, según art.41  A LIR"},
    {24, u"Crédito por inversión privada en actividades de investigación y desarrollo Ley N° 20.241"},
    {25, u"Totales"},
};

// The boxes above the grid: caption index, box index; left column the bases, right column the IDPC.
constexpr Leyenda kBases[] = {
    {11, u"Base Imponible Positiva Total"},
    {12, u"Base Imponible Fuente Chilena"},
    {13, u"Base Imponible Fuente Extranjera"},
};
// Position k goes with box 37 + k. The nullptr is never read, because construir takes the
// variant's caption when k is 0.
constexpr Leyenda kImpuestos[] = {
    {26, nullptr},  // the variant's caption
    {27, u"IDPC fuente chilena"},
    {28, u"IDPC fuente extranjera"},
};

// Layout in twips.
constexpr int kAncho = 11655, kAlto = 10995;
// The blocks stack without overlap: the third base row ends at 300 + 2 * 390 + 315 = 1395, above
// the headers at 1560; these end at 2160, above the grid at 2220. A taller block has to push down
// the ones below it.
constexpr int kFilaBasesY = 300, kPasoBases = 390, kAltoCaja = 315;
constexpr int kEncabezadoY = 1560, kAltoEncabezado = 600;
// The totals row ends at 2220 + 16 * 510 + 480 = 10860, inside the frame's height of 10995.
constexpr int kGrillaY = 2220, kPasoFila = 510, kAltoLeyenda = 480;
constexpr int kLeyendaX = 240, kAnchoLeyenda = 4380;
// The last column ends at 4740 + 4 * 1380 + 1320 = 11580, inside the frame's width of 11655.
constexpr int kColumnaX = 4740, kPasoColumna = 1380, kAnchoColumna = 1320;

// In grid terms: column 0 for rows 10 to 15, column 2 for rows 0 to 15 except row 8, and the third
// base above the grid (19).
bool tecleable(int i) { return i == 19 || (i >= 10 && i <= 15) || (i >= 40 && i <= 55 && i != 48); }
// Column 1 for rows 10 to 12, and the one box of column 2 that tecleable leaves out. The two sets
// must stay disjoint, since construir tests tecleable first.
bool sombreadaAbierta(int i) { return (i >= 30 && i <= 32) || i == 48; }
// Columns 0, 1 and 4 of credits 1 to 10 never hold an amount; row 16 holds the totals.
bool siempreCero(int i) {
    // 85 is column 4, row 5 and gives true; 90 is column 4, row 10 and gives false; 96 is a total
    // and gives true. Boxes 17 to 19 and 37 to 39 yield rows above 16 and so give false.
    const int fila = i % 20, columna = i / 20;
    return i < 97 && fila <= 16 &&
           (fila == 16 || (fila <= 9 && (columna == 0 || columna == 1 || columna == 4)));
}

// The qualified QLabel call reaches Qt's own setAlignment, not the one that takes vb constants. A
// caller that wants centred text sets it afterwards, as construir does for the column headers.
Label* leyenda(QWidget* padre, int left, int top, int width, int height, const QString& texto) {
    auto* l = ponerEtiqueta(padre, {nullptr, nullptr, {left, top, width, height}, true});
    l->setCaption(texto);
    l->setFontSize(8);
    // Level with the boxes of its row.
    l->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

}  // namespace frame_cred_idpc_detail

namespace boxes {

namespace fcd = frame_cred_idpc_detail;

FrameCredIDPC::FrameCredIDPC(QWidget* parent, const VarianteGrillaIDPC& variante, int primerTabIndex)
    : platform::forms::Frame(parent), grilla_(variante) {
    // Comes before the handlers are attached, so the starting texts that construir puts in the
    // boxes do not run them.
    construir(primerTabIndex);
    grilla_.TextoCambiado = [this](int i) { Text1(i).setText(grilla_.Text(i)); };
    Text1.Change = [this](int i) { grilla_.setText(i, Text1(i).Text()); };
    Text1.KeyPress = [this](int i, int& k) { Text1_KeyPress(i, k); };
    // One string serves the whole array because only one box has the focus at a time; aceptarMonto
    // puts it back when it refuses the text.
    Text1.GotFocus = [this](int i) { textoAlEntrar_ = Text1(i).Text(); };
    Text1.LostFocus = [this](int i) {
        if (aceptarMonto(i)) Text1_LostFocus(i);
    };
}

std::vector<int> FrameCredIDPC::ordenTabulacion() {
    // The boxes above the grid go in pairs, base then tax; then column 2 down rows 0 to 9; then
    // rows 10 to 15 across, column 0 before column 2 (10, 50, 11, 51).
    std::vector<int> orden = {17, 37, 18, 38, 19, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                              48, 49, 10, 50, 11, 51, 12, 52, 13, 53, 14, 54, 15, 55};
    // The other boxes of the grid follow in index order.
    for (int i = 0; i < GrillaCreditosIDPC::kCajas; ++i)
        if (GrillaCreditosIDPC::existe(i) && std::find(orden.begin(), orden.end(), i) == orden.end())
            orden.push_back(i);
    return orden;
}

// Creates every label and box first and only then sets looks, paste rules and tab order, because
// those later steps walk Text1 and look boxes up by index.
void FrameCredIDPC::construir(int primerTabIndex) {
    using namespace platform::forms;
    const VarianteGrillaIDPC& v = grilla_.variante();
    Move(0, 660, fcd::kAncho, fcd::kAlto);
    setBackColor(vbWhite);
    setAutoFillBackground(true);

    // Bases and IDPC above the grid.
    for (int k = 0; k < 3; ++k) {
        const int y = fcd::kFilaBasesY + k * fcd::kPasoBases;
        Label1.add(fcd::kBases[k].indice, fcd::leyenda(this, fcd::kLeyendaX, y, 3300, fcd::kAltoCaja,
                                                       QString::fromUtf16(fcd::kBases[k].texto)));
        // Column 0 holds the base and column 1 its tax, both on spare row 17 + k, so 18 and 38
        // stand side by side.
        Text1.add(17 + k, poner<TextBox>(this, nullptr, {3600, y, 1800, fcd::kAltoCaja}));
        const char16_t* titulo = k == 0 ? v.captionIDPC : fcd::kImpuestos[k].texto;
        Label1.add(fcd::kImpuestos[k].indice,
                   fcd::leyenda(this, 6000, y, 2700, fcd::kAltoCaja, QString::fromUtf16(titulo)));
        Text1.add(37 + k, poner<TextBox>(this, nullptr, {8760, y, 1800, fcd::kAltoCaja}));
    }

    // Column headers and the caption column.
    const char16_t* encabezados[] = {u"Remanente Año Anterior V. Nominal", v.captionRemanente,
                                     u"Créditos generados en el año ", u"Crédito Utilizado",
                                     u"Remanente Año Siguiente"};
    for (int c = 0; c < 5; ++c) {
        Label* l = Label1.add(
            c, fcd::leyenda(this, fcd::kColumnaX + c * fcd::kPasoColumna, fcd::kEncabezadoY,
                            fcd::kAnchoColumna, fcd::kAltoEncabezado, QString::fromUtf16(encabezados[c])));
        // Replaces the left alignment that leyenda has just set.
        l->setAlignment(vbCenter);
        l->setFontBold(true);
    }
    Label* titulo =
        Label1.add(10, fcd::leyenda(this, fcd::kLeyendaX, fcd::kEncabezadoY, fcd::kAnchoLeyenda,
                                    fcd::kAltoEncabezado, QStringLiteral("Créditos contra el IDPC")));
    titulo->setFontBold(true);

    // Rows 0 to 16.
    for (int r = 0; r <= 16; ++r) {
        const int y = fcd::kGrillaY + r * fcd::kPasoFila;
        Label* l = Label1.add(fcd::kFilas[r].indice,
                              fcd::leyenda(this, fcd::kLeyendaX, y, fcd::kAnchoLeyenda, fcd::kAltoLeyenda,
                                           QString::fromUtf16(fcd::kFilas[r].texto)));
        if (r == 16) l->setFontBold(true);
        // Row 3, column 2 gives box 43 at x = 4740 + 2 * 1380 = 7500. The offset (480 - 315) / 2 =
        // 82 centres the box on its taller caption, so its y is 3750 + 82 = 3832.
        for (int c = 0; c < 5; ++c)
            Text1.add(20 * c + r, poner<TextBox>(this, nullptr,
                                                 {fcd::kColumnaX + c * fcd::kPasoColumna,
                                                  y + (fcd::kAltoLeyenda - fcd::kAltoCaja) / 2,
                                                  fcd::kAnchoColumna, fcd::kAltoCaja}));
    }

    // Looks: white typed boxes, shaded computed ones (locked unless the program lets them take typing).
    for (const int i : Text1.indexes()) {
        TextBox& t = Text1(i);
        t.setAlignment(vbRightJustify);
        t.setFontSize(8);
        t.setText(grilla_.Text(i));
        SeleccionarAlEntrar(t);
        if (fcd::tecleable(i)) {
            t.setBackColor(vbWhite);
        } else if (fcd::sombreadaAbierta(i)) {
            t.setBackColor(kColorCajaCalculada);
        } else {
            // Grey and computed boxes are both locked; only the colour tells them apart. Box 85
            // comes out grey, box 90 in the computed colour.
            t.setBackColor(fcd::siempreCero(i) ? fcd::kGris : kColorCajaCalculada);
            t.setLocked(true);
        }
    }
    admitirPegado(true);
    int tab = primerTabIndex;
    const std::vector<int> orden = ordenTabulacion();
    // Every index in the list must have a box by now, so GrillaCreditosIDPC::existe has to agree
    // with the boxes created above.
    for (const int i : orden) Text1(i).setTabIndex(tab++);
    // The chain itself, so that the order holds inside whichever window shows the frame.
    for (size_t k = 1; k < orden.size(); ++k) QWidget::setTabOrder(&Text1(orden[k - 1]), &Text1(orden[k]));
}

// Enter or Backspace in a filled box is turned into a Tab, so the move to the next box goes
// through the ordinary LostFocus check. Text that does not read as a number is left as it is here,
// for aceptarMonto to judge.
void FrameCredIDPC::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == platform::forms::vbKeyReturn || KeyAscii == platform::forms::vbKeyBack) {
        platform::forms::TextBox& caja = Text1(Index);
        // The key is not cleared in this case, and the focus stays in the empty box.
        if (caja.Text().isEmpty()) return;
        // Enter, and Backspace in a box that holds an amount, reformat it and move on; nothing is deleted.
        if (const auto v = platform::basic::readRegionalNumber(caja.Text())) caja.setText(textoMonto(*v));
        KeyAscii = 0;
        platform::SendKeys(QStringLiteral("{TAB}"));
        return;
    }
    FiltrarDigitos(KeyAscii);
}

// Locked boxes pass unchecked, since their text comes from the program. For the others, false
// keeps LostFocus from recomputing with a text that is not an amount.
bool FrameCredIDPC::aceptarMonto(int Index) {
    platform::forms::TextBox& caja = Text1(Index);
    const QString texto = caja.Text();
    // Every box the user can type into: the white ones and the shaded ones left open.
    if (caja.Locked() || leerMonto(texto)) return true;
    platform::Beep();
    // Other refused text gets the beep alone.
    if (montoExcedido(texto)) platform::MsgBox(mensajeNumeroInvalido(texto), platform::vbExclamation);
    caja.setText(textoAlEntrar_);
    return false;
}

void FrameCredIDPC::admitirPegado(bool soloDigitos) {
    for (const int i : Text1.indexes()) AdmitirMontoEntero(Text1(i), soloDigitos);
}

void FrameCredIDPC::Text1_LostFocus(int Index) {
    // The boxes above the grid call the computation that takes no index; a box inside the grid
    // passes its own index, so that Calc can work from the box that was left.
    switch (Index) {
        case 17:
        case 18:
        case 19:
        case 37:
        case 38:
        case 39:
            grilla_.CalcCreditosIDPC();
            break;
        default:
            grilla_.Calc(Index);
    }
}

// Compares addresses only, so any control of the form may be passed, and null too. A box of the
// grid without a pending edit gives -1, just like a control from elsewhere.
int FrameCredIDPC::cajaEditada(const platform::forms::ControlBase* activo) const {
    if (!activo) return -1;
    for (int i = 0; i < GrillaCreditosIDPC::kCajas; ++i)
        if (GrillaCreditosIDPC::existe(i) && activo == &Text1(i)) return Text1(i).isModified() ? i : -1;
    return -1;
}

}  // namespace boxes
