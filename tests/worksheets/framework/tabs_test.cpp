#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ShapeWindows.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace tabs_test {

using namespace wf_shapes;

class Tabs : public ::testing::Test {
protected:
    // A click on a tab of a bar, as the user makes it.
    static void clicPestana(TabStrip& t, int i) {
        QTabBar* bar = t.tabBar();
        const QPointF p = bar->tabRect(i).center();
        const QPointF g = bar->mapToGlobal(p);
        QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    testsupport::F22Fixture f;
};

TEST_F(Tabs, HandlerGetsThePreviousTabAndCodeSelectionRunsNone) {
    Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.tabs->actual(), 0);
    EXPECT_TRUE(h.cambios.empty()) << "the selection made while loading runs no handler";
    struct Case {
        const char* name;
        int tab;
        bool porCodigo;
        int seleccionada;
        std::vector<std::pair<int, int>> cambios;  // handler calls after the step
    };
    const Case cases[] = {
        {"user picks tab 1", 1, false, 1, {{0, 1}}},
        {"user picks tab 0 again", 0, false, 0, {{0, 1}, {1, 0}}},
        {"tab 2 cannot be selected", 2, false, 0, {{0, 1}, {1, 0}}},
        {"code selects tab 1", 1, true, 1, {{0, 1}, {1, 0}}},
        {"user then picks tab 0: the tab left is the one code chose", 0, false, 0, {{0, 1}, {1, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.porCodigo)
            h.tabs->seleccionar(c.tab);
        else
            clicPestana(*h.SSTab1, c.tab);
        EXPECT_EQ(h.tabs->actual(), c.seleccionada);
        EXPECT_EQ(h.cambios, c.cambios);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.tabs->contenido(i)->isVisible(), i == c.seleccionada) << i;
    }
    EXPECT_FALSE(h.tabs->seleccionable(2));
}

TEST_F(Tabs, NestedTabsAndADisabledContent) {
    Dbx271 h;
    h.Show();
    h.tabs->seleccionar(1);
    EXPECT_TRUE(h.Interna->isVisible());
    EXPECT_EQ(h.internas->actual(), 0);
    clicPestana(*h.Interna, 1);
    EXPECT_EQ(h.internas->actual(), 1);
    EXPECT_EQ(h.cambiosInternos, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(h.cambios.empty()) << "the outer handler is not run by the inner tabs";
    EXPECT_FALSE(h.internas->contenido(1)->isEnabled()) << "its content shows disabled";
    EXPECT_TRUE(h.internas->contenido(1)->isVisible());
    EXPECT_TRUE(h.internas->contenido(0)->isEnabled());
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx271"))));
}

// The frames made for the tabs form one control array on the strip, each the content of its tab.
TEST_F(Tabs, FramesMadeForTheTabsFormOneControlArray) {
    struct Case {
        const char* name;
        const char* nombre;  // nullptr: the default
        const char* esperado;
    };
    const Case cases[] = {{"the default name", nullptr, "Frame1"},
                          {"a name of the window's", "Frame3", "Frame3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        auto* strip = platform::forms::poner<TabStrip>(&w, "SSTab9", {120, 120, 6000, 3000});
        Pestanas p(*strip);
        const std::vector<const char*> captions = {"Uno", "Dos", "Tres"};
        const platform::forms::Twips lugar{60, 420, 5700, 2400};
        const std::vector<Frame*> marcos =
            c.nombre ? p.agregarMarcos(captions, lugar, c.nombre) : p.agregarMarcos(captions, lugar);
        w.show();
        ASSERT_EQ(marcos.size(), 3u);
        EXPECT_EQ(p.cantidad(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(marcos[size_t(i)]->objectName(), c.esperado) << i;
            EXPECT_EQ(marcos[size_t(i)]->Index(), i);
            EXPECT_EQ(marcos[size_t(i)]->parentWidget(), strip);
            EXPECT_EQ(p.contenido(i), marcos[size_t(i)]);
            EXPECT_EQ(strip->TabCaption(i + 1), captions[size_t(i)]);
            EXPECT_EQ(marcos[size_t(i)]->isVisible(), i == 0) << "only the selected tab's frame shows";
        }
        p.seleccionar(2);
        EXPECT_TRUE(marcos[2]->isVisible());
        EXPECT_FALSE(marcos[0]->isVisible());
    }
}

}  // namespace tabs_test
