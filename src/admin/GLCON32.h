#pragma once
// Between the users and taxpayers and the family's other products: whether a user may run a product
// (the per-user rights table PROPUSUA of PAR, with its index PROPU_01), and the taxpayers among which
// a transfer between products may choose.
#include <QString>

namespace platform::forms {
class ComboBox;
}

// Whether the user may run the product of this kind (0 and 10 the F29, 1 the certificates, 2 and 4
// the F22, 3 the FUT, 6 and 8 two further products). A user without a row in PROPUSUA may run every
// product; with a row, the kind's column must hold one blank (a kind without a column: never).
// The user name is looked up by its first 8 characters. A refusal beeps, shows the warning naming
// the user and returns false. A table that cannot be opened (after 50 attempts) beeps, warns, closes
// every work area and ends the program.
bool UsuarioHabilitado(const QString& usuario, int tipo);

// Fills the combo (emptied by the caller) with the taxpayers a transfer may choose: "12.345.678-9"
// in display form, a blank and the short name in exactly 30 characters, the ID_CONTRIB as item data.
// codigos holds two or three one-digit product codes at characters 1, 4 and 7 ("2 ,1 ,3 ,"); each
// code 1, 4 or 6 sets gIdProducto to 71, 2 to 74, 3 to 75, any other code keeps the id before it
// (a character that is not a digit counts as such a code). gIdProducto keeps the last id selected.
// With a logged-in user (gLoginUsuario not blank) the list is the open taxpayer alone; otherwise
// the active taxpayers of the first product id in the tax year that are assigned to users.
// An empty combo beeps and returns false.
bool LlenaComboContribProd(const QString& codigos, platform::forms::ComboBox& combo);
