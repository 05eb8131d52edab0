/*
 * Plays a printer without a device: drawing calls and settings are appended to one list as Call
 * records, and the answers come from what the test scripted. The base class's font setters arrive
 * through acceptsFont, and paper and orientation through their own setters; all of them end in
 * setting(), which records the attempt whether taken or refused. Print and Line open page 1 when
 * no document is under way, and EndDoc returns the page count to 0. Text is measured in twips, so
 * the recorded positions do not depend on the scripted dots per inch.
 */
#include "platform/printing/RecordingPrinter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QRegularExpression>

namespace platform::printing {

namespace recordingdetail {
// Measures on an image of 1440 dots per inch: one dot is one twip.
const QImage& twipsDevice() {
    // Built once and kept, as making the image for each measurement would be wasted work. Qt takes
    // dots per metre, so 1440 / 0.0254 is rounded to 56693.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(TwipsPerInch / 0.0254));
        i.setDotsPerMeterY(qRound(TwipsPerInch / 0.0254));
        return i;
    }();
    return image;
}

// Characters per inch of a printer font ("Roman 10cpi" -> 10), 0 for other fonts.
int charactersPerInch(const QString& name) {
    static const QRegularExpression cpi(QStringLiteral("(\\d+)\\s*cpi$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = cpi.match(name.trimmed());
    // A name such as "Roman 0cpi" also gives 0 and is measured as an ordinary font, which keeps
    // TextWidth from dividing by zero.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

RecordingPrinter::Call named(const QString& op) {
    RecordingPrinter::Call c;
    c.op = op;
    return c;
}

QString yesNo(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace recordingdetail

QString RecordingPrinter::Call::describe() const {
    QString s = op;
    if (op == QLatin1String("Print")) {
        // The text goes in last, so a "%1" inside it is not taken for a placeholder.
        s += QStringLiteral(" %1,%2 \"%3\"").arg(x).arg(y).arg(text);
    } else if (op == QLatin1String("Line")) {
        // Indexed by the value of LineShape, so the order must stay Line, Box, FilledBox.
        static const char* const kShapes[] = {"", " B", " BF"};
        s += QStringLiteral(" %1,%2-%3,%4 %5%6")
                 .arg(x)
                 .arg(y)
                 .arg(x2)
                 .arg(y2)
                 .arg(color.name(QColor::HexRgb).toUpper(), QLatin1String(kShapes[int(shape)]));
    } else if (!text.isEmpty()) {
        s += QLatin1Char(' ') + text;
    }
    if (!accepted) s += QStringLiteral(" refused");
    return s;
}

RecordingPrinter::RecordingPrinter()
    : fonts_{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
             QStringLiteral("Roman 10cpi"), QStringLiteral("Sans Serif 12cpi")} {}

void RecordingPrinter::setPrinters(const std::vector<ScriptedPrinter>& printers, const QString& defaultName) {
    printers_ = printers;
    default_ = defaultName;
    // Cleared first: when no scripted printer has the default name, the device name, driver and
    // port are empty rather than left from an earlier script.
    current_ = {};
    for (const auto& p : printers_) {
        if (p.name == defaultName) current_ = p;
    }
}

QStringList RecordingPrinter::printers() const {
    QStringList names;
    for (const auto& p : printers_) names << p.name;
    return names;
}

// The name is compared exactly, case included. An unknown name sets the error and leaves the
// current printer as it was; neither outcome is added to the recorded calls.
bool RecordingPrinter::selectPrinter(const QString& name) {
    for (const auto& p : printers_) {
        if (p.name == name) {
            current_ = p;
            return true;
        }
    }
    setError(QStringLiteral("No printer is named \"%1\"").arg(name));
    return false;
}

std::vector<RecordingPrinter::Call> RecordingPrinter::calls(const QString& op) const {
    std::vector<Call> found;
    for (const auto& c : calls_) {
        if (c.op == op) found.push_back(c);
    }
    return found;
}

// Common end of every setting: records the attempt, sets the error text on a refusal and hands the
// verdict back, so callers can return its result directly.
bool RecordingPrinter::setting(const QString& op, const QString& value, bool accepted) {
    Call c;
    c.op = op;
    c.text = value;
    c.accepted = accepted;
    record(std::move(c));
    if (!accepted) setError(QStringLiteral("%1 refuses %2 %3").arg(DeviceName(), op, value));
    return accepted;
}

// Runs before the base stores the value, so the new one is in the arguments while FontName(),
// FontBold() and the rest still give the old one. A refusal scripted for the setting wins over an
// otherwise valid value.
bool RecordingPrinter::acceptsFont(FontSetting what, const QString& name, double size, bool on) {
    using recordingdetail::yesNo;
    const bool scriptedRefusal = refusedSettings_.contains(int(what));
    switch (what) {
        case FontSetting::Name:
            return setting(QStringLiteral("FontName"), name,
                           !scriptedRefusal && fonts_.contains(name, Qt::CaseInsensitive));
        case FontSetting::Size:
            return setting(QStringLiteral("FontSize"), QString::number(size), !scriptedRefusal && size > 0);
        case FontSetting::Bold:
            return setting(QStringLiteral("FontBold"), yesNo(on), !scriptedRefusal);
        case FontSetting::Italic:
            return setting(QStringLiteral("FontItalic"), yesNo(on), !scriptedRefusal);
        case FontSetting::Underline:
            return setting(QStringLiteral("FontUnderline"), yesNo(on), !scriptedRefusal);
        case FontSetting::Strikethru:
            return setting(QStringLiteral("FontStrikethru"), yesNo(on), !scriptedRefusal);
    }
    return false;
}

double RecordingPrinter::TextWidth(const QString& text) {
    // Width depends only on the number of characters here, not on size or bold: 5 characters in
    // "Roman 10cpi" are 5 * 1440 / 10 = 720 twips.
    if (const int cpi = recordingdetail::charactersPerInch(FontName()))
        return text.size() * double(TwipsPerInch) / cpi;
    QFont f(standInFamily(FontName()));
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    f.setItalic(FontItalic());
    return QFontMetricsF(f, &recordingdetail::twipsDevice()).horizontalAdvance(text);
}

double RecordingPrinter::TextHeight(const QString& text) {
    QFont f(standInFamily(FontName()));
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    // Each line feed adds a line, so "a\nb" is two lines high and an empty text still has the
    // height of one.
    const auto lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return QFontMetricsF(f, &recordingdetail::twipsDevice()).height() * lines;
}

void RecordingPrinter::Print(const QString& text) {
    if (page_ == 0) page_ = 1;
    Call c;
    c.op = QStringLiteral("Print");
    c.x = CurrentX();
    c.y = CurrentY();
    c.text = text;
    c.color = ForeColor();
    c.fontName = FontName();
    c.fontSize = FontSize();
    c.bold = FontBold();
    // Recorded before the position moves, so the call holds where the text starts and not where it
    // ends.
    record(std::move(c));
    setCurrentX(CurrentX() + TextWidth(text));
}

void RecordingPrinter::Line(double x1, double y1, double x2, double y2, const QColor& color,
                            LineShape shape) {
    if (page_ == 0) page_ = 1;
    Call c;
    c.op = QStringLiteral("Line");
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.color = color;
    c.shape = shape;
    record(std::move(c));
    // The print position ends at the second point, for boxes as well as for lines.
    setCurrentX(x2);
    setCurrentY(y2);
}

void RecordingPrinter::NewPage() {
    using recordingdetail::named;
    // With no document under way, page 1 counts as left blank and the new page is number 2.
    page_ = page_ == 0 ? 2 : page_ + 1;
    record(named(QStringLiteral("NewPage")));
    setCurrentX(0);
    setCurrentY(0);
}

bool RecordingPrinter::EndDoc() {
    using recordingdetail::named;
    record(named(QStringLiteral("EndDoc")));
    // The call is recorded in any case, but an EndDoc without a page under way does not count as a
    // document.
    if (page_ > 0) ++documents_;
    page_ = 0;
    setCurrentX(0);
    setCurrentY(0);
    return true;
}

// The margins are zero, so the whole paper is printable: letter portrait at 600 dots per inch
// gives 5100 x 6600 pixels, and landscape swaps the two.
QRect RecordingPrinter::printableRect() const {
    const QPageLayout layout(
        QPageSize(QPageSize::id(paper_)),
        orientation_ == OrientationPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0));
    return layout.paintRectPixels(dpi_);
}

bool RecordingPrinter::setOrientation(int orientation) {
    const bool ok = (orientation == OrientationPortrait || orientation == OrientationLandscape) &&
                    !refusedOrientations_.contains(orientation);
    if (ok) orientation_ = orientation;
    return setting(QStringLiteral("Orientation"), QString::number(orientation), ok);
}

bool RecordingPrinter::setPaperSize(int paper) {
    // QPageSize::id answers Custom for a number it has no paper for, so unknown sizes are refused
    // as well as the scripted ones.
    const bool ok = QPageSize::id(paper) != QPageSize::Custom && !refusedPapers_.contains(paper);
    if (ok) paper_ = paper;
    return setting(QStringLiteral("PaperSize"), QString::number(paper), ok);
}

}  // namespace platform::printing
