// A page box entered by a click takes what is typed as its whole amount: the "0" (or the amount) it
// showed is selected by the click as Tab selects it, so it never stays beside the typed digits; and
// what a page shows, typed or computed, is an amount in the regional format.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_7_2018.h"
#include "pages/PaginasFixture.h"

namespace {

class ClickEntry : public pagestest::PaginasTest {};

TEST_F(ClickEntry, ClickTypeLeaveStoresWhatWasTyped) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<pages::PaginaF22>()> crear;
        int caja;
        int codigo;
        double antes;  // the amount the box shows before the click (0: none stored)
    };
    const Case cases[] = {
        {"page 1, foreign wages", [] { return std::make_unique<Form22_1_2021>(); }, 36, 1030, 0},
        {"page 1, digits-only withdrawal", [] { return std::make_unique<Form22_1_2021>(); }, 38, 1774, 0},
        {"page 1, over a stored amount", [] { return std::make_unique<Form22_1_2021>(); }, 38, 1774, 7000},
        {"page 3, typed line 22", [] { return std::make_unique<Form22_3_2018>(); }, 0, 157, 0},
        {"box 4, shares sold under art. 107", [] { return std::make_unique<Form22_7_2018>(); }, 8, 798, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        if (c.antes != 0) guardar(c.codigo, c.antes);
        std::unique_ptr<pages::PaginaF22> p = c.crear();
        p->Load();
        testsupport::FormDriver d(*p);
        platform::forms::TextBox& caja = p->linea(c.caja);
        ASSERT_TRUE(caja.isVisible() && !caja.Locked());
        EXPECT_EQ(caja.Text(), c.antes == 0 ? QStringLiteral("0") : textoMonto(c.antes));
        d.click(caja);
        EXPECT_EQ(caja.selectedText(), caja.Text());
        d.typeText(QStringLiteral("1500000"));
        d.pressTab();
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), 1500000);
        EXPECT_EQ(caja.Text(), "1.500.000");
        // A second click into the box it is already in places the caret: the selection is the
        // entering click's only.
        d.click(caja);
        d.click(caja);
        EXPECT_FALSE(caja.hasSelectedText());
    }
}

// Keys only: a box showing "0" takes what is typed in place of its "0" wherever the caret stands and
// however the focus came (Tab, back to the window from another one, the caret moved to the start).
TEST_F(ClickEntry, ABoxShowingZeroTakesWhatIsTyped) {
    enum class Llegada { Tab, VueltaALaVentana };
    for (const Llegada llegada : {Llegada::Tab, Llegada::VueltaALaVentana}) {
        SCOPED_TRACE(llegada == Llegada::Tab ? "by Tab" : "back to the window");
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        Form22_1_2021 p;
        p.Load();
        testsupport::FormDriver d(p);
        platform::forms::TextBox& caja = p.linea(36);
        ASSERT_EQ(caja.Text(), "0");
        if (llegada == Llegada::Tab) {
            d.focus(p.linea(35));
            d.pressTab();
        } else {
            d.focus(caja);
            platform::forms::Form otra;
            otra.show();
            QApplication::setActiveWindow(&otra);
            d.settle();
            otra.hide();
            d.activate();
        }
        ASSERT_EQ(d.focused(), &caja);
        d.key(Qt::Key_Home);
        d.typeText(QStringLiteral("1500000"));
        d.pressTab();
        EXPECT_EQ(codigo(1030), "1.500.000");
        EXPECT_EQ(caja.Text(), "1.500.000");
    }
}

// Text that is not one amount, typed after an amount (a click at its end), is no amount: the box
// shows the stored amount again.
TEST_F(ClickEntry, TwoAmountsInOneBoxAreRefused) {
    guardar(1030, 15000000);
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver d(p);
    platform::forms::TextBox& caja = p.linea(36);
    ASSERT_EQ(caja.Text(), "15.000.000");
    d.click(caja);
    d.click(caja);
    caja.setCursorPosition(int(caja.Text().size()));
    const int pitidos = svc.beeps();
    d.typeText(QStringLiteral("-500000"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número '15.000.000-500000'"));
    d.pressTab();
    EXPECT_EQ(codigo(1030), "15.000.000");
    EXPECT_EQ(caja.Text(), "15.000.000");
    EXPECT_EQ(svc.beeps(), pitidos + 1);
}

TEST_F(ClickEntry, ComputedTotalsShowAsAmounts) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> codigos;
        int caja;
        const char* texto;
    };
    const Case cases[] = {
        {"line 83: code 181 + code 881", {{181, 1'000'000}, {881, 234'567}}, 27, "1.234.567"},
        {"line 83 with nothing stored", {}, 27, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        for (const auto& [codigo, valor] : c.codigos) guardar(codigo, valor);
        // The pass sums the line; the page shows what it stored.
        ASSERT_TRUE(RecalculoF22(true, false));
        Form22_5_2018 p;
        p.Load();
        p.TvForm22_5();
        EXPECT_EQ(p.linea(c.caja).Text(), c.texto);
    }
}

}  // namespace
