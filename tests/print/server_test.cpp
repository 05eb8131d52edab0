// The printed return with the installation on a PostgreSQL server: the same PDF, word for word, as the
// one printed from the installation's files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/AdminDatabase.h"
#include "admin/console/Consola.h"
#include "engine/RecalculoF22.h"
#include "print/FrmImpresion2021.h"
#include "print/PrintFixture.h"
#include "support/DeclaracionCompleta.h"
#include "support/PdfTools.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace {

using print::FrmImpresion2021;

// The environment's store for the test's own installations: the server, or the files.
class Almacen {
public:
    // Keeps the value found, with nullopt for a variable that was not set, so that the destructor
    // can tell "unset" from "set to an empty text" and put back the right one.
    explicit Almacen(bool servidor) {
        antes_ = qEnvironmentVariableIsSet("QNF22_PRUEBA_SERVIDOR")
                     ? std::optional<QByteArray>(qgetenv("QNF22_PRUEBA_SERVIDOR"))
                     : std::nullopt;
        qputenv("QNF22_PRUEBA_SERVIDOR", servidor ? "1" : "0");
    }
    ~Almacen() {
        if (antes_)
            qputenv("QNF22_PRUEBA_SERVIDOR", *antes_);
        else
            qunsetenv("QNF22_PRUEBA_SERVIDOR");
    }

private:
    std::optional<QByteArray> antes_;
};

class PrintOnTheServer : public printtest::PrintTest {
protected:
    // The text of each page of "F22 Completo" printed from the fully populated return of an installation
    // made on the store the environment names.
    std::vector<QString> imprimeCompleto() {
        QDir().mkpath(f22.env.root() + "/PAR");
        for (const QString& f : QDir(QNF22_SOURCE_DIR "/install/PAR").entryList({"*.rpt"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(QNF22_SOURCE_DIR "/install/PAR/" + f, f22.env.root() + "/PAR/" + f));
        QString error;
        // The return value and the error text are checked together: on failure the text goes into
        // the test's output.
        EXPECT_TRUE(admin::createAdminDatabase(printtest::adminDb(f22), "admin", "admin", &error,
                                               QNF22_SOURCE_DIR "/install/PAR"))
            << error.toStdString();
        gRutCarpeta = "12345678";
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
        // An incomplete return gives an empty vector, which the caller's checks on page counts
        // then turn into a failure.
        if (!printtest::completaParaImprimir(f22)) return {};
        FrmImpresion2021 d;
        d.Show();
        d.Form_Load();
        d.ChKCLompleto->setValue(1);
        d.CmdImprimir_Click();
        d.Unload();
        const QString pdf = f22.env.root() + "/RUTS/12345678/EXPORT/2022/F22/F22_2022.pdf";
        // The last message is the one compared. With no message at all the index is -1, for which
        // value() gives an empty text, so the check fails without reading out of range.
        EXPECT_EQ(f22.services.messageTexts().value(f22.services.messageTexts().size() - 1),
                  "Pdf generado correctamente: " + QFileInfo(pdf).absoluteFilePath())
            << f22.services.messageTexts().join(" | ").toStdString();
        f22.services.answerAllMessages(std::nullopt);
        std::vector<QString> paginas;
        // PDF pages count from 1 and the vector from 0, so page 1 is stored at index 0.
        for (int p = 1; p <= testsupport::pdfPages(pdf); ++p) paginas.push_back(testsupport::pdfText(pdf, p));
        engine::restablecerPasos();
        return paginas;
    }
};

// A plain TEST, because one test needs two installations, one after the other; the fixture is
// therefore built and run by hand inside the loop.
TEST(PrintOnTheServerStores, TheCompleteReturnPrintsTheSameTextAsFromFiles) {
    QNF22_REQUIERE_SERVIDOR();
    std::vector<QString> paginas[2];
    for (const bool servidor : {false, true}) {
        SCOPED_TRACE(servidor ? "on the server" : "on files");
        // Declared before the fixture object, so the variable is already set when that object is
        // constructed and is restored only after it is destroyed.
        const Almacen almacen(servidor);
        // The empty TestBody makes the fixture a concrete class, and the using declarations make
        // its protected methods callable from here.
        struct Uno : PrintOnTheServer {
            void TestBody() override {}
            using PrintOnTheServer::imprimeCompleto;
            using PrintOnTheServer::SetUp;
            using PrintOnTheServer::TearDown;
        } uno;
        uno.SetUp();
        // Confirms that the switch took effect: the connection text is empty on files and filled
        // on the server. Otherwise both passes could print from the same store and agree for
        // nothing.
        ASSERT_EQ(uno.f22.env.conninfo().isEmpty(), !servidor);
        // The bool is the index: false stores the files' pages at 0, true the server's at 1.
        paginas[servidor] = uno.imprimeCompleto();
        uno.TearDown();
    }
    // Two empty results would compare as equal, so the files' pages must exist before the
    // comparison means anything. The equal sizes checked next keep the indexing below within both
    // vectors.
    ASSERT_FALSE(paginas[0].empty());
    ASSERT_EQ(paginas[1].size(), paginas[0].size());
    for (size_t p = 0; p < paginas[0].size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        EXPECT_FALSE(paginas[0][p].trimmed().isEmpty());
        EXPECT_EQ(paginas[1][p].toStdString(), paginas[0][p].toStdString());
    }
}

}  // namespace
