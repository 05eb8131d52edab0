#pragma once
// Moving an installation between its two stores: every database of an installation kept as files below
// its root (the administration database with its users, taxpayers and parameters, the help, the blank
// return and every taxpayer's return databases) to a PostgreSQL server, one schema to a file, and back.
// Each database is copied whole (its tables with their columns and indexes, its rows, its triggers) in
// one transaction, the progress kept on the server so that a move cut short resumes where it stopped;
// then every table of every database is compared row by row between the two places, and only then the
// root's configuration names the new store. Nothing is deleted at the source. Before anything is copied
// the office's users are checked: logins two accounts share as the program compares them (admin/
// Credenciales.h) stop the move, naming them, and passwords an earlier build kept in clear become hashes
// at the source, so that only hashes travel. Every file and folder a move writes is its owner's only
// (0600, 0700), whatever the umask.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db {
class Connection;
}

namespace shell::mudanza {

enum class Destino { Servidor, Archivos };

// What a move holds at its end (counted on the new store).
struct Resumen {
    int bases = 0;          // databases in the installation
    int basesCopiadas = 0;  // copied by this run (the others by a run cut short before)
    // The office's users and taxpayers, as its console lists them: the reserved rows every
    // administration database ships (moved with the rest) are none of them.
    int usuarios = 0;
    int contribuyentes = 0;
    int revisionesParametros = 0;  // rows of the parameters' values (a type, a year, a month)
    int declaraciones = 0;         // taxpayers' return databases
    qint64 filas = 0;              // rows of every table of every database
    qint64 filasComparadas = 0;    // rows read the same on both stores
};

struct Opciones {
    QString raiz;      // the installation root
    QString conninfo;  // the server (Destino::Servidor); for Archivos the one the root's config names
    Destino destino = Destino::Servidor;
    // Told each database before it is copied (its path relative to the root); false stops the move
    // there as a failure would. Tests cut a move short with it.
    std::function<bool(const QString& ruta)> antesDeCopiar;
    // Told once everything is copied, compared and on the server's disk, just before the root is
    // switched to the new store. Tests look at the server then.
    std::function<void()> antesDeCambiar;
    // Told each line of progress the user should read (what moved, what was compared).
    std::function<void(const QString& linea)> informe;
};

// Moves the installation. False with the reason in *error (the root's config left as it was, and what
// a failed database's transaction wrote undone); a move already done is refused ("ya se trasladó ..."),
// and so is one whose users' logins collide ("no se trasladó: ... logins ...").
// A move there after a move back to files refuses, dropping nothing, while any schema it would make anew
// no longer holds what the move back found the same as its file (desks on the server wrote there since);
// a schema it makes anew is dropped inside the transaction that fills it, so that a copy that fails leaves
// what desks still on the server read as it was.
bool trasladar(const Opciones& opciones, Resumen* resumen, QString* error);

// What a move that ended well tells the user: what moved, counted per kind, and the comparison (two
// lines).
QString textoResumen(const Resumen& resumen, Destino destino);

// The database files of an installation kept as files: their paths relative to the root, with "/",
// the administration database first.
QStringList basesEnArchivos(const QString& raiz);

// The relative path of the file a schema of the installation's server stands for, from how the program
// names its databases (and the paths a move recorded); empty for a schema of no known database.
QString rutaDeEsquema(const QString& esquema, const QStringList& rutasConocidas = {});

// Copies every table of one database (its definition, rows, then its indexes and triggers, and where
// each autonumber stands) into an empty one, in one transaction of the target. *filas: rows copied.
bool copiarBase(platform::db::Connection& origen, platform::db::Connection& destino, qint64* filas,
                QString* error);
// Compares every table of two databases row by row (in an order of their own, whatever each store's
// collation): false with the first difference in *error. *filas: rows compared.
bool compararBases(platform::db::Connection& a, platform::db::Connection& b, qint64* filas, QString* error);

// What a database's tables hold, as one digest (every table's name, columns and rows): the same as the
// comparison takes of the database it reads second. *filasLeidas (when given) grows by the rows read.
bool huellaBase(platform::db::Connection& cn, QString* huella, QString* error, qint64* filasLeidas = nullptr);
// The same digest of each schema named of a server, read as a move reads them: over one connection,
// the catalogue of every schema in one question, each schema's tables in one round trip.
bool huellasServidor(const QString& conninfo, const QStringList& esquemas, QHash<QString, QString>* huellas,
                     QString* error, qint64* filasLeidas = nullptr);

}  // namespace shell::mudanza
