#pragma once
// The real-estate worksheets: their form names registered for the pages that open them.

namespace worksheets {

void registrarHojasBienesRaices();

}  // namespace worksheets
