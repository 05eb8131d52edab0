/*
 * Tests the help topics from the database up to the window. ListaTema fills a list of topics by
 * key or by title text, within one product and year, and Tema reads a single topic and builds its
 * link. The window is reached through the installed help handler or AyudaLineaActual: the line in
 * gLineaAyuda plus "L" becomes gClaveAyuda, the key whose topics are listed, and choosing a topic
 * opens its document. The fixture must have built Help.mdb before any of the lists are read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/WorksheetLook.h"
#include "platform/db/Db.h"
#include "platform/forms/Mdi.h"
#include "shell/FrmHelp.h"
#include "shell/ListaTema.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ScriptedServices;
using testsupport::TestEnv;

// A help database made from the shipped script, with a few topics.
struct AyudaTest : ::testing::Test {
    TestEnv env;
    ScriptedServices svc;
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(env.root() + "/PAR"));
        QFile script(QStringLiteral(QNF22_SOURCE_DIR "/install/PAR/Help.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(platform::db::createDatabase(env.root() + "/PAR/Help.mdb",
                                                 {QString::fromUtf8(script.readAll())}, &error))
            << error.toStdString();
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(env.root() + "/PAR/Help.mdb"));
        // Each row serves a check: id 2 appears twice to test duplicates, id 3 belongs to another
        // year and id 6 to another product. Id 1 has an anchor-like mark, id 2 a blank one, and id
        // 5 has an apostrophe in its title.
        const QVariantList filas[] = {
            {1, "l12.htm", "ret", "Retiros de la línea 12", "12L", "VRD", "2022"},
            {2, "l12b.htm", "  ", "Línea 12: gastos", "12L", "VRD", "2022"},
            {2, "otra.htm", "", "Duplicado del tema 2", "12L", "VRD", "2022"},
            {3, "l12v.htm", "", "Línea 12 de otro año", "12L", "VRD", "2021"},
            {4, "l7.htm", "a1", "Honorarios del trabajador", "7L", "VRD", "2022"},
            {5, "l7x.htm", "", "Socio's guía de retiros", "7L", "VRD", "2022"},
            {6, "l8.htm", "", "Línea 8", "8L", "QNC", "2022"},
        };
        // execute returns the number of rows affected, so anything but 1 means the topic was not
        // stored.
        for (const auto& f : filas)
            ASSERT_EQ(
                cn.execute(
                    "INSERT INTO help (ID, URL, MARCA, \"DESC\", \"Key\", PROD, ANIO) VALUES (?,?,?,?,?,?,?)",
                    f),
                1);
    }
    static ListaTema lista(const QString& key = QString()) {
        ListaTema l;
        l.Producto = "VRD";
        l.Anio = "2022";
        l.Key = key;
        return l;
    }
    // Keeps the order of the list, so the tests check the order of the topics as well as their
    // titles.
    static QStringList titulos(const ListaTema& l) {
        QStringList t;
        for (const auto& tema : l.temas()) t << tema->Titulo;
        return t;
    }
};

// The root ends in one backslash, and joining it to "\PAR" or "\HELP" would double it. The
// expected texts have a single one, written "\\" in the source.
TEST_F(AyudaTest, LocationsCollapseDoubledBackslashes) {
    env.setEnv("QNF22_ROOT", "/datos/qnf22\\");
    EXPECT_EQ(
        ConexionBaseAyuda(),
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/qnf22\\PAR\\Help.mdb;Jet OLEDB:Database ;");
    EXPECT_EQ(CarpetaAyuda(), "/datos/qnf22\\HELP\\");
}

TEST_F(AyudaTest, TopicsByKeyForTheProductAndYear) {
    ListaTema l = lista("12L");
    l.TraerKey();
    EXPECT_EQ(titulos(l),
              (QStringList{"Retiros de la línea 12", "Línea 12: gastos"}));  // id 2 once, the first row
    // An unknown key empties the list; the two topics from the previous read must not remain.
    l.Key = "99L";
    l.TraerKey();
    EXPECT_EQ(l.Count(), 0);
    l.Key = "8L";  // another product's topic
    l.TraerKey();
    EXPECT_EQ(l.Count(), 0);
}

// The product and year still apply, so "línea 12" finds ids 1 and 2 but not id 3. Case is ignored
// even for the accented letter. The empty text matches every title, which leaves ids 1, 2, 4 and
// 5, a count of 4 with the repeated id taken once.
TEST_F(AyudaTest, TopicsByTextInTheTitle) {
    ListaTema l = lista();
    struct Case {
        const char* texto;
        int cuantos;
    } cases[] = {{"línea 12", 2}, {"LÍNEA", 2}, {"", 4}, {"retiros", 2}, {"Socio's", 1}, {"nada", 0}};
    for (const Case& c : cases) {
        l.TraerDesc(QString::fromUtf8(c.texto));
        EXPECT_EQ(l.Count(), c.cuantos) << c.texto;
    }
    EXPECT_TRUE(svc.messages().empty());  // an apostrophe is searched like any character
}

// Shows how a link is built: the URL alone when the mark is empty, otherwise the URL, "#" and the
// mark with its spaces kept. A topic whose ID was not set reads no row and its URL stays empty.
TEST_F(AyudaTest, TopicLinkAndRead) {
    Tema t;
    t.ID = 2;
    t.Traer();
    EXPECT_EQ(t.URL, "otra.htm");  // the last row read wins
    EXPECT_EQ(t.Link(), "otra.htm");
    t.ID = 4;
    t.Traer();
    EXPECT_EQ(t.Link(), "l7.htm#a1");
    t.Ancla = " x ";
    EXPECT_EQ(t.Link(), "l7.htm# x ");
    Tema cero;
    cero.Traer();
    EXPECT_EQ(cero.URL, QString());
}

TEST_F(AyudaTest, MissingDatabaseShowsTheErrorAndKeepsTheList) {
    // Filled with two topics first, so that the count after the failed search shows the old list
    // was kept, not that it was empty all along.
    ListaTema l = lista("12L");
    l.TraerKey();
    ASSERT_EQ(l.Count(), 2);
    QFile::remove(env.root() + "/PAR/Help.mdb");
    svc.expectMessage(platform::vbOK);
    l.TraerDesc("x");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(svc.messages().front().buttons(), platform::vbOKOnly);
}

TEST_F(AyudaTest, HelpWindowFromTheLineListsSearchesAndOpensTopics) {
    // Puts in place the handler that the test later calls directly, as pressing F1 would.
    shell::InstalaAyuda();
    gLineaAyuda = "12";
    svc.expectModal<FrmHelp>([](FrmHelp& w) {
        EXPECT_EQ(w.Caption(), "Temas de Ayuda");
        QNHelpCtrl& c = *w.QNayuda;
        ASSERT_EQ(c.List1->ListCount(), 2);
        EXPECT_EQ(c.List1->List(0), "Retiros de la línea 12");
        // The item data is the topic's id, which links a row of the list box to its topic.
        EXPECT_EQ(c.List1->ItemData(1), 2);
        c.TxtKey->setText("nada");  // nothing found: the list keeps the previous result
        c.Command1_Click();
        EXPECT_EQ(c.List1->ListCount(), 2);
        testsupport::FormDriver d(w);
        // Opens "otra.htm", although the row shows the title of "l12b.htm": the list keeps the
        // first row with id 2, while Tema's read ends on the last.
        d.select(*c.List1, 1);
        c.TxtKey->setText("honorarios");
        c.Command1_Click();
        ASSERT_EQ(c.List1->ListCount(), 1);
        d.select(*c.List1, 0);
    });
    platform::helpHandler()(nullptr);  // F1
    EXPECT_EQ(gClaveAyuda, "12L");
    EXPECT_EQ(gLineaAyuda, "12");
    // Documents lie in a folder named from product and year. The second one is opened as "l7.htm",
    // without the "#a1" that Link() adds.
    const QString carpeta = CarpetaAyuda() + "VRD2022\\";
    EXPECT_EQ(svc.documentsOpened(), (QStringList{carpeta + "otra.htm", carpeta + "l7.htm"}));

    // With no line, the key is "L" alone and lists nothing; the window still opens.
    gLineaAyuda.clear();
    svc.expectModal<FrmHelp>([](FrmHelp& w) { EXPECT_EQ(w.QNayuda->List1->ListCount(), 0); });
    AyudaLineaActual();
    EXPECT_EQ(gClaveAyuda, "L");
}

// The help window opens centred on the window F1 was pressed in and belongs to it (so a window
// manager keeps it over that window and leaves it where it was placed); from a section shown inside
// the main window, on the main window; asked for with no window on screen, in the middle of the
// screen. Never at the screen's corner.
TEST_F(AyudaTest, TheHelpWindowOpensCentredOnTheWindowItWasAskedFrom) {
    // The cases are a visible main window, a section shown inside it, and both windows created but
    // not shown.
    enum Desde { Ventana, Seccion, Ninguna };
    struct Case {
        const char* name;
        Desde desde;
    } cases[] = {{"from a window", Ventana}, {"from a section of the main window", Seccion},
                 {"with no window on screen", Ninguna}};
    shell::InstalaAyuda();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::forms::MdiParent principal;
        principal.Move(2400, 1800, 9000, 7500);
        platform::forms::Form seccion;
        // Smaller than the main window and placed at its corner, so centring on the section by
        // mistake would miss the expected point by far: the main window's centre is 2400 + 9000 /
        // 2 = 6900 across and 1800 + 7500 / 2 = 5550 down.
        seccion.Move(0, 0, 4000, 3000);
        if (c.desde != Ninguna) {
            principal.show();
            if (c.desde == Seccion) principal.showChild(seccion);
            testsupport::FormDriver::settle();
        }
        // Both are filled in the callback, since the help window is only available there.
        QPoint centro;
        QWidget* duena = nullptr;
        svc.expectModal<FrmHelp>([&](FrmHelp& w) {
            centro = QPoint(w.Left() + w.Width() / 2, w.Top() + w.Height() / 2);
            duena = w.parentWidget();
        });
        gLineaAyuda = "12";
        AyudaLineaActual();
        const QPoint esperado = c.desde != Ninguna ? QPoint(principal.Left() + principal.Width() / 2,
                                                            principal.Top() + principal.Height() / 2)
                                                   : QPoint(platform::forms::Screen::Width() / 2,
                                                            platform::forms::Screen::Height() / 2);
        // Within a pixel (15 twips) each way, as a window is placed on whole pixels.
        EXPECT_LE(std::abs(centro.x() - esperado.x()), 15) << centro.x() << " " << esperado.x();
        EXPECT_LE(std::abs(centro.y() - esperado.y()), 15) << centro.y() << " " << esperado.y();
        // The owner is the main window even when a section asked for help. With no window on
        // screen only the position is checked.
        if (c.desde != Ninguna) {
            EXPECT_EQ(duena, &principal);
        }
        // The child is released before the local section is destroyed, and hiding the main window
        // leaves the next case to start without it on screen.
        principal.UnloadChildren();
        principal.hide();
    }
}

}  // namespace
