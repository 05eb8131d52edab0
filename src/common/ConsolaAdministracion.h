#pragma once
// The family's administration console, started from the main window, the identification page, the
// parameter editor and the regime reminder.

// Starts the administration console (BIN\QNAdmCtr22EXT.exe) for the current user and taxpayer with the
// argument "<user>|<taxpayer>|1", after putting the section selector on its first entry; a missing
// console program gives a beep and a warning.
void AbrirConsolaAdministracion();
