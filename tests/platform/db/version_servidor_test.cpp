// A server whose installation a newer program prepared: this program reads there but writes nothing,
// and says why; its own preparation records its version and never puts older functions in place of newer.
#include <gtest/gtest.h>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "BaseServidorFixture.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;

namespace version_servidor_test {

using VersionServidor = dbtest::BaseServidorFixture;

}  // namespace version_servidor_test

using version_servidor_test::VersionServidor;

TEST_F(VersionServidor, ThePreparationRecordsItsVersionOnceAndKeepsANewerOnesFunctions) {
    EXPECT_EQ(sql("SELECT version FROM qnf22.instalacion"), QString::number(db::kVersionEsquemaServidor));
    QString error;
    ASSERT_TRUE(db::prepararServidor(conninfo, &error)) << error.toStdString();
    EXPECT_EQ(sql("SELECT count(*) FROM qnf22.instalacion"), "1");

    // A newer program changed a function and recorded its version: this one's preparation leaves both.
    const QString nueva = QString::number(db::kVersionEsquemaServidor + 1);
    ASSERT_NE(sql("UPDATE qnf22.instalacion SET version = '" + nueva +
                  "'; CREATE OR REPLACE FUNCTION qnf22.instr(text, text) RETURNS integer LANGUAGE sql "
                  "IMMUTABLE AS $$ SELECT 77 $$"),
              "<error>");
    EXPECT_FALSE(db::prepararServidor(conninfo, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("versión más nueva del programa"))) << error.toStdString();
    EXPECT_EQ(sql("SELECT version FROM qnf22.instalacion"), nueva);
    EXPECT_EQ(sql("SELECT qnf22.instr('abc', 'b')"), "77");
}

TEST_F(VersionServidor, ADeskOlderThanTheServersSchemaReadsButWritesNothingAndSaysWhy) {
    QString error;
    ASSERT_TRUE(db::createSchema(conninfo, "q_prueba",
                                 {"CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50));"
                                  "INSERT INTO Personas (Nombre) VALUES ('ana');"},
                                 &error))
        << error.toStdString();
    struct Caso {
        const char* nombre;
        int version;
        bool escribe;
    };
    for (const Caso& c : {Caso{"the same version", db::kVersionEsquemaServidor, true},
                          Caso{"a newer schema", db::kVersionEsquemaServidor + 1, false}}) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(sql(QStringLiteral("UPDATE qnf22.instalacion SET version = '%1'").arg(c.version)), "<error>");
        // What a desk that ended left in the installation's tables of marks, which a desk of this version
        // folds as it connects (see the marks' tests): an older one leaves it, as it writes nothing else.
        const QString dejadas = QStringLiteral(
            "SELECT (SELECT count(*) FROM qnf22.marcas WHERE esquema = 'q_prueba' AND proceso = 2147483000) || '|' || "
            "(SELECT count(*) FROM qnf22.versiones WHERE esquema = 'q_prueba' AND proceso = 2147483000)");
        if (!c.escribe) {
            ASSERT_NE(sql("INSERT INTO qnf22.marcas (esquema, tabla, proceso, marca) VALUES ('q_prueba', 'personas', "
                          "2147483000, 3); INSERT INTO qnf22.versiones (esquema, proceso, version) VALUES ('q_prueba', "
                          "2147483000, 2)"),
                      "<error>");
            ASSERT_EQ(sql(dejadas), "1|1");
        }
        db::Connection cn;
        ASSERT_TRUE(cn.openServer(conninfo, "q_prueba")) << cn.errorDescription().toStdString();
        EXPECT_EQ(cn.isReadOnly(), !c.escribe);
        if (!c.escribe) EXPECT_EQ(sql(dejadas), "1|1");
        auto rs = cn.query(QStringLiteral("SELECT Nombre FROM Personas"));
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.field(0).toString(), c.escribe ? "ana" : "beto");
        const long long hechas = cn.execute(QStringLiteral("UPDATE Personas SET Nombre = 'beto'"));
        if (c.escribe) {
            EXPECT_EQ(hechas, 1);
            EXPECT_EQ(cn.readOnlyCause(), QString());
            continue;
        }
        EXPECT_EQ(hechas, -1);
        EXPECT_EQ(cn.errorNumber(), 8);  // read-only, as a file the desk cannot write
        EXPECT_TRUE(cn.errorDescription().contains(QStringLiteral("versión más nueva del programa")))
            << cn.errorDescription().toStdString();
        EXPECT_EQ(cn.readOnlyCause(), cn.errorDescription());
        // Nor inside a transaction.
        ASSERT_TRUE(cn.beginTrans());
        EXPECT_EQ(cn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('carla')")), -1);
        cn.rollbackTrans();
        EXPECT_EQ(sql("SELECT string_agg(nombre, ',') FROM q_prueba.personas"), "beto");
        // The start learns the version with the server's address.
        int version = 0;
        EXPECT_EQ(db::problemaServidor(conninfo, nullptr, nullptr, nullptr, &version), QString());
        EXPECT_EQ(version, c.version);
    }
}

// A database whose sessions may not write (read-only for every session): a new session's set-up, which
// folds the marks of desks that ended as it goes, is refused there whole; the session is set up a step at
// a time and reads as anywhere else.
TEST_F(VersionServidor, ASessionWhoseSetUpCannotFoldTheMarksIsSetUpAStepAtATime) {
    QString error;
    ASSERT_TRUE(db::createSchema(conninfo, "q_lectura",
                                 {"CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50));"
                                  "INSERT INTO Personas (Nombre) VALUES ('ana');"},
                                 &error))
        << error.toStdString();
    ASSERT_TRUE(srv->psql("ALTER DATABASE " + base + " SET default_transaction_read_only = on").has_value());
    // Two at once: at least one of them a session new to the server, whatever the program kept.
    db::Connection una, otra;
    for (db::Connection* cn : {&una, &otra}) {
        ASSERT_TRUE(cn->openServer(conninfo, "q_lectura")) << cn->errorDescription().toStdString();
        auto rs = cn->query(QStringLiteral("SELECT Nombre FROM Personas"));
        ASSERT_TRUE(rs.isOpen()) << cn->errorDescription().toStdString();
        EXPECT_EQ(rs.field(0).toString(), "ana");
    }
    una.close();
    otra.close();
    EXPECT_TRUE(srv->psql("ALTER DATABASE " + base + " RESET default_transaction_read_only").has_value());
}

// The recorded version is read strictly: anything but one row holding a whole number this program knows
// leaves every session read-only, saying what it read, and the preparation refuses to touch it.
TEST_F(VersionServidor, AVersionThatIsNoWholeNumberIsRefusedForWritingNamingWhatWasRead) {
    QString error;
    ASSERT_TRUE(db::createSchema(conninfo, "q_estricta",
                                 {"CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50));"
                                  "INSERT INTO Personas (Nombre) VALUES ('ana');"},
                                 &error))
        << error.toStdString();
    struct Caso {
        const char* nombre;
        const char* sql;   // what the installation's table is left holding
        const char* dice;  // what the refusal names as read (null: written as usual)
    };
    const Caso casos[] = {
        {"a word", "UPDATE qnf22.instalacion SET version = 'abc'", "'abc'"},
        {"an empty text", "UPDATE qnf22.instalacion SET version = ''", "''"},
        {"null", "UPDATE qnf22.instalacion SET version = NULL", "NULL"},
        {"a fraction", "UPDATE qnf22.instalacion SET version = '1.9'", "'1.9'"},
        {"twenty digits", "UPDATE qnf22.instalacion SET version = '00000000000000000001'", "'00000000000000000001'"},
        {"a blank around it", "UPDATE qnf22.instalacion SET version = ' 1'", "' 1'"},
        {"no row at all", "DELETE FROM qnf22.instalacion", "ninguna fila"},
        {"two rows", "INSERT INTO qnf22.instalacion (version) VALUES ('1')", "2 filas ('1', '1')"},
        {"the program's own", "SELECT 1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(sql("DELETE FROM qnf22.instalacion; INSERT INTO qnf22.instalacion (version) VALUES ('1'); " +
                      QString::fromUtf8(c.sql)),
                  "<error>");
        db::Connection cn;
        ASSERT_TRUE(cn.openServer(conninfo, "q_estricta")) << cn.errorDescription().toStdString();
        auto rs = cn.query(QStringLiteral("SELECT count(*) FROM Personas"));
        ASSERT_TRUE(rs.isOpen()) << cn.errorDescription().toStdString();
        const long long hechas = cn.execute(QStringLiteral("UPDATE Personas SET Nombre = 'beto' WHERE Id = 1"));
        const bool preparado = db::prepararServidor(conninfo, &error);
        if (!c.dice) {
            EXPECT_EQ(hechas, 1) << cn.errorDescription().toStdString();
            EXPECT_FALSE(cn.isReadOnly());
            EXPECT_TRUE(preparado) << error.toStdString();
            continue;
        }
        EXPECT_EQ(hechas, -1);
        EXPECT_TRUE(cn.isReadOnly());
        const QString causa = cn.readOnlyCause();
        EXPECT_TRUE(causa.contains(QStringLiteral("registra como versión de su esquema %1, que no es un número entero")
                                       .arg(QString::fromUtf8(c.dice))))
            << causa.toStdString();
        EXPECT_EQ(cn.errorDescription(), causa);
        EXPECT_FALSE(preparado);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.dice))) << error.toStdString();
    }
    EXPECT_EQ(sql("SELECT string_agg(nombre, ',') FROM q_estricta.personas"), "beto");
}

// A desk at work learns of a version moved past its program at its next transaction: nothing of that
// transaction is kept, it says so naming both versions, and it writes no more. Whether the transaction
// begins on a real look or trusting the last one.
TEST_F(VersionServidor, ADeskAtWorkStopsWritingAtItsNextTransactionOnceTheVersionMoved) {
    QString error;
    ASSERT_TRUE(db::createSchema(conninfo, "q_viva",
                                 {"CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50));"
                                  "INSERT INTO Personas (Nombre) VALUES ('ana');"},
                                 &error))
        << error.toStdString();
    const QString nueva = QString::number(db::kVersionEsquemaServidor + 1);
    for (const bool confiando : {false, true}) {
        SCOPED_TRACE(confiando ? "trusting the last look" : "with a look");
        ASSERT_NE(sql("UPDATE qnf22.instalacion SET version = '1'"), "<error>");
        db::Connection cn;
        ASSERT_TRUE(cn.openServer(conninfo, "q_viva")) << cn.errorDescription().toStdString();
        QString dicho;  // what the last transaction that failed said
        const auto transaccion = [&](const QString& nombre) {
            if (!(confiando ? cn.beginTransOnKnownMarks() : cn.beginTrans())) {
                dicho = cn.errorDescription();
                return false;
            }
            cn.tableMark(-1);
            if (cn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES (?)"), {nombre}) != 1) {
                dicho = cn.errorDescription();
                cn.rollbackTrans();
                return false;
            }
            const bool ok = cn.commitTrans();
            dicho = cn.errorDescription();
            return ok;
        };
        ASSERT_TRUE(transaccion("antes")) << cn.errorDescription().toStdString();
        cn.tableMark(-1);
        // Another desk's program prepares the server anew.
        ASSERT_NE(sql("UPDATE qnf22.instalacion SET version = '" + nueva + "'"), "<error>");
        EXPECT_FALSE(transaccion("durante"));
        EXPECT_TRUE(dicho.contains(QStringLiteral("mientras este puesto trabajaba (esquema %1; este programa conoce hasta el %2)")
                                       .arg(nueva)
                                       .arg(db::kVersionEsquemaServidor)))
            << dicho.toStdString();
        EXPECT_TRUE(cn.isReadOnly());
        EXPECT_FALSE(transaccion("después"));
        EXPECT_TRUE(dicho.contains(QStringLiteral("mientras este puesto trabajaba"))) << dicho.toStdString();
        EXPECT_EQ(cn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('suelta')")), -1);
        EXPECT_EQ(cn.errorNumber(), 8);
        EXPECT_EQ(sql("SELECT count(*) FROM q_viva.personas WHERE nombre IN ('durante', 'después', 'suelta')"), "0");
        // Reads go on.
        EXPECT_TRUE(cn.query(QStringLiteral("SELECT count(*) FROM Personas")).isOpen());
    }
}

// The desks leave synchronous_commit as the server, the database or the role set it: a desk's session reads
// it with the value and the source a plain session of the server reads (never "session", which a desk
// setting it would leave), and follows a database set to wait for the disk. (The tests' own server is
// configured not to wait, for speed: the first case reads "off" from its configuration file.)
TEST_F(VersionServidor, ADeskLeavesSynchronousCommitToTheServer) {
    const QString ajuste = QStringLiteral("SELECT setting || '|' || source FROM pg_settings WHERE name = 'synchronous_commit'");
    // A database set to wait before anything of the program connected to it, so that no session kept or
    // begun ahead for it predates the setting.
    const QString conninfoOn = srv->baseNueva();
    ASSERT_FALSE(conninfoOn.isEmpty());
    const QString baseOn = conninfoOn.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    ASSERT_TRUE(srv->psql("ALTER DATABASE " + baseOn + " SET synchronous_commit = on").has_value());
    struct Caso {
        const char* nombre;
        QString conninfo, base;
    };
    for (const Caso& c : {Caso{"the server's configuration", conninfo, base}, Caso{"the database's own", conninfoOn, baseOn}}) {
        SCOPED_TRACE(c.nombre);
        QString error;
        if (c.base != base) ASSERT_TRUE(db::prepararServidor(c.conninfo, &error)) << error.toStdString();
        ASSERT_TRUE(db::createSchema(c.conninfo, "q_duradera", {"CREATE TABLE Personas (Id INTEGER, Nombre TEXT(50));"}, &error))
            << error.toStdString();
        const QString servidor = srv->psql(ajuste, c.base).value_or(QStringLiteral("<error>"));
        EXPECT_EQ(servidor, c.base == base ? QStringLiteral("off|configuration file") : QStringLiteral("on|database"));
        db::Connection cn;
        ASSERT_TRUE(cn.openServer(c.conninfo, "q_duradera")) << cn.errorDescription().toStdString();
        // Through a write and its commit too, as a desk's session goes on after them.
        ASSERT_TRUE(cn.beginTrans());
        ASSERT_EQ(cn.execute(QStringLiteral("INSERT INTO Personas (Id, Nombre) VALUES (1, 'ana')")), 1);
        ASSERT_TRUE(cn.commitTrans()) << cn.errorDescription().toStdString();
        auto rs = cn.query(ajuste);
        ASSERT_TRUE(rs.isOpen()) << cn.errorDescription().toStdString();
        EXPECT_EQ(rs.field(0).toString(), servidor);
    }
}
