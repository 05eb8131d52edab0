#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"

namespace worksheets {

void registrarHojasPagosProvisionales() {
}

}  // namespace worksheets
