#pragma once
// The small square image button of the forms' tool buttons: the help book ("L"), delete or cancel a
// grid row ("X"), accept a grid row ("V"), a help button with the host's caption, and the calculator
// button (type 4, a calculator symbol and no caption). A picture, a caption drawn over it and a
// one-shot hover timer, as the wide button.
#include <QString>
#include <QWidget>
#include <functional>

#include "common/BtnZKBase.h"

class BtnZKchicos : public BtnZKBase {
public:
    struct Properties {
        bool Enabled = true;
        int TipoBtn = 0;
        QString Caption;
    };

    explicit BtnZKchicos(QWidget* parent = nullptr);
    BtnZKchicos(QWidget* parent, const Properties& design);
    ~BtnZKchicos() override;

    // MouseMove (BtnZKBase): the pointer moves over the caption (first move of a hover) or over the
    // picture (every move). MouseUP: the mouse button released over the picture. Click is the
    // ControlBase event.
    std::function<void()> MouseUP;

    void setCaption(const QString& caption);
    int TipoBtn() const { return tipo_; }
    void setTipoBtn(int tipo);
    // Reads the stored properties in their order (enabled, type, caption).
    void ReadProperties(const Properties& p);

    // Present in the design, never switched on and without a handler.
    platform::forms::Timer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void Dibuja(int estado) override;
    void Dimensionar() override;
    void Timer2_Timer() override;

private:
    QString TraeCaption() const;
    void Image1_MouseMove();
    void Image1_MouseUp();
    void Image1_Click();
};
