// The users' own roles on an installation's server: a user's login and password reach their own
// taxpayers' schemas and nothing else; an administrator's role works as the installation's owner; the
// roles follow the accounts (renamed, locked, dropped); no password is left in clear on the server.
// The test's database asks every role but the superuser for its password, as an office's server does.
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <unistd.h>

#include <QFile>
#include <optional>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/RolesServidor.h"
#include "support/ServidorPostgres.h"

namespace dbtest {
namespace {

namespace db = platform::db;
namespace roles = platform::db::roles;
using Resultado = db::ReservaContribuyente::Resultado;

const QString kRaiz = QStringLiteral("/srv/oficina");
const QString kAdmin = kRaiz + "\\BD\\QN_Admin.mdb";
const QString kParam = kRaiz + "\\BD\\Param.mdb";
const QString kBaseA = kRaiz + "\\RUTS\\12345678\\FORM2222\\FORM2222.mdb";
const QString kBaseB = kRaiz + "\\RUTS\\87654321\\FORM2222\\FORM2222.mdb";
const QString kClaveAna = QStringLiteral("ana-Secreta-7731");
const QString kClaveBruno = QStringLiteral("bruno-Secreta-4412");
const QString kClaveCarla = QStringLiteral("carla-Secreta-9925");

struct RolesServidorTest : ::testing::Test {
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        static int n = 0;
        const QString sufijo = QStringLiteral("%1_%2").arg(::getpid()).arg(++n);
        base_ = QStringLiteral("ofi") + sufijo;
        dueno_ = QStringLiteral("dueno") + sufijo;
        auto& s = testsupport::servidorCompartido();
        ASSERT_TRUE(s.psql(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD 'dueno-clave'; "
                                          "CREATE DATABASE %2 OWNER %1; ALTER DATABASE %2 SET log_statement = 'all';")
                               .arg(dueno_, base_),
                           QStringLiteral("postgres")));
        ASSERT_TRUE(s.pedirClaves(base_));
        listo_ = true;
        // The installation as its owner makes it: the program's schema, the administration's users, a
        // shared database and two taxpayers' returns.
        QString error;
        ASSERT_TRUE(db::prepararServidor(ciDueno(), &error)) << error.toStdString();
        db::usarServidor(kRaiz, ciDueno());
        ASSERT_TRUE(db::createDatabase(
            kAdmin,
            {"CREATE TABLE ADM_USUARIO (ID_USUARIO INTEGER PRIMARY KEY, USR_LOGIN TEXT, USR_CLAVE TEXT, "
             "USR_CLAVE_HASH TEXT, USR_RESPUESTA TEXT, USR_RESPUESTA_HASH TEXT, USR_ESTADO INTEGER);"
             "INSERT INTO ADM_USUARIO VALUES (2, 'ana', NULL, 'hash-ana', NULL, 'resp-ana', 1);"
             "INSERT INTO ADM_USUARIO VALUES (3, 'bruno', NULL, 'hash-bruno', NULL, 'resp-bruno', 1);"
             "INSERT INTO ADM_USUARIO VALUES (4, 'carla', NULL, 'hash-carla', NULL, 'resp-carla', 1);"},
            &error))
            << error.toStdString();
        ASSERT_TRUE(db::createDatabase(kParam, {"CREATE TABLE PARAM (V INTEGER); INSERT INTO PARAM VALUES (7);"}, &error));
        for (const QString& b : {kBaseA, kBaseB})
            ASSERT_TRUE(db::createDatabase(b, {"CREATE TABLE Codigos (Cod TEXT, Valor DOUBLE);"
                                               "INSERT INTO Codigos VALUES ('1', 100);"},
                                           &error))
                << error.toStdString();
        esquemaAdmin_ = db::esquemaDe(kAdmin);
        esquemaA_ = db::esquemaDe(kBaseA);
        esquemaB_ = db::esquemaDe(kBaseB);
        esquemaParam_ = db::esquemaDe(kParam);
    }
    void TearDown() override {
        roles::olvidarCredenciales();
        db::usarArchivos();
        if (!listo_) return;
        auto& s = testsupport::servidorCompartido();
        s.pedirClaves(base_, false);
        s.psql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);").arg(base_), QStringLiteral("postgres"));
        const auto quedan = s.psql(QStringLiteral("SELECT string_agg(quote_ident(rolname), ',') FROM pg_roles "
                                                  "WHERE rolname LIKE '%1\\_%'")
                                       .arg(base_),
                                   QStringLiteral("postgres"));
        if (quedan && !quedan->isEmpty()) s.psql("DROP ROLE " + *quedan + ";", QStringLiteral("postgres"));
        s.psql(QStringLiteral("DROP ROLE IF EXISTS %1;").arg(dueno_), QStringLiteral("postgres"));
    }

    QString ciSinUsuario() const {
        auto& s = testsupport::servidorCompartido();
        return QStringLiteral("host=%1 port=%2 dbname=%3").arg(s.socket()).arg(s.puerto()).arg(base_);
    }
    QString ciDueno() const { return ciSinUsuario() + QStringLiteral(" user=%1 password=dueno-clave").arg(dueno_); }
    QString rol(const QString& login) const { return roles::nombreRol(base_, login); }

    // The first value `sql` gives to a connection as `rolUsuario` with `clave`; nothing when the login or
    // the statement was refused (*error says which).
    std::optional<QString> como(const QString& rolUsuario, const QString& clave, const QString& sql,
                                QString* error = nullptr) const {
        const QByteArray ci = ciSinUsuario().toUtf8(), u = rolUsuario.toUtf8(), c = clave.toUtf8();
        const char* k[] = {"dbname", "user", "password", nullptr};
        const char* v[] = {ci.constData(), u.constData(), c.constData(), nullptr};
        PGconn* pg = PQconnectdbParams(k, v, 1);
        std::optional<QString> out;
        if (PQstatus(pg) != CONNECTION_OK) {
            if (error) *error = QString::fromUtf8(PQerrorMessage(pg));
        } else {
            PGresult* r = PQexec(pg, sql.toUtf8().constData());
            const auto st = PQresultStatus(r);
            if (st == PGRES_TUPLES_OK)
                out = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
            else if (st == PGRES_COMMAND_OK)
                out = QString();
            else if (error)
                *error = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        PQfinish(pg);
        return out;
    }

    roles::Cuenta cuenta(qint64 id, const QString& login, bool administrador, const QString& clave,
                         const QStringList& carpetas) const {
        roles::Cuenta c;
        c.id = id;
        c.login = login;
        c.administrador = administrador;
        c.activa = true;
        c.clave = clave;
        c.carpetas = carpetas;
        return c;
    }

    // The owner makes the roles of ana (taxpayer A) and bruno (an administrator).
    void rolesIniciales() {
        roles::Gestor g;
        ASSERT_TRUE(g.abrir(ciDueno())) << g.error().toStdString();
        ASSERT_TRUE(g.puedeGestionar());
        ASSERT_TRUE(g.preparar(esquemaAdmin_)) << g.error().toStdString();
        bool creado = false;
        ASSERT_TRUE(g.asegurar(cuenta(2, "ana", false, kClaveAna, {"12345678"}), &creado)) << g.error().toStdString();
        EXPECT_TRUE(creado);
        ASSERT_TRUE(g.asegurar(cuenta(3, "bruno", true, kClaveBruno, {}))) << g.error().toStdString();
        EXPECT_EQ(g.rolDe(2), rol("ana"));
    }

    QString base_, dueno_, esquemaAdmin_, esquemaA_, esquemaB_, esquemaParam_;
    bool listo_ = false;
};

TEST_F(RolesServidorTest, AUsersOwnLoginReachesTheirTaxpayerAndOwnRowOnly) {
    rolesIniciales();
    const QString u = esquemaAdmin_ + ".adm_usuario";
    struct Caso {
        const char* que;
        QString sql;
        std::optional<QString> esperado;  // nothing: refused
    };
    const Caso casos[] = {
        {"own taxpayer", "SELECT valor FROM " + esquemaA_ + ".codigos", QStringLiteral("100")},
        {"own taxpayer written", "UPDATE " + esquemaA_ + ".codigos SET valor = 101", QString()},
        {"another taxpayer", "SELECT valor FROM " + esquemaB_ + ".codigos", std::nullopt},
        {"shared parameters", "SELECT v FROM " + esquemaParam_ + ".param", QStringLiteral("7")},
        {"parameters not written", "UPDATE " + esquemaParam_ + ".param SET v = 8", std::nullopt},
        {"own row only", "SELECT string_agg(usr_login, ',') FROM " + u, QStringLiteral("ana")},
        {"every column", "SELECT count(*) FROM (SELECT * FROM " + u + ") t", std::nullopt},
        {"password hash", "SELECT usr_clave_hash FROM " + u, std::nullopt},
        {"password in clear", "SELECT usr_clave FROM " + u, std::nullopt},
        {"answer hash", "SELECT usr_respuesta_hash FROM " + u, std::nullopt},
        {"users changed", "UPDATE " + u + " SET usr_estado = 1", std::nullopt},
        {"own hash through the program's function", "SELECT qnf22.clave_propia('" + esquemaAdmin_ + "')",
         QStringLiteral("hash-ana")},
        {"the roles' record", "SELECT count(*) FROM qnf22.roles_usuarios", std::nullopt},
        {"a role made", "CREATE ROLE intruso_" + base_, std::nullopt},
        {"another taxpayer's schema made", "SELECT qnf22.crear_esquema('" + esquemaB_ + "x')", std::nullopt},
    };
    for (const Caso& c : casos) {
        QString error;
        EXPECT_EQ(como(rol("ana"), kClaveAna, c.sql, &error), c.esperado) << c.que << ": " << error.toStdString();
    }
    // The server checks the password: none, or another user's, opens nothing.
    QString error;
    EXPECT_FALSE(como(rol("ana"), QString(), "SELECT 1", &error));
    EXPECT_FALSE(como(rol("ana"), kClaveBruno, "SELECT 1", &error));
    EXPECT_TRUE(error.contains(QLatin1String("password authentication failed"))) << error.toStdString();
    // An administrator's role works as the installation's owner: every return and the users' table.
    EXPECT_EQ(como(rol("bruno"), kClaveBruno, "SELECT current_user"), dueno_);
    EXPECT_EQ(como(rol("bruno"), kClaveBruno, "SELECT valor FROM " + esquemaB_ + ".codigos"), QStringLiteral("100"));
    EXPECT_EQ(como(rol("bruno"), kClaveBruno, "SELECT count(usr_clave_hash) FROM " + u), QStringLiteral("3"));

    // No password in clear on the server: neither in a dump of the database and the roles nor in its log,
    // which logged every statement of the database (the verifiers went in them).
    auto& s = testsupport::servidorCompartido();
    const auto volcado = s.volcado(base_);
    ASSERT_TRUE(volcado);
    EXPECT_TRUE(volcado->contains(rol("ana").toUtf8()));
    EXPECT_TRUE(volcado->contains("SCRAM-SHA-256$"));
    QFile bitacora(s.bitacora());
    ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly));
    const QByteArray log = bitacora.readAll();
    EXPECT_TRUE(log.contains("SCRAM-SHA-256$"));
    for (const QString& clave : {kClaveAna, kClaveBruno}) {
        EXPECT_FALSE(volcado->contains(clave.toUtf8())) << clave.toStdString();
        EXPECT_FALSE(log.contains(clave.toUtf8())) << clave.toStdString();
    }
}

TEST_F(RolesServidorTest, AnAdministratorsLoginManagesRolesThatFollowTheAccounts) {
    rolesIniciales();
    // A desk without a password of its own: the server asks for one, and the login's credentials serve.
    db::usarServidor(kRaiz, ciSinUsuario());
    QString laBase;
    ASSERT_TRUE(roles::pideClave(ciSinUsuario(), &laBase));
    EXPECT_EQ(laBase, base_);
    roles::usarCredenciales(rol("bruno"), kClaveBruno);
    EXPECT_FALSE(roles::restringida());
    {
        roles::Gestor g;
        ASSERT_TRUE(g.abrir()) << g.error().toStdString();
        ASSERT_TRUE(g.puedeGestionar());
        ASSERT_TRUE(g.asegurar(cuenta(4, "carla", false, kClaveCarla, {"87654321"}))) << g.error().toStdString();
        EXPECT_EQ(como(rol("carla"), kClaveCarla, "SELECT valor FROM " + esquemaB_ + ".codigos"), QStringLiteral("100"));
        EXPECT_FALSE(como(rol("carla"), kClaveCarla, "SELECT valor FROM " + esquemaA_ + ".codigos"));

        // Renamed with the login, the password kept; made unable to log in; reassigned.
        ASSERT_TRUE(g.asegurar(cuenta(2, "anita", false, QString(), {"12345678"}))) << g.error().toStdString();
        EXPECT_EQ(como(rol("anita"), kClaveAna, "SELECT session_user"), rol("anita"));
        EXPECT_FALSE(como(rol("ana"), kClaveAna, "SELECT 1"));
        roles::Cuenta inactiva = cuenta(2, "anita", false, QString(), {"12345678"});
        inactiva.activa = false;
        ASSERT_TRUE(g.asegurar(inactiva));
        QString error;
        EXPECT_FALSE(como(rol("anita"), kClaveAna, "SELECT 1", &error));
        EXPECT_TRUE(error.contains(QLatin1String("not permitted to log in"))) << error.toStdString();
        ASSERT_TRUE(g.asegurar(cuenta(2, "anita", false, QString(), {"87654321"})));
        EXPECT_EQ(como(rol("anita"), kClaveAna, "SELECT valor FROM " + esquemaB_ + ".codigos"), QStringLiteral("100"));
        EXPECT_FALSE(como(rol("anita"), kClaveAna, "SELECT valor FROM " + esquemaA_ + ".codigos"));

        // A role of the server the program did not make is never taken over.
        ASSERT_TRUE(testsupport::servidorCompartido().psql("CREATE ROLE " + rol("ajeno") + " LOGIN",
                                                           QStringLiteral("postgres")));
        EXPECT_FALSE(g.asegurar(cuenta(5, "ajeno", false, kClaveAna, {})));

        // Dropped with the account.
        ASSERT_TRUE(g.eliminar(2)) << g.error().toStdString();
        EXPECT_EQ(testsupport::servidorCompartido().psql(
                      QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rol("anita")),
                      QStringLiteral("postgres")),
                  QStringLiteral("0"));
        EXPECT_TRUE(g.rolDe(2).isEmpty());
    }
    roles::olvidarCredenciales();

    // Carla's desk, on her own role: her taxpayer's hold, her writes and their marks; a new database of
    // her taxpayer made for her (and reached by the administrators), none of another's.
    roles::usarCredenciales(rol("carla"), kClaveCarla);
    EXPECT_TRUE(roles::restringida());
    {
        db::ReservaContribuyente reserva;
        EXPECT_EQ(reserva.tomar(kBaseB, "carla"), Resultado::Tomada) << reserva.error().toStdString();
        // Another user's desk, on its own role, finds the taxpayer held and by whom.
        roles::usarCredenciales(rol("bruno"), kClaveBruno);
        {
            db::ReservaContribuyente otra;
            EXPECT_EQ(otra.tomar(kBaseB, "bruno"), Resultado::Ocupada) << otra.error().toStdString();
            EXPECT_EQ(otra.titular(), QStringLiteral("carla"));
        }
        roles::usarCredenciales(rol("carla"), kClaveCarla);
        // Another desk's write moves the mark this one looks at.
        const int codigos = db::tableKey(QStringLiteral("Codigos"));
        db::Connection mira, escribe;
        ASSERT_TRUE(mira.open(kBaseB)) << mira.errorDescription().toStdString();
        ASSERT_TRUE(escribe.open(kBaseB)) << escribe.errorDescription().toStdString();
        ASSERT_TRUE(mira.beginTrans());
        const quint64 antes = mira.tableMark(codigos);
        ASSERT_TRUE(mira.commitTrans());
        EXPECT_EQ(escribe.execute(QStringLiteral("UPDATE Codigos SET Valor = 250")), 1)
            << escribe.errorDescription().toStdString();
        ASSERT_TRUE(mira.beginTrans());
        EXPECT_NE(mira.tableMark(codigos), antes);
        ASSERT_TRUE(mira.commitTrans());
        QString error;
        const QString nueva = kRaiz + "\\RUTS\\87654321\\OTRA\\OTRA.mdb";
        ASSERT_TRUE(db::createDatabase(nueva, {"CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (5);"}, &error))
            << error.toStdString();
        EXPECT_EQ(como(rol("bruno"), kClaveBruno, "SELECT x FROM " + db::esquemaDe(nueva) + ".t"), QStringLiteral("5"));
        EXPECT_FALSE(db::createDatabase(kRaiz + "\\RUTS\\12345678\\OTRA\\OTRA.mdb", {"CREATE TABLE T (X INTEGER);"},
                                        &error));
    }
}

}  // namespace
}  // namespace dbtest
