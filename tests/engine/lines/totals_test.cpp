// Total income (158) and capital losses (169); the tax and credit line totals.
#include "LinesFixture.h"
#include "engine/RentaTotal.h"
#include "engine/TotalesLineas.h"
#include "platform/forms/Services.h"

using linestest::LinesTest;

TEST_F(LinesTest, CapitalLossesAreTheSmallerOfLossesAndGains) {
    // The only gain the capital-income totals give here is code 105.
    struct Case {
        const char* nombre;
        double c105, campo029, venta, c169;
    };
    // Losses are campo029 plus a net sales loss taken as positive, 1,000 + 500 = 1,500; a net gain
    // adds nothing. The smaller of losses and gains is stored without its sign, so gains of -400
    // are the smaller and give 400.
    const Case casos[] = {
        {"losses over gains: the gains", 300, 1000, 0, 300},
        {"gains over losses: the losses", 3000, 1000, 0, 1000},
        {"a net sales loss counts positive", 3000, 1000, -500, 1500},
        {"a net sales gain adds nothing", 3000, 1000, 500, 1000},
        {"negative gains: stored positive", -400, 1000, 0, 400},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from ENAJENACIONES");
        // A venta of 0 means no row at all. The kind is 4, which the sales summary ignores but
        // this code counts.
        if (c.venta != 0)
            sql("insert into ENAJENACIONES (LINEA, TENAJ, VMMVALOR) values (9, 4, ?)", {c.venta});
        pon(105, c.c105);
        det("campo029", 4, c.campo029);
        CalcCod169();
        EXPECT_EQ(cod(169), c.c169);
    }
}

TEST_F(LinesTest, CapitalLossesTakeTheFirstInvestmentAccountOnlyWhenMarked) {
    // Gains far above the losses, so that the smaller-of rule never cuts the figures below.
    pon(105, 1000000);
    // The four details are 1, 2, 4 and 8: any one left out or counted twice would change the 15.
    det("campo025", 4, 1);
    det("campo035", 4, 2);
    det("Negat_1", 4, 4);
    det("campo033", 4, 8);
    sql("insert into EDA63 (NUMITEM, R_NEG) values ('002', 5000)");
    // Inserted second on purpose: the account is picked by its number, not by the order of
    // insertion. Its 100.6 enters as 101, and the 5,000 of account 002 never does.
    sql("insert into EDA63 (NUMITEM, R_NEG) values ('001', 100.6)");
    CalcCod169();
    EXPECT_EQ(cod(169), 15) << "NUMAP19 not N";
    det("NUMAP19", 26, QStringLiteral("N"));
    CalcCod169();
    EXPECT_EQ(cod(169), 15 + 101);
    // A null negative result counts as 0.
    sql("update EDA63 set R_NEG = NULL");
    CalcCod169();
    EXPECT_EQ(cod(169), 15);
}

TEST_F(LinesTest, TotalIncomeIsFlooredAndAZeroTotalClearsTheRebates) {
    for (double c : {765, 740, 750}) pon(c, 10);
    // The codes to set, the total they must give, and the value that each of 765, 740 and 750 must
    // hold afterwards: 10 if kept, 0 if cleared.
    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> codigos;
        double c158;
        double rebajas;
    };
    // In the first case each code is a different power of two, so the sum 65,535 is reached only
    // if all sixteen enter once. In the third, 1,000 - 100 - 200 + 50 = 750: code 9994 adds while
    // 907 and 169 deduct. In the last, 1,000 - 1,500 is floored at 0, and that zero clears the
    // rebates just as having no income does.
    const Case casos[] = {
        {"every income line",
         {{104, 1},
          {105, 2},
          {106, 4},
          {108, 8},
          {110, 16},
          {152, 32},
          {155, 64},
          {161, 128},
          {749, 256},
          {955, 512},
          {959, 1024},
          {1029, 2048},
          {1032, 4096},
          {1104, 8192},
          {1632, 16384},
          {1774, 32768}},
         65535,
         10},
        {"109 never enters", {{109, 5000}}, 0, 0},
        {"deductions and 9994", {{104, 1000}, {907, 100}, {169, 200}, {9994, 50}}, 750, 10},
        {"deductions over income", {{104, 1000}, {907, 1500}}, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        CalcCod158();
        EXPECT_EQ(cod(158), c.c158);
        for (double r : {765, 740, 750}) EXPECT_EQ(cod(r), c.rebajas) << r;
        // Puts back the starting state, since a case sets only its own codes and the one before
        // may have cleared the rebates.
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, 0);
        for (double r : {765, 740, 750}) pon(r, 10);
    }
}

TEST_F(LinesTest, ArtisanFishermenTaxByTierOrCapped) {
    // December UTM 50,000 (its absolute value counts).
    gUtmMensual.fill(-50001);
    struct Case {
        const char* tier;
        double c43;
    };
    // With 1 the tax comes from the tier: half a UTM, one or two. A tier outside 0 to 2 leaves
    // code 43 as it was, hence the 7.
    det("TipImp102", 33, 1);
    for (const Case& c :
         {Case{"0", 25001}, Case{"1", 50001}, Case{"2", 100002}, Case{"3", 7}, Case{"-1", 7}}) {
        SCOPED_TRACE(c.tier);
        pon(43, 7);
        det("ListUTA102", 33, QString::fromLatin1(c.tier));
        CalcCod43();
        EXPECT_EQ(cod(43), c.c43);
    }
    EXPECT_EQ(f.services.beeps(), 0);

    // With 0 the proportional tax applies, capped at two UTM, 100,002. Up to the cap code 43 is
    // not touched; one peso above it, the user is told and both the code and the detail are
    // brought down to the cap.
    det("TipImp102", 33, 0);
    pon(43, 7);
    det("ImpProp102", 33, 100002);  // exactly the cap: silent
    CalcCod43();
    EXPECT_EQ(cod(43), 7);
    EXPECT_TRUE(f.services.messages().empty());
    det("ImpProp102", 33, 100003);
    f.services.expectMessage(platform::vbOK,
                             "El impuesto proporcional no puede ser mayor a $ 100.002\nSe ajustará "
                             "su valor al tope. Por favor revise si es necesario.");
    CalcCod43();
    EXPECT_EQ(f.services.beeps(), 1);
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbExclamation);
    EXPECT_EQ(cod(43), 100002);
    EXPECT_EQ(detTexto("ImpProp102", 33), "100002");
}

TEST_F(LinesTest, ExcessIndebtednessBalance) {
    struct Case {
        double c753, c754, c755;
        bool ok;
    };
    // The balance is 35 % of code 753 less code 754, rounded: 101 gives 35.35 and so 35, 110 gives
    // 38.5 and so 39. With 100 and 36 it would be -1: the function returns false and stores 0.
    const Case casos[] = {
        {100, 35, 0, true}, {100, 36, 0, false}, {101, 0, 35, true}, {103, 0, 36, true}, {110, 0, 39, true},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.c753 << " " << c.c754);
        // Beeps and messages add up in the recorder, so it is emptied for the count to be this
        // case's own.
        f.services.clearRecord();
        pon(753, c.c753);
        pon(754, c.c754);
        // A leftover value, to show that code 755 is written even when the balance is 0 or
        // refused.
        pon(755, 999);
        if (!c.ok)
            f.services.expectMessage(platform::vbOK,
                                     "El Saldo no puede ser negativo en la Línea 46 Cód. 755");
        EXPECT_EQ(CalcCod755(), c.ok);
        EXPECT_EQ(cod(755), c.c755);
        EXPECT_EQ(f.services.beeps(), c.ok ? 0 : 1);
    }
}

TEST_F(LinesTest, LineTotalsAndTheAdditionalTaxZeroing) {
    // Distinct powers of two again, so each total shows which codes it took: 83 and 173 into 612,
    // 198 and 54 into 611.
    pon(83, 1);
    pon(173, 2);
    pon(198, 4);
    pon(54, 8);
    CalcCod612();
    CalcCod611();
    EXPECT_EQ(cod(612), 3);
    EXPECT_EQ(cod(611), 12);
    CalcRebajasReliquidacion();

    struct Case {
        bool adicional, c68;
        double c740, c750, c751, c752, c746;
    };
    // Either flag alone brings all five codes to 0. Without flags 751 is 740 + 750 = 300, and 746
    // is 0 for a different reason: 300 - 500 falls below the floor.
    const Case casos[] = {
        {false, false, 100, 200, 300, 50, 0},
        {true, false, 0, 0, 0, 0, 0},
        {false, true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.adicional << c.c68);
        gImpuestoAdicional = c.adicional;
        gMarcaCodigo68 = c.c68;
        // The inputs are written again for each case because a flagged one sets them to 0.
        pon(740, 100);
        pon(750, 200);
        pon(752, 50);
        pon(170, 1000);               // the credit under its cap (10 % of 170)
        det("DETL43L8RA", 17, -500);  // lowers 746, never below 0
        det("S_CREDIPE", 40, 300);
        CalcCod751();
        CalcCod752();
        CalcCod746();
        EXPECT_EQ(cod(740), c.c740);
        EXPECT_EQ(cod(750), c.c750);
        EXPECT_EQ(cod(751), c.c751);
        EXPECT_EQ(cod(752), c.c752);
        EXPECT_EQ(cod(746), c.c746);
    }
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    // With no flags and a smaller reduction 746 does come out positive, 300 - 100 = 200, which the
    // loop above never shows.
    det("DETL43L8RA", 17, -100);
    CalcCod746();
    EXPECT_EQ(cod(746), 200);
}

TEST_F(LinesTest, AFailingSalesSumEndsThePass) {
    sql("drop table ENAJENACIONES");
    // The error text is not fixed in advance here, so whatever message the pass shows is answered
    // with OK.
    f.services.answerAllMessages(platform::vbOK);
    QStringList pasos;
    // The observer is given the name of each step, so the last name in the list is the step where
    // the pass stopped.
    engine::setObservadorPasos([&](const QString& p) { pasos << p; });
    EXPECT_FALSE(RecalculoF22(true, false));
    EXPECT_EQ(pasos.last(), "CalcCod169");
    ASSERT_FALSE(f.services.messages().empty());
    EXPECT_EQ(f.services.messages().back().icon(), platform::vbCritical);
    EXPECT_TRUE(f.services.messages().back().text.contains("ENAJENACIONES"));
}
