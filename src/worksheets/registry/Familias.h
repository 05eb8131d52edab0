#pragma once

namespace worksheets {

// Registers every worksheet family: each family's one function registers its windows under their
// form names and their grid declarations. The start-up calls it once; a new family adds its function
// here, and the declaration check walks whatever the families registered.
void registrarFamiliasDeHojas();

}  // namespace worksheets
