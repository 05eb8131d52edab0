// An installation whose databases live on a PostgreSQL server: the setup makes them there and names
// the server in the root (never a password), and the program's start finds it, or says why not.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "admin/Qn.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "shell/InstallRoot.h"
#include "shell/frmAcerca.h"
#include "store/AlmacenInstalacion.h"
#include "support/ScriptedServices.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

using namespace shell::install;
using testsupport::TestEnv;

namespace {

const QString kInstall = QStringLiteral(QNF22_SOURCE_DIR "/install");

QString conexionDe(const QString& root) {
    return platform::ini::GetPrivateProfileString("Servidor", "Conexion", "", 4096, root + "/CONFIG/Config.ini");
}

// Every file below the root whose bytes hold `texto`.
QStringList archivosCon(const QString& root, const QByteArray& texto) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (testsupport::readFile(f).contains(texto)) out << f;
    }
    return out;
}

}  // namespace

TEST(InstallServer, TheInstallationsDatabasesAreSchemasOfTheServerAndTheRootNamesIt) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    const QString conninfo = srv.baseNueva();
    const QString base = conninfo.section("dbname=", 1).section(' ', 0, 0);
    TestEnv env;
    const QString r = env.root();
    QString error;
    ASSERT_TRUE(setupRoot(kInstall, "", SetupOptions{"contador", "clave", conninfo}, &error)) << error.toStdString();
    // The setup leaves the store as it found it.
    EXPECT_FALSE(platform::db::enServidor());

    EXPECT_EQ(conexionDe(r), conninfo);
    const QStringList esquemas =
        srv.psql("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'q\\_%' OR nspname = 'qnf22' ORDER BY 1", base)
            .value_or("")
            .split('\n');
    EXPECT_EQ(esquemas, (QStringList{"q_new_form2222_form2222_mdb", "q_par_bd_qn_admin_mdb", "q_par_help_mdb",
                                     "q_par_plttraf2222_mdb", "qnf22"}));
    for (const char* archivo : {"/PAR/BD_QN_ADMIN.mdb", "/PAR/Help.mdb", "/NEW/FORM2222/FORM2222.mdb", "/PAR/PltTraF2222.mdb"})
        EXPECT_FALSE(QFileInfo::exists(r + archivo)) << archivo;
    // The desk's tables stay files of the root.
    EXPECT_TRUE(QFileInfo::exists(r + "/PAR/PROTF22.DBF"));
    EXPECT_TRUE(platform::files::fileExists(r + "/NEW/FORM2222/form22.dbf"));

    // The program's start finds the server through the root, and its databases there.
    ASSERT_TRUE(store::configurarAlmacen(&error)) << error.toStdString();
    ASSERT_TRUE(platform::db::enServidor());
    EXPECT_TRUE(admin::adminDatabaseAvailable(&error)) << error.toStdString();
    {
        platform::db::Connection admin;
        ASSERT_TRUE(admin.open("Data Source=" + r + "\\PAR\\BD_QN_ADMIN.mdb")) << admin.errorDescription().toStdString();
        EXPECT_TRUE(admin.isServer());
        auto users = admin.query("SELECT COUNT(*) FROM ADM_USUARIO WHERE USR_LOGIN = ?", {"contador"});
        ASSERT_FALSE(users.eof());
        EXPECT_EQ(users.field(0).toInt(), 1);
        platform::db::Connection f22;
        EXPECT_TRUE(f22.open("Data Source=" + r + "/NEW/FORM2222/FORM2222.mdb") && f22.hasTable("Tablacodigo"));
    }
    // The About box names the server, its database and the role, as the start reached them.
    EXPECT_EQ(store::textoServidorInstalacion(),
              QStringLiteral("Servidor: %1:%2, base %3, rol postgres").arg(srv.socket()).arg(srv.puerto()).arg(base));
    {
        testsupport::ScriptedServices svc;
        svc.expectModal<frmAcerca>([&](frmAcerca& a) {
            EXPECT_TRUE(a.lblServidor->isVisible());
            EXPECT_EQ(a.lblServidor->Caption(), store::textoServidorInstalacion());
        });
        MuestraAcerca();
    }
    store::reiniciarAlmacenInstalacion();

    // A second run completes the root on the server it names, without being told again.
    ASSERT_TRUE(setupRoot(kInstall, "", SetupOptions{}, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR/BD_QN_ADMIN.mdb"));
    EXPECT_EQ(conexionDe(r), conninfo);
    // Another server is refused: the root keeps one place for its data.
    const QString otro = srv.baseNueva();
    EXPECT_FALSE(setupRoot(kInstall, "", SetupOptions{"admin", "admin", otro}, &error));
    EXPECT_TRUE(error.contains("keeps its databases on the server")) << error.toStdString();
    EXPECT_EQ(conexionDe(r), conninfo);
}

TEST(InstallServer, APasswordIsNeverWrittenAndAServerThatDoesNotAnswerIsSaid) {
    TestEnv env;
    const QString r = env.root();
    QTemporaryDir vacia;
    const char* conClave[] = {"host=/tmp dbname=qnf22 password=SECRETO", "postgresql://oficina:SECRETO@db1/qnf22",
                              "postgres://db1/qnf22?password=SECRETO"};
    for (const char* c : conClave) {
        SCOPED_TRACE(c);
        QString error;
        EXPECT_FALSE(setupRoot(kInstall, "", SetupOptions{"admin", "admin", c}, &error));
        EXPECT_TRUE(error.contains("password")) << error.toStdString();
        EXPECT_TRUE(error.contains(".pgpass")) << error.toStdString();
        EXPECT_FALSE(error.contains("SECRETO"));
        EXPECT_EQ(archivosCon(r, "SECRETO"), QStringList());
    }
    QString error;
    const QString muda = "host=" + vacia.path() + " port=5999 dbname=qnf22";
    EXPECT_FALSE(setupRoot(kInstall, "", SetupOptions{"admin", "admin", muda}, &error));
    EXPECT_TRUE(error.startsWith("Cannot prepare the server host=" + vacia.path() + " port=5999 dbname=qnf22: "))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR/BD_QN_ADMIN.mdb"));
    EXPECT_EQ(conexionDe(r), QString());
}

TEST(InstallServer, AtTheStartAServerThatDoesNotAnswerIsNamedWithItsCauseAndTheStartFails) {
    TestEnv env;
    ASSERT_TRUE(QDir().mkpath(env.root() + "/CONFIG"));
    QTemporaryDir vacia;
    const struct {
        QString conexion;
        QString dice;
    } casos[] = {
        {"host=" + vacia.path() + " port=5999 dbname=oficina user=desk password=SECRETO",
         "lleva una contraseña"},
        {"host=" + vacia.path() + " port=5999 dbname=oficina user=desk",
         "No se puede conectar con el servidor de la instalación (host=" + vacia.path() +
             " port=5999 dbname=oficina user=desk).\n"},
    };
    // The program's start begins the check (and its sessions' connections) before its window is built:
    // the check begun so says the same.
    for (const bool anticipada : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.conexion.toStdString() + (anticipada ? " (begun ahead)" : ""));
            ASSERT_TRUE(platform::ini::WritePrivateProfileString("Servidor", "Conexion", c.conexion,
                                                                 env.root() + "/CONFIG/Config.ini"));
            testsupport::ScriptedServices svc;
            svc.expectMessage(platform::vbOK, c.dice);
            if (anticipada) store::anticiparAlmacen(2);
            EXPECT_FALSE(admin::conectarAlmacen());
            EXPECT_TRUE(admin::inicioFallido());
            EXPECT_FALSE(platform::db::enServidor());
            ASSERT_EQ(svc.messages().size(), 1u);
            const QString texto = svc.messages()[0].text;
            EXPECT_FALSE(texto.contains("SECRETO"));
            EXPECT_TRUE(texto.endsWith("El programa se cerrará.")) << texto.toStdString();
            // libpq's own cause follows the server's name, after the same cause in the user's words.
            if (!c.dice.contains("contraseña")) {
                EXPECT_TRUE(texto.contains(".s.PGSQL.5999")) << texto.toStdString();
                EXPECT_TRUE(texto.contains("dbname=oficina user=desk).\nEl servidor no está en marcha o no acepta "
                                           "conexiones en esa dirección.\nconnection to server on socket"))
                    << texto.toStdString();
            }
        }
    }
    // No server named: the files, as always.
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("Servidor", "Conexion", "", env.root() + "/CONFIG/Config.ini"));
    EXPECT_TRUE(admin::conectarAlmacen());
    EXPECT_FALSE(admin::inicioFallido());
    EXPECT_FALSE(platform::db::enServidor());
}

TEST(InstallServer, AtTheStartAServerPreparedByANewerProgramIsSaidAndNothingIsWritten) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    const QString conninfo = srv.baseNueva();
    const QString base = conninfo.section("dbname=", 1).section(' ', 0, 0);
    TestEnv env;
    QString error;
    ASSERT_TRUE(setupRoot(kInstall, "", SetupOptions{"contador", "clave", conninfo}, &error)) << error.toStdString();
    const QString nueva = QString::number(platform::db::kVersionEsquemaServidor + 1);
    ASSERT_TRUE(srv.psql("UPDATE qnf22.instalacion SET version = '" + nueva + "'", base));
    const QString usuarios = srv.psql("SELECT count(*) FROM q_par_bd_qn_admin_mdb.adm_usuario", base).value_or("?");

    testsupport::ScriptedServices svc;
    svc.expectMessage(platform::vbOK, "fue preparado por una versión más nueva del programa");
    EXPECT_FALSE(admin::conectarAlmacen());
    EXPECT_TRUE(admin::inicioFallido());
    EXPECT_FALSE(platform::db::enServidor());
    ASSERT_EQ(svc.messages().size(), 1u);
    const QString texto = svc.messages()[0].text;
    EXPECT_TRUE(texto.contains("(esquema " + nueva)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("El programa se cerrará.")) << texto.toStdString();
    // Nor does its setup replace the newer program's functions or record its own version.
    EXPECT_FALSE(setupRoot(kInstall, "", SetupOptions{}, &error));
    EXPECT_TRUE(error.contains("versión más nueva")) << error.toStdString();
    EXPECT_EQ(srv.psql("SELECT version FROM qnf22.instalacion", base).value_or("?"), nueva);
    EXPECT_EQ(srv.psql("SELECT count(*) FROM q_par_bd_qn_admin_mdb.adm_usuario", base).value_or("!"), usuarios);
}
