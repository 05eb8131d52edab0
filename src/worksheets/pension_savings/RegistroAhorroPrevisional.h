#pragma once
// The voluntary pension savings worksheets, registered under their form names.
namespace worksheets {

void registrarHojasAhorroPrevisional();

}  // namespace worksheets
