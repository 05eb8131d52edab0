#pragma once
// The importer's side of the taxpayer opening: whether the family's import tool has left files ready
// for this program in the taxpayer's folder, and the prompt that offers to import them.
#include <QString>

// The folder that holds the program's folder, then "RUTS\" and the given folder name (the importer's
// taxpayer folder).
QString RutaCarpetaRut(const QString& carpeta);

// True when the import database of the destination (IMPORT21.MDB for 7, the F22; IMPORT01.MDB for
// any other) exists in the taxpayer's importer folder and its DESCFILE table lists at least one file
// ready to import (nState 4) for the destination, and for the year when it is not 0. A missing
// database gives false; one that cannot be read is reported in a critical message box and gives false.
bool ExistenDatosImportar(const QString& carpetaRut, int destino, int anio);

// The prompt "Importador" (frmImportacion), shown modally when ExistenDatosImportar answered true.
// The import itself is not available in this program yet: the prompt is declined, nothing is
// imported, and the files stay ready for the next opening. False: nothing was imported.
bool MostrarImportacion();
