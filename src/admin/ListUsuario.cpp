/*
 * Reads user accounts into the list. Each public query method fixes its joins and conditions and
 * passes the statement to llenar, which converts the columns of each row and calls Add with the
 * account id as key. Conversion is strict for the creation date and the state, where an unreadable
 * value stops the fill, and lenient for the date of last change.
 */
#include "admin/ListUsuario.h"

#include "store/ActParam.h"
#include "platform/basic/Basic.h"

namespace admin::listusuariodetail {

// Starts with a space because the statements it is appended to end without one. The id at the end
// settles the order of users with equal names.
const QString kOrdenU = QStringLiteral(" ORDER BY U.USR_NOMBRE, U.USR_PATERNO, U.USR_MATERNO, U.ID_USUARIO");

// The creation date and the state pass through the Null rule first: a Null becomes "", which is
// neither a date nor a number.
QDateTime fechaCreacion(const platform::db::Recordset& rs) {
    // The date is required: text that CDate cannot read throws, and so the rest of the list is not
    // loaded either.
    const QString t = texto(rs, QStringLiteral("USR_FECHA_CREACION"));
    const QDateTime d = platform::basic::CDate(t);
    if (!d.isValid()) throw Error(QStringLiteral("No coinciden los tipos"));
    return d;
}

int estado(const platform::db::Recordset& rs) {
    const QVariant v = ValorSinNulo(rs.field(QStringLiteral("USR_ESTADO")), 1);
    bool ok = false;
    // Goes through double so that a state stored as text with decimals is accepted too; the
    // fraction is then dropped, so "1.0" gives 1.
    const double d = v.toDouble(&ok);
    if (!ok) throw Error(QStringLiteral("No coinciden los tipos"));
    return int(d);
}

// Has three outcomes, which readers of the field must tell apart: an empty QVariant for Null, a
// QDateTime when the text is a date, and otherwise the stored value unchanged.
QVariant fechaUltModif(const platform::db::Recordset& rs) {
    const QVariant v = rs.field(QStringLiteral("USR_FECHA_ULT_MODIF"));
    if (v.isNull()) return QVariant();
    const QDateTime d = platform::basic::CDate(v.toString());
    return d.isValid() ? QVariant(d) : v;
}

// Each row is converted in full before Add stores anything, so a row with a bad date or state
// leaves no half-filled record.
void llenar(ListUsuario& list, const QString& sql, const QVariantList& params) {
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = entero(rs, QStringLiteral("ID_USUARIO"));
            const qint64 tipo = entero(rs, QStringLiteral("ID_TIPOUSR"));
            const qint64 adm = entero(rs, QStringLiteral("ADM_ID_USUARIO"));
            // Reads from the row the recordset stands on at the time of the call, so it must be
            // used before moveNext.
            auto t = [&](const char* f) { return texto(rs, QString::fromLatin1(f)); };
            const QString rut = t("USR_RUT"), nombre = t("USR_NOMBRE"), paterno = t("USR_PATERNO"),
                          materno = t("USR_MATERNO"), login = t("USR_LOGIN"), correo = t("USR_CORREO");
            const QDateTime creacion = fechaCreacion(rs);
            const int est = estado(rs);
            // A password and an answer are never read back (Usuario.h).
            if (!list.Add(id, tipo, adm, rut, nombre, paterno, materno, login, QString(), correo, creacion, est,
                          t("USR_PREGUNTA"), QString(), fechaUltModif(rs), QString::number(id)))
                throw Error(kClaveDuplicada);
        }
    });
}

}  // namespace admin::listusuariodetail

void ListUsuario::Usuarios() {
    admin::listusuariodetail::llenar(
        *this,
        QStringLiteral("SELECT * FROM ADM_USUARIO AS U WHERE U.ID_USUARIO <> ?") +
            admin::listusuariodetail::kOrdenU,
        {admin::kUsuarioReservado});
}

// The join gives one row per link between user and product. An account linked twice to the same
// product would come back twice and stop the fill at its second row.
void ListUsuario::UsuarioProd(qint64 idProducto) {
    if (idProducto < 1) return;
    admin::listusuariodetail::llenar(
        *this,
        QStringLiteral("SELECT U.* FROM ADM_USUARIO AS U INNER JOIN ADM_PROD_POR_USUARIO AS P "
                       "ON U.ID_USUARIO = P.ID_USUARIO WHERE P.ID_PROD = ? AND U.ID_USUARIO <> ?") +
            admin::listusuariodetail::kOrdenU,
        {idProducto, admin::kUsuarioReservado});
}

// Both links are required: a user who has the product but not the taxpayer, or the reverse, is
// left out. The three values are bound in the order product, taxpayer, reserved account.
void ListUsuario::UsuarioProdContrib(qint64 idProducto, qint64 idContribuyente) {
    if (idProducto < 1 || idContribuyente < 1) return;
    admin::listusuariodetail::llenar(
        *this,
        QStringLiteral(
            "SELECT U.* FROM (ADM_USUARIO AS U INNER JOIN ADM_PROD_POR_USUARIO AS P "
            "ON U.ID_USUARIO = P.ID_USUARIO) INNER JOIN ADM_USUARIO_NCONTRIB AS C "
            "ON U.ID_USUARIO = C.ID_USUARIO WHERE P.ID_PROD = ? AND C.ID_CONTRIB = ? AND U.ID_USUARIO <> ?") +
            admin::listusuariodetail::kOrdenU,
        {idProducto, idContribuyente, admin::kUsuarioReservado});
}

// Only stores what it is given: it neither checks the values nor touches the database, so it also
// serves records that have no row yet.
Usuario* ListUsuario::Add(qint64 Id_Usuario, qint64 ID_TIPOUSR, qint64 ADM_ID_USUARIO, const QString& USR_RUT,
                          const QString& USR_NOMBRE, const QString& USR_PATERNO, const QString& USR_MATERNO,
                          const QString& USR_LOGIN, const QString& USR_CLAVE, const QString& USR_CORREO,
                          const QDateTime& USR_FECHA_CREACION, int USR_ESTADO, const QString& USR_PREGUNTA,
                          const QString& USR_RESPUESTA, const QVariant& USR_FECHA_ULT_MODIF,
                          const QString& sKey) {
    // Checking first avoids building a record that would be refused. An empty key skips the check,
    // so records without a key can be added repeatedly.
    if (!sKey.isEmpty() && mCol.contains(sKey)) return nullptr;
    auto u = std::make_unique<Usuario>();
    u->Id_Usuario = Id_Usuario;
    u->ID_TIPOUSR = ID_TIPOUSR;
    u->ADM_ID_USUARIO = ADM_ID_USUARIO;
    u->USR_RUT = USR_RUT;
    u->USR_NOMBRE = USR_NOMBRE;
    u->USR_PATERNO = USR_PATERNO;
    u->USR_MATERNO = USR_MATERNO;
    u->USR_LOGIN = USR_LOGIN;
    u->USR_CLAVE = USR_CLAVE;
    u->USR_CORREO = USR_CORREO;
    u->USR_FECHA_CREACION = USR_FECHA_CREACION;
    u->USR_ESTADO = USR_ESTADO;
    u->USR_PREGUNTA = USR_PREGUNTA;
    u->USR_RESPUESTA = USR_RESPUESTA;
    u->USR_FECHA_ULT_MODIF = USR_FECHA_ULT_MODIF;
    return mCol.Add(std::move(u), sKey);
}
