#include "platform/forms/Mdi.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

namespace platform::forms {

MdiParent::MdiParent(QWidget* owner) : Form(owner), band_(new QWidget(this)), area_(new QMdiArea(this)) {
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
    layoutArea();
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
        sw->move(at);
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
