/*
 * Loads, lists and moves between regions the rows of ADM_COMUNA. The single-row loads pass their
 * query and copyRow to cargarFila, and the yearly list runs the same copyRow on each row before
 * handing the values to Add, so the columns are mapped in one place. TraerpPorNombre depends on
 * the shared gAnioTributario, whereas the list methods take the year as an argument.
 */
#include "admin/Comuna.h"

#include "store/Global.h"

namespace admin::comunadetail {
void copyRow(const platform::db::Recordset& rs, Comuna& c) {
    c.ID_COMUNA = entero(rs, QStringLiteral("ID_COMUNA"));
    c.ID_REGION = entero(rs, QStringLiteral("ID_REGION"));
    c.COM_ANIO = int(entero(rs, QStringLiteral("COM_ANIO")));
    c.COM_ESTADO = int(entero(rs, QStringLiteral("COM_ESTADO")));
    c.COM_NOMBRE = texto(rs, QStringLiteral("COM_NOMBRE"));
}

bool load(Comuna& c, const QString& sql, const QVariantList& params) {
    return cargarFila(c, sql, params, copyRow);
}
}  // namespace admin::comunadetail

using namespace admin::comunadetail;

// The match is on code, year and state, not on ID_COMUNA, so one call can move several rows. As
// copyRow leaves Com_Codigo alone, the caller must set it even after a load.
bool Comuna::Modificar() {
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("UPDATE ADM_COMUNA SET ID_REGION = ? WHERE COM_CODIGO = ? AND COM_ANIO = ? "
                                  "AND COM_ESTADO = ?"),
                   {ID_REGION, Com_Codigo, COM_ANIO, COM_ESTADO});
        return true;
    });
}

bool Comuna::TraerpPorNombre() {
    return load(
        *this,
        QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_NOMBRE = ? AND COM_ANIO = ? ORDER BY ID_COMUNA"),
        {COM_NOMBRE, gAnioTributario});
}

bool Comuna::Traer() {
    if (ID_COMUNA <= 0) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_COMUNA WHERE ID_COMUNA = ?"), {ID_COMUNA});
}

void ListComuna::ComunasAnio(int anio, qint64 region) {
    if (anio < 1) return;
    admin::enOperacion([&](admin::Operacion& op) {
        QString sql = QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_ANIO = ? ");
        QVariantList params{anio};
        if (region > 0) {
            sql += QStringLiteral("AND ID_REGION = ? ");
            params << region;
        }
        // ID_COMUNA settles the order of communes that share a name.
        sql += QStringLiteral("ORDER BY COM_NOMBRE, ID_COMUNA");
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            Comuna row;
            copyRow(rs, row);
            // The id as text is the key, so filling the same list twice with one year stops at the
            // first repeated commune; the items added before it stay.
            if (!Add(row.ID_COMUNA, row.ID_REGION, row.COM_NOMBRE, row.COM_ANIO, row.COM_ESTADO,
                     QString::number(row.ID_COMUNA)))
                throw admin::Error(admin::kClaveDuplicada);
        }
    });
}

qint64 ListComuna::ComunaPorCodigo(const QString& codigo, int anio) {
    if (codigo.isEmpty()) return 0;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral(
                "SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_CODIGO = ? AND COM_ANIO = ? ORDER BY ID_COMUNA"),
            {codigo, anio});
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_COMUNA"));
    });
}

// The list owns the new item, whose Com_Codigo stays empty.
Comuna* ListComuna::Add(qint64 ID_COMUNA, qint64 ID_REGION, const QString& COM_NOMBRE, int COM_ANIO,
                        int COM_ESTADO, const QString& sKey) {
    auto item = std::make_unique<Comuna>();
    item->ID_COMUNA = ID_COMUNA;
    item->ID_REGION = ID_REGION;
    item->COM_NOMBRE = COM_NOMBRE;
    item->COM_ANIO = COM_ANIO;
    item->COM_ESTADO = COM_ESTADO;
    return mCol.Add(std::move(item), sKey);
}
