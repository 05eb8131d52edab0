#pragma once
// What the wage worksheets share: an amount stored as a detail, and the registration of the family.
#include <QString>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets {

// Stores an amount as a detail value of type 1, rounded to whole units.
bool guardarDetalleMonto(const char* nombre, double grupo, double valor);

// Registers the wage worksheets: the certificates, their summary, the wages line and its credits.
void registrarHojasSueldos();

}  // namespace worksheets
