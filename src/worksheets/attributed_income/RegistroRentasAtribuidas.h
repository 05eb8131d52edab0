#pragma once

namespace worksheets {

// Registers the worksheets of attributed income, first-category tax and its restitutions under their
// form names, so that the pages and the sole-tax worksheet open them.
void registrarHojasRentasAtribuidas();

}  // namespace worksheets
