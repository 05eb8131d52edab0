#pragma once
// The two tab controls the forms use.
//
// TabbedDialog: tabs that each hold their own controls (only the selected tab's controls show). A
// control is placed on tab i by creating it on page(i); its position is in twips from the top-left
// corner of the whole control, tab row included, as the form layouts give it. Every change of the
// selected tab, by the user or by code, raises Click with the tab that was selected before.
//
// TabStrip: a row of tabs over a body; the frames the form shows for each tab are the form's own
// controls lying over the body (the strip holds none). Tabs count from 1. A change of the selected
// tab, by the user or by code, raises BeforeClick (the old tab still selected; Cancel keeps it) and
// then Click.
#include <QFrame>
#include <QString>
#include <QTabBar>
#include <functional>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

class TabbedDialog : public Control<QWidget> {
public:
    explicit TabbedDialog(QWidget* parent = nullptr, int tabs = 3);

    std::function<void(int PreviousTab)> Click;  // hides ControlBase::Click: this one has the argument

    int Tabs() const { return static_cast<int>(pages_.size()); }
    void setTabs(int n);
    int Tab() const { return current_; }
    void setTab(int i);  // throws std::out_of_range for a tab that does not exist
    QString Caption() const { return TabCaption(current_); }
    void setCaption(const QString& c) { setTabCaption(current_, c); }
    QString TabCaption(int i) const;
    void setTabCaption(int i, const QString& c);
    bool TabEnabled(int i) const;
    void setTabEnabled(int i, bool b);
    bool TabVisible(int i) const;
    void setTabVisible(int i, bool b);
    int TabHeight() const { return tabHeight_; }  // twips
    void setTabHeight(int twips);
    int TabsPerRow() const { return tabsPerRow_; }
    void setTabsPerRow(int n);

    // The container of tab i's controls.
    QWidget* page(int i) const;
    QTabBar* tabBar() const { return bar_; }
    bool focusable() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void checkTab(int i) const;
    void select(int i);
    void layoutBar();
    QTabBar* bar_;
    std::vector<QWidget*> pages_;
    int current_ = 0;
    int tabHeight_ = 300;
    int tabsPerRow_ = 3;
    bool settingBar_ = false;
};

class TabStrip : public Control<QFrame> {
public:
    explicit TabStrip(QWidget* parent = nullptr);

    std::function<void(bool& Cancel)> BeforeClick;

    // Adds a tab (at the end, or before the 1-based index); returns its index. Keys are unique.
    int Add(const QString& key, const QString& caption, int index = -1);
    void Remove(int index);
    void Clear();
    int Count() const { return bar_->count(); }
    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    QString TabKey(int index) const;
    int IndexOfKey(const QString& key) const;  // 0 for none
    // The selected tab (0 for none) and its caption.
    int SelectedIndex() const { return bar_->currentIndex() + 1; }
    void setSelectedIndex(int index);
    QString SelectedCaption() const;
    QTabBar* tabBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void checkIndex(int index) const;
    void changed(int qtIndex);
    QTabBar* bar_;
    QStringList keys_;
    int shown_ = -1;  // the Qt index of the tab last reported
    bool reverting_ = false;
};

}  // namespace platform::forms
