#pragma once
// The procedures of the run state that need the shell: folder paths, the help folder and the console launch.
#include <QString>

// Sets the five folder paths from the program folder (BIN, PAR, NEW, CONFIG, RUTS, each program folder
// & "\..\<name>\"). Called once, by the splash window's load.
void CargaRutasSistema();
// The folder of the program's help file: key HelpPath of section Help of QUILLON.INI in the Windows
// folder, trimmed; the program folder when the key is missing or empty.
QString RutaArchivoAyuda();
// Starts the administration console (BIN\QNAdmCtr22EXT.exe) for the current user and taxpayer with the
// argument "<user>|<taxpayer>|1", after putting the section selector on its first entry; a missing
// console program gives a beep and a warning.
void AbrirConsolaAdministracion();
