// A desk's hold on a taxpayer on the installation's server: one desk at a time, the holder named, and
// nothing held once the desk lets go. (A killed desk: the two-desk test of the shell's taxpayers.)
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;
using Resultado = db::ReservaContribuyente::Resultado;

namespace {

const QString kRaiz = QStringLiteral("/srv/qnf");
const QString kBaseA = kRaiz + "\\RUTS\\12345678\\FORM2222\\FORM2222.mdb";
const QString kBaseB = kRaiz + "\\RUTS\\87654321\\FORM2222\\FORM2222.mdb";

struct ReservaTest : ::testing::Test {
    void TearDown() override { db::usarArchivos(); }
    // Advisory locks held on the server, whoever holds them.
    QString retenidas() {
        return testsupport::servidorCompartido()
            .psql("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'")
            .value_or("?");
    }
    // An installation on a database of its own, with taxpayer A's return (Codigos holding 100): false when
    // it could not be made.
    bool instalarConBaseA() {
        auto& srv = testsupport::servidorCompartido();
        const QString conninfo = srv.baseNueva();
        base_ = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        QString error;
        if (!db::prepararServidor(conninfo, &error)) return false;
        db::usarServidor(kRaiz, conninfo);
        return db::createDatabase(kBaseA, {"CREATE TABLE Codigos (Cod TEXT(20), Valor DOUBLE);"
                                           "INSERT INTO Codigos VALUES ('1', 100);"},
                                  &error);
    }
    std::optional<QString> valor() {
        return testsupport::servidorCompartido().psql("SELECT valor FROM q_ruts_12345678_form2222_form2222_mdb.codigos",
                                                      base_);
    }
    static bool escribir(db::Connection& c, int v) {
        return c.execute(QStringLiteral("UPDATE Codigos SET Valor = ?"), {v}) == 1;
    }
    // Every connection of the database ends, as when the desk's network goes or the server restarts.
    void cortar() {
        ASSERT_TRUE(testsupport::servidorCompartido().psql(
            "SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
            "WHERE datname = current_database() AND pid <> pg_backend_pid()",
            base_));
    }
    // Who holds taxpayer A, as another desk asking for it learns (empty: nobody, it was free).
    static QString titularDeA() {
        db::ReservaContribuyente otro;
        return otro.tomar(kBaseA, "otro") == Resultado::Ocupada ? otro.titular() : QString();
    }
    QString base_;
};

TEST_F(ReservaTest, OnFilesEveryTaxpayerIsTakenWithoutAConnection) {
    db::ReservaContribuyente a, b;
    EXPECT_EQ(a.tomar(kBaseA, "ana"), Resultado::Tomada);
    EXPECT_EQ(b.tomar(kBaseA, "beto"), Resultado::Tomada);
    EXPECT_FALSE(a.tomada());
}

TEST_F(ReservaTest, OneDeskAtATimeTheHolderNamedAndFreeOnceLetGo) {
    QNF22_REQUIERE_SERVIDOR();
    db::usarServidor(kRaiz, testsupport::servidorCompartido().conninfo());
    db::ReservaContribuyente a, b, otro;
    ASSERT_EQ(a.tomar(kBaseA, QStringLiteral("María Ñúñez")), Resultado::Tomada) << a.error().toStdString();
    EXPECT_TRUE(a.tomada());
    EXPECT_EQ(retenidas(), "1");

    EXPECT_EQ(b.tomar(kBaseA, "beto"), Resultado::Ocupada);
    EXPECT_EQ(b.titular(), QStringLiteral("María Ñúñez"));
    EXPECT_FALSE(b.tomada());
    // The same taxpayer by another spelling of its path is the same hold; another taxpayer is free.
    EXPECT_EQ(b.tomar(kRaiz + "/Ruts/12345678/form2222/FORM2222.MDB", "beto"), Resultado::Ocupada);
    EXPECT_EQ(otro.tomar(kBaseB, "carla"), Resultado::Tomada);

    a.soltar();
    EXPECT_EQ(b.tomar(kBaseA, "beto"), Resultado::Tomada);
    EXPECT_EQ(a.tomar(kBaseA, "ana"), Resultado::Ocupada);
    EXPECT_EQ(a.titular(), "beto");
    // Taking another taxpayer lets the first go.
    EXPECT_EQ(b.tomar(kBaseB, "beto"), Resultado::Ocupada);
    EXPECT_EQ(b.titular(), "carla");
    EXPECT_FALSE(b.tomada());
    EXPECT_EQ(a.tomar(kBaseA, "ana"), Resultado::Tomada);
    {
        db::ReservaContribuyente efimera;
        a.soltar();
        EXPECT_EQ(efimera.tomar(kBaseA, "eva"), Resultado::Tomada);
    }
    // Gone with its object: the connection closed, the server holds nothing of it.
    otro.soltar();
    EXPECT_EQ(retenidas(), "0");
}

// A hold let go keeps its connection, holding nothing and named after nobody, for the process's next hold:
// one round trip where a new connection costs a server process. One the server ended meanwhile is made anew.
TEST_F(ReservaTest, AHoldLetGoLeavesItsConnectionToTheNextHoldHoldingNothing) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    db::usarServidor(kRaiz, srv.conninfo());
    // Names of this test alone: other programs of the run may work on the same server.
    const QString sufijo = QString::number(QCoreApplication::applicationPid());
    const auto pid = [&](const QString& usuario) {
        return srv.psql(QStringLiteral("SELECT string_agg(pid::text, ',') FROM pg_stat_activity "
                                       "WHERE application_name = 'qnf22 %1'")
                            .arg(usuario))
            .value_or("?");
    };
    const QString ana = "ana" + sufijo, beto = "beto" + sufijo, carla = "carla" + sufijo, dora = "dora" + sufijo;

    db::ReservaContribuyente a, b, c;
    ASSERT_EQ(a.tomar(kBaseA, ana), Resultado::Tomada) << a.error().toStdString();
    const QString primera = pid(ana);
    ASSERT_FALSE(primera.isEmpty());
    a.soltar();
    EXPECT_EQ(pid(ana), QString());
    EXPECT_EQ(retenidas(), "0");
    ASSERT_EQ(b.tomar(kBaseA, beto), Resultado::Tomada) << b.error().toStdString();
    EXPECT_EQ(pid(beto), primera);

    // A desk that finds the taxpayer held keeps no lock and no name either, and is told who holds it.
    EXPECT_EQ(c.tomar(kBaseA, carla), Resultado::Ocupada);
    EXPECT_EQ(c.titular(), beto);
    EXPECT_EQ(pid(carla), QString());
    EXPECT_EQ(retenidas(), "1");

    // The kept connection ended by the server (an administrator, a restart): the next hold opens another.
    b.soltar();
    ASSERT_EQ(srv.psql(QStringLiteral("SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
                                      "WHERE application_name = 'qnf22' AND pid = %1")
                           .arg(primera)),
              QStringLiteral("1"));
    ASSERT_EQ(c.tomar(kBaseA, dora), Resultado::Tomada) << c.error().toStdString();
    EXPECT_NE(pid(dora), primera);
    EXPECT_FALSE(pid(dora).isEmpty());
    c.soltar();
    EXPECT_EQ(retenidas(), "0");
}

TEST_F(ReservaTest, AServerThatDoesNotAnswerIsAFailureWithLibpqsCause) {
    QTemporaryDir vacia;
    db::usarServidor(kRaiz, "host=" + vacia.path() + " port=5999 dbname=qnf22 user=nadie");
    db::ReservaContribuyente a;
    EXPECT_EQ(a.tomar(kBaseA, "ana"), Resultado::Fallo);
    EXPECT_FALSE(a.tomada());
    EXPECT_TRUE(a.error().contains(vacia.path())) << a.error().toStdString();
    // Not a database of the installation: nothing to hold, whatever the server.
    EXPECT_EQ(a.tomar("/otra/parte/x.mdb", "ana"), Resultado::Tomada);

    QString direccion, base, rol;
    EXPECT_FALSE(db::problemaServidor(db::conninfoServidor(), &direccion).isEmpty());
    EXPECT_TRUE(direccion.isEmpty());
}

TEST_F(ReservaTest, TheServerSaysWhereItWasReachedAndAsWhom) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    QString direccion, base, rol;
    EXPECT_EQ(db::problemaServidor(srv.conninfo(), &direccion, &base, &rol), QString());
    EXPECT_EQ(direccion, QStringLiteral("%1:%2").arg(srv.socket()).arg(srv.puerto()));
    EXPECT_EQ(base, "qnf22");
    EXPECT_EQ(rol, "postgres");
}

TEST(NombreAplicacion, CarriesAnyUserNameWithinTheServersLimit) {
    for (const QString& usuario : {QStringLiteral("ana"), QStringLiteral("José Ñúñez O'Brien"), QStringLiteral("a%b&c=d")}) {
        const QByteArray nombre = db::nombreAplicacion(usuario);
        EXPECT_LE(nombre.size(), 63);
        for (const char c : nombre) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << nombre.constData();
        EXPECT_EQ(db::usuarioDeAplicacion(nombre), usuario);
    }
    // A name too long keeps its start, never half an escape.
    const QString largo = QString(40, QChar(u'ñ'));
    const QByteArray nombre = db::nombreAplicacion(largo);
    EXPECT_LE(nombre.size(), 63);
    EXPECT_TRUE(largo.startsWith(db::usuarioDeAplicacion(nombre).remove(QChar::ReplacementCharacter)));
    EXPECT_FALSE(db::usuarioDeAplicacion(nombre).isEmpty());
    // Another program's connection names no user.
    EXPECT_EQ(db::usuarioDeAplicacion("psql"), QString());
}

// A desk that loses the network loses its hold with its connections: the next action after the loss
// takes it again, or, when another desk took the taxpayer meanwhile, writes nothing there and says who.
TEST_F(ReservaTest, ADeskThatLostTheNetworkTakesItsHoldAgainOrWritesNothing) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_TRUE(instalarConBaseA());

    db::ReservaContribuyente ana;
    ASSERT_EQ(ana.tomar(kBaseA, "ana"), Resultado::Tomada);
    db::Connection puesto;
    ASSERT_TRUE(puesto.open(kBaseA)) << puesto.errorDescription().toStdString();
    ASSERT_TRUE(escribir(puesto, 200));

    // Nobody took it meanwhile: the next action reads the loss before it begins (the desk was idle),
    // takes the hold again and writes, with nothing to say.
    cortar();
    EXPECT_TRUE(escribir(puesto, 300)) << puesto.errorDescription().toStdString();
    EXPECT_TRUE(ana.tomada());
    EXPECT_EQ(titularDeA(), "ana");
    db::ReservaContribuyente beto;

    // Another desk took it while this one was cut off: nothing is written, at any call, and the holder
    // is named, until that desk lets it go.
    cortar();
    ASSERT_EQ(beto.tomar(kBaseA, "beto"), Resultado::Tomada);
    EXPECT_FALSE(escribir(puesto, 400));
    for (int intento = 0; intento < 2; ++intento) {
        EXPECT_FALSE(escribir(puesto, 400));
        EXPECT_TRUE(puesto.errorDescription().contains(QStringLiteral("por el usuario 'beto' en otro puesto")))
            << puesto.errorDescription().toStdString();
    }
    EXPECT_EQ(valor(), "300");
    // Another database of the installation is no part of the hold: it goes on.
    QString error;
    ASSERT_TRUE(db::createDatabase(kBaseB, {"CREATE TABLE Codigos (Cod TEXT(20), Valor DOUBLE);"}, &error));
    db::Connection otra;
    ASSERT_TRUE(otra.open(kBaseB)) << otra.errorDescription().toStdString();
    EXPECT_EQ(otra.execute(QStringLiteral("INSERT INTO Codigos VALUES ('1', 1)")), 1);
    beto.soltar();
    EXPECT_TRUE(escribir(puesto, 500)) << puesto.errorDescription().toStdString();
    EXPECT_EQ(valor(), "500");
    EXPECT_TRUE(ana.tomada());
}

// A server restarted ends every connection, the kept sessions too: the desk's next action opens the
// return on a new session, which takes the hold again before it reads or writes, or, when another desk
// took the taxpayer meanwhile, opens nothing and says who holds it.
TEST_F(ReservaTest, ANewSessionAfterTheServerWentTakesTheHoldAgainOrOpensNothing) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_TRUE(instalarConBaseA());
    // Each action opens the return anew, as the program's short tasks do.
    const auto accion = [](int v, QString* causa = nullptr) {
        db::Connection c;
        const bool ok = c.open(kBaseA) && c.execute(QStringLiteral("UPDATE Codigos SET Valor = ?"), {v}) == 1;
        if (causa) *causa = c.errorDescription();
        return ok;
    };

    db::ReservaContribuyente ana;
    ASSERT_EQ(ana.tomar(kBaseA, "ana"), Resultado::Tomada);
    ASSERT_TRUE(accion(200));

    cortar();
    EXPECT_TRUE(accion(300));
    EXPECT_TRUE(ana.tomada());
    EXPECT_EQ(titularDeA(), "ana");
    db::ReservaContribuyente beto;

    cortar();
    ASSERT_EQ(beto.tomar(kBaseA, "beto"), Resultado::Tomada);
    QString causa;
    EXPECT_FALSE(accion(400, &causa));
    EXPECT_TRUE(causa.contains(QStringLiteral("por el usuario 'beto' en otro puesto"))) << causa.toStdString();
    EXPECT_EQ(valor(), "300");
    beto.soltar();
    EXPECT_TRUE(accion(500));
    EXPECT_EQ(valor(), "500");
    EXPECT_TRUE(ana.tomada());
}

// The hold's own connection ended alone (an administrator's pg_terminate_backend of the desk's hold)
// while the desk's session stayed: its next call takes the hold again, or, when another desk took the
// taxpayer meanwhile, writes nothing there and says who.
TEST_F(ReservaTest, AHoldWhoseConnectionAloneEndedIsTakenAgainOrNothingIsWritten) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_TRUE(instalarConBaseA());
    auto& srv = testsupport::servidorCompartido();
    const auto cortarReserva = [&](const QString& usuario) {
        ASSERT_EQ(srv.psql(QStringLiteral("SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
                                          "WHERE datname = current_database() AND application_name = 'qnf22 %1'")
                               .arg(usuario),
                           base_),
                  QStringLiteral("1"));
    };

    db::ReservaContribuyente ana;
    ASSERT_EQ(ana.tomar(kBaseA, "ana"), Resultado::Tomada);
    db::Connection puesto;
    ASSERT_TRUE(puesto.open(kBaseA)) << puesto.errorDescription().toStdString();
    ASSERT_TRUE(escribir(puesto, 200));

    // Nobody took it meanwhile: the next write takes the hold again and goes on.
    cortarReserva("ana");
    EXPECT_TRUE(escribir(puesto, 300)) << puesto.errorDescription().toStdString();
    db::ReservaContribuyente beto;
    EXPECT_EQ(beto.tomar(kBaseA, "beto"), Resultado::Ocupada);
    EXPECT_EQ(beto.titular(), "ana");

    // Another desk took it meanwhile: nothing is written and the holder is named.
    cortarReserva("ana");
    ASSERT_EQ(beto.tomar(kBaseA, "beto"), Resultado::Tomada);
    EXPECT_FALSE(escribir(puesto, 400));
    EXPECT_TRUE(puesto.errorDescription().contains(QStringLiteral("por el usuario 'beto' en otro puesto")))
        << puesto.errorDescription().toStdString();
    EXPECT_EQ(valor(), "300");
}

}  // namespace
