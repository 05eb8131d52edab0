// Rendering a layout: the page flow read back from a PDF, the geometry kept by the recording printer,
// the viewer's pages, and the pictures of both under build/test-output/print/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/printing/PainterPrinter.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/ReportsFixture.h"
#include "support/PdfTools.h"
#include "support/Printers.h"

namespace {

using platform::printing::LineShape;
using platform::printing::RecordingPrinter;
using platform::reports::Application;
using platform::reports::Report;
using reportstest::ReportsTest;

// Opens a layout, gives its parameters values, and renders it to a PDF, a recording printer or the
// viewer. The PDF shows which text falls on which page, while the recorder gives exact positions,
// sizes and order in twips. Layout coordinates are relative to the margins and the section's top,
// so the expected numbers add the 567 margin and the heights of what comes before. Pictures are
// saved in this folder, outside the temporary one, so they remain after the run.
const QString kOutput = QStringLiteral(QNF22_BINARY_DIR "/test-output/print");

void fill(Report& report, const QString& mostrar) {
    // The field of the hidden section gets a value as well, so its absence from the output comes
    // from the section being hidden and not from an empty parameter.
    const std::pair<const char*, QString> values[] = {
        {"NOMBRE", QStringLiteral("Juan Pérez Soto")},
        {"C_1024", QStringLiteral("1.234.567")},
        {"MOSTRAR", mostrar},
        {"C_9", QStringLiteral("999.999")},
        {"LARGO", QStringLiteral("Un valor demasiado largo para su campo")},
        {"C_2000", QStringLiteral("(45.000)")},
        {"C_3000", QStringLiteral("77.777")},
    };
    for (const auto& [name, value] : values) {
        auto* p = report.ParameterField(QString::fromUtf8(name));
        // ASSERT macros return from the function they stand in, which is why this helper is void.
        // A missing name ends the filling here but does not by itself stop the calling test.
        ASSERT_NE(p, nullptr) << name;
        p->SetCurrentValue(value);
    }
}

// The recorded Print call of a text, or nullptr.
const RecordingPrinter::Call* printOf(const std::vector<RecordingPrinter::Call>& calls, const QString& text,
                                      size_t* at = nullptr) {
    // Compares only the start of the text, because a value too wide for its field is recorded cut
    // short. The first match wins, the index is written only on a match, and the pointer refers
    // into the caller's vector, so that vector must outlive it.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == QLatin1String("Print") && calls[i].text.startsWith(text)) {
            if (at) *at = i;
            return &calls[i];
        }
    }
    return nullptr;
}

TEST_F(ReportsTest, ExportsPagesWithEveryValueTheHeaderOnEachAndNewPagesWhereDue) {
    Application app;
    auto report = app.OpenReport(layoutPath, 1);
    ASSERT_TRUE(report) << app.errorString().toStdString();
    fill(*report, QStringLiteral("0"));
    const QString pdf = dir.filePath(QStringLiteral("F22_IMP1.pdf"));
    report->exportOptions() = {pdf, platform::reports::DestinationDiskFile, platform::reports::FormatPdf};
    ASSERT_TRUE(report->Export(false)) << report->errorString().toStdString();

    // With the margin and header the body starts at 867; "Datos" and "Siguiente" take it to 1347.
    // Adding 18400 gives 19747, past the limit of 19593, while on a new page 867 + 18400 = 19267
    // fits.
    ASSERT_EQ(testsupport::pdfPages(pdf), 3);  // "Grande" does not fit on page 1, "Nueva" starts page 3
    EXPECT_EQ(testsupport::pdfPageSize(pdf), QStringLiteral("612 x 1008"));
    struct Case {
        int page;
        const char* text;
        bool found;
    };
    // Most page-bound values are also looked for where they must not be, and the header text is
    // expected on all three pages because it repeats.
    const Case cases[] = {
        {1, "Juan Pérez Soto", true}, {1, "1.234.567", true},      {1, "Siguiente linea", true},
        {1, "Un val", true},          {1, "(45.000)", false},      {2, "(45.000)", true},
        {3, "77.777", true},          {2, "77.777", false},        {1, "999.999", false},
        {1, "Seccion oculta", false}, {1, "Encabezado QNF", true}, {2, "Encabezado QNF", true},
        {3, "Encabezado QNF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ": " << c.text);
        EXPECT_EQ(testsupport::pdfText(pdf, c.page).contains(QString::fromUtf8(c.text)), c.found);
    }
    // The too-long value keeps only what fits its field.
    EXPECT_FALSE(testsupport::pdfText(pdf, 1).contains(QStringLiteral("demasiado largo para su campo")));

    const QString png = kOutput + QStringLiteral("/report_page1.png");
    // Removing the picture of an earlier run keeps the ink check from passing on an old file.
    QFile::remove(png);
    ASSERT_TRUE(testsupport::pdfPageToPng(pdf, 1, png));
    EXPECT_TRUE(testsupport::hasInk(png));
}

TEST_F(ReportsTest, AHiddenSectionTakesNoSpaceAndAShownOneDoes) {
    struct Case {
        const char* mostrar;
        double siguienteTop;  // where "Siguiente" starts
        bool hiddenPrinted;
    };
    // The margin, the header and "Datos" put the next section at 1107. When the middle section
    // shows, its tallest item, the 2000-high text, pushes that to 3107. An empty value hides the
    // section just as "0" does.
    const Case cases[] = {
        {"0", 567 + 300 + 240, false},
        {"", 567 + 300 + 240, false},
        {"1", 567 + 300 + 240 + 2000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mostrar);
        Application app;
        auto report = app.OpenReport(layoutPath);
        ASSERT_TRUE(report);
        fill(*report, QString::fromUtf8(c.mostrar));
        RecordingPrinter printer;
        ASSERT_TRUE(report->render(printer));
        const auto calls = printer.calls();
        const auto* siguiente = printOf(calls, QStringLiteral("Siguiente linea"));
        ASSERT_NE(siguiente, nullptr);
        EXPECT_EQ(siguiente->y, c.siguienteTop);
        // The text is declared at x=0, so its recorded position is the left margin alone.
        EXPECT_EQ(siguiente->x, 567);
        EXPECT_EQ(printOf(calls, QStringLiteral("999.999")) != nullptr, c.hiddenPrinted);
        // The test does not call EndDoc itself: render finishes the document it starts.
        EXPECT_EQ(printer.documents(), 1);
    }
}

TEST_F(ReportsTest, ATooWideValueIsDrawnInsideItsFieldAfterItsFill) {
    Application app;
    auto report = app.OpenReport(layoutPath);
    ASSERT_TRUE(report);
    fill(*report, QStringLiteral("0"));
    RecordingPrinter printer;
    ASSERT_TRUE(report->render(printer));
    const auto& calls = printer.calls();
    size_t textAt = 0;
    // Only the first word is searched for, since how much of the value survives depends on the
    // font's widths.
    const auto* value = printOf(calls, QStringLiteral("Un"), &textAt);
    ASSERT_NE(value, nullptr);
    // FIELD LARGO x=3000 w=600 in "Siguiente" (top 1107), left margin 567.
    const double left = 567 + 3000, right = left + 600, top = 1107;
    EXPECT_GE(value->x, left);
    // TextWidth measures in the current font, so the font recorded with the call has to be set
    // again before measuring.
    ASSERT_TRUE(printer.setFontName(value->fontName));
    ASSERT_TRUE(printer.setFontSize(value->fontSize));
    EXPECT_LE(value->x + printer.TextWidth(value->text), right);
    EXPECT_FALSE(value->text.isEmpty());
    // Together with the check that the text is not empty, this shows the value was cut and not
    // dropped or drawn whole.
    EXPECT_LT(value->text.size(), QStringLiteral("Un valor demasiado largo para su campo").size());
    EXPECT_EQ(value->y, top);
    EXPECT_EQ(value->color, QColor(0, 0, 0xFF));
    // Its yellow fill, the field's rectangle, comes just before.
    ASSERT_GT(textAt, 0u);
    bool filled = false;
    // Looks only at calls before the text, because a box filled later would cover it. The box must
    // be the declared field exactly, from 3567,1107 to 4167,1347.
    for (size_t i = 0; i < textAt; ++i) {
        const auto& c = calls[i];
        if (c.op == QLatin1String("Line") && c.shape == LineShape::FilledBox &&
            c.color == QColor(0xFF, 0xFF, 0) && c.x == left && c.y == top && c.x2 == right &&
            c.y2 == top + 240) {
            filled = true;
        }
    }
    EXPECT_TRUE(filled);
    // A right-aligned value ends at its field's right edge.
    const auto* amount = printOf(calls, QStringLiteral("1.234.567"));
    ASSERT_NE(amount, nullptr);
    printer.setFontName(amount->fontName);
    // The right edge is 567 + 6200 + 1800 = 8567. The size is still the 9 points set for the cut
    // value, which this field shares, and half a twip allows for rounding.
    EXPECT_NEAR(amount->x + printer.TextWidth(amount->text), 567 + 6200 + 1800, 0.5);
}

// The form-like items: a wrapped caption keeps every word whole inside its width, smaller when its box
// is short; an amount of 0 prints nothing where the field asks so; a hidden field prints nothing; the
// page number counts the document's pages.
TEST_F(ReportsTest, WrappedCaptionsKeepTheirWordsAndFormFieldsPrintAsDeclared) {
    // Holds no quotes or backslashes, so it can go into the layout text without escaping.
    const QString caption = QStringLiteral(
        "Otras rentas propias y/o de terceros, provenientes de empresas que determinan su renta efectiva sin "
        "contabilidad completa, según art. 14 letra B) N° 1 LIR");
    // The same caption is placed in two boxes of equal width, 900 and 200 high, so only the height
    // can explain a smaller font. C_1 and C_4 both receive 0, and only the first has the blankzero
    // flag.
    const QByteArray text =
        "QNRPT 2\nPAGE legal portrait margins=567,567,567,567\nSECTION HEADER\n"
        "PAGENO x=9000 y=0 w=600 h=240 font=\"Arial\",8 align=right color=#000000\n"
        "SECTION Uno\n"
        "TEXT x=0 y=300 w=2000 h=900 font=\"Arial\",8 align=left color=#000000 wrap \"" +
        caption.toUtf8() +
        "\"\n"
        "TEXT x=3000 y=300 w=2000 h=200 font=\"Arial\",8 align=left color=#000000 wrap \"" +
        caption.toUtf8() +
        "\"\n"
        "FIELD C_1 x=6000 y=300 w=900 h=240 font=\"Arial\",7 align=right color=#000000 fill=none blankzero\n"
        "FIELD C_2 x=6000 y=600 w=900 h=240 font=\"Arial\",7 align=right color=#000000 fill=none blankzero\n"
        "FIELD C_3 x=6000 y=900 w=0 h=0 font=\"Arial\",7 align=right color=#000000 fill=none hidden\n"
        "SECTION Dos newpage\n"
        "FIELD C_4 x=0 y=0 w=900 h=240 font=\"Arial\",7 align=right color=#000000 fill=none\n";
    const QString path = dir.filePath(QStringLiteral("forma.rpt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    Application app;
    auto report = app.OpenReport(path);
    ASSERT_TRUE(report) << app.errorString().toStdString();
    for (const auto& [name, value] : {std::pair{"C_1", "0"}, {"C_2", "12"}, {"C_3", "oculto"}, {"C_4", "0"}})
        report->ParameterField(QString::fromLatin1(name))->SetCurrentValue(QString::fromLatin1(value));
    RecordingPrinter printer;
    ASSERT_TRUE(report->render(printer));
    QStringList printed, pageNumbers, inNarrow;
    // Calls carry no page number here, so pages are counted from the NewPage entries in the
    // record.
    int page = 1;
    for (const auto& c : printer.calls()) {
        if (c.op == QLatin1String("NewPage")) ++page;
        if (c.op != QLatin1String("Print") || c.text.isEmpty()) continue;
        printed << c.text;
        // 9567 is the left edge of the page number box; the other items of this layout end well to
        // the left of it.
        if (c.x >= 567 + 9000) pageNumbers << c.text;
        // The wide box runs from 567 to 2567 on page 1. The page check keeps out C_4, which starts
        // at the same x on page 2.
        if (page == 1 && c.x >= 567 && c.x < 567 + 2000 && c.y > 567) {
            inNarrow << c.text;
            ASSERT_TRUE(printer.setFontName(c.fontName));
            ASSERT_TRUE(printer.setFontSize(c.fontSize));
            EXPECT_LE(c.x + printer.TextWidth(c.text), 567 + 2000 + 0.5) << c.text.toStdString();
        }
    }
    // Joining the lines with single spaces gives back the caption only if no word was split, lost
    // or printed twice.
    EXPECT_EQ(inNarrow.join(u' '), caption);
    EXPECT_GT(inNarrow.size(), 2);
    // The short box: the same words, whole, in a smaller font.
    QStringList inShort;
    double shortSize = 0;
    // No page check is needed, since page 2 has nothing between 3567 and 5567.
    for (const auto& c : printer.calls()) {
        if (c.op == QLatin1String("Print") && c.x >= 567 + 3000 && c.x < 567 + 5000) {
            inShort << c.text;
            shortSize = c.fontSize;
        }
    }
    EXPECT_EQ(inShort.join(u' '), caption);
    // The caption is declared at 8 points, but 200 twips are just 10 points, too low for several
    // lines of that size, so the text has to shrink.
    EXPECT_LT(shortSize, 8);
    EXPECT_TRUE(printed.contains("12"));
    EXPECT_FALSE(printed.contains("oculto"));
    // Counts whole strings, so the 0 of C_1 would raise this to 2 if it were printed.
    EXPECT_EQ(printed.count("0"), 1);  // C_4, which has no blankzero
    // The number sits in the header, which is drawn again on the second page with the new count.
    EXPECT_EQ(pageNumbers, (QStringList{"1", "2"}));
}

TEST_F(ReportsTest, TheViewerShowsTheRenderedPagesAndDrawsChangesOnRefresh) {
    Application app;
    auto report = app.OpenReport(layoutPath);
    ASSERT_TRUE(report);
    fill(*report, QStringLiteral("0"));
    platform::reports::ReportViewer viewer;
    viewer.resize(900, 700);
    // The viewer gets a plain pointer and the report keeps its owner here. The report is declared
    // first, so it is destroyed after the viewer.
    viewer.setReportSource(report.get());
    viewer.ViewReport();
    ASSERT_TRUE(viewer.errorString().isEmpty()) << viewer.errorString().toStdString();
    ASSERT_EQ(viewer.pages().size(), 3u);
    // 8.5 x 96 = 816 and 14 x 96 = 1344; the page size does not follow the 900 x 700 window.
    EXPECT_EQ(viewer.pages()[0].size(), QSize(816, 1344));  // legal at 96 dots per inch
    QDir().mkpath(kOutput);
    const QString png = kOutput + QStringLiteral("/viewer.png");
    QFile::remove(png);
    ASSERT_TRUE(viewer.grab().save(png));
    EXPECT_TRUE(testsupport::hasInk(png));

    // A change through the report's objects shows only after refresh.
    const QImage before = viewer.pages()[0];
    // A larger top margin moves the whole content down, so a redrawn first page must differ from
    // the kept one.
    report->setTopMargin(report->TopMargin() + 1500);
    // The viewer holds finished images, so changing the report does not touch them until refresh
    // renders again.
    EXPECT_EQ(viewer.pages()[0], before);
    viewer.refresh(false);
    EXPECT_NE(viewer.pages()[0], before);
}

}  // namespace
