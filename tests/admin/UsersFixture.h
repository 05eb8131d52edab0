#pragma once
// The administration fixture with accounts: the first user made by the setup (id 1, "admin" /
// "admin", administrator, linked to product 71), the reserved account 90, and helpers to add
// accounts, links and taxpayers directly. The end of the program is recorded instead of exiting.
#include <QStringList>

#include "AdminFixture.h"
#include "admin/Credenciales.h"
#include "store/modTraBd.h"

namespace admintest {

class UsersFixture : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        store::setEndProgramHook([this](const QString& reason) { ends << reason; });
        gIdProducto = 71;
    }
    void TearDown() override { store::setEndProgramHook({}); }

    // An account with an explicit id; linked to the given products. Its password kept as the program
    // keeps it, as its hash.
    void addUser(qint64 id, const QString& login, const QString& clave, int estado = 1,
                 QList<qint64> productos = {71}, int tipo = 1, const QString& nombre = QString()) {
        const QString hash = admin::credenciales::cifrar(clave);
        exec(
            "INSERT INTO ADM_USUARIO (ID_USUARIO, ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, "
            "USR_PATERNO, "
            "USR_MATERNO, USR_LOGIN, USR_CLAVE_HASH, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO) "
            "VALUES (?, ?, 1, ?, ?, 'Paterno', 'Materno', ?, ?, '', '2022-01-15 10:00:00', ?)",
            {id, tipo, QStringLiteral("%1-K").arg(id), nombre.isEmpty() ? login : nombre, login,
             hash.isEmpty() ? QVariant() : QVariant(hash), estado});
        for (qint64 p : productos)
            exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)", {id, p});
    }
    // An active taxpayer of product 71 in 2022 (ids of its catalogues 0).
    void addTaxpayer(qint64 id, const QString& rut, const QString& nomCorto, qint64 producto = 71) {
        exec(
            "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
            "NC_ESTADO, NC_RUT, "
            "NC_NOMCORTO, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES (?, 0, 0, 0, 0, 1, ?, ?, 0, 0)",
            {id, rut, nomCorto});
        exec("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2022)",
             {id, producto});
    }
    qint64 count(const QString& table) { return scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }

    QStringList ends;
};

}  // namespace admintest
