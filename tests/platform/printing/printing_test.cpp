// The drawing printer: the recording printer of the tests (calls kept in twips, scripted printers
// and refusals) and the PDF target (paper, text and embedded fonts read back with poppler-utils).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/printing/PainterPrinter.h"
#include "platform/printing/RecordingPrinter.h"
#include "support/PdfTools.h"
#include "support/Printers.h"

namespace {

using platform::printing::LineShape;
using platform::printing::PdfPrinter;
using platform::printing::Printer;
using platform::printing::RecordingPrinter;
using platform::printing::ScriptedPrinter;

// Drives the drawing printers through the calls of the common Printer interface: set a font and a
// current position, print or draw, break the page, end the document. The recorder is checked in
// memory, through the one-line descriptions this helper gathers in call order. The PDF target is
// checked from outside, so those tests end the document first and then read the file back with the
// testsupport tools. Tests that write files work in a temporary folder of their own. The installed
// current printer is shared by the whole process, so the test that swaps it must put it back.
QStringList described(const RecordingPrinter& printer) {
    QStringList out;
    for (const auto& c : printer.calls()) out << c.describe();
    return out;
}

TEST(RecordingPrinter, KeepsTextAndLinesAtTheirTwips) {
    RecordingPrinter printer;
    printer.setCurrentX(567);
    printer.setCurrentY(400);
    printer.Print(QStringLiteral("Línea 1"));
    EXPECT_GT(printer.CurrentX(), 567);  // past the text
    printer.Line(567, 700, 6237, 700, QColor(0xFF, 0, 0));
    printer.Line(100, 200, 300, 400, Qt::black, LineShape::FilledBox);
    // A plain line carries no suffix and the filled box ends in BF, so the shape is part of what
    // is compared. The position settings do not appear as entries of their own; they show only as
    // the coordinates of the Print call.
    EXPECT_EQ(described(printer), (QStringList{"Print 567,400 \"Línea 1\"", "Line 567,700-6237,700 #FF0000",
                                               "Line 100,200-300,400 #000000 BF"}));
    // Line moves the current position to its end point: after the box from 100,200 to 300,400 the
    // position is 300,400, wherever the text had left it.
    EXPECT_EQ(printer.CurrentX(), 300);
    EXPECT_EQ(printer.CurrentY(), 400);
}

TEST(RecordingPrinter, ARefusedFontSettingIsReportedAloneAndTheOthersStay) {
    RecordingPrinter printer;
    // A scripted refusal covers one setting. Its setter returns false, fills errorString and
    // leaves the value as it was, while the bold and italic calls around it still succeed.
    printer.refuseFontSetting(Printer::FontSetting::Strikethru);
    EXPECT_TRUE(printer.setFontBold(true));
    EXPECT_FALSE(printer.setFontStrikethru(true));
    EXPECT_FALSE(printer.errorString().isEmpty());
    EXPECT_TRUE(printer.setFontItalic(true));
    EXPECT_TRUE(printer.FontBold());
    EXPECT_FALSE(printer.FontStrikethru());
    EXPECT_TRUE(printer.FontItalic());
    // The refused call stays in the record, marked as refused, so a test can tell a setting that
    // was tried from one that was not.
    EXPECT_EQ(described(printer),
              (QStringList{"FontBold true", "FontStrikethru true refused", "FontItalic true"}));
    // A font the printer does not have keeps the earlier one.
    EXPECT_FALSE(printer.setFontName(QStringLiteral("Wingdings")));
    // No font name has been accepted in this test, so Arial is the name the recorder starts with.
    EXPECT_EQ(printer.FontName(), QStringLiteral("Arial"));
}

TEST(RecordingPrinter, ARefusedPaperOrOrientationKeepsTheOldOne) {
    RecordingPrinter printer;
    printer.refusePaper(platform::printing::PaperLegal);
    printer.refuseOrientation(platform::printing::OrientationLandscape);
    EXPECT_FALSE(printer.setPaperSize(platform::printing::PaperLegal));
    EXPECT_FALSE(printer.errorString().isEmpty());
    // Letter here and portrait below are the recorder's starting values, since no setter has
    // succeeded yet.
    EXPECT_EQ(printer.PaperSize(), platform::printing::PaperLetter);
    EXPECT_FALSE(printer.setOrientation(platform::printing::OrientationLandscape));
    EXPECT_EQ(printer.Orientation(), platform::printing::OrientationPortrait);
    // The script refuses Legal alone; another paper number still goes through the same setter and
    // replaces Letter.
    EXPECT_TRUE(printer.setPaperSize(9));  // A4, not refused
    EXPECT_EQ(printer.PaperSize(), 9);
}

TEST(RecordingPrinter, AnswersThePrintersAsScripted) {
    RecordingPrinter printer;
    // Each entry gives device name, driver name and port, and the second argument names the
    // default. The default is also the selected device from the start, which the DeviceName check
    // shows before selectPrinter is called.
    printer.setPrinters(
        {{"HP LaserJet", "HP LaserJet 4 PCL", "LPT1:"}, {"Epson FX", "Epson FX-80", "USB001"}},
        QStringLiteral("Epson FX"));
    EXPECT_EQ(printer.printers(), (QStringList{"HP LaserJet", "Epson FX"}));
    EXPECT_EQ(printer.defaultPrinter(), QStringLiteral("Epson FX"));
    EXPECT_EQ(printer.DeviceName(), QStringLiteral("Epson FX"));
    struct Case {
        const char* name;
        bool selected;
        const char* device;
        const char* driver;
        const char* port;
    };
    // The rows run on one printer and depend on their order. The second and third expect the HP
    // LaserJet chosen by the first, which shows that a failed selection keeps the last good one
    // and does not fall back to the default Epson FX.
    const Case cases[] = {
        {"HP LaserJet", true, "HP LaserJet", "HP LaserJet 4 PCL", "LPT1:"},
        {"hp laserjet", false, "HP LaserJet", "HP LaserJet 4 PCL", "LPT1:"},  // exact names only
        {"Canon", false, "HP LaserJet", "HP LaserJet 4 PCL", "LPT1:"},
        {"Epson FX", true, "Epson FX", "Epson FX-80", "USB001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printer.selectPrinter(QString::fromUtf8(c.name)), c.selected);
        EXPECT_EQ(printer.DeviceName(), QString::fromUtf8(c.device));
        EXPECT_EQ(printer.DriverName(), QString::fromUtf8(c.driver));
        EXPECT_EQ(printer.Port(), QString::fromUtf8(c.port));
    }
    RecordingPrinter none;
    // With no printers at all the list and the default name are simply empty, and asking for them
    // is not an error.
    none.setPrinters({}, {});
    EXPECT_TRUE(none.printers().isEmpty());
    EXPECT_EQ(none.defaultPrinter(), QString());
}

TEST(RecordingPrinter, ListsAPrinterFontMeasuredByItsCharactersPerInch) {
    RecordingPrinter printer;
    QString cpi;
    for (const QString& f : printer.fonts()) {
        if (f.endsWith(QLatin1String("cpi"))) cpi = f;
    }
    ASSERT_FALSE(cpi.isEmpty()) << printer.fonts().join(", ").toStdString();
    ASSERT_TRUE(printer.setFontName(QStringLiteral("Roman 10cpi")));
    // An inch has 1440 twips, so 10 characters per inch make 144 twips for each one and 432 for
    // the three letters, whatever their shapes.
    EXPECT_DOUBLE_EQ(printer.TextWidth(QStringLiteral("ABC")), 3 * 144.0);
}

TEST(DrawingPrinters, MeasureWideLettersWiderThanNarrowOnes) {
    QTemporaryDir dir;
    RecordingPrinter recording;
    PdfPrinter pdf(dir.filePath(QStringLiteral("m.pdf")));
    // Held as base pointers, both targets go through the same assertions, so a difference in how
    // they measure or count pages shows up here.
    Printer* printers[] = {&recording, &pdf};
    for (Printer* p : printers) {
        SCOPED_TRACE(p->DeviceName().toStdString());
        ASSERT_TRUE(p->setFontName(QStringLiteral("Arial")));
        ASSERT_TRUE(p->setFontSize(10));
        // The factor of 2 needs real proportional metrics; a printer that gave all letters one
        // width would measure both words the same and fail.
        EXPECT_GT(p->TextWidth(QStringLiteral("WWW")), 2 * p->TextWidth(QStringLiteral("iii")));
        // About a line of 10 points: 200 twips and a little leading.
        EXPECT_GT(p->TextHeight(QStringLiteral("Tg")), 200);
        EXPECT_LT(p->TextHeight(QStringLiteral("Tg")), 300);
    }
}

TEST(DrawingPrinters, NewPageMakesASecondPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    RecordingPrinter recording;
    PdfPrinter pdf(path);
    Printer* printers[] = {&recording, &pdf};
    for (Printer* p : printers) {
        SCOPED_TRACE(p->DeviceName().toStdString());
        // Page is 0 while no document is open. The first Print opens the document on page 1, and
        // EndDoc returns the count to 0.
        EXPECT_EQ(p->Page(), 0);
        p->Print(QStringLiteral("uno"));
        EXPECT_EQ(p->Page(), 1);
        p->NewPage();
        p->Print(QStringLiteral("dos"));
        EXPECT_EQ(p->Page(), 2);
        EXPECT_TRUE(p->EndDoc()) << p->errorString().toStdString();
        EXPECT_EQ(p->Page(), 0);
    }
    // The page break stays inside one document, so two pages and one EndDoc count as 1.
    EXPECT_EQ(recording.documents(), 1);
    EXPECT_EQ(testsupport::pdfPages(path), 2);
    // Finding the second word on page 2 and not on page 1 shows that the break falls between the
    // two Print calls, and not merely that the file has two pages.
    EXPECT_TRUE(testsupport::pdfText(path, 2).contains(QStringLiteral("dos")));
    EXPECT_FALSE(testsupport::pdfText(path, 1).contains(QStringLiteral("dos")));
}

TEST(PdfPrinter, WritesALegalPageWithItsTextInTheLiberationFonts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legal.pdf"));
    PdfPrinter pdf(path);
    ASSERT_TRUE(pdf.setPaperSize(platform::printing::PaperLegal));
    EXPECT_EQ(pdf.PaperSize(), platform::printing::PaperLegal);
    EXPECT_DOUBLE_EQ(pdf.TwipsPerPixelX(), 1.0);
    // The rectangle starts at 0,0 and covers the whole sheet: 8.5 x 1440 = 12240 and 14 x 1440 =
    // 20160, so this target keeps back no unprintable border.
    EXPECT_EQ(pdf.printableRect(), QRect(0, 0, 12240, 20160));  // 8.5 x 14 inches in twips
    struct Case {
        const char* font;
        const char* embedded;
        const char* text;
    };
    // The font is asked for by its usual Windows name, while the file has to embed the Liberation
    // family that stands in for it.
    const Case cases[] = {
        {"Arial", "LiberationSans", "Declaración Arial"},
        {"Times New Roman", "LiberationSerif", "Times texto"},
        {"Courier New", "LiberationMono", "Courier texto"},
    };
    double y = 1000;
    for (const Case& c : cases) {
        ASSERT_TRUE(pdf.setFontName(QString::fromUtf8(c.font))) << pdf.errorString().toStdString();
        pdf.setCurrentX(1134);
        // The step is added before use, so the texts land at 1400, 1800 and 2200 twips and do not
        // overlap when read back.
        pdf.setCurrentY(y += 400);
        pdf.Print(QString::fromUtf8(c.text));
    }
    ASSERT_TRUE(pdf.EndDoc()) << pdf.errorString().toStdString();
    // PDF sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 14 x 72 = 1008.
    EXPECT_EQ(testsupport::pdfPageSize(path), QStringLiteral("612 x 1008"));
    const QString text = testsupport::pdfText(path);
    const QStringList fonts = testsupport::pdfEmbeddedFonts(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        bool embedded = false;
        // Only the start of the name is compared, so a style suffix after the family name does not
        // matter.
        for (const QString& f : fonts) embedded = embedded || f.startsWith(QLatin1String(c.embedded));
        EXPECT_TRUE(embedded) << fonts.join(", ").toStdString();
    }
}

TEST(PdfPrinter, RefusesFontsTheMachineLacksAndKeepsTheEarlierOne) {
    QTemporaryDir dir;
    PdfPrinter pdf(dir.filePath(QStringLiteral("f.pdf")));
    ASSERT_TRUE(pdf.setFontName(QStringLiteral("Courier New")));
    // The first name is one the recorder accepts in its own test; here it is refused like an
    // unknown font, because the PDF target takes only fonts it can draw with.
    for (const char* name : {"Roman 10cpi", "No Such Font"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(pdf.setFontName(QString::fromUtf8(name)));
        EXPECT_TRUE(pdf.errorString().contains(QString::fromUtf8(name)));
        EXPECT_EQ(pdf.FontName(), QStringLiteral("Courier New"));
    }
    EXPECT_FALSE(pdf.setFontSize(0));
    // No size or paper has been accepted before, so 9 points and Letter are the starting values,
    // left alone by the refused calls.
    EXPECT_EQ(pdf.FontSize(), 9);
    EXPECT_FALSE(pdf.setPaperSize(-3));
    EXPECT_EQ(pdf.PaperSize(), platform::printing::PaperLetter);
}

TEST(PdfPrinter, AFileThatCannotBeWrittenFailsNamingItAndLeavesNothing) {
    QTemporaryDir dir;
    // A file where the folder should be (the tests may run as root, so permissions would not stop it).
    const QString blocker = dir.filePath(QStringLiteral("folder"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The parent of this path is a plain file, so nothing can be created below it, whoever runs
    // the test.
    const QString path = blocker + QStringLiteral("/out.pdf");
    PdfPrinter pdf(path);
    pdf.Print(QStringLiteral("x"));
    // Print gives no result, so the failure to write is reported by EndDoc, with the full path in
    // the error text.
    EXPECT_FALSE(pdf.EndDoc());
    EXPECT_TRUE(pdf.errorString().contains(path)) << pdf.errorString().toStdString();
    // Hidden files are listed too, so a temporary file with a leading dot would also show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"folder"});
}

TEST(DevicePrinter, IsTheCurrentPrinterUntilAnotherIsInstalledAndRefusesUnknownNames) {
    Printer& real = platform::printing::current();
    // This relies on the real printer being installed when the test starts, so a test that
    // installs another one has to restore it.
    ASSERT_NE(dynamic_cast<platform::printing::DevicePrinter*>(&real), nullptr);
    // The name depends on the machine, so it is compared with itself before and after the refusal
    // and not with a fixed text.
    const QString before = real.DeviceName();
    EXPECT_FALSE(real.selectPrinter(QStringLiteral("No hay tal impresora")));
    EXPECT_TRUE(real.errorString().contains(QStringLiteral("No hay tal impresora")));
    EXPECT_EQ(real.DeviceName(), before);

    // setCurrent hands back the printer it replaces. Keeping that pointer is what keeps the
    // reference above valid while the recorder is installed.
    auto previous = platform::printing::setCurrent(std::make_unique<RecordingPrinter>());
    EXPECT_EQ(previous.get(), &real);
    EXPECT_NE(dynamic_cast<RecordingPrinter*>(&platform::printing::current()), nullptr);
    platform::printing::setCurrent(std::move(previous));
    EXPECT_EQ(&platform::printing::current(), &real);
}

TEST(PdfPrinter, WritesNothingForADocumentWithoutOutputOrNeverEnded) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("none.pdf"));
    PdfPrinter pdf(empty);
    // Ending a document that had no output succeeds and creates no file.
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_FALSE(QFile::exists(empty));

    const QString unfinished = dir.filePath(QStringLiteral("unfinished.pdf"));
    {
        // The inner block destroys the printer with its document still open, and the folder is
        // checked only after that.
        PdfPrinter dropped(unfinished);
        dropped.Print(QStringLiteral("a medias"));
        dropped.NewPage();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
