#pragma once
// The targets that draw with QPainter: the real printer (QPrinter), a PDF file (QPdfWriter) and pages
// kept as images (the report viewer's pages). They share the drawing; each says how its document
// begins, turns a page and ends.
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printing/Printer.h"

class QPrinter;
class QPdfWriter;
class QBuffer;

namespace platform::printing {

class PainterPrinter : public Printer {
public:
    ~PainterPrinter() override;

    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2, const QColor& color,
              LineShape shape = LineShape::Line) override;
    void NewPage() override;
    bool EndDoc() override;
    int Page() const override { return pages_; }

    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    QRect printableRect() const override;
    int Orientation() const override;
    bool setOrientation(int orientation) override;
    int PaperSize() const override;
    bool setPaperSize(int paper) override;
    QStringList fonts() const override;

protected:
    PainterPrinter();
    // The device the text is measured on and drawn to.
    virtual QPaintDevice* device() const = 0;
    virtual QPageLayout pageLayout() const = 0;
    // Hands a new page layout to the device; false when it refuses it.
    virtual bool applyPageLayout(const QPageLayout& layout) = 0;
    // Prepares the device for a new document, before the painter begins on device().
    virtual bool startDocument() { return true; }
    // Turns the device's page; the painter stays active unless the target restarts it itself.
    virtual bool devicePage(QPainter& painter) = 0;
    // Ends the document: the painter has ended. False with errorString() when the output failed.
    virtual bool finishDocument() = 0;
    bool acceptsFont(FontSetting what, const QString& name, double size, bool on) override;
    void fontChanged() override;
    QFont qfont() const;
    // Drops a document that was never ended. Each target calls it in its destructor, while its device
    // still exists.
    void abandonDocument();

private:
    bool begin();
    QPointF toDevice(double x, double y) const;
    QPainter painter_;
    int pages_ = 0;
    bool beginFailed_ = false;
    // The current font's metrics at the device's resolution, and the key of the text widths kept but
    // the text: made once for each font set (and again for another resolution), not for every text.
    const QFontMetricsF& metricas();
    std::optional<QFontMetricsF> metricas_;
    QString anchoClave_;
    int anchoDpiX_ = 0, anchoDpiY_ = 0;
};

// The real printer: QPrinter over the system's printers (CUPS).
class DevicePrinter : public PainterPrinter {
public:
    DevicePrinter();
    ~DevicePrinter() override;
    QString DeviceName() const override;
    QString DriverName() const override;
    QString Port() const override;
    QStringList printers() const override;
    QString defaultPrinter() const override;
    bool selectPrinter(const QString& name) override;

protected:
    QPaintDevice* device() const override;
    QPageLayout pageLayout() const override;
    bool applyPageLayout(const QPageLayout& layout) override;
    bool devicePage(QPainter& painter) override;
    bool finishDocument() override;

private:
    std::unique_ptr<QPrinter> printer_;
};

// A PDF file: the whole document is kept in memory and written at EndDoc through a temporary file
// beside the target, renamed over it once complete; the file is closed when EndDoc returns.
class PdfPrinter : public PainterPrinter {
public:
    explicit PdfPrinter(const QString& path);
    ~PdfPrinter() override;
    QString path() const { return path_; }
    QString DeviceName() const override;
    QString DriverName() const override;
    QString Port() const override;
    QStringList printers() const override { return {}; }
    QString defaultPrinter() const override { return {}; }
    bool selectPrinter(const QString& name) override;

protected:
    QPaintDevice* device() const override;
    QPageLayout pageLayout() const override;
    bool applyPageLayout(const QPageLayout& layout) override;
    bool startDocument() override;
    bool devicePage(QPainter& painter) override;
    bool finishDocument() override;

private:
    void makeWriter();
    QString path_;
    QPageLayout layout_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
};

// Pages drawn into images at a given resolution: what the report viewer shows.
class ImagePrinter : public PainterPrinter {
public:
    explicit ImagePrinter(int dotsPerInch = 96);
    ~ImagePrinter() override;
    // The pages of the last document (and of the one under way).
    const std::vector<QImage>& pages() const { return images_; }
    QString DeviceName() const override;
    QString DriverName() const override { return {}; }
    QString Port() const override { return {}; }
    QStringList printers() const override { return {}; }
    QString defaultPrinter() const override { return {}; }
    bool selectPrinter(const QString& name) override;

protected:
    QPaintDevice* device() const override;
    QPageLayout pageLayout() const override { return layout_; }
    bool applyPageLayout(const QPageLayout& layout) override;
    bool startDocument() override;
    bool devicePage(QPainter& painter) override;
    bool finishDocument() override { return true; }

private:
    QImage blankPage() const;
    int dpi_;
    QPageLayout layout_;
    bool started_ = false;
    std::vector<QImage> images_;
    mutable QImage measure_;
};

}  // namespace platform::printing
