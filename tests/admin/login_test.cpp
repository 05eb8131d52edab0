// The login of an account: the check itself, the session rows it writes and closes, the login dialog
// with its three attempts, and the start-up's choice between the automatic login and the dialog.
#include <gtest/gtest.h>

#include "UsersFixture.h"
#include "admin/Credenciales.h"
#include "admin/Usuario.h"
#include "admin/forms/StartupLogin.h"
#include "admin/forms/frmUsuario.h"
#include "support/FormDriver.h"
#include "support/Printers.h"

namespace admintest {
namespace {

const QString kRechazo = QStringLiteral("Su usuario y clave NO son válidos");

class LoginTest : public UsersFixture {};

// One table for what lets an account in: only an active, linked, non-reserved account with its
// login and password (letter case and surrounding blanks aside) gets a product session.
TEST_F(LoginTest, LoginTable) {
    addUser(5, "pedro", "Secreto");
    addUser(6, "inactivo", "clave", 0);
    addUser(7, "sinproducto", "clave", 1, {74});
    // The reserved account, made loginable: it still may not log in.
    exec(
        "UPDATE ADM_USUARIO SET USR_LOGIN = 'reservado', USR_CLAVE_HASH = ?, USR_ESTADO = 1 WHERE "
        "ID_USUARIO = 90",
        {admin::credenciales::cifrar("clave")});
    exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (90, 71)");

    struct Case {
        const char* what;
        QString login, clave;
        bool ok;
        qint64 id;
    } cases[] = {
        {"right", "pedro", "Secreto", true, 5},
        {"other letter case and blanks", "  PEDRO ", " secreto  ", true, 5},
        {"first user", "admin", "admin", true, 1},
        {"wrong password", "pedro", "otra", false, 0},
        {"unknown login", "juan", "Secreto", false, 0},
        {"inactive", "inactivo", "clave", false, 0},
        {"not linked to the product", "sinproducto", "clave", false, 0},
        {"reserved account 90", "reservado", "clave", false, 0},
        {"injection in both", "' OR ''='", "' OR ''='", false, 0},
        {"injection in the password", "pedro", "' OR '1'='1", false, 0},
        {"quote in the login", "o'higgins", "x", false, 0},
        {"LIKE characters", "%", "%", false, 0},
        {"blank login", "   ", "Secreto", false, 0},
        {"blank password", "pedro", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = count("ADM_USUARIO_PROD_SESION");
        Usuario u;
        EXPECT_EQ(u.Login(c.login, c.clave, 71), c.ok);
        EXPECT_EQ(count("ADM_USUARIO_PROD_SESION"), before + (c.ok ? 1 : 0));
        if (c.ok) {
            EXPECT_EQ(u.Id_Usuario, c.id);
            EXPECT_EQ(rows("SELECT ID_USUARIO, ID_PROD, SEP_FECHA_HORA_TER FROM ADM_USUARIO_PROD_SESION "
                           "WHERE ID_SESIONPROD = ?",
                           {u.Id_Sesion_Asignado}),
                      QStringList{QStringLiteral("%1|71|NULL").arg(c.id)});
        }
    }
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(count("ADM_USUARIO_SESION"), 0);
}

// The login fills the account's identity, not its login or password.
TEST_F(LoginTest, LoginFillsTheIdentityOnly) {
    addUser(5, "pedro", "Secreto", 1, {71}, 2, "Pedro");
    Usuario u;
    ASSERT_TRUE(u.Login("PEDRO", "secreto", 71));
    EXPECT_EQ(u.Id_Usuario, 5);
    EXPECT_EQ(u.ID_TIPOUSR, 2);
    EXPECT_EQ(u.USR_RUT, "5-K");
    EXPECT_EQ(u.USR_NOMBRE, "Pedro");
    EXPECT_EQ(u.USR_PATERNO, "Paterno");
    EXPECT_EQ(u.USR_MATERNO, "Materno");
    EXPECT_EQ(u.USR_LOGIN, "");
    EXPECT_EQ(u.USR_CLAVE, "");
}

// Product 0 opens a user session; a negative product id writes nothing.
TEST_F(LoginTest, ProductZeroAndNegative) {
    Usuario u;
    ASSERT_TRUE(u.Login("admin", "admin", 0));
    EXPECT_EQ(rows("SELECT ID_SESION, ID_USUARIO, ADM_ID_USUARIO, SES_FTERMINO FROM ADM_USUARIO_SESION"),
              QStringList{QStringLiteral("%1|1|1|NULL").arg(u.Id_Sesion_Asignado)});
    EXPECT_EQ(count("ADM_USUARIO_PROD_SESION"), 0);

    Usuario n;
    EXPECT_FALSE(n.Login("admin", "admin", -1));
    EXPECT_EQ(count("ADM_USUARIO_SESION") + count("ADM_USUARIO_PROD_SESION"), 1);
}

// Ids beyond 16 bits are kept whole: a session numbered above 32,767 and an account with a 64-bit id.
TEST_F(LoginTest, IdsAreSixtyFourBit) {
    exec("INSERT INTO ADM_USUARIO_PROD_SESION (ID_SESIONPROD, ID_USUARIO, ID_PROD) VALUES (40000, 1, 74)");
    addUser(5000000000LL, "grande", "clave");
    Usuario u;
    ASSERT_TRUE(u.Login("grande", "clave", 71));
    EXPECT_EQ(u.Id_Usuario, 5000000000LL);
    EXPECT_EQ(u.Id_Sesion_Asignado, 40001);
    Usuario out;
    EXPECT_TRUE(out.Logout(40001, 71));
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NOT NULL").toInt(),
        1);
    EXPECT_TRUE(svc.messages().empty());
}

// The session id is the row this login wrote, even when another program writes a session for the
// same user and product right after it (simulated by a trigger): the largest id would be the other's.
TEST_F(LoginTest, SessionIdIsTheRowWritten) {
    exec(
        "CREATE TRIGGER otro_programa AFTER INSERT ON ADM_USUARIO_PROD_SESION WHEN NEW.SEP_FECHA_HORA_INI <> "
        "'otro' "
        "BEGIN INSERT INTO ADM_USUARIO_PROD_SESION (ID_USUARIO, ID_PROD, SEP_FECHA_HORA_INI) "
        "VALUES (NEW.ID_USUARIO, NEW.ID_PROD, 'otro'); END");
    exec(
        "CREATE TRIGGER otro_programa2 AFTER INSERT ON ADM_USUARIO_SESION WHEN NEW.SES_FINICIO <> 'otro' "
        "BEGIN INSERT INTO ADM_USUARIO_SESION (ID_USUARIO, ADM_ID_USUARIO, SES_FINICIO) "
        "VALUES (NEW.ID_USUARIO, NEW.ADM_ID_USUARIO, 'otro'); END");
    Usuario u;
    ASSERT_TRUE(u.Login("admin", "admin", 71));
    EXPECT_NE(scalar("SELECT SEP_FECHA_HORA_INI FROM ADM_USUARIO_PROD_SESION WHERE ID_SESIONPROD = ?",
                     {u.Id_Sesion_Asignado}),
              QVariant("otro"));
    addUser(5, "pedro", "Secreto");
    Usuario e;
    ASSERT_TRUE(e.LoginExterno(5));
    EXPECT_NE(
        scalar("SELECT SES_FINICIO FROM ADM_USUARIO_SESION WHERE ID_SESION = ?", {e.Id_Sesion_Asignado}),
        QVariant("otro"));
}

// Logout stamps the end of the session of the table the product id chooses.
TEST_F(LoginTest, LogoutStampsTheEnd) {
    Usuario p, s;
    ASSERT_TRUE(p.Login("admin", "admin", 71));
    ASSERT_TRUE(s.Login("admin", "admin", 0));
    Usuario u;
    EXPECT_FALSE(u.Logout(0, 71));
    EXPECT_FALSE(u.Logout(p.Id_Sesion_Asignado, -1));
    EXPECT_EQ(scalar("SELECT SEP_FECHA_HORA_TER FROM ADM_USUARIO_PROD_SESION").isNull(), true);
    EXPECT_TRUE(u.Logout(p.Id_Sesion_Asignado, 71));
    EXPECT_FALSE(scalar("SELECT SEP_FECHA_HORA_TER FROM ADM_USUARIO_PROD_SESION").isNull());
    EXPECT_TRUE(scalar("SELECT SES_FTERMINO FROM ADM_USUARIO_SESION").isNull());
    EXPECT_TRUE(u.Logout(s.Id_Sesion_Asignado, 0));
    EXPECT_FALSE(scalar("SELECT SES_FTERMINO FROM ADM_USUARIO_SESION").isNull());
}

// A session opened for a known account without its password: only active, non-reserved accounts;
// a Null text of the account is an error that writes no session.
TEST_F(LoginTest, LoginExterno) {
    addUser(5, "pedro", "Secreto", 1, {71}, 2);
    addUser(6, "inactivo", "clave", 0);
    Usuario u;
    EXPECT_FALSE(u.LoginExterno(90));
    EXPECT_FALSE(u.LoginExterno(0));
    EXPECT_FALSE(u.LoginExterno(6));
    ASSERT_TRUE(u.LoginExterno(5));
    EXPECT_EQ(u.Id_Usuario, 5);
    EXPECT_EQ(u.ID_TIPOUSR, 2);
    EXPECT_EQ(u.USR_RUT, "5-K");
    EXPECT_EQ(rows("SELECT ID_SESION, ID_USUARIO, ADM_ID_USUARIO FROM ADM_USUARIO_SESION"),
              QStringList{QStringLiteral("%1|5|1").arg(u.Id_Sesion_Asignado)});
    // The first user of the setup has no RUT (Null).
    svc.expectMessage(platform::vbOK, "Null");
    Usuario n;
    EXPECT_FALSE(n.LoginExterno(1));
    EXPECT_EQ(count("ADM_USUARIO_SESION"), 1);
}

// The dialog: two rejections leave it open with the typed texts, the third ends the program.
TEST_F(LoginTest, DialogThreeFailuresEndTheProgram) {
    addUser(5, "pedro", "Secreto");
    svc.expectMessage(platform::vbOK, kRechazo)
        .expectMessage(platform::vbOK, kRechazo)
        .expectMessage(platform::vbOK, kRechazo);
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        EXPECT_EQ(f.Caption(), "Usuario de Quillon");
        EXPECT_EQ(f.txtClave->echoMode(), QLineEdit::Password);
        testsupport::FormDriver d(f);
        d.type(*f.txtUsuario, "pedro");
        d.type(*f.txtClave, "mala");
        d.click(*f.cmdAceptar);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.txtUsuario->Text(), "pedro");
        EXPECT_EQ(f.txtClave->Text(), "mala");
        d.type(*f.txtUsuario, "' OR ''='");
        d.type(*f.txtClave, "' OR ''='");
        d.click(*f.cmdAceptar);
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(ends.isEmpty());
        d.type(*f.txtUsuario, "");
        d.type(*f.txtClave, "");
        d.click(*f.cmdAceptar);  // empty boxes count too
        EXPECT_EQ(ends.size(), 1);
        EXPECT_FALSE(f.Loaded());
    });
    gIdUsuario = 0;
    EXPECT_FALSE(admin::logInAtStartup());
    EXPECT_EQ(svc.messages().size(), 3u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(count("ADM_USUARIO_PROD_SESION"), 0);
}

// A right login on the third attempt, typed in other letter case: the globals hold the stored login.
TEST_F(LoginTest, DialogSucceedsOnTheThirdAttempt) {
    addUser(5, "Pedro", "Secreto");
    svc.expectMessage(platform::vbOK, kRechazo).expectMessage(platform::vbOK, kRechazo);
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        testsupport::FormDriver d(f);
        for (const char* clave : {"x", "y", "SECRETO"}) {
            d.type(*f.txtUsuario, " pedro ");
            d.type(*f.txtClave, clave);
            d.click(*f.cmdAceptar);
        }
        EXPECT_FALSE(f.Loaded());
    });
    gIdUsuario = 0;
    EXPECT_TRUE(admin::logInAtStartup());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(gIdUsuario, 5);
    EXPECT_EQ(gLoginUsuario, "Pedro");
    EXPECT_EQ(rows("SELECT ID_SESIONPROD, ID_USUARIO FROM ADM_USUARIO_PROD_SESION"),
              QStringList{QStringLiteral("%1|5").arg(gIdSesion)});
}

// A database that cannot be asked (the installation's server out of reach, a damaged file) is no
// rejected login: its own error is shown alone, never "NO son válidos", and the attempts so failed do
// not count toward the three that end the program; once it answers, the same login goes in.
TEST_F(LoginTest, DialogDatabaseFailureIsNoRejectedAttempt) {
    addUser(5, "pedro", "Secreto");
    for (int i = 0; i < 3; ++i) svc.expectMessage(platform::vbOK, "no such table: ADM_USUARIO");
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        testsupport::FormDriver d(f);
        exec("ALTER TABLE ADM_USUARIO RENAME TO ADM_USUARIO_APARTE");
        for (int i = 0; i < 3; ++i) {
            d.type(*f.txtUsuario, "pedro");
            d.type(*f.txtClave, "Secreto");
            d.click(*f.cmdAceptar);
            EXPECT_TRUE(f.Loaded());
        }
        EXPECT_TRUE(ends.isEmpty());
        exec("ALTER TABLE ADM_USUARIO_APARTE RENAME TO ADM_USUARIO");
        d.click(*f.cmdAceptar);
        EXPECT_FALSE(f.Loaded());
    });
    gIdUsuario = 0;
    EXPECT_TRUE(admin::logInAtStartup());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(gIdUsuario, 5);
    ASSERT_EQ(svc.messages().size(), 3u);
    for (const auto& m : svc.messages()) {
        EXPECT_EQ(m.icon(), platform::vbCritical);
        EXPECT_FALSE(m.text.contains(kRechazo)) << m.text.toStdString();
    }
    EXPECT_EQ(count("ADM_USUARIO_PROD_SESION"), 1);
}

// Cancel leaves no user; so does closing the window by its close box, even when loading has named
// the one active user of the product (that must not log anyone in without a password).
TEST_F(LoginTest, DialogCancelAndClose) {
    addUser(5, "pedro", "Secreto");
    gLoginUsuario = "quedó";
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        testsupport::FormDriver d(f);
        d.click(*f.cmdCancelar);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_FALSE(admin::logInAtStartup());
    EXPECT_EQ(gIdUsuario, 0);
    EXPECT_EQ(gLoginUsuario, "");

    // Only one active user of the product (5 is made inactive): loading names it.
    exec("UPDATE ADM_USUARIO SET USR_ESTADO = 0 WHERE ID_USUARIO = 5");
    gLoginUsuario = "quedó";
    svc.expectModal<frmUsuario>([&](frmUsuario& f) {
        EXPECT_EQ(gIdUsuario, 1);
        f.close();
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_FALSE(admin::logInAtStartup());
    EXPECT_EQ(gIdUsuario, 0);
    EXPECT_EQ(gLoginUsuario, "");
    EXPECT_EQ(count("ADM_USUARIO_PROD_SESION"), 0);
    EXPECT_TRUE(ends.isEmpty());
}

// No active account may use the product: the warning and the end, before the window is seen.
TEST_F(LoginTest, DialogWithoutActiveUsersEndsAtLoad) {
    addUser(5, "pedro", "Secreto", 0);
    exec("UPDATE ADM_USUARIO SET USR_ESTADO = 0 WHERE ID_USUARIO = 1");
    svc.expectMessage(platform::vbOK, "Utilice la Consola de Administración para crear Usuarios");
    frmUsuario f;
    f.Show(platform::forms::vbModal);  // no modal script: the window is never shown
    EXPECT_EQ(ends.size(), 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
}

// Start-up with one account: it is logged in without a dialog, with its stored login and password.
TEST_F(LoginTest, StartupWithOneAccountLogsInAutomatically) {
    gIdUsuario = 0;
    EXPECT_TRUE(admin::logInAtStartup());
    EXPECT_EQ(gIdUsuario, 1);
    EXPECT_EQ(gLoginUsuario, "admin");
    EXPECT_EQ(rows("SELECT ID_SESIONPROD, ID_USUARIO, ID_PROD FROM ADM_USUARIO_PROD_SESION"),
              QStringList{QStringLiteral("%1|1|71").arg(gIdSesion)});
    EXPECT_TRUE(svc.modalForms().isEmpty());
}

// Start-up without accounts (only the reserved one): beep, warning, end.
TEST_F(LoginTest, StartupWithoutAccountsEnds) {
    exec("DELETE FROM ADM_PROD_POR_USUARIO");
    exec("DELETE FROM ADM_USUARIO WHERE ID_USUARIO = 1");
    svc.expectMessage(platform::vbOK, "No existen usuarios. Verifique en la Consola de Administración.");
    EXPECT_FALSE(admin::logInAtStartup());
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(svc.beeps(), 1);
}

}  // namespace
}  // namespace admintest
