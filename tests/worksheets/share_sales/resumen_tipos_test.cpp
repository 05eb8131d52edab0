// The summary of one group of sale types over the stored rows: compensated parts, the accrued gain
// of an additional-tax taxpayer and the related-party rule both ways.
#include "worksheets/share_sales/ResumenTiposVenta.h"

#include <gtest/gtest.h>

#include "EnajenacionesFixture.h"

namespace resumen_tipos_test {

using namespace share_sales_test;
using namespace worksheets;

class ResumenTiposTest : public Enajenaciones {};

// A related gain is reduced by a non-related net loss but not raised by a non-related gain: 700
// with -300 gives 400, while 700 with 100 stays 700. Where the loss is larger, 700 - 900, the
// result stops at 0.
TEST_F(ResumenTiposTest, RelatedPartyRuleBothWays) {
    struct Venta {
        int tipo;
        const char* rela;
        double vmm;
    };
    struct Case {
        const char* name;
        std::vector<Venta> ventas;
        double relacionados;
    };
    const Case cases[] = {
        {"a related bond gain, no non-related loss", {{5, "SI", 700}, {5, "NO", 100}}, 700},
        {"non-related net loss offsets it", {{5, "SI", 700}, {5, "NO", -300}}, 400},
        {"non-related loss larger: not below 0", {{5, "SI", 700}, {5, "NO", -900}}, 0},
        {"related loss alone: not below 0", {{5, "SI", -700}}, 0},
        {"other types not counted", {{3, "SI", 700}, {0, "NO", -300}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so rows left from the previous case would enter the sums of
        // the next.
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        for (const Venta& v : c.ventas) venta(v.tipo, v.rela, 1000, v.vmm);
        EXPECT_EQ(resumirTipos(gConexionF22, {5}, true, false, true).relacionados, c.relacionados);
    }
}

// The first case adds the gains of the NO rows, 500 + 300 = 800, and leaves out the related 200.
// The other cases flip one flag each from that one, which shows that any single flag is enough to
// bring the figure to 0.
TEST_F(ResumenTiposTest, AccruedGainOnlyForAnAdditionalTaxTaxpayerOverTheCap) {
    venta(3, "NO", 1000, 500);
    venta(4, "NO", 1000, 300);
    venta(4, "SI", 1000, 200);
    struct Case {
        const char* name;
        bool percibida, ia, aplica;
        double esperado;
    };
    const Case cases[] = {
        {"accrued, IA, over the cap: the non-related gains", false, true, false, 800},
        {"perceived basis", true, true, false, 0},
        {"not IA", false, false, false, 0},
        {"within 10 UTA", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resumirTipos(gConexionF22, {3, 4}, c.percibida, c.ia, c.aplica).devengadoIA, c.esperado);
    }
    // The one related row, of type 4, goes from 200 to -600. The related side is now a net loss,
    // so it is counted: 500 + 300 - 600 = 200.
    sql(QStringLiteral("UPDATE ENAJENACIONES SET VMMVALOR = -600 WHERE RELA = 'SI'"));
    EXPECT_EQ(resumirTipos(gConexionF22, {3, 4}, false, true, false).devengadoIA, 200)
        << "a related net loss: all the types' rows, not below 0";
}

TEST_F(ResumenTiposTest, CompensatedPartsOfTheTypes) {
    venta(3, "NO", 1000, 500);
    venta(5, "NO", 1000, 500);
    // Both rows get the same parts, so a summary that ignored the type filter would give 200 and
    // 800 instead of 100 and 400.
    sql(QStringLiteral("UPDATE ENAJENACIONES SET MVCP = 100, MVCDAS = 400"));
    const ResumenTipos r = resumirTipos(gConexionF22, {3, 4}, true, false, true);
    EXPECT_EQ(r.percibido, 100);
    EXPECT_EQ(r.diferido, 400);
    EXPECT_EQ(r.total, 500);
    EXPECT_EQ(resumirTipos(gConexionF22, {0}, true, false, true).total, 0) << "no rows: 0";
}

}  // namespace resumen_tipos_test
