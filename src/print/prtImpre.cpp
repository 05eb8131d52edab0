/*
 * Runs the modal print dialog: it lists the printers, keeps the calibration of the chosen one, and
 * turns the user's choices into a call to ImprimeF22. One shared instance is held in unico();
 * loading it reads the printer data into impresora_, and distribuye() then arranges the controls
 * for gTipoDocImpresion. Accepting validates the fields, prepares and checks the page in a retry
 * loop unless the output is HTML alone, then prints, selects the printer named in impresora_ again
 * and unloads. The choices are also shared through globals such as gImpresoraActual,
 * gCalibracionImpresora and gOrientacionImpresion.
 */
#include "print/prtImpre.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>

#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "platform/printing/Printer.h"
#include "print/PrtMsgCng.h"
#include "print/hkprt.h"
#include "print/prtConfig.h"
#include "print/prtQN.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace print {

using namespace platform::forms;

namespace prtimpre_detail {

// The QPointer becomes null by itself when the dialog is destroyed, by whatever route, so
// instancia() can tell that it must build a new one instead of returning a dangling reference.
QPointer<prtImpre>& unico() {
    static QPointer<prtImpre> dialogo;
    return dialogo;
}

// Digits, and the control characters up to code 20 (backspace, Enter).
void digitoOControl(int& tecla) {
    // Setting the key to 0 drops the keystroke. Codes 8 and 13 pass, '7' (55) passes, while 22 or
    // 'a' (97) are dropped. The range filter covers typing only, so text set from code does not go
    // through it.
    if (tecla > 20 && (tecla < '0' || tecla > '9')) tecla = 0;
}

// Pairs a form code, compared with gCodFormImpresion, with the second line of the CmdConfig
// caption.
struct CaptionConfig {
    const char* codigo;
    const char* texto;
};
// The codes are distinct, so at most one entry matches. The texts hold accented letters and must
// be decoded with fromUtf8, not as Latin-1. A code that is not listed keeps the plain
// "&Configurar" caption.
const CaptionConfig kCaptionsConfig[] = {
    {"F29", "    Formulario 29"}, {"F22", "    Formulario 22"},        {"TLV", "   Talvessa"},
    {"CER", "      Certificados"}, {"CCAF", "  Rec. Electrónica"},     {"DOCPAGOCCAF", "Documento de Pago"},
    {"FACT", "       Facturación"},
};

}  // namespace prtimpre_detail
using namespace prtimpre_detail;

// Builds the controls and hooks their handlers; the rectangles are left, top, width and height.
// Values that depend on the printer or on the document type are left to Form_Load and
// distribuye(), which also replace the window size set here (7380 by 4815) with 7440 by 3150 or
// 4905.
prtImpre::prtImpre(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("prtImpre"));
    setCaption(QStringLiteral("Impresión"));
    setWidth(7260 + 120);
    setHeight(4410 + 405);

    grpImpresora = poner<Frame>(this, "grpImpresora", {120, 120, 7035, 1875});
    grpImpresora->setCaption(QStringLiteral("Impresora"));
    LblNombre = ponerEtiqueta(grpImpresora, {"LblNombre", "Nombre :", {150, 360, 1395, 255}});
    CmbImpresora = poner<ComboBox>(grpImpresora, "CmbImpresora", {1620, 300, 2955, 315}, ComboBox::DropdownList);
    CmbImpresora->Click = [this] { CmbImpresora_Click(); };
    lblDriver = ponerEtiqueta(grpImpresora, {"lblDriver", "Driver :", {150, 720, 1395, 255}});
    LblNomDriver = ponerEtiqueta(grpImpresora, {"LblNomDriver", "Driver", {1620, 720, 3255, 255}});
    LblPuerto = ponerEtiqueta(grpImpresora, {"LblPuerto", "Puerto :", {150, 1035, 1395, 255}});
    LblNomPuerto = ponerEtiqueta(grpImpresora, {"LblNomPuerto", "Puerto", {1620, 1020, 3255, 255}});
    Label1 = ponerEtiqueta(grpImpresora, {"Label1", "Orientación Papel :", {150, 1380, 1455, 255}});
    cmbOrientaPapel =
        poner<ComboBox>(grpImpresora, "cmbOrientaPapel", {1620, 1320, 2955, 315}, ComboBox::DropdownList);
    cmbOrientaPapel->Click = [this] { cmbOrientaPapel_Click(); };
    cmbOrientaPapel->AddItem(QStringLiteral("VERTICAL"));
    cmbOrientaPapel->setItemData(0, 1);
    cmbOrientaPapel->AddItem(QStringLiteral("HORIZONTAL"));
    cmbOrientaPapel->setItemData(1, 2);
    CmdConfig = poner<BtnZK>(grpImpresora, "CmdConfig", {4980, 270, 1965, 540},
                             BtnZK::Properties{QStringLiteral("&Configurar"), true, 3});
    CmdConfig->Click = [this] { CmdConfig_Click(); };
    CmdFont = poner<BtnZK>(grpImpresora, "CmdFont", {4980, 930, 1965, 540},
                           BtnZK::Properties{QStringLiteral("Cambiar &Font"), true, 3});
    CmdFont->Click = [this] { CmdFont_Click(); };

    grpIntervalo = poner<Frame>(this, "grpIntervalo", {120, 2100, 4065, 1620});
    grpIntervalo->setCaption(QStringLiteral("Intervalo"));
    OptTodo = poner<OptionButton>(grpIntervalo, "OptTodo", {150, 360, 1095, 255});
    OptTodo->setCaption(QStringLiteral("Todo"));
    // The value is set before Click is assigned, because OptTodo_Click uses TxtDesde, LblHasta and
    // TxtHasta, which are created further down.
    OptTodo->setValue(true);
    OptTodo->Click = [this] { OptTodo_Click(); };
    OptDesde = poner<OptionButton>(grpIntervalo, "OptDesde", {150, 660, 975, 255});
    OptDesde->setCaption(QStringLiteral("Desde :"));
    OptDesde->setEnabled(false);
    OptDesde->Click = [this] { OptDesde_Click(); };
    TxtDesde = poner<TextBox>(grpIntervalo, "TxtDesde", {1125, 630, 975, 285});
    TxtDesde->KeyPress = digitoOControl;
    LblHasta = ponerEtiqueta(grpIntervalo, {"LblHasta", "Hasta :", {2160, 660, 855, 255}});
    TxtHasta = poner<TextBox>(grpIntervalo, "TxtHasta", {3105, 630, 855, 285});
    for (ControlBase* c : std::initializer_list<ControlBase*>{TxtDesde, LblHasta, TxtHasta}) {
        c->widget()->setEnabled(false);
    }
    ChkDato = poner<CheckBox>(grpIntervalo, "ChkDato", {90, 1080, 2655, 315});
    ChkDato->setCaption(QStringLiteral("Agrupado por dato usuario :"));
    ChkDato->setVisible(false);
    ChkDato->Click = [this] { ChkDato_Click(); };
    cmbDatoUsuario =
        poner<ComboBox>(grpIntervalo, "cmbDatoUsuario", {2565, 1065, 1395, 315}, ComboBox::DropdownList);
    cmbDatoUsuario->setVisible(false);
    grpRetoma = poner<Frame>(grpIntervalo, "grpRetoma", {180, 1620, 3585, 675});
    grpRetoma->setCaption(QStringLiteral("Retomar"));
    grpRetoma->setVisible(false);
    lblDatoDesde = ponerEtiqueta(grpRetoma, {"lblDatoDesde", "Desde :", {120, 300, 615, 255}});
    TxtDato = poner<TextBox>(grpRetoma, "TxtDato", {720, 260, 735, 285});
    TxtDato->setMaxLength(5);
    TxtDato->KeyPress = digitoOControl;
    LblDatoCant = ponerEtiqueta(grpRetoma, {"LblDatoCant", "Cantidad :", {1560, 300, 735, 255}});
    TxtCantidad = poner<TextBox>(grpRetoma, "TxtCantidad", {2320, 240, 735, 285});
    TxtCantidad->setMaxLength(5);
    TxtCantidad->KeyPress = digitoOControl;
    for (ControlBase* c : std::initializer_list<ControlBase*>{lblDatoDesde, TxtDato, LblDatoCant, TxtCantidad})
        c->widget()->setEnabled(false);

    grpDatos = poner<Frame>(this, "grpDatos", {4230, 2100, 2895, 1620});
    grpDatos->setCaption(QStringLiteral("Datos adicionales"));
    lblCiudad = ponerEtiqueta(grpDatos, {"lblCiudad", "Ciudad :", {180, 585, 675, 255}});
    TxtComuna = poner<TextBox>(grpDatos, "TxtComuna", {870, 540, 1830, 285});
    lblFecha = ponerEtiqueta(grpDatos, {"lblFecha", "Fecha :", {180, 945, 675, 255}});
    TxtFecha = poner<TextBox>(grpDatos, "TxtFecha", {870, 930, 1830, 285});

    grpEstado = poner<Frame>(this, "grpEstado", {120, 4980, 7035, 1475});
    grpEstado->setCaption(QStringLiteral("Estado de impresión"));
    lblTotPag = ponerEtiqueta(grpEstado, {"lblTotPag", "Total de páginas:", {420, 300, 1695, 255}});
    lblTotal = ponerEtiqueta(grpEstado, {"lblTotal", "Página", {2220, 300, 1695, 255}});
    lblPagAct = ponerEtiqueta(grpEstado, {"lblPagAct", "Página actual:", {420, 660, 1695, 255}});
    lblActual = ponerEtiqueta(grpEstado, {"lblActual", "Página actual", {2220, 660, 1695, 255}});
    Label2 = ponerEtiqueta(grpEstado, {"Label2", "Avance:", {420, 1020, 1695, 255}});
    BarAvance = poner<ProgressBar>(grpEstado, "BarAvance", {2220, 1020, 4455, 255});

    chkImprimir = poner<CheckBox>(this, "chkImprimir", {180, 3780, 2310, 225});
    chkImprimir->setCaption(QStringLiteral("Imprimir"));
    // Ticked before its handler is hooked: chkImprimir_Click writes to chkGeneraHTML, which does
    // not exist yet at this point.
    chkImprimir->setValue(1);
    chkImprimir->setEnabled(false);
    chkImprimir->Click = [this] { chkImprimir_Click(); };
    chkGeneraHTML = poner<CheckBox>(this, "chkGeneraHTML", {180, 4080, 2310, 195});
    chkGeneraHTML->setCaption(QStringLiteral("Generar en formato HTML"));
    chkGeneraHTML->setValue(1);
    chkGeneraHTML->setEnabled(false);
    chkGeneraHTML->setVisible(false);
    cmdVer = poner<BtnZK>(this, "cmdVer", {2760, 3840, 1455, 540},
                          BtnZK::Properties{QStringLiteral("&Destino..."), true, 2});
    cmdVer->Click = [this] { cmdVer_Click(); };
    CmdImprimir = poner<BtnZK>(this, "CmdImprimir", {4200, 3840, 1455, 540},
                               BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    CmdImprimir->Click = [this] { CmdImprimir_Click(); };
    CmdCancelar = poner<BtnZK>(this, "CmdCancelar", {5760, 3840, 1455, 540},
                               BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    CmdCancelar->Click = [this] { CmdCancelar_Click(); };
}

// Creates the dialog on first use and again after it has been destroyed. The reference is valid
// only until liberarPrtImpre() or another deletion, so callers should ask for it each time and not
// keep it.
prtImpre& prtImpre::instancia() {
    auto& d = unico();
    if (!d) d = new prtImpre();
    return *d;
}

// Lends the dialog's own combo as the list of printers. The form has to be loaded first because
// Form_Load is what adds the names; that load also brings its side effects, including the possible
// notice and the "no printer" message.
ComboBox& prtImpre::listaImpresoras() {
    prtImpre& d = instancia();
    if (!d.Loaded()) d.Load();
    return *d.CmbImpresora;
}

// Deleting a null pointer does nothing, so this may be called when the dialog was never created,
// or twice. A later instancia() builds a fresh one.
void liberarPrtImpre() { delete unico().data(); }

// Reads the printer data into impresora_ again and reports whether there is a printer:
// kSinImpresoras after telling the user, or -1 when there is one. Here -1 is the good answer,
// unlike the negative codes from PreparaPagina and VerificaPapel. Callers that ignore the result
// still depend on the refreshed impresora_.
int prtImpre::impresoraPorDefecto() {
    if (DatosImpresora(impresora_) == 0) {
        platform::MsgBox(QStringLiteral("No existe impresora por defecto. Revise la configuración de impresoras de su "
                                        "sistema operativo e inténtelo nuevamente."),
                         platform::vbCritical);
        return kSinImpresoras;
    }
    return -1;
}

void prtImpre::Form_Load() {
    // While this is set, cmbOrientaPapel_Click returns at once, so filling the combo and choosing
    // its first entry cannot start a correction of the printer. CmbImpresora_Click does not test
    // it.
    cargando_ = true;
    CmbImpresora->Clear();
    LblNomDriver->setCaption(QString());
    LblNomPuerto->setCaption(QString());
    cmbOrientaPapel->Clear();
    cmbOrientaPapel->AddItem(QStringLiteral("VERTICAL"));
    cmbOrientaPapel->setItemData(cmbOrientaPapel->NewIndex(), 1);
    cmbOrientaPapel->AddItem(QStringLiteral("HORIZONTAL"));
    cmbOrientaPapel->setItemData(cmbOrientaPapel->NewIndex(), 2);
    for (TextBox* t : {TxtDesde, TxtHasta, TxtDato, TxtCantidad, TxtComuna}) t->setText(QString());
    cmbDatoUsuario->Clear();
    TxtFecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblTotal->setCaption(QString());
    lblActual->setCaption(QString());

    impresora_ = {};
    // Orientation is 1 for vertical and 2 for horizontal, the same numbers stored as item data in
    // cmbOrientaPapel. Any nonzero gOrientacionDefault means horizontal.
    impresora_.Orientacion = gOrientacionDefault != 0 ? 2 : 1;
    impresora_.TamanoPapel = gTipoDocImpresion == 8 ? platform::printing::PaperLegal : platform::printing::PaperLetter;

    // ListaImpresoras writes into a vector that already has kMaxImpresoras slots and returns how
    // many it used; only the first "cantidad" entries are added to the combo.
    std::vector<QString> nombres(kMaxImpresoras);
    const int cantidad = ListaImpresoras(nombres);
    InfoImpresora defecto;
    if (DatosImpresora(defecto) != 0) {
        LblNomDriver->setCaption(defecto.Controlador);
        LblNomPuerto->setCaption(defecto.Puerto);
        for (int i = 0; i < cantidad; ++i) CmbImpresora->AddItem(nombres[size_t(i)]);
        // findText gives -1 when the reported name is not in the list. The combo then stays
        // without a selection instead of pointing at another printer.
        const int elegida = CmbImpresora->findText(defecto.NombreDispositivo, Qt::MatchExactly);
        if (elegida >= 0) CmbImpresora->setListIndex(elegida);
    }
    // The result is not needed here; the call is made to fill impresora_. It has to come before
    // the next lines, which take the orientation entry and the calibration from its Orientacion
    // and NombreDispositivo.
    impresoraPorDefecto();
    cmbOrientaPapel->setListIndex(impresora_.Orientacion == 1 ? 0 : 1);
    AsignaUno(gOrientacionImpresion);
    LeeCalibracionImpresora(impresora_.NombreDispositivo, gCalibracionImpresora);

    QString caption = QStringLiteral("&Configurar");
    bool oculto = false;
    for (const auto& c : kCaptionsConfig)
        if (gCodFormImpresion == QLatin1String(c.codigo)) {
            caption = QStringLiteral("&Configurar Impresión") + QChar(10) + QString::fromUtf8(c.texto);
            oculto = gCodFormImpresion == QLatin1String("DOCPAGOCCAF");
        }
    CmdConfig->setCaption(caption);
    if (oculto) CmdConfig->setVisible(false);
    // Tells the one-line caption from the two-line one by length. "&Configurar" has 11 characters,
    // so the button gets height 340 and CmdFont goes to 840; any caption from the table is longer
    // than 12 and needs height 600, which pushes CmdFont down to 1000.
    if (caption.size() < 12) {
        CmdConfig->setHeight(340);
        CmdFont->setTop(840);
    } else {
        CmdConfig->setHeight(600);
        CmdFont->setTop(1000);
    }
    distribuye();

    // The notice is shown unless the switch kept for this form code is exactly "NO"; an empty or
    // different value shows it. Being modal, it holds up the rest of the load until it is closed.
    if (interruptorAviso(gCodFormImpresion) != QLatin1String("NO")) {
        PrtMsgCng aviso;
        aviso.Show(vbModal);
    }
    cargando_ = false;
}

// Arranges the dialog for gTipoDocImpresion. Type 6 gets the tall layout with the interval and
// certificate data; the other types hide both frames and use the short one. The HTML switch is
// applied after the type branches because it must override what they enable.
void prtImpre::distribuye() {
    const int tipo = gTipoDocImpresion;
    if (tipo == 0 || tipo == 5 || tipo == 8) {
        chkGeneraHTML->setEnabled(true);
        chkImprimir->setEnabled(true);
        chkImprimir->setValue(1);
        // Moves the row up to where the hidden frames would be: the boxes go from 3780 to 2080 and
        // from 4080 to 2380, and cmdVer from 3840 to 2040, level with the buttons placed at 2100
        // below.
        chkImprimir->setTop(chkImprimir->Top() - 1700);
        chkGeneraHTML->setTop(chkGeneraHTML->Top() - 1700);
        cmdVer->setTop(cmdVer->Top() - 1800);
    } else if (tipo == 6) {
        ChkDato->setVisible(true);
        OptDesde->setEnabled(true);
        ChkDato->setEnabled(RetornaFalso() != 0);
        chkGeneraHTML->setEnabled(true);
        chkImprimir->setEnabled(true);
        chkImprimir->setValue(1);
    }
    // Without HTML output the user has nothing to choose, so both boxes are cleared, hidden and
    // disabled. CmdImprimir_Click relies on this: with the boxes hidden it does not take the
    // HTML-only path, and it forces the mode to kSalidaImpresion.
    if (gHabilitaHTML == 0) {
        for (CheckBox* c : {chkImprimir, chkGeneraHTML}) {
            c->setValue(0);
            c->setVisible(false);
            c->setEnabled(false);
        }
        cmdVer->setVisible(false);
        cmdVer->setEnabled(false);
    }
    setWidth(7440);
    CmdImprimir->setLeft(4260);
    CmdCancelar->setLeft(5755);
    CmdFont->setVisible(tipo >= 0 && tipo <= 4);
    grpIntervalo->setVisible(tipo == 6);
    grpDatos->setVisible(tipo == 6);
    // 2100 is the top of the interval and data frames, so the buttons take their place when these
    // are hidden. When shown, the frames end at 2100 + 1620 = 3720 and the buttons start at 3900.
    const int arriba = tipo == 6 ? 3900 : 2100;
    // The interval's buttons keep the windows' clear margin above the foot.
    setHeight(tipo == 6 ? 4905 : 3150);
    CmdImprimir->setTop(arriba);
    CmdCancelar->setTop(arriba);
    CentraFormulario(*this);
}

// Makes the chosen printer the current one and reloads its calibration. SeleccionaImpresora must
// run before DatosImpresora, so that the driver and port shown belong to the new choice. The data
// goes to a local variable, which leaves impresora_, the source of the name used by
// restauraImpresora(), untouched here.
void prtImpre::CmbImpresora_Click() {
    if (CmbImpresora->ListIndex() < 0) return;
    gImpresoraActual = CmbImpresora->Text();
    SeleccionaImpresora(gImpresoraActual);
    InfoImpresora info;
    DatosImpresora(info);
    LeeCalibracionImpresora(gImpresoraActual, gCalibracionImpresora);
    LblNomDriver->setCaption(info.Controlador);
    LblNomPuerto->setCaption(info.Puerto);
}

// Asks for a correction only when the entry differs from impresora_.Orientacion. With Orientacion
// 1, choosing HORIZONTAL gives kRequiereHorizontal, while choosing VERTICAL leaves codigo at 0 and
// the printer alone.
void prtImpre::cmbOrientaPapel_Click() {
    if (cargando_) return;
    int codigo = 0;
    const bool horizontal = cmbOrientaPapel->Text() == QLatin1String("HORIZONTAL");
    if (horizontal && impresora_.Orientacion != 2)
        codigo = kRequiereHorizontal;
    else if (!horizontal && impresora_.Orientacion != 1)
        codigo = kRequiereVertical;
    if (codigo != 0) CorrigeImpresora(codigo);
}

void prtImpre::chkImprimir_Click() {
    // Ticking print also ticks HTML. To print without the HTML file, the user has to untick HTML
    // afterwards; unticking print leaves the HTML box as it is.
    if (chkImprimir->Value() == 1) chkGeneraHTML->setValue(1);
}

void prtImpre::OptDesde_Click() {
    for (ControlBase* c : std::initializer_list<ControlBase*>{TxtDesde, TxtHasta, LblHasta})
        c->widget()->setEnabled(true);
}

void prtImpre::OptTodo_Click() {
    for (ControlBase* c : std::initializer_list<ControlBase*>{TxtDesde, TxtHasta, LblHasta})
        c->widget()->setEnabled(false);
}

// Switches between printing by interval and grouping by user datum, which exclude each other:
// ticking selects OptTodo and disables OptDesde, so the Desde/Hasta checks in CmdImprimir_Click do
// not apply while grouping.
void prtImpre::ChkDato_Click() {
    const bool marcado = ChkDato->Value() == 1;
    if (marcado) {
        OptTodo->setValue(true);
        ProcesoVacio(cmbDatoUsuario);
    } else {
        // The same measures distribuye() uses for type 6, the one type for which it shows this
        // box.
        setHeight(4905);
        CmdImprimir->setTop(3900);
        CmdCancelar->setTop(3900);
    }
    for (ControlBase* c : std::initializer_list<ControlBase*>{lblDatoDesde, LblDatoCant, TxtDato, TxtCantidad})
        c->widget()->setEnabled(marcado);
    grpRetoma->setVisible(marcado);
    grpRetoma->setEnabled(marcado);
    cmbDatoUsuario->setVisible(marcado);
    OptDesde->setEnabled(!marcado);
    grpEstado->setVisible(!marcado);
}

// Validates, settles the output mode, prepares the printer if paper is involved, and prints. Every
// early return before the buttons are disabled leaves the dialog ready for another try; each
// return after that must enable again the buttons the user still needs.
void prtImpre::CmdImprimir_Click() {
    // Returns void, so "return rechaza(...)" shows the message, puts the focus on the box at fault
    // and ends the handler in one statement.
    const auto rechaza = [](TextBox* caja, const char* texto) {
        platform::MsgBox(QString::fromUtf8(texto), platform::vbCritical);
        caja->SetFocus();
    };
    if (OptDesde->Value()) {
        if (TxtDesde->Text().trimmed().isEmpty())
            return rechaza(TxtDesde, "Debe ingresar el valor 'Desde' el cual se comenzará a imprimir");
        if (TxtHasta->Text().trimmed().isEmpty())
            return rechaza(TxtHasta, "Debe ingresar el valor 'Hasta' el cual se comenzará a imprimir");
        // Val compares numbers, not text: Desde 9 and Hasta 10 is accepted, although "10" sorts
        // before "9" as a string. Equal values are allowed and give a single-number interval.
        if (platform::basic::Val(TxtHasta->Text()) < platform::basic::Val(TxtDesde->Text()))
            return rechaza(TxtDesde, "El valor ingresado en 'Desde' debe ser menor o igual que el valor ingresado "
                                     "en 'Hasta'.");
    }
    // The visibility of ChkDato stands for the type 6 layout, where the city and date boxes are
    // shown; for the other types these checks are skipped.
    if (ChkDato->Visible()) {
        if (TxtComuna->Text().trimmed().isEmpty())
            return rechaza(TxtComuna, "Debe indicar la Ciudad desde la cual se emite el certificado.");
        // The test is on length: 01/02/2020 has 10 characters and passes, 1/2/2020 has 8 and is
        // refused. The value Form_Load writes, dd/MM/yyyy, passes unchanged.
        if (TxtFecha->Text().trimmed().size() != 10)
            return rechaza(TxtFecha, "El formato de la Fecha debe ser DD/MM/AAAA");
    }
    const bool ambasVisibles = chkImprimir->Visible() && chkGeneraHTML->Visible();
    const int defecto = impresoraPorDefecto();
    // impresoraPorDefecto() has already said that there is no printer. The hint to untick Imprimir
    // is added only when both boxes are visible, since otherwise the user could not follow it.
    if (chkImprimir->Value() == 1 && defecto == kSinImpresoras && ambasVisibles) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Si desea sólo generar archivo en formato HTML, deshabilite la opción Imprimir."),
                         platform::vbInformation);
        return;
    }
    // An empty result ends the click before the buttons are disabled, so the user can change the
    // boxes and accept again.
    const auto salida = ModoSalidaImpresion(*chkImprimir, *chkGeneraHTML);
    if (!salida) return;
    int modo = *salida;
    CmdImprimir->setEnabled(false);
    CmdCancelar->setEnabled(false);
    const bool soloHtml = ambasVisibles && chkImprimir->Value() != 1 && chkGeneraHTML->Value() == 1;
    if (!soloHtml) {
        RetornaFalso();
        // Lets pending events run, so the disabled buttons can be repainted. Both are disabled
        // beforehand so that a click waiting in the queue cannot enter this handler again.
        QCoreApplication::processEvents();
        int intento = 1;
        int r;
        // Each pass prepares the page from the start and then checks the paper, because a
        // correction may invalidate the earlier set-up. The loop ends when VerificaPapel answers
        // 0.
        do {
            CalibracionImpresora calibracion;
            QString nombre = CmbImpresora->Text();
            LeeCalibracionImpresora(nombre, calibracion);
            r = PreparaPagina(nombre, calibracion);
            if (r < 0) {
                // A page that cannot be prepared is not retried. Only Cancelar comes back, so the
                // dialog can be closed but not accepted again.
                MensajeImpresora(r);
                CmdCancelar->setEnabled(true);
                return;
            }
            FijaMargenesFormulario();
            r = VerificaPapel();
            if (r < 0) {
                MensajeImpresora(r);
                // A wrong orientation is not corrected here: the user gets both buttons back and
                // can change it in cmbOrientaPapel.
                if (r == kRequiereHorizontal || r == kRequiereVertical) {
                    CmdImprimir->setEnabled(true);
                    CmdCancelar->setEnabled(true);
                    return;
                }
                // The code handed to CorrigeImpresora is tested again afterwards: if it is still
                // negative, the correction did not succeed and the user gets the dialog back.
                CorrigeImpresora(r);
                if (r < 0) {
                    CmdImprimir->setEnabled(true);
                    CmdCancelar->setEnabled(true);
                    return;
                }
                // Forces another pass even after a successful correction, so that the paper is
                // checked again. With intento starting at 1, three corrections are followed by a
                // new check; if the fourth check also fails, intento is 4 and the attempt is given
                // up with only Cancelar enabled.
                r = -1;
                if (intento > 3) {
                    platform::MsgBox(QStringLiteral("La impresora no puede ser configurada automáticamente."),
                                     platform::vbInformation);
                    CmdCancelar->setEnabled(true);
                    return;
                }
            }
            ++intento;
        } while (r != 0);
    }
    const QString entrada = cmbDatoUsuario->Text().trimmed() != QLatin1String("<Todos>") &&
                                    cmbDatoUsuario->ListCount() > 2
                                ? cmbDatoUsuario->Text().trimmed()
                                : QString();
    // The interval, the grouping and the certificate data belong to the family's other documents: the
    // F22 engine takes only the entry and the output.
    if (gHabilitaHTML == 0) modo = kSalidaImpresion;
    {
        // The inner block ends the life of reloj as soon as printing is over, before the printer
        // is selected again and the form unloaded.
        RelojImpresion reloj;
        ImprimeF22(entrada, modo);
    }
    restauraImpresora();
    Unload();
}

// Selects the printer named in impresora_ again. An empty name means no printer data was obtained,
// and then the current selection is left alone.
void prtImpre::restauraImpresora() {
    if (!impresora_.NombreDispositivo.isEmpty()) SeleccionaImpresora(impresora_.NombreDispositivo);
}

void prtImpre::CmdCancelar_Click() {
    try {
        if (RetornaVerdadero() != 0) FinDocumento(-1);
    } catch (...) {
        // Errors are ignored: the dialog closes whatever the printer says.
    }
    restauraImpresora();
    Unload();
}

// Covers the ways of closing that do not pass through the buttons. Selecting the same printer a
// second time after a button did so is accepted, and errors are swallowed so that they cannot stop
// the unload.
void prtImpre::Form_Unload(int&) {
    try {
        restauraImpresora();
    } catch (...) {
    }
}

// The orientation is published in gOrientacionImpresion and the printer corrected to match before
// the wizard opens, because the wizard's position offset is kept for the orientation in use. The
// wizard is a local object and is destroyed when its modal run ends.
void prtImpre::CmdConfig_Click() {
    const bool horizontal = cmbOrientaPapel->Text() == QLatin1String("HORIZONTAL");
    gOrientacionImpresion = horizontal ? 2 : 1;
    int codigo = horizontal ? kRequiereHorizontal : kRequiereVertical;
    CorrigeImpresora(codigo);
    prtConfig asistente;
    asistente.Show(vbModal);
}

void prtImpre::CmdFont_Click() {
    platform::forms::Screen::setMousePointer(vbHourglass);
    prtFnt16 fuentes;
    fuentes.Show(vbModal);
}

// Only informs: it composes the name and folder of the HTML file for the message and writes
// nothing. The name uses the first 8 characters of gRutContribuyente as AlternarFormatoRut returns
// it, and the folder those of gRutContribFijo, so the two may differ.
void prtImpre::cmdVer_Click() {
    const QString r1 = AlternarFormatoRut(gRutContribuyente).left(8);
    const QString r2 = AlternarFormatoRut(gRutContribFijo).left(8);
    const QString p = platform::files::programFolder();
    QString nombre, carpeta;
    if (gTipoDocImpresion == 8) {
        // Type 8 names the file after the year following the commercial one: with gAnioComercial
        // 2020 it ends in .F22.2021.htm. Type 0 below uses the commercial year itself, ending in
        // .F29.00.2020.htm.
        nombre = r1 + QStringLiteral(".F22.") + QString::number(gAnioComercial + 1) + QStringLiteral(".htm");
        carpeta = p + QStringLiteral("\\..\\Ruts\\") + r2 + QStringLiteral("\\F22_HTML\\");
    } else if (gTipoDocImpresion == 0) {
        nombre = r1 + QStringLiteral(".F29.00.") + QString::number(gAnioComercial) + QStringLiteral(".htm");
        carpeta = p + QStringLiteral("\\..\\Ruts\\") + r2 + QStringLiteral("\\F29_HTML\\");
    } else {
        // For the remaining types no single file name is composed, so the message shows an empty
        // name and only the folder.
        carpeta = p + QStringLiteral("\\..\\Ruts\\") + r2 + QStringLiteral("\\CER_HTML\\");
    }
    platform::Beep();
    platform::MsgBox(
        QStringLiteral("Esta opción adicional del producto, permite junto con la impresión, generar archivos en "
                       "formato HTML y con las siguientes características:\n\nNombre del archivo : ") +
            nombre + QStringLiteral("\nDirectorio de ubicación del archivo : ") + carpeta +
            QStringLiteral("\n\nCon este formato de archivo, Usted podrá visualizar e imprimir la declaración "
                           "generada, usando Internet Explorer y sin necesidad de volver a entrar al producto de la "
                           "Familia Quillon que lo generó."),
        platform::vbInformation);
}

}  // namespace print
