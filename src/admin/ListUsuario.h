#pragma once
// The user accounts as a list: every account, the users of a product, or the users of a product who
// are assigned a taxpayer; the reserved account 90 never appears. Each fill appends (it does not
// empty the list first), ordered by given name, father's and mother's surname; each record is kept
// under the decimal text of its Id_Usuario, so the same account twice stops the fill with the
// collection's duplicate-key message, the records added before it staying.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "admin/AdminData.h"
#include "admin/Usuario.h"

class ListUsuario : public admin::Lista<Usuario> {
public:
    void Usuarios();
    // Nothing is read for a product id below 1.
    void UsuarioProd(qint64 idProducto);
    // Nothing is read for a product or taxpayer id below 1.
    void UsuarioProdContrib(qint64 idProducto, qint64 idContribuyente);

    // A new record with these values, kept under sKey when it is not empty; nullptr (nothing added)
    // when sKey is already present.
    Usuario* Add(qint64 Id_Usuario, qint64 ID_TIPOUSR, qint64 ADM_ID_USUARIO, const QString& USR_RUT,
                 const QString& USR_NOMBRE, const QString& USR_PATERNO, const QString& USR_MATERNO,
                 const QString& USR_LOGIN, const QString& USR_CLAVE, const QString& USR_CORREO,
                 const QDateTime& USR_FECHA_CREACION, int USR_ESTADO, const QString& USR_PREGUNTA,
                 const QString& USR_RESPUESTA, const QVariant& USR_FECHA_ULT_MODIF,
                 const QString& sKey = QString());
};
