/*
 * Loads, saves and deletes single products and fills lists of them. The list queries go through
 * fill, which copies each row with the same copyRow that Traer uses and may replace the stored
 * description with the label etiquetaProducto gives for a year and code. Lists by user or taxpayer
 * pass a year for those labels; the general lists pass 0 and show the descriptions as stored.
 */
#include "admin/Producto.h"

#include "store/Global.h"

namespace admin::productodetail {
void copyRow(const platform::db::Recordset& rs, Producto& p) {
    p.ID_PROD = entero(rs, QStringLiteral("ID_PROD"));
    p.PROD_CODIGO = int(entero(rs, QStringLiteral("PROD_CODIGO")));
    p.PROD_DESCRIPCION = texto(rs, QStringLiteral("PROD_DESCRIPCION"));
    p.PROD_ESTADO = int(entero(rs, QStringLiteral("PROD_ESTADO")));
    p.PROD_ANIO = int(entero(rs, QStringLiteral("PROD_ANIO")));
}

// Appends the rows of a query; with labelYear > 0 the description is the code's label where it has one.
void fill(ListProducto& list, const QString& sql, const QVariantList& params, int labelYear) {
    // Rows are added to whatever the list already holds, and a product id that is already a key
    // throws and ends the fill.
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            // A Null code matches no label.
            const bool codeNull = rs.field(QStringLiteral("PROD_CODIGO")).isNull();
            Producto row;
            copyRow(rs, row);
            // With labelYear 0 no label applies, since each rule needs at least 2018. With code 5,
            // year 2020 gives "Régimen A y B", 2021 gives "Régimen A y D", and 2017 keeps the
            // stored text.
            const QString label = codeNull ? QString() : etiquetaProducto(labelYear, row.PROD_CODIGO);
            // The label goes into the item alone; the table keeps its own description.
            if (!list.Add(row.ID_PROD, row.PROD_CODIGO, label.isEmpty() ? row.PROD_DESCRIPCION : label,
                          row.PROD_ESTADO, row.PROD_ANIO, QString::number(row.ID_PROD)))
                throw Error(kClaveDuplicada);
        }
    });
}
}  // namespace admin::productodetail

using namespace admin::productodetail;

// An empty result means that there is no special label, and the caller then uses its own
// description.
QString etiquetaProducto(int anio, int codigo) {
    if (anio >= 2018 && codigo == 2) return QStringLiteral("QN-VOZ");
    if (anio >= 2018 && anio <= 2020 && codigo == 5) return QStringLiteral("Régimen A y B");
    if (anio >= 2021 && codigo == 5) return QStringLiteral("Régimen A y D");
    if (anio >= 2018 && codigo == 1) return QStringLiteral("QN Ventrisa / Formulario 22");
    return QString();
}

bool Producto::Traer() {
    if (ID_PROD <= 0) return false;
    return admin::cargarFila(*this, QStringLiteral("SELECT * FROM ADM_PRODUCTO WHERE ID_PROD = ?"), {ID_PROD},
                             admin::productodetail::copyRow);
}

bool Producto::Guardar() {
    // An ID_PROD of 0 marks a product not stored yet and leads to an insert; any other value
    // updates that row.
    const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
        if (ID_PROD != 0) {
            op.execute(QStringLiteral(
                           "UPDATE ADM_PRODUCTO SET PROD_CODIGO = ?, PROD_DESCRIPCION = ?, PROD_ESTADO = ?, "
                           "PROD_ANIO = ? WHERE ID_PROD = ?"),
                       {PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO, ID_PROD});
        } else {
            op.execute(QStringLiteral(
                           "INSERT INTO ADM_PRODUCTO (PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
                           "VALUES (?, ?, ?, ?)"),
                       {PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO});
            // Must be read in the same operation as the insert, since the last id belongs to the
            // connection that inserted. From here on the object stands for the new row, and a
            // second Guardar updates it.
            ID_PROD = op.lastInsertId();
        }
        return true;
    });
    if (!hecho) return false;
    // Reads the row back so that the fields show what the table holds. The result is ignored: the
    // write is done, so a failed reading does not turn success into false.
    if (ID_PROD > 0) Traer();
    return true;
}

// True says that the statement ran, not that a product with this id existed.
bool Producto::Eliminar(qint64 idProd) {
    if (idProd < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_PRODUCTO WHERE ID_PROD = ?"), {idProd});
        return true;
    });
}

void ListProducto::Productos() {
    fill(*this, QStringLiteral("SELECT * FROM ADM_PRODUCTO ORDER BY PROD_ANIO, PROD_DESCRIPCION, ID_PROD"),
         {}, 0);
}

void ListProducto::ProductosAnio(int anio) {
    if (anio < 1) return;
    fill(*this,
         QStringLiteral(
             "SELECT * FROM ADM_PRODUCTO WHERE PROD_ANIO = ? ORDER BY PROD_ANIO, PROD_DESCRIPCION, ID_PROD"),
         {anio}, 0);
}

// There is no ORDER BY, so callers cannot count on any order of the products.
void ListProducto::ProductosUsr(qint64 idUsuario) {
    if (idUsuario < 1) return;
    QString sql = QStringLiteral(
        "SELECT P.* FROM ADM_PRODUCTO AS P INNER JOIN ADM_PROD_POR_USUARIO AS U "
        "ON P.ID_PROD = U.ID_PROD WHERE U.ID_USUARIO = ? AND P.PROD_ANIO = ?");
    // From tax year 2018 code 3 is left out. The comparison is not true for Null either, so
    // products without a code disappear as well.
    if (gAnioTributario > 2017) sql += QStringLiteral(" AND P.PROD_CODIGO <> 3");
    fill(*this, sql, {idUsuario, gAnioTributario}, gAnioTributario);
}

void ListProducto::ProductosContrib(qint64 idContrib, int anio) {
    if (idContrib < 1) return;
    QString sql = QStringLiteral(
        "SELECT P.* FROM ADM_PRODUCTO AS P INNER JOIN ADM_PROD_POR_NCONTRIB AS C "
        "ON P.ID_PROD = C.ID_PROD WHERE C.ID_CONTRIB = ? ");
    QVariantList params{idContrib};
    // The year asked for filters the links and chooses the labels, while the exclusion of code 3
    // follows gAnioTributario. A year below 1 takes the links of all years and keeps the stored
    // descriptions.
    if (anio > 0) {
        sql += QStringLiteral("AND C.PPNC_ANIO = ?");
        params << anio;
    }
    if (gAnioTributario > 2017) sql += QStringLiteral(" AND P.PROD_CODIGO <> 3");
    fill(*this, sql, params, anio);
}

qint64 ListProducto::ProductoPorCodigo(int codigo, int anio) {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral(
                "SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = ? AND PROD_ANIO = ? ORDER BY ID_PROD"),
            {codigo, anio});
        // If several products share code and year, the lowest id wins; 0 means that none matches.
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_PROD"));
    });
}

// Returns a null pointer when sKey is already taken, which is how fill notices a repeated product.
Producto* ListProducto::Add(qint64 ID_PROD, int PROD_CODIGO, const QString& PROD_DESCRIPCION, int PROD_ESTADO,
                            int PROD_ANIO, const QString& sKey) {
    auto item = std::make_unique<Producto>();
    item->ID_PROD = ID_PROD;
    item->PROD_CODIGO = PROD_CODIGO;
    item->PROD_DESCRIPCION = PROD_DESCRIPCION;
    item->PROD_ESTADO = PROD_ESTADO;
    item->PROD_ANIO = PROD_ANIO;
    return mCol.Add(std::move(item), sKey);
}
