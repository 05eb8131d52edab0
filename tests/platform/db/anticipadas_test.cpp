// Connections to the installation's server begun ahead of the sessions and the check that take them (the
// program's start): each session takes one instead of connecting, one the server ended meanwhile is left
// and the session connects anew, and a check begun ahead answers what a check made now answers, an
// unreachable server's cause included.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;

namespace {

struct Anticipadas : ::testing::Test {
    void TearDown() override {
        db::olvidarSesionesAnticipadas();
        db::usarArchivos();
    }
    // A new database of the run's server, prepared as an installation's, with the schemas q_a .. q_d made
    // by hand (no session of this process kept on them); false when a step failed.
    bool preparar() {
        auto& srv = testsupport::servidorCompartido();
        conninfo_ = srv.baseNueva();
        base_ = conninfo_.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        QString error;
        if (conninfo_.isEmpty() || !db::prepararServidor(conninfo_, &error)) return false;
        QString guion;
        for (const char* e : {"q_a", "q_b", "q_c", "q_d"})
            guion += QStringLiteral("CREATE SCHEMA %1; CREATE TABLE %1.t (x integer); INSERT INTO %1.t VALUES (1);")
                         .arg(QLatin1String(e));
        return srv.psql(guion, base_).has_value();
    }
    // The server processes connected to the database, the question's own aside.
    QSet<QString> procesos() const {
        const QString lista = testsupport::servidorCompartido()
                                  .psql("SELECT string_agg(pid::text, ',') FROM pg_stat_activity "
                                        "WHERE datname = current_database() AND pid <> pg_backend_pid()",
                                        base_)
                                  .value_or(QStringLiteral("?"));
        const QStringList l = lista.split(u',', Qt::SkipEmptyParts);
        return QSet<QString>(l.begin(), l.end());
    }
    // The processes connected once `n` more than `antes` are (the connections begun ahead arrive on their
    // own threads); what is there after ten seconds otherwise.
    QSet<QString> esperarProcesos(const QSet<QString>& antes, int n) const {
        QElapsedTimer reloj;
        reloj.start();
        QSet<QString> ahora = procesos();
        while (ahora.size() < antes.size() + n && reloj.elapsed() < 10000) {
            QThread::msleep(20);
            ahora = procesos();
        }
        return ahora - antes;
    }
    static QString proceso(db::Connection& cn) {
        auto rs = cn.query(QStringLiteral("SELECT pg_backend_pid()"));
        return rs.eof() ? QString() : rs.field(0).toString();
    }
    QString conninfo_, base_;
};

TEST_F(Anticipadas, EachNewSessionTakesAConnectionBegunAheadAndOneTheServerEndedIsReplaced) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_TRUE(preparar());
    const QSet<QString> antes = procesos();
    db::anticiparSesiones(conninfo_, 2);
    const QSet<QString> anticipadas = esperarProcesos(antes, 2);
    ASSERT_EQ(anticipadas.size(), 2);
    // Asked again while none was taken: nothing more is begun.
    db::anticiparSesiones(conninfo_, 2);

    db::Connection a, b, c;
    ASSERT_TRUE(a.openServer(conninfo_, QStringLiteral("q_a"))) << a.errorDescription().toStdString();
    ASSERT_TRUE(b.openServer(conninfo_, QStringLiteral("q_b"))) << b.errorDescription().toStdString();
    const QString pa = proceso(a), pb = proceso(b);
    EXPECT_TRUE(anticipadas.contains(pa)) << pa.toStdString();
    EXPECT_TRUE(anticipadas.contains(pb)) << pb.toStdString();
    EXPECT_NE(pa, pb);
    // Each session is set up for its own schema as one that connected itself.
    EXPECT_EQ(a.query(QStringLiteral("SELECT x FROM t")).field(0).toInt(), 1);
    EXPECT_EQ(b.execute(QStringLiteral("UPDATE t SET x = 2")), 1);
    EXPECT_EQ(testsupport::servidorCompartido().psql("SELECT x FROM q_b.t", base_).value_or("?"), "2");
    EXPECT_EQ(procesos().size(), antes.size() + 2);
    // None left: the next session connects as before.
    ASSERT_TRUE(c.openServer(conninfo_, QStringLiteral("q_c"))) << c.errorDescription().toStdString();
    EXPECT_FALSE(anticipadas.contains(proceso(c)));

    // A schema another desk changed meanwhile is read as it stands by a session on a connection begun
    // before the change.
    const QSet<QString> antes1 = procesos();
    db::anticiparSesiones(conninfo_, 1);
    ASSERT_EQ(esperarProcesos(antes1, 1).size(), 1);
    ASSERT_TRUE(testsupport::servidorCompartido().psql("ALTER TABLE q_a.t ADD COLUMN y integer DEFAULT 5", base_));
    {
        db::Connection e;
        ASSERT_TRUE(e.openServer(conninfo_, QStringLiteral("q_a"))) << e.errorDescription().toStdString();
        EXPECT_EQ(e.columns(QStringLiteral("t")), QStringList({"x", "y"}));
        EXPECT_EQ(e.query(QStringLiteral("SELECT y FROM t")).field(0).toInt(), 5);
    }

    // One the server ended while it waited (a restart, an administrator) is not taken.
    const QSet<QString> antes2 = procesos();
    db::anticiparSesiones(conninfo_, 1);
    const QSet<QString> otra = esperarProcesos(antes2, 1);
    ASSERT_EQ(otra.size(), 1);
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        "SELECT pg_terminate_backend(" + *otra.begin() + ", 5000)", base_));
    db::Connection d;
    ASSERT_TRUE(d.openServer(conninfo_, QStringLiteral("q_d"))) << d.errorDescription().toStdString();
    EXPECT_NE(proceso(d), *otra.begin());
    EXPECT_EQ(d.query(QStringLiteral("SELECT x FROM t")).field(0).toInt(), 1);

    // Those not taken are closed when forgotten.
    const QSet<QString> antes3 = procesos();
    db::anticiparSesiones(conninfo_, 2);
    ASSERT_EQ(esperarProcesos(antes3, 2).size(), 2);
    db::olvidarSesionesAnticipadas();
    QElapsedTimer reloj;
    reloj.start();
    while (procesos() != antes3 && reloj.elapsed() < 10000) QThread::msleep(20);
    EXPECT_EQ(procesos(), antes3);
}

// The thread that connected fills the new process's caches with the statements a session begins with, in
// a transaction of its own: taken once that is done, the connection serves its session as one that
// connected itself (its own schema and ways, no transaction left open, its writes committed and seen by
// another desk, nothing made on the server).
TEST_F(Anticipadas, AConnectionWarmedToTheEndServesItsSessionAsANewOne) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_TRUE(preparar());
    auto& srv = testsupport::servidorCompartido();
    const auto objetos = [&] {
        return srv.psql("SELECT (SELECT count(*) FROM pg_class) || '/' || (SELECT count(*) FROM pg_trigger) || '/' || "
                        "(SELECT count(*) FROM qnf22.marcas)",
                        base_);
    };
    const auto antesObjetos = objetos();
    ASSERT_TRUE(antesObjetos);
    const QSet<QString> antes = procesos();
    db::anticiparSesiones(conninfo_, 1);
    const QSet<QString> nueva = esperarProcesos(antes, 1);
    ASSERT_EQ(nueva.size(), 1);
    const QString pid = *nueva.begin();
    // Done warming: its last statement the rollback, and idle.
    QElapsedTimer reloj;
    reloj.start();
    const QString pregunta =
        "SELECT state || ':' || query FROM pg_stat_activity WHERE pid = " + pid;
    while (srv.psql(pregunta, base_).value_or(QString()) != QStringLiteral("idle:ROLLBACK") && reloj.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_EQ(srv.psql(pregunta, base_).value_or(QString()), QStringLiteral("idle:ROLLBACK"));
    EXPECT_EQ(objetos(), antesObjetos);

    db::Connection a;
    ASSERT_TRUE(a.openServer(conninfo_, QStringLiteral("q_a"))) << a.errorDescription().toStdString();
    EXPECT_EQ(proceso(a), pid);
    auto rs = a.query(QStringLiteral("SELECT current_schema(), current_setting('DateStyle'), "
                                     "current_setting('transaction_read_only'), x FROM t"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("q_a"));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("ISO, YMD"));
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("off"));
    EXPECT_EQ(rs.field(3).toInt(), 1);
    EXPECT_FALSE(a.inTransaction());
    EXPECT_EQ(a.execute(QStringLiteral("UPDATE t SET x = 3")), 1);
    EXPECT_EQ(srv.psql("SELECT x FROM q_a.t", base_).value_or("?"), "3");
}

// Every connection begun ahead failed (a server that does not answer): a session that opens does not wait
// for one to connect, it connects itself and says why it cannot, as without them, each time.
TEST_F(Anticipadas, WhenEveryConnectionBegunAheadFailedASessionSaysWhyAsWithoutThem) {
    QTemporaryDir vacia;
    const QString conninfo = "host=" + vacia.path() + " port=5997 dbname=oficina user=desk";
    db::anticiparSesiones(conninfo, 2);
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        db::Connection c;
        EXPECT_FALSE(c.openServer(conninfo, QStringLiteral("q_a")));
        EXPECT_TRUE(c.errorDescription().contains(".s.PGSQL.5997")) << c.errorDescription().toStdString();
    }
}

TEST_F(Anticipadas, ACheckBegunAheadAnswersWhatACheckNowAnswers) {
    QTemporaryDir vacia;
    struct Caso {
        const char* nombre;
        QString conninfo;
    };
    std::vector<Caso> casos{{"unreachable", "host=" + vacia.path() + " port=5999 dbname=oficina user=desk"}};
    if (testsupport::servidorCompartido().disponible()) {
        ASSERT_TRUE(preparar());
        casos.push_back({"reachable", conninfo_});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString direccion, base, rol;
        int version = -1;
        const QString ahora = db::problemaServidor(c.conninfo, &direccion, &base, &rol, &version);
        db::anticiparComprobacion(c.conninfo);
        // Another server's check is made now, and leaves the one begun ahead to its own server.
        EXPECT_FALSE(db::problemaServidor("host=" + vacia.path() + " port=5998 dbname=otra").isEmpty());
        QString direccion2, base2, rol2;
        int version2 = -1;
        EXPECT_EQ(db::problemaServidor(c.conninfo, &direccion2, &base2, &rol2, &version2), ahora);
        EXPECT_EQ(direccion2, direccion);
        EXPECT_EQ(base2, base);
        EXPECT_EQ(rol2, rol);
        EXPECT_EQ(version2, version);
        if (QLatin1String(c.nombre) == QLatin1String("unreachable")) {
            EXPECT_TRUE(ahora.contains(".s.PGSQL.5999")) << ahora.toStdString();
        } else {
            EXPECT_EQ(ahora, QString());
            EXPECT_EQ(version, db::kVersionEsquemaServidor);
        }
    }
}

}  // namespace
