#pragma once

namespace worksheets {

// Registers the worksheets of attributed income, first-category tax and its restitutions under their
// form names, so that the pages and the sole-tax worksheet open them, and their grid declarations, so
// that the declaration check walks them. The start-up calls it once; calling it again replaces the
// factories and adds nothing twice.
void registrarHojasRentasAtribuidas();

}  // namespace worksheets
