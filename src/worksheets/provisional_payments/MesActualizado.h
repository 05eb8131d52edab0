#pragma once
// The readjusted figure a month of historic payments or withholdings shows beside its box (the PPM
// detail and the withholding certificates): none while the box is empty, else the amount the box
// accepted, as its absolute value readjusted with the month's factor, in whole pesos.
#include "platform/forms/Controls.h"

namespace worksheets {

void mostrarMesActualizado(platform::forms::Label& actualizado, const platform::forms::TextBox& historico,
                           double monto, int mes);

}  // namespace worksheets
