// The form base and a monthly-worksheet-shaped form driven headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/forms/Mdi.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

using namespace platform;
using namespace platform::forms;
using testsupport::FormDriver;
using testsupport::ScriptedServices;

namespace {

class LifeForm : public Form {
public:
    explicit LifeForm(QStringList& log, QWidget* owner = nullptr) : Form(owner), log_(log) {}
    int cancelQuery = 0;
    int cancelUnload = 0;
    void Form_Load() override { log_ << "Load"; }
    void Form_Activate() override { log_ << "Activate"; }
    void Form_QueryUnload(int& Cancel, int mode) override {
        log_ << QString("QueryUnload:%1").arg(mode);
        Cancel = cancelQuery;
    }
    void Form_Unload(int& Cancel) override {
        log_ << "Unload";
        Cancel = cancelUnload;
    }

private:
    QStringList& log_;
};

// Thirteen months of historic amounts, their readjusted labels and totals, a mode button, a clear
// button that asks first and a calculator that is a modal child form.
class Monthly : public Form {
public:
    ControlArray<TextBox> Hist{"Hist"};
    ControlArray<Label> Act{"Act"};
    Label* TotHist;
    Label* TotAct;
    CommandButton* cmdDetalle;
    CommandButton* BtElim;
    CommandButton* Calculadora;
    int mesActual = -1;

    Monthly() {
        setCaption("Detalle de Pagos Provisionales Mensuales");
        for (int i = 0; i < 13; ++i) {
            Hist.add(i, new TextBox(this))->Move(1590, 360 + 300 * i, 1500, 285);
            Act.add(i, new Label(this))->Move(3200, 360 + 300 * i, 1500, 285);
            Act(i).setAlignment(vbRightJustify);
        }
        TotHist = new Label(this);
        TotHist->Move(1590, 4300, 1500, 285);
        TotAct = new Label(this);
        TotAct->Move(3200, 4300, 1500, 285);
        cmdDetalle = new CommandButton(this);
        BtElim = new CommandButton(this);
        Calculadora = new CommandButton(this);
        BtElim->setCaption("Eliminar");
        Calculadora->setCaption("Calculadora");
        Hist.GotFocus = [this](int i) { mesActual = i; };
        Hist.KeyPress = [](int, int& k) {
            if (k == 13) SendKeys("{TAB}");
        };
        Hist.LostFocus = [this](int i) { Hist_LostFocus(i); };
        cmdDetalle->Click = [this] { cmdDetalle_Click(); };
        BtElim->Click = [this] { BtElim_Click(); };
        Calculadora->Click = [this] { Calculadora_Click(); };
    }
    void Form_Load() override { DisplayInitDetalle(); }

    void DisplayInitDetalle() {
        cmdDetalle->setCaption("Detalle >>>");
        for (int i = 0; i < 12; ++i) {
            Hist(i).setVisible(true);
            Act(i).setVisible(true);
        }
        Hist(12).Move(1590, 360 + 300 * 12);
        for (auto* b : {BtElim, cmdDetalle, Calculadora}) b->setTop(6030);
        setHeight(6900);
    }
    void DisplayInitTotalizado() {
        cmdDetalle->setCaption("Detalle <<<");
        for (int i = 0; i < 12; ++i) {
            Hist(i).setVisible(false);
            Act(i).setVisible(false);
        }
        Hist(12).Move(1590, 360);
        for (auto* b : {BtElim, cmdDetalle, Calculadora}) b->setTop(1720);
        setHeight(2600);
    }
    static long amount(const QString& t) {
        QString digits = t;
        digits.remove('.').remove(' ');
        return digits.toLong();
    }
    static QString format(long v) { return QLocale(QLocale::Spanish, QLocale::Chile).toString(qlonglong(v)); }
    void Hist_LostFocus(int i) {
        if (Hist(i).Text().isEmpty()) {
            Act(i).setCaption("");
        } else {
            const long v = amount(Hist(i).Text());
            Hist(i).setText(format(v));
            Act(i).setCaption(format(v * 2) + " ");
        }
        long th = 0, ta = 0;
        for (int k = 0; k < 13; ++k) {
            th += amount(Hist(k).Text());
            ta += amount(Act(k).Caption());
        }
        TotHist->setCaption(format(th) + " ");
        TotAct->setCaption(format(ta) + " ");
    }
    void cmdDetalle_Click() {
        if (amount(TotAct->Caption()) != 0) {
            Beep();
            MsgBox("primero debe dejar", vbExclamation);
            return;
        }
        if (cmdDetalle->Caption() == "Detalle >>>")
            DisplayInitTotalizado();
        else
            DisplayInitDetalle();
    }
    void BtElim_Click() {
        if (MsgBox("¿Está seguro que desea eliminar los datos?", vbQuestion + vbYesNo + vbDefaultButton2) ==
            vbNo)
            return;
        mesActual = -1;
        for (int i = 0; i < 13; ++i) {
            Hist(i).setText("");
            Act(i).setCaption("");
        }
        TotHist->setCaption("0 ");
        TotAct->setCaption("0 ");
    }
    void Calculadora_Click();
};

// The calculator: a modal child with a result box and an OK button that unloads it.
class Calc : public Form {
public:
    explicit Calc(QWidget* owner) : Form(owner) {
        setCaption("Calculadora");
        txtResultado = new TextBox(this);
        cmdOk = new CommandButton(this);
        cmdOk->Move(120, 600, 1000, 375);
        cmdOk->Click = [this] {
            accepted = true;
            Unload();
        };
    }
    TextBox* txtResultado;
    CommandButton* cmdOk;
    bool accepted = false;
};

void Monthly::Calculadora_Click() {
    Calc calc(this);
    calc.Show(vbModal);
    if (calc.accepted && mesActual >= 0) {
        Hist(mesActual).setText(calc.txtResultado->Text());
        Hist_LostFocus(mesActual);
    }
}

}  // namespace

TEST(FormBase, LoadShowUnloadInOrderAndCancellable) {
    ScriptedServices svc;
    QStringList log;
    LifeForm f(log);
    f.Show();
    f.Show();  // already loaded and shown: no second load
    EXPECT_EQ(log, (QStringList{"Load", "Activate"}));
    EXPECT_EQ(ActiveForm(), &f);
    EXPECT_EQ(Forms().size(), 1u);

    log.clear();
    f.cancelQuery = 1;
    EXPECT_FALSE(f.Unload());
    f.cancelQuery = 0;
    f.cancelUnload = 1;
    EXPECT_FALSE(f.close());  // the window's close box
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(f.Visible());
    f.cancelUnload = 0;
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(log, (QStringList{"QueryUnload:1", "QueryUnload:0", "Unload", "QueryUnload:1", "Unload"}));
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(Forms().empty());
    EXPECT_EQ(ActiveForm(), nullptr);
    log.clear();
    f.Show();  // loads again
    EXPECT_EQ(log.first(), "Load");
}

// Three boxes created in one order and tabbed in another, as a designer's TabIndex leaves them.
class TabbedForm : public Form {
public:
    explicit TabbedForm(QStringList& log) : log_(log) {
        for (TextBox** box : {&a, &b, &c}) {
            *box = new TextBox(this);
            (*box)->widget()->setGeometry(10, 10 + 30 * int(box == &b) + 60 * int(box == &c), 100, 24);
        }
        c->setTabIndex(0);
        b->setTabIndex(1);
        a->setTabIndex(2);
    }
    TextBox* a = nullptr;
    TextBox* b = nullptr;
    TextBox* c = nullptr;
    std::function<void()> alCargar;
    void Form_Load() override {
        log_ << "Load";
        if (alCargar) alCargar();
    }

private:
    QStringList& log_;
};

// The driver shows a form as the program does: Form_Load runs once and Tab follows TabIndex.
TEST(FormDriverShow, RunsFormLoadAndTheTabIndexOrder) {
    ScriptedServices svc;
    QStringList log;
    TabbedForm f(log);
    FormDriver d(f);
    EXPECT_EQ(log, QStringList{"Load"});
    struct Case {
        TextBox* from;
        TextBox* to;
    } cases[] = {{f.c, f.b}, {f.b, f.a}, {f.a, f.c}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from->widget()->y());
        d.focus(*k.from->widget());
        d.pressTab();
        EXPECT_EQ(d.focused(), k.to->widget());
    }
    FormDriver again(f);
    EXPECT_EQ(log, QStringList{"Load"}) << "no second load";
}

// A box made in code without a number follows the numbered ones, however few controls the process
// made before it: the first window of a run tabs as the same window opened later does.
TEST(FormDriverShow, ABoxMadeInCodeFollowsTheNumberedOnes) {
    ScriptedServices svc;
    Form f;
    auto* hecha = new TextBox(&f);
    auto* primera = new TextBox(&f);
    auto* segunda = new TextBox(&f);
    primera->setTabIndex(0);
    segunda->setTabIndex(100000);
    int y = 10;
    for (TextBox* t : {hecha, primera, segunda}) t->widget()->setGeometry(10, y += 30, 100, 24);
    FormDriver d(f);
    const struct {
        TextBox* from;
        TextBox* to;
    } cases[] = {{primera, segunda}, {segunda, hecha}, {hecha, primera}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from->widget()->y());
        d.focus(*k.from->widget());
        d.pressTab();
        EXPECT_EQ(d.focused(), k.to->widget());
    }
}

// A window unloaded and shown again starts as it did the first time, on the first control of its tab
// order: not on the control that had the focus when it went (a dialog kept for the next opening would
// otherwise open on the button last pressed, its ticks cleared).
TEST(FormBase, AFormLoadedAgainStartsOnItsFirstControl) {
    ScriptedServices svc;
    QStringList log;
    TabbedForm f(log);
    QWidget* primera = nullptr;
    {
        FormDriver d(f);
        primera = d.focused();
        ASSERT_NE(primera, nullptr);
        ASSERT_TRUE(f.isAncestorOf(primera));
        QWidget* otra = primera == f.b->widget() ? f.c->widget() : f.b->widget();
        d.focus(*otra);
        ASSERT_EQ(d.focused(), otra);
    }
    ASSERT_TRUE(f.Unload());
    FormDriver d(f);
    EXPECT_EQ(log, (QStringList{"Load", "Load"}));
    EXPECT_EQ(d.focused(), primera);
    // A form that chooses its box while it loads keeps that choice.
    f.Unload();
    QWidget* elegida = primera == f.b->widget() ? f.c->widget() : f.b->widget();
    f.alCargar = [elegida] { elegida->setFocus(); };
    FormDriver e(f);
    EXPECT_EQ(e.focused(), elegida);
}

TEST(FormBase, ModalShowRunsTheScriptAndReturnsWhenTheFormUnloads) {
    ScriptedServices svc;
    QStringList log;
    LifeForm owner(log);
    owner.Show();
    LifeForm child(log, &owner);
    child.setObjectName("child");
    svc.expectModal<LifeForm>([&](LifeForm& f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ActiveForm(), &f);
        f.Unload();
    });
    child.Show(vbModal);
    EXPECT_EQ(svc.modalForms(), QStringList{"child"});
    EXPECT_FALSE(child.Loaded());
    EXPECT_EQ(ActiveForm(), &owner);
}

TEST(MonthlyForm, TypeLeaveEnterAsTabQuestionAndModalChild) {
    testsupport::TestEnv env;
    ScriptedServices svc;
    Monthly w;
    w.Show();
    FormDriver d(w);

    d.enter(w.Hist(0), "1234567");
    EXPECT_EQ(w.Hist(0).Text(), "1.234.567");
    EXPECT_EQ(w.Act(0).Caption(), "2.469.134 ");
    EXPECT_EQ(d.focused(), &w.Hist(1));

    // Enter acts as Tab: the box is left (LostFocus formats it) and the next one has the focus.
    d.type(w.Hist(1), "1000");
    d.pressEnter();
    EXPECT_EQ(d.focused(), &w.Hist(2));
    EXPECT_EQ(w.Hist(1).Text(), "1.000");
    EXPECT_EQ(w.TotHist->Caption(), "1.235.567 ");
    EXPECT_EQ(w.TotAct->Caption(), "2.471.134 ");

    // A mode switch with amounts is refused with a warning after a beep.
    svc.expectMessage(vbOK, "primero debe dejar");
    d.click(*w.cmdDetalle);
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(w.cmdDetalle->Caption(), "Detalle >>>");

    // The calculator writes into the month that had the focus last.
    d.focus(w.Hist(5));
    svc.expectModal<Calc>([](Calc& c) {
        FormDriver cd(c);
        cd.type(*c.txtResultado, "3000");
        cd.click(*c.cmdOk);
    });
    d.click(*w.Calculadora);
    EXPECT_EQ(w.Hist(5).Text(), "3.000");
    EXPECT_EQ(w.Act(5).Caption(), "6.000 ");

    // The clear asks; No keeps everything, Yes clears.
    svc.expectMessage(vbNo, "eliminar").expectMessage(vbYes, "eliminar");
    d.click(*w.BtElim);
    EXPECT_EQ(w.Hist(0).Text(), "1.234.567");
    d.click(*w.BtElim);
    EXPECT_EQ(w.Hist(0).Text(), "");
    EXPECT_EQ(w.TotAct->Caption(), "0 ");
    EXPECT_EQ(svc.messages().back().defaultButton(), vbDefaultButton2);

    // With the totals at zero the mode switch lays the form out again.
    d.click(*w.cmdDetalle);
    EXPECT_EQ(w.cmdDetalle->Caption(), "Detalle <<<");
    EXPECT_FALSE(w.Hist(0).Visible());
    EXPECT_EQ(w.Hist(12).Top(), 360);
    EXPECT_EQ(w.Height(), 2600);
    EXPECT_EQ(w.BtElim->Top(), 1720);
}

TEST(MonthlyForm, RendersToAPicture) {
    testsupport::TestEnv env;
    ScriptedServices svc;
    Monthly w;
    w.Show();
    w.Hist(0).setText("1.000");
    w.Act(0).setCaption("2.000 ");
    const QImage img = w.grab().toImage();
    const QString path = env.tempPath("monthly.png");
    ASSERT_TRUE(img.save(path));
    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < back.height(); y += 3)
        for (int x = 0; x < back.width(); x += 3) colours.insert(back.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
}

// A window of its own larger than the screen's free area shrinks to it, its frame counted, and its
// content scrolls to whichever box takes the focus (by Tab or by code); one that fits keeps its size
// and its controls where they were. Along a side where it fits no bar shows.
TEST(FormBase, AWindowLargerThanTheScreenShrinksAndScrollsToTheFocus) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        QSize diseno;  // pixels
        bool desplaza;
        bool barraVertical;
    };
    const Case cases[] = {
        {"fits", {600, 400}, false, false},
        {"too wide", {1500, 400}, true, false},
        {"too tall", {600, 900}, true, true},
        {"too wide and too tall", {1500, 900}, true, true},
    };
    const QRect pantalla(0, 0, 1280, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.resize(c.diseno);
        f.move(200, 100);
        // One box in each corner, each one Tab after the other.
        std::vector<TextBox*> cajas;
        for (const QPoint esquina :
             {QPoint(10, 10), QPoint(c.diseno.width() - 110, 10),
              QPoint(c.diseno.width() - 110, c.diseno.height() - 30), QPoint(10, c.diseno.height() - 30)}) {
            auto* t = new TextBox(&f);
            t->setGeometry(QRect(esquina, QSize(100, 21)));
            t->setTabIndex(int(cajas.size()));
            cajas.push_back(t);
        }
        FormDriver d(f);
        f.ajustarAPantalla(pantalla);
        // The window with the border and title bar the program allows for.
        EXPECT_TRUE(pantalla.contains(
            QRect(f.frameGeometry().topLeft(), QSize(toPixels(f.Width()), toPixels(f.Height())))));
        ASSERT_EQ(f.Desplazamiento() != nullptr, c.desplaza);
        if (!c.desplaza) {
            EXPECT_EQ(f.size(), c.diseno);
            EXPECT_EQ(cajas[2]->parentWidget(), &f);
            continue;
        }
        QScrollArea& area = *f.Desplazamiento();
        EXPECT_EQ(area.widget()->size(), c.diseno);
        EXPECT_EQ(area.verticalScrollBar()->maximum() > 0, c.barraVertical);
        const auto aLaVista = [&](TextBox& t) {
            return area.viewport()->rect().contains(QRect(t.mapTo(area.viewport(), QPoint(0, 0)), t.size()));
        };
        d.focus(*cajas[0]);
        for (size_t k = 1; k <= cajas.size(); ++k) {
            d.pressTab();
            TextBox& t = *cajas[k % cajas.size()];
            EXPECT_EQ(d.focused(), &t) << k;
            EXPECT_TRUE(aLaVista(t)) << "by Tab, box " << k % cajas.size();
        }
        cajas[2]->SetFocus();
        FormDriver::settle();
        EXPECT_TRUE(aLaVista(*cajas[2])) << "by code";
    }
}

// A grid inside a frame is read under the frame's caption. When the focus comes into the grid from a
// control far away (to its right and below), the area around it, a window's own larger than the screen
// or the main window's around a section, shows the whole frame where the view holds it, else the
// caption together with the current cell, else the cell: scrolled only just far enough to the first
// cell, it cut the caption and the grid's headings off at the view's edge.
TEST(FormBase, AGridInAFrameShowsUnderTheFrameCaption) {
    ScriptedServices svc;
    enum class Anfitrion { Ventana, Principal };
    enum class Muestra { Marco, TituloYCelda, Celda };
    struct Case {
        const char* name;
        Anfitrion anfitrion;
        QSize marco;      // pixels
        int fila;         // the grid's current row when the focus comes
        Muestra muestra;  // what the view shows whole
    };
    const Case cases[] = {
        {"a window: the frame fits", Anfitrion::Ventana, {500, 300}, 1, Muestra::Marco},
        {"a window: a frame taller than the view", Anfitrion::Ventana, {500, 1300}, 1, Muestra::TituloYCelda},
        {"a window: a cell too far below the caption", Anfitrion::Ventana, {500, 1300}, 48, Muestra::Celda},
        {"a section in the main window: the frame fits", Anfitrion::Principal, {500, 300}, 1, Muestra::Marco},
        {"a section in the main window: a frame taller than the view", Anfitrion::Principal, {500, 1300},
         1, Muestra::TituloYCelda},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize diseno(2000, c.marco.height() + 500);
        MdiParent principal;
        Form f;
        f.resize(diseno);
        f.setCaption(QStringLiteral("Retiros"));
        auto* marco = new Frame(&f);
        marco->setCaption(QStringLiteral("Detalle de retiros efectuados en el ejercicio"));
        marco->setGeometry(QRect(QPoint(700, 200), c.marco));
        auto* g = new FlexGrid(marco);
        g->setGeometry(12, 28, c.marco.width() - 24, c.marco.height() - 40);
        g->setRows(60);
        g->setCols(4);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setColWidth(0, 0);
        for (int col = 1; col < 4; ++col) g->setColWidth(col, 2000);
        g->setTabIndex(1);
        auto* lejos = new TextBox(&f);
        lejos->setGeometry(QRect(diseno.width() - 110, diseno.height() - 30, 100, 21));
        lejos->setTabIndex(0);
        // The window fits the test's screen (800 by 600) as it shows; the main window is smaller than it.
        if (c.anfitrion == Anfitrion::Principal) {
            principal.resize(700, 500);
            principal.show();
            principal.showChild(f, QStringLiteral("Retiros"));
        }
        FormDriver d(f);
        QAbstractScrollArea* area = c.anfitrion == Anfitrion::Ventana
                                        ? static_cast<QAbstractScrollArea*>(f.Desplazamiento())
                                        : principal.area();
        ASSERT_NE(area, nullptr);
        g->setRow(c.fila);
        g->setCol(1);
        FormDriver::settle();
        // Away from the box the window opened on, and to it again: the area follows it.
        d.focus(*g);
        d.focus(*lejos);
        FormDriver::settle();
        QWidget* vista = area->viewport();
        ASSERT_FALSE(vista->rect().contains(QRect(marco->mapTo(vista, QPoint(0, 0)), marco->size())))
            << "the focus far away leaves the frame out of view";
        d.pressTab();
        ASSERT_EQ(d.focused(), g);
        FormDriver::settle();
        const auto aLaVista = [&](QWidget& w, const QRect& r) {
            return vista->rect().contains(QRect(w.mapTo(vista, r.topLeft()), r.size()));
        };
        const QRect celda = g->cellRect(g->Row(), g->Col());
        ASSERT_FALSE(celda.isEmpty());
        const QRect titulo(0, 0, marco->fontMetrics().horizontalAdvance(marco->Caption()) + 8,
                           marco->contentsRect().top());
        EXPECT_TRUE(aLaVista(*g->viewport(), celda)) << "the cell";
        EXPECT_EQ(aLaVista(*marco, titulo), c.muestra != Muestra::Celda) << "the caption";
        EXPECT_EQ(aLaVista(*marco, marco->rect()), c.muestra == Muestra::Marco) << "the whole frame";
        if (c.fila == 1) {
            EXPECT_TRUE(aLaVista(*g->viewport(), g->cellRect(0, 1))) << "the headings above the first row";
        }
        if (c.anfitrion == Anfitrion::Ventana && c.muestra == Muestra::Marco) {
            const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/forms");
            QDir().mkpath(carpeta);
            EXPECT_TRUE(f.grab().save(carpeta + QStringLiteral("/grilla_en_marco.png")));
        }
        f.Unload();
    }
}

// A window narrower than its caption needs (the title in bold beside the manager's icon and buttons)
// is widened to it, so a window manager shows the caption whole; never past the screen's free width.
// It keeps its centre (a centred window stays centred), its height and its controls as designed; a
// short caption changes nothing.
TEST(FormBase, AWindowIsAsWideAsItsCaptionNeeds) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        QString caption;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Datos")},
        {"long", QStringLiteral("Determinación del Crédito por Impuesto de Primera Categoría")},
        {"longer than the screen", QString(QStringLiteral("Participación en Soc. Profesionales ")).repeated(8)},
    };
    const QRect pantalla(0, 0, 1280, 800);
    const int marco = toPixels(120);  // the border the program allows for before a manager gives one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.setCaption(c.caption);
        f.resize(300, 200);
        f.move(200, 100);
        auto* caja = new TextBox(&f);
        caja->setGeometry(QRect(10, 10, 100, 21));
        f.ajustarAPantalla(pantalla);
        const int necesita = anchoParaTitulo(c.caption, pantalla.width());
        EXPECT_EQ(f.width(), std::max(300, necesita - marco));
        EXPECT_EQ(f.height(), 200);
        EXPECT_EQ(f.Desplazamiento(), nullptr);
        EXPECT_EQ(caja->parentWidget(), &f);
        EXPECT_EQ(caja->geometry(), QRect(10, 10, 100, 21));
        EXPECT_LE(f.width() + marco, pantalla.width());
        EXPECT_TRUE(pantalla.contains(QRect(f.pos(), f.size() + QSize(marco, 0))));
        if (necesita < pantalla.width() - 200) {
            EXPECT_NEAR(f.pos().x() + f.width() / 2, 350, 1) << "widened, if at all, about its centre";
            EXPECT_EQ(f.pos().y(), 100);
        }
    }
    {
        SCOPED_TRACE("a caption set on show");
        Form f;
        f.setCaption(cases[0].caption);
        f.resize(300, 200);
        f.show();
        const QRect area = f.screen()->availableGeometry();
        f.setCaption(cases[1].caption);
        EXPECT_EQ(f.width(), std::max(300, anchoParaTitulo(cases[1].caption, area.width()) - marco));
        EXPECT_EQ(f.height(), 200);
        f.setCaption(cases[0].caption);
        EXPECT_GT(f.width(), 300) << "a shorter caption narrows nothing";
    }
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetricsF fm(negrita);
    EXPECT_GE(anchoParaTitulo(cases[1].caption, 1280), fm.horizontalAdvance(cases[1].caption) + 4 * fm.height());
    EXPECT_EQ(anchoParaTitulo(cases[2].caption, 1280), 1280);
    EXPECT_EQ(anchoParaTitulo(QString(), 1280), 0);
}

// A window whose own area scrolls sideways under a fixed control (a grid wider than the window) fits
// a narrower screen by narrowing that area, its one sideways bar reaching the rest; it was put in the
// window's scrolling area too, two sideways bars one under the other. A screen too narrow for the
// fixed control, or too short, still gets the window's area; a wide screen gives the width back.
TEST(FormBase, AWindowThatScrollsSidewaysItselfNarrowsItsOwnArea) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        int caja;  // the fixed box's left (pixels)
        int alto;  // the window's height (pixels)
        bool estrecha;
    };
    const Case cases[] = {
        {"narrowed", 600, 400, true},
        {"the fixed box wider than the screen", 1250, 400, false},
        {"too tall", 600, 900, false},
    };
    const QRect pantalla(0, 0, 1280, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.resize(1500, c.alto);
        f.move(100, 50);
        auto* area = new QScrollArea(&f);
        area->setGeometry(0, 0, 1500, c.alto - 60);
        auto* contenido = new QWidget;
        contenido->resize(3000, c.alto - 80);
        area->setWidget(contenido);
        auto* caja = new TextBox(&f);
        caja->setGeometry(c.caja, c.alto - 45, 100, 21);
        f.desplazaDeLado(area);
        f.ajustarAPantalla(pantalla);
        EXPECT_TRUE(pantalla.contains(
            QRect(f.frameGeometry().topLeft(), QSize(toPixels(f.Width()), toPixels(f.Height())))));
        ASSERT_EQ(f.Desplazamiento() == nullptr, c.estrecha);
        if (!c.estrecha) {
            EXPECT_EQ(f.Desplazamiento()->widget()->width(), 1500) << "the content as designed";
            continue;
        }
        EXPECT_EQ(f.height(), c.alto);
        EXPECT_LT(f.width(), 1280);
        EXPECT_EQ(area->width(), f.width()) << "the area follows the window's right edge";
        EXPECT_EQ(caja->parentWidget(), &f);
        EXPECT_EQ(caja->geometry().topLeft(), QPoint(c.caja, c.alto - 45));
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 3000 - area->viewport()->width());
        f.ajustarAPantalla(QRect(0, 0, 2560, 1600));
        EXPECT_EQ(f.width(), 1500) << "a wide screen gives the width back";
        EXPECT_EQ(area->width(), 1500);
    }
}

// The user narrowing such a window (its frame's handle) stops where its other controls are still
// whole, the area beside them taking what is left: narrowed freely, its buttons were cut off. On a
// screen too narrow for them the window scrolls as a whole instead, narrowed to the screen.
TEST(FormBase, AWindowThatScrollsSidewaysItselfIsNotNarrowedPastItsOtherControls) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        int pantalla;  // the screen's width (pixels)
        bool envuelta;
    };
    const Case cases[] = {
        {"a screen it fits", 2560, false},
        {"a screen that narrows it", 1280, false},
        {"a screen narrower than its fixed box", 640, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.resize(1500, 400);
        f.move(0, 0);
        auto* area = new QScrollArea(&f);
        area->setGeometry(0, 0, 1500, 340);
        auto* contenido = new QWidget;
        contenido->resize(3000, 320);
        area->setWidget(contenido);
        auto* caja = new TextBox(&f);
        caja->setGeometry(900, 355, 100, 21);
        f.desplazaDeLado(area);
        f.ajustarAPantalla(QRect(0, 0, c.pantalla, 800));
        ASSERT_EQ(f.Desplazamiento() != nullptr, c.envuelta);
        // As the window system resizes it: the size, bounded by the window's least, then its event.
        const auto redimensionar = [&f](int ancho) {
            const QSize antes = f.size();
            f.resize(ancho, 400);
            QResizeEvent e(f.size(), antes);
            QApplication::sendEvent(&f, &e);
        };
        redimensionar(300);
        if (c.envuelta) {
            EXPECT_EQ(f.width(), 300) << "the window's own scrolling reaches the rest";
            continue;
        }
        EXPECT_GT(f.width(), 300);
        EXPECT_LE(caja->geometry().right() + 1, f.width()) << "the box whole";
        EXPECT_EQ(area->width(), f.width()) << "the area takes what is left";
        redimensionar(1500);
        EXPECT_EQ(area->width(), 1500) << "widened again, the area as designed";
    }
}


// A window whose own area scrolls (the whole window, or sideways beside its fixed controls) shows the
// whole box the focus comes to, by Tab either way and by code, as the window's scrolling does: left to
// the area, it scrolled only as far as the box's caret, and a right-aligned amount box at the area's
// right edge came into view as a sliver with its figure cut off.
TEST(FormBase, AWindowsOwnAreaShowsTheWholeBoxTheFocusComesTo) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        bool sola;  // the area fills the window; else it scrolls sideways above a fixed box
    };
    const Case cases[] = {{"the area scrolls the window", true}, {"the area scrolls sideways", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.resize(1000, 300);
        auto* area = new QScrollArea(&f);
        area->setGeometry(0, 0, 1000, c.sola ? 300 : 240);
        auto* contenido = new QWidget;
        contenido->resize(1740, 200);
        area->setWidget(contenido);
        // A row of amount boxes, one Tab after the other, the last ones past the view's right edge.
        std::vector<TextBox*> cajas;
        for (int k = 0; k < 8; ++k) {
            auto* t = new TextBox(contenido);
            t->setGeometry(200 + 200 * k, 20, 104, 19);
            t->setAlignment(vbRightJustify);
            t->setText(QStringLiteral("0"));
            t->setTabIndex(k);
            cajas.push_back(t);
        }
        if (c.sola) {
            f.desplazaSola(area);
        } else {
            auto* fija = new TextBox(&f);
            fija->setGeometry(10, 260, 100, 21);
            fija->setTabIndex(8);
            f.desplazaDeLado(area);
        }
        FormDriver d(f);
        const auto entera = [&](TextBox& t) {
            const QRect r(t.mapTo(area->viewport(), QPoint(0, 0)), t.size());
            return area->viewport()->rect().contains(r);
        };
        d.focus(*cajas[0]);
        for (size_t k = 1; k < cajas.size(); ++k) {
            d.pressTab();
            ASSERT_EQ(d.focused(), cajas[k]) << k;
            EXPECT_TRUE(entera(*cajas[k])) << "by Tab, box " << k;
        }
        for (size_t k = cajas.size() - 1; k-- > 0;) {
            d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            ASSERT_EQ(d.focused(), cajas[k]) << k;
            EXPECT_TRUE(entera(*cajas[k])) << "by Shift+Tab, box " << k;
        }
        cajas.back()->SetFocus();
        FormDriver::settle();
        EXPECT_TRUE(entera(*cajas.back())) << "by code";
    }
}
// Every window asks the window manager for exactly the title-bar boxes it has, said whole: a form is
// a dialog with a close box, one designed without it has none, and only the main window has minimize
// and maximize. Asked by halves (Qt's defaults less the close box), a window asking for no box at
// all was given every function, minimize and maximize included. Shown and hidden, the flags stay.
TEST(FormBase, TheTitleBarAsksForTheBoxesTheFormHas) {
    ScriptedServices svc;
    Form dueno;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Form>()> crear;
        Qt::WindowType tipo;
        bool cierre;
        bool minMax;
    };
    const Case cases[] = {
        {"a window of its own", [] { return std::make_unique<Form>(); }, Qt::Window, true, false},
        {"a dialog over another window", [&] { return std::make_unique<Form>(&dueno); }, Qt::Dialog, true,
         false},
        {"a worksheet without a close box",
         [&] {
             auto f = std::make_unique<Form>(&dueno);
             f->setControlBox(false);
             return f;
         },
         Qt::Dialog, false, false},
        {"a close box turned off on show",
         [] {
             auto f = std::make_unique<Form>();
             f->show();
             f->setControlBox(false);
             EXPECT_TRUE(f->isVisible());
             return f;
         },
         Qt::Window, false, false},
        {"the main window", [] { return std::make_unique<MdiParent>(); }, Qt::Window, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Form> f = c.crear();
        for (int vez = 0; vez < 2; ++vez) {
            const Qt::WindowFlags b = f->windowFlags();
            EXPECT_EQ(f->windowType(), c.tipo);
            EXPECT_TRUE(b.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(b.testFlag(Qt::WindowTitleHint));
            EXPECT_EQ(b.testFlag(Qt::WindowCloseButtonHint), c.cierre);
            EXPECT_EQ(b.testFlag(Qt::WindowSystemMenuHint), c.cierre || c.minMax);
            EXPECT_EQ(b.testFlag(Qt::WindowMinimizeButtonHint), c.minMax);
            EXPECT_EQ(b.testFlag(Qt::WindowMaximizeButtonHint), c.minMax);
            EXPECT_FALSE(b.testFlag(Qt::FramelessWindowHint));
            f->show();
            f->hide();
        }
    }
}

// A window keeps every control on show a margin (60 twips) clear of its right edge and its foot, growing
// as it shows for one designed on them. A control made to fill it edge to edge (a title band, an editor
// filling it) leaves no margin, and a control placed wider than it shows (an image button that keeps
// only its picture) is measured as it shows: seven dialogs that fixed their own size opened wider than
// designed once the frame fixed it.
TEST(FormBase, AWindowGrowsToKeepItsControlsClearOfItsEdges) {
    // A button that shows at most 40 pixels wide, whatever place it is given: it takes that width at its
    // resize, which Qt holds back until the window shows.
    class BotonEncogido : public CommandButton {
    public:
        using CommandButton::CommandButton;

    protected:
        void resizeEvent(QResizeEvent* e) override {
            CommandButton::resizeEvent(e);
            if (width() > 40) resize(40, height());
        }
    };
    const int margen = toPixels(60);
    const QSize interior(300, 200);
    struct Case {
        const char* name;
        QRect lugar;  // pixels
        bool encogido;
        QSize tamano;
    };
    const Case cases[] = {
        {"clear of its edges", {10, 10, 40, 20}, false, interior},
        {"on its right edge", {260, 10, 40, 20}, false, {300 + margen, 200}},
        {"on its foot", {10, 180, 40, 20}, false, {300, 200 + margen}},
        {"a band across it", {0, 0, 300, 20}, false, interior},
        {"an area filling it", {0, 0, 300, 200}, false, interior},
        {"placed to the right edge, shown narrower", {200, 10, 100, 20}, true, interior},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.resize(interior);
        CommandButton* b = c.encogido ? new BotonEncogido(&f) : new CommandButton(&f);
        b->setGeometry(c.lugar);
        f.Show();
        FormDriver::settle();
        EXPECT_EQ(f.width(), c.tamano.width());
        EXPECT_EQ(f.height(), c.tamano.height());
        f.Unload();
    }
}

// A fixed dialog keeps the size the program gives it: once shown (fitted to its screen and widened for
// its caption) its smallest and largest size are both that size, so that a window manager offers no
// resize grip and no maximize; its title bar asks for a close box alone. The program still sizes it: a
// Move, a caption set on show, a narrower screen. It was fixed before its caption widened it (the
// caption cut) or not at all (a grip and a maximize box on a box form).
TEST(FormBase, AFixedDialogKeepsTheSizeTheProgramGivesIt) {
    ScriptedServices svc;
    const QString largo = QStringLiteral("Determinación del Crédito por Impuesto de Primera Categoría");
    const QString masLargo = largo + QStringLiteral(" y del Impuesto Adicional");
    const int marco = toPixels(120);  // the border the program allows for before a manager gives one
    const auto fija = [](const Form& f) { return f.minimumSize() == f.size() && f.maximumSize() == f.size(); };
    Form f;
    f.setCaption(QStringLiteral("Datos"));
    f.resize(300, 200);
    f.setBorderStyle(vbFixedDialog);
    EXPECT_EQ(f.BorderStyle(), vbFixedDialog);
    EXPECT_FALSE(fija(f)) << "hidden, the program may still size it";
    const Qt::WindowFlags b = f.windowFlags();
    EXPECT_TRUE(b.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(b.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(b.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(b.testFlag(Qt::WindowMaximizeButtonHint));
    f.setCaption(largo);
    f.show();
    const QRect area = f.screen()->availableGeometry();
    EXPECT_EQ(f.size(), QSize(std::max(300, anchoParaTitulo(largo, area.width()) - marco), 200))
        << "widened for its caption before it was fixed";
    EXPECT_TRUE(fija(f));
    struct Case {
        const char* name;
        std::function<void()> hacer;
        QSize tamano;
    };
    const QSize movida(toPixels(9000 - 120), toPixels(4000 - 405));  // wider than the first caption needs
    const QSize conTitulo(std::max(movida.width(), anchoParaTitulo(masLargo, area.width()) - marco),
                          movida.height());
    const Case cases[] = {
        {"moved and sized by the program", [&] { f.Move(300, 300, 9000, 4000); }, movida},
        {"hidden and shown again",
         [&] {
             f.hide();
             f.show();
         },
         movida},
        {"a longer caption set on show", [&] { f.setCaption(masLargo); }, conTitulo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hacer();
        EXPECT_EQ(f.size(), c.tamano);
        EXPECT_TRUE(fija(f));
    }
    f.resize(f.width() + 50, f.height() + 50);
    EXPECT_EQ(f.size(), conTitulo) << "nobody else sizes it";
    {
        SCOPED_TRACE("a narrower screen");
        const QRect estrecha(0, 0, conTitulo.width(), 600);
        f.ajustarAPantalla(estrecha);
        EXPECT_LE(f.width() + marco, estrecha.width());
        EXPECT_LT(f.width(), conTitulo.width());
        EXPECT_TRUE(fija(f));
    }
    f.setBorderStyle(vbSizable);
    EXPECT_EQ(f.minimumSize(), QSize(0, 0));
    EXPECT_EQ(f.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize antes = f.size();
    f.resize(antes + QSize(50, 50));
    EXPECT_EQ(f.size(), antes + QSize(50, 50));
}
