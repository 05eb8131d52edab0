#pragma once
// Which store the installation uses, from its configuration: the root's CONFIG/Config.ini
// [Servidor] Conexion names the PostgreSQL server that keeps its databases (a libpq connection
// string or a service name); no value, the databases are files below the root (one desk, as always).
#include <QString>

namespace store {

// What the start of the program and of its tools knows of the server it works on.
struct ServidorInstalacion {
    QString direccion;  // host (or socket folder) and port, as libpq reached it
    QString base;       // the database
    QString rol;        // the database role the desk works as
};

// Reads the configuration and sets the store (platform::db::usarServidor / usarArchivos). On a
// server, connects once: false with a message in *problema (naming the server, never a password,
// and libpq's cause) when the server cannot be reached or the configuration carries a password.
// A check begun ahead (anticiparAlmacen) is taken here; the connections begun with it are closed when
// the check fails.
bool configurarAlmacen(QString* problema);

// For the program's start, before its window is built: when the configuration names a server (without
// a password), the check configurarAlmacen makes and the connections of the `sesiones` sessions the start
// opens next are begun there, each on a thread of its own (platform::db::anticiparComprobacion), so that
// the server's new processes start while the program builds its window. Nothing on files.
void anticiparAlmacen(int sesiones);

// Empty while the configuration still names the store configurarAlmacen set (or it was never called);
// else what the desk is told: the installation was moved (to a server or back to its files) since, and
// this program, still on the old place, must be started again before it opens a taxpayer.
QString instalacionTrasladada();

// The server the installation works on, as reached at configurarAlmacen; empty fields on files.
const ServidorInstalacion& servidorInstalacion();

// The caption the "Acerca de" window shows: the server's address, database and role; empty on files.
QString textoServidorInstalacion();

// Back to the run's start: files, no server known.
void reiniciarAlmacenInstalacion();

}  // namespace store
