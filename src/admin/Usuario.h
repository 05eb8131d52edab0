#pragma once
// The user account of ADM_USUARIO and what hangs on it: the product and taxpayer assignments, the
// session rows a login writes (ADM_USUARIO_SESION for a user session, ADM_USUARIO_PROD_SESION for a
// product session) and the counts the start-up login decides with. The account with id 90 is
// reserved: it is never counted, cannot log in, cannot be deleted and gets no assignment.
//
// Every operation opens its own connection (admin::Operacion), binds every value as a parameter (a
// quote or a LIKE character in a login is just a character), and on a failure shows the error's
// description in a critical message box and answers false (0 for the counts). Ids are 64-bit and a
// new row's id is the one the database gave that insert.
//
// A password and the answer to the security question are never stored nor read back in clear: USR_CLAVE
// and USR_RESPUESTA carry a new one to Guardar, which keeps only its hash (USR_CLAVE_HASH,
// USR_RESPUESTA_HASH; admin/Credenciales.h). Logins are compared by the program, never by a store's
// collation: at the login as formaLogin compares them, and for a login already in use as formaUnica does.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class Usuario {
public:
    // The last statement an operation ran.
    QString strSql;
    // The session row written by the last successful Login or LoginExterno.
    qint64 Id_Sesion_Asignado = 0;

    // Loads the account of Id_Usuario; false without reading when Id_Usuario < 1. A Null in an id,
    // state or date column is an error (the message), as it cannot become a number or a date.
    bool Traer();
    // Whether another account has this RUT (compared without regard to case). An empty RUT gives
    // false without reading; a user id of 0 (a new account) matches every account, the reserved one
    // included; a user id above 0 ignores that account and the reserved one.
    bool Existe(const QString& rut, qint64 idUsuario);
    // The same for the login name, compared as formaUnica compares logins (letter case, width and
    // invisible characters aside). *otro (when given): the login of the account found, as stored.
    bool ExisteLogin(const QString& login, qint64 idUsuario, QString* otro = nullptr, qint64* idOtro = nullptr);
    // Whether an active administrator other than this user (and the reserved one) exists; false for
    // an id below 1.
    bool ExisteOtroAdmin(qint64 idUsuario);
    // Inserts the account when Id_Usuario < 1 (Id_Usuario then holds the new id), otherwise updates
    // it (USR_RUT, ADM_ID_USUARIO and USR_FECHA_CREACION are never changed by an update); then
    // reloads the stored row. A password or answer in USR_CLAVE / USR_RESPUESTA is stored as its hash
    // (and the member emptied); empty, an update keeps the hash stored (USR_CLAVE_HASH when it holds one).
    // An update writes only the columns that differ from the row as Traer read it, after checking under
    // the row's lock that another desk did not change them meanwhile (admin/GuardarCambios.h): such a
    // change refuses the save with its message, nothing written.
    bool Guardar();
    // Deletes the account with its sessions, product sessions, product links and taxpayer
    // assignments, all or nothing. False for an id below 1 and for the reserved account.
    bool Eliminar(qint64 idUsuario);
    // Checks an active account by login and password (both trimmed of blanks, compared without regard
    // to case: the login by the program, Unicode NFC, the password against its hash) and opens its
    // session: a product session for a product id above 0 (only when the user is linked to that
    // product), a user session for 0. Fills Id_Usuario, ID_TIPOUSR, USR_RUT, USR_NOMBRE, USR_PATERNO,
    // USR_MATERNO and Id_Sesion_Asignado (the other columns: Traer). Blank login or password, the
    // reserved account and a negative product id give false.
    bool Login(const QString& login, const QString& clave, qint64 idProducto);
    // The same for an active administrator only, with a user session (the console's door).
    bool LoginAdministrador(const QString& login, const QString& clave);
    // The login of the installation's one account, which the start lets in without asking: as Login, for
    // the account of that id, whose password is not asked (it must have one, and a login).
    bool LoginCuentaUnica(qint64 idUsuario, qint64 idProducto);
    // Stamps the end of a session: the product session for a product id other than 0, the user
    // session for 0. False for a session id below 1 or a negative product id.
    bool Logout(qint64 idSesion, qint64 idProducto);
    // Opens a user session for an active account without its password; false for the reserved
    // account, an id below 1 or an inactive account. A Null text column is an error.
    bool LoginExterno(qint64 idUsuario);
    // Links the user to a product; false when the link exists already (or for the guards: an id
    // below 1, the reserved account).
    bool ADDProd(qint64 idUsuario, qint64 idProducto);
    bool DELProd(qint64 idUsuario, qint64 idProducto);
    // Assigns a taxpayer to the user; false when assigned already (or for the guards).
    bool ADDContrib(qint64 idUsuario, qint64 idContribuyente, qint64 admIdUsuario);
    bool DELContrib(qint64 idUsuario, qint64 idContribuyente);
    // The number of active users linked to the product (the reserved one aside). idUsuario becomes 0,
    // or, when there is exactly one, that user's id. 0 for a product id below 1.
    qint64 TotalUsrActivos(qint64 idProducto, qint64& idUsuario);
    // Every account but the reserved one, active or not.
    qint64 TotalUsr();
    // The id of the first account but the reserved one (in id order); 0 when none.
    qint64 IdUnicoUsuario();
    // The active administrators (the reserved account aside).
    qint64 TotalUsrADMActivos();

    // The row. A new record has ids 0, empty texts and the zero date.
    qint64 Id_Usuario = 0;
    qint64 ID_TIPOUSR = 0;  // 2 = administrator
    qint64 ADM_ID_USUARIO = 0;
    QString USR_RUT;
    QString USR_NOMBRE;
    QString USR_PATERNO;
    QString USR_MATERNO;
    QString USR_LOGIN;
    QString USR_CLAVE;  // a new password for Guardar; never read back
    QString USR_CORREO;
    QDateTime USR_FECHA_CREACION = fechaCero();
    int USR_ESTADO = 0;  // 1 = active
    QString USR_PREGUNTA;
    QString USR_RESPUESTA;  // a new answer for Guardar; never read back
    QVariant USR_FECHA_ULT_MODIF;  // a QDateTime, or Null
    QString USR_CLAVE_HASH;      // as stored ("" none)
    QString USR_RESPUESTA_HASH;

    // The zero date of a new record (30-12-1899 00:00:00).
    static QDateTime fechaCero();

private:
    // The columns an update may change and the two hashes, as Traer last read them (nothing: never read).
    std::optional<QVariantList> leido_;
};

namespace admin {
// The reserved account.
inline constexpr qint64 kUsuarioReservado = 90;
// The administrator user type.
inline constexpr qint64 kTipoAdministrador = 2;
}  // namespace admin
