#pragma once
// The identity of an installation kept on a server: a random text made once on the server (in the
// installation's own schema, qnf22.identidad) and recorded in each desk's root ([Servidor] Identidad of
// CONFIG/Config.ini). A copy of the installation's database (a backup restored on another server) carries
// it, so that a desk pointed at a new address can tell the same installation from another one.
#include <QString>

namespace platform::db {

// The identity of the installation on the server `conninfo` names. With `crear`, one is made when the
// server holds the installation's schema without one. *identidad empty when the server holds none (and
// *hayInstalacion, when given, says whether it holds the installation's schema at all). False with
// libpq's cause in *error when the server could not be asked.
bool identidadServidor(const QString& conninfo, bool crear, QString* identidad, QString* error,
                       bool* hayInstalacion = nullptr);

// The identity a root records ([Servidor] Identidad of R/CONFIG/Config.ini); empty when none.
QString identidadRaiz(const QString& raiz);
// Records it; false when the file could not be written.
bool anotarIdentidadRaiz(const QString& raiz, const QString& identidad);

}  // namespace platform::db
