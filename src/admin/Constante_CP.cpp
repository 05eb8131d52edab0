/*
 * Stores, loads and lists named constants whose values are kept as text beside a type word.
 * Loading copies the text untouched, and ComoTipo converts it only when asked, so a value that
 * does not convert cannot spoil a load. Writes go through admin::enOperacion, while the list
 * queries open their own Operacion and turn an admin::Error into false. The lists are keyed by
 * constant name, which makes the order of the query's rows decide which of several rows with one
 * name is kept.
 */
#include "admin/Constante_CP.h"

#include <cmath>

#include "platform/basic/Basic.h"

namespace admin::constantecpdetail {
void copyRow(const platform::db::Recordset& rs, Constante_CP& c) {
    c.ID_CONST_CP = entero(rs, QStringLiteral("ID_CONST_CP"));
    c.ID_CONTRIB = entero(rs, QStringLiteral("ID_CONTRIB"));
    c.ID_PROD = entero(rs, QStringLiteral("ID_PROD"));
    c.CONST_CP_NOMBRE = texto(rs, QStringLiteral("CONST_CP_NOMBRE"));
    c.Const_CP_Valor = texto(rs, QStringLiteral("CONST_CP_VALOR"));
    c.Const_CP_Tipo = texto(rs, QStringLiteral("CONST_CP_TIPO"));
}

bool load(Constante_CP& c, const QString& sql, const QVariantList& params) {
    return cargarFila(c, sql, params, copyRow);
}

// Shared by Actualizar and Guardar; both must bind taxpayer, product, name, value and type word in
// this order.
const QString kInsertConstanteCP = QStringLiteral(
    "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
    "CONST_CP_TIPO) "
    "VALUES (?, ?, ?, ?, ?)");
}  // namespace admin::constantecpdetail

using namespace admin::constantecpdetail;

bool Constante_CP::Traer() {
    if (ID_CONST_CP <= 0) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONST_CP = ?"),
                {ID_CONST_CP});
}

bool Constante_CP::TraerESTADO(qint64 idContrib, qint64 idProd) {
    return load(
        *this,
        QStringLiteral("SELECT * FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                       "AND CONST_CP_NOMBRE = 'ESTADO' ORDER BY ID_CONST_CP"),
        {idContrib, idProd});
}

// *ok starts true and only the fail lambda clears it, so a conversion error is told apart from an
// empty result by *ok or by the QVariant being invalid.
QVariant Constante_CP::ComoTipo(bool* ok) const {
    if (ok) *ok = true;
    auto fail = [ok]() {
        if (ok) *ok = false;
        return QVariant();
    };
    // The number is rounded half to even before it becomes an integer: a value read as 2.5 gives
    // 2, and 3.5 gives 4.
    if (Const_CP_Tipo == QLatin1String("INTEGER")) {
        const auto n = platform::basic::readRegionalNumber(Const_CP_Valor);
        if (!n) return fail();
        // Ids are kept in INTEGER constants (REPRESENTANTE), and ids run past 16 bits.
        const double r = platform::basic::Round(*n);
        // The upper bound is strict because 9223372036854775808 is 2 to the 63rd, one more than
        // the largest qlonglong, while the lower bound is itself representable. Writing the test
        // negated also rejects a NaN, for which both comparisons are false. Without it the cast
        // below would be undefined for such values.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return fail();
        return qlonglong(r);
    }
    if (Const_CP_Tipo == QLatin1String("STRING")) return Const_CP_Valor;
    if (Const_CP_Tipo == QLatin1String("DOUBLE")) {
        const auto n = platform::basic::readRegionalNumber(Const_CP_Valor);
        if (!n) return fail();
        return *n;
    }
    if (Const_CP_Tipo == QLatin1String("DATE")) {
        const QDateTime d = platform::basic::CDate(Const_CP_Valor);
        if (!d.isValid()) return fail();
        return d;
    }
    // An unknown type word is not a conversion error: the QVariant holds an empty text and *ok
    // stays true.
    return QString();
}

bool Constante_CP::Actualizar(qint64 idContrib, qint64 idProd, const QString& nombre, const QString& valor,
                              const QString& tipo) {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs =
            op.query(QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                    "AND ID_PROD = ? AND CONST_CP_NOMBRE = ? ORDER BY ID_CONST_CP"),
                     {idContrib, idProd, nombre});
        // The type word counts only for a new row. Storing a value with "STRING" over a row typed
        // "DOUBLE" leaves "DOUBLE", and ComoTipo goes on reading the value as a number.
        if (rs.eof())
            op.execute(kInsertConstanteCP, {idContrib, idProd, nombre, valor, tipo});
        else
            op.execute(QStringLiteral(
                           "UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? WHERE ID_CONST_CP = ?"),
                       {valor, admin::entero(rs, QStringLiteral("ID_CONST_CP"))});
        return true;
    });
}

bool Constante_CP::Guardar() {
    const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
        if (ID_CONST_CP != 0) {
            op.execute(
                QStringLiteral(
                    "UPDATE ADM_CONSTANTE_CONTRIB_PROD SET ID_CONTRIB = ?, ID_PROD = ?, "
                    "CONST_CP_NOMBRE = ?, CONST_CP_VALOR = ?, CONST_CP_TIPO = ? WHERE ID_CONST_CP = ?"),
                {ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE.toUpper(), Const_CP_Valor, Const_CP_Tipo.toUpper(),
                 ID_CONST_CP});
        } else {
            op.execute(kInsertConstanteCP,
                       {ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, Const_CP_Valor, Const_CP_Tipo});
            // Set on the object inside the operation, so the reload below finds the row just
            // inserted.
            ID_CONST_CP = op.lastInsertId();
        }
        return true;
    });
    if (!hecho) return false;
    // The reload brings the capitals written by an update back into the properties. Its result
    // does not change the answer, which tells only whether the write succeeded.
    if (ID_CONST_CP > 0) Traer();
    return true;
}

// Product 0 is a valid argument here and lists just the constants common to the taxpayer's
// products.
bool ListConstante_CP::Constantes_Contrib_Prod(qint64 idContrib, qint64 idProd) {
    if (idContrib < 1 || idProd < 0) return false;
    try {
        admin::Operacion op;
        // The product's own row of a name comes before the product-0 row of the same name, so that the
        // product's value is the one listed; a later row of a name already listed is passed over.
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                          "AND (ID_PROD = ? OR ID_PROD = 0) "
                                          "ORDER BY CONST_CP_NOMBRE, ID_PROD DESC, ID_CONST_CP"),
                           {idContrib, idProd});
        for (; !rs.eof(); rs.moveNext()) {
            Constante_CP row;
            copyRow(rs, row);
            // With product 5, the rows IMPADIC of product 5 and IMPADIC of product 0 arrive in
            // that order, so the first is added and the second skipped. A name the list held
            // before the call is kept too.
            if (mCol.contains(row.CONST_CP_NOMBRE)) continue;
            Add(row.ID_CONST_CP, row.ID_CONTRIB, row.ID_PROD, row.CONST_CP_NOMBRE, row.Const_CP_Valor,
                row.Const_CP_Tipo, row.CONST_CP_NOMBRE);
        }
        return true;
    } catch (const admin::Error&) {
        return false;
    }
}

// Answers from the query alone and leaves mCol as it was; false stands both for no such constant
// and for a failed query.
bool ListConstante_CP::Constantes_Contri_Tipo(qint64 idContrib, const QString& nombre) {
    try {
        admin::Operacion op;
        auto rs =
            op.query(QStringLiteral("SELECT CONST_CP_NOMBRE, ID_CONTRIB FROM ADM_CONSTANTE_CONTRIB_PROD "
                                    "WHERE CONST_CP_NOMBRE = ? AND ID_CONTRIB = ?"),
                     {nombre, idContrib});
        return !rs.eof();
    } catch (const admin::Error&) {
        return false;
    }
}

// The product is matched exactly, without falling back to product 0.
bool ListConstante_CP::Constantes_Contrib_Prod2(qint64 idContrib, qint64 idProd, int anio) {
    if (idContrib < 1 || idProd < 0) return false;
    try {
        admin::Operacion op;
        auto rs = op.query(
            QStringLiteral("SELECT * FROM \"ADM_CTRL_CIERRE_AÑO\" WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                           "AND ANIO = ? ORDER BY CONST_CP_NOMBRE"),
            {idContrib, idProd, anio});
        for (; !rs.eof(); rs.moveNext()) {
            const QString nombre = admin::texto(rs, QStringLiteral("CONST_CP_NOMBRE"));
            // ComoTipo does not know the type word "0" and would give an empty text, so readers of
            // these rows must take Const_CP_Valor itself.
            if (!Add(0, admin::entero(rs, QStringLiteral("ID_CONTRIB")),
                     admin::entero(rs, QStringLiteral("ID_PROD")), nombre,
                     admin::texto(rs, QStringLiteral("CONST_CP_VALOR")), QStringLiteral("0"), nombre))
                return false;  // a name twice: the collection's duplicate key ends the query
        }
        return true;
    } catch (const admin::Error&) {
        return false;
    }
}

// The list owns the item; the pointer returned is only for reading or changing it while it stays
// there.
Constante_CP* ListConstante_CP::Add(qint64 ID_CONST_CP, qint64 ID_CONTRIB, qint64 ID_PROD,
                                    const QString& CONST_CP_NOMBRE, const QString& Const_CP_Valor,
                                    const QString& Const_CP_Tipo, const QString& sKey) {
    auto item = std::make_unique<Constante_CP>();
    item->ID_CONST_CP = ID_CONST_CP;
    item->ID_CONTRIB = ID_CONTRIB;
    item->ID_PROD = ID_PROD;
    item->CONST_CP_NOMBRE = CONST_CP_NOMBRE;
    item->Const_CP_Valor = Const_CP_Valor;
    item->Const_CP_Tipo = Const_CP_Tipo;
    return mCol.Add(std::move(item), sKey);
}
