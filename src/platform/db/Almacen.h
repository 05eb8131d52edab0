#pragma once
// Where the installation's databases live: files below the installation root (the default, one desk),
// or schemas of one PostgreSQL database (an office: several desks on one installation). Set once at
// start from the root's CONFIG/Config.ini ([Servidor] Conexion=...), or by tests; the run's reset puts
// the files back. Every database the program opens by path asks esquemaDe() whether that path is a
// schema on the server; the statements above do not know which.
#include <QString>

namespace platform::db {

// The installation at `root` keeps its databases on the server `conninfo` names (a libpq connection
// string or "service=NAME"). An empty conninfo means files, as usarArchivos().
void usarServidor(const QString& root, const QString& conninfo);
void usarArchivos();
bool enServidor();
QString conninfoServidor();
// The installation root the server's schemas are named from (native, clean); empty on files.
QString raizServidor();

// The schema a database path maps to on the installation's server, or an empty text when the
// installation is on files or the path is not one of the installation's databases below the root.
// The path may be any form the program builds (backslashes, "..", any letter case, relative to the
// working folder). A database of another program that shares the root (the certificates' CerA,
// a transfer's source, the accounting export, the importer's tables) stays a file.
QString esquemaDe(const QString& path);
// The schema name of a path relative to the root, whatever the store: lower-case, every character
// other than [a-z0-9] turned to "_", prefixed "q_"; a name longer than PostgreSQL's 63 bytes keeps its
// first 50 characters, "_" and the first 12 hex digits of the SHA-1 of the whole name.
QString nombreEsquema(const QString& rutaRelativa);

// Whether a name (any letter case) is a word the server reserves, so that a table or column of that
// name must be quoted in a statement the server reads ("DESC" of the help table).
bool palabraReservadaServidor(const QString& nombre);

// What of a connection string may be shown (the "Acerca de" window, the messages): its host (or socket
// folder), port, database, user and service, never a password. Keys as given, in their order.
QString conninfoVisible(const QString& conninfo);
// A connection string as libpq takes it: a bare name (no "=", not a URI) is a service of libpq's
// service file ("service=NAME"); anything else is kept as given (trimmed).
QString conninfoNormal(const QString& conninfo);
// Begins `cuantas` connections to the server `conninfo` names (counting those begun before and not
// taken yet), each on a thread of its own, for the next sessions the program opens there: a new
// session's connection is a new server process (its start, its authentication), which so overlaps the
// program's other work and the other connections instead of waiting in line. A session opened later
// takes one (waiting for it when it is still on its way); one that failed, or that the server ended
// meanwhile, is left and the session connects as before. For the program's start, which knows how
// many sessions it opens.
void anticiparSesiones(const QString& conninfo, int cuantas);
// Closes the connections begun ahead and not taken (one still on its way is closed when it arrives), and
// leaves a check begun ahead and not taken (anticiparComprobacion).
void olvidarSesionesAnticipadas();
// True when the connection string carries a password (a password= key, or a URI with user:password@).
bool conninfoConClave(const QString& conninfo);

}  // namespace platform::db
