// Income lines from worksheet totals, the sum lines, gain and loss netting and codes 636 to 643.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/Codigos636a643.h"
#include "engine/LineasDigitadas.h"
#include "engine/LineasHojas.h"
#include "engine/LineasSuma.h"

using resulttest::ResultTest;

TEST_F(ResultTest, PresumedIncomeLineFromPartnershipRowsAndTheLineFourWorksheet) {
    CalcCod108y603();
    EXPECT_EQ(cod(108), 0);
    EXPECT_EQ(cod(603), 0);
    EXPECT_EQ(cod(1781), 0);
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD) values ('04', 1000, 100, 10)");
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD) values ('04', 2000, NULL, 20)");
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD) values ('05', 50000, 5000, 500)");
    det("VeRenta04", 24, "300");
    det("BiRaAf04", 24, "400");
    det("VEC1ERA04", 24, "30");
    det("BiRaAfCr04", 24, "40");
    det("DET_BASEIMPIDPC", 12, "700000");  // above one UTA: the type-7 credits stay
    CalcCod108y603();
    EXPECT_EQ(cod(108), 3700);
    EXPECT_EQ(cod(603), 170);
    EXPECT_EQ(cod(1781), 30) << "the worksheet's credits never reach 1781";
}

TEST_F(ResultTest, WithdrawalsLineFiveAndCapitalIncomeLines) {
    sql("insert into EDAXX2018 (IDU, CODIGOF22, C7, C8, C11, C12, C16, C17) values ('01', '600', 1, 2, 3, 4, "
        "5, 6)");
    sql("insert into EDAXX2018 (IDU, CODIGOF22, C7, C8, C11, C12, C16, C17) values ('02', '600', 100, 0, 0, "
        "0, 0, 0)");
    CalcCod600();
    EXPECT_EQ(cod(600), 21);
    codigos({{954, 1}, {956, 2}, {955, 30}, {957, 40}});
    CalcCod604y109();
    EXPECT_EQ(cod(604), 3);
    EXPECT_EQ(cod(109), 70);
    det("TR07_97", 4, "5000");
    struct Case {
        const char* rut;
        double c605;
    };
    for (const Case& c : {Case{"49999999", 5000}, Case{"50000000", 0}, Case{"76123456", 0}}) {
        SCOPED_TRACE(c.rut);
        gRutCarpeta = QLatin1String(c.rut);
        CalcCod605();
        EXPECT_EQ(cod(605), c.c605);
    }
}

TEST_F(ResultTest, GainAndLossNetting) {
    struct Case {
        double a3, a4, a7, a8;
        double gana, pierde;
    };
    for (const Case& c : {Case{100, 30, 0, 50, 20, 0}, Case{10, 0, 0, 40, 0, 30}, Case{0, 0, 0, 0, 0, 0},
                          Case{0, 0, 70, 20, 50, 0}}) {
        SCOPED_TRACE(testing::Message() << c.a3 << "/" << c.a4 << "/" << c.a7 << "/" << c.a8);
        double a1 = 1, a2 = 2, a3 = c.a3, a4 = c.a4, a5 = 5, a6 = 6, a7 = c.a7, a8 = c.a8;
        CompensaGananciaPerdida(a1, a2, a3, a4, a5, a6, a7, a8);
        EXPECT_EQ(a3, c.gana);
        EXPECT_EQ(a4, c.pierde);
        EXPECT_EQ(a1 + a2 + a5 + a6, 14);
        EXPECT_EQ(a7, c.a7);
        EXPECT_EQ(a8, c.a8);
    }
}

// The named netting against the positional one on the same amounts; both refresh the capital-gains
// total.
TEST_F(ResultTest, NamedNettingHoldsThePositionalGainAndLoss) {
    struct Case {
        double ganancia, perdida, otraGanancia, otraPerdida;
    };
    for (const Case& c : {Case{100, 30, 0, 50}, Case{10, 0, 0, 40}, Case{0, 0, 70, 20}, Case{5, 5, 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.ganancia << "/" << c.perdida << "/" << c.otraGanancia << "/" << c.otraPerdida);
        det("TotalGananciaCap", 4, "99");
        const engine::GananciaPerdida g =
            engine::compensaGananciaPerdida(c.ganancia, c.perdida, c.otraGanancia, c.otraPerdida);
        EXPECT_EQ(TraerDetalle("TotalGananciaCap", 4), "0");
        double a1 = 0, a2 = 0, a3 = c.ganancia, a4 = c.perdida, a5 = 0, a6 = 0, a7 = c.otraGanancia,
               a8 = c.otraPerdida;
        CompensaGananciaPerdida(a1, a2, a3, a4, a5, a6, a7, a8);
        EXPECT_EQ(g.ganancia, a3);
        EXPECT_EQ(g.perdida, a4);
        EXPECT_TRUE(g.ganancia == 0 || g.perdida == 0);
    }
    const engine::GananciaPerdida nada = engine::compensaGananciaPerdida();
    EXPECT_EQ(nada.ganancia, 0);
    EXPECT_EQ(nada.perdida, 0);
}

TEST_F(ResultTest, SumLines) {
    struct Case {
        const char* campo021;
        double c630;
    };
    for (const Case& c : {Case{"1500", 1500}, Case{"-1", 0}, Case{"0", 0}}) {
        SCOPED_TRACE(c.campo021);
        det("campo021", 4, c.campo021);
        CalcCod630();
        EXPECT_EQ(cod(630), c.c630);
    }
    pon(82, 700);
    CalcCod769Recalculo();
    EXPECT_EQ(cod(769), 700) << "768 absent";
    codigos({{911, 1}, {913, 2}, {923, 10}, {924, 20}, {1048, 100}, {1049, 200}});
    EXPECT_FALSE(CalcCod914y925y1050());
    EXPECT_EQ(cod(914), 3);
    EXPECT_EQ(cod(925), 30);
    EXPECT_EQ(cod(1050), 300);
    det("CIDPCCredUtl15", 8, "40");
    det("DET_CIPE841_CU", 12, "2");
    EXPECT_TRUE(CalcCod841());
    EXPECT_EQ(cod(841), 42);
}

TEST_F(ResultTest, NettedGainsLossesAndDeductionsInto636To643) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> entrada;
        double c636, c972, c2221, c643;
    };
    const Case casos[] = {
        {"empty", {}, 0, 0, 0, 0},
        {"loss", {{628, 1000}, {630, 1500}}, -500, -500, -500, -500},
        {"973, 2223 and 2224", {{628, 1000}, {973, 200}, {2223, 300}, {2224, 50}}, 1000, 1000, 800, 550},
        {"851 left before", {{851, 9999}, {628, 10}}, 10, 10, 10, 10},
        {"deductions reach 972 only", {{628, 100}, {639, 5}, {641, 40}}, 100, 65, 65, 65},
        {"2222 and 2225", {{2222, 7}, {2225, 3}}, 0, 0, 0, 4},
    };
    const double todos[] = {628, 629, 651, 851, 630, 631, 632,  633, 635,  852,  853,  897, 941,
                            966, 967, 968, 969, 638, 639, 926,  970, 971,  634,  637,  640, 641,
                            642, 807, 827, 927, 928, 929, 1000, 973, 2222, 2223, 2224, 2225};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (double cd : todos) pon(cd, 0);
        for (const auto& [cd, v] : c.entrada) pon(cd, v);
        CalcCod972y643();
        EXPECT_EQ(cod(851), 0);
        EXPECT_EQ(cod(636), c.c636);
        EXPECT_EQ(cod(972), c.c972);
        EXPECT_EQ(cod(2221), c.c2221);
        EXPECT_EQ(cod(643), c.c643);
    }
}

// The totals of lines 83 and 84 add the whole pesos each typed box shows (half away from zero), so a
// fraction typed in a box never makes a total that differs from the sum on screen; lines 15 and 71
// add theirs.
TEST_F(ResultTest, LineTotalsAddTheWholeAmountsShown) {
    struct Case {
        double c181, c881, c882;
        double c1646, c1647, c1648;
    };
    const Case cases[] = {
        {100, 20, 120, 1000, 300, 1300},
        {100, 20.5, 121, 1000, 0.5, 1001},
        {0.4, 0.4, 0, 0.5, 0.5, 2},
        {0, -2.5, -3, -1.5, 0, -2},
        {999999999999, 1, 1000000000000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c181 << " + " << c.c881 << " / " << c.c1646 << " + " << c.c1647);
        codigos({{181, c.c181}, {881, c.c881}, {1646, c.c1646}, {1647, c.c1647}, {882, 7}, {1648, 7}});
        CalcCod882y1648();
        EXPECT_EQ(engine::codigo(882), c.c882);
        EXPECT_EQ(engine::codigo(1648), c.c1648);
    }
    // Line 71 adds the two sole taxes, whatever the page of sole taxes last showed; line 15 the
    // territorial tax and the donations as their box shows them.
    codigos({{21, 1000}, {43, 234}, {756, 7}, {166, 3000}, {907, 1500.5}, {764, 7}});
    CalcCod756();
    CalcCod764();
    EXPECT_EQ(engine::codigo(756), 1234);
    EXPECT_EQ(engine::codigo(764), 4501);
}

// The taxes of lines 62, 63 and 67 and of the hidden 20 % row, from their bases: line 62 rounds a half
// to the even peso, the others half away from zero on the whole base shown; a base back at 0 leaves no
// old tax behind.
TEST_F(ResultTest, FixedRateTaxesFromTheirTypedBases) {
    struct Case {
        double base;
        double c909, c952, c1644, c1136;
    };
    const Case cases[] = {
        {100, 35, 10, 25, 20},
        {10, 4, 1, 3, 2},    // 3,5 to the even 4; 2,5 away from zero
        {30, 10, 3, 8, 6},   // 10,5 to the even 10; 7,5 to 8
        {15, 5, 2, 4, 3},    // 5,25; 1,5 to 2; 3,75
        {14.6, 5, 2, 4, 3},  // the base taken as the 15 its box shows
        {2, 1, 0, 1, 0},     // 0,7; 0,2; 0,5 to 1; 0,4
        {0, 0, 0, 0, 0},
        {-50, -18, -5, -13, 0},  // −17,5 to the even −18; −12,5 away from zero; no negative 1136
        {999999999999999, 350000000000000, 100000000000000, 250000000000000, 200000000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base);
        codigos({{908, c.base}, {951, c.base}, {1643, c.base}, {1134, c.base}});
        codigos({{909, 7}, {952, 7}, {1644, 7}, {1136, 7}});
        CalcImpuestosTasaFija();
        EXPECT_EQ(engine::codigo(909), c.c909);
        EXPECT_EQ(engine::codigo(952), c.c952);
        EXPECT_EQ(engine::codigo(1644), c.c1644);
        EXPECT_EQ(engine::codigo(1136), c.c1136);
    }
}
