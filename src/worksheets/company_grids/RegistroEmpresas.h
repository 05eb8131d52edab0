#pragma once

namespace worksheets {

// Registers the per-company worksheets (withdrawals and dividends, excess withdrawals, art. 14 D N°8
// income, voluntary first-category tax) and their grid declarations, so that the pages open them.
void registrarHojasEmpresas();

}  // namespace worksheets
