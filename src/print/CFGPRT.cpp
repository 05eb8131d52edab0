/*
 * Runs the print settings dialog: printer kind, front and back margins, and font. Form_Load fills
 * the lists and selects the current values, taken from shared globals and from LeeFuenteF22.
 * Choosing the dot matrix kind fixes the font and size and locks both lists. Accepting copies the
 * margin lists into the globals, saves margins, font and printer kind, and then unloads the form.
 */
#include "print/CFGPRT.h"

#include <QLineEdit>

#include "common/BtnZK.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "print/prtImpre.h"
#include "print/prtQN.h"

namespace print {

using namespace platform::forms;

namespace cfgprt_detail {

// The margin lists run over this range in steps of one, so an entry's index is its value minus
// kMinimo: 3 sits at index 13.
constexpr int kMinimo = -10, kMaximo = 10;

// The offset of a list's selected entry: its whole-number value when numeric, else 0.
int desplazamiento(const ComboBox* lista) {
    const QString t = lista->Text();
    if (!platform::basic::IsNumeric(t)) return 0;
    // The range is checked before converting, so a number too large for CInt gives 0 instead of
    // reaching the conversion.
    const double v = platform::basic::CDbl(t);
    return platform::basic::FitsCInt(v) ? platform::basic::CInt(v) : 0;
}

}  // namespace cfgprt_detail
using namespace cfgprt_detail;

// Builds the controls and connects their handlers, but leaves the lists empty; Form_Load fills
// them.
CFGPRT::CFGPRT(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("CFGPRT"));
    setCaption(QStringLiteral("Configuración de Impresión"));
    setWidth(5400 + 120);
    setHeight(4500 + 405);
    fraTipo = poner<Frame>(this, "fraTipo", {120, 120, 5175, 735});
    fraTipo->setCaption(QStringLiteral("Tipo de Impresión"));
    CmbTipoImp = poner<ComboBox>(fraTipo, "CmbTipoImp", {240, 300, 4695, 315}, ComboBox::DropdownList);
    CmbTipoImp->Click = [this] { CmbTipoImp_Click(); };

    fraMargenes = poner<Frame>(this, "fraMargenes", {120, 960, 5175, 1455});
    fraMargenes->setCaption(QStringLiteral("Configuración de Margenes para Impresión"));
    ponerEtiqueta(fraMargenes, {nullptr, "Superior", {1320, 300, 1095, 255}, false, false, vbCenter});
    ponerEtiqueta(fraMargenes, {nullptr, "Izquierdo", {2640, 300, 1095, 255}, false, false, vbCenter});
    ponerEtiqueta(fraMargenes, {nullptr, "Anverso", {240, 630, 975, 255}});
    ponerEtiqueta(fraMargenes, {nullptr, "Reverso", {240, 1020, 975, 255}});
    LstSup = poner<ComboBox>(fraMargenes, "LstSup", {1320, 600, 1095, 315}, ComboBox::DropdownList);
    LstIzq = poner<ComboBox>(fraMargenes, "LstIzq", {2640, 600, 1095, 315}, ComboBox::DropdownList);
    RevLstSup = poner<ComboBox>(fraMargenes, "RevLstSup", {1320, 990, 1095, 315}, ComboBox::DropdownList);
    RevLstIzq = poner<ComboBox>(fraMargenes, "RevLstIzq", {2640, 990, 1095, 315}, ComboBox::DropdownList);
    ponerEtiqueta(fraMargenes, {nullptr, "mm.", {3900, 630, 495, 255}});
    ponerEtiqueta(fraMargenes, {nullptr, "mm.", {3900, 1020, 495, 255}});

    fraFuente = poner<Frame>(this, "fraFuente", {120, 2520, 5175, 1095});
    fraFuente->setCaption(QStringLiteral("Fuente"));
    ponerEtiqueta(fraFuente, {nullptr, "Nombre :", {240, 330, 855, 255}});
    CmbFont = poner<ComboBox>(fraFuente, "CmbFont", {1200, 300, 2535, 315}, ComboBox::DropdownList);
    CmbFont->Click = [this] { CmbFont_Click(); };
    ponerEtiqueta(fraFuente, {nullptr, "Tamaño :", {240, 690, 855, 255}});
    CmbSize = poner<ComboBox>(fraFuente, "CmbSize", {1200, 660, 855, 315}, ComboBox::DropdownCombo);
    CmbSize->Change = [this] { CmbSize_Change(); };

    cmdAceptar = poner<BtnZK>(this, "cmdAceptar", {3840, 3840, 1455, 540},
                              BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
}

// The order matters: the size and font lists must be filled before fntFuenteActual searches them,
// and fntCmbTipoImp comes last because the dot matrix kind overrides the font and size just
// selected.
void CFGPRT::Form_Load() {
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
    CrgListas();
    gImpresoraActual = prtImpre::listaImpresoras().Text();
    fntCargaSize();
    fntCargaFuentes();
    fntFuenteActual();
    fntCmbTipoImp();
    Screen::setMousePointer(vbDefault);
}

void CFGPRT::CrgListas() {
    for (ComboBox* l : {LstSup, LstIzq, RevLstSup, RevLstIzq}) l->Clear();
    for (int i = kMinimo; i <= kMaximo; ++i)
        for (ComboBox* l : {LstIzq, LstSup, RevLstSup, RevLstIzq}) l->AddItem(QString::number(i));
    // Ties each list to its margin global. cmdAceptar_Click makes the same four pairings in the
    // other direction, so the two must change together.
    const std::pair<ComboBox*, int> listas[] = {
        {LstSup, gMargenSupF22}, {LstIzq, gMargenIzqF22}, {RevLstSup, gMargenSupRevF22}, {RevLstIzq, gMargenIzqRevF22}};
    for (const auto& [lista, valor] : listas) {
        const int i = lista->findText(QString::number(valor), Qt::MatchExactly);
        // A stored margin outside the range, such as 15, is not found and falls back to index 10,
        // the entry "0".
        lista->setListIndex(i >= 0 ? i : -kMinimo);
    }
}

void CFGPRT::fntCargaSize() {
    CmbSize->Clear();
    // CmbTipoImp_Click picks size 8 by its index 1, so the order of these entries counts; the same
    // goes for Arial at index 0 of the font list.
    CmbSize->AddItem(QStringLiteral("7"));
    CmbSize->AddItem(QStringLiteral("8"));
}

void CFGPRT::fntCargaFuentes() {
    CmbFont->AddItem(QStringLiteral("Arial"));
    CmbFont->AddItem(QStringLiteral("Times New Roman"));
}

// Selects the stored font and size where the lists have them. No stored name clears both
// selections. The name must match exactly, letter case included; an unlisted name, or a size such
// as 9, leaves that list's selection as it was.
void CFGPRT::fntFuenteActual() {
    FuenteFormulario f;
    LeeFuenteF22(f, QStringLiteral("F22"));
    if (f.Nombre.isEmpty()) {
        CmbFont->setListIndex(-1);
        CmbSize->setListIndex(-1);
        return;
    }
    const int nombre = CmbFont->findText(f.Nombre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nombre >= 0) CmbFont->setListIndex(nombre);
    if (f.Tamano > 6) {
        for (int i = 0; i < CmbSize->ListCount(); ++i)
            if (platform::basic::Val(CmbSize->List(i)) == f.Tamano) {
                CmbSize->setListIndex(i);
                break;
            }
    }
}

void CFGPRT::fntCmbTipoImp() {
    CmbTipoImp->Clear();
    // The index of each entry is the value kept in gTipoImpresora and written to the file, so
    // reordering them would change the meaning of saved settings.
    CmbTipoImp->AddItem(QStringLiteral("Otra Impresión"));
    CmbTipoImp->AddItem(QStringLiteral("Matriz de Punto"));
    // A kind other than 0 or 1 (only a hand-edited file gives one) selects nothing.
    CmbTipoImp->setListIndex(gTipoImpresora == 0 || gTipoImpresora == 1 ? gTipoImpresora : -1);
    // The kind's handling runs once here, whether or not the selection raised it.
    CmbTipoImp_Click();
}

// Dot matrix forces Arial at size 8. Going back to the other kind unlocks both lists but keeps
// those values selected, since the earlier choice is not remembered.
void CFGPRT::CmbTipoImp_Click() {
    const bool matriz = CmbTipoImp->ListIndex() == 1;
    if (matriz) {
        CmbSize->setListIndex(1);
        CmbFont->setListIndex(0);
    }
    // Set after the selections above: if selecting the font runs CmbFont_Click, that handler
    // enables the size list, and this line must have the last word.
    CmbSize->setEnabled(!matriz);
    CmbFont->setEnabled(!matriz);
}

// A font name containing CPI, in any letter case, locks the size list. Neither name loaded by
// fntCargaFuentes contains it, so picking one of them enables the list.
void CFGPRT::CmbFont_Click() {
    if (CmbFont->ListIndex() < 0) return;
    CmbSize->setEnabled(!CmbFont->Text().toUpper().contains(QLatin1String("CPI")));
}

void CFGPRT::CmbSize_Change() {
    // Looks at the highlighted text of the edit box, not the whole entry. The fraction is cut off,
    // so 7.5 brings up the advice as 7 does; the size itself is not changed.
    const QString marcado = CmbSize->lineEdit() ? CmbSize->lineEdit()->selectedText() : QString();
    if (platform::basic::IsNumeric(marcado) && int(platform::basic::Val(marcado)) == 7)
        platform::MsgBox(QStringLiteral("Si usted desea imprimir en una impresora matriz de punto, seleccione tamaño 8."));
}

void CFGPRT::cmdAceptar_Click() {
    // The globals are set first because GuardaMargenesF22 is given no arguments. Unload comes
    // last, since the font and kind are read from the controls while saving.
    gMargenIzqF22 = desplazamiento(LstIzq);
    gMargenSupF22 = desplazamiento(LstSup);
    gMargenIzqRevF22 = desplazamiento(RevLstIzq);
    gMargenSupRevF22 = desplazamiento(RevLstSup);
    GuardaMargenesF22();
    GuardaFuenteF22();
    GuardaTipoImpresora();
    Unload();
}

void CFGPRT::GuardaFuenteF22() {
    // With no size the entry is not written and the file keeps its earlier font. Otherwise name
    // and size go into one value, such as "Arial, 8".
    if (CmbSize->Text().isEmpty()) return;
    const QString valor = CmbFont->Text().isEmpty() ? QStringLiteral("") : CmbFont->Text() + QStringLiteral(", ") + CmbSize->Text();
    platform::ini::WritePrivateProfileString(QStringLiteral("PRINTER"), QStringLiteral("F22"), valor,
                                             archivoConfigF22());
}

void CFGPRT::GuardaTipoImpresora() {
    // No selection is saved as kind 0. A file holding 5 selects nothing on load, so accepting
    // without a choice replaces it with 0.
    gTipoImpresora = CmbTipoImp->ListIndex() < 0 ? 0 : CmbTipoImp->ListIndex();
    platform::ini::WritePrivateProfileString(QStringLiteral("PRINTER"), QStringLiteral("Tipoimp"),
                                             QString::number(gTipoImpresora), archivoConfigF22());
}

}  // namespace print
