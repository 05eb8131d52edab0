#pragma once

namespace worksheets {

// Registers the worksheets of the sole and additional taxes under their form names, so that the tax
// pages and the base of the article 21 sole tax open them.
void registrarHojasOtrosImpuestos();

}  // namespace worksheets
