#pragma once

namespace worksheets {

// Registers the worksheets of capital income under their form names, so that the boxes of lines 9,
// 10 and 16 open them.
void registrarHojasCapitales();

}  // namespace worksheets
