#pragma once
// Where the installation's databases live: files below the root (the default) or schemas of one
// PostgreSQL database.
#include <QString>

namespace platform::db {

// The installation's store, set once at start from the root's "CONFIG/Config.ini" [Servidor] Conexion=...
// (or by tests). Empty conninfo: every database is a file (the default).
void usarServidor(const QString& root, const QString& conninfo);
void usarArchivos();
bool enServidor();
QString conninfoServidor();
// The schema a database path maps to on the installation's server, or an empty text when the
// installation is on files or the path is not a database below the root.
QString esquemaDe(const QString& path);
// The schema name of a path relative to the root, whatever the store.
QString nombreEsquema(const QString& rutaRelativa);

}  // namespace platform::db
