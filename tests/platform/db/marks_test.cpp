// The data marks a cache keeps what it read under: which events move a table's mark and which leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DbFixture.h"

using dbtest::DbFixture;

namespace {

struct MarkCase {
    const char* name;
    std::function<void(platform::db::Connection&)> event;
    bool movesA;  // the mark of table A moves
    bool movesB;  // the mark of table B moves
};

}  // namespace

TEST_F(DbFixture, ATablesMarkMovesWithEveryWriteToItAndEveryEndOfTheTransaction) {
    openDb({QStringLiteral("CREATE TABLE A (K TEXT COLLATE NOCASE, V DOUBLE); CREATE TABLE B (K TEXT, V DOUBLE);"
                           "CREATE TABLE C (K TEXT); INSERT INTO A VALUES ('x', 1)")});
    const int a = platform::db::tableKey(QStringLiteral("A"));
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
             c.execute(QStringLiteral("create trigger T after insert on C begin insert into A values ('t', 4); end"));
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
        const quint64 antesA = conn.dataMark(a), antesB = conn.dataMark(b);
        EXPECT_NE(antesA, 0u);
        c.event(conn);
        EXPECT_EQ(conn.dataMark(a) != antesA, c.movesA);
        EXPECT_EQ(conn.dataMark(b) != antesB, c.movesB);
        ASSERT_TRUE(conn.commitTrans());
    }
    // The end of a transaction moves every mark; outside one there is no mark to keep anything under.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ASSERT_TRUE(conn.beginTrans());
        const quint64 antes = conn.dataMark(b);
        ASSERT_TRUE(commit ? conn.commitTrans() : conn.rollbackTrans());
        EXPECT_EQ(conn.dataMark(b), 0u);
        ASSERT_TRUE(conn.beginTrans());
        EXPECT_NE(conn.dataMark(b), antes);
        ASSERT_TRUE(conn.rollbackTrans());
    }
}

TEST_F(DbFixture, SchemaLookUpsFollowAChangeOfTheSchemaByAnyConnection) {
    const QString path = openDb({QStringLiteral("CREATE TABLE A (K TEXT)")});
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_FALSE(conn.hasColumn(QStringLiteral("A"), QStringLiteral("V")));
    EXPECT_FALSE(conn.hasTable(QStringLiteral("B")));
    // Another connection of the process changes the schema: the look-ups see it.
    {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(path));
        ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE A ADD COLUMN V DOUBLE")), 0);
        ASSERT_GE(otra.execute(QStringLiteral("CREATE TABLE B (X TEXT)")), 0);
    }
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("A"), QStringLiteral("v")));
    EXPECT_TRUE(conn.hasTable(QStringLiteral("b")));
    EXPECT_EQ(conn.columns(QStringLiteral("A")), (QStringList{QStringLiteral("K"), QStringLiteral("V")}));
}

// The kept mark (tableMark) holds from one transaction to the next and moves with whatever may have
// changed the table: a write here, a rollback, a schema change, a commit of another connection, a
// close; lastQueryKeepable tells which answers may be kept under it.
TEST_F(DbFixture, AKeptMarkOutlivesTransactionsButNotAChangeOfTheTable) {
    const QString path = openDb({QStringLiteral(
        "CREATE TABLE A (K TEXT, V DOUBLE); CREATE TABLE B (K TEXT); INSERT INTO A VALUES ('x', 1)")});
    const int a = platform::db::tableKey(QStringLiteral("A"));
    const int b = platform::db::tableKey(QStringLiteral("B"));
    const MarkCase cases[] = {
        {"a read", [](auto& c) { c.query(QStringLiteral("select V from A")); }, false, false},
        {"a committed transaction writing B",
         [](auto& c) {
             ASSERT_TRUE(c.beginTrans());
             c.execute(QStringLiteral("insert into B values ('y')"));
             ASSERT_TRUE(c.commitTrans());
         },
         false, true},
        {"a write of A outside a transaction",
         [](auto& c) { c.execute(QStringLiteral("update A set V = 2")); }, true, false},
        {"a rolled back transaction",
         [](auto& c) {
             ASSERT_TRUE(c.beginTrans());
             ASSERT_TRUE(c.rollbackTrans());
         },
         true, true},
        {"another connection's commit",
         [&](auto&) {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(path));
             ASSERT_GT(otra.execute(QStringLiteral("insert into B values ('z')")), 0);
         },
         true, true},
        {"another connection that only reads",
         [&](auto&) {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(path));
             ASSERT_TRUE(otra.query(QStringLiteral("select * from A")).isOpen());
         },
         false, false},
        {"a schema change", [](auto& c) { c.execute(QStringLiteral("create table C (X TEXT)")); }, true,
         true},
        {"a close and open", [&](auto& c) { ASSERT_TRUE(c.open(path)); }, true, true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 antesA = conn.tableMark(a), antesB = conn.tableMark(b);
        EXPECT_NE(antesA, 0u);
        c.event(conn);
        EXPECT_EQ(conn.tableMark(a) != antesA, c.movesA);
        EXPECT_EQ(conn.tableMark(b) != antesB, c.movesB);
    }

    struct Keep {
        const char* sql;
        bool keepable;
    };
    const QString otro = makeDb(QStringLiteral("otro.mdb"), {QStringLiteral("CREATE TABLE D (K TEXT)")});
    ASSERT_TRUE(conn.attach(otro, QStringLiteral("otro")));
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
        std::vector<int> tablas;
        ASSERT_TRUE(conn.query(QString::fromLatin1(k.sql)).isOpen()) << conn.errorDescription().toStdString();
        EXPECT_EQ(conn.lastQueryKeepable(&tablas), k.keepable);
        if (k.keepable) {
            EXPECT_NE(std::find(tablas.begin(), tablas.end(), a), tablas.end());
        }
    }
    EXPECT_FALSE(conn.query(QStringLiteral("select Nope from A")).isOpen());
    EXPECT_FALSE(conn.lastQueryKeepable());
}
