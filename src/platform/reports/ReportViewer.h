#pragma once
// The report viewer: a control that shows a report's pages one below the other, drawn by the same
// renderer that prints them. refresh() draws the report again, so changes made through the report's
// objects show.
#include <QScrollArea>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::reports {

class Report;

class ReportViewer : public platform::forms::Control<QScrollArea> {
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The report shown; the viewer does not own it.
    void setReportSource(Report* report) { report_ = report; }
    Report* reportSource() const { return report_; }
    // Draws the report and shows it.
    void ViewReport();
    // Draws the report again (the argument is accepted as the callers pass it).
    void refresh(bool discardSavedData = false);
    // The pages last drawn.
    const std::vector<QImage>& pages() const;
    // Why the last drawing failed; empty when it did not.
    QString errorString() const { return error_; }

private:
    class Pages;
    Report* report_ = nullptr;
    Pages* pages_;
    QString error_;
};

}  // namespace platform::reports
