#pragma once
// The worksheets' shared look: the current-line label with its icons and total, the line's help
// topics, the disabled, locked and unlocked looks of a box, the normal and projected looks of a
// monthly amount, the clearing of projected months and the grid's first row.
#include <QString>
#include <functional>

namespace platform::forms {
class ControlBase;
class FlexGrid;
class Label;
class TextBox;
}  // namespace platform::forms

// The F22 line and code of the box that opened the worksheet (-1 for none); the pages set them.
extern int gLineaActual;
extern int gCodigoActual;
// The help line of the line the user is on, as text without blanks ("7"), and the help key handed to
// the help-topics window: the line followed by "L" ("7L").
extern QString gLineaAyuda;
extern QString gClaveAyuda;

// The help-topics window: the shell installs the procedure that loads the window, has its help control
// load the topics of gClaveAyuda and shows it modally. Without one, asking for help does nothing.
void setVentanaAyudaLinea(std::function<void()> mostrar);

// "Estamos en la línea 7, Cód. 110" in the line label (auto-sized); sets gLineaAyuda and empties the
// calculator's target.
void MuestraLineaSimple(platform::forms::Label& lbl);
// The same, then places the form's pictures Picture1(0) (left of the label) and Picture1(1) (left of
// the total) and the total TotLin on the label's row. The controls of the form holding the label
// (its nearest enclosing form, also inside the main window) are found by name;
// std::runtime_error when one is missing.
void MuestraLineaActual(platform::forms::Label& lbl);
// The same placement with the controls given.
void MuestraLineaActual(platform::forms::Label& lbl, platform::forms::ControlBase& picture0,
                        platform::forms::ControlBase& picture1, platform::forms::ControlBase& totLin);

// Opens the help topics of the current line: gClaveAyuda = gLineaAyuda & "L", then the help window.
void AyudaLineaActual();

// Disabled: not enabled, light grey, black text.
void DeshabilitaCaja(platform::forms::ControlBase& txt);
// Locked: stays enabled and white, cannot be edited, cross pointer.
void BloqueaCaja(platform::forms::ControlBase& txt);
// Unlocked with the default pointer; the colours stay.
void DesbloqueaCaja(platform::forms::ControlBase& txt);

// The looks of a monthly amount: normal (not bold, "MS Sans Serif", black) and projected (bold,
// "Arial", green &H8000).
void FormatoMesNormal(platform::forms::ControlBase& txt);
void FormatoMesProyectado(platform::forms::ControlBase& txt);

// Clears one projected month: when both boxes are bold, each gets the normal look and an empty text.
// A month with one bold box is left alone.
void LimpiaMesProyectado(platform::forms::TextBox& hist, platform::forms::TextBox& act);
// Clears the projected months 0 .. nMeses - 1 of a monthly worksheet (any form or view offering the
// control arrays Hist and Act).
template <class Hoja>
void LimpiaMesesProyectados(Hoja& frm, int nMeses) {
    for (int i = 0; i < nMeses; ++i) LimpiaMesProyectado(frm.Hist(i), frm.Act(i));
}
// Kept so the monthly worksheets can call it when they clear a month; it does nothing.
void LimpiaParMensual(platform::forms::ControlBase& hist, platform::forms::ControlBase& act);

// The grid's first row below the header becomes the current cell, nothing else selected.
void PosicionaGrilla(platform::forms::FlexGrid& grid);

// Back to the run's start: no current line or code, no help key, no help window installed.
void reiniciarLineaActual();
