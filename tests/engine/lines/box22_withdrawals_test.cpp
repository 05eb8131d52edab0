// Box 22 and code 1066; the withdrawal and transparent-company income codes.
#include "LinesFixture.h"
#include "engine/Recuadro22.h"
#include "engine/RetirosTransparentes.h"

using linestest::LinesTest;

TEST_F(LinesTest, Box22TotalsTakeThe1608OfTheSameRun) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> codigos;
        double c1608, c1610, c1629, c1630;
    };
    // In the last case 1608 is 1 + 2 + 3 + 4 + 5 = 15, 1610 is 15 + 10 + 20 = 45 and 1629 is 7 + 8
    // = 15, so 1630 is 45 - 15 = 30. The size of 1629 is taken away whatever its sign: 200 and
    // -200 both leave 500 - 200 = 300. 1610 needs the new 1608, and 1630 the new 1610 and 1629, so
    // the order of the steps matters.
    const Case casos[] = {
        {"nothing stored", {}, 0, 0, 0, 0},
        {"1011 moves 1608, 1610 and 1630", {{1011, 100}, {1600, 400}}, 100, 500, 0, 500},
        {"1629 negative", {{1600, 500}, {1611, -200}}, 0, 500, -200, 300},
        {"1629 positive", {{1600, 500}, {1611, 200}}, 0, 500, 200, 300},
        {"1619 in no total", {{1600, 500}, {1619, 9999}}, 0, 500, 0, 500},
        {"every input",
         {{1012, 1},
          {1184, 2},
          {1185, 3},
          {1362, 4},
          {1369, 5},
          {1609, 10},
          {1819, 20},
          {1628, 7},
          {1820, 8}},
         15,
         45,
         15,
         30},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Codes of the case before would otherwise still be stored and enter the sums.
        sql("delete from TablaCodigo");
        pon(1608, 777777);  // a stale total never enters 1610
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        CalcRec22Transparencia();
        EXPECT_EQ(cod(1608), c.c1608);
        EXPECT_EQ(cod(1610), c.c1610);
        EXPECT_EQ(cod(1629), c.c1629);
        EXPECT_EQ(cod(1630), c.c1630);
    }
}

// 938, 949 and 1158 add and 950 subtracts: first 0 - 1000 = -1000, with no floor at 0, then 300 +
// 200 + 1500 - 1000 = 1000.
TEST_F(LinesTest, Code1066KeepsANegativeTotal) {
    pon(950, 1000);
    CalcCod1066();
    EXPECT_EQ(cod(1066), -1000);
    pon(938, 300);
    pon(949, 200);
    pon(1158, 1500);
    CalcCod1066();
    EXPECT_EQ(cod(1066), 1000);
}

TEST_F(LinesTest, WithdrawalCodesComeFromTheGridAndItemsOfIncisoThree) {
    QString columnas, marcas;
    QVariantList valores;
    // Column Ck holds k times 10, so a figure points to its columns: the 70 + 90 + 160 of 1593 are
    // C7, C9 and C16. Both rows carry the same figures, so a column taken from both would show up
    // doubled, as 220 instead of 110 in 1592.
    for (int k = 1; k <= 21; ++k) {
        columnas += QString(", C%1").arg(k);
        marcas += ", ?";
        valores << k * 10;
    }
    sql("insert into EDAXX2018 (IDU, TIPO1" + columnas + ") values ('01', 'X'" + marcas + ")", valores);
    sql("insert into EDAXX2018 (IDU, TIPO1" + columnas + ") values ('02', 'DIV'" + marcas + ")", valores);
    sql("insert into EDAXX (IDU, OTRO1, OTRO6) values ('03', 5, 6)");
    struct Case {
        int persona;
        double c1592, c1024, c1593, c1025, c104, c106;
    };
    const Case casos[] = {
        {1, 110, 120, 70 + 90 + 160, 80 + 100 + 170, 10 + 20 + 30 + 40, 11},
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.persona);
        gTributaComoPersona = c.persona;
        CalcCod104y106();
        EXPECT_EQ(cod(1592), c.c1592);
        EXPECT_EQ(cod(1024), c.c1024);
        EXPECT_EQ(cod(1593), c.c1593);
        EXPECT_EQ(cod(1025), c.c1025);
        EXPECT_EQ(cod(104), c.c104);
        EXPECT_EQ(cod(106), c.c106);
    }
    // A person without rows: all six 0.
    gTributaComoPersona = 1;
    sql("delete from EDAXX2018");
    sql("delete from EDAXX");
    CalcCod104y106();
    for (double c : {104, 106, 1024, 1025, 1592, 1593}) EXPECT_EQ(cod(c), 0) << c;
}

TEST_F(LinesTest, TransparentCompanyIncomeAddsOwnIncomeOfTypeSeven) {
    // The amounts differ so that a swapped column shows: PORCREDI goes to 1599, OTRO1 to 1631,
    // OTRO2 to 1597, OTRO3 to 1598 and OTRO8 to 1645. MONCREDI enters none of them.
    sql("insert into EDAXX (IDU, RENTAC, PORCREDI, OTRO1, OTRO2, OTRO3, OTRO8, MONCREDI) values "
        "('66', 1000000, 10, 20, 30, 40, 50, 99999)");
    sql("insert into EDAXX (IDU, RENTAC, OTRO8) values ('RA', 5000000, 5000)");  // another worksheet
    struct Case {
        int tipo;
        double c1630;
        int persona;
        double c1632;
    };
    // Only a positive 1630 of type 7 is added to the RENTAC: 1000000 + 2500000 = 3500000. With -10
    // the income stays at 1000000 instead of falling to 999990.
    const Case casos[] = {
        {7, 2500000, 1, 3500000}, {1, 2500000, 1, 1000000}, {7, -10, 1, 1000000},
        {7, 0, 1, 1000000},       {7, 2500000, 0, 3500000},  // no person test here
    };
    // Box 22 is the transparency regime's.
    gTipoRegimen = 3;
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.c1630 << " " << c.persona);
        gTipoContribuyente = c.tipo;
        gTributaComoPersona = c.persona;
        pon(1630, c.c1630);
        CalcCodigosRP();
        EXPECT_EQ(cod(1632), c.c1632);
        EXPECT_EQ(cod(1599), 10);
        EXPECT_EQ(cod(1631), 20);
        EXPECT_EQ(cod(1597), 30);
        EXPECT_EQ(cod(1598), 40);
        EXPECT_EQ(cod(1645), 50);
    }
    // The worksheet's own amounts, and a row with empty columns.
    sql("insert into EDAXX (IDU, RENTAC) values ('66', NULL)");
    // Each detail adds to one column total, from 10 + 1 = 11 in 1599 to 50 + 5 = 55 in 1645, and
    // the second row must count as 0 without spoiling the sums.
    det("RP_C1NSSDDEVOL", 40, 1);
    det("RP_C1NSCDDEVOL", 40, 2);
    det("RP_C1SSDDEVOL", 40, 3);
    det("RP_C1SCDDEVOL", 40, 4);
    det("RP_PPMDISP", 40, 5);
    CalcCodigosRP();
    EXPECT_EQ(cod(1599), 11);
    EXPECT_EQ(cod(1631), 22);
    EXPECT_EQ(cod(1597), 33);
    EXPECT_EQ(cod(1598), 44);
    EXPECT_EQ(cod(1645), 55);
    // No rows and no details: six zeros.
    sql("delete from EDAXX");
    for (const char* d : {"RP_C1NSSDDEVOL", "RP_C1NSCDDEVOL", "RP_C1SSDDEVOL", "RP_C1SCDDEVOL", "RP_PPMDISP"})
        det(d, 40, 0);
    // 1630 still holds 2500000 and the regime is still 3, so type 7 would add it and 1632 would
    // not be 0.
    gTipoContribuyente = 1;
    CalcCodigosRP();
    for (double c : {1632, 1597, 1598, 1599, 1631, 1645}) EXPECT_EQ(cod(c), 0) << c;
}

// A box 22 kept from the transparency regime is no own income under another regime.
TEST_F(LinesTest, Box22OfAnotherRegimeAddsNoOwnIncome) {
    sql("insert into EDAXX (IDU, RENTAC) values ('66', 1000000)");
    gTipoContribuyente = 7;
    gTributaComoPersona = 1;
    pon(1630, 2500000);
    // Regime 3 comes first, so the next one must bring 1632 back from 3500000 to 1000000.
    for (const int regimen : {3, 0, 1, 2, 7}) {
        SCOPED_TRACE(regimen);
        gTipoRegimen = regimen;
        CalcCodigosRP();
        EXPECT_EQ(cod(1632), regimen == 3 ? 3500000 : 1000000);
        EXPECT_EQ(cod(1630), 2500000) << "kept";
    }
}
