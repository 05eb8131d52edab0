// The net saving debit (201, 704) and credit (174, 701 to 703) of the former art. 57 bis.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/AhorroNeto.h"

using resulttest::ResultTest;

// 201 adds two charges: CATASA09 percent of the part of valor14 above 10 UTA, and 15 % of
// CAHODES09 plus AHOneg16 unless NUMAP19 exempts it. In "both", 10 % of 2,000,000 = 200,000 and 15
// % of 1,500,000 = 225,000 make 425,000.
TEST_F(ResultTest, NetNegativeSavingDebit) {
    struct Case {
        const char* nombre;
        const char *valor14, *cahodes, *numap;
        // Zeroes 201 alone: the worksheet amounts and 704 stay as they are without the flag.
        bool marca68;
        double c201;
        QString cacdtode, valor15;
        // CAHODES09 plus AHOneg16, charged or not: -1 + 500,000 = 499,999 even where the negative
        // CAHODES09 brings no 15 % charge.
        double c704;
    };
    // 10 UTA = 6,000,000; AHOneg16 = 500,000; CATASA09 = 10.
    const Case casos[] = {
        {"old investments above 10 UTA", "8000000", "-1", "N", false, 200000, "77", "0", 499999},
        {"old investments at 10 UTA", "6000000", "-1", "N", false, 0, "77", "0", 499999},
        {"old investments below 10 UTA", "5999999", "-1", "N", false, 0, "77", "0", 499999},
        {"new saving with the exemption", "0", "1000000", "S", false, 0, "0", "0", 1500000},
        {"exemption spelled ' s '", "0", "1000000", " s ", false, 0, "0", "0", 1500000},
        {"new saving without the exemption", "0", "1000000", "N", false, 225000, "225000", "225000", 1500000},
        {"exemption empty", "0", "1000000", "", false, 225000, "225000", "225000", 1500000},
        {"both", "8000000", "1000000", "X", false, 425000, "225000", "225000", 1500000},
        {"negative old investments", "-5", "1000000", "N", false, 225000, "0", "225000", 1500000},
        {"code 68", "8000000", "1000000", "N", true, 0, "225000", "225000", 1500000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("AHOneg16", 30, "500000");
        det("CATASA09", 25, "10");
        det("valor14", 25, c.valor14);
        det("CAHODES09", 25, c.cahodes);
        // An s in either case, with or without spaces around it, exempts; "N", "X" and an empty
        // text are charged.
        ASSERT_TRUE(GuardarDetalle("NUMAP19", 26, QString::fromLatin1(c.numap), 2));
        // A marker, stored again for each case because the calculation may overwrite it: 77
        // survives when CAHODES09 is negative, while an exempt saving replaces it with 0.
        det("CACDTODE09", 25, "77");
        banderas(c.marca68, false);
        CalcAhorroNetoNegativo();
        EXPECT_EQ(cod(201), c.c201);
        EXPECT_EQ(TraerDetalle("CACDTODE09", 25), c.cacdtode);
        EXPECT_EQ(TraerDetalle("VALOR15", 25), c.valor15);
        EXPECT_EQ(cod(704), c.c704);
    }
}

// The ceiling is used up in order by VALOR10, CREDAHO09 and AHOpos16. In "all three", 1,000,000
// and 500,000 leave room for 1,500,000 of the 2,000,000 of new saving, so 174 is 50,000 + 75,000 +
// 225,000 = 350,000.
TEST_F(ResultTest, NetPositiveSavingCreditWithinTheCeiling) {
    struct Case {
        const char* nombre;
        double c104, c157;  // c104: other income; 170 = 10,000,000 and RSRTAACT09 = 10,000,000
        const char *rsimpact, *valor10, *credaho, *ahopos;
        bool adicional;
        double c174;
        QString valor11;
        double c701, c702, c703;
    };
    // Ceiling 30 % of 10,000,000 = 3,000,000.
    const Case casos[] = {
        // r = 5 %: 50,000 + 15 % of 500,000 + 15 % of the 1,500,000 left.
        {"all three", 1, 500000, "0", "1000000", "500000", "2000000", false, 350000, "500000", 2500000,
         2000000, 500000},
        // r = 0: the old investments use the whole ceiling, the credited saving goes above it; the new
        // saving gets no room and takes nothing away.
        {"ceiling overrun", 1, 0, "0", "4000000", "1000000", "500000", false, 150000, "1000000", 1500000,
         1000000, 500000},
        {"negative old investments", 1, 500000, "0", "-1", "1000000", "2500000", false, 450000, "1000000",
         3500000, 3000000, 500000},
        {"wages only, no withheld tax", 0, 0, "0", "0", "0", "1000000", false, 150000, "0", 1000000, 1000000,
         0},
        // IGC of 10,000,000 at a UTA of 600,000 is 76,000: 0.76 % -> 0.8 %.
        {"wages only, average rate", 0, 0, "1", "1000000", "0", "0", false, 8000, "0", 0, 0, 0},
        {"additional tax", 1, 500000, "0", "1000000", "500000", "2000000", true, 0, "0", 0, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // With 104 above 0, the rate on VALOR10 is 157 over 170: 500,000 / 10,000,000 = 5 %. With
        // 104 at 0 the wage amounts stored below decide it.
        codigos({{104, c.c104}, {157, c.c157}, {170, 10000000}});
        det("RSRTAACT09", 28, "10000000");
        det("RSIMPACT09", 28, c.rsimpact);
        det("VALOR10", 25, c.valor10);
        det("CREDAHO09", 25, c.credaho);
        det("AHOpos16", 30, c.ahopos);
        // The additional tax flag clears VALOR11 and 701 to 703 along with 174.
        banderas(false, c.adicional);
        CalcCreditoAhorroNeto();
        EXPECT_EQ(cod(174), c.c174);
        EXPECT_EQ(TraerDetalle("VALOR11", 25), c.valor11);
        EXPECT_EQ(cod(701), c.c701);
        EXPECT_EQ(cod(702), c.c702);
        // The saving left without credit, 701 less 702: 2,500,000 - 2,000,000 = 500,000 in "all
        // three".
        EXPECT_EQ(cod(703), c.c703);
    }
}
