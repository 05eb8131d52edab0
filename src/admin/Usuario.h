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
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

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
    // The same for the login name.
    bool ExisteLogin(const QString& login, qint64 idUsuario);
    // Whether an active administrator other than this user (and the reserved one) exists; false for
    // an id below 1.
    bool ExisteOtroAdmin(qint64 idUsuario);
    // Inserts the account when Id_Usuario < 1 (Id_Usuario then holds the new id), otherwise updates
    // it (USR_RUT, ADM_ID_USUARIO and USR_FECHA_CREACION are never changed by an update); then
    // reloads the stored row.
    bool Guardar();
    // Deletes the account with its sessions, product sessions, product links and taxpayer
    // assignments, all or nothing. False for an id below 1 and for the reserved account.
    bool Eliminar(qint64 idUsuario);
    // Checks an active account by login and password (both trimmed of blanks, compared without regard
    // to case) and opens its session: a product session for a product id above 0 (only when the user
    // is linked to that product), a user session for 0. Fills Id_Usuario, ID_TIPOUSR, USR_RUT,
    // USR_NOMBRE, USR_PATERNO, USR_MATERNO and Id_Sesion_Asignado (the other columns: Traer).
    // Blank login or password, the reserved account and a negative product id give false.
    bool Login(const QString& login, const QString& clave, qint64 idProducto);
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
    QString USR_CLAVE;
    QString USR_CORREO;
    QDateTime USR_FECHA_CREACION = fechaCero();
    int USR_ESTADO = 0;  // 1 = active
    QString USR_PREGUNTA;
    QString USR_RESPUESTA;
    QVariant USR_FECHA_ULT_MODIF;  // a QDateTime, or Null

    // The zero date of a new record (30-12-1899 00:00:00).
    static QDateTime fechaCero();
};

namespace admin {
// The reserved account.
inline constexpr qint64 kUsuarioReservado = 90;
// The administrator user type.
inline constexpr qint64 kTipoAdministrador = 2;
}  // namespace admin
