// The upload command through a real generation, for a taxpayer of the administration database: what
// each stamping answer and each way of ending the dialog do with the file and the send folder.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "common/BtnZK.h"
#include "engine/RecalculoF22.h"
#include "filing/IntGen.h"
#include "filing/upload/UploadFixture.h"
#include "platform/forms/Services.h"
#include "shell/ComandoUpload.h"
#include "store/GlobalF22.h"
#include "support/FailingDisk.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace {

// Runs Generar_Click with a real IntGen and a real generation, replacing only the stamping answer,
// the engine step or the disk that a case needs. Each test queues a script with expectModal; the
// command opens the dialog, the script clicks inside it, and control returns to the test when the
// command ends. The dialog leaves its answer in gResultadoEnvio, where 1 makes the command copy
// the upload file to the send folder and 2 does not. The stamping function and the script must be
// in place before Generar_Click is called.
class UploadOutcomeTest : public upload_test::UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        upload_test::Identidad persona;
        persona.rut = QStringLiteral("9876543-2");
        persona.paterno = QStringLiteral("MUÑOZ");
        persona.materno = QStringLiteral("SOTO");
        persona.nombres = QStringLiteral("ANA");
        persona.calle = QStringLiteral("MONEDA");
        persona.giro = QStringLiteral("ASESORÍAS");
        persona.comuna = QStringLiteral("SANTIAGO");
        persona.region = QStringLiteral("13 Metropolitana");
        persona.actividad = QStringLiteral("692000");
        abre(persona);
        gTasaReajustePago = 4.2;
        // With no bank and no refund, the review that precedes the generation finds nothing to
        // ask, so the messages seen in these tests come from the generation or the copy.
        texto(QStringLiteral("301"), QStringLiteral("<Ninguno>"));
        texto(QStringLiteral("306"), QStringLiteral("0"));
        codigo(110, 1234);
    }
    // The send-folder copy: the taxpayer's folder name keeps the leading zero.
    QString copia() const {
        return platform::files::nativePath(env.root() + "\\ENVIOSII\\QNFORM22\\2022\\09876543.txt");
    }
};

TEST_F(UploadOutcomeTest, StampingAnswerAndEndOfTheDialog) {
    enum Fin { Cerrar, Aceptar, Cierre };
    // Indexed by Fin, so the names must keep the order of the enum.
    const char* const fines[] = {"Cerrar", "Aceptar", "close box"};
    struct Timbre {
        const char* nombre;
        qint16 codigo;
        bool timbrado;
        const char* mensaje;  // "" none
    };
    // Code 0 alone does not mean success: the first two rows share it and differ in timbrado. The
    // other codes each bring their own text. Six answers by three endings give 18 runs.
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
            SCOPED_TRACE(std::string(t.nombre) + " / " + fines[fin]);
            // The earlier copy has contents no generation writes, so the comparison at the end
            // tells a copy made from one left alone.
            ASSERT_TRUE(testsupport::writeFile(copia(), "older copy"));
            platform::stamping::setTimbrador([&t](const QByteArray&) {
                return platform::stamping::Resultado{t.codigo, t.timbrado};
            });
            filing::gResultadoEnvio = 1;  // a value left by an earlier use never copies
            filing::gTipoEnvio = 0;
            svc.clearRecord();
            svc.answerAllMessages(platform::vbOK);
            // Set by the script while the command runs and read after it returns, so they live
            // outside the lambda.
            bool generado = false, disponible = false;
            svc.expectModal<IntGen>([&](IntGen& w) {
                testsupport::FormDriver d(w);
                EXPECT_EQ(filing::gResultadoEnvio, 0);
                d.click(*w.cmdInitProcess->Label1);
                // "Cerrar" appears only in the generated state, where it replaces both the start
                // button and "Aceptar"; its visibility therefore stands for the outcome.
                generado = w.cmdCerrar->isVisible();
                EXPECT_EQ(w.cmdInitProcess->isVisible(), !generado);
                EXPECT_EQ(w.CmdCancelar->isVisible(), !generado);
                // The type is recorded even when stamping fails, because the chain had already
                // passed.
                EXPECT_EQ(filing::gTipoEnvio, filing::kEnvioOriginal);
                // A null button stands for the close box, which has no control to click and is
                // used through close().
                BtnZK* boton = fin == Cerrar ? w.cmdCerrar : fin == Aceptar ? w.CmdCancelar : nullptr;
                disponible = boton == nullptr || boton->isVisible();
                if (boton == nullptr)
                    w.close();
                else if (disponible)
                    d.click(*boton->Label1);
            });
            Generar_Click(nullptr);
            // Ends the blanket answer given before the command, so it does not carry over into
            // later steps.
            svc.answerAllMessages(std::nullopt);
            const QStringList textos = svc.messageTexts();
            if (*t.mensaje) {
                ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
                EXPECT_TRUE(textos[0].contains(QString::fromUtf8(t.mensaje))) << textos[0].toStdString();
                EXPECT_EQ(svc.messages()[0].title, "Archivos de Upload");
                EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
            } else {
                EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
            }
            EXPECT_EQ(generado, t.timbrado);
            // The file in the taxpayer's folder exists whatever the stamping answered; a failure
            // there does not remove it.
            EXPECT_TRUE(QFileInfo::exists(rutaNativa()));
            // Ready hides "Cerrar"; the closed state hides "Aceptar". The close box is always there.
            EXPECT_EQ(disponible, fin == Cierre || (fin == Cerrar) == generado);
            // A hidden button is not clicked, so the 0 set at load remains. That happens in six
            // runs: "Aceptar" once stamped, and "Cerrar" for the five other answers. Eleven runs
            // give 2, and only stamped with "Cerrar" gives 1.
            const int resultado = !disponible ? 0 : fin == Cerrar ? 1 : 2;
            EXPECT_EQ(filing::gResultadoEnvio, resultado);
            // Just the run with result 1 replaces the older copy, byte for byte with the generated
            // file.
            EXPECT_EQ(testsupport::readFile(copia()), resultado == 1 ? archivo() : QByteArray("older copy"));
        }
    }
}

// A file written but not stamped stays in the taxpayer's folder: the dialog shows it there with its
// records, its buttons open that folder and that file, and the send folder is not named.
TEST_F(UploadOutcomeTest, AnUnstampedFileIsShownWhereItWasWritten) {
    platform::stamping::setTimbrador([](const QByteArray&) {
        return platform::stamping::Resultado{0, false};
    });
    svc.answerAllMessages(platform::vbOK);
    svc.clearRecord();
    // Shows that the script ran; without it, a command that never opened the dialog would skip
    // every check inside and still pass.
    bool visto = false;
    svc.expectModal<IntGen>([&](IntGen& w) {
        testsupport::FormDriver d(w);
        EXPECT_EQ(w.panPathFile->Caption(), "");
        d.click(*w.cmdInitProcess->Label1);
        visto = true;
        const QString escrito = filing::rutaArchivoUpload();
        EXPECT_EQ(w.archivoMostrado(), escrito);
        EXPECT_EQ(w.panPathFile->Caption(), " " + rutaNativa());
        EXPECT_TRUE(rutaNativa().endsWith("/AuxArc2.txt"));
        EXPECT_FALSE(w.panPathFile->Caption().contains("ENVIOSII"));
        EXPECT_FALSE(w.lblEnvios(6).Caption().startsWith("(2) Buscar y transmitir"));
        // Blank pieces are not records: a file "a\nb\n" splits into three parts, the last one
        // empty, and counts 2.
        int lineas = 0;
        for (const QByteArray& l : archivo().split('\n'))
            if (!l.trimmed().isEmpty()) ++lineas;
        // Keeps the two comparisons below from being met by an empty or one-line file.
        EXPECT_GT(lineas, 1);
        EXPECT_EQ(w.txtNumReg->Text(), QString::number(lineas));
        EXPECT_EQ(w.txtTotReg->Text(), QString::number(lineas));
        // Drops what the generation recorded, so the opened documents are those of the next two
        // clicks.
        svc.clearRecord();
        d.click(*w.BtUbicacion->Label1);
        d.click(*w.cmdAyuda->Label1);
        // Fatal on purpose of the indexing below, which needs both entries: the folder first, then
        // the file.
        ASSERT_EQ(svc.documentsOpened().size(), 2);
        EXPECT_EQ(platform::files::nativePath(svc.documentsOpened()[0]),
                  QFileInfo(rutaNativa()).absolutePath());
        EXPECT_EQ(platform::files::nativePath(svc.documentsOpened()[1]), rutaNativa());
        EXPECT_TRUE(w.CmdCancelar->isVisible());
        d.click(*w.CmdCancelar->Label1);
    });
    Generar_Click(nullptr);
    svc.answerAllMessages(std::nullopt);
    EXPECT_TRUE(visto);
    // No copy was placed beforehand in this test, so one found here could only come from the
    // command.
    EXPECT_FALSE(QFileInfo::exists(copia()));
}

// A stamped return whose copy cannot be made: the shell's error report as a warning naming the cause
// and what the send folder holds; an earlier copy there stays byte for byte and is named with its date.
TEST_F(UploadOutcomeTest, ACopyThatFailsSaysWhatTheSendFolderHolds) {
    platform::stamping::setTimbrador([](const QByteArray&) {
        return platform::stamping::Resultado{0, true};
    });
    const QString carpeta = QFileInfo(copia()).absolutePath();
    // The small disk sits at the send folder alone; the generation writes to the taxpayer's folder
    // and still succeeds, so the failure falls on the copy.
    testsupport::SmallDisk disco(carpeta, 64);
    struct Case {
        const char* nombre;
        std::function<bool()> prepara;  // false: the machine does not allow it
        QString causa, envio;           // what the box says of the failure and of the send folder
        QByteArray anterior;            // the copy that must stay ("" none)
    } cases[] = {
        {"a folder where the copy should go",
         [&] { return QDir().mkpath(copia()); },
         "Hay una carpeta con ese nombre: " + copia(),
         "La carpeta de envío no tiene el archivo " + copia() + ".",
         {}},
        {"a full disk under an earlier copy",
         [&] {
             if (!disco.available()) return false;
             // The case before left a folder under the copy's name, and a file cannot be written
             // there until it is gone.
             QDir(copia()).removeRecursively();
             testsupport::writeFile(copia(), "older copy");
             // The file must be open for its time to be set. The fixed date, 15 March 2022 at
             // 10:30, is the one the message has to show as 15/03/2022 10:30.
             QFile f(copia());
             f.open(QIODevice::ReadWrite);
             f.setFileTime(QDateTime(QDate(2022, 3, 15), QTime(10, 30)), QFileDevice::FileModificationTime);
             // Filled last, since the older copy itself needs room on the disk.
             disco.fill();
             return true;
         },
         "No queda espacio en el disco: " + copia(),
         "El archivo " + copia() +
             " de la carpeta de envío es el anterior, del 15/03/2022 10:30; no es "
             "el que se acaba de generar.",
         "older copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // A machine that cannot provide the small disk skips this case without failing it.
        if (!c.prepara()) continue;
        svc.clearRecord();
        svc.expectModal<IntGen>([](IntGen& w) {
            testsupport::FormDriver d(w);
            d.click(w.optTipo(1));
            d.click(*w.cmdInitProcess->Label1);
            // A failed ASSERT here leaves only the script, not the test; the checks after the
            // command still run.
            ASSERT_TRUE(w.cmdCerrar->isVisible());
            EXPECT_EQ(filing::gTipoEnvio, filing::kEnvioRectificatoria);
            const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/filing");
            QDir().mkpath(carpeta);
            EXPECT_TRUE(testsupport::grabToPng(w, carpeta + "/IntGen_generado.png"));
            d.click(*w.cmdCerrar->Label1);
        });
        svc.expectMessage(platform::vbOK, "Advertencia: Error en el proceso de Generación de Archivos.");
        Generar_Click(nullptr);
        // The result says how the dialog was ended, not whether the copy succeeded, so it is 1
        // even here.
        EXPECT_EQ(filing::gResultadoEnvio, 1);
        ASSERT_FALSE(svc.messages().empty());
        EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
        EXPECT_EQ(
            svc.messages().back().text,
            "Advertencia: Error en el proceso de Generación de Archivos.\nNo se pudo copiar el archivo de "
            "upload a la carpeta de envío. " +
                c.causa + "\n" + c.envio);
        if (!c.anterior.isEmpty()) {
            EXPECT_EQ(testsupport::readFile(copia()), c.anterior);
        }
        // Counts files, hidden ones too, whose name contains the RUT's digits. The folder of the
        // first case is not a file and gives 0; the second gives 1, the older copy. A leftover
        // temporary with that number would raise either count.
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden).filter("09876543").size(),
                  c.anterior.isEmpty() ? 0 : 1)
            << "no temporary copy is left";
        // The failed copy leaves the generated file in the taxpayer's folder.
        EXPECT_TRUE(archivo().startsWith("0"));
        // Frees the space before the next case or the clean-up uses the folder.
        disco.empty();
    }
}

// A pass that answers False inside the dialog: nothing is generated, the earlier file stays, and the
// box says why.
TEST_F(UploadOutcomeTest, APassThatAnswersFalseGeneratesNothing) {
    platform::stamping::setTimbrador([](const QByteArray&) {
        return platform::stamping::Resultado{0, true};
    });
    // A first generation without the dialog provides the earlier file. Code 110 then goes from
    // 1234 to 9999, so the return no longer matches that file and equal bytes at the end mean it
    // was not rewritten.
    ASSERT_EQ(filing::GeneraArchivoUpload(), filing::DesenlaceUpload::Timbrado);
    const QByteArray antes = archivo();
    codigo(110, 9999);
    svc.expectModal<IntGen>([](IntGen& w) {
        testsupport::FormDriver d(w);
        // The command's own pass has run; the one of the generation fails.
        engine::sustituirPaso("CalcCod79", [] { return false; });
        d.click(*w.cmdInitProcess->Label1);
        EXPECT_FALSE(w.cmdCerrar->isVisible());
        EXPECT_TRUE(w.cmdInitProcess->isVisible());
        // The replaced step belongs to the engine, not to this dialog, and would stay in force for
        // later passes until restored.
        engine::restablecerPasos();
        d.click(*w.CmdCancelar->Label1);
    });
    svc.expectMessage(platform::vbOK,
                      "Advertencia: Error en el proceso de Generación de Archivos.\nEl recálculo del "
                      "formulario no terminó; el archivo no se generó.");
    Generar_Click(nullptr);
    engine::restablecerPasos();
    // Ended by "Aceptar" after the failure, so the command has nothing to copy.
    EXPECT_EQ(filing::gResultadoEnvio, 2);
    EXPECT_EQ(archivo(), antes);
}

}  // namespace
