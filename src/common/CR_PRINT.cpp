#include "common/CR_PRINT.h"

#include "platform/forms/Form.h"

void CentraFormulario(platform::forms::Form& frm) {
    using platform::forms::Screen::Height;
    using platform::forms::Screen::Width;
    // Read in this order: screen width, form width, screen height, form height.
    const int anchoPantalla = Width();
    const int anchoForm = frm.Width();
    const int altoPantalla = Height();
    const int altoForm = frm.Height();
    const float left = (static_cast<float>(anchoPantalla) - static_cast<float>(anchoForm)) / 2.0f;
    const float top = (static_cast<float>(altoPantalla) - static_cast<float>(altoForm)) / 2.0f;
    // The forms layer places windows on whole twips (a fifteenth of a pixel); a half twip is dropped.
    frm.Move(static_cast<int>(left), static_cast<int>(top));
}
