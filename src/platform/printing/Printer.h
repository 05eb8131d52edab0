#pragma once
// The drawing printer: positions and sizes in twips (567 per cm, 1440 per inch) measured from the
// top-left corner of the printable area, fonts, text metrics, text, lines and boxes, pages, the
// device's identity, paper and orientation, and the printers the machine knows. Three targets share
// this interface: the real printer (DevicePrinter), a PDF file (PdfPrinter) and, for tests, the
// RecordingPrinter, which keeps every call. A setting the target refuses answers false and leaves the
// earlier setting in place; each setting is refused or taken on its own.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::printing {

constexpr int TwipsPerCm = 567;
constexpr int TwipsPerInch = 1440;

// Orientation and paper size as the program numbers them.
constexpr int OrientationPortrait = 1;
constexpr int OrientationLandscape = 2;
constexpr int PaperLetter = 1;
constexpr int PaperLegal = 5;

// What Line draws between its two points: a line, the outline of the box they span, or the box filled.
enum class LineShape { Line, Box, FilledBox };

class Printer {
public:
    virtual ~Printer();

    // The print position in twips. Print draws a text with its top-left corner there and moves
    // CurrentX past the text.
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    virtual void setCurrentX(double twips) { x_ = twips; }
    virtual void setCurrentY(double twips) { y_ = twips; }

    QString FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool FontBold() const { return bold_; }
    bool FontItalic() const { return italic_; }
    bool FontUnderline() const { return underline_; }
    bool FontStrikethru() const { return strikethru_; }
    bool setFontName(const QString& name);
    bool setFontSize(double points);
    bool setFontBold(bool on);
    bool setFontItalic(bool on);
    bool setFontUnderline(bool on);
    bool setFontStrikethru(bool on);

    // The colour Print draws text in.
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& color) { foreColor_ = color; }

    // Width and height of a text in the current font, in twips.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text) = 0;

    // Drawing. The first output starts a document; EndDoc ends it and hands it to the device (false,
    // with errorString(), when the device could not take it).
    virtual void Print(const QString& text) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, const QColor& color,
                      LineShape shape = LineShape::Line) = 0;
    virtual void NewPage() = 0;
    virtual bool EndDoc() = 0;
    // Pages of the document under way (0 before its first output).
    virtual int Page() const = 0;

    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // The printable area of the page in device pixels, relative to the paper's top-left corner.
    virtual QRect printableRect() const = 0;

    virtual QString DeviceName() const = 0;
    virtual QString DriverName() const = 0;
    virtual QString Port() const = 0;
    virtual int Orientation() const = 0;
    virtual bool setOrientation(int orientation) = 0;
    virtual int PaperSize() const = 0;
    virtual bool setPaperSize(int paper) = 0;

    // The printers the machine knows, in the system's order; the default one ("" for none); making
    // one current by its exact name (false when no printer has it); the current printer's fonts.
    virtual QStringList printers() const = 0;
    virtual QString defaultPrinter() const = 0;
    virtual bool selectPrinter(const QString& name) = 0;
    virtual QStringList fonts() const = 0;

    // Why the last operation that answered false failed; empty when none did.
    QString errorString() const { return error_; }

    enum class FontSetting { Name, Size, Bold, Italic, Underline, Strikethru };

protected:
    Printer();
    // Whether the target takes a font setting; the base keeps the setting when it does.
    virtual bool acceptsFont(FontSetting what, const QString& name, double size, bool on) = 0;
    // Called after any font setting was taken.
    virtual void fontChanged() {}
    void setError(const QString& description) { error_ = description; }

private:
    bool setSwitch(FontSetting what, bool on, bool& member);
    double x_ = 0, y_ = 0;
    QString fontName_;
    double fontSize_ = 9;
    QColor foreColor_ = Qt::black;
    bool bold_ = false, italic_ = false, underline_ = false, strikethru_ = false;
    QString error_;
};

// The printer the program draws on. Until a test or the program installs another, the real one.
Printer& current();
// Installs a printer as the current one and hands back the one it replaces (nullptr when the real
// printer had not been made yet).
std::unique_ptr<Printer> setCurrent(std::unique_ptr<Printer> printer);

// The metric-compatible stand-in of a Windows font name ("Arial" -> "Liberation Sans"), or the name.
QString standInFamily(const QString& name);

}  // namespace platform::printing
