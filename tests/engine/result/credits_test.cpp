// The credits against the global complementary tax, the balance 304 and code 31.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/CreditosIGC.h"
#include "engine/ReglasDeclaracion.h"
#include "engine/ReglasValidacion.h"
#include "platform/forms/Services.h"

using resulttest::ResultTest;

TEST_F(ResultTest, ForestryCreditAtTheAverageRateOfTheIncome) {
    struct Case {
        const char* nombre;
        const char *retiro, *dividendo;
        double c104, c161, c157;
        bool marca68;
        double c135;
    };
    // T = 3,000,000; 300,000 / 3,000,000 = 0.1; 0.1 x 1,500,000 / 2 = 75,000.
    const Case casos[] = {
        {"average rate", "1000000", "500000", 2000000, 1000000, 300000, false, 75000},
        {"negative detail counts whole", "-1000000", "500000", 2000000, 1000000, 300000, false, 75000},
        {"no income", "1000000", "500000", 0, 0, 300000, false, 0},
        {"code 68", "1000000", "500000", 2000000, 1000000, 300000, true, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("Retiro24", 31, c.retiro);
        det("Divide24", 31, c.dividendo);
        codigos({{104, c.c104}, {161, c.c161}, {157, c.c157}});
        banderas(c.marca68, false);
        CalcCod135();
        EXPECT_EQ(cod(135), c.c135);
    }
}

TEST_F(ResultTest, ProportionalCreditNeedsTaxBaseAndOtherIncomeThanWages) {
    struct Case {
        const char* nombre;
        double c606, c1105, c157, c170, c104, c161;
        double c136;
    };
    // 300,000 / 3,000,000 = 0.1 of the exempt income 1,000,000.
    const Case casos[] = {
        {"exempt income", 600000, 400000, 300000, 3000000, 3000000, 0, 100000},
        {"no tax", 600000, 400000, 0, 3000000, 3000000, 0, 0},
        {"no base", 600000, 400000, 300000, 0, 3000000, 0, 0},
        {"wages only", 600000, 400000, 300000, 3000000, 0, 3000000, 0},
        {"wages and other income", 600000, 400000, 300000, 3000000, 1, 3000000, 100000},
        {"negative exempt income", -600000, 0, 300000, 3000000, 3000000, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{606, c.c606}, {1105, c.c1105}, {157, c.c157}, {170, c.c170}, {104, c.c104}, {161, c.c161}});
        CalcCod136();
        EXPECT_EQ(cod(136), c.c136);
    }
}

TEST_F(ResultTest, TypedAndWithheldCreditsUnderTheFlags) {
    det("RSIMPACT09", 28, "123456");
    // Under their cap (10 % of 170 = 100,000).
    codigos({{607, 5000}, {609, 6000}, {170, 1000000}});
    CalcCod162();
    CalcCod607();
    EXPECT_EQ(cod(162), 123456);
    EXPECT_EQ(cod(607), 5000) << "typed, kept";
    EXPECT_EQ(cod(609), 6000);
    banderas(false, true);
    CalcCod162();
    CalcCod607();
    EXPECT_EQ(cod(162), 0);
    EXPECT_EQ(cod(607), 0);
    EXPECT_EQ(cod(609), 0);
}

TEST_F(ResultTest, RefundableIdpcCreditOnlyForAPerson) {
    for (int persona : {0, 1}) {
        SCOPED_TRACE(persona);
        pon(610, 999);
        gTributaComoPersona = persona;
        CalcCod610();
        EXPECT_EQ(cod(610), 0);  // the credit computation answers 0 for an empty return
    }
}

TEST_F(ResultTest, BalanceIsTheTaxAndDebitsLessTheCredits) {
    struct Case {
        const char* nombre;
        bool marca68, adicional;
        double c106, c157, credito;
        double c910, c913, c304;
    };
    // Debits 157 + 1017 (10,000) + 910; credits 135 (20,000) + 1636 (10,000) + 174 of the case.
    const Case casos[] = {
        {"tax to pay", false, false, 1000005, 500000, 100000, 100001, 0,
         500000 + 10000 + 100001 - 100000 - 30000},
        {"credits above the debits", false, false, 0, 100000, 200000, 0, 0, 100000 + 10000 - 200000 - 30000},
        {"additional tax", false, true, 1000000, 500000, 0, 0, 100000, 500000 + 10000 - 30000},
        {"code 68", true, false, 1000000, 500000, 0, 0, 0, 500000 + 10000 - 30000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{106, c.c106}, {157, c.c157}, {1017, 10000}, {135, 20000}, {1636, 10000}, {174, c.credito}});
        banderas(c.marca68, c.adicional);
        const double c31Anterior = cod(31);
        CalcCod304();
        CalcCod31();
        EXPECT_EQ(cod(910), c.c910);
        EXPECT_EQ(cod(913), c.c913);
        EXPECT_EQ(cod(304), c.c304) << "never floored nor zeroed by the flags";
        const double esperado31 = c.c304 > 0 && !c.marca68 && !c.adicional ? c.c304 : 0;
        EXPECT_EQ(cod(31), esperado31);
        EXPECT_EQ(cod(305), c31Anterior) << "the result reads 31 as stored before";
        banderas(false, false);
    }
}

// The education credit of the children reduces only the tax it is set against (the global tax, or the
// sole tax on wages, as the filing check counts them): a return without such tax claims none and
// keeps its refund, and the two checks of line 38 hold on every return the pass computes. One child
// gives 4.4 UF = 132,000 (66,000 in common use); 10 UTA = 6,000,000; 792 UF = 23,760,000.
TEST_F(ResultTest, EducationCreditIsSetAgainstTheTaxItReduces) {
    struct Case {
        const char* nombre;
        double honorarios, retenido;    // the fees certificate (gross, withheld)
        double sueldo, impuestoSueldo;  // one wage certificate
        double usoComun;
        double c957;  // an income the check of 792 UF counts (through 109) and the children's credit not
        double c157, c895;
        double devolucion;  // code 87
    };
    const Case casos[] = {
        // 110 = 700,000: no global tax, no sole tax: the credit has nothing to reduce.
        {"fees without tax", 1000000, 115000, 0, 0, 0, 0, 0, 0, 115000},
        // 170 = 8,400,000 = 14 UTA: (14 x 4 % - 0.54) x 600,000 = 12,000.
        {"a tax below the credit", 12000000, 0, 0, 0, 0, 0, 12000, 12000, 0},
        // 170 = 14,000,000: (23.333 x 4 % - 0.54) x 600,000 = 236,000, more than the credit.
        {"a tax above the credit", 20000000, 0, 0, 0, 0, 0, 236000, 132000, 0},
        {"common use, half the credit", 20000000, 0, 0, 0, 1, 0, 236000, 66000, 0},
        // Wages of 5,000,000 (at most 10 UTA): the global tax does not count, the sole tax withheld does
        // (and is given back).
        {"the sole tax on wages", 0, 0, 5000000, 40000, 0, 0, 0, 40000, 40000},
        // 110 = 14,000,000 is within 792 UF for the children's credit, but with 957 = 10,000,000 the
        // income the filing check compares with 792 UF is 24,000,000: no credit.
        {"the check's income above 792 UF", 20000000, 0, 0, 0, 0, 10000000, 236000, 0, 0},
    };
    gTopeQuinceUta = 15 * gValorUta;
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* tabla : {"EDA11", "EDA15", "EDAGASEDU"})
            sql(QStringLiteral("delete from %1").arg(tabla));
        if (c.honorarios != 0) {
            sql(QStringLiteral("insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) "
                               "values ('EMP5', '1', '001', 'H', ?, ?)"),
                {c.honorarios, c.retenido});
        }
        if (c.sueldo != 0)
            sql(QStringLiteral(
                    "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) "
                    "values ('EMP7', '001', '000001', 'H', ?, ?)"),
                {c.sueldo, c.impuestoSueldo});
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, ?)"), {c.usoComun});
        pon(957, c.c957);
        ASSERT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(cod(157), c.c157);
        EXPECT_EQ(cod(895), c.c895);
        EXPECT_EQ(cod(87), c.devolucion);
        f.services.clearRecord();
        EXPECT_TRUE(val_CredEducacion()) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(val_E39()) << f.services.messageTexts().join(" | ").toStdString();
        // A second pass finds the credit where the first left it.
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(895), c.c895);
    }
}
