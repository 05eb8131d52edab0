#include "worksheets/registry/Familias.h"

#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

void registrarFamiliasDeHojas() {
    registrarHojasRentasAtribuidas();
    registrarHojasSueldos();
}

}  // namespace worksheets
