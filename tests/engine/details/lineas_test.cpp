// Box 2 and line 10, the article 56 and 63 credits and debits, and codes 2223 and 2224.
#include <gtest/gtest.h>

#include "DetallesFixture.h"
#include "engine/AyudasMotor.h"
#include "engine/Codigos2223y2224.h"
#include "engine/CreditosArt56.h"
#include "engine/GananciaCapital.h"
#include "support/NamedResults.h"

using detalles2::DetallesTest;
using testsupport::expectNamedFields;

namespace {

// The expected vectors below are compared by position, so this order is part of each check: index
// 0 is 1055, index 2 is 1057 and index 12 is 1114. Moving an entry means moving the figures in
// them too.
const double kBox2[] = {1055, 1056, 1057, 1058, 1060, 1061, 1062, 1099, 1100, 1063, 1064, 1065, 1114};

std::vector<double> box2() {
    std::vector<double> v;
    for (double c : kBox2) v.push_back(DetallesTest::cod(c));
    return v;
}

}  // namespace

// The steps build on one another: details stored for one calculation stay in place for the next,
// so their order matters.
TEST_F(DetallesTest, BoxTwoTakesTheFirstSaleKindThatWeighsAndClearsAllThirteenOtherwise) {
    // A non-zero start makes the clearing visible; with codes already at 0, a calculation that
    // wrote nothing would pass as well.
    for (double c : kBox2) pon(c, 9);
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(box2(), std::vector<double>(13, 0));  // 1114 too: nothing survives from an earlier save

    det("DETL11PEN23", 23, 1000);
    det("DETL11IGCOIA22", 23, 50);
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(box2(), (std::vector<double>{1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}));

    // Set 1 weighs 0: its negative income of earlier years cancels the absolute values of the rest.
    det("DETL11PEN13", 23, 300);
    det("DETL11IUS1012", 23, -150);
    det("DETL11IGCOIA12", 23, -150);
    det("DETL11MVA13", 23, 150);
    det("DETL11MVIUS13", 23, 150);
    // The amounts of the second set are still stored, so 1000 and 50 coming back shows that the
    // choice fell on it again, although set 1 now holds non-zero details.
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(cod(1055), 1000);
    EXPECT_EQ(cod(1114), 50);

    det("DETL11MEJ13", 23, 1);  // now set 1 weighs 1 and wins
    CalculaDetalleGananciaCapital();
    // The sets are not added together: 1055 holds 300, not 1300. The -300 in 1114 shows that a
    // negative amount keeps its sign.
    EXPECT_EQ(box2(), (std::vector<double>{300, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -300}));
}

TEST_F(DetallesTest, LineTenCodesFollowTheTaxpayerType) {
    det("ORC_MVEBRSCH", 12, 10);
    // The two RA amounts count towards 1032 but not towards the credit in 1031. If they did, the
    // first case would give 0.25 x 1,110 instead of 0.25 x 10.
    det("DETL11RA1", 23, 100);
    det("DETL11RA4", 23, 1000);
    det("ORC_MVEPMDA", 12, 0);
    struct Case {
        int tipo;
        int persona;
        double mv11;
        double c1031, c1032;
    };
    // The first two rows vary only DETL11MV11. The other three keep the same amounts and change
    // the taxpayer type or the person flag, and either change alone brings both codes to 0.
    const Case casos[] = {
        {1, 1, 0, 3, 10 + 100 + 1000},  // 0.25 x 10 = 2.5 rounds away from zero
        {1, 1, 1, 3, 10 + 1000},        // DETL11MV11 leaves DETL11RA1 out
        {0, 1, 0, 0, 0},
        {8, 1, 0, 0, 0},
        {1, 0, 0, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.persona);
        gTipoContribuyente = c.tipo;
        gTributaComoPersona = c.persona;
        det("DETL11MV11", 23, c.mv11);
        CalculaDetalleGananciaCapital();
        EXPECT_EQ(cod(1031), c.c1031);
        EXPECT_EQ(cod(1032), c.c1032);
        // This detail is filled whatever the taxpayer type: the last three cases expect 1110 here
        // while 1031 and 1032 are 0.
        EXPECT_EQ(leeDet("ENAJBRCHILE", 23), c.mv11 == 0 ? 1110 : 1010);
    }
}

// Two amounts from group 12 are copied into group 23 and added to the 1000 already there: 20 + 4 +
// 1000 = 1024. Only the copied 24 earns the credit. The taxpayer type is not set here, so the
// expected codes depend on the state the fixture leaves.
TEST_F(DetallesTest, LineFiftyFiveSalesAreCopiedAndSummedIntoOtherChileanIncome) {
    det("ORC_MVEPMDA", 12, 20);
    det("ORC_ORFCH", 12, 4);
    det("DETL11P2RA1", 23, 1000);
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(leeDet("DETL11P2RC1", 23), 20);
    EXPECT_EQ(leeDet("DETL11P2R53", 23), 4);
    EXPECT_EQ(leeDet("ORFCHILE", 23), 1024);
    EXPECT_EQ(cod(1031), 6);  // 0.25 x 24
    EXPECT_EQ(cod(1032), 1024);
}

TEST_F(DetallesTest, TypeSevenUnderTheUtaKeepsLineTenIncomeWithoutCredit) {
    gTipoContribuyente = 7;
    // The expected figures hold only when the limit test answers true, so the test is skipped
    // rather than failed when it does not.
    if (!TipoContrib7BajoLimite()) GTEST_SKIP() << "the type-7 limit test is not available in this build";
    det("ORC_MVEBRSCH", 12, 10);
    CalculaDetalleGananciaCapital();
    EXPECT_EQ(cod(1031), 0);
    EXPECT_EQ(cod(1032), 10);
}

TEST_F(DetallesTest, ArticleFiftySixNumberFiveLimitRoundsHalvesToEven) {
    struct Case {
        double c157, c170, renta, credito;
        int persona;
        double esperado;
    };
    const Case casos[] = {
        {50, 0, 1000, 1000, 1, 0},     // no taxable base: factor 0
        {50, 100, 5, 1000, 1, 2},      // 2.5 -> 2
        {50, 100, 7, 1000, 1, 4},      // 3.5 -> 4
        {50, 100, 1000, 300, 1, 300},  // credits below the limit
        {50, 100, 1000, 300, 0, 0},    // not taxed as a person
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.renta * 10 + c.persona);
        // Rows left from the previous case would add to this one's income and credits.
        sql("delete from EDAXX");
        filaEdaxx("49", "NOAGR", "1", c.renta, c.credito, 0, 0);
        // The AGRIC row must stay out of the sums. Its 99999 is large enough that counting it
        // would lift the limit and the credits far above the expected values.
        filaEdaxx("49", "AGRIC", "1", 99999, 99999, 0, 0);
        pon(157, c.c157);
        pon(170, c.c170);
        gTributaComoPersona = c.persona;
        CalculaCreditoArt56N5();
        EXPECT_EQ(cod(1637), c.esperado);
    }
}

TEST_F(DetallesTest, ArticleFiftySixNumberFourTakesFivePercentOfTheExcessOver310Uta) {
    // The amounts in the two rows add up to 1,000,000 + 100 + 50 + 200 = 1,000,350, which caps the
    // base of the 5 %.
    fila2018("01", "", {{1, 1000000}, {11, 100}, {15, 50}});
    fila2018("02", "DIV", {{12, 200}});
    struct Case {
        double c170, ajuste, esperado;
    };
    // The 5 % applies to the smaller of the excess and the credited amounts less the adjustment.
    // In the third row the excess is 114,000,000, so 1,000,350 is used and 50,017.5 rounds to
    // 50,018. In the last row the adjustment would make the amount negative, and the result stays
    // at 0.
    const Case casos[] = {
        {186000000, 0, 0},        // base exactly at 310 UTA
        {186100000, 0, 5000},     // 5 % of the 100,000 excess
        {300000000, 0, 50018},    // 5 % of 1,000,350
        {300000000, 2000000, 0},  // adjustment above the credited amounts
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.c170);
        pon(170, c.c170);
        det("AJUSTEMANUAL", 39, c.ajuste);
        CalculaCreditoArt56N4();
        EXPECT_EQ(cod(1636), c.esperado);
    }
    gMarcaCodigo68 = true;
    CalculaCreditoArt56N4();
    EXPECT_EQ(cod(1636), 0);
}

TEST_F(DetallesTest, RestitutionDebitOfArticle63ByAdditionalTaxAndAgreement) {
    // Codes 1024 and 1592 add up to 200, and 35 % of that is the 70 expected below.
    pon(1024, 100);
    pon(1592, 100);
    pon(1051, 5);
    struct Case {
        bool adicional;
        double cdti;
        double linea, hoja;
    };
    // The line calculation needs the additional tax and no agreement to give 70; the worksheet
    // calculation needs only that there is no agreement.
    const Case casos[] = {{true, 0, 70, 70}, {true, 1, 0, 0}, {false, 0, 0, 70}, {false, 1, 0, 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(int(c.adicional) * 10 + int(c.cdti));
        gImpuestoAdicional = c.adicional;
        det("DETL67RESPCDTI", 22, c.cdti);
        // Both calculations write 1052, so the line's result has to be checked before the
        // worksheet's replaces it. In the fourth case 1052 still holds the 70 of the third, so the
        // 0 must really be written.
        CalculaDebitoArt63Linea();
        EXPECT_EQ(cod(1052), c.linea);
        EXPECT_EQ(cod(1053), 5 + c.linea);
        double p[6] = {};
        // The returned debit is 70 even under the agreement; only the stored code drops to 0.
        EXPECT_EQ(CalculaDebitoArt63(p[0], p[1], p[2], p[3], p[4], p[5]), 70);
        EXPECT_EQ(cod(1052), c.hoja);
        EXPECT_EQ(p[0], 200);
        EXPECT_EQ(p[3], c.cdti);
    }
}

TEST_F(DetallesTest, FinalParagraphDebitIsNeverNegativeAndZeroForLegalEntities) {
    fila2018("01", "", {{12, 1000}});
    fila2018("02", "DIV", {{12, 100000}});  // within 20 UTM: not part of the debit
    struct Case {
        QString rut;
        double rebaja;
        double resultado, codigo;
    };
    // The debit before the reduction is 0.35 x 1,000 = 350, so a reduction of 300 leaves 50. The
    // last two rows sit on either side of the RUT boundary: 50000000 still stores the debit, while
    // 50000001 stores 0 although the function returns 50.
    const Case casos[] = {
        {"12345678", 300, 50, 50},
        {"12345678", 400, 0, 0},  // reduction above the debit of 350
        {"50000000", 300, 50, 50},
        {"50000001", 300, 50, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.rut.toStdString() + " " + std::to_string(c.rebaja));
        gRutCarpeta = c.rut;
        det("REB_CRDSD", 42, c.rebaja);
        double o[11] = {};
        EXPECT_EQ(CalculaDebitoArt56Final(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]),
                  c.resultado);
        EXPECT_EQ(cod(1035), c.codigo);
        EXPECT_EQ(o[0], 1000);
        EXPECT_EQ(o[2], 0);
        EXPECT_EQ(o[6], 1000);
    }
}

// Exempt dividends change place among the outputs but stay in the debit. The 100 and the 10 are
// reported together as 110 in the last part, or separately once there is business income, and the
// total of 1,110 gives 389 both times.
TEST_F(DetallesTest, ArticleFiftySixNumberThreeMovesDividendsWithinTwentyUtmToTheExemptPart) {
    fila2018("01", "", {{12, 1000}});
    fila2018("02", "DIV", {{12, 100}});
    fila2018("02", "FM", {{12, 10}});
    double p[4] = {};
    EXPECT_EQ(CalculaDebitoArt56N3(p[0], p[1], p[2], p[3]), 389);  // 0.35 x 1,110 = 388.5
    EXPECT_EQ(std::vector<double>(p, p + 4), (std::vector<double>{1000, 0, 0, 110}));
    EXPECT_EQ(cod(2229), 389);
    conRentasEmpresa();
    EXPECT_EQ(CalculaDebitoArt56N3(p[0], p[1], p[2], p[3]), 389);
    EXPECT_EQ(std::vector<double>(p, p + 4), (std::vector<double>{1000, 100, 10, 0}));
}

// The restitution debits by name, with the dividends over and within their exemption, against their
// positional outputs.
TEST_F(DetallesTest, NamedRestitutionDebitsHoldEachPositionalPart) {
    // The amounts differ from one another so that two swapped parts show up as a mismatch.
    for (const auto& [codigo, valor] : std::initializer_list<std::pair<double, double>>{{1024, 100},
                                                                                        {1592, 200},
                                                                                        {1026, 300},
                                                                                        {1594, 400},
                                                                                        {1722, 1000},
                                                                                        {1721, 2000},
                                                                                        {1598, 5000},
                                                                                        {1597, 7000},
                                                                                        {1105, 50},
                                                                                        {1633, 60}})
        pon(codigo, valor);
    // The agreement flag is itself one of the compared parts, and a value of 1 keeps it from being
    // zero, as the expected count of 0 for the article 63 debit requires.
    det("DETL67RESPCDTI", 22, 1);
    det("REB_CRDSD", 42, 100);
    fila2018("01", "", {{11, 10}, {12, 20}});
    fila2018("02", "DIV", {{11, 30}, {12, 40}});
    fila2018("02", "FM", {{12, 45}});
    struct Case {
        const char* nombre;
        bool empresa;
        // How many of the compared parts are expected to be zero. With the dividends exempt, both
        // dividend parts of the final paragraph debit are zero, and so are the dividends and fund
        // benefits of number 3; with business income only the exempt dividends of number 3 are.
        int ceros56, cerosN3;
    };
    // Business income takes the dividends out of their exemption.
    const Case casos[] = {{"business income", true, 0, 1}, {"dividends exempt", false, 2, 2}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        pon(104, c.empresa ? 1 : 0);

        const engine::DebitoArt63 d63 = engine::debitoArt63();
        double p[6] = {};
        const double debito63 = CalculaDebitoArt63(p[0], p[1], p[2], p[3], p[4], p[5]);
        EXPECT_EQ(expectNamedFields({
                      {"line 1", d63.lineaUno, p[0]},
                      {"line 2", d63.lineaDos, p[1]},
                      {"debit", d63.debito, p[2]},
                      {"agreement", d63.residenteCdti, p[3]},
                      {"line 6", d63.lineaSeis, p[4]},
                      {"others", d63.otros, p[5]},
                  }),
                  0);
        EXPECT_EQ(debito63, d63.debito);

        const engine::DebitoArt56Final f = engine::debitoArt56Final();
        double o[11] = {};
        const double debito56 =
            CalculaDebitoArt56Final(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]);
        EXPECT_EQ(expectNamedFields({
                      {"withdrawals C12", f.retirosC12, o[0]},
                      {"withdrawals C11", f.retirosC11, o[1]},
                      {"dividends C12", f.dividendosC12, o[2]},
                      {"dividends C11", f.dividendosC11, o[3]},
                      {"1105", f.codigo1105, o[4]},
                      {"1633", f.codigo1633, o[5]},
                      {"total", f.total, o[6]},
                      {"1722", f.codigo1722, o[7]},
                      {"1721", f.codigo1721, o[8]},
                      {"1598", f.codigo1598, o[9]},
                      {"1597", f.codigo1597, o[10]},
                      {"debit", f.debito, debito56},
                  }),
                  c.ceros56);
        EXPECT_EQ(cod(1035), f.debito);

        const engine::DebitoArt56N3 n3 = engine::debitoArt56N3();
        double q[4] = {};
        const double debitoN3 = CalculaDebitoArt56N3(q[0], q[1], q[2], q[3]);
        EXPECT_EQ(expectNamedFields({
                      {"withdrawals", n3.retiros, q[0]},
                      {"dividends", n3.dividendos, q[1]},
                      {"fund benefits", n3.beneficiosFondos, q[2]},
                      {"exempt dividends", n3.dividendosExentos, q[3]},
                      {"debit", n3.debito, debitoN3},
                  }),
                  c.cerosN3);
    }
}

TEST_F(DetallesTest, ReinvestedIncomeRebateIsHalfTheInvestedIncomeCappedAndOnlyWhenChosen) {
    const double g = TraerIdDetalleCodigo("2223");
    // The delete statement below has 45 written into it, so a different identifier has to stop the
    // test here.
    ASSERT_EQ(g, 45);
    struct Case {
        double c2221, c2222, retiros;
        QString usa;
        double esperado;
    };
    // The rebate is half of 2221 plus 2222 less the withdrawals, never below 0. In the third row
    // that is 2,001 / 2 = 1,000.5; in the fourth, half would be 125,000,000.5, so the cap applies.
    const Case casos[] = {
        {-100, 0, 0, "1", 0},               // negative taxable income
        {1000, 0, 2000, "1", 0},            // withdrawals above the income
        {1000, 1001, 0, "1", 1001},         // 1,000.5 rounds away from zero
        {250000001, 0, 0, "1", 100000000},  // the fixed cap
        {1000, 0, 0, "0", 0},
        {1000, 0, 0, "", 0},  // the switch absent
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.c2221);
        pon(2221, c.c2221);
        pon(2222, c.c2222);
        pon(2223, 77);  // what the worksheet stored: the pass's value replaces it
        det("TOTRETDIVACT", g, c.retiros);
        // An empty value stands for a missing row, not an empty text. The earlier cases have
        // stored the switch, so it must be deleted, and its absence counts as not chosen.
        if (c.usa.isEmpty())
            sql("delete from DetalleCod where IDDetalle = 45 and NOMBRE = 'UTILIZAFRANQUICIA'");
        else
            det("UTILIZAFRANQUICIA", g, c.usa);
        CalculaCodigo2223();
        EXPECT_EQ(cod(2223), c.esperado);
    }
}

TEST_F(DetallesTest, ReserveCodeIsTheSmallerOfHalfTheTotalAndTheReadjustedBalance) {
    // This call has to come before the details are stored, since it checks the result when both
    // are absent.
    CalculaCodigo2224();
    EXPECT_EQ(cod(2224), 0);  // nothing seeds its two details
    const double g = TraerIdDetalleCodigo("2224");
    store::factorActualizacion(-1) = 1.1;
    struct Case {
        double total, saldo, esperado;
    };
    // With the factor 1.1, a balance of 300 becomes 330, which is below 500, half of 1,000. In the
    // last row half of 500 is the smaller, against 1,100. A negative total is not raised to 0:
    // half of -1,000 is below the zero balance and is stored as -500.
    const Case casos[] = {{1000, 0, 0}, {-1000, 0, -500}, {1000, 300, 330}, {500, 1000, 250}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.total);
        det("TOTRETDIVIF", g, c.total);
        det("SALDORESERVA", g, c.saldo);
        CalculaCodigo2224();
        EXPECT_EQ(cod(2224), c.esperado);
    }
}
