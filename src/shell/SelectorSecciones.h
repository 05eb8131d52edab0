#pragma once
// The main window's section selector "Form 22 :": a drop-down list that the keyboard walks without
// leaving it. The keys that move through a closed list (arrows, Page Up/Down, Home, End, a letter)
// only move the entry shown in the selector; Enter, or closing the open list (Alt+Down, Alt+Up, F4),
// chooses it. A pick in the open list with the mouse, and an entry set by the program, choose at once.
// A choice raises Click, as every choice of a list does. Leaving the selector with an entry moved to
// but not chosen puts back the entry chosen last, without a Click: the selector always names the
// section on screen once the user is elsewhere. Esc in the open list closes it choosing nothing (the
// entry chosen last comes back); Esc in the closed selector puts that entry back and raises Volver.
#include <functional>

#include "platform/forms/Controls.h"

namespace shell {

class SelectorSecciones : public platform::forms::ComboBox {
public:
    explicit SelectorSecciones(QWidget* parent = nullptr);

    // Enter on the entry already chosen.
    std::function<void()> Confirmar;
    // Esc in the closed selector, once the entry chosen last is back.
    std::function<void()> Volver;
    // The entry chosen last (-1 for none).
    int elegida() const { return elegida_; }
    // Names no section, raising nothing: the section it named was closed. Leaving the selector or Esc
    // then puts back no entry, and any entry chosen afterwards, the closed one too, is shown.
    void ninguna();

    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Chooses the entry shown when it is not the one chosen last.
    void elegir();
    // Shows the entry chosen last again, quietly.
    void reponerElegida();
    int elegida_ = -1;
    bool cancelada_ = false;  // the open list is closing on Esc
};

}  // namespace shell
