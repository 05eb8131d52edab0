// The main window without a start-up: the section selector for each kind of taxpayer, showing a
// section, the menus and toolbar, the commands with logic of their own, and the result label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <functional>

#include "admin/AdminFixture.h"
#include "common/IconoPrograma.h"
#include "common/SeccionF22.h"
#include "engine/FuncionesF22.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RecalculoF22.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/Param95NEW.h"
#include "platform/files/Files.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Toolbar.h"
#include "platform/ini/Ini.h"
#include "shell/CFGREG.h"
#include "shell/GlobalProcs.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "shell/chkVerLast.h"
#include "shell/frmAcerca.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

// The shortcut map's step of a key the window system delivers (Alt and a menu's letter): QtGui's own
// entry, which its test library calls too.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"
#include "worksheets/capital_income/UtilRtaExen.h"

namespace {

QList<long> selectorItems(MDIMain& w) {
    QList<long> out;
    for (int i = 0; i < w.Form22->ListCount(); ++i) out << w.Form22->ItemData(i);
    return out;
}

struct SelectorCase {
    const char* name;
    int tipo;
    bool adicional;
    int regimen;
    const char* rutCarpeta;
    QList<long> sections;
};

TEST(MainWindowSelector, SectionsForEachKindOfTaxpayer) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    const SelectorCase cases[] = {
        {"person", 7, false, 0, "12345678", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18}},
        {"person with additional tax", 7, true, 0, "12345678", {1, 2, 4, 5, 6, 7, 8, 10, 11, 17, 18}},
        {"foreigner with additional tax", 1, true, 0, "59000001", {1, 2, 4, 5, 6, 7, 8, 10, 11, 18}},
        {"legal entity, no regime", 1, false, 0, "76543210", {4, 5, 6, 7, 10, 18}},
        {"legal entity, regime 1", 1, false, 1, "76543210", {4, 5, 6, 7, 10, 12, 13, 14, 15, 18}},
        {"legal entity, regime 2", 1, false, 2, "76543210", {4, 5, 6, 7, 10, 12, 13, 18}},
        {"legal entity, regime 3", 1, false, 3, "76543210", {4, 5, 6, 7, 10, 12, 16, 18}},
        {"legal entity, regime 4", 1, false, 4, "76543210", {4, 5, 6, 7, 10, 18}},
        {"legal entity, regime 5", 1, false, 5, "76543210", {4, 5, 6, 7, 10, 18}},
        {"legal entity, regime 6", 1, false, 6, "76543210", {4, 5, 6, 7, 10, 18}},
        {"legal entity, regime 7", 1, false, 7, "76543210", {4, 5, 6, 7, 10, 12, 14, 18}},
        {"RUT exactly 50,000,000", 1, false, 1, "50000000", {4, 5, 6, 7, 10, 12, 14, 15, 18}},
        {"type 10, regime 1", 10, false, 1, "76543210", {4, 5, 6, 7, 10, 12, 14, 15, 18}},
        {"person, regime 2", 7, false, 2, "12345678", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18}},
    };
    MDIMain w;
    for (const SelectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        gImpuestoAdicional = c.adicional;
        gTipoRegimen = c.regimen;
        gRutCarpeta = QString::fromLatin1(c.rutCarpeta);
        w.LlenaComboF22();
        EXPECT_EQ(selectorItems(w), c.sections);
        EXPECT_EQ(w.Form22->ListIndex(), 0);
        EXPECT_EQ(gSeccionF22, c.sections.first());
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            EXPECT_EQ(w.Form22->List(i), shell::seccionF22(int(w.Form22->ItemData(i)))->caption);
    }
    EXPECT_EQ(shell::seccionF22(9)->caption, "............. Recuadro 3: Inversiones Ex-art 57 bis");
    EXPECT_EQ(shell::seccionF22(17)->caption, "............. Recuadro 24: Pago préstamo tasa 0%");
}

// A page form standing in for a section, with the redraw label every section has.
class PaginaDePrueba : public platform::forms::Form {
public:
    explicit PaginaDePrueba(QWidget* owner) : Form(owner) {
        ReCa = new platform::forms::Label(this);
        ReCa->setObjectName(QStringLiteral("ReCa"));
        ReCa->Change = [this] { ++redibujos; };
    }
    void Form_Load() override { ++cargas; }
    platform::forms::Label* ReCa;
    int cargas = 0;
    int redibujos = 0;
};

// A company whose section 4 is the test page; the other sections have no form.
class ShownSection : public ::testing::Test {
protected:
    void SetUp() override {
        shell::registrarSeccion(4, [this](QWidget* owner) { return pagina = new PaginaDePrueba(owner); });
        gTipoContribuyente = 1;
        gTipoRegimen = 0;
        gRutCarpeta = QStringLiteral("76543210");
    }
    void TearDown() override { shell::registrarSeccion(4, {}); }  // the factory refers to this fixture
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    PaginaDePrueba* pagina = nullptr;
};

TEST_F(ShownSection, ShowsRegisteredSectionsAndKeepsTheOthersDisabled) {
    MDIMain w;
    w.LlenaComboF22();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(w.CurFrm(), pagina);
    EXPECT_EQ(gSeccionF22, 4);
    EXPECT_EQ(gPaginaF22Actual, "Form22_4");
    EXPECT_EQ(pagina->objectName(), "Form22_4_2021");
    EXPECT_EQ(pagina->cargas, 1);
    auto* modelo = qobject_cast<QStandardItemModel*>(w.Form22->model());
    ASSERT_NE(modelo, nullptr);
    EXPECT_TRUE(modelo->item(0)->isEnabled());
    EXPECT_FALSE(modelo->item(2)->isEnabled());  // section 6: its page is not built in

    // The redraw toggle changes the label each time.
    w.RedibujaSeccion();
    w.RedibujaSeccion();
    EXPECT_EQ(pagina->redibujos, 2);
    for (auto [in, out] : {std::pair{"R", ""}, {"", " "}, {" ", ""}}) EXPECT_EQ(MDIMain::ModReCa(in), out);

    // Showing the section again unloads it and loads it afresh.
    w.Form22_Click();
    EXPECT_EQ(pagina->cargas, 2);
    EXPECT_TRUE(pagina->Loaded());

    // The user choosing the entry already on screen: unloaded and shown again, once per choice.
    QCoreApplication::processEvents();
    emit w.Form22->activated(0);
    EXPECT_EQ(pagina->cargas, 3);
    emit w.Form22->activated(0);
    EXPECT_EQ(pagina->cargas, 4);
    EXPECT_EQ(w.CurFrm(), pagina);
    // A choice that changes the entry shows the new section once, not again for the choice itself.
    w.Form22->setListIndex(1);
    emit w.Form22->activated(1);
    w.Form22->setListIndex(0);
    emit w.Form22->activated(0);
    EXPECT_EQ(pagina->cargas, 5);
    QCoreApplication::processEvents();

    // Choosing a section without a form unloads the one on screen and shows nothing.
    w.Form22->setListIndex(2);
    EXPECT_FALSE(pagina->Loaded());
    EXPECT_EQ(w.CurFrm(), nullptr);
    EXPECT_EQ(gSeccionF22, 6);

    DescargaSeccionF22();
    EXPECT_EQ(gSeccionF22, -1);
    DescargaSeccionF22();
    EXPECT_EQ(gSeccionF22, -1);
}

// A section closed with the X of its window opens again when the user chooses it in the selector, and
// its window carries the section's title.
TEST_F(ShownSection, AClosedSectionOpensAgainWithItsTitle) {
    MDIMain w;
    w.show();  // on screen without its start-up
    w.LlenaComboF22();
    QCoreApplication::processEvents();
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(pagina->Loaded());
    auto* ventana = qobject_cast<QMdiSubWindow*>(pagina->parentWidget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->windowTitle(), "Imp. Determinados / L50-L67");
    EXPECT_EQ(ventana->windowIcon().cacheKey(), iconoPrograma().cacheKey());

    // The X of the window.
    ventana->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pagina->Loaded());
    EXPECT_EQ(w.CurFrm(), nullptr);

    // The user opens the selector and chooses the same entry.
    testsupport::FormDriver d(w);
    d.select(*w.Form22, 0);
    EXPECT_TRUE(pagina->Loaded());
    EXPECT_EQ(w.CurFrm(), pagina);
    ventana = qobject_cast<QMdiSubWindow*>(pagina->parentWidget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->windowTitle(), "Imp. Determinados / L50-L67");
    w.Unload();
}

void teclaDelSistema(QWidget* w, int tecla, Qt::KeyboardModifiers mods, const QString& texto);

// Every way the user closes the section on screen leaves the state of no section shown: the selector
// names none (it named the closed section, which was no longer on screen), Esc in it and leaving it
// bring no entry back, and the section is no longer the one the program works on (the transfers'
// redraw, box 6's store). Choosing the entry again, by the mouse or by keys, shows the section again.
// The program's own unload to show another section leaves the selector on the entry chosen.
TEST_F(ShownSection, EveryWayOfClosingTheSectionLeavesNoneNamed) {
    struct Case {
        const char* name;
        std::function<void(QMdiSubWindow&, platform::forms::Form&)> cerrar;
    };
    const Case cases[] = {
        {"its close box", [](QMdiSubWindow& v, platform::forms::Form&) { v.close(); }},
        {"its window menu's Cerrar",
         [](QMdiSubWindow& v, platform::forms::Form&) {
             QMenu* menu = v.systemMenu();
             ASSERT_NE(menu, nullptr);
             QAction* cerrar = nullptr;
             for (QAction* a : menu->actions())
                 if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_W) ||
                     a->text().contains(QStringLiteral("Cerrar")) ||
                     a->text().contains(QStringLiteral("Close")))
                     cerrar = a;
             ASSERT_NE(cerrar, nullptr);
             cerrar->trigger();
         }},
        {"Ctrl+W",
         [](QMdiSubWindow& v, platform::forms::Form&) {
             QWidget* foco = QApplication::focusWidget();
             teclaDelSistema(foco ? foco : &v, Qt::Key_W, Qt::ControlModifier, QStringLiteral("\x17"));
         }},
        {"its own code", [](QMdiSubWindow&, platform::forms::Form& f) { f.Unload(); }},
    };
    MDIMain w;
    w.show();
    w.LlenaComboF22();
    testsupport::FormDriver d(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(pagina, nullptr);
        ASSERT_TRUE(pagina->Loaded());
        ASSERT_EQ(gSeccionF22, 4);
        auto* ventana = qobject_cast<QMdiSubWindow*>(pagina->parentWidget());
        ASSERT_NE(ventana, nullptr);
        w.area()->setActiveSubWindow(ventana);
        d.focus(*pagina);
        c.cerrar(*ventana, *pagina);
        d.settle();
        EXPECT_FALSE(pagina->Loaded());
        EXPECT_EQ(w.CurFrm(), nullptr);
        EXPECT_EQ(gSeccionF22, -1);
        EXPECT_EQ(w.Form22->ListIndex(), -1);
        EXPECT_EQ(w.Form22->currentText(), QString());
        // Esc in the selector and leaving it bring nothing back.
        d.key(Qt::Key_F6);
        ASSERT_EQ(d.focused(), w.Form22);
        d.pressEscape();
        d.key(Qt::Key_F6);
        EXPECT_EQ(w.Form22->ListIndex(), -1);
        EXPECT_FALSE(pagina->Loaded());
        // By keys: into the selector, down to the first entry, Enter.
        d.focus(*w.Form22);
        d.key(Qt::Key_Down);
        d.pressEnter();
        EXPECT_EQ(w.Form22->ListIndex(), 0);
        EXPECT_TRUE(pagina->Loaded());
        EXPECT_EQ(w.CurFrm(), pagina);
        EXPECT_EQ(gSeccionF22, 4);
    }
    // The program's own unload to show another entry (one without a form) names that entry.
    d.select(*w.Form22, 2);
    EXPECT_FALSE(pagina->Loaded());
    EXPECT_EQ(w.Form22->ListIndex(), 2);
    EXPECT_EQ(gSeccionF22, 6);
    w.Unload();
}

TEST(MainWindowMenus, EveryEntryAndButtonWithItsCaption) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    MDIMain w;
    QStringList top;
    for (QAction* a : w.menuBar->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&Contribuyente", "&Imprimir", "&Proceso de Envío de Achivos",
                                "In&formación Online", "&Opciones", "I&mportar", "&Traspasos", "&Ayuda"}));
    struct Entry {
        QAction* action;
        const char* caption;
        bool enabled;
    } entries[] = {
        {w.Contrrib, "&Abrir...", true},
        {w.Status[0], "En Proceso", true},
        {w.Status[1], "Terminado", true},
        {w.Status[2], "Impreso", true},
        {w.Exit, "&Salir      Alt-F4", true},
        {w.menImprimirF22, "&Imprimir", false},
        {w.Generar, "&Generación archivo de upload para S.I.I. ", true},
        {w.Revisar, "&Revisión de la declaración", true},
        {w.menGetVersion, "&Revisar Versión del Producto Online.", true},
        {w.ParamWS, "&Obtener Parámetros Online.", true},
        {w.MReCalc, "&Recálculo automático", true},
        {w.MParam, "&Parámetros A.T. 2022", true},
        {w.OP_CFGREG, "Configuración Regional", true},
        {w.Calc, "Calculadora", true},
        {w.MCalcIGC, "Calculadora Impuesto Global Complementario\tF8", true},
        {w.mnuACP, "Asistente Cotizaciones Previsionales", false},
        {w.U_E_L8, "Utilidad Exenciones L8", true},
        {w.Datconta, "&Obtener Datos desde ZVContabilidad", true},
        {w.MNUTTRASF22, "Traspaso desde Ventrisa", true},
        {w.MNUTRASCER, "Traspaso desde Certificados", true},
        {w.MNUTRASRAB, "Traspaso desde ZOR", true},
        {w.MNUTRASIVA, "Traspaso desde VOZ", true},
        {w.mAbout, "&Acerca de QN-Form 22...", true},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->isEnabled(), e.enabled) << e.caption;
    }
    const char* keys[10] = {"Place1",  "VerHtml", "ReCalc", "Guia1",   "Calculadora",
                            "Version", "CalcIGC", "Guia",   "CalcWin", "AFP"};
    ASSERT_EQ(w.tlbMenuf22->Count(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.tlbMenuf22->Buttons(i + 1).Key(), keys[i]);
    EXPECT_EQ(w.tlbMenuf22->Buttons("CalcIGC").Caption(), "Calcula Impuesto");
    EXPECT_EQ(w.tlbMenuf22->Buttons("VerHtml").ToolTipText(), "Ver Formulario 22 en Formato HTML");
    w.CargaIMGBarra();
    EXPECT_EQ(w.tlbMenuf22->Buttons(10).Image(), w.barraimg->ListImages(7).Key);
    EXPECT_EQ(w.tlbMenuf22->Buttons(8).Image(), w.barraimg->ListImages(3).Key);
    // Each picture's mark is drawn inside its square, none of its white running out at the sides
    // (the "HTML" mark was wider than the picture, its first and last letters cut).
    for (int i = 1; i <= w.barraimg->Count(); ++i) {
        const QImage img = w.barraimg->ListImages(i).Picture.toImage();
        int fuera = 0;
        for (int y = 0; y < img.height(); ++y)
            for (const int x : {0, 1, 2, img.width() - 3, img.width() - 2, img.width() - 1}) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() > 128 && c.red() > 200 && c.green() > 200 && c.blue() > 200) ++fuera;
            }
        EXPECT_EQ(fuera, 0) << w.barraimg->ListImages(i).Key.toStdString();
    }
    // Only the buttons that do something are shown: one help button, one calculator, no "AFP".
    QStringList vistos;
    for (int i = 1; i <= 10; ++i)
        if (w.tlbMenuf22->Buttons(i).Visible() &&
            w.tlbMenuf22->Buttons(i).Style() != platform::forms::tbrPlaceholder)
            vistos << w.tlbMenuf22->Buttons(i).Key();
    EXPECT_EQ(vistos, (QStringList{"VerHtml", "ReCalc", "Version", "CalcIGC", "Guia", "CalcWin"}));
}

// Alt and a letter open one entry of the menu bar: every entry has its letter, no two the same.
TEST(MainWindowMenus, EachEntryOfTheBarHasALetterOfItsOwn) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    MDIMain w;
    std::map<QChar, QString> letras;
    for (QAction* a : w.menuBar->actions()) {
        const QString t = a->text();
        const qsizetype i = t.indexOf(u'&');
        ASSERT_TRUE(i >= 0 && i + 1 < t.size()) << t.toStdString() << " has no letter";
        const QChar letra = t[i + 1].toLower();
        EXPECT_FALSE(letras.contains(letra)) << t.toStdString() << " and " << letras[letra].toStdString()
                                             << " share Alt+" << QString(letra).toStdString();
        letras[letra] = t;
    }
    EXPECT_EQ(letras.size(), size_t(w.menuBar->actions().size()));
}

// A key as the window system delivers it: the shortcut map first, then the widget.
void teclaDelSistema(QWidget* w, int tecla, Qt::KeyboardModifiers mods, const QString& texto) {
    if (qt_sendShortcutOverrideEvent(w, 0, tecla, mods, texto, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, tecla, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, mods, texto);
    QApplication::sendEvent(w, &release);
}

// The review before filing is reached by keys: Alt+P opens the filing menu, whose letters are each
// its own, and R runs the review, which says that a consistent return has nothing to observe.
TEST(MainWindowMenus, TheReviewBeforeFilingByAltPThenR) {
    testsupport::F22Fixture f22;
    MDIMain w;
    w.show();
    QApplication::setActiveWindow(&w);
    std::map<QChar, QString> letras;
    for (QAction* a : w.menenviar->actions()) {
        const QString t = a->text();
        const qsizetype i = t.indexOf(u'&');
        ASSERT_TRUE(i >= 0 && i + 1 < t.size()) << t.toStdString();
        EXPECT_TRUE(letras.emplace(t[i + 1].toLower(), t).second) << t.toStdString();
    }
    teclaDelSistema(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, w.menenviar);
    // The review reloads the taxpayer's identification as the filing does: this bare return has none (and no
    // administration database to take it from), so the review's box, last, lists what the filing would refuse.
    f22.services.answerAllMessages(platform::vbOK);
    teclaDelSistema(menu, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(f22.services.messages().empty());
    EXPECT_EQ(f22.services.messages().back().title, "Revisión de la declaración");
    EXPECT_TRUE(f22.services.messages().back().text.contains("(Código 13)"))
        << f22.services.messages().back().text.toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// "Imprimir" is an entry of the bar, not a menu: chosen by Alt+I (or a click) it opens the print dialog,
// and the bar does not keep it highlighted behind the dialog; afterwards the bar is at rest.
TEST(MainWindowMenus, AltIOpensThePrintDialogWithoutLeavingTheEntryHighlighted) {
    testsupport::F22Fixture f22;
    MDIMain w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.menImprimirF22->setEnabled(true);
    int mostrado = 0;
    f22.services.expectModal([&](QWidget& dialogo) {
        ++mostrado;
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Impresión Formulario 22 AT 2022"));
        EXPECT_EQ(w.menuBar->activeAction(), nullptr);
    });
    f22.services.answerAllMessages(platform::vbOK);
    teclaDelSistema(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_I, Qt::AltModifier, QStringLiteral("i"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(w.menuBar->activeAction(), nullptr);
}

// The IGC calculator of the toolbar is also in "Opciones" and on F8, as its tooltip says.
TEST(MainWindowCommands, TheIgcCalculatorFromTheToolbarTheMenuAndF8) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    MDIMain w;
    w.show();
    EXPECT_TRUE(w.Option->actions().contains(w.MCalcIGC));
    EXPECT_EQ(w.tlbMenuf22->Buttons("CalcIGC").ToolTipText(), "Calcula Impuesto Global Complementario (F8)");
    int abiertas = 0;
    const auto abre = [&] {
        svc.expectModal<FrmCalIGC>([&](FrmCalIGC& c) {
            ++abiertas;
            c.close();
        });
    };
    struct Case {
        const char* name;
        std::function<void()> pide;
    };
    testsupport::FormDriver d(w);
    const Case cases[] = {
        {"the toolbar button", [&] { w.tlbMenuf22_ButtonClick(w.tlbMenuf22->Buttons("CalcIGC")); }},
        {"the menu entry", [&] { w.MCalcIGC->trigger(); }},
        {"F8 in the selector",
         [&] {
             w.Form22->setFocus();
             d.key(Qt::Key_F8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int antes = abiertas;
        abre();
        c.pide();
        EXPECT_EQ(abiertas, antes + 1);
    }
}

TEST(MainWindowCommands, RecalculationSwitchStatusAndUpdateProgram) {
    testsupport::F22Fixture f22;
    MDIMain w;
    w.MReCalc_Click();
    EXPECT_EQ(gModoRecalculo, -1);
    EXPECT_TRUE(w.MReCalc->isChecked());
    w.MReCalc_Click();
    EXPECT_EQ(gModoRecalculo, 0);
    EXPECT_FALSE(w.MReCalc->isChecked());

    // No taxpayer open: the status command does nothing.
    gIdContribuyente = 0;
    w.Status_Click(1);
    EXPECT_FALSE(w.Status[1]->isChecked());

    // The update program is not installed here.
    f22.services.expectMessage(platform::vbOK, "No se encontró el archivo Actualizaciones\n");
    w.menGetVersion_Click();
    EXPECT_EQ(f22.services.beeps(), 1);
    // It names the path it looked for: the program folder's "Actualizaciones Quillon.exe".
    ASSERT_FALSE(f22.services.messages().empty());
    EXPECT_TRUE(f22.services.messages().back().text.endsWith(
        QDir::toNativeSeparators(f22.env.root() + "/BIN/Actualizaciones Quillon.exe")))
        << f22.services.messages().back().text.toStdString();
    EXPECT_TRUE(f22.services.programsStarted().empty());

    // The planning take-over with no planning data only says so; the taxpayer's database stays.
    f22.services.expectMessage(platform::vbOK, "No existen datos para traspasar");
    w.MNUTTRASF22_Click();
    EXPECT_TRUE(QFileInfo::exists(f22.f22Path()));

    // The toolbar recalculation warns about a missing year-end UF and still recalculates.
    gUfCierre = 0;
    f22.services.expectMessage(platform::vbOK,
                               "Verificar que valores de Unidad de Fomento UF y puntos de IPC dentro "
                               "del   Menú Opciones - Parámetros AT  2022  estén ingresados hasta "
                               "Diciembre 2021, sino ingresar valores proyectados");
    w.tlbMenuf22_ButtonClick(w.tlbMenuf22->Buttons("ReCalc"));
}

// "Utilidad Exenciones L8" of "&Opciones" opens the line-8 utility modally, from zeros every time.
TEST(MainWindowCommands, TheExemptIncomeUtilityOpensFromTheOptionsMenu) {
    testsupport::F22Fixture f22;
    store::utmMensual(12) = 54171;
    MDIMain w;
    EXPECT_TRUE(w.Option->actions().contains(w.U_E_L8));
    for (int vez = 0; vez < 2; ++vez) {
        bool abierta = false;
        f22.services.expectModal<worksheets::UtilRtaExen>([&](worksheets::UtilRtaExen& u) {
            abierta = true;
            EXPECT_EQ(u.Caption(), "Utilidad Rentas Exentas");
            EXPECT_EQ(u.LblUTM->Caption(), "54.171");
            EXPECT_EQ(u.CM_Pos[0]->Text(), "0") << "nothing kept from the opening before";
            u.CM_Pos[0]->setText(QStringLiteral("1000"));
            u.close();
        });
        w.U_E_L8->trigger();
        EXPECT_TRUE(abierta);
    }
}

TEST(MainWindowResult, ResultLabel) {
    testsupport::F22Fixture f22;
    MDIMain w;
    ASSERT_TRUE(GuardarCodigo(305, 1, 0));
    ASSERT_TRUE(GuardarCodigo(91, 1, 0));
    MuestraResultadoF22();
    EXPECT_EQ(w.PagoImp->Caption(), "Impuesto a pagar: $0");
    ASSERT_TRUE(GuardarCodigo(305, 1, -1));
    ASSERT_TRUE(GuardarCodigo(87, 1, 250000));
    MuestraResultadoF22();
    EXPECT_EQ(w.PagoImp->Caption(), "Devolución $250.000");
}

TEST(SharedF22Helpers, RatesAndSmallFunctions) {
    testsupport::TestEnv env;
    struct Case {
        int regimen;
        double tasa;
        int transparente;
    } cases[] = {{0, 0, 0}, {1, 0.27, 0}, {2, 0.125, 0}, {3, 0, -1}, {7, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        gTipoRegimen = c.regimen;
        gRegimenTransparente = 0;
        EXPECT_DOUBLE_EQ(TasaIDPCRegimen(), c.tasa) << c.regimen;
        EXPECT_EQ(gRegimenTransparente, c.transparente) << c.regimen;
    }
    EXPECT_EQ(MenorValor(-1, 0), -1);
    EXPECT_EQ(MenorValor(5, 5), 5);
    EXPECT_EQ(IncrementoDesdeTasa(27, 1000000), 369860);
    EXPECT_EQ(TasaDesdeIncremento(369860, 1000000), 27);
    EXPECT_EQ(TasaDesdeIncremento(100, 0), 0);

    InicializaGlobalesF22();
    EXPECT_EQ(gNombresBancos[0], "<Ninguno>");
    EXPECT_EQ(gNombresBancos[9], "BANCOESTADO");
    EXPECT_EQ(gNombresBancos[17], "TOKYO");
    EXPECT_EQ(gNombresBancos[18], "");
    EXPECT_TRUE(RecalculoF22(true, true));
}

TEST(SharedF22Helpers, PropertyTaxInstallments) {
    testsupport::F22Fixture f22;
    ASSERT_TRUE(store::asegurarConexionF22());
    const auto add = [](int anio, int cuota, const char* pagada, const char* idu = "P1",
                        const char* item = "001") {
        ASSERT_GE(
            gConexionF22.execute("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, ANOCUOTA, NUMCUOTA, PAGADA) "
                                 "VALUES (?, 'A', ?, ?, ?, ?)",
                                 {QString::fromLatin1(idu), QString::fromLatin1(item), anio, cuota,
                                  QString::fromLatin1(pagada)}),
            1)
            << gConexionF22.errorDescription().toStdString();
    };
    add(gAnioComercial, 1, "S");
    add(gAnioComercial, 2, "S");
    add(gAnioComercial, 2, "S");  // recorded twice: counts once
    add(gAnioComercial, 3, "N");
    add(gAnioComercial - 1, 4, "S");           // another year
    add(gAnioComercial, 4, "S", "P2'");        // another property, with a quote in its key
    add(gAnioComercial, 4, "N", "P1", "002");  // another property of the same kind and key
    EXPECT_EQ(CuentaCuotasContribuciones(" P1 ", "A", "001"), 3);
    EXPECT_EQ(CuentaCuotasContribuciones(" P1 ", "A", "002"), 1);
    EXPECT_EQ(CuentaCuotasContribuciones("P2'", "A", "001"), 1);
    EXPECT_EQ(CuentaCuotasContribuciones("P2'", "A", "002"), 0);
}

// The capital income of the 20 UTM worksheet: taxable with business income, or above 20 December UTM.
TEST(SharedF22Helpers, CapitalIncomeAgainstTwentyUtm) {
    testsupport::F22Fixture f22;
    store::utmMensual(12) = 50000;  // 20 UTM = 1,000,000
    for (const char* nombre : {"campo040", "campo044"}) ASSERT_TRUE(AgregarDetalleCod(4, nombre));
    ASSERT_TRUE(GuardarDetalle("campo044", 4, "350000,4", 1));
    struct Case {
        const char* name;
        double campo040;
        double code104;
        double expected;
    } cases[] = {
        {"exactly 20 UTM, no business income", 1000000, 0, 0},
        {"one peso more", 1000001, 0, 350000},
        {"below the limit with business income", 10, 5, 350000},
        {"nothing recorded", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarDetalle("campo040", 4, QString::number(qlonglong(c.campo040)), 1));
        ASSERT_TRUE(GuardarCodigo(104, 1, c.code104));
        EXPECT_EQ(ExistenRentasEmpresa(), c.code104 > 0);
        EXPECT_EQ(CapitalMobiliarioAfecto(), c.expected);
    }
}

// The administration console: its warning when missing; otherwise the selector goes to its first
// entry and the console starts with "user|taxpayer|1".
TEST(ShellProcedures, AdministrationConsole) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    gIdUsuario = 12;
    gIdContribuyente = 305;
    svc.expectMessage(platform::vbOK, "No se encontró el archivo QNAdmCtr22EXT.EXE");
    AbrirConsolaAdministracion();
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_TRUE(svc.programsStarted().empty());

    ASSERT_TRUE(testsupport::writeFile(env.root() + "/BIN/QNAdmCtr22EXT.exe", "x"));
    gTipoContribuyente = 1;
    gTipoRegimen = 0;
    gRutCarpeta = QStringLiteral("76543210");
    MDIMain w;
    w.LlenaComboF22();
    w.Form22->setListIndex(2);
    AbrirConsolaAdministracion();
    EXPECT_EQ(w.Form22->ListIndex(), 0);
    ASSERT_EQ(svc.programsStarted().size(), 1u);
    EXPECT_TRUE(svc.programsStarted()[0].first.endsWith("QNAdmCtr22EXT.exe"));
    EXPECT_EQ(svc.programsStarted()[0].second, "12|305|1");
    gIdUsuario = 0;
    gIdContribuyente = 0;
}

// The help folder named by QUILLON.INI, and the folder paths of the installation.
TEST(ShellProcedures, HelpFolderAndSystemPaths) {
    testsupport::TestEnv env;
    const QString ini = env.windir() + "/QUILLON.INI";
    const QString programa = platform::files::programFolder().trimmed();
    EXPECT_EQ(RutaArchivoAyuda(), programa);  // no INI file
    struct Case {
        const char* value;
        QString expected;
    } cases[] = {
        {"", programa},
        {"   ", programa},
        {"C:\\No\\Existe", "C:\\No\\Existe"},  // returned although it does not exist
        {"  D:\\Ayuda  ", "D:\\Ayuda"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("Help", "HelpPath", c.value, ini));
        EXPECT_EQ(RutaArchivoAyuda(), c.expected) << c.value;
    }
    CargaRutasSistema();
    EXPECT_EQ(gRutaBin, programa + "\\..\\BIN\\");
    EXPECT_EQ(gRutaPar, programa + "\\..\\PAR\\");
    EXPECT_EQ(gRutaNew, programa + "\\..\\NEW\\");
    EXPECT_EQ(gRutaConfig, programa + "\\..\\CONFIG\\");
    EXPECT_EQ(gRutaRuts, programa + "\\..\\RUTS\\");
}

// The toolbar's HTML button runs the viewer under the hourglass.
TEST(MainWindowCommands, HtmlButtonRunsTheViewer) {
    testsupport::F22Fixture f22;
    MDIMain w;
    gRutContribFijo = QStringLiteral("12.345.678-5");
    f22.services.expectMessage(platform::vbOK, "Usted no ha generado el archivo HTML del Form 22");
    w.tlbMenuf22_ButtonClick(w.tlbMenuf22->Buttons("VerHtml"));
    EXPECT_EQ(f22.services.beeps(), 1);
    EXPECT_FALSE(f22.services.busy());
    gRutContribFijo.clear();
}

// The update-service settings: all four keys present, or the check fails.
TEST(UpdateServiceSettings, AllFourKeysMustHoldText) {
    testsupport::TestEnv env;
    QDir().mkpath(env.root() + "/CONFIG");
    const QString ini = env.root() + "/CONFIG/CONFIG.INI";
    for (const char* k : {"URL", "ASP", "URLSP", "ASPSPack"})
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("INTERNET_VERSION", k, "http://x", ini));
    int falta = -5;
    LeeConfigActualizacion(falta);
    EXPECT_EQ(falta, 0);
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("INTERNET_VERSION", "ASPSPack", "   ", ini));
    LeeConfigActualizacion(falta);
    EXPECT_NE(falta, 0);
}

}  // namespace

namespace {

// The parameters command shows the editor modally, then takes the year's values afresh.
class MainWindowParameters : public admintest::AdminFixture {};

TEST_F(MainWindowParameters, CommandShowsTheEditorThenReloadsTheYear) {
    testsupport::ScriptedServices svc;
    svc.answerAllMessages(platform::vbOK);
    MDIMain w;
    int shown = 0;
    svc.expectModal<Param95NEW>([&](Param95NEW&) { ++shown; });
    gAnioComercial = 0;
    w.MParam_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(gAnioComercial, 2021);  // set by the reload of the year's parameters
}

// The regional-settings and about commands show their windows modally.
TEST(MainWindowDialogs, RegionalSettingsAndAboutOpenTheirWindows) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    svc.answerAllMessages(platform::vbOK);
    MDIMain w;
    QStringList shown;
    svc.expectModal<CFGREG>([&](CFGREG&) { shown << "CFGREG"; });
    w.OP_CFGREG->trigger();
    svc.expectModal<frmAcerca>([&](frmAcerca&) { shown << "frmAcerca"; });
    w.mAbout->trigger();
    EXPECT_EQ(shown, (QStringList{"CFGREG", "frmAcerca"}));
}

}  // namespace
