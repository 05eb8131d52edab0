// The administration console stand-in: its command line and its window add users and taxpayers that
// the program's own lists then show, and refuse what the RUT rules refuse.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextStream>
#include <algorithm>

#include "admin/Actividad.h"
#include "admin/AdminFixture.h"
#include "admin/console/ConsolaFixture.h"
#include "admin/CargaDatosContribuyente.h"
#include "admin/Contribuyente.h"
#include "admin/ListContribuyente.h"
#include "admin/ListUsuario.h"
#include "admin/Producto.h"
#include "admin/Qn.h"
#include "admin/Usuario.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "support/TraspasoFixture.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/ServidorPostgres.h"

namespace consoletest {
namespace {

using admin::console::VentanaConsola;

class ConsoleTest : public admintest::ConsolaFixture {
protected:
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
    // The taxpayer of a RUT as the program reads it for the tax year.
    Contribuyente readBack(const QString& rut) {
        Contribuyente c;
        c.ID_CONTRIB = admin::console::idContribuyentePorRut(rut);
        EXPECT_TRUE(c.TraerXAnio(2022));
        return c;
    }
    // An activity of the catalogue; its id.
    qint64 addActivity(const char* codigo, const char* descripcion, int anio = 2022) {
        actividad a;
        a.ACT_CODIGO = QString::fromUtf8(codigo);
        a.ACT_ANIO = anio;
        a.ACT_DESCRIPCION = QString::fromUtf8(descripcion);
        a.ACT_ESTADO = 1;
        EXPECT_TRUE(a.GuardarActividad());
        return ListActividad().ActividadPorCodigo(a.ACT_CODIGO, anio);
    }
    qint64 yearRows(const char* table, const char* yearColumn, const QString& rut) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CONTRIB = ? AND %2 = 2022")
                          .arg(QLatin1String(table), QLatin1String(yearColumn)),
                      {admin::console::idContribuyentePorRut(rut)})
            .toLongLong();
    }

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
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "\u200B", "--paterno", "\uFEFF\u200E",
          "--comuna", "SANTIAGO", "--tipo", "7"},
         1,
         "Ingrese el nombre del contribuyente."},
        // A symbol drawn blank (a musical null notehead), or punctuation alone, names nobody either.
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "\U0001D159", "--paterno", "\u2800",
          "--comuna", "SANTIAGO", "--tipo", "7"},
         1,
         "Ingrese el nombre del contribuyente."},
        {{"--add-taxpayer", "--rut", "12345678-5", "--nombre", "\U0001D159.", "--paterno", "\u3164-",
          "--comuna", "SANTIAGO", "--tipo", "7"},
         1,
         "Ingrese el nombre del contribuyente."},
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

// The short name keeps the 25 characters the program's lists and title show, and the console says
// what it kept: a name joined from long names ends at a whole word, one typed where the width ends;
// the window's field takes no more.
TEST_F(ConsoleTest, ALongShortNameIsCutAndSaid) {
    struct Caso {
        const char* nombre;
        QStringList argumentos;
        const char* guardado;
    };
    const Caso casos[] = {
        {"joined from the names",
         {"--nombre", "Rodrigo Andrés", "--paterno", "Fuentes", "--materno", "Valdés"},
         "RODRIGO ANDRÉS FUENTES"},
        {"typed", {"--nomcorto", "Constructora Los Andes SpA"}, "CONSTRUCTORA LOS ANDES SP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec("DELETE FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589");
        ASSERT_EQ(addPerson("12.345.678-5", c.argumentos), 0) << err.toStdString();
        EXPECT_EQ(readBack("12345678-5").NC_NOMCORTO, QString::fromUtf8(c.guardado));
        EXPECT_TRUE(out.contains(QStringLiteral("El nombre corto admite 25 caracteres: se guardó \"%1\".")
                                     .arg(QString::fromUtf8(c.guardado))))
            << out.toStdString();
    }
    // A name that fits is not mentioned.
    exec("DELETE FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589");
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    EXPECT_FALSE(out.contains("nombre corto")) << out.toStdString();

    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();
    d.type(*w.nombreCorto, "Constructora Los Andes SpA");
    EXPECT_EQ(w.nombreCorto->text(), "Constructora Los Andes Sp");
}

// The taxpayers' list shows its rows whole beside the taxpayer's fields: a RUT with the longest short
// name (25 capitals) needs no scrolling sideways.
TEST_F(ConsoleTest, TheTaxpayersListShowsItsRowsWhole) {
    ASSERT_EQ(addPerson("12.345.678-5", {"--nomcorto", "Constructora Los Andes SpA"}), 0)
        << err.toStdString();
    // An activity of the catalogue's longest kind of description.
    ASSERT_TRUE(
        admin::console::agregarActividad(
            QStringLiteral("479100"),
            QStringLiteral("Otras actividades de venta al por menor no realizadas en comercios, puestos de "
                           "venta o mercados, excepto las de venta por correo o internet"))
            .ok);
    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();
    ASSERT_EQ(w.listaContribuyentes->count(), 1);
    const QListWidgetItem* fila = w.listaContribuyentes->item(0);
    EXPECT_EQ(fila->text(), "12.345.678-5 CONSTRUCTORA LOS ANDES SP");
    EXPECT_LE(w.listaContribuyentes->visualItemRect(fila).right(),
              w.listaContribuyentes->viewport()->width());
    EXPECT_EQ(w.listaContribuyentes->horizontalScrollBar()->maximum(), 0);
    // The window keeps to a screen 1024 wide (its frame counted), however long a choice of its lists
    // (the regime of art. 14 G, an activity's description); an open list shows its items whole.
    EXPECT_LE(w.width(), 1000);
    for (QComboBox* c : {w.regimen, w.actividad, w.region}) {
        int ancho = 0;
        for (int i = 0; i < c->count(); ++i)
            ancho = std::max(ancho, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        c->showPopup();
        testsupport::FormDriver::settle();
        // As far as the screen goes.
        const int pantalla = c->screen()->availableGeometry().width() - 40;
        EXPECT_GE(c->view()->viewport()->width(), std::min(ancho, pantalla));
        c->hidePopup();
    }
    // The activity chosen, cut in its box, reads whole in the box's tooltip.
    w.actividad->setCurrentIndex(w.actividad->findData(w.actividad->itemData(w.actividad->count() - 1)));
    EXPECT_EQ(w.actividad->toolTip(), w.actividad->currentText());
    EXPECT_FALSE(w.actividad->toolTip().isEmpty());
}

// By keys alone: in either list the arrows choose a row and Enter shows it in the fields, as a click
// does.
TEST_F(ConsoleTest, EnterInAListShowsTheRowChosenByTheArrows) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("11.111.111-1"), 0) << err.toStdString();
    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();
    ASSERT_EQ(w.listaContribuyentes->count(), 2);
    d.focus(*w.listaContribuyentes);
    w.listaContribuyentes->setCurrentRow(0);
    EXPECT_EQ(w.rut->text(), "");
    d.key(Qt::Key_Down);
    d.pressEnter();
    const QString segunda = w.listaContribuyentes->item(1)->text();
    EXPECT_TRUE(segunda.startsWith(w.rut->text()))
        << w.rut->text().toStdString() << " / " << segunda.toStdString();
    EXPECT_FALSE(w.rut->text().isEmpty());
    d.key(Qt::Key_Up);
    d.pressEnter();
    EXPECT_TRUE(w.listaContribuyentes->item(0)->text().startsWith(w.rut->text()));
    // The users' list alike.
    w.tabs->setCurrentIndex(0);
    testsupport::FormDriver::settle();
    ASSERT_GE(w.listaUsuarios->count(), 1);
    d.focus(*w.listaUsuarios);
    w.listaUsuarios->setCurrentRow(0);
    d.pressEnter();
    EXPECT_EQ(w.login->text(), w.listaUsuarios->item(0)->text().section(u' ', 0, 0));
}

// Where a rectangle of a widget is cut by the window or by a scrolling area's view around it (empty
// when it shows whole).
QString cortado(const QWidget* w, QRect r) {
    for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
        r.translate(p->pos());
        if (!p->parentWidget()->rect().contains(r))
            return QStringLiteral("%1 %2,%3 %4x%5 outside %6")
                .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(QString::fromLatin1(p->parentWidget()->metaObject()->className()));
    }
    return QString();
}

// On a small screen (a laptop's 1366 x 768, 1024 x 600 below a panel) the window keeps inside it, its
// frame counted, and Tab brings every field of the taxpayer's tab into view, down to "Guardar"; on a
// large one it opens whole, with no scroll bar.
TEST_F(ConsoleTest, TheWindowFitsTheScreenAndTabReachesEveryFieldInView) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const QRect zonas[] = {QRect(0, 0, 1366, 768), QRect(0, 32, 1024, 568), QRect(0, 0, 1920, 1080)};
    for (const QRect& zona : zonas) {
        SCOPED_TRACE(zona.height());
        VentanaConsola w(1, 0);
        w.ajustarAPantalla(zona);
        testsupport::FormDriver d(w);
        w.tabs->setCurrentIndex(1);
        testsupport::FormDriver::settle();
        EXPECT_LE(w.width() + 16, zona.width());
        EXPECT_LE(w.height() + 48, zona.height());
        auto* area = w.tabs->currentWidget()->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        if (zona.height() > 1000) {
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        }
        QStringList fuera;
        d.focus(*w.rut);
        for (int i = 0; i < 40 && d.focused() != w.botonGuardarContribuyente; ++i) {
            QWidget* foco = d.focused();
            ASSERT_NE(foco, nullptr);
            if (const QString q = cortado(foco, foco->rect()); !q.isEmpty()) fuera << q;
            d.pressTab();
            testsupport::FormDriver::settle();
        }
        EXPECT_EQ(d.focused(), w.botonGuardarContribuyente);
        EXPECT_EQ(fuera.join(u' ').toStdString(), "");
    }
}

// On a screen 720 pixels high or less, on either tab and wherever the focus is, the buttons show whole
// and the list's first row too: only the fields scroll (the page scrolling as one cut "Nuevo",
// "Guardar" and "Eliminar" in half until a field beside them took the focus, and then the list's top).
TEST_F(ConsoleTest, OnAShortScreenTheButtonsAndTheListsFirstRowShowWhole) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12.345.678-5");
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console");
    QDir().mkpath(carpeta);
    const QRect zonas[] = {QRect(0, 0, 1024, 720), QRect(0, 32, 1024, 568)};
    for (const QRect& zona : zonas) {
        VentanaConsola w(1, id);
        w.ajustarAPantalla(zona);
        testsupport::FormDriver d(w);
        testsupport::FormDriver::settle();
        const struct {
            int pestana;
            QListWidget* lista;
            std::vector<QWidget*> botones;
            QWidget* primero;
            QWidget* ultimo;
        } casos[] = {{0, w.listaUsuarios, {w.nuevoUsuario, w.botonGuardarUsuario}, w.login, w.derechoProducto},
                     {1,
                      w.listaContribuyentes,
                      {w.nuevoContribuyente, w.botonGuardarContribuyente, w.botonEliminarContribuyente},
                      w.rut,
                      w.maternoRepresentante}};
        for (const auto& c : casos) {
            w.tabs->setCurrentIndex(c.pestana);
            testsupport::FormDriver::settle();
            ASSERT_GE(c.lista->count(), 1);
            // As the tab opens, with its first field, its last one and its list taking the focus.
            for (QWidget* foco : {static_cast<QWidget*>(nullptr), c.primero, c.ultimo,
                                  static_cast<QWidget*>(c.lista)}) {
                SCOPED_TRACE(QStringLiteral("%1 high, tab %2, focus %3")
                                 .arg(zona.height())
                                 .arg(c.pestana)
                                 .arg(foco ? QString::fromLatin1(foco->metaObject()->className())
                                           : QStringLiteral("none"))
                                 .toStdString());
                if (foco) d.focus(*foco);
                testsupport::FormDriver::settle();
                QStringList fuera;
                for (QWidget* b : c.botones)
                    if (const QString q = cortado(b, b->rect()); !q.isEmpty()) fuera << q;
                const QRect fila = c.lista->visualItemRect(c.lista->item(0));
                if (!c.lista->viewport()->rect().contains(fila) || !cortado(c.lista->viewport(), fila).isEmpty())
                    fuera << QStringLiteral("first row %1,%2").arg(fila.x()).arg(fila.y());
                EXPECT_EQ(fuera.join(u'\n').toStdString(), "");
            }
            EXPECT_TRUE(testsupport::grabToPng(
                w, carpeta + QStringLiteral("/short_%1_tab%2.png").arg(zona.height()).arg(c.pestana)));
        }
    }
}

// The fields of a tab's scrolling area that its view shows in part, a row cut at its top or foot:
// "class y+height in view's height".
QStringList camposAMedias(const QScrollArea& area) {
    QStringList out;
    const QRect vista = area.viewport()->rect();
    for (QWidget* campo : area.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!campo->isVisible()) continue;
        const QRect r(campo->mapTo(area.viewport(), QPoint(0, 0)), campo->size());
        if (r.intersects(vista) && !vista.contains(r))
            out << QStringLiteral("%1 %2+%3 in %4")
                       .arg(QString::fromLatin1(campo->metaObject()->className()))
                       .arg(r.y())
                       .arg(r.height())
                       .arg(vista.height());
    }
    return out;
}

// On a screen 720 or 768 pixels high, each tab opens with its rows whole: a row the view has no room
// for is left out whole, not cut at the view's foot; Tab from the list to the last button then brings
// each field whole into view, and no row shows cut at the top or the foot as the fields scroll (the
// taxpayers' tab opened with its last row showing in half).
TEST_F(ConsoleTest, OnAShortScreenTheFieldsShowInWholeRows) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12.345.678-5");
    const QRect zonas[] = {QRect(0, 0, 1280, 720), QRect(0, 0, 1024, 768), QRect(0, 32, 1024, 568)};
    for (const QRect& zona : zonas) {
        VentanaConsola w(1, id);
        w.ajustarAPantalla(zona);
        testsupport::FormDriver d(w);
        const struct {
            int pestana;
            QListWidget* lista;
            QWidget* ultimo;
        } casos[] = {{0, w.listaUsuarios, w.botonGuardarUsuario},
                     {1, w.listaContribuyentes, w.botonEliminarContribuyente}};
        for (const auto& c : casos) {
            SCOPED_TRACE(
                QStringLiteral("%1x%2, tab %3").arg(zona.width()).arg(zona.height()).arg(c.pestana).toStdString());
            w.tabs->setCurrentIndex(c.pestana);
            testsupport::FormDriver::settle();
            auto* area = w.tabs->currentWidget()->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(camposAMedias(*area).join(u'\n').toStdString(), "");
            d.focus(*c.lista);
            QStringList fuera;
            for (int i = 0; i < 40 && d.focused() != c.ultimo; ++i) {
                d.pressTab();
                testsupport::FormDriver::settle();
                QWidget* foco = d.focused();
                ASSERT_NE(foco, nullptr);
                if (const QString q = cortado(foco, foco->rect()); !q.isEmpty()) fuera << q;
                fuera << camposAMedias(*area);
            }
            EXPECT_EQ(d.focused(), c.ultimo);
            EXPECT_EQ(fuera.join(u'\n').toStdString(), "");
        }
    }
}

// Tab from a tab's name goes into its page's first field, and the arrows then walk that list: the
// scrolling area around the page is no stop of its own, where the arrows would scroll the page
// instead, with no field showing the focus.
TEST_F(ConsoleTest, TabFromATabsNameReachesItsList) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    const struct {
        int pestana;
        QListWidget* lista;
    } casos[] = {{0, w.listaUsuarios}, {1, w.listaContribuyentes}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pestana);
        w.tabs->setCurrentIndex(c.pestana);
        testsupport::FormDriver::settle();
        d.focus(*w.tabs->tabBar());
        d.pressTab();
        testsupport::FormDriver::settle();
        EXPECT_EQ(d.focused(), c.lista);
        d.key(Qt::Key_Tab, QString(), Qt::ShiftModifier);
        testsupport::FormDriver::settle();
        EXPECT_EQ(d.focused(), w.tabs->tabBar());
    }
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

// The taxpayer the transfer fixtures register stands where the console's own paths put one: the
// console shows its region and commune, as for one added by its command line above.
TEST_F(ConsoleTest, TheFixturesTaxpayerShowsItsRegionAsOneTheConsoleAdded) {
    testsupport::registrarContribuyente(env);
    VentanaConsola w(1, 1);
    EXPECT_EQ(w.rut->text(), "12.345.678-5");
    EXPECT_EQ(w.region->currentText(), "13 Metropolitana");
    EXPECT_EQ(w.comuna->currentText(), "SANTIAGO");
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
    // "Guardar" says what it stored, read back.
    svc.expectMessage(platform::vbOK, "Contribuyente 11.111.111-1 guardado (id ");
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
    svc.expectMessage(platform::vbOK, "Usuario pedro guardado (id ");
    d.click(*w.botonGuardarUsuario);
    EXPECT_TRUE(Usuario().Login("pedro", "secreto", 71));
    EXPECT_EQ(w.listaUsuarios->count(), 2);
}

// A save changes the saved taxpayer's row of the list, in the place and with the text a fresh reading
// of every taxpayer gives (RUT order, "RUT short name", as the taxpayer list class reads them).
TEST_F(ConsoleTest, ASaveKeepsTheListAsAFreshReading) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("8.765.432-K", {"--nomcorto", "OCHO"}), 0) << err.toStdString();
    // What the window listed before it read the rows itself.
    auto leidas = [] {
        QStringList out;
        ListContribuyente l;
        l.Contribuyentes(QStringLiteral("*"), QString(), QString(), QStringLiteral("NC_RUT"));
        for (const Contribuyente& c : l) {
            QString r = c.NC_RUT;
            r.remove(u'-');
            out << QStringLiteral("%1 %2|%3")
                       .arg(AlternarFormatoRut(r.trimmed()), c.NC_NOMCORTO)
                       .arg(c.ID_CONTRIB);
        }
        return out;
    };
    auto listadas = [](const VentanaConsola& v) {
        QStringList out;
        for (int i = 0; i < v.listaContribuyentes->count(); ++i)
            out << QStringLiteral("%1|%2").arg(v.listaContribuyentes->item(i)->text())
                       .arg(v.listaContribuyentes->item(i)->data(Qt::UserRole).toLongLong());
        return out;
    };
    VentanaConsola w(1, 0);
    EXPECT_EQ(listadas(w), leidas());

    struct Paso {
        const char* que;
        const char* rutEnPantalla;  // "" a new taxpayer
        const char* rut;
        const char* nomCorto;
    } pasos[] = {
        {"a new one between the two", "", "22.222.222-2", ""},
        {"a RUT changed moves the row first", "08.765.432-K", "11.111.111-1", "OCHO"},
        {"a short name changed in place", "12.345.678-5", "12.345.678-5", "DOCE"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        w.mostrarContribuyente(*p.rutEnPantalla ? admin::console::idContribuyentePorRut(p.rutEnPantalla) : 0);
        w.rut->setText(p.rut);
        w.nombreCorto->setText(p.nomCorto);
        if (w.contribuyenteSeleccionado() == 0) {
            w.nombres->setText("Ana");
            w.paterno->setText("Rojas");
            w.region->setCurrentIndex(w.region->findText("13 Metropolitana"));
            w.comuna->setCurrentIndex(w.comuna->findText("SANTIAGO"));
            w.tipo->setCurrentIndex(w.tipo->findText("Persona Natural"));
        }
        svc.expectMessage(platform::vbOK, QStringLiteral("Contribuyente %1 guardado (id ").arg(p.rut));
        ASSERT_TRUE(w.guardarContribuyente());
        EXPECT_EQ(listadas(w), leidas());
        ASSERT_NE(w.listaContribuyentes->currentItem(), nullptr);
        EXPECT_EQ(w.listaContribuyentes->currentItem()->data(Qt::UserRole).toLongLong(),
                  w.contribuyenteSeleccionado());
    }
    EXPECT_EQ(w.listaContribuyentes->count(), 3);
}

// The list reads what it shows: a taxpayer whose other columns hold Null (a row another program wrote) is
// listed, and the window opens without a message.
TEST_F(ConsoleTest, TheListReadsWhatItShows) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    exec("UPDATE ADM_NCONTRIB SET ID_REGION_POSTAL = NULL, ID_COMUNA_POSTAL = NULL, ID_ACTIV = NULL");
    VentanaConsola w(1, 0);
    ASSERT_EQ(w.listaContribuyentes->count(), 1);
    EXPECT_EQ(w.listaContribuyentes->item(0)->text(), "12.345.678-5 JUAN PÉREZ SOTO");
}

// Regime 0 and "no activity" remove the year's row with the console's own statement (the per-year
// upsert writes nothing for 0); the activity comes from the year's catalogue by code. Each row read
// back by the program's own class.
TEST_F(ConsoleTest, RegimeAndActivityOfTheYear) {
    const qint64 software = addActivity("620100", "Actividades de programación informática");
    const qint64 contabilidad = addActivity("692000", "Actividades de contabilidad");
    addActivity("477399", "Venta al por menor de otros productos", 2021);  // another year's catalogue
    ASSERT_EQ(addPerson("12345678-5", {"--regimen", "1", "--actividad", "620100"}), 0) << err.toStdString();
    EXPECT_EQ(readBack("12345678-5").ID_ACTIV, software);

    struct Case {
        QStringList args;
        qint64 regimen, actividad, regimenRows, actividadRows;
    } cases[] = {
        {{"--regimen", "0"}, 0, software, 0, 1},
        {{"--regimen", "7", "--actividad", " 692000 "}, 7, contabilidad, 1, 1},
        {{"--actividad", ""}, 7, 0, 1, 0},
        {{"--regimen", "0", "--actividad", "620100"}, 0, software, 0, 1},
        {{"--nombre", "Juan Carlos"}, 0, software, 0, 1},  // other edits keep both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ASSERT_EQ(run(QStringList{"--edit-taxpayer", "--rut", "12.345.678-5"} + c.args), 0)
            << err.toStdString();
        EXPECT_TRUE(out.contains("guardado")) << out.toStdString();
        const Contribuyente t = readBack("12345678-5");
        EXPECT_EQ(t.ID_TIPOREGIM, c.regimen);
        EXPECT_EQ(t.ID_ACTIV, c.actividad);
        EXPECT_EQ(yearRows("ADM_REG_NCONTRIB", "RN_ANIO", "12345678-5"), c.regimenRows);
        EXPECT_EQ(yearRows("ADM_ACTIVIDAD_CONTRIB", "ANIO", "12345678-5"), c.actividadRows);
    }
    // The regimes of other years are history and stay.
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_CONTRIB, ID_TIPOREGIM, RN_ANIO) VALUES (?, 2, 2021)",
         {admin::console::idContribuyentePorRut("12345678-5")});
    ASSERT_EQ(run({"--edit-taxpayer", "--rut", "12345678-5", "--regimen", "0"}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REG_NCONTRIB WHERE RN_ANIO = 2021").toInt(), 1);

    // A code outside the year's catalogue is refused and changes nothing.
    for (const char* codigo : {"477399", "999999"}) {
        EXPECT_EQ(run({"--edit-taxpayer", "--rut", "12345678-5", "--actividad", codigo}), 1);
        EXPECT_TRUE(err.contains(QStringLiteral("No existe la actividad económica %1").arg(codigo)))
            << err.toStdString();
    }
    EXPECT_EQ(readBack("12345678-5").ID_ACTIV, software);
}

// A save the database did not keep is not reported as done: the console reads back what it wrote.
TEST_F(ConsoleTest, EditsAreReadBackBeforeSuccess) {
    ASSERT_EQ(addPerson("12345678-5", {"--regimen", "1"}), 0);
    ASSERT_EQ(run({"--add-user", "maria", "x"}), 0);
    struct Case {
        const char* what;
        const char* trigger;  // makes the database drop one write silently
        QStringList args;
        const char* inMessage;
    } cases[] = {
        {"regime update dropped",
         "CREATE TRIGGER t BEFORE UPDATE ON ADM_REG_NCONTRIB BEGIN SELECT RAISE(IGNORE); END",
         {"--edit-taxpayer", "--rut", "12345678-5", "--regimen", "2"},
         "régimen"},
        {"regime removal dropped",
         "CREATE TRIGGER t BEFORE DELETE ON ADM_REG_NCONTRIB BEGIN SELECT RAISE(IGNORE); END",
         {"--edit-taxpayer", "--rut", "12345678-5", "--regimen", "0"},
         "régimen"},
        {"street dropped",
         "CREATE TRIGGER t BEFORE UPDATE ON ADM_NCONTRIB BEGIN SELECT RAISE(IGNORE); END",
         {"--edit-taxpayer", "--rut", "12345678-5", "--direccion", "Alameda"},
         "calle"},
        {"account dropped",
         "CREATE TRIGGER t BEFORE UPDATE ON ADM_USUARIO BEGIN SELECT RAISE(IGNORE); END",
         {"--edit-user", "maria", "--inactive"},
         "estado"},
        {"representative's active link dropped",
         "CREATE TRIGGER t BEFORE INSERT ON ADM_REP_CONTRIB_LEGAL BEGIN SELECT RAISE(IGNORE); END",
         {"--set-representative", "--rut", "12345678-5", "--rut-representante", "15.432.876-9", "--nombre",
          "Luis", "--paterno", "Mora"},
         "vínculo activo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(c.trigger);
        EXPECT_EQ(run(c.args), 1);
        EXPECT_FALSE(out.contains("guardado")) << out.toStdString();
        EXPECT_TRUE(err.contains("no quedó guardado como se indicó")) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.inMessage))) << err.toStdString();
        exec("DROP TRIGGER t");
    }
    EXPECT_EQ(readBack("12345678-5").ID_TIPOREGIM, 1);
    EXPECT_EQ(readBack("12345678-5").NC_CALLE, "Moneda");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL").toInt(), 0);
}

// The tax year's mark: the program refuses to start without it, the console sets it (never clears
// it), and the program's start-up upgrade then lets the start go on.
TEST_F(ConsoleTest, PrepareYearSetsTheMarkTheProgramTests) {
    setMark("QN22R001", "NO");
    svc.expectMessage(platform::vbOK, "debe ingresar a QN-Administrador y verificar asignación Tipo Regimen");
    admin::actualizaBDAdmin(2022);
    EXPECT_EQ(gRequiereAdministrador, 1);
    EXPECT_FALSE(admin::console::anioPreparado());

    EXPECT_EQ(run({"--prepare-year", "extra"}), 2);
    EXPECT_EQ(LeeMarcaActualizacion("QN22R001"), "NO");
    ASSERT_EQ(run({"--prepare-year"}), 0) << err.toStdString();
    EXPECT_EQ(out, "Año tributario 2022 preparado.\n");
    EXPECT_EQ(LeeMarcaActualizacion("QN22R001"), "SI");
    gRequiereAdministrador = 0;
    admin::actualizaBDAdmin(2022);
    EXPECT_EQ(gRequiereAdministrador, 0);
    // Again: nothing changes.
    ASSERT_EQ(run({"--prepare-year"}), 0);
    EXPECT_EQ(LeeMarcaActualizacion("QN22R001"), "SI");

    // A configuration folder that cannot be written: a failure, not a success.
    ASSERT_TRUE(QDir(env.root() + "/CONFIG").removeRecursively());
    EXPECT_EQ(run({"--prepare-year"}), 1);
    EXPECT_TRUE(err.contains("No se pudo marcar el año tributario 2022")) << err.toStdString();
}

// The window sets regime 0 and an activity, and marks the year prepared.
TEST_F(ConsoleTest, WindowSetsRegimeActivityAndTheYearMark) {
    const qint64 contabilidad = addActivity("692000", "Actividades de contabilidad");
    addActivity("620100", "Actividades de programación informática");
    ASSERT_EQ(addPerson("8765432-k", {"--regimen", "1"}), 0);
    const qint64 id = admin::console::idContribuyentePorRut("8765432-K");
    setMark("QN22R001", "NO");

    VentanaConsola w(1, id);
    testsupport::FormDriver d(w);
    w.resize(900, 640);
    w.show();
    EXPECT_EQ(w.regimen->currentData().toLongLong(), 1);
    EXPECT_EQ(w.actividad->currentData().toLongLong(), 0);
    ASSERT_EQ(w.actividad->count(), 3);  // none, then the year's catalogue by description
    EXPECT_EQ(w.actividad->itemText(1), "692000 - Actividades de contabilidad");
    EXPECT_TRUE(w.botonPrepararAnio->isEnabled());
    EXPECT_TRUE(w.estadoAnio->text().contains("Tipo Régimen y Actividades"))
        << w.estadoAnio->text().toStdString();

    w.regimen->setCurrentIndex(w.regimen->findData(0));
    w.actividad->setCurrentIndex(w.actividad->findData(contabilidad));
    QDir().mkpath(QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console"));
    EXPECT_TRUE(testsupport::grabToPng(
        w, QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console/taxpayer.png")));
    svc.expectMessage(platform::vbOK, "Contribuyente 08.765.432-K guardado (id ");
    d.click(*w.botonGuardarContribuyente);
    Contribuyente c = readBack("8765432-K");
    EXPECT_EQ(c.ID_TIPOREGIM, 0);
    EXPECT_EQ(c.ID_ACTIV, contabilidad);
    EXPECT_EQ(yearRows("ADM_REG_NCONTRIB", "RN_ANIO", "8765432-K"), 0);
    EXPECT_EQ(w.regimen->currentText(), "0 - Sin régimen");  // shown as read back

    d.click(*w.botonPrepararAnio);
    EXPECT_EQ(LeeMarcaActualizacion("QN22R001"), "SI");
    EXPECT_FALSE(w.botonPrepararAnio->isEnabled());
    EXPECT_EQ(w.estadoAnio->text(), "Año tributario 2022: preparado.");
    EXPECT_TRUE(testsupport::grabToPng(
        w, QStringLiteral(QNF22_BINARY_DIR "/test-output/admin_console/prepared.png")));
}

// What filing needs of the taxpayer: its business line (--giro) and an activity of the year's
// catalogue; --glosa adds a six-digit code the catalogue lacks, once, and refuses anything else.
TEST_F(ConsoleTest, BusinessLineAndActivityForFiling) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    struct Case {
        const char* name;
        QStringList args;
        int rc;
        const char* said;  // in out (rc 0) or err
    };
    const Case cases[] = {
        {"the catalogue command adds a code",
         {"--actividad", "692000", "--glosa", "Actividades de contabilidad"},
         0,
         "Actividad 692000 agregada al catálogo del año tributario 2022"},
        {"a code already there is kept",
         {"--actividad", "692000", "--glosa", "Otra glosa"},
         0,
         "La actividad 692000 ya está en el catálogo del año tributario 2022."},
        {"five digits", {"--actividad", "69200", "--glosa", "Corta"}, 1, "debe tener seis dígitos"},
        {"letters", {"--actividad", "69200A", "--glosa", "Letra"}, 1, "debe tener seis dígitos"},
        {"no description",
         {"--actividad", "711001", "--glosa", " "},
         1,
         "Ingrese la glosa de la actividad 711001."},
        {"no --glosa", {"--actividad", "711001"}, 2, "uso:"},
        {"--glosa without --actividad",
         {"--edit-taxpayer", "--rut", "12.345.678-5", "--glosa", "X"},
         1,
         "--glosa acompaña a --actividad."},
        {"the business line and a new activity on the taxpayer",
         {"--edit-taxpayer", "--rut", "12.345.678-5", "--giro", "Asesorías contables", "--actividad",
          "711001", "--glosa", "Servicios de arquitectura"},
         0,
         "Contribuyente 12.345.678-5 guardado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.rc) << err.toStdString();
        EXPECT_TRUE((c.rc == 0 ? out : err).contains(QString::fromUtf8(c.said)))
            << out.toStdString() << err.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = '692000' AND ACT_ANIO = 2022"),
              1);
    EXPECT_EQ(scalar("SELECT ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = '692000'"),
              "Actividades de contabilidad");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_CODIGO IN ('69200', '69200A')"), 0);
    // What the program reads when it opens the taxpayer.
    Contribuyente leido = readBack("12345678-5");
    EXPECT_EQ(leido.NC_GIRO, "Asesorías contables");
    EXPECT_EQ(leido.ID_ACTIV, ListActividad().ActividadPorCodigo("711001", 2022));
    // An edit that does not name the business line keeps it.
    ASSERT_EQ(run({"--edit-taxpayer", "--rut", "12.345.678-5", "--ciudad", "Providencia"}), 0);
    EXPECT_EQ(readBack("12345678-5").NC_GIRO, "Asesorías contables");
    // A business line with a control character is refused and nothing changes.
    EXPECT_EQ(run({"--edit-taxpayer", "--rut", "12.345.678-5", "--giro", "Asesorías\ncontables"}), 1);
    EXPECT_EQ(readBack("12345678-5").NC_GIRO, "Asesorías contables");
    // The header the filing checks read when the program opens the taxpayer.
    gIdContribuyente = admin::console::idContribuyentePorRut("12345678-5");
    CargaDatosContribuyente();
    EXPECT_EQ(gGiro, "Asesorías contables");
    EXPECT_EQ(gCodActividad, "711001");
    EXPECT_EQ(gEstadoActividad, 1);
}

// The window: every regime of the year by its name, the business line kept and shown again, and
// "Guardar" says what it stored.
TEST_F(ConsoleTest, WindowRegimesBusinessLineAndConfirmation) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12345678-5");
    VentanaConsola w(1, id);
    testsupport::FormDriver d(w);
    ASSERT_EQ(w.regimen->count(), 8);
    for (int i = 0; i < w.regimen->count(); ++i) {
        SCOPED_TRACE(i);
        const QString texto = w.regimen->itemText(i);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("%1 - ").arg(w.regimen->itemData(i).toInt())))
            << texto.toStdString();
        EXPECT_GT(texto.size(), 6) << texto.toStdString();
    }
    w.regimen->setCurrentIndex(w.regimen->findData(4));
    d.type(*w.giro, "Transporte de carga");
    svc.expectMessage(platform::vbOK, "Contribuyente 12.345.678-5 guardado (id ");
    d.click(*w.botonGuardarContribuyente);
    ASSERT_FALSE(svc.messages().empty());
    EXPECT_EQ(svc.messages().back().icon(), platform::vbInformation);
    EXPECT_EQ(readBack("12345678-5").NC_GIRO, "Transporte de carga");
    EXPECT_EQ(readBack("12345678-5").ID_TIPOREGIM, 4);
    w.mostrarContribuyente(0);
    EXPECT_EQ(w.giro->text(), "");
    w.mostrarContribuyente(id);
    EXPECT_EQ(w.giro->text(), "Transporte de carga");
    EXPECT_EQ(w.regimen->currentText(), w.regimen->itemText(w.regimen->findData(4)));
}

// The issuers of certificates as the certificates transfer finds them: the live taxpayers linked to
// the product of code 4 of the tax year.
QStringList certificateIssuers() {
    ListContribuyente l;
    l.ContribuyenteProd(ListProducto().ProductoPorCodigo(4, 2022), 2022, 1);
    return ruts(l);
}

// The command line links an issuer of certificates where the certificates transfer looks: the
// product of code 4 of the tax year, added when the database lacks it, and the issuer's link to it.
// Linking again and unlinking an issuer not linked change nothing; refusals write nothing.
TEST_F(ConsoleTest, CertificatesIssuerLink) {
    ASSERT_EQ(addPerson("76.123.456-0"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("7.654.321-6"), 0) << err.toStdString();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM ADM_PRODUCTO WHERE PROD_CODIGO = 4").toInt(), 0);  // not seeded
    const QString lee = QStringLiteral(": el traspaso desde Certificados lee RUTS/%1/CerA2022.mdb.\n");
    struct Case {
        const char* name;
        QStringList args;
        int rc;
        QString said;  // the whole output (rc 0) or a part of the error
        QStringList issuers;
    };
    const Case cases[] = {
        {"link: the product's row of the year is added",
         {"--link-certificates", "--rut", "76.123.456-0"},
         0,
         "Se agregó el producto QN-Certificados (código 4) del año tributario 2022.\n"
         "El contribuyente 76.123.456-0 emite certificados del año tributario 2022" +
             lee.arg("76123456"),
         {"76123456-0"}},
        {"link again: nothing changes",
         {"--link-certificates", "--rut", "76123456-0"},
         0,
         "El contribuyente 76.123.456-0 ya emitía certificados del año tributario 2022" + lee.arg("76123456"),
         {"76123456-0"}},
        {"a RUT of seven digits: its folder has a leading zero",
         {"--link-certificates", "--rut", "7654321-6"},
         0,
         "El contribuyente 07.654.321-6 emite certificados del año tributario 2022" + lee.arg("07654321"),
         {"76123456-0", "7654321-6"}},
        {"a wrong check digit",
         {"--link-certificates", "--rut", "76.123.456-1"},
         1,
         "El RUT ingresado es inválido.",
         {"76123456-0", "7654321-6"}},
        {"a RUT of nine digits",
         {"--link-certificates", "--rut", "176.123.456-0"},
         1,
         "El RUT ingresado es inválido.",
         {"76123456-0", "7654321-6"}},
        {"a taxpayer the database does not have",
         {"--link-certificates", "--rut", "11.111.111-1"},
         1,
         "No existe el contribuyente 11.111.111-1.",
         {"76123456-0", "7654321-6"}},
        {"no RUT", {"--link-certificates"}, 2, "Falta el RUT (--rut).", {"76123456-0", "7654321-6"}},
        {"another option",
         {"--link-certificates", "--rut", "76123456-0", "--user", "admin"},
         2,
         "uso:",
         {"76123456-0", "7654321-6"}},
        {"unlink",
         {"--unlink-certificates", "--rut", "76.123.456-0"},
         0,
         "El contribuyente 76.123.456-0 ya no emite certificados del año tributario 2022.\n",
         {"7654321-6"}},
        {"unlink again: nothing changes",
         {"--unlink-certificates", "--rut", "76.123.456-0"},
         0,
         "El contribuyente 76.123.456-0 no emitía certificados del año tributario 2022.\n",
         {"7654321-6"}},
        {"unlink a taxpayer the database does not have",
         {"--unlink-certificates", "--rut", "11.111.111-1"},
         1,
         "No existe el contribuyente 11.111.111-1.",
         {"7654321-6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.rc) << err.toStdString();
        if (c.rc == 0)
            EXPECT_EQ(out, c.said);
        else
            EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
        EXPECT_EQ(certificateIssuers(), c.issuers);
    }
    // One product row, one link row per issuer; the link to this program stays.
    EXPECT_EQ(rows("SELECT PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO FROM ADM_PRODUCTO "
                   "WHERE PROD_CODIGO = 4"),
              QStringList{"4|QN-Certificados|1|2022"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_PROD <> 71").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_PROD = 71").toInt(), 2);
    EXPECT_TRUE(admin::console::emiteCertificados(admin::console::idContribuyentePorRut("7654321-6")));
    EXPECT_FALSE(admin::console::emiteCertificados(admin::console::idContribuyentePorRut("76123456-0")));
}

// A database that has the product already (and another year's) gets the link to the tax year's row
// and no new product.
TEST_F(ConsoleTest, CertificatesIssuerLinkUsesTheYearsProduct) {
    ASSERT_EQ(addPerson("76.123.456-0"), 0) << err.toStdString();
    exec(
        "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) VALUES "
        "(80, 4, 'QN-Certificados', 1, 2021), (90, 4, 'QN-Certificados', 1, 2022)");
    ASSERT_EQ(run({"--link-certificates", "--rut", "76.123.456-0"}), 0) << err.toStdString();
    EXPECT_FALSE(out.contains("Se agregó")) << out.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PRODUCTO WHERE PROD_CODIGO = 4").toInt(), 2);
    EXPECT_EQ(rows("SELECT ID_PROD, PPNC_ANIO FROM ADM_PROD_POR_NCONTRIB WHERE ID_PROD <> 71"),
              QStringList{"90|2022"});
    EXPECT_EQ(certificateIssuers(), QStringList{"76123456-0"});
}

// The taxpayer tab's box: "Guardar" links or unlinks the issuer with the taxpayer, and says so; the
// box shows the link read back.
TEST_F(ConsoleTest, WindowMarksAnIssuerOfCertificates) {
    ASSERT_EQ(addPerson("76.123.456-0"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("76123456-0");
    VentanaConsola w(1, id);
    testsupport::FormDriver d(w);
    EXPECT_FALSE(w.emisorCertificados->isChecked());

    d.click(*w.emisorCertificados);
    svc.expectMessage(
        platform::vbOK,
        QStringLiteral("Contribuyente 76.123.456-0 guardado (id %1).\nSe agregó el producto "
                       "QN-Certificados (código 4) del año tributario 2022.\nEl contribuyente "
                       "76.123.456-0 emite certificados del año tributario 2022: el traspaso desde "
                       "Certificados lee RUTS/76123456/CerA2022.mdb.")
            .arg(id));
    d.click(*w.botonGuardarContribuyente);
    EXPECT_EQ(certificateIssuers(), QStringList{"76123456-0"});
    w.mostrarContribuyente(0);
    EXPECT_FALSE(w.emisorCertificados->isChecked());
    w.mostrarContribuyente(id);
    EXPECT_TRUE(w.emisorCertificados->isChecked());

    // Saved again unchanged: the link is not touched and not mentioned.
    svc.expectMessage(platform::vbOK, QStringLiteral("Contribuyente 76.123.456-0 guardado (id %1).").arg(id));
    d.click(*w.botonGuardarContribuyente);
    EXPECT_FALSE(svc.messages().back().text.contains("certificados"))
        << svc.messages().back().text.toStdString();

    d.click(*w.emisorCertificados);
    svc.expectMessage(platform::vbOK, "El contribuyente 76.123.456-0 ya no emite certificados");
    d.click(*w.botonGuardarContribuyente);
    EXPECT_EQ(certificateIssuers(), QStringList{});
    EXPECT_FALSE(w.emisorCertificados->isChecked());
}

// A company is added with its business name alone (no personal names) and files with its legal
// representative: the console sets, changes and removes it through the program's representative
// records, checks its RUT as the filing does and reads it back as the program reads it.
TEST_F(ConsoleTest, LegalRepresentativeOfACompany) {
    ASSERT_EQ(run({"--add-taxpayer", "--rut", "76.123.456-0", "--paterno", "Ferretería Sur SpA",
                   "--direccion", "Moneda", "--region", "13", "--comuna", "SANTIAGO", "--tipo", "4"}),
              0)
        << err.toStdString();
    const qint64 empresa = admin::console::idContribuyentePorRut("76123456-0");
    ASSERT_GT(empresa, 0);
    EXPECT_EQ(readBack("76123456-0").NC_NOMBRE, "");
    EXPECT_EQ(readBack("76123456-0").NC_NOMCORTO, "FERRETERÍA SUR SPA");
    // What the program reads when it opens the company.
    auto leido = [&] {
        admin::console::DatosRepresentante d;
        if (!admin::console::cargarRepresentante(empresa, d)) return QString();
        return QStringList{d.rut, d.nombre, d.paterno, d.materno}.join(u'|');
    };
    auto poner = [](const char* rut, const char* nombre, const char* paterno, const char* materno) {
        QStringList a{"--set-representative", "--rut", "76.123.456-0", "--rut-representante", rut};
        if (nombre) a << "--nombre" << QString::fromUtf8(nombre);
        if (paterno) a << "--paterno" << QString::fromUtf8(paterno);
        if (materno) a << "--materno" << QString::fromUtf8(materno);
        return a;
    };
    const QString ana = "12.345.678-5|Ana María|Rojas|Vidal";
    struct Case {
        const char* name;
        QStringList args;
        int rc;
        const char* said;  // the whole output (rc 0) or a part of the error
        QString representante;
    };
    const Case cases[] = {
        {"none yet: removing changes nothing",
         {"--remove-representative", "--rut", "76.123.456-0"},
         0,
         "El contribuyente 76.123.456-0 no tenía representante legal.\n",
         ""},
        {"a valid representative", poner("12345678-5", "Ana María", "Rojas", "Vidal"), 0,
         "Representante legal de 76.123.456-0: 12.345.678-5 Ana María Rojas Vidal.\n", ana},
        {"a wrong check digit", poner("12.345.678-4", "Luis", "Mora", nullptr), 1,
         "El RUT ingresado es inválido.", ana},
        {"a RUT of 50 millions", poner("50.000.000-7", "Luis", "Mora", nullptr), 1,
         "debe ser menor que 50.000.000 o estar entre 48.000.000 y 49.999.999", ana},
        {"a RUT of 47 millions", poner("47.123.456-7", "Luis", "Mora", nullptr), 1,
         "debe ser menor que 50.000.000", ana},
        {"a newline in a name", poner("15.432.876-9", "Luis\nJosé", "Mora", nullptr), 1,
         "caracteres no válidos", ana},
        {"no paternal surname", poner("15.432.876-9", "Luis", nullptr, nullptr), 1,
         "Ingrese el apellido paterno del representante legal.", ana},
        // A name of invisible marks alone (a zero-width space, a byte-order mark) is no name.
        {"names of invisible marks alone", poner("15.432.876-9", "\u200B", "\uFEFF\u200E", nullptr), 1,
         "Ingrese el nombre del representante legal.", ana},
        {"a paternal surname of invisible marks", poner("15.432.876-9", "Luis", " \u200B\u2060", nullptr), 1,
         "Ingrese el apellido paterno del representante legal.", ana},
        {"a name of a symbol drawn blank", poner("15.432.876-9", "\U0001D159", "Mora", nullptr), 1,
         "Ingrese el nombre del representante legal.", ana},
        {"a paternal surname of a blank symbol and a dot", poner("15.432.876-9", "Luis", "\U0001D159.", nullptr), 1,
         "Ingrese el apellido paterno del representante legal.", ana},
        {"an unknown taxpayer",
         {"--set-representative", "--rut", "11.111.111-1", "--rut-representante", "15.432.876-9", "--nombre",
          "Luis", "--paterno", "Mora"},
         1,
         "No existe el contribuyente 11.111.111-1.",
         ana},
        {"no representative's RUT",
         {"--set-representative", "--rut", "76.123.456-0", "--nombre", "Luis", "--paterno", "Mora"},
         2,
         "Falta el RUT del representante legal",
         ana},
        {"an option of another command",
         poner("15.432.876-9", "Luis", "Mora", nullptr) << "--giro"
                                                        << "X",
         2, "uso:", ana},
        {"the same RUT with other names", poner("12345678-5", "Ana", "Rojas", nullptr), 0,
         "Representante legal de 76.123.456-0: 12.345.678-5 Ana Rojas.\n", "12.345.678-5|Ana|Rojas|"},
        {"a maternal surname of invisible marks is none", poner("12345678-5", "Ana", "Rojas", "\uFEFF"), 0,
         "Representante legal de 76.123.456-0: 12.345.678-5 Ana Rojas.\n", "12.345.678-5|Ana|Rojas|"},
        {"another representative, of 48 millions", poner("48.123.456-5", "Luis", "Mora", "Díaz"), 0,
         "Representante legal de 76.123.456-0: 48.123.456-5 Luis Mora Díaz.\n",
         "48.123.456-5|Luis|Mora|Díaz"},
        {"removed",
         {"--remove-representative", "--rut", "76123456-0"},
         0,
         "El contribuyente 76.123.456-0 ya no tiene representante legal.\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.rc) << err.toStdString();
        if (c.rc == 0)
            EXPECT_EQ(out, QString::fromUtf8(c.said));
        else
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.said))) << err.toStdString();
        EXPECT_EQ(leido(), c.representante);
        // One representative row per representative kept, one link and one constant per product at most.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL").toInt(), c.representante.isEmpty() ? 0 : 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?", {empresa}).toInt(),
                  c.representante.isEmpty() ? 0 : 1);
        EXPECT_EQ(
            rows("SELECT CONST_CP_VALOR, CONST_CP_TIPO FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = "
                 "? AND CONST_CP_NOMBRE = 'REPRESENTANTE' AND ID_PROD = 71",
                 {empresa}),
            c.representante.isEmpty()
                ? QStringList{}
                : QStringList{scalar("SELECT ID_REP FROM ADM_REP_LEGAL").toString() + "|INTEGER"});
        // The active link the identification page reads: one, to the record kept, of the tax year.
        EXPECT_EQ(rows("SELECT ID_REP, ID_CONTRIB, REP_ESTADO, ANIO FROM ADM_REP_CONTRIB_LEGAL"),
                  c.representante.isEmpty()
                      ? QStringList{}
                      : QStringList{scalar("SELECT ID_REP FROM ADM_REP_LEGAL").toString() + u'|' +
                                    QString::number(empresa) + "|1|2022"});
    }
}

// The taxpayer tab's representative fields: "Guardar" stores what they hold, says so, and shows it
// read back; a refused RUT keeps what was typed on screen; emptied fields remove the representative.
TEST_F(ConsoleTest, WindowSetsTheLegalRepresentative) {
    ASSERT_EQ(run({"--add-taxpayer", "--rut", "76.123.456-0", "--paterno", "Ferretería Sur SpA",
                   "--direccion", "Moneda", "--comuna", "SANTIAGO", "--tipo", "4"}),
              0)
        << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("76123456-0");
    VentanaConsola w(1, id);
    testsupport::FormDriver d(w);
    EXPECT_EQ(w.rutRepresentante->text(), "");
    auto representante = [&] {
        admin::console::DatosRepresentante r;
        return admin::console::cargarRepresentante(id, r) ? QStringList{r.rut, r.nombre, r.paterno, r.materno}
                                                          : QStringList{};
    };
    struct Case {
        const char* name;
        const char* rut;
        const char* nombre;
        const char* paterno;
        const char* said;
        QStringList stored;
        const char* onScreen;  // the RUT field afterwards
    };
    const Case cases[] = {
        {"set",
         "12345678-5",
         "Ana",
         "Rojas",
         "Representante legal de 76.123.456-0: 12.345.678-5 Ana Rojas",
         {"12.345.678-5", "Ana", "Rojas", ""},
         "12.345.678-5"},
        {"a RUT of 50 millions",
         "50.000.000-7",
         "Luis",
         "Mora",
         "debe ser menor que 50.000.000",
         {"12.345.678-5", "Ana", "Rojas", ""},
         "50.000.000-7"},
        {"removed", "", "", "", "El contribuyente 76.123.456-0 ya no tiene representante legal.", {}, ""},
        {"set again",
         "12345678-5",
         "Ana",
         "Rojas",
         "Representante legal de 76.123.456-0: 12.345.678-5 Ana Rojas",
         {"12.345.678-5", "Ana", "Rojas", ""},
         "12.345.678-5"},
        // Fields of invisible marks alone are empty ones: with a RUT the name is missing, without
        // one the representative is removed.
        {"names of invisible marks alone",
         "15.432.876-9",
         "\u200B",
         "\uFEFF\u200E",
         "Ingrese el nombre del representante legal.",
         {"12.345.678-5", "Ana", "Rojas", ""},
         "15.432.876-9"},
        {"emptied but for invisible marks",
         "",
         "\u200B",
         "\u2060",
         "El contribuyente 76.123.456-0 ya no tiene representante legal.",
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.rutRepresentante->setText(c.rut);
        w.nombreRepresentante->setText(QString::fromUtf8(c.nombre));
        w.paternoRepresentante->setText(QString::fromUtf8(c.paterno));
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.said));
        d.click(*w.botonGuardarContribuyente);
        ASSERT_FALSE(svc.messages().empty());
        EXPECT_TRUE(svc.messages().back().text.contains(QString::fromUtf8(c.said)))
            << svc.messages().back().text.toStdString();
        EXPECT_EQ(representante(), c.stored);
        EXPECT_EQ(w.rutRepresentante->text(), c.onScreen);
    }
}

// The same person represents two companies: each company keeps a record of its own (the active link
// the pages read holds one taxpayer per record), and removing it from one leaves the other's.
TEST_F(ConsoleTest, ALegalRepresentativeSharedByTwoCompanies) {
    for (const char* rut : {"76.123.456-0", "9.876.543-3"})
        ASSERT_EQ(run({"--add-taxpayer", "--rut", rut, "--paterno", "Empresa", "--direccion", "Moneda",
                       "--comuna", "SANTIAGO", "--tipo", "2"}),
                  0)
            << err.toStdString();
    for (const char* rut : {"76.123.456-0", "9.876.543-3"})
        ASSERT_EQ(run({"--set-representative", "--rut", rut, "--rut-representante", "12.345.678-5",
                       "--nombre", "Ana", "--paterno", "Rojas"}),
                  0)
            << err.toStdString();
    const qint64 a = admin::console::idContribuyentePorRut("76123456-0");
    const qint64 b = admin::console::idContribuyentePorRut("9876543-3");
    EXPECT_EQ(rows("SELECT REP_RUT, REP_NOMBRE, REP_ESTADO FROM ADM_REP_LEGAL"),
              (QStringList{"12345678-5|Ana|1", "12345678-5|Ana|1"}));
    // Each company's link, constant and active link name the same record, one record per company.
    const QString porEmpresa =
        "SELECT RC.ID_CONTRIB FROM ADM_REP_CONTRIB AS RC "
        "INNER JOIN ADM_REP_CONTRIB_LEGAL AS RL ON RL.ID_REP = RC.ID_REP AND RL.ID_CONTRIB = RC.ID_CONTRIB "
        "INNER JOIN ADM_CONSTANTE_CONTRIB_PROD AS K ON K.ID_CONTRIB = RC.ID_CONTRIB AND K.ID_PROD = 71 "
        "AND K.CONST_CP_NOMBRE = 'REPRESENTANTE' AND K.CONST_CP_VALOR = CAST(RC.ID_REP AS TEXT) "
        "ORDER BY RC.ID_CONTRIB";
    EXPECT_EQ(rows(porEmpresa),
              (QStringList{QString::number(std::min(a, b)), QString::number(std::max(a, b))}));
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ID_REP) FROM ADM_REP_CONTRIB").toInt(), 2);
    ASSERT_EQ(run({"--remove-representative", "--rut", "76.123.456-0"}), 0) << err.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL").toInt(), 1);
    EXPECT_EQ(rows(porEmpresa), QStringList{QString::number(b)});
    admin::console::DatosRepresentante d;
    EXPECT_TRUE(admin::console::cargarRepresentante(b, d));
    EXPECT_EQ(d.rut, "12.345.678-5");
    ASSERT_EQ(run({"--remove-representative", "--rut", "9.876.543-3"}), 0) << err.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_CONTRIB_LEGAL").toInt(), 0);
}

// The regimes by the names the pages give them, in the window and in --help; the taxpayer types
// listed by --list-types.
TEST_F(ConsoleTest, RegimeNamesAndTaxpayerTypes) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    VentanaConsola w(1, admin::console::idContribuyentePorRut("12345678-5"));
    ASSERT_EQ(run({"--help"}), 0);
    const struct {
        int codigo;
        const char* parte;  // in its name
        const char* ajeno;  // not in it
    } cases[] = {
        {1, "art. 14 A", "Pro Pyme"},
        {2, "Pro Pyme (art. 14 D N° 3)", "14 G"},
        {3, "art. 14 D N° 8", "Pro Pyme"},
        {7, "art. 14 G", "Pro Pyme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo);
        const QString nombre = w.regimen->itemText(w.regimen->findData(c.codigo));
        EXPECT_TRUE(nombre.startsWith(QStringLiteral("%1 - ").arg(c.codigo))) << nombre.toStdString();
        EXPECT_TRUE(nombre.contains(QString::fromUtf8(c.parte))) << nombre.toStdString();
        EXPECT_FALSE(nombre.contains(QString::fromUtf8(c.ajeno))) << nombre.toStdString();
        EXPECT_TRUE(out.contains("  " + nombre + "\n")) << out.toStdString();
    }
    ASSERT_EQ(run({"--list-types"}), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("1|Sociedad Anónima\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\n7|Persona Natural\n")) << out.toStdString();
    EXPECT_EQ(out.count(u'\n'), 10);
    EXPECT_EQ(run({"--list-types", "x"}), 2);
}

// An inactive taxpayer exists: linking it as an issuer says it is inactive, not that it is missing;
// a removed one is not found.
TEST_F(ConsoleTest, AnInactiveIssuerIsSaidToBeInactive) {
    ASSERT_EQ(addPerson("76.123.456-0"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("7.654.321-6"), 0) << err.toStdString();
    exec("UPDATE ADM_NCONTRIB SET NC_ESTADO = 0 WHERE NC_RUT = '76123456-0'");
    exec("UPDATE ADM_NCONTRIB SET NC_ESTADO = 2 WHERE NC_RUT = '7654321-6'");
    const struct {
        const char* rut;
        const char* said;
    } cases[] = {
        {"76.123.456-0", "El contribuyente 76.123.456-0 está inactivo: actívelo antes de vincularlo"},
        {"7.654.321-6", "No existe el contribuyente 07.654.321-6."},
        {"11.111.111-1", "No existe el contribuyente 11.111.111-1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rut);
        EXPECT_EQ(run({"--link-certificates", "--rut", c.rut}), 1);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.said))) << err.toStdString();
    }
    EXPECT_EQ(certificateIssuers(), QStringList{});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_PROD <> 71").toInt(), 0);
}

// A company's filing file: its header as the program reads it when it opens the company (business
// name, activity, business line and representative from the administration database). Without a
// representative the checks stop; once the console sets one, they pass.
// "Eliminar" asks first, naming the taxpayer as listed: "No" changes nothing; "Sí" marks it deleted (its
// rows stay stored), takes its row out of the console's list and out of the taxpayer dialog's lists, and
// leaves the fields empty for a new one.
TEST_F(ConsoleTest, WindowDeletesATaxpayerAfterAskingFirst) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("8.765.432-K", {"--nomcorto", "OCHO"}), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12.345.678-5");
    auto estado = [&] {
        return scalar("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toInt();
    };
    VentanaConsola w(1, id);
    testsupport::FormDriver d(w);
    ASSERT_EQ(w.listaContribuyentes->count(), 2);
    // Edited on screen, still asked about as stored.
    w.nombreCorto->setText("OTRO");

    svc.expectMessage(platform::vbNo, "¿Eliminar el contribuyente 12.345.678-5 JUAN PÉREZ SOTO?");
    d.click(*w.botonEliminarContribuyente);
    EXPECT_EQ(estado(), 1);
    EXPECT_EQ(w.listaContribuyentes->count(), 2);
    EXPECT_EQ(w.contribuyenteSeleccionado(), id);

    svc.expectMessage(platform::vbYes, "¿Eliminar el contribuyente 12.345.678-5 JUAN PÉREZ SOTO?");
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Contribuyente 12.345.678-5 eliminado (id %1).").arg(id));
    d.click(*w.botonEliminarContribuyente);
    EXPECT_EQ(estado(), 2);
    EXPECT_EQ(scalar("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toString(),
              "JUAN PÉREZ SOTO");
    ASSERT_EQ(w.listaContribuyentes->count(), 1);
    EXPECT_EQ(w.listaContribuyentes->item(0)->text(), "08.765.432-K OCHO");
    EXPECT_EQ(w.contribuyenteSeleccionado(), 0);
    EXPECT_TRUE(w.rut->text().isEmpty());
    EXPECT_FALSE(w.botonEliminarContribuyente->isEnabled());
    ListContribuyente l;
    l.ContribuyenteProdUsr(71, 2022, 1);
    EXPECT_EQ(ruts(l), QStringList{"8765432-K"});
    ListContribuyente todos;
    todos.Contribuyentes(QStringLiteral("*"), QString(), QString(), QStringLiteral("NC_RUT"));
    EXPECT_EQ(ruts(todos), QStringList{"8765432-K"});
    EXPECT_EQ(admin::console::idContribuyentePorRut("12.345.678-5"), 0);
    // The RUT is free again for a new taxpayer.
    EXPECT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
}

// By keys alone: Enter on a button reached by Tab presses it; "No", the default, leaves the focus on
// "Eliminar"; after "Sí" the focus is on the list (the next one to delete is chosen there by the arrows)
// and, once the list is empty, on the RUT of a new one, never on the tabs' bar; so after "Marcar año
// preparado", which is disabled once pressed.
TEST_F(ConsoleTest, ButtonsTakeEnterAndAfterADeleteTheFocusStaysInTheTab) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    ASSERT_EQ(addPerson("8.765.432-K", {"--nomcorto", "OCHO"}), 0) << err.toStdString();
    setMark("QN22R001", "NO");
    VentanaConsola w(1, admin::console::idContribuyentePorRut("12.345.678-5"));
    testsupport::FormDriver d(w);
    ASSERT_EQ(w.tabs->currentIndex(), 1);

    d.focus(*w.botonEliminarContribuyente);
    svc.expectMessage(platform::vbNo, "¿Eliminar el contribuyente 12.345.678-5 JUAN PÉREZ SOTO?");
    d.pressEnter();
    EXPECT_EQ(w.listaContribuyentes->count(), 2);
    EXPECT_EQ(d.focused(), w.botonEliminarContribuyente);

    svc.expectMessage(platform::vbYes, "¿Eliminar el contribuyente 12.345.678-5");
    svc.expectMessage(platform::vbOK, "Contribuyente 12.345.678-5 eliminado");
    d.pressEnter();
    ASSERT_EQ(w.listaContribuyentes->count(), 1);
    EXPECT_EQ(d.focused(), w.listaContribuyentes);

    d.key(Qt::Key_Down);
    d.pressEnter();
    ASSERT_EQ(w.rut->text(), "08.765.432-K");
    d.focus(*w.botonEliminarContribuyente);
    svc.expectMessage(platform::vbYes, "¿Eliminar el contribuyente 08.765.432-K OCHO?");
    svc.expectMessage(platform::vbOK, "Contribuyente 08.765.432-K eliminado");
    d.pressEnter();
    EXPECT_EQ(w.listaContribuyentes->count(), 0);
    EXPECT_EQ(d.focused(), w.rut);

    d.focus(*w.botonPrepararAnio);
    d.pressEnter();
    EXPECT_EQ(LeeMarcaActualizacion("QN22R001"), "SI");
    EXPECT_EQ(d.focused(), w.listaContribuyentes);
}

// By keys alone, "Nuevo" leaves the focus in the new record's first field, so what is typed next is its
// login or RUT (on the button it was dropped); a save refused for a field gives the focus to that field,
// its text selected, so the correction replaces it.
TEST_F(ConsoleTest, NewAndARefusedSaveLeaveTheFocusWhereTheTypingGoes) {
    VentanaConsola w(1, 0);
    testsupport::FormDriver d(w);
    w.tabs->setCurrentIndex(1);
    testsupport::FormDriver::settle();

    d.focus(*w.nuevoContribuyente);
    d.pressEnter();
    ASSERT_EQ(d.focused(), w.rut);
    d.typeText("11.111.111-2");
    EXPECT_EQ(w.rut->text(), "11.111.111-2");
    d.type(*w.nombres, "Ana");
    d.type(*w.paterno, "Rojas");

    struct Caso {
        const char* mensaje;
        QWidget* campo;
    };
    const Caso casos[] = {
        {"El RUT ingresado es inválido.", w.rut},
        {"Seleccione la región del contribuyente.", w.region},
        {"Seleccione la comuna del contribuyente.", w.comuna},
        {"Seleccione el tipo de contribuyente.", w.tipo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        d.focus(*w.botonGuardarContribuyente);
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        d.pressEnter();
        EXPECT_EQ(d.focused(), c.campo);
        if (c.campo == w.rut) {
            EXPECT_EQ(w.rut->selectedText(), "11.111.111-2");
            d.typeText("11.111.111-1");
            EXPECT_EQ(w.rut->text(), "11.111.111-1");
        } else if (c.campo == w.region) {
            w.region->setCurrentIndex(w.region->findText("13 Metropolitana"));
        } else if (c.campo == w.comuna) {
            w.comuna->setCurrentIndex(w.comuna->findText("SANTIAGO"));
        } else {
            w.tipo->setCurrentIndex(w.tipo->findText("Persona Natural"));
        }
    }
    EXPECT_EQ(taxpayerCount(), 0);

    w.tabs->setCurrentIndex(0);
    testsupport::FormDriver::settle();
    d.focus(*w.nuevoUsuario);
    d.pressEnter();
    ASSERT_EQ(d.focused(), w.login);
    d.typeText("pedro");
    EXPECT_EQ(w.login->text(), "pedro");
    d.focus(*w.botonGuardarUsuario);
    svc.expectMessage(platform::vbOK, "Ingrese la clave del usuario.");
    d.pressEnter();
    EXPECT_EQ(d.focused(), w.clave);
}

TEST_F(ConsoleTest, CommandLineDeletes) {
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12.345.678-5");
    const struct {
        QStringList args;
        int rc;
        const char* dice;  // in out on success, in err otherwise
    } casos[] = {
        {{"--delete-taxpayer"}, 2, "Falta el RUT (--rut)."},
        {{"--delete-taxpayer", "--rut", "12.345.678-5", "--nombre", "Juan"}, 2, "uso: "},
        {{"--delete-taxpayer", "--rut", "12.345.678-4"}, 1, "El RUT ingresado es inválido."},
        {{"--delete-taxpayer", "--rut", "11.111.111-1"}, 1, "No existe el contribuyente 11.111.111-1."},
        {{"--delete-taxpayer", "--rut", "12345678-5"}, 0, "Contribuyente 12.345.678-5 eliminado (id "},
        {{"--delete-taxpayer", "--rut", "12345678-5"}, 1, "No existe el contribuyente 12345678-5."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args), c.rc) << err.toStdString();
        EXPECT_TRUE((c.rc == 0 ? out : err).contains(QString::fromUtf8(c.dice)))
            << out.toStdString() << err.toStdString();
    }
    EXPECT_EQ(scalar("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toInt(), 2);
    ASSERT_EQ(run({"--list-taxpayers"}), 0);
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
}

// Where desks share the installation's server, a taxpayer another desk has open is not deleted: the
// window and the command line say who has it; once that desk lets it go, the delete goes through.
TEST_F(ConsoleTest, ATaxpayerOpenAtAnotherDeskIsNotDeleted) {
    QNF22_REQUIERE_SERVIDOR();
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    const qint64 id = admin::console::idContribuyentePorRut("12.345.678-5");
    // An installation on files gets its returns' databases on the server (the administration database
    // stays the fixture's file); one on the server already is used as it is.
    const bool enArchivos = !platform::db::enServidor();
    if (enArchivos)
        platform::db::usarServidor(QStringLiteral("/srv/qnf"), testsupport::servidorCompartido().conninfo());
    struct Archivos {
        bool volver;
        ~Archivos() {
            if (volver) platform::db::usarArchivos();
        }
    } alTerminar{enArchivos};
    const QString raiz = platform::db::raizServidor();
    platform::db::ReservaContribuyente otroPuesto;
    ASSERT_EQ(otroPuesto.tomar(raiz + "\\RUTS\\12345678\\FORM2222\\FORM2222.mdb", "ana"),
              platform::db::ReservaContribuyente::Resultado::Tomada)
        << otroPuesto.error().toStdString();

    VentanaConsola w(1, id);
    svc.expectMessage(platform::vbYes, "¿Eliminar el contribuyente 12.345.678-5");
    svc.expectMessage(
        platform::vbOK,
        "El contribuyente 12.345.678-5 está abierto por el usuario ana en otro puesto: no se puede "
        "eliminar.");
    EXPECT_FALSE(w.eliminarContribuyente());
    EXPECT_EQ(w.listaContribuyentes->count(), 1);
    EXPECT_EQ(w.contribuyenteSeleccionado(), id);
    EXPECT_EQ(run({"--delete-taxpayer", "--rut", "12.345.678-5"}), 1);
    EXPECT_TRUE(err.contains("abierto por el usuario ana")) << err.toStdString();
    EXPECT_EQ(scalar("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toInt(), 1);

    otroPuesto.soltar();
    EXPECT_EQ(run({"--delete-taxpayer", "--rut", "12.345.678-5"}), 0) << err.toStdString();
    EXPECT_EQ(scalar("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toInt(), 2);
}

// On the installation's server the administration's operations share one connection kept between them (a
// connection opened there is a server process): what one operation leaves undone is not the next one's, and a
// transaction of the data classes keeps a connection of its own.
TEST_F(ConsoleTest, TheOperationsShareOneServerConnectionAndLeaveNothingToTheNext) {
    if (!platform::db::enServidor()) GTEST_SKIP() << "on files each operation opens the file";
    const auto proceso = [] {
        admin::Operacion op;
        return op.query(QStringLiteral("SELECT pg_backend_pid()")).field(0).toLongLong();
    };
    const qint64 primero = proceso();
    ASSERT_GT(primero, 0);
    EXPECT_EQ(proceso(), primero);
    ASSERT_EQ(addPerson("12.345.678-5"), 0) << err.toStdString();
    EXPECT_EQ(proceso(), primero);

    // A transaction begun on an operation's connection and left open is rolled back before the next
    // operation, as the close of a connection of its own would.
    {
        admin::Operacion op;
        ASSERT_TRUE(op.connection().beginTrans());
        op.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMCORTO = 'A MEDIAS' WHERE ID_CONTRIB <> 2589"));
    }
    {
        admin::Operacion op;
        EXPECT_FALSE(op.connection().inTransaction());
        EXPECT_EQ(op.query(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_NOMCORTO = 'A MEDIAS'"))
                      .field(0)
                      .toLongLong(),
                  0);
    }

    // Inside a transaction of the data classes the operations run on its connection, not the shared one.
    admin::Transaccion t;
    ASSERT_TRUE(t.ok());
    EXPECT_NE(proceso(), primero);
    t.deshacer();
    EXPECT_EQ(proceso(), primero);
}

TEST(ConsoleFiling, ACompanyFilesWithTheRepresentativeTheConsoleSets) {
    testsupport::F22Fixture f;
    f.loadFreshParameters();
    f.services.answerAllMessages(platform::vbOK);
    auto run = [](const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(args, o, e);
        e.flush();
        EXPECT_EQ(rc, 0) << args.join(' ').toStdString() << ": " << err.toStdString();
    };
    run({"--add-taxpayer",
         "--rut",
         "76.123.456-0",
         "--paterno",
         "Ferretería Sur SpA",
         "--direccion",
         "Moneda",
         "--numero",
         "1160",
         "--region",
         "13",
         "--comuna",
         "SANTIAGO",
         "--tipo",
         "4",
         "--regimen",
         "1",
         "--actividad",
         "466301",
         "--glosa",
         "Venta al por mayor de artículos de ferretería",
         "--giro",
         "Ferretería",
         "--user",
         "admin"});
    gIdContribuyente = admin::console::idContribuyentePorRut("76123456-0");
    gIdProducto = admin::console::idProducto();
    gRutCarpeta = QStringLiteral("76123456");
    gTributaComoPersona = TributaComoPersona(gRutCarpeta);
    ASSERT_EQ(gTributaComoPersona, 0);

    EXPECT_FALSE(ValidaAntesDeGenerar());
    ASSERT_FALSE(f.services.messages().empty());
    EXPECT_EQ(f.services.messages().back().text,
              "ERROR : Falta ingresar información del contribuyente en el reverso del Formulario 22 (Nombre "
              "del Representante Legal).");

    run({"--set-representative", "--rut", "76.123.456-0", "--rut-representante", "12.345.678-5", "--nombre",
         "Ana María", "--paterno", "Rojas", "--materno", "Vidal"});
    f.services.clearRecord();
    EXPECT_TRUE(ValidaAntesDeGenerar());
    for (const auto& m : f.services.messages()) ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(gRutRepresentante, "12.345.678-5");
    EXPECT_EQ(gNombreRepresentante, "Ana María");
    EXPECT_EQ(gPaternoRepresentante, "Rojas");
    EXPECT_EQ(gMaternoRepresentante, "Vidal");
}

}  // namespace
}  // namespace consoletest
