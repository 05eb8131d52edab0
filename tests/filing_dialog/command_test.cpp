// The main window's upload command, headless: its stops before the dialog, the filing state and the
// send folder, and what each way of ending the dialog does with the generated file.
#include <QDir>
#include <QFileInfo>

#include "FilingFixture.h"
#include "common/BtnZK.h"
#include "engine/RecalculoF22.h"
#include "platform/files/Files.h"
#include "platform/stamping/Stamping.h"
#include "shell/ComandoUpload.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

using filingtest::FilingTest;

namespace {

// Last message of four of the five stop cases. Where a check has a text of its own, that text is
// shown first and this one closes the run; the readjustment stop ends with its own message
// instead.
const QString kCorrija = QStringLiteral("Corrija antes de generar el archivo de envío.");

class UploadCommandTest : public FilingTest {
protected:
    // The replaced pass steps and the stamper are set through namespace functions, not fixture
    // members, so they would outlive the test. The outcome test's stamper also captures its loop
    // variable by reference, which is gone by the time another test runs.
    void TearDown() override {
        engine::restablecerPasos();
        platform::stamping::setTimbrador({});
        FilingTest::TearDown();
    }
    // Where the send copy is expected for the fixture's taxpayer: the RUT 12.345.678-5 without
    // dots and check digit gives 12345678.txt, inside the folder that the command puts in
    // gCarpetaEnvio. nativePath turns the backslash form into one that Qt's file classes can open.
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
    // One stop: preparar changes the good state set by the loop, and the other fields say what the
    // click must then show. mensajes and estilos run in parallel, one style for each message in
    // the order shown.
    struct Case {
        const char* nombre;
        std::function<void()> preparar;
        QStringList mensajes;
        std::vector<int> estilos;
        // A lower bound, not an exact count.
        int pitidos;
    };
    const Case casos[] = {
        {"payment before the readjustment rate",
         [] {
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
        {"bank, account type never stored",
         [] { ponTexto(QStringLiteral("301"), QStringLiteral("BCI")); },
         {kBanco, kCorrija},
         {platform::vbOKOnly, platform::vbExclamation},
         2},
        {"account without account type",
         [] {
             ponTexto(QStringLiteral("306"), QStringLiteral("123456"));
             ponTexto(QStringLiteral("TipoCuenta"), QString());
         },
         {kBanco, kCorrija},
         {platform::vbOKOnly, platform::vbExclamation},
         2},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A rate other than 0 lifts the first case's stop. The payment that case stores in 305 is
        // not undone here, so without this line the later cases could end at the readjustment
        // message.
        gTasaReajustePago = 4.2;
        // Drops the hook that empties gGiro, which would otherwise carry over from the
        // identification case into the bank cases.
        cabecera = {};
        engine::restablecerPasos();
        // No bank and no account, so the account type is not asked for. TipoCuenta is not reset:
        // the case where it was never stored has to come before the one that stores an empty text.
        ponTexto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
        ponTexto(QStringLiteral("306"), QStringLiteral("0"));
        c.preparar();
        for (const QString& m : c.mensajes) f.services.expectMessage(platform::vbOK, m);
        // Messages and beeps are counted from the click on, without what the preparation may have
        // caused.
        f.services.clearRecord();
        Generar_Click();
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        std::vector<int> estilos;
        for (const auto& m : f.services.messages()) estilos.push_back(m.style);
        EXPECT_EQ(estilos, c.estilos);
        // The pass may sound on its own.
        EXPECT_GE(f.services.beeps(), c.pitidos);
        // No dialog was reached, and the busy state must be off again after an early return.
        EXPECT_TRUE(f.services.modalForms().isEmpty());
        EXPECT_FALSE(f.services.busy());
    }
}

// The modal handler runs while Generar_Click is still waiting for the dialog, so what it reads
// from filing is the state filled in before the dialog was shown.
TEST_F(UploadCommandTest, FillsTheFilingStateAndShowsTheDialog) {
    // Bank, account and account type together pass the check that stops the last two cases of the
    // previous test.
    ponTexto(QStringLiteral("301"), QStringLiteral("BCI"));
    ponTexto(QStringLiteral("306"), QStringLiteral("123456"));
    ponTexto(QStringLiteral("TipoCuenta"), QStringLiteral("C"));
    f.services.expectModal<IntGen>([this](IntGen& w) {
        EXPECT_EQ(filing::gRutEnvio, "12.345.678-5");
        EXPECT_EQ(filing::gCarpetaEnvio, "QNFORM22\\2022");
        EXPECT_EQ(filing::gFormularioEnvio, "22");
        // Only the folder has to exist at this point. The file itself is looked for after the
        // dialog, where cancelling must not have made a copy.
        EXPECT_TRUE(QFileInfo(QFileInfo(copia()).absolutePath()).isDir());
        EXPECT_EQ(w.panDeclaracion->Caption(), "Formulario 22");
        const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing");
        QDir().mkpath(carpeta);
        EXPECT_TRUE(testsupport::grabToPng(w, carpeta + "/IntGen.png"));
        testsupport::FormDriver(w).click(*w.CmdCancelar->Label1);
    });
    Generar_Click();
    EXPECT_EQ(f.services.modalForms(), QStringList{"IntGen"});
    // 2 is the result of leaving without a copy; the outcome test expects the same when the window
    // is simply closed.
    EXPECT_EQ(filing::gResultadoEnvio, 2);
    EXPECT_FALSE(QFileInfo::exists(copia()));
}

// Each stamping answer of the generation against each way of ending the dialog. Only a stamped file
// reaches the closed state, and only "Cerrar" there copies it over the older copy.
TEST_F(UploadCommandTest, DISABLED_OutcomeOfTheGenerationAndOfTheDialog) {
    // Ways to end the dialog: Cerrar presses cmdCerrar, Aceptar presses CmdCancelar, and Cierre
    // closes the window without a button.
    enum Fin { Cerrar, Aceptar, Cierre };
    struct Timbre {
        const char* nombre;
        // The code alone does not decide success: 0 with timbrado false is the "unstamped" row,
        // which has a message and stays in the ready state.
        qint16 codigo;
        bool timbrado;
        const char* mensaje;  // "" none
    };
    const Timbre timbres[] = {
        {"stamped", 0, true, ""},
        {"unstamped", 0, false, "pero no ha sido timbrado"},
        {"malformed", 1, false, "Archivo con formato incorrecto. No se incorporó el NUCID."},
        {"missing", 2, false, "Archivo con información no existe, o esta mal escrito el nombre."},
        {"read-only", 5, false, "Archivo con información es de solo lectura, no se puede alterar."},
        {"other", 7, false, "Ha ocurrido un error inesperado al generar el CheckSum del Contribuyente."},
    };
    for (const Timbre& t : timbres) {
        for (Fin fin : {Cerrar, Aceptar, Cierre}) {
            SCOPED_TRACE(std::string(t.nombre) + " / " + std::to_string(int(fin)));
            // Written again on each pass, because a stamped file closed with "Cerrar" replaces it
            // and the next pass needs the old bytes to compare with.
            ASSERT_TRUE(testsupport::writeFile(copia(), "older copy"));
            platform::stamping::setTimbrador([&t](const QByteArray&) {
                return platform::stamping::Resultado{t.codigo, t.timbrado};
            });
            ponTexto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
            ponTexto(QStringLiteral("306"), QStringLiteral("0"));
            filing::gResultadoEnvio = 1;  // a stale value never copies
            f.services.clearRecord();
            // Accepts whatever message comes up, since the text varies by row; the texts are
            // checked after the click. The blanket answer is withdrawn as soon as Generar_Click
            // returns.
            f.services.answerAllMessages(platform::vbOK);
            bool generado = false, disponible = false;
            f.services.expectModal<IntGen>([&](IntGen& w) {
                testsupport::FormDriver d(w);
                d.click(*w.cmdInitProcess->Label1);
                // The visible "Cerrar" button is taken as the sign of the closed state; the two
                // buttons of the ready state must then be hidden, and the other way round.
                generado = w.cmdCerrar->isVisible();
                EXPECT_EQ(w.cmdInitProcess->isVisible(), !generado);
                EXPECT_EQ(w.CmdCancelar->isVisible(), !generado);
                // The type in force when no option is touched. The copy failure test picks
                // optTipo(1) and gets 'R'.
                EXPECT_EQ(filing::gTipoEnvio, 'O');
                BtnZK* boton = fin == Cerrar ? w.cmdCerrar : fin == Aceptar ? w.CmdCancelar : nullptr;
                // A null button stands for closing the window, which is possible in either state.
                disponible = boton == nullptr || boton->isVisible();
                // A hidden button is not pressed. The handler then returns without ending the
                // dialog itself, and the result expected below is 0.
                if (boton && disponible)
                    d.click(*boton->Label1);
                else if (!boton)
                    w.close();
            });
            Generar_Click();
            f.services.answerAllMessages(std::nullopt);
            const QStringList textos = f.services.messageTexts();
            if (*t.mensaje) {
                // Stops the test here if the count is wrong, as the next lines index the first
                // message.
                ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
                EXPECT_TRUE(textos[0].contains(QString::fromUtf8(t.mensaje))) << textos[0].toStdString();
                EXPECT_EQ(f.services.messages()[0].title, "Archivos de Upload");
                EXPECT_EQ(f.services.messages()[0].icon(), platform::vbCritical);
            } else {
                EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
            }
            EXPECT_EQ(generado, t.timbrado);
            // The generated file stays in its place after every stamping answer, failed ones
            // included; only the copy depends on the outcome.
            EXPECT_TRUE(platform::files::fileExists(filing::rutaArchivoUpload()));
            // In the ready state "Cerrar" is hidden; once generated "Aceptar" is.
            EXPECT_EQ(disponible, fin == Cierre || (fin == Cerrar) == generado);
            // Stamped with Cerrar gives 1, stamped with Aceptar gives 0 because that button is
            // hidden, and unstamped with Aceptar gives 2. Cierre gives 2 in both states.
            const int resultado = !disponible ? 0 : fin == Cerrar ? 1 : 2;
            EXPECT_EQ(filing::gResultadoEnvio, resultado);
            const bool copiado = resultado == 1;
            EXPECT_EQ(testsupport::readFile(copia()),
                      copiado
                          ? testsupport::readFile(platform::files::nativePath(filing::rutaArchivoUpload()))
                          : QByteArray("older copy"));
        }
    }
}

}  // namespace

namespace {

// A stamped file that cannot reach the send folder: the shell's error report, warning kind.
TEST_F(UploadCommandTest, DISABLED_CopyFailureIsReported) {
    // Stamping succeeds, so the only thing left to fail is the copy to the send folder.
    platform::stamping::setTimbrador([](const QByteArray&) {
        return platform::stamping::Resultado{0, true};
    });
    ponTexto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
    ponTexto(QStringLiteral("306"), QStringLiteral("0"));
    ASSERT_TRUE(QDir().mkpath(copia()));  // a folder where the copy should go
    f.services.expectModal<IntGen>([](IntGen& w) {
        testsupport::FormDriver d(w);
        d.click(w.optTipo(1));
        d.click(*w.cmdInitProcess->Label1);
        ASSERT_TRUE(w.cmdCerrar->isVisible());
        EXPECT_EQ(filing::gTipoEnvio, 'R');
        const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing");
        QDir().mkpath(carpeta);
        EXPECT_TRUE(testsupport::grabToPng(w, carpeta + "/IntGen_generado.png"));
        d.click(*w.cmdCerrar->Label1);
    });
    f.services.expectMessage(platform::vbOK, "Advertencia: Error en el proceso de Generación de Archivos.");
    Generar_Click();
    // The result still says "Cerrar": the copy is tried after the dialog has ended, and its
    // failure is told by the message, not by this value.
    EXPECT_EQ(filing::gResultadoEnvio, 1);
    EXPECT_EQ(f.services.messages().back().icon(), platform::vbExclamation);
    // The folder in the way must be left as it was, not replaced by the file.
    EXPECT_TRUE(QFileInfo(copia()).isDir());
}

}  // namespace
