/*
 * Reads and writes the rows of ADM_ACTIVIDAD for a single record and for a list. Each database
 * call runs inside admin::enOperacion, directly or through hasRow, fill or cargarFila, so an Error
 * thrown in it is shown and becomes false, 0 or an early end. Both loading paths turn a row into a
 * record with copyRow. The list searches only build SQL and parameters, and fill runs them and
 * appends through Add.
 */
#include "admin/Actividad.h"

namespace admin::actividaddetail {
// A missing column or a Null number throws from the readers, leaving the record partly filled, so
// callers pass a scratch record and keep it only on success. A Null text becomes "".
void copyRow(const platform::db::Recordset& rs, actividad& a) {
    a.ID_ACTIV = entero(rs, QStringLiteral("ID_ACTIV"));
    a.ACT_ANIO = int(entero(rs, QStringLiteral("ACT_ANIO")));
    a.ACT_ESTADO = int(entero(rs, QStringLiteral("ACT_ESTADO")));
    a.ACT_CODIGO = texto(rs, QStringLiteral("ACT_CODIGO"));
    a.ACT_DESCRIPCION = texto(rs, QStringLiteral("ACT_DESCRIPCION"));
}

// Whether a query yields a row; the failure path shows the message and answers false.
bool hasRow(const QString& sql, const QVariantList& params) {
    return enOperacion([&](Operacion& op) { return !op.query(sql, params).eof(); });
}

// The list queries read the code directly: a Null code stops them, as a Null number does.
void fill(ListActividad& list, const QString& sql, const QVariantList& params) {
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            // This must be tested on the field itself, since texto in copyRow would turn the Null
            // into "".
            if (rs.field(QStringLiteral("ACT_CODIGO")).isNull())
                throw Error(QStringLiteral("Uso no válido de Null"));
            actividad row;
            copyRow(rs, row);
            if (!list.Add(row.ID_ACTIV, row.ACT_CODIGO, row.ACT_ANIO, row.ACT_DESCRIPCION, row.ACT_ESTADO,
                          QString::number(row.ID_ACTIV)))
                throw Error(kClaveDuplicada);
        }
    });
}
}  // namespace admin::actividaddetail

using namespace admin::actividaddetail;

bool actividad::GuardarActividad() {
    if (ACT_CODIGO.isEmpty()) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(
            QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                           "VALUES (?, ?, ?, ?)"),
            {ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO});
        return true;
    });
}

bool actividad::Existe2019() {
    return hasRow(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"),
                  {ACT_CODIGO, ACT_ANIO});
}

bool actividad::Existe() {
    return hasRow(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), {ACT_ANIO});
}

bool actividad::Elimna() {
    // A failed check also answers false, so the delete is not attempted after it.
    if (!Existe()) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), {ACT_ANIO});
        return true;
    });
}

bool actividad::Traer() {
    if (ID_ACTIV <= 0) return false;
    return admin::cargarFila(*this, QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"),
                             {ID_ACTIV}, admin::actividaddetail::copyRow);
}

void ListActividad::ActividadesAnio(int anio) {
    if (anio < 1) return;
    fill(*this,
         QStringLiteral(
             "SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? ORDER BY ACT_ANIO, ACT_DESCRIPCION, ID_ACTIV"),
         {anio});
}

qint64 ListActividad::ActividadPorCodigo(const QString& codigo, int anio) {
    if (codigo.isEmpty()) return 0;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ? "
                           "ORDER BY ID_ACTIV"),
            {codigo, anio});
        // With several rows for the code and year, the order makes this the lowest id.
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_ACTIV"));
    });
}

void ListActividad::ActividadesBusq(int anio, const QString& descripcion, const QString& codigo) {
    if (anio < 1) return;
    QString sql = QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?");
    // Parameters must be appended in the order of their "?" marks: year 2023 and "trigo" give
    // 2023, "%TRIGO%".
    QVariantList params{anio};
    if (!descripcion.isEmpty()) {
        sql += QStringLiteral(" AND UCASE(ACT_DESCRIPCION) LIKE ?");
        params << QStringLiteral("%") + descripcion.toUpper() + QStringLiteral("%");
    } else {
        // codigo counts only on this branch; when both texts are empty, the search is for an empty
        // code.
        sql += QStringLiteral(" AND UCASE(ACT_CODIGO) = ?");
        params << codigo.toUpper();
    }
    sql += QStringLiteral(" ORDER BY ACT_ANIO, ACT_DESCRIPCION, ID_ACTIV");
    fill(*this, sql, params);
}

actividad* ListActividad::Add(qint64 ID_ACTIV, const QString& ACT_CODIGO, int ACT_ANIO,
                              const QString& ACT_DESCRIPCION, int ACT_ESTADO, const QString& sKey) {
    auto item = std::make_unique<actividad>();
    item->ID_ACTIV = ID_ACTIV;
    item->ACT_CODIGO = ACT_CODIGO;
    item->ACT_ANIO = ACT_ANIO;
    item->ACT_DESCRIPCION = ACT_DESCRIPCION;
    item->ACT_ESTADO = ACT_ESTADO;
    // The collection takes ownership; on a duplicate key the new item is destroyed and nullptr
    // comes back.
    return mCol.Add(std::move(item), sKey);
}
