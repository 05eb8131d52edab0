#include "platform/reports/Render.h"

#include <QPageSize>
#include <QStringList>
#include <algorithm>

#include "platform/printing/Printer.h"

namespace platform::reports {

namespace renderdetail {

using platform::printing::LineShape;
using platform::printing::Printer;

class Renderer {
public:
    Renderer(const Layout& layout, const std::map<QString, QString>& values, Printer& printer)
        : layout_(layout), values_(values), printer_(printer) {
        const QSizeF paper = QPageSize(QPageSize::id(layout.page.paper)).sizePoints();
        const bool landscape = layout.page.orientation == 2;
        // Points to twips: 20 per point.
        pageHeight_ = 20 * (landscape ? paper.width() : paper.height());
        const QRect printable = printer.printableRect();
        originX_ = printable.left() * printer.TwipsPerPixelX();
        originY_ = printable.top() * printer.TwipsPerPixelY();
    }

    // Draws every page; `following` turns a page first when the printer's document has one already.
    void pages(bool following) {
        // A printer that keeps its own paper or orientation still gets the whole report. Set before the
        // first page is turned, they apply from that page on.
        printer_.setPaperSize(layout_.page.paper);
        printer_.setOrientation(layout_.page.orientation);
        for (const Section& s : layout_.sections) {
            if (s.isHeader() && shown(s)) header_ = &s;
        }
        const bool turn = following && printer_.Page() > 0;
        startPage(turn);
        for (const Section& s : layout_.sections) {
            if (s.isHeader() || !shown(s)) continue;
            const int h = s.height();
            if (pageUsed_ && (s.newPage || y_ + h > bottom())) startPage(true);
            draw(s, y_);
            y_ += h;
            pageUsed_ = true;
        }
        // A report with nothing to show is still a document of one blank page.
        if (printer_.Page() == 0) printer_.Print(QString());
    }

    bool run(QString* error) {
        pages(false);
        if (!printer_.EndDoc()) {
            if (error) *error = printer_.errorString();
            return false;
        }
        return true;
    }

private:
    bool shown(const Section& s) const {
        if (s.visible.isEmpty()) return true;
        const auto v = values_.find(s.visible);
        return v != values_.end() && v->second == QLatin1String("1");
    }
    double bottom() const { return pageHeight_ - layout_.page.marginBottom; }

    void startPage(bool turn) {
        if (turn) printer_.NewPage();
        ++pageNumber_;
        y_ = layout_.page.marginTop;
        pageUsed_ = false;
        if (header_) {
            draw(*header_, y_);
            y_ += header_->height();
        }
    }

    void draw(const Section& s, double top) {
        for (const Item& i : s.items) {
            const double x = layout_.page.marginLeft + i.x - originX_;
            const double y = top + i.y - originY_;
            switch (i.kind) {
                case ItemKind::Line:
                    printer_.Line(x, y, layout_.page.marginLeft + i.x2 - originX_, top + i.y2 - originY_,
                                  i.color);
                    break;
                case ItemKind::Box:
                    if (i.fill) printer_.Line(x, y, x + i.w, y + i.h, *i.fill, LineShape::FilledBox);
                    printer_.Line(x, y, x + i.w, y + i.h, i.color, LineShape::Box);
                    break;
                case ItemKind::Text:
                    text(i, x, y, i.text);
                    break;
                case ItemKind::PageNumber:
                    text(i, x, y, QString::number(pageNumber_));
                    break;
                case ItemKind::Field: {
                    if (i.hidden) break;
                    if (i.fill) printer_.Line(x, y, x + i.w, y + i.h, *i.fill, LineShape::FilledBox);
                    const auto v = values_.find(i.name);
                    if (v == values_.end() || (i.blankZero && v->second.trimmed() == QLatin1String("0")))
                        break;
                    text(i, x, y, v->second);
                    break;
                }
            }
        }
    }

    void font(const Font& f) {
        if (printer_.FontName() != f.name && !printer_.setFontName(f.name)) {
            // A font this machine lacks prints in Arial's metrics rather than in whatever the
            // printer kept from the previous item.
            printer_.setFontName(QStringLiteral("Arial"));
        }
        if (printer_.FontSize() != f.size) printer_.setFontSize(f.size);
        if (printer_.FontBold() != f.bold) printer_.setFontBold(f.bold);
        if (printer_.FontItalic() != f.italic) printer_.setFontItalic(f.italic);
        if (printer_.FontUnderline() != f.underline) printer_.setFontUnderline(f.underline);
        if (printer_.FontStrikethru() != f.strikeout) printer_.setFontStrikethru(f.strikeout);
    }

    // The words of s in lines no wider than w at the printer's current font; a word wider than w
    // stands on a line of its own.
    QStringList lines(const QString& s, double w) {
        QStringList out;
        QString line;
        for (const QString& word : s.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || printer_.TextWidth(longer) <= w) {
                line = longer;
            } else {
                out << line;
                line = word;
            }
        }
        if (!line.isEmpty()) out << line;
        return out;
    }

    // A wrapped text: at its size when its lines fit the item's box, else a half point smaller at a
    // time down to half its size, and then at that size even if it runs below its box; a word is
    // never cut. The lines are centred in the box's height.
    void wrapped(const Item& i, double x, double y, const QString& s) {
        Font f = i.font;
        QStringList l;
        double lineHeight = 0;
        for (;;) {
            font(f);
            l = lines(s, i.w);
            lineHeight = printer_.TextHeight(QStringLiteral("Ág"));
            double widest = 0;
            for (const QString& t : l) widest = std::max(widest, printer_.TextWidth(t));
            if ((lineHeight * l.size() <= i.h + 1 && widest <= i.w) || f.size - 0.5 < i.font.size / 2) break;
            f.size -= 0.5;
        }
        const double used = lineHeight * l.size();
        double top = y + std::max(0.0, (i.h - used) / 2);
        printer_.setForeColor(i.color);
        for (const QString& t : l) {
            const double width = printer_.TextWidth(t);
            double left = x;
            if (i.align == Alignment::Right) left = x + i.w - width;
            if (i.align == Alignment::Center) left = x + (i.w - width) / 2;
            printer_.setCurrentX(left);
            printer_.setCurrentY(top);
            printer_.Print(t);
            top += lineHeight;
        }
    }

    void text(const Item& i, double x, double y, QString s) {
        if (s.isEmpty()) return;
        if (i.wrap) {
            wrapped(i, x, y, s);
            return;
        }
        font(i.font);
        double width = printer_.TextWidth(s);
        if (width > i.w) {
            // The longest beginning that fits, found by halving.
            qsizetype lo = 0, hi = s.size();
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (printer_.TextWidth(s.left(mid)) <= i.w) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
            s.truncate(lo);
            if (s.isEmpty()) return;
            width = printer_.TextWidth(s);
        }
        double left = x;
        if (i.align == Alignment::Right) left = x + i.w - width;
        if (i.align == Alignment::Center) left = x + (i.w - width) / 2;
        printer_.setForeColor(i.color);
        printer_.setCurrentX(left);
        printer_.setCurrentY(y);
        printer_.Print(s);
    }

    const Layout& layout_;
    const std::map<QString, QString>& values_;
    Printer& printer_;
    const Section* header_ = nullptr;
    double pageHeight_ = 0, originX_ = 0, originY_ = 0;
    double y_ = 0;
    bool pageUsed_ = false;
    int pageNumber_ = 0;
};

}  // namespace renderdetail

bool renderLayout(const Layout& layout, const std::map<QString, QString>& values,
                  platform::printing::Printer& printer, QString* error) {
    return renderdetail::Renderer(layout, values, printer).run(error);
}

void renderLayoutPages(const Layout& layout, const std::map<QString, QString>& values,
                       platform::printing::Printer& printer) {
    renderdetail::Renderer(layout, values, printer).pages(true);
}

}  // namespace platform::reports
