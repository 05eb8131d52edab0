#pragma once
// Every wait of the desk for the installation's server ends in a few seconds: a network that freezes
// (the link up, nothing passing) makes no read block for the system's minutes. A wait silent for
// kSilencioMs asks the server whether it still takes a connection, on a connection of its own with a
// short connect_timeout; a server that answers is slow (a long statement), and the wait goes on; one
// that does not is cut, and the wait's connection is closed at once, its cause recorded for the
// server (causaCorte). Within the same user action (until the event loop that dispatched it waits
// again), any other wait on, or connection to, a server found cut fails at once with that cause: the
// action fails whole within its deadline and tells one cause, the one the system gave.
//
// This folder's own: the session's units and the taxpayer's hold wait through these instead of
// libpq's blocking calls.
#include <libpq-fe.h>

#include <QByteArray>
#include <QString>

namespace platform::db::servidor {

// How long an answer may keep silent before the desk asks whether the server is reachable at all.
inline constexpr int kSilencioMs = 5000;
// The connect_timeout of that question (libpq takes no less than 2 seconds).
inline constexpr const char* kSondaSegundos = "2";

// Waits until a result of `c` can be taken without blocking. False when the server stopped answering:
// the connection is then closed (CONNECTION_BAD) and causaCorte(c) says why.
bool esperarRespuesta(PGconn* c);
// PQgetResult, after esperarRespuesta.
PGresult* tomarResultado(PGconn* c);
// PQexec, PQexecParams, PQexecPrepared and PQprepare, each wait with the deadline above. Null never:
// a failure is a result of PGRES_FATAL_ERROR.
PGresult* execPlazo(PGconn* c, const char* sql);
PGresult* execParamsPlazo(PGconn* c, const char* sql, int n, const unsigned* tipos, const char* const* valores,
                          const int* largos, const int* formatos, int formato);
PGresult* execPreparadaPlazo(PGconn* c, const char* nombre, int n, const char* const* valores, const int* largos,
                             const int* formatos, int formato);
PGresult* prepararPlazo(PGconn* c, const char* nombre, const char* sql, int n, const unsigned* tipos);

// A new connection from a libpq connection text (conninfoLibpq's), with `aplicacion` as its
// application_name when given. Null when it fails, *causa then libpq's cause; at once, without trying,
// when the server was found cut during this action (*causa: that cut's).
PGconn* conectarPlazo(const QByteArray& conninfo, const char* aplicacion, QString* causa);

// The cause the server of `c` was found cut with during this action; empty when it was not.
QString causaCorte(PGconn* c);
// What failed on `c`, as the system said it: the cut's cause where the deadline closed it, else
// libpq's message.
QString causaDe(PGconn* c);

// The text said for a server's failure in this user action (empty: none yet), by key; kept until the
// action ends or olvidarDicha. Several steps of one action that fail on the server say one text.
QString dichaEnAccion(const QString& clave);
void decirEnAccion(const QString& clave, const QString& texto);
void olvidarDicha(const QString& clave);

// Ends the current user action for these rules, as the event loop does when it waits again (for a
// program without an event loop: a console's command, a test).
void terminarAccionServidor();

}  // namespace platform::db::servidor
