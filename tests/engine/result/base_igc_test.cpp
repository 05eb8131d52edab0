// The deductions, the taxable base 170 and the global complementary tax 157.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/BaseImponibleIGC.h"
#include "parameters/ImpuestoGlobal.h"

using resulttest::ResultTest;

// The cap is code 104 plus the smaller of 1029 and TOPEMAXPREV, itself held under the UF ceiling,
// and 111 is the sum of the three contribution details limited to that cap. Above the cap,
// 1,000,000 + 300,000 = 1,300,000 while the details add up to 900,000 + 400,000 + 100,000 =
// 1,400,000, so 111 stays at 1,300,000. With no income the cap is 0 and the 500,000 contributed
// gives no deduction.
TEST_F(ResultTest, ContributionsAreCappedByPartnersIncomeAndTheUfCeiling) {
    struct Case {
        const char* nombre;
        double c104, c1029, topeMaxPrev, afp, isa, inp, ufDiciembre;
        double tope, c111;
    };
    // 979.2 UF of 30,000 = 29,376,000; / 0.73 = 40,241,095.89 -> 40,241,096.
    const Case casos[] = {
        {"below the cap", 1000000, 500000, 300000, 600000, 300000, 100000, 30000, 1300000, 1000000},
        {"at the cap", 1000000, 500000, 300000, 800000, 400000, 100000, 30000, 1300000, 1300000},
        {"above the cap", 1000000, 500000, 300000, 900000, 400000, 100000, 30000, 1300000, 1300000},
        {"1029 below TOPEMAXPREV", 1000000, 200000, 300000, 2000000, 0, 0, 30000, 1200000, 1200000},
        {"UF ceiling", 100000000, 0, 0, 50000000, 0, 0, 30000, 40241096, 40241096},
        {"nothing", 0, 0, 0, 500000, 0, 0, 30000, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{104, c.c104}, {1029, c.c1029}});
        det("TOPEMAXPREV", 25, QString::number(c.topeMaxPrev, 'f', 0));
        det("TotAFP15", 25, QString::number(c.afp, 'f', 0));
        det("TotIsa15", 25, QString::number(c.isa, 'f', 0));
        det("TotINP15", 25, QString::number(c.inp, 'f', 0));
        gUfMensual[11] = c.ufDiciembre;
        EXPECT_EQ(CalcTopeCotizaciones(), c.tope);
        CalcCod111();
        EXPECT_EQ(cod(111), c.c111);
    }
}

// Code 822 is the smallest of 20 % of INVCUOTAS, 20 % of 104 less 111 and 765, and 50 UTA, with a
// floor of 0. In the second case (5,000,000 - 1,000,000) x 20 % = 800,000 is below the 2,000,000
// that the investment would allow. In the last one 20 % of the investment is 40,000,000, so the 50
// UTA decide.
TEST_F(ResultTest, FundQuotaRebateIsTheSmallestOfItsThreeLimits) {
    struct Case {
        const char* nombre;
        double inversion, c104, c111, c765;
        double c822;
    };
    // 50 UTA of 600,000 = 30,000,000.
    const Case casos[] = {
        {"20 % of the investment", 1000000, 10000000, 0, 0, 200000},
        {"20 % of the net income", 10000000, 5000000, 1000000, 0, 800000},
        {"no investment", 0, 10000000, 0, 0, 0},
        {"deductions reach the income", 1000000, 2000000, 1500000, 500000, 0},
        {"deductions above the income", 1000000, 2000000, 1500000, 900000, 0},
        {"never above 50 UTA", 200000000, 500000000, 0, 0, 30000000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{104, c.c104}, {111, c.c111}, {765, c.c765}});
        det("INVCUOTAS", 29, QString::number(c.inversion, 'f', 0));
        CalcCod822();
        EXPECT_EQ(cod(822), c.c822);
        // 766 is 765 plus 822, so it has to run after CalcCod822 or it would add the rebate of the
        // previous case.
        CalcCod766();
        EXPECT_EQ(cod(766), c.c765 + c.c822);
    }
}

TEST_F(ResultTest, TaxableBaseIsNeverNegative) {
    struct Case {
        double c158, c111, c751, c766, c170;
    };
    // The deductions in turn leave a positive base, use up the income exactly, and exceed it by 1,
    // which must give 0 and not -1.
    for (const Case& c : {Case{10000000, 1000000, 500000, 300000, 8200000},
                          Case{1000000, 600000, 400000, 0, 0}, Case{1000000, 600000, 400000, 1, 0}}) {
        SCOPED_TRACE(c.c158 - c.c111 - c.c751 - c.c766);
        codigos({{158, c.c158}, {111, c.c111}, {751, c.c751}, {766, c.c766}});
        CalcBaseIGC();
        EXPECT_EQ(cod(170), c.c170);
    }
}

// With wages (161) or capital income (152) and no other income code, 157 is the tax on 170 less
// (152 + 749 - 169). Any other income, or neither of those two, brings back the tax on the whole
// of 170, and a taxpayer not taxed as a person gets 0.
TEST_F(ResultTest, GlobalTaxTakesTheWageOnlyBaseWithoutOtherIncome) {
    const double sobre170 = ImpuestoGlobalComplementario(30000000, 600000);
    // 30,000,000 - (2,000,000 + 500,000 - 100,000) = 27,600,000.
    const double soloSueldos = ImpuestoGlobalComplementario(27600000, 600000);
    // The two expected taxes must differ from each other and the wage-only one from 0, or the
    // table could not tell which base was used.
    ASSERT_GT(soloSueldos, 0);
    ASSERT_NE(sobre170, soloSueldos);
    struct Case {
        const char* nombre;
        double c161, c152, ingreso;  // ingreso: one of the thirteen income codes (1104)
        int persona;
        double c157;
    };
    const Case casos[] = {
        {"wages only", 30000000, 2000000, 0, 1, soloSueldos},
        {"capital income only", 0, 2000000, 0, 1, soloSueldos},
        {"wages and other income", 30000000, 2000000, 1, 1, sobre170},
        {"no wages nor capital income", 0, 0, 0, 1, sobre170},
        {"not taxed as a person", 30000000, 2000000, 1, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos(
            {{170, 30000000}, {161, c.c161}, {152, c.c152}, {749, 500000}, {169, 100000}, {1104, c.ingreso}});
        gTributaComoPersona = c.persona;
        CalcImpuestoIGC();
        EXPECT_EQ(cod(157), c.c157);
    }
}

// The calls follow the order of dependence: 111 and 822 feed later lines, 766 feeds the base 170,
// and 170 feeds the tax 157.
TEST_F(ResultTest, EmptyStoreGivesNoDeductionsBaseOrTax) {
    CalcCod111();
    CalcCod822();
    CalcCod766();
    CalcBaseIGC();
    CalcImpuestoIGC();
    for (double c : {111, 822, 766, 170, 157}) EXPECT_EQ(cod(c), 0) << c;
}

TEST_F(ResultTest, CodeSixtyEightOrAdditionalTaxEmptyTheBaseLines) {
    struct Case {
        bool marca68, adicional;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.marca68 ? "code 68" : "additional tax");
        // The inputs would give amounts if no flag were set, for example 20 % of 1,000,000 =
        // 200,000 in 822, and the results start at 7, so a 0 shows that the line was emptied
        // rather than left alone.
        codigos({{104, 50000000},
                 {158, 50000000},
                 {765, 100000},
                 {111, 7},
                 {822, 7},
                 {766, 7},
                 {170, 7},
                 {157, 7}});
        det("TotAFP15", 25, "1000000");
        det("INVCUOTAS", 29, "1000000");
        banderas(c.marca68, c.adicional);
        CalcCod111();
        CalcCod822();
        CalcCod766();
        CalcBaseIGC();
        CalcImpuestoIGC();
        for (double cd : {111, 822, 766, 170, 157}) EXPECT_EQ(cod(cd), 0) << cd;
        banderas(false, false);
    }
}
