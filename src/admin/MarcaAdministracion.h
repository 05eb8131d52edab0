#pragma once
// What the program keeps from the administration database across passes (the year's parameters, the
// open taxpayer's additional-tax flag) is made again when the database changes. This mark tells when:
// one connection of its own stays open on the file only to look at SQLite's data_version, so a look
// costs one pragma and no read of the tables. On the installation's server the main thread's look goes
// through the connection the administration's operations share (see admin/MarcaCompartida.h).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace admin {

// A mark of what the administration database of the connection text cadena (CadenaConexionAdmin()
// when a value was read from it) holds: it moves whenever a change to the file is committed (by this
// program's operations, which use connections of their own, or by another process) and when another
// file is put in its place. 0 when the file cannot be opened: nothing read from it may then be kept;
// nullopt when there is no such file any more (a root removed: what was read from it is another
// installation's).
std::optional<quint64> marcaAdministracion(const QString& cadena);
// Closes the watching connection (the run's start, a test's end).
void reiniciarMarcaAdministracion();

}  // namespace admin
