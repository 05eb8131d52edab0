// An administrator's backup of an installation restored elsewhere and compared with its source (on
// files into a new root, on a server into a new database), and a desk pointed at its installation's new
// address only where the server holds that same installation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Db.h"
#include "platform/db/IdentidadInstalacion.h"
#include "platform/ini/Ini.h"
#include "shell/CopiaSeguridad.h"
#include "shell/DireccionServidor.h"
#include "shell/InstallRoot.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

using testsupport::TestEnv;

namespace copia_seguridad_test {
namespace {

const QString kInstall = QStringLiteral(QNF22_SOURCE_DIR "/install");

QString conexionDe(const QString& root) {
    return platform::ini::GetPrivateProfileString("Servidor", "Conexion", "", 4096, root + "/CONFIG/Config.ini");
}

// Every table of a database file with its rows, one line each ("table|rows|first row's fields").
QStringList contenidoArchivo(const QString& ruta) {
    platform::db::Connection cn;
    if (!cn.open(ruta)) return {QStringLiteral("<%1>").arg(cn.errorDescription())};
    QStringList out;
    for (const QString& t : cn.tables()) {
        platform::db::Recordset rs = cn.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        long filas = 0;
        QStringList primera;
        for (; !rs.eof(); rs.moveNext(), ++filas)
            if (filas == 0)
                for (int i = 0; i < rs.fieldCount(); ++i) primera << rs.field(i).toString();
        out << QStringLiteral("%1|%2|%3").arg(t).arg(filas).arg(primera.join(u','));
    }
    return out;
}

// Every table of the installation's schemas on a server database with its rows.
QString contenidoServidor(const QString& base) {
    return testsupport::servidorCompartido()
        .psql(QStringLiteral(
                  "SELECT string_agg(n.nspname || '.' || c.relname || '=' || "
                  "(xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM %I.%I', n.nspname, c.relname), "
                  "false, true, '')))[1]::text, ',' ORDER BY n.nspname, c.relname) "
                  "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "WHERE c.relkind = 'r' AND (n.nspname = 'qnf22' OR n.nspname LIKE 'q\\_%')"),
              base)
        .value_or(QStringLiteral("<error>"));
}

QString baseDe(const QString& conninfo) { return conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0); }

}  // namespace

TEST(CopiaSeguridad, ABackupOfFilesRestoredIntoANewRootHoldsTheSameDatabases) {
    TestEnv env;
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(kInstall, "", {"contador", "clave", {}}, &error)) << error.toStdString();
    const QString copia = env.tempPath("copia");
    ASSERT_TRUE(shell::copia::respaldar(env.root(), copia, {}, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(copia + "/COPIA.txt"));
    // A backup is never written over another.
    EXPECT_FALSE(shell::copia::respaldar(env.root(), copia, {}, &error));

    const QString otra = env.tempPath("otra_raiz");
    ASSERT_TRUE(shell::copia::restaurar(otra, copia, {}, {}, &error)) << error.toStdString();
    for (const char* base : {"/PAR/BD_QN_ADMIN.mdb", "/PAR/Help.mdb", "/NEW/FORM2222/FORM2222.mdb"}) {
        SCOPED_TRACE(base);
        const QStringList original = contenidoArchivo(env.root() + base);
        ASSERT_FALSE(original.isEmpty());
        EXPECT_EQ(contenidoArchivo(otra + base), original);
    }
    // A backup of files does not go onto a server.
    EXPECT_FALSE(shell::copia::restaurar(env.tempPath("tercera"), copia, "dbname=x", {}, &error));
}

TEST(CopiaSeguridad, AServersBackupRestoredIntoANewDatabaseAndADeskPointedOnlyAtItsOwnInstallation) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    const QString conninfo = srv.baseNueva();
    ASSERT_FALSE(conninfo.isEmpty());
    TestEnv env;
    const QString r = env.root();
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(kInstall, "", {"contador", "clave", conninfo}, &error)) << error.toStdString();
    const QString identidad = platform::db::identidadRaiz(r);
    ASSERT_FALSE(identidad.isEmpty());

    const QString copia = env.tempPath("copia");
    ASSERT_TRUE(shell::copia::respaldar(r, copia, {}, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(copia + "/instalacion.dump"));

    // Restored into a new, empty database, which then holds what the original does; the root works there.
    const QString nueva = srv.nombreBase(QStringLiteral("restaurada"));
    ASSERT_TRUE(srv.psql(QStringLiteral("CREATE DATABASE \"%1\"").arg(nueva)));
    const QString conninfoNueva = srv.conninfo(nueva);
    ASSERT_TRUE(shell::copia::restaurar(r, copia, conninfoNueva, {}, &error)) << error.toStdString();
    const QString original = contenidoServidor(baseDe(conninfo));
    EXPECT_TRUE(original.contains("q_par_bd_qn_admin_mdb.adm_usuario=")) << original.toStdString();
    EXPECT_EQ(contenidoServidor(nueva), original);
    EXPECT_EQ(conexionDe(r), conninfoNueva);
    EXPECT_EQ(platform::db::identidadRaiz(r), identidad);
    // A database that holds an installation already is not restored over.
    EXPECT_FALSE(shell::copia::restaurar(r, copia, conninfo, {}, &error));
    EXPECT_TRUE(error.contains("ya guarda una instalación")) << error.toStdString();

    // Back to the first address: the same installation, so the desk is pointed there.
    QString mensaje;
    ASSERT_TRUE(shell::direccion::cambiarDireccion(r, conninfo, &mensaje, &error)) << error.toStdString();
    EXPECT_TRUE(mensaje.contains(identidad)) << mensaje.toStdString();
    EXPECT_EQ(conexionDe(r), conninfo);

    // A server that holds another installation, or none: refused, and the root is left as it was.
    // Another installation: the program's schema with an identity of its own.
    const QString otraBase = srv.nombreBase(QStringLiteral("otra"));
    ASSERT_TRUE(srv.psql(QStringLiteral("CREATE DATABASE \"%1\"").arg(otraBase)));
    ASSERT_TRUE(srv.psql(QStringLiteral("CREATE SCHEMA qnf22; CREATE TABLE qnf22.instalacion (version text)"), otraBase));
    const QString otra = srv.conninfo(otraBase);
    QString otraIdentidad;
    ASSERT_TRUE(platform::db::identidadServidor(otra, true, &otraIdentidad, &error)) << error.toStdString();
    ASSERT_FALSE(otraIdentidad.isEmpty());
    ASSERT_NE(otraIdentidad, identidad);
    EXPECT_FALSE(shell::direccion::cambiarDireccion(r, otra, &mensaje, &error));
    EXPECT_TRUE(error.contains("otra instalación")) << error.toStdString();
    const QString vacia = srv.nombreBase(QStringLiteral("vacia"));
    ASSERT_TRUE(srv.psql(QStringLiteral("CREATE DATABASE \"%1\"").arg(vacia)));
    EXPECT_FALSE(shell::direccion::cambiarDireccion(r, srv.conninfo(vacia), &mensaje, &error));
    EXPECT_TRUE(error.contains("ninguna instalación")) << error.toStdString();
    EXPECT_EQ(conexionDe(r), conninfo);
    EXPECT_EQ(platform::db::identidadRaiz(r), identidad);
}

}  // namespace copia_seguridad_test
