// The role an office's desks use: the installation works under a role that owns its database and
// nothing else (no superuser, no right to make databases or roles); all it makes lies in the
// installation's schemas; another role of the same server reaches none of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace dbtest {
namespace {

using platform::db::Connection;

TEST(AlcanceServidor, TheDesksRoleNeedsAndReachesOnlyTheInstallationsSchemas) {
    QNF22_REQUIERE_SERVIDOR();
    auto& s = testsupport::servidorCompartido();
    const QString n = QString::number(::getpid());
    const QString rol = QStringLiteral("escritorio_") + n, ajeno = QStringLiteral("ajeno_") + n,
                  base = QStringLiteral("oficina_") + n, esquema = QStringLiteral("q_par_bd_qn_admin_mdb");
    ASSERT_TRUE(s.psql(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE; CREATE ROLE %2 LOGIN; "
                                      "CREATE DATABASE %3 OWNER %1;")
                           .arg(rol, ajeno, base),
                       QStringLiteral("postgres")));
    struct Limpieza {
        testsupport::ServidorPostgres& s;
        QString rol, ajeno, base;
        ~Limpieza() {
            s.psql(QStringLiteral("DROP DATABASE IF EXISTS %3 WITH (FORCE); DROP ROLE IF EXISTS %1; DROP ROLE IF EXISTS %2;")
                       .arg(rol, ajeno, base),
                   QStringLiteral("postgres"));
        }
    } limpieza{s, rol, ajeno, base};
    const auto como = [&](const QString& quien) {
        return s.conninfo(base).replace(QStringLiteral("user=postgres"), QStringLiteral("user=") + quien);
    };

    // The desks' role prepares the installation and works in it.
    QString error;
    ASSERT_TRUE(platform::db::prepararServidor(como(rol), &error)) << error.toStdString();
    ASSERT_TRUE(platform::db::createSchema(
        como(rol), esquema,
        {QStringLiteral("CREATE TABLE ADM_USUARIO (ID_USUARIO INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "USR_LOGIN TEXT COLLATE NOCASE, USR_CLAVE TEXT);"
                        "CREATE TABLE Sellos (Tabla TEXT PRIMARY KEY, Sello INTEGER);"
                        "CREATE TRIGGER SelloUsuario AFTER INSERT ON ADM_USUARIO BEGIN "
                        "UPDATE Sellos SET Sello = random() WHERE Tabla = 'ADM_USUARIO'; END;")},
        &error))
        << error.toStdString();
    {
        Connection cn;
        ASSERT_TRUE(cn.openServer(como(rol), esquema)) << cn.errorDescription().toStdString();
        ASSERT_TRUE(cn.beginTrans());
        EXPECT_EQ(cn.execute(QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_CLAVE) VALUES (?, ?)"),
                             {QStringLiteral("maria"), QStringLiteral("x")}),
                  1)
            << cn.errorDescription().toStdString();
        EXPECT_TRUE(cn.commitTrans());
        auto rs = cn.query(QStringLiteral("SELECT USR_LOGIN FROM ADM_USUARIO WHERE USR_LOGIN = ?"), {QStringLiteral("MARIA")});
        ASSERT_TRUE(rs.isOpen()) << cn.errorDescription().toStdString();
        EXPECT_FALSE(rs.eof());
    }

    // Everything it made lies in the installation's schemas (a table's long values in the server's own
    // pg_toast beside it).
    const QString fuera = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relowner = '%1'::regrole AND n.nspname NOT LIKE 'q\\_%%' AND n.nspname NOT IN ('qnf22', 'pg_toast')) + "
        "(SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.proowner = '%1'::regrole AND n.nspname NOT LIKE 'q\\_%%' AND n.nspname <> 'qnf22') + "
        "(SELECT count(*) FROM pg_namespace WHERE nspowner = '%1'::regrole AND nspname NOT LIKE 'q\\_%%' "
        "AND nspname <> 'qnf22')")
                              .arg(rol)
                              .replace(QStringLiteral("%%"), QStringLiteral("%"));
    EXPECT_EQ(s.psql(fuera, base), QStringLiteral("0"));

    // Another role of the server reaches neither the data nor the installation's own schema.
    EXPECT_EQ(s.psql(QStringLiteral("SELECT has_schema_privilege('%1', '%2', 'USAGE'), "
                                    "has_schema_privilege('%1', 'qnf22', 'USAGE')")
                         .arg(ajeno, esquema),
                     base),
              QStringLiteral("f|f"));
    Connection otro;
    if (otro.openServer(como(ajeno), esquema)) {
        EXPECT_FALSE(otro.query(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO")).isOpen());
        EXPECT_LT(otro.execute(QStringLiteral("DELETE FROM ADM_USUARIO")), 0);
    }
}

}  // namespace
}  // namespace dbtest
