#pragma once
// The parameter DBF tables of the PAR folder (user rights PROPUSUA with its index PROPU_01, users
// USUARIOS), opened by name with the mode the caller gives.
#include <QString>

// Up to 50 immediate attempts of AbrirTablaPar under the busy pointer; returns the first work area
// above 0, or the result of the last attempt (0 or -1). The pointer is always restored.
int AbrirTablaParReintentando(const QString& nombre, int modo);
// One attempt: the work area (above 0: deleted records hidden, first record current), -1 when the
// engine raised an error, 0 when it refused without one. A missing table file is reported and ends
// the program (store::terminarPrograma); -1 is returned to the caller then.
int AbrirTablaPar(const QString& nombre, int modo);
// Opens an index of the PAR folder on the current table: its handle; -1 when the file is missing
// (reported). An index that exists but cannot be opened is reported and ends the program (-1 then).
int AbrirIndicePar(const QString& nombre);
