#pragma once
// The server's refusals in the user's words. PostgreSQL states a condition by its SQLSTATE and in its own
// text (English where its translations are not installed, and in a database engineer's terms): what a
// desk shows is a Spanish sentence made from the SQLSTATE, naming what the user was doing and what to do
// next; the server's own text goes to the process's log (the standard error, category "qnf22.servidor")
// for whoever mends the server. Every path of the session on a server that turns a server's error into
// the connection's error goes through here.
#include <QByteArray>
#include <QString>

struct pg_conn;
struct pg_result;

namespace platform::db {

// What the user was doing when the server refused.
enum class AccionServidor {
    Leer,     // a read
    Guardar,  // a write, or a transaction that wrote (its commit included)
    Abrir,    // a connection to the server, a database opened there
};

// What a refusal names beside its condition (each may be empty).
struct DetalleServidor {
    QString tabla;    // the table the condition is about, as the program spells it
    QString columna;  // the column, for a value missing
    QString rol;      // the role the desk connects as, for a permission refused
};

// The refusal of a condition the user can meet (`sqlstate`: a transaction undone by a concurrent one or a
// deadlock, a lock not had, a full disk or other resource the server lacks, the statement's time limit, a
// duplicate key or another rule of the data, a permission, a server that only reads, its files failing):
// what happened, naming the action, and what to do. Empty for any other condition (the program's own
// statement at fault, or a trigger of the program's with its own message), which the caller says as it is.
QString textoErrorServidor(const QByteArray& sqlstate, AccionServidor accion, const DetalleServidor& detalle = {});

// SQLite's number for the server's condition, so that callers keep telling them apart as on a file.
int numeroErrorServidor(const QByteArray& sqlstate);

// Whether the condition is the connection's loss (class 08, the server shutting down or restarting).
bool esConexionPerdida(const QByteArray& sqlstate);

// The connection to the server at `direccion` lost: whether a transaction was under way (nothing of it
// was kept), the cause in plain words where libpq's text tells one, what to do.
QString textoConexionPerdida(const QString& direccion, const QString& causaLibpq, bool enTransaccion);
// No connection could be made to the server at `direccion`: the socket or address libpq tried, the cause
// in plain words where libpq's text tells one (what to do otherwise), and the cause as the system gave it.
QString textoSinConexion(const QString& direccion, const QString& causaLibpq);

// The failure of a statement a tool of the installation (a move, the list of holds) ran on its own
// connection `c` (`r` its result, null when none came): the connection lost said as such, a condition the
// user can meet in the user's words (the server's text to the log), else the server's first line as it is
// (the program's own statement at fault, which whoever mends the program needs).
QString textoFalloServidor(pg_conn* c, const pg_result* r, AccionServidor accion);

// Puts the server's own text of a condition in the process's log (nothing when the text is empty).
void registrarErrorServidor(const QByteArray& sqlstate, const QString& textoServidor);

}  // namespace platform::db
