#include "platform/forms/Mdi.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/forms/FlexGrid.h"

namespace platform::forms {

MdiParent::MdiParent(QWidget* owner) : Form(owner), band_(new QWidget(this)), area_(new QMdiArea(this)) {
    // The main window keeps its minimize and maximize boxes.
    setMinMaxButtons(true);
    band_->hide();
    // The parent keeps its size; a child larger than the area, or moved past its edges, is reached
    // through the area's scroll bars instead of losing its edges and its title bar.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        Form* now = w ? dynamic_cast<Form*>(w->widget()) : nullptr;
        if (now == activeChild_) return;
        Form* before = activeChild_;
        activeChild_ = now;
        if (before && before->Loaded()) raiseEvent([before] { before->Form_Deactivate(); });
        if (now) raiseEvent([now] { now->Form_Activate(); });
    });
    // The control that takes the focus is brought into view: Tab and the window's own moves reach
    // a part of a child that lies outside the area as a click on the scroll bars would.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && area_->isAncestorOf(now)) mostrarEnArea(*now);
    });
    layoutArea();
}

void MdiParent::mostrarEnArea(QWidget& control) {
    // A grid shows the cell being typed in, under its frame's caption, as in a window that scrolls.
    if (auto* grilla = dynamic_cast<FlexGrid*>(ControlBase::of(&control))) {
        grilla->showCurrentCell();
        return;
    }
    QWidget* vista = area_->viewport();
    const QRect r(control.mapTo(vista, QPoint(0, 0)), control.size());
    const QRect v = vista->rect();
    constexpr int margen = 8;
    // How far to scroll along one axis so that [desde, hasta] shows, its start first.
    const auto paso = [](int desde, int hasta, int largo) {
        int d = 0;
        if (hasta > largo) d = hasta - largo + margen;
        if (desde - d < 0) d = desde - margen;
        return d;
    };
    if (const int dx = paso(r.left(), r.right() + 1, v.width()); dx != 0)
        area_->horizontalScrollBar()->setValue(area_->horizontalScrollBar()->value() + dx);
    if (const int dy = paso(r.top(), r.bottom() + 1, v.height()); dy != 0)
        area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->value() + dy);
}

MdiParent::~MdiParent() {
    // Children owned elsewhere must not be deleted with their subwindows.
    for (auto& c : children_)
        if (c.form) {
            c.form->removeEventFilter(this);
            detach(c.form);
        }
}

void MdiParent::setTopBandHeight(int twips) {
    bandHeight_ = std::max(0, twips);
    band_->setVisible(bandHeight_ > 0);
    layoutArea();
}

void MdiParent::layoutArea() {
    const int h = toPixels(bandHeight_);
    band_->setGeometry(0, 0, width(), h);
    area_->setGeometry(0, h, width(), std::max(0, height() - h));
}

void MdiParent::resizeEvent(QResizeEvent* e) {
    layoutArea();
    Form::resizeEvent(e);
}

void MdiParent::showChild(Form& child, const QString& title) {
    child.Load();
    if (!child.Loaded()) return;  // its Form_Load unloaded it
    auto* sw = qobject_cast<QMdiSubWindow*>(child.parentWidget());
    if (!sw || sw->mdiArea() != area_) {
        const QPoint at = child.isWindow() ? child.pos() : QPoint(0, 0);
        const QSize size = child.size();
        Child record{&child, child.parentWidget(), child.windowFlags()};
        sw = area_->addSubWindow(&child);
        const int frame = sw->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sw);
        const int title = sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sw);
        sw->resize(size.width() + 2 * frame, size.height() + title + frame);
        // The window opens inside the part of the area on screen, room left for the scroll bars: its
        // design place is kept where it fits, moved left and up as far as needed otherwise (to the
        // corner when it is larger).
        const int barra = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
        const QSize vista = area_->contentsRect().size() - QSize(barra, barra);
        sw->move(std::max(0, std::min(at.x(), vista.width() - sw->width())),
                 std::max(0, std::min(at.y(), vista.height() - sw->height())));
        child.installEventFilter(this);
        std::erase_if(children_, [&](const Child& c) { return c.form == &child; });
        children_.push_back(record);
    }
    if (child.Caption().isEmpty()) sw->setWindowTitle(title);
    child.applyTabOrder();
    child.show();
    sw->show();
    area_->setActiveSubWindow(sw);
}

Form* MdiParent::ActiveChild() const {
    QMdiSubWindow* w = area_->activeSubWindow();
    Form* f = w ? dynamic_cast<Form*>(w->widget()) : nullptr;
    return f ? f : activeChild_.data();
}

std::vector<Form*> MdiParent::Children() const {
    std::vector<Form*> out;
    for (const auto& c : children_)
        if (c.form && c.form->Loaded() && !c.form->isHidden()) out.push_back(c.form);
    return out;
}

bool MdiParent::UnloadChildren(int mode) {
    std::vector<QPointer<Form>> kids;
    for (const auto& c : children_) kids.push_back(c.form);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (*it && (*it)->Loaded() && !(*it)->Unload(mode)) return false;
    return true;
}

void MdiParent::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (!UnloadChildren(UnloadMode == vbFormControlMenu ? vbAppWindows : UnloadMode)) Cancel = 1;
}

// An unloaded child leaves the area: its subwindow goes, the form itself stays with its owner.
bool MdiParent::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Hide)
        if (auto* f = dynamic_cast<Form*>(watched); f && !f->Loaded()) {
            f->removeEventFilter(this);
            detach(f);
            std::erase_if(children_, [f](const Child& c) { return c.form == f || !c.form; });
            if (activeChild_ == f) activeChild_ = nullptr;
            raiseEvent(ChildUnloaded, *f);
        }
    return Form::eventFilter(watched, e);
}

void MdiParent::detach(Form* child) {
    auto* sw = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!sw) return;
    sw->setWidget(nullptr);
    for (const auto& c : children_)
        if (c.form == child) child->setParent(c.owner, c.flags);
    child->hide();
    sw->close();
    sw->deleteLater();
}

}  // namespace platform::forms
