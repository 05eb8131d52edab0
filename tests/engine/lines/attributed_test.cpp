// Attributed, simplified-accounting and foreign-source income (lines 6 and 12) and code 161.
#include <functional>

#include "LinesFixture.h"
#include "engine/RentasAtribuidas.h"
#include "platform/db/Db.h"
#include "support/DbAccess.h"

using linestest::LinesTest;

// The nine codes start at 77, so each 0 shows that CalcLineas6y12 writes over a stale amount when
// its inputs are missing, while 958 and 959 must come through untouched. Code 161 adds 1030 and
// 1098: 1000 + 2000 = 3000.
TEST_F(LinesTest, APersonWithoutRowsOrDetailsGetsZerosAndKeeps958And959) {
    pon(958, 123);
    pon(959, 456);
    pon(1030, 1000);
    pon(1098, 2000);
    for (double c : {1028, 1029, 954, 955, 1596, 1721, 1722, 1103, 1104}) pon(c, 77);
    CalcLineas6y12();
    for (double c : {1028, 1029, 954, 955, 1596, 1721, 1722, 1103, 1104}) EXPECT_EQ(cod(c), 0) << c;
    EXPECT_EQ(cod(958), 123);
    EXPECT_EQ(cod(959), 456);
    EXPECT_EQ(cod(161), 3000);
}

TEST_F(LinesTest, AttributedIncomeTakesTheWorksheetAndTheRowsOfIduFiveOnly) {
    // Stored with thousands separators, this detail must still be read as 1234567, which with the
    // RENTAC of the row gives 1029 = 1235567.
    det("TRATMONTO", 9, QStringLiteral("1,234,567"));
    det("TRATCCD", 9, 100);
    det("TRATCSD", 9, 10);
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD) values ('05', 1000, 200, 20)");
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD) values ('RA', 90000, 9000, 900)");
    CalcLineas6y12();
    EXPECT_EQ(cod(1029), 1234567 + 1000);
    EXPECT_EQ(cod(1028), (10 + 20) + (100 + 200));
    // Rows and details stay as they were, so the zeros can only come from this flag.
    gTributaComoPersona = 0;
    CalcLineas6y12();
    EXPECT_EQ(cod(1029), 0);
    EXPECT_EQ(cod(1028), 0);
}

TEST_F(LinesTest, AttributedIncomeCountsEveryRowOfIduFiveWhateverItsKind) {
    // Rows of several kinds (a TIPO, another, none) all belong to the IDU's totals.
    const char* const tipos[][2] = {{"A", "B"}, {"", "X"}, {nullptr, "Z"}};
    // The first TIPO of the last pair is bound as a real NULL, which a filter or join on TIPO
    // could lose. In each pair both rows count: 1000 + 2000 = 3000, and 100 + 10 + 200 + 20 = 330.
    for (const auto& t : tipos) {
        SCOPED_TRACE(t[0] ? t[0] : "null");
        sql("delete from EDAXX");
        sql("insert into EDAXX (IDU, TIPO, RENTAC, MONCREDI, MONCREDISD) values ('05', ?, 1000, 100, 10)",
            {t[0] ? QVariant(QString::fromLatin1(t[0])) : QVariant()});
        sql("insert into EDAXX (IDU, TIPO, RENTAC, MONCREDI, MONCREDISD) values ('05', ?, 2000, 200, 20)",
            {QString::fromLatin1(t[1])});
        CalcLineas6y12();
        EXPECT_EQ(cod(1029), 3000);
        EXPECT_EQ(cod(1028), 330);
    }
}

TEST_F(LinesTest, SimplifiedAccountingOwnResultOfTypeSevenIsFloored) {
    det("DS344IASA", 12, 1000);
    det("DS344EYR", 12, 2000);
    det("DET_CSIMPLIYVTA", 12, 300);
    det("DET_CPC_CU", 12, 40);
    det("CSIDPC25", 12, 50);
    // A first-category base above one UTA (600,000): the credits of type 7 are not cleared.
    det("DET_BASEIMPIDPC", 12, 700000);
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD, OTRO1, OTRO2) values ('06', 7000, 700, 70, 7, "
        "8)");
    struct Case {
        int tipo;
        const char* iasa;
        double c955, c954, c1596;
    };
    // The own result is DET_CSIMPLIYVTA + DS344IASA - DS344EYR, added to the RENTAC of the row
    // only for type 7. With 1000 it is 300 + 1000 - 2000 = -700 and adds 0; the 25 % part of 954
    // adds 0 as well, leaving 700 + 50 = 750. 1596 is MONCREDISD 70 plus DET_CPC_CU 40.
    const Case casos[] = {
        {7, "1000", 7000, 750, 110},  // base -700 floored
        // base 300 + 5000 - 2000; 954 = 700 + CSIDPC25 50 + the 25 % of (5000 - 2000) = 750
        {7, "5000", 10300, 1500, 110},
        {1, "5000", 7000, 700, 70},  // not type 7: no own result
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.iasa);
        gTipoContribuyente = c.tipo;
        det("DS344IASA", 12, QString::fromLatin1(c.iasa));
        CalcLineas6y12();
        EXPECT_EQ(cod(955), c.c955);
        EXPECT_EQ(cod(954), c.c954);
        EXPECT_EQ(cod(1596), c.c1596);
        EXPECT_EQ(cod(1722), 7);
        EXPECT_EQ(cod(1721), 8);
        EXPECT_EQ(detValor("DETL6MONTO", 13), c.c955);
        EXPECT_EQ(detValor("DETL6CD", 13), c.c954);
        EXPECT_EQ(detValor("DETL6SD", 13), c.c1596);
    }
    // Not a person: 954 and 955 cleared, 1596 and the details kept.
    gTributaComoPersona = 0;
    // The loop ended with type 1 and DS344IASA at 5000. Back at type 7 the line is 7000 + 3300 =
    // 10300, so DETL6MONTO shows that the run still computes and stores it although 955 is
    // cleared.
    gTipoContribuyente = 7;
    CalcLineas6y12();
    EXPECT_EQ(cod(955), 0);
    EXPECT_EQ(cod(954), 0);
    EXPECT_EQ(cod(1596), 110);
    EXPECT_EQ(detValor("DETL6MONTO", 13), 10300);
}

TEST_F(LinesTest, ForeignSourceIncomeOfTypesSixAndSeven) {
    det("RFE_RMV_TOTAL", 12, 1000000);
    det("RFE_GA_TOTAL", 12, 200000);
    det("DET_CIPE387_CU", 12, 30000);
    det("DET_CIPE841_CU", 12, 20000);
    det("ORSA_IGC", 15, 5000);
    det("CRED_IPE07", 15, 9);
    struct Case {
        int tipo;
        double cd, sd, c1103, c1104, ipe;
    };
    // For types 6 and 7, 1104 is 1000000 - 200000 + 5000 = 805000 and 1103 is the sum of the two
    // credit details, 150000 + 50000. Type 1 keeps only ORSA_IGC and CRED_IPE07.
    const Case casos[] = {
        {6, 150000, 50000, 200000, 805000, 9},
        {7, 150000, 50000, 200000, 805000, 9},
        {1, 0, 0, 0, 5000, 9},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tipo);
        gTipoContribuyente = c.tipo;
        CalcLineas6y12();
        // Compared as text, so the stored form counts: plain digits, and a written 0 for type 1.
        // QString::number gives six significant digits here, so an expected credit of 1000000
        // would become 1e+06.
        EXPECT_EQ(detTexto("DETL12CD", 15), QString::number(c.cd));
        EXPECT_EQ(detTexto("DETL12SD", 15), QString::number(c.sd));
        EXPECT_EQ(detValor("DETL12MONTO", 15), c.c1104);
        EXPECT_EQ(detValor("DETL12IPE", 15), c.ipe);
        EXPECT_EQ(cod(1103), c.c1103);
        EXPECT_EQ(cod(1104), c.c1104);
    }
    gTipoContribuyente = 6;
    // The last case left DETL12CD at 0, so the 150000 found below was written by this run.
    gTributaComoPersona = 0;
    CalcLineas6y12();
    EXPECT_EQ(cod(1103), 0);
    EXPECT_EQ(cod(1104), 0);
    EXPECT_EQ(detTexto("DETL12CD", 15), "150000");
}

// The sums of the simplified-accounting rows (IDU "06") are kept while EDAXX is not written: a row of the
// IDU written here or by another program (added, changed, deleted), and the same with caches off, give
// the codes a run with nothing kept gives; a row of another IDU leaves them as they were.
TEST_F(LinesTest, TheKeptSimplifiedAccountingSumsFollowEveryRowWritten) {
    gTipoContribuyente = 1;
    // Writes by the path of the database instead of through gConexionF22, as another program
    // would. The result must be at least 1, because a statement that touched no row would prove
    // nothing.
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool cambian;  // the codes then hold other figures
    };
    const Case casos[] = {
        {"a row changed here", [] { sql("update EDAXX set RENTAC = 9000 where IDU = '06'"); }, true},
        {"a row added here",
         [] {
             sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD, OTRO1, OTRO2) values ('06', 1, 2, 3, "
                 "4, 5)");
         },
         true},
        {"a row changed by another program",
         [&] { otroPrograma("update EDAXX set OTRO2 = 80 where IDU = '06'"); }, true},
        {"a row deleted by another program", [&] { otroPrograma("delete from EDAXX where IDU = '06'"); },
         true},
        {"a row of another IDU added by another program",
         [&] { otroPrograma("insert into EDAXX (IDU, RENTAC, OTRO1) values ('RA', 500, 6)"); }, false},
    };
    const auto codigos = [] {
        QList<double> v;
        for (double c : {955, 954, 1596, 1722, 1721}) v << cod(c);
        v << detValor("DETL6MONTO", 13) << detValor("DETL6CD", 13) << detValor("DETL6SD", 13);
        return v;
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDAXX");
        sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD, OTRO1, OTRO2) values ('06', 7000, 700, 70, "
            "7, 8)");
        CalcLineas6y12();
        CalcLineas6y12();  // finds the sums kept
        const QList<double> antes = codigos();
        c.cambio();
        CalcLineas6y12();
        const QList<double> guardadas = codigos();
        // The run with caches off is the reference for the kept sums. They must be on again before
        // the next case, or that case would have no kept sums to put to the test.
        store::setCachesActivas(false);
        CalcLineas6y12();
        store::setCachesActivas(true);
        EXPECT_EQ(guardadas, codigos());
        // Agreement with the uncached run is not enough: the change must also reach the figures,
        // as when OTRO2 going from 8 to 80 moves 1721, and the RA row must move none.
        if (c.cambian)
            EXPECT_NE(guardadas, antes);
        else
            EXPECT_EQ(guardadas, antes);
    }
}
