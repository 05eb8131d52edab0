// Joining PDF files: pages in list order, a valid file, and failures that leave no output behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/printing/PainterPrinter.h"
#include "platform/reports/JoinPdf.h"
#include "support/PdfTools.h"
#include "support/Printers.h"

namespace {

// Joins small PDFs made on the spot and reads the result back with outside tools. The helpers
// build a part with known text on each page, read a file's raw bytes and list the temporary
// folder. Both tests record bytes before the join, so they can show that an input was left
// untouched as well as what came out. Each test has its own folder, and the folder listing serves
// as the check for leftovers.
class JoinPdf : public ::testing::Test {
protected:
    // A PDF with one page per text.
    QString part(const QString& name, const QStringList& pages) {
        const QString path = dir.filePath(name);
        platform::printing::PdfPrinter pdf(path);
        for (int i = 0; i < pages.size(); ++i) {
            // The first Print opens page 1 by itself, so a break goes only before the later texts
            // and the page count equals the number of texts.
            if (i > 0) pdf.NewPage();
            pdf.setCurrentX(1440);
            pdf.setCurrentY(1440);
            pdf.Print(pages[i]);
        }
        EXPECT_TRUE(pdf.EndDoc());
        return path;
    }
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries() {
        // Hidden entries and folders are included, so a leftover of either kind changes the
        // listing.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

TEST_F(JoinPdf, PutsThePartsPagesInListOrderIntoAValidFile) {
    // The names are out of alphabetical order, so a join that sorted its inputs would put A before
    // C and fail.
    const QStringList parts{part("c.pdf", {"Parte C"}), part("a.pdf", {"Parte A1", "Parte A2"}),
                            part("b.pdf", {"Parte B"})};
    const QByteArray before = bytes(parts[1]);
    const QString out = dir.filePath(QStringLiteral("F22.pdf"));
    QString error;
    ASSERT_TRUE(platform::reports::joinPdf(parts, out, &error)) << error.toStdString();
    // One page from c.pdf, two from a.pdf and one from b.pdf.
    ASSERT_EQ(testsupport::pdfPages(out), 4);
    const char* const order[] = {"Parte C", "Parte A1", "Parte A2", "Parte B"};
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(testsupport::pdfText(out, page).trimmed(), QString::fromUtf8(order[page - 1]));
    }
    // Starting from -1 means the check passes only if runTool reports a 0 of its own.
    int exitCode = -1;
    testsupport::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), out}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(bytes(parts[1]), before);
    // The inputs are closed: they can be removed at once, and the output replaced by a new join.
    ASSERT_TRUE(platform::reports::joinPdf({parts[2]}, out, &error)) << error.toStdString();
    // A single page shows that the second join replaced the four-page file and did not add to it.
    EXPECT_EQ(testsupport::pdfPages(out), 1);
    for (const QString& p : parts) EXPECT_TRUE(QFile::remove(p));
}

TEST_F(JoinPdf, FailsNamingTheFileAndLeavesNoOutput) {
    const QString a = part("a.pdf", {"Parte A"});
    const QString notPdf = dir.filePath(QStringLiteral("texto.pdf"));
    {
        // The block ends the life of the file object, which flushes and closes it before joinPdf
        // reads it.
        QFile f(notPdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es un PDF\n");
    }
    const QString blocker = dir.filePath(QStringLiteral("carpeta"));
    {
        QFile f(blocker);  // a file where the output's folder should be (the tests may run as root)
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString missing = dir.filePath(QStringLiteral("falta.pdf"));
    const QString out = dir.filePath(QStringLiteral("F22.pdf"));
    struct Case {
        const char* name;
        QStringList inputs;
        QString output;
        QString named;
    };
    // The last column is the path the error must mention. With an empty list there is no input to
    // blame, so the output is named.
    const Case cases[] = {
        {"missing input", {a, missing}, out, missing},
        {"not a PDF", {notPdf, a}, out, notPdf},
        {"nothing to join", {}, out, out},
        {"output folder is a file",
         {a},
         blocker + QStringLiteral("/F22.pdf"),
         blocker + QStringLiteral("/F22.pdf")},
    };
    const QByteArray aBefore = bytes(a);
    // Taken once the inputs and the blocker exist, so each failed join must leave exactly this
    // listing.
    const QStringList before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(platform::reports::joinPdf(c.inputs, c.output, &error));
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        EXPECT_EQ(entries(), before);  // no output, no temporary file
        EXPECT_EQ(bytes(a), aBefore);
    }
}

}  // namespace
