// These lines inside a forced recalculation pass: what the pass stores, the checks that count, the
// wages beep on every pass, and what a new session or another taxpayer must not inherit.
#include "LinesFixture.h"
#include "support/EscriturasDeUnaPasada.h"
#include "admin/forms/FrmContrib.h"
#include "engine/ResultadoEnajenaciones.h"
#include "platform/forms/Services.h"

using linestest::LinesTest;

namespace {

// The taxpayer of the fixture opened again after a close, as another taxpayer without IMPADIC.
void reabrir() {
    const QString carpeta = gCarpetaContribuyente;
    admin::CerrarContribuyenteActual();
    gCarpetaContribuyente = carpeta;
    gRutCarpeta = QStringLiteral("12345678");
    gIdContribuyente = 1;
    gTributaComoPersona = 1;
}

}  // namespace

TEST_F(LinesTest, AForcedPassComputesTheseLines) {
    gTipoRegimen = 3;  // box 22 is the transparency regime's
    pon(1011, 100);
    pon(1600, 400);
    pon(950, 1000);
    sql("insert into EDAXX (IDU, RENTAC) values ('66', 1000000)");
    sql("insert into EDAXX (IDU, OTRO1) values ('03', 70)");
    pon(1030, 30);
    pon(1098, 20);  // cleared by the wages summary: this taxpayer has no wage employer
    pon(83, 1);
    pon(173, 2);
    pon(9994, 5);
    // Box 1 is recomputed on every pass from the fee details: a partnership share of 33 gives 618.
    det("Parti06", 25, 33);
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(cod(1608), 100);
    EXPECT_EQ(cod(1630), 500);
    EXPECT_EQ(cod(1066), -1000);
    EXPECT_EQ(cod(1632), 1000500);
    EXPECT_EQ(cod(106), 70);
    EXPECT_EQ(cod(161), 30);
    EXPECT_EQ(cod(612), 3);
    EXPECT_EQ(cod(110), 33);
    EXPECT_EQ(cod(158), 70 + 1000500 + 30 + 33 + 5);
    EXPECT_EQ(cod(755), 0);
    // No wage employer: the summary beeps on every pass.
    EXPECT_EQ(f.services.beeps(), 1);
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(f.services.beeps(), 2);
    EXPECT_TRUE(f.services.messages().empty());
}

TEST_F(LinesTest, ANegativeExcessIndebtednessBalanceMakesThePassFalse) {
    pon(753, 100);
    pon(754, 36);
    f.services.expectMessage(platform::vbOK, "El Saldo no puede ser negativo en la Línea 46 Cód. 755");
    EXPECT_FALSE(RecalculoF22(true, false));
    EXPECT_EQ(cod(755), 0);
    EXPECT_FALSE(gConexionF22.inTransaction());
}

TEST_F(LinesTest, AFailingStatementOfTheseLinesEndsThePassLeavingTheReturnAsItWas) {
    pon(950, 1000);
    sql("drop table EDAGASEDU");
    f.services.expectMessage(platform::vbOK, "EDAGASEDU");
    EXPECT_FALSE(RecalculoF22(true, false));
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
    CerrarBaseF22();
    EXPECT_EQ(cod(1066), 0);  // computed before the failing line, and undone with the pass
}

TEST_F(LinesTest, APassAfterARestartKeepsTheStoredPartnershipIncome) {
    det("Parti06", 25, 250000);
    FijaTotalSociedadesProfesionales(300000);
    reabrir();  // the total belonged to the taxpayer closed
    EXPECT_FALSE(gHayTotalSociedadesProfesionales);
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(detValor("Parti06", 25), 250000);
    EXPECT_EQ(detValor("TRenAfe06", 25), 250000);
}

TEST_F(LinesTest, ATaxpayerWithoutTheAdditionalTaxOpenedAfterOneWithItKeepsItsRebates) {
    pon(9994, 1000000);  // income, so that a zero total does not clear the rebates
    // The pass computes both rebates from their worksheets: DFL 2 dividends of 100 in January (one
    // instalment of the year, capped at 6 UTM) give 740 = 100; mortgage interest of 200 in January,
    // with wages of 1,000,000 (code 1030 into 161: under 90 UTA), gives 750 = 200.
    pon(1030, 1000000);
    sql("insert into EDA00 (TIVALMES, NUMITEM, CREDEX21, MES01, PPM01) values ('DFL200', '001', 1, 100, "
        "4140)");
    sql("insert into EDA37 (NUMITEM, LINEA, MES01) values ('001', 37, 200)");
    gImpuestoAdicional = true;
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(cod(751), 0);
    reabrir();
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(cod(740), 100);
    EXPECT_EQ(cod(750), 200);
    EXPECT_EQ(cod(751), 300);
}

TEST_F(LinesTest, TheSalesSummaryIsNotAStepOfThePass) {
    QStringList pasos;
    engine::setObservadorPasos([&](const QString& p) { pasos << p; });
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_FALSE(pasos.contains("CalcResultadoEnajenaciones"));
    EXPECT_EQ(detTexto("RESCV2", 4), "0");  // nothing of it ran
}

using testsupport::escriturasDeUnaPasada;

// The fee line's total (TRenAfe06) and code 116 each have two computations in the pass, by rules of
// their own; the return ends with the later one's figure. In each case below the two rules give different
// figures, so that a pass storing the earlier figure too would write both in every pass. Once the return
// is settled (the first pass computes it, the second keeps in the file what the first read), F9 on it
// writes nothing and it keeps the figures it ends with.
TEST_F(LinesTest, APassOnASettledReturnWritesNothing) {
    struct Case {
        const char* nombre;
        double c850, c1638, parti06;
        double trenafe06, c116;
    };
    const Case casos[] = {
        // The summary's total is 850 + (500,000 - 100,000); the line's, 500,000 - 100,000.
        {"partnership share beside exempt fees", 100000, 0, 500000, 400000, 0},
        // A refundable credit with no tax: 304 = -100,000. The line's rule of 116 counts code 610 alone
        // (0); the credits' rule, 610 + 1638 up to the balance.
        {"refundable credit 1638 and nothing to pay", 0, 100000, 0, 0, 100000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        pon(850, c.c850);
        pon(1638, c.c1638);
        det("Parti06", 25, c.parti06);
        RecalculoF22(true, false);
        RecalculoF22(true, false);
        EXPECT_EQ(detValor("TRenAfe06", 25), c.trenafe06);
        EXPECT_EQ(cod(116), c.c116);
        const QStringList escritas = escriturasDeUnaPasada();
        EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u'\n').toStdString();
        EXPECT_EQ(detValor("TRenAfe06", 25), c.trenafe06);
        EXPECT_EQ(cod(116), c.c116);
    }
}
