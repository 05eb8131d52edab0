// The withholding totals of code 611 and the absorbed-profit payments of line 79: what they show,
// and that closing stores nothing.
#include <gtest/gtest.h>

#include "PpmFixture.h"
#include "worksheets/provisional_payments/HojasTotalesRetenciones.h"

namespace dbx160_dbx173_test {

using namespace ppm_test;
using namespace worksheets;

using Totales = Ppm;

// The total is worked out as the window opens, signs included: 1.000 - 300 = 700. Code 611 is
// seeded with 5, which matches none of the totals, so finding 5 after closing shows that the sum
// was not written to it.
TEST_F(Totales, Dbx160AddsCodes198And54) {
    struct Case {
        const char* name;
        double c198, c54;
        const char* total;
    };
    const Case cases[] = {
        {"both absent", 0, 0, "0 "},
        {"1,000 and 250", 1000, 250, "1.250 "},
        {"a negative code adds with its sign", 1000, -300, "700 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{198, c.c198}, {54, c.c54}, {611, 5}});
        gLineaActual = 77;
        gCodigoActual = 611;
        Dbx160 h;
        h.Show();
        EXPECT_EQ(texto(h, "Total"), c.total);
        if (c.c198 == 1000 && c.c54 == 250) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx160"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(611), 5) << "nothing stored";
    }
}

// Both the total and the line amount come from codes 912 and 167, so -500 + 200 shows as (300) in
// each.
TEST_F(Totales, Dbx173ShowsItsOwnTotalAsTheLineAmount) {
    struct Case {
        const char* name;
        double c912, c167;
        const char *exp, *uti, *total;
    };
    const Case cases[] = {
        {"both absent", 0, 0, "0 ", "0 ", "0 "},
        {"both", 1500, 2500, "1.500 ", "2.500 ", "4.000 "},
        {"a negative code in parentheses", -500, 200, "(500) ", "200 ", "(300) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{912, c.c912}, {167, c.c167}});
        gLineaActual = 79;
        gCodigoActual = 747;
        // The line amount handed in equals none of the expected totals, so a window that showed it
        // instead of its own sum would fail each case.
        gMontoLineaActual = QStringLiteral("9.999");
        Dbx173 h;
        h.Show();
        EXPECT_EQ(texto(h, "ProvExp"), c.exp);
        EXPECT_EQ(texto(h, "ProvUti"), c.uti);
        EXPECT_EQ(texto(h, "Total"), c.total);
        EXPECT_EQ(texto(h, "TotLin"), c.total);
        if (c.c912 == 1500) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx173"))));
        }
        // Even Ok only closes this window. Code 747 was never seeded, so it must still read as 0.
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(747), 0) << "nothing stored";
    }
}

}  // namespace dbx160_dbx173_test
