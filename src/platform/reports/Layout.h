#pragma once
// Report layouts: our own versioned text format, UTF-8, stored under the program's ".rpt" names.
// One statement a line, every position and size in twips:
//
//     QNRPT 1
//     PAGE legal portrait margins=567,567,567,567
//     SECTION HEADER
//     SECTION Seccion_IMP1 visible=Seccion_IMP1 newpage
//     TEXT x=567 y=400 w=4000 h=240 font="Arial",9,bold align=left color=#000000 "Línea 1"
//     LINE x1=0 y1=0 x2=10000 y2=0 color=#000000
//     BOX x=0 y=0 w=10000 h=600 color=#000000 fill=none
//     FIELD C_1024 x=5200 y=400 w=1800 h=240 font="Arial",9 align=right color=#000000 fill=#FFFFFF
//
// PAGE gives the paper (letter, legal), the orientation (portrait, landscape) and the margins left,
// top, right, bottom. SECTION HEADER is drawn at the top of every page; the other sections follow in
// file order. A font is its quoted name, its size in points and then, in this order, any of bold,
// italic, underline, strikeout. Colours are #RRGGBB; fill is a colour or none. Item positions are
// relative to the left margin and to the top of their section. A FIELD prints the value of the
// parameter it names, on one line. A text is quoted with \" and \\ inside.
//
// Version 2 adds what a form-like page needs, and a file written with none of it is still version 1:
//
//     TEXT x=0 y=0 w=3000 h=420 font="Arial",7 align=left color=#000000 wrap "Retiros o remesas ..."
//     FIELD C_104 x=9700 y=0 w=1050 h=240 font="Arial",7 align=right color=#000000 fill=none blankzero
//     FIELD C_03_01 x=0 y=0 w=0 h=0 font="Arial",7 align=left color=#000000 fill=none hidden
//     PAGENO x=0 y=0 w=600 h=240 font="Arial",7 align=right color=#000000
//
// wrap (TEXT and FIELD) breaks the text at blanks over the item's height and, when it still does not
// fit, prints it smaller instead of cutting it; blankzero prints nothing for the value "0"; hidden
// declares a parameter that is not printed; PAGENO prints the number of the page in the document.
//
// The format has one spelling: every statement is read and written back byte for byte, so a line
// written any other way (another order, extra blanks, lower-case colours) does not parse, and the
// failure says what was expected.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::reports {

enum class Alignment { Left, Center, Right };
enum class ItemKind { Text, Line, Box, Field, PageNumber };

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 9;
    bool bold = false, italic = false, underline = false, strikeout = false;
    bool operator==(const Font&) const = default;
};

struct Item {
    ItemKind kind = ItemKind::Text;
    // Place and size; a line's first point is (x, y) and its second (x2, y2).
    int x = 0, y = 0, w = 0, h = 0;
    int x2 = 0, y2 = 0;
    Font font;
    Alignment align = Alignment::Left;
    QColor color = Qt::black;
    std::optional<QColor> fill;  // none: transparent
    QString text;                // a caption
    QString name;                // a field's parameter
    bool wrap = false;           // text and field: wrapped at blanks, smaller rather than cut
    bool blankZero = false;      // field: the value "0" prints nothing
    bool hidden = false;         // field: declared, not printed
    // Whether the item needs the format's second version.
    bool needsVersion2() const;
    // Where the item ends below its section's top.
    int bottom() const;
};

struct Section {
    QString name;
    QString visible;  // a parameter: the section is printed only when its value is "1"; empty: always
    bool newPage = false;
    std::vector<Item> items;
    bool isHeader() const { return name == QLatin1String("HEADER"); }
    // The height the section takes: the lowest bottom of its items.
    int height() const;
};

struct Page {
    int paper = 5;        // 1 letter, 5 legal
    int orientation = 1;  // 1 portrait, 2 landscape
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

struct Layout {
    Page page;
    std::vector<Section> sections;
    // The parameters in the order the layout first names them (fields and section conditions).
    QStringList parameters() const;
};

// Reads a layout. False with "<file>:<line>: <reason>" in *error for an unknown version or a line
// that does not parse.
bool parseLayout(const QByteArray& bytes, const QString& fileName, Layout& layout, QString* error);
bool readLayout(const QString& path, Layout& layout, QString* error);
QByteArray writeLayout(const Layout& layout);

}  // namespace platform::reports
