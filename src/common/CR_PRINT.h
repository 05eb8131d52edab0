#pragma once
// Form centring of the printing module (CR_PRINT), called by the load handlers of many forms.
namespace platform::forms {
class Form;
}

// Moves the form to the centre of the screen in one move, its size unchanged. The position is
// computed in single precision and not rounded to whole twips before the move; a form larger than the
// screen gets a negative left or top and overlaps both edges equally.
void CentraFormulario(platform::forms::Form& frm);
