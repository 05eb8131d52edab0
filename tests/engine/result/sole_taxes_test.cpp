// The sole taxes (79, 114), the D.L. 600 line, the additional-tax lines and codes 1045 to 1047.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/ImpuestosUnicos.h"

using resulttest::ResultTest;

// The rows fit 79 = 40 % of 77 less 74, in whole pesos: 1000 gives 400, 1 gives 0,4 and so 0, 2
// gives 0,8 and so 1. A credit of 400 leaves exactly 0 and passes; 401 would leave −1, so the code
// is stored as 0, the warning is shown and the call returns false.
TEST_F(ResultTest, Code79WarnsOnANegativeBalance) {
    const QString texto = "El Saldo no puede ser negativo en la Línea 43 Cód. 79";
    struct Case {
        double c77, c74;
        double c79;
        bool pasa;
    };
    for (const Case& c : {Case{1000, 400, 0, true}, Case{1000, 401, 0, false}, Case{1000, 0, 400, true},
                          Case{1, 0, 0, true}, Case{2, 0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.c77 << "/" << c.c74);
        // 79 starts at 55, a result no row expects, so a call that left the code untouched would
        // be caught, also when the balance is negative.
        codigos({{77, c.c77}, {74, c.c74}, {79, 55}});
        f.services.clearRecord();
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_EQ(CalcCod79(), c.pasa);
        EXPECT_EQ(cod(79), c.c79);
        EXPECT_EQ(f.services.messageTexts(), c.pasa ? QStringList{} : QStringList{texto});
        EXPECT_EQ(f.services.beeps(), c.pasa ? 0 : 1);
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.icon(), platform::vbExclamation);
    }
    f.services.answerAllMessages(std::nullopt);
}

// 114 is the base at the chosen rate less the rebate in 1007. Only a return marked in 68 looks at
// Tasa45, where 40, 42 and 49,5 are taken and anything else tried falls to 49,5. At 40 % the tax
// is 400,000: a rebate of 400,000 leaves 0 and passes, one peso more also stores 0 but warns and
// returns false.
TEST_F(ResultTest, Code114RateFollowsCode68AndTheWorksheetRate) {
    const QString texto = "El Saldo no puede ser negativo en la línea 44, Cód. 114";
    struct Case {
        const char* nombre;
        double c68;
        const char* tasa45;
        double c1007;
        double c114;
        bool pasa;
    };
    // Base 113 = 1,000,000.
    const Case casos[] = {
        {"not marked: 40, whatever Tasa45", 0, "42", 0, 400000, true},
        {"marked, 49,5", 1, "49,5", 0, 495000, true},
        {"marked, 42", 1, "42", 0, 420000, true},
        {"marked, 40", 1, "40", 0, 400000, true},
        {"marked, no rate: the top one", 1, "0", 0, 495000, true},
        {"marked, another rate: the top one", 1, "35", 0, 495000, true},
        {"rebate above the tax", 0, "0", 400001, 0, false},
        {"rebate equal to the tax", 0, "0", 400000, 0, true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The base, code 113, is what the pass sums from the line's worksheet details.
        det("ART35", TraerIdDetalleCodigo("113"), "1000000");
        codigos({{68, c.c68}, {1007, c.c1007}});
        det("Tasa45", 5, c.tasa45);
        // Cleared first so that the check after the call shows CalcCod114 itself raising the flag
        // from code 68, not a value left by the row before.
        gMarcaCodigo68 = false;
        f.services.clearRecord();
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_EQ(CalcCod114(), c.pasa);
        EXPECT_EQ(cod(114), c.c114);
        EXPECT_EQ(gMarcaCodigo68, c.c68 == 1);
        EXPECT_EQ(f.services.messageTexts(), c.pasa ? QStringList{} : QStringList{texto});
        EXPECT_EQ(f.services.beeps(), c.pasa ? 0 : 1);
    }
    f.services.answerAllMessages(std::nullopt);
}

// With the mark, 133 is 158 less 152 and 134 is that base at the typed rate less the credit in
// 138: 300,000 − 100,000 = 200,000 at 30 %. At 5 % the 50,000 does not cover the credit and 134
// stops at 0. Without the mark even the typed 138 is cleared.
TEST_F(ResultTest, DL600LineOnlyWithCode68) {
    struct Case {
        const char* nombre;
        bool marca68, adicional;
        const char* tasa50;
        double c133, c134, c138;
    };
    // 158 − 152 = 1,000,000; 138 = 100,000 typed; 134 = 7 stored by a worksheet.
    const Case casos[] = {
        {"rate 30", true, false, "30", 1000000, 200000, 100000},
        {"rate 30,5", true, false, "30,5", 1000000, 205000, 100000},
        {"rate below the credit", true, false, "5", 1000000, 0, 100000},
        {"no rate: 134 as stored", true, false, "0", 1000000, 7, 100000},
        {"additional tax", true, true, "30", 1000000, 0, 100000},
        {"not marked", false, false, "30", 0, 0, 0},
        {"not marked, additional tax", false, true, "30", 0, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Restored on each row because the calls overwrite these codes. The 3 and the 7 are
        // leftovers: 133 must lose its 3 on every row, while 134 keeps its 7 only when there is no
        // rate.
        codigos({{158, 1500000}, {152, 500000}, {133, 3}, {134, 7}, {138, 100000}});
        det("TASA50", 36, c.tasa50);
        banderas(c.marca68, c.adicional);
        // Runs before CalcDL600 so that the base and the credit are settled when 134 is worked out
        // from them.
        CalcCod133y138();
        // True on each row, even where the credit exceeds the tax; CalcCod79 and CalcCod114 return
        // false in that situation.
        EXPECT_TRUE(CalcDL600());
        EXPECT_EQ(cod(133), c.c133);
        EXPECT_EQ(cod(134), c.c134);
        EXPECT_EQ(cod(138), c.c138);
    }
}

// With the additional tax, 32 is 158 less 152 and the detail holds 35 % of it as text, with a
// decimal comma and no trailing zero: 1.0 is stored as "1". Without it both drop to 0.
TEST_F(ResultTest, AdditionalTaxBaseAndItsThirtyFivePercent) {
    struct Case {
        const char* nombre;
        bool adicional;
        double c158;
        double c32;
        QString detl63;
    };
    // 35 % to one decimal, halves to even: 3 -> 1.05 -> 1.0; 5 -> 1.75 -> 1.8; 7 -> 2.45 -> 2.4.
    const Case casos[] = {
        {"whole", true, 1000000 + 500000, 1000000, "350000"},
        {"1.05 to even", true, 500003, 3, "1"},
        {"1.75 to even", true, 500005, 5, "1,8"},
        {"2.45 to even", true, 500007, 7, "2,4"},
        {"1.4", true, 500004, 4, "1,4"},
        {"no additional tax", false, 1500000, 0, "0"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The nines in 32, 76 and 34, and in the detail below, are leftovers that a pass without
        // additional tax has to wipe out.
        codigos({{158, c.c158}, {152, 500000}, {32, 9}, {76, 9}, {34, 9}});
        det("DETL63IA30", 20, "9");
        banderas(false, c.adicional);
        CalcCod32a34();
        EXPECT_EQ(cod(32), c.c32);
        EXPECT_EQ(TraerDetalle("DETL63IA30", 20), c.detl63);
        if (!c.adicional) {
            EXPECT_EQ(cod(76), 0);
            EXPECT_EQ(cod(34), 0);
        }
    }
}

// Each code adds its RET_ and RENTA_ details: 100 + 20, 30 + 4 and 500 + 60. The six amounts
// differ, so a detail added to the wrong code changes a total.
TEST_F(ResultTest, SoleTaxFortyPercentTotals) {
    det("RET_BASE", 7, "100");
    det("RENTA_BASE", 7, "20");
    det("RET_IDPCIP", 7, "30");
    det("RENTA_IDPCIP", 7, "4");
    det("RET_NETOPAGAR", 7, "500");
    det("RENTA_NETOPAGAR", 7, "60");
    CalcCod1045a1047();
    EXPECT_EQ(cod(1045), 120);
    EXPECT_EQ(cod(1046), 34);
    EXPECT_EQ(cod(1047), 560);
}
