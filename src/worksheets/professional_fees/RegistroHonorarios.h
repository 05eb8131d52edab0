#pragma once
// The professional-fees worksheets, registered under their form names.

namespace worksheets {
void registrarHojasHonorarios();
}
