// Line 80: the refunds carried from codes 119 and 116, shown only.
#include <gtest/gtest.h>

#include "PagosFixture.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace dbx183_test {

using namespace pagos_test;
using namespace worksheets;

TEST_F(Pagos, Dbx183ShowsCodes119And116AndTheirSum) {
    struct Case {
        const char* name;
        int persona;
        double c119, c116;
        const char* m119;
        const char* m116;
        const char* total;
    };
    // With persona 0 the stored 600 of code 116 is left out: its caption is a bare "0", without
    // the trailing space the others carry, and the total stays 700. A negative shows in
    // parentheses and still counts: -200 + 600 = 400.
    const Case cases[] = {
        {"nothing stored", 1, 0, 0, "0 ", "0 ", "0 "},
        {"person", 1, 700, 600, "700 ", "600 ", "1.300 "},
        {"not a person", 0, 700, 600, "700 ", "0", "700 "},
        {"negative", 1, -200, 600, "(200) ", "600 ", "400 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTributaComoPersona = c.persona;
        guardar(119, c.c119);
        guardar(116, c.c116);
        linea(80, -1);
        // The same text is set for every case, and TotLin must show it as given, even where the
        // two codes add up to 400.
        gMontoLineaActual = QStringLiteral("1.300");
        Dbx183 h;
        h.Show();
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Devoluciones provenientes de Linea 43, 44, 45 y 37"));
        EXPECT_EQ(h.Valor(0)->Caption(), QString::fromLatin1(c.m119));
        EXPECT_EQ(h.Valor(1)->Caption(), QString::fromLatin1(c.m116));
        EXPECT_EQ(h.Valor(2)->Caption(), QString::fromLatin1(c.total));
        EXPECT_EQ(h.TotLin->Caption(), QStringLiteral("1.300"));
        // Only the "person" case meets both conditions, so the picture is taken once.
        if (c.c119 == 700 && c.persona) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx183"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(119), c.c119) << "nothing stored";
    }
}

}  // namespace dbx183_test
