// Page 4 opens the line-54 credit and tax windows by name; after the credit is accepted the pass
// recomputes codes 187, 188 and 189 from the carried details, and its values stand.
#include <gtest/gtest.h>

#include <memory>

#include "ListasFixture.h"
#include "pages/Form22_4_2021.h"
#include "pages/Recalculo.h"
#include "support/RecalculosObservados.h"
#include "worksheets/framework/Hoja.h"

namespace pages_test {

using namespace presumed_income_test;

// The message answer and the current page are set after the base set-up, so nothing done there can
// replace them.
class DesdePaginas : public testsupport::ConRecalculos<Listas> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        svc.answerAllMessages(platform::vbOK);
        gPaginaF22Actual = QStringLiteral("Form22_4");
    }
};

// The tax is a quarter of the base and the contributions are 300 + 200 = 500. The credit is the
// smaller of the two and code 189 is what remains of the tax: 1,600 gives 400, all credited,
// leaving 0; 2,800 gives 700, of which 500 is credited, leaving 200.
TEST_F(DesdePaginas, Line54CreditAndTaxThroughThePass) {
    struct Case {
        const char* name;
        const char* base;  // BieRai37: presumed income with right to the contributions rebate
        double c187, c188, c189;
    };
    const Case cases[] = {
        {"contributions above the tax", "1600", 1600, 400, 0},
        {"the tax above the contributions", "2800", 2800, 500, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("BieRai37", c.base);
        detalle("TR04_38", "300");
        detalle("Tr37_38", "200");
        Form22_4_2021 p;
        p.Load();
        testsupport::FormDriver dp(p);
        // This explicit pass fills code 187 from the details just stored, before the credit window
        // is opened.
        pages::recalcular(true, false);
        EXPECT_EQ(codigo(187), c.c187);
        // The passes seen so far are dropped, so the later check can only be satisfied by one that
        // follows the credit window.
        recalculos.clear();
        // The caption is copied out while the window is open and compared after the double-click
        // returns.
        QString total;
        svc.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<worksheets::Hoja*>(&w);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(w.objectName(), "Dbx056");
            EXPECT_EQ(h->linea->Caption(), "Estamos en la línea 54, Cód. 188");
            total = h->etiqueta("Total")->Caption();
            clic(h->boton(QStringLiteral("Ok")));
        });
        dp.doubleClick(p.linea(11));
        EXPECT_EQ(ValorMonto(total), c.c188);
        EXPECT_FALSE(recalculos.empty());
        EXPECT_EQ(codigo(188), c.c188);
        EXPECT_EQ(codigo(189), c.c189);
        QString aPagar;
        svc.expectModal([&](QWidget& w) {
            EXPECT_EQ(w.objectName(), "Dbx057");
            auto* h = dynamic_cast<worksheets::Hoja*>(&w);
            ASSERT_NE(h, nullptr);
            aPagar = caption(w.findChild<platform::forms::Label*>(QStringLiteral("ImpPag")));
            clic(h->boton(QStringLiteral("Cancel")));
        });
        dp.doubleClick(p.linea(12));
        EXPECT_EQ(ValorMonto(aPagar), c.c189);
        EXPECT_EQ(codigo(189), c.c189) << "the display stores nothing";
    }
}

}  // namespace pages_test
