/*
 * Runs a seven-page dialog that picks a destination product, a taxpayer and an origin for each
 * detail, then carries out the transfer and reports it. Going forward, ValidarPaso() takes over
 * the choice made on the current page, siguiente() picks the next page, and MostrarPaso() fills
 * and swaps it before ActualizarBotones() records it as the current one. The transfer itself runs
 * while page 5 is being validated, so page 6 only has to show the result. The choices live in the
 * shared gProdDestino() object, and the availability flags set for the taxpayer steer the later
 * lookups, so that check has to come before details are matched to origins. Databases opened on
 * the way are closed when the form unloads.
 */
#include "transfer/wizard/frmWizard.h"

#include <QDir>
#include <algorithm>

#include "admin/GLCON32.h"
#include "admin/Producto.h"
#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/MensajeAparte.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/certificates/modTraspaso.h"
#include "transfer/tax_planning/modTraVRD.h"
#include "transfer/wizard/modPlantilla.h"
#include "transfer/zor/OrigenZor.h"

namespace transfer {
namespace {

using namespace platform::forms;

const QString kConexionPlantilla = QStringLiteral("Plantilla");
const QString kAyuda = QStringLiteral("MYWIZARD.HLP");
const QString kMostrarIntro = QStringLiteral("MOSTRAR_INTRO");
const QString kIniIntro = QStringLiteral("QUILLON.INI");
const QString kSeccionIntro = QStringLiteral("Wizards\\WizardTemplate");
const QString kClaveIntro = QStringLiteral("INTRO_TRASPASO");
const QString kTitulo = QStringLiteral("Asistente de Traspasos");
const QString kCrLf = QStringLiteral("\r\n");
// This program's name in the template's product list.
const QString kEstePrograma = QStringLiteral("QNF2222.exe");

// The values index cmdNav, the caption and position arrays in the constructor and the columns of
// kEstados, so a reordering has to be made in all of them.
enum Nav : int { kAyudaBtn = 0, kCancelar = 1, kAtras = 2, kSiguiente = 3, kFinalizar = 4 };
// Only kAdelante makes MostrarPaso() load a page's content; kAtrasDir shows the page as it was
// last filled.
enum Direccion : int { kAtrasDir = 1, kAdelante = 2 };

// The header label of each step's page.
constexpr int kEncabezado[7] = {0, 1, 2, 6, 3, 4, 5};

// The pages and the row of buttons under them share their left and right edges.
constexpr Twips kPagina{120, 120, 7815, 4440};
// Top of the hidden option 0 on page 1. CargarDestinos() places option i at 300 * i below it, so
// the first visible one stands at 2040.
constexpr int kTopOpcion = 1740;

// This label ends the caption of each destination option, and tomarDestino() later cuts it out
// again as the name of the origin. That cut splits at commas, so a label must not contain one.
QString etiquetaOrigen(int origen) {
    switch (origen) {
        case 2: return QStringLiteral("Certificados");
        case 3: return QStringLiteral("ZOR");
        case 5: return QStringLiteral("VOZ");
        default: return QString();
    }
}

void mensajeError(const platform::basic::RuntimeError& e) {
    platform::MsgBox(QString::number(e.number()) + kCrLf + e.description(), platform::vbCritical);
}

}  // namespace

// Creates the controls only; data is read from Form_Load() on. Pages are indexed 0 to 6 in
// fraStep, but their header labels go through kEncabezado: page 3 has label 6, and pages 4, 5 and
// 6 have labels 3, 4 and 5.
frmWizard::frmWizard(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("frmWizard"));
    setCaption(kTitulo);
    // Wide enough for the five buttons (the last ends at 7935) with the left margin on the right too.
    setWidth(8175);
    setHeight(5760);
    setKeyPreview(true);
    for (int i = 0; i <= 6; ++i) {
        Frame* f = fraStep.add(i, poner<Frame>(this, nullptr, kPagina));
        static const char* const kCaptions[7] = {"Introduccion", "Productos Traspaso", "Contribuyentes",
                                                 "SelProdOrigen", "Detalle Origen", "Destino Informacion",
                                                 "Finalizar"};
        f->setCaption(QString::fromUtf8(kCaptions[i]));
        Label* l = lblStep.add(kEncabezado[i], poner<Label>(f, nullptr, {240, 300, 7200, 1380}));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    chkNoShowIntro = poner<CheckBox>(&fraStep(0), "chkNoShowIntro", {240, 3900, 5400, 300});
    chkNoShowIntro->setCaption(QStringLiteral("No mostrar esta ventana la próxima vez"));
    chkNoShowIntro->Click = [this] { chkNoShowIntro_Click(); };

    // Option 0 is never offered: it stays hidden and serves as the reference position for the
    // options that CargarDestinos() loads from index 1 on.
    OptionButton* d0 = rdbDestino.add(0, poner<OptionButton>(&fraStep(1), nullptr, {480, kTopOpcion, 6600, 285}));
    d0->setVisible(false);

    // A list without free typing, because ValidarPaso() takes the first 12 characters of the
    // chosen entry as the RUT.
    cmbContribuyente = new ComboBox(&fraStep(2), ComboBox::DropdownList);
    cmbContribuyente->setObjectName(QStringLiteral("cmbContribuyente"));
    cmbContribuyente->Move(480, 1860, 6600, 315);

    // Indexes 2 and 4 are control indexes, not product numbers: box 2 goes with
    // gOrigenFutDisponible and box 4 with gOrigenTlvDisponible.
    chkProdOri.add(2, poner<CheckBox>(&fraStep(3), nullptr, {480, 1860, 3000, 285}))->setCaption(QStringLiteral("FUT"));
    chkProdOri.add(4, poner<CheckBox>(&fraStep(3), nullptr, {480, 2280, 1920, 285}))
        ->setCaption(QStringLiteral("QN-Meridal (Libros"));
    // The text of box 4 is spread over the box and these two labels, so MostrarPaso() has to
    // enable or grey all three together.
    lblfrm.add(1, poner<Label>(&fraStep(3), nullptr, {2400, 2310, 120, 255}))->setCaption(QStringLiteral(")"));
    lblfrm.add(0, poner<Label>(&fraStep(3), nullptr, {2580, 2310, 2400, 255}))
        ->setCaption(QStringLiteral("de ingreso Detallado"));

    lblDetalle = poner<Label>(&fraStep(4), "lblDetalle", {480, 1740, 6600, 285});
    // Hidden reference for the options of page 4, like option 0 on page 1; MostrarPaso() unloads
    // the others but leaves this one.
    OptionButton* o0 = rdbOrigen.add(0, poner<OptionButton>(&fraStep(4), nullptr, {720, 1860, 6000, 285}));
    o0->setVisible(false);

    grdInforme = poner<FlexGrid>(&fraStep(5), "grdInforme", {240, 1740, 7200, 960});
    grdInforme->setCols(3);
    // The single row is the fixed heading; llenarInforme() sets the real count once it knows how
    // many details were assigned.
    grdInforme->setRows(1);
    grdInforme->setFixedRows(1);
    grdInforme->setFixedCols(0);
    grdInforme->setColWidth(0, 1500);
    grdInforme->setColWidth(1, 3900);
    grdInforme->setColWidth(2, 1500);
    // Read before "Siguiente": every typed figure and worksheet the transfer will clear. Tab reaches the
    // list and the arrows and Page Up / Page Down walk it line by line.
    auto listaBorrado = [](Frame* pagina, const char* nombre, Twips lugar) {
        auto* l = poner<ListBox>(pagina, nombre, lugar);
        l->setWordWrap(true);
        l->setResizeMode(QListView::Adjust);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setFocusPolicy(Qt::StrongFocus);
        return l;
    };
    lstBorrado = listaBorrado(&fraStep(5), "lstBorrado", {240, 2760, 7200, 1560});

    lblReporte = poner<Label>(&fraStep(6), "lblReporte", {240, 1740, 7200, 1140});
    lblReporte->setWordWrap(true);
    lblReporte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstBorrado6 = listaBorrado(&fraStep(6), "lstBorrado6", {240, 2940, 7200, 1380});
    lstBorrado6->setVisible(false);

    static const char* const kBotones[5] = {"Ayuda", "Cancelar", "< Atrás", "Siguiente >", "Finalizar"};
    static const int kIzquierda[5] = {120, 2760, 4080, 5400, 6720};
    for (int i = 0; i <= 4; ++i) {
        auto* b = new BtnZK(this, BtnZK::Properties{QString::fromUtf8(kBotones[i]), true, i == kSiguiente ? 0 : 2});
        b->Move(kIzquierda[i], 4740, 1215, 420);
        cmdNav.add(i, b);
    }
    cmdNav.Click = [this](int i) { cmdNav_Click(i); };
}

frmWizard::~frmWizard() = default;

// ---------------------------------------------------------------------------------------------------
// Load, close, keys

void frmWizard::CargarTextosPasos() {
    // The position in this list is the page number MostrarPaso() looks up, so the texts must stay
    // in page order and the empty last one must keep its place.
    textosPaso_ = {
        QStringLiteral("INTRODUCCION") + kCrLf + kCrLf +
            QStringLiteral("El Asistente de Traspasos lo guiará paso a paso para que traspasar sus datos entre los "
                           "productos de la Familia Quillon sea una sencilla operación."),
        QStringLiteral("TIPOS DE TRASPASOS") + kCrLf + kCrLf +
            QStringLiteral("Seleccione el Producto que recibirá los datos traspasados de otros Productos."),
        QStringLiteral("CONTRIBUYENTES") + kCrLf + kCrLf +
            QStringLiteral("Seleccione el Contribuyente que va a recibir los datos traspasados."),
        QStringLiteral("ORIGEN DEL TRASPASO") + kCrLf + kCrLf +
            QStringLiteral("Seleccione el Producto que desea que traspase los datos."),
        QStringLiteral("ORIGEN DEL TRASPASO") + kCrLf + kCrLf +
            QStringLiteral("El Detalle listado abajo puede recibir datos de varios Productos. Seleccione el Producto "
                           "que desea que traspase los datos a este Detalle."),
        QStringLiteral("DETALLES A TRASPASAR") + kCrLf + kCrLf +
            QStringLiteral("Todos los Detalles listado abajo PERDERAN sus datos y recibirán datos desde el Producto "
                           "que se especifica al lado de cada cual.") +
            kCrLf + QStringLiteral("- Los Detalles marcados con A fueron configurados automáticamente por el Asistente.") +
            kCrLf + QStringLiteral("- Los Detalles marcados con U fueron configurados por Usted."),
        QString(),  // text 6 names the taxpayer chosen: built when shown
    };
}

// Leaves early, with terminado_ set, when the template cannot be opened or no destination is
// enabled. Otherwise it shows the first page and then moves forward by itself as far as the
// preselected choices allow.
void frmWizard::Form_Load() {
    CentrarFormulario(*this, 2);
    // All pages occupy the same rectangle, so each starts hidden and disabled, and MostrarPaso()
    // brings up one at a time.
    for (int i = 0; i <= 6; ++i) {
        fraStep(i).setVisible(false);
        fraStep(i).setEnabled(false);
    }
    CargarTextosPasos();
    gGestorPlantilla().AbrirConexion(rutaPlantilla(), kConexionPlantilla, gNumErrorTraspaso, gDescErrorTraspaso, 0);
    if (gNumErrorTraspaso != 0) {
        // Without its template the wizard cannot go on; the program can. A template that is there and
        // could not be opened (its server not answering) is said with the cause, not as missing.
        const QString archivo = QStringLiteral("PltTraF22") + digitosPlantilla() + QStringLiteral(".mdb");
        platform::MsgBox(gNumErrorTraspaso == double(platform::connections::kErrRutaNoEncontrada)
                             ? QString::number(gNumErrorTraspaso, 'f', 0) + kCrLf +
                                   QStringLiteral("Archivo de configuración ") + archivo +
                                   QStringLiteral(" de QN-Traspasos No Encontrado")
                             : QStringLiteral("No se pudo abrir la configuración %1 de QN-Traspasos: %2")
                                   .arg(archivo, gDescErrorTraspaso),
                         platform::vbCritical);
        // Has to be set before Unload(): Form_Unload() restores the current product unless this
        // flag is on.
        terminado_ = true;
        Unload();
        return;
    }
    // Set only after a successful open, so that Form_Unload() does not close a connection that
    // never existed.
    plantillaAbierta_ = true;
    CargaFactoresTraspaso();
    // A missing key reads as the empty default, which differs from MOSTRAR_INTRO, so the wizard
    // then starts on page 1.
    intro_ = platform::ini::GetPrivateProfileString(kSeccionIntro, kClaveIntro, QString(), 255, kIniIntro);
    FinSI = 0;
    try {
        // Without the origin installed no destination can be taken: said once, and no wizard opens.
        CargarDestinos();
        // The check shows its own message when it fails, so nothing more is said here before
        // closing.
        if (!ExisteDestinoHabilitado()) {
            terminado_ = true;
            Unload();
            return;
        }
    } catch (const platform::basic::RuntimeError& e) {
        mensajeError(e);
    }
    MostrarPaso(intro_ == kMostrarIntro ? 0 : 1, kAdelante);
    // Starting from page 1, the first pass reaches the taxpayer page and the second goes to
    // whichever page pasoDetalles() chooses. No click is needed because OpcionSeleccionada(1)
    // ticks the first destination and CargarContribuyentes() selects the first taxpayer. A pass
    // whose validation fails simply stays on its page.
    for (int i = 0; i < 2; ++i) {
        try {
            siguiente();
        } catch (const platform::basic::RuntimeError& e) {
            mensajeError(e);
            break;
        }
    }
    // siguiente() switches the busy state on and an exception leaves it before its own reset, so
    // it is cleared here in either case.
    platform::services().setBusy(false);
}

// Releases what the wizard may have opened, whichever way it ends. The help and the template are
// guarded by their own flags, since either may never have been opened.
void frmWizard::Form_Unload(int& Cancel) {
    (void)Cancel;
    if (ayudaIniciada_) platform::services().winHelp(kAyuda, 0, true);
    CerrarBaseCertificados();
    // The availability check leaves the books database open for the transfer; the wizard's end closes
    // it however the wizard ended.
    CerrarBaseTlv();
    if (plantillaAbierta_) {
        gGestorPlantilla().CerrarConexion(kConexionPlantilla);
        plantillaAbierta_ = false;
    }
    // cancelar() and terminar() set terminado_ and restore the product themselves after unloading;
    // this branch serves a window closed by neither button.
    if (!terminado_) restaurarProducto();
}

void frmWizard::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // 112 is the key code of F1; the key preview set in the constructor lets the form see it
    // whichever control has the focus.
    if (KeyCode == 112) ayuda();
}

// Makes product code 1 current again when the wizard is over. The code is assigned before the
// lookup, so it changes even if the lookup by tax year throws and the id keeps its old value.
void frmWizard::restaurarProducto() {
    gCodigoProducto = 1;
    try {
        ListProducto productos;
        gIdProducto = productos.ProductoPorCodigo(1, gAnioTributario);
    } catch (const std::exception&) {
        // Without the administration database the id stays as it is.
    }
}

void frmWizard::chkNoShowIntro_Click() {
    // A ticked box is stored as an empty value, which Form_Load() reads just like a missing key.
    // intro_ changes before the write, so the choice holds for this run even if the INI file
    // cannot be written.
    intro_ = chkNoShowIntro->Value() == 1 ? QString() : kMostrarIntro;
    if (!platform::ini::WritePrivateProfileString(kSeccionIntro, kClaveIntro, intro_, kIniIntro))
        platform::MsgBox(QStringLiteral("75") + kCrLf + platform::ini::lastWriteError(), platform::vbCritical);
}

// ---------------------------------------------------------------------------------------------------
// Navigation

void frmWizard::cmdNav_Click(int Index) {
    // Errors from any button end here. The busy state is cleared before the message because an
    // exception skips the reset at the end of siguiente().
    try {
        switch (Index) {
            case kAyudaBtn: ayuda(); break;
            case kCancelar: cancelar(); break;
            case kAtras: atras(); break;
            case kSiguiente: siguiente(); break;
            case kFinalizar: terminar(); break;
            default: break;
        }
    } catch (const platform::basic::RuntimeError& e) {
        platform::services().setBusy(false);
        mensajeError(e);
    }
}

void frmWizard::ayuda() {
    ayudaIniciada_ = true;
    // Help topics are numbered in tens by page: page 0 opens 1010 and page 6 opens 1070.
    // ayudaIniciada_ tells Form_Unload() that there is a help window to close.
    platform::services().winHelp(kAyuda, 1000 + 10 * (pasoActual_ + 1), false);
}

// terminado_ goes first so that unloading does not restore the product as well; the restore is
// then done once, after the form has closed.
void frmWizard::cancelar() {
    terminado_ = true;
    Unload();
    restaurarProducto();
}

// Closes the wizard and redraws the return's section when it is 1, 5 or 12. Both hooks are
// optional: without seccionActual the section comes from gSeccionF22, and without redibujarSeccion
// nothing is redrawn. The product is restored only after the redraw.
void frmWizard::terminar() {
    terminado_ = true;
    Unload();
    const int seccion = seccionActual ? seccionActual() : gSeccionF22;
    if ((seccion == 1 || seccion == 5 || seccion == 12) && redibujarSeccion) redibujarSeccion(seccion);
    restaurarProducto();
}

// Pages 3, 4 and 5 all go back to the taxpayer page, not to the one before, because the assignment
// of details is worked out as a whole from the taxpayer. On pages 0 and 6 the call does nothing.
void frmWizard::atras() {
    int nuevo = pasoActual_;
    if (pasoActual_ == 1) nuevo = 0;
    else if (pasoActual_ == 2) nuevo = 1;
    else if (pasoActual_ >= 3 && pasoActual_ <= 5) nuevo = 2;
    else return;
    MostrarPaso(nuevo, kAtrasDir);
}

// Validation comes first and is more than a check: it stores the page's choice, and on page 5 it
// runs the transfer. A nonzero answer keeps the current page; the next page is then chosen from
// the page just left.
void frmWizard::siguiente() {
    platform::services().setBusy(true);
    if (ValidarPaso(pasoActual_) != 0) {
        platform::services().setBusy(false);
        return;
    }
    switch (pasoActual_) {
        case 0: MostrarPaso(1, kAdelante); break;
        case 1: MostrarPaso(2, kAdelante); break;
        case 2: pasoDetalles(); break;
        case 3: pasoOrigenes(); break;
        case 4: continuarDetalles(); break;
        case 5: MostrarPaso(6, kAdelante); break;
        default: break;
    }
    platform::services().setBusy(false);
}

// Decides the page after the taxpayer. The usual answer is 3 for destination 2 and 5 for the
// others; it becomes 4 when a detail has several origins to choose from, and 6 when nothing can be
// transferred.
void frmWizard::pasoDetalles() {
    // Details are numbered from 1; entry 0 of listaDetalles_ is filler.
    indiceDetalle_ = 1;
    errorOrigen_.clear();
    int sinOrigen = 0;
    int destino = gProdDestino().ID == 2 ? 3 : 5;
    QString mensaje;
    // Must run before asignarDetalles(): DetalleconOrigen() relies on the availability flags and
    // the origin folders that this call fills in.
    if (!VerificarDisponibilidad(mensaje)) {
        platform::MsgBox(mensaje, platform::vbCritical, QStringLiteral("QN-Formulario 22"));
        platform::services().setBusy(false);
        MostrarPaso(6, kAdelante);
        return;
    }
    if (asignarDetalles(sinOrigen)) destino = 4;
    // With 5 details, all 5 lacking an origin leads to page 6, while 4 lacking one does not. A
    // destination without details also ends there, as 0 equals 0. When a choice is pending the
    // loop stopped early, so the count stays below the total and page 4 stands.
    if (sinOrigen == totalDetalles_ || !errorOrigen_.isEmpty()) {
        destino = 6;
        cmdNav(kSiguiente).setEnabled(false);
        // Tells page 6 that no transfer took place: MostrarPaso() then keeps the heading with the
        // reason, and ActualizarBotones() blanks the report.
        FinSI = 1;
    }
    MostrarPaso(destino, kAdelante);
}

// Walks the details from indiceDetalle_ on, assigning those with exactly one origin. It returns
// true while still standing on a detail with several origins, so that page 4 can ask about it.
// With a choice pending at detail 3 of 4, details 1 and 2 are settled, ValidarPaso(4) settles 3
// and moves the index to 4, and the next call resumes there. False means the end was reached or
// errorOrigen_ was set.
bool frmWizard::asignarDetalles(int& sinOrigen) {
    while (indiceDetalle_ <= totalDetalles_) {
        int origen = 0, n = 0;
        DetalleconOrigen(listaDetalles_[size_t(indiceDetalle_)], origen, n);
        if (!errorOrigen_.isEmpty()) return false;
        if (n == 2) return true;
        if (n == 1) AsignarOrigenDetalle(listaDetalles_[size_t(indiceDetalle_)], origen, false);
        else ++sinOrigen;
        ++indiceDetalle_;
    }
    return false;
}

// Resumes the assignment after an answer on page 4 and shows that page again if another detail
// needs a choice. The count of details without origin is not consulted: a detail with several
// origins was already found, so they cannot all lack one.
void frmWizard::continuarDetalles() {
    int sinOrigen = 0;
    const int destino = asignarDetalles(sinOrigen) ? 4 : errorOrigen_.isEmpty() ? 5 : 6;
    if (destino == 6) {
        cmdNav(kSiguiente).setEnabled(false);
        FinSI = 1;
    }
    platform::services().setBusy(false);
    MostrarPaso(destino, kAdelante);
}

// Handles page 3, which pasoDetalles() shows for destination 2. With neither box ticked, the page
// to show stays 3.
void frmWizard::pasoOrigenes() {
    int destino = 3;
    if (chkProdOri(2).Value() != 1 && chkProdOri(4).Value() != 1) {
        platform::MsgBox(QStringLiteral("No puede continuar, si es que no tiene ningún origen de datos seleccionado."),
                         platform::vbOKOnly);
    } else {
        destino = 5;
        if (chkProdOri(4).Value() != 1) gOrigenTlvDisponible = 0;
        // Books that are available may still hold nothing for details 4 and 5, the two asked about
        // here. Only when both are empty is that origin dropped, with a message.
        if (gOrigenTlvDisponible != 0 && !ExistenDatosTlvCertificados(2, 5, QString()) &&
            !ExistenDatosTlvCertificados(2, 4, QString())) {
            platform::MsgBox(QStringLiteral("Para el contribuyente seleccionado NO se tiene información específica "
                                            "para traspasar desde QN-Meridal a QN-Certificados."),
                             platform::vbInformation);
            gOrigenTlvDisponible = 0;
        }
    }
    platform::services().setBusy(false);
    // Dropping the books can leave no origin at all: if they were the only one available, this
    // replaces page 5 with page 6.
    if (gOrigenFutDisponible == 0 && gOrigenTlvDisponible == 0) destino = 6;
    MostrarPaso(destino, kAdelante);
}

// Answers 0 to let the wizard go on and 1 to stay. It also moves the page's choice into the shared
// state, so it must run once per step forward and not as a harmless test. Pages without a case of
// their own pass.
int frmWizard::ValidarPaso(int paso) {
    switch (paso) {
        case 1: {
            // tomarDestino() adds origins to the shared destination, so those of an earlier pass
            // through page 1 are removed first; otherwise they would pile up.
            gProdDestino().EliminarProdOrigenes();
            if (!ExisteDestinoHabilitado()) return 1;
            const int opcion = OpcionSeleccionada(1);
            if (opcion < 1) {
                platform::MsgBox(QStringLiteral("Seleccione una opción para realizar el traspaso."), platform::vbCritical);
                return 1;
            }
            tomarDestino(opcion);
            indiceDetalle_ = 0;
            return 0;
        }
        case 2: {
            gNumEmpresasCert = 0;
            // The list entries begin with the RUT in their first 12 characters. With nothing
            // selected the RUT is left empty.
            gProdDestino().Rut = cmbContribuyente->ListIndex() >= 0 ? cmbContribuyente->Text().left(12) : QString();
            // The user can come back here from pages 3 to 5 after details were assigned; without
            // this they would be assigned a second time.
            for (long i = 1; i <= gProdDestino().TotalProdOrigenes(); ++i) gProdDestino().ProdOrigenes(i).EliminarDetalles();
            return 0;
        }
        case 4: {
            const int opcion = OpcionSeleccionada(4);
            if (opcion < 1) {
                platform::MsgBox(QStringLiteral("Seleccione el Producto Origen del cual desea traspasar la información."),
                                 platform::vbCritical);
                return 1;
            }
            // The option's tag holds the product id of the origin. The final true marks the detail
            // as chosen by the user, which page 5 shows as U. The index moves on only after the
            // assignment, which still needs the current detail.
            AsignarOrigenDetalle(listaDetalles_[size_t(indiceDetalle_)], rdbOrigen(opcion).Tag().toInt(), true);
            ++indiceDetalle_;
            return 0;
        }
        case 5:
            // A refusal keeps page 5 on screen before anything has been transferred. After a yes,
            // the report is written to informe_ for page 6 to show.
            if (!confirmarBorrado()) return 1;
            EjecutarTraspaso(informe_);
            return 0;
        default:
            return 0;
    }
}

// Destinations 1 and 4 share one routine and 2 has its own; for any other id nothing runs and
// informe keeps the text it had.
void frmWizard::EjecutarTraspaso(QString& informe) {
    const int id = gProdDestino().ID;
    if (id == 1 || id == 4) TraspasaDestinoF22(informe);
    else if (id == 2) TraspasaDestinoCertificados(informe);
}

// Sets the heading, fills the page when going forward, swaps the frames and finally updates the
// buttons. pasoActual_ still names the page being left until that last call, and the swap depends
// on it.
void frmWizard::MostrarPaso(int paso, int direccion) {
    Label& encabezado = lblStep(kEncabezado[paso]);
    // Built anew on each visit because the taxpayer and the error may have changed since the last
    // one.
    if (paso == 6)
        textosPaso_[6] =
            QStringLiteral("FINALIZAR") + kCrLf + kCrLf +
            QStringLiteral("No es posible hacer Traspaso de información para el Contribuyente ") +
            gProdDestino().Rut + QStringLiteral(" porque :") + kCrLf +
            (errorOrigen_.isEmpty()
                 ? QStringLiteral("- No hay datos para traspasar desde ningún otro producto.")
                 : QStringLiteral("- ") + errorOrigen_);
    encabezado.setCaption(textosPaso_[size_t(paso)]);
    if (direccion == kAtrasDir) {
        if (paso == 0) chkNoShowIntro->setValue(intro_ != kMostrarIntro ? 1 : 0);
        // Another taxpayer may be chosen on this page, so the tables and the certificates database
        // used for the last one are closed.
        if (paso == 2) {
            CerrarTablasFut(true);
            CerrarBaseCertificados();
        }
    } else {
        switch (paso) {
            case 1: CargarDestinos(); break;
            case 2: CargarContribuyentes(); break;
            case 3: {
                // An available origin starts ticked and can be unticked; an unavailable one is
                // shown unticked and greyed.
                const bool fut = gOrigenFutDisponible != 0, tlv = gOrigenTlvDisponible != 0;
                chkProdOri(2).setValue(fut ? 1 : 0);
                chkProdOri(2).setEnabled(fut);
                chkProdOri(4).setValue(tlv ? 1 : 0);
                for (QWidget* w : std::initializer_list<QWidget*>{&chkProdOri(4), &lblfrm(0), &lblfrm(1)}) w->setEnabled(tlv);
                break;
            }
            case 4: {
                // CargarOrigenesDetalle() loads its options from index 1 again, so those of the
                // previous detail have to go first. Index 0 is the hidden reference and stays.
                for (int i = rdbOrigen.UBound(); i >= 1; --i) rdbOrigen.Unload(i);
                lblDetalle->setCaption(NombreDetalle(gProdDestino().ID, listaDetalles_[size_t(indiceDetalle_)]));
                CargarOrigenesDetalle(listaDetalles_[size_t(indiceDetalle_)]);
                break;
            }
            case 5: llenarInforme(); break;
            case 6: {
                lblReporte->setCaption(informe_);
                // A transfer that ended well says what it cleared; one that failed kept nothing of it.
                const bool hecho = informe_.startsWith(QStringLiteral("El traspaso terminó exitosamente"));
                // Success is recognised by the opening words of the report, so a change to that
                // wording in the transfer routines has to be matched in this test.
                if (hecho)
                    llenarBorrado(*lstBorrado6, false);
                else lstBorrado6->Clear();
                lstBorrado6->setVisible(hecho);
                break;
            }
            default: break;
        }
    }
    // The new page is shown before the old one is hidden. When page 4 follows itself for another
    // detail both are the same frame, which is why hiding is conditional and enabling comes last.
    fraStep(pasoActual_).setEnabled(false);
    fraStep(paso).setVisible(true);
    if (paso != pasoActual_) fraStep(pasoActual_).setVisible(false);
    fraStep(paso).setEnabled(true);
    // The text built for page 6 says that no transfer was possible, so it is removed unless FinSI
    // marks that outcome; the report label speaks for the other cases.
    if (paso == 6 && FinSI == 0) encabezado.setCaption(QString());
    ActualizarBotones(paso);
}

// Makes paso the current page, so it must be called after the frames have been swapped. The row
// for page 6 turns Cancel, Back and Next off and Finish on, while the row for page 3 leaves all
// five buttons as they were.
void frmWizard::ActualizarBotones(int paso) {
    pasoActual_ = paso;
    auto poner = [this](int boton, int estado) {
        if (estado >= 0) cmdNav(boton).setEnabled(estado == 1);
    };
    // Help, Cancel, Back, Next, Finish: 1 on, 0 off, -1 unchanged.
    static const int kEstados[7][5] = {
        {-1, -1, 0, 1, 0}, {-1, 1, 1, 1, 0}, {-1, -1, 1, 1, 0}, {-1, -1, -1, -1, -1},
        {-1, -1, 1, 1, 0}, {-1, -1, 1, 1, 0}, {-1, 0, 0, 0, 1},
    };
    for (int b = 0; b <= 4; ++b) poner(b, kEstados[paso][b]);
    // Enter goes on: "Siguiente >" on every page before the last, "Finalizar" on the last. The focus
    // waits on that button, so Enter presses it even when a button had the focus (a focused button
    // takes Enter itself, and "Ayuda", the first in the tab order, would take it otherwise).
    BtnZK& adelante = cmdNav(paso == 6 ? kFinalizar : kSiguiente);
    setDefaultButton(&adelante);
    if (adelante.Enabled()) adelante.SetFocus();
    // The heading already gives the reason, so a report left from before is blanked. The flag is
    // then reset, having served its one display.
    if (paso == 6 && FinSI == 1) {
        lblReporte->setCaption(QString());
        FinSI = 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Products, details and taxpayers

// This program is installed: it is running. Another product counts as installed when its program is
// in BIN under its Windows name or its Linux one (without ".exe"), or when the data its transfer reads
// is there for the open taxpayer: the transfer reads that data, never the program.
bool frmWizard::wizExisteProducto(int producto) {
    const QString exe = EjecutableProducto(producto);
    if (exe.compare(kEstePrograma, Qt::CaseInsensitive) == 0) return true;
    const QString bin = platform::files::programFolder() + QStringLiteral("\\");
    auto existe = [](const QString& p) { return platform::files::fileExists(p); };
    auto programa = [&](const QString& nombre) {
        QString sinExe = nombre;
        // Gives the second name to look for: QNZOR22.exe is also tried as QNZOR22.
        if (sinExe.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) sinExe.chop(4);
        return existe(bin + nombre) || existe(bin + sinExe);
    };
    bool instalado = false;
    // These names are compared with their exact case, unlike the test for this program above. The
    // first product is searched under two program names, the second in its own subfolder, where
    // Enterprise.xml is also enough.
    if (exe == QLatin1String("QNMRd_21.exe"))
        instalado = programa(QStringLiteral("QNMRDL21.EXE")) || programa(exe);
    else if (exe == QLatin1String("QNZOR22.exe"))
        instalado = programa(QStringLiteral("QNONX21\\") + exe) ||
                    existe(bin + QStringLiteral("QNONX21\\Enterprise.xml"));
    else
        instalado = programa(exe);
    // The data is looked for only when no program was found, which spares the search through the
    // issuers' folders.
    return instalado || DatosDelOrigen(producto);
}

bool frmWizard::DatosDelOrigen(int producto) {
    const QString carpeta = gCarpetaContribuyente;
    // With no taxpayer folder known no origin counts as present, not even the certificates, whose
    // path does not depend on it.
    if (carpeta.trimmed().isEmpty()) return false;
    switch (producto) {
        case 2: {
            // The certificates come from the issuers' databases, one in each issuer's folder.
            const QString ruts =
                platform::files::nativePath(platform::files::programFolder() + QStringLiteral("\\..\\RUTS"));
            const QStringList carpetas = QDir(ruts).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            // One issuer with a database is enough and ends the search; a missing RUTS folder
            // gives an empty list and so false.
            return std::any_of(carpetas.begin(), carpetas.end(), [](const QString& rut) {
                return platform::files::fileExists(rutaBaseCertificados(rut));
            });
        }
        case 3:
            // The folder is joined without a separator, so gCarpetaContribuyente has to end in
            // one.
            return platform::files::fileExists(carpeta + QStringLiteral("QN14_21\\TRASPASOF22.mdb"));
        case 4:
            return ExisteVrd();
        case 5:
            return platform::files::fileExists(rutaBaseF29(carpeta)) ||
                   platform::files::fileExists(rutaBaseTlv(carpeta));
        default:
            return false;
    }
}

// Finds element n, counted from 1, of a comma-separated text. For "2, 3", n = 1 gives 2, n = 2
// gives 3, and n = 3 returns false. item is written even then, with the last element, so callers
// must go by the return value when an element may be missing.
bool frmWizard::ElementoLista(const QString& texto, int n, QString& item) {
    QString resto = texto.trimmed();
    for (int i = 1;; ++i) {
        const int coma = resto.indexOf(QLatin1Char(','));
        if (coma < 0) {
            item = resto;
            return i == n;
        }
        item = resto.left(coma);
        if (i == n) return true;
        resto = resto.mid(coma + 1).trimmed();
    }
}

// Translates a product id into the number used in the list given to LlenaComboContribProd(). The
// two numberings differ: 1 and 2 change places and 5 becomes 6. An unknown id gives 0.
int frmWizard::NumeroProductoLista(int producto) {
    switch (producto) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 3;
        case 4: return 4;
        case 5: return 6;
        default: return 0;
    }
}

void frmWizard::CargarDestinos() {
    // Options already loaded are kept. Visibility is asked relative to the page because the first
    // call, from Form_Load(), comes while the page itself is still hidden.
    if (rdbDestino.exists(1) && rdbDestino(1).isVisibleTo(&fraStep(1))) return;
    const bool origenConocido = xxOrigen == 2 || xxOrigen == 3 || xxOrigen == 5;
    const bool origenInstalado = origenConocido && wizExisteProducto(xxOrigen);
    platform::db::Recordset rs = ProductosDestino();
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
        const int id = rs.field(0).toInt();
        OptionButton& o = rdbDestino.exists(i) ? rdbDestino(i) : rdbDestino.Load(i);
        o.setTop(rdbDestino(0).Top() + 300 * i);
        o.setCaption(rs.field(1).toString() + QStringLiteral(" que recibe de ") + etiquetaOrigen(xxOrigen));
        // The tag carries "destination, origin" for tomarDestino(), for example "1, 3". An origin
        // that is not installed is written as 0, which tomarDestino() skips.
        o.setTag(QString::number(id) + QStringLiteral(", ") + QString::number(origenInstalado ? xxOrigen : 0));
        o.setEnabled(wizExisteProducto(id) && origenInstalado);
        o.setVisible(true);
    }
}

// Also tells the user when no destination can be taken, so callers only have to stop. The loop
// relies on the options being numbered from 1 without gaps.
bool frmWizard::ExisteDestinoHabilitado() {
    // The option's own setting: its page may not be on show yet.
    for (int i = 1; rdbDestino.exists(i); ++i)
        if (rdbDestino(i).Enabled()) return true;
    platform::MsgBox(QStringLiteral("Con los Productos Quillon que tiene instalado en su computador no es posible hacer "
                                    "traspasos entre ellos."),
                     platform::vbCritical);
    return false;
}

// lista is the page number. The result is the option's index from 1, or -1 when none is set; a
// page without options gives 0. On page 4 nothing is ticked here, so an unanswered page reaches
// the message in ValidarPaso().
int frmWizard::OpcionSeleccionada(int lista) {
    if (lista == 1) {
        if (!rdbDestino.exists(1)) return -1;
        rdbDestino(1).setValue(true);
        for (int i = 1; rdbDestino.exists(i); ++i)
            if (rdbDestino(i).Value()) return i;
        return -1;
    }
    if (lista == 4) {
        for (int i = 1; rdbOrigen.exists(i); ++i)
            if (rdbOrigen(i).Value()) return i;
        return -1;
    }
    return 0;
}

// Rebuilds the choice from the option's tag and caption. With tag "1, 3" and caption "X que recibe
// de ZOR", the destination becomes 1 named X, with origin 3 named ZOR. Finally it loads the
// details of that destination.
void frmWizard::tomarDestino(int opcion) {
    const QString tag = rdbDestino(opcion).Tag();
    QString caption = rdbDestino(opcion).Caption();
    const QString marca = QStringLiteral(" que recibe de ");
    // The last space of the marker becomes a comma, so the caption splits into the same positions
    // as the tag: destination first, origin second.
    if (const int p = caption.indexOf(marca); p >= 0) caption[p + marca.size() - 1] = QLatin1Char(',');
    ProdDestino& d = gProdDestino();
    QString item;
    ElementoLista(tag, 1, item);
    d.ID = short(item.trimmed().toInt());
    ElementoLista(caption, 1, item);
    const int corte = item.indexOf(QLatin1String(" que recibe de"));
    d.Nombre = (corte >= 0 ? item.left(corte) : item).trimmed();
    for (int n = 2; ElementoLista(tag, n, item); ++n) {
        const int valor = item.trimmed().toInt();
        QString nombre;
        ElementoLista(caption, n, nombre);
        if (valor > 0) d.AgregarProdOrigen(short(valor), nombre);
    }
    totalDetalles_ = int(TotalDetallesDestino(d.ID));
    // One entry more than there are details, since they are numbered from 1. If the query returns
    // fewer rows than the total, the remaining entries stay 0.
    listaDetalles_.assign(size_t(totalDetalles_) + 1, 0);
    platform::db::Recordset rs = DetallesDestino(d.ID);
    for (int i = 1; i <= totalDetalles_ && !rs.eof(); ++i, rs.moveNext()) listaDetalles_[size_t(i)] = rs.field(0).toInt();
}

void frmWizard::CargarContribuyentes() {
    cmbContribuyente->Clear();
    ProdDestino& d = gProdDestino();
    // Lists the destination and its origins in the other numbering, each followed by " ,":
    // destination 1 with origin 3 gives "2 ,3 ,". The origins come from tomarDestino(), so page 1
    // must have been validated before.
    QString productos = QString::number(NumeroProductoLista(d.ID)) + QStringLiteral(" ,");
    for (long i = 1; i <= d.TotalProdOrigenes(); ++i)
        productos += QString::number(NumeroProductoLista(d.ProdOrigenes(i).ID)) + QStringLiteral(" ,");
    try {
        LlenaComboContribProd(productos, *cmbContribuyente);
    } catch (const std::exception&) {
        // An administration database that cannot be read lists no taxpayer.
    }
    if (cmbContribuyente->ListCount() == 0)
        platform::MsgBox(QStringLiteral("No se encuentran Contribuyentes asignados."), platform::vbOKOnly);
    else
        cmbContribuyente->setListIndex(0);
}

// Asks each origin of the destination whether it can serve the taxpayer, keeping the answer in its
// flag and the folder in DirTmp. One available origin is enough for true. mensaje collects the
// texts that came back, each after a line break, even when the result is true.
bool frmWizard::VerificarDisponibilidad(QString& mensaje) {
    QString zor, cert, vrd, tlv, f29;
    gContribEsSociedad = false;
    ProdDestino& d = gProdDestino();
    bool previo = false;
    // For destination 2, origin 3 is asked only if the taxpayer passes this test first; both put
    // their text in the same variable.
    if (d.ID == 2) previo = ValidaContribuyenteFut(d.Rut, zor);
    // Clears the answers for the previous taxpayer, since the loop below touches only the flags of
    // origins this destination has.
    gOrigenCertDisponible = gOrigenFutDisponible = gOrigenVrdDisponible = gOrigenTlvDisponible = gOrigenF29Disponible = 0;
    auto bandera = [](bool b) { return short(b ? -1 : 0); };
    for (long i = 1; i <= d.TotalProdOrigenes(); ++i) {
        ProdOrigen& o = d.ProdOrigenes(i);
        QString carpeta;
        switch (o.ID) {
            case 3:
                if (d.ID != 2 || previo) gOrigenFutDisponible = bandera(DisponibleOrigenZor(d.ID, d.Rut, zor, carpeta));
                else gOrigenFutDisponible = 0;
                break;
            case 2: gOrigenCertDisponible = bandera(DisponibleOrigenCertificados(d.ID, d.Rut, cert, carpeta)); break;
            case 4: gOrigenVrdDisponible = bandera(DisponibleOrigenVrd(d.ID, d.Rut, vrd, carpeta)); break;
            case 5:
                // Origin 5 has two sources: destination 2 uses the books and the other
                // destinations use the F29, each with its own flag.
                if (d.ID == 2) gOrigenTlvDisponible = bandera(DisponibleOrigenTlv(d.ID, d.Rut, tlv, carpeta));
                else gOrigenF29Disponible = bandera(DisponibleOrigenF29(d.ID, d.Rut, f29, carpeta));
                break;
            default: break;
        }
        o.DirTmp = carpeta;
    }
    mensaje.clear();
    for (const QString& t : {zor, cert, vrd, tlv, f29})
        if (!t.trimmed().isEmpty()) mensaje += kCrLf + t.trimmed();
    return (gOrigenCertDisponible | gOrigenFutDisponible | gOrigenVrdDisponible | gOrigenTlvDisponible |
            gOrigenF29Disponible) != 0;
}

// Counts the origins that have data for the detail: 0, 1, or 2 for several. origen keeps the last
// one found, so it is meaningful as the answer only when cuenta is 1. A failed read sets
// errorOrigen_, which stops asignarDetalles().
void frmWizard::DetalleconOrigen(int detalle, int& origen, int& cuenta) {
    try {
        ProdDestino& d = gProdDestino();
        int hallados = 0, ultimoCert = 0;
        platform::db::Recordset rs = OrigenesDetalle(d.ID, detalle);
        for (; !rs.eof(); rs.moveNext()) {
            const int id = rs.field(0).toInt();
            if (!wizExisteProducto(id)) continue;
            bool cuenta1 = false;
            if (id == 3 && gOrigenFutDisponible != 0 && xxOrigen == 3) {
                const ProdOrigen* o = d.ObtenerProdOrigen(3);
                cuenta1 = ExistenDatosZorTipo(d.ID, detalle, o ? o->DirTmp : QString());
            } else if (id == 4) {
                cuenta1 = ExisteDatoDestinoVrd(d.ID, detalle) && gOrigenVrdDisponible != 0;
            } else if (id == 2 && ultimoCert != detalle && xxOrigen == 2) {
                // detalle does not change during the call, so this loads the certificates once
                // even if the query returns origin 2 in several rows. The load runs before the
                // availability flag is looked at.
                ultimoCert = detalle;
                cuenta1 = CargaEmpresasCert(d.ID, detalle, d.Rut) && gOrigenCertDisponible != 0;
            } else if (id == 5 && gOrigenF29Disponible != 0 && xxOrigen == 5) {
                cuenta1 = ExistenDatosF29Detalle(d.ID, detalle, d.Rut);
            } else if (id == 5) {
                cuenta1 = ExistenDatosTlvCertificados(d.ID, detalle, d.Rut) && gOrigenTlvDisponible != 0;
            }
            if (cuenta1) {
                origen = id;
                ++hallados;
            }
        }
        // Anything above one is reported as 2, because the caller only needs to know that the user
        // must choose.
        cuenta = hallados == 0 ? 0 : hallados == 1 ? 1 : 2;
    } catch (const platform::basic::RuntimeError& e) {
        // An origin that cannot be read fails alike at every detail: it is said once, the lookup stops.
        if (errorOrigen_.isEmpty())
            platform::MsgBox(QStringLiteral("DetalleconOrigen: ") + QString::number(e.number()) +
                             QLatin1Char(' ') + e.description());
        errorOrigen_ = e.description().trimmed();
        // The text doubles as the stop signal, so an error without a description must still leave
        // something in it.
        if (errorOrigen_.isEmpty()) errorOrigen_ = QStringLiteral("Error %1").arg(e.number());
        cuenta = 0;
    }
}

// Files the detail under its origin in the shared destination. seleccionable is true for a choice
// made on page 4 and false for an automatic one; page 5 shows them as U and A.
void frmWizard::AsignarOrigenDetalle(int detalle, int origen, bool seleccionable) {
    ProdDestino& d = gProdDestino();
    ProdOrigen* o = d.ObtenerProdOrigen(short(origen));
    // An origin offered on page 4 that the destination does not hold has nowhere to take the detail.
    if (!o) return;
    o->AgregarDetalle(short(detalle), NombreDetalleOrigen(d.ID, detalle, origen), seleccionable);
}

// Offers each installed origin the query lists for the detail. It loads new options from index 1,
// so MostrarPaso() must have unloaded the earlier ones, and it puts the product id in the tag,
// where ValidarPaso() reads it.
void frmWizard::CargarOrigenesDetalle(int detalle) {
    int i = 0;
    platform::db::Recordset rs = OrigenesDetalle(gProdDestino().ID, detalle);
    for (; !rs.eof(); rs.moveNext()) {
        const int id = rs.field(0).toInt();
        if (!wizExisteProducto(id)) continue;
        ++i;
        OptionButton& o = rdbOrigen.Load(i);
        o.setTop(rdbOrigen(0).Top() + 300 * i);
        o.setCaption(rs.field(1).toString());
        o.setTag(QString::number(id));
        o.setEnabled(true);
        o.setVisible(true);
    }
}

// The one walk over assigned details behind the page 5 table and both lists of what is cleared, so
// the three show the same details in the same order.
void frmWizard::recorrerDetalles(const std::function<void(const ProdOrigen&, const Detalle&)>& paso) {
    ProdDestino& d = gProdDestino();
    for (long i = 1; i <= d.TotalProdOrigenes(); ++i) {
        ProdOrigen& o = d.ProdOrigenes(i);
        const bool meridal = o.Nombre == QLatin1String("Meridal"), fut = o.Nombre == QLatin1String("FUT");
        if ((meridal && gOrigenTlvDisponible == 0) || (fut && gOrigenFutDisponible == 0)) continue;
        for (long j = 1; j <= o.TotalDetalles(); ++j) paso(o, o.Detalles(j));
    }
}

void frmWizard::llenarInforme() {
    ProdDestino& d = gProdDestino();
    std::vector<std::array<QString, 3>> filas;
    recorrerDetalles([&filas](const ProdOrigen& o, const Detalle& det) {
        filas.push_back(
            {det.Seleccionable ? QStringLiteral("U") : QStringLiteral("A"), det.Nombre, o.Nombre});
    });
    // The rows are gathered first because the grid needs its size before it is filled; the extra
    // one is the heading row.
    grdInforme->setRows(int(filas.size()) + 1);
    grdInforme->setTextMatrix(0, 0, QStringLiteral("Producto Destino"));
    grdInforme->setTextMatrix(0, 1, QStringLiteral("Detalles de ") + d.Nombre);
    grdInforme->setTextMatrix(0, 2, QString());
    for (size_t r = 0; r < filas.size(); ++r)
        for (int c = 0; c < 3; ++c) grdInforme->setTextMatrix(int(r) + 1, c, filas[r][size_t(c)]);
    // The figures as the return holds them now: the last page repeats these, read before the run.
    cifrasAntes_ = lineasCifras(cuantasCifras_);
    // Has to come after cifrasAntes_ is set, since the list prints those lines.
    llenarBorrado(*lstBorrado, true);
}

// Lists the figures under a heading for each detail and leaves out details without any. cuantas
// counts figures, not lines: a detail with 3 figures adds 4 lines but only 3 to the count.
QStringList frmWizard::lineasCifras(int& cuantas) const {
    const int destino = gProdDestino().ID;
    QStringList lineas;
    cuantas = 0;
    recorrerDetalles([&](const ProdOrigen& o, const Detalle& det) {
        const QStringList cifras = cifrasLimpieza(destino, o.ID, det.ID);
        if (cifras.isEmpty()) return;
        lineas << det.Nombre + QStringLiteral(" (") + o.Nombre + QStringLiteral("):");
        for (const QString& c : cifras) lineas << QStringLiteral("    - ") + c;
        cuantas += int(cifras.size());
    });
    return lineas;
}

bool frmWizard::confirmarBorrado() {
    // With no typed figures at stake the transfer starts without asking. The count comes from
    // llenarInforme(), so page 5 must have been filled for the current assignment.
    if (cuantasCifras_ == 0) return true;
    const QString texto =
        cuantasCifras_ == 1
            ? QStringLiteral(
                  "El traspaso borrará o reemplazará 1 monto o dato ingresado en la declaración, "
                  "listado en esta página.")
            : QStringLiteral(
                  "El traspaso borrará o reemplazará %1 montos o datos ingresados en la declaración, "
                  "listados en esta página.")
                  .arg(platform::basic::Format(double(cuantasCifras_), u"#,##0"));
    // "No" is the default: an Enter pressed by habit keeps the figures. The question stands clear of the
    // list it refers to, whose first lines are those figures.
    const platform::forms::MensajeAparte aparte(lstBorrado);
    return platform::MsgBox(texto + kCrLf + kCrLf + QStringLiteral("¿Desea continuar con el traspaso?"),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            kTitulo) == platform::vbYes;
}

// Unlike the list of figures, this one names each assigned detail even when nothing is cleared for
// it. An empty result therefore means that no detail was assigned.
QStringList frmWizard::lineasLimpieza() const {
    const int destino = gProdDestino().ID;
    QStringList lineas;
    recorrerDetalles([&](const ProdOrigen& o, const Detalle& det) {
        lineas << det.Nombre + QStringLiteral(" (") + o.Nombre + QStringLiteral("):");
        const QStringList textos = textosLimpieza(destino, o.ID, det.ID);
        if (textos.isEmpty()) lineas << QStringLiteral("    - nada: solo agrega lo que trae.");
        for (const QString& t : textos) lineas << QStringLiteral("    - ") + t;
    });
    return lineas;
}

// Fills the list on pages 5 and 6 alike; antes chooses between announcing what will be cleared and
// reporting what was. Without assigned details the list stays empty, otherwise the figures come
// first and the general clearing texts after them.
void frmWizard::llenarBorrado(ListBox& lista, bool antes) const {
    lista.Clear();
    const QStringList lineas = lineasLimpieza();
    if (lineas.isEmpty()) return;
    if (cifrasAntes_.isEmpty()) {
        lista.AddItem(antes ? QStringLiteral("No hay montos ingresados que el traspaso borre o reemplace.")
                            : QStringLiteral("El traspaso no borró ni reemplazó montos ingresados."));
    } else {
        lista.AddItem(antes
                          ? QStringLiteral("Montos y datos ingresados que el traspaso borrará o reemplazará:")
                          : QStringLiteral("Montos y datos ingresados que el traspaso borró o reemplazó:"));
        for (const QString& l : cifrasAntes_) lista.AddItem(l);
    }
    lista.AddItem(antes ? QStringLiteral("Antes de traspasar se borrará:")
                        : QStringLiteral("Se borró antes de traspasar:"));
    for (const QString& l : lineas) lista.AddItem(l);
}

}  // namespace transfer
