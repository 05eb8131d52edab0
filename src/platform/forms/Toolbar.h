#pragma once
// A toolbar of keyed buttons. Buttons are found by 1-based position or by key
// (`Buttons("Guia").setEnabled(false)`); a click on an enabled button raises ButtonClick with the
// button. Button pictures come from the bound image list, by the image's key or index.
#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

class ImageList;
class Toolbar;

enum ButtonStyle : int {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2,
    tbrSeparator = 3,
    tbrPlaceholder = 4
};

class ToolbarButton {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    QString ToolTipText() const { return action_->toolTip(); }
    void setToolTipText(const QString& t) { action_->setToolTip(t); }
    bool Enabled() const { return action_->isEnabled(); }
    void setEnabled(bool b) { action_->setEnabled(b); }
    bool Visible() const { return action_->isVisible(); }
    void setVisible(bool b) { action_->setVisible(b); }
    int Style() const { return style_; }
    void setStyle(int style);
    // The image: the key (or 1-based index) of a picture of the toolbar's image list; empty for none.
    QString Image() const { return image_; }
    void setImage(const QString& key);
    void setImage(int index);
    bool Value() const { return action_->isChecked(); }  // pressed, for check buttons
    void setValue(bool pressed) { action_->setChecked(pressed); }
    QAction* action() const { return action_; }

private:
    friend class Toolbar;
    ToolbarButton(Toolbar& bar, const QString& key, QAction* action)
        : bar_(bar), key_(key), action_(action) {}
    void refresh();
    Toolbar& bar_;
    QString key_, caption_, image_;
    int style_ = tbrDefault;
    QAction* action_;
};

class Toolbar : public Control<QToolBar> {
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    std::function<void(ToolbarButton& Button)> ButtonClick;

    // Adds a button (at the end, or before the 1-based index). Keys are unique.
    ToolbarButton& Add(const QString& key = QString(), const QString& caption = QString(),
                       int style = tbrDefault, int index = -1);
    int Count() const { return static_cast<int>(buttons_.size()); }
    // The button by position or key; std::out_of_range when there is none.
    ToolbarButton& Buttons(int index) const;
    ToolbarButton& Buttons(const QString& key) const;

    ImageList* imageList() const { return images_; }
    void setImageList(ImageList* list);
    bool focusable() const override { return false; }

private:
    friend class ToolbarButton;
    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
    ImageList* images_ = nullptr;
};

}  // namespace platform::forms
