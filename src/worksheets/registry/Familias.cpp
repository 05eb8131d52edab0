#include "worksheets/registry/Familias.h"

#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

namespace worksheets {

void registrarFamiliasDeHojas() { registrarHojasRentasAtribuidas(); }

}  // namespace worksheets
