// What reaches the file: texts bound for numeric columns, booleans and dates as the program stores
// them, the constructs refused because SQLite would read them otherwise, and the Spanish order.
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <functional>
#include <limits>

#include "DbFixture.h"
#include "platform/basic/Basic.h"
#include "platform/db/SqlFunctions.h"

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

// Every kind of value, bound into a whole-number, a double, a text and an untyped column, reaches the
// file as SQLite's type and quoted value (or bytes) shown ("refused" when the layer refuses it for that
// column), and a statement observer sees it bound as shown last. The common kinds are bound straight from the
// variant and the rest through the general conversion: both give these.
TEST_F(DbFixture, EveryKindOfValueIsStoredAsTheColumnTakesIt) {
    openDb({"CREATE TABLE v (id INTEGER PRIMARY KEY, n INTEGER, d DOUBLE, t TEXT(50) COLLATE NOCASE, u)"});
    QString seen;
    conn.setStatementObserver([&seen](const platform::db::StatementRun& run) {
        const QVariant& v = run.values.value(1);
        seen = QString::fromLatin1(v.typeName()) + QLatin1Char(':') +
               (v.isNull() ? QStringLiteral("<null>") : v.toString());
    });
    const QDate day(2022, 4, 5);
    const QString refused = QStringLiteral("refused");
    struct Case {
        QVariant value;
        QString n, d, t, u;  // stored in each column
        QString bound;       // as the observer sees it bound into t
    } cases[] = {
        // Texts: read as regional numbers for the numeric columns, kept as they are otherwise.
        {"1.234", "integer 1234", "real 1234.0", "text '1.234'", "text '1.234'", "QString:1.234"},
        {"(2.500)", "integer -2500", "real -2500.0", "text '(2.500)'", "text '(2.500)'", "QString:(2.500)"},
        {" 12 ", "integer 12", "real 12.0", "text ' 12 '", "text ' 12 '", "QString: 12 "},
        {"-0", "integer 0", "real 0.0", "text '-0'", "text '-0'", "QString:-0"},
        {"0,000001", "real 1.0e-06", "real 1.0e-06", "text '0,000001'", "text '0,000001'",
         "QString:0,000001"},
        {"123456789012345678", "integer 123456789012345680", "real 1.23456789012345680004e+17",
         "text '123456789012345678'", "text '123456789012345678'", "QString:123456789012345678"},
        {"-1,5E-3", "real -0.0015", "real -0.0015", "text '-1,5E-3'", "text '-1,5E-3'", "QString:-1,5E-3"},
        {"", refused, refused, "text ''", "text ''", "QString:"},
        {" ", refused, refused, "text ' '", "text ' '", "QString: "},
        {"abc", refused, refused, "text 'abc'", "text 'abc'", "QString:abc"},
        {"1,2,3", refused, refused, "text '1,2,3'", "text '1,2,3'", "QString:1,2,3"},
        {QString(), refused, refused, "text ''", "text ''", "QString:"},
        {QString::fromUtf8("Ñuñoa"), refused, refused, QString::fromUtf8("text 'Ñuñoa'"),
         QString::fromUtf8("text 'Ñuñoa'"), QString::fromUtf8("QString:Ñuñoa")},
        {QString::fromUtf8("１２"), refused, refused, QString::fromUtf8("text '１２'"),
         QString::fromUtf8("text '１２'"), QString::fromUtf8("QString:１２")},
        {QString::fromUtf8("€ 1.234"), refused, refused, QString::fromUtf8("text '€ 1.234'"),
         QString::fromUtf8("text '€ 1.234'"), QString::fromUtf8("QString:€ 1.234")},
        {QString::fromUtf8("a😀b"), refused, refused, QString::fromUtf8("text 'a😀b'"),
         QString::fromUtf8("text 'a😀b'"), QString::fromUtf8("QString:a😀b")},
        {QString(QChar(0xD800)) + QLatin1Char('x'), refused, refused, "hex F09081B8", "hex F09081B8",
         QString("QString:") + QChar(0xD800) + QLatin1Char('x')},
        // Whole numbers of every width, as 64-bit ones.
        {0, "integer 0", "real 0.0", "text '0'", "integer 0", "qlonglong:0"},
        {-2147483647 - 1, "integer -2147483648", "real -2147483648.0", "text '-2147483648'",
         "integer -2147483648", "qlonglong:-2147483648"},
        {qlonglong(9007199254740993LL), "integer 9007199254740993", "real 9.00719925474099199994e+15",
         "text '9007199254740993'", "integer 9007199254740993", "qlonglong:9007199254740993"},
        {std::numeric_limits<qlonglong>::min(), "integer -9223372036854775808",
         "real -9.2233720368547758078e+18", "text '-9223372036854775808'", "integer -9223372036854775808",
         "qlonglong:-9223372036854775808"},
        {uint(4000000000u), "integer 4000000000", "real 4000000000.0", "text '4000000000'",
         "integer 4000000000", "qlonglong:4000000000"},
        {short(-5), "integer -5", "real -5.0", "text '-5'", "integer -5", "qlonglong:-5"},
        {qulonglong(18446744073709551615ULL), "integer -1", "real -1.0", "text '-1'", "integer -1",
         "qlonglong:-1"},
        // Doubles.
        {-0.0, "integer 0", "real 0.0", "text '0.0'", "real 0.0", "double:0"},
        {0.1, "real 0.1", "real 0.1", "text '0.1'", "real 0.1", "double:0.1"},
        {12345678901234567.0, "integer 12345678901234568", "real 1.23456789012345680004e+16",
         "text '1.23456789012346e+16'", "real 1.23456789012345680004e+16", "double:12345678901234568"},
        {std::numeric_limits<double>::infinity(), "real Inf", "real Inf", "text 'Inf'", "real Inf",
         "double:inf"},
        {std::numeric_limits<double>::quiet_NaN(), "null NULL", "null NULL", "null NULL", "null NULL",
         "double:nan"},
        {2.5f, "real 2.5", "real 2.5", "text '2.5'", "real 2.5", "double:2.5"},
        // Jet's marks, dates as ISO text, Null of every kind, the rest as their text.
        {true, "integer -1", "real -1.0", "text '-1'", "integer -1", "qlonglong:-1"},
        {false, "integer 0", "real 0.0", "text '0'", "integer 0", "qlonglong:0"},
        {day, "text '2022-04-05 00:00:00'", "text '2022-04-05 00:00:00'", "text '2022-04-05 00:00:00'",
         "text '2022-04-05 00:00:00'", "QString:2022-04-05 00:00:00"},
        {QDateTime(day, QTime(13, 4, 5)), "text '2022-04-05 13:04:05'", "text '2022-04-05 13:04:05'",
         "text '2022-04-05 13:04:05'", "text '2022-04-05 13:04:05'", "QString:2022-04-05 13:04:05"},
        {QVariant(), "null NULL", "null NULL", "null NULL", "null NULL", "QString:<null>"},
        {QVariant(QMetaType::fromType<QString>()), "null NULL", "null NULL", "null NULL", "null NULL",
         "QString:<null>"},
        {QVariant(QMetaType::fromType<int>()), "null NULL", "null NULL", "null NULL", "null NULL",
         "QString:<null>"},
        {QVariant(QMetaType::fromType<qlonglong>()), "null NULL", "null NULL", "null NULL", "null NULL",
         "QString:<null>"},
        {QVariant(QMetaType::fromType<double>()), "null NULL", "null NULL", "null NULL", "null NULL",
         "QString:<null>"},
        {QVariant::fromValue(static_cast<QObject*>(nullptr)), "null NULL", "null NULL", "null NULL",
         "null NULL", "QString:<null>"},
        {QByteArray("a\0b", 3), "blob X'610062'", "blob X'610062'", "blob X'610062'", "blob X'610062'",
         QString::fromLatin1("QByteArray:a\0b", 14)},
        {QChar(u'x'), "text 'x'", "text 'x'", "text 'x'", "text 'x'", "QString:x"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound.toStdString());
        // Each column's statement runs again and again with other kinds of value: nothing of an earlier
        // run (nor of a run refused halfway) stays bound.
        const std::pair<const char*, QString> columns[] = {{"n", c.n}, {"d", c.d}, {"t", c.t}, {"u", c.u}};
        for (const auto& [column, stored] : columns) {
            SCOPED_TRACE(column);
            seen.clear();
            ++id;
            const long long n = conn.execute(
                QStringLiteral("INSERT INTO v (id, %1) VALUES (?, ?)").arg(column), {id, c.value});
            if (stored == refused) {
                EXPECT_EQ(n, -1);
                EXPECT_EQ(conn.errorNumber(), SQLITE_MISMATCH);
                EXPECT_EQ(conn.errorDescription(),
                          QStringLiteral("El valor \"%1\" no es un número válido para la columna %2.")
                              .arg(c.value.toString(), column));
                continue;
            }
            ASSERT_EQ(n, 1) << conn.errorDescription().toStdString();
            if (QLatin1String(column) == QLatin1String("t")) {
                EXPECT_EQ(seen, c.bound);
            }
            // A text that is no valid UTF-16 is shown by its bytes.
            const QString shown = stored.startsWith(QLatin1String("hex "))
                                      ? QStringLiteral("'hex ' || hex(%1)")
                                      : QStringLiteral("typeof(%1) || ' ' || quote(%1)");
            EXPECT_EQ(rowsText(QStringLiteral("SELECT %1 FROM v WHERE id = ?").arg(shown.arg(column)), {id}),
                      stored);
        }
    }
    // Long texts, of the basic alphabet and beyond it, side by side with short ones in one statement.
    const QString enie = QString::fromUtf8("ñ");
    for (const qsizetype length : {qsizetype(4096), qsizetype(4097), qsizetype(20000)}) {
        SCOPED_TRACE(length);
        const QVariantList texts = {QString(length, u'x'), enie.repeated(length), QStringLiteral("corto"),
                                    QString::fromUtf8("Ñuñoa")};
        ++id;
        ASSERT_EQ(conn.execute("INSERT INTO v (id, t, u) VALUES (?, ? || ?, ? || ?)",
                               {id, texts[0], texts[2], texts[1], texts[3]}),
                  1);
        EXPECT_EQ(rowsText("SELECT t, u FROM v WHERE id = ?", {id}),
                  texts[0].toString() + texts[2].toString() + QLatin1Char('|') + texts[1].toString() +
                      texts[3].toString());
    }
}

// Values given by kind (a load of many rows) are bound as the variants of their kinds: the same row stored,
// with its types, and the same refusals with the same messages.
TEST_F(DbFixture, ValuesGivenByKindAreBoundAsTheirVariants) {
    openDb(kAmounts);
    const auto porClase = [](const QVariantList& variantes) {
        std::vector<platform::db::BoundValue> v(size_t(variantes.size()));
        for (size_t i = 0; i < v.size(); ++i) {
            const QVariant& x = variantes[qsizetype(i)];
            if (x.typeId() == QMetaType::Int) v[i].set(x.toInt());
            if (x.typeId() == QMetaType::LongLong) v[i].set(x.toLongLong());
            if (x.typeId() == QMetaType::Double) v[i].set(x.toDouble());
            if (x.typeId() == QMetaType::QString) v[i].set(x.toString());
        }
        return v;
    };
    const QString largo = QString(5000, QChar(u'ñ'));
    const QString suelto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QString insert = QStringLiteral("INSERT INTO m (monto, n, r, glosa) VALUES (?, ?, ?, ?)");
    struct Case {
        const char* name;
        QString sql;
        QVariantList values;
        bool stored;
    } cases[] = {
        {"numbers and a text", insert, {1, qlonglong(1) << 40, 3.5, QStringLiteral("texto")}, true},
        {"Nulls and accents", insert, {QVariant(), 0.0, -7, QStringLiteral("Ñuñoa Pérez")}, true},
        {"texts for numeric columns", insert, {"1.234,5", "7", "(2.500)", "1.234"}, true},
        {"a long text beyond the basic alphabet", insert, {1, 2, 3, largo}, true},
        {"a lone surrogate", insert, {1, 2, 3, suelto}, true},
        {"a text that is no number", insert, {"no es", 1, 1.0, "x"}, false},
        {"too few values", insert, {1, 2, 3}, false},
        {"texts joined with +", QStringLiteral("UPDATE m SET glosa = ? + ?"), {"a", "b"}, false},
    };
    const QString fila = QStringLiteral(
        "SELECT typeof(monto), quote(monto), typeof(n), quote(n), typeof(r), quote(r), typeof(glosa), glosa FROM m");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long porVariante = conn.execute(c.sql, c.values);
        const QString errorVariante = conn.errorDescription(), filaVariante = rowsText(fila);
        EXPECT_EQ(porVariante == 1, c.stored) << errorVariante.toStdString();
        ASSERT_GE(conn.execute("DELETE FROM m"), 0);
        const long long valores = conn.executeValues(c.sql, porClase(c.values));
        const QString errorValores = conn.errorDescription();
        EXPECT_EQ(valores, porVariante);
        EXPECT_EQ(rowsText(fila), filaVariante);
        EXPECT_EQ(errorValores, errorVariante);
        ASSERT_GE(conn.execute("DELETE FROM m"), 0);
    }
}

// NUMEROS_FILA hands a row's amounts in one field: each exactly as that field, read alone, reads as a
// number (a text or a blob as its value reads, Null as 0), whatever kind the column stored.
TEST_F(DbFixture, ARowsAmountsInOneFieldAreEachFieldReadAsANumber) {
    openDb(kAmounts);
    const char* const filas[] = {
        "1, 2, 3, 4, 5, '6'",
        "-2.5, -7, 0.4, 1e16, -0.0, 'abc'",
        "NULL, NULL, NULL, NULL, NULL, NULL",
        "'12abc', ' 7 ', 'x', 'inf', '1,5', '-3.25'",
        "x'3132', x'', x'00ff', 123456789012345.6, 1e300, ''",
    };
    for (const char* f : filas)
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO m (monto, n, c, x, r, glosa) VALUES (%1)").arg(QLatin1String(f))), 1)
            << f << ": " << conn.errorDescription().toStdString();
    const auto leer = [&](const QString& sql, const std::function<QString(const platform::db::QueryRow&)>& fila) {
        QStringList leidas;
        EXPECT_TRUE(conn.queryRows(sql, {}, [&](const platform::db::QueryRow& r) { leidas << fila(r); }))
            << conn.errorDescription().toStdString();
        return leidas.join(u'\n').toStdString();
    };
    const auto texto = [](const double* v, int n) {
        QStringList t;
        for (int i = 0; i < n; ++i) t << QString::number(v[i], 'g', 17);
        return t.join(u'|');
    };
    const std::string uno = leer(QStringLiteral("SELECT id, monto, n, c, x, r, glosa FROM m ORDER BY id"),
                                 [&](const platform::db::QueryRow& r) {
                                     double v[6];
                                     for (int i = 0; i < 6; ++i) v[i] = r.field(i + 1).toDouble();
                                     return texto(v, 6);
                                 });
    const std::string juntos = leer(QStringLiteral("SELECT id, NUMEROS_FILA(monto, n, c, x, r, glosa) FROM m ORDER BY id"),
                                    [&](const platform::db::QueryRow& r) {
                                        double v[6] = {-1, -1, -1, -1, -1, -1};
                                        EXPECT_TRUE(r.packedNumbers(1, 6, v));
                                        // Another count, or a field that is no such blob, is refused.
                                        double otro[7] = {};
                                        EXPECT_FALSE(r.packedNumbers(1, 7, otro));
                                        EXPECT_FALSE(r.packedNumbers(0, 1, otro));
                                        return texto(v, 6);
                                    });
    EXPECT_EQ(juntos, uno);
    EXPECT_EQ(uno.substr(0, uno.find('\n')), "1|2|3|4|5|6");
}

// TOTALES_CARGA totals each amount of the rows as a grid's cells show them: Null as 0, a row with one of
// its first amounts (the count given first) below 0 absolute throughout; and gives Null wherever a total
// would not be exact in any order or a cell would show another value: a fraction, a text, a blob, an
// amount of sixteen digits, absolute values adding up past 9e15, no row.
TEST_F(DbFixture, LoadTotalsAreTheCellsSumsOrNullWhereTheyWouldNotBeExact) {
    openDb(kAmounts);
    struct Case {
        const char* name;
        std::vector<const char*> filas;  // monto, n, r
        const char* totales;             // rows|monto|n|r, or "null"
    };
    const Case cases[] = {
        {"whole amounts, Nulls, a negative not deciding",
         {"1, 2, 3", "NULL, 5, -10", "4, NULL, NULL"},
         "3|5|7|-7"},
        {"a negative deciding amount turns its row absolute", {"-7, -2, -3", "1, 2, 3"}, "2|8|4|6"},
        {"the second deciding", {"7, -2, -3", "1, 1, 1"}, "2|8|3|4"},
        {"negative zero", {"-0.0, -0.0, -0.0"}, "1|0|0|0"},
        {"a fraction", {"1, 2, 3", "1, 2, 3.5"}, "null"},
        {"a text", {"1, 2, 3", "1, 2, '3x'"}, "null"},
        {"a blob", {"x'31', 2, 3"}, "null"},
        {"sixteen digits", {"1e15, 0, 0"}, "null"},
        {"large amounts, one row absolute", {"5e14, 0, 0", "-5e14, 0, 0"}, "2|1000000000000000|0|0"},
        {"no row", {}, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(conn.execute("DELETE FROM m"), 0);
        for (const char* f : c.filas)
            ASSERT_EQ(
                conn.execute(QStringLiteral("INSERT INTO m (monto, n, r) VALUES (%1)").arg(QLatin1String(f))),
                1);
        const platform::db::Recordset rs =
            conn.query(QStringLiteral("SELECT TOTALES_CARGA(2, monto, n, r) FROM m"));
        ASSERT_TRUE(rs.isOpen()) << conn.errorDescription().toStdString();
        const std::optional<platform::db::TotalesCarga> t = platform::db::leerTotalesCarga(rs.field(0), 3);
        QString texto = QStringLiteral("null");
        if (t) {
            texto = QString::number(t->filas);
            for (double x : t->sumas) texto += u'|' + QString::number(x, 'g', 17);
        }
        EXPECT_EQ(texto.toStdString(), c.totales);
        EXPECT_FALSE(platform::db::leerTotalesCarga(rs.field(0), 4)) << "another count of amounts";
    }
    // Many rows whose absolute values add up past 9e15: no total.
    ASSERT_GE(conn.execute("DELETE FROM m"), 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(
            conn.execute(QStringLiteral("INSERT INTO m (monto) VALUES (%1)").arg(i % 2 ? "9e14" : "-9e14")),
            1);
    const platform::db::Recordset rs = conn.query(QStringLiteral("SELECT TOTALES_CARGA(0, monto) FROM m"));
    EXPECT_FALSE(platform::db::leerTotalesCarga(rs.field(0), 1));
}

}  // namespace dbtest
