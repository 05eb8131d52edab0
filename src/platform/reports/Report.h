#pragma once
// The report runtime: an application object opens a layout file into a report; the report's
// parameters take text values, its export options name a PDF file, and it renders on any drawing
// printer. The report's objects (sections, their items, fields, margins) can be changed in memory:
// the next rendering shows the change, and the layout file is never written.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/reports/Layout.h"

namespace platform::printing {
class Printer;
class PdfPrinter;
}  // namespace platform::printing

namespace platform::reports {

class Report;

// Kinds of report objects and of field definitions, as the callers compare them.
constexpr int ObjectKindField = 1;
constexpr int ObjectKindText = 2;
constexpr int ObjectKindLine = 3;
constexpr int ObjectKindBox = 4;
constexpr int FieldKindParameter = 6;

// Export destination and format the runtime writes: a disk file, PDF.
constexpr int DestinationDiskFile = 1;
constexpr int FormatPdf = 31;

class ParameterFieldDefinition {
public:
    ParameterFieldDefinition(Report* report, QString name) : report_(report), name_(std::move(name)) {}
    // The bare name ("NOMBRE", "C_1024").
    QString Name() const { return name_; }
    QString ParameterFieldName() const { return name_; }
    int Kind() const { return FieldKindParameter; }
    void SetCurrentValue(const QString& text);
    // The value set, or nothing while none was: an unset value prints empty.
    std::optional<QString> CurrentValue() const;

private:
    Report* report_;
    QString name_;
};

// One item of a section, by position.
class ReportObject {
public:
    ReportObject(Report* report, int section, int index)
        : report_(report), section_(section), index_(index) {}
    int Kind() const;
    // A field object's field definition (its parameter); nothing for the other kinds.
    std::optional<ParameterFieldDefinition> Field() const;
    int Left() const;
    int Top() const;
    void setLeft(int twips);
    void setTop(int twips);
    QString FontName() const;
    double FontSize() const;
    void setFontName(const QString& name);
    void setFontSize(double points);
    // Colours as &HBBGGRR numbers. The highlight colour is the fill behind the field.
    long TextColor() const;
    long HighlightColor() const;
    void setTextColor(long color);
    void setHighlightColor(long color);

private:
    Item& item() const;
    Report* report_;
    int section_, index_;
};

class ReportSection {
public:
    ReportSection(Report* report, int index) : report_(report), index_(index) {}
    QString Name() const;
    std::vector<ReportObject> ReportObjects() const;

private:
    Report* report_;
    int index_;
};

struct ExportOptions {
    QString DiskFileName;
    int DestinationType = 0;
    int FormatType = 0;
};

class Report {
public:
    Report(QString path, Layout layout);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    QString path() const { return path_; }
    const Layout& layout() const { return layout_; }
    Layout& layout() { return layout_; }

    // The parameter definitions in the layout's order; one looked up by exact name (nothing when the
    // layout has no such parameter).
    std::vector<ParameterFieldDefinition>& ParameterFields() { return parameters_; }
    ParameterFieldDefinition* ParameterField(const QString& name);

    int SectionCount() const { return int(layout_.sections.size()); }
    std::optional<ReportSection> Sections(int index);

    int LeftMargin() const { return layout_.page.marginLeft; }
    int TopMargin() const { return layout_.page.marginTop; }
    void setLeftMargin(int twips) { layout_.page.marginLeft = twips; }
    void setTopMargin(int twips) { layout_.page.marginTop = twips; }

    ExportOptions& exportOptions() { return export_; }
    // Renders to the PDF file of the export options and returns once the file is complete and
    // closed. False with errorString() for other options or when the file cannot be written.
    bool Export(bool promptUser = false);
    // Renders the report with the current values as one document on a printer.
    bool render(platform::printing::Printer& printer);
    // Renders the report with the current values as the next pages of the document under way on a
    // printer, leaving it open for the next report.
    void renderPages(platform::printing::Printer& printer);
    QString errorString() const { return error_; }

private:
    friend class ParameterFieldDefinition;
    QString path_;
    Layout layout_;
    std::vector<ParameterFieldDefinition> parameters_;
    std::map<QString, QString> values_;
    ExportOptions export_;
    QString error_;
};

// Reports exported one after another into one PDF file: each report's pages follow those of the
// report added before, on its own paper and with its own page numbers, as when each is exported alone
// and the files are joined; the fonts are embedded once for the whole file, not once per report. The
// file is written by finish(), whole, through a temporary file renamed over it: until then, and when
// writing fails, an earlier file stays as it was.
class PdfDocument {
public:
    explicit PdfDocument(const QString& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    // Renders the report's pages with its current values after those added before.
    void add(Report& report);
    // Writes the file. False with errorString() (the writer's reason, naming the file) when it cannot be
    // written or no report was added.
    bool finish();
    QString errorString() const { return error_; }

private:
    QString path_;
    std::unique_ptr<platform::printing::PdfPrinter> pdf_;
    int reports_ = 0;
    QString error_;
};

// The runtime's application object.
class Application {
public:
    // Opens a layout file (the open method is accepted and has no effect). Nothing, with
    // errorString() naming the file, when it is missing or does not parse.
    std::unique_ptr<Report> OpenReport(const QString& path, int openMethod = 0);
    QString errorString() const { return error_; }

private:
    QString error_;
};

}  // namespace platform::reports
