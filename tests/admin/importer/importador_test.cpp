// The importer: the prompt "Importador" and the run over the files the import tool left ready. Each
// ready file is opened and counted in descending certificate type, a failing one is reported and the
// next goes on, and nothing of the tool's is written: the files stay ready, their catalogue entries
// as they were, and the user is told that nothing was imported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "admin/ApiImp32.h"
#include "admin/forms/frmImportacion.h"
#include "common/BtnZK.h"
#include "store/Global.h"
#include "support/HojasFixture.h"
#include "support/ImportadorFixture.h"
#include "support/PdfTools.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ArchivoPreparado;

const char* const kErrorInyeccion =
    "Se ha producido un error en Inyeccion de datos.\nCierre el producto QN-Formulario 22 y desde "
    "ZE-Rodevozuri verifique el estado del archivo (Si es necesario, realice la importación nuevamente).";
const char* const kNadaImportado =
    "No se importaron datos: esta versión no incorpora los archivos preparados por el importador. Quedan "
    "disponibles para una próxima importación.";

// The data files of a folder that the run holds open, in the order it opened them: looked at every
// time the run lets window messages through (it does so twice per file, with the file open).
class ArchivosAbiertos {
public:
    explicit ArchivosAbiertos(const QString& carpeta) : carpeta_(QFileInfo(carpeta).canonicalFilePath()) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { mirar(); });
        timer_.start();
    }
    QStringList orden;

private:
    void mirar() {
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString destino = QFileInfo(fds.filePath(fd)).symLinkTarget();
            if (!destino.startsWith(carpeta_ + u'/')) continue;
            const QString nombre = QFileInfo(destino).fileName();
            if (orden.isEmpty() || orden.back() != nombre) orden << nombre;
        }
    }
    QString carpeta_;
    QTimer timer_;
};

class ImportadorTest : public ::testing::Test {
protected:
    void SetUp() override { gRutContribFijo = QStringLiteral("12.345.678-5"); }

    // The run as the prompt starts it, with the data files it opened.
    QStringList inyectar(int destino = 7) {
        ArchivosAbiertos abiertos(imp.carpetaDatos());
        int tipo = -1;
        InyectaDatosImportar(QStringLiteral("12345678"), destino, 0, tipo);
        ultimoTipo = tipo;
        return abiertos.orden;
    }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    testsupport::ImportadorFixture imp{env.root(), QStringLiteral("12345678"), QStringLiteral("123456785")};
    int ultimoTipo = -1;
};

TEST_F(ImportadorTest, ReadyFilesAreCountedHighestTypeFirstAndStayReady) {
    imp.escribir({
        {imp.archivoDatos("C01.mdb", "DATOS01", 2), "DATOS01", 1},
        {imp.archivoDatos("C38.mdb", "DATOS38", 3), "DATOS38 ", 38},
        {imp.archivoDatos("C20.mdb", "DATOS20", 1), "DATOS20", 20, 6},  // processed before
        {imp.archivoDatos("C37.mdb", "DATOS37", 5), "DATOS37", 37},
        {imp.archivoDatos("C30.mdb", "DATOS30", 1), "DATOS30", 30, 4, 1},  // for another product
    });
    const auto antes = imp.huella();
    svc.expectMessage(platform::vbOK, kNadaImportado);

    EXPECT_EQ(inyectar(), QStringList({"C38.mdb", "C37.mdb", "C01.mdb"}));

    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(ultimoTipo, 1);
    // States, catalogue entries and data files byte for byte, and no journal left beside them.
    EXPECT_EQ(imp.huella(), antes);
    EXPECT_TRUE(ExistenDatosImportar(QStringLiteral("12345678"), 7, 0));
}

TEST_F(ImportadorTest, AFailingFileIsReportedAndTheNextGoesOn) {
    struct Case {
        const char* name;
        QString archivo;
        QString tabla;
    };
    const Case cases[] = {
        {"a table the file does not hold", imp.archivoDatos("C37a.mdb", "DATOS37", 2), "OTRA"},
        {"a table name that is a statement", imp.archivoDatos("C37b.mdb", "DATOS37", 2),
         "DATOS37; DROP TABLE DATOS37"},
        {"a missing data file", imp.archivoAusente("C37c.mdb"), "DATOS37"},
        {"a file that is not a database", imp.archivoNoBase("C37d.mdb"), "DATOS37"},
    };
    const QString c38 = imp.archivoDatos("C38.mdb", "DATOS38", 1);
    const QString c01 = imp.archivoDatos("C01.mdb", "DATOS01", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(imp.baseImportar());
        QFile::remove(imp.catalogo());
        imp.escribir({{c38, "DATOS38", 38}, {c.archivo, c.tabla, 37}, {c01, "DATOS01", 1}});
        const auto antes = imp.huella();
        svc.clearRecord();
        svc.expectMessage(platform::vbOK, kErrorInyeccion).expectMessage(platform::vbOK, kNadaImportado);

        EXPECT_EQ(inyectar(),
                  QStringList({"C38.mdb", "C01.mdb"}));  // the failing file is left before its count
        ASSERT_EQ(svc.messages().size(), 2u);
        EXPECT_EQ(svc.messages()[0].text, kErrorInyeccion);
        EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
        EXPECT_EQ(imp.huella(), antes);
    }
}

TEST_F(ImportadorTest, AnEmptyFileIsProcessedLikeAnyOther) {
    imp.escribir({{imp.archivoDatos("C05.mdb", "DATOS05", 0), "DATOS05", 5}});
    svc.expectMessage(platform::vbOK, kNadaImportado);
    EXPECT_EQ(inyectar(), QStringList{"C05.mdb"});
    EXPECT_EQ(ultimoTipo, 5);
}

TEST_F(ImportadorTest, RunsOnlyForThisProgramAndOnlyWithAnImportDatabase) {
    // No import database: nothing at all, no message.
    EXPECT_TRUE(inyectar().isEmpty());
    EXPECT_EQ(ultimoTipo, -1);
    // Another destination's files are not this program's to go through.
    imp.escribir({{imp.archivoDatos("C38.mdb", "DATOS38", 1), "DATOS38", 38, 4, 1}});
    EXPECT_TRUE(inyectar(1).isEmpty());
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(ImportadorTest, AnUnreadableImportDatabaseIsReportedAndNothingRuns) {
    ASSERT_TRUE(testsupport::writeFile(imp.baseImportar(), QByteArray("not a database").repeated(100)));
    svc.expectMessage(platform::vbOK);
    EXPECT_TRUE(inyectar().isEmpty());
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    EXPECT_NE(svc.messages()[0].text, kNadaImportado);
}

TEST(NombreTablaDeArchivo, TheLastDotOfTheNameBecomesAnUnderscore) {
    struct Case {
        const char* archivo;
        const char* tabla;
    };
    const Case cases[] = {
        {"DATOS.MDB", "DATOS_MDB"},
        {"C:\\A.B\\DATOS", "C:\\A.B\\DATOS____"},  // the dot is in a folder's name
        {"", "____"},
        {"DATOS.", "DATOS_"},
        {"C:\\X\\A.B.MDB", "C:\\X\\A.B_MDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archivo);
        EXPECT_EQ(NombreTablaDeArchivo(QString::fromUtf8(c.archivo)), QString::fromUtf8(c.tabla));
    }
}

TEST_F(ImportadorTest, PromptShowsItsQuestionAndCancelLeavesEverythingReady) {
    imp.escribir({{imp.archivoDatos("C38.mdb", "DATOS38", 3), "DATOS38", 38}});
    const auto antes = imp.huella();
    const QString png = testsupport::pngHoja(QStringLiteral("transfer"), QStringLiteral("frmImportacion"));
    svc.expectModal<frmImportacion>([&](frmImportacion& f) {
        EXPECT_EQ(f.Caption(), "Importador");
        EXPECT_EQ(f.lblMensaje->Caption(),
                  "Se han detectado la existencia de datos listos para importar. ¿Desea realizar la "
                  "importación de estos datos?");
        EXPECT_EQ(f.lblArchivo->Caption(), "");
        EXPECT_EQ(f.lblPorciento->Caption(), "");
        EXPECT_EQ(f.lblTiempo->Caption(), "");
        EXPECT_EQ(f.prgAvance->Value(), 0);
        EXPECT_EQ(f.CmdAceptar->Caption(), "Aceptar");
        EXPECT_EQ(f.CmdCancelar->Caption(), "Cancelar");
        EXPECT_TRUE(f.CmdAceptar->Enabled());
        ASSERT_TRUE(f.grab().save(png));
        testsupport::clic(f.CmdCancelar);
        EXPECT_FALSE(f.Loaded());
    });
    frmImportacion prompt;
    prompt.Show(platform::forms::vbModal);

    EXPECT_TRUE(testsupport::hasInk(png));
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(imp.huella(), antes);
    EXPECT_TRUE(ExistenDatosImportar(QStringLiteral("12345678"), 7, 0));
}

TEST_F(ImportadorTest, AcceptRunsTheImportOnceAndCloses) {
    imp.escribir({{imp.archivoDatos("C38.mdb", "DATOS38", 3), "DATOS38", 38},
                  {imp.archivoDatos("C01.mdb", "DATOS01", 2), "DATOS01", 1}});
    const auto antes = imp.huella();
    svc.expectMessage(platform::vbOK, kNadaImportado);
    ArchivosAbiertos abiertos(imp.carpetaDatos());
    frmImportacion prompt;
    // While the run lets window messages through, Cancelar and the close box do not close the prompt.
    int intentos = 0, cerrado = 0;
    QTimer cerrar;
    cerrar.setInterval(0);
    QObject::connect(&cerrar, &QTimer::timeout, [&] {
        if (!prompt.Loaded() || prompt.CmdAceptar->Enabled()) return;
        ++intentos;
        testsupport::clic(prompt.CmdCancelar);
        prompt.Unload(platform::forms::vbFormControlMenu);
        if (!prompt.Loaded()) ++cerrado;
    });
    cerrar.start();
    svc.expectModal<frmImportacion>([&](frmImportacion& f) {
        testsupport::clic(f.CmdAceptar);
        EXPECT_FALSE(f.Loaded());
        // What the run left on the prompt: the button it disabled first, its notice, the progress of
        // the last file.
        EXPECT_FALSE(f.CmdAceptar->Enabled());
        EXPECT_EQ(f.lblTiempo->Caption(), "Estimando tiempo de la operación...");
        EXPECT_EQ(f.lblPorciento->Caption(), "0%");
        EXPECT_EQ(f.lblArchivo->Caption(), "");
        testsupport::clic(f.CmdAceptar);  // disabled: a second press runs nothing
    });
    prompt.Show(platform::forms::vbModal);

    EXPECT_GT(intentos, 0);
    EXPECT_EQ(cerrado, 0);
    EXPECT_EQ(abiertos.orden, QStringList({"C38.mdb", "C01.mdb"}));
    EXPECT_EQ(svc.messageTexts(), QStringList{kNadaImportado});
    EXPECT_EQ(imp.huella(), antes);
}

}  // namespace
