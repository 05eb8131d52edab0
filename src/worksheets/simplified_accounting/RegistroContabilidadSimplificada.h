#pragma once
// The simplified-accounting and partners' contributions worksheets: lines 5, 18 and 55.

namespace worksheets {

void registrarHojasContabilidadSimplificada();

}  // namespace worksheets
