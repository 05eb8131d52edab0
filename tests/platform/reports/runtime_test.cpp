// The runtime (open, parameters, export, several reports in one PDF), the report control's members and
// the report's objects.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include "platform/reports/JoinPdf.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportControl.h"
#include "platform/reports/ReportsFixture.h"
#include "support/PdfTools.h"
#include "support/Printers.h"

namespace {

using platform::printing::RecordingPrinter;
using platform::reports::Application;
using platform::reports::RecordingReportControl;
using platform::reports::Report;
using reportstest::ReportsTest;

// Collects the text of the printer's Print calls in the order they were made, so comparing the
// result with a list checks the sequence as well as the words.
QStringList printed(const RecordingPrinter& printer) {
    QStringList texts;
    for (const auto& c : printer.calls(QStringLiteral("Print"))) texts << c.text;
    return texts;
}

// Both failures must give a null report and leave the reason on the application object: a path
// with no file, and a file whose first line is not accepted.
TEST_F(ReportsTest, OpeningAMissingOrBrokenLayoutFailsNamingIt) {
    Application app;
    const QString missing = dir.filePath(QStringLiteral("NOESTA.rpt"));
    EXPECT_EQ(app.OpenReport(missing, 1), nullptr);
    EXPECT_TRUE(app.errorString().contains(missing)) << app.errorString().toStdString();
    const QString broken = dir.filePath(QStringLiteral("MALO.rpt"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The rejected text is on the first line of the file, which is why the error must begin with
    // the path followed by ":1:".
    f.write("QNRPT 9\n");
    f.close();
    EXPECT_EQ(app.OpenReport(broken, 1), nullptr);
    EXPECT_TRUE(app.errorString().startsWith(broken + QStringLiteral(":1:")))
        << app.errorString().toStdString();
}

// The list is walked twice, and the first walk writes values while it iterates. Setting a value
// must neither move, repeat nor drop an entry, so both walks are compared with the same ordered
// list.
TEST_F(ReportsTest, TheParameterWalkMeetsEachOnceAndSettingValuesLeavesItAlone) {
    Application app;
    auto report = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(report);
    const QStringList expected{"NOMBRE", "C_1024", "MOSTRAR", "C_9", "LARGO", "C_2000", "C_3000"};
    QStringList walked;
    // The loop binds by reference because the values set here must reach the report itself. The
    // later lookup of NOMBRE through ParameterField reads the value back and would find nothing if
    // the loop had changed copies.
    for (auto& p : report->ParameterFields()) {
        walked << p.Name();
        EXPECT_FALSE(p.CurrentValue().has_value());
        // NOMBRE gets a value of its own, so the check further down shows that the value stayed
        // with its parameter and was not overwritten by the "1" given to the others.
        p.SetCurrentValue(p.Name() == QLatin1String("NOMBRE") ? QStringLiteral("Ana") : QStringLiteral("1"));
    }
    EXPECT_EQ(walked, expected);
    walked.clear();
    for (auto& p : report->ParameterFields()) walked << p.Name();
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(report->ParameterField(QStringLiteral("NOMBRE"))->CurrentValue(), QStringLiteral("Ana"));
    EXPECT_EQ(report->ParameterField(QStringLiteral("nombre")), nullptr);  // exact names
}

TEST_F(ReportsTest, ExportWritesTheWholeFileAndLeavesItFreeToRename) {
    Application app;
    auto report = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(report);
    const QString pdf = dir.filePath(QStringLiteral("parte1.pdf"));
    // This is a reference to the report's own options, so the change of FormatType near the end of
    // the test also takes effect on the next Export without fetching them again.
    auto& options = report->exportOptions();
    options.DiskFileName = pdf;
    // Destination 1 with format 31 makes Export write a PDF to DiskFileName. The last step changes
    // the format alone, and that is enough for Export to refuse.
    options.DestinationType = 1;
    options.FormatType = 31;
    ASSERT_TRUE(report->Export(false)) << report->errorString().toStdString();
    EXPECT_EQ(report->exportOptions().DiskFileName, pdf);
    const QString renamed = dir.filePath(QStringLiteral("renombrado.pdf"));
    // The rename comes straight after Export, while the report is still alive. The page count and
    // the text are then read under the new name, so a tail that had not been written yet would
    // show there.
    ASSERT_TRUE(QFile::rename(pdf, renamed));
    EXPECT_EQ(testsupport::pdfPages(renamed), 3);
    EXPECT_EQ(testsupport::pdfText(renamed, 3).trimmed(),
              QStringLiteral("Encabezado QNF"));  // unset values print empty
    // Other destinations or formats are not written.
    options.FormatType = 14;
    EXPECT_FALSE(report->Export(false));
    EXPECT_FALSE(report->errorString().isEmpty());
}

// A second layout on other paper: letter landscape, two pages, each numbered.
const char kCartaApaisada[] =
    "QNRPT 2\n"
    "PAGE letter landscape margins=720,720,720,720\n"
    "SECTION HEADER\n"
    "TEXT x=0 y=0 w=4000 h=300 font=\"Arial\",10,bold align=left color=#000000 \"Anexo QNF\"\n"
    "PAGENO x=9000 y=0 w=700 h=300 font=\"Arial\",9 align=right color=#000000\n"
    "SECTION Uno\n"
    "FIELD GLOSA x=0 y=0 w=9000 h=240 font=\"Times New Roman\",9 align=left color=#000000 fill=none\n"
    "SECTION Dos newpage\n"
    "TEXT x=0 y=0 w=4000 h=240 font=\"Arial\",9 align=left color=#000000 \"Segunda hoja\"\n";

// The size of every page ("612 x 1008"), in order.
QStringList pageSizes(const QString& pdf) {
    // pdfinfo describes the first page alone unless it is given a range, so the page count is
    // fetched first and passed as the last page.
    const int pages = testsupport::pdfPages(pdf);
    const QString info =
        testsupport::runTool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", QString::number(pages), pdf});
    QStringList sizes;
    // The multiline option lets ^ match at the start of a line inside the output, since the page
    // lines come after other information. A line such as "Page    4 size:  792 x 612 pts" yields
    // "792 x 612".
    const QRegularExpression re(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << m.captured(1) + " x " + m.captured(2);
    }
    return sizes;
}

// Reports drawn into one document give the pages their own exports joined give, each page alike to the
// pixel, with each report's paper and page numbers; the fonts are in the file once, not once per report.
TEST_F(ReportsTest, ADocumentOfSeveralReportsIsTheirExportsJoinedWithEachFontOnce) {
    const QString otherPath = dir.filePath(QStringLiteral("ANEXO.rpt"));
    {
        // The inner scope closes the file before OpenReport reads it. Without that, the layout
        // could still be sitting in the write buffer.
        QFile f(otherPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kCartaApaisada);
    }
    Application app;
    auto other = app.OpenReport(otherPath, 1);
    ASSERT_TRUE(other) << app.errorString().toStdString();
    // The same layout is opened twice on purpose: the two reports must hold separate values even
    // though they share a file and end up in one document.
    auto first = app.OpenReport(layoutPath, 1);
    auto last = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(first && last) << app.errorString().toStdString();
    // Parameters that get no value here print empty, so the few that are set are enough to tell
    // the three reports apart.
    first->ParameterField(QStringLiteral("NOMBRE"))->SetCurrentValue(QStringLiteral("Juan Pérez Soto"));
    first->ParameterField(QStringLiteral("C_2000"))->SetCurrentValue(QStringLiteral("(45.000)"));
    other->ParameterField(QStringLiteral("GLOSA"))->SetCurrentValue(QStringLiteral("Ñandú y árbol"));
    last->ParameterField(QStringLiteral("NOMBRE"))->SetCurrentValue(QStringLiteral("Ana Rojas"));
    last->ParameterField(QStringLiteral("C_3000"))->SetCurrentValue(QStringLiteral("77.777"));

    // Each report exported alone, the files joined: what the document must read as.
    QStringList parts;
    int n = 0;
    // The order first, other, last must be the same here and where the reports are added to the
    // document, because the pages are compared by number afterwards. The smart pointers keep
    // ownership; the loop borrows raw pointers.
    for (Report* r : {first.get(), other.get(), last.get()}) {
        parts << dir.filePath(QStringLiteral("parte%1.pdf").arg(++n));
        // The braces replace the whole set of options at once: file name, destination, format.
        r->exportOptions() = {parts.last(), platform::reports::DestinationDiskFile,
                              platform::reports::FormatPdf};
        ASSERT_TRUE(r->Export(false)) << r->errorString().toStdString();
    }
    const QString joined = dir.filePath(QStringLiteral("unidos.pdf"));
    QString error;
    ASSERT_TRUE(platform::reports::joinPdf(parts, joined, &error)) << error.toStdString();

    const QString pdf = dir.filePath(QStringLiteral("F22.pdf"));
    // The document takes its path at construction, collects reports through add() and writes them
    // at finish(). The checks on the file therefore come after finish().
    platform::reports::PdfDocument document(pdf);
    for (Report* r : {first.get(), other.get(), last.get()}) document.add(*r);
    ASSERT_TRUE(document.finish()) << document.errorString().toStdString();

    // A wrong count stops the test here, since the steps below address pages 1 to 8 and the size
    // at index 3.
    ASSERT_EQ(testsupport::pdfPages(pdf), 8);  // 3 + 2 + 3
    EXPECT_EQ(pageSizes(pdf), pageSizes(joined));
    // Index 3 is page 4, the first page of the second report. Letter landscape is 11 by 8.5
    // inches, at 72 points to the inch 792 by 612.
    EXPECT_EQ(pageSizes(pdf).at(3), QStringLiteral("792 x 612"));
    // Text and picture are compared separately: two pages can look alike while their characters
    // extract differently, and the other way round.
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        EXPECT_EQ(testsupport::pdfText(pdf, page), testsupport::pdfText(joined, page));
        const QString a = dir.filePath(QStringLiteral("doc%1.png").arg(page));
        const QString b = dir.filePath(QStringLiteral("unidos%1.png").arg(page));
        // The conversion is asserted before the images are compared because two images that failed
        // to load would both be null and count as equal.
        ASSERT_TRUE(testsupport::pdfPageToPng(pdf, page, a, 50) &&
                    testsupport::pdfPageToPng(joined, page, b, 50));
        EXPECT_TRUE(QImage(a) == QImage(b));
    }
    // The second report numbers its own pages, and its accents come out as typed.
    EXPECT_TRUE(testsupport::pdfText(pdf, 4).contains(QRegularExpression("Anexo QNF\\s+1\\b")));
    // Page 5 of the document is page 2 of the second report, so numbering that ran through the
    // whole document would print 5 here. The \b keeps a longer number beginning with 2 from
    // matching.
    EXPECT_TRUE(testsupport::pdfText(pdf, 5).contains(QRegularExpression("Anexo QNF\\s+2\\b")));
    EXPECT_TRUE(testsupport::pdfText(pdf, 4).contains(QStringLiteral("Ñandú y árbol")));
    // 77.777 was given to the last report alone, and page 8 is its third page. Finding it there
    // shows that the two reports on the same layout do not share values.
    EXPECT_TRUE(testsupport::pdfText(pdf, 8).contains(QStringLiteral("77.777")));
    const QStringList fonts = testsupport::pdfEmbeddedFonts(pdf);
    // A lower bound comes first, because an empty font list would pass the check for duplicates
    // below.
    EXPECT_GE(fonts.size(), 2);
    // The set drops repeated names, so the sizes agree when no font name is listed twice.
    EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size())
        << fonts.join(", ").toStdString();
    // Starting from -1 keeps the final check from passing on an exit code that was never filled
    // in.
    int exitCode = -1;
    testsupport::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0);
}

// The document's file is written whole by finish() or not at all: an earlier file stays as it was, no
// temporary file is left, and the reason names the file. After a finish the next report starts a new
// file.
TEST_F(ReportsTest, ADocumentIsWrittenWholeAtItsFinishOrNotAtAll) {
    Application app;
    auto report = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(report);
    const QString folder = dir.filePath(QStringLiteral("salida"));
    // mkpath also creates the parent folder salida, which the next file needs.
    ASSERT_TRUE(QDir().mkpath(folder + "/F22.pdf"));  // a folder where the file goes
    const QString earlier = folder + "/anterior.pdf";
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    // Each row is a document that cannot be finished. In the first the target is the earlier file
    // itself, so that row also shows that a refused finish() does not truncate its own target.
    struct Case {
        const char* name;
        QString path;
        bool add;
        QString reason;  // the start of errorString(), then the path
    } cases[] = {
        {"no report added", earlier, false, earlier + ": no report to export"},
        {"a folder of that name", folder + "/F22.pdf", true, "Hay una carpeta con ese nombre: "},
        {"a folder missing", folder + "/falta/F22.pdf", true, "La carpeta no existe: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each row keeps the error of one case from being read in the next.
        platform::reports::PdfDocument document(c.path);
        if (c.add) document.add(*report);
        EXPECT_FALSE(document.finish());
        EXPECT_TRUE(document.errorString().startsWith(c.reason)) << document.errorString().toStdString();
        EXPECT_TRUE(document.errorString().contains(QFileInfo(c.path).fileName()))
            << document.errorString().toStdString();
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "viejo");
        // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
        // The sort distinguishes case, which puts "F22.pdf", here a folder, before "anterior.pdf".
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  QStringList({"F22.pdf", "anterior.pdf"}));
    }
    // The path now holds the text "viejo", so this finish() must replace an existing file, and a
    // second successful one must replace it again.
    platform::reports::PdfDocument document(earlier);
    document.add(*report);
    ASSERT_TRUE(document.finish()) << document.errorString().toStdString();
    EXPECT_EQ(testsupport::pdfPages(earlier), 3);
    EXPECT_FALSE(document.finish());  // nothing added since
    // The refused finish() must leave the three pages written before it in place.
    EXPECT_EQ(testsupport::pdfPages(earlier), 3);
    document.add(*report);
    document.add(*report);
    ASSERT_TRUE(document.finish()) << document.errorString().toStdString();
    // The same report added twice gives 3 + 3 = 6 pages. Nine would mean that the pages of the
    // previous finish() had been carried over.
    EXPECT_EQ(testsupport::pdfPages(earlier), 6);
}

// An entry reads "name;value;true". The name ends at the first semicolon and the closing ";true"
// is taken off, so "NOMBRE;a;b;true" gives NOMBRE the value "a;b". When several slots carry one
// name, the call made last decides, not the highest slot.
TEST_F(ReportsTest, ControlEntriesGiveTheValueTheNameWasSetLast) {
    struct Entry {
        int index;
        const char* text;
        bool accepted;
    };
    // In the value column, nullopt means that no entry for the parameter was kept, which differs
    // from an entry whose value is an empty string.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* parameter;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"latest wins, any slot",
         {{0, "C_1024;1.234;true", true}, {7, "C_1024;5;true", true}},
         "C_1024",
         "5"},
        {"latest wins at a lower slot",
         {{7, "C_1024;5;true", true}, {0, "C_1024;9;true", true}},
         "C_1024",
         "9"},
        {"value with semicolons", {{0, "NOMBRE;a;b;true", true}}, "NOMBRE", "a;b"},
        {"empty value", {{0, "NOMBRE;;true", true}}, "NOMBRE", ""},
        {"a slot set again drops its earlier name",
         {{2, "C_9;1;true", true}, {2, "C_9;2;true", true}},
         "C_9",
         "2"},
        {"no ;true", {{0, "C_9;1", false}}, "C_9", std::nullopt},
        {"no value", {{0, "C_9;true", false}}, "C_9", std::nullopt},
        {"negative index", {{-1, "C_9;1;true", false}}, "C_9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slots keep their entries between calls, so each case starts from a new control.
        RecordingReportControl control;
        for (const Entry& e : c.entries) {
            EXPECT_EQ(control.setEntry(81, e.index, QString::fromUtf8(e.text)), e.accepted);
            // The error text must agree with the return value: empty after an accepted entry,
            // filled after a refused one.
            EXPECT_EQ(control.errorString().isEmpty(), e.accepted);
        }
        EXPECT_EQ(control.value(QString::fromUtf8(c.parameter)), c.value);
    }
}

// Members are addressed by number. In this sequence 3 takes the layout path, 81 takes entries by
// slot, 112 clears those entries and 17 set to 1 renders; 125, 67 and 120 are stored and read
// back. The order matters, since rendering uses the path and entries set before it.
TEST_F(ReportsTest, ControlRendersOnceWithItsEntriesAndKeepsItsOtherMembers) {
    RecordingReportControl control;
    EXPECT_TRUE(control.set(125, true));
    EXPECT_TRUE(control.set(67, 1));
    EXPECT_TRUE(control.set(120, false));
    EXPECT_TRUE(control.set(3, layoutPath));
    EXPECT_TRUE(control.setEntry(81, 0, QStringLiteral("C_1024;1.234;true")));
    // Slots 0 and 7 name the same parameter. The later call wins, so "5" is printed and "1.234" is
    // not.
    EXPECT_TRUE(control.setEntry(81, 7, QStringLiteral("C_1024;5;true")));
    EXPECT_TRUE(control.setEntry(81, 1, QStringLiteral("NOMBRE;a;b;true")));
    EXPECT_TRUE(control.set(17, 1)) << control.errorString().toStdString();
    EXPECT_EQ(control.renders(), 1);
    EXPECT_EQ(recording->documents(), 1);
    // The heading appears three times because it is printed again on each of the three pages.
    // Parameters without an entry add no text to the list.
    EXPECT_EQ(printed(*recording), (QStringList{"Encabezado QNF", "Nombre", "a;b", "5", "Siguiente linea",
                                                "Encabezado QNF", "Encabezado QNF"}));
    EXPECT_EQ(control.property(125), QVariant(true));
    EXPECT_EQ(control.property(67), QVariant(1));
    EXPECT_EQ(control.property(120), QVariant(false));
    EXPECT_EQ(control.layoutPath(), layoutPath);
    // The log keeps call order and includes the rendering itself. An indexed member is written
    // with its slot in parentheses, as in "81(7) = C_1024;5;true".
    EXPECT_EQ(control.calls(), (QStringList{"125 = true", "67 = 1", "120 = false", "3 = " + layoutPath,
                                            "81(0) = C_1024;1.234;true", "81(7) = C_1024;5;true",
                                            "81(1) = NOMBRE;a;b;true", "17 = 1"}));

    // 112 clears the entries: the next rendering has no earlier value.
    recording->clearCalls();
    EXPECT_TRUE(control.call(112));
    EXPECT_FALSE(control.value(QStringLiteral("C_1024")).has_value());
    // The layout path is not set again, so this also shows that 112 clears the entries and leaves
    // the path alone.
    EXPECT_TRUE(control.set(17, 1));
    EXPECT_EQ(control.renders(), 2);
    EXPECT_FALSE(printed(*recording).contains(QStringLiteral("5")));
    EXPECT_FALSE(printed(*recording).contains(QStringLiteral("a;b")));

    // Unknown members and a failing rendering are reported.
    EXPECT_FALSE(control.call(5));
    EXPECT_FALSE(control.set(99, 1));
    // The entry is accepted because its form is right. That the layout has no such parameter comes
    // out when 17 renders, which is why the failure is expected there.
    EXPECT_TRUE(control.setEntry(81, 3, QStringLiteral("NO_EXISTE;1;true")));
    EXPECT_FALSE(control.set(17, 1));
    EXPECT_TRUE(control.errorString().contains(QStringLiteral("NO_EXISTE")));
    // The unknown entry has to go first, or the next failure could come from it instead of from
    // the layout path.
    EXPECT_TRUE(control.call(112));
    // Setting the path succeeds even though no such file exists; the file is opened at rendering,
    // and the error then names it.
    EXPECT_TRUE(control.set(3, dir.filePath(QStringLiteral("NOESTA.rpt"))));
    EXPECT_FALSE(control.set(17, 1));
    EXPECT_TRUE(control.errorString().contains(QStringLiteral("NOESTA.rpt")));

    // A path in the program's Windows form reaches the same file.
    EXPECT_TRUE(control.call(112));
    QString windows = layoutPath;
    windows.replace(u'/', u'\\');
    // This also replaces the path that made the previous rendering fail.
    EXPECT_TRUE(control.set(3, windows));
    EXPECT_TRUE(control.set(17, 1)) << control.errorString().toStdString();
}

TEST_F(ReportsTest, ObjectChangesShowAtTheNextRenderingAndLeaveTheFile) {
    // The bytes are taken before the report is opened and compared at the very end, so a change
    // written back to the layout at any step between would be seen.
    const QByteArray fileBefore = [&] {
        QFile f(layoutPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Application app;
    auto report = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(report);
    report->ParameterField(QStringLiteral("C_1024"))->SetCurrentValue(QStringLiteral("1.000"));
    // Sections are counted from zero, so the index equal to the count is the first one out of
    // range and gives no section.
    ASSERT_FALSE(report->Sections(report->SectionCount()).has_value());
    auto datos = report->Sections(1);
    ASSERT_TRUE(datos);
    EXPECT_EQ(datos->Name(), QStringLiteral("Datos"));
    const auto objects = datos->ReportObjects();
    std::vector<int> kinds;
    for (const auto& o : objects) kinds.push_back(o.Kind());
    // The section holds one object of kind 2 followed by two of kind 1. The checks below show that
    // the first has no field, while the third has one bound to a parameter.
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(objects[0].Field().has_value());
    // The variable is a copy of the list's element, yet the changes made through it must show in
    // the rendering below: it acts as a handle on the report's object.
    auto field = objects[2];
    ASSERT_TRUE(field.Field());
    EXPECT_EQ(field.Field()->Kind(), 6);
    EXPECT_EQ(field.Field()->ParameterFieldName(), QStringLiteral("C_1024"));
    EXPECT_EQ(field.Left(), 6200);
    EXPECT_EQ(field.Top(), 0);
    EXPECT_EQ(field.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(field.FontSize(), 9);
    EXPECT_EQ(field.HighlightColor(), 0xFFFFFF);

    field.setLeft(field.Left() + 500);
    field.setTop(field.Top() + 500);
    field.setFontName(QStringLiteral("Courier New"));
    field.setFontSize(12);
    field.setTextColor(255);  // red, as &HBBGGRR
    field.setHighlightColor(255);
    report->setLeftMargin(report->LeftMargin() + 100);
    report->setTopMargin(report->TopMargin() + 200);
    EXPECT_EQ(field.TextColor(), 255);

    // A printer local to the test is used, so the calls read below come from this rendering alone.
    RecordingPrinter printer;
    ASSERT_TRUE(report->render(printer));
    const auto prints = printer.calls(QStringLiteral("Print"));
    // The pointer refers to an element of prints, which therefore has to stay alive and unchanged
    // while value is in use.
    const RecordingPrinter::Call* value = nullptr;
    for (const auto& c : prints) {
        if (c.text == QLatin1String("1.000")) value = &c;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(value->fontSize, 12);
    // 255 has its lowest byte set, and that byte is red in this order. Read as RRGGBB it would
    // have come out blue.
    EXPECT_EQ(value->color, QColor(0xFF, 0, 0));
    // The sum is 1567: a top margin of 567 raised by 200, a header 300 high, and the field's own
    // top moved from 0 to 500.
    EXPECT_EQ(value->y, 567 + 200 + 300 + 500);  // margin, header, moved down
    // The width has to be measured in the font the value was printed with, so the printer is set
    // to it again before TextWidth is called.
    ASSERT_TRUE(printer.setFontName(QStringLiteral("Courier New")));
    ASSERT_TRUE(printer.setFontSize(12));
    // Right-aligned text is checked by its right edge: margin 567 + 100, left 6200 + 500 and a
    // field width of 1800 give 9167. The left position depends on the text's width, hence the
    // small tolerance.
    EXPECT_NEAR(value->x + printer.TextWidth(value->text), 567 + 100 + 6700 + 1800, 0.5);  // right-aligned

    QFile f(layoutPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fileBefore);
}

}  // namespace
