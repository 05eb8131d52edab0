#pragma once
// What the pass computed from the worksheet tables, kept in the taxpayer's file beside them: a pass
// right after the file was opened (the program's start, another taxpayer and back) takes from there the
// sums and totals of the tables nobody wrote since, instead of reading their every row again. Each
// answer is kept with the stamp each table it read had (the file's own triggers give a table a new stamp
// at every row written, by any program), the file's schema version and the build of the program that
// computed it: it is taken only while all of them stand, so it is what reading the tables again would
// give. The schema is the file's schema version, which every table, index or trigger made, changed or
// dropped moves (by any program: one made again from its own text reads as before in sqlite_master, and
// rows may have been written while its triggers were away), with a digest of the tables read (their
// columns, indexes and triggers, the stamps table and the record of written rows). Kept and taken only
// inside a transaction (the pass's), where nobody else can write meanwhile.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace engine::en_archivo {

// Whether answers can be taken from or kept in the file now: the caches on, a transaction open on the
// taxpayer's file, and a build that can be told from others.
bool disponible();
// The key of an answer: its kind ('C' a statement's, 'G' a step's result), what names it (a statement's
// text, a step's name) and the values it was computed with.
QByteArray clave(char tipo, const QString& nombre, const QVariantList& valores);
// The bytes kept under the key, when the file holds them for exactly these tables (by key,
// platform::db::tableKey) with each one's stamp and schema now, and the build now; nothing otherwise.
// With tablas empty, the tables kept with the answer are taken and given back there.
std::optional<QByteArray> cargar(const QByteArray& clave, std::vector<int>& tablas);
// Keeps the bytes under the key with the stamps the tables have now; false (nothing kept) when one of
// them has no stamp or the file cannot take it (read-only, without the table).
bool guardar(const QByteArray& clave, const std::vector<int>& tablas, const QByteArray& datos);
// An answer to keep: its key, the tables it read (by key) and its bytes.
struct PorGuardar {
    QByteArray clave;
    std::vector<int> tablas;
    QByteArray datos;
};
// Keeps them all as guardar keeps each, many to a statement (on a server each statement waits for its
// answer); whether each one was kept, in their order.
std::vector<bool> guardarVarias(const std::vector<PorGuardar>& respuestas);

// An answer as the file keeps it, read back whole, for a check of what is kept against the rows it was
// computed from (a program other than the pass reads it: its build is not compared).
struct Guardada {
    char tipo = 0;          // 'C' a statement's answer (datos: its record set's bytes), 'G' a step's result
    QString nombre;         // the statement's text, or the step's name
    QVariantList valores;   // the values it was computed with
    int esquema = -1;       // the schema version it was kept under
    std::vector<std::pair<QString, qint64>> sellos;  // each table it read, with the stamp it had then
    QByteArray datos;
};
// Nothing when the row is none the pass wrote (another layout, damaged).
std::optional<Guardada> leerGuardada(const QByteArray& fila);

// What is to be kept at the end of the pass: each function keeps what it holds that the file does not
// hold yet, or all it holds when told the file's store was emptied (deNuevo). It is called at every end
// of a pass for as long as the program runs: its owners are the program's own lasting stores.
void alTerminarPasada(std::function<void(bool deNuevo)> guardarLoSuyo);
// Runs them, inside the pass's transaction just before it is committed.
void terminarPasada();

// How much a statement's answer must have cost SQLite (its steps, platform::db::Connection::lastQuerySteps)
// to be worth keeping in the file: a cheap answer is read again at the cost of looking it up (but one that
// came over a round trip to a server, Connection::lastQueryRoundTrip, which is always kept). Tests lower it.
long long pasosMinimos();
// The most cells (rows by columns) a statement's answer kept in the file holds.
inline constexpr qint64 kMaxCeldas = 4096;
void fijarPasosMinimos(long long pasos);

}  // namespace engine::en_archivo
