#pragma once

namespace worksheets {

// Registers the worksheets of the tax credits and the education expenses under their form names, so
// that the credit lines of the pages open them.
void registrarHojasCreditos();

}  // namespace worksheets
