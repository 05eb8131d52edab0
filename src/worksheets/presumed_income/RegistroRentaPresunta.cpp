#include "worksheets/presumed_income/RegistroRentaPresunta.h"

namespace worksheets {

void registrarHojasRentaPresunta() {
}

}  // namespace worksheets
