#pragma once
// The worksheets of provisional payments and withholdings, registered under their form names.
namespace worksheets {

void registrarHojasPagosProvisionales();

}  // namespace worksheets
