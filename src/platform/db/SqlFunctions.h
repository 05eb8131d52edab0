#pragma once
// The collation and SQL functions every connection registers, so that statements compare and match
// text the way the program's data always did: without regard to case for every letter, not only ASCII.
struct sqlite3;

namespace platform::db {

// The function every handle registers that hands a row's amounts in one field: NUMEROS_FILA(a, b, ...)
// is a blob of one double (in the machine's order) for each argument, as the program reads each value:
// a stored number as its double, Null as 0, a text or a blob as its value reads as a number
// (QVariant::toDouble, 0 for no number). A reader of many amounts a row takes them with one look at
// the row (QueryRow::packedNumbers) instead of one at each field.
inline constexpr const char* kNumerosFila = "NUMEROS_FILA";

// Registers on one open handle: the NOCASE collation (Unicode case folding, replacing SQLite's ASCII
// one, in the Spanish order: accents sort with their base letter, Ñ between N and O), like() with two
// and three arguments folding the same way ("%" any run, "_" one character; a Jet "[...]" list is an
// error), upper()/UCASE() and lower()/LCase() over all of Unicode, and the aggregate FIRST(). Returns
// SQLite's result code.
int registerSqlFunctions(sqlite3* handle);

}  // namespace platform::db
