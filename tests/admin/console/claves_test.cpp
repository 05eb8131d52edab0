// The users' passwords and logins, on either store: a password (and the answer to the security question)
// never kept in clear, neither in the database nor in any file below the root; an installation that kept
// them in clear upgraded at its first start, its users logging in as before; logins compared by the
// program, so that one written in fullwidth letters or with an invisible character is no other user's;
// and the console's window, which opens only for an administrator who logs in as in the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>

#include "admin/AdminData.h"
#include "admin/AdminFixture.h"
#include "admin/console/ConsolaFixture.h"
#include "admin/Credenciales.h"
#include "admin/Qn.h"
#include "admin/Usuario.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
#include "admin/forms/frmUsuario.h"
#include "platform/db/CopiaBase.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace consoletest {
namespace {

namespace cr = admin::credenciales;
using admin::console::VentanaConsola;

class ClavesTest : public admintest::ConsolaFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        setMark("QN22R001", "SI");
    }


    // Where a secret is found in the administration database: every text of every column of every table,
    // as its store gives it back ("table.column"), letter case aside.
    QStringList enLaBase(const QStringList& secretos) {
        platform::db::Connection cn;
        EXPECT_TRUE(cn.open(dbPath())) << cn.errorDescription().toStdString();
        QStringList hallados;
        for (const QString& tabla : cn.tables()) {
            auto rs = cn.query(QStringLiteral("SELECT * FROM %1").arg(platform::db::nombreSql(tabla)));
            EXPECT_TRUE(rs.isOpen()) << tabla.toStdString() << ": " << cn.errorDescription().toStdString();
            for (; rs.isOpen() && !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    for (const QString& s : secretos)
                        if (rs.field(i).toString().contains(s, Qt::CaseInsensitive))
                            hallados << tabla + u'.' + rs.fieldName(i);
        }
        return hallados;
    }

    // Where a secret is found in the files below the root and the Windows folder (the databases, their
    // logs, the INI files, the program's logs), as typed or in small letters.
    QStringList enLosArchivos(const QStringList& secretos) {
        QStringList hallados;
        for (const QString& carpeta : {env.root(), env.windir()}) {
            QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString archivo = it.next();
                QFile f(archivo);
                if (!f.open(QIODevice::ReadOnly)) continue;
                const QByteArray bytes = f.readAll().toLower();
                for (const QString& s : secretos)
                    if (bytes.contains(s.toLower().toUtf8())) hallados << archivo;
            }
        }
        return hallados;
    }

    QString hashDe(const char* columna, const QString& login) {
        return scalar(QStringLiteral("SELECT %1 FROM ADM_USUARIO WHERE USR_LOGIN = ?").arg(QLatin1String(columna)),
                      {login})
            .toString();
    }

};

// Added, edited and logged in by the command line, the data class and the window: neither the passwords
// nor the answer are anywhere, in the database's texts or in its files; only their hashes, which they match.
TEST_F(ClavesTest, NoPasswordOrAnswerIsKeptInClearAfterAddingEditingAndLoggingIn) {
    const QStringList secretos = {"Clave-Secreta-7319", "Respuesta-Oculta-5520", "Nueva-Clave-8846",
                                  "Ventana-Clave-3391"};
    ASSERT_EQ(run({"--add-user", "carla", secretos[0]}), 0) << err.toStdString();
    const qint64 id = admin::console::idUsuarioPorLogin("carla");
    ASSERT_GT(id, 0);
    {
        Usuario u;
        u.Id_Usuario = id;
        ASSERT_TRUE(u.Traer());
        EXPECT_EQ(u.USR_CLAVE, "");
        u.USR_PREGUNTA = QStringLiteral("¿Nombre de su mascota?");
        u.USR_RESPUESTA = secretos[1];
        ASSERT_TRUE(u.Guardar());
        EXPECT_TRUE(cr::verificar(secretos[1], u.USR_RESPUESTA_HASH));
    }
    EXPECT_TRUE(Usuario().Login("carla", secretos[0], 71));
    // The password compares as the stores compared it in clear: letter case and surrounding blanks aside.
    EXPECT_TRUE(Usuario().Login(" CARLA ", secretos[0].toLower(), 71));
    ASSERT_EQ(run({"--edit-user", "carla", "--password", secretos[2]}), 0) << err.toStdString();
    EXPECT_FALSE(Usuario().Login("carla", secretos[0], 71));
    EXPECT_TRUE(Usuario().Login("carla", secretos[2], 71));

    // The window shows no password; a save without one keeps it, a save with one changes it.
    VentanaConsola w(0, 0);
    testsupport::FormDriver d(w);
    w.mostrarUsuario(id);
    EXPECT_EQ(w.clave->text(), "");
    d.type(*w.nombreUsuario, "Carla");
    svc.expectMessage(platform::vbOK, "Usuario carla guardado");
    ASSERT_TRUE(w.guardarUsuario());
    EXPECT_TRUE(Usuario().Login("carla", secretos[2], 71));
    d.type(*w.clave, secretos[3]);
    svc.expectMessage(platform::vbOK, "Usuario carla guardado");
    ASSERT_TRUE(w.guardarUsuario());
    EXPECT_EQ(w.clave->text(), "");
    EXPECT_FALSE(Usuario().Login("carla", secretos[2], 71));
    EXPECT_TRUE(Usuario().Login("carla", secretos[3], 71));

    EXPECT_EQ(enLaBase(secretos), QStringList());
    EXPECT_EQ(enLosArchivos(secretos), QStringList());
    EXPECT_TRUE(scalar("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?", {id}).isNull());
    EXPECT_TRUE(cr::verificar(secretos[3], hashDe("USR_CLAVE_HASH", "carla")));
    EXPECT_TRUE(cr::verificar(secretos[1], hashDe("USR_RESPUESTA_HASH", "carla")));
    EXPECT_EQ(svc.messages().size(), 2u) << svc.messageTexts().join(" | ").toStdString();
}

// An installation an earlier build made, its passwords and answers in clear and without the hash
// columns: its first start hashes every one in one go, the clear columns emptied and nothing of them
// left in the database or its files; the users log in as before, and the next start changes nothing.
TEST_F(ClavesTest, AnInstallationThatKeptPasswordsInClearIsUpgradedAtItsFirstStart) {
    exec("UPDATE ADM_USUARIO SET USR_CLAVE = 'Raiz-Clave-6613' WHERE ID_USUARIO = 1");
    exec("ALTER TABLE ADM_USUARIO DROP COLUMN USR_CLAVE_HASH");
    exec("ALTER TABLE ADM_USUARIO DROP COLUMN USR_RESPUESTA_HASH");
    for (const auto& [login, clave, respuesta] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"carla", "clave22", "Firulais-8842"}, {"luis", "Luis-Clave-1290", nullptr}}) {
        exec("INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_LOGIN, USR_CLAVE, USR_PREGUNTA, USR_RESPUESTA, "
             "USR_FECHA_CREACION, USR_ESTADO) VALUES (1, 1, ?, ?, ?, ?, '2022-01-15 10:00:00', 1)",
             {QString::fromLatin1(login), QString::fromLatin1(clave),
              respuesta ? QVariant(QStringLiteral("¿Mascota?")) : QVariant(),
              respuesta ? QVariant(QString::fromLatin1(respuesta)) : QVariant()});
        exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) SELECT ID_USUARIO, 71 FROM ADM_USUARIO WHERE "
             "USR_LOGIN = ?",
             {QString::fromLatin1(login)});
    }
    const QStringList secretos = {"Raiz-Clave-6613", "clave22", "Firulais-8842", "Luis-Clave-1290"};
    ASSERT_FALSE(enLaBase(secretos).isEmpty());

    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty()) << svc.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT USR_LOGIN, USR_CLAVE, USR_RESPUESTA FROM ADM_USUARIO WHERE ID_USUARIO <> 90 ORDER BY "
                   "ID_USUARIO"),
              (QStringList{"admin|NULL|NULL", "carla|NULL|NULL", "luis|NULL|NULL"}));
    EXPECT_TRUE(cr::verificar("Raiz-Clave-6613", hashDe("USR_CLAVE_HASH", "admin")));
    EXPECT_TRUE(cr::verificar("clave22", hashDe("USR_CLAVE_HASH", "carla")));
    EXPECT_TRUE(cr::verificar("Firulais-8842", hashDe("USR_RESPUESTA_HASH", "carla")));
    EXPECT_EQ(hashDe("USR_RESPUESTA_HASH", "luis"), "");
    EXPECT_EQ(enLaBase(secretos), QStringList());
    EXPECT_EQ(enLosArchivos(secretos), QStringList());
    EXPECT_TRUE(Usuario().Login("carla", "clave22", 71));
    EXPECT_TRUE(Usuario().Login("CARLA", "CLAVE22", 71));
    EXPECT_TRUE(Usuario().Login("luis", "Luis-Clave-1290", 71));
    EXPECT_TRUE(Usuario().Login("admin", "Raiz-Clave-6613", 71));
    EXPECT_FALSE(Usuario().Login("carla", "Luis-Clave-1290", 71));

    // The next start finds nothing in clear and writes nothing.
    const QStringList antes = rows("SELECT ID_USUARIO, USR_CLAVE_HASH, USR_RESPUESTA_HASH FROM ADM_USUARIO ORDER BY 1");
    QStringList escrituras;
    admin::observarSentencias([&](const platform::db::StatementRun& s) {
        const QString texto = s.text.simplified().toUpper();
        for (const char* verbo : {"UPDATE ADM_USUARIO", "ALTER ", "VACUUM"})
            if (texto.startsWith(QLatin1String(verbo))) escrituras << s.text.simplified();
    });
    ActualizaBDAdmin();
    admin::observarSentencias({});
    EXPECT_EQ(escrituras, QStringList());
    EXPECT_EQ(rows("SELECT ID_USUARIO, USR_CLAVE_HASH, USR_RESPUESTA_HASH FROM ADM_USUARIO ORDER BY 1"), antes);
}

// Logins that differ only in letter case, width or an invisible character are one login, on files as on
// a server: a new one or a renamed one is refused naming the account that holds it, and none of them
// opens that account's session. A login holding an invisible character is refused even when it is free.
TEST_F(ClavesTest, LoginsThatReadAlikeAreOneLoginOnEitherStore) {
    ASSERT_EQ(run({"--add-user", "ana", "Clave-Ana-1"}), 0) << err.toStdString();
    ASSERT_EQ(run({"--add-user", "fidel", "Clave-Fidel-1"}), 0) << err.toStdString();
    const qint64 ana = admin::console::idUsuarioPorLogin("ana");
    const qint64 fidel = admin::console::idUsuarioPorLogin("fidel");
    const qint64 usuarios = scalar("SELECT COUNT(*) FROM ADM_USUARIO").toLongLong();
    struct Caso {
        const char* que;
        QString login;
        QString dice;
    } casos[] = {
        // The one the login takes for ana's own, as it always did.
        {"letter case", QStringLiteral("ANA"), QStringLiteral("ana (id %1)").arg(ana)},
        {"fullwidth", QStringLiteral("ＡＮＡ"), QStringLiteral("ana (id %1)").arg(ana)},
        {"fullwidth and plain", QStringLiteral("ａna"), QStringLiteral("ana (id %1)").arg(ana)},
        {"zero-width space", QStringLiteral("a\u200Bna"), QStringLiteral("ana (id %1)").arg(ana)},
        {"soft hyphen", QStringLiteral("an\u00ADa"), QStringLiteral("ana (id %1)").arg(ana)},
        {"byte-order mark", QStringLiteral("\uFEFFana"), QStringLiteral("ana (id %1)").arg(ana)},
        {"ligature", QStringLiteral("ﬁdel"), QStringLiteral("fidel (id %1)").arg(fidel)},
        {"a free login with a zero-width space", QStringLiteral("lu\u200Bis"), QStringLiteral("(U+200B)")},
        {"a free login with a soft hyphen", QStringLiteral("pe\u00ADdro"), QStringLiteral("(U+00AD)")},
        {"a free login with a word joiner", QStringLiteral("jo\u2060se"), QStringLiteral("(U+2060)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(run({"--add-user", c.login, "Otra-Clave-1"}), 1);
        EXPECT_TRUE(err.contains(c.dice)) << err.toStdString();
        EXPECT_EQ(Usuario().Login(c.login, "Clave-Ana-1", 71), c.login == QLatin1String("ANA"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_USUARIO").toLongLong(), usuarios);
    // Renaming another account onto it, in the window's save.
    ASSERT_EQ(run({"--add-user", "beto", "Clave-Beto-1"}), 0) << err.toStdString();
    const qint64 beto = admin::console::idUsuarioPorLogin("beto");
    admin::console::DatosUsuario d;
    ASSERT_TRUE(admin::console::cargarUsuario(beto, d));
    d.login = QStringLiteral("Ａna");
    const admin::console::Resultado r = admin::console::guardarUsuario(beto, d, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("ana (id %1)").arg(ana))) << r.mensaje.toStdString();
    EXPECT_EQ(scalar("SELECT USR_LOGIN FROM ADM_USUARIO WHERE ID_USUARIO = ?", {beto}).toString(), "beto");
    // The login as typed, letter case and blanks aside, still opens ana's own session.
    Usuario u;
    ASSERT_TRUE(u.Login(" ANA ", "clave-ana-1", 71));
    EXPECT_EQ(u.Id_Usuario, ana);
}

// The console's window opens only for an administrator, who logs in through the program's own dialog:
// three rejected attempts (a wrong password, a user who is no administrator, a login in fullwidth letters)
// close it with nobody in and no session; the right login and password let the administrator in, with a
// user session. Without an active administrator the dialog is not even shown.
TEST_F(ClavesTest, TheConsolesWindowOpensOnlyForAnAdministratorWhoLogsIn) {
    ASSERT_EQ(run({"--add-user", "maria", "Clave-Maria-1"}), 0) << err.toStdString();
    const QString rechazo = QStringLiteral("NO son válidos, está inactivo o no es administrador");
    for (int i = 0; i < 3; ++i) svc.expectMessage(platform::vbOK, rechazo);
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        EXPECT_EQ(f.Caption(), "Consola de Administración");
        EXPECT_EQ(f.txtClave->echoMode(), QLineEdit::Password);
        testsupport::FormDriver d(f);
        for (const auto& [login, clave] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"admin", "mala"}, {"maria", "Clave-Maria-1"}, {"ＡＤＭＩＮ", "admin"}}) {
            EXPECT_TRUE(f.Loaded());
            d.type(*f.txtUsuario, QString::fromUtf8(login));
            d.type(*f.txtClave, QString::fromUtf8(clave));
            d.click(*f.cmdAceptar);
        }
        EXPECT_FALSE(f.Loaded());
    });
    qint64 sesion = -1;
    EXPECT_EQ(admin::console::ingresarAdministrador(&sesion), 0);
    EXPECT_EQ(sesion, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_USUARIO_SESION").toLongLong(), 0);

    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        testsupport::FormDriver d(f);
        d.type(*f.txtUsuario, " ADMIN ");
        d.type(*f.txtClave, "admin");
        QDir().mkpath(QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console"));
        EXPECT_TRUE(testsupport::grabToPng(f, QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console/login.png")));
        d.click(*f.cmdAceptar);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(admin::console::ingresarAdministrador(&sesion), 1);
    EXPECT_EQ(rows("SELECT ID_SESION, ID_USUARIO FROM ADM_USUARIO_SESION"), QStringList{QStringLiteral("%1|1").arg(sesion)});

    svc.expectModal<frmUsuario>([&](frmUsuario& f) { testsupport::FormDriver(f).click(*f.cmdCancelar); });
    EXPECT_EQ(admin::console::ingresarAdministrador(), 0);

    exec("UPDATE ADM_USUARIO SET USR_ESTADO = 0 WHERE ID_TIPOUSR = 2");
    svc.expectMessage(platform::vbOK, "No hay un administrador activo");
    EXPECT_EQ(admin::console::ingresarAdministrador(), 0);
    EXPECT_EQ(svc.modalForms().size(), 3);
}

}  // namespace
}  // namespace consoletest
