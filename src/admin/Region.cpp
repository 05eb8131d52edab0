/*
 * Reads and writes the regions in two tables, ADM_REGION for tax years before 2019 and
 * ADM_REGION2019 from then on, as a single Region or as a keyed list. Single rows go through load,
 * which hands copyRow to cargarFila; the list uses copyRow and then Add, so the columns are mapped
 * in one place. REG_ORDEN is written and searched by but not read back into an object, so a caller
 * that needs it must set it.
 */
#include "admin/Region.h"

#include "store/Global.h"

namespace admin::regiondetail {
void copyRow(const platform::db::Recordset& rs, Region& r) {
    r.ID_REGION = entero(rs, QStringLiteral("ID_REGION"));
    r.REG_NOMBRE = texto(rs, QStringLiteral("REG_NOMBRE"));
    r.REG_ESTADO = int(entero(rs, QStringLiteral("REG_ESTADO")));
}

bool load(Region& r, const QString& sql, const QVariantList& params) {
    return cargarFila(r, sql, params, copyRow);
}
}  // namespace admin::regiondetail

using namespace admin::regiondetail;

void Region::InsertaRegion2019(int anio) {
    admin::enOperacion([&](admin::Operacion& op) {
        auto count = op.query(QStringLiteral("SELECT COUNT(*) AS contar FROM ADM_REGION2019"));
        // A table with even one row is left as it is, so a repeated call does not copy the regions
        // twice.
        if (!count.eof() && admin::entero(count, QStringLiteral("contar")) != 0) return;
        // ID_REGION is not copied: the new table numbers its own rows, so an id from one table
        // must not be looked up in the other.
        auto rs = op.query(
            QStringLiteral("SELECT REG_NOMBRE, REG_ESTADO, REG_ORDEN FROM ADM_REGION ORDER BY ID_REGION"));
        for (; !rs.eof(); rs.moveNext()) {
            // The row's values as read, a Null name as empty text.
            op.execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                      "VALUES (?, ?, ?, ?)"),
                       {admin::texto(rs, QStringLiteral("REG_NOMBRE")),
                        rs.field(QStringLiteral("REG_ESTADO")), rs.field(QStringLiteral("REG_ORDEN")), anio});
        }
    });
}

// Goes by the REG_ORDEN held in the object, not by ID_REGION. After a Traer alone that is still
// the value it had before, 0 in a new Region.
void Region::EliminarRegion() {
    admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_REGION WHERE REG_ORDEN = ?"), {REG_ORDEN});
    });
}

bool Region::Insertar(int anio) {
    if (REG_NOMBRE.isEmpty()) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                  "VALUES (?, ?, ?, ?)"),
                   {REG_NOMBRE, REG_ESTADO, REG_ORDEN, anio});
        ID_REGION = op.lastInsertId();
        return true;
    });
}

bool Region::TraerPorDes() {
    if (REG_NOMBRE.isEmpty()) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_REGION2019 WHERE REG_NOMBRE = ? ORDER BY ID_REGION"),
                {REG_NOMBRE});
}

bool Region::Traer() {
    if (ID_REGION < 1) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_REGION WHERE ID_REGION = ?"), {ID_REGION});
}

bool Region::Traer2019() {
    if (ID_REGION < 1) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_REGION2019 WHERE ID_REGION = ?"), {ID_REGION});
}

void ListRegion::Regiones() {
    admin::enOperacion([&](admin::Operacion& op) {
        // Same boundary as RegionPorCodigo: 2018 reads ADM_REGION, 2019 reads ADM_REGION2019.
        auto rs = op.query(gAnioTributario > 2018
                               ? QStringLiteral("SELECT * FROM ADM_REGION2019 ORDER BY REG_ORDEN, ID_REGION")
                               : QStringLiteral("SELECT * FROM ADM_REGION ORDER BY REG_ORDEN, ID_REGION"));
        for (; !rs.eof(); rs.moveNext()) {
            Region row;
            copyRow(rs, row);
            // The key is the id as text. The list is not emptied first, so filling it twice
            // repeats a key, Add gives nullptr and the load ends in an error.
            if (!Add(row.ID_REGION, row.REG_NOMBRE, row.REG_ESTADO, QString::number(row.ID_REGION)))
                throw admin::Error(admin::kClaveDuplicada);
        }
    });
}

// The year only picks the table. When an order number is repeated, the lowest id is the answer.
qint64 ListRegion::RegionPorCodigo(int orden, int anio) {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            anio < 2019
                ? QStringLiteral("SELECT ID_REGION FROM ADM_REGION WHERE REG_ORDEN = ? ORDER BY ID_REGION")
                : QStringLiteral(
                      "SELECT ID_REGION FROM ADM_REGION2019 WHERE REG_ORDEN = ? ORDER BY ID_REGION"),
            {orden});
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_REGION"));
    });
}

Region* ListRegion::Add(qint64 ID_REGION, const QString& REG_NOMBRE, int REG_ESTADO, const QString& sKey) {
    auto item = std::make_unique<Region>();
    item->ID_REGION = ID_REGION;
    item->REG_NOMBRE = REG_NOMBRE;
    item->REG_ESTADO = REG_ESTADO;
    return mCol.Add(std::move(item), sKey);
}
