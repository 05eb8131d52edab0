/*
 * Builds the print menu and carries an accepted choice through to the print engine. A click on an
 * option stores its number in gOpcionImpresionF22; OK_Click then recalculates, checks the names
 * for options 0 to 6, sets the global print flags and calls Imprime, which passes the output mode
 * to ImprimeF22. A check that fails ends the run there, so the engine is reached only after a good
 * recalculation. One menu is shared through instancia(), and it owns the three report controls
 * that Cry hands out by reference.
 */
#include "print/PrtMenu.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "admin/CargaDatosContribuyente.h"
#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "engine/RecalculoF22.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "print/CFGPRT.h"
#include "print/ImpVrdAr.h"
#include "print/hkprt.h"
#include "print/prtQN.h"
#include "store/Global.h"
#include "store/Mensajes.h"

namespace print {

using namespace platform::forms;

namespace prt_menu_detail {

// A caption's position is the document number: the constructor gives it to the option as its index
// and a click stores it in gOpcionImpresionF22. Reordering the captions alone would put the wrong
// label on a document.
const char* const kCaptions[9] = {
    "Copia Contribuyente Pre Impreso (Comprobante)",
    "Form 22 Anverso Pre Impreso",
    "Form 22 Reverso Pre Impreso",
    "Form 22C Anverso",
    "Form 22C Reverso",
    "Form 22 Anverso Borrador",
    "Form 22 Reverso Borrador",
    "F2514 Pre - Impreso",
    "F2514 Borrador",
};

const QString kCorrija = QStringLiteral("Corrija antes de imprimir.");

// Held without owning: a menu left at the program's end goes with the program, never after the
// application object.
QPointer<PrtMenu>& unica() {
    // The pointer turns null by itself when the menu is deleted, which is how instancia() knows to
    // make a new one.
    static QPointer<PrtMenu> menu;
    return menu;
}

// The report controls' one persisted setting.
std::unique_ptr<platform::reports::ReportControl> nuevoControl() {
    return std::make_unique<platform::reports::ReportControl>();
}

}  // namespace prt_menu_detail
using namespace prt_menu_detail;

PrtMenu::PrtMenu(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("PrtMenu"));
    setCaption(QStringLiteral("Impresión de Formularios"));
    setWidth(6405 + 120);
    setHeight(2550 + 405);
    setBackColor(vbWhite);
    Label1 = ponerEtiqueta(this, {"Label1", "Seleccione el tipo de formulario, acción a realizar y presione aceptar",
                                  {30, 90, 6195, 225}, false, true, vbCenter});
    // Arial's stand-in keeps the designed width; the bitmap font's would cut the centred text at both ends.
    Label1->setFontName(QStringLiteral("Arial"));
    Label1->setFontSize(8.25);

    Frame3D2 = poner<Frame>(this, "Frame3D2", {9030, 480, 7140, 3195});
    Frame3D2->setCaption(QStringLiteral("Tipo de Formulario"));
    FrmIMPVRD = poner<Frame>(Frame3D2, "FrmIMPVRD", {60, 2190, 6915, 945});
    FrmIMPF22 = poner<Frame>(Frame3D2, "FrmIMPF22", {120, 210, 6855, 1905});
    chkImprimeRut = poner<CheckBox>(FrmIMPF22, "chkImprimeRut", {60, 1410, 6720, 450});
    chkImprimeRut->setCaption(QStringLiteral(
        "Imprime RUT (03) y Razón Social (01) o Apellido Paterno (01), Materno (02) y Nombres (05)"));
    chkImprimeRut->setValue(1);

    // Container and place of each option, in the order of kCaptions. The window is 6525 twips
    // wide, so options 5 and 6 at left 1860 show, while option 8 at 10500 and Frame3D2 at 9030
    // fall beyond its right edge.
    const std::pair<QWidget*, Twips> lugares[9] = {
        {FrmIMPF22, {0, 645, 3840, 300}},    {FrmIMPF22, {15, 0, 2535, 210}},
        {FrmIMPF22, {0, 330, 2580, 210}},    {Frame3D2, {1065, 6315, 1590, 255}},
        {Frame3D2, {1065, 6570, 1590, 255}}, {this, {1860, 570, 2790, 375}},
        {this, {1860, 1140, 2580, 285}},     {Frame3D2, {1440, 5130, 1770, 255}},
        {this, {10500, 4590, 2220, 255}},
    };
    for (int i = 0; i < 9; ++i) {
        auto* o = poner<OptionButton>(lugares[i].first, "Formulario", lugares[i].second);
        o->setIndex(i);
        o->setCaption(QString::fromUtf8(kCaptions[i]));
        // The number is captured by value, so each option keeps its own after the loop has moved
        // on.
        o->Click = [this, i] { Formulario_click(i); };
        Formulario[size_t(i)] = o;
    }
    for (int i : {3, 4, 7, 8}) Formulario[size_t(i)]->setVisible(false);
    for (int i : {5, 6}) {
        Formulario[size_t(i)]->setFontName(QStringLiteral("Arial"));
        Formulario[size_t(i)]->setFontSize(8.25);
        Formulario[size_t(i)]->setBackColor(vbWhite);
    }

    FrmSalida = poner<Frame>(this, "FrmSalida", {90, 1800, 2895, 555});
    FrmSalida->setCaption(QStringLiteral("Salida"));
    chkImprimir = poner<CheckBox>(FrmSalida, "chkImprimir", {240, 210, 2310, 225});
    chkImprimir->setCaption(QStringLiteral("Imprimir"));
    chkImprimir->setValue(1);
    chkGeneraHTML = poner<CheckBox>(FrmSalida, "chkGeneraHTML", {240, 450, 2310, 195});
    chkGeneraHTML->setCaption(QStringLiteral("Generar en formato HTML"));
    chkGeneraHTML->setVisible(false);
    // The hidden boxes still count: Imprime reads both to get the output mode, so the 1 set on
    // chkImprimir above is what an untouched menu prints with.
    FrmSalida->setVisible(false);

    Ok = poner<BtnZK>(this, "Ok", {1665, 1860, 1455, 540}, BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    Ok->Click = [this] { OK_Click(); };
    Cancel = poner<BtnZK>(this, "Cancel", {3285, 1860, 1455, 540},
                          BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    Cancel->Click = [this] { Cancel_Click(); };
    CmdPRTCFG = poner<BtnZK>(this, "CmdPRTCFG", {-270, 1950, 1965, 540},
                             BtnZK::Properties{QStringLiteral("Configuración"), true, 3});
    CmdPRTCFG->setVisible(false);
    // Show with vbModal returns once the dialog is closed, so the local object lasts as long as it
    // is needed.
    CmdPRTCFG->Click = [] {
        CFGPRT configuracion;
        configuracion.Show(vbModal);
    };

    // The position in this array becomes the tab index: options 5 and 6 get 11 and 12, and Ok and
    // Cancel close the order with 18 and 19.
    ControlBase* orden[] = {Frame3D2,      Formulario[3], Formulario[4], Formulario[7], FrmIMPF22,
                            chkImprimeRut, FrmIMPVRD,     Label1,        FrmSalida,     chkGeneraHTML,
                            chkImprimir,   Formulario[5], Formulario[6], Formulario[8], Formulario[2],
                            Formulario[1], Formulario[0], CmdPRTCFG,     Ok,            Cancel};
    for (int i = 0; i < int(std::size(orden)); ++i) orden[i]->setTabIndex(i);
    // No element may stay null, because Cry dereferences it without a test.
    for (auto& c : cry_) c = nuevoControl();
}

PrtMenu::~PrtMenu() = default;

PrtMenu& PrtMenu::instancia() {
    auto& m = unica();
    if (!m) m = new PrtMenu();
    return *m;
}

// The menu is loaded before the index is looked at; an i outside 0 to 2 then makes at() throw
// std::out_of_range. The reference is good only while the menu lives and the element is not
// replaced and destroyed.
platform::reports::ReportControl& PrtMenu::Cry(int i) {
    PrtMenu& m = instancia();
    if (!m.Loaded()) m.Load();
    return *m.cry_.at(size_t(i));
}

std::unique_ptr<platform::reports::ReportControl> PrtMenu::ponerCry(
    int i, std::unique_ptr<platform::reports::ReportControl> c) {
    // After the swap c holds the former control, and returning it hands its ownership to the
    // caller.
    std::swap(cry_.at(size_t(i)), c);
    return c;
}

// Deleting null does nothing, so this may be called when no menu was made; the next instancia()
// builds a fresh one.
void liberarPrtMenu() { delete unica().data(); }

void avisoCorrija() {
    platform::Beep();
    platform::MsgBox(kCorrija, platform::vbInformation);
}

void PrtMenu::Form_Load() {
    LeeConfigF22();
    CentraFormulario(*this);
}

void PrtMenu::Formulario_click(int Index) { gOpcionImpresionF22 = Index; }

// Cancel is left out, so it stays enabled while a print runs.
void PrtMenu::habilita(bool si) {
    Ok->setEnabled(si);
    for (OptionButton* o : Formulario) o->setEnabled(si);
}

void PrtMenu::OK_Click() {
    gImprimeFormulario = 1;
    // Cleared on each attempt and set again below for options 7 and 8, so an earlier F2514 choice
    // does not carry over.
    gEsFormularioF2514 = false;
    gOrientacionVertical = true;
    // The options themselves are asked, because gOpcionImpresionF22 keeps its last number when
    // they are cleared after a print; testing it would let an old choice through.
    if (std::none_of(Formulario.begin(), Formulario.end(), [](OptionButton* o) { return o->Value(); })) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Antes de Aceptar, debe seleccionar el Formulario que desea imprimir."),
                         platform::vbExclamation);
        return;
    }
    bool recalculado;
    {
        // The inner block destroys this object before avisoCorrija waits for the user.
        RelojImpresion reloj;
        recalculado = RecalculoF22(true, false);
    }
    if (!recalculado) {
        avisoCorrija();
        return;
    }
    if (gOpcionImpresionF22 >= 0 && gOpcionImpresionF22 <= 6 && !ValidaNombresContribuyente()) {
        avisoCorrija();
        return;
    }
    if (gOpcionImpresionF22 == 7 || gOpcionImpresionF22 == 8) gEsFormularioF2514 = true;
    habilita(false);
    gTipoDocImpresion = 8;
    // Catching here lets the lines below run after a failed print too; otherwise Ok and the
    // options would stay disabled.
    try {
        Imprime();
    } catch (const std::exception& e) {
        // The print did not complete: say why, and leave the menu usable.
        platform::MsgBox(QString::fromUtf8(e.what()), platform::vbCritical);
    }
    habilita(true);
    for (OptionButton* o : Formulario) o->setValue(false);
}

void PrtMenu::Imprime() {
    const auto salida = ModoSalidaImpresion(*chkImprimir, *chkGeneraHTML);
    // No output mode means nothing is printed; OK_Click still clears the options afterwards.
    if (!salida) return;
    const int modo = *salida;
    RelojImpresion reloj;
    ImprimeF22(QString(), modo);
}

// Reloads the taxpayer's data, then stops at the first missing item with one message and answers
// false. With gTributaComoPersona at 0, gApellidoPaterno is taken as the Razón Social.
bool PrtMenu::ChkPrintF29() {
    CargaDatosContribuyente();
    const auto falla = [](const char* texto) {
        platform::Beep();
        platform::MsgBox(QString::fromUtf8(texto) + QChar(10) + kCorrija, platform::vbExclamation);
        return false;
    };
    const double n = std::floor(ValorMonto(gRutCarpeta));
    if (gTributaComoPersona == 0) {
        if (gApellidoPaterno.isEmpty())
            return falla("ERROR : Falta ingresar Razón Social del Contribuyente (Código 01).");
    } else if (n < 59000000 || n > 59999999) {
        if (gApellidoPaterno.isEmpty())
            return falla("ERROR : Falta ingresar Apellido Paterno del Contribuyente (Código 01).");
        if (gApellidoMaterno.isEmpty())
            return falla("ERROR : Falta ingresar Apellido Materno del Contribuyente (Código 02).");
        if (gNombres.isEmpty()) return falla("ERROR : Falta ingresar los Nombres del contribuyente (Código 05).");
    }
    if (gCalle.isEmpty()) return falla("ERROR : Falta ingresar la Dirección del contribuyente (Código 06).");
    const qint64 r = RutANumero(gRutRepresentante);
    // The representative is required when gTributaComoPersona is 0 or when his own RUT lies
    // between 47000000 and 47999999. A RUT of "0" counts as not entered.
    if (gTributaComoPersona == 0 || (r >= 47000000 && r <= 47999999)) {
        if (gRutRepresentante.isEmpty() || gRutRepresentante == QLatin1String("0"))
            return falla("ERROR : Falta ingresar el R.U.T. del Representante Legal (Código 314).");
        if (gPaternoRepresentante.isEmpty())
            return falla("ERROR : Falta ingresar el Apellido Paterno del Representante Legal.");
    }
    if (gIdComuna == 0) return falla("ERROR : Falta ingresar la Comuna del contribuyente (Código 08).");
    return true;
}

void PrtMenu::PosicionRadioButton() {
    const std::pair<int, int> filas[] = {{1, 960}, {2, 1290}, {0, 1620}, {5, 2950}, {6, 3280}, {8, 3610}};
    for (const auto& [i, arriba] : filas) {
        Formulario[size_t(i)]->setLeft(1725);
        Formulario[size_t(i)]->setTop(arriba);
    }
}

}  // namespace print
