#pragma once
// The small square image button of the forms' tool buttons: the help book ("L"), delete or cancel a
// grid row ("X"), accept a grid row ("V"), a help button with the host's caption, and the calculator
// button (type 4, a calculator symbol and no caption). A picture, a caption drawn over it and a
// one-shot hover timer, as the wide button.
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/Control.h"

namespace platform::forms {
class ImageList;
class Label;
class PictureBox;
class Timer;
}  // namespace platform::forms

class BtnZKchicos : public platform::forms::Control<QWidget> {
public:
    struct Properties {
        bool Enabled = true;
        int TipoBtn = 0;
        QString Caption;
    };

    explicit BtnZKchicos(QWidget* parent = nullptr);
    BtnZKchicos(QWidget* parent, const Properties& design);
    ~BtnZKchicos() override;

    // MouseMove: the pointer moves over the caption (first move of a hover) or over the picture (every
    // move). MouseUP: the mouse button released over the picture. Click is the ControlBase event.
    std::function<void()> MouseMove, MouseUP;

    QString Caption() const;
    void setCaption(const QString& caption);
    int TipoBtn() const { return tipo_; }
    void setTipoBtn(int tipo);
    bool Enabled() const { return ControlBase::Enabled(); }
    void setEnabled(bool enabled);
    // Reads the stored properties in their order (enabled, type, caption).
    void ReadProperties(const Properties& p);

    platform::forms::ImageList* ImageList1 = nullptr;
    platform::forms::PictureBox* Image1 = nullptr;
    platform::forms::Label* Label1 = nullptr;
    platform::forms::Timer* Timer2 = nullptr;
    // Present in the design, never switched on and without a handler.
    platform::forms::Timer* Timer1 = nullptr;

    QString pictureKey() const { return pictureKey_; }
    bool hovering() const { return hover_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool focusable() const override { return false; }

private:
    void Dibuja(int estado);
    void Dimensionar();
    QString TraeCaption() const;
    void Label1_MouseMove();
    void Image1_MouseMove();
    void Image1_MouseUp();
    void Label1_Click();
    void Image1_Click();
    void Timer2_Timer();
    void showPicture(const QString& key);
    void redrawImage();

    int tipo_ = 0;
    bool hover_ = false;
    bool dimensionado_ = false;
    bool drawing_ = false;
    QString pictureKey_;
};
