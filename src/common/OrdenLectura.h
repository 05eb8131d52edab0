#pragma once
// Tab in reading order. A typist going down the screen presses Tab after each amount and types the next
// one without looking: Tab must land on the box shown next, down a column, then the next column to the
// right, whatever order the boxes were made or numbered in. The boxes a user can type into change as a
// window locks and unlocks them (by an answer, by regime) and as its tabs change, so the order is taken
// again from the boxes on screen each time the focus moves, just before Tab moves it.
#include <QObject>

namespace platform::forms {
class Form;
}

// Puts the form's typed boxes (shown, enabled text boxes that take typing and stop Tab) in reading order
// in its Tab chain where the form's own order goes back up or left (a table read row by row goes down
// the screen and is kept): columns are boxes standing over one another (their widths overlapping, close one
// under the other); columns side by side are taken left to right, each top to bottom, and a block of
// columns below another after it. The other controls (buttons, grids, checks, locked boxes, boxes of other
// tabs) keep their places in the form's tab order; the typed boxes take, in reading order, the places
// typed boxes held.
void ordenarCajasPorLectura(platform::forms::Form& f);

// Keeps a form's Tab chain in reading order (ordenarCajasPorLectura) while it lives: each time one of
// its controls takes the focus and before a Tab or Shift+Tab moves it. A child of the form.
class OrdenDeLectura final : public QObject {
public:
    explicit OrdenDeLectura(platform::forms::Form& f);
    // Watches the controls the form holds now (and again each time the form shows).
    void vigilar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    platform::forms::Form& forma_;
};
