// The users' own server roles as the console keeps them: made with the user and their password, listed,
// given their taxpayers, locked and dropped with the account; the user's login through their role; an
// installation whose users had none upgraded at an administrator's login, saying what it made. On the
// test's server, with the installation handed to an owner of its own (no superuser) and passwords asked.
#include <gtest/gtest.h>

#include "admin/Credenciales.h"
#include "admin/RolesUsuarios.h"
#include "admin/Usuario.h"
#include "admin/console/ConsolaFixture.h"
#include "platform/db/Almacen.h"
#include "platform/db/RolesServidor.h"
#include "support/ServidorPostgres.h"

namespace admintest {
namespace {

namespace roles = platform::db::roles;

class RolesConsolaTest : public testsupport::InstalacionEnServidor, public ConsolaFixture {
protected:
    void SetUp() override {
        ConsolaFixture::SetUp();
        if (HasFatalFailure()) return;
        if (!platform::db::enServidor()) GTEST_SKIP() << "no PostgreSQL server";
        auto& s = testsupport::servidorCompartido();
        base_ = env.conninfo().section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        dueno_ = QStringLiteral("d") + base_;
        // The installation's schemas, tables and functions become the owner's, as an office's are.
        ASSERT_TRUE(s.psql(QStringLiteral(
                               "CREATE ROLE %1 LOGIN CREATEROLE PASSWORD 'clave-dueno'; "
                               "ALTER DATABASE %2 OWNER TO %1; "
                               "DO $$ DECLARE r record; BEGIN "
                               "FOR r IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'q\\_%' OR nspname = 'qnf22' "
                               "LOOP EXECUTE format('ALTER SCHEMA %I OWNER TO %1', r.nspname); END LOOP; "
                               "FOR r IN SELECT c.oid::regclass AS t FROM pg_class c JOIN pg_namespace n ON n.oid = "
                               "c.relnamespace WHERE (n.nspname LIKE 'q\\_%' OR n.nspname = 'qnf22') AND (c.relkind IN "
                               "('r', 'v', 'p') OR (c.relkind = 'S' AND NOT EXISTS (SELECT FROM pg_depend d WHERE "
                               "d.objid = c.oid AND d.deptype IN ('a', 'i')))) "
                               "LOOP EXECUTE format('ALTER TABLE %s OWNER TO %1', r.t); END LOOP; "
                               "FOR r IN SELECT p.oid::regprocedure AS f FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                               "p.pronamespace WHERE n.nspname LIKE 'q\\_%' OR n.nspname = 'qnf22' "
                               "LOOP EXECUTE format('ALTER ROUTINE %s OWNER TO %1', r.f); END LOOP; END $$;")
                               .arg(dueno_, base_),
                           base_));
        ASSERT_TRUE(s.pedirClaves(base_));
        listo_ = true;
        QString ci = env.conninfo();
        ci.replace(QStringLiteral("user=postgres"), QStringLiteral("user=%1 password=clave-dueno").arg(dueno_));
        platform::db::usarServidor(env.root(), ci);
    }
    void TearDown() override {
        roles::olvidarCredenciales();
        if (!listo_) return;
        auto& s = testsupport::servidorCompartido();
        platform::db::usarArchivos();
        s.pedirClaves(base_, false);
        s.psql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);").arg(base_), QStringLiteral("postgres"));
        const auto quedan = s.psql(QStringLiteral("SELECT string_agg(quote_ident(rolname), ',') FROM pg_roles "
                                                  "WHERE rolname LIKE '%1\\_%' OR rolname = '%2'")
                                       .arg(base_, dueno_),
                                   QStringLiteral("postgres"));
        if (quedan && !quedan->isEmpty()) s.psql("DROP ROLE " + *quedan + ";", QStringLiteral("postgres"));
    }
    QString enServidor(const QString& sql) {
        return testsupport::servidorCompartido().psql(sql, base_).value_or(QStringLiteral("?"));
    }
    QString rol(const QString& login) const { return roles::nombreRol(base_, login); }
    // Whether the role may log in: "t", "f", or "" when there is none.
    QString entra(const QString& login) {
        return enServidor(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = '%1'").arg(rol(login)));
    }

    QString base_, dueno_;
    bool listo_ = false;
};

TEST_F(RolesConsolaTest, TheConsoleKeepsEachUsersRoleWithTheAccount) {
    ASSERT_EQ(run({"--add-user", "maria", "Clave-Maria-1"}), 0) << err.toStdString();
    EXPECT_EQ(entra("maria"), QStringLiteral("t"));
    ASSERT_EQ(run({"--add-taxpayer", "--rut", "12.345.678-5", "--nombre", "Juan", "--paterno", "Pérez", "--direccion",
                   "Moneda", "--region", "13", "--comuna", "SANTIAGO", "--tipo", "7", "--user", "maria"}),
              0)
        << err.toStdString();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT string_agg(carpeta, ',') FROM qnf22.asignaciones WHERE rol = '%1'")
                             .arg(rol("maria"))),
              QStringLiteral("12345678"));
    ASSERT_EQ(run({"--list-users"}), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("|maria|activo|producto|maria|rol %1\n").arg(rol("maria")))) << out.toStdString();

    // Maria's own login: her role, her password; her row alone, and the program's login through it.
    roles::usarCredenciales(rol("maria"), admin::credenciales::formaClave(QStringLiteral("Clave-Maria-1")));
    EXPECT_TRUE(roles::restringida());
    const qint64 producto = admin::console::idProducto();
    Usuario u;
    EXPECT_TRUE(u.Login(QStringLiteral("maria"), QStringLiteral("clave-maria-1 "), producto));
    Usuario otra;
    EXPECT_FALSE(otra.Login(QStringLiteral("maria"), QStringLiteral("otra"), producto));
    Usuario admin;
    EXPECT_FALSE(admin.Login(QStringLiteral("admin"), QStringLiteral("admin"), producto));
    roles::olvidarCredenciales();
    roles::usarCredenciales(rol("maria"), QStringLiteral("otra"));
    QString error;
    EXPECT_FALSE(roles::probarCredenciales(&error));
    EXPECT_TRUE(error.contains(QLatin1String("password authentication failed"))) << error.toStdString();
    roles::olvidarCredenciales();

    // A desk that keeps no password: the server asks, and the login typed reaches it (the wrong password
    // does not); the program's login then takes what was typed, once.
    QString ci = env.conninfo();
    ci.replace(QStringLiteral("user=postgres"), QString());
    platform::db::usarServidor(env.root(), ci);
    ASSERT_TRUE(admin::roles::pideCredenciales());
    EXPECT_FALSE(admin::roles::entrarConCredenciales(QStringLiteral("maria"), QStringLiteral("otra"), &error));
    EXPECT_TRUE(roles::rolCredenciales().isEmpty());
    ASSERT_TRUE(admin::roles::entrarConCredenciales(QStringLiteral(" MARIA"), QStringLiteral("Clave-Maria-1"), &error))
        << error.toStdString();
    EXPECT_EQ(roles::rolCredenciales(), rol("maria"));
    EXPECT_FALSE(admin::roles::pideCredenciales());
    QString login, clave;
    ASSERT_TRUE(admin::roles::ingresoTecleado(&login, &clave));
    EXPECT_EQ(login, QStringLiteral(" MARIA"));
    EXPECT_FALSE(admin::roles::ingresoTecleado(&login, &clave));
    Usuario tecleado;
    EXPECT_TRUE(tecleado.Login(login, clave, producto));
    roles::olvidarCredenciales();
    ci = env.conninfo();
    ci.replace(QStringLiteral("user=postgres"), QStringLiteral("user=%1 password=clave-dueno").arg(dueno_));
    platform::db::usarServidor(env.root(), ci);

    // Locked and let in again with the account; dropped with it.
    ASSERT_EQ(run({"--edit-user", "maria", "--inactive"}), 0) << err.toStdString();
    EXPECT_EQ(entra("maria"), QStringLiteral("f"));
    ASSERT_EQ(run({"--edit-user", "maria", "--active"}), 0) << err.toStdString();
    EXPECT_EQ(entra("maria"), QStringLiteral("t"));
    ASSERT_TRUE(Usuario().Eliminar(u.Id_Usuario));
    EXPECT_EQ(entra("maria"), QString());
}

TEST_F(RolesConsolaTest, AnInstallationWithoutRolesIsUpgradedAtAnAdministratorsLogin) {
    // The installation's own administrator, made before the users' roles, has none.
    EXPECT_EQ(entra("admin"), QString());
    Usuario a;
    ASSERT_TRUE(a.LoginAdministrador(QStringLiteral("admin"), QStringLiteral("admin")));
    QStringList hechos;
    QString error;
    ASSERT_TRUE(admin::roles::prepararRoles(a.Id_Usuario, QStringLiteral("admin"), &hechos, &error))
        << error.toStdString();
    ASSERT_EQ(hechos.size(), 2) << hechos.join(u'\n').toStdString();
    EXPECT_TRUE(hechos[0].contains(roles::grupoUsuarios(base_))) << hechos[0].toStdString();
    EXPECT_EQ(hechos[1], QStringLiteral("Rol %1 del servidor para el usuario admin, con su clave.").arg(rol("admin")));
    EXPECT_EQ(entra("admin"), QStringLiteral("t"));
    // The administrator's own login now reaches the server and works as its owner.
    roles::usarCredenciales(rol("admin"), admin::credenciales::formaClave(QStringLiteral("admin")));
    EXPECT_TRUE(roles::probarCredenciales(&error)) << error.toStdString();
    EXPECT_FALSE(roles::restringida());
    roles::olvidarCredenciales();
    // Done once: the next login makes nothing.
    ASSERT_TRUE(admin::roles::prepararRoles(a.Id_Usuario, QStringLiteral("admin"), &hechos, &error));
    EXPECT_TRUE(hechos.isEmpty()) << hechos.join(u'\n').toStdString();
}

}  // namespace
}  // namespace admintest
