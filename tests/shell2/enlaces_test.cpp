/*
 * Clicks the links of the About box and of the new-version notice, and steps the credits animation
 * by hand. For an About link, the program associated with a temporary .htm file is looked up
 * first, and the address goes to the desktop only if one is found. The fixture replaces that
 * lookup and the desktop, so a test can make either of them fail and then compare the recorded
 * documents, messages and leftover files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/files/Files.h"
#include "shell/Global.h"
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
    // This is the answer the lookup gives; clearing it stands for a desktop without a browser.
    QString navegador = "/usr/bin/navegador";
    QStringList consultados;
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(env.root() + "/BIN"));
        // The hook captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        shell::setProgramaAsociado([this](const QString& archivo) {
            consultados << archivo;
            // The temporary file must exist with exactly this content at the moment of the lookup;
            // checking after the click would be too late, because the About links delete it.
            EXPECT_TRUE(platform::files::fileExists(archivo));
            EXPECT_EQ(testsupport::readFile(platform::files::nativePath(archivo)), "\"<HTML> <\\HTML>\"\r\n");
            return navegador;
        });
    }
    void TearDown() override { shell::setProgramaAsociado(nullptr); }
    QString temporal() const { return env.root() + "/BIN/temphtm.HTM"; }
};

TEST_F(EnlacesTest, AboutBoxTextsAndLinks) {
    // The handler runs inside MuestraAcerca, so the three clicks happen while the box is open and
    // their effects are checked afterwards.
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
    const QString correo = "mailto: " + shell::acerca::kCorreoSoporte;
    EXPECT_EQ(svc.documentsOpened(), (QStringList{correo, correo, "http://" + shell::acerca::kSitioWeb}));
    // Each of the three clicks makes its own lookup, even the two that lead to the same mail
    // address.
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

    // With a browser found again, the failure moves to the opening itself, which has its own
    // message and title; the temporary file is removed in this case too.
    navegador = "/usr/bin/navegador";
    svc.openDocumentResult = false;
    svc.expectMessage(platform::vbOK, "Web Page not Opened");
    a.lblWeb_Click();
    EXPECT_EQ(svc.messages().back().title, "URL Failed");
    EXPECT_FALSE(QFileInfo::exists(temporal()));
}

TEST_F(EnlacesTest, NewVersionNoticeOpensTheDownloadAddress) {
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

// The 70 ticks are 12 + 46 + 12: the first 12 show names 0 to 10 and reach phase 0, the next 46
// reach phase 2 with the plain font back, and the last 12 hide the names and return to phase -1,
// index 0.
TEST(FrmCredits, SeventyTicksMakeOneFullCycle) {
    frmCredits c;
    for (int i = 0; i < 12; ++i) c.timReloj_Timer();
    EXPECT_EQ(c.fase(), 0);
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
