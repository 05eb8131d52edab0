#pragma once
// What the program keeps from the administration database across passes (the year's parameters, the
// open taxpayer's additional-tax flag) is made again when the database changes. This mark tells when:
// one connection of its own stays open on the file only to look at SQLite's data_version, so a look
// costs one pragma and no read of the tables.
#include <QtGlobal>

namespace admin {

// A mark of what the administration database named by CadenaConexionAdmin() holds: it moves whenever
// a change to the file is committed (by this program's operations, which use connections of their
// own, or by another process), when the file is replaced by another one and when the configured
// root names another file. 0 when the file cannot be opened: nothing read from it may then be kept.
quint64 marcaAdministracion();
// Closes the watching connection (the run's start, a test's end).
void reiniciarMarcaAdministracion();

}  // namespace admin
