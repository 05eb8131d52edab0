#pragma once
// The net-saving worksheets and the ceiling dialog of the pension contributions, by name.
namespace worksheets {

void registrarHojasAhorroNeto();

}  // namespace worksheets
