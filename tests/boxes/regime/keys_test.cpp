// The regime box forms by keys alone: they open on a box, Tab runs from box to box without stopping on a
// tab bar, its scroll arrows or a scroll bar, Ctrl+Tab and Ctrl+Shift+Tab change tab from any box, a box
// taking the focus is scrolled into view, and box 12 is walked top-down.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <functional>
#include <memory>
#include <utility>

#include "boxes/Form22_L51_2021.h"
#include "boxes/Form22_Recuadros14D_2021.h"
#include "boxes/FormulariosRegistros.h"
#include "boxes/regime/RegimenFixture.h"
#include "platform/forms/Control.h"
#include "support/FormDriver.h"

namespace {

using boxes::Form22_L51_2021;
using boxes::Form22_Rec14A_2021;
using boxes::Form22_Rec14D3_2021;
using boxes::Form22_Recuadros14D_2021;
using boxes::FormularioRecuadro;
using platform::forms::TabbedDialog;

class RegimeKeys : public regimen_test::RegimenTest {
protected:
    void SetUp() override {
        RegimenTest::SetUp();
        registrarVentanas();
    }
};

struct Forma {
    const char* nombre;
    std::function<std::unique_ptr<FormularioRecuadro>()> crear;
};

const Forma kFormas[] = {
    {"14 A", [] { return std::unique_ptr<FormularioRecuadro>(std::make_unique<Form22_Rec14A_2021>()); }},
    {"Pro Pyme", [] { return std::unique_ptr<FormularioRecuadro>(std::make_unique<Form22_Rec14D3_2021>()); }},
    {"14 G", [] { return std::unique_ptr<FormularioRecuadro>(std::make_unique<Form22_L51_2021>()); }},
    {"14 D N°8",
     [] { return std::unique_ptr<FormularioRecuadro>(std::make_unique<Form22_Recuadros14D_2021>()); }},
};

// A stop Tab must not make: a tab bar, one of its scroll arrows, or a scroll bar.
bool paradaMuda(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w)) return true;
    return qobject_cast<const QAbstractButton*>(w) && qobject_cast<const QTabBar*>(w->parentWidget());
}

TEST_F(RegimeKeys, TheyOpenOnABoxAndTabNeverStopsOnABar) {
    for (const Forma& fm : kFormas) {
        SCOPED_TRACE(fm.nombre);
        std::unique_ptr<FormularioRecuadro> f = fm.crear();
        f->Show();
        testsupport::FormDriver d(*f);
        const platform::forms::ControlBase* inicio = platform::forms::ControlBase::of(d.focused());
        ASSERT_NE(inicio, nullptr);
        EXPECT_EQ(inicio->widget()->objectName(), QStringLiteral("linea"));
        for (int paso = 0; paso < 80; ++paso) {
            d.pressTab();
            ASSERT_FALSE(paradaMuda(d.focused()))
                << "Tab " << paso + 1 << " stopped on " << d.focused()->metaObject()->className();
        }
        f->Unload();
    }
}

TEST_F(RegimeKeys, CtrlTabChangesTabFromAnyBox) {
    struct Case {
        const char* nombre;
        bool proPyme;  // else the art. 14 G dialog
        int tab, interior, caja;
        bool adelante;
        int tabDespues, interiorDespues;  // -1: the inner tabs are not looked at
    };
    const Case cases[] = {
        {"Pro Pyme: to the next tab", true, 1, -1, 28, true, 2, -1},
        {"Pro Pyme: to the tab before", true, 1, -1, 28, false, 0, -1},
        {"Pro Pyme: from box 8", true, 3, -1, 96, true, 4, -1},
        {"14 G: the inner tabs first", false, 1, 0, 28, true, 1, 1},
        {"14 G: past the last inner tab to the next tab", false, 1, 1, 47, true, 2, -1},
        {"14 G: back past the disabled tabs, round", false, 1, 0, 28, false, 4, -1},
        {"14 G: back from box 8", false, 3, -1, 96, false, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<FormularioRecuadro> f;
        TabbedDialog* pestanas = nullptr;
        TabbedDialog* interior = nullptr;
        if (c.proPyme) {
            auto* p = new Form22_Rec14D3_2021();
            pestanas = p->SSTab1;
            f.reset(p);
        } else {
            auto* g = new Form22_L51_2021();
            pestanas = g->SSTab1;
            interior = g->SSTabResultado;
            f.reset(g);
        }
        f->Show();
        testsupport::FormDriver d(*f);
        pestanas->setTab(c.tab);
        if (c.interior >= 0) interior->setTab(c.interior);
        d.focus(f->linea(c.caja));
        if (c.adelante)
            d.key(Qt::Key_Tab, QString(), Qt::ControlModifier);
        else
            d.key(Qt::Key_Backtab, QString(), Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pestanas->Tab(), c.tabDespues);
        if (c.interiorDespues >= 0) {
            EXPECT_EQ(interior->Tab(), c.interiorDespues);
        }
        // The focus went to the tab shown, and the box left kept its text (no key reached it).
        ASSERT_NE(d.focused(), nullptr);
        EXPECT_TRUE(d.focused()->isVisible());
        EXPECT_NE(d.focused(), &f->linea(c.caja));
        EXPECT_EQ(f->linea(c.caja).Text(), QStringLiteral("0"));
        f->Unload();
    }
}

// Whether the box lies whole inside the page of its tab, below the tab strip drawn over the page's head,
// and the page inside the window.
bool aLaVista(QWidget& caja, QWidget& pagina) {
    int cabeza = 0;
    if (auto* pestanas = dynamic_cast<TabbedDialog*>(pagina.parentWidget()))
        cabeza = pagina.mapFrom(pestanas, pestanas->tabBar()->geometry().bottomLeft()).y() + 1;
    const int y = caja.mapTo(&pagina, QPoint(0, 0)).y();
    const int abajo = caja.mapTo(caja.window(), QPoint(0, caja.height())).y();
    return y >= cabeza && y + caja.height() <= pagina.height() && abajo <= caja.window()->height();
}

TEST_F(RegimeKeys, ABoxTakingTheFocusIsScrolledIntoView) {
    {
        SCOPED_TRACE("Pro Pyme, box 17's 1450 and back to its first box, then walked by Tab");
        Form22_Rec14D3_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(1);
        QWidget& pagina = *f.SSTab1->page(1);
        ASSERT_FALSE(aLaVista(f.linea(68), pagina));
        d.focus(f.linea(68));
        EXPECT_TRUE(aLaVista(f.linea(68), pagina));
        d.focus(f.linea(28));
        EXPECT_TRUE(aLaVista(f.linea(28), pagina));
        // As a user walks it on from there: down to 1435 by Tab, then Tab round to 1400 and on to 1817, each
        // shown below the tab strip (a frame moved a little up hid them under it).
        SCOPED_TRACE("Pro Pyme, box 17 walked by Tab from 1435 round to 1400 and 1817");
        while (d.focused() != &f.linea(67)) {
            d.pressTab();
            ASSERT_TRUE(d.focused() && pagina.isAncestorOf(d.focused()));
            EXPECT_TRUE(aLaVista(*d.focused(), pagina));
        }
        d.pressTab();
        ASSERT_EQ(d.focused(), &f.linea(28));
        EXPECT_TRUE(aLaVista(f.linea(28), pagina));
        d.pressTab();
        ASSERT_EQ(d.focused(), &f.linea(228));
        EXPECT_TRUE(aLaVista(f.linea(228), pagina));
        f.Unload();
    }
    {
        SCOPED_TRACE(
            "14 D N°8 in a child-window area shorter than it, from its lowest box round to 1600 by Tab");
        QMdiArea area;
        area.resize(900, 400);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* f = new Form22_Recuadros14D_2021();
        QMdiSubWindow* ventana = area.addSubWindow(f);
        area.show();
        ventana->show();
        f->Load();
        testsupport::FormDriver::settle();
        f->SSTab1->setTab(1);
        QWidget& vista = *area.viewport();
        const auto aLaVistaDelArea = [&](QWidget& caja) {
            const int y = caja.mapTo(&vista, QPoint(0, 0)).y();
            return y >= 0 && y + caja.height() <= vista.height();
        };
        testsupport::FormDriver d(*f);
        // 1628 at the bottom, then Tab round to 1600, which stands at the top.
        d.focus(f->linea(56));
        ASSERT_FALSE(aLaVistaDelArea(f->linea(28)));
        d.pressTab();
        ASSERT_EQ(d.focused(), &f->linea(28));
        EXPECT_TRUE(aLaVistaDelArea(f->linea(28)));
        f->Unload();
    }
}

// The figures a form computes right below a box (the totals its amount goes into) come into view with
// the box that takes the focus, so the result moves in view as the amount is typed: Tab passes over
// them, and no other key would show them. (Box 22's, in the main window: the sections' focus tests.)
TEST_F(RegimeKeys, TheTotalsBelowABoxComeIntoViewWithIt) {
    // Pro Pyme: box 17's 1450 below 1435.
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(1);
    QWidget& pagina = *f.SSTab1->page(1);
    d.focus(f.linea(28));
    ASSERT_FALSE(aLaVista(f.linea(68), pagina));
    d.focus(f.linea(67));
    EXPECT_TRUE(aLaVista(f.linea(67), pagina));
    EXPECT_TRUE(aLaVista(f.linea(68), pagina));
    f.Unload();
}

TEST_F(RegimeKeys, Box12IsWalkedTopDown) {
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    struct Case {
        int interior;
        int primera, ultima;  // the boxes of the inner tab, top to bottom
    };
    for (const Case& c : {Case{0, 28, 46}, Case{1, 47, 60}}) {
        SCOPED_TRACE(c.interior);
        f.SSTab1->setTab(1);
        f.SSTabResultado->setTab(c.interior);
        d.focus(f.linea(c.primera));
        for (int i = c.primera + 1; i <= c.ultima; ++i) {
            if (f.linea(i).Locked()) continue;  // a computed box is no Tab stop
            d.pressTab();
            const platform::forms::ControlBase* b = platform::forms::ControlBase::of(d.focused());
            ASSERT_NE(b, nullptr);
            ASSERT_EQ(b->Index(), i);
        }
    }
    f.Unload();
}

// Box 17 of the Pro Pyme form typed by keys alone, an amount and a Tab after another from its first
// box: each amount lands in the next box typed in, past the computed 1404 and 1410 (which show the
// total), and is stored under that box's code.
TEST_F(RegimeKeys, AmountsTypedInOrderLandInTheBoxesTypedIn) {
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(1);
    d.focus(f.linea(28));
    const std::pair<int, const char*> tecleo[] = {
        {1400, "500000000"}, {1817, "500"},   {1401, "1000"}, {1402, "2000"},      {1403, "3000"},
        {1587, "4000"},      {1588, "5000"},  {1405, "6000"}, {1406, "180000000"}, {1407, "7000"},
        {1408, "8000"},      {1409, "9000"},  {1818, "700"},  {1429, "60000000"},  {1411, "10000"},
        {1412, "11000"},     {1413, "12000"},
    };
    for (const auto& [codigo, texto] : tecleo) {
        SCOPED_TRACE(codigo);
        d.typeText(QString::fromLatin1(texto));
        d.pressTab();
        EXPECT_EQ(ValorMonto(TraerCodigo(codigo)), QString::fromLatin1(texto).toDouble());
    }
    EXPECT_EQ(f.linea(34).Text(), QStringLiteral("0"));  // 1404
    EXPECT_EQ(ValorMonto(f.linea(36).Text()), 500'000'000 + 500 + 1000 + 2000 + 3000 + 4000 + 5000 + 6000);
    f.Unload();
}

// The regime forms and the registers of boxes 15, 16 and 21 are fixed dialogs: shown, each keeps the
// size it opened with (its smallest and largest size, so a window manager offers no grip and no
// maximize; they were resizable), as a dialog with a close box and neither minimize nor maximize, wide
// enough for its caption. The transparency regime's form, a child of the main window, is not fixed.
TEST_F(RegimeKeys, TheRegimeFormsAndRegistersAreFixedDialogs) {
    using platform::forms::Form;
    struct Case {
        const char* nombre;
        std::function<std::unique_ptr<Form>()> crear;
        bool fija;
    };
    std::vector<Case> cases;
    for (const Forma& fm : kFormas)
        cases.push_back({fm.nombre, [&fm] { return std::unique_ptr<Form>(fm.crear()); },
                         QLatin1String(fm.nombre) != QLatin1String("14 D N°8")});
    cases.push_back({"box 15", [] { return std::unique_ptr<Form>(std::make_unique<boxes::FrmRec15>()); }, true});
    cases.push_back({"box 16", [] { return std::unique_ptr<Form>(std::make_unique<boxes::FrmRec16>()); }, true});
    cases.push_back({"box 21", [] { return std::unique_ptr<Form>(std::make_unique<boxes::FormRec21>()); }, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<Form> f = c.crear();
        f->Show();
        testsupport::FormDriver::settle();
        const bool fija = f->minimumSize() == f->size() && f->maximumSize() == f->size();
        EXPECT_EQ(fija, c.fija);
        EXPECT_EQ(f->BorderStyle() == platform::forms::vbFixedDialog, c.fija);
        if (c.fija) {
            const Qt::WindowFlags b = f->windowFlags();
            EXPECT_EQ(f->windowType(), Qt::Dialog);
            EXPECT_TRUE(b.testFlag(Qt::WindowTitleHint));
            EXPECT_TRUE(b.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(b.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(b.testFlag(Qt::WindowMaximizeButtonHint));
            const int area = f->screen()->availableGeometry().width();
            EXPECT_GE(f->width() + platform::forms::toPixels(120),
                      platform::forms::anchoParaTitulo(f->Caption(), area));
        }
        f->Unload();
    }
}

}  // namespace
