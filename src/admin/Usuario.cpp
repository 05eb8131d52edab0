/*
 * Keeps the user accounts of ADM_USUARIO: loading, saving and removing them, their links to
 * products and taxpayers, and the sessions their logins open. Statements run inside enOperacion,
 * with their text left in strSql. A login finds its account row, reads it into a Cuenta, writes a
 * session row and only then fills the Usuario. Traer keeps a snapshot of the row in leido_, from
 * which Guardar tells what changed, so an object should be loaded before it is edited and saved.
 * The account kUsuarioReservado is refused by the logins, the link methods and Eliminar.
 */
#include "admin/Usuario.h"

#include "admin/AdminData.h"
#include "admin/GuardarCambios.h"
#include "admin/Credenciales.h"
#include "admin/RolesUsuarios.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/RolesServidor.h"
#include "store/ActParam.h"

namespace admin::usuariodetail {

// Declared ahead because its body stands after Usuario::Eliminar, which calls it once the
// account's rows are gone.
bool eliminarRol(qint64 idUsuario);

// Trim of the runtime: blanks only, at both ends.
QString trimBlanks(const QString& s) {
    // The two indexes close in from both ends, and the b < e test stops them on a text of blanks
    // only, which gives an empty text. For "  ab " b ends at 2 and e at 4, so mid(2, 2) is "ab".
    // Tabs and line breaks stay, unlike with QString::trimmed.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// A date column read directly: Null cannot become a date.
QDateTime fecha(const platform::db::Recordset& rs, const QString& field) {
    const QVariant v = rs.field(field);
    // Asked before the Null test, so that a missing column is reported by its name and not as a
    // Null value.
    if (rs.fieldError()) throw Error(QStringLiteral("Elemento no encontrado en la colección: ") + field);
    if (v.isNull()) throw Error(QStringLiteral("Uso no válido de Null"));
    if (v.canConvert<QDateTime>() && v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QDateTime d = platform::basic::CDate(v.toString());
    if (!d.isValid()) throw Error(QStringLiteral("No coinciden los tipos"));
    return d;
}

// A date-or-Null column: Null stays Null, a text becomes its date when it reads as one.
QVariant fechaVariante(const platform::db::Recordset& rs, const QString& field) {
    const QVariant v = rs.field(field);
    if (rs.fieldError()) throw Error(QStringLiteral("Elemento no encontrado en la colección: ") + field);
    if (v.isNull()) return QVariant();
    const QDateTime d = platform::basic::CDate(v.toString());
    // A text that is no date is handed back unchanged, so the row still loads; valorFecha binds
    // such a value as Null when the account is saved.
    return d.isValid() ? QVariant(d) : v;
}

// A text column copied without the Null rule: Null cannot become a text.
QString textoDirecto(const platform::db::Recordset& rs, const QString& field) {
    const QVariant v = rs.field(field);
    if (rs.fieldError()) throw Error(QStringLiteral("Elemento no encontrado en la colección: ") + field);
    if (v.isNull()) throw Error(QStringLiteral("Uso no válido de Null"));
    return v.toString();
}

// How a date goes into a statement: its stored ISO text; a Null date as Null.
QVariant valorFecha(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QVariant();
    // A record may hold a QDateTime or a text that CDate has to read first. What does not come out
    // as a valid date is bound as Null and raises no error.
    const QDateTime d =
        v.typeId() == QMetaType::QDateTime ? v.toDateTime() : platform::basic::CDate(v.toString());
    return d.isValid() ? QVariant(platform::basic::isoDateTimeText(d)) : QVariant();
}

// The current moment in the same ISO text that valorFecha writes, so session times and account
// dates are stored in one form.
QString ahora() { return platform::basic::isoDateTimeText(platform::basic::Now()); }

// The six properties a login fills from the account row, read before anything is written so that a
// row that cannot be read leaves no session behind.
struct Cuenta {
    qint64 id = 0, tipo = 0;
    // Kept as the raw variant and bound unchanged into ADM_USUARIO_SESION, so a Null in the
    // account stays Null in its session row.
    QVariant admId;
    QString rut, nombre, paterno, materno;
};

// textosDirectos decides what a Null name or RUT does. LoginExterno passes true and the login
// fails with an error; the other logins pass false and go through texto, which reads Null as an
// empty text.
Cuenta leerCuenta(const platform::db::Recordset& rs, bool textosDirectos) {
    Cuenta c;
    c.id = entero(rs, QStringLiteral("ID_USUARIO"));
    c.tipo = entero(rs, QStringLiteral("ID_TIPOUSR"));
    c.admId = rs.field(QStringLiteral("ADM_ID_USUARIO"));
    auto t = [&](const char* f) {
        const QString name = QString::fromLatin1(f);
        return textosDirectos ? textoDirecto(rs, name) : texto(rs, name);
    };
    c.rut = t("USR_RUT");
    c.nombre = t("USR_NOMBRE");
    c.paterno = t("USR_PATERNO");
    c.materno = t("USR_MATERNO");
    return c;
}

// Called once the session row is written, because sesion is that row's id. Only what a login needs
// is set: USR_LOGIN, USR_ESTADO, the hashes and leido_ keep what they held, so Traer is still
// needed before the account is edited.
void aplicarCuenta(Usuario& u, const Cuenta& c, qint64 sesion) {
    u.Id_Usuario = c.id;
    u.ID_TIPOUSR = c.tipo;
    u.USR_RUT = c.rut;
    u.USR_NOMBRE = c.nombre;
    u.USR_PATERNO = c.paterno;
    u.USR_MATERNO = c.materno;
    u.Id_Sesion_Asignado = sesion;
}

// Writes the user-session row of an account; its id.
qint64 abrirSesionUsuario(Operacion& op, QString& strSql, const Cuenta& c) {
    // The end time SES_FTERMINO is not part of the insert; Logout fills it in later, by the id
    // returned here.
    strSql = QStringLiteral(
        "INSERT INTO ADM_USUARIO_SESION (ID_USUARIO, ADM_ID_USUARIO, SES_FINICIO) VALUES (?, ?, ?)");
    op.execute(strSql, {c.id, c.admId, ahora()});
    return op.lastInsertId();
}

// The common refusal of Eliminar, the link methods and the logins by id, made before any statement
// runs.
bool reservadoOInvalido(qint64 idUsuario) { return idUsuario < 1 || idUsuario == kUsuarioReservado; }

// A hash column, read where the database has it (one an earlier build made gets it at the start).
QString hashDe(const platform::db::Recordset& rs, const char* columna) {
    // An absent column and an account without a hash look the same to the caller: an empty text,
    // which valorHash turns back into Null.
    const QString c = QString::fromLatin1(columna);
    return rs.hasField(c) ? texto(rs, c) : QString();
}

// What the account statements read of ADM_USUARIO. A user who is no administrator, connected to the
// installation's server as their own role, reads only their own row and none of its password columns
// (platform/db/RolesServidor.h): the columns are then named, and the own password's hash is asked apart.
QString columnasCuenta() {
    // A column newly read by Traer or leerCuenta has to be added to the named list as well: hashDe
    // copes with an absent one, but fecha, fechaVariante and textoDirecto raise an error.
    return platform::db::roles::restringida()
               ? QStringLiteral("ID_USUARIO, ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, USR_MATERNO, "
                                "USR_LOGIN, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO, USR_PREGUNTA, USR_FECHA_ULT_MODIF")
               : QStringLiteral("*");
}

QString hashClave(const platform::db::Recordset& rs) {
    // Under the restricted role the row carries no hash, so it is asked for by the schema of the
    // administration connection. The answer does not depend on rs, which works because that role
    // sees no row but its own.
    if (platform::db::roles::restringida())
        return platform::db::roles::clavePropia(
            platform::db::esquemaDe(platform::db::dataSourceOf(CadenaConexionAdmin())));
    return hashDe(rs, "USR_CLAVE_HASH");
}

// How a hash goes into a statement: Null for none.
QVariant valorHash(const QString& hash) { return hash.isEmpty() ? QVariant() : QVariant(hash); }

// The session a login opens once its account is known: a product session when the account may use the
// product, a user session for product 0.
bool abrirSesion(Operacion& op, QString& strSql, Usuario& u, const Cuenta& cuenta, qint64 idProducto) {
    // Tested here as well as in the logins by id, because a typed login reaches this point with an
    // id that nobody has checked; even the right password opens no session for this account.
    if (cuenta.id == kUsuarioReservado) return false;
    if (idProducto < 0) return false;
    // A product above 0 needs its link in ADM_PROD_POR_USUARIO and yields an
    // ADM_USUARIO_PROD_SESION id; product 0 skips the link test and yields an ADM_USUARIO_SESION
    // id. The ids come from different tables, so Logout must be told the same product to close the
    // right session. Without the link nothing is written and the object stays as it was.
    if (idProducto > 0) {
        strSql = QStringLiteral("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND ID_PROD = ?");
        if (op.query(strSql, {cuenta.id, idProducto}).eof()) return false;
        strSql = QStringLiteral(
            "INSERT INTO ADM_USUARIO_PROD_SESION (ID_USUARIO, ID_PROD, SEP_FECHA_HORA_INI, "
            "SEP_FECHA_HORA_TER) "
            "VALUES (?, ?, ?, NULL)");
        op.execute(strSql, {cuenta.id, idProducto, ahora()});
        aplicarCuenta(u, cuenta, op.lastInsertId());
        return true;
    }
    // The argument is evaluated first, so the session row is written before any member of u
    // changes; if the insert throws, u keeps its former account.
    aplicarCuenta(u, cuenta, abrirSesionUsuario(op, strSql, cuenta));
    return true;
}

// Login and LoginAdministrador: the first active account, in id order, whose login the program takes
// for the one typed and whose password is the one typed; the store's collation compares nothing.
bool ingresar(Usuario& u, QString& strSql, const QString& login, const QString& clave, qint64 idProducto,
              bool soloAdministrador) {
    const QString l = trimBlanks(login), c = trimBlanks(clave);
    if (l.isEmpty() || c.isEmpty()) return false;
    // The typed login is brought to its compared form once; the stored ones go through the same
    // function in the loop, so both sides follow one rule.
    const QString forma = credenciales::formaLogin(l);
    return enOperacion([&](Operacion& op) {
        strSql = QStringLiteral("SELECT %1 FROM ADM_USUARIO WHERE USR_ESTADO = 1 ORDER BY ID_USUARIO").arg(columnasCuenta());
        auto rs = op.query(strSql);
        // The login is compared first, so the password is verified only for accounts whose login
        // matches. A match with a wrong password does not end the search. After the break rs still
        // stands on the matched row, which leerCuenta reads below; reaching the end means that no
        // account matched.
        for (; !rs.eof(); rs.moveNext())
            if (credenciales::formaLogin(texto(rs, QStringLiteral("USR_LOGIN"))) == forma &&
                credenciales::verificar(c, hashClave(rs)))
                break;
        if (rs.eof()) return false;
        const Cuenta cuenta = leerCuenta(rs, false);
        // Tested after the match, so a matching account of another type ends the attempt and no
        // later account is tried. Nothing has been written by then.
        if (soloAdministrador && cuenta.tipo != kTipoAdministrador) return false;
        return abrirSesion(op, strSql, u, cuenta, idProducto);
    });
}

}  // namespace admin::usuariodetail

// Day zero of the OLE Automation date count, in which 1.5 stands for 31 December 1899 at noon.
QDateTime Usuario::fechaCero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// Fills the object from the row of Id_Usuario, which the caller sets beforehand. An id below 1 or
// a missing row gives false and leaves the loaded fields alone.
bool Usuario::Traer() {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (Id_Usuario < 1) return false;
    return admin::enOperacion([&](Operacion& op) {
        strSql = QStringLiteral("SELECT %1 FROM ADM_USUARIO WHERE ID_USUARIO = ?").arg(columnasCuenta());
        auto rs = op.query(strSql, {Id_Usuario});
        if (rs.eof()) return false;
        // The fields are filled in a copy that replaces the object at the end, so a column that
        // cannot be read, such as a Null creation date, leaves no half-loaded account. strSql is
        // set before the copy is taken and so survives the assignment.
        Usuario r = *this;
        r.Id_Usuario = admin::entero(rs, QStringLiteral("ID_USUARIO"));
        r.ID_TIPOUSR = admin::entero(rs, QStringLiteral("ID_TIPOUSR"));
        r.ADM_ID_USUARIO = admin::entero(rs, QStringLiteral("ADM_ID_USUARIO"));
        r.USR_RUT = admin::texto(rs, QStringLiteral("USR_RUT"));
        r.USR_NOMBRE = admin::texto(rs, QStringLiteral("USR_NOMBRE"));
        r.USR_PATERNO = admin::texto(rs, QStringLiteral("USR_PATERNO"));
        r.USR_MATERNO = admin::texto(rs, QStringLiteral("USR_MATERNO"));
        r.USR_LOGIN = admin::texto(rs, QStringLiteral("USR_LOGIN"));
        // Emptied so that a later Guardar does not take a clear text left in the object for a new
        // password; the answer is treated likewise below.
        r.USR_CLAVE.clear();
        r.USR_CORREO = admin::texto(rs, QStringLiteral("USR_CORREO"));
        r.USR_FECHA_CREACION = fecha(rs, QStringLiteral("USR_FECHA_CREACION"));
        r.USR_ESTADO = int(admin::entero(rs, QStringLiteral("USR_ESTADO")));
        r.USR_PREGUNTA = admin::texto(rs, QStringLiteral("USR_PREGUNTA"));
        r.USR_RESPUESTA.clear();
        r.USR_FECHA_ULT_MODIF = fechaVariante(rs, QStringLiteral("USR_FECHA_ULT_MODIF"));
        r.USR_CLAVE_HASH = hashDe(rs, "USR_CLAVE_HASH");
        r.USR_RESPUESTA_HASH = hashDe(rs, "USR_RESPUESTA_HASH");
        // The snapshot Guardar compares with, by position: 0 to 7 follow the order of kColumnas
        // and nuevos, 8 is the password's hash and 9 the answer's. A column added or moved here
        // must be added or moved in those lists too, and the two hash positions adjusted.
        r.leido_ = QVariantList{r.USR_NOMBRE, r.ID_TIPOUSR, r.USR_PATERNO, r.USR_MATERNO,
                                r.USR_LOGIN,  r.USR_CORREO, r.USR_ESTADO,  r.USR_PREGUNTA,
                                r.USR_CLAVE_HASH, r.USR_RESPUESTA_HASH};
        *this = r;
        return true;
    });
}

namespace admin::usuariodetail {
// Existe: whether another account holds the value of a column.
bool existeOtro(QString& strSql, const QString& column, const QString& value, qint64 idUsuario) {
    // A blank value counts as not taken, so several accounts may go without one.
    if (trimBlanks(value).isEmpty()) return false;
    return enOperacion([&](Operacion& op) {
        QVariantList params{value};
        // Only the column name goes into the text, since a name cannot be a bound parameter; it
        // has to be a fixed name from the code, while the value is bound.
        strSql = QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE %1 = ?").arg(column);
        // With an id, that account and the reserved one are left out, so an account does not clash
        // with itself. Without one, as for a new account, the whole table is searched, the
        // reserved row included.
        if (idUsuario > 0) {
            strSql += QStringLiteral(" AND ID_USUARIO <> ? AND ID_USUARIO <> ?");
            params << idUsuario << kUsuarioReservado;
        }
        return !op.query(strSql, params).eof();
    });
}
}  // namespace admin::usuariodetail

bool Usuario::Existe(const QString& rut, qint64 idUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    return existeOtro(strSql, QStringLiteral("USR_RUT"), rut, idUsuario);
}

bool Usuario::ExisteLogin(const QString& login, qint64 idUsuario, QString* otro, qint64* idOtro) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    // Uniqueness is judged on formaUnica, while ingresar compares by formaLogin. A login that is
    // blank or has an empty form clashes with nothing.
    const QString forma = admin::credenciales::formaUnica(login);
    if (trimBlanks(login).isEmpty() || forma.isEmpty()) return false;
    return admin::enOperacion([&](Operacion& op) {
        // Every login read and compared here: a server's collation takes some logins for others the
        // files' does not, and the program decides for both.
        QVariantList params;
        strSql = QStringLiteral("SELECT ID_USUARIO, USR_LOGIN FROM ADM_USUARIO");
        if (idUsuario > 0) {
            strSql += QStringLiteral(" WHERE ID_USUARIO <> ? AND ID_USUARIO <> ?");
            params << idUsuario << admin::kUsuarioReservado;
        }
        strSql += QStringLiteral(" ORDER BY ID_USUARIO");
        for (auto rs = op.query(strSql, params); !rs.eof(); rs.moveNext()) {
            const QString suyo = admin::texto(rs, QStringLiteral("USR_LOGIN"));
            if (admin::credenciales::formaUnica(suyo) != forma) continue;
            // The clash with the lowest id is the one reported. Either pointer may be null, and
            // neither target is written when the answer is false, so the caller should read them
            // only after true.
            if (otro) *otro = suyo;
            if (idOtro) *idOtro = admin::entero(rs, QStringLiteral("ID_USUARIO"));
            return true;
        }
        return false;
    });
}

// Whether an active administrator remains besides idUsuario and the reserved account. With two
// ordinary administrators, asking for one gives true while the other is active and false once the
// other is inactive.
bool Usuario::ExisteOtroAdmin(qint64 idUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (idUsuario < 1) return false;
    return admin::enOperacion([&](Operacion& op) {
        strSql = QStringLiteral(
            "SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> ? AND ID_TIPOUSR = ? AND USR_ESTADO = 1 "
            "AND ID_USUARIO <> ?");
        return !op.query(strSql, {idUsuario, admin::kTipoAdministrador, admin::kUsuarioReservado}).eof();
    });
}

// Inserts the account when Id_Usuario is below 1 and otherwise updates the stored row, then
// reloads it. A refused or failed save returns without the reload, with the clear password and
// answer already emptied.
bool Usuario::Guardar() {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    // Only the hashes reach the database; the clear texts leave the record here, whatever follows.
    if (!trimBlanks(USR_CLAVE).isEmpty()) USR_CLAVE_HASH = admin::credenciales::cifrar(USR_CLAVE);
    if (!trimBlanks(USR_RESPUESTA).isEmpty()) USR_RESPUESTA_HASH = admin::credenciales::cifrar(USR_RESPUESTA);
    // A new password or answer: given in clear, or its hash put in the record by the caller (one made
    // before the write lock was taken); an empty hash keeps the stored one.
    const auto hashNuevo = [&](const QString& hash, int i) {
        // Without a snapshot every hash that is not empty counts as new; with one it must differ
        // from the value at position i. A loaded hash left alone is therefore not written again,
        // while a replaced one is.
        return !hash.isEmpty() && (!leido_ || leido_->value(i).toString() != hash);
    };
    const bool claveNueva = hashNuevo(USR_CLAVE_HASH, 8);
    const bool respuestaNueva = hashNuevo(USR_RESPUESTA_HASH, 9);
    USR_CLAVE.clear();
    USR_RESPUESTA.clear();
    const bool ok = admin::enOperacion([&](Operacion& op) {
        if (Id_Usuario < 1) {
            strSql = QStringLiteral(
                "INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, "
                "USR_MATERNO, "
                "USR_LOGIN, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO, USR_PREGUNTA, "
                "USR_FECHA_ULT_MODIF, USR_CLAVE_HASH, USR_RESPUESTA_HASH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            op.execute(strSql, {ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, USR_MATERNO,
                                USR_LOGIN, USR_CORREO, valorFecha(USR_FECHA_CREACION), USR_ESTADO, USR_PREGUNTA,
                                valorFecha(USR_FECHA_ULT_MODIF), valorHash(USR_CLAVE_HASH),
                                valorHash(USR_RESPUESTA_HASH)});
            // Taking the new id lets the reload below find the row and makes the next Guardar an
            // update, not a second insert.
            Id_Usuario = op.lastInsertId();
        } else {
            // Only what changed since the row was read, checked under its lock; a new password or answer
            // always goes (as its hash), and the clear texts an earlier build kept are emptied.
            static const char* const kColumnas[][2] = {
                {"USR_NOMBRE", "nombre"},   {"ID_TIPOUSR", "tipo de usuario"}, {"USR_PATERNO", "apellido paterno"},
                {"USR_MATERNO", "apellido materno"}, {"USR_LOGIN", "login"}, {"USR_CORREO", "correo"},
                {"USR_ESTADO", "estado"},   {"USR_PREGUNTA", "pregunta secreta"}};
            // In the order of kColumnas and leido_, since the loop pairs them by index: at i = 5
            // the column USR_CORREO meets the label "correo", the e-mail read and the one now
            // held. USR_RUT, ADM_ID_USUARIO and USR_FECHA_CREACION are written by the insert only,
            // so changes to them are not saved here and the reload brings back the stored values.
            const QVariantList nuevos{USR_NOMBRE, ID_TIPOUSR, USR_PATERNO, USR_MATERNO,
                                      USR_LOGIN,  USR_CORREO, USR_ESTADO,  USR_PREGUNTA};
            QList<admin::Columna> columnas;
            for (int i = 0; i < int(nuevos.size()); ++i) {
                admin::Campo campo{QString::fromUtf8(kColumnas[i][1]), std::nullopt, nuevos[i]};
                // An object that was never loaded has no snapshot, so leido stays unset and
                // guardarFila is given no earlier value to compare.
                if (leido_) campo.leido = (*leido_)[i];
                columnas << admin::Columna{QString::fromLatin1(kColumnas[i][0]), campo};
            }
            // The hash goes with no value read, unlike the columns above, so a new password is not
            // tied to the one that was stored when the account was loaded.
            if (claveNueva)
                columnas << admin::Columna{QStringLiteral("USR_CLAVE_HASH"),
                                           {QStringLiteral("clave"), std::nullopt, valorHash(USR_CLAVE_HASH)}};
            if (respuestaNueva)
                columnas << admin::Columna{QStringLiteral("USR_RESPUESTA_HASH"),
                                           {QStringLiteral("respuesta secreta"), std::nullopt,
                                            valorHash(USR_RESPUESTA_HASH)}};
            // For an update strSql holds just this short label, because guardarFila is given the
            // columns and not a statement.
            strSql = QStringLiteral("UPDATE ADM_USUARIO");
            const QString rechazo = admin::guardarFila(
                op, QStringLiteral("ADM_USUARIO"), QStringLiteral("ID_USUARIO"), Id_Usuario, columnas,
                {{QStringLiteral("USR_CLAVE"), QVariant()},
                 {QStringLiteral("USR_RESPUESTA"), QVariant()},
                 {QStringLiteral("USR_FECHA_ULT_MODIF"), valorFecha(USR_FECHA_ULT_MODIF)}});
            // guardarFila answers with the reason for a refusal, empty when the row was accepted;
            // throwing it keeps a refused save from reaching the return of true.
            if (!rechazo.isEmpty()) throw admin::Error(rechazo);
        }
        return true;
    });
    if (!ok) return false;
    // The row is already saved, so the outcome of the reload does not change the answer. It renews
    // leido_, without which the next Guardar would compare with values older than the ones just
    // written.
    if (Id_Usuario > 0) Traer();
    return true;
}

bool Usuario::Eliminar(qint64 idUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario)) return false;
    return admin::enOperacion([&](Operacion& op) {
        // All or nothing: an account is never left half removed.
        if (!op.connection().beginTrans()) throw admin::Error(op.connection().errorDescription());
        // The commit is inside the try, so its failure is rolled back like that of a DELETE. The
        // error is thrown on, and eliminarRol after the && runs only when the whole deletion
        // returned true.
        try {
            // Sessions and links go first and the ADM_USUARIO row last, the order that also holds
            // where foreign keys are enforced. A further table that refers to the account belongs
            // before the last entry.
            for (const char* table : {"ADM_USUARIO_SESION", "ADM_USUARIO_PROD_SESION", "ADM_PROD_POR_USUARIO",
                                      "ADM_USUARIO_NCONTRIB", "ADM_USUARIO"}) {
                strSql = QStringLiteral("DELETE FROM %1 WHERE ID_USUARIO = ?").arg(QLatin1String(table));
                op.execute(strSql, {idUsuario});
            }
            if (!op.connection().commitTrans()) throw admin::Error(op.connection().errorDescription());
        } catch (...) {
            op.connection().rollbackTrans();
            throw;
        }
        return true;
    }) && eliminarRol(idUsuario);
}

namespace admin::usuariodetail {
// The user's server role goes with the account (on files there is none).
bool eliminarRol(qint64 idUsuario) {
    QString error;
    // This runs after the commit and cannot bring the account back: when it fails, Eliminar
    // returns false although the rows are gone, and the message says so.
    if (admin::roles::eliminarRolUsuario(idUsuario, &error)) return true;
    admin::mostrarError(QStringLiteral("Se eliminó el usuario, pero no su rol del servidor: ") + error);
    return false;
}
}  // namespace admin::usuariodetail

// The product chooses the session: above 0 the account must be linked to it, 0 opens a user
// session, and a negative one is refused even with the right password.
bool Usuario::Login(const QString& login, const QString& clave, qint64 idProducto) {
    return admin::usuariodetail::ingresar(*this, strSql, login, clave, idProducto, false);
}

// Product 0 is passed, so an administrator needs no product link, and the session is closed by
// Logout with product 0.
bool Usuario::LoginAdministrador(const QString& login, const QString& clave) {
    return admin::usuariodetail::ingresar(*this, strSql, login, clave, 0, true);
}

// Opens a session by the account's id, with no password typed; deciding that this account may
// enter so is up to the caller. The account must still be active, and a product above 0 still
// needs its link, which abrirSesion checks.
bool Usuario::LoginCuentaUnica(qint64 idUsuario, qint64 idProducto) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario) || idProducto < 0) return false;
    return admin::enOperacion([&](Operacion& op) {
        strSql = QStringLiteral("SELECT %1 FROM ADM_USUARIO WHERE ID_USUARIO = ? AND USR_ESTADO = 1").arg(columnasCuenta());
        auto rs = op.query(strSql, {idUsuario});
        if (rs.eof()) return false;
        // As the login with its stored login and password let it in: an account without either cannot.
        if (trimBlanks(admin::texto(rs, QStringLiteral("USR_LOGIN"))).isEmpty() ||
            !admin::credenciales::esCifrado(hashClave(rs)))
            return false;
        return abrirSesion(op, strSql, *this, leerCuenta(rs, false), idProducto);
    });
}

bool Usuario::Logout(qint64 idSesion, qint64 idProducto) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (idSesion < 1 || idProducto < 0) return false;
    return admin::enOperacion([&](Operacion& op) {
        // Product 0 closes a user session and any other a product session. The result says that
        // the update ran, not that a row was found: an unknown id also gives true, and a second
        // call replaces the end time.
        strSql =
            idProducto != 0
                ? QStringLiteral(
                      "UPDATE ADM_USUARIO_PROD_SESION SET SEP_FECHA_HORA_TER = ? WHERE ID_SESIONPROD = ?")
                : QStringLiteral("UPDATE ADM_USUARIO_SESION SET SES_FTERMINO = ? WHERE ID_SESION = ?");
        op.execute(strSql, {ahora(), idSesion});
        return true;
    });
}

// Asks less of the account than LoginCuentaUnica: it must be active, but neither a stored login
// nor a password hash is required. It takes no product, so the session is a user session, closed
// by Logout with product 0.
bool Usuario::LoginExterno(qint64 idUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario)) return false;
    return admin::enOperacion([&](Operacion& op) {
        strSql = QStringLiteral("SELECT %1 FROM ADM_USUARIO WHERE ID_USUARIO = ? AND USR_ESTADO = 1").arg(columnasCuenta());
        auto rs = op.query(strSql, {idUsuario});
        if (rs.eof()) return false;
        const Cuenta cuenta = leerCuenta(rs, true);
        aplicarCuenta(*this, cuenta, abrirSesionUsuario(op, strSql, cuenta));
        return true;
    });
}

namespace admin::usuariodetail {
// ADDProd and ADDContrib: insert the link unless it exists.
bool agregarSiFalta(QString& strSql, const QString& select, const QString& insert, const QVariantList& key,
                    const QVariantList& values) {
    // False also means that the link was already there: a second ADDProd with the same pair
    // returns false and adds no row. key is bound to the select and values to the insert, apart
    // because ADDContrib stores one value more than it searches by.
    return enOperacion([&](Operacion& op) {
        strSql = select;
        if (!op.query(strSql, key).eof()) return false;
        strSql = insert;
        op.execute(strSql, values);
        return true;
    });
}

// True says that the statement ran, even if it touched no row, so DELProd and DELContrib also
// return true for a link that did not exist.
bool ejecutar(QString& strSql, const QString& sql, const QVariantList& params) {
    return enOperacion([&](Operacion& op) {
        strSql = sql;
        op.execute(strSql, params);
        return true;
    });
}

// The statement must name its count TOTUSR, since the value is read by that name.
qint64 contar(QString& strSql, const QString& sql, const QVariantList& params) {
    return enOperacion([&](Operacion& op) {
        strSql = sql;
        auto rs = op.query(strSql, params);
        return rs.eof() ? qint64(0) : entero(rs, QStringLiteral("TOTUSR"));
    });
}
}  // namespace admin::usuariodetail

bool Usuario::ADDProd(qint64 idUsuario, qint64 idProducto) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario) || idProducto < 1) return false;
    return agregarSiFalta(
        strSql,
        QStringLiteral("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND ID_PROD = ?"),
        QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
        {idUsuario, idProducto}, {idUsuario, idProducto});
}

bool Usuario::DELProd(qint64 idUsuario, qint64 idProducto) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario) || idProducto < 1) return false;
    return ejecutar(strSql,
                    QStringLiteral("DELETE FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND ID_PROD = ?"),
                    {idUsuario, idProducto});
}

// admIdUsuario is stored with the link but is not part of the search, so a link that already
// exists keeps the one it was made with.
bool Usuario::ADDContrib(qint64 idUsuario, qint64 idContribuyente, qint64 admIdUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario) || idContribuyente < 1) return false;
    return agregarSiFalta(
        strSql,
        QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
        QStringLiteral(
            "INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (?, ?, ?)"),
        {idUsuario, idContribuyente}, {idUsuario, idContribuyente, admIdUsuario});
}

bool Usuario::DELContrib(qint64 idUsuario, qint64 idContribuyente) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    if (reservadoOInvalido(idUsuario) || idContribuyente < 1) return false;
    return ejecutar(
        strSql, QStringLiteral("DELETE FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
        {idUsuario, idContribuyente});
}

qint64 Usuario::TotalUsrActivos(qint64 idProducto, qint64& idUsuario) {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    // Cleared before anything else, so a refused product or a failed query does not leave the
    // caller an old id. It is set only when the count is exactly 1: one active and one inactive
    // user give 1 and the active one's id, two active users give 2 and 0.
    idUsuario = 0;
    if (idProducto < 1) return 0;
    return admin::enOperacion([&](Operacion& op) {
        // The active users of the product, the reserved one aside, each link once in link order.
        const QString desde = QStringLiteral(
            "FROM ADM_USUARIO AS U INNER JOIN ADM_PROD_POR_USUARIO AS P ON U.ID_USUARIO = P.ID_USUARIO "
            "WHERE U.USR_ESTADO = 1 AND P.ID_PROD = ? AND U.ID_USUARIO <> ?");
        strSql = QStringLiteral("SELECT Count(U.ID_USUARIO) AS TOTUSR ") + desde;
        auto rs = op.query(strSql, {idProducto, admin::kUsuarioReservado});
        const qint64 total = rs.eof() ? 0 : admin::entero(rs, QStringLiteral("TOTUSR"));
        if (total == 1) {
            // The one active user: the same conditions, so an inactive or reserved link listed
            // before it is not taken for it.
            strSql = QStringLiteral("SELECT U.ID_USUARIO ") + desde + QStringLiteral(" ORDER BY P.rowid");
            auto r2 = op.query(strSql, {idProducto, admin::kUsuarioReservado});
            if (!r2.eof()) idUsuario = admin::entero(r2, QStringLiteral("ID_USUARIO"));
        }
        return total;
    });
}

// Inactive accounts are counted too, unlike in TotalUsrActivos and TotalUsrADMActivos.
qint64 Usuario::TotalUsr() {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    return contar(strSql,
                  QStringLiteral("SELECT Count(ID_USUARIO) AS TOTUSR FROM ADM_USUARIO WHERE ID_USUARIO <> ?"),
                  {admin::kUsuarioReservado});
}

// Returns the lowest id apart from the reserved account, active or not, and 0 when there is none.
// It does not test that the account is the only one; TotalUsr, which has the same condition, must
// be 1 for that.
qint64 Usuario::IdUnicoUsuario() {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    return admin::enOperacion([&](Operacion& op) {
        strSql =
            QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> ? ORDER BY ID_USUARIO");
        auto rs = op.query(strSql, {admin::kUsuarioReservado});
        return rs.eof() ? qint64(0) : admin::entero(rs, QStringLiteral("ID_USUARIO"));
    });
}

// Applies the conditions of ExisteOtroAdmin without leaving out a given account. For an active
// administrator other than the reserved one, ExisteOtroAdmin is true just when this count is 2 or
// more.
qint64 Usuario::TotalUsrADMActivos() {
    using namespace admin::usuariodetail;
    using admin::Operacion;
    return contar(
        strSql,
        QStringLiteral("SELECT Count(ID_USUARIO) AS TOTUSR FROM ADM_USUARIO WHERE USR_ESTADO = 1 AND "
                       "ID_TIPOUSR = ? AND ID_USUARIO <> ?"),
        {admin::kTipoAdministrador, admin::kUsuarioReservado});
}
