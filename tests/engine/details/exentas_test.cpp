// The exempt-income items, the pieces of the proportional-credit base and the REAFEC / RETEXE sums on
// small fixtures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DetailsFixture.h"
#include "DetallesFixture.h"
#include "engine/CreditoProporcional.h"
#include "engine/FuncionesF22.h"
#include "engine/RecalculoF22.h"
#include "engine/RentasExentas.h"
#include "engine/SumasREAFEC.h"
#include "support/NamedResults.h"

using detalles2::DetallesTest;
using testsupport::expectNamedFields;

namespace {

// The outputs start at -1, which no test here expects from an item, so an output the calculation
// leaves unwritten shows up as -1 and is not mistaken for a computed 0.
struct Seis {
    double r[6] = {-1, -1, -1, -1, -1, -1};
};

// Runs one item through the positional function, which hands its six results back through its
// arguments. Each call starts from a new Seis, so nothing from an earlier item can carry over into
// the next check.
Seis exentas(const QString& item) {
    Seis s;
    CalculaRentasExentas(item, s.r[0], s.r[1], s.r[2], s.r[3], s.r[4], s.r[5]);
    return s;
}

// Items are matched by their exact text, so these constants must keep every character. The two
// blanks after "Retiro" in kCav are part of the name: the same text with one blank gives 0.
const QString kApv = QStringLiteral("07 Retiro APV, Art 42 bis inc 2º LIR");
const QString kCav = QStringLiteral("07 Retiro  CAV (cta 2)");

}  // namespace

// The EDA42 rows give the savings items something to find: '42' holds 100 for the CAV item and
// '43' holds 200 for the APV item. A zero for any other name therefore comes from the name and not
// from empty tables.
TEST_F(DetallesTest, UnnamedItemsAndNearMissesGiveSixZeros) {
    eda42("42", 100, 0);
    eda42("43", 200, 0);
    struct Case {
        QString item;
        double r1;
    };
    // The near misses differ from real rows by a blank, by case or by the lack of an exempt
    // amount. The last two cases are the controls, whose amounts of 100 and 200 prove that the
    // fixture is being read.
    const Case casos[] = {
        {"Otra cosa", 0},
        {"01 Retiros", 0},
        {"07 Retiro CAV (cta 2)", 0},  // one blank: not the worksheet's row
        {"07 retiro  cav (cta 2)", 0},
        {"07 Enaj. de Acc y/o DS", 0},
        {"02 Dividendos EX", 0},
        {kCav, 100},
        {kApv, 200},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.item.toStdString());
        const Seis s = exentas(c.item);
        EXPECT_EQ(s.r[0], c.r1);
        // The other five outputs must be written as 0 for every item, known or not, since one left
        // alone would still hold -1.
        for (int i = 1; i < 6; ++i) EXPECT_EQ(s.r[i], 0) << i;
    }
}

// The withdrawal of 1,000,000 lies under the limit of 30 UTM, which is 1,500,000 here. It is
// exempt in full until there is business income, and then nothing of it is.
TEST_F(DetallesTest, SavingsWithdrawalsAreExemptUnderThirtyUtmWithoutBusinessIncome) {
    eda42("43", 1000000, 0);
    EXPECT_EQ(exentas(kApv).r[0], 1000000);
    gImpuestoAdicional = true;  // only the business-income test applies here
    EXPECT_EQ(exentas(kApv).r[0], 1000000);
    // The flag goes back to false so that business income is the only thing that differs in the
    // last check. That income is added last because nothing in this test takes it away again.
    gImpuestoAdicional = false;
    conRentasEmpresa();
    EXPECT_EQ(exentas(kApv).r[0], 0);
}

// The limit is tested on the positive amount less the negative one, but the exempt result is the
// positive amount itself. In the third case 1,600,000 - 100,000 = 1,500,000 is within the limit
// and the result is 1,600,000.
TEST_F(DetallesTest, MutualFundsKeepTheirCreditOnlyWithinTheLimit) {
    struct Case {
        double positivo34;
        double negativo34;
        double r1, r3;
    };
    const Case casos[] = {
        {1500000, 0, 1500000, 5000},       // exactly at 30 UTM: within
        {1600000, 0, 0, 0},                // above: neither amount nor credit
        {1600000, 100000, 1600000, 5000},  // the net amount is what is tested
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.positivo34);
        // The cases share one table, so the rows of the case before must go or the amounts would
        // add up across cases.
        sql("delete from EDAFONDO");
        sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', ?, ?, 5000)",
            {c.positivo34, c.negativo34});
        sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('12', NULL, NULL, 99)");
        const Seis s = exentas("07 Fondos Mutuos");
        EXPECT_EQ(s.r[0], c.r1);
        EXPECT_EQ(s.r[2], c.r3);
    }
}

TEST_F(DetallesTest, MutualFundsAddTheFirstInvestmentCertificateWhenAsked) {
    sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT) values ('12', 1000, 0)");
    // Row '002' goes in before '001', so a lookup that took the first row inserted would add 7777.
    // The certificate must be chosen by its NUMITEM.
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('002', 7777, 0)");
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 500.5, 100)");
    EXPECT_EQ(exentas("07 Fondos Mutuos").r[0], 1000);
    det("NUMAP19", 26, "N");
    EXPECT_EQ(exentas("07 Fondos Mutuos").r[0], 1000 + 501);
}

// The two rows add up to 5,000,000 + 1,000,000 + 6,000,000 = 12,000,000, with the Null MES04
// counting as 0. Option 2 lets the whole sum through, while option 1 holds it at 10,000,000.
TEST_F(DetallesTest, FreeDisposalSurplusIsCappedByTheWorksheetOption) {
    EXPECT_EQ(exentas(QStringLiteral("07 Excedente Libre Disposición")).r[0], 0);  // no row
    struct Case {
        double opcion;
        double r1;
    };
    for (const Case& c : {Case{1, 10000000}, Case{2, 12000000}}) {
        SCOPED_TRACE(c.opcion);
        sql("delete from EDA00");
        // This row keeps option 2 in both cases, so the change in the result comes from the option
        // of the second row alone.
        sql("insert into EDA00 (TIVALMES, MES03, MES04, MES06) values ('REXE07', 5000000, 1000000, 2)");
        sql("insert into EDA00 (TIVALMES, MES03, MES04, MES06) values ('REXE07', 6000000, NULL, ?)",
            {c.opcion});
        EXPECT_EQ(exentas(QStringLiteral("07 Excedente Libre Disposición")).r[0], c.r1);
    }
}

// The columns hold different small values, so a sum that picks a wrong column gives a different
// figure. The credits come to C7 + C8 + C12 + C17 = 20 and those with refund to C8 + C10 + C12 +
// C17 = 22.
TEST_F(DetallesTest, DividendItemsAndDepositsReadTheFundBenefitRows) {
    fila2018("02", "FM", {{1, 500000}, {5, 11}, {6, 22}, {7, 3}, {8, 4}, {10, 5}, {12, 6}, {17, 7}});
    const Seis s = exentas("07 Ben. Fdos Ley 20.712");
    EXPECT_EQ(s.r[0], 33);             // selector 2: C5 + C6
    EXPECT_EQ(s.r[1], 3 + 4 + 6 + 7);  // selector 1
    EXPECT_EQ(s.r[2], 4 + 5 + 6 + 7);  // selector 3
    EXPECT_EQ(s.r[3], 3);              // selector 4
    EXPECT_EQ(s.r[4], 0);
    EXPECT_EQ(s.r[5], 0);  // selector 5: C21

    // Deposits: the fund amounts count in the 20 UTM test but never in the result.
    sql("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', 600000, 100000)");
    EXPECT_EQ(exentas(QStringLiteral("07 Depósitos y Otros C.Mob.")).r[0],
              0);  // 500,000 + 500,000 + ... > 20 UTM
    // The net deposit falls from 500,000 to 400,000. With the funds' 500,000 + 33 the test now
    // sees 900,033, which is under 1,000,000, and the item returns the deposit's positive amount
    // of 600,000, neither netted nor joined by the funds.
    sql("update EDA26 set NETNEGAT = 200000");
    EXPECT_EQ(exentas(QStringLiteral("07 Depósitos y Otros C.Mob.")).r[0], 600000);
}

// In these rows C1 feeds the taxed outputs and C5 the exempt ones. The outputs come in pairs,
// exempt before taxed, for withdrawals, dividends and fund benefits in that order.
TEST_F(DetallesTest, ExemptWithdrawalsAndDividendsDependOnTheTwentyUtmTest) {
    fila2018("01", "", {{1, 100}, {5, 7}});
    fila2018("02", "DIV", {{1, 300}, {5, 30}});
    fila2018("02", "FM", {{1, 400}, {5, 40}});
    double b[6] = {-1, -1, -1, -1, -1, -1};
    CargaRetirosDividendosExentos(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{7, 100, 30, 300, 40, 400}));

    // The second DIV row brings the dividends to 1,000,300, past the limit of 1,000,000. Exempt
    // withdrawals and both dividend outputs become 0, the taxed withdrawals keep their 100, and
    // the two fund outputs are not written at all, so a caller must set them beforehand.
    fila2018("02", "DIV", {{1, 1000000}}, "002");  // dividends now above 20 UTM
    // Back to -1, or the 40 and 400 left by the first call would hide that the second one does not
    // touch the fund outputs.
    for (double& x : b) x = -1;
    CargaRetirosDividendosExentos(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{0, 100, 0, 0, -1, -1}));

    double r[7] = {-1, -1, -1, -1, -1, -1, -1};
    CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    // Over the limit this piece is exactly 0: neither the 100 of taxed withdrawals nor the
    // untouched fund outputs may find their way into the base.
    EXPECT_EQ(r[1], 0);
}

// The second piece starts as everything exempt plus the taxed dividends and funds: 7 + 30 + 40 +
// 300 + 400 = 777. A value in code 105 takes the dividends' 300 out, giving 477, and one in
// TotalCapMobi takes the funds' 400 out, giving 377.
TEST_F(DetallesTest, ProportionalBaseLeavesOutTaxedDividendsAndFunds) {
    fila2018("01", "", {{5, 7}});
    fila2018("02", "DIV", {{1, 300}, {5, 30}});
    fila2018("02", "FM", {{1, 400}, {5, 40}});
    pon(152, 1234);
    struct Case {
        double c105, capMobi, r2;
    };
    const Case casos[] = {
        {0, 0, 7 + 30 + 40 + 300 + 400}, {1, 0, 7 + 30 + 40 + 400}, {0, 1, 7 + 30 + 40 + 300}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.r2);
        // Both switches are written in every case, so the 1 set by the case before is cleared.
        pon(105, c.c105);
        det("TotalCapMobi", 4, c.capMobi);
        double r[7] = {-1, -1, -1, -1, -1, -1, -1};
        CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
        EXPECT_EQ(r[0], 1234);
        EXPECT_EQ(r[1], c.r2);
    }
}

// Each instrument has a positive and a negative detail, and only the negative one may enter the
// base. An instrument marked as taxed is skipped, which leaves its argument as the caller passed
// it.
TEST_F(DetallesTest, ProportionalBaseTakesNegativePiecesOfExemptInstrumentsOnly) {
    det("NUMAP19", 26, "N");
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 1000, 400)");
    det("campo034", 4, 10);
    det("campo035", 4, -250);
    det("posit_1", 4, 5);
    det("Negat_1", 4, -60);
    det("campo032", 4, 5);
    det("campo033", 4, -70);
    det("TotalAPV", 4, 1);  // APV taxed: its piece stays as passed
    // The starting values all differ from the expected results except the sixth, which must come
    // back as -6. The last argument is an input as well: the caller passes in the capital gains'
    // result and gets it back limited to a loss.
    double r[7] = {-1, -1, -3, -4, -5, -6, 5000};
    CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    EXPECT_EQ(r[2], -250);
    // The fund piece is the certificate's positive amount of 1000, without its negative 400 taken
    // off.
    EXPECT_EQ(r[3], 1000);
    EXPECT_EQ(r[4], -60);
    EXPECT_EQ(r[5], -6);
    EXPECT_EQ(r[6], 0);  // a positive lower value is no lower value

    r[6] = -5000;
    CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    EXPECT_EQ(r[6], -5000);
    // With the capital gains marked as taxed the last argument is left alone, so even a positive
    // 5000 comes back unchanged, where it became 0 before.
    det("TotalGananciaCap", 4, 1);
    r[6] = 5000;
    CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    EXPECT_EQ(r[6], 5000);
}

// The three functions treat their arguments differently: some outputs are added to, some are
// overwritten and some are never touched. Starting values other than 0 tell these apart, and
// callers that want plain sums must start from 0.
TEST_F(DetallesTest, ReafecSumsAddToThePassedValues) {
    fila2018("02", "DIV", {{1, 1}, {5, 2}});
    fila2018("02", "FM", {{1, 10}, {5, 20}});
    const double g959 = TraerIdDetalleCodigo("959");
    det("TOTAL_CREDSD", g959, 900);
    det("TOTAL_IPE", g959, 800);
    det("DETLINEA6", TraerIdDetalleCodigo("110"), 700);

    // No 'REAFEC' row: the adds keep what is passed; TOTAL_CREDSD enters without EDA06 rows.
    double s[7] = {10, -2, -3, -4, -5, -6, -7};
    SumaRentasREAFEC(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    EXPECT_EQ(std::vector<double>(s, s + 7),
              (std::vector<double>{10, -2, 1, 2, 20, 10, 10 + 1 + 2 + 10 + 20}));
    double c[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CalculaTotalCredSD(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    EXPECT_EQ(std::vector<double>(c, c + 10), (std::vector<double>{1, 2, 3, 4, 905, 6, 7, 8, 9, 10}));
    double i[12] = {1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -1};
    CalculaTotalIPE(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11]);
    EXPECT_EQ(i[0], 1);
    EXPECT_EQ(i[7], 700);
    EXPECT_EQ(i[11], 800);

    // An upper-case, a lower-case, a 'RETEXE' row and partnerships with a Null credit.
    sql("insert into EDA00 (TIVALMES, OTRO00, OTRO01, CREDSINDEV) values ('REAFEC', 100, 1000, NULL)");
    sql("insert into EDA00 (TIVALMES, OTRO00, OTRO01, CREDSINDEV) values ('reafec', 200, 2000, 20)");
    sql("insert into EDA00 (TIVALMES, OTRO00, OTRO01, CREDSINDEV) values ('RETEXE', 300, 3000, 30)");
    sql("insert into EDA06 (IDU, MONCREDI, CREDSINDEV) values ('05', 40, NULL)");
    sql("insert into EDA06 (IDU, MONCREDI, CREDSINDEV) values ('06', 50, 5)");
    SumaRentasREAFEC(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    // Both spellings of 'REAFEC' count here, 1000 + 2000, on top of the 10 still held from the
    // first call. The dividend and fund outputs are overwritten, so their 33 enters the total
    // once, giving 3043.
    EXPECT_EQ(s[0], 10 + 3000);
    EXPECT_EQ(s[6], 3010 + 33);
    // These outputs start at 0 because the function adds to them. Unlike the sum above, the
    // lower-case row's 200 and 20 stay out, so the amount is 100 and the Null credit gives 0. The
    // partnerships come to 900 + 40 = 940, without the 50 of row '06'.
    double c2[10] = {};
    CalculaTotalCredSD(c2[0], c2[1], c2[2], c2[3], c2[4], c2[5], c2[6], c2[7], c2[8], c2[9]);
    EXPECT_EQ(std::vector<double>(c2, c2 + 10), (std::vector<double>{100, 0, 0, 0, 940, 0, 0, 0, 300, 30}));
    CalculaTotalIPE(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11]);
    // The argument still holds 1 from the first call, and the two spellings add 1000 + 2000 to it.
    EXPECT_EQ(i[0], 1 + 3000);
}

// An item's named amounts against the positional ones, for the fund-benefit rows and two instruments.
TEST_F(DetallesTest, NamedExemptIncomeHoldsEachPositionalAmount) {
    // C21 is filled here so that the former art. 21 credit is not 0 and the fund-benefit item has
    // an amount in every field compared.
    fila2018("02", "FM", {{1, 500000}, {5, 11}, {6, 22}, {7, 3}, {8, 4}, {10, 5}, {12, 6}, {17, 7}, {21, 9}});
    sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 1000, 0, 500)");
    eda42("43", 200, 0);
    struct Case {
        QString item;
        int ceros;
    };
    // The number is how many of the five compared fields are expected to be 0. It keeps the
    // comparison from passing on empty results: mutual funds fill the amount and the credit with
    // refund, leaving 3, and the APV item fills the amount only, leaving 4.
    const Case casos[] = {{"07 Ben. Fdos Ley 20.712", 0}, {"07 Fondos Mutuos", 3}, {kApv, 4}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.item.toStdString());
        const engine::RentasExentas r = engine::rentasExentas(c.item);
        const Seis s = exentas(c.item);
        EXPECT_EQ(expectNamedFields({
                      {"exempt", r.exento, s.r[0]},
                      {"credits", r.creditos, s.r[1]},
                      {"credits with refund", r.creditosConDevolucion, s.r[2]},
                      {"credits without refund", r.creditosSinDevolucion, s.r[3]},
                      {"former art. 21 credit", r.creditoTasaArt21, s.r[5]},
                  }),
                  c.ceros);
        // The fifth positional output has no named counterpart, so it is checked on its own to be
        // 0.
        EXPECT_EQ(s.r[4], 0);
    }
}

// The exempt withdrawals and dividends and the proportional base by name, within and over the
// dividends' 20 UTM, against the positional outputs starting at 0.
TEST_F(DetallesTest, NamedProportionalBaseHoldsEachPositionalPiece) {
    fila2018("01", "", {{1, 100}, {5, 7}});
    fila2018("02", "DIV", {{1, 300}, {5, 30}});
    fila2018("02", "FM", {{1, 400}, {5, 40}});
    pon(152, 1234);
    det("NUMAP19", 26, "N");
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 1000, 400)");
    det("campo034", 4, 10);
    det("campo035", 4, -250);
    det("posit_1", 4, 5);
    det("Negat_1", 4, -60);
    det("campo032", 4, 5);
    det("campo033", 4, -70);
    struct Case {
        const char* nombre;
        bool sobreLimite;
        int cerosRetiros, cerosBase;
    };
    // The capital gains' lower value has no source: it stays 0 when nothing is passed in.
    const Case casos[] = {{"within 20 UTM", false, 0, 1}, {"over 20 UTM", true, 5, 2}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.sobreLimite) fila2018("02", "DIV", {{1, 1000000}}, "002");

        const engine::RetirosDividendosExentos e = engine::retirosDividendosExentos();
        // The array has to start at 0: over the limit the function leaves the two fund outputs as
        // passed, and the named fields hold 0 there.
        double b[6] = {};
        CargaRetirosDividendosExentos(b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_EQ(expectNamedFields({
                      {"exempt withdrawals", e.retirosExentos, b[0]},
                      {"taxed withdrawals", e.retirosAfectos, b[1]},
                      {"exempt dividends", e.dividendosExentos, b[2]},
                      {"taxed dividends", e.dividendosAfectos, b[3]},
                      {"exempt fund benefits", e.fondosExentos, b[4]},
                      {"taxed fund benefits", e.fondosAfectos, b[5]},
                  }),
                  c.cerosRetiros);

        const engine::BaseCreditoProporcional p = engine::baseCreditoProporcional();
        double r[7] = {};
        CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
        EXPECT_EQ(expectNamedFields({
                      {"line 9", p.rentasExentas, r[0]},
                      {"withdrawals and dividends", p.retirosDividendosExentos, r[1]},
                      {"negative capital income", p.capitalesNegativos, r[2]},
                      {"fund redemptions", p.menorValorFondosMutuos, r[3]},
                      {"savings account 2", p.rentaNegativaAhorro, r[4]},
                      {"APV withdrawals", p.rentaNegativaApv, r[5]},
                      {"capital gains", p.menorValorGananciaCapital, r[6]},
                  }),
                  c.cerosBase);
    }
}

// The REAFEC, RETEXE and partnership sums by name against the positional outputs starting at 0.
TEST_F(DetallesTest, NamedReafecSumsHoldEachPositionalSum) {
    fila2018("02", "DIV", {{1, 1}, {5, 2}});
    fila2018("02", "FM", {{1, 10}, {5, 20}});
    const double g959 = TraerIdDetalleCodigo("959");
    det("TOTAL_CREDSD", g959, 900);
    det("TOTAL_IPE", g959, 800);
    det("DETLINEA6", TraerIdDetalleCodigo("110"), 700);
    sql("insert into EDA00 (TIVALMES, OTRO00, OTRO01, CREDSINDEV) values ('REAFEC', 100, 1000, 15)");
    sql("insert into EDA00 (TIVALMES, OTRO00, OTRO01, CREDSINDEV) values ('RETEXE', 300, 3000, 30)");
    sql("insert into EDA06 (IDU, MONCREDI, CREDSINDEV) values ('05', 40, 4)");

    const engine::RentasREAFEC r = engine::rentasREAFEC();
    double s[7] = {};
    SumaRentasREAFEC(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
    EXPECT_EQ(expectNamedFields({
                  {"REAFEC", r.reafec, s[0]},
                  {"taxed dividends", r.dividendosAfectos, s[2]},
                  {"exempt dividends", r.dividendosExentos, s[3]},
                  {"exempt fund benefits", r.fondosExentos, s[4]},
                  {"taxed fund benefits", r.fondosAfectos, s[5]},
                  {"total", r.total, s[6]},
              }),
              0);

    const engine::TotalCredSD c = engine::totalCredSD();
    double t[10] = {};
    CalculaTotalCredSD(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
    EXPECT_EQ(expectNamedFields({
                  {"REAFEC amount", c.montoReafec, t[0]},
                  {"REAFEC credit", c.creditoSinDevolucionReafec, t[1]},
                  {"partnerships' credit", c.creditoSociedades, t[4]},
                  {"partnerships' credit without refund", c.creditoSinDevolucionSociedades, t[5]},
                  {"RETEXE amount", c.montoRetexe, t[8]},
                  {"RETEXE credit", c.creditoSinDevolucionRetexe, t[9]},
              }),
              0);

    const engine::TotalIPE i = engine::totalIPE();
    double u[12] = {};
    CalculaTotalIPE(u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11]);
    EXPECT_EQ(expectNamedFields({
                  {"REAFEC", i.reafec, u[0]},
                  {"line 6", i.lineaSeis, u[7]},
                  {"TOTAL_IPE", i.totalIpe, u[11]},
              }),
              0);
}

// ---------------------------------------------------------------------------------------------
// What the pass keeps from one pass to the next: the exempt items' walks of their worksheets, the
// dividend totals of EDAXX2018 and the business-income answer. Each input changed between two passes
// shows in the figures the second pass stores, as a pass that keeps nothing stores them.

namespace {

using detailstest::DetailsTest;

// Every row of a table, each field's text, in the order of the rows.
std::vector<std::string> filasDe(const QString& tabla) {
    std::vector<std::string> filas;
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select * from %1 order by rowid").arg(tabla));
    EXPECT_TRUE(rs.isOpen()) << gConexionF22.errorDescription().toStdString();
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList campos;
        // A Null is written as its own mark, so that a change between Null and an empty text still
        // counts as a difference.
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << (rs.fieldIsNull(i) ? QStringLiteral("<null>") : rs.field(i).toString());
        filas.push_back(campos.join(u'|').toStdString());
    }
    return filas;
}

// A detail value of any group, added to the group first when the database does not seed it.
void ponDetalle(const QString& nombre, double grupo, const QString& valor) {
    AgregarDetalleCod(int(grupo), nombre);
    ASSERT_TRUE(GuardarDetalle(nombre, grupo, valor, 1)) << nombre.toStdString();
}

// A negative result counts as failure, while 0 passes.
void ejecutarSql(const QString& sql) {
    ASSERT_GE(gConexionF22.execute(sql), 0)
        << sql.toStdString() << gConexionF22.errorDescription().toStdString();
}

// Another program's write of the taxpayer's file.
void otraConexionEscribe(const QString& sql) {
    platform::db::Connection c;
    ASSERT_TRUE(c.open(gConexionF22.path()));
    ASSERT_GE(c.execute(sql), 0) << sql.toStdString() << c.errorDescription().toStdString();
}

// A return with every exempt item of an amount of its own, all within their limits and without business
// income (December UTM 50,000: 20 UTM 1,000,000, 30 UTM 1,500,000).
void rentasExentasDeBase() {
    for (
        const char* s : {
            "insert into EDA00 (TIVALMES, NUMITEM, MES03, MES04, MES06) values ('REXE07', '001', 1000, 30, 1)",
            "insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 20000, 0, 700)",
            "insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('12', 2000, 0, 0)",
            "insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 5000, 0)",
            "insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', 300000, 0)",
            "insert into EDA42 (EDA, NETPOSIT, NETNEGAT) values ('42', 4000, 0)",
            "insert into EDA42 (EDA, NETPOSIT, NETNEGAT) values ('43', 50000, 0)",
            "insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C1, C5, C8, C12) values ('02', 'FM', '001', 100, 3, 7, 11)",
            "insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C1, C5, C8, C12) values ('02', 'DIV', '002', 200, 9, 13, 17)",
        })
        ejecutarSql(QString::fromUtf8(s));
}

}  // namespace

// Each case runs a pass, changes one input, runs a second pass, and then a third with the caches
// off on the same data. The second and third must store the same figures; a difference means the
// second pass used something kept from before the change.
TEST_F(DetailsTest, APassFollowsEveryInputOfTheKeptExemptIncomeAndDividendTotals) {
    f.services.answerAllMessages(platform::vbOK);
    // Wraps a statement to be run later, at its place between the passes. Only the pointer is
    // captured, which holds because every argument is a string literal.
    const auto sql1 = [](const char* s) { return [s] { ejecutarSql(QString::fromUtf8(s)); }; };
    struct Case {
        const char* nombre;
        std::function<void()> antes;   // before the first pass
        std::function<void()> cambio;  // between the two passes
    };
    // Some inputs matter only in a certain state, which the middle member sets up: the certificate
    // is added only while NUMAP19 is "N". Others cross a limit: fund dividends of 800,000 with
    // deposits of 300,000 exceed 1,000,000, and a UTM of 600 lowers the 30 UTM limit to 18,000,
    // below the fund's 20,000.
    const Case casos[] = {
        {"a mutual fund's line 34", {}, sql1("update EDAFONDO set NETPOSIT = 20001 where LINEA = '34'")},
        {"a mutual fund's line 12", {}, sql1("update EDAFONDO set NETPOSIT = 2500 where LINEA = '12'")},
        {"NUMAP19 answered N", {}, [] { ponDetalle(QStringLiteral("NUMAP19"), 26, QStringLiteral("N")); }},
        {"NUMAP19 answered S again", [] { ponDetalle(QStringLiteral("NUMAP19"), 26, QStringLiteral("N")); },
         [] { ponDetalle(QStringLiteral("NUMAP19"), 26, QStringLiteral("S")); }},
        {"the investment certificate, NUMAP19 N",
         [] { ponDetalle(QStringLiteral("NUMAP19"), 26, QStringLiteral("N")); },
         sql1("update EDA63 set R_POS = 6000")},
        {"a deposit", {}, sql1("update EDA26 set NETPOSIT = 300500")},
        {"fund dividends over the deposits' 20 UTM",
         {},
         sql1("update EDAXX2018 set C1 = 800000 where TIPO1 = 'FM'")},
        {"a dividend's credit", {}, sql1("update EDAXX2018 set C8 = 14 where TIPO1 = 'DIV'")},
        {"dividends over 20 UTM", {}, sql1("update EDAXX2018 set C1 = 1000000 where TIPO1 = 'DIV'")},
        {"a withdrawal row",
         {},
         sql1("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C5, C12) values ('01', 'X', '003', 4, 6)")},
        {"a CAV withdrawal", {}, sql1("update EDA42 set NETPOSIT = 4100 where EDA = '42'")},
        {"an APV withdrawal over 30 UTM", {}, sql1("update EDA42 set NETPOSIT = 1600000 where EDA = '43'")},
        {"an APV withdrawal written by another program",
         {},
         [] { otraConexionEscribe(QStringLiteral("update EDA42 set NETPOSIT = 60000 where EDA = '43'")); }},
        {"the free disposal surplus", {}, sql1("update EDA00 set MES04 = 40 where TIVALMES = 'REXE07'")},
        {"the other exempt income of line 8",
         {},
         [] { ponDetalle(QStringLiteral("otros_lin8"), 27, QStringLiteral("123")); }},
        {"deposits taking the capital income over 20 UTM",
         {},
         [] { otraConexionEscribe(QStringLiteral("update EDA26 set NETPOSIT = 999800")); }},
        {"December's UTM", {}, [] { store::utmMensual(12) = 600; }},
        {"business income",
         {},
         sql1("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C1) values ('01', 'X', '004', 1)")},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from the same return, so what one case changed cannot reach the next.
        // The details and December's UTM are put back below for the same reason; the UTM is not in
        // these tables, so the deletes do not restore it.
        for (const char* t : {"EDA00", "EDAFONDO", "EDA63", "EDA26", "EDA42", "EDAXX2018"})
            ejecutarSql(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ponDetalle(QStringLiteral("NUMAP19"), 26, QStringLiteral("S"));
        ponDetalle(QStringLiteral("otros_lin8"), 27, QStringLiteral("0"));
        ponDetalle(QStringLiteral("campo034"), 4, QStringLiteral("0"));
        store::utmMensual(12) = detailstest::kUtm;
        rentasExentasDeBase();
        pon(161, 50000000);  // a global tax for the credits to go against
        if (c.antes) c.antes();
        // This pass fills whatever is kept between passes, from the inputs as they stand before
        // the change.
        RecalculoF22(true, false);
        const auto antes = filasDe(QStringLiteral("Tablacodigo"));
        const auto detallesAntes = filasDe(QStringLiteral("DetalleCod"));
        c.cambio();
        RecalculoF22(true, false);
        const auto codigos = filasDe(QStringLiteral("Tablacodigo"));
        const auto detalles = filasDe(QStringLiteral("DetalleCod"));
        // Checks the case itself. If the change moved no figure, a second pass with stale values
        // would still match the reference below and prove nothing.
        EXPECT_TRUE(codigos != antes || detalles != detallesAntes) << "the change shows in no figure";
        // The reference pass works everything out anew over the figures the second pass stored, so
        // a pass must also give the same result when repeated. The caches go back on before the
        // comparisons, ready for the next case.
        store::setCachesActivas(false);
        RecalculoF22(true, false);
        store::setCachesActivas(true);
        EXPECT_EQ(codigos, filasDe(QStringLiteral("Tablacodigo")));
        EXPECT_EQ(detalles, filasDe(QStringLiteral("DetalleCod")));
    }
}

// The business-income answer the pass asks for dozens of times follows each of its eight codes, typed
// here inside a pass's transaction or outside one, or written by another program.
TEST_F(DetailsTest, BusinessIncomeFollowsEachOfItsCodes) {
    // Without business income at the start, the later expectations of false could not hold for any
    // code.
    ASSERT_FALSE(TieneRentasAfectas());
    for (const double codigo : {104.0, 106.0, 108.0, 110.0, 955.0, 1032.0, 1104.0, 1632.0}) {
        SCOPED_TRACE(codigo);
        // The same steps run first outside a transaction and then inside one, where the answer
        // must follow writes that are not yet committed.
        for (const bool transaccion : {false, true}) {
            if (transaccion) {
                ASSERT_TRUE(gConexionF22.beginTrans());
            }
            EXPECT_FALSE(ExistenRentasEmpresa());
            pon(codigo, 1);
            EXPECT_TRUE(ExistenRentasEmpresa());
            EXPECT_TRUE(TieneRentasAfectas());
            pon(codigo, 0);
            EXPECT_FALSE(TieneRentasAfectas());
            if (transaccion) {
                ASSERT_TRUE(gConexionF22.commitTrans());
            }
        }
        // The last answer given was false, so a true here can only come from noticing the other
        // connection's write. The transaction has been committed by now. The code is a double, but
        // arg writes it without decimals, as in '104'.
        otraConexionEscribe(
            QStringLiteral("update Tablacodigo set valor = '5' where Cod = '%1'").arg(codigo));
        EXPECT_TRUE(ExistenRentasEmpresa());
        otraConexionEscribe(
            QStringLiteral("update Tablacodigo set valor = '0' where Cod = '%1'").arg(codigo));
        EXPECT_FALSE(ExistenRentasEmpresa());
    }
}
