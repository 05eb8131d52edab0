/*
 * Loads one user type by the id set in the object beforehand; both columns are read before either
 * member is assigned, and a missing row changes nothing.
 */
#include "admin/TipoUsuario.h"

#include "admin/AdminData.h"

bool TipoUsuario::Traer() {
    if (ID_TIPOUSR < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs =
            op.query(QStringLiteral("SELECT * FROM ADM_TIPO_USUARIO WHERE ID_TIPOUSR = ?"), {ID_TIPOUSR});
        if (rs.eof()) return false;
        const qint64 id = admin::entero(rs, QStringLiteral("ID_TIPOUSR"));
        TU_DESCRIPCION = admin::texto(rs, QStringLiteral("TU_DESCRIPCION"));
        ID_TIPOUSR = id;
        return true;
    });
}
