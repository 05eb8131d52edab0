#pragma once
// The procedures of the run state that need the shell: folder paths and the help folder;
// the console launch is common/ConsolaAdministracion.h.
#include <QString>

#include "common/ConsolaAdministracion.h"

// Sets the five folder paths from the program folder (BIN, PAR, NEW, CONFIG, RUTS, each program folder
// & "\..\<name>\"). Called once, by the splash window's load.
void CargaRutasSistema();
// The folder of the program's help file: key HelpPath of section Help of QUILLON.INI in the Windows
// folder, trimmed; the program folder when the key is missing or empty.
QString RutaArchivoAyuda();
