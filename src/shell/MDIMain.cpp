#include "shell/MDIMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "admin/CargaDatosContribuyente.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/Producto.h"
#include "admin/Qn.h"
#include "admin/RollOverAnual.h"
#include "admin/Usuario.h"
#include "admin/forms/FrmContrib.h"
#include "admin/forms/StartupLogin.h"
#include "boxes/FormularioRecuadro.h"
#include "boxes/FrmRec6.h"
#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/IconoPrograma.h"
#include "common/SeccionF22.h"
#include "common/Version.h"
#include "common/WorksheetLook.h"
#include "engine/FuncionesF22.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RecalculoF22.h"
#include "pages/PaginaF22.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "parameters/ActualizacionParametros.h"
#include "parameters/Constante.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/Param95NEW.h"
#include "parameters/ParametrosAnuales.h"
#include "parameters/WSParametros.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/Files.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Toolbar.h"
#include "print/CFGPRT.h"
#include "print/FrmImpresion2021.h"
#include "shell/Avisos.h"
#include "shell/CFGREG.h"
#include "filing/RevisionEnvio.h"
#include "shell/ComandoUpload.h"
#include "shell/FrmHelp.h"
#include "shell/GlobalProcs.h"
#include "shell/ProbeServices.h"
#include "shell/SeccionesF22.h"
#include "shell/SelectorSecciones.h"
#include "shell/VerHtml.h"
#include "shell/chkVerLast.h"
#include "shell/frmAcerca.h"
#include "shell/frmPresenta.h"
#include "store/ActParam.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"
#include "store/Mensajes.h"
#include "store/WorksheetRows.h"
#include "store/modTraBd.h"
#include "transfer/accounting/modTraConta.h"
#include "transfer/tax_planning/modTraVRD.h"
#include "transfer/wizard/frmWizard.h"
#include "worksheets/capital_income/UtilRtaExen.h"
#include "worksheets/professional_fees/Dbx284.h"
#include "worksheets/registry/Familias.h"

namespace shell::mdimaindetail {
MDIMain* ventana = nullptr;

// The size the window opens at (twips, frame included), as far as the screen holds it: as wide as the
// widest section (the tabs of the 14 D N° 8 boxes) with the area's scroll bar beside it.
constexpr int kAncho = 13200;
constexpr int kAlto = 13080;
// The least the user may shrink it to (pixels): the pages' width, and the band with some of the area.
constexpr QSize kMinimo{790, 480};

// A toolbar picture: a rounded square with a short mark, in the colour given.
QPixmap imagen(const QString& marca, QColor color) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(color.darker(140));
    g.drawRoundedRect(1, 1, 22, 22, 4, 4);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(marca.size() > 2 ? 8 : 11);
    g.setFont(f);
    // A mark wider than the square's inside is drawn narrower, whole inside it.
    constexpr int kDentro = 18;
    const int ancho = QFontMetrics(f).horizontalAdvance(marca);
    if (ancho > kDentro) {
        g.translate(12, 0);
        g.scale(double(kDentro) / ancho, 1);
        g.translate(-12, 0);
    }
    g.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, marca);
    return p;
}

// The title of a section's window: its selector caption without the leading dots and colon that
// indent it in the list.
QString tituloSeccion(const QString& caption) {
    qsizetype i = 0;
    while (i < caption.size() && (caption[i] == u'.' || caption[i] == u':' || caption[i] == u' ')) ++i;
    return caption.mid(i);
}

// Where the focus stands on a section, by its control's name and array index: a section shown again
// is loaded anew, and its control of that name takes the focus back (volverAlFoco).
struct FocoSeccion {
    QString nombre;
    int indice = -1;
};

FocoSeccion focoDe(platform::forms::Form* forma) {
    if (!forma || !forma->Loaded()) return {};
    const platform::forms::ControlBase* c = platform::forms::ControlBase::of(forma->focusWidget());
    if (!c) return {};
    return {c->widget()->objectName(), c->Index()};
}

void volverAlFoco(platform::forms::Form* forma, const FocoSeccion& foco) {
    if (!forma || !forma->Loaded() || foco.nombre.isEmpty()) return;
    for (platform::forms::ControlBase* c : forma->Controls())
        if (c->widget()->objectName() == foco.nombre && c->Index() == foco.indice) {
            if (platform::forms::reachableByTab(c->widget())) c->SetFocus();
            return;
        }
}

// The box where the user starts typing on a section: on a page, the first open box of its table
// that takes a typed amount (a key in a computed box would open its worksheet); on another form, the
// first open text box; in tab order. nullptr when there is none.
platform::forms::TextBox* primeraCajaDigitada(platform::forms::Form& forma) {
    using platform::forms::TextBox;
    std::vector<TextBox*> cajas;
    if (auto* pagina = dynamic_cast<pages::PaginaF22*>(&forma)) {
        for (const pages::Casilla& c : pagina->casillas())
            if ((c.entrada == pages::Entrada::Digitada || c.entrada == pages::Entrada::SoloDigitos) &&
                pagina->linea.exists(c.indice))
                cajas.push_back(&pagina->linea(c.indice));
    } else {
        for (platform::forms::ControlBase* c : forma.Controls())
            if (auto* t = dynamic_cast<TextBox*>(c)) cajas.push_back(t);
    }
    TextBox* primera = nullptr;
    for (TextBox* t : cajas)
        if (t->isEnabled() && t->isVisibleTo(&forma) && !t->Locked() && (t->focusPolicy() & Qt::TabFocus) &&
            (!primera || t->TabIndex() < primera->TabIndex()))
            primera = t;
    return primera;
}

// The keys of the whole window, taken before the control with the focus sees them: F6 (with or without
// Shift, there are two panes) and F9, from every control of the main window and of the sections inside
// it. A modal worksheet, a message and the open list of the selector are windows of their own.
class TeclasVentana final : public QObject {
public:
    explicit TeclasVentana(MDIMain& ventana) : QObject(&ventana), ventana_(ventana) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType() ||
            static_cast<QWidget*>(o)->window() != &ventana_)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            ventana_.alternaSelector();
            return true;
        }
        if (k->key() == Qt::Key_F9 && mods == Qt::NoModifier) {
            ventana_.ReCalcPorTecla();
            return true;
        }
        // Alt+F4 is the window manager's close where one answers it, and the program's otherwise.
        if (k->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
            ventana_.close();
            return true;
        }
        if (k->key() == Qt::Key_F8 && mods == Qt::NoModifier) {
            ventana_.CalcIGCPorTecla();
            return true;
        }
        return false;
    }

private:
    MDIMain& ventana_;
};

QAction* accion(QMenu* menu, const QString& caption, std::function<void()> handler) {
    QAction* a = menu->addAction(caption);
    if (handler) QObject::connect(a, &QAction::triggered, a, [h = std::move(handler)] { h(); });
    return a;
}
}  // namespace shell::mdimaindetail

namespace shell {
MDIMain* mainWindow() { return mdimaindetail::ventana; }
bool iniciarPrograma(MDIMain& ventana) {
    admin::instalaRollOverAnual();
    // F1 and the worksheets' line help open the help-topics window.
    InstalaAyuda();
    // The recalculation shows its notices through the services.
    InstalaAvisos();
    pages::registrarSecciones();
    worksheets::registrarFamiliasDeHojas();
    ventana.Load();
    return ventana.Loaded() && ventana.arranqueCompleto();
}
}  // namespace shell

MDIMain::MDIMain(QWidget* owner)
    : MdiParent(owner), instancia_(std::make_unique<platform::desktop::InstanceLock>()) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("MDIMain"));
    setCaption(QStringLiteral("Quillon - Contribuyente - RUT: XX.XXX.XXX-X"));
    shell::mdimaindetail::ventana = this;
    // Every window of the program, the dialogs included, shows its icon.
    instalaIconoPrograma();

    auto* column = new QVBoxLayout(topBand());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    menuBar = new QMenuBar(topBand());
    menuBar->setNativeMenuBar(false);
    column->addWidget(menuBar);
    creaMenus();

    barraimg = new ImageList(this);
    tlbMenuf22 = new Toolbar(topBand());
    tlbMenuf22->setObjectName(QStringLiteral("tlbMenuf22"));
    tlbMenuf22->setMinimumHeight(toPixels(720));
    column->addWidget(tlbMenuf22);
    creaBarra();

    auto* row = new QWidget(topBand());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(6, 2, 6, 2);
    Label1 = new Label(row);
    Label1->setCaption(QStringLiteral("Form 22 :"));
    Label1->setToolTipText(QStringLiteral("F6: de la página a las secciones y de vuelta"));
    auto* selector = new shell::SelectorSecciones(row);
    // Enter on the section on screen goes into it (and shows it again when it was closed).
    selector->Confirmar = [this] {
        if (CurFrm())
            enfocaSeccion();
        else
            Form22_Click();
    };
    // Esc goes back to the section as F6 does.
    selector->Volver = [this] { enfocaSeccion(); };
    Form22 = selector;
    Form22->setObjectName(QStringLiteral("Form22"));
    Form22->setToolTipText(QStringLiteral(
        "Secciones del Formulario 22 (F6; las flechas recorren la lista, Enter abre la sección)"));
    Form22->setMinimumWidth(toPixels(4800));
    PagoImp = new Label(row);
    PagoImp->setObjectName(QStringLiteral("PagoImp"));
    PagoImp->setToolTipText(QStringLiteral("Impuesto a Pagar"));
    PagoImp->setCaption(QStringLiteral("A pagar: $999.999.999.999"));
    PagoImp->setFontBold(true);
    rowLayout->addWidget(Label1);
    rowLayout->addWidget(Form22);
    rowLayout->addSpacing(toPixels(600));
    rowLayout->addWidget(PagoImp);
    rowLayout->addStretch(1);
    column->addWidget(row);
    column->addStretch(1);
    setTopBandHeight(1740);

    Form22->Click = [this] {
        // The user's choice raises the change of entry first, then the choice itself: the section is
        // shown once for it. The mark lives until the events of this choice are handled.
        eleccionMostrada_ = true;
        QTimer::singleShot(0, Form22, [this] { eleccionMostrada_ = false; });
        Form22_Click();
    };
    // Choosing the entry already on screen unloads its form and shows it again.
    QObject::connect(Form22, QOverload<int>::of(&QComboBox::activated), Form22, [this](int i) {
        const bool mostrada = eleccionMostrada_;
        eleccionMostrada_ = false;
        if (!mostrada && i >= 0 && i == Form22->ListIndex()) Form22_Click();
    });
    tlbMenuf22->ButtonClick = [this](ToolbarButton& b) { tlbMenuf22_ButtonClick(b); };
    new shell::mdimaindetail::TeclasVentana(*this);
    // A section closed by the user is no longer the section on screen, whichever way it was closed.
    ChildUnloaded = [this](Form& hija) {
        if (engine::currentSectionForm() == &hija && !cambiandoSeccion_) seccionCerrada();
    };

    engine::setSectionLink({
        [this] { return Form22->ListIndex() >= 0; },
        [this](int n) -> Form* {
            const auto it = secciones_.find(n);
            return it != secciones_.end() && it->second && it->second->Loaded() ? it->second.data() : nullptr;
        },
        [this](const QString& caption) { muestraResultado(caption); },
        [this](const QString& key, bool enabled) {
            try {
                tlbMenuf22->Buttons(key).setEnabled(enabled);
            } catch (const std::out_of_range&) {
                // A toolbar without that button has nothing to switch.
            }
        },
        [this] {
            if (Form22->ListCount() > 0) Form22->setListIndex(0);
        },
    });
    // A change stored outside a pass leaves the result label behind the return until one runs.
    store::setAlGuardarCambio([this] {
        if (!engine::pasadaEnCurso() && !sinCambiosDelUsuario_) marcaResultadoPendiente();
    });
    // The end of every pass, wherever it was asked for, shows what it computed.
    engine::setAlTerminarPasada([this] { trasPasada(); });
    admin::setMainWindowLink({
        [this](int item) {
            for (int i = 0; i < 3; ++i) Status[i]->setChecked(i == item);
        },
        [this](const QString& caption) { setCaption(caption); },
        // The contributions assistant is for persons: the opening tells whether the RUT is one.
        [this](bool habilitar) { mnuACP->setEnabled(habilitar); },
        [this] { LlenaComboF22(); },
    });
    setMinimumSize(shell::mdimaindetail::kMinimo);
    ajustaTamanoInicial();
}

MDIMain::~MDIMain() {
    if (shell::mdimaindetail::ventana == this) {
        shell::mdimaindetail::ventana = nullptr;
        engine::setSectionLink({});
        store::setAlGuardarCambio({});
        engine::setAlTerminarPasada({});
        admin::setMainWindowLink({});
    }
}

// The label shows the result the store holds. Inside a pass, whether a change still waits for one is
// known at its end (a pass undone counted nothing); outside, the result shown is the current one.
void MDIMain::muestraResultado(const QString& resultado) {
    resultado_ = resultado;
    if (!engine::pasadaEnCurso()) resultadoPendiente_ = false;
    escribeResultado();
}

void MDIMain::escribeResultado() {
    PagoImp->setCaption(resultadoPendiente_ ? resultado_ + QStringLiteral(" (F9 para recalcular)")
                                            : resultado_);
}

void MDIMain::trasPasada() {
    // A pass that kept what it computed counted every change stored before it; one undone counted none.
    if (engine::ultimaPasadaGuardada()) resultadoPendiente_ = false;
    if (!resultado_.isEmpty()) escribeResultado();
    // Every page and box form open shows what the store holds now.
    for (platform::forms::Form* forma : platform::forms::Forms()) {
        if (!forma || !forma->Loaded()) continue;
        if (auto* pagina = dynamic_cast<pages::PaginaF22*>(forma))
            pagina->mostrarGuardado();
        else if (auto* recuadro = dynamic_cast<boxes::FormularioRecuadro*>(forma))
            recuadro->mostrarGuardado();
    }
}

// With automatic recalculation off the label waits for F9 from the first change stored after the last
// pass; with it on, the windows that change the result ask for their pass.
void MDIMain::marcaResultadoPendiente() {
    if (resultadoPendiente_ || resultado_.isEmpty() || gModoRecalculo != 0) return;
    resultadoPendiente_ = true;
    escribeResultado();
}

platform::forms::Form* MDIMain::CurFrm() const { return engine::currentSectionForm(); }

void MDIMain::creaMenus() {
    namespace d = shell::mdimaindetail;
    File = menuBar->addMenu(QStringLiteral("&Contribuyente"));
    Contrrib = d::accion(File, QStringLiteral("&Abrir..."), [this] { Contrrib_Click(); });
    Est = File->addMenu(QStringLiteral("&Estado"));
    const QString estados[3] = {QStringLiteral("En Proceso"), QStringLiteral("Terminado"),
                                QStringLiteral("Impreso")};
    for (int i = 0; i < 3; ++i) {
        Status[i] = d::accion(Est, estados[i], [this, i] { Status_Click(i); });
        Status[i]->setCheckable(true);
    }
    DatF2208 = d::accion(File, QString(), [this] { DatF2208_Click(); });
    DatF22 = d::accion(File, QString(), [this] { DatF22_Click(); });
    File->addSeparator();  // x2
    Exit = d::accion(File, QStringLiteral("&Salir      Alt-F4"), [this] { Exit_Click(); });

    // Opens the print-and-export dialog only: paper copies are printed from the exported PDF.
    menImprimirF22 = menuBar->addAction(QStringLiteral("&Imprimir"));
    QObject::connect(menImprimirF22, &QAction::triggered, menImprimirF22, [this] { menImprimirF22_Click(); });
    menenviar = menuBar->addMenu(QStringLiteral("&Proceso de Envío de Achivos"));
    Generar = d::accion(menenviar, QStringLiteral("&Generación archivo de upload para S.I.I. "),
                        [this] { Generar_Click(this); });
    // The review before filing on its own, by Alt+P, R: what the generation would say, nothing written.
    Revisar = d::accion(menenviar, QStringLiteral("&Revisión de la declaración"),
                        [] { filing::MuestraRevisionDeclaracion(); });
    menrevisar = menuBar->addMenu(QStringLiteral("In&formación Online"));
    menGetVersion = d::accion(menrevisar, QStringLiteral("&Revisar Versión del Producto Online."),
                              [this] { menGetVersion_Click(); });
    ParamWS =
        d::accion(menrevisar, QStringLiteral("&Obtener Parámetros Online."), [this] { ParamWS_Click(); });
    Option = menuBar->addMenu(QStringLiteral("&Opciones"));
    MReCalc = d::accion(Option, QStringLiteral("&Recálculo automático"), [this] { MReCalc_Click(); });
    MReCalc->setCheckable(true);
    Option->addSeparator();  // x4
    MParam = d::accion(Option, QStringLiteral("&Parámetros A.T. 2022"), [this] { MParam_Click(); });
    OP_CFGREG = d::accion(Option, QStringLiteral("Configuración Regional"), [this] { OP_CFGREG_Click(); });
    Calc = d::accion(Option, QStringLiteral("Calculadora"), [this] { Calc_Click(); });
    // The key is shown in the menu's shortcut column; the window's key filter answers it.
    MCalcIGC = d::accion(Option, QStringLiteral("Calculadora Impuesto Global Complementario\tF8"),
                         [this] { CalcIGC_Click(); });
    mnuACP =
        d::accion(Option, QStringLiteral("Asistente Cotizaciones Previsionales"), [this] { mnuACP_Click(); });
    mnuACP->setEnabled(false);
    // The exempt-income utility of line 8 belongs to this menu, though the menu's table leaves it out.
    U_E_L8 = d::accion(Option, QStringLiteral("Utilidad Exenciones L8"), [this] { U_E_L8_Click(); });
    impor = menuBar->addMenu(QStringLiteral("I&mportar"));
    Datconta =
        d::accion(impor, QStringLiteral("&Obtener Datos desde ZVContabilidad"), [this] { Datconta_Click(); });
    MNUTRAS = menuBar->addMenu(QStringLiteral("&Traspasos"));
    MNUTTRASF22 =
        d::accion(MNUTRAS, QStringLiteral("Traspaso desde Ventrisa"), [this] { MNUTTRASF22_Click(); });
    MNUTRASCER =
        d::accion(MNUTRAS, QStringLiteral("Traspaso desde Certificados"), [this] { MNUTRASCER_Click(); });
    MNUTRASRAB = d::accion(MNUTRAS, QStringLiteral("Traspaso desde ZOR"), [this] { MNUTRASONX_Click(); });
    MNUTRASIVA = d::accion(MNUTRAS, QStringLiteral("Traspaso desde VOZ"), [this] { MNUTRASIVA_Click(); });
    Help = menuBar->addMenu(QStringLiteral("&Ayuda"));
    mAbout = d::accion(Help, QStringLiteral("&Acerca de QN-Form 22..."), [this] { mAbout_Click(); });
    menImprimirF22->setEnabled(false);
}

void MDIMain::creaBarra() {
    struct Boton {
        const char* key;
        const char* caption;
        const char* tip;
    };
    static const Boton botones[10] = {
        {"Place1", "", ""},
        {"VerHtml", "", "Ver Formulario 22 en Formato HTML"},
        {"ReCalc", "", "Recalculo Horizontal (F9)"},
        {"Guia1", "", "Guia del Formulario 22"},
        {"Calculadora", "", "Calculadora"},
        {"Version", "", "Obtener Versión Oficial del Producto"},
        {"CalcIGC", "Calcula Impuesto", "Calcula Impuesto Global Complementario (F8)"},
        {"Guia", "", "Guia del Formulario 22"},
        {"CalcWin", "Calculadora", ""},
        {"AFP", "AFP", ""},
    };
    // The buttons whose keys no command answers (the second help and calculator buttons, "AFP") stay
    // in the bar, for the pages that enable and disable them, but are not shown: a button that does
    // nothing is not offered.
    const auto sinAccion = [](const char* key) {
        for (const char* k : {"Guia1", "Calculadora", "AFP"})
            if (QByteArrayView(key) == QByteArrayView(k)) return true;
        return false;
    };
    for (const Boton& b : botones) {
        auto& boton = tlbMenuf22->Add(QString::fromLatin1(b.key), QString::fromUtf8(b.caption),
                                      b.key == QByteArrayView("Place1") ? platform::forms::tbrPlaceholder
                                                                        : platform::forms::tbrDefault);
        boton.setToolTipText(QString::fromUtf8(b.tip));
        if (sinAccion(b.key)) boton.setVisible(false);
    }
    // The HTML view of the return is a part of the program of its own; not built in yet.
    tlbMenuf22->Buttons(QStringLiteral("VerHtml")).setEnabled(false);
}

void MDIMain::CargaIMGBarra() {
    namespace d = shell::mdimaindetail;
    if (barraimg->Count() == 0) {
        barraimg->setImageWidth(24);
        barraimg->setImageHeight(24);
        barraimg->Add(QStringLiteral("html"), d::imagen(QStringLiteral("HTML"), QColor(0x2E, 0x75, 0xB6)));
        barraimg->Add(QStringLiteral("recalculo"), d::imagen(QStringLiteral("Σ"), QColor(0x37, 0x86, 0x3C)));
        barraimg->Add(QStringLiteral("guia"), d::imagen(QStringLiteral("?"), QColor(0xC5, 0x5A, 0x11)));
        barraimg->Add(QStringLiteral("calculadora"),
                      d::imagen(QStringLiteral("±"), QColor(0x59, 0x59, 0x59)));
        barraimg->Add(QStringLiteral("version"), d::imagen(QStringLiteral("v"), QColor(0x70, 0x30, 0xA0)));
        barraimg->Add(QStringLiteral("igc"), d::imagen(QStringLiteral("IGC"), QColor(0xBF, 0x90, 0x00)));
        barraimg->Add(QStringLiteral("afp"), d::imagen(QStringLiteral("AFP"), QColor(0x1F, 0x4E, 0x79)));
    }
    tlbMenuf22->setImageList(barraimg);
    tlbMenuf22->Buttons(2).setImage(barraimg->ListImages(1).Key);
    tlbMenuf22->Buttons(2).setStyle(platform::forms::tbrDefault);
    const int imagenes[8] = {2, 3, 4, 5, 6, 3, 4, 7};
    for (int i = 0; i < 8; ++i) tlbMenuf22->Buttons(3 + i).setImage(barraimg->ListImages(imagenes[i]).Key);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void MDIMain::Form_Load() {
    arranqueCompleto_ = false;
    // 1-2
    CargaIMGBarra();
    OP_CFGREG->setVisible(true);
    gAnioTributario = 2022;
    shell::faseArranque("carga");
    // Where the installation's databases live, before any of them is opened.
    if (!admin::conectarAlmacen()) {
        Unload();
        return;
    }
    shell::faseArranque("almacen");
    // Each step of the start opens and closes the administration database on its own; a connection
    // kept open through them spares each of those closes the checkpoint, the flush to disk and the
    // removal of the write-ahead log that the close of the file's last connection makes. On the
    // installation's server there is no file to spare (the steps share a connection kept for them): it
    // would cost a server process of its own.
    platform::db::Connection abiertaDuranteElArranque;
    if (!platform::db::enServidor()) abiertaDuranteElArranque.open(CadenaConexionAdmin());
    // 3
    gRequiereAdministrador = 0;
    ActualizaBDAdmin();
    if (gRequiereAdministrador == 1) {
        Unload();
        return;
    }
    shell::faseArranque("administracion");
    // 4
    gCodFormImpresion = QStringLiteral("F22");
    gSeccionF22 = -1;
    menImprimirF22->setEnabled(true);
    menenviar->menuAction()->setEnabled(true);
    impor->menuAction()->setEnabled(true);
    MNUTRAS->menuAction()->setEnabled(true);
    // 5
    if (!instancia_->tryAcquire()) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Atención : Ya hay otra instancia cargada de QN-Form 22."),
                         platform::vbExclamation);
        Unload();
        return;
    }
    // 6: the xBase engine is part of the program; nothing to preload.
    // 7
    if (!checkRegionalSeparators()) {
        Unload();
        return;
    }
    // 8
    MuestraPresentacion();
    shell::faseArranque("presentacion");
    // 9
    DatF2208->setEnabled(false);
    DatF2208->setVisible(false);
    DatF22->setEnabled(false);
    DatF22->setVisible(false);
    // 10
    InicializaValores();
    // 11
    {
        ListConstante constantes;
        constantes.Constantes();
        gAnioTributario = shell::versionMayor();
        if (Constante* mes = constantes.Item(3)) {
            bool ok = false;
            const QVariant v = mes->ComoTipo(&ok);
            if (ok && QDate::currentDate().month() != v.toInt()) {
                Contribuyente c;
                c.PasarHistSesContr(QDate::currentDate().month());
            }
        }
    }
    // 12
    gCodigoProducto = 1;
    gIdProducto = ListProducto().ProductoPorCodigo(1, gAnioTributario);
    if (gIdProducto == 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("No está habilitado para usar este Producto."),
                         platform::vbExclamation);
        store::terminarPrograma(QStringLiteral("Producto no habilitado"));
        return;
    }
    // 13
    const qint64 usuarios = Usuario().TotalUsr();
    if (!admin::logInAtStartup()) {
        // With no account, or one that may not use the product, the login has ended the program;
        // a cancelled login dialog closes the window.
        if (usuarios > 1) Unload();
        return;
    }
    // 14
    CargarParametrosAnuales();
    shell::faseArranque("usuario-y-parametros");
    // 15-16
    if (!pasoContribuyente()) return;
    if (gRutContribuyente.isEmpty()) {
        Unload();
        return;
    }
    shell::faseArranque("contribuyente");
    // 17
    gRegimenTransparente = 0;
    TasaIDPCRegimen();
    // 18
    if (gImpuestoAdicional) {
        if (ValorMonto(TraerDetalle(QStringLiteral("DECISIONTRIB"), 4)) == 1) {
            GuardarDetalle(QStringLiteral("DECISIONTRIB"), 4, QStringLiteral("0"), 1);
            EliminarEnajenacionesLinea(9);
        }
        const double l11 = ValorMonto(TraerDetalle(QStringLiteral("DETL11MV11"), 23));
        if (l11 == 1 || l11 == 2) {
            GuardarDetalle(QStringLiteral("DETL11MV11"), 23, QStringLiteral("0"), 1);
            EliminarEnajenacionesLinea(11);
        }
    }
    // 19
    RecalculoF22(true, false);
    shell::faseArranque("pasada");
    // 20
    LlenaComboF22();
    if (Form22->ListCount() > 0 && Form22->ListIndex() != 0) Form22->setListIndex(0);
    RedibujaSeccion();
    // 21
    RevisaActualizacionParametros();
    // 22
    MNUTRAS->menuAction()->setEnabled(true);
    shell::faseArranque("secciones");
    arranqueCompleto_ = true;
}

void MDIMain::InicializaValores() {
    ajustaTamanoInicial();
    TipoRegimenTasa();
    gTasaIdpcTexto = platform::basic::Format(25.0, u"#,##0.0;(#,##0.0)") + QLatin1Char(' ');
    mAbout->setText(QStringLiteral("Acerca de QN-Form 22..."));
    gAnioTributarioTxt = QString::number(shell::versionMayor()).left(4);
    gVersionTxt = QStringLiteral("v") + shell::versionTexto();
    gLoginUsuario.clear();
    gAnioAnteriorTxt = QString::number(gAnioTributarioTxt.toInt() - 1);
    gArchivoAyuda = RutaArchivoAyuda().trimmed() + QStringLiteral("\\VRD06AL.HLP");
    InicializarCatalogoDbf();
    InicializaGlobalesF22();
    CargarTablaMensajes();
}

void MDIMain::Contrrib_Click() { pasoContribuyente(true); }

bool MDIMain::pasoContribuyente(bool calcular) {
    // The assistant stores into the taxpayer it shows: it closes before another one is chosen.
    worksheets::cerrarHojaUnica<worksheets::Dbx284>();
    {
        const QScopedValueRollback<bool> diferida(seccionDiferida_, true);
        FrmContrib dialogo(this);
        dialogo.Show(platform::forms::vbModal);
    }
    int falta = 0;
    LeeConfigActualizacion(falta);
    if (falta != 0) {
        platform::MsgBox(
            QStringLiteral("El archivo de configuración para conectar con el web buffer de Vostrand, "
                           "se encuentra corrupto.\nConsulte a su proveedor."),
            platform::vbCritical, gTituloMensaje);
        Unload();
        return false;
    }
    if (!gRutContribuyente.isEmpty()) {
        if (calcular) {
            // A return opened while the program runs is computed as the start-up computes it: the
            // console may have changed its regime or data since its last pass, and the header would
            // show what that pass stored.
            gRegimenTransparente = 0;
            TasaIDPCRegimen();
            RecalculoF22(true, false);
        }
        MuestraResultadoF22();
        // The start shows the section at its own step, once its pass has run with the taxpayer's regime.
        if (calcular) Form22_Click();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Close

QPointer<QWidget> MDIMain::guardaLoDigitado() {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !area()->isAncestorOf(foco)) return nullptr;
    foco->clearFocus();
    return foco;
}

void MDIMain::pasoDeSalida() {
    // Every step of the exit meets the same cause when the store is gone (the network cut): the user
    // reads once what was not done, and why.
    store::FallasRetenidas retenidas;
    guardaLoDigitado();
    RecalculoF22(true, false);
    if (!retenidas.hubo()) return;
    salidaFallida_ = true;
    platform::MsgBox(QStringLiteral("No se hizo la pasada de cierre: la declaración quedó como en su último "
                                    "guardado.\n\n%1")
                         .arg(retenidas.primera()),
                     platform::vbCritical);
}

void MDIMain::Exit_Click() {
    pasoDeSalida();
    Unload();
}

void MDIMain::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The close box, the window manager's close and Alt+F4 end the program as "Salir" does.
    if (UnloadMode == platform::forms::vbFormControlMenu) pasoDeSalida();
    MdiParent::Form_QueryUnload(Cancel, UnloadMode);
}

void MDIMain::closeEvent(QCloseEvent* e) {
    if (cierres_ > 0) {
        e->accept();
        return;
    }
    MdiParent::closeEvent(e);
}

void MDIMain::Form_Unload(int& Cancel) {
    (void)Cancel;
    cierraTodo();
}

void MDIMain::cierraTodo() {
    ++cierres_;
    // What fails while closing is said once, at the end, and not at all when the exit's pass already
    // said why the store could not be reached.
    auto retenidas = std::make_unique<store::FallasRetenidas>();
    // 1: every other form, the last loaded first.
    const auto formas = platform::forms::Forms();
    for (auto it = formas.rbegin(); it != formas.rend(); ++it)
        if (*it != this && !dynamic_cast<MDIMain*>(*it) && (*it)->Loaded())
            (*it)->Unload(platform::forms::vbAppWindows);
    // 2-7
    {
        const QScopedValueRollback<bool> propia(cambiandoSeccion_, true);
        DescargaSeccionF22();
    }
    if (gIdTomaContribuyente > 0) Contribuyente().CerrarTomaXUsrProd(gIdTomaContribuyente);
    CerrarTablasXBase();
    // Ids that are still 0 (nothing was opened) match no session row: nothing to close then.
    if (gIdProducto > 0 && gIdUsuario > 0) Contribuyente().Cerrar2TomaXUsrProd(gIdProducto, gIdUsuario);
    Usuario().Logout(gIdSesion, gIdProducto);
    CerrarBaseF22();
    if (retenidas->hubo() && !salidaFallida_)
        platform::MsgBox(QStringLiteral("No se pudo registrar el cierre de la sesión.\n\n%1").arg(retenidas->primera()),
                         platform::vbCritical);
    retenidas.reset();
    instancia_->release();
    QCoreApplication::quit();
}

QSize MDIMain::tamanoInicial(const QRect& disponible) {
    namespace d = shell::mdimaindetail;
    using platform::forms::toPixels;
    // The window manager's frame and title bar, which the screen must hold too.
    constexpr QSize marco{16, 48};
    QSize t(toPixels(d::kAncho - 120), toPixels(d::kAlto - 405));
    if (disponible.isValid()) t = t.boundedTo(disponible.size() - marco);
    return t.expandedTo(d::kMinimo);
}

void MDIMain::ajustaTamanoInicial() {
    if (isMaximized() || isMinimized()) return;
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(tamanoInicial(pantalla ? pantalla->availableGeometry() : QRect()));
}

// ---------------------------------------------------------------------------------------------------
// Section selector

void MDIMain::LlenaComboF22() {
    Form22->Clear();
    auto* modelo = qobject_cast<QStandardItemModel*>(Form22->model());
    for (int n : shell::seccionesAplicables()) {
        const shell::SeccionF22* s = shell::seccionF22(n);
        Form22->AddItem(s->caption);
        const int i = Form22->NewIndex() >= 0 ? Form22->NewIndex() : Form22->ListCount() - 1;
        Form22->setItemData(i, n);
        // A section whose form is not built in is listed but cannot be chosen.
        if (modelo && !shell::fabricaSeccion(n))
            if (QStandardItem* item = modelo->item(i)) item->setEnabled(false);
    }
    if (Form22->ListCount() > 0) Form22->setListIndex(0);
    Form22->update();
}

void MDIMain::seccionCerrada() {
    engine::setCurrentSectionForm(nullptr);
    gSeccionF22 = -1;
    if (auto* selector = dynamic_cast<shell::SelectorSecciones*>(Form22)) selector->ninguna();
}

void MDIMain::Form22_Click() {
    const int i = Form22->ListIndex();
    if (i == -1) return;
    const int n = static_cast<int>(Form22->ItemData(i));
    {
        const QScopedValueRollback<bool> propia(cambiandoSeccion_, true);
        DescargaSeccionF22();
    }
    if (seccionDiferida_) return;
    gSeccionF22 = n;
    // A section that fails to show raises no message.
    try {
        const shell::SeccionF22* s = shell::seccionF22(n);
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(n);
        if (!s || !fabrica) return;
        QPointer<platform::forms::Form>& forma = secciones_[n];
        if (!forma) {
            forma = fabrica(this);
            if (forma && forma->objectName().isEmpty()) forma->setObjectName(s->formulario);
        }
        if (!forma) return;
        engine::setCurrentSectionForm(forma);
        gPaginaF22Actual = s->pagina;
        {
            // What a section writes as it loads is its own reading of the return (a figure it derives,
            // a blank row given its 0), no change of the user's waiting for a pass.
            const QScopedValueRollback<bool> carga(sinCambiosDelUsuario_, true);
            showChild(*forma, shell::mdimaindetail::tituloSeccion(s->caption));
        }
        // The user starts typing on the section at once.
        if (forma && forma->Loaded())
            if (platform::forms::TextBox* caja = shell::mdimaindetail::primeraCajaDigitada(*forma))
                caja->SetFocus();
    } catch (...) {
    }
}

QString MDIMain::ModReCa(const QString& texto) { return texto.isEmpty() ? QStringLiteral(" ") : QString(); }

void MDIMain::RedibujaSeccion() {
    platform::forms::Form* f = CurFrm();
    if (!f) return;
    if (auto* reca = f->findChild<platform::forms::Label*>(QStringLiteral("ReCa")))
        reca->setCaption(ModReCa(reca->Caption()));
}

void MDIMain::alternaSelector() {
    QWidget* foco = QApplication::focusWidget();
    if (foco && (foco == Form22 || Form22->isAncestorOf(foco)))
        enfocaSeccion();
    else
        Form22->setFocus(Qt::ShortcutFocusReason);
}

void MDIMain::enfocaSeccion() {
    using platform::forms::reachableByTab;
    platform::forms::Form* forma = ActiveChild();
    if (!forma) forma = CurFrm();
    if (!forma || !forma->Loaded() || !forma->isVisible()) return;
    QWidget* destino = forma->focusWidget();
    if (!reachableByTab(destino) || !forma->isAncestorOf(destino))
        destino = shell::mdimaindetail::primeraCajaDigitada(*forma);
    if (!reachableByTab(destino)) {
        // The first control of its tab order.
        destino = nullptr;
        for (QWidget* w = forma->nextInFocusChain(); w && w != forma; w = w->nextInFocusChain())
            if (forma->isAncestorOf(w) && reachableByTab(w)) {
                destino = w;
                break;
            }
    }
    if (destino) destino->setFocus(Qt::ShortcutFocusReason);
}

namespace shell::mdimaindetail {
// A key of a toolbar button presses it while the button is offered (shown and enabled).
void pulsaBoton(MDIMain& ventana, const QString& key) {
    try {
        platform::forms::ToolbarButton& boton = ventana.tlbMenuf22->Buttons(key);
        if (boton.Enabled() && boton.Visible()) ventana.tlbMenuf22_ButtonClick(boton);
    } catch (const std::out_of_range&) {
    }
}
}  // namespace shell::mdimaindetail

void MDIMain::ReCalcPorTecla() { shell::mdimaindetail::pulsaBoton(*this, QStringLiteral("ReCalc")); }

void MDIMain::CalcIGCPorTecla() { shell::mdimaindetail::pulsaBoton(*this, QStringLiteral("CalcIGC")); }

// ---------------------------------------------------------------------------------------------------
// Commands

void MDIMain::tlbMenuf22_ButtonClick(platform::forms::ToolbarButton& Button) {
    const QString key = Button.Key();
    // The toolbar takes no focus: an amount typed into a box of a section and not yet left is stored
    // first, as leaving the box stores it, so that the pass counts it. The focus comes back afterwards.
    QPointer<QWidget> caja;
    if (key == QLatin1String("ReCalc")) caja = guardaLoDigitado();
    if (platform::forms::Form* activa = ActiveChild();
        activa && activa->objectName() == QLatin1String("Form22_5_2018") && shell::tvForm22_5())
        shell::tvForm22_5()(*activa);
    if (key == QLatin1String("ReCalc")) {
        if (store::utmMensual(12) == 0 || gUfCierre == 0) {
            const QString mayor = QString::number(shell::versionMayor());
            platform::MsgBox(
                QStringLiteral("Verificar que valores de Unidad de Fomento UF y puntos de IPC dentro del  ") +
                    QStringLiteral(" ") + QStringLiteral("Menú Opciones - Parámetros AT  ") + mayor +
                    QStringLiteral(" ") + QStringLiteral(" ") +
                    QStringLiteral("estén ingresados hasta Diciembre ") +
                    QString::number(shell::versionMayor() - 1) +
                    QStringLiteral(", sino ingresar valores proyectados"),
                platform::vbExclamation);
        }
        RecalculoF22(true, true);
        if (caja && platform::forms::reachableByTab(caja)) caja->setFocus(Qt::ShortcutFocusReason);
    } else if (key == QLatin1String("Guia")) {
        AyudaLineaActual();
        gLineaAyuda.clear();
    } else if (key == QLatin1String("CalcWin")) {
        Calc_Click();
    } else if (key == QLatin1String("Version")) {
        menGetVersion_Click();
    } else if (key == QLatin1String("VerHtml")) {
        platform::services().setBusy(true);
        menhtml_Click();
        platform::services().setBusy(false);
    } else if (key == QLatin1String("CalcIGC")) {
        CalcIGC_Click();
    }
}

void MDIMain::Status_Click(int Index) {
    // With no taxpayer open there is no one to store the status for.
    if (gIdContribuyente < 1 || Index < 0 || Index > 2) return;
    const QString texto = Status[Index]->text().toUpper();
    for (int i = 0; i < 3; ++i) Status[i]->setChecked(i == Index);
    Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("ESTADO"), texto,
                              QStringLiteral("STRING"));
}

void MDIMain::MReCalc_Click() {
    gModoRecalculo = ~gModoRecalculo;
    MReCalc->setChecked(gModoRecalculo != 0);
}

void MDIMain::traspaso(int origen) {
    // The section is shown again after the wizard, with the focus where it stood.
    const int seccion = gSeccionF22;
    const shell::mdimaindetail::FocoSeccion foco = shell::mdimaindetail::focoDe(CurFrm());
    gTraspasoEnCurso = -1;
    {
        transfer::frmWizard asistente(this);
        asistente.xxOrigen = short(origen);
        asistente.seccionActual = [] { return gSeccionF22; };
        // The wizard's Finish redraws pages 1 and 5 and box 6 from the stored codes.
        asistente.redibujarSeccion = [this](int seccion) {
            const auto it = secciones_.find(seccion);
            platform::forms::Form* forma = it != secciones_.end() ? it->second.data() : nullptr;
            if (!forma || !forma->Loaded()) return;
            if (auto* pagina = dynamic_cast<pages::PaginaF22*>(forma))
                pagina->redibujar();
            else if (auto* rec6 = dynamic_cast<boxes::FrmRec6*>(forma))
                rec6->TvForm22_Rec6();
        };
        asistente.Show(platform::forms::vbModal);
    }
    RecalculoF22(true, true);
    gTraspasoEnCurso = 0;
    platform::services().setBusy(false);
    Form22_Click();
    if (gSeccionF22 == seccion) shell::mdimaindetail::volverAlFoco(CurFrm(), foco);
}
// After a table set replaced another: the return recalculated silently and the first section chosen.
void MDIMain::trasCopiaDeTablas(bool mostrarSeccion) {
    RecalculoF22(true, false);
    if (Form22->ListCount() > 0) Form22->setListIndex(0);
    if (mostrarSeccion) Form22_Click();
}

void MDIMain::DatF22_Click() {
    transfer::CopiaVrd2F22Post();
    // This year's F22 may be another now: the mark of code 68 it holds is read before anything else
    // runs, and the section on screen shows it again.
    engine::seguirDatosContribuyente();
    trasCopiaDeTablas(true);
}

void MDIMain::DatF2208_Click() {
    transfer::CopiaF22toVrdPost();
    trasCopiaDeTablas(false);
}

void MDIMain::MNUTRASCER_Click() { traspaso(2); }
void MDIMain::MNUTRASONX_Click() { traspaso(3); }
void MDIMain::MNUTRASIVA_Click() { traspaso(5); }

void MDIMain::Datconta_Click() { transfer::TraspasoDesdeContabilidad(); }

void MDIMain::MNUTTRASF22_Click() {
    double valores = 0;
    bool hay = false;
    if (AbrirBaseVrd()) {
        for (double codigo : {305.0, 1690.0, 1440.0, 1630.0}) {
            valores = ValorMonto(TraerCodigoVrd(codigo));
            if (valores != 0) hay = true;
        }
    }
    CerrarBaseVrd();
    if (!hay) {
        platform::MsgBox(QStringLiteral("No existen datos para traspasar"), platform::vbInformation);
        return;
    }
    if (platform::MsgBox(
            QStringLiteral("Existen Datos para traspasar desde Ventrisa. ¿ Desea realizar el traspaso ?"),
            platform::vbQuestion | platform::vbYesNo) != platform::vbYes)
        return;
    // The taxpayer's database is replaced only by a complete copy: the planning database is copied
    // beside it and renamed over it when the copy succeeded; otherwise the original stays.
    CerrarBaseF22();
    QString error;
    const bool ok = platform::db::replaceDatabase(platform::files::nativePath(store::rutaBaseF22()),
                                                  platform::files::nativePath(store::rutaBaseVrd()), &error);
    AbrirBaseF22();
    if (!ok) {
        platform::MsgBox(QStringLiteral("No se pudo realizar el traspaso desde Ventrisa: ") + error,
                         platform::vbCritical);
        return;
    }
    // The return is another now: the section shown next reads the mark of code 68 it holds.
    engine::seguirDatosContribuyente();
    Form22_Click();
    RecalculoF22(true, true);
    platform::MsgBox(QStringLiteral("Traspaso Exitoso"), platform::vbInformation);
}

void MDIMain::menGetVersion_Click() {
    const QString programa =
        platform::files::programFolder() + QStringLiteral("\\Actualizaciones Quillon.exe");
    if (!platform::desktop::programExists(programa)) {
        platform::Beep();
        // The path looked for, so that the user (or the provider) can put the program there.
        platform::MsgBox(QStringLiteral("No se encontró el archivo Actualizaciones\n") +
                             platform::files::nativePath(programa),
                         platform::vbExclamation);
        return;
    }
    gSoapClienteAux.reset();
    if (!ConectaServicioWeb2019()) {
        platform::MsgBox(QStringLiteral("El 'Servicio Web' no esta Activo para realizar esta acción"));
        return;
    }
    const int mayor = shell::versionMayor();
    platform::services().startProgram(programa, QStringLiteral("F22 %1 %2.%3QNF22%4")
                                                    .arg(mayor)
                                                    .arg(shell::versionMenor())
                                                    .arg(shell::versionRevision())
                                                    .arg(QString::number(mayor).right(2)));
}

void MDIMain::ParamWS_Click() {
    platform::services().setBusy(true);
    const bool actualizados = ActualizaParametrosEnLinea();
    platform::services().setBusy(false);
    // New UF, UTM or IPC values change the open return's result as a stored change does: the pass runs
    // when it runs after every change, and otherwise the header waits for F9.
    if (actualizados && !resultado_.isEmpty()) pages::recalcular(false, true);
}

void MDIMain::Calc_Click() {
    Calcul calculadora(this);
    calculadora.Show(platform::forms::vbModal);
}

void MDIMain::CalcIGC_Click() {
    FrmCalIGC calculadora(this);
    calculadora.Show(platform::forms::vbModal);
}

void MDIMain::mnuACP_Click() { worksheets::mostrarHojaUnica<worksheets::Dbx284>(this); }

// A calculator that stores nothing: every opening starts from zeros.
void MDIMain::U_E_L8_Click() {
    worksheets::UtilRtaExen utilidad(this);
    utilidad.Show(platform::forms::vbModal);
}

void MDIMain::OP_CFGREG_Click() { MuestraConfiguracionRegional(); }

void MDIMain::mAbout_Click() { MuestraAcerca(); }

// "Imprimir" is an entry of the bar itself, not a menu: the bar would keep it highlighted (as the entry
// being chosen) for as long as the dialog it opens is on screen, so it lets go of it first.
void MDIMain::menImprimirF22_Click() {
    menuBar->setActiveAction(nullptr);
    print::menImprimirF22_Click(this);
}

void MDIMain::MuestraCFGPRT() {
    print::CFGPRT configuracion;
    configuracion.Show(platform::forms::vbModal);
}

void MDIMain::MParam_Click() {
    {
        Param95NEW editor(this);
        editor.Show(platform::forms::vbModal);
    }
    // The editor may have changed the year's values: the computations take them afresh.
    CargarParametrosAnuales();
}
