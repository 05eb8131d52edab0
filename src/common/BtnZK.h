#pragma once
// The wide image button that replaces the command button on the forms: a picture filling the
// button, a caption drawn over it and a one-shot timer that ends the hover look. Hosts handle Click,
// set Caption and Enabled and move or hide it like any control.
//
// Looks by type (TipoBtn): 0 orange (confirming: "Aceptar", "Grabar"), 1 light grey with a dark grey
// caption (cancelling), 2 dark grey (secondary actions), 3 dark grey and wide. Each has a normal, a
// hover and a pressed picture; the pressed one also serves as the disabled look.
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

class BtnZK : public platform::forms::Control<QWidget> {
public:
    // What a form's design stores for an instance, read back when the form builds it.
    struct Properties {
        QString Caption = QStringLiteral("Aceptar");
        bool Enabled = true;
        int TipoBtn = 0;
    };

    explicit BtnZK(QWidget* parent = nullptr);
    // The button as a form's design builds it: created, then its stored properties read.
    BtnZK(QWidget* parent, const Properties& design);
    ~BtnZK() override;

    // Raised when the pointer first moves over the caption (a hover look starts). Click is the
    // ControlBase event; MouseDown is never raised.
    std::function<void()> MouseMove;

    QString Caption() const;
    void setCaption(const QString& caption);
    // Reading the type also lays the button out again.
    int TipoBtn();
    void setTipoBtn(int tipo);
    bool Enabled() const { return ControlBase::Enabled(); }
    void setEnabled(bool enabled);
    // Reads the stored properties in their order (caption, enabled, type), then lays the button out.
    void ReadProperties(const Properties& p);

    // The constituent controls.
    platform::forms::ImageList* ImageList1 = nullptr;
    platform::forms::PictureBox* Image1 = nullptr;
    platform::forms::Label* Label1 = nullptr;
    platform::forms::Timer* Timer2 = nullptr;

    // The key of the picture shown ("" before the first drawing), and the hover flag.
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
    void Label1_MouseMove();
    void Label1_Click();
    void Timer2_Timer();
    void showPicture(const QString& key);
    void redrawImage();

    int tipo_ = 0;
    bool hover_ = false;
    bool dimensionado_ = false;
    bool drawing_ = false;
    QString pictureKey_;
};
