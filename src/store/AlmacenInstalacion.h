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
bool configurarAlmacen(QString* problema);

// The server the installation works on, as reached at configurarAlmacen; empty fields on files.
const ServidorInstalacion& servidorInstalacion();

// The caption the "Acerca de" window shows: the server's address, database and role; empty on files.
QString textoServidorInstalacion();

// Back to the run's start: files, no server known.
void reiniciarAlmacenInstalacion();

}  // namespace store
