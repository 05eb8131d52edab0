/*
 * Turns report layouts into text and back, one statement per line. Writing builds each line from
 * the structures with the ...Text functions. Parsing splits a line into tokens, reads them into
 * the same structures, then writes these out again and demands the very same line, so the writing
 * functions also define which spelling is accepted. Helpers report a problem by throwing Failure,
 * which parseLayout turns into a message with file and line. readLayout adds the file access and
 * remembers layouts already parsed.
 */
#include "platform/reports/Layout.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <map>

namespace platform::reports {

namespace layoutdetail {

// The newest version this build reads and writes; a layout is written in the lowest version that
// holds it, so that layouts using nothing new stay readable by older builds.
constexpr int kVersion = 2;

// Carries only the reason. parseLayout is the one place that catches it and knows the line, so the
// reading helpers have to be called inside its try block.
struct Failure {
    QString reason;
};

QString quoted(const QString& text) {
    QString s = text;
    // Backslashes are doubled first; the other way round, the backslashes just put before the
    // quotes would be doubled too. The text a"b becomes "a\"b".
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString colorText(const QColor& c) { return c.name(QColor::HexRgb).toUpper(); }
QString fillText(const std::optional<QColor>& c) { return c ? colorText(*c) : QStringLiteral("none"); }

// The parts are joined by commas without blanks, so the font stays a single token, as in
// "Arial",9,bold. The order of the styles here is the only one parseLayout accepts, and a size
// written 9.0 is refused because it comes out as 9.
QString fontText(const Font& f) {
    QString s = quoted(f.name) + QLatin1Char(',') + QString::number(f.size);
    if (f.bold) s += QStringLiteral(",bold");
    if (f.italic) s += QStringLiteral(",italic");
    if (f.underline) s += QStringLiteral(",underline");
    if (f.strikeout) s += QStringLiteral(",strikeout");
    return s;
}

// The order must match the values of Alignment: alignText indexes with them and alignment() casts
// the index back.
const char* const kAlignments[] = {"left", "center", "right"};
QString alignText(Alignment a) { return QLatin1String(kAlignments[int(a)]); }

QString boxText(const Item& i) {
    return QStringLiteral("x=%1 y=%2 w=%3 h=%4").arg(i.x).arg(i.y).arg(i.w).arg(i.h);
}

// Gives the one accepted spelling of an item; a change here changes which existing files can be
// read. Texts and names go in through a single arg call with several arguments, which replaces all
// places at once, so a "%1" inside a text stays as it is.
QString itemText(const Item& i) {
    switch (i.kind) {
        case ItemKind::Text:
            return QStringLiteral("TEXT %1 font=%2 align=%3 color=%4%5 %6")
                .arg(boxText(i), fontText(i.font), alignText(i.align), colorText(i.color),
                     i.wrap ? QStringLiteral(" wrap") : QString(), quoted(i.text));
        case ItemKind::Line:
            return QStringLiteral("LINE x1=%1 y1=%2 x2=%3 y2=%4 color=%5")
                .arg(i.x)
                .arg(i.y)
                .arg(i.x2)
                .arg(i.y2)
                .arg(colorText(i.color));
        case ItemKind::Box:
            return QStringLiteral("BOX %1 color=%2 fill=%3")
                .arg(boxText(i), colorText(i.color), fillText(i.fill));
        case ItemKind::Field: {
            QString t = QStringLiteral("FIELD %1 %2 font=%3 align=%4 color=%5 fill=%6")
                            .arg(i.name, boxText(i), fontText(i.font), alignText(i.align), colorText(i.color),
                                 fillText(i.fill));
            // The flags can be read in any order among the tokens, but only this order and place
            // survive the comparison in parseLayout.
            if (i.wrap) t += QStringLiteral(" wrap");
            if (i.blankZero) t += QStringLiteral(" blankzero");
            if (i.hidden) t += QStringLiteral(" hidden");
            return t;
        }
        case ItemKind::PageNumber:
            return QStringLiteral("PAGENO %1 font=%2 align=%3 color=%4")
                .arg(boxText(i), fontText(i.font), alignText(i.align), colorText(i.color));
    }
    return {};
}

// The visibility parameter comes before newpage; a line with the two swapped is read but then
// refused as written otherwise.
QString sectionText(const Section& s) {
    QString t = QStringLiteral("SECTION ") + s.name;
    if (!s.visible.isEmpty()) t += QStringLiteral(" visible=") + s.visible;
    if (s.newPage) t += QStringLiteral(" newpage");
    return t;
}

// Tests only for paper 1 and orientation 2 and writes legal and portrait for the rest; page()
// produces just the papers 1 and 5 and the orientations 1 and 2.
QString pageText(const Page& p) {
    return QStringLiteral("PAGE %1 %2 margins=%3,%4,%5,%6")
        .arg(p.paper == 1 ? QStringLiteral("letter") : QStringLiteral("legal"),
             p.orientation == 2 ? QStringLiteral("landscape") : QStringLiteral("portrait"))
        .arg(p.marginLeft)
        .arg(p.marginTop)
        .arg(p.marginRight)
        .arg(p.marginBottom);
}

// Splits a statement at blanks outside quotes; a quoted part keeps its quotes and escapes.
std::vector<QString> tokens(const QString& line) {
    std::vector<QString> out;
    QString current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // An escaped character is copied together with its backslash and skipped, so an escaped
        // quote does not end the quoted part. unquote removes the backslash later.
        if (inQuotes && c == QLatin1Char('\\') && i + 1 < line.size()) {
            current += c;
            current += line[++i];
            continue;
        }
        // Quotes may open in the middle of a token: font="Courier New",9 stays one token despite
        // its blank.
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (c == QLatin1Char(' ') && !inQuotes) {
            // Several blanks in a row give no empty tokens. Such a line is still refused later, as
            // the rewritten one has single blanks.
            if (!current.isEmpty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (inQuotes) throw Failure{QStringLiteral("a quoted text is not closed")};
    if (!current.isEmpty()) out.push_back(current);
    return out;
}

// A quoted text at the start of s; pos moves past it.
QString unquote(const QString& s, qsizetype& pos) {
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        throw Failure{QStringLiteral("a quoted text was expected")};
    QString out;
    for (++pos; pos < s.size(); ++pos) {
        if (s[pos] == QLatin1Char('\\') && pos + 1 < s.size()) {
            // The backslash is dropped and the character after it taken as it stands, whichever it
            // is.
            out += s[++pos];
        } else if (s[pos] == QLatin1Char('"')) {
            // Left just past the closing quote, so the caller can see what follows: font() goes on
            // with the size there, and a TEXT item demands that nothing is left.
            ++pos;
            return out;
        } else {
            out += s[pos];
        }
    }
    throw Failure{QStringLiteral("a quoted text is not closed")};
}

// Refuses an empty name and every character that would need quoting, which is why names are
// written without quotes.
QString identifier(const QString& s, const char* what) {
    // Letters of any alphabet and digits anywhere: the layouts name parameters such as AÑOT and 650_01.
    static const QRegularExpression re(QStringLiteral("^[\\p{L}0-9_]+$"));
    if (!re.match(s).hasMatch()) throw Failure{QStringLiteral("bad %1 \"%2\"").arg(QLatin1String(what), s)};
    return s;
}

// Takes whole numbers from 0 to 32767. Spellings such as "07" or "+7" pass here as 7, but the
// comparison with the rewritten line refuses them.
int number(const QString& s, const QString& key) {
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n < 0 || n > 32767) throw Failure{QStringLiteral("bad %1 \"%2\"").arg(key, s)};
    return n;
}

QColor color(const QString& s) {
    // Upper-case digits only, as colorText writes them; "#ff0000" is a bad colour.
    static const QRegularExpression re(QStringLiteral("^#[0-9A-F]{6}$"));
    if (!re.match(s).hasMatch()) throw Failure{QStringLiteral("bad colour \"%1\" (#RRGGBB)").arg(s)};
    return QColor(s);
}

std::optional<QColor> fill(const QString& s) {
    // An empty optional means the box or field is not filled, which differs from any colour, white
    // included.
    if (s == QLatin1String("none")) return std::nullopt;
    return color(s);
}

Alignment alignment(const QString& s) {
    for (int i = 0; i < 3; ++i) {
        if (s == QLatin1String(kAlignments[i])) return Alignment(i);
    }
    throw Failure{QStringLiteral("bad alignment \"%1\" (left, center, right)").arg(s)};
}

// For "Arial",9,bold the name ends at position 7 and the rest, ",9,bold", splits into an empty
// piece, "9" and "bold". The first piece must be empty, or something stands between the closing
// quote and the comma.
Font font(const QString& s) {
    Font f;
    qsizetype pos = 0;
    f.name = unquote(s, pos);
    if (f.name.trimmed().isEmpty()) throw Failure{QStringLiteral("bad font: no name")};
    const QStringList rest = s.mid(pos).split(QLatin1Char(','));
    bool ok = false;
    if (rest.size() < 2 || !rest[0].isEmpty()) throw Failure{QStringLiteral("bad font \"%1\"").arg(s)};
    f.size = rest[1].toDouble(&ok);
    if (!ok || f.size <= 0 || f.size > 1638)
        throw Failure{QStringLiteral("bad font size \"%1\"").arg(rest[1])};
    // Styles are taken in any order and even twice here; the rewritten line has each once in
    // fontText's order, so other spellings fail there.
    for (qsizetype i = 2; i < rest.size(); ++i) {
        if (rest[i] == QLatin1String("bold")) {
            f.bold = true;
        } else if (rest[i] == QLatin1String("italic")) {
            f.italic = true;
        } else if (rest[i] == QLatin1String("underline")) {
            f.underline = true;
        } else if (rest[i] == QLatin1String("strikeout")) {
            f.strikeout = true;
        } else {
            throw Failure{QStringLiteral("bad font style \"%1\"").arg(rest[i])};
        }
    }
    return f;
}

// The key=value tokens of a statement from position first on; each key once, all of them known.
std::map<QString, QString> keyValues(const std::vector<QString>& t, size_t first, size_t last,
                                     std::initializer_list<const char*> known) {
    std::map<QString, QString> out;
    for (size_t i = first; i < last; ++i) {
        // Only the first "=" separates, so a value may contain more of them, as a font name can.
        const qsizetype eq = t[i].indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? t[i] : t[i].left(eq);
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == QLatin1String(k);
        // Covers a token without "=", an unknown key and a key given twice.
        if (eq < 0 || !isKnown || out.count(key))
            throw Failure{QStringLiteral("unexpected \"%1\"").arg(t[i])};
        out[key] = t[i].mid(eq + 1);
    }
    // Every known key is required. Callers can therefore index the result without checking, and a
    // misspelt key is never read as an empty value.
    for (const char* k : known) {
        if (!out.count(QLatin1String(k)))
            throw Failure{QStringLiteral("%1= is missing").arg(QLatin1String(k))};
    }
    return out;
}

// The map is not const because operator[] may insert; keyValues must have been asked for x, y, w
// and h, so nothing is inserted here.
void readBox(Item& item, std::map<QString, QString>& kv) {
    item.x = number(kv[QStringLiteral("x")], QStringLiteral("x"));
    item.y = number(kv[QStringLiteral("y")], QStringLiteral("y"));
    item.w = number(kv[QStringLiteral("w")], QStringLiteral("w"));
    item.h = number(kv[QStringLiteral("h")], QStringLiteral("h"));
}

// Takes the flags (tokens without "=") out of t[first, last); each must be one of `known`.
std::vector<QString> flags(std::vector<QString>& t, size_t first, size_t& last,
                           std::initializer_list<const char*> known) {
    std::vector<QString> out;
    for (size_t i = first; i < last;) {
        // Tokens with "=" are left in place for keyValues, which runs next and would refuse a flag
        // it found.
        if (t[i].contains(QLatin1Char('='))) {
            ++i;
            continue;
        }
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || t[i] == QLatin1String(k);
        if (!isKnown) throw Failure{QStringLiteral("unexpected \"%1\"").arg(t[i])};
        out.push_back(t[i]);
        // The next token slides into position i, so i stays, and last moves down with the tokens.
        // In a TEXT of 10 tokens with wrap, last goes from 9 to 8 and still marks the quoted text.
        t.erase(t.begin() + qsizetype(i));
        --last;
    }
    return out;
}

bool has(const std::vector<QString>& f, const char* flag) {
    return std::find(f.begin(), f.end(), QLatin1String(flag)) != f.end();
}

// Builds an item from its tokens, t[0] being the keyword. The list is taken by value because
// flags() removes tokens from it. Any keyword not named in the branches is read as a FIELD, so
// parseLayout has to check the keyword before calling.
Item item(const QString& keyword, std::vector<QString> t) {
    Item i;
    if (keyword == QLatin1String("TEXT")) {
        i.kind = ItemKind::Text;
        if (t.size() < 2 || !t.back().startsWith(QLatin1Char('"')))
            throw Failure{QStringLiteral("TEXT needs its quoted text last")};
        // The quoted text is the last token and stays outside the range given to flags and
        // keyValues, as an "=" or a word in it would be taken for a key or a flag.
        size_t last = t.size() - 1;
        i.wrap = has(flags(t, 1, last, {"wrap"}), "wrap");
        auto kv = keyValues(t, 1, last, {"x", "y", "w", "h", "font", "align", "color"});
        readBox(i, kv);
        i.font = font(kv[QStringLiteral("font")]);
        i.align = alignment(kv[QStringLiteral("align")]);
        i.color = color(kv[QStringLiteral("color")]);
        qsizetype pos = 0;
        i.text = unquote(t.back(), pos);
        // Refuses a token that goes on after its closing quote, such as "abc"x.
        if (pos != t.back().size()) throw Failure{QStringLiteral("unexpected text after the quoted text")};
    } else if (keyword == QLatin1String("LINE")) {
        i.kind = ItemKind::Line;
        auto kv = keyValues(t, 1, t.size(), {"x1", "y1", "x2", "y2", "color"});
        i.x = number(kv[QStringLiteral("x1")], QStringLiteral("x1"));
        i.y = number(kv[QStringLiteral("y1")], QStringLiteral("y1"));
        i.x2 = number(kv[QStringLiteral("x2")], QStringLiteral("x2"));
        i.y2 = number(kv[QStringLiteral("y2")], QStringLiteral("y2"));
        i.color = color(kv[QStringLiteral("color")]);
    } else if (keyword == QLatin1String("BOX")) {
        i.kind = ItemKind::Box;
        auto kv = keyValues(t, 1, t.size(), {"x", "y", "w", "h", "color", "fill"});
        readBox(i, kv);
        i.color = color(kv[QStringLiteral("color")]);
        i.fill = fill(kv[QStringLiteral("fill")]);
    } else if (keyword == QLatin1String("PAGENO")) {
        i.kind = ItemKind::PageNumber;
        auto kv = keyValues(t, 1, t.size(), {"x", "y", "w", "h", "font", "align", "color"});
        readBox(i, kv);
        i.font = font(kv[QStringLiteral("font")]);
        i.align = alignment(kv[QStringLiteral("align")]);
        i.color = color(kv[QStringLiteral("color")]);
    } else {
        i.kind = ItemKind::Field;
        if (t.size() < 2) throw Failure{QStringLiteral("FIELD needs its parameter's name")};
        i.name = identifier(t[1], "parameter name");
        size_t last = t.size();
        // Starts at 2 because t[1] is the parameter's name, which has no "=" and would be refused
        // as an unknown flag.
        const auto f = flags(t, 2, last, {"wrap", "blankzero", "hidden"});
        i.wrap = has(f, "wrap");
        i.blankZero = has(f, "blankzero");
        i.hidden = has(f, "hidden");
        auto kv = keyValues(t, 2, last, {"x", "y", "w", "h", "font", "align", "color", "fill"});
        readBox(i, kv);
        i.font = font(kv[QStringLiteral("font")]);
        i.align = alignment(kv[QStringLiteral("align")]);
        i.color = color(kv[QStringLiteral("color")]);
        i.fill = fill(kv[QStringLiteral("fill")]);
    }
    return i;
}

Section section(const std::vector<QString>& t) {
    if (t.size() < 2) throw Failure{QStringLiteral("SECTION needs a name")};
    Section s;
    s.name = identifier(t[1], "section name");
    for (size_t i = 2; i < t.size(); ++i) {
        if (t[i] == QLatin1String("newpage")) {
            s.newPage = true;
        } else if (t[i].startsWith(QLatin1String("visible="))) {
            // 8 is the length of "visible=". A value left empty is refused by identifier, so an
            // empty s.visible can only mean that the section names no parameter.
            s.visible = identifier(t[i].mid(8), "parameter name");
        } else {
            throw Failure{QStringLiteral("unexpected \"%1\"").arg(t[i])};
        }
    }
    return s;
}

// Needs exactly four tokens, as in PAGE letter portrait margins=567,567,567,567.
Page page(const std::vector<QString>& t) {
    if (t.size() != 4) throw Failure{QStringLiteral("PAGE needs paper, orientation and margins")};
    Page p;
    if (t[1] == QLatin1String("letter")) {
        p.paper = 1;
    } else if (t[1] == QLatin1String("legal")) {
        p.paper = 5;
    } else {
        throw Failure{QStringLiteral("bad paper \"%1\" (letter, legal)").arg(t[1])};
    }
    if (t[2] == QLatin1String("portrait")) {
        p.orientation = 1;
    } else if (t[2] == QLatin1String("landscape")) {
        p.orientation = 2;
    } else {
        throw Failure{QStringLiteral("bad orientation \"%1\" (portrait, landscape)").arg(t[2])};
    }
    // A token with another key gives an empty list, which the count of four then refuses together
    // with too few or too many margins.
    const QStringList m =
        t[3].startsWith(QLatin1String("margins=")) ? t[3].mid(8).split(QLatin1Char(',')) : QStringList();
    if (m.size() != 4) throw Failure{QStringLiteral("margins=left,top,right,bottom is missing")};
    p.marginLeft = number(m[0], QStringLiteral("margin"));
    p.marginTop = number(m[1], QStringLiteral("margin"));
    p.marginRight = number(m[2], QStringLiteral("margin"));
    p.marginBottom = number(m[3], QStringLiteral("margin"));
    return p;
}

}  // namespace layoutdetail

// Decides both the version writeLayout puts in the first line and whether parseLayout takes an
// item in a version 1 file. Anything added to the format after version 1 must be counted here, or
// it would be written under a version that does not have it.
bool Item::needsVersion2() const { return kind == ItemKind::PageNumber || wrap || blankZero || hidden; }

// A line may run upwards, so the lower of its two ends counts. Other items reach y + h: y=100 and
// h=240 give 340.
int Item::bottom() const { return kind == ItemKind::Line ? std::max(y, y2) : y + h; }

// Distance from the section's top to its lowest item, including the space above the first one;
// hidden fields count too, and a section without items has height 0.
int Section::height() const {
    int h = 0;
    for (const auto& i : items) h = std::max(h, i.bottom());
    return h;
}

// Lists names in order of first appearance, a section's visibility parameter before its fields. A
// name used for several sections, or for both a section and a field, is listed once.
QStringList Layout::parameters() const {
    QStringList names;
    for (const auto& s : sections) {
        if (!s.visible.isEmpty() && !names.contains(s.visible)) names << s.visible;
        for (const auto& i : s.items) {
            if (i.kind == ItemKind::Field && !names.contains(i.name)) names << i.name;
        }
    }
    return names;
}

QByteArray writeLayout(const Layout& layout) {
    using namespace layoutdetail;
    int version = 1;
    for (const auto& s : layout.sections) {
        for (const auto& i : s.items) {
            // A single item is enough to raise the version of the whole file.
            if (i.needsVersion2()) version = kVersion;
        }
    }
    // Every line, the last included, ends with a line feed; parseLayout refuses a file without the
    // final one.
    QString text = QStringLiteral("QNRPT %1\n").arg(version) + pageText(layout.page) + QLatin1Char('\n');
    for (const auto& s : layout.sections) {
        text += sectionText(s) + QLatin1Char('\n');
        for (const auto& i : s.items) text += itemText(i) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Reads into a local layout and moves it out only at the end, so a failure leaves the caller's
// layout as it was. The error pointer may be null.
bool parseLayout(const QByteArray& bytes, const QString& fileName, Layout& layout, QString* error) {
    using namespace layoutdetail;
    Layout read;
    const QList<QByteArray> lines = bytes.split('\n');
    int lineNumber = 0;
    QStringList fieldNames;
    bool pageSeen = false;
    int version = 0;
    try {
        // The split leaves one empty piece after the final line end.
        if (lines.size() < 2 || !lines.back().isEmpty()) {
            lineNumber = int(lines.size());
            throw Failure{bytes.isEmpty() ? QStringLiteral("the file is empty")
                                          : QStringLiteral("the last line has no line end")};
        }
        for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
            lineNumber = int(n + 1);
            QStringDecoder utf8(QStringDecoder::Utf8);
            // Only the line feed separates lines, so a carriage return stays in the last token:
            // "QNRPT 1\r" is an unknown version.
            const QString line = utf8.decode(lines[n]);
            if (utf8.hasError()) throw Failure{QStringLiteral("the line is not UTF-8")};
            const std::vector<QString> t = tokens(line);
            if (t.empty()) throw Failure{QStringLiteral("empty line")};
            QString canonical;
            if (n == 0) {
                if (t[0] != QLatin1String("QNRPT") || t.size() != 2)
                    throw Failure{QStringLiteral("not a report layout (QNRPT %1 expected)").arg(kVersion)};
                for (int v = 1; v <= kVersion; ++v) {
                    // Compared as text and not as a number, so "01" is not version 1.
                    if (t[1] == QString::number(v)) version = v;
                }
                if (version == 0) throw Failure{QStringLiteral("unknown version %1").arg(t[1])};
                canonical = QStringLiteral("QNRPT %1").arg(version);
            } else if (t[0] == QLatin1String("PAGE")) {
                if (pageSeen || !read.sections.empty())
                    throw Failure{QStringLiteral("PAGE comes once, before the sections")};
                pageSeen = true;
                read.page = page(t);
                canonical = pageText(read.page);
            } else if (!pageSeen) {
                // Makes PAGE the second line: whatever else stands there ends the reading, so the
                // statements below can count on a page.
                throw Failure{QStringLiteral("PAGE expected")};
            } else if (t[0] == QLatin1String("SECTION")) {
                read.sections.push_back(section(t));
                canonical = sectionText(read.sections.back());
            } else if (t[0] == QLatin1String("TEXT") || t[0] == QLatin1String("LINE") ||
                       t[0] == QLatin1String("BOX") || t[0] == QLatin1String("FIELD") ||
                       t[0] == QLatin1String("PAGENO")) {
                if (read.sections.empty()) throw Failure{QStringLiteral("an item before the first SECTION")};
                Item i = item(t[0], t);
                if (version < 2 && i.needsVersion2())
                    throw Failure{QStringLiteral("%1 needs version 2 (QNRPT 2)").arg(t[0])};
                if (i.kind == ItemKind::Field) {
                    // The list spans the whole layout, so a parameter can have one field in all
                    // sections together, not one in each.
                    if (fieldNames.contains(i.name))
                        throw Failure{QStringLiteral("the parameter %1 has a field already").arg(i.name)};
                    fieldNames << i.name;
                }
                // Must come before the item is moved into its section, which leaves i without its
                // contents.
                canonical = itemText(i);
                read.sections.back().items.push_back(std::move(i));
            } else {
                throw Failure{QStringLiteral("unknown statement \"%1\"").arg(t[0])};
            }
            // Holds the file to one spelling, so that writing a layout just read gives back the
            // same bytes. Keys in another order, extra blanks or "x=07" for "x=7" all pass the
            // readers above and stop here.
            if (canonical != line)
                throw Failure{QStringLiteral("written otherwise than \"%1\"").arg(canonical)};
        }
        if (!pageSeen) throw Failure{QStringLiteral("PAGE expected")};
        // One spelling: a layout that needs nothing of version 2 is written as version 1.
        bool needs2 = false;
        for (const auto& s : read.sections) {
            for (const auto& i : s.items) needs2 = needs2 || i.needsVersion2();
        }
        if (version == 2 && !needs2) {
            // The loop left the number at the last line, but it is the first one that names the
            // wrong version.
            lineNumber = 1;
            throw Failure{QStringLiteral("written otherwise than \"QNRPT 1\"")};
        }
    } catch (const Failure& f) {
        if (error) *error = QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNumber).arg(f.reason);
        return false;
    }
    layout = std::move(read);
    return true;
}

// The file is opened and read on every call; only the parsing is saved. A failure to open or parse
// returns false and adds nothing to the table.
bool readLayout(const QString& path, Layout& layout, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    // An export of the whole return opens the same few layouts over and over: a file read again with
    // the same bytes gives the layout read from them before, without parsing it again.
    struct Leido {
        QByteArray bytes;
        Layout layout;
    };
    // Lives as long as the program and is shared by all calls without a lock, which requires the
    // calls to come one at a time.
    static QHash<QString, Leido> leidos;
    const QByteArray bytes = f.readAll();
    const auto found = leidos.constFind(path);
    // The path alone is not enough: a file changed since the last reading has other bytes, is
    // parsed again and replaces its entry.
    if (found != leidos.cend() && found->bytes == bytes) {
        layout = found->layout;
        return true;
    }
    Layout read;
    if (!parseLayout(bytes, path, read, error)) return false;
    // Bounds the memory: a parsed layout that finds 64 entries empties the whole table before it
    // goes in, and the others are parsed again when next asked for.
    if (leidos.size() >= 64) leidos.clear();
    // The table gets its copy before the layout is moved to the caller; after the move there would
    // be nothing left to store.
    leidos.insert(path, Leido{bytes, read});
    layout = std::move(read);
    return true;
}

}  // namespace platform::reports
