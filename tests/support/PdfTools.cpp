/*
 * Runs the poppler command-line programs as child processes and turns their printed output into
 * values a test can compare. The PDF readers go through runTool, which gives an empty string on a
 * timeout or crash, so such a failure shows up as 0 pages, no text or no fonts. The one image
 * check reads a PNG directly, such as one rendered here before.
 */
#include "support/PdfTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QString runTool(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess p;
    p.start(program, arguments);
    // False after 30 seconds or when the program could not start; both give exit code -1. A
    // program that ends normally with a nonzero code still has its output returned, so only
    // exitCode tells that case.
    const bool done = p.waitForFinished(30000);
    if (exitCode) *exitCode = done ? p.exitCode() : -1;
    if (!done || p.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace pdftoolsdetail {
QString infoField(const QString& path, const QString& field) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // The field goes into the pattern unescaped, so it must hold no regular expression characters.
    // MultilineOption lets ^ match at each line of the output.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}
}  // namespace pdftoolsdetail

int pdfPages(const QString& path) { return pdftoolsdetail::infoField(path, QStringLiteral("Pages")).toInt(); }

QString pdfPageSize(const QString& path) {
    const QString size = pdftoolsdetail::infoField(path, QStringLiteral("Page size"));
    const QRegularExpression re(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    const auto m = re.match(size);
    // "612 x 1008 pts" gives "612 x 1008"; a size in another form comes back whole.
    return m.hasMatch() ? m.captured(1) + QStringLiteral(" x ") + m.captured(2) : size;
}

QString pdfText(const QString& path, int page) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The final "-" sends the text to standard output, where runTool collects it.
    args << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

QStringList pdfEmbeddedFonts(const QString& path) {
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    QStringList fonts;
    // name type encoding emb sub uni object ID; the type may hold blanks ("CID TrueType").
    const QRegularExpression re(
        QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& line : lines) {
        const auto m = re.match(line);
        // Group 2 is the emb column, the first of the three yes/no columns. The two header lines
        // do not match and are skipped.
        if (!m.hasMatch() || m.captured(2) != QLatin1String("yes")) continue;
        QString name = m.captured(1);
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        // A subset prefix is six characters and a plus: "ABCDEF+Arial" has it at index 6 and gives
        // "Arial". A plus elsewhere belongs to the name.
        if (plus == 6) name = name.mid(plus + 1);
        fonts << name;
    }
    return fonts;
}

bool pdfPageToPng(const QString& path, int page, const QString& out, int dpi) {
    QDir().mkpath(QFileInfo(out).absolutePath());
    QString base = out;
    // pdftoppm adds ".png" itself, and -singlefile keeps the page number out of the name:
    // "a/p.png" is passed as "a/p" and written as "a/p.png".
    if (base.endsWith(QLatin1String(".png"))) base.chop(4);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), path, base});
    return QFile::exists(base + QStringLiteral(".png"));
}

bool hasInk(const QString& pngPath) {
    const QImage image(pngPath);
    if (image.isNull()) return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask drops the top byte, which holds no colour in RGB32.
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) return true;
        }
    }
    return false;
}

}  // namespace testsupport
