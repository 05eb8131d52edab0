// The account record's loading, existence checks, saving, deleting, assignments and counts, the user
// lists and the user types.
#include <gtest/gtest.h>

#include <functional>

#include "UsersFixture.h"
#include "admin/Credenciales.h"
#include "admin/ListUsuario.h"
#include "admin/Contribuyente.h"
#include "admin/Rep_Legal.h"
#include "admin/TipoUsuario.h"
#include "admin/Usuario.h"
#include "support/Printers.h"

namespace admintest {
namespace {

class UsersTest : public UsersFixture {};

QStringList userIds(const ListUsuario& l) {
    QStringList out;
    for (const Usuario& u : l) out << QString::number(u.Id_Usuario);
    return out;
}

TEST_F(UsersTest, TraerLoadsTheRow) {
    addUser(5, "pedro", "Secreto", 1, {71}, 2, "Pedro");
    Usuario u;
    EXPECT_FALSE(u.Traer());  // id 0: nothing read
    u.Id_Usuario = 77;
    EXPECT_FALSE(u.Traer());
    u.Id_Usuario = 5;
    ASSERT_TRUE(u.Traer());
    EXPECT_EQ(u.USR_LOGIN, "pedro");
    // The password is never read back: only its hash, which the typed password matches.
    EXPECT_EQ(u.USR_CLAVE, "");
    EXPECT_TRUE(admin::credenciales::verificar("Secreto", u.USR_CLAVE_HASH)) << u.USR_CLAVE_HASH.toStdString();
    EXPECT_EQ(u.USR_NOMBRE, "Pedro");
    EXPECT_EQ(u.ID_TIPOUSR, 2);
    EXPECT_EQ(u.ADM_ID_USUARIO, 1);
    EXPECT_EQ(u.USR_ESTADO, 1);
    EXPECT_EQ(u.USR_FECHA_CREACION, QDateTime(QDate(2022, 1, 15), QTime(10, 0)));
    EXPECT_TRUE(u.USR_FECHA_ULT_MODIF.isNull());
    EXPECT_EQ(u.USR_PREGUNTA, "");  // Null text
    // The reserved account has no creation date: its Null cannot become a date.
    svc.expectMessage(platform::vbOK, "Null");
    Usuario r;
    r.Id_Usuario = 90;
    EXPECT_FALSE(r.Traer());
}

// Existence of a RUT or a login in another account: the value is compared without regard to case
// and bound (a quote is just a character); user id 0 also finds the reserved account.
TEST_F(UsersTest, ExisteAndExisteLogin) {
    addUser(5, "pedro", "x");
    exec("UPDATE ADM_USUARIO SET USR_RUT = '9-9', USR_LOGIN = 'reservado' WHERE ID_USUARIO = 90");
    exec("UPDATE ADM_USUARIO SET USR_RUT = 'o''higgins' WHERE ID_USUARIO = 1");
    struct Case {
        bool login;
        QString value;
        qint64 id;
        bool expected;
    } cases[] = {
        {false, "5-k", 0, true},      {false, "5-K", 5, false},      {false, "5-K", 1, true},
        {false, "9-9", 0, true},      {false, "9-9", 1, false},      {false, "   ", 0, false},
        {false, "", 0, false},        {false, "O'HIGGINS", 5, true}, {false, "' OR ''='", 0, false},
        {false, "%", 0, false},       {true, "PEDRO", 0, true},      {true, "pedro", 5, false},
        {true, "reservado", 0, true}, {true, "reservado", 5, false}, {true, "' OR ''='", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.login ? "login " : "rut ") + c.value.toStdString() + " id " + std::to_string(c.id));
        Usuario u;
        EXPECT_EQ(c.login ? u.ExisteLogin(c.value, c.id) : u.Existe(c.value, c.id), c.expected);
    }
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UsersTest, ExisteOtroAdminAndCounts) {
    addUser(5, "pedro", "x", 1, {71}, 2);
    addUser(6, "ana", "x", 0, {71}, 2);  // an inactive administrator
    Usuario u;
    EXPECT_FALSE(u.ExisteOtroAdmin(0));
    EXPECT_TRUE(u.ExisteOtroAdmin(1));
    EXPECT_EQ(u.TotalUsrADMActivos(), 2);
    exec("UPDATE ADM_USUARIO SET USR_ESTADO = 0 WHERE ID_USUARIO = 5");
    EXPECT_FALSE(u.ExisteOtroAdmin(1));
    EXPECT_TRUE(u.ExisteOtroAdmin(5));
    EXPECT_EQ(u.TotalUsrADMActivos(), 1);
    EXPECT_EQ(u.TotalUsr(), 3);  // inactive ones count; the reserved one does not
    EXPECT_EQ(u.IdUnicoUsuario(), 1);
    exec("DELETE FROM ADM_USUARIO WHERE ID_USUARIO <> 90");
    EXPECT_EQ(u.TotalUsr(), 0);
    EXPECT_EQ(u.IdUnicoUsuario(), 0);
}

// The active users of a product: the count, and the one user's id only when there is exactly one.
TEST_F(UsersTest, TotalUsrActivos) {
    qint64 id = -1;
    Usuario u;
    EXPECT_EQ(u.TotalUsrActivos(0, id), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(u.TotalUsrActivos(71, id), 1);
    EXPECT_EQ(id, 1);
    addUser(5, "pedro", "x");
    EXPECT_EQ(u.TotalUsrActivos(71, id), 2);
    EXPECT_EQ(id, 0);
    // An inactive user and the reserved one linked first to product 74: the one active user is named.
    exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (90, 74)");
    addUser(6, "inactivo", "x", 0, {74});
    addUser(7, "activo", "x", 1, {74});
    EXPECT_EQ(u.TotalUsrActivos(74, id), 1);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(u.TotalUsrActivos(75, id), 0);
    EXPECT_EQ(id, 0);
}

// Insert: the new id is the row written (not the largest id, which another program's insert right
// after it may hold); texts with quotes are stored as typed; the stored row is read back.
TEST_F(UsersTest, GuardarInsertsAndUpdates) {
    exec(
        "CREATE TRIGGER otro_programa AFTER INSERT ON ADM_USUARIO WHEN NEW.USR_LOGIN <> 'otro' "
        "BEGIN INSERT INTO ADM_USUARIO (ID_TIPOUSR, USR_LOGIN, USR_ESTADO) VALUES (1, 'otro', 1); END");
    Usuario u;
    u.ID_TIPOUSR = 1;
    u.ADM_ID_USUARIO = 1;
    u.USR_RUT = "12.345.678-5";
    u.USR_NOMBRE = "Bernardo";
    u.USR_PATERNO = "O'Higgins";
    u.USR_LOGIN = "bernardo";
    u.USR_CLAVE = "' OR ''='";
    u.USR_FECHA_CREACION = QDateTime(QDate(2022, 3, 1), QTime(9, 30, 15));
    u.USR_ESTADO = 1;
    ASSERT_TRUE(u.Guardar());
    EXPECT_GT(u.Id_Usuario, 90);
    EXPECT_EQ(scalar("SELECT USR_LOGIN FROM ADM_USUARIO WHERE ID_USUARIO = ?", {u.Id_Usuario}),
              QVariant("bernardo"));
    EXPECT_EQ(u.USR_PATERNO, "O'Higgins");
    // The password went in as its hash alone, and left the record.
    EXPECT_EQ(u.USR_CLAVE, "");
    EXPECT_TRUE(scalar("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?", {u.Id_Usuario}).isNull());
    EXPECT_TRUE(admin::credenciales::verificar("' OR ''='", u.USR_CLAVE_HASH));
    const QString hash = u.USR_CLAVE_HASH;
    EXPECT_EQ(u.USR_FECHA_CREACION, QDateTime(QDate(2022, 3, 1), QTime(9, 30, 15)));
    EXPECT_TRUE(u.USR_FECHA_ULT_MODIF.isNull());
    exec("DROP TRIGGER otro_programa");

    // Update: everything but the RUT, the administering user and the creation date.
    const qint64 id = u.Id_Usuario;
    u.USR_RUT = "1-9";
    u.ADM_ID_USUARIO = 5;
    u.USR_FECHA_CREACION = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    u.USR_NOMBRE = "Ber";
    u.USR_ESTADO = 0;
    u.USR_CORREO = "b@x.cl";
    u.USR_FECHA_ULT_MODIF = QDateTime(QDate(2022, 4, 2), QTime(8, 0));
    ASSERT_TRUE(u.Guardar());
    EXPECT_EQ(u.Id_Usuario, id);
    EXPECT_EQ(rows("SELECT USR_RUT, ADM_ID_USUARIO, USR_FECHA_CREACION, USR_NOMBRE, USR_ESTADO, USR_CORREO, "
                   "USR_FECHA_ULT_MODIF FROM ADM_USUARIO WHERE ID_USUARIO = ?",
                   {id}),
              QStringList{"12.345.678-5|1|2022-03-01 09:30:15|Ber|0|b@x.cl|2022-04-02 08:00:00"});
    EXPECT_EQ(u.USR_FECHA_ULT_MODIF.toDateTime(), QDateTime(QDate(2022, 4, 2), QTime(8, 0)));
    // No new password: the stored one stays.
    EXPECT_EQ(u.USR_CLAVE_HASH, hash);
    EXPECT_TRUE(svc.messages().empty());
}

// Deleting an account removes it with everything hanging on it; the reserved account and id 0 stay.
TEST_F(UsersTest, Eliminar) {
    addUser(5, "pedro", "x", 1, {71, 74});
    addUser(6, "ana", "x", 1, {71});
    Usuario u;
    ASSERT_TRUE(u.Login("pedro", "x", 71));
    ASSERT_TRUE(u.Login("pedro", "x", 0));
    ASSERT_TRUE(u.ADDContrib(5, 300, 1));
    ASSERT_TRUE(u.ADDContrib(6, 300, 1));
    EXPECT_FALSE(u.Eliminar(90));
    EXPECT_FALSE(u.Eliminar(0));
    EXPECT_EQ(count("ADM_USUARIO"), 4);
    EXPECT_TRUE(u.Eliminar(5));
    for (const char* t : {"ADM_USUARIO_SESION", "ADM_USUARIO_PROD_SESION", "ADM_PROD_POR_USUARIO",
                          "ADM_USUARIO_NCONTRIB", "ADM_USUARIO"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_USUARIO = 5").arg(t)).toInt(), 0)
            << t;
    EXPECT_EQ(rows("SELECT ID_USUARIO FROM ADM_USUARIO ORDER BY ID_USUARIO"), (QStringList{"1", "6", "90"}));
    EXPECT_EQ(count("ADM_USUARIO_NCONTRIB"), 1);
}

// Product and taxpayer links: added once, refused for the reserved account and bad ids, removed.
TEST_F(UsersTest, ProductAndTaxpayerAssignments) {
    addUser(5, "pedro", "x", 1, {});
    Usuario u;
    EXPECT_TRUE(u.ADDProd(5, 74));
    EXPECT_FALSE(u.ADDProd(5, 74));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = 5").toInt(), 1);
    EXPECT_FALSE(u.ADDProd(90, 74));
    EXPECT_FALSE(u.ADDProd(5, 0));
    EXPECT_TRUE(u.DELProd(5, 74));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = 5").toInt(), 0);

    EXPECT_TRUE(u.ADDContrib(5, 40000, 1));
    EXPECT_FALSE(u.ADDContrib(5, 40000, 1));
    EXPECT_FALSE(u.ADDContrib(90, 40000, 1));
    EXPECT_FALSE(u.ADDContrib(5, 0, 1));
    EXPECT_EQ(rows("SELECT ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO FROM ADM_USUARIO_NCONTRIB"),
              QStringList{"5|40000|1"});
    EXPECT_FALSE(u.DELContrib(90, 40000));
    EXPECT_TRUE(u.DELContrib(5, 40000));
    EXPECT_EQ(count("ADM_USUARIO_NCONTRIB"), 0);
    EXPECT_EQ(count("ADM_PROD_POR_USUARIO"), 1);  // the first user's link, untouched
}

// The lists: name order, the reserved account left out, the product and taxpayer filters, guards.
TEST_F(UsersTest, ListUsuarioFills) {
    exec("UPDATE ADM_USUARIO SET USR_NOMBRE = 'Mario' WHERE ID_USUARIO = 1");
    addUser(5, "pedro", "x", 1, {71}, 1, "Ana");
    addUser(6, "zeta", "x", 0, {74}, 1, "Zoe");
    addUser(7, "bea", "x", 1, {71, 74}, 1, "ana");  // same given name in other case: father's surname next
    exec("UPDATE ADM_USUARIO SET USR_PATERNO = 'Alba' WHERE ID_USUARIO = 7");
    exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (90, 71)");
    exec(
        "INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (7, 300, 1), (6, "
        "300, 1), "
        "(90, 300, 1)");

    ListUsuario todos;
    todos.Usuarios();
    EXPECT_EQ(userIds(todos), (QStringList{"7", "5", "1", "6"}));
    ASSERT_NE(todos.Item("6"), nullptr);
    EXPECT_EQ(todos.Item("6")->USR_LOGIN, "zeta");
    EXPECT_EQ(todos.Item("6")->USR_FECHA_CREACION, QDateTime(QDate(2022, 1, 15), QTime(10, 0)));

    ListUsuario prod;
    prod.UsuarioProd(71);
    EXPECT_EQ(userIds(prod), (QStringList{"7", "5", "1"}));
    ListUsuario contrib;
    contrib.UsuarioProdContrib(74, 300);
    EXPECT_EQ(userIds(contrib), (QStringList{"7", "6"}));

    ListUsuario nada;
    nada.UsuarioProd(0);
    nada.UsuarioProdContrib(5, 0);
    nada.UsuarioProdContrib(0, 300);
    EXPECT_EQ(nada.Count(), 0);
    EXPECT_TRUE(svc.messages().empty());

    // A second fill appends and stops at the first duplicate key; each account stays once.
    svc.expectMessage(platform::vbOK, admin::kClaveDuplicada);
    todos.Usuarios();
    EXPECT_EQ(userIds(todos), (QStringList{"7", "5", "1", "6"}));
}

// A Null creation date or state stops the fill with the message; the records before it stay.
TEST_F(UsersTest, ListUsuarioStopsOnNullDate) {
    addUser(5, "pedro", "x", 1, {71}, 1, "Ana");
    addUser(6, "zeta", "x", 1, {71}, 1, "Zoe");
    exec("UPDATE ADM_USUARIO SET USR_FECHA_CREACION = NULL WHERE ID_USUARIO = 6");
    exec("UPDATE ADM_USUARIO SET USR_NOMBRE = 'Mario' WHERE ID_USUARIO = 1");
    svc.expectMessage(platform::vbOK, "No coinciden los tipos");
    ListUsuario l;
    l.Usuarios();
    EXPECT_EQ(userIds(l), (QStringList{"5", "1"}));
    // Only the reserved account: the list stays empty.
    exec("DELETE FROM ADM_USUARIO WHERE ID_USUARIO <> 90");
    ListUsuario vacia;
    vacia.Usuarios();
    EXPECT_EQ(vacia.Count(), 0);
}

TEST_F(UsersTest, TipoUsuarioTraer) {
    TipoUsuario t;
    EXPECT_FALSE(t.Traer());
    t.ID_TIPOUSR = 2;
    ASSERT_TRUE(t.Traer());
    EXPECT_EQ(t.TU_DESCRIPCION, "Administrador");
    t.ID_TIPOUSR = 9;
    EXPECT_FALSE(t.Traer());
}

// Two desks read one record and save it later, one after the other, as the program's dialogs do: what
// each changed is kept, the fields it did not change keep the other desk's values; a field both changed
// is refused to the second, naming the field and the first one's value, and nothing of that save is kept.
TEST_F(UsersTest, TwoDesksSavingOneRecordKeepEachOthersChanges) {
    addUser(5, "pedro", "x");
    struct CasoCuenta {
        const char* nombre;
        std::function<void(Usuario&)> a, b;
        const char* rechazo;  // nullptr: both kept
        const char* queda;    // USR_NOMBRE|USR_PATERNO|USR_CORREO after both
    };
    const CasoCuenta cuentas[] = {
        {"different fields", [](Usuario& u) { u.USR_NOMBRE = "Pedro José"; },
         [](Usuario& u) { u.USR_CORREO = "p@x.cl"; }, nullptr, "Pedro José|Paterno|p@x.cl"},
        {"the same field", [](Usuario& u) { u.USR_PATERNO = "Rojas"; }, [](Usuario& u) { u.USR_PATERNO = "Mora"; },
         "apellido paterno a \"Rojas\"", "Pedro José|Rojas|p@x.cl"},
        {"the same change", [](Usuario& u) { u.USR_CORREO = "q@x.cl"; }, [](Usuario& u) { u.USR_CORREO = "q@x.cl"; },
         nullptr, "Pedro José|Rojas|q@x.cl"},
    };
    for (const CasoCuenta& c : cuentas) {
        SCOPED_TRACE(c.nombre);
        Usuario a, b;
        a.Id_Usuario = b.Id_Usuario = 5;
        ASSERT_TRUE(a.Traer());
        ASSERT_TRUE(b.Traer());
        c.a(a);
        c.b(b);
        ASSERT_TRUE(a.Guardar());
        if (c.rechazo) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.rechazo));
        EXPECT_EQ(b.Guardar(), c.rechazo == nullptr);
        EXPECT_EQ(rows("SELECT USR_NOMBRE, USR_PATERNO, USR_CORREO FROM ADM_USUARIO WHERE ID_USUARIO = 5"),
                  QStringList{QString::fromUtf8(c.queda)});
    }

    addTaxpayer(700, "12345678-5", "PRUEBA");
    struct CasoContribuyente {
        const char* nombre;
        std::function<void(Contribuyente&)> a, b;
        const char* rechazo;
        const char* queda;  // NC_NOMBRE|NC_CALLE|NC_CIUDAD after both
    };
    const CasoContribuyente contribuyentes[] = {
        {"different fields", [](Contribuyente& c) { c.NC_NOMBRE = "Diego"; },
         [](Contribuyente& c) { c.NC_CALLE = "Agustinas"; }, nullptr, "Diego|Agustinas|NULL"},
        {"the same field", [](Contribuyente& c) { c.NC_CIUDAD = "Talca"; }, [](Contribuyente& c) { c.NC_CIUDAD = "Curicó"; },
         "ciudad a \"Talca\"", "Diego|Agustinas|Talca"},
    };
    for (const CasoContribuyente& c : contribuyentes) {
        SCOPED_TRACE(c.nombre);
        Contribuyente a, b;
        a.ID_CONTRIB = b.ID_CONTRIB = 700;
        ASSERT_TRUE(a.Traer());
        ASSERT_TRUE(b.Traer());
        c.a(a);
        c.b(b);
        ASSERT_TRUE(a.GuardarRemplazar());
        if (c.rechazo) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.rechazo));
        EXPECT_EQ(b.GuardarRemplazar(), c.rechazo == nullptr);
        EXPECT_EQ(rows("SELECT NC_NOMBRE, NC_CALLE, NC_CIUDAD FROM ADM_NCONTRIB WHERE ID_CONTRIB = 700"),
                  QStringList{QString::fromUtf8(c.queda)});
    }

    exec("INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
         "VALUES (40, '15432876-9', 'Ana', 'Pérez', 'Soto', 1)");
    struct CasoRepresentante {
        const char* nombre;
        std::function<void(Rep_Legal&)> a, b;
        const char* rechazo;
        const char* queda;  // REP_NOMBRE|REP_PATERNO|REP_MATERNO|REP_ESTADO after both
    };
    const CasoRepresentante representantes[] = {
        {"different fields", [](Rep_Legal& r) { r.REP_Nombre = "Ana María"; },
         [](Rep_Legal& r) { r.REP_Materno = "Lagos"; }, nullptr, "Ana María|Pérez|Lagos|1"},
        {"the same field", [](Rep_Legal& r) { r.REP_Paterno = "Rojas"; }, [](Rep_Legal& r) { r.REP_Paterno = "Mora"; },
         "apellido paterno del representante legal a \"Rojas\"", "Ana María|Rojas|Lagos|1"},
        {"the state and a name", [](Rep_Legal& r) { r.REP_ESTADO = 0; }, [](Rep_Legal& r) { r.REP_Nombre = "Inés"; },
         nullptr, "Inés|Rojas|Lagos|0"},
    };
    for (const CasoRepresentante& c : representantes) {
        SCOPED_TRACE(c.nombre);
        Rep_Legal a, b;
        a.ID_REP = b.ID_REP = 40;
        ASSERT_TRUE(a.Traer());
        ASSERT_TRUE(b.Traer());
        a.ID_CONTRIB = b.ID_CONTRIB = 700;
        c.a(a);
        c.b(b);
        ASSERT_TRUE(a.Guardar());
        if (c.rechazo) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.rechazo));
        EXPECT_EQ(b.Guardar(), c.rechazo == nullptr);
        EXPECT_EQ(b.ID_REP, 40);
        EXPECT_EQ(rows("SELECT REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO FROM ADM_REP_LEGAL WHERE ID_REP = 40"),
                  QStringList{QString::fromUtf8(c.queda)});
    }
    // A record another desk deleted is not written back as if it were there.
    Rep_Legal borrado;
    borrado.ID_REP = 40;
    ASSERT_TRUE(borrado.Traer());
    exec("DELETE FROM ADM_REP_LEGAL WHERE ID_REP = 40");
    borrado.ID_CONTRIB = 700;
    borrado.REP_Nombre = "Otra";
    auto vinculos = [&] {
        return rows("SELECT ID_REP, ID_CONTRIB FROM ADM_REP_CONTRIB ORDER BY ID_REP, ID_CONTRIB") +
               rows("SELECT ID_CONTRIB, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD ORDER BY ID_CONST_CP");
    };
    const QStringList antes = vinculos();
    svc.expectMessage(platform::vbOK, "otro puesto eliminó el registro");
    EXPECT_FALSE(borrado.Guardar());
    EXPECT_EQ(vinculos(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL WHERE ID_REP = 40").toLongLong(), 0);
}

}  // namespace
}  // namespace admintest
