// The worksheet-table sums and the dividend and capital-income totals on small EDAXX / EDAXX2018
// fixtures.
#include <gtest/gtest.h>

#include <array>

#include "EngineFixture.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"

using enginetest::EngineTest;

namespace {

// One EDAXX2018 row whose column Ck holds k x factor.
void fila2018(const QString& idu, const QString& tipo, double factor) {
    // The column list, the markers and the values grow together in one loop, so the nth marker
    // takes the nth value. IDU and TIPO1 come first, matching the two markers written out in the
    // statement.
    QString columnas, marcas;
    QVariantList valores{idu, tipo};
    for (int k = 1; k <= 21; ++k) {
        columnas += QString(", C%1").arg(k);
        marcas += ", ?";
        valores << k * factor;
    }
    // A failed ASSERT in a void helper returns from the helper only: the failure is recorded, but
    // the calling test goes on.
    ASSERT_GE(gConexionF22.execute(
                  "insert into EDAXX2018 (IDU, TIPO1" + columnas + ") values (?, ?" + marcas + ")", valores),
              1);
}

// The columns each selector adds, as the grid's combinations are defined.
const std::vector<std::vector<int>> kColumnasSelector = {{1, 2, 3, 4}, {7, 8, 11, 12, 16, 17},
                                                         {5, 6},       {8, 10, 12, 17},
                                                         {7, 11, 16},  {21},
                                                         {15, 20},     {12},
                                                         {8, 10, 17},  {11},
                                                         {7, 9, 16},   {13},
                                                         {14},         {18},
                                                         {19},         {7, 9, 18},
                                                         {10, 12, 19}, {7, 9, 16},
                                                         {9, 10}};

// Works out the expected sum from the column numbers alone. Rows add up by their factors, so rows
// of 1 and 100 together count as 101: selector 0 gives (1 + 2 + 3 + 4) x 101 = 1010. The amounts
// are small whole numbers, which a double holds exactly, so the tests can compare with EXPECT_EQ.
double suma(const std::vector<int>& columnas, double factor) {
    double s = 0;
    for (int k : columnas) s += k * factor;
    return s;
}

}  // namespace

// The factors 1, 100 and 10000 keep the three rows apart in a sum, so a wrong result shows which
// row was added or left out.
TEST_F(EngineTest, EveryGridSelectorGivesItsCombination) {
    fila2018("02", "DIV", 1);
    fila2018("02", "FM", 100);
    fila2018("01", "", 10000);  // another IDU: never in the sums of "02"
    // Checked before the loop, which indexes the table with selectors 0 to 18.
    ASSERT_EQ(kColumnasSelector.size(), 19u);
    for (int selector = 0; selector <= 18; ++selector) {
        SCOPED_TRACE(selector);
        const auto& columnas = kColumnasSelector[size_t(selector)];
        // An empty kind does not filter: both rows of "02" are added, 1 + 100 = 101.
        EXPECT_EQ(TotalEDAXX2018Caso("02", "", selector), suma(columnas, 101));
        EXPECT_EQ(TotalEDAXX2018Caso("02", "DIV", selector), suma(columnas, 1));
        EXPECT_EQ(TotalEDAXX2018Caso("02", "FM", selector), suma(columnas, 100));
        EXPECT_EQ(TotalEDAXX2018Caso("01", "", selector), suma(columnas, 10000));
        EXPECT_EQ(TotalEDAXX2018Caso("09", "", selector), 0);
    }
    // A selector outside 0 to 18 gives 0.
    for (int selector : {19, -1, 100}) EXPECT_EQ(TotalEDAXX2018Caso("02", "", selector), 0) << selector;

    std::array<double, 18> r{};
    // Starting from -1 makes an element the call fails to write show up, even where 0 is the right
    // answer.
    r.fill(-1);
    SumaEDAXX2018PorTipo("02", "", r);
    EXPECT_EQ(r[0], (1 + 2 + 3 + 4) * 101);
    // C1 to C4 share r[0], so each later column sits at k - 4: C5 in r[1], C21 in r[17], the last
    // of the 18.
    for (int k = 5; k <= 21; ++k) EXPECT_EQ(r[size_t(k - 4)], k * 101) << k;
    SumaEDAXX2018PorTipo("02", "FM", r);
    EXPECT_EQ(r[0], 1000);
    // r still holds the sums of "FM", so the zeros prove that a key without rows overwrites what
    // was there.
    SumaEDAXX2018PorTipo("07", "", r);
    for (double x : r) EXPECT_EQ(x, 0);

    std::array<double, 21> a{};
    a.fill(-1);
    SumaEDAXX2018Arreglo("01", a);
    // Here each column has its own place, with no grouping: Ck is at k - 1.
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(a[size_t(k - 1)], k * 10000) << k;
    SumaEDAXX2018Arreglo("07", a);
    for (double x : a) EXPECT_EQ(x, 0);
}

// Covers cells that are Null or left out of the insert, beside rows that do hold a value.
TEST_F(EngineTest, EmptyColumnsSumToZero) {
    sql("insert into EDAXX2018 (IDU, TIPO1, C1) values ('05', 'DIV', 7)");
    sql("insert into EDAXX2018 (IDU, TIPO1, C1) values ('05', 'DIV', NULL)");
    // Selector 6 adds C15 and C20, which neither row gives.
    EXPECT_EQ(TotalEDAXX2018Caso("05", "", 6), 0);
    // The Null C1 of the second row does not spoil the 7 of the first.
    EXPECT_EQ(TotalEDAXX2018Caso("05", "", 0), 7);
    EXPECT_EQ(TotalEDAXX2018Caso("05", "", 1), 0);
    sql("insert into EDAXX (IDU, OTRO2) values ('03', 5)");
    sql("insert into EDAXX (IDU, OTRO6) values ('03', 6)");
    // Each row gives just one of OTRO2 and OTRO6, and both count: 5 + 6. In SQL, adding a Null
    // cell to a number within a row gives Null, which would lose that row's amount.
    EXPECT_EQ(TotalPartidasInciso3(), 11);
    double r1 = -1, r2 = -1, r3 = -1, r4 = -1;
    SumaEDAXXPorIDU("03", r1, r2, r3, r4);
    // Results left untouched would add up to -4.
    EXPECT_EQ(r1 + r2 + r3 + r4, 0);
}

// The rows hold units, tens and hundreds, so the digits of a sum tell which rows went into it: 22
// is the two NOAGR rows, 222 takes in the AGR row as well.
TEST_F(EngineTest, EdaxxSumsByWorksheetKey) {
    sql("insert into EDAXX (IDU, CODIGOF22, RENTAC, MONCREDI, MONCREDISD, MONIPE) values ('49', 'NOAGR', 1, "
        "2, 3, 4)");
    sql("insert into EDAXX (IDU, CODIGOF22, RENTAC, MONCREDI, MONCREDISD, MONIPE) values ('49', 'NOAGR', 10, "
        "20, 30, "
        "40)");
    sql("insert into EDAXX (IDU, CODIGOF22, RENTAC, MONCREDI, MONCREDISD, MONIPE) values ('49', 'AGR', 100, "
        "200, 300, "
        "400)");
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    SumaEDAXXNoAgricola(r1, r2, r3);
    // The results come in a different order from SumaEDAXXPorIDU, which gives RENTAC first; mind
    // this when passing the same variables to both.
    EXPECT_EQ(r1, 22);  // MONCREDI
    EXPECT_EQ(r2, 33);  // MONCREDISD
    EXPECT_EQ(r3, 11);  // RENTAC
    SumaEDAXXPorIDU("49", r1, r2, r3, r4);
    EXPECT_EQ(r1, 111);
    EXPECT_EQ(r2, 222);
    EXPECT_EQ(r3, 333);
    EXPECT_EQ(r4, 444);
    // A key is a value, never statement text.
    SumaEDAXXPorIDU("49' or '1'='1", r1, r2, r3, r4);
    // r1 held 111 from the call before. Read as part of the statement, this key would match all
    // three rows and give 111 again.
    EXPECT_EQ(r1, 0);
}

TEST_F(EngineTest, Edaxx2018SumsOfManyKeysAreEachTheirOwn) {
    // Many IDUs and kinds asked in turn, several times over and after a write: each answer is its own
    // key's sums, whatever was asked between.
    for (int i = 0; i < 120; ++i)
        sql("insert into EDAXX2018 (IDU, TIPO1, C1, C2) values (?, ?, ?, ?)",
            {QString::number(i), i % 2 ? QStringLiteral("A") : QStringLiteral("B"), i, 1000 + i});
    // Checks the keys from desde up to, but not including, hasta. The loop ends on !=, so paso
    // must land exactly on hasta; this lets it walk backwards to -1. extra is what has been added
    // to C1 of IDU 7 by then.
    const auto mira = [](int desde, int hasta, int paso, double extra) {
        for (int i = desde; i != hasta; i += paso) {
            SCOPED_TRACE(i);
            std::array<double, 21> a{};
            SumaEDAXX2018Arreglo(QString::number(i), a);
            EXPECT_EQ(a[0], i + (i == 7 ? extra : 0));
            EXPECT_EQ(a[1], 1000 + i);
            const QString suyo = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
            const QString otro = i % 2 ? QStringLiteral("B") : QStringLiteral("A");
            // Each IDU has one row, so its own kind and no kind at all must give the same sum, and
            // the other kind nothing.
            EXPECT_EQ(TotalEDAXX2018Caso(QString::number(i), suyo, 0),
                      TotalEDAXX2018Caso(QString::number(i), QString(), 0));
            EXPECT_EQ(TotalEDAXX2018Caso(QString::number(i), otro, 0), 0);
        }
    };
    mira(0, 120, 1, 0);
    mira(119, -1, -1, 0);
    // Written after every key has been asked for twice: a sum remembered from before would still
    // give 7 for IDU 7, where 12 is now right.
    sql("update EDAXX2018 set C1 = C1 + 5 where IDU = '7'");
    mira(0, 120, 1, 5);
}

TEST_F(EngineTest, EdaxxColumnFormulasByKey) {
    // S1..S11 = RENTAC, RENTAP, PORCREDI, MONCREDI, MONCREDISD, MONIPE, OTRO1..OTRO5
    const QString insert =
        "insert into EDAXX (IDU, RENTAC, RENTAP, PORCREDI, MONCREDI, MONCREDISD, MONIPE, OTRO1, OTRO2, "
        "OTRO3, OTRO4, "
        "OTRO5) values (?, 1, 2, 3, 4, 60, 41, 7, 8, 9, 10, 11)";
    for (const char* idu : {"RD", "EX", "RA"}) sql(insert, {QString(idu)});
    struct Case {
        const char* idu;
        // What the third variable holds on entry; "RD" adds it to its own sum, while the other
        // keys are tried with 0 only.
        double r3Entrada;
        std::array<double, 8> r;
    };
    const Case casos[] = {
        // EX: r3 = R((60 + 41) x 0.65) = R(65.65) = 66
        {"EX", 0, {1, 2 + 4 + 8 + 9, 66, 7 + 10, 0, 0, 0, 0}},
        {"RA", 0, {10, 41 + 7 + 8 + 9 + 11, 10, 60 + 10 + 7, 60 + 10 + 11, 11, 10, 9 + 10 + 11}},
        // RD: t = r3 + 10; r4 = R(t x 0.4); r6 = R(t x 0.4) - t when positive
        {"RD", 0, {10, 76, 10, 4, 10, 0, 0, 0}},
        {"RD", 10, {10, 76, 20, 8, 20, 0, 0, 0}},
        {"ZZ", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"RD", 5, {0, 0, 5, 2, 5, 0, 0, 0}},  // no rows: t is the entry value
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.idu << " " << c.r3Entrada);
        // This deletion lasts for the rest of the loop, so the case without rows must stay after
        // the other "RD" cases.
        if (QString(c.idu) == "RD" && c.r3Entrada == 5) sql("delete from EDAXX where IDU = 'RD'");
        std::array<double, 8> r{};
        r.fill(-1);
        // Set after the fill, which would otherwise wipe out the entry value.
        r[2] = c.r3Entrada;
        double novena = 123;
        SumaEDAXXColumnas(c.idu, "", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], novena);
        EXPECT_EQ(r, c.r);
        // The ninth variable comes back as it went in for every key tried here.
        EXPECT_EQ(novena, 123);
    }
    // Called twice with the same variables, "RD" accumulates its third result.
    sql(insert, {QString("RD")});
    // With S3 + S4 + ... left aside, only the third result carries over: the first call leaves t =
    // 0 + 10 = 10, the second t = 10 + 10 = 20, and the fifth result repeats t.
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
    SumaEDAXXColumnas("RD", "", r1, r2, r3, r4, r5, r6, r7, r8, r9);
    SumaEDAXXColumnas("RD", "", r1, r2, r3, r4, r5, r6, r7, r8, r9);
    EXPECT_EQ(r3, 20);
    EXPECT_EQ(r5, 20);
}

// The limit is included: 999993 + 7 = 1,000,000 is exempt, one peso more is not.
TEST_F(EngineTest, DividendsExemptUpToTwentyDecemberUtm) {
    // December UTM 50,000: the limit is 1,000,000, against the dividends with the fund benefit's
    // credits C8 + C12 = 7 (art. 57 measures all the capital income together).
    struct Case {
        const char* nombre;
        double dividendos;
        int persona;
        double c105, c152, c601;
    };
    const Case casos[] = {
        {"exactly 20 UTM", 999993, 1, 0, 999993 + 5 * 101, 0},
        {"one peso more", 999994, 1, 999994, 5 * 101, 77},
        {"legal entity within the limit", 999993, 0, 0, 0, 0},
        {"legal entity over the limit", 999994, 0, 999994, 0, 77},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so rows and codes of the case before must go first.
        sql("delete from EDAXX2018");
        sql("delete from Tablacodigo");
        sql("insert into EDAXX2018 (IDU, TIPO1, C1, C5) values ('02', 'DIV', ?, 200)", {c.dividendos});
        sql("insert into EDAXX2018 (IDU, TIPO1, C5, C6, C8, C12, C14) values ('02', 'FM', 300, 5, 3, 4, 6)");
        sql("insert into EDAXX2018 (IDU, C6, C11, C12, C13, C14) values ('01', 5, 1, 2, 3, 4)");
        det("otros_lin8", 27, "0");
        gTributaComoPersona = c.persona;
        // Code 601 is given a value beforehand to show both outcomes: within the limit it is
        // cleared to 0, past it the 77 stays.
        pon(601, 77);
        EXPECT_EQ(TotalDividendosIDU02(), c.dividendos + 3 + 4);  // the FM row's C8 and C12
        CalcRentasCapMobiliarias(engine::exencionArt57());
        // Past the limit the whole dividend goes to code 105, not just the excess: 999994, not 1.
        EXPECT_EQ(cod(105), c.c105);
        EXPECT_EQ(cod(601), c.c601);
        // E = W(2) + D(2) = 5 + 505 = 510 ... plus D(0) within the exemption
        const bool exento = c.c105 == 0;
        if (c.persona) {
            // W stands for the row of IDU "01" and D for the rows of "02", with the selector in
            // brackets: W(2) is C6 = 5, and D(2) is 200 + 300 + 5 = 505.
            EXPECT_EQ(cod(152), 510 + (exento ? c.dividendos : 0));
            // Selector 12 is C14, 7 is C12, 11 is C13, 9 is C11, 14 is C19, 8 is C8 + C10 + C17.
            EXPECT_EQ(cod(1105), 4 + 6 + (exento ? 4 : 0));  // W(12) + D(12) (+ D(7))
            EXPECT_EQ(cod(1633), 3);                         // W(11) + D(11) (+ D(9))
            EXPECT_EQ(cod(606), exento ? 3 : 0);             // W(14) + D(14) (+ D(8))
            // The 3 of the FM row's C8 changes place: in code 606 within the exemption, in 1027
            // past it.
            EXPECT_EQ(cod(1027), exento ? 0 : 3);
        } else {
            for (double codigo : {606.0, 152.0, 1105.0, 1633.0, 1634.0}) EXPECT_EQ(cod(codigo), 0) << codigo;
        }
    }
}

// A dividend of 10 is far below the limit, so only the condition each case sets can send it to
// code 105.
TEST_F(EngineTest, DividendsAreNeverExemptWithAffectedIncomeOrCode68) {
    sql("insert into EDAXX2018 (IDU, TIPO1, C1) values ('02', 'DIV', 10)");
    struct Case {
        const char* nombre;
        double c104;
        bool marca68, adicional;
    };
    for (const Case& c : {Case{"affected income", 1, false, false}, Case{"code 68", 0, true, false},
                          Case{"additional tax", 0, false, true}}) {
        SCOPED_TRACE(c.nombre);
        // All three conditions are written for every case, which also clears the one the case
        // before had set.
        pon(104, c.c104);
        gMarcaCodigo68 = c.marca68;
        gImpuestoAdicional = c.adicional;
        CalcRentasCapMobiliarias(engine::exencionArt57());
        EXPECT_EQ(cod(105), 10);
    }
}

TEST_F(EngineTest, DividendTotalsByOption) {
    fila2018("02", "DIV", 1);
    fila2018("02", "FM", 100);
    fila2018("02", "OTRO", 10000);  // neither kind: not in these totals
    // The selector behind each option, by position: option 0 is selector 3, (8 + 10 + 12 + 17) x
    // 101 = 4747. The 101 is DIV and FM together; the OTRO row would add 10000 times the columns.
    const int selectores[] = {3, 4, 6, 7};
    for (int opcion = 0; opcion <= 3; ++opcion)
        EXPECT_EQ(TotalDividendosOpcion(opcion), suma(kColumnasSelector[size_t(selectores[opcion])], 101))
            << opcion;
    EXPECT_EQ(TotalDividendosOpcion(4), 0);
    EXPECT_EQ(TotalDividendosOpcion(-1), 0);
}
