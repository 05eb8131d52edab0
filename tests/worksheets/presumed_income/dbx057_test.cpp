// The display of code 189: 25 % of code 187 less code 188, never below 0.
#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "worksheets/presumed_income/Dbx057.h"

namespace dbx057_test {

using namespace presumed_income_test;
using worksheets::Dbx057;

// The tax is rounded before it is shown: 999 gives 249.75, shown as 250. A credit of 400 against
// 250 would leave -150, shown as 0.
TEST_F(Listas, Dbx057ShowsTheTaxLessTheCredit) {
    struct Case {
        const char* name;
        double c187, c188;
        const char *a, *b;
        const char *imp, *pagar, *exceso;
    };
    const Case cases[] = {
        {"249.75 shown as 250", 999, 0, "0", "0", "250 ", "250 ", "0 "},
        {"credit above 25 %", 1000, 400, "0", "0", "250 ", "0 ", "0 "},
        {"code 187 at 0: the contributions are all excess", 0, 0, "100", "3", "0 ", "0 ", "103 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{187, c.c187}, {188, c.c188}});
        detalle("Tr37_38", c.a);
        detalle("Tr04_38", c.b);
        gCodigoActual = 189;
        Dbx057 h;
        h.Show();
        EXPECT_EQ(caption(h.Valor(0)), c.imp);
        EXPECT_EQ(caption(h.Valor(2)), c.pagar);
        // The excess comes from the contributions, not from code 188: a credit 150 above the tax
        // still shows 0 here, while 100 + 3 with no tax shows 103.
        EXPECT_EQ(caption(h.Valor(3)), c.exceso);
        // TotLin repeats the tax before the credit, so the second case shows 250 here although
        // nothing is payable.
        EXPECT_EQ(caption(h.TotLin), c.imp);
        EXPECT_EQ(caption(h.Texto(1)), "Rebajas en Línea 54, Cód. 188 :");
        if (c.c187 == 999) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx057"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        // The first case is the telling one: it has 250 payable, so a store on Cancel would show,
        // while the other two would store 0 anyway.
        EXPECT_EQ(codigo(189), 0) << "nothing stored";
    }
}

}  // namespace dbx057_test
