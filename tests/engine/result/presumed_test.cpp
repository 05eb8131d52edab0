// The presumed-income lines 187, 188 and 189.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/RentasPresuntas.h"

using resulttest::ResultTest;

// A loss in 643 first absorbs the part without rebate right, and only the rest reduces Tr37_38B:
// of 1,300,000, 800,000 goes there and 500,000 comes off the 1,000,000 with the right.
TEST_F(ResultTest, PresumedIncomeBaseCreditAndTax) {
    struct Case {
        const char* nombre;
        double c643;
        const char* tr3738;  // credits carried by the base worksheet
        bool marca68;
        double c187;
        QString tr3738b;
        double c188, c189;
    };
    // Tr04_37 = 1,000,000 of which Tr04_37B = 400,000; BieRai37 = 600,000; Vehicu37 = 200,000.
    // Without the rebate right: 1,000,000 + 200,000 - 400,000 = 800,000; with it: 1,000,000.
    const Case casos[] = {
        {"no loss", 0, "100000", false, 1800000, "1000000", 100000, 350000},
        {"loss below the part without rebate", -500000, "100000", false, 1300000, "1000000", 100000, 225000},
        {"loss reaching the rebate part", -1300000, "100000", false, 500000, "500000", 100000, 25000},
        {"loss above the whole base", -2000000, "100000", false, 0, "0", 0, 0},
        {"credits above 25 % of Tr37_38B", 0, "300000", false, 1800000, "1000000", 250000, 200000},
        {"code 68 changes nothing", 0, "100000", true, 1800000, "1000000", 100000, 350000},
    };
    // A first-category base above one UTA: the type-7 taxpayer is not within the limit.
    det("DET_BASEIMPIDPC", 12, "700000");
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("Tr04_37", 24, "1000000");
        det("Tr04_37B", 24, "400000");
        det("BieRai37", 24, "600000");
        det("Vehicu37", 24, "200000");
        det("Tr37_38", 24, c.tr3738);
        det("Tr04_38", 24, "0");
        pon(643, c.c643);
        banderas(c.marca68, false);
        // The order matters: 187 also leaves Tr37_38B, whose 25 % caps the credit in 188, and 189
        // is 25 % of 187 less 188. Without a loss, 450,000 - 100,000 = 350,000.
        CalcCod187();
        CalcCod188();
        CalcCod189();
        EXPECT_EQ(cod(187), c.c187);
        EXPECT_EQ(TraerDetalle("Tr37_38B", 24), c.tr3738b);
        EXPECT_EQ(cod(188), c.c188);
        EXPECT_EQ(cod(189), c.c189);
    }
}

// Sets 187 and 188 directly, so that CalcCod189 is tested apart from the worksheet and the cap on
// the credit.
TEST_F(ResultTest, PresumedTaxNeverNegative) {
    struct Case {
        double c187, c188;
        const char* rut;
        double c189;
    };
    det("DET_BASEIMPIDPC", 12, "700000");  // not a type-7 taxpayer within one UTA
    // 25 % of 1,000 is 250, so credits of 300 and 250 both end at 0. 25 % of 1,002 is 250.5,
    // rounded up to 251 under either rut.
    for (const Case& c : {Case{1000, 300, "12345678", 0}, Case{1000, 250, "12345678", 0},
                          Case{1002, 0, "12345678", 251}, Case{1002, 0, "76000000", 251}}) {
        SCOPED_TRACE(testing::Message() << c.c187 << "/" << c.c188 << "/" << c.rut);
        codigos({{187, c.c187}, {188, c.c188}});
        gRutCarpeta = QLatin1String(c.rut);
        CalcCod189();
        EXPECT_EQ(cod(189), c.c189);
        // The credit stays as stored even when it exceeds the tax: 300 against 250 is not cut
        // down.
        EXPECT_EQ(cod(188), c.c188);
    }
}
