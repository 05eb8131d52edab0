/*
 * Holds the font state shared by the print targets and the one printer the program draws on. Each
 * font setter first asks the target through acceptsFont, and only on a yes stores the value and
 * calls fontChanged, so a refusal changes nothing here. The current printer sits in a
 * function-local static that current() fills on first use and setCurrent() swaps.
 */
#include "platform/printing/Printer.h"

#include "platform/printing/PainterPrinter.h"

namespace platform::printing {

namespace {
std::unique_ptr<Printer>& currentSlot() {
    static std::unique_ptr<Printer> printer;
    return printer;
}
}  // namespace

// Set directly, since acceptsFont is pure virtual here and cannot be asked while the base is being
// constructed.
Printer::Printer() : fontName_(QStringLiteral("Arial")) {}
Printer::~Printer() = default;

bool Printer::setFontName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (!acceptsFont(FontSetting::Name, trimmed, fontSize_, false)) return false;
    fontName_ = trimmed;
    fontChanged();
    return true;
}

bool Printer::setFontSize(double points) {
    if (!acceptsFont(FontSetting::Size, fontName_, points, false)) return false;
    fontSize_ = points;
    fontChanged();
    return true;
}

bool Printer::setSwitch(FontSetting what, bool on, bool& member) {
    if (!acceptsFont(what, fontName_, fontSize_, on)) return false;
    member = on;
    fontChanged();
    return true;
}

bool Printer::setFontBold(bool on) { return setSwitch(FontSetting::Bold, on, bold_); }
bool Printer::setFontItalic(bool on) { return setSwitch(FontSetting::Italic, on, italic_); }
bool Printer::setFontUnderline(bool on) { return setSwitch(FontSetting::Underline, on, underline_); }
bool Printer::setFontStrikethru(bool on) { return setSwitch(FontSetting::Strikethru, on, strikethru_); }

Printer& current() {
    auto& slot = currentSlot();
    if (!slot) slot = std::make_unique<DevicePrinter>();
    return *slot;
}

std::unique_ptr<Printer> setCurrent(std::unique_ptr<Printer> printer) {
    auto old = std::move(currentSlot());
    // Installing nullptr leaves the slot empty, so the next current() makes a new DevicePrinter.
    currentSlot() = std::move(printer);
    return old;
}

QString standInFamily(const QString& name) {
    // The fonts the program's layouts are measured in; fontconfig maps them to these metric-compatible
    // families, so a twips layout keeps its widths.
    static const struct {
        const char* windows;
        const char* standIn;
    } kStandIns[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& s : kStandIns) {
        // The whole name must match, in any case: "arial" gives "Liberation Sans", while "Arial
        // Narrow" comes back unchanged.
        if (name.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.standIn);
    }
    return name;
}

}  // namespace platform::printing
