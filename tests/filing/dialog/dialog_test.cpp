// The filing dialog on its own: what it shows at load, its buttons, the date box and a failed chain.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FilingFixture.h"
#include "common/BtnZK.h"
#include "platform/files/Files.h"
#include "support/DialogoFijo.h"
#include "support/FormDriver.h"
#include "support/TestEnv.h"

using filingtest::FilingTest;

namespace {

// Drives an IntGen dialog directly, without the upload command around it, and reads the outcome
// from its controls, from the services' record and from the globals in filing. SetUp fills the
// taxpayer, folder and form number that the send path is built from, after the base fixture has
// run. gResultadoEnvio carries the dialog's answer: loading puts it at 0, and both "Aceptar" and
// the close box leave 2. A FormDriver clicks and types as a user would, so messages a step will
// raise are queued before that step.
class IntGenTest : public FilingTest {
protected:
    void SetUp() override {
        FilingTest::SetUp();
        filing::gRutEnvio = gRutContribuyente;
        filing::gCarpetaEnvio = QStringLiteral("QNFORM22\\2022");
        filing::gFormularioEnvio = QStringLiteral("22");
    }
};

TEST_F(IntGenTest, LoadsReadyWithTheSendPath) {
    filing::gResultadoEnvio = 1;  // left by an earlier use
    IntGen w;
    testsupport::FormDriver d(w);
    EXPECT_EQ(filing::gResultadoEnvio, 0);
    EXPECT_EQ(w.Caption(), "Generación de Archivos");
    // A fixed dialog of the frame, of its designed inside.
    EXPECT_EQ(testsupport::faltasDeDialogoFijo(w, QSize(8640, 7020)).join(u'\n').toStdString(), "");
    EXPECT_EQ(w.panDeclaracion->Caption(), "Formulario 22");
    EXPECT_EQ(w.txtFechaPrep->Text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(w.optTipo(0).Value());
    EXPECT_FALSE(w.optTipo(1).Value());
    // The send path joins gCarpetaEnvio, its backslash turned into a slash, with the RUT's digits
    // without the check digit: "QNFORM22\2022" gives QNFORM22/2022/12345678.txt.
    const QString ruta = QDir::cleanPath(f.env.root() + "/ENVIOSII/QNFORM22/2022/12345678.txt");
    EXPECT_EQ(platform::files::nativePath(filing::archivoEnvio()), ruta);
    // The send folder holds no copy: no path is shown as if one were there.
    EXPECT_EQ(w.panPathFile->Caption(), "");
    EXPECT_EQ(w.archivoMostrado(), "");
    struct Boton {
        BtnZK* boton;
        const char* caption;
        bool visible;
    } botones[] = {
        {w.cmdInitProcess, "&Iniciar Proceso >>", true},
        {w.CmdCancelar, "Aceptar", true},
        {w.cmdCerrar, "Cerrar", false},
        {w.cmdAyuda, "Ver...", true},
        {w.BtUbicacion, "Ubicacion archivo", true},
        {w.CmdVer, "Ver...", false},
    };
    for (const Boton& b : botones) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.boton->Caption(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.boton->isVisible(), b.visible);
    }
    EXPECT_EQ(w.lblEnvios(1).Caption(), "Fecha de Preparación :");
    EXPECT_EQ(w.Frame3D1->Caption(), "Tipo de Declaración");
    EXPECT_TRUE(w.txtNumReg->Text().isEmpty());
    EXPECT_TRUE(w.txtTotReg->Text().isEmpty());
}

TEST_F(IntGenTest, ButtonsThatEndTheDialogOrOpenTheFolder) {
    struct Case {
        const char* name;
        bool copia;  // a copy in the send folder
        QStringList abiertos;
        int pitidos;
    };
    // The list of opened documents follows the click order below, folder first and then file. With
    // no copy the second click opens nothing and beeps once instead.
    const Case cases[] = {
        {"no copy: the folder, and no file to see", false, {filing::carpetaEnvio()}, 1},
        {"a copy there: its folder and the copy", true, {filing::carpetaEnvio(), filing::archivoEnvio()}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copia = platform::files::nativePath(filing::archivoEnvio());
        // The folder exists in both cases, so the copy alone makes the difference.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).absolutePath()));
        if (c.copia)
            ASSERT_TRUE(testsupport::writeFile(copia, "copy"));
        else
            QFile::remove(copia);
        f.services.clearRecord();
        IntGen w;
        testsupport::FormDriver d(w);
        // The caption puts one space before the path, and has no space at all when there is no
        // copy.
        EXPECT_EQ(w.panPathFile->Caption(), c.copia ? " " + copia : QString());
        d.click(*w.BtUbicacion->Label1);
        d.click(*w.cmdAyuda->Label1);
        EXPECT_EQ(f.services.documentsOpened(), c.abiertos);
        EXPECT_EQ(f.services.beeps(), c.pitidos);
        d.click(*w.CmdCancelar->Label1);
        EXPECT_EQ(filing::gResultadoEnvio, 2);
        EXPECT_FALSE(w.Loaded());
    }
    {
        IntGen w;
        testsupport::FormDriver d(w);
        // The loop above ended with 2, so this 0 shows that the 2 expected after the close comes
        // from the close itself.
        EXPECT_EQ(filing::gResultadoEnvio, 0);
        w.close();  // the close box
        EXPECT_EQ(filing::gResultadoEnvio, 2);
        EXPECT_FALSE(w.Loaded());
    }
}

TEST_F(IntGenTest, DateOfPreparationIsChecked) {
    struct Case {
        const char* fecha;
        bool acepta;
    };
    // Day and month may have one digit and the separator may be a dash, and an empty date passes.
    // A year in first place, a two-digit year and a day that the month lacks (31/02) are refused.
    const Case casos[] = {{"15/9/2007", true},   {"15-09-2007", true}, {"", true},
                          {"2007/09/15", false}, {"15/09/07", false},  {"31/02/2021", false}};
    IntGen w;
    testsupport::FormDriver d(w);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.fecha);
        if (!c.acepta)
            f.services.expectMessage(platform::vbOK,
                                     "Formato de Fecha no válido. Utilice (dd/mm/aaaa) EJ. 15/09/2007");
        f.services.clearRecord();
        d.type(*w.txtFechaPrep, QString::fromUtf8(c.fecha));
        // An empty string has no keys to send, so the box is emptied directly; otherwise
        // "15-09-2007" from the case before could remain.
        if (!*c.fecha) w.txtFechaPrep->setText(QString());
        d.pressEnter();
        EXPECT_EQ(w.txtFechaPrep->Text(), QString::fromUtf8(c.fecha));  // kept as typed
        EXPECT_EQ(f.services.messages().size(), c.acepta ? 0u : 1u);
        if (!c.acepta) {
            EXPECT_EQ(f.services.messages()[0].style, platform::vbOKOnly);
            EXPECT_EQ(d.focused(), w.txtFechaPrep);
            // The refused text stays wholly selected, ready to be typed over.
            EXPECT_EQ(w.txtFechaPrep->SelLength(), w.txtFechaPrep->Text().size());
        } else {
            EXPECT_NE(d.focused(), w.txtFechaPrep);
        }
    }
}

TEST_F(IntGenTest, FailedChainLeavesTheDialogReady) {
    // Code 133 at 10 with no code 68 breaks a rule of the chain, which is what stops the
    // generation here.
    pon(133, 10);
    filing::gTipoEnvio = 0;
    IntGen w;
    testsupport::FormDriver d(w);
    d.click(w.optTipo(1));
    // Two boxes are expected in this order: the broken rule first, then the notice that no file
    // can be generated.
    f.services.expectMessage(platform::vbOK, "Si el cód. 133 distinto de cero");
    f.services.expectMessage(platform::vbOK,
                             "No es posible generar el archivo. corrija el error y genere nuevamente.");
    d.click(*w.cmdInitProcess->Label1);
    EXPECT_EQ(f.services.messages().size(), 2u);
    // The chosen type is not recorded when the chain fails: gTipoEnvio keeps its 0 although option
    // 1 is still marked in the dialog.
    EXPECT_EQ(filing::gTipoEnvio, 0);
    EXPECT_TRUE(w.cmdInitProcess->isVisible());
    EXPECT_TRUE(w.CmdCancelar->isVisible());
    EXPECT_FALSE(w.cmdCerrar->isVisible());
    EXPECT_TRUE(w.optTipo(1).Value());
    EXPECT_FALSE(platform::files::fileExists(filing::rutaArchivoUpload()));
}

}  // namespace
