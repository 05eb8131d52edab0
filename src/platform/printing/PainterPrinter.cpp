/*
 * Draws text, lines and boxes placed in twips onto a printer, a PDF held in memory or a list of
 * images. The base class owns one QPainter and does the drawing; the derived classes supply the
 * device and its page layout, and start, turn and finish its pages. No call opens a document
 * explicitly: the first Print, Line or NewPage does so through begin(), and EndDoc ends the
 * painter before the target finishes its output. A page count above zero therefore means a
 * document is open. Setters that can be refused return false and leave the reason in
 * errorString().
 */
#include "platform/printing/PainterPrinter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/files/FileWriter.h"

namespace platform::printing {

namespace painterdetail {
// Lines and box outlines are 15 twips wide (one pixel of a 96-dpi screen, about 0.26 mm): thin on
// paper and still visible in the viewer and in PDF previews.
constexpr double kLineWidthTwips = 15;

// Zero margins make the printable area the whole sheet.
QPageLayout blankLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// QImage stores its resolution per metre: 96 dpi is 96 / 0.0254 = 3779.5, rounded to 3780, which
// reads back as 96.
int dotsPerMeter(int dpi) { return qRound(dpi / 0.0254); }
}  // namespace painterdetail

PainterPrinter::PainterPrinter() = default;

PainterPrinter::~PainterPrinter() = default;

// painter_ belongs to the base class, so it is destroyed after the members of the derived class.
// Left active, it would outlive the device it draws on.
void PainterPrinter::abandonDocument() {
    if (painter_.isActive()) painter_.end();
    pages_ = 0;
}

QFont PainterPrinter::qfont() const {
    QFont f(standInFamily(FontName()));
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    f.setItalic(FontItalic());
    f.setUnderline(FontUnderline());
    f.setStrikeOut(FontStrikethru());
    return f;
}

// The family is looked up after standInFamily, but the error shows the name the caller asked for.
// Settings other than name and size are accepted as they are.
bool PainterPrinter::acceptsFont(FontSetting what, const QString& name, double size, bool) {
    if (what == FontSetting::Name) {
        const QString family = standInFamily(name);
        if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
            setError(QStringLiteral("The font \"%1\" is not available on %2").arg(name, DeviceName()));
            return false;
        }
    } else if (what == FontSetting::Size && !(size > 0 && size <= 1638)) {
        setError(QStringLiteral("The font size %1 is not available on %2").arg(size).arg(DeviceName()));
        return false;
    }
    return true;
}

// The metrics are only dropped here and are rebuilt by the next measurement. An active painter
// needs the new font at once, tied to the device so that its point size follows that resolution.
void PainterPrinter::fontChanged() {
    metricas_.reset();
    if (painter_.isActive()) painter_.setFont(QFont(qfont(), device()));
}

// At 96 dpi a pixel is 1440 / 96 = 15 twips; at 1200 dpi it is 1.2.
double PainterPrinter::TwipsPerPixelX() const { return double(TwipsPerInch) / device()->logicalDpiX(); }
double PainterPrinter::TwipsPerPixelY() const { return double(TwipsPerInch) / device()->logicalDpiY(); }

QPointF PainterPrinter::toDevice(double x, double y) const {
    return QPointF(x / TwipsPerPixelX(), y / TwipsPerPixelY());
}

// Rebuilds the metrics after a font change or when the device reports another resolution, and
// renews the width key in the same step, so the two always agree.
const QFontMetricsF& PainterPrinter::metricas() {
    const int dpiX = device()->logicalDpiX(), dpiY = device()->logicalDpiY();
    if (!metricas_ || dpiX != anchoDpiX_ || dpiY != anchoDpiY_) {
        const QFont font = qfont();
        // The separators keep neighbouring parts apart: without them a resolution of 96 followed
        // by the text "0" would give the same key as 960 followed by an empty text.
        anchoClave_ = font.key() + QChar(0x1f) + QString::number(dpiX) + QChar(0x1f) + QString::number(dpiY) +
                      QChar(0x1f);
        metricas_.emplace(font, device());
        anchoDpiX_ = dpiX;
        anchoDpiY_ = dpiY;
    }
    return *metricas_;
}

double PainterPrinter::TextWidth(const QString& text) {
    // A report measures the same words in the same few fonts over and over (each word a wrapped text
    // tries, each part of a return): a width is shaped once for a font, a resolution and a text.
    static QHash<QString, double> anchos;
    // This call must come before anchoClave_ is read, because it may renew that key.
    const QFontMetricsF& medidas = metricas();
    QString clave;
    clave.reserve(anchoClave_.size() + text.size());
    clave += anchoClave_;
    clave += text;
    const auto found = anchos.constFind(clave);
    if (found != anchos.cend()) return *found;
    const double ancho = medidas.horizontalAdvance(text) * TwipsPerPixelX();
    // The cache is emptied whole at 50000 entries, which bounds its memory; widths are then
    // measured again as needed.
    if (anchos.size() >= 50000) anchos.clear();
    anchos.insert(clave, ancho);
    return ancho;
}

// Counts line breaks, not wrapping: "a\nb" is two lines high, and an empty text still takes one.
double PainterPrinter::TextHeight(const QString& text) {
    const auto lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return metricas().height() * lines * TwipsPerPixelY();
}

bool PainterPrinter::begin() {
    if (painter_.isActive()) return true;
    // The order matters: startDocument may replace the device, so device() is asked only
    // afterwards.
    if (!startDocument() || !painter_.begin(device())) {
        if (errorString().isEmpty()) setError(QStringLiteral("%1 cannot start a document").arg(DeviceName()));
        // Remembered so that EndDoc, which will find no active painter, can still report the
        // failure.
        beginFailed_ = true;
        return false;
    }
    pages_ = 1;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    fontChanged();
    return true;
}

// CurrentY is the top of the text, while drawText expects the baseline, hence the added ascent.
// CurrentX advances even when no document could begin, and CurrentY stays.
void PainterPrinter::Print(const QString& text) {
    const double width = TextWidth(text);
    if (begin()) {
        painter_.setPen(ForeColor());
        const QFontMetricsF fm(painter_.font(), device());
        painter_.drawText(toDevice(CurrentX(), CurrentY()) + QPointF(0, fm.ascent()), text);
    }
    setCurrentX(CurrentX() + width);
}

void PainterPrinter::Line(double x1, double y1, double x2, double y2, const QColor& color, LineShape shape) {
    if (begin()) {
        const QPointF a = toDevice(x1, y1), b = toDevice(x2, y2);
        // Normalizing lets the two corners come in any order.
        const QRectF box = QRectF(a, b).normalized();
        if (shape == LineShape::FilledBox) {
            painter_.fillRect(box, color);
        } else {
            QPen pen(color);
            pen.setWidthF(painterdetail::kLineWidthTwips / TwipsPerPixelX());
            painter_.setPen(pen);
            painter_.setBrush(Qt::NoBrush);
            if (shape == LineShape::Box) {
                painter_.drawRect(box);
            } else {
                painter_.drawLine(a, b);
            }
        }
    }
    setCurrentX(x2);
    setCurrentY(y2);
}

// Called with no document open, it first begins one and then turns the page, so Page() becomes 2.
// A failed turn leaves the count and the position as they were.
void PainterPrinter::NewPage() {
    if (!begin()) return;
    if (!devicePage(painter_)) {
        setError(QStringLiteral("%1 cannot start a new page").arg(DeviceName()));
        return;
    }
    ++pages_;
    // A target may have restarted the painter on a new page, which resets its hints and font.
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    fontChanged();
    setCurrentX(0);
    setCurrentY(0);
}

bool PainterPrinter::EndDoc() {
    setCurrentX(0);
    setCurrentY(0);
    if (!painter_.isActive()) {
        // With nothing drawn this succeeds, unless a begin failed earlier; that failure is
        // reported once and then forgotten.
        const bool ok = !beginFailed_;
        beginFailed_ = false;
        return ok;
    }
    // Clears older errors, so that a message found afterwards belongs to finishing this document.
    setError({});
    painter_.end();
    pages_ = 0;
    return finishDocument();
}

QRect PainterPrinter::printableRect() const { return pageLayout().paintRectPixels(device()->logicalDpiX()); }

int PainterPrinter::Orientation() const {
    return pageLayout().orientation() == QPageLayout::Landscape ? OrientationLandscape : OrientationPortrait;
}

bool PainterPrinter::setOrientation(int orientation) {
    // The change is made on a copy of the layout, so a refusal leaves the device's own layout
    // alone.
    if (orientation != OrientationPortrait && orientation != OrientationLandscape) {
        setError(QStringLiteral("Orientation %1 is not known").arg(orientation));
        return false;
    }
    QPageLayout layout = pageLayout();
    layout.setOrientation(orientation == OrientationPortrait ? QPageLayout::Portrait
                                                             : QPageLayout::Landscape);
    if (!applyPageLayout(layout)) {
        setError(QStringLiteral("%1 refuses orientation %2").arg(DeviceName()).arg(orientation));
        return false;
    }
    return true;
}

int PainterPrinter::PaperSize() const { return pageLayout().pageSize().windowsId(); }

bool PainterPrinter::setPaperSize(int paper) {
    // Numbers are Windows paper numbers, as PaperSize() returns them; Letter is 1. An unknown
    // number yields Custom and is refused without asking the device.
    const QPageSize::PageSizeId id = QPageSize::id(paper);
    QPageLayout layout = pageLayout();
    if (id != QPageSize::Custom) layout.setPageSize(QPageSize(id));
    if (id == QPageSize::Custom || !applyPageLayout(layout)) {
        setError(QStringLiteral("%1 refuses paper size %2").arg(DeviceName()).arg(paper));
        return false;
    }
    return true;
}

QStringList PainterPrinter::fonts() const { return QFontDatabase::families(); }

// The real printer.

DevicePrinter::DevicePrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
// The abort must precede abandonDocument, which ends the painter, and so would complete the job,
// and also zeroes the page count tested here.
DevicePrinter::~DevicePrinter() {
    // A document never ended is not sent to the printer half done.
    if (Page() > 0) printer_->abort();
    abandonDocument();
}

QString DevicePrinter::DeviceName() const { return printer_->printerName(); }
QString DevicePrinter::DriverName() const { return QPrinterInfo::printerInfo(DeviceName()).makeAndModel(); }
QString DevicePrinter::Port() const { return QPrinterInfo::printerInfo(DeviceName()).location(); }
QStringList DevicePrinter::printers() const { return QPrinterInfo::availablePrinterNames(); }
QString DevicePrinter::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

bool DevicePrinter::selectPrinter(const QString& name) {
    if (Page() > 0) {
        setError(QStringLiteral("The printer cannot change while a document is being printed"));
        return false;
    }
    // The name must match an installed printer exactly, including case.
    if (!printers().contains(name)) {
        setError(QStringLiteral("No printer is named \"%1\"").arg(name));
        return false;
    }
    printer_->setPrinterName(name);
    return true;
}

QPaintDevice* DevicePrinter::device() const { return printer_.get(); }
QPageLayout DevicePrinter::pageLayout() const { return printer_->pageLayout(); }
bool DevicePrinter::applyPageLayout(const QPageLayout& layout) { return printer_->setPageLayout(layout); }
bool DevicePrinter::devicePage(QPainter&) { return printer_->newPage(); }

bool DevicePrinter::finishDocument() {
    if (printer_->printerState() == QPrinter::Error) {
        setError(QStringLiteral("%1 did not accept the document").arg(DeviceName()));
        return false;
    }
    return true;
}

// A PDF file.

PdfPrinter::PdfPrinter(const QString& path) : path_(path), layout_(painterdetail::blankLayout()) {
    makeWriter();
}
PdfPrinter::~PdfPrinter() { abandonDocument(); }

void PdfPrinter::makeWriter() {
    // The old writer goes first because it points at the old buffer, which the next line destroys.
    writer_.reset();
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    // One device pixel is one twip: positions reach the file without rounding.
    writer_->setResolution(TwipsPerInch);
    writer_->setPageLayout(layout_);
    writer_->setCreator(QStringLiteral("QNF2222"));
}

QString PdfPrinter::DeviceName() const { return QStringLiteral("PDF"); }
QString PdfPrinter::DriverName() const { return QStringLiteral("PDF"); }
QString PdfPrinter::Port() const { return path_; }

bool PdfPrinter::selectPrinter(const QString& name) {
    setError(QStringLiteral("A PDF file has no printer \"%1\"").arg(name));
    return false;
}

QPaintDevice* PdfPrinter::device() const { return writer_.get(); }
QPageLayout PdfPrinter::pageLayout() const { return layout_; }

// The layout is remembered only once accepted, because makeWriter applies it to every new writer.
bool PdfPrinter::applyPageLayout(const QPageLayout& layout) {
    if (!writer_->setPageLayout(layout)) return false;
    layout_ = layout;
    return true;
}

bool PdfPrinter::startDocument() {
    makeWriter();
    return true;
}

bool PdfPrinter::devicePage(QPainter&) { return writer_->newPage(); }

bool PdfPrinter::finishDocument() {
    // The bytes are taken before makeWriter discards their buffer. Renewing the writer before the
    // file is written leaves the object ready for another document even if the write fails.
    const QByteArray bytes = buffer_->data();
    makeWriter();
    platform::files::FileWriter out(path_);
    if (!out.open() || !out.write(bytes) || !out.commit()) {
        setError(out.errorString());
        return false;
    }
    return true;
}

// Pages as images.

ImagePrinter::ImagePrinter(int dotsPerInch)
    : dpi_(dotsPerInch), layout_(painterdetail::blankLayout()), measure_(1, 1, QImage::Format_RGB32) {
    // This single pixel is never drawn on; it gives text measurement the right resolution before
    // any page exists.
    measure_.setDotsPerMeterX(painterdetail::dotsPerMeter(dpi_));
    measure_.setDotsPerMeterY(painterdetail::dotsPerMeter(dpi_));
}
ImagePrinter::~ImagePrinter() { abandonDocument(); }

QString ImagePrinter::DeviceName() const { return QStringLiteral("Screen"); }

bool ImagePrinter::selectPrinter(const QString& name) {
    setError(QStringLiteral("The screen has no printer \"%1\"").arg(name));
    return false;
}

QPaintDevice* ImagePrinter::device() const {
    if (started_ && !images_.empty()) return const_cast<QImage*>(&images_.back());
    return &measure_;
}

// Pages already made keep their size; the new layout counts from the next blank page.
bool ImagePrinter::applyPageLayout(const QPageLayout& layout) {
    layout_ = layout;
    return true;
}

QImage ImagePrinter::blankPage() const {
    // Letter at 96 dpi gives 816 by 1056 pixels.
    QImage page(layout_.fullRectPixels(dpi_).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(painterdetail::dotsPerMeter(dpi_));
    page.setDotsPerMeterY(painterdetail::dotsPerMeter(dpi_));
    return page;
}

bool ImagePrinter::startDocument() {
    // The previous document's pages last until this point, so they can still be shown after
    // EndDoc.
    images_.clear();
    images_.push_back(blankPage());
    started_ = true;
    return true;
}

bool ImagePrinter::devicePage(QPainter& painter) {
    // The painter must end first: push_back may move the images, and a painter cannot stay active
    // on one that moves.
    painter.end();
    images_.push_back(blankPage());
    return painter.begin(&images_.back());
}

}  // namespace platform::printing
