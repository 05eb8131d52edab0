/*
 * Wraps the toolbar's QActions in buttons that keep their own caption, style and image name, and
 * pushes these to Qt through refresh after each change. The toolbar owns the buttons and passes a
 * triggered action on as ButtonClick. Images are stored by name and looked up in the bound list at
 * each refresh, so a list must be bound before an image is set.
 */
#include "platform/forms/Toolbar.h"

#include <QToolButton>
#include <stdexcept>

#include "platform/forms/ImageList.h"

namespace platform::forms {

int ToolbarButton::Index() const {
    for (size_t i = 0; i < bar_.buttons_.size(); ++i)
        if (bar_.buttons_[i].get() == this) return int(i) + 1;
    return 0;
}

void ToolbarButton::setCaption(const QString& c) {
    caption_ = c;
    refresh();
}

void ToolbarButton::setStyle(int style) {
    style_ = style;
    refresh();
}

void ToolbarButton::setImage(const QString& key) {
    if (!key.isEmpty()) {
        if (!bar_.images_) throw std::logic_error("ImageList must be initialized before it can be used");
        (void)bar_.images_->ListImages(key);  // throws for a key the list lacks
    }
    image_ = key;
    refresh();
}

void ToolbarButton::setImage(int index) {
    if (!bar_.images_) throw std::logic_error("ImageList must be initialized before it can be used");
    // A picture without a key is remembered by its number as text: index 3 becomes "3". refresh
    // tries that text as a key first and as a position second, so a picture keyed "3" would win.
    const QString key = bar_.images_->ListImages(index).Key;
    image_ = key.isEmpty() ? QString::number(index) : key;
    refresh();
}

void ToolbarButton::refresh() {
    action_->setSeparator(style_ == tbrSeparator || style_ == tbrPlaceholder);
    action_->setCheckable(style_ == tbrCheck || style_ == tbrButtonGroup);
    action_->setText(caption_);
    QIcon icon;
    if (bar_.images_ && !image_.isEmpty()) {
        bool numeric = false;
        const int n = image_.toInt(&numeric);
        if (bar_.images_->contains(image_))
            icon = QIcon(bar_.images_->ListImages(image_).Picture);
        else if (numeric && n >= 1 && n <= bar_.images_->Count())
            icon = QIcon(bar_.images_->ListImages(n).Picture);
    }
    action_->setIcon(icon);
    // Null for a separator, which has no tool button to style.
    if (auto* b = qobject_cast<QToolButton*>(bar_.widgetForAction(action_))) {
        const bool hasIcon = !icon.isNull(), hasText = !caption_.isEmpty();
        b->setToolButtonStyle(hasIcon && hasText ? Qt::ToolButtonTextUnderIcon
                              : hasText          ? Qt::ToolButtonTextOnly
                                                 : Qt::ToolButtonIconOnly);
    }
}

Toolbar::Toolbar(QWidget* parent) : Control<QToolBar>(parent) {
    setMovable(false);
    setFloatable(false);
}

// Destroys the button objects; their QActions are children of the toolbar and go with its base
// class.
Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::Add(const QString& key, const QString& caption, int style, int index) {
    if (!key.isEmpty())
        for (const auto& b : buttons_)
            if (b->key_ == key) throw std::invalid_argument("Key is not unique in collection");
    // From 1-based to 0-based: index 2 of 4 gives 1, before the present second button; 0, -1 or 5
    // appends.
    const size_t at = index < 1 || index > Count() ? buttons_.size() : size_t(index - 1);
    auto* action = new QAction(this);
    if (at < buttons_.size())
        insertAction(buttons_[at]->action_, action);
    else
        addAction(action);
    auto button = std::unique_ptr<ToolbarButton>(new ToolbarButton(*this, key, action));
    ToolbarButton* raw = button.get();
    buttons_.insert(buttons_.begin() + long(at), std::move(button));
    // raw stays valid as the vector grows, since each button has its own allocation. A check
    // button has already toggled here, so the handler reads the new Value().
    QObject::connect(action, &QAction::triggered, this, [this, raw] {
        if (raw->style_ != tbrSeparator && raw->style_ != tbrPlaceholder) raiseEvent(ButtonClick, *raw);
    });
    raw->caption_ = caption;
    raw->style_ = style;
    raw->refresh();
    return *raw;
}

ToolbarButton& Toolbar::Buttons(int index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
    return *buttons_[size_t(index - 1)];
}

ToolbarButton& Toolbar::Buttons(const QString& key) const {
    for (const auto& b : buttons_)
        if (b->key_ == key) return *b;
    throw std::out_of_range("Element not found");
}

// The list is not owned and must outlive its use here, as refresh reads it again. With nullptr the
// icons are cleared but the image names stay, so a later list can restore them.
void Toolbar::setImageList(ImageList* list) {
    images_ = list;
    if (list) setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
    for (const auto& b : buttons_) b->refresh();
}

}  // namespace platform::forms
