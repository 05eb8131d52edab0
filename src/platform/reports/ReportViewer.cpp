/*
 * Draws a report into page images and shows them as a column inside a scroll area. refresh()
 * renders to an in-memory printer, gives the images to the Pages widget and has it measure itself
 * again; ViewReport() does the same and then shows the control.
 */
#include "platform/reports/ReportViewer.h"

#include <QPainter>

#include "platform/printing/PainterPrinter.h"
#include "platform/reports/Report.h"

namespace platform::reports {

namespace viewerdetail {
constexpr int kGap = 12;  // pixels between pages and around them
}

// The pages, one below the other on a grey ground.
class ReportViewer::Pages : public QWidget {
public:
    explicit Pages(QWidget* parent) : QWidget(parent) {}
    std::vector<QImage> images;

    void relayout() {
        int w = 0, h = viewerdetail::kGap;
        for (const auto& i : images) {
            w = std::max(w, i.width());
            h += i.height() + viewerdetail::kGap;
        }
        // Two pages 100 pixels high need 12 + 100 + 12 + 100 + 12 = 236. paintEvent() must step by
        // the same gaps, or pages would be cut off.
        resize(w + 2 * viewerdetail::kGap, h);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        int y = viewerdetail::kGap;
        for (const auto& i : images) {
            p.drawImage(viewerdetail::kGap, y, i);
            y += i.height() + viewerdetail::kGap;
        }
    }
};

ReportViewer::ReportViewer(QWidget* parent) : Control<QScrollArea>(parent), pages_(new Pages(this)) {
    // The scroll area takes ownership of the widget, so the destructor has nothing to delete.
    setWidget(pages_);
    setBackgroundRole(QPalette::Dark);
}

ReportViewer::~ReportViewer() = default;

const std::vector<QImage>& ReportViewer::pages() const { return pages_->images; }

void ReportViewer::ViewReport() {
    refresh(false);
    show();
}

void ReportViewer::refresh(bool) {
    error_.clear();
    // Emptied first, so that without a report the view goes blank.
    pages_->images.clear();
    if (report_) {
        // The screen's 96 dots per inch: 15 twips a pixel, as the forms.
        platform::printing::ImagePrinter screen(96);
        if (!report_->render(screen)) error_ = report_->errorString();
        pages_->images = screen.pages();
    }
    pages_->relayout();
}

}  // namespace platform::reports
