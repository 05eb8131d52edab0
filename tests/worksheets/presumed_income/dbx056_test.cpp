// The credit of code 188 against the tax on other presumed income: the smaller of the carried
// contributions and the tax, code 189 recomputed on Aceptar.
#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "worksheets/presumed_income/Dbx056.h"

namespace dbx056_test {

using namespace presumed_income_test;
using worksheets::Dbx056;

// Each case stores its inputs, opens the form, reads the computed captions, then clicks Ok and
// reads the codes back. The tax is 25 % of Tr37_38B: 1600 gives 400 and 2800 gives 700.
// Contributions of 300 + 200 exceed 400 by 100, so the credit is 400; against 700 they leave 200
// of tax, so the credit is 500.
TEST_F(Listas, Dbx056TheCreditIsTheSmallerOfContributionsAndTax) {
    struct Case {
        const char* name;
        // At 0 this turns the tax off even though Tr37_38B holds 1600; otherwise it is also the
        // base of code 189.
        double c187;
        const char *a, *b, *c;
        const char *txt, *rem, *exc, *formula, *total;
        bool excesoVisible;
        double c189;
    };
    const Case cases[] = {
        {"code 187 at 0: no tax, all excess", 0, "300", "200", "1600", "Exceso Crédito en Línea 36", "0 ", "500 ",
         "[A] + [B] - [D]", "0 ", true, 0},
        {"300 + 200 against 400", 5000, "300", "200", "1600", "Exceso Crédito en Línea 36", "0 ", "100 ",
         "[A] + [B] - [D]", "400 ", true, 850},
        {"300 + 200 against 700", 5000, "300", "200", "2800", "Remanente Impuesto", "200 ", "0 ", "[A] + [B] + [E]",
         "500 ", false, 750},
        {"no contributions, a tax", 5000, "0", "0", "2800", "Remanente Impuesto", "700 ", "0 ", "[A] + [B] + [E]",
         "0 ", false, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 77 matches no computed credit, so it shows whether a value was read from the store
        // or worked out by the form.
        guardar({{187, c.c187}, {188, 77}});
        detalle("TR04_38", c.a);
        detalle("Tr37_38", c.b);
        detalle("Tr37_38B", c.c);
        Dbx056 h;
        h.Show();
        // TotLin shows the stored code 188, not the credit just computed in Total.
        EXPECT_EQ(caption(h.TotLin), "77 ");
        EXPECT_EQ(caption(h.Txt()), c.txt);
        EXPECT_EQ(caption(h.RemL31()), c.rem);
        EXPECT_EQ(caption(h.ExcL31()), c.exc);
        EXPECT_EQ(h.ExcL31()->isVisible(), c.excesoVisible);
        EXPECT_EQ(caption(h.TxCalc()), c.formula);
        EXPECT_EQ(caption(h.Total()), c.total);
        EXPECT_EQ(caption(h.ExcL30()), "0 ");
        // True for the second case alone, so one picture is taken.
        if (c.c187 == 5000 && c.excesoVisible) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx056"))));
        }
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(188), ValorMonto(caption(h.Total())));
        // With 187 at 5000, 25 % is 1250; less a credit of 400 it leaves 850.
        EXPECT_EQ(codigo(189), c.c189) << "25 % of 187 less 188";
        EXPECT_TRUE(svc.messages().empty());
    }
}

// With a tax of 400 and no contributions entered here, the computed credit is 0, so a store on
// closing would replace the 77.
TEST_F(Listas, Dbx056ClosingThroughTheFrameStoresNothing) {
    guardar({{187, 5000}, {188, 77}});
    detalle("Tr37_38B", "1600");
    Dbx056 h;
    h.Show();
    h.close();
    EXPECT_EQ(codigo(188), 77);
}

// The boxes open the worksheets they come from and read their details again after; a taxpayer not
// taxed as a person cannot open the line-4 worksheet, whose contributions still count.
TEST_F(Listas, Dbx056TheSourcesOpenFromTheirBoxes) {
    guardar({{187, 5000}});
    // 2800 gives a tax of 700, above both 300 and 450, so Total follows the contributions
    // throughout this test.
    detalle("Tr37_38B", "2800");
    detalle("TR04_38", "300");
    struct Case {
        const char* name;
        int persona;
        int caja;
        bool abre;
    };
    const Case cases[] = {
        {"line 4 as a person", 1, 0, true},
        {"line 4 not as a person", 0, 0, false},
        {"the code-187 worksheet", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTributaComoPersona = c.persona;
        Dbx056 h;
        h.Show();
        EXPECT_EQ(h.Value(0)->isEnabled(), c.persona == 1);
        EXPECT_EQ(caption(h.Total()), "300 ");
        // Changed while the form is open: Total stays at 300 until a source worksheet has been
        // opened and left, which brings it to 450.
        detalle("Tr37_38", "150");
        // The source worksheet opens and is left without saving.
        if (c.abre)
            svc.expectModal([](QWidget& w) { dynamic_cast<platform::forms::Form&>(w).Unload(); });
        // The event is raised directly on the control, so the enabled state has to be checked
        // here; the disabled line-4 box gets no event.
        if (h.Value(c.caja)->isEnabled()) platform::forms::raiseEvent(h.Value(c.caja)->DblClick);
        EXPECT_EQ(caption(h.Total()), c.abre ? "450 " : "300 ");
        // Put back to 0 so that the next case opens at 300 again, not at 450.
        detalle("Tr37_38", "0");
    }
}

}  // namespace dbx056_test
