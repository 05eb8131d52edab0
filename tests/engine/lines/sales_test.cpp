// The summary of the line-9 sales of shares, rights and fund units (group-4 details).
#include "LinesFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/ResultadoEnajenaciones.h"

using linestest::LinesTest;

namespace {

// Inserts one sale. The partial amounts default to 0 and the line to 9, the one the summary reads;
// another line makes a row it must ignore. A failed insert ends this helper, not the test that
// called it.
void venta(int tenaj, const char* rela, double valor, double mvcp = 0, double mvcdas = 0, int linea = 9) {
    ASSERT_GE(
        gConexionF22.execute("insert into ENAJENACIONES (LINEA, TENAJ, RELA, VMMVALOR, MVCP, MVCDAS) values "
                             "(?, ?, ?, ?, ?, ?)",
                             {linea, tenaj, QString::fromLatin1(rela), valor, mvcp, mvcdas}),
        1);
}

}  // namespace

TEST_F(LinesTest, SalesSummaryWithoutRows) {
    // These two details are inputs that the summary adds to its total without rewriting them: 100
    // + 20 = 120, and still 120 on a second run.
    det("RESA2V1", 4, 100);
    det("RESA1V4", 4, 20);
    CalcResultadoEnajenaciones();
    for (const char* d : {"RESA1V1", "RESA1V2", "RESA1V3", "RESA2V2", "RESBV1", "RESCV1", "RESCV3"})
        EXPECT_EQ(detTexto(QLatin1String(d), 4), "0") << d;
    EXPECT_EQ(detValor("RESCV2", 4), 1000000);  // 20 December UTM
    EXPECT_EQ(detTexto("RESCV4", 4), "1");      // a gain of 0 is below 20 UTM
    EXPECT_EQ(detValor("TOTALENAJENACION", 4), 120);
    // Twice without the line-8 worksheet in between: the same.
    CalcResultadoEnajenaciones();
    EXPECT_EQ(detValor("TOTALENAJENACION", 4), 120);
    // Income subject to the global tax sets RESCV1.
    pon(104, 1);
    CalcResultadoEnajenaciones();
    EXPECT_EQ(detTexto("RESCV1", 4), "1");
}

TEST_F(LinesTest, SalesSummaryRelatedPartyAndExemption) {
    // The sales of one case as kind (TENAJ), related party (RELA) and amount, with the expected
    // related-party result, net gain and under-20-UTM mark.
    struct Case {
        const char* nombre;
        std::vector<std::tuple<int, const char*, double>> ventas;
        double resbv1, rescv3;
        const char* rescv4;
    };
    // RESCV3 is the net of kinds 0 to 2, floored at 0. RESBV1 takes the related sales, but an
    // unrelated loss reduces it: -100 and 700 give 600, not 700. The limit of 20 UTM is 1,000,000,
    // and a gain exactly on it no longer counts as under it.
    const Case casos[] = {
        {"unrelated gain: the related sum", {{0, "NO", 300}, {1, "SI", 200}}, 200, 500, "1"},
        {"related loss floored", {{0, "NO", 300}, {2, "SI", -200}}, 0, 100, "1"},
        {"unrelated loss: the whole floored gain", {{0, "NO", -100}, {1, "SI", 700}}, 600, 600, "1"},
        {"kinds 3 to 5 never count", {{3, "SI", 5000}, {4, "NO", -5000}, {5, "SI", 1}}, 0, 0, "1"},
        {"gain exactly 20 UTM", {{0, "NO", 1000000}}, 0, 1000000, "0"},
        {"gain under 20 UTM", {{0, "NO", 999999}}, 0, 999999, "1"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows of the previous case would otherwise add to this one.
        sql("delete from ENAJENACIONES");
        for (const auto& [tenaj, rela, valor] : c.ventas) venta(tenaj, rela, valor);
        // Its 77,777 would show in both sums if the summary did not filter by line.
        venta(0, "SI", 77777, 0, 0, 8);  // another line
        CalcResultadoEnajenaciones();
        EXPECT_EQ(detValor("RESBV1", 4), c.resbv1);
        EXPECT_EQ(detValor("RESCV3", 4), c.rescv3);
        EXPECT_EQ(detTexto("RESCV1", 4), "0");
        EXPECT_EQ(detTexto("RESCV4", 4), c.rescv4);
        EXPECT_EQ(detValor("TOTALENAJENACION", 4), c.resbv1);
    }
}

TEST_F(LinesTest, SalesSummaryPartialAmountsAndTheTaxpayersChoice) {
    // Kinds 0 and 1 add up with their signs: 1,000 - 200 = 800 and 300 + 50 = 350, together 1,150.
    // The kind 4 row adds nothing, and only the 800 reaches the total.
    venta(0, "NO", 10, 1000, 300);
    venta(1, "NO", 10, -200, 50);
    venta(4, "NO", 10, 99999, 99999);
    CalcResultadoEnajenaciones();
    EXPECT_EQ(detValor("RESA1V1", 4), 800);
    EXPECT_EQ(detValor("RESA1V2", 4), 350);
    EXPECT_EQ(detValor("RESA1V3", 4), 1150);
    EXPECT_EQ(detValor("TOTALENAJENACION", 4), 800);
    // The taxpayer's choice empties the three partial amounts but not the gain, which comes from
    // VMMVALOR: 10 + 10 = 20.
    det("DECISIONTRIB", 4, 1);
    CalcResultadoEnajenaciones();
    EXPECT_EQ(detValor("RESA1V1", 4), 0);
    EXPECT_EQ(detValor("RESA1V2", 4), 0);
    EXPECT_EQ(detValor("RESA1V3", 4), 0);
    EXPECT_EQ(detValor("RESCV3", 4), 20);
}

TEST_F(LinesTest, SalesSummaryAdditionalTaxAndCode68AreIncomeToo) {
    // Twice the limit of 20 UTM, so RESCV4 can be "1" here only because of the flags.
    venta(0, "NO", 2000000);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // One flag per turn, to show that each is enough without the other.
        gImpuestoAdicional = k == 0;
        gMarcaCodigo68 = k == 1;
        CalcResultadoEnajenaciones();
        EXPECT_EQ(detTexto("RESCV1", 4), "1");
        EXPECT_EQ(detTexto("RESCV4", 4), "1");
    }
}

TEST_F(LinesTest, SalesSummaryFailingStatementRaises) {
    // A missing table must surface as an exception, not as a summary of zeros.
    sql("drop table ENAJENACIONES");
    EXPECT_THROW(CalcResultadoEnajenaciones(), engine::ErrorMotor);
}
