#pragma once
// The collation and SQL functions every connection registers, so that statements compare and match
// text the way the program's data always did: without regard to case for every letter, not only ASCII.
struct sqlite3;

namespace platform::db {

// Registers on one open handle: the NOCASE collation (Unicode case folding, replacing SQLite's ASCII
// one, in the Spanish order: accents sort with their base letter, Ñ between N and O), like() with two
// and three arguments folding the same way ("%" any run, "_" one character; a Jet "[...]" list is an
// error), upper()/UCASE() and lower()/LCase() over all of Unicode, and the aggregate FIRST(). Returns
// SQLite's result code.
int registerSqlFunctions(sqlite3* handle);

}  // namespace platform::db
