#pragma once
// The collation and SQL functions every connection registers, so that statements compare and match
// text the way the program's data always did: without regard to case for every letter, not only ASCII.
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3;

namespace platform::db {

// The function every handle registers that hands a row's amounts in one field: NUMEROS_FILA(a, b, ...)
// is a blob of one double (in the machine's order) for each argument, as the program reads each value:
// a stored number as its double, Null as 0, a text or a blob as its value reads as a number
// (QVariant::toDouble, 0 for no number). A reader of many amounts a row takes them with one look at
// the row (QueryRow::packedNumbers) instead of one at each field.
inline constexpr const char* kNumerosFila = "NUMEROS_FILA";

// The aggregate every handle registers that gives a grid's totals of the rows it reads, as the grid's load
// writes each amount into its cell: TOTALES_CARGA(d, a1, ..., an), where a row with any of its first d
// amounts below 0 shows all n as absolute values. Null is 0. Its value is a blob of n + 1 doubles (the
// rows, then each amount's total) while every amount is a stored number whole within fifteen digits and
// each total's absolute values add up within 9e15, so that every total is exact whatever the rows'
// order; Null otherwise (a text, a blob, a fraction: such totals are read from the rows).
inline constexpr const char* kTotalesCarga = "TOTALES_CARGA";

// A TOTALES_CARGA value over `montos` amounts: the rows and the totals; nothing when it is Null or not
// of that shape.
struct TotalesCarga {
    qint64 filas = 0;
    std::vector<double> sumas;
};
std::optional<TotalesCarga> leerTotalesCarga(const QVariant& valor, int montos);

// Registers on one open handle: the NOCASE collation (Unicode case folding, replacing SQLite's ASCII
// one, in the Spanish order: accents sort with their base letter, Ñ between N and O), like() with two
// and three arguments folding the same way ("%" any run, "_" one character; a Jet "[...]" list is an
// error), upper()/UCASE() and lower()/LCase() over all of Unicode, the aggregates FIRST() and
// TOTALES_CARGA, and NUMEROS_FILA. Returns SQLite's result code.
int registerSqlFunctions(sqlite3* handle);

}  // namespace platform::db
