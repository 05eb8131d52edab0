#pragma once
// The layout of the taxpayer's F22 database and its upgrade: every worksheet table, the added
// columns, the detail groups of the codes, the seeding of the detail values. The upgrade runs at
// every opening of a taxpayer and brings a blank copy of the template or a database of an older
// build to the current layout; run on a current database it changes nothing.
#include <QString>
#include <QStringList>

// Reopens gConexionF22 and upgrades the database. False, after a critical message, when the F22
// database cannot be opened: the taxpayer must not be opened then. A statement that fails inside
// the upgrade is skipped and the upgrade goes on.
bool ActualizarEstructuraF22();
// True when the database has a table stored exactly under this name (case included). A closed
// connection is opened again first while a taxpayer is open.
bool ExisteTabla(const QString& nombre);
// True when the table has a column stored exactly under this name (case included); false, after a
// message, when the schema cannot be read.
bool EXISTECAMPO(const QString& tabla, const QString& campo);
// Adds the column (type "DOUBLE", "INTEGER", "Text(5)" ...) when the table lacks it (names compared
// without regard to case). False when the statement failed or the names are not plain identifiers.
bool AgregarColumnaSiFalta(const QString& tabla, const QString& columna, const QString& tipo);

namespace store {
// A condition every row meets, written into the indexes that give a worksheet's rows in their order:
// a statement reads through such an index only when it says so with this condition, so the
// statements that do not (the pass, the other readers) keep reading the rows as they always did.
// A grid's load of many rows reads its rows' identities through one, in order, without a sort.
inline constexpr const char* kFilasEnOrden = "typeof(rowid) <> '-'";
// Whether the table has such an index whose every column a statement compares with one value (iguales):
// the rows it finds through it then come as a walk of the table finds them (equal keys in the order they
// were written), so a statement that takes the first of them may name the condition and find it at once.
bool indiceEnOrden(const QString& tabla, const QStringList& iguales);
// A second condition every row meets, written into the indexes that hold, after a worksheet's key and
// its order, the amounts a grid's first load sums over every row of the key: a load that names it reads
// the rows' identities and those amounts from the index alone, without looking each row up in the table.
// No other statement names it, so none reads through such an index: rows of equal order come from it in
// the order of their amounts, not as written.
inline constexpr const char* kFilasConMontos = "typeof(rowid) <> '+'";
// Whether the table has such an index whose first columns are exactly the columns a statement compares
// with one value (iguales, in any order), then `orden`, holding every field of `campos`.
bool indiceConMontos(const QString& tabla, const QStringList& iguales, const QString& orden,
                     const QStringList& campos);
// The table of the F22 database holding the stamps of the worksheet tables, which their triggers move
// at every write (platform::db::Connection::setTableStamps): bookkeeping of the file, no part of the
// return; what copies or compares a return's tables leaves it out.
inline constexpr const char* kTablaSellosF22 = "SellosTablas";
// The columns of worksheet tables the pass found to hold amounts only, each with the stamp its table had
// then joined with the file's schema version (Tabla, Columna, Sello): while both stay, no row changed and
// the column need not be read again to be checked, not even at the next opening.
inline constexpr const char* kTablaRevisadasF22 = "TablasRevisadas";
// The sums and totals the pass computed from worksheet tables, each kept with the stamps of the tables it
// read (engine::en_archivo): bookkeeping too, taken by a later pass only while those stamps stand.
inline constexpr const char* kTablaRespuestasF22 = "RespuestasGuardadas";
// The record of the rows written to the worksheet tables the pass walks row by row (Orden, numbered by
// SQLite and never reused; Tabla; Fila, the row's rowid; Marca, a random number of the entry's own),
// kept by the tables' own triggers at every insert, update and delete, whoever writes: the pass reads
// again only the rows recorded since its last walk. Bookkeeping too; the pass cuts it to its last
// entries, and the opening makes it anew when its sequence cannot number more entries.
inline constexpr const char* kTablaFilasEscritasF22 = "FilasEscritas";
// The tables whose writes are recorded there.
QStringList tablasConFilasEscritas();
// Of them, those the pass adds up by sums asked of SQLite (the capital-income worksheets), which it
// follows through a copy of the table kept in the connection's temporary schema.
QStringList tablasConEspejo();
// The statement that makes the record, and those of the three triggers that keep it for one table, as
// the file holds them when they are sound.
QString sqlFilasEscritas();
QStringList disparadoresFilasEscritas(const QString& tabla);
// The three triggers that give a worksheet table a new stamp at every write, as the file holds them
// when they are sound.
QStringList disparadoresSellos(const QString& tabla);
// How many times a taxpayer's F22 database was opened by ActualizarEstructuraF22 in this run: what is
// said once per opening of a taxpayer remembers the opening it was said in.
int aperturasF22();
// Back to the run's start: no opening counted.
void reiniciarAperturasF22();
// The statements of the blank F22 database: only the code table Tablacodigo (valor third, tipo
// fourth, indice seventh; no IDDetalle).
QStringList blankF22Statements();
// Creates the blank F22 database file (it must not exist) from sqlPath when given, else from the
// statements above.
bool createBlankF22Database(const QString& mdbPath, QString* error, const QString& sqlPath = QString());
}  // namespace store
