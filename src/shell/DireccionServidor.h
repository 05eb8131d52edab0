#pragma once
// A desk pointed at its installation's new address (qnf22-setup-root --root R --server CONNINFO on a
// root that works on a server already): the server moved, or the installation was restored on another.
#include <QString>

namespace shell::direccion {

// Points the root `raiz` at the server `conninfo` names once it holds the same installation: its
// identity (qnf22.identidad) equal to the one the root records, or, when the root records none, to the
// one its present server gives; when neither can be known (an earlier root whose server is gone), the
// new server must hold the administration database and the return of every taxpayer the root has
// opened. Then R/CONFIG/Config.ini names it ([Servidor] Conexion, Identidad). *mensaje: what was done;
// false with the difference or the cause in *error, the root left as it was.
bool cambiarDireccion(const QString& raiz, const QString& conninfo, QString* mensaje, QString* error);

}  // namespace shell::direccion
