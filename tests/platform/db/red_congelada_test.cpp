// A desk on a network that freezes (the link up, nothing passing), through a network of the tests' own
// between the desk and the server: a read and an opening fail within seconds, saying the server and the
// cause the system gave; the next action tries again; and a desk gone silent while it held a taxpayer
// has its hold let go by the server's own probes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/EsperaServidor.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/Servidor.h"
#include "support/ProxyRed.h"
#include "support/ServidorPostgres.h"

namespace red_congelada_test {

namespace db = platform::db;
using Resultado = db::ReservaContribuyente::Resultado;

namespace {

const QString kRaiz = QStringLiteral("/srv/qnf");
const QString kBaseA = kRaiz + "\\RUTS\\12345678\\FORM2222\\FORM2222.mdb";
const QString kBaseB = kRaiz + "\\RUTS\\87654321\\FORM2222\\FORM2222.mdb";
// What the deadline must hold to, on a loaded machine: the program's own is under ten seconds.
constexpr qint64 kPlazoMs = 15000;

struct RedCongelada : ::testing::Test {
    std::unique_ptr<testsupport::ProxyRed> red;
    QString base;

    void TearDown() override {
        if (red) red->congelar(false);
        db::servidor::terminarAccionServidor();
        db::usarArchivos();
    }
    // An installation whose desk reaches the server through the proxy, with taxpayers A and B's returns;
    // `extra` goes after the connection text (the server's probes, for one).
    void instalar(const QString& extra = {}) {
        QNF22_REQUIERE_SERVIDOR();
        auto& srv = testsupport::servidorCompartido();
        const QString directa = srv.baseNueva();
        ASSERT_FALSE(directa.isEmpty());
        base = directa.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        QString error;
        ASSERT_TRUE(db::prepararServidor(directa, &error)) << error.toStdString();
        red = std::make_unique<testsupport::ProxyRed>(QStringLiteral("127.0.0.1"), srv.puerto());
        ASSERT_TRUE(red->activo()) << red->razon().toStdString();
        db::usarServidor(kRaiz, srv.conninfoTcp(red->puerto(), base) + extra);
        for (const QString& b : {kBaseA, kBaseB})
            ASSERT_TRUE(db::createDatabase(b, {"CREATE TABLE Codigos (Cod TEXT(20), Valor DOUBLE);"
                                               "INSERT INTO Codigos VALUES ('1', 100);"},
                                           &error))
                << error.toStdString();
    }
    QString servidor() const { return QStringLiteral("127.0.0.1:%1/%2").arg(red->puerto()).arg(base); }
    QString retenidas() {
        return testsupport::servidorCompartido()
            .psql("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                  "(SELECT oid FROM pg_database WHERE datname = current_database())",
                  base)
            .value_or("?");
    }
};

}  // namespace

TEST_F(RedCongelada, AReadAndAnOpeningFailWithinTheDeadlineNamingTheServerAndTheCause) {
    instalar();
    db::Connection c;
    ASSERT_TRUE(c.open(kBaseA)) << c.errorDescription().toStdString();
    ASSERT_EQ(c.query("SELECT Valor FROM Codigos").field(0).toInt(), 100);

    red->congelar(true);
    QElapsedTimer t;
    t.start();
    const db::Recordset rs = c.query("SELECT Valor FROM Codigos");
    EXPECT_LT(t.elapsed(), kPlazoMs);
    EXPECT_FALSE(rs.isOpen());
    const QString dicho = c.errorDescription();
    // The server by its address, the cause in plain words and as the system gave it.
    EXPECT_TRUE(dicho.contains(servidor())) << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("no respondió a tiempo"))) << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("timeout expired"))) << dicho.toStdString();

    // The rest of the same action meets the same cut at once, and says the same text.
    t.restart();
    db::Connection otra;
    EXPECT_FALSE(otra.open(kBaseB));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(otra.errorDescription(), dicho);

    // The next action tries again, and says what it meets then: an opening that the server never answers.
    db::servidor::terminarAccionServidor();
    t.restart();
    db::Connection nueva;
    EXPECT_FALSE(nueva.open(kBaseB));
    EXPECT_LT(t.elapsed(), kPlazoMs);
    const QString alAbrir = nueva.errorDescription();
    EXPECT_TRUE(alAbrir.startsWith(QStringLiteral("No se puede conectar con el servidor de base de datos '%1'").arg(servidor())))
        << alAbrir.toStdString();
    EXPECT_TRUE(alAbrir.contains(QStringLiteral("timeout expired"))) << alAbrir.toStdString();

    // The network back, the next action connects again.
    red->congelar(false);
    db::servidor::terminarAccionServidor();
    const db::Recordset otraVez = c.query("SELECT Valor FROM Codigos");
    ASSERT_TRUE(otraVez.isOpen()) << c.errorDescription().toStdString();
    EXPECT_EQ(otraVez.field(0).toInt(), 100);
}

// Each action says the cause it meets itself, never one remembered from an earlier action: a server
// that ended the desk's connection, then an address where nothing listens any more.
TEST_F(RedCongelada, EachActionSaysTheCauseItMeetsNotAnEarlierOne) {
    instalar();
    db::Connection c;
    ASSERT_TRUE(c.open(kBaseA)) << c.errorDescription().toStdString();
    ASSERT_TRUE(c.query("SELECT Valor FROM Codigos").isOpen()) << c.errorDescription().toStdString();
    const QString direccion = servidor();
    // The server ends every connection of the installation's database (as its administrator would).
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND pid <> pg_backend_pid()"),
        base));
    const db::Recordset terminada = c.query("SELECT Valor FROM Codigos");
    if (!terminada.isOpen())
        EXPECT_TRUE(c.errorDescription().contains(QStringLiteral("cerró la conexión"))) << c.errorDescription().toStdString();

    // Nothing listens at the address now (the connection through it ended with it, which the next
    // action may meet first): every later action says so, not what an earlier one met.
    red.reset();
    db::servidor::terminarAccionServidor();
    c.query("SELECT Valor FROM Codigos");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        db::servidor::terminarAccionServidor();
        QElapsedTimer t;
        t.start();
        const db::Recordset rs = c.query("SELECT Valor FROM Codigos");
        EXPECT_LT(t.elapsed(), kPlazoMs);
        EXPECT_FALSE(rs.isOpen());
        const QString dicho = c.errorDescription();
        EXPECT_TRUE(dicho.contains(direccion)) << dicho.toStdString();
        EXPECT_TRUE(dicho.contains(QStringLiteral("Connection refused"), Qt::CaseInsensitive)) << dicho.toStdString();
        EXPECT_FALSE(dicho.contains(QStringLiteral("cerró la conexión"))) << dicho.toStdString();
    }
}

// A long statement is no frozen network: the server still takes a connection, and the wait goes on.
TEST_F(RedCongelada, AStatementLongerThanTheSilenceIsWaitedFor) {
    instalar();
    db::Connection c;
    ASSERT_TRUE(c.open(kBaseA)) << c.errorDescription().toStdString();
    const db::Recordset rs = c.query(QStringLiteral("SELECT CAST(count(*) AS INTEGER) FROM (SELECT pg_sleep(%1)) s")
                                         .arg(db::servidor::kSilencioMs / 1000 + 2));
    ASSERT_TRUE(rs.isOpen()) << c.errorDescription().toStdString();
    EXPECT_EQ(rs.field(0).toInt(), 1);
}

// A desk gone silent while it held a taxpayer (its network lost without a word to the server): the
// server's probes of the hold's connection find it gone, the server lets the hold go, and another desk
// takes the taxpayer. Short probes here, as an office's server may set them.
TEST_F(RedCongelada, TheServerLetsTheHoldOfADeskGoneSilentGo) {
    instalar(QStringLiteral(" options='-c tcp_keepalives_idle=1 -c tcp_keepalives_interval=1 -c tcp_keepalives_count=2'"));
    db::ReservaContribuyente puesto;
    ASSERT_EQ(puesto.tomar(kBaseA, "ana"), Resultado::Tomada) << puesto.error().toStdString();
    ASSERT_EQ(retenidas(), "1");
    if (!red->perderEnSilencio()) GTEST_SKIP() << "closing a socket without a word needs CAP_NET_ADMIN";
    QElapsedTimer t;
    t.start();
    while (retenidas() != "0" && t.elapsed() < kPlazoMs) QThread::msleep(200);
    EXPECT_EQ(retenidas(), "0");
    db::ReservaContribuyente otro;
    EXPECT_EQ(otro.tomar(kBaseA, "beto"), Resultado::Tomada) << otro.error().toStdString();
}

// The program's settings for a frozen network go with every connection text, and an office's own win.
TEST(ConexionServidor, TheSettingsForAFrozenNetworkGoWithEveryConnectionAndTheOfficesOwnWin) {
    struct Caso {
        const char* dado;
        std::vector<const char*> tiene;
    };
    const Caso casos[] = {
        {"host=srv dbname=qnf22",
         {"host='srv'", "dbname='qnf22'", "application_name='qnf22'", "connect_timeout='4'", "keepalives='1'",
          "keepalives_idle='3'", "keepalives_interval='1'", "keepalives_count='3'", "tcp_user_timeout='6000'",
          "-c tcp_keepalives_idle=15 -c tcp_keepalives_interval=5 -c tcp_keepalives_count=3"}},
        {"postgresql://srv:5433/qnf22?connect_timeout=9&application_name=oficina",
         {"port='5433'", "connect_timeout='9'", "application_name='oficina'", "tcp_user_timeout='6000'"}},
        {"host=srv options='-c search_path=x'", {"options='-c search_path=x -c tcp_keepalives_idle=15"}},
        {"host=srv options='-c tcp_keepalives_idle=60'", {"options='-c tcp_keepalives_idle=60'"}},
        {"host=srv password=it\\'s", {"password='it\\'s'"}},
    };
    for (const Caso& c : casos) {
        const QByteArray texto = db::servidor::conninfoLibpq(QString::fromUtf8(c.dado));
        for (const char* t : c.tiene) EXPECT_TRUE(texto.contains(t)) << c.dado << " -> " << texto.constData();
    }
}

}  // namespace red_congelada_test
