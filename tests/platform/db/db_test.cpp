/*
 * Exercises platform::db on SQLite files: opening, statements, record sets, transactions, schema,
 * attaching, and creating or replacing a database. Most tests work on the fixture's conn: makeDb
 * builds a file from SQL, openDb builds one and opens conn on it, and rowsText runs a query and
 * joins its answer into one text, with "|" between fields, ";" between rows and "<null>" for Null.
 * A call reports failure by its result (false, -1, a closed record set or an empty list) and
 * leaves the reason in errorNumber and errorDescription. A later successful call clears that
 * reason, so the tests read it before they go on.
 */
#include <sqlite3.h>
#include <sys/resource.h>

#include <QDataStream>
#include <QDir>
#include <QFile>

#include "DbFixture.h"

using platform::db::Connection;
using platform::db::Recordset;

namespace dbtest {

// Works on text alone, with no file opened. The key is found in any letter case and with blanks
// around "=", quotes are taken off, and slashes of either kind stay as written. A text with no key
// at all is itself the path, while one that has keys but no data source gives an empty path.
TEST(DbConnectionText, DataSourceIsTakenFromTheJetText) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\QN\\PAR\\BD_QN_ADMIN.mdb;Jet OLEDB:Database "
         "Password=915264kq;",
         "C:\\QN\\PAR\\BD_QN_ADMIN.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/r/RUTS/x/FORM2222\\FORM2222.mdb;",
         "/r/RUTS/x/FORM2222\\FORM2222.mdb"},
        {"data source = \"/a b/c.mdb\" ;Provider=x", "/a b/c.mdb"},
        {"/plain/path.mdb", "/plain/path.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::db::dataSourceOf(c.text), QString(c.path)) << c.text;
}

TEST_F(DbFixture, OpenRefusesWhatIsNotAnExistingDatabase) {
    const QString missing = env.tempPath("missing.mdb");
    // SQLite by itself opens a file of zero bytes as a new, empty database. Here it must be
    // refused, with the same number as a file of plain words.
    const QString empty = env.tempPath("empty.mdb");
    const QString text = env.tempPath("text.mdb");
    ASSERT_TRUE(testsupport::writeFile(empty, {}));
    ASSERT_TRUE(testsupport::writeFile(text, "not a database at all, just some words to fill a page"));
    struct Case {
        QString path;
        int number;
    } cases[] = {{missing, SQLITE_CANTOPEN}, {empty, SQLITE_NOTADB}, {text, SQLITE_NOTADB}};
    for (const Case& c : cases) {
        // Turning on WAL writes into a database's header, so open has to judge the file before it
        // sets the journal mode. Comparing the bytes shows that a refused file was not touched.
        const QByteArray before = testsupport::readFile(c.path);
        EXPECT_FALSE(conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + c.path + ";"))
            << c.path.toStdString();
        EXPECT_FALSE(conn.isOpen());
        EXPECT_EQ(conn.state(), 0);
        EXPECT_EQ(conn.errorNumber(), c.number);
        EXPECT_TRUE(conn.errorDescription().contains(QFileInfo(c.path).fileName()))
            << conn.errorDescription().toStdString();
        EXPECT_EQ(testsupport::readFile(c.path), before) << "the file is left as it was";
        EXPECT_FALSE(QFile::exists(c.path + "-wal"));
    }
    EXPECT_FALSE(QFile::exists(missing)) << "no new empty file";
}

TEST_F(DbFixture, OpenSetsWalAndNormalSynchronousAndAcceptsWindowsPaths) {
    const QString path = makeDb("Form.mdb", {"CREATE TABLE t (a TEXT COLLATE NOCASE)"});
    // A Windows-style path in another letter case reaches the same file.
    QString windowsPath = QDir::toNativeSeparators(env.tempPath("FORM.MDB")).replace('/', '\\');
    ASSERT_TRUE(conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + windowsPath +
                          ";Jet OLEDB:Database Password=x;"))
        << conn.errorDescription().toStdString();
    EXPECT_EQ(conn.state(), 1);
    // path() gives the file as it is on disk, Form.mdb with its full path, and not the FORM.MDB
    // with backslashes that the caller wrote.
    EXPECT_EQ(conn.path(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(rowsText("PRAGMA journal_mode"), "wal");
    // 1 is SQLite's number for NORMAL. Unlike WAL, which the file remembers, this setting belongs
    // to the connection, so each open has to make it again.
    EXPECT_EQ(rowsText("PRAGMA synchronous"), "1");
    conn.close();
    EXPECT_FALSE(conn.isOpen());
    EXPECT_FALSE(QFile::exists(path + "-wal")) << "the last close folds the log back in";
}

// SQLite's built-in NOCASE folds only the ASCII letters, so these cases hold only with a collation
// of the program's own under that name. It folds case and nothing else: "ñ" equals "Ñ", but "AÑO"
// and "ANO" stay different.
TEST_F(DbFixture, NocaseFoldsEveryLetterAndKeepsAccents) {
    openDb({"CREATE TABLE c (nombre TEXT COLLATE NOCASE)", "CREATE INDEX c_nombre ON c (nombre)"});
    struct Case {
        const char* a;
        const char* b;
        int equal;
    } cases[] = {
        {"Ñuñoa", "ÑUÑOA", 1}, {"ñ", "Ñ", 1}, {"ÁRBOL", "árbol", 1}, {"Peñalolén", "PEÑALOLÉN", 1},
        {"abc", "ABC", 1},     {"a", "á", 0}, {"n", "ñ", 0},         {"AÑO", "ANO", 0},
    };
    for (const Case& c : cases) {
        // A bound value has no collation of its own, so the COLLATE after the second one decides
        // the whole comparison.
        EXPECT_EQ(rowsText("SELECT ? = ? COLLATE NOCASE", {QString::fromUtf8(c.a), QString::fromUtf8(c.b)}),
                  QString::number(c.equal))
            << c.a << " / " << c.b;
        EXPECT_EQ(conn.execute("INSERT INTO c VALUES (?)", {QString::fromUtf8(c.a)}), 1);
        // The column's collation (and its index) find the row under the other spelling.
        EXPECT_EQ(rowsText("SELECT count(*) FROM c WHERE nombre = ?", {QString::fromUtf8(c.b)}),
                  QString::number(c.equal))
            << c.a << " / " << c.b;
        // Each case needs an empty table. If the "ñ" stored by the second case stayed, the later
        // search for "ñ" beside a stored "n" would count 1 where 0 is expected.
        conn.execute("DELETE FROM c");
    }
    conn.execute("INSERT INTO c VALUES ('b'), ('A'), ('C'), ('a')");
    // "A" and "a" are equal under the collation, so rowid settles their order: "A" went in second
    // and "a" fourth, which gives A;a;b;C.
    EXPECT_EQ(rowsText("SELECT nombre FROM c ORDER BY nombre, rowid"), "A;a;b;C");
}

// SQLite's own LIKE folds ASCII letters only, so this needs the program's matcher. "_" stands for
// one letter and not one byte: "Ñu" matches "_u" although Ñ takes two bytes in UTF-8.
TEST_F(DbFixture, LikeMatchesWithTheSameFolding) {
    openDb({});
    struct Case {
        const char* text;
        const char* pattern;
        const char* expected;  // "1", "0" or "<null>"
    } cases[] = {
        {"ÑUÑOA", "ñu%", "1"},
        {"Peñalolén", "%LOLÉN", "1"},
        {"Peñalolén", "%LOLEN", "0"},
        {"Ñu", "_u", "1"},
        {"abc", "a_c", "1"},
        {"abc", "a_", "0"},
        {"12345678-9", "12345%", "1"},
        {"x12345", "12345%", "0"},
        {"", "%", "1"},
        {"ab", "%%b", "1"},
        {"aXbXc", "%b%c", "1"},
        {"aXbXd", "%b%c", "0"},
        {"Ñandú", "%", "1"},
    };
    // Two cases test how "%" gives back what it took: "%b%c" must reach the last letter of
    // "aXbXc", and must fail on "aXbXd" after trying each place.
    for (const Case& c : cases)
        EXPECT_EQ(rowsText("SELECT ? LIKE ?", {QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)}),
                  QString(c.expected))
            << c.text << " LIKE " << c.pattern;
    // A Null operand gives Null and not 0, as SQL asks.
    EXPECT_EQ(rowsText("SELECT NULL LIKE 'a'"), "<null>");
    // After the escape sign a wildcard stands for itself: "100!%" matches "100%" and not "1000".
    // The letters around it still fold, so "a!_b" matches "A_B" but not "AxB".
    EXPECT_EQ(rowsText("SELECT ? LIKE ? ESCAPE '!'", {"100%", "100!%"}), "1");
    EXPECT_EQ(rowsText("SELECT ? LIKE ? ESCAPE '!'", {"1000", "100!%"}), "0");
    EXPECT_EQ(rowsText("SELECT ? LIKE ? ESCAPE '!'", {"A_B", "a!_b"}), "1");
    EXPECT_EQ(rowsText("SELECT ? LIKE ? ESCAPE '!'", {"AxB", "a!_b"}), "0");
}

TEST_F(DbFixture, UpperAndUcaseCoverEveryLetter) {
    openDb({});
    // UCASE is not a function SQLite has, and its upper() changes ASCII letters only, so both
    // depend on what the connection registers. Null stays Null, and the number 12 comes out as the
    // text 12.
    EXPECT_EQ(rowsText("SELECT UCASE(?), upper(?), ucase(NULL), upper(12)", {"ñandú año", "Peñalolén"}),
              QString::fromUtf8("ÑANDÚ AÑO|PEÑALOLÉN|<null>|12"));
}

// FIRST is an aggregate the connection adds to SQLite. It gives the value of the first row of the
// group even when that is Null: for '2-7' the answer is Null and not 'Luis', where min() would
// have skipped the Null. The sums are 10 + 5 = 15 and 1 + 2 = 3.
TEST_F(DbFixture, FirstGivesTheFirstValueOfEachGroup) {
    openDb({"CREATE TABLE r (rut TEXT COLLATE NOCASE, nombre TEXT COLLATE NOCASE, monto REAL)",
            "INSERT INTO r VALUES ('1-9', 'Ana', 10), ('1-9', 'Otra', 5), ('2-7', NULL, 1), ('2-7', 'Luis', "
            "2)"});
    EXPECT_EQ(rowsText("SELECT FIRST(rut), FIRST(nombre), SUM(monto) FROM r GROUP BY rut ORDER BY rut"),
              "1-9|Ana|15;2-7|<null>|3");
}

TEST_F(DbFixture, BoundValuesAreStoredExactlyAndNeverChangeTheStatement) {
    openDb({"CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT COLLATE NOCASE)"});
    const QStringList values = {
        "O'Higgins",
        "'; DROP TABLE t; --",
        "a;b",
        "100%",
        "a_b",
        QString::fromUtf8("Ñuñoa Peñalolén"),
        "\"quoted\"",
        "",
        QString::fromUtf8("€ ‰ ™"),
    };
    for (const QString& v : values) {
        ASSERT_EQ(conn.execute("INSERT INTO t (v) VALUES (?)", {v}), 1)
            << conn.errorDescription().toStdString();
        // Read straight after the insert, since another insert on this connection would change it.
        const long long id = conn.lastInsertId();
        Recordset rs = conn.query("SELECT v FROM t WHERE id = ?", {id});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("v").toString(), v);
        // The list holds an empty text, which must come back as an empty text. SQLite takes a null
        // pointer bound as text for Null, so the two are easily confused.
        EXPECT_FALSE(rs.field("v").isNull());
        // Used as a search text, "%" and "_" inside the value are wildcards only where the program puts them.
        EXPECT_EQ(rowsText("SELECT count(*) FROM t WHERE v = ?", {v}), "1") << v.toStdString();
    }
    EXPECT_EQ(rowsText("SELECT count(*) FROM t"), QString::number(values.size()));
    // A text holding more than one statement is refused whole.
    EXPECT_EQ(conn.execute("DELETE FROM t; DROP TABLE t"), -1);
    EXPECT_NE(conn.errorNumber(), 0);
    // The count is still whole, so not even the DELETE before the semicolon ran. SQLite compiles
    // one statement at a time and hands back the remaining text, so the refusal has to come before
    // the first one is stepped.
    EXPECT_EQ(rowsText("SELECT count(*) FROM t"), QString::number(values.size()));
    // The wrong number of values is an error, not a silent Null.
    EXPECT_EQ(conn.execute("INSERT INTO t (v) VALUES (?)", {}), -1);
    // One value too many is refused just like one too few. SQLite itself reads a parameter left
    // unbound as Null, so the numbers have to be compared before the statement runs.
    EXPECT_EQ(conn.execute("INSERT INTO t (v) VALUES (?)", {"a", "b"}), -1);
}

// Covers the three kinds of answer execute gives: the number of rows changed, 0 for a statement
// that changes none, and -1 for a failure.
TEST_F(DbFixture, ExecuteCountsAffectedRowsAndReportsFailures) {
    openDb({"CREATE TABLE t (k TEXT COLLATE NOCASE, n INTEGER)",
            "INSERT INTO t VALUES ('a', 1), ('A', 2), ('b', 3)"});
    EXPECT_EQ(conn.execute("UPDATE t SET n = n + 1 WHERE k = ?", {"a"}), 2);
    // SQLite's change counter keeps the figure of the last insert, update or delete, here the 2 of
    // the update above. A definition must therefore be answered with 0 and not with whatever the
    // counter still holds.
    EXPECT_EQ(conn.execute("ALTER TABLE t ADD COLUMN x DOUBLE"), 0) << "no rows changed by a definition";
    EXPECT_EQ(conn.execute("UPDATE t SET n = 0 WHERE k = 'zz'"), 0);
    EXPECT_EQ(conn.execute("DELETE FROM t WHERE k = 'b'"), 1);
    EXPECT_EQ(conn.errorNumber(), 0);
    EXPECT_EQ(conn.execute("ALTER TABLE t ADD COLUMN x DOUBLE"), -1) << "an existing column";
    EXPECT_EQ(conn.errorNumber(), SQLITE_ERROR);
    EXPECT_TRUE(conn.errorDescription().contains("duplicate column"))
        << conn.errorDescription().toStdString();
    Recordset bad = conn.query("SELECT * FROM missing_table");
    // A failed query gives a closed record set that is already at its end, so a loop over it makes
    // no turn. Only isOpen or the error tells it from an answer without rows.
    EXPECT_FALSE(bad.isOpen());
    EXPECT_TRUE(bad.eof());
    EXPECT_TRUE(conn.errorDescription().contains("missing_table"));
    EXPECT_EQ(conn.execute("SELECT 1"), 0);
    EXPECT_EQ(conn.errorNumber(), 0) << "a successful call clears the last error";
    // A statement run before a column was added sees the new column when it runs again.
    EXPECT_EQ(conn.query("SELECT * FROM t").fieldCount(), 3);
    ASSERT_EQ(conn.execute("ALTER TABLE t ADD COLUMN IDDetalle DOUBLE"), 0);
    // The same text as the query before the ALTER, which saw k, n and x. The column count must be
    // taken again for this run: a remembered 3 would hide the new column, whose value in the rows
    // already there is Null.
    Recordset after = conn.query("SELECT * FROM t");
    EXPECT_EQ(after.fieldCount(), 4);
    EXPECT_TRUE(after.field("iddetalle").isNull());
    EXPECT_FALSE(after.fieldError());
}

// A statement whose text is a literal of the program is found again by the literal's address: that
// must hold while the kept statements are dropped (past 200 texts) and beside an equal text built anew.
TEST_F(DbFixture, LiteralStatementsRunRightWhileKeptStatementsComeAndGo) {
    openDb({"CREATE TABLE t (k TEXT, n INTEGER)", "INSERT INTO t VALUES ('a', 1), ('b', 2)"});
    // QStringLiteral keeps its text in static data, so each call of leer hands over the same
    // address and takes the path under test. The value of k changes from call to call, so a kept
    // statement must also be bound afresh.
    const auto leer = [this](const char* k) {
        return rowsText(QStringLiteral("SELECT n FROM t WHERE k = ?"), {QString::fromLatin1(k)});
    };
    EXPECT_EQ(leer("a"), "1");
    // Each turn builds a different text, 250 in all, which is more than the connection keeps. The
    // statement leer left behind is dropped, and its next call must notice that and prepare it
    // again.
    for (int i = 0; i < 250; ++i) ASSERT_EQ(rowsText(QStringLiteral("SELECT %1").arg(i)), QString::number(i));
    EXPECT_EQ(leer("b"), "2");
    EXPECT_EQ(conn.execute(QStringLiteral("UPDATE t SET n = ? WHERE k = ?"), {5, QStringLiteral("a")}), 1);
    // Equal to leer's text but put together at run time, so it lies at another address. It must be
    // found or prepared by its content and read the 5 just written.
    EXPECT_EQ(rowsText(QString::fromLatin1("SELECT n FROM t WHERE k = ") + QLatin1Char('?'), {"a"}), "5");
    EXPECT_EQ(leer("a"), "5");
    EXPECT_EQ(conn.execute(QStringLiteral("ALTER TABLE t ADD COLUMN x DOUBLE")), 0);
    EXPECT_EQ(leer("b"), "2");
    EXPECT_EQ(conn.errorNumber(), 0);
    // Closed and opened again: the first statement is the literal one.
    const QString path = conn.path();
    // Prepared statements belong to the SQLite handle that made them. An address still remembered
    // after this close would lead to a statement that no longer exists.
    conn.close();
    ASSERT_TRUE(conn.open(path));
    EXPECT_EQ(leer("a"), "5");
}

TEST_F(DbFixture, RecordsetIsForwardOnlyReadWhole) {
    openDb(
        {"CREATE TABLE TablaCodigo (Cod TEXT COLLATE NOCASE, linea TEXT COLLATE NOCASE, valor TEXT COLLATE "
         "NOCASE, "
         "tipo INTEGER, formulario TEXT COLLATE NOCASE, x TEXT, indice TEXT COLLATE NOCASE, SUma REAL)",
         "INSERT INTO TablaCodigo VALUES ('104', '1', '1500', 1, 'Form22_1', NULL, '3', 2.5)",
         "INSERT INTO TablaCodigo VALUES ('105', '1', '', NULL, 'Form22_1', NULL, '0', 0)"});
    Recordset rs = conn.query("select  *  from TablaCodigo where formulario = ? order by Cod", {"FORM22_1"});
    ASSERT_TRUE(rs.isOpen());
    // -1 is what ADO's forward-only record sets give as their count, and it says nothing about the
    // rows held here. The real number comes from rows().
    EXPECT_EQ(rs.recordCount(), -1);
    EXPECT_EQ(rs.rows(), 2);
    EXPECT_EQ(rs.fieldCount(), 8);
    EXPECT_EQ(rs.fieldName(7), "SUma");
    ASSERT_FALSE(rs.eof());
    // By position: third, fourth and seventh columns.
    EXPECT_EQ(rs.field(2).toString(), "1500");
    EXPECT_EQ(rs.field(3).toInt(), 1);
    EXPECT_EQ(rs.field(6).toString(), "3");
    // By name without regard to case.
    EXPECT_EQ(rs.field("suma").toDouble(), 2.5);
    EXPECT_EQ(rs.field("COD").toString(), "104");
    EXPECT_FALSE(rs.fieldError());
    EXPECT_TRUE(rs.hasField("TIPO"));
    // An unknown name gives an invalid value and raises fieldError. A Null in the row, as tipo
    // holds in the second one, is valid, and that is how a caller tells a wrong name from an empty
    // cell.
    EXPECT_FALSE(rs.field("nope").isValid());
    EXPECT_TRUE(rs.fieldError());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    // Null, "" and 0 are three different things.
    EXPECT_TRUE(rs.field("tipo").isNull());
    EXPECT_TRUE(rs.field("tipo").isValid());
    EXPECT_FALSE(rs.field("valor").isNull());
    EXPECT_EQ(rs.field("valor").toString(), "");
    EXPECT_FALSE(rs.field("suma").isNull());
    EXPECT_EQ(rs.field("suma").toDouble(), 0.0);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Past the last row a good position also gives an invalid value and an error, the same answer
    // as an unknown name.
    EXPECT_FALSE(rs.field(0).isValid());
    EXPECT_TRUE(rs.fieldError());
    // Moving on from the end stays at the end. The rows are held in memory, so moveFirst can go
    // back without running the query again.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_EQ(rs.field("cod").toString(), "104");

    Recordset none = conn.query("select * from TablaCodigo where Cod = ?", {"999"});
    // No match is still a success: the record set is open with zero rows, unlike the closed one a
    // failed statement gives.
    EXPECT_TRUE(none.isOpen());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.rows(), 0);
    // Where each field comes from: a column under its declared name, whatever the statement calls it;
    // nothing for what the statement computes.
    Recordset origen = conn.query("select cod as c, t.SUMA, sum(suma), 1, linea || 'x' from TablaCodigo t");
    // The alias c is traced back to Cod, and t.SUMA to SUma as the table declares it. The sum, the
    // constant and the joined text come from no single column, so table and column are both empty.
    const QStringList tablas = {"TablaCodigo", "TablaCodigo", "", "", ""};
    const QStringList columnas = {"Cod", "SUma", "", "", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(origen.fieldTable(i), tablas[i]) << i;
        EXPECT_EQ(origen.fieldColumn(i), columnas[i]) << i;
    }
    // The query has five columns, so 5 is one past the last. It gives an empty name.
    EXPECT_EQ(origen.fieldTable(5), "");
    // The record set was read whole: the table can change while it is still held.
    EXPECT_EQ(conn.execute("DELETE FROM TablaCodigo"), 2);
    EXPECT_EQ(rs.field("cod").toString(), "104");
}

// Rows ordered by a text repeat it row after row: each field still reads exactly what its row holds, of
// its own kind, whatever the row before held in that column or in another (an equal start, another
// length, an empty text, Null, a blob or a number of the same digits, a NUL inside, letters beyond ASCII).
TEST_F(DbFixture, TextsRepeatedFromRowToRowReadAsEachRowHoldsThem) {
    // Columns a and b have no declared type, so SQLite keeps each value in the kind it was
    // written: x'6162' stays a blob although its bytes spell "ab", and 12 stays a number beside
    // the text '12'. The order of the rows matters, because each is meant to differ from the one
    // before in a particular way.
    openDb({"CREATE TABLE T (n INTEGER, a, b)",
            "INSERT INTO T VALUES (1, 'ab', 'ab'), (2, 'ab', 'x'), (3, 'abc', 'ab'), (4, 'ab', 'ab'), "
            "(5, '', ''), (6, '', NULL), (7, NULL, ''), (8, 'ab', x'6162'), (9, x'6162', 'ab'), (10, 'ab', 12), "
            "(11, '12', '12'), (12, 12, '12'), (13, 'Ñu', 'Ñu'), (14, 'Ñu', 'Ña'), (15, CAST(x'61006263' AS TEXT), 'a'), "
            "(16, CAST(x'61006264' AS TEXT), 'a'), (17, 'ab', 'ab')"});
    // The length of 4 is given because the conversion would otherwise stop at the NUL. The two
    // texts differ only after it, so a comparison that ends at the NUL would read row 16 as row
    // 15.
    const QString nul = QString::fromUtf8("a\0bc", 4), nul2 = QString::fromUtf8("a\0bd", 4);
    const QVariant null;
    const QVariantList a = {"ab", "ab", "abc", "ab", "", "", null, "ab", QByteArray("ab"), "ab", "12", 12LL,
                            "Ñu", "Ñu", nul, nul2, "ab"};
    const QVariantList b = {"ab", "x", "ab", "ab", "", null, "", QByteArray("ab"), "ab", 12LL, "12", "12",
                            "Ñu", "Ña", "a", "a", "ab"};
    Recordset rs = conn.query("SELECT a, b FROM T ORDER BY n");
    ASSERT_EQ(rs.rows(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i, rs.moveNext()) {
        SCOPED_TRACE(i + 1);
        for (int c = 0; c < 2; ++c) {
            const QVariant leido = rs.field(c), esperado = (c == 0 ? a : b)[i];
            EXPECT_EQ(leido.isNull(), esperado.isNull()) << c;
            if (esperado.isNull()) continue;
            // The kind is compared as well as the value. In column b, row 10 holds the number 12
            // and row 11 the text "12": handing on the earlier value because the digits agree
            // would change its type.
            EXPECT_EQ(leido.typeId(), esperado.typeId()) << c << ' ' << leido.typeName();
            EXPECT_EQ(leido, esperado) << c;
        }
    }
}

// A field is found by any spelling of its name: the first of the columns it names without regard to
// case, whether the name is spelled as that column, as a later one or otherwise, with letters beyond
// ASCII and beyond the first plane folded as compare() folds them.
TEST_F(DbFixture, AFieldNamedInAnySpellingIsTheFirstColumnOfThatName) {
    // The table only gives the fixture a database to open. The statements below select constants.
    openDb({"CREATE TABLE T (a INTEGER)"});
    struct Case {
        const char* columnas;  // of the statement, in UTF-8
        const char* nombre;
        // Position of the expected column counted from 0, or -1 when the name fits none.
        int indice;
    } cases[] = {
        {"1 as Monto, 2 as Otro", "Monto", 0},
        {"1 as Monto, 2 as Otro", "MONTO", 0},
        {"1 as Monto, 2 as Otro", "otro", 1},
        {"1 as Monto, 2 as Otro", "Mont", -1},
        {"1 as Monto, 2 as Otro", "Montos", -1},
        {"1 as Monto, 2 as Otro", "", -1},
        {"1 as monto, 2 as MONTO, 3 as Monto", "MONTO", 0},
        {"1 as monto, 2 as MONTO, 3 as Monto", "Monto", 0},
        {"1 as X, 2 as monto, 3 as MONTO", "MONTO", 1},
        {"1 as \"Ñandú\", 2 as \"ÑANDÚ\"", "ÑANDÚ", 0},
        {"1 as A, 2 as \"ñandú\"", "ÑANDÚ", 1},
        {"1 as A, 2 as \"ñandú\"", "ñandu", -1},
        {"1 as \"𐐨\", 2 as \"𐐀\"", "𐐀", 0},
        {"1 as A, 2 as \"𐐀\"", "𐐨", 1},
        {"1 as \"Straße\", 2 as \"STRASSE\"", "STRASSE", 1},
    };
    // The last cases mark the limits of the folding. 𐐨 and 𐐀 each take two UTF-16 units, so
    // folding unit by unit would not match them. "ß" is not widened to "ss", so STRASSE finds the
    // second column and passes over Straße.
    for (const Case& c : cases) {
        const platform::db::Recordset rs = conn.query(QStringLiteral("select ") + QString::fromUtf8(c.columnas));
        ASSERT_TRUE(rs.isOpen()) << c.columnas;
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(rs.fieldIndex(nombre), c.indice) << c.columnas << " / " << c.nombre;
        EXPECT_EQ(rs.field(nombre).isValid(), c.indice >= 0) << c.columnas << " / " << c.nombre;
        if (c.indice >= 0) {
            // Column i selects the number i + 1, so the value proves that field() read the very
            // column fieldIndex() named: index 1 must read 2.
            EXPECT_EQ(rs.field(nombre).toInt(), c.indice + 1) << c.columnas << " / " << c.nombre;
        }
    }
}

// The peak resident memory of this process, in KiB.
static long picoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux gives this figure in KiB. It only ever grows, so a difference between two readings
    // shows a new peak, and zero means the earlier peak was not passed.
    return uso.ru_maxrss;
}

// A record set kept as bytes comes back whole, and bytes that cannot be one (cut short, another layout,
// a count of cells the bytes cannot hold) give a closed record set without making what they claim.
TEST_F(DbFixture, ARecordsetKeptAsBytesComesBackWholeAndDamagedBytesCostWhatTheyHold) {
    openDb({"CREATE TABLE t (a INTEGER, b REAL, c TEXT, d BLOB)",
            "INSERT INTO t VALUES (7, 2.5, 'siete', x'0102')", "INSERT INTO t VALUES (NULL, -0.0, '', x'')"});
    // The second row holds what is easily lost on the way: Null, negative zero, an empty text and
    // an empty blob. The window sum adds a column that comes from no table.
    const Recordset rs = conn.query("SELECT a, b, c, d, sum(a) OVER () AS s FROM t ORDER BY rowid");
    const QByteArray bytes = rs.toBytes();
    Recordset vuelta = Recordset::fromBytes(bytes);
    ASSERT_TRUE(vuelta.isOpen());
    EXPECT_EQ(vuelta.rows(), 2);
    EXPECT_EQ(vuelta.fieldTable(2), "t");
    EXPECT_EQ(vuelta.fieldName(4), "s");
    // Walks a copy, because rs is const and moving needs a cursor that can change. Both record
    // sets advance together, so the same row is compared on each side.
    for (Recordset a = rs; !a.eof(); a.moveNext(), vuelta.moveNext())
        for (int i = 0; i < a.fieldCount(); ++i) {
            EXPECT_EQ(vuelta.field(i), a.field(i)) << i;
            EXPECT_EQ(vuelta.field(i).isNull(), a.field(i).isNull()) << i;
        }
    // A header of one column and then a count of cells, with what follows it.
    const auto conCuenta = [](quint64 celdas, const QByteArray& resto) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        // QDataStream's encoding depends on its version. Fixing it, and writing the fields in this
        // order, is what lets fromBytes get as far as the count of cells, which is the part under
        // test.
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x52530001) << quint32(1) << QString() << QString() << QString() << celdas;
        b += resto;
        return b;
    };
    struct Case {
        const char* nombre;
        QByteArray bytes;
    };
    // The last three share one rule: a cell takes at least one byte, so a count larger than the
    // bytes that follow can be refused before room is made for it. 1000 cells against 10 bytes
    // fails, while the 3 cells in 3 bytes further down pass.
    const Case danados[] = {
        {"cut short", bytes.left(bytes.size() - 1)},
        {"one byte more", bytes + '\0'},
        {"another layout", QByteArray(1, '\x01') + bytes.mid(1)},
        {"the most cells a kept answer holds, claimed by a few bytes", conCuenta(quint64(1) << 24, "\x01\x02")},
        {"a thousand cells claimed in ten bytes", conCuenta(1000, QByteArray(10, '\0'))},
        {"more cells than a count can make", conCuenta(~quint64(0), {})},
    };
    for (const Case& c : danados) {
        SCOPED_TRACE(c.nombre);
        const long antes = picoMemoriaKb();
        EXPECT_FALSE(Recordset::fromBytes(c.bytes).isOpen());
        // The limit is 32 MiB. The claim of 2^24 cells, at only 16 bytes a cell, would fill 256
        // MiB, so making the cells before checking the count would show in the peak.
        EXPECT_LT(picoMemoriaKb() - antes, 32 * 1024) << "KiB more at the peak";
    }
    // As many null cells as bytes is a sound answer.
    const Recordset nulos = Recordset::fromBytes(conCuenta(3, QByteArray(3, '\0')));
    ASSERT_TRUE(nulos.isOpen());
    EXPECT_EQ(nulos.rows(), 3);
}

TEST_F(DbFixture, TransactionsCommitAndRollBack) {
    openDb({"CREATE TABLE t (v TEXT COLLATE NOCASE)", "INSERT INTO t VALUES ('keep')"});
    EXPECT_FALSE(conn.commitTrans()) << "nothing to commit";
    EXPECT_FALSE(conn.rollbackTrans());
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_TRUE(conn.inTransaction());
    // The refused second begin must leave the first transaction as it was: the rollback below
    // still undoes both the delete and the insert, and "keep" is back alone.
    EXPECT_FALSE(conn.beginTrans()) << "one level only";
    EXPECT_EQ(conn.execute("DELETE FROM t"), 1);
    EXPECT_EQ(conn.execute("INSERT INTO t VALUES ('new')"), 1);
    ASSERT_TRUE(conn.rollbackTrans());
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(rowsText("SELECT v FROM t"), "keep");
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_EQ(conn.execute("INSERT INTO t VALUES ('new')"), 1);
    ASSERT_TRUE(conn.commitTrans());
    EXPECT_EQ(rowsText("SELECT v FROM t ORDER BY v"), "keep;new");
    // Closing inside a transaction loses it.
    ASSERT_TRUE(conn.beginTrans());
    // Never committed, so SQLite undoes it when the connection closes, and the two rows "keep" and
    // "new" are there on opening again.
    conn.execute("DELETE FROM t");
    const QString path = conn.path();
    conn.close();
    ASSERT_TRUE(conn.open(path));
    EXPECT_EQ(rowsText("SELECT count(*) FROM t"), "2");
}

// A commit SQLite refuses (a deferred reference still broken) fails with SQLite's number and words and
// leaves the transaction open; once mended, the same connection commits, again and again.
TEST_F(DbFixture, ARefusedCommitKeepsTheTransactionOpen) {
    openDb({"CREATE TABLE p (id INTEGER PRIMARY KEY)",
            "CREATE TABLE h (p INTEGER REFERENCES p (id) DEFERRABLE INITIALLY DEFERRED)"});
    // SQLite leaves foreign keys unchecked unless the connection asks, and ignores this setting
    // inside a transaction, so it has to come before beginTrans. Without it the first commit would
    // succeed.
    ASSERT_EQ(conn.execute("PRAGMA foreign_keys = ON"), 0);
    // The second round shows that a refused commit left nothing behind that stops later ones. In
    // round 1, h points to a p of 1 that does not exist; the commit is refused, p gets its 1, and
    // the next commit goes through.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(conn.beginTrans());
        EXPECT_EQ(conn.execute("INSERT INTO h VALUES (?)", {round}), 1);
        EXPECT_FALSE(conn.commitTrans());
        EXPECT_EQ(conn.errorNumber(), SQLITE_CONSTRAINT);
        EXPECT_EQ(conn.errorDescription(), "FOREIGN KEY constraint failed");
        // SQLite keeps the transaction open after this refusal, and the connection's own record
        // must agree. If it counted the transaction as ended, the commit after the missing row is
        // added would be turned away.
        EXPECT_TRUE(conn.inTransaction());
        EXPECT_EQ(conn.execute("INSERT INTO p VALUES (?)", {round}), 1);
        ASSERT_TRUE(conn.commitTrans()) << conn.errorDescription().toStdString();
        EXPECT_FALSE(conn.inTransaction());
    }
    EXPECT_EQ(rowsText("SELECT p FROM h ORDER BY p"), "1;2");
}

// A write SQLite refuses as "full" while the disk has room (a spent AUTOINCREMENT sequence) is not told
// to the user as a full disk.
TEST_F(DbFixture, AWriteRefusedForASpentSequenceIsNotSaidAsAFullDisk) {
    // The number is 2^63 - 1, the largest row id there is. AUTOINCREMENT does not go back to free
    // numbers, so the next insert has none to take.
    openDb({"CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)",
            "INSERT INTO t (id, v) VALUES (9223372036854775807, 'last')"});
    EXPECT_LT(conn.execute("INSERT INTO t (v) VALUES ('one more')"), 0);
    // A full disk gives this same number, so the words for the user cannot be chosen from the
    // number alone.
    EXPECT_EQ(conn.errorNumber(), SQLITE_FULL);
    EXPECT_FALSE(conn.errorDescription().contains(QStringLiteral("espacio en el disco")))
        << conn.errorDescription().toStdString();
    EXPECT_TRUE(conn.errorDescription().contains(QStringLiteral("no puede numerar más filas")))
        << conn.errorDescription().toStdString();
}

TEST_F(DbFixture, AutonumberIdsAreNeverReused) {
    openDb({"CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT COLLATE NOCASE)"});
    conn.execute("INSERT INTO t (v) VALUES ('a')");
    conn.execute("INSERT INTO t (v) VALUES ('b')");
    EXPECT_EQ(conn.lastInsertId(), 2);
    conn.execute("DELETE FROM t WHERE ID = 2");
    conn.execute("INSERT INTO t (v) VALUES ('c')");
    // Without AUTOINCREMENT SQLite takes the highest id present plus one, which would hand out 2
    // again after the delete. With it the sequence remembers 2 and gives 3.
    EXPECT_EQ(conn.lastInsertId(), 3);
}

TEST_F(DbFixture, SchemaQueriesGiveStoredNames) {
    // The AUTOINCREMENT in table c makes SQLite add its own sqlite_sequence, and v is a view. Both
    // are there so that tables() has something to leave out.
    openDb({"CREATE TABLE EDAXX (IDU TEXT(2) COLLATE NOCASE, OTRO1 DOUBLE)",
            "CREATE TABLE Tablacodigo (Cod TEXT COLLATE NOCASE, valor TEXT COLLATE NOCASE)",
            "CREATE TABLE ADM_CTRL_CIERRE_AÑO (ID_CONTRIB INTEGER)",
            "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT)", "CREATE VIEW v AS SELECT 1"});
    // The order takes no account of case: "c" stands before "EDAXX", while a comparison by bytes
    // would put it last.
    EXPECT_EQ(conn.tables(), QStringList({"ADM_CTRL_CIERRE_AÑO", "c", "EDAXX", "Tablacodigo"}))
        << "no views, no sqlite_ tables";
    EXPECT_TRUE(conn.tables().contains("EDAXX"));
    EXPECT_FALSE(conn.tables().contains("edaxx")) << "exact comparison is the caller's";
    EXPECT_TRUE(conn.hasTable("edaxx"));
    EXPECT_TRUE(conn.hasTable(QString::fromUtf8("adm_ctrl_cierre_año")));
    EXPECT_FALSE(conn.hasTable("EDA07"));
    EXPECT_EQ(conn.columns("edaxx"), QStringList({"IDU", "OTRO1"}));
    EXPECT_TRUE(conn.hasColumn("EDAXX", "otro1"));
    EXPECT_FALSE(conn.hasColumn("EDAXX", "OTRO2"));
    EXPECT_TRUE(conn.columns("EDA07").isEmpty());
    EXPECT_EQ(conn.errorNumber(), 0) << "a missing table gives an empty schema, not an error";
    conn.close();
    EXPECT_TRUE(conn.columns("EDAXX").isEmpty());
    // A closed connection and a missing table both give an empty list. Only the error number tells
    // them apart, so a caller who cares must look at it.
    EXPECT_EQ(conn.errorNumber(), platform::db::ErrObjectClosed);
}

// The fixture hands over conn not yet opened. Each call must answer with its own sign of failure,
// and the reason is a number of the program's own, as there is no SQLite handle to ask.
TEST_F(DbFixture, OperationsOnAClosedConnectionFail) {
    EXPECT_EQ(conn.execute("SELECT 1"), -1);
    EXPECT_EQ(conn.errorNumber(), platform::db::ErrObjectClosed);
    EXPECT_FALSE(conn.errorDescription().isEmpty());
    EXPECT_FALSE(conn.query("SELECT 1").isOpen());
    EXPECT_FALSE(conn.beginTrans());
    EXPECT_TRUE(conn.tables().isEmpty());
    conn.close();  // closing a closed connection is harmless
    EXPECT_EQ(conn.state(), 0);
}

TEST_F(DbFixture, AWriterHoldingTheFilePastTheTimeoutFailsTheStatement) {
    const QString path = openDb({"CREATE TABLE t (v TEXT COLLATE NOCASE)"});
    Connection other;
    ASSERT_TRUE(other.open(path));
    // Keeps the wait for the lock short, so the refusal comes quickly.
    other.setBusyTimeout(20);
    ASSERT_TRUE(conn.beginTrans());
    // The insert takes the single write lock a WAL database has and holds it until the commit, so
    // the other connection's write below cannot begin.
    ASSERT_EQ(conn.execute("INSERT INTO t VALUES ('held')"), 1);
    EXPECT_EQ(other.execute("INSERT INTO t VALUES ('other')"), -1);
    EXPECT_EQ(other.errorNumber(), SQLITE_BUSY);
    EXPECT_TRUE(other.errorDescription().contains("test.mdb")) << other.errorDescription().toStdString();
    EXPECT_EQ(other.execute("SELECT count(*) FROM t"), 0) << "readers go on under WAL";
    ASSERT_TRUE(conn.commitTrans());
    // The earlier refusal leaves the second connection usable: once the lock is free the same
    // statement goes through.
    EXPECT_EQ(other.execute("INSERT INTO t VALUES ('other')"), 1);
}

TEST_F(DbFixture, AttachReachesAnotherFileWithoutCreatingOne) {
    const QString other = makeDb("Inv2022.mdb", {"CREATE TABLE datos (rut TEXT COLLATE NOCASE)",
                                                 "INSERT INTO datos VALUES ('1-9'), ('2-7')"});
    openDb({});
    const QString missing = env.tempPath("nada.mdb");
    // SQLite's ATTACH creates a file that is missing, so the path has to be checked before the
    // statement is run.
    EXPECT_FALSE(conn.attach(missing, "ext"));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(conn.attach(other, "ext; DROP"));
    // Also shows that the two refused attempts left nothing attached, since SQLite would not take
    // the name ext twice.
    ASSERT_TRUE(conn.attach(other, "ext")) << conn.errorDescription().toStdString();
    EXPECT_EQ(conn.execute("DELETE FROM ext.datos WHERE rut = ?", {"1-9"}), 1);
    EXPECT_TRUE(conn.detach("ext"));
    // A separate connection reads the file itself, which proves that the delete through ext
    // reached the other database and was committed.
    Connection check;
    ASSERT_TRUE(check.open(other));
    Recordset rs = check.query("SELECT rut FROM datos");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), "2-7");
    EXPECT_EQ(rs.rows(), 1);
}

TEST_F(DbFixture, CreateDatabaseWritesARollbackJournalFile) {
    // Both tables come in a single text: a creation script may hold several statements, where
    // execute refuses them.
    const QString path =
        makeDb("blank.mdb", {"CREATE TABLE a (x TEXT COLLATE NOCASE); CREATE TABLE b (y INTEGER);"});
    // Read before conn opens the file, because open switches it to WAL and both version bytes
    // would then be 2.
    const QByteArray header = testsupport::readFile(path).left(20);
    ASSERT_EQ(header.left(15), QByteArray("SQLite format 3"));
    EXPECT_EQ(int(header[18]), 1) << "journal_mode=DELETE (legacy write version)";
    EXPECT_EQ(int(header[19]), 1);
    ASSERT_TRUE(conn.open(path));
    EXPECT_EQ(conn.tables(), QStringList({"a", "b"}));
    conn.close();

    QString error;
    EXPECT_FALSE(platform::db::createDatabase(path, {"CREATE TABLE c (z)"}, &error))
        << "never over an existing file";
    EXPECT_FALSE(error.isEmpty());
    const QString broken = env.tempPath("broken.mdb");
    // The first statement is sound and the second is cut short, so the failure comes when the work
    // has already begun and there is something to clear away.
    EXPECT_FALSE(platform::db::createDatabase(broken, {"CREATE TABLE a (x)", "CREATE TABLE oops ("}, &error));
    EXPECT_FALSE(QFile::exists(broken)) << "a failed creation leaves nothing";
    const QString empty = env.tempPath("empty.mdb");
    // open refuses a file of zero bytes, so even an empty script has to leave a written header
    // behind.
    ASSERT_TRUE(platform::db::createDatabase(empty, {}, &error));
    EXPECT_TRUE(conn.open(empty)) << "a script without tables still gives a database";
}

TEST_F(DbFixture, ReplaceDatabaseClosesConnectionsAndSwapsTheContent) {
    const QString target =
        makeDb("FORM2222.mdb", {"CREATE TABLE t (v TEXT COLLATE NOCASE)", "INSERT INTO t VALUES ('old')"});
    const QString source = makeDb("new.mdb", {"CREATE TABLE t (v TEXT COLLATE NOCASE)",
                                              "CREATE INDEX t_v ON t (v)", "INSERT INTO t VALUES ('Ñuñoa')"});
    ASSERT_TRUE(conn.open(target));
    // Under WAL this row may still be in the log beside the file. The replacement has to do away
    // with that log too, as it belongs to the old content.
    ASSERT_EQ(conn.execute("INSERT INTO t VALUES ('more')"), 1);
    QString error;
    ASSERT_TRUE(platform::db::replaceDatabase(target, source, &error)) << error.toStdString();
    EXPECT_FALSE(conn.isOpen()) << "connections to the target are closed";
    EXPECT_FALSE(QFile::exists(target + "-wal"));
    ASSERT_TRUE(conn.open(target));
    // Finds the row under another letter case, so the index copied with the file must agree with
    // the collation of the connection that now reads it. The integrity check after it goes over
    // the index as well.
    EXPECT_EQ(rowsText("SELECT v FROM t WHERE v = ?", {QString::fromUtf8("ÑUÑOA")}),
              QString::fromUtf8("Ñuñoa"));
    EXPECT_EQ(rowsText("PRAGMA integrity_check"), "ok");
    conn.close();
    EXPECT_EQ(QDir(env.tempPath("")).entryList(QDir::Files | QDir::Hidden).filter(".tmp").size(), 0);
}

TEST_F(DbFixture, ReplaceDatabaseThatFailsKeepsTheOriginal) {
    const QString target =
        makeDb("FORM2222.mdb", {"CREATE TABLE t (v TEXT COLLATE NOCASE)", "INSERT INTO t VALUES ('old')"});
    const QString notDb = env.tempPath("garbage.mdb");
    // 4096 bytes make a whole page, so the size looks right and only the content gives the file
    // away.
    ASSERT_TRUE(testsupport::writeFile(notDb, QByteArray(4096, 'x')));
    const QByteArray before = testsupport::readFile(target);
    // The three sources are a file that is no database, one that does not exist and the target
    // itself, where a copy would read from the file it replaces.
    const QString sources[] = {notDb, env.tempPath("missing.mdb"), target};
    for (const QString& source : sources) {
        QString error;
        EXPECT_FALSE(platform::db::replaceDatabase(target, source, &error)) << source.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(testsupport::readFile(target), before);
    }
    EXPECT_EQ(QDir(env.tempPath("")).entryList(QDir::Files | QDir::Hidden).filter(".tmp").size(), 0)
        << "no temporary copy left behind";
    ASSERT_TRUE(conn.open(target));
    EXPECT_EQ(rowsText("SELECT v FROM t"), "old");
}

// An observer that runs statements of its own on the connection it watches (as the tests' row
// readers do) leaves the statement it was told of whole, even when its own statements fill the
// connection's kept statements and they are all let go: the outer statement's rows, columns, count and
// failure are the ones it ran.
TEST_F(DbFixture, AnObserverRunningStatementsOfItsOwnLeavesTheToldStatementWhole) {
    openDb({"CREATE TABLE t (id INTEGER PRIMARY KEY, nombre TEXT(20))", "INSERT INTO t (nombre) VALUES ('a')",
            "INSERT INTO t (nombre) VALUES ('b')"});
    int propias = 0;
    // The queries in the observer are told to the observer as well. Without this flag it would
    // call itself without end.
    bool dentro = false;
    conn.setStatementObserver([&](const platform::db::StatementRun&) {
        if (dentro) return;
        dentro = true;
        // More distinct statements than the connection keeps: every kept one is let go.
        for (int i = 0; i < 260; ++i) conn.query(QStringLiteral("SELECT %1 AS n").arg(++propias));
        dentro = false;
    });
    platform::db::Recordset rs = conn.query(QStringLiteral("SELECT id, nombre FROM t ORDER BY id"));
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("nombre"));
    EXPECT_EQ(rs.field(QStringLiteral("nombre")).toString(), QStringLiteral("a"));
    EXPECT_EQ(conn.execute(QStringLiteral("UPDATE t SET nombre = 'c'")), 2);
    // Id 1 is taken, so the primary key refuses the row. The observer's queries succeed after
    // that, and success normally clears the error, so the statement's own failure has to be kept
    // or put back.
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO t (id, nombre) VALUES (1, 'x')")), -1);
    EXPECT_NE(conn.errorNumber(), 0) << "the failure the statement gave, not the observer's successes";
    EXPECT_FALSE(conn.errorDescription().isEmpty());
    // The same statement again, its kept program let go meanwhile: prepared anew, the same answer.
    rs = conn.query(QStringLiteral("SELECT id, nombre FROM t ORDER BY id"));
    EXPECT_EQ(rs.field(QStringLiteral("nombre")).toString(), QStringLiteral("c"));
    // The observer holds propias and dentro by reference, and conn belongs to the fixture and
    // outlives them. It must be taken off before the test body ends.
    conn.setStatementObserver({});
}

}  // namespace dbtest
