#pragma once
// The printer of the tests: it keeps every call in order, positions in twips, and plays the printers
// a test scripts (names, the default one, driver and port, papers, orientations and font settings it
// refuses, its fonts). Text is measured with the same fonts the other targets draw with, except the
// printer fonts whose names end in "cpi", which exist only here: N characters per inch, so each
// character is 1440 / N twips wide.
#include <QColor>
#include <QSet>
#include <vector>

#include "platform/printing/Printer.h"

namespace platform::printing {

struct ScriptedPrinter {
    QString name, driver, port;
};

class RecordingPrinter : public Printer {
public:
    struct Call {
        QString
            op;  // Print, Line, NewPage, EndDoc, FontName, FontSize, FontBold, ..., Orientation, PaperSize
        double x = 0, y = 0;    // Print: where; Line: first point
        double x2 = 0, y2 = 0;  // Line: second point
        QString text;           // Print: the text; a setting: its value as text
        QColor color;           // Line; Print: the text's colour
        LineShape shape = LineShape::Line;
        bool accepted = true;  // a setting: false when refused
        // Print: the font it was drawn in.
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        // One line for failure messages: "Print 567,400 \"Línea 1\"", "FontBold true refused".
        QString describe() const;
    };

    RecordingPrinter();

    // Script.
    void setPrinters(const std::vector<ScriptedPrinter>& printers, const QString& defaultName);
    void setFonts(const QStringList& fonts) { fonts_ = fonts; }
    void refusePaper(int paper) { refusedPapers_.insert(paper); }
    void refuseOrientation(int orientation) { refusedOrientations_.insert(orientation); }
    void refuseFontSetting(FontSetting what) { refusedSettings_.insert(int(what)); }
    void setDotsPerInch(int dpi) { dpi_ = dpi; }

    const std::vector<Call>& calls() const { return calls_; }
    // Only the calls of one kind, in order.
    std::vector<Call> calls(const QString& op) const;
    void clearCalls() { calls_.clear(); }
    // Documents ended with EndDoc.
    int documents() const { return documents_; }

    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2, const QColor& color,
              LineShape shape = LineShape::Line) override;
    void NewPage() override;
    bool EndDoc() override;
    int Page() const override { return page_; }
    double TwipsPerPixelX() const override { return double(TwipsPerInch) / dpi_; }
    double TwipsPerPixelY() const override { return double(TwipsPerInch) / dpi_; }
    QRect printableRect() const override;
    QString DeviceName() const override { return current_.name; }
    QString DriverName() const override { return current_.driver; }
    QString Port() const override { return current_.port; }
    int Orientation() const override { return orientation_; }
    bool setOrientation(int orientation) override;
    int PaperSize() const override { return paper_; }
    bool setPaperSize(int paper) override;
    QStringList printers() const override;
    QString defaultPrinter() const override { return default_; }
    bool selectPrinter(const QString& name) override;
    QStringList fonts() const override { return fonts_; }

protected:
    bool acceptsFont(FontSetting what, const QString& name, double size, bool on) override;

private:
    void record(Call c) { calls_.push_back(std::move(c)); }
    bool setting(const QString& op, const QString& value, bool accepted);
    std::vector<ScriptedPrinter> printers_;
    ScriptedPrinter current_;
    QString default_;
    QStringList fonts_;
    QSet<int> refusedPapers_, refusedOrientations_, refusedSettings_;
    int dpi_ = 600;
    int orientation_ = OrientationPortrait;
    int paper_ = PaperLetter;
    int page_ = 0;
    int documents_ = 0;
    std::vector<Call> calls_;
};

}  // namespace platform::printing
