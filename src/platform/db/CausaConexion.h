#pragma once
// What a failed connection to the installation's server means, in the user's words. libpq states the
// cause in its own language (English where its translations are not installed) and in a network
// administrator's terms; the desk's message leads with one plain sentence and keeps libpq's text after
// it, for whoever mends the server.
#include <QString>

namespace platform::db {

// One sentence (capitalised, ending in a full stop) for the usual causes libpq reports when a
// connection cannot be made or was lost: the server not running or not reachable at that address, a
// host name not found, no answer in time, a password refused or missing, a database or role that does
// not exist, a connection the server's rules do not admit, the server stopping or full. Empty for a
// cause it does not know (libpq's own text then stands alone).
QString causaConexion(const QString& mensajeLibpq);

}  // namespace platform::db
