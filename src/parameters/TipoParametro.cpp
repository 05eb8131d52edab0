/*
 * Reads and writes the parameter types through admin::enOperacion, one operation per call, with a
 * row's fields copied into a single object or into a keyed list of them.
 */
#include "parameters/TipoParametro.h"

bool TipoParametro::Traer() {
    if (ID_TPA < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"), {ID_TPA});
        // Leaves before any assignment, so a missing row keeps the object's earlier description.
        if (rs.eof()) return false;
        ID_TPA = int(admin::entero(rs, QStringLiteral("ID_TPA")));
        TPA_DESCRIPCION = admin::texto(rs, QStringLiteral("TPA_DESCRIPCION"));
        return true;
    });
}

bool TipoParametro::Actualizar(const QString& nombre, int id) {
    if (nombre.trimmed().isEmpty() || id < 1) return false;
    // Trimming serves only the blank test above: " uf " is stored as " UF ".
    const QString name = nombre.toUpper();
    return admin::enOperacion([&](admin::Operacion& op) {
        // COUNT yields a row even when nothing matches, so no eof check is needed before reading
        // Cont.
        auto rs = op.query(QStringLiteral("SELECT COUNT(*) AS Cont FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"),
                           {id});
        if (admin::entero(rs, QStringLiteral("Cont")) == 0)
            // The type is created under the id asked for: the rest of the system knows types by id.
            op.execute(
                QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (ID_TPA, TPA_DESCRIPCION) VALUES (?, ?)"),
                {id, name});
        else
            op.execute(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = ? WHERE ID_TPA = ?"),
                       {name, id});
        return true;
    });
}

// Expects an empty list: nothing is cleared first, so a second call meets its own ids as keys and
// throws the duplicate-key error.
void ListTipoParametro::TiposParam() {
    admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_TIPO_PARAMETRO ORDER BY TPA_DESCRIPCION"));
        for (; !rs.eof(); rs.moveNext()) {
            const int id = int(admin::entero(rs, QStringLiteral("ID_TPA")));
            if (!Add(id, admin::texto(rs, QStringLiteral("TPA_DESCRIPCION")), QString::number(id)))
                throw admin::Error(admin::kClaveDuplicada);
        }
    });
}

TipoParametro* ListTipoParametro::Add(int ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey) {
    auto item = std::make_unique<TipoParametro>();
    item->ID_TPA = ID_TPA;
    item->TPA_DESCRIPCION = TPA_DESCRIPCION;
    // The collection takes ownership; the caller gets a plain pointer, null when the key is
    // refused, which TiposParam relies on.
    return mCol.Add(std::move(item), sKey);
}
