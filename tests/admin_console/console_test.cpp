// The administration console stand-in: its command line and its window add users and taxpayers that
// the program's own lists then show, and refuse what the RUT rules refuse.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

#include "admin/AdminFixture.h"
#include "admin/Contribuyente.h"
#include "admin/ListContribuyente.h"
#include "admin/ListUsuario.h"
#include "admin/Usuario.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
#include "support/FormDriver.h"

namespace consoletest {
namespace {

using admin::console::VentanaConsola;

class ConsoleTest : public admintest::AdminFixture {
protected:
    // Runs one command line; out and err keep what it printed.
    int run(const QStringList& args) {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(args, o, e);
        o.flush();
        e.flush();
        return rc;
    }
    // The example person of the tests, with extra arguments.
    int addPerson(const QString& rut, const QStringList& extra = {}) {
        return run(
            QStringList{"--add-taxpayer", "--rut",     rut,        "--nombre",    "Juan",   "--paterno",
                        "Pérez",          "--materno", "Soto",     "--direccion", "Moneda", "--numero",
                        "1160",           "--ciudad",  "Santiago", "--region",    "13",     "--comuna",
                        "SANTIAGO",       "--tipo",    "7"} +
            extra);
    }
    qint64 taxpayerCount() {
        return scalar("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589").toLongLong();
    }
    qint64 santiago() {
        return scalar("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_NOMBRE = 'SANTIAGO'").toLongLong();
    }

    QString out, err;
};

QStringList ruts(const ListContribuyente& l) {
    QStringList r;
    for (const Contribuyente& c : l) r << c.NC_RUT;
    return r;
}
QStringList logins(const ListUsuario& l) {
    QStringList r;
    for (const Usuario& u : l) r << u.USR_LOGIN;
    return r;
}

// A user and a taxpayer added on the command line are what the login and the taxpayer dialog read:
// the user may use product 71 and log in; the taxpayer, linked to product 71 in 2022 and assigned to
// the users named (and to the only administrator), carries its commune, region, type and regime of
// the tax year.
TEST_F(ConsoleTest, CommandLineAddsWhatTheProgramsListsShow) {
    ASSERT_EQ(run({"--add-user", "maria", "clave1", "--nombre", "María"}), 0) << err.toStdString();
    ListUsuario usuarios;
    usuarios.UsuarioProd(71);
    EXPECT_EQ(logins(usuarios), (QStringList{"admin", "maria"}));
    Usuario login;
    EXPECT_TRUE(login.Login("maria", "clave1", 71));

    ASSERT_EQ(addPerson("12.345.678-5", {"--regimen", "1", "--user", "maria"}), 0) << err.toStdString();
    for (qint64 usuario : {qint64(1), usuarios.Item(2)->Id_Usuario}) {
        ListContribuyente l;
        l.ContribuyenteProdUsr(71, 2022, usuario);
        EXPECT_EQ(ruts(l), QStringList{"12345678-5"}) << usuario;
    }
    Contribuyente c;
    c.ID_CONTRIB = admin::console::idContribuyentePorRut("12345678-5");
    ASSERT_TRUE(c.TraerXAnio(2022));
    EXPECT_EQ(c.NC_NOMCORTO, "JUAN PÉREZ SOTO");
    EXPECT_EQ(c.NC_CALLE, "Moneda");
    EXPECT_EQ(c.NC_NRO, "1160");
    EXPECT_EQ(c.ID_COMUNA, santiago());
    EXPECT_EQ(c.ID_REGION, 16);  // "13 Metropolitana"
    EXPECT_EQ(c.ID_TIPOCONTRIB, 7);
    EXPECT_EQ(c.ID_TIPOREGIM, 1);
    EXPECT_EQ(c.NC_ESTADO, 1);

    ASSERT_EQ(run({"--list-taxpayers"}), 0);
    EXPECT_EQ(out, QStringLiteral("%1|12.345.678-5|JUAN PÉREZ SOTO|SANTIAGO|tipo 7|régimen 1|admin,maria\n")
                       .arg(c.ID_CONTRIB));
    ASSERT_EQ(run({"--list-users"}), 0);
    EXPECT_TRUE(out.contains("|maria|activo|producto|María\n")) << out.toStdString();
}

// The RUT rules decide: a wrong check digit or a refused character gets their message and writes
// nothing; the accepted forms are stored alike (without dots, a dash before the check digit).
TEST_F(ConsoleTest, RutRulesDecide) {
    for (const char* wrong : {"12345678-4", "12.345.678-4", "12,345,678-5", "0-0", ""}) {
        EXPECT_EQ(addPerson(wrong), 1) << wrong;
        EXPECT_TRUE(err.contains(admin::console::kRutInvalido)) << wrong << ": " << err.toStdString();
    }
    EXPECT_EQ(taxpayerCount(), 0);

    const struct {
        const char* typed;
        const char* stored;
    } accepted[] = {
        {"8.765.432-k", "8765432-K"}, {"123456785", "12345678-5"}, {" 10000004-0 ", "10000004-0"}};
    for (const auto& a : accepted) {
        EXPECT_EQ(admin::console::rutAlmacenado(a.typed), a.stored) << a.typed;
        ASSERT_EQ(addPerson(a.typed), 0) << a.typed << ": " << err.toStdString();
    }
    EXPECT_EQ(taxpayerCount(), 3);
    // The same RUT in another form is the same taxpayer.
    EXPECT_EQ(addPerson("08765432-K"), 1);
    EXPECT_TRUE(err.contains("Ya existe un contribuyente con el RUT 08.765.432-K")) << err.toStdString();
    EXPECT_EQ(taxpayerCount(), 3);
}

// What the command line refuses, with its message and nothing written.
TEST_F(ConsoleTest, CommandLineRefusals) {
    ASSERT_EQ(run({"--add-user", "maria", "x"}), 0);
    const struct {
        QStringList args;
        int rc;
        const char* message;
    } cases[] = {
        {{"--add-user", "MARIA", "y"}, 1, "Ya existe un usuario con el login MARIA"},
        {{"--add-user", "pedro", "  "}, 1, "Ingrese la clave"},
        {{"--add-user", "pedro"}, 2, "uso:"},
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "A", "--comuna", "NINGUNA", "--tipo", "7"},
         1,
         "No existe la comuna NINGUNA"},
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "A", "--region", "5", "--comuna", "SANTIAGO",
          "--tipo", "7"},
         1,
         "La comuna no pertenece a la región"},
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "A", "--comuna", "SANTIAGO", "--tipo", "99"},
         1,
         "No existe el tipo de contribuyente 99"},
        {{"--add-taxpayer", "--rut", "12345678-5", "--comuna", "SANTIAGO", "--tipo", "7"},
         1,
         "Ingrese el nombre"},
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "A", "--comuna", "SANTIAGO", "--tipo", "7",
          "--user", "nadie"},
         1,
         "No existe el usuario nadie"},
        {{"--edit-taxpayer", "--rut", "12345678-5"}, 1, "No existe el contribuyente"},
        {{"--add-taxpayer", "--nombre", "A"}, 2, "Falta el RUT"},
        {{"--frobnicate"}, 2, "Opción desconocida"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message)))
            << c.args.join(' ').toStdString() << ": " << err.toStdString();
    }
    EXPECT_EQ(taxpayerCount(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_USUARIO WHERE ID_USUARIO <> 90").toLongLong(), 2);
}

// Editing keeps one relation row per year and the assignments made before; an account made inactive
// or without the product right can no longer log in to the product; the last active administrator
// stays active.
TEST_F(ConsoleTest, CommandLineEdits) {
    ASSERT_EQ(run({"--add-user", "maria", "x"}), 0);
    ASSERT_EQ(addPerson("12345678-5", {"--user", "maria", "--regimen", "2"}), 0) << err.toStdString();
    ASSERT_EQ(run({"--edit-taxpayer", "--rut", "12.345.678-5", "--comuna", "P AGUIRRE CERDA", "--regimen",
                   "7", "--nomcorto", "Juanito"}),
              0)
        << err.toStdString();
    Contribuyente c;
    c.ID_CONTRIB = admin::console::idContribuyentePorRut("12345678-5");
    ASSERT_TRUE(c.TraerXAnio(2022));
    EXPECT_EQ(c.ID_TIPOREGIM, 7);
    EXPECT_EQ(c.NC_NOMCORTO, "JUANITO");
    EXPECT_EQ(c.NC_NOMBRE, "Juan");
    EXPECT_EQ(c.ID_COMUNA,
              scalar("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_NOMBRE = 'P AGUIRRE CERDA'").toLongLong());
    for (const char* t :
         {"ADM_REG_NCONTRIB", "ADM_COMUNA_CONTRIB", "ADM_REGION_CONTRIB", "ADM_TIPOCONTRIB_NCONTRIB"})
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CONTRIB = ?").arg(t), {c.ID_CONTRIB})
                .toInt(),
            1)
            << t;
    EXPECT_EQ(rows("SELECT ID_USUARIO FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = ? ORDER BY ID_USUARIO",
                   {c.ID_CONTRIB})
                  .size(),
              2);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ?", {c.ID_CONTRIB}).toInt(), 1);

    ASSERT_EQ(run({"--edit-user", "maria", "--no-product"}), 0);
    EXPECT_FALSE(Usuario().Login("maria", "x", 71));
    ASSERT_EQ(run({"--edit-user", "maria", "--product", "--inactive", "--password", "nueva"}), 0);
    EXPECT_FALSE(Usuario().Login("maria", "nueva", 71));
    ASSERT_EQ(run({"--edit-user", "maria", "--active"}), 0);
    EXPECT_TRUE(Usuario().Login("maria", "nueva", 71));

    EXPECT_EQ(run({"--edit-user", "admin", "--inactive"}), 1);
    EXPECT_TRUE(err.contains("al menos un administrador activo")) << err.toStdString();
}

// The window opened on the argument line of the program shows that user and taxpayer.
TEST_F(ConsoleTest, WindowOpensOnTheArgumentLine) {
    ASSERT_EQ(addPerson("8765432-k"), 0);
    const qint64 id = admin::console::idContribuyentePorRut("8765432-K");
    qint64 usuario = -1, contribuyente = -1;
    ASSERT_TRUE(
        admin::console::leerLineaArgumentos(QStringLiteral("1|%1|1").arg(id), usuario, contribuyente));
    EXPECT_EQ(usuario, 1);
    EXPECT_EQ(contribuyente, id);
    EXPECT_FALSE(admin::console::leerLineaArgumentos("abc", usuario, contribuyente));

    VentanaConsola w(usuario, contribuyente);
    EXPECT_EQ(w.tabs->currentIndex(), 1);
    EXPECT_EQ(w.rut->text(), "08.765.432-K");
    EXPECT_EQ(w.paterno->text(), "Pérez");
    EXPECT_EQ(w.comuna->currentText(), "SANTIAGO");
    EXPECT_EQ(w.region->currentText(), "13 Metropolitana");
    EXPECT_EQ(w.tipo->currentText(), "Persona Natural");
    EXPECT_EQ(w.login->text(), "admin");
    EXPECT_EQ(w.listaContribuyentes->count(), 1);
}

// The window, driven as a user would, adds one taxpayer; a wrong check digit first gets the RUT
// rules' message and saves nothing.
TEST_F(ConsoleTest, WindowAddsATaxpayer) {
    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();
    d.type(*w.rut, "11.111.111-2");
    d.type(*w.nombres, "Ana");
    d.type(*w.paterno, "Rojas");
    d.type(*w.calle, "Av. Matta");
    w.region->setCurrentIndex(w.region->findText("13 Metropolitana"));
    testsupport::FormDriver::settle();
    w.comuna->setCurrentIndex(w.comuna->findText("EST CENTRAL"));
    w.tipo->setCurrentIndex(w.tipo->findText("Persona Natural"));
    ASSERT_EQ(w.usuariosAsignados->count(), 1);
    EXPECT_EQ(w.usuariosAsignados->item(0)->checkState(), Qt::Checked);  // the console's user

    svc.expectMessage(platform::vbOK, admin::console::kRutInvalido);
    d.click(*w.botonGuardarContribuyente);
    EXPECT_EQ(taxpayerCount(), 0);

    d.type(*w.rut, "11.111.111-1");
    d.click(*w.botonGuardarContribuyente);
    ASSERT_EQ(taxpayerCount(), 1);
    ListContribuyente l;
    l.ContribuyenteProdUsr(71, 2022, 1);
    ASSERT_EQ(ruts(l), QStringList{"11111111-1"});
    EXPECT_EQ(l.Item(1)->NC_NOMCORTO, "ANA ROJAS");
    EXPECT_EQ(l.Item(1)->ID_TIPOCONTRIB, 7);
    EXPECT_EQ(w.listaContribuyentes->count(), 1);
    EXPECT_EQ(w.contribuyenteSeleccionado(), l.Item(1)->ID_CONTRIB);

    // And one user, from the users tab.
    w.tabs->setCurrentIndex(0);
    d.click(*w.nuevoUsuario);
    d.type(*w.login, "pedro");
    d.type(*w.clave, "secreto");
    d.click(*w.botonGuardarUsuario);
    EXPECT_TRUE(Usuario().Login("pedro", "secreto", 71));
    EXPECT_EQ(w.listaUsuarios->count(), 2);
}

}  // namespace
}  // namespace consoletest
