// The data marks a cache keeps what it read under: which events move a table's mark and which leave it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <string>

#include "DbFixture.h"
#include "support/OtroProceso.h"

using dbtest::DbFixture;

namespace {

// One event and the marks expected to move across it. The flags are compared with "mark differs
// from before", so a mark that moves without need fails a case just as one that stays when it
// should move. The table of the first test gives two flags and leaves movesHistory at its default,
// since that test never looks at historyMark.
struct MarkCase {
    const char* name;
    std::function<void(platform::db::Connection&)> event;
    bool movesA;  // the mark of table A moves
    bool movesB;  // the mark of table B moves
    bool movesHistory = false;  // historyMark moves
};

}  // namespace

// Runs the events one after another on the same connection, each in its own committed transaction,
// and compares the marks taken just before an event with those just after it. The cases build on
// each other: the row inserted at the start is updated, then deleted, and the trigger made in one
// case is what the insert into C fires in the next, so their order matters.
TEST_F(DbFixture, ATablesMarkMovesWithEveryWriteToItAndEveryEndOfTheTransaction) {
    openDb(
        {QStringLiteral("CREATE TABLE A (K TEXT COLLATE NOCASE, V DOUBLE); CREATE TABLE B (K TEXT, V DOUBLE);"
                        "CREATE TABLE C (K TEXT); INSERT INTO A VALUES ('x', 1)")});
    const int a = platform::db::tableKey(QStringLiteral("A"));
    // Asked in lower case though the table was created as B: the keys ignore case, as the next
    // check shows for A.
    const int b = platform::db::tableKey(QStringLiteral("b"));
    EXPECT_EQ(a, platform::db::tableKey(QStringLiteral("a")));
    const MarkCase cases[] = {
        {"a read",
         [](auto& c) { c.query(QStringLiteral("select V from A where K = ?"), {QStringLiteral("x")}); },
         false, false},
        {"a write to another table",
         [](auto& c) { c.execute(QStringLiteral("insert into B values ('y', 2)")); }, false, true},
        {"an update of the table", [](auto& c) { c.execute(QStringLiteral("update A set V = 3")); }, true,
         false},
        {"an update whose condition matches no row",
         [](auto& c) { c.execute(QStringLiteral("update A set V = 3 where 0")); }, false, false},
        {"an update to the value the row holds",
         [](auto& c) { c.execute(QStringLiteral("update A set V = 3")); }, true, false},
        {"an insert that is ignored",
         [](auto& c) { c.execute(QStringLiteral("insert into A select 'q', 1 where 0")); }, false, false},
        {"a delete of every row", [](auto& c) { c.execute(QStringLiteral("delete from A")); }, true, false},
        {"a trigger writing the table",
         [](auto& c) {
             // Creating the trigger writes no row of A or B, yet both marks are expected to move,
             // because it changes the schema. The next case then writes C alone, and A must move
             // through this trigger while B stays.
             c.execute(QStringLiteral(
                 "create trigger T after insert on C begin insert into A values ('t', 4); end"));
         },
         true, true},
        {"a statement whose trigger writes it",
         [](auto& c) { c.execute(QStringLiteral("insert into C values ('z')")); }, true, false},
        {"a failing statement", [](auto& c) { c.execute(QStringLiteral("insert into A (Nope) values (1)")); },
         false, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn.beginTrans());
        // Inside a transaction dataMark gives a value other than 0. Outside one it gives 0, which
        // the second loop checks, so 0 can stand for "no mark".
        const quint64 antesA = conn.dataMark(a), antesB = conn.dataMark(b);
        EXPECT_NE(antesA, 0u);
        // The serial stands for every mark while none moves: given once a mark was looked at.
        EXPECT_EQ(conn.markSerial(), 0u);
        // This look has to come before markSerial is read: the serial was 0 on the line above and
        // gets a value once tableMark has been asked in the transaction.
        const quint64 marcaA = conn.tableMark(a);
        const quint64 serie = conn.markSerial();
        EXPECT_NE(serie, 0u);
        // The event's own result is not checked, which lets the failing insert share the loop with
        // the statements that succeed.
        c.event(conn);
        EXPECT_EQ(conn.dataMark(a) != antesA, c.movesA);
        EXPECT_EQ(conn.dataMark(b) != antesB, c.movesB);
        // The serial covers marks nobody asked for through tableMark. Only A was looked at, yet
        // the insert into B, with movesA false and movesB true, must change it too. If it stayed,
        // answers kept under B's mark would seem current.
        EXPECT_EQ(conn.markSerial() != serie, c.movesA || c.movesB);
        EXPECT_EQ(conn.tableMark(a) != marcaA, c.movesA);
        // Committing keeps the event's rows and schema for the following cases, and ends the span
        // in which the serial holds: it must be back at 0 straight after.
        ASSERT_TRUE(conn.commitTrans());
        EXPECT_EQ(conn.markSerial(), 0u);
        conn.tableMark(a);
        EXPECT_EQ(conn.markSerial(), 0u) << "outside a transaction every look may find another's commit";
    }
    // The end of a transaction moves every mark; outside one there is no mark to keep anything under.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ASSERT_TRUE(conn.beginTrans());
        // Nothing is written in this transaction. The mark taken here must still differ from the
        // one the next transaction gives, so an answer kept under it cannot be taken for a current
        // one later, whether the first ended by commit or by rollback.
        const quint64 antes = conn.dataMark(b);
        conn.tableMark(b);
        ASSERT_NE(conn.markSerial(), 0u);
        ASSERT_TRUE(commit ? conn.commitTrans() : conn.rollbackTrans());
        EXPECT_EQ(conn.dataMark(b), 0u);
        EXPECT_EQ(conn.markSerial(), 0u);
        ASSERT_TRUE(conn.beginTrans());
        EXPECT_NE(conn.dataMark(b), antes);
        ASSERT_TRUE(conn.rollbackTrans());
    }
}

// Asks for a column and a table that do not exist yet, has a second connection create them, and
// asks again. An earlier "no" must not outlast the change. The names are given in the other case
// on purpose, as the look-ups ignore it.
TEST_F(DbFixture, SchemaLookUpsFollowAChangeOfTheSchemaByAnyConnection) {
    const QString path = openDb({QStringLiteral("CREATE TABLE A (K TEXT)")});
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_FALSE(conn.hasColumn(QStringLiteral("A"), QStringLiteral("V")));
    EXPECT_FALSE(conn.hasTable(QStringLiteral("B")));
    // Another connection of the process changes the schema: the look-ups see it.
    {
        // Lives in its own block, so this connection is gone before conn looks again; the new
        // schema has to be found from the file and not from a connection that is still open.
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(path));
        ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE A ADD COLUMN V DOUBLE")), 0);
        ASSERT_GE(otra.execute(QStringLiteral("CREATE TABLE B (X TEXT)")), 0);
    }
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("A"), QStringLiteral("v")));
    EXPECT_TRUE(conn.hasTable(QStringLiteral("b")));
    // The names come back as the schema spells them, in column order, whatever case the table was
    // asked by.
    EXPECT_EQ(conn.columns(QStringLiteral("A")), (QStringList{QStringLiteral("K"), QStringLiteral("V")}));
}

// The kept mark (tableMark) holds from one transaction to the next and moves with whatever may have
// changed the table: a write here, a rollback, a schema change, a commit of another connection, a
// close; lastQueryKeepable tells which answers may be kept under it. historyMark stays through rows
// written here and moves with the rest.
TEST_F(DbFixture, AKeptMarkOutlivesTransactionsButNotAChangeOfTheTable) {
    const QString path = openDb({QStringLiteral(
        "CREATE TABLE A (K TEXT, V DOUBLE); CREATE TABLE B (K TEXT); INSERT INTO A VALUES ('x', 1); "
        "CREATE TABLE U (K TEXT PRIMARY KEY); INSERT INTO U VALUES ('u')")});
    const int a = platform::db::tableKey(QStringLiteral("A"));
    const int b = platform::db::tableKey(QStringLiteral("B"));
    const MarkCase cases[] = {
        {"a read", [](auto& c) { c.query(QStringLiteral("select V from A")); }, false, false, false},
        {"a committed transaction writing B",
         [](auto& c) {
             // The transaction begins and commits around a write of B, and A's mark must come
             // through both ends. This is where tableMark differs from dataMark, which a commit
             // takes back to 0.
             ASSERT_TRUE(c.beginTrans());
             c.execute(QStringLiteral("insert into B values ('y')"));
             ASSERT_TRUE(c.commitTrans());
         },
         false, true, false},
        {"a write of A outside a transaction",
         [](auto& c) { c.execute(QStringLiteral("update A set V = 2")); }, true, false, false},
        {"a rolled back transaction",
         [](auto& c) {
             ASSERT_TRUE(c.beginTrans());
             ASSERT_TRUE(c.rollbackTrans());
         },
         true, true, true},
        {"a write rolled back to a savepoint",
         [](auto& c) {
             // Only B is written, but A's mark and historyMark must move too. "rollback to p"
             // undoes the insert and leaves the transaction open, so the commit that follows
             // succeeds; what moves the marks is the partial rollback.
             ASSERT_TRUE(c.beginTrans());
             c.execute(QStringLiteral("savepoint p"));
             c.execute(QStringLiteral("insert into B values ('s')"));
             c.execute(QStringLiteral("rollback to p"));
             ASSERT_TRUE(c.commitTrans());
         },
         true, true, true},
        // Rollbacks SQLite makes by itself, which only its rollback hook tells of.
        {"a transaction rolled back by a write refused OR ROLLBACK",
         [](auto& c) {
             // U already holds 'u' as its primary key, so the second insert breaks the constraint
             // and OR ROLLBACK makes SQLite drop the whole transaction, with the row put into B.
             // No commit follows, because the transaction is already over, as inTransaction
             // confirms.
             ASSERT_TRUE(c.beginTrans());
             ASSERT_GT(c.execute(QStringLiteral("insert into B values ('r')")), 0);
             EXPECT_LT(c.execute(QStringLiteral("insert or rollback into U values ('u')")), 0);
             EXPECT_FALSE(c.inTransaction());
         },
         true, true, true},
        {"the file held to the pages it has", [](auto& c) {
             c.execute(QStringLiteral("pragma max_page_count = ") +
                       c.query(QStringLiteral("pragma page_count")).field(0).toString());
         },
         false, false, false},
        {"a transaction rolled back by a write the full file refused",
         [](auto& c) {
             ASSERT_TRUE(c.beginTrans());
             // A row written before the failure, under a key used nowhere else. The count of 'p'
             // at the end of the case shows that the rollback took back the whole transaction and
             // not just the refused insert.
             ASSERT_GT(c.execute(QStringLiteral("insert into A values ('p', 1)")), 0);
             long long n = 1;
             // Each row carries a blob of 20000 bytes, which needs several pages at SQLite's
             // default page size, so a file that may not grow soon refuses one. The loop stops at
             // the first negative result; the bound of 50 keeps it finite if the limit were not
             // applied, and the check on n then fails.
             for (int i = 0; i < 50 && n > 0; ++i) n = c.execute(QStringLiteral("insert into B values (zeroblob(20000))"));
             EXPECT_LT(n, 0);
             EXPECT_EQ(c.errorNumber(), SQLITE_FULL);
             // The error text must not contain "disco", although the result code is the one SQLite
             // gives for a full database or disk.
             EXPECT_FALSE(c.errorDescription().contains(QStringLiteral("disco"))) << c.errorDescription().toStdString();
             EXPECT_FALSE(c.inTransaction());
             EXPECT_EQ(c.query(QStringLiteral("select count(*) from A where K = 'p'")).field(0).toInt(), 0);
         },
         true, true, true},
        {"the file free to grow again", [](auto& c) { c.execute(QStringLiteral("pragma max_page_count = 1000000")); },
         false, false, false},
        {"another connection's commit",
         [&](auto&) {
             // The commit writes B alone, but no stamps table has been set here, so conn cannot
             // tell which table was written: A's mark and historyMark move as well. With stamps
             // set, the tests further down expect a narrower answer.
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(path));
             ASSERT_GT(otra.execute(QStringLiteral("insert into B values ('z')")), 0);
         },
         true, true, true},
        {"another connection that only reads",
         [&](auto&) {
             // Opening the file and reading from it commits nothing, so the mere presence of
             // another connection must leave the marks where they are.
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(path));
             ASSERT_TRUE(otra.query(QStringLiteral("select * from A")).isOpen());
         },
         false, false, false},
        {"a schema change", [](auto& c) { c.execute(QStringLiteral("create table C (X TEXT)")); }, true,
         true, true},
        {"a close and open", [&](auto& c) { ASSERT_TRUE(c.open(path)); }, true, true, true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, after whatever the previous one left behind, so a comparison
        // covers a single event. The marks are read outside any transaction and must still be
        // other than 0.
        const quint64 antesA = conn.tableMark(a), antesB = conn.tableMark(b), historia = conn.historyMark();
        EXPECT_NE(antesA, 0u);
        c.event(conn);
        EXPECT_EQ(conn.tableMark(a) != antesA, c.movesA);
        EXPECT_EQ(conn.tableMark(b) != antesB, c.movesB);
        EXPECT_EQ(conn.historyMark() != historia, c.movesHistory);
    }

    // A statement and whether its answer may be kept under the marks of the tables it read.
    struct Keep {
        const char* sql;
        bool keepable;
    };
    const QString otro = makeDb(QStringLiteral("otro.mdb"), {QStringLiteral("CREATE TABLE D (K TEXT)")});
    ASSERT_TRUE(conn.attach(otro, QStringLiteral("otro")));
    // The two keepable queries depend on nothing but rows of the main file. The others fail for
    // separate reasons: random() and date('now') can change with no write, otro.D lives in an
    // attached file, and the insert with RETURNING writes although it yields rows.
    const Keep keeps[] = {
        {"select sum(V) from A where K = 'x'", true},
        {"select A.K from A join B on A.K = B.K", true},
        {"select random() from A", false},
        {"select date('now') from A", false},
        {"select K from otro.D", false},
        {"insert into B values ('w') returning K", false},
    };
    for (const Keep& k : keeps) {
        SCOPED_TRACE(k.sql);
        // Receives the keys of the tables the query read, which tell a cache whose marks to keep
        // the answer under. Both keepable queries read A, so its key must be among them.
        std::vector<int> tablas;
        ASSERT_TRUE(conn.query(QString::fromLatin1(k.sql)).isOpen()) << conn.errorDescription().toStdString();
        EXPECT_EQ(conn.lastQueryKeepable(&tablas), k.keepable);
        if (k.keepable) {
            EXPECT_NE(std::find(tablas.begin(), tablas.end(), a), tablas.end());
        }
    }
    // The column does not exist, so the query does not open, and an answer that never came may not
    // be kept. The list of tables can be left out of the call.
    EXPECT_FALSE(conn.query(QStringLiteral("select Nope from A")).isOpen());
    EXPECT_FALSE(conn.lastQueryKeepable());
}

namespace {

// A file whose tables A and B are stamped in S (one row each, moved by triggers at every write),
// C is not; each table holds one row.
QString stamped(const QString& table) {
    // Needs S to exist already, so it is appended after kTablas. A single arg call is enough
    // because QString::arg replaces every occurrence of %1: with "A" it gives the row ('A',
    // random()) and the triggers A_alta, A_cambio and A_baja. The stamp is a random 64-bit value,
    // so each write leaves one that differs from the last for all practical purposes.
    return QStringLiteral(
               "INSERT INTO S VALUES ('%1', random());"
               "CREATE TRIGGER %1_alta AFTER INSERT ON %1 BEGIN UPDATE S SET V = random() WHERE T = '%1'; END;"
               "CREATE TRIGGER %1_cambio AFTER UPDATE ON %1 BEGIN UPDATE S SET V = random() WHERE T = '%1'; END;"
               "CREATE TRIGGER %1_baja AFTER DELETE ON %1 BEGIN UPDATE S SET V = random() WHERE T = '%1'; END;")
        .arg(table);
}
// The key of S ignores case and is unique, so a table has at most one stamp and "where T = 'a'"
// finds the row of A. The rows of A, B and C go in before any trigger is made.
const QString kTablas = QStringLiteral(
    "CREATE TABLE S (T TEXT PRIMARY KEY COLLATE NOCASE, V INTEGER) WITHOUT ROWID;"
    "CREATE TABLE A (K TEXT PRIMARY KEY, V DOUBLE); CREATE TABLE B (K TEXT, V DOUBLE); CREATE TABLE C (K TEXT);"
    "INSERT INTO A VALUES ('x', 1); INSERT INTO B VALUES ('x', 1); INSERT INTO C VALUES ('x');");

// Which of the marks of A, B, C and the connection's own (-1) moved since they were taken.
struct Marks {
    quint64 a, b, c, own;
    // Reads the current marks through the connection. Asking is also how conn notices another
    // connection's commit, so the moment a Marks is built decides which commits fall before it.
    explicit Marks(const platform::db::Connection& cn)
        : a(cn.tableMark(platform::db::tableKey(QStringLiteral("A")))),
          b(cn.tableMark(platform::db::tableKey(QStringLiteral("B")))),
          c(cn.tableMark(platform::db::tableKey(QStringLiteral("C")))),
          own(cn.tableMark(-1)) {}
    // Takes the marks again and joins the names of those that differ, in the fixed order A, B, C,
    // own, so a test can compare the result with one exact string. After another connection writes
    // stamped A it is "ACown": A by its stamp, C because it has none, own at any such commit. An
    // empty string means that nothing moved.
    std::string moved(const platform::db::Connection& cn) const {
        const Marks now(cn);
        std::string out;
        if (now.a != a) out += "A";
        if (now.b != b) out += "B";
        if (now.c != c) out += "C";
        if (now.own != own) out += "own";
        return out;
    }
};

}  // namespace

// With the stamps, a commit of another connection (of this process or another program) moves the marks
// of the stamped tables it wrote only, those of every table without a stamp, and the connection's own.
TEST_F(DbFixture, ACommitOfAnotherConnectionMovesTheMarksOfTheStampedTablesItWrote) {
    const QString path = openDb({kTablas + stamped(QStringLiteral("A")) + stamped(QStringLiteral("B"))});
    // Names the table that holds the stamps. Without this call a commit of another connection
    // moves every mark, as the earlier test of the kept marks expects.
    conn.setTableStamps(QStringLiteral("S"));
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(path));
    // Turns a statement into a step to be run later by otra. The inner lambda copies the pointer,
    // which is fine for string literals, and refers to otra itself, which outlives the cases. A
    // result of 0 is accepted, since one of the updates matches no row.
    const auto run = [&otra](const char* sql) {
        return [&otra, sql] { ASSERT_GE(otra.execute(QString::fromLatin1(sql)), 0) << sql; };
    };
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* moves;
    };
    // Run in order on one file: 'y' is inserted, updated and deleted, then A is emptied and filled
    // again. Emptying A without a WHERE still fires its delete trigger for each row, since SQLite
    // does not use its quick truncation on a table with triggers. The replace fires the insert
    // trigger, which is enough to move the stamp.
    const Case cases[] = {
        {"an insert of A", run("insert into A values ('y', 2)"), "ACown"},
        {"an update of A", run("update A set V = 3 where K = 'y'"), "ACown"},
        {"an update of A to the value it holds", run("update A set V = 3 where K = 'y'"), "ACown"},
        {"a delete of one row of A", run("delete from A where K = 'y'"), "ACown"},
        {"a delete of every row of A", run("delete from A"), "ACown"},
        {"an insert into the emptied A", run("insert into A values ('x', 1)"), "ACown"},
        {"an insert or replace of A", run("insert or replace into A values ('x', 5)"), "ACown"},
        {"an update of B", run("update B set V = 2"), "BCown"},
        {"a write of C, which has no stamp", run("insert into C values ('z')"), "Cown"},
        {"a transaction writing A and B",
         [&] {
             // Two tables written in one commit: conn sees a single change of the file and must
             // find both stamps different.
             ASSERT_TRUE(otra.beginTrans());
             otra.execute(QStringLiteral("update A set V = 7"));
             otra.execute(QStringLiteral("update B set V = 7"));
             ASSERT_TRUE(otra.commitTrans());
         },
         "ABCown"},
        {"a transaction rolled back",
         [&] {
             // The stamp moved by the update is undone with it and nothing is committed, so even
             // the connection's own mark stays.
             ASSERT_TRUE(otra.beginTrans());
             otra.execute(QStringLiteral("update A set V = 8"));
             ASSERT_TRUE(otra.rollbackTrans());
         },
         ""},
        {"an update of A matching no row", run("update A set V = 9 where 0"), ""},
        {"another program deleting from B",
         [&] { ASSERT_TRUE(testsupport::escribirDesdeOtroProceso(path, QStringLiteral("delete from B"))); },
         "BCown"},
        {"another program writing C",
         [&] {
             // Written from another process, so conn can learn of it from the file alone and not
             // from anything the connections of this process share.
             ASSERT_TRUE(
                 testsupport::escribirDesdeOtroProceso(path, QStringLiteral("insert into C values ('w')")));
         },
         "Cown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A read of each table, as a cache reads it: the marks it would be kept under.
        ASSERT_EQ(rowsText(QStringLiteral("select count(*) from A join B join C")).isEmpty(), false);
        const Marks before(conn);
        const quint64 historia = conn.historyMark();
        c.write();
        // Compared as a whole string, so a mark that moves without need is caught as well as one
        // that is missed.
        EXPECT_EQ(before.moved(conn), c.moves);
        // Rows written, whoever wrote them: what the file holds changed by nothing else.
        EXPECT_EQ(conn.historyMark(), historia);
        // Nothing moves again until the next commit.
        const Marks after(conn);
        // Two looks in a row with no commit between them must agree: noticing a commit moves the
        // marks once and not at every later look.
        EXPECT_EQ(after.moved(conn), "");
    }
}

// Whatever the stamps cannot account for moves every mark, and a table whose stamp is gone is followed
// no more: a schema change of another connection, a trigger dropped, the stamps table dropped or a
// row of it deleted, the file restored from a copy without stamps.
TEST_F(DbFixture, WhatTheStampsCannotAccountForMovesEveryMark) {
    struct Case {
        const char* name;
        const char* change;  // run by another connection
        const char* moves;   // at that commit
        const char* thenC;   // at a later commit to C alone
    };
    // thenC shows what is still followed afterwards. With A_baja dropped, the schema change moves
    // everything; from then on A counts as unstamped and moves with a commit to C, while B, still
    // stamped, stays. Deleting the row of 'a' changes no schema, so B stays at once. Giving B the
    // value of A's stamp is just a new value for B, which is followed as before.
    const Case cases[] = {
        {"a column added to B", "alter table B add column W DOUBLE", "ABCown", "Cown"},
        {"an index made", "create index IX_C on C (K)", "ABCown", "Cown"},
        {"a trigger of A dropped", "drop trigger A_baja", "ABCown", "ACown"},
        {"the stamps table dropped", "drop table S", "ABCown", "ABCown"},
        {"the stamps table emptied", "delete from S", "ABCown", "ABCown"},
        {"A's stamp deleted", "delete from S where T = 'a'", "ACown", "ACown"},
        {"A's stamp made a text", "update S set V = 'x' where T = 'A'", "ACown", "ACown"},
        {"B's stamp set to A's", "update S set V = (select V from S where T = 'A') where T = 'B'", "BCown",
         "Cown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file, because the changes would otherwise pile up: a trigger
        // or stamps table dropped in one case would be absent in the next. The connection is
        // closed first so that it lets go of the file being removed.
        conn.close();
        QFile::remove(env.tempPath(QStringLiteral("test.mdb")));
        const QString path = openDb({kTablas + stamped(QStringLiteral("A")) + stamped(QStringLiteral("B"))});
        conn.setTableStamps(QStringLiteral("S"));
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(path));
        // A first commit the stamps account for: they are followed.
        ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('a')")), 0);
        // A control commit, to C alone, before the change is tried: "Cown" shows that the stamps
        // of A and B are being followed, so whatever moves later comes from the change.
        Marks before(conn);
        ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('b')")), 0);
        ASSERT_EQ(before.moved(conn), "Cown");

        // Marks are taken again before each commit, so that moves and thenC describe one commit
        // each.
        before = Marks(conn);
        ASSERT_GE(otra.execute(QString::fromLatin1(c.change)), 0) << otra.errorDescription().toStdString();
        EXPECT_EQ(before.moved(conn), c.moves);
        before = Marks(conn);
        ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('c')")), 0);
        EXPECT_EQ(before.moved(conn), c.thenC);
    }

    // The file restored, by another connection, from a copy made without stamps: every mark moves, and
    // at every later commit.
    conn.close();
    QFile::remove(env.tempPath(QStringLiteral("test.mdb")));
    const QString path = openDb({kTablas + stamped(QStringLiteral("A")) + stamped(QStringLiteral("B"))});
    conn.setTableStamps(QStringLiteral("S"));
    // Has the same tables and rows but neither S nor any trigger, so nothing in the restored file
    // can say which table a commit wrote.
    const QString copia = makeDb(QStringLiteral("copia.mdb"), {kTablas + QStringLiteral("DROP TABLE S")});
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(path));
    ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('a')")), 0);
    Marks before(conn);
    {
        sqlite3* from = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(copia).constData(), &from, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        // Copies into the file through otra's handle, the destination coming first in this call,
        // so conn sees the content replaced by another connection while it stays open.
        sqlite3_backup* backup = sqlite3_backup_init(otra.handle(), "main", from, "main");
        ASSERT_NE(backup, nullptr);
        // A page count of -1 copies everything that remains in one step, hence SQLITE_DONE at
        // once. The backup has to be finished before its source is closed.
        EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
        sqlite3_backup_finish(backup);
        sqlite3_close_v2(from);
    }
    EXPECT_EQ(before.moved(conn), "ABCown");
    before = Marks(conn);
    // A commit to C alone, yet A and B move too: with S gone they are treated as tables without a
    // stamp from here on.
    ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('c')")), 0);
    EXPECT_EQ(before.moved(conn), "ABCown");
}

// A table is stamped only by triggers that move its stamp at every insert, update and delete of any
// row: a table with fewer, or with one that may skip a row, moves at every commit of another connection.
TEST_F(DbFixture, OnlyTriggersThatStampEveryWriteMakeATableStamped) {
    // The three triggers and the stamp row are kept apart so that a case can leave one out or
    // alter it. QString::replace changes the string in place, so the cases work on a copy.
    const QString alta = QStringLiteral(
        "CREATE TRIGGER A_alta AFTER INSERT ON A BEGIN UPDATE S SET V = random() WHERE T = 'A'; END;");
    const QString cambio = QStringLiteral(
        "CREATE TRIGGER A_cambio AFTER UPDATE ON A BEGIN UPDATE S SET V = random() WHERE T = 'A'; END;");
    const QString baja = QStringLiteral(
        "CREATE TRIGGER A_baja AFTER DELETE ON A BEGIN UPDATE S SET V = random() WHERE T = 'A'; END;");
    const QString fila = QStringLiteral("INSERT INTO S VALUES ('A', random());");
    struct Case {
        const char* name;
        QString script;
        bool stampedA;
    };
    // No case writes A once its triggers exist, so whether A is stamped has to be settled from
    // their definitions and the rows of S, not from seeing a stamp move. Among those refused,
    // "UPDATE OF V" would miss a change of K alone, and "WHEN new.V > 0" an inserted row whose V
    // is 0. The case with two stamps recreates S without its primary key, which would not let 'A'
    // in twice.
    const Case cases[] = {
        {"three triggers", fila + alta + cambio + baja, true},
        {"quoted names, comments and FOR EACH ROW",
         fila + alta + baja +
             QStringLiteral(
                 "CREATE TRIGGER IF NOT EXISTS \"A cambio\" /* x */ AFTER UPDATE ON \"A\" FOR EACH ROW "
                 "BEGIN -- a stamp\n UPDATE [s] SET V = random() WHERE T = 'A'; END;"),
         true},
        {"triggers that run before the write",
         fila + QString(alta).replace("AFTER", "BEFORE") + QString(cambio).replace("AFTER", "BEFORE") +
             QString(baja).replace("AFTER", "BEFORE"),
         true},
        {"no stamp", alta + cambio + baja, false},
        {"the stamp twice",
         QStringLiteral("DROP TABLE S; CREATE TABLE S (T TEXT, V INTEGER); INSERT INTO S VALUES ('A', 1);") +
             fila + alta + cambio + baja,
         false},
        {"no delete trigger", fila + alta + cambio, false},
        {"an update trigger of one column",
         fila + alta + baja + QString(cambio).replace("UPDATE ON", "UPDATE OF V ON"), false},
        {"a trigger with a condition",
         fila + baja + cambio + QString(alta).replace("BEGIN", "WHEN new.V > 0 BEGIN"), false},
        {"a trigger that writes elsewhere",
         fila + alta + cambio + QString(baja).replace("UPDATE S", "UPDATE C"), false},
        {"a trigger that only names the stamps",
         fila + alta + cambio +
             QString(baja).replace("UPDATE S SET V = random() WHERE T = 'A'", "SELECT * FROM S"),
         false},
        {"the stamps table named in a text",
         fila + alta + cambio +
             QString(baja).replace("UPDATE S SET V = random() WHERE T = 'A'", "UPDATE C SET K = 'UPDATE S'"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn.close();
        QFile::remove(env.tempPath(QStringLiteral("test.mdb")));
        const QString path = openDb({kTablas + c.script});
        conn.setTableStamps(QStringLiteral("S"));
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(path));
        // A first commit before the marks are taken, as in the test above, so the comparison
        // covers just the second one.
        ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('a')")), 0);
        const Marks before(conn);
        ASSERT_GT(otra.execute(QStringLiteral("insert into C values ('b')")), 0);
        // The commit wrote C alone, so A's part of the answer tells whether it was taken as
        // stamped: it stays out when its triggers cover every write and appears when they do not.
        EXPECT_EQ(before.moved(conn), c.stampedA ? "BCown" : "ABCown");  // B has no stamp here
    }
}
