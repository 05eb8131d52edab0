// Every refusal of the server a user can meet is said in Spanish, naming what the user was doing and what
// to do, never in the server's own words (those go to the log). Provoked for real on the tests' server where
// a test can (a duplicate key, a permission, the statement's time limit, a concurrent change, a deadlock);
// the full disk and the lost connection by their SQLSTATE.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QThread>
#include <functional>
#include <thread>
#include <vector>

#include "platform/db/Db.h"
#include "platform/db/ErroresServidor.h"
#include "platform/db/ReservaContribuyente.h"
#include "BaseServidorFixture.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;

namespace errores_servidor_test {

struct ErroresServidor : dbtest::BaseServidorFixture {
    void SetUp() override {
        dbtest::BaseServidorFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString error;
        ASSERT_TRUE(db::createSchema(conninfo, "q_errores",
                                     {"CREATE TABLE Personas (Id INTEGER PRIMARY KEY, Nombre TEXT(50));"
                                      "INSERT INTO Personas (Id, Nombre) VALUES (1, 'ana');"
                                      "INSERT INTO Personas (Id, Nombre) VALUES (2, 'beto');"},
                                     &error))
            << error.toStdString();
    }
};

// Nothing of the server's English reaches the user.
void sinIngles(const QString& dicho) {
    for (const char* ingles : {"duplicate key", "permission denied", "canceling statement", "could not serialize",
                               "deadlock detected", "violates", "ERROR"})
        EXPECT_FALSE(dicho.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << dicho.toStdString();
}

}  // namespace errores_servidor_test

using errores_servidor_test::ErroresServidor;
using errores_servidor_test::sinIngles;

TEST_F(ErroresServidor, EachRefusalTheServerGivesIsSaidInTheUsersWords) {
    const QString rol = "qnf22_sin_permiso_" + base;
    ASSERT_NE(sql(QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1 LOGIN; GRANT USAGE ON SCHEMA q_errores TO %1; "
                                 "GRANT USAGE ON SCHEMA qnf22 TO %1; GRANT SELECT ON ALL TABLES IN SCHEMA qnf22 TO %1")
                      .arg(rol)),
              "<error>");
    struct Caso {
        const char* nombre;
        // What the action said when it failed (empty: it did not fail).
        std::function<QString(db::Connection&)> provocar;
        std::vector<const char*> dice;
        QString usuario;  // the server's role the desk connects as (empty: the tests')
    };
    const auto fallo = [](db::Connection& cn, bool ok) { return ok ? QString() : cn.errorDescription(); };
    const Caso casos[] = {
        {"a duplicate key",
         [&](db::Connection& cn) {
             return fallo(cn, cn.execute(QStringLiteral("INSERT INTO Personas (Id, Nombre) VALUES (1, 'otra')")) == 1);
         },
         {"No se guardaron los cambios", "ya existe un registro con la misma clave", "cambie la clave"}, {}},
        {"the statement's time limit",
         [&](db::Connection& cn) {
             const QString dicho = fallo(cn, cn.execute(QStringLiteral("SET statement_timeout = 50")) >= 0 &&
                                                 cn.query(QStringLiteral("SELECT pg_sleep(2)")).isOpen());
             // The session may be kept for the next case's connection: its limit goes with this case.
             cn.execute(QStringLiteral("RESET statement_timeout"));
             return dicho;
         },
         {"No se pudieron leer los datos", "statement_timeout", "Vuelva a intentarlo"}, {}},
        {"a change made meanwhile by another desk",
         [&](db::Connection& cn) {
             if (!cn.beginTrans() || !cn.query(QStringLiteral("SELECT Nombre FROM Personas WHERE Id = 2")).isOpen())
                 return QStringLiteral("<no transaction>");
             if (sql("UPDATE q_errores.personas SET nombre = 'otro puesto' WHERE id = 2") == "<error>")
                 return QStringLiteral("<no other desk>");
             QString dicho = fallo(cn, cn.execute(QStringLiteral("UPDATE Personas SET Nombre = 'este' WHERE Id = 2")) == 1);
             if (dicho.isEmpty()) dicho = fallo(cn, cn.commitTrans());
             if (cn.inTransaction()) cn.rollbackTrans();
             return dicho;
         },
         {"No se guardaron los cambios", "otro puesto cambió los mismos datos al mismo tiempo", "Vuelva a intentarlo"}, {}},
        {"a deadlock with another desk",
         [&](db::Connection& cn) {
             if (!cn.beginTrans() || cn.execute(QStringLiteral("UPDATE Personas SET Nombre = 'a' WHERE Id = 1")) != 1)
                 return QStringLiteral("<no transaction>");
             // The other desk takes row 2, then waits for row 1; this one waits for row 2 first, and so finds
             // the deadlock first (the server looks for one after deadlock_timeout, a second).
             std::thread otro([&] {
                 sql("BEGIN; UPDATE q_errores.personas SET nombre = 'b' WHERE id = 2; SELECT pg_sleep(0.8); "
                     "UPDATE q_errores.personas SET nombre = 'b' WHERE id = 1; COMMIT");
             });
             // Once the other desk holds row 2 and sleeps (however long its psql took to start).
             for (int i = 0; i < 500 && sql("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' "
                                            "AND datname = current_database()") != "1";
                  ++i)
                 QThread::msleep(20);
             QString dicho = fallo(cn, cn.execute(QStringLiteral("UPDATE Personas SET Nombre = 'a' WHERE Id = 2")) == 1);
             if (cn.inTransaction()) cn.rollbackTrans();
             otro.join();
             return dicho;
         },
         {"No se guardaron los cambios", "esperaban cada una datos que la otra tenía tomados", "Vuelva a intentarlo"}, {}},
        {"a permission the desk's role lacks",
         [&](db::Connection& cn) { return fallo(cn, cn.query(QStringLiteral("SELECT Nombre FROM Personas")).isOpen()); },
         {"No se pudieron leer los datos", "no tiene permiso", "Pida al administrador del servidor"}, rol},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db::Connection cn;
        ASSERT_TRUE(cn.openServer(c.usuario.isEmpty() ? conninfo : conninfo + " user=" + c.usuario, "q_errores"))
            << cn.errorDescription().toStdString();
        const QString dicho = c.provocar(cn);
        ASSERT_FALSE(dicho.isEmpty());
        for (const char* parte : c.dice) EXPECT_TRUE(dicho.contains(QString::fromUtf8(parte))) << dicho.toStdString();
        if (!c.usuario.isEmpty()) {
            EXPECT_TRUE(dicho.contains(c.usuario)) << dicho.toStdString();
        }
        sinIngles(dicho);
    }
    sql(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(rol));
}

// The conditions a test cannot bring about on its own server, by their SQLSTATE: each its words, naming
// the action and what to do; the loss of the connection told apart.
TEST(ErroresServidorPorEstado, TheConditionsNoTestProvokesHaveTheirWordsToo) {
    struct Caso {
        const char* estado;
        db::AccionServidor accion;
        std::vector<const char*> dice;
    };
    const Caso casos[] = {
        {"53100", db::AccionServidor::Guardar, {"No se guardaron los cambios", "disco del servidor", "está lleno", "libere espacio"}},
        {"53200", db::AccionServidor::Leer, {"No se pudieron leer los datos", "memoria", "Vuelva a intentarlo"}},
        {"23502", db::AccionServidor::Guardar, {"falta el dato obligatorio Nombre en la tabla Personas", "Complételo"}},
        {"25006", db::AccionServidor::Guardar, {"solo admite lecturas", "administrador"}},
        {"58030", db::AccionServidor::Guardar, {"no pudo leer o escribir sus propios archivos", "administrador"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        const QString dicho = db::textoErrorServidor(c.estado, c.accion, {"Personas", "Nombre", "ana"});
        for (const char* parte : c.dice) EXPECT_TRUE(dicho.contains(QString::fromUtf8(parte))) << dicho.toStdString();
    }
    // The program's own statement at fault, or a trigger's message of its own: the caller says it as it is.
    EXPECT_EQ(db::textoErrorServidor("42601", db::AccionServidor::Guardar), QString());
    EXPECT_EQ(db::textoErrorServidor("P0001", db::AccionServidor::Guardar), QString());
    // The connection lost: its own words, libpq's text left to the log.
    for (const char* estado : {"08006", "08003", "57P01"}) EXPECT_TRUE(db::esConexionPerdida(estado)) << estado;
    EXPECT_FALSE(db::esConexionPerdida("40001"));
    const QString perdida = db::textoConexionPerdida(
        "servidor:5432/qnf22", "server closed the connection unexpectedly\n\tThis probably means...", false);
    EXPECT_TRUE(perdida.contains(QStringLiteral("Se perdió la conexión con el servidor de base de datos 'servidor:5432/qnf22'")))
        << perdida.toStdString();
    EXPECT_TRUE(perdida.contains(QStringLiteral("vuelva a intentarlo"))) << perdida.toStdString();
    EXPECT_FALSE(perdida.contains(QStringLiteral("server closed"))) << perdida.toStdString();
    // A cause the system gave is said as it gave it.
    const QString agotada = db::textoConexionPerdida(
        "servidor:5432/qnf22", "could not receive data from server: Connection timed out\n", false);
    EXPECT_TRUE(agotada.contains(QStringLiteral("Causa según el sistema: Connection timed out"))) << agotada.toStdString();
    // No connection made: the server named, the socket or address tried and the system's cause kept (whoever
    // mends it needs them), libpq's hints after them left to the log.
    struct SinConexion {
        const char* libpq;
        std::vector<const char*> dice;
    };
    const SinConexion sinConexion[] = {
        {"connection to server on socket \"/run/pg/.s.PGSQL.5997\" failed: No such file or directory\n\tIs the "
         "server running locally and accepting connections on that socket?\n",
         {"'servidor:5432/qnf22' (socket /run/pg/.s.PGSQL.5997)", "no está en marcha",
          "Causa según el sistema: No such file or directory"}},
        {"connection to server at \"db.oficina\" (10.0.0.5), port 5432 failed: Connection refused\n\tIs the "
         "server running on that host and accepting TCP/IP connections?\n",
         {"(db.oficina (10.0.0.5), puerto 5432)", "Causa según el sistema: Connection refused"}},
        {"some other failure", {"'servidor:5432/qnf22'. Revise que el servidor", "Causa según el sistema: some other failure"}},
    };
    for (const SinConexion& c : sinConexion) {
        const QString sin = db::textoSinConexion("servidor:5432/qnf22", QString::fromUtf8(c.libpq));
        EXPECT_TRUE(sin.startsWith(QStringLiteral("No se puede conectar con el servidor de base de datos"))) << sin.toStdString();
        for (const char* parte : c.dice) EXPECT_TRUE(sin.contains(QString::fromUtf8(parte))) << sin.toStdString();
        EXPECT_FALSE(sin.contains(QStringLiteral("Is the server running"))) << sin.toStdString();
    }
}

// The installation's tools that run statements on a connection of their own (a move's reads, the list of
// holds) say a refusal the user can meet as the desks do, and their own statement's fault as it is.
TEST_F(ErroresServidor, AToolsOwnConnectionSaysARefusalInTheUsersWordsToo) {
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult* r = PQexec(c, "INSERT INTO q_errores.personas (id, nombre) VALUES (1, 'otra')");
    ASSERT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    const QString duplicada = db::textoFalloServidor(c, r, db::AccionServidor::Guardar);
    PQclear(r);
    EXPECT_FALSE(duplicada.isEmpty());
    sinIngles(duplicada);
    r = PQexec(c, "SELEC 1");
    const QString propia = db::textoFalloServidor(c, r, db::AccionServidor::Leer);
    PQclear(r);
    EXPECT_TRUE(propia.contains(QLatin1String("syntax error"))) << propia.toStdString();
    EXPECT_FALSE(propia.contains(u'\n')) << propia.toStdString();
    PQfinish(c);
}
