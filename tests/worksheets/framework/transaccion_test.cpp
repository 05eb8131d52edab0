/*
 * Checks what a Transaccion guard on the shared connection leaves in the database when it is
 * committed or goes out of scope. A guard made while another is open on the connection joins it,
 * and the outcome depends on both. The cases close the scopes first, then read the rows.
 */
#include "platform/db/Transaccion.h"

#include <gtest/gtest.h>

#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"

namespace transaccion_test {

using platform::db::Transaccion;

class TransactionGuard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gConexionF22.isOpen());
        ASSERT_GE(gConexionF22.execute(QStringLiteral("CREATE TABLE T (A TEXT)")), 0);
    }
    QStringList filas() {
        return testsupport::rowsSql(f.f22Path(), QStringLiteral("SELECT A FROM T ORDER BY A"));
    }
    void insertar(const char* a) {
        ASSERT_EQ(gConexionF22.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {a}), 1);
    }
    testsupport::F22Fixture f;
};

TEST_F(TransactionGuard, CommitsKeepsRollsBackAndJoins) {
    struct Case {
        const char* name;
        bool commitInner, commitOuter;
        QStringList expected;
        bool outerResult;
    };
    const Case cases[] = {
        {"both commit", true, true, {"a", "b"}, true},
        {"inner gives up: all rolled back", false, true, {}, false},
        {"outer gives up", true, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so it is emptied before the guards open, outside their
        // transaction.
        gConexionF22.execute(QStringLiteral("DELETE FROM T"));
        bool resultado = false;
        {
            Transaccion t(gConexionF22);
            ASSERT_TRUE(t.abierta());
            EXPECT_FALSE(t.unida());
            insertar("a");
            {
                Transaccion u(gConexionF22);
                EXPECT_TRUE(u.abierta());
                EXPECT_TRUE(u.unida());
                insertar("b");
                // Without this call u ends uncommitted when its scope closes, and that spoils the
                // transaction it joined: t.commit() then returns false and "a" is rolled back
                // along with "b".
                if (c.commitInner) {
                    EXPECT_TRUE(u.commit());
                }
            }
            // If the outer guard is not committed, resultado keeps its false and the end of t's
            // scope rolls back.
            if (c.commitOuter) resultado = t.commit();
        }
        EXPECT_EQ(resultado, c.outerResult);
        EXPECT_FALSE(gConexionF22.inTransaction());
        EXPECT_EQ(filas(), c.expected);
    }
}

TEST_F(TransactionGuard, ClosedConnectionDoesNotOpen) {
    platform::db::Connection cerrada;
    Transaccion t(cerrada);
    EXPECT_FALSE(t.abierta());
    EXPECT_FALSE(t.commit());
    EXPECT_NE(cerrada.errorNumber(), 0);
}

}  // namespace transaccion_test
