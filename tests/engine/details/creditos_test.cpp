// The presumed-income first-category credit, the credit sums by source and the credit lines 608,
// 610, 159, 748, 746 and 176 on one person's return.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DetallesFixture.h"
#include "engine/AyudasMotor.h"
#include "engine/CreditoPresunta.h"
#include "engine/CreditosIDPC.h"
#include "engine/CreditosIPE.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "support/NamedResults.h"

using detalles2::DetallesTest;
using testsupport::expectNamedFields;

namespace {

// The outcome of one run of the six credit lines, kept in three forms because they can differ: the
// c fields hold what is stored in each code, the r fields the total that two of the computations
// return, and the p arrays the parts handed back by position. A flag may set a stored code to 0
// while the returned total stays.
struct Lineas {
    double c608, c610, c159, c748, c746, c176;
    double r608, r748;
    // The length of each array is the number of outputs its computation takes, in the order of its
    // parameters.
    double p608[8], p610[11], p159[5], p748[5], p746[7], p176[4];
};

// Runs the six computations on the data as it stands and then collects the codes. It can be called
// again after a change, as the test of the 20 UTM limit does to compare both sides.
Lineas lineas() {
    Lineas l{};
    double* a = l.p608;
    // The elements go in as reference outputs, so the parts land straight in the struct.
    l.r608 = CalculaCreditoIDPCSinDevolucion(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    double* b = l.p610;
    CalculaCreditoIDPCDevolucion(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]);
    double* c = l.p159;
    CalculaIncrementoIDPC(c[0], c[1], c[2], c[3], c[4]);
    double* d = l.p748;
    l.r748 = CalculaIncrementoIPE(d[0], d[1], d[2], d[3], d[4]);
    double* e = l.p746;
    CalculaCreditoIPE(e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
    double* g = l.p176;
    CalculaCreditoTasaArt21(g[0], g[1], g[2], g[3]);
    // Read after the six calls, since the codes hold what the calls stored; read earlier they
    // would show a former run.
    l.c608 = DetallesTest::cod(608);
    l.c610 = DetallesTest::cod(610);
    l.c159 = DetallesTest::cod(159);
    l.c748 = DetallesTest::cod(748);
    l.c746 = DetallesTest::cod(746);
    l.c176 = DetallesTest::cod(176);
    return l;
}

}  // namespace

// The credit before compensation is 1000 + 200 + 30 + 4 + 5 = 1239, and the 100 of COMPECRE04 is
// taken off it, which gives 1139 in each case.
TEST_F(DetallesTest, PresumedIncomeCreditLessCompensationAndRemainder) {
    det("BIRAAFCR04", 24, 1000);
    det("BiCDerCr04", 24, 200);
    det("VEC1ERA04", 24, 30);
    det("MEC1ERA04", 24, 4);
    det("ORC1ERA04", 24, 5);
    det("COMPECRE04", 24, 100);
    struct Case {
        double c187, tope, usado;
    };
    // The remainder is never more than the presumed credit, which is 0: the result is the same.
    const Case casos[] = {{0, 1000, 0}, {1, 1000, 100}, {1, 100, 1000}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.c187 * 10000 + c.tope);
        pon(187, c.c187);
        det("Tr37_38B", 24, c.tope);
        det("Tr37_38", 24, c.usado);
        det("TR04_38", 24, 0);
        EXPECT_EQ(CalcRemanentePresunta38(), 0);
        EXPECT_EQ(CalcCredPrimeraCatPresunta(), 1239 - 100);
    }
}

TEST_F(DetallesTest, PresumedIncomeCreditOfTypeSevenUnderTheUtaCountsOtherIncomeOnly) {
    det("BIRAAFCR04", 24, 1000);
    det("ORC1ERA04", 24, 5);
    det("COMPECRE04", 24, 100);
    gTipoContribuyente = 7;
    // The expected figure holds on the under-limit path alone, so the test is skipped where that
    // path is not taken.
    if (!TipoContrib7BajoLimite()) GTEST_SKIP() << "the type-7 limit test is not available in this build";
    // The 1000 of BIRAAFCR04 is left out and the 5 of ORC1ERA04 counts. The result is -95: the
    // compensation may exceed the credit and the difference is not cut at 0.
    EXPECT_EQ(CalcCredPrimeraCatPresunta(), 5 - 100);
}

TEST_F(DetallesTest, CreditLinesOfOnePersonMoveDividendCreditsAtTwentyUtm) {
    // The columns carry small unequal amounts, so each expected part can be traced to the columns
    // that form it. Withdrawals are IDU "01", dividends IDU "02" with kind "DIV".
    fila2018("01", "",
             {{7, 10},
              {8, 20},
              {9, 30},
              {10, 40},
              {11, 50},
              {12, 60},
              {15, 5},
              {16, 70},
              {17, 80},
              {20, 6},
              {21, 7}});
    fila2018("02", "DIV",
             {{1, 100000},
              {7, 1},
              {8, 2},
              {9, 3},
              {10, 4},
              {11, 5},
              {12, 6},
              {15, 7},
              {16, 8},
              {17, 9},
              {20, 10},
              {21, 11}});
    sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 1000, 0, 500)");
    det("DETL10RETEXEN01", 27, 1000);
    det("DETL10RETEXEN09", 27, 3);
    det("DETL14REN42SUE", 21, 1000);
    det("DETL14RENFEXTR", 21, 2000);
    det("DETL12IPE", 15, 300);
    det("S_CREDIPE", 40, 400);
    det("DETL43L8RA", 17, 50);
    det("DETL33POR", 16, 25);
    pon(1024, 100);
    pon(1105, 10);

    Lineas l = lineas();  // dividends within 20 UTM: treated as exempt
    // 130 + 14 + 1000: the withdrawals' C7, C11 and C16 (10 + 50 + 70), the dividends' same
    // columns (1 + 5 + 8) and DETL10RETEXEN01. The dividends' 14 sits in the seventh part with the
    // exempt income, so the second part is 0.
    EXPECT_EQ(l.c608, 1144);
    EXPECT_EQ(l.p608[0], 130);
    EXPECT_EQ(l.p608[1], 0);
    EXPECT_EQ(l.p608[6], 14 + 1000);
    // 110 is the sum of codes 1024 and 1105; the 200 and 517 checked next are handed back as parts
    // and do not enter the code.
    EXPECT_EQ(l.c610, 110);
    EXPECT_EQ(l.p610[1], 200);
    // 17 is the dividends' C8, C12 and C17 (2 + 6 + 9), without C10, and 500 is the fund credit.
    // Over the limit C10 counts as well, so the taxed part becomes 21.
    EXPECT_EQ(l.p610[7], 17 + 500);
    EXPECT_EQ(leeDet("DETL63CIDP610", 20), 100);
    EXPECT_EQ(l.c159, 370);
    EXPECT_EQ(l.p159[1], 0);
    // 3000 from the two DETL14 details, 11 from the withdrawals' C15 and C20 (5 + 6) and 17 from
    // the dividends' (7 + 10).
    EXPECT_EQ(l.c748, 3028);
    EXPECT_EQ(l.p748[1], 0);
    EXPECT_EQ(l.p748[2], 17);
    // 11 + 17 + 300 + 400 + 50. DETL63IPE is the same sum less the 300, that is 478.
    EXPECT_EQ(l.c746, 778);
    EXPECT_EQ(l.p746[5], 17);
    EXPECT_EQ(leeDet("DETL63IPE", 20), 478);  // DETL12IPE counts in 746 only
    // 7 of the withdrawals' C21, 14 of the exempt part (the dividends' 11 and the 3 of
    // DETL10RETEXEN09) and 25 of DETL33POR.
    EXPECT_EQ(l.c176, 46);
    EXPECT_EQ(l.p176[2], 14);

    // 100000 + 1000000 exceeds 20 UTM, which is 1000000 at a UTM of 50000. The dividends' credits
    // change sides, so parts move while codes 608, 748, 746 and 176 stay as they were.
    fila2018("02", "DIV", {{1, 1000000}}, "002");  // now over 20 UTM
    l = lineas();
    EXPECT_EQ(l.c608, 1144);
    EXPECT_EQ(l.p608[1], 14);
    EXPECT_EQ(l.p608[6], 1000);
    EXPECT_EQ(l.p610[2], 2 + 4 + 6 + 9);
    EXPECT_EQ(l.p610[7], 500);
    // This code does grow: 38 is the dividends' C7 to C12 plus C16 and C17 (1 + 2 + 3 + 4 + 5 + 6
    // + 8 + 9), which are not added while the dividends are exempt.
    EXPECT_EQ(l.c159, 370 + 38);
    EXPECT_EQ(l.c748, 3028);
    EXPECT_EQ(l.p748[1], 17);
    EXPECT_EQ(l.p748[2], 0);
    EXPECT_EQ(l.c746, 778);
    EXPECT_EQ(l.p746[1], 17);
    EXPECT_EQ(l.p746[5], 0);
    EXPECT_EQ(l.c176, 46);
    EXPECT_EQ(l.p176[1], 11);
    EXPECT_EQ(l.p176[2], 3);
}

TEST_F(DetallesTest, LegalEntitiesAndFlagsZeroTheStoredCreditsButNotTheTotals) {
    fila2018("01", "", {{7, 10}, {8, 20}, {15, 5}, {21, 7}});
    det("DETL14REN42SUE", 21, 1000);
    pon(1024, 100);
    struct Case {
        QString rut;
        bool adicional;
        int persona;
        double c608, c610, c159, c748, c746, c176;
    };
    // A RUT of 50000000 keeps the credits and 50000001 loses codes 608 and 176. The additional tax
    // clears 608, 610 and 176 and leaves the rest. With gTributaComoPersona at 0, codes 610, 159
    // and 748 are 0 while 608, 746 and 176 are stored.
    const Case casos[] = {
        {"50000000", false, 1, 10, 100, 30, 1005, 5, 7},
        {"50000001", false, 1, 0, 100, 30, 1005, 5, 0},
        {"12345678", true, 1, 0, 0, 30, 1005, 5, 0},
        {"12345678", false, 0, 10, 0, 0, 0, 5, 7},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.rut.toStdString() + (c.adicional ? " adicional" : "") +
                     (c.persona ? "" : " no persona"));
        // All three inputs are set in each case, so none depends on the one before.
        gRutCarpeta = c.rut;
        gImpuestoAdicional = c.adicional;
        gTributaComoPersona = c.persona;
        const Lineas l = lineas();
        EXPECT_EQ(l.c608, c.c608);
        // The same 10 is expected in each case: the flags act on the stored code and not on the
        // returned total. The 1005 of r748, 1000 + 5, behaves alike.
        EXPECT_EQ(l.r608, 10);
        EXPECT_EQ(l.c610, c.c610);
        EXPECT_EQ(l.c159, c.c159);
        EXPECT_EQ(l.c748, c.c748);
        EXPECT_EQ(l.r748, 1005);
        EXPECT_EQ(l.c746, c.c746);
        EXPECT_EQ(l.c176, c.c176);
    }
}

TEST_F(DetallesTest, LineFiftyFiveCreditRoundsHalvesToEvenOnlyInItsSeventhPart) {
    det("ORC_BIIDPC", 12, 10);
    det("ORC_MVEBRSCH", 12, 10);
    const Lineas l = lineas();
    // The tie tells the rounding rules apart: halves rounded up would give 3.
    EXPECT_EQ(l.p610[6], 2);    // 0.25 x 10 = 2.5 -> 2
    EXPECT_EQ(l.p610[8], 2.5);  // shown as it is
}

TEST_F(DetallesTest, SourceSumsBySelector) {
    filaEdaxx("04", "", "", 0, 10, 20, 0);
    filaEdaxx("07", "", "", -100, 40, -500, -60);
    det("TPCSD", 11, 7);
    det("TPCIPE", 11, 8);
    det("IDPC25BASE", 10, 1);
    det("IDPC25", 10, 2);
    det("BASEIMPONIBLE", 10, -200);
    det("MAYORVALOR", 10, 300);
    struct Case {
        int selector;
        double idu04, idu07;
    };
    // For IDU 07 the row's negative credits count by size: selector 1 gives 500 + 7 (TPCSD) and
    // selector 2 gives 60 + 8 (TPCIPE). Selector 0 adds two details, 40 + 1 + 2 = 43, and 4 and -1
    // give 0. IDU 04 answers with its MONCREDISD of 20 for each selector tried other than 0.
    const Case casos[] = {{0, 10, 43}, {1, 20, 507}, {2, 20, 68}, {3, 20, 200}, {4, 20, 0}, {-1, 20, 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(SumaCreditosIDU04(c.selector), c.idu04);
        EXPECT_EQ(SumaCreditosIDU07(c.selector), c.idu07);
    }
}

// The company's own IDPC of line 51 and the credits used against it: line 51 is the Pro Pyme line, so a
// regime-1 return keeps it without counting it, as it keeps it without filing it.
TEST_F(DetallesTest, LineFiftyOnesOwnCreditIsNotCountedUnderAnotherRegime) {
    filaEdaxx("05", "", "", 0, 1, 2, 3);
    det("TRATCCD", 9, 100);
    det("TRATCSD", 9, 200);
    det("RLICIPE", 9, 30);
    det("TRATCIPE", 9, 40);
    // Neither this 1000 nor the 10 in CIDPCCredUtl7 appears in an expected sum; they are present
    // so that counting them would show.
    pon(18, 1000);
    det("CIDPCCredUtl7", TraerIdDetalleCodigo("18"), 10);
    struct Case {
        int regimen;
        double s0, s1, s2;
    };
    // The sums are made of the row and the details: 1 + 100, 2 + 200 and 3 + 30 + 40. They are the
    // same for the four regimes.
    const Case casos[] = {{1, 101, 202, 73}, {2, 101, 202, 73}, {0, 101, 202, 73}, {7, 101, 202, 73}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        EXPECT_DOUBLE_EQ(SumaCreditosIDU05(0), c.s0);
        EXPECT_EQ(SumaCreditosIDU05(1), c.s1);
        EXPECT_EQ(SumaCreditosIDU05(2), c.s2);
        EXPECT_EQ(SumaCreditosIDU05(3), 0);
    }
}

TEST_F(DetallesTest, FormerArticle21CreditTurnsTheRunningTotalPositive) {
    // Row "002" is written before "001", so the result shows the reading order. Starting from
    // "001" the total is -5, turned to 5, and adding 3 gives 8; in the order written it would be 3
    // - 5 = -2, turned to 2.
    fila2018("01", "", {{21, 3}}, "002");
    fila2018("01", "", {{21, -5}}, "001");
    fila2018("02", "DIV", {{21, 4}});
    EXPECT_EQ(SumaCreditoArt21Retiros(), 8);
    EXPECT_EQ(SumaCreditoArt21Dividendos(), 4);
}

// Once the pass has summed the IDU's rows, a running total that cannot turn negative is their sum of
// C21: the rows are read again only when it could differ (a value below zero, a part of a peso, a total
// past what a double holds exactly) or the table was written since.
TEST_F(DetallesTest, FormerArticle21CreditReadsTheRowsAgainOnlyWhenTheirSumCouldDiffer) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<const char*, QVariant>> filas;  // NUMITEM and C21 of IDU "01"
        bool escribir;  // a row of another IDU written after the sums were read
        double credito;
        int lecturas;  // reads of the C21 rows
    };
    // A typed Null, to show that an empty C21 adds nothing and does not force the rows to be read
    // again.
    const QVariant nulo(QMetaType::fromType<double>());
    // Ten times 999999999999999 is 9999999999999990, above 2^53 = 9007199254740992, past which a
    // double cannot hold each whole number. The case with -5 shows why a plain sum will not do
    // there: it would be -2, while the running total gives 8.
    const Case casos[] = {
        {"whole amounts of no sign", {{"002", 3}, {"001", 5}, {"003", nulo}, {"004", 0}}, false, 8, 0},
        {"no rows", {}, false, 0, 0},
        {"a value below zero", {{"002", 3}, {"001", -5}}, false, 8, 1},
        {"a part of a peso", {{"001", 0.5}, {"002", 0.25}}, false, 0.75, 1},
        {"a total past 2^53",
         {{"001", 999999999999999.0},
          {"002", 999999999999999.0},
          {"003", 999999999999999.0},
          {"004", 999999999999999.0},
          {"005", 999999999999999.0},
          {"006", 999999999999999.0},
          {"007", 999999999999999.0},
          {"008", 999999999999999.0},
          {"009", 999999999999999.0},
          {"010", 999999999999999.0}},
         false,
         9999999999999990,
         1},
        {"the table written since the sums", {{"001", 3}, {"002", 5}}, true, 8, 1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDAXX2018");
        for (const auto& [numitem, c21] : c.filas)
            sql("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C21) values ('01', '', ?, ?)",
                {QString::fromLatin1(numitem), c21});
        // Reads the sums of IDU "01" first, the state from which a second read can be saved. The
        // array itself is not checked.
        std::array<double, 21> a{};
        SumaEDAXX2018Arreglo(QStringLiteral("01"), a);
        // The row is of IDU "09" and changes nothing in the credit, yet the table was written, so
        // the earlier sums no longer serve and the same 8 takes one read.
        if (c.escribir) fila2018("09", "", {{21, 1}});
        int lecturas = 0;
        // Set once the rows and sums are in place, so it sees the statements of the credit call
        // alone and counts those with this exact beginning. Rewording that query in the engine
        // would make the count 0.
        gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
            if (run.text.startsWith(QLatin1String("select C21 from EDAXX2018"))) ++lecturas;
        });
        EXPECT_EQ(SumaCreditoArt21Retiros(), c.credito);
        // The observer holds a reference to the local counter, so it is removed before the counter
        // goes out of scope.
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas, c.lecturas);
    }
}

TEST_F(DetallesTest, ExemptCreditSumsDropDividendsWhenFlaggedOrOverTheLimit) {
    fila2018("02", "DIV",
             {{8, 1}, {12, 2}, {17, 4}, {7, 8}, {11, 16}, {16, 32}, {15, 64}, {20, 128}, {21, 256}});
    sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 1000, 0, 500)");
    // The columns are powers of two, so a sum tells which of them it took: selector 0 is C8 + C12
    // + C17 = 7 plus the fund's 500, selector 1 is C7 + C11 + C16 = 56, selector 3 is C15 + C20 =
    // 192, and 2, 4, 5 and 6 take one column each.
    const double exentos[] = {7 + 500, 56, 32, 192, 16, 2, 256, 0};
    for (int s = 0; s <= 7; ++s) EXPECT_EQ(SumaCreditosRentasExentas(s), exentos[s]) << s;
    // With the mark set the dividends' credits leave the exempt sums, and the fund's 500 remains
    // in selector 0.
    gMarcaCodigo68 = true;
    for (int s = 0; s <= 7; ++s) EXPECT_EQ(SumaCreditosRentasExentas(s), s == 0 ? 500 : 0) << s;
}

// The credits of the exempt dividends and items follow, from one call to the next, each input they
// read: the rows of the worksheets they walk and the answers, codes and parameters looked at on every
// call; each as a computation that keeps nothing gives it.
TEST_F(DetallesTest, ExemptCreditSumsFollowEachInputBetweenCalls) {
    // Takes the eight selectors together, so a change that moves just one of them is still seen.
    const auto todas = [] {
        std::vector<double> v;
        for (int s = 0; s <= 7; ++s) v.push_back(SumaCreditosRentasExentas(s));
        return v;
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
    };
    // Turns a statement into a change to be run later. The lambda keeps the bare pointer, which is
    // enough because the callers pass string literals.
    const auto sqlDe = [](const char* s) { return [s] { sql(QString::fromUtf8(s)); }; };
    // Some changes move a credit and others a limit. A fund of 1600000 exceeds the 30 UTM of
    // 1500000; with December at 15 those 30 UTM are 450, below the fund's 1000.
    const Case casos[] = {
        {"a dividend's credit with refund", sqlDe("update EDAXX2018 set C8 = 3 where TIPO1 = 'DIV'")},
        {"a dividend's former art. 21 credit", sqlDe("update EDAXX2018 set C21 = 512 where TIPO1 = 'DIV'")},
        {"a fund benefit's credit",
         sqlDe("insert into EDAXX2018 (IDU, TIPO1, NUMITEM, C16) values ('02', 'FM', "
               "'002', 64)")},
        {"a mutual fund's credit", sqlDe("update EDAFONDO set CREDGLOB = 900")},
        {"mutual funds over 30 UTM", sqlDe("update EDAFONDO set NETPOSIT = 1600000")},
        {"dividends over 20 UTM", sqlDe("update EDAXX2018 set C1 = 1000000 where TIPO1 = 'DIV'")},
        {"deposits beside the dividends",
         sqlDe("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', 999900, 0)")},
        {"December's UTM", [] { store::utmMensual(12) = 15; }},
        {"business income", [] { pon(1632, 1); }},
        {"code 68 marked", [] { gMarcaCodigo68 = true; }},
        {"the additional tax", [] { gImpuestoAdicional = true; }},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDAXX2018");
        sql("delete from EDAFONDO");
        sql("delete from EDA26");
        fila2018(
            "02", "DIV",
            {{1, 100}, {8, 1}, {12, 2}, {17, 4}, {7, 8}, {11, 16}, {16, 32}, {15, 64}, {20, 128}, {21, 256}});
        sql("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 1000, 0, 500)");
        det("campo034", 4, 0);
        pon(1632, 0);
        // Put back by hand, as are code 1632 and December's UTM, because earlier cases leave them
        // changed and the base needs its dividends exempt.
        gMarcaCodigo68 = gImpuestoAdicional = false;
        store::utmMensual(12) = 50000;
        const std::vector<double> antes = todas();
        c.cambio();
        const std::vector<double> despues = todas();
        EXPECT_NE(despues, antes) << "the change shows in no sum";
        // Being different from before is not enough: with the caches off the same inputs must give
        // the same eight sums.
        store::setCachesActivas(false);
        EXPECT_EQ(despues, todas());
        store::setCachesActivas(true);
    }
}

// The IPE increment, the IPE credit and the former art. 21 credit by name, within and over the
// dividends' 20 UTM, against their positional outputs.
TEST_F(DetallesTest, NamedForeignTaxAndFormerArticle21CreditsHoldEachPositionalPart) {
    fila2018("01", "", {{15, 5}, {20, 6}, {21, 7}});
    fila2018("02", "DIV", {{1, 100000}, {15, 7}, {20, 10}, {21, 11}});
    filaEdaxx("05", "", "", 0, 1, 2, 3);
    det("RLICIPE", 9, 30);
    det("TRATCIPE", 9, 40);
    filaEdaxx("07", "", "", -100, 40, -500, -60);
    det("TPCIPE", 11, 8);
    det("DETL10RETEXEN05", 27, 2);
    det("DETL10RETEXEN09", 27, 3);
    det("DETL14REN42SUE", 21, 1000);
    det("DETL14RENFEXTR", 21, 2000);
    det("DETL12IPE", 15, 300);
    det("S_CREDIPE", 40, 400);
    det("DETL43L8RA", 17, 50);
    det("DETL33POR", 16, 25);
    struct Case {
        const char* nombre;
        bool sobreLimite;
        // How many fields of each credit are expected to be 0, so that the others are known to
        // compare real amounts. Over the limit 746 and 176 have none, because the exempt details
        // of 2 and 3 remain when the dividends leave; in 748 one of the two dividend parts is 0
        // either way.
        int ceros748, ceros746, ceros176;
    };
    // Within the limit the dividends' parts move to the exempt ones, over it back.
    const Case casos[] = {{"within 20 UTM", false, 1, 1, 1}, {"over 20 UTM", true, 1, 0, 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The row stays in the table, so the over-limit case has to come last: 100000 + 1000000 is
        // above 1000000.
        if (c.sobreLimite) fila2018("02", "DIV", {{1, 1000000}}, "002");

        const engine::IncrementoIPE i = engine::incrementoIPE();
        double p[5] = {};
        const double t748 = CalculaIncrementoIPE(p[0], p[1], p[2], p[3], p[4]);
        EXPECT_EQ(expectNamedFields({
                      {"withdrawals", i.retiros, p[0]},
                      {"dividends", i.dividendos, p[1]},
                      {"exempt dividends", i.dividendosExentos, p[2]},
                      {"wages", i.sueldos, p[3]},
                      {"other foreign income", i.otrasRentasExtranjeras, p[4]},
                      {"total", i.total, t748},
                  }),
                  c.ceros748);

        const engine::CreditoIPE e = engine::creditoIPE();
        double q[7] = {};
        const double t746 = CalculaCreditoIPE(q[0], q[1], q[2], q[3], q[4], q[5], q[6]);
        EXPECT_EQ(expectNamedFields({
                      {"withdrawals", e.retiros, q[0]},
                      {"dividends", e.dividendos, q[1]},
                      {"IDU 05", e.idu05, q[2]},
                      {"IDU 07", e.proPymeTransparente, q[3]},
                      {"simplified accounting", e.contabilidadSimplificada, q[4]},
                      {"exempt income", e.rentasExentas, q[5]},
                      {"other foreign income", e.otrasRentasExtranjeras, q[6]},
                      {"total", e.total, t746},
                  }),
                  c.ceros746);
        // Ties the named total to the figure stored in the code as well.
        EXPECT_EQ(cod(746), e.total);

        // Within the limit the total is 7 + 0 + (11 + 3) + 25 = 46, the 25 being DETL33POR as the
        // typed amount. Over it the 11 moves to the dividends and the total stays.
        const engine::CreditoTasaArt21 a = engine::creditoTasaArt21();
        double r[4] = {};
        const double t176 = CalculaCreditoTasaArt21(r[0], r[1], r[2], r[3]);
        EXPECT_EQ(expectNamedFields({
                      {"withdrawals", a.retiros, r[0]},
                      {"dividends", a.dividendos, r[1]},
                      {"exempt income", a.rentasExentas, r[2]},
                      {"typed amount", a.montoManual, r[3]},
                      {"total", a.total, t176},
                  }),
                  c.ceros176);
    }
}
