#pragma once
// The wide image button that replaces the command button on the forms: a picture filling the
// button, a caption drawn over it and a one-shot timer that ends the hover look. Hosts handle Click,
// set Caption and Enabled and move or hide it like any control.
//
// Looks by type (TipoBtn): 0 orange (confirming: "Aceptar", "Grabar"), 1 light grey with a dark grey
// caption (cancelling), 2 dark grey (secondary actions), 3 dark grey and wide. Each has a normal, a
// hover and a pressed picture; the pressed one also serves as the disabled look. The caption keeps
// its size in every look, pressed and disabled ones included (a button's work runs in its pressed look).
#include <QString>
#include <QWidget>

#include "common/BtnZKBase.h"

class BtnZK : public BtnZKBase {
    Q_OBJECT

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

    // MouseMove (BtnZKBase) is raised when the pointer first moves over the caption; Click is the
    // ControlBase event; MouseDown is never raised.

    void setCaption(const QString& caption);
    // Reading the type also lays the button out again.
    int TipoBtn();
    void setTipoBtn(int tipo);
    // Reads the stored properties in their order (caption, enabled, type), then lays the button out.
    void ReadProperties(const Properties& p);

protected:
    void Dibuja(int estado) override;
    void Dimensionar() override;
    void Timer2_Timer() override;
    // A form places the button after building it, often narrower or lower than its picture: the
    // picture is drawn within the place, so the button shows whole instead of cut at its edges; a
    // larger place keeps the picture's size, the button's box no larger than its picture.
    void resizeEvent(QResizeEvent* e) override;

private:
    // The caption's lines beyond the first: each takes a line's height more of picture and caption.
    int lineasDeMas() const;
};
