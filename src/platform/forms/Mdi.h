#pragma once
// The MDI parent window: a band at the top for the toolbar and selectors, and below it the area where
// the child forms show as windows inside the parent. A child is shown with showChild (Form::Show would
// make it a window of its own), inside the part of the area on screen; the area scrolls to the
// control of a child that takes the focus. Unloading a child removes its window from the area. Unloading the
// parent unloads the children first: a child that refuses keeps the parent loaded. A derived main
// window that overrides Form_QueryUnload calls MdiParent::Form_QueryUnload first.
#include <QMdiArea>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/forms/Form.h"

class QMdiSubWindow;

namespace platform::forms {

class MdiParent : public Form {
public:
    explicit MdiParent(QWidget* owner = nullptr);
    ~MdiParent() override;

    QMdiArea* area() const { return area_; }
    // The band above the child area (height in twips; 0 hides it).
    QWidget* topBand() const { return band_; }
    void setTopBandHeight(int twips);

    // Loads the child (Form_Load on its first show) and shows it inside the area, active. A child whose
    // caption is empty shows the title given in its window's title bar.
    void showChild(Form& child, const QString& title = QString());
    // Raised when a child on screen unloads itself (its close box, its own code).
    std::function<void(Form& child)> ChildUnloaded;
    // The active child, nullptr for none.
    Form* ActiveChild() const;
    // The loaded children on screen, in the order they were shown.
    std::vector<Form*> Children() const;
    // Unloads every child; false when one of them cancelled.
    bool UnloadChildren(int mode = vbFormCode);

    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutArea();
    // Scrolls the area so that a control of a child shows.
    void mostrarEnArea(QWidget& control);
    void detach(Form* child);
    QWidget* band_;
    QMdiArea* area_;
    int bandHeight_ = 0;
    struct Child {
        QPointer<Form> form;
        QPointer<QWidget> owner;  // its parent before it entered the area, given back when it leaves
        Qt::WindowFlags flags;
    };
    std::vector<Child> children_;
    QPointer<Form> activeChild_;
};

}  // namespace platform::forms
