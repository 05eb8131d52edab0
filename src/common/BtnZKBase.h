#pragma once
// What the wide (BtnZK) and the small (BtnZKchicos) image buttons share: a picture from the button's
// image list filling it (the button's box is its picture, wherever its window places it), a caption drawn
// over the picture, a one-shot timer that ends the hover look, and the hover and click handling of the
// caption. Each button draws its own looks (Dibuja), lays itself out (Dimensionar) and ends its hover look
// (Timer2_Timer). A button takes the focus by Tab and by a click on it; a key that produces a character
// raises its KeyPress, and Enter or Space that its KeyPress lets through press it as a click does (the
// keyboard reaches every button).
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/forms/Control.h"

namespace platform::forms {
class ImageList;
class Label;
class PictureBox;
class Timer;
}  // namespace platform::forms

class BtnZKBase : public platform::forms::Control<QWidget> {
public:
    ~BtnZKBase() override;

    // Raised when the pointer first moves over the caption (a hover look starts). Click is the
    // ControlBase event.
    std::function<void()> MouseMove;

    // The caption as set; shown with the access key the window gave it (setAccessKey) underlined.
    QString Caption() const;
    // The letter Alt presses the button with: given by its window, or the caption's own "&".
    QChar AccessKey() const;
    void setAccessKey(QChar letra);
    bool isButton() const override { return true; }
    bool pressedByKeys() const override { return true; }
    // What a click on the caption does: the pressed look, then Click.
    void press() override { Label1_Click(); }
    bool Enabled() const { return ControlBase::Enabled(); }
    void setEnabled(bool enabled);

    // The constituent controls.
    platform::forms::ImageList* ImageList1 = nullptr;
    platform::forms::PictureBox* Image1 = nullptr;
    platform::forms::Label* Label1 = nullptr;
    platform::forms::Timer* Timer2 = nullptr;

    // The key of the picture shown ("" before the first drawing), and the hover flag.
    QString pictureKey() const { return pictureKey_; }
    bool hovering() const { return hover_; }

protected:
    // How a button builds its constituent controls (positions in twips).
    struct Diseno {
        QStringList pictureKeys;
        QRect image;
        bool stretch = false;
        QRect label;
        double fontSize = 8.25;
        QString caption;
        int hoverInterval = 1000;  // milliseconds of the hover look
    };
    BtnZKBase(QWidget* parent, const Diseno& diseno);

    virtual void Dibuja(int estado) = 0;
    virtual void Dimensionar() = 0;
    virtual void Timer2_Timer() = 0;
    void showPicture(const QString& key);
    void redrawImage();
    // The button's box is its picture: no room around it that would take clicks, cover a neighbour or
    // stand between a caption and what the user sees of the button.
    void ajustarAlDibujo();

    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The button with the focus shows a dotted frame around its caption, as the platform's buttons
    // did, so that a user moving with Tab sees where Enter goes.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Shows a caption, its access key marked.
    void mostrarCaption(const QString& caption);

    int tipo_ = 0;
    bool hover_ = false;
    bool dimensionado_ = false;

private:
    void Label1_MouseMove();
    void Label1_Click();

    QString pictureKey_;
    QWidget* marcoFoco_ = nullptr;
    QChar accessKey_;
    QString caption_;
};
