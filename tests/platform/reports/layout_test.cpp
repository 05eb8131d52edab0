// The layout text format: reading, the failures that name file and line, writing back byte for byte.
#include "platform/reports/Layout.h"

#include <gtest/gtest.h>

#include "platform/reports/Report.h"
#include "support/Printers.h"

namespace {

using platform::reports::Layout;

// Parses layout texts and writes them back, expecting the same bytes, or an error that starts with
// the file name and line number. The cases are built from this small version 1 sample: one helper
// replaces a line, another turns it into version 2, and a third generates a layout with many
// fields. Line numbers in the cases count from 1 in the built text, so adding a line to the sample
// shifts the expected errors. A second test looks at the parsed values and at the order of the
// parameters.
const char kSample[] =
    "QNRPT 1\n"
    "PAGE legal portrait margins=567,567,567,567\n"
    "SECTION Seccion_IMP1 visible=Seccion_IMP1 newpage\n"
    "TEXT x=567 y=400 w=4000 h=240 font=\"Arial\",9,bold align=left color=#000000 \"Línea 1\"\n"
    "FIELD C_1024 x=5200 y=400 w=1800 h=240 font=\"Arial\",9 align=right color=#000000 fill=#FFFFFF\n";

QByteArray withLine(int number, const QByteArray& line) {
    QList<QByteArray> lines = QByteArray(kSample).split('\n');
    while (lines.size() - 1 < number) lines.insert(lines.size() - 1, "SECTION Relleno");
    lines[number - 1] = line;
    return lines.join('\n');
}

// The sample in version 2, with a wrapped text, a page number and fields that are wrapped, empty for 0
// and hidden.
QByteArray version2(const QByteArray& extra = {}) {
    // The new header alone would be refused, so the text also needs something that belongs to
    // version 2.
    QByteArray t = withLine(1, "QNRPT 2");
    t.replace("align=left color=#000000 \"Línea 1\"", "align=left color=#000000 wrap \"Línea 1\"");
    t +=
        "FIELD C_03_01 x=0 y=0 w=0 h=0 font=\"Arial\",7 align=left color=#000000 fill=none hidden\n"
        "FIELD C_104 x=0 y=0 w=900 h=240 font=\"Arial\",7 align=right color=#000000 fill=none wrap blankzero\n"
        "PAGENO x=0 y=0 w=600 h=240 font=\"Arial\",8 align=center color=#000000\n";
    return t + extra;
}

QByteArray fieldsLayout(int fields) {
    QByteArray text = "QNRPT 1\nPAGE legal portrait margins=567,567,567,567\nSECTION Cuerpo\n";
    // 7919 shares no factor with 10000, so the names stay distinct for any count up to 10000, as
    // they must because a repeated field is an error. They run C_0, C_7919, C_5838. Three fields
    // share a row, at x 567, 4167 and 7767, and rows are 190 apart.
    for (int i = 0; i < fields; ++i) {
        // Names out of alphabetical order, so the declaration order shows.
        text +=
            QStringLiteral(
                "FIELD C_%1 x=%2 y=%3 w=1800 h=240 font=\"Arial\",9 align=right color=#000000 fill=none\n")
                .arg((i * 7919) % 10000)
                .arg(567 + (i % 3) * 3600)
                .arg(400 + (i / 3) * 190)
                .toUtf8();
    }
    return text;
}

TEST(ReportLayout, ReadsWritesBackAndFailsNamingFileAndLine) {
    struct Case {
        const char* name;
        QByteArray text;
        int errorLine;  // 0: reads
        const char* reason;
    };
    // Double blanks, lower-case colours and flags out of order are errors, and so is a version 2
    // header over version 1 content. This strictness leaves an accepted text one spelling, which
    // is what makes writing back byte for byte possible. Each failing row gives the expected line
    // and a word the message must contain.
    const Case cases[] = {
        {"sample", kSample, 0, ""},
        {"300 fields", fieldsLayout(300), 0, ""},
        {"escaped quotes",
         withLine(
             4,
             R"(TEXT x=0 y=0 w=10 h=10 font="Times New Roman",12.5,italic,underline align=center color=#1A2B3C "dice \"sí\" \\ fin")"),
         0, ""},
        {"unknown version", withLine(1, "QNRPT 9"), 1, "version 9"},
        {"bad line 7", withLine(7, "FIELD C_1 x=0 y=0 w=10"), 7, "missing"},
        {"bad colour",
         withLine(
             5,
             "FIELD C_1024 x=5200 y=400 w=1800 h=240 font=\"Arial\",9 align=right color=#00GG00 fill=none"),
         5, "colour"},
        {"lower-case colour",
         withLine(
             5,
             "FIELD C_1024 x=5200 y=400 w=1800 h=240 font=\"Arial\",9 align=right color=#ffffff fill=none"),
         5, "colour"},
        {"bad alignment",
         withLine(
             5,
             "FIELD C_1024 x=5200 y=400 w=1800 h=240 font=\"Arial\",9 align=justify color=#000000 fill=none"),
         5, "alignment"},
        {"bad font",
         withLine(4, "TEXT x=567 y=400 w=4000 h=240 font=\"Arial\",nine align=left color=#000000 \"x\""), 4,
         "font"},
        {"extra blank", withLine(3, "SECTION  Seccion_IMP1"), 3, "SECTION Seccion_IMP1"},
        {"field twice",
         withLine(6, "FIELD C_1024 x=0 y=0 w=10 h=10 font=\"Arial\",9 align=left color=#000000 fill=none"), 6,
         "C_1024"},
        {"item before a section",
         "QNRPT 1\nPAGE letter portrait margins=0,0,0,0\nLINE x1=0 y1=0 x2=1 y2=1 color=#000000\n", 3,
         "SECTION"},
        {"no final line end", QByteArray(kSample).chopped(1), 5, "line end"},
        {"version 2", version2(), 0, ""},
        {"version 2 flags out of order",
         version2(
             "FIELD C_9 x=0 y=0 w=9 h=9 font=\"Arial\",7 align=right color=#000000 fill=none blankzero wrap\n"),
         9, "wrap blankzero"},
        {"unknown flag",
         version2("FIELD C_9 x=0 y=0 w=9 h=9 font=\"Arial\",7 align=right color=#000000 fill=none bold\n"), 9,
         "bold"},
        {"version 2 statement in version 1",
         withLine(6, "PAGENO x=0 y=0 w=9 h=9 font=\"Arial\",7 align=left color=#000000"), 6, "version 2"},
        {"version 2 without anything of it", withLine(1, "QNRPT 2"), 1, "QNRPT 1"},
        {"empty", "", 1, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layout for each case, so nothing read by one row can help the next.
        Layout layout;
        QString error;
        const bool ok =
            platform::reports::parseLayout(c.text, QStringLiteral("PAR/F22_IMP1.rpt"), layout, &error);
        if (c.errorLine == 0) {
            ASSERT_TRUE(ok) << error.toStdString();
            // Comparing the whole text covers the items, their order, the escapes and the number
            // formats in one check.
            EXPECT_EQ(platform::reports::writeLayout(layout), c.text);
        } else {
            EXPECT_FALSE(ok);
            // The prefix is the name passed to parseLayout, a colon, the line and another colon;
            // no file of that name is opened.
            EXPECT_TRUE(error.startsWith(QStringLiteral("PAR/F22_IMP1.rpt:%1: ").arg(c.errorLine)))
                << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        }
    }
}

TEST(ReportLayout, KeepsTheSampleAsWrittenAndTheParametersInOrder) {
    Layout layout;
    QString error;
    ASSERT_TRUE(platform::reports::parseLayout(kSample, QStringLiteral("x.rpt"), layout, &error))
        << error.toStdString();
    ASSERT_EQ(layout.sections.size(), 1u);
    const auto& s = layout.sections[0];
    EXPECT_EQ(s.visible, QStringLiteral("Seccion_IMP1"));
    EXPECT_TRUE(s.newPage);
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].text, QStringLiteral("Línea 1"));
    EXPECT_TRUE(s.items[0].font.bold);
    EXPECT_EQ(s.items[1].name, QStringLiteral("C_1024"));
    EXPECT_EQ(s.items[1].align, platform::reports::Alignment::Right);
    EXPECT_EQ(s.items[1].fill, QColor(Qt::white));
    // The word legal in the PAGE line is stored as paper number 5.
    EXPECT_EQ(layout.page.paper, 5);
    // The name that controls a section's visibility is a parameter too, and comes before the
    // fields inside that section. Fixed texts add none.
    EXPECT_EQ(layout.parameters(), (QStringList{"Seccion_IMP1", "C_1024"}));
    // Names may start with a digit: the back page's RUT characters are 650_01 to 903_09.
    ASSERT_TRUE(platform::reports::parseLayout(
        "QNRPT 1\nPAGE legal portrait margins=0,0,0,0\nSECTION A\n"
        "FIELD 650_01 x=0 y=0 w=100 h=100 font=\"Arial\",9 align=left color=#000000 fill=none\n",
        QStringLiteral("x.rpt"), layout, &error))
        << error.toStdString();
    // The layout still held the sample before this call, so finding one name shows that parsing
    // replaces the old content and does not append to it.
    EXPECT_EQ(layout.parameters(), QStringList{"650_01"});

    ASSERT_TRUE(platform::reports::parseLayout(fieldsLayout(300), QStringLiteral("x.rpt"), layout, &error));
    const QStringList names = layout.parameters();
    ASSERT_EQ(names.size(), 300);
    // The expected name comes from the generator's own formula, so a list sorted by name would
    // already differ at the second field, C_7919.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(names[i], QStringLiteral("C_%1").arg((i * 7919) % 10000));
}

}  // namespace
