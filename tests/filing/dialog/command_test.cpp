// The main window's upload command, headless: its stops before the dialog, the filing state and the
// send folder, and what each way of ending the dialog does with the generated file.
#include <QDir>
#include <QFileInfo>

#include "FilingFixture.h"
#include "boxes/FrmRec6.h"
#include "common/BtnZK.h"
#include "common/Conv32.h"
#include "common/SeccionF22.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RecalculoF22.h"
#include "platform/files/Files.h"
#include "platform/stamping/Stamping.h"
#include "shell/ComandoUpload.h"
#include "store/Global.h"
#include "support/FailingDisk.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

using filingtest::FilingTest;

namespace {

// Closes most stops, after the message that names the cause. It stands alone when a step of the
// pass fails without a message of its own.
const QString kCorrija = QStringLiteral("Corrija antes de generar el archivo de envío.");

class UploadCommandTest : public FilingTest {
protected:
    void SetUp() override {
        // The base goes first: it sets the readjustment rate and the reload of the header, which
        // the command needs.
        FilingTest::SetUp();
        // The refund banks the program knows from its start; the taxpayer's header put back after it.
        InicializaGlobalesF22();
        filingtest::personaCompleta();
    }
    void TearDown() override {
        // A step replaced through sustituirPaso belongs to the program and not to the fixture, so
        // it would stay replaced in the next test of the same process.
        engine::restablecerPasos();
        platform::stamping::setTimbrador({});
        FilingTest::TearDown();
    }
    // Only builds the path where the generated file is expected; it creates nothing. The parts
    // match the filing state: gCarpetaEnvio is "QNFORM22\2022" and the file name is gRutCarpeta.
    QString copia() const {
        return platform::files::nativePath(f.env.root() + "\\ENVIOSII\\QNFORM22\\2022\\12345678.txt");
    }
};

TEST_F(UploadCommandTest, StopsBeforeTheDialog) {
    const QString kArticulo72 = QStringLiteral(
        " El Reajuste del Articulo 72 Ley de Renta para declaraciones con Pago, se encontrará disponible a "
        "partir "
        "del Lunes 08/Abril. Una vez que se actualice este valor, usted podrá generar declaración con pago y "
        "enviar al SII a partir del  Martes 09/Abril según instrucción SII");
    const QString kBanco = QStringLiteral(
        "Al especificar una Institución Bancaria, debe adicionalmente especificar el tipo de cuenta en el "
        "que "
        "solicita el depósito.");
    struct Case {
        const char* nombre;
        std::function<void()> preparar;
        // Beginnings of the expected texts, in order, so a long message can be given by its first
        // words.
        QStringList mensajes;
        std::vector<int> estilos;
        // A minimum, not an exact number.
        int pitidos;
    };
    const Case casos[] = {
        {"payment before the readjustment rate",
         [] {
             // Both values are needed: 305 makes the return a payment and the rate of 0 stops it.
             // This stop shows its own text without kCorrija. The loop does not reset 305, but it
             // puts the rate back to 4.2, so later rows get past this stop.
             gTasaReajustePago = 0;
             pon(305, 1);
         },
         {kArticulo72},
         {platform::vbExclamation},
         1},
        {"a counted check of the pass fails",
         [] { engine::sustituirPaso(QStringLiteral("CalculaRebajaDividendosDFL2"), [] { return false; }); },
         {kCorrija},
         {platform::vbExclamation},
         1},
        {"identification incomplete",
         [this] { cabecera = [] { gGiro.clear(); }; },
         {"ERROR : Falta ingresar el Giro del contribuyente en el reverso del Formulario 22 (Código 13).",
          kCorrija},
         {platform::vbExclamation, platform::vbExclamation},
         2},
        {"bank without account",
         [] { ponTexto(QStringLiteral("301"), QStringLiteral("BCI")); },
         {"Debe ingresar el número de la Cuenta Corriente para el banco seleccionado.", kCorrija},
         {platform::vbExclamation, platform::vbExclamation},
         2},
        {"bank and account, account type never stored",
         [] {
             // The type is deleted explicitly because the loop resets only 301 and 306. The next
             // row stores an empty type instead, and both must give the same message.
             ponTexto(QStringLiteral("301"), QStringLiteral("BCI"));
             ponTexto(QStringLiteral("306"), QStringLiteral("123456"));
             ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = 'TipoCuenta'")), 0);
         },
         {kBanco, kCorrija},
         {platform::vbOKOnly, platform::vbExclamation},
         2},
        {"account without account type",
         [] {
             // The bank is still the "<Ninguno>" set by the loop, so the account number alone
             // makes the type necessary.
             ponTexto(QStringLiteral("306"), QStringLiteral("123456"));
             ponTexto(QStringLiteral("TipoCuenta"), QString());
         },
         {kBanco, kCorrija},
         {platform::vbOKOnly, platform::vbExclamation},
         2},
        // Last: the code stays stored.
        {"the pass's box 6 check names what to correct first",
         [] { pon(231, 100); },
         {"Val. A.13  En el Recuadro Nº 6", kCorrija},
         {platform::vbExclamation, platform::vbExclamation},
         2},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes what a row may have changed: rate, header, replaced steps and bank data. It has
        // to come before preparar, which sets up the row on top of these values.
        gTasaReajustePago = 4.2;
        cabecera = {};
        engine::restablecerPasos();
        ponTexto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
        ponTexto(QStringLiteral("306"), QStringLiteral("0"));
        c.preparar();
        for (const QString& m : c.mensajes) f.services.expectMessage(platform::vbOK, m);
        f.services.clearRecord();
        Generar_Click(nullptr);
        const QStringList textos = f.services.messageTexts();
        // An ASSERT, because the loop below uses the index of textos to read c.mensajes.
        ASSERT_EQ(textos.size(), c.mensajes.size()) << textos.join(" | ").toStdString();
        for (qsizetype i = 0; i < textos.size(); ++i)
            EXPECT_TRUE(textos[i].startsWith(c.mensajes[i])) << textos[i].toStdString();
        // The styles are compared too, since the account type message is a plain vbOKOnly box
        // while the others carry the exclamation icon.
        std::vector<int> estilos;
        for (const auto& m : f.services.messages()) estilos.push_back(m.style);
        EXPECT_EQ(estilos, c.estilos);
        // The pass may sound on its own.
        EXPECT_GE(f.services.beeps(), c.pitidos);
        // A stopped command must not have opened the dialog, nor leave the program marked as busy.
        EXPECT_TRUE(f.services.modalForms().isEmpty());
        EXPECT_FALSE(f.services.busy());
    }
}

// A disk that was full already when the taxpayer's database was opened: the generation stops at its
// first read with one box, which says that the disk is full.
TEST_F(UploadCommandTest, ADiskFullBeforeTheDatabaseOpenedIsSaidOnce) {
    if (testsupport::TestEnv::enServidor())
        GTEST_SKIP() << "about the return's file on a full disk: on the server the return is no file of the folder";
    // Closed before its files are copied, and opened again only once the disk is full, which is
    // the situation under test.
    CerrarBaseF22();
    const QString carpeta = QFileInfo(f.f22Path()).absolutePath();
    const QString aparte = f.env.tempPath("FORM2222.aparte");
    ASSERT_TRUE(QDir().mkpath(aparte));
    // The files are set aside because the small disk takes the place of the folder. They are
    // copied back once it exists; QFile::copy does not overwrite, so that step relies on the
    // folder being empty by then.
    for (const QString& n : QDir(carpeta).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(carpeta + "/" + n, aparte + "/" + n));
    testsupport::SmallDisk disco(carpeta, 2048);
    if (!disco.available()) GTEST_SKIP() << disco.why().toStdString();
    for (const QString& n : QDir(aparte).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(aparte + "/" + n, carpeta + "/" + n));
    disco.fill();
    AbrirBaseF22();
    // Accepts any box, so that a second one would be counted by the assertion below.
    f.services.answerAllMessages(platform::vbOK);
    Generar_Click(nullptr);
    ASSERT_EQ(f.services.messages().size(), 1u) << f.services.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(f.services.messages()[0].text.startsWith("No queda espacio en el disco"))
        << f.services.messages()[0].text.toStdString();
    EXPECT_EQ(f.services.modalForms(), QStringList{});
    // Closed here because disco goes out of scope at the end of the test, and the database must
    // not be open on it then.
    CerrarBaseF22();
}

TEST_F(UploadCommandTest, FillsTheFilingStateAndShowsTheDialog) {
    ponTexto(QStringLiteral("301"), QStringLiteral("BCI"));
    ponTexto(QStringLiteral("306"), QStringLiteral("123456"));
    ponTexto(QStringLiteral("TipoCuenta"), QStringLiteral("C"));
    // The body runs while the dialog is open, so it sees the state the command filled beforehand.
    // The send folder must exist by then. The click on CmdCancelar at its end closes the dialog
    // and lets Generar_Click return.
    f.services.expectModal<IntGen>([this](IntGen& w) {
        EXPECT_EQ(filing::gRutEnvio, "12.345.678-5");
        EXPECT_EQ(filing::gCarpetaEnvio, "QNFORM22\\2022");
        EXPECT_EQ(filing::gFormularioEnvio, "22");
        EXPECT_TRUE(QFileInfo(QFileInfo(copia()).absolutePath()).isDir());
        EXPECT_EQ(w.panDeclaracion->Caption(), "Formulario 22");
        const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing");
        QDir().mkpath(carpeta);
        EXPECT_TRUE(testsupport::grabToPng(w, carpeta + "/IntGen.png"));
        testsupport::FormDriver(w).click(*w.CmdCancelar->Label1);
    });
    Generar_Click(nullptr);
    EXPECT_EQ(f.services.modalForms(), QStringList{"IntGen"});
    // SetUp left it at 0, so the 2 comes from cancelling in this run. A cancelled dialog also
    // leaves no file in the send folder.
    EXPECT_EQ(filing::gResultadoEnvio, 2);
    EXPECT_FALSE(QFileInfo::exists(copia()));
}

}  // namespace

namespace {

// A return whose bank data was never stored (page 7 not visited) asks for no account type.
TEST_F(UploadCommandTest, AReturnWithoutBankDataReachesTheDialog) {
    gTasaReajustePago = 4.2;
    ASSERT_GE(gConexionF22.execute(
                  QStringLiteral("delete from Tablacodigo where Cod in ('301', '306', 'TipoCuenta')")),
              0);
    // A code that was never stored reads as "0", not as "<Ninguno>", so the command has to take
    // both as no bank.
    ASSERT_EQ(TraerCodigoTexto(QStringLiteral("301")), QStringLiteral("0"));
    f.services.expectModal<IntGen>(
        [](IntGen& w) { testsupport::FormDriver(w).click(*w.CmdCancelar->Label1); });
    Generar_Click(nullptr);
    EXPECT_TRUE(f.services.messageTexts().isEmpty()) << f.services.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(f.services.modalForms(), QStringList{"IntGen"});
}

// With box 6 on screen, what was typed there is stored before the pass, even when the command stops.
TEST_F(UploadCommandTest, SavesBox6FirstWhenItIsTheSectionOnScreen) {
    // Kept to be put back at the end, because the fixture does not restore these two.
    const int regimen = gTipoRegimen;
    const int seccion = gSeccionF22;
    gTipoRegimen = 1;
    gTasaReajustePago = 4.2;
    pon(783, 1);
    boxes::FrmRec6 rec6(nullptr);
    rec6.Show();
    rec6.linea(1).setText(QStringLiteral("250"));  // typed, not left
    // Makes the command stop with kCorrija, which shows that the typed text is stored before the
    // pass and needs no successful filing.
    engine::sustituirPaso(QStringLiteral("CalculaRebajaDividendosDFL2"), [] { return false; });
    // The order matters: the run with false expects the stored 1 to be untouched, and the run with
    // true then replaces it with 250.
    for (const bool enPantalla : {false, true}) {
        SCOPED_TRACE(enPantalla);
        // Section 12 is box 6. The form is the current one in both runs, so the section number
        // alone decides whether its text is saved.
        gSeccionF22 = enPantalla ? 12 : 14;
        engine::setCurrentSectionForm(&rec6);
        f.services.expectMessage(platform::vbOK, kCorrija);
        f.services.clearRecord();
        Generar_Click(nullptr);
        EXPECT_EQ(f.services.messageTexts(), QStringList{kCorrija});
        EXPECT_EQ(ValorMonto(TraerCodigo(783)), enPantalla ? 250 : 1);
    }
    // Cleared before rec6 is unloaded and destroyed, so that the engine keeps no pointer to a form
    // that is gone.
    engine::setCurrentSectionForm(nullptr);
    rec6.Unload();
    gSeccionF22 = seccion;
    gTipoRegimen = regimen;
}

}  // namespace
