// The shipped print layouts: each declares exactly its list, labels its codes from the pages, fits its
// pages, and the generator makes them again byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "print/GeneraLayout.h"
#include "print/ListasImpresion.h"
#include "support/PdfTools.h"
#include "support/TestEnv.h"

namespace {

const QString kShipped = QStringLiteral(QNF22_SOURCE_DIR "/install/PAR");
const QString kTool = QStringLiteral(QNF22_BINARY_DIR "/tools/print_layouts/qnf22-print-layouts");

// The lists every layout must declare: one line each, the layout's file and its names.
std::vector<std::pair<QString, QStringList>> lists() {
    QFile f(QStringLiteral(QNF22_SOURCE_DIR "/tests/support/ListasImpresion.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<std::pair<QString, QStringList>> out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2) continue;
        const QString file = words.takeFirst();
        out.emplace_back(file, words);
    }
    return out;
}

TEST(PrintLayouts, EachShippedLayoutDeclaresExactlyItsList) {
    auto all = lists();
    ASSERT_EQ(all.size(), 21u);
    all.pop_back();  // the report control's entries
    // And the two report-control pages, whose names their fillers give.
    QStringList shipped = QDir(kShipped).entryList({"*.rpt"}, QDir::Files);
    EXPECT_EQ(shipped.size(), 22);
    for (const auto& [file, names] : all) {
        SCOPED_TRACE(file.toStdString());
        platform::reports::Layout layout;
        QString error;
        ASSERT_TRUE(platform::reports::readLayout(kShipped + "/" + file, layout, &error))
            << error.toStdString();
        QStringList declared = layout.parameters(), expected = names;
        declared.sort();
        expected.sort();
        EXPECT_EQ(declared, expected);
        EXPECT_EQ(layout.page.paper, 5);
    }
}

// The loaders match the names in the lists' order, and the report control takes its entries in its own.
TEST(PrintLayouts, TheLoadersKnowTheListsInOrder) {
    const auto all = lists();
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[0].first, "IMPFORM22_2022.rpt");
    EXPECT_EQ(all[0].second, print::nombresAnverso());
    ASSERT_EQ(print::partesRecuadros().size(), 19u);
    for (size_t i = 0; i < 19; ++i) {
        EXPECT_EQ(all[i + 1].first, print::partesRecuadros()[i].reporte);
        EXPECT_EQ(all[i + 1].second, print::partesRecuadros()[i].nombres) << all[i + 1].first.toStdString();
        EXPECT_EQ(print::partesRecuadros()[i].indice, int(i) + 4);
    }
    EXPECT_EQ(all[20].first, "CONTROL");
    EXPECT_EQ(all[20].second, print::entradasControlAnverso());
    EXPECT_EQ(all[20].second.size(), 219);
}

// The field of a parameter, with its section's name; nullptr when the layout has none.
const platform::reports::Item* fieldOf(const platform::reports::Layout& layout, const QString& field,
                                       QString* section = nullptr, QString* rowLabel = nullptr) {
    using platform::reports::ItemKind;
    for (const auto& s : layout.sections) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            if (s.items[i].kind != ItemKind::Field || s.items[i].name != field) continue;
            if (section) *section = s.name;
            // A row of a list: its caption, its code, its value.
            if (rowLabel && !s.isHeader() && i >= 2 && s.items[i - 1].kind == ItemKind::Text &&
                s.items[i - 2].kind == ItemKind::Text)
                *rowLabel = s.items[i - 2].text;
            return &s.items[i];
        }
    }
    return nullptr;
}

TEST(PrintLayouts, CaptionsComeFromThePagesAndTheBoxForms) {
    platform::reports::Layout front, r0, r2, r8;
    ASSERT_TRUE(platform::reports::readLayout(kShipped + "/IMPFORM22_2022.rpt", front, nullptr));
    ASSERT_TRUE(platform::reports::readLayout(kShipped + "/VRD_R0.rpt", r0, nullptr));
    ASSERT_TRUE(platform::reports::readLayout(kShipped + "/VRD_R2.rpt", r2, nullptr));
    ASSERT_TRUE(platform::reports::readLayout(kShipped + "/VRD_R8.rpt", r8, nullptr));
    struct Case {
        const platform::reports::Layout* layout;
        const char* field;
        const char* section;
        bool hidden;
        const char* rowLabel;  // a list row's caption ("" a window's box or the header)
    } cases[] = {
        {&front, "C_1774", "Seccion_IMP1", false, ""},
        {&front, "C_1592", "Seccion_IMP1", false, ""},
        {&front, "C_75", "Seccion_IMP3", false, ""},
        {&front, "C_91", "Seccion_IMP4", false, ""},
        {&front, "C_780_1", "Seccion_IMP4", false, ""},
        {&front, "C_1048", "Seccion_IMP3", false, "Otros impuestos (suman al código 1050)"},
        {&front, "NOMBRE", "HEADER", true, ""},
        {&front, "C_03_DV", "HEADER", true, ""},
        {&front, "RUT", "HEADER", false, ""},
        {&r0, "RUT", "HEADER", false, ""},
        {&r0, "RUT_FORM", "HEADER", true, ""},
        {&r0, "COMUNA", "HEADER", false, ""},
        {&r0, "PAGINI", "HEADER", false, ""},
        {&r2, "C_1055", "Recuadro", false,
         "Precios de enajenaciones del conjunto de los bienes raíces situados en Chile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QString section, label;
        const auto* f = fieldOf(*c.layout, c.field, &section, &label);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(section, c.section);
        EXPECT_EQ(f->hidden, c.hidden);
        EXPECT_EQ(label, QString::fromUtf8(c.rowLabel));
    }
    // An amount prints empty for 0, but the total to pay always shows.
    EXPECT_TRUE(fieldOf(front, "C_1592")->blankZero);
    EXPECT_FALSE(fieldOf(front, "C_91")->blankZero);
    // The code before 1048 decides its range; it must be the range of that code's line.
    QString before;
    ASSERT_NE(fieldOf(front, "C_925", &before), nullptr);
    EXPECT_EQ(before, "Seccion_IMP3");
    // Box 8's codes take their box form's captions.
    int captioned = 0, bare = 0;
    for (const QString& n : r8.parameters()) {
        QString label;
        if (!n.startsWith("C_") || !fieldOf(r8, n, nullptr, &label)) continue;
        ++(label.startsWith("Código ") ? bare : captioned);
    }
    EXPECT_GT(captioned, bare);
}

// No code of the export's layouts stands as a bare "Código n": each has the caption its window shows it
// with, and a code no window shows is declared and not printed.
TEST(PrintLayouts, NoCodeOfTheExportPrintsWithoutItsCaption) {
    auto all = lists();
    ASSERT_EQ(all.size(), 21u);
    all.pop_back();  // the report control's entries
    const QRegularExpression bare(QStringLiteral("^Código \\d+$"));
    for (const auto& [file, names] : all) {
        SCOPED_TRACE(file.toStdString());
        platform::reports::Layout layout;
        ASSERT_TRUE(platform::reports::readLayout(kShipped + "/" + file, layout, nullptr));
        for (const auto& s : layout.sections)
            for (const auto& i : s.items)
                EXPECT_FALSE(i.kind == platform::reports::ItemKind::Text && i.text.contains(bare))
                    << i.text.toStdString();
    }
}

// Every shipped part on paper with a wide amount in every parameter: one legal page per part (per range
// of the front page), every caption's words whole.
TEST(PrintLayouts, EveryPartFillsOneLegalPage) {
    QTemporaryDir dir;
    for (const QString& file : QDir(kShipped).entryList({"IMPFORM22_2022.rpt", "VRD_*.rpt"}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        platform::reports::Layout layout;
        ASSERT_TRUE(platform::reports::readLayout(kShipped + "/" + file, layout, nullptr));
        QStringList captions;
        for (const auto& s : layout.sections)
            for (const auto& i : s.items)
                if (i.kind == platform::reports::ItemKind::Text) captions << i.text;
        platform::reports::Application app;
        auto report = app.OpenReport(kShipped + "/" + file);
        ASSERT_TRUE(report);
        for (auto& p : report->ParameterFields())
            p.SetCurrentValue(p.Name().startsWith("Seccion_") ? QStringLiteral("1")
                                                              : QStringLiteral("(1.234.567.890)"));
        const QString pdf = dir.filePath(file + ".pdf");
        report->exportOptions() = {pdf, platform::reports::DestinationDiskFile, platform::reports::FormatPdf};
        ASSERT_TRUE(report->Export(false)) << report->errorString().toStdString();
        EXPECT_EQ(testsupport::pdfPages(pdf), file.startsWith("IMPFORM") ? 4 : 1);
        const QString text = testsupport::pdfText(pdf).simplified();
        for (const QString& caption : captions)
            for (const QString& word : caption.simplified().split(u' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(word)) << file.toStdString() << ": " << word.toStdString();
        if (file == "VRD_R20_R21.rpt") {
            QDir().mkpath(QNF22_BINARY_DIR "/test-output/print");
            testsupport::pdfPageToPng(pdf, 1, QNF22_BINARY_DIR "/test-output/print/box20_21.png", 80);
        }
    }
}

TEST(PrintLayouts, TheGeneratorRefusesAListTooLongForOneLegalPage) {
    print::PlanLayout plan;
    plan.lista = QStringLiteral("VRD_Largo.rpt");
    plan.titulo = QStringLiteral("Prueba");
    plan.secciones = {QStringLiteral("Recuadro")};
    for (int i = 0; i < 400; ++i) plan.filas.push_back({QStringLiteral("C_%1").arg(i + 1), "Código", "", 1});
    QString error;
    EXPECT_FALSE(print::generaLayout(plan, &error));
    EXPECT_TRUE(error.startsWith("VRD_Largo.rpt:")) << error.toStdString();
    plan.filas.resize(200);
    EXPECT_TRUE(print::generaLayout(plan, &error));
}

TEST(PrintLayouts, TheToolWritesTheCommittedFilesAgain) {
    QTemporaryDir a, b;
    int rc = -1;
    testsupport::runTool(kTool, {a.path()}, &rc);
    ASSERT_EQ(rc, 0);
    testsupport::runTool(kTool, {b.path()}, &rc);
    ASSERT_EQ(rc, 0);
    const QStringList files = QDir(a.path()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 23);  // 22 layouts and the HTML copy's template
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray first = testsupport::readFile(a.filePath(f));
        EXPECT_EQ(first, testsupport::readFile(b.filePath(f)));
        EXPECT_EQ(first, testsupport::readFile(kShipped + "/" + f)) << "install/PAR is out of date";
    }
}

}  // namespace
