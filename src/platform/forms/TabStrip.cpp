/*
 * Keeps each tab control in step with its QTabBar and turns the bar's currentChanged signal into
 * the form's events. The dialog half counts tabs from 0 and sends both user clicks and setTab
 * through select, where the pages are switched. The strip half counts from 1 outside and from 0
 * inside, and compares the bar with shown_ to decide what to report. In both, a flag mutes signals
 * set off by the code's own bar calls.
 */
#include "platform/forms/TabStrip.h"

#include <QResizeEvent>
#include <stdexcept>

namespace platform::forms {

// --- TabbedDialog ---

TabbedDialog::TabbedDialog(QWidget* parent, int tabs) : Control<QWidget>(parent), bar_(new QTabBar(this)) {
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    bar_->setDrawBase(true);
    // The row is opaque: a tab's control scrolled up (a frame taller than its tab) goes under it and
    // never shows beside the tabs or above the ones not selected.
    bar_->setAutoFillBackground(true);
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int i) {
        if (!settingBar_ && i >= 0) select(i);
    });
    // Raises no Click although the signal is connected: setTabs mutes the bar, and current_ is
    // already 0, so page 0 starts visible.
    setTabs(tabs);
}

void TabbedDialog::checkTab(int i) const {
    if (i < 0 || i >= Tabs()) throw std::out_of_range("Invalid Tab value");
}

void TabbedDialog::setTabs(int n) {
    if (n < 1) throw std::out_of_range("Invalid Tabs value");
    settingBar_ = true;
    while (Tabs() < n) {
        const int i = Tabs();
        auto* p = new QWidget(this);
        p->setGeometry(rect());
        p->setVisible(i == current_);
        pages_.push_back(p);
        bar_->addTab(QStringLiteral("Tab %1").arg(i));
    }
    while (Tabs() > n) {
        // Takes the controls on the page with it, so pointers to them or to the page die here.
        delete pages_.back();
        pages_.pop_back();
        bar_->removeTab(bar_->count() - 1);
    }
    settingBar_ = false;
    // Going from 3 tabs to 2 with tab 2 selected, the bar has already moved in silence; setTab(1)
    // shows that page and raises Click with 2, the index of a tab now gone.
    if (current_ >= n) setTab(n - 1);
    layoutBar();
}

void TabbedDialog::setTab(int i) {
    checkTab(i);
    settingBar_ = true;
    bar_->setCurrentIndex(i);
    settingBar_ = false;
    select(i);
}

// current_ and the pages change before Click, so a handler reading Tab() gets the new tab.
// Selecting the current tab again raises nothing.
void TabbedDialog::select(int i) {
    if (i == current_) return;
    const int previous = current_;
    current_ = i;
    for (int k = 0; k < Tabs(); ++k) pages_[size_t(k)]->setVisible(k == i);
    bar_->raise();
    raiseEvent(Click, previous);
}

QString TabbedDialog::TabCaption(int i) const {
    checkTab(i);
    return bar_->tabText(i);
}
void TabbedDialog::setTabCaption(int i, const QString& c) {
    checkTab(i);
    bar_->setTabText(i, c);
}
bool TabbedDialog::TabEnabled(int i) const {
    checkTab(i);
    return bar_->isTabEnabled(i);
}
void TabbedDialog::setTabEnabled(int i, bool b) {
    checkTab(i);
    bar_->setTabEnabled(i, b);
}
bool TabbedDialog::TabVisible(int i) const {
    checkTab(i);
    return bar_->isTabVisible(i);
}
void TabbedDialog::setTabVisible(int i, bool b) {
    checkTab(i);
    settingBar_ = true;
    bar_->setTabVisible(i, b);
    settingBar_ = false;
}
void TabbedDialog::setTabHeight(int twips) {
    tabHeight_ = twips;
    layoutBar();
}
void TabbedDialog::setTabsPerRow(int n) {
    // At least 1, because layoutBar divides by it.
    tabsPerRow_ = n < 1 ? 1 : n;
    layoutBar();
}

QWidget* TabbedDialog::page(int i) const {
    checkTab(i);
    return pages_[size_t(i)];
}

void TabbedDialog::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (QWidget* p : pages_) p->setGeometry(rect());
    layoutBar();
}

// The tabs take one row as high as the layout's rows of tabs; the pages cover the whole control so that
// their controls keep the layout's positions, and the tab row lies above them.
void TabbedDialog::layoutBar() {
    // Rounds up: 7 tabs at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (Tabs() + tabsPerRow_ - 1) / tabsPerRow_;
    const int h = toPixels(tabHeight_) * std::max(1, rows);
    bar_->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(std::max(1, h - 2)));
    bar_->setGeometry(0, 0, width(), h);
    bar_->raise();
}

// --- TabStrip ---

TabStrip::TabStrip(QWidget* parent) : Control<QFrame>(parent), bar_(new QTabBar(this)) {
    setFrameShape(QFrame::StyledPanel);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int i) { changed(i); });
}

void TabStrip::checkIndex(int index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
}

int TabStrip::Add(const QString& key, const QString& caption, int index) {
    if (!key.isEmpty() && keys_.contains(key)) throw std::invalid_argument("Key is not unique in collection");
    const int at = index < 1 || index > Count() ? Count() : index - 1;
    keys_.insert(at, key);
    // Keeps shown_ on its tab: with shown_ at 1, adding at index 1 gives at = 0 and shown_ becomes
    // 2.
    if (at <= shown_ && shown_ >= 0) ++shown_;
    // The first tab becomes the selected one without a click, as at design time.
    const bool first = Count() == 0;
    reverting_ = first;
    bar_->insertTab(at, caption);
    if (first) shown_ = 0;
    reverting_ = false;
    return at + 1;
}

void TabStrip::Remove(int index) {
    checkIndex(index);
    // The key and shown_ are updated first because removeTab can signal at once. After removing a
    // tab left of the selected one, the bar's new index equals shown_ and is ignored. Removing the
    // selected one leaves -1, so the tab that takes over gets Click without BeforeClick.
    keys_.removeAt(index - 1);
    if (shown_ == index - 1)
        shown_ = -1;
    else if (shown_ > index - 1)
        --shown_;
    bar_->removeTab(index - 1);
}

void TabStrip::Clear() {
    while (Count()) Remove(Count());
}

QString TabStrip::TabCaption(int index) const {
    checkIndex(index);
    return bar_->tabText(index - 1);
}
void TabStrip::setTabCaption(int index, const QString& caption) {
    checkIndex(index);
    bar_->setTabText(index - 1, caption);
}
QString TabStrip::TabKey(int index) const {
    checkIndex(index);
    return keys_.at(index - 1);
}
int TabStrip::IndexOfKey(const QString& key) const { return keys_.indexOf(key) + 1; }

QString TabStrip::SelectedCaption() const {
    const int i = bar_->currentIndex();
    return i < 0 ? QString() : bar_->tabText(i);
}

void TabStrip::setSelectedIndex(int index) {
    checkIndex(index);
    bar_->setCurrentIndex(index - 1);
}

// The bar has already moved when this runs. From the first tab to the third, shown_ is 0 and
// qtIndex 2: the bar returns to 0 for BeforeClick, then goes to 2 and Click follows. On Cancel it
// stays at 0 and shown_ is unchanged.
void TabStrip::changed(int qtIndex) {
    if (reverting_ || qtIndex == shown_) return;
    if (shown_ >= 0 && BeforeClick) {
        // The handler sees the tab being left as the selected one.
        reverting_ = true;
        const int target = qtIndex;
        bar_->setCurrentIndex(shown_);
        bool cancel = false;
        raiseEvent(BeforeClick, cancel);
        if (!cancel) bar_->setCurrentIndex(target);
        reverting_ = false;
        if (cancel) return;
    }
    shown_ = bar_->currentIndex();
    raiseEvent(Click);
}

void TabStrip::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

}  // namespace platform::forms
