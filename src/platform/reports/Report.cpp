/*
 * Gives callers handles to a report held in memory and turns that report into pages. The handles
 * for parameters, sections and items hold a pointer to their Report plus a name or position, so
 * each call reads or changes the report's own layout and value map, and the Report must outlive
 * them. Rendering passes that layout and map to the renderer, so values and edits have to be set
 * before render(), Export() or PdfDocument::add().
 */
#include "platform/reports/Report.h"

#include <QFileInfo>

#include "platform/forms/Control.h"
#include "platform/printing/PainterPrinter.h"
#include "platform/reports/Render.h"

namespace platform::reports {

namespace reportdetail {
// &HBBGGRR, the program's colour numbers.
long toNumber(const QColor& c) { return long(c.red()) | long(c.green()) << 8 | long(c.blue()) << 16; }
}  // namespace reportdetail

// The value is stored under the name in the report, not in this object, so definitions from
// ParameterField() and from ReportObject::Field() with the same name share one value.
void ParameterFieldDefinition::SetCurrentValue(const QString& text) { report_->values_[name_] = text; }

std::optional<QString> ParameterFieldDefinition::CurrentValue() const {
    const auto v = report_->values_.find(name_);
    if (v == report_->values_.end()) return std::nullopt;
    return v->second;
}

// Looked up by position on each call: if items are inserted or removed, the handle refers to
// whatever now stands there, and at() throws once the position is past the end.
Item& ReportObject::item() const { return report_->layout().sections.at(section_).items.at(index_); }

int ReportObject::Kind() const {
    switch (item().kind) {
        case ItemKind::Field:
            return ObjectKindField;
        case ItemKind::Text:
        case ItemKind::PageNumber:  // a text the renderer writes
            return ObjectKindText;
        case ItemKind::Line:
            return ObjectKindLine;
        case ItemKind::Box:
            return ObjectKindBox;
    }
    return 0;
}

std::optional<ParameterFieldDefinition> ReportObject::Field() const {
    if (item().kind != ItemKind::Field) return std::nullopt;
    return ParameterFieldDefinition(report_, item().name);
}

int ReportObject::Left() const { return item().x; }
int ReportObject::Top() const { return item().y; }

void ReportObject::setLeft(int twips) {
    Item& i = item();
    // The second point moves by the same distance, which keeps the line's length and slope. It
    // must be shifted while i.x still holds the old value: with x=100 and x2=500, setLeft(300)
    // gives x2=700.
    if (i.kind == ItemKind::Line) i.x2 += twips - i.x;
    i.x = twips;
}

void ReportObject::setTop(int twips) {
    Item& i = item();
    if (i.kind == ItemKind::Line) i.y2 += twips - i.y;
    i.y = twips;
}

QString ReportObject::FontName() const { return item().font.name; }
double ReportObject::FontSize() const { return item().font.size; }
void ReportObject::setFontName(const QString& name) { item().font.name = name; }
void ReportObject::setFontSize(double points) { item().font.size = points; }
long ReportObject::TextColor() const { return reportdetail::toNumber(item().color); }
long ReportObject::HighlightColor() const {
    return item().fill ? reportdetail::toNumber(*item().fill) : platform::forms::vbWhite;
}
void ReportObject::setTextColor(long color) { item().color = platform::forms::toQColor(color); }
void ReportObject::setHighlightColor(long color) { item().fill = platform::forms::toQColor(color); }

QString ReportSection::Name() const { return report_->layout().sections.at(index_).name; }

std::vector<ReportObject> ReportSection::ReportObjects() const {
    std::vector<ReportObject> objects;
    const int n = int(report_->layout().sections.at(index_).items.size());
    for (int i = 0; i < n; ++i) objects.emplace_back(report_, index_, i);
    return objects;
}

Report::Report(QString path, Layout layout) : path_(std::move(path)), layout_(std::move(layout)) {
    // Built once from layout_, as the argument has been moved from. The definitions keep this
    // Report's address, which a copied Report would leave pointing at the original.
    for (const QString& name : layout_.parameters()) parameters_.emplace_back(this, name);
}

ParameterFieldDefinition* Report::ParameterField(const QString& name) {
    for (auto& p : parameters_) {
        if (p.Name() == name) return &p;
    }
    return nullptr;
}

std::optional<ReportSection> Report::Sections(int index) {
    if (index < 0 || index >= SectionCount()) return std::nullopt;
    return ReportSection(this, index);
}

bool Report::render(platform::printing::Printer& printer) {
    error_.clear();
    return renderLayout(layout_, values_, printer, &error_);
}

void Report::renderPages(platform::printing::Printer& printer) {
    error_.clear();
    renderLayoutPages(layout_, values_, printer);
}

bool Report::Export(bool) {
    error_.clear();
    // Both options start at 0, so the caller has to set destination 1 and format 31 before
    // exporting.
    if (export_.DestinationType != DestinationDiskFile || export_.FormatType != FormatPdf) {
        error_ = QStringLiteral("%1: only destination %2 (disk file) and format %3 (PDF) are written")
                     .arg(path_)
                     .arg(DestinationDiskFile)
                     .arg(FormatPdf);
        return false;
    }
    if (export_.DiskFileName.isEmpty()) {
        error_ = QStringLiteral("%1: no disk file name to export to").arg(path_);
        return false;
    }
    platform::printing::PdfPrinter pdf(export_.DiskFileName);
    return render(pdf);
}

PdfDocument::PdfDocument(const QString& path)
    : path_(path), pdf_(std::make_unique<platform::printing::PdfPrinter>(path)) {}

// Defined here, where PdfPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PdfDocument::~PdfDocument() = default;

void PdfDocument::add(Report& report) {
    report.renderPages(*pdf_);
    ++reports_;
}

bool PdfDocument::finish() {
    error_.clear();
    if (reports_ == 0) {
        error_ = QStringLiteral("%1: no report to export").arg(path_);
        return false;
    }
    // The next report added starts a new file.
    reports_ = 0;
    // The count is already zero, so after a failed write another finish() reports that there is no
    // report until add() is called again.
    if (!pdf_->EndDoc()) {
        error_ = pdf_->errorString();
        return false;
    }
    return true;
}

std::unique_ptr<Report> Application::OpenReport(const QString& path, int) {
    error_.clear();
    Layout layout;
    if (!readLayout(path, layout, &error_)) return nullptr;
    return std::make_unique<Report>(path, std::move(layout));
}

}  // namespace platform::reports
