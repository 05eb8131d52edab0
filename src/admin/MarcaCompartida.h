#pragma once
// The mark of the administration database read on the connection the operations of the main thread share
// on the installation's server (AdminData.cpp), so that following the database costs the desk no server
// process of its own.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace admin::datadetail {

// A mark that moves whenever a change to the administration database `cadena` is committed, by another
// desk or program (the connection's look at the server's marks and the schema's digest) or through the
// shared connection itself (its statements that wrote); 0 when the connection was lost. nullopt where
// the shared connection does not serve: not on a server, not on the main thread, another database, an
// operation using it now inside a transaction, or a connection that could not be opened (the caller then
// looks on a connection of its own and says why).
std::optional<quint64> marcaEnCompartida(const QString& cadena);

}  // namespace admin::datadetail
