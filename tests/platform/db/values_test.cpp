// What reaches the file: texts bound for numeric columns, booleans and dates as the program stores
// them, the constructs refused because SQLite would read them otherwise, and the Spanish order.
#include <QDate>
#include <QDateTime>

#include "DbFixture.h"
#include "platform/basic/Basic.h"

namespace dbtest {

const QStringList kAmounts = {
    "CREATE TABLE m (id INTEGER PRIMARY KEY AUTOINCREMENT, monto DOUBLE, n INTEGER, c CURRENCY, "
    "x NUMERIC, r REAL, glosa TEXT(50) COLLATE NOCASE)"};

TEST_F(DbFixture, TextsBoundForNumericColumnsAreStoredAsTheirRegionalNumber) {
    openDb(kAmounts);
    struct Case {
        const char* column;
        const char* text;
        const char* stored;  // typeof | the value as SQLite quotes it
    } cases[] = {
        {"monto", "1.234", "real|1234.0"},
        {"monto", "1234,5", "real|1234.5"},
        {"monto", "(2.500)", "real|-2500.0"},
        {"monto", " 12 ", "real|12.0"},
        {"n", "1.234.567", "integer|1234567"},
        {"n", "-7", "integer|-7"},
        {"c", "0,25", "real|0.25"},
        {"x", "(1.000,5)", "real|-1000.5"},
        {"r", "1E+15", "real|1.0e+15"},
        {"glosa", "1.234", "text|'1.234'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.text);
        const QString col = QString::fromLatin1(c.column);
        // Inserted, updated and compared: the same number each way.
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO m (%1) VALUES (?)").arg(col), {c.text}), 1)
            << conn.errorDescription().toStdString();
        const long long id = conn.lastInsertId();
        EXPECT_EQ(rowsText(QStringLiteral("SELECT typeof(%1), quote(%1) FROM m WHERE id = ?").arg(col), {id}),
                  QString::fromLatin1(c.stored));
        ASSERT_EQ(conn.execute(QStringLiteral("UPDATE m SET %1 = ? WHERE id = ?").arg(col), {c.text, id}), 1);
        EXPECT_EQ(
            rowsText(QStringLiteral("SELECT count(*) FROM m WHERE %1 = ? AND id = ?").arg(col), {c.text, id}),
            "1");
    }
    // sum() adds what the user typed.
    conn.execute("DELETE FROM m");
    for (const char* text : {"1.234", "1234,5", "(2.500)"})
        ASSERT_EQ(conn.execute("INSERT INTO m (monto) VALUES (?)", {text}), 1);
    EXPECT_EQ(rowsText("SELECT sum(monto) FROM m"), "-31.5");
    // So does a text added to a numeric column.
    ASSERT_EQ(conn.execute("UPDATE m SET monto = monto + ?", {"1.000"}), 3);
    EXPECT_EQ(rowsText("SELECT sum(monto) FROM m"), "2968.5");
    // A number-kind parameter reads the same way.
    EXPECT_EQ(rowsText("SELECT CAST(? AS DOUBLE) + 1", {"1.000,5"}), "1001.5");
}

TEST_F(DbFixture, ATextThatIsNotANumberIsRefusedForANumericColumn) {
    openDb(kAmounts);
    struct Case {
        const char* sql;
        const char* text;
        const char* column;
    } cases[] = {
        {"INSERT INTO m (monto) VALUES (?)", "abc", "monto"},
        {"INSERT INTO m (glosa, n) VALUES ('x', ?)", "", "n"},
        {"INSERT INTO m (monto) VALUES (?)", "1,2,3", "monto"},
        {"UPDATE m SET c = ? WHERE id = 1", "12x", "c"},
        {"INSERT INTO m VALUES (NULL, ?, 1, 1, 1, 1, 'x')", "nan", "monto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(conn.execute(c.sql, {c.text}), -1);
        EXPECT_NE(conn.errorNumber(), 0);
        EXPECT_TRUE(conn.errorDescription().contains(c.column)) << conn.errorDescription().toStdString();
    }
    EXPECT_EQ(rowsText("SELECT count(*) FROM m"), "0") << "nothing stored";
    // A number or Null goes through untouched.
    EXPECT_EQ(conn.execute("INSERT INTO m (monto, n) VALUES (?, ?)", {1234.5, QVariant()}), 1);
    EXPECT_EQ(rowsText("SELECT monto, n FROM m"), "1234.5|<null>");
}

TEST_F(DbFixture, JetOnlyConstructsAreRefusedNamingTheConstruct) {
    openDb({"CREATE TABLE p (nombre TEXT COLLATE NOCASE, paterno TEXT COLLATE NOCASE, edad INTEGER)",
            "INSERT INTO p VALUES ('Ana', 'Díaz', 30), ('[x]', 'y', 1)"});
    struct Case {
        const char* sql;
        QVariantList params;
        const char* construct;  // "" when the statement is sound
    } cases[] = {
        {"SELECT '12' & '10'", {}, "&"},
        {"SELECT nombre & ' ' & paterno FROM p", {}, "&"},
        {"SELECT nombre + paterno FROM p", {}, "+"},
        {"SELECT nombre + ' ' FROM p", {}, "+"},
        {"SELECT ? + ?", {"a", "b"}, "+"},
        {"SELECT nombre + ? FROM p", {"b"}, "+"},
        {"SELECT nombre FROM p WHERE nombre LIKE '[AB]%'", {}, "["},
        {"SELECT nombre FROM p WHERE nombre LIKE ?", {"[AB]%"}, "["},
        {"SELECT count(*) FROM p WHERE nombre = '&' OR nombre = 'a + b'", {}, ""},
        {"SELECT edad + 1, edad + ?, ? + ? FROM p", {1, 2, 3}, ""},
        {"SELECT nombre || ' ' || paterno FROM p WHERE nombre LIKE '%[%'", {}, ""},
        {"SELECT nombre FROM p WHERE nombre LIKE ? ESCAPE '!'", {"!["}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const platform::db::Recordset rs = conn.query(c.sql, c.params);
        if (QString(c.construct).isEmpty()) {
            EXPECT_TRUE(rs.isOpen()) << conn.errorDescription().toStdString();
        } else {
            EXPECT_FALSE(rs.isOpen());
            EXPECT_TRUE(conn.errorDescription().contains(c.construct))
                << conn.errorDescription().toStdString();
        }
    }
}

TEST_F(DbFixture, LowerAndLcaseFoldEveryLetter) {
    openDb({});
    EXPECT_EQ(rowsText("SELECT lower(?), LCase(?), lower(NULL), lower('ABC')", {"ÑANDÚ", "PEÑALOLÉN"}),
              QString::fromUtf8("ñandú|peñalolén|<null>|abc"));
}

TEST_F(DbFixture, NocaseSortsInTheSpanishOrder) {
    openDb({"CREATE TABLE c (nombre TEXT COLLATE NOCASE)", "CREATE INDEX c_nombre ON c (nombre)"});
    const QStringList sorted = {"Alvarez", "álvarez", "Ángel", "Bravo",  "Nuñez",
                                "Núñez",   "Ñandú",   "ñuñoa", "Ortega", "Zúñiga"};
    // Inserted in reverse, so that only the collation can put them in order.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        ASSERT_EQ(conn.execute("INSERT INTO c VALUES (?)", {*it}), 1);
    EXPECT_EQ(rowsText("SELECT nombre FROM c ORDER BY nombre"), sorted.join(';'));
    EXPECT_EQ(rowsText("SELECT nombre FROM c ORDER BY nombre DESC LIMIT 2"), "Zúñiga;Ortega");
    // The index walks the same order (a range over it stops where the order says).
    EXPECT_EQ(rowsText("SELECT nombre FROM c WHERE nombre > 'n' AND nombre < 'o' ORDER BY nombre"),
              "Nuñez;Núñez;Ñandú;ñuñoa");

    // Equality and LIKE stay as they were: case ignored, accents kept.
    struct Case {
        const char* a;
        const char* b;
        const char* equal;
        const char* like;
    } cases[] = {
        {"Núñez", "NÚÑEZ", "1", "1"}, {"Núñez", "Nunez", "0", "0"}, {"ñuñoa", "ÑUÑOA", "1", "1"},
        {"Ñandú", "Nandu", "0", "0"}, {"Ángel", "angel", "0", "0"}, {"ÁNGEL", "ángel", "1", "1"},
        {"abc", "ABC", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(rowsText("SELECT ? = ? COLLATE NOCASE, ? LIKE ?",
                           {QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.a),
                            QString::fromUtf8(c.b)}),
                  QString(c.equal) + "|" + c.like);
    }
    EXPECT_EQ(rowsText("SELECT count(*) FROM c WHERE nombre = 'NÚÑEZ'"), "1");
}

TEST_F(DbFixture, BooleansAreStoredAsJetMarksAndDatesInOneSpelling) {
    openDb({"CREATE TABLE b (id INTEGER PRIMARY KEY, marca BIT, d DATETIME)"});
    struct Case {
        QVariant bound;
        const char* stored;
    } cases[] = {
        {true, "-1"},
        {false, "0"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(conn.execute("INSERT INTO b (id, marca) VALUES (?, ?)", {++id, c.bound}), 1);
        EXPECT_EQ(rowsText("SELECT marca FROM b WHERE id = ?", {id}), c.stored);
        // Read back, any non-zero mark is true.
        platform::db::Recordset rs = conn.query("SELECT marca FROM b WHERE id = ?", {id});
        EXPECT_EQ(rs.field(0).toBool(), c.bound.toBool());
    }
    // True and False in the statement text are the same marks, and find the bound ones.
    EXPECT_EQ(conn.execute("INSERT INTO b (id, marca) VALUES (3, True), (4, FALSE)"), 2);
    EXPECT_EQ(rowsText("SELECT id FROM b WHERE marca = True ORDER BY id"), "1;3");
    EXPECT_EQ(rowsText("SELECT id FROM b WHERE marca = ? ORDER BY id", {false}), "2;4");
    EXPECT_EQ(rowsText("SELECT 'True', \"False\" IS NULL"), "True|0") << "quoted words stay words";

    // A date bound as a date, as a date and time at midnight, and as the runtime's stored text: one
    // spelling, so every way of asking finds every row.
    const QDate day(2022, 4, 5);
    EXPECT_EQ(conn.execute("UPDATE b SET d = ? WHERE id = 1", {day}), 1);
    EXPECT_EQ(conn.execute("UPDATE b SET d = ? WHERE id = 2", {QDateTime(day, QTime(0, 0))}), 1);
    EXPECT_EQ(conn.execute("UPDATE b SET d = ? WHERE id = 3", {platform::basic::isoDateText(day)}), 1);
    EXPECT_EQ(rowsText("SELECT count(*) FROM b WHERE d = ?", {day}), "3");
    EXPECT_EQ(rowsText("SELECT count(*) FROM b WHERE d = ?", {platform::basic::isoDateText(day)}), "3");
}

}  // namespace dbtest
