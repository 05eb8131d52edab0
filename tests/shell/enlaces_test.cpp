/*
 * Checks how the About box and the new-version notice open links, and how the credits window
 * animates. A link click first looks up the program associated with a temporary HTML file, then
 * hands the address to the desktop; the fixture replaces that lookup and ScriptedServices records
 * addresses and messages, so no real browser starts. One test leaves the lookup in place and
 * steers the desktop's association through environment variables instead. The credits are stepped
 * by calling the timer handler directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/files/Files.h"
#include "store/Global.h"
#include "shell/frmAcerca.h"
#include "shell/frmCredits.h"
#include "shell/frmDownFile.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ScriptedServices;
using testsupport::TestEnv;

// A desktop whose handler of ".htm" files is known or missing; records which files were looked up.
struct EnlacesTest : ::testing::Test {
    TestEnv env;
    ScriptedServices svc;
    // The lookup's answer, read at each call, so a test can change it between clicks; empty stands
    // for no associated browser.
    QString navegador = "/usr/bin/navegador";
    QStringList consultados;
    // BIN has to exist because the temporary HTML file is written there. The replaced lookup also
    // checks that the file is present, with its fixed contents, at the moment it is consulted.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(env.root() + "/BIN"));
        shell::setProgramaAsociado([this](const QString& archivo) {
            consultados << archivo;
            EXPECT_TRUE(platform::files::fileExists(archivo));
            EXPECT_EQ(testsupport::readFile(platform::files::nativePath(archivo)), "\"<HTML> <\\HTML>\"\r\n");
            return navegador;
        });
    }
    // The lookup captures this fixture, so it must be dropped before the fixture is destroyed;
    // clearing it also gives later tests the desktop's own lookup.
    void TearDown() override { shell::setProgramaAsociado(nullptr); }
    QString temporal() const { return env.root() + "/BIN/temphtm.HTM"; }
};

TEST_F(EnlacesTest, AboutBoxTextsAndLinks) {
    svc.expectModal<frmAcerca>([](frmAcerca& a) {
        EXPECT_EQ(a.Caption(), "Acerca de QN-Form 22");
        EXPECT_EQ(a.lblProducto->Caption(), "QN-Form 22");
        EXPECT_TRUE(a.lblVersion->Caption().startsWith("Versión: 2022."));
        EXPECT_EQ(a.Consultas->Caption(), "Comentarios y Sugerencias");
        EXPECT_EQ(a.lblBits->Caption(), "[32 Bits]");
        EXPECT_EQ(a.lblCasilla->Caption(), "Email: " + shell::acerca::kCorreoSoporte);
        a.Consultas_Click();
        a.lblCasilla_Click();
        a.lblWeb2_Click();
    });
    MuestraAcerca();
    EXPECT_EQ(gProductoAcerca, "QN-Form 22");
    const QString correo = "mailto:" + shell::acerca::kCorreoSoporte;
    EXPECT_EQ(svc.documentsOpened(), (QStringList{correo, correo, "http://" + shell::acerca::kSitioWeb}));
    // Each of the three clicks makes a lookup of its own, the result not being kept from one to
    // the next, and the temporary file is gone afterwards.
    EXPECT_EQ(consultados.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(temporal()));
}

TEST_F(EnlacesTest, NoBrowserOrAFailedOpening) {
    navegador.clear();
    svc.expectMessage(platform::vbOK, "Could not find associated Browser");
    frmAcerca a;
    a.Load();
    a.Consultas_Click();
    EXPECT_TRUE(svc.documentsOpened().isEmpty());
    EXPECT_EQ(svc.messages().back().title, "Browser Not Found");
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
    EXPECT_FALSE(QFileInfo::exists(temporal()));

    // With a browser known again, the failure now comes from the second step, the desktop refusing
    // the address, and carries a different message and title.
    navegador = "/usr/bin/navegador";
    svc.openDocumentResult = false;
    svc.expectMessage(platform::vbOK, "Web Page not Opened");
    a.lblWeb_Click();
    EXPECT_EQ(svc.messages().back().title, "URL Failed");
    EXPECT_FALSE(QFileInfo::exists(temporal()));
}

// Every link of the About box says so when it cannot open: no browser associated, or the desktop
// refusing the address.
TEST_F(EnlacesTest, AboutBoxLinksThatCannotOpenSaySo) {
    struct Case {
        const char* nombre;
        void (frmAcerca::*click)();
        bool sinNavegador;
        const char* mensaje;
        const char* titulo;
        const char* intentado;  // the address handed to the desktop, "" for none
    } cases[] = {
        {"mail, no browser", &frmAcerca::Consultas_Click, true, "Could not find associated Browser",
         "Browser Not Found", ""},
        {"address label, no browser", &frmAcerca::lblCasilla_Click, true, "Could not find associated Browser",
         "Browser Not Found", ""},
        {"web, no browser", &frmAcerca::lblWeb_Click, true, "Could not find associated Browser",
         "Browser Not Found", ""},
        {"mail refused", &frmAcerca::Consultas_Click, false, "Web Page not Opened", "URL Failed",
         "mailto:soporte@quillon.cl"},
        {"web refused", &frmAcerca::lblWeb2_Click, false, "Web Page not Opened", "URL Failed",
         "http://www.quillon.cl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // A fresh recorder for each case, used instead of the fixture's, so the count of one
        // message and the list of addresses start from nothing.
        ScriptedServices local;
        local.openDocumentResult = false;
        navegador = c.sinNavegador ? QString() : QStringLiteral("/usr/bin/navegador");
        local.expectMessage(platform::vbOK, c.mensaje);
        frmAcerca a;
        a.Load();
        (a.*c.click)();
        ASSERT_EQ(local.messages().size(), 1u);
        EXPECT_EQ(local.messages()[0].title, c.titulo);
        EXPECT_EQ(local.messages()[0].icon(), platform::vbExclamation);
        // A refused address is still recorded as attempted, while a missing browser stops the
        // click before any address is handed over. An empty text has a zero first character, which
        // selects the empty list.
        EXPECT_EQ(local.documentsOpened(), *c.intentado ? QStringList{c.intentado} : QStringList{});
        EXPECT_FALSE(QFileInfo::exists(temporal()));
    }
}

// Without a lookup of its own the program asks the desktop which program opens HTML files: none
// associated means no browser, even though the desktop's opener is installed.
TEST(ProgramaAsociadoTest, TheDesktopsAssociationDecides) {
    if (QStandardPaths::findExecutable("xdg-open").isEmpty() ||
        QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "no desktop opener";
    TestEnv env;
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restoring step below relies on that difference.
    const QByteArray datos = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_HOME"),
                     dirs = qgetenv("XDG_DATA_DIRS"), escritorio = qgetenv("XDG_CURRENT_DESKTOP");
    // Data, configuration and system directories all point inside the test root, the last at a
    // directory that is not created, so associations installed on the machine cannot decide the
    // result.
    qputenv("XDG_DATA_HOME", (env.root() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (env.root() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (env.root() + "/nada").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    const QString archivo = env.root() + "/temphtm.HTM";
    ASSERT_TRUE(testsupport::writeFile(archivo, "x"));
    EXPECT_EQ(shell::programaAsociado(archivo), "");

    ASSERT_TRUE(testsupport::writeFile(env.root() + "/data/applications/navegador.desktop",
                                       "[Desktop Entry]\nType=Application\nName=Navegador\nExec=true %u\n"
                                       "MimeType=text/html;\n"));
    // The desktop entry declares that it handles text/html; this list makes it the default for
    // that type.
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/config/mimeapps.list",
                                       "[Default Applications]\ntext/html=navegador.desktop\n"));
    // The association only decides whether there is an answer: the path returned is the desktop's
    // opener, not the program named in the entry. A file that does not exist gets no answer even
    // with the association in place.
    EXPECT_EQ(shell::programaAsociado(archivo), QStandardPaths::findExecutable("xdg-open"));
    EXPECT_EQ(shell::programaAsociado(env.root() + "/falta.HTM"), "");

    // The variables belong to the whole process, so tests run later would otherwise inherit them.
    auto restaura = [](const char* nombre, const QByteArray& valor) {
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    };
    restaura("XDG_DATA_HOME", datos);
    restaura("XDG_CONFIG_HOME", config);
    restaura("XDG_DATA_DIRS", dirs);
    restaura("XDG_CURRENT_DESKTOP", escritorio);
}

TEST_F(EnlacesTest, NewVersionNoticeOpensTheDownloadAddress) {
    // Both globals are set before the form is created, since its labels show them and the click
    // opens the address.
    gVersionDisponible = "2022.2.0";
    gUrlDescarga = "https://descargas.example/qnf22";
    frmDownFile f;
    f.Load();
    EXPECT_TRUE(f.lblTitulo(0).Caption().contains("La versión disponible es la v2022.2.0\r\r"));
    EXPECT_EQ(f.lblWebDescarga->Caption(), gUrlDescarga);
    f.lblWebDescarga_Click();
    EXPECT_EQ(svc.documentsOpened(), QStringList{gUrlDescarga});
    QString ruta;
    EXPECT_TRUE(BuscaNavegador(ruta));
    EXPECT_EQ(ruta, navegador);
    EXPECT_TRUE(QFileInfo::exists(temporal()));  // the viewer's lookup leaves its file behind
}

// The cycle adds up as 12 ticks to bring in the eleven names, 23 + 23 to go from phase 0 to phase
// 2, and 12 to hide them and return to phase -1: 70 in all.
TEST(FrmCredits, SeventyTicksMakeOneFullCycle) {
    frmCredits c;
    for (int i = 0; i < 12; ++i) c.timReloj_Timer();
    EXPECT_EQ(c.fase(), 0);
    // The form is never shown, so isVisible would be false for each label; isVisibleTo tells
    // whether the label itself is hidden within the form.
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(c.lblNombre(i).isVisibleTo(&c));
    for (int i = 0; i < 23 + 23; ++i) c.timReloj_Timer();
    EXPECT_EQ(c.fase(), 2);
    EXPECT_FALSE(c.lblNombre(3).FontBold());
    EXPECT_FALSE(c.lblNombre(3).FontItalic());
    for (int i = 0; i < 12; ++i) c.timReloj_Timer();
    EXPECT_EQ(c.fase(), -1);
    EXPECT_EQ(c.indice(), 0);
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(c.lblNombre(i).isVisibleTo(&c));
    c.timReloj_Timer();  // tick 71 shows the first name again
    EXPECT_TRUE(c.lblNombre(0).isVisibleTo(&c));
}

}  // namespace
