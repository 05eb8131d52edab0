#include "admin/Qn.h"

#include <QStringList>

#include "admin/AdminData.h"
#include "parameters/ActParam.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "shell/Global.h"

namespace admin {

namespace qndetail {

std::function<void()>& yearlyRollOver() {
    static std::function<void()> f;
    return f;
}

// The exact, case-sensitive table test on an open connection; throws when the catalogue cannot be read.
bool tableExists(Operacion& op, const QString& name) {
    const QStringList tables = op.connection().tables();
    if (op.connection().errorNumber() != 0 && tables.isEmpty())
        throw Error(op.connection().errorDescription());
    return tables.contains(name, Qt::CaseSensitive);
}

// A statement whose failure the upgrade ignores (a table that exists already, a column present).
void executeIgnoringFailure(const QString& sql) {
    try {
        Operacion op;
        op.execute(sql);
    } catch (const Error&) {
    }
}

const QString kRepresentante = QStringLiteral("REPRESENTANTE");

// Steps 1 and 2: the REPRESENTANTE constants of product 0 go, and of the duplicates that the tax
// year's products hold for one taxpayer only the row with the lowest id stays.
void removeSurplusRepresentatives() {
    {
        Operacion op;
        op.execute(QStringLiteral(
                       "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0 AND CONST_CP_NOMBRE = ?"),
                   {kRepresentante});
    }
    std::vector<qint64> products;
    {
        Operacion op;
        auto rs = op.query(
            QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_ANIO FROM ADM_PRODUCTO WHERE PROD_ANIO = ?"),
            {gAnioTributario});
        for (; !rs.eof(); rs.moveNext()) products.push_back(entero(rs, QStringLiteral("ID_PROD")));
    }
    for (qint64 product : products) {
        Operacion op;
        auto groups = op.query(
            QStringLiteral("SELECT ID_PROD, CONST_CP_NOMBRE, ID_CONTRIB, COUNT(ID_CONTRIB) AS Repetidos "
                           "FROM ADM_CONSTANTE_CONTRIB_PROD GROUP BY ID_PROD, CONST_CP_NOMBRE, ID_CONTRIB "
                           "HAVING ID_PROD = ? AND CONST_CP_NOMBRE = ? AND COUNT(ID_CONTRIB) > 1"),
            {product, kRepresentante});
        for (; !groups.eof(); groups.moveNext()) {
            const qint64 contrib = entero(groups, QStringLiteral("ID_CONTRIB"));
            auto rows =
                op.query(QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD "
                                        "WHERE ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = ? "
                                        "ORDER BY ID_CONST_CP"),
                         {contrib, product, kRepresentante});
            if (rows.eof()) continue;
            const qint64 keep = entero(rows, QStringLiteral("ID_CONST_CP"));
            op.execute(
                QStringLiteral(
                    "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD "
                    "WHERE ID_CONST_CP <> ? AND ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = ?"),
                {keep, contrib, product, kRepresentante});
        }
    }
}

}  // namespace qndetail

using namespace qndetail;

void setYearlyRollOver(std::function<void()> rollOver) { yearlyRollOver() = std::move(rollOver); }

bool adminDatabaseAvailable(QString* error) {
    const QString file = platform::files::nativePath(platform::db::dataSourceOf(CadenaConexionAdmin()));
    platform::db::Connection cn;
    QString why;
    if (!cn.open(CadenaConexionAdmin()))
        why = cn.errorDescription();
    else if (!cn.hasTable(QStringLiteral("ADM_PRODUCTO")))
        why = QStringLiteral("el archivo no contiene las tablas de administración");
    cn.close();
    if (why.isEmpty()) return true;
    if (error) *error = file + QStringLiteral(": ") + why;
    return false;
}

void actualizaBDAdmin(int versionMayor) {
    QString why;
    if (!adminDatabaseAvailable(&why)) {
        platform::MsgBox(QStringLiteral("No se puede abrir la base de datos de administración.\n") + why +
                             QStringLiteral("\n\nEl programa se cerrará."),
                         platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
        gRequiereAdministrador = 1;
        return;
    }
    try {
        removeSurplusRepresentatives();
    } catch (const Error& e) {
        // The cleaning reads tables every later step relies on: a database that rejects it is not fit
        // for the start.
        platform::MsgBox(QStringLiteral("Error al actualizar la base de datos de administración: ") +
                             e.description() + QStringLiteral("\n\nEl programa se cerrará."),
                         platform::vbCritical | platform::vbOKOnly, kTituloPrograma);
        gRequiereAdministrador = 1;
        return;
    }

    executeIgnoringFailure(
        QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_COMUNA_CONTRIB (ID_ADMCC INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_COMUNA INTEGER, ANIO INTEGER)"));
    executeIgnoringFailure(
        QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_COMUNAP_CONTRIB (ID_ADMCC INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_COMUNA INTEGER, ANIO INTEGER)"));
    executeIgnoringFailure(
        QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_ACTIVIDAD_CONTRIB (ID_ADMAC INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, ID_CONTRIB INTEGER, ID_ACTIV INTEGER, ANIO INTEGER)"));

    // From here on a failure to reach the database ends the upgrade silently; the creations
    // themselves ignore their failures.
    try {
        Operacion op;
        auto createIgnoringFailure = [&op](const QString& sql) {
            try {
                op.execute(sql);
            } catch (const Error&) {
            }
        };
        if (!tableExists(op, QStringLiteral("UsoDDJJ")))
            createIgnoringFailure(
                QStringLiteral("CREATE TABLE UsoDDJJ (RUT TEXT(10) COLLATE NOCASE, NUMFact TEXT(15) COLLATE "
                               "NOCASE, Anio INTEGER, "
                               "RUTCONTRIB TEXT(10) COLLATE NOCASE, DDJJ INTEGER, TIPODJ TEXT(1) COLLATE "
                               "NOCASE, FECHA DOUBLE, "
                               "NOMPC TEXT(30) COLLATE NOCASE)"));
        if (tableExists(op, QStringLiteral("CONFIG_CORREO"))) {
            if (!op.connection().hasColumn(QStringLiteral("CONFIG_CORREO"), QStringLiteral("RUT_EMP")))
                createIgnoringFailure(
                    QStringLiteral("ALTER TABLE CONFIG_CORREO ADD COLUMN RUT_EMP TEXT(14) COLLATE NOCASE"));
        } else {
            // Created without RUT_EMP: the next start adds it, as with a table the console made.
            createIgnoringFailure(
                QStringLiteral("CREATE TABLE CONFIG_CORREO (ID INTEGER, RUT TEXT(12) COLLATE NOCASE, "
                               "CORREO_SALIDA TEXT COLLATE NOCASE, "
                               "SERVIDOR TEXT COLLATE NOCASE, PUERTO TEXT COLLATE NOCASE, SSL INTEGER, "
                               "USUARIO TEXT COLLATE NOCASE, "
                               "CLAVE TEXT COLLATE NOCASE, DESTINATARIOS TEXT COLLATE NOCASE)"));
        }
        if (!tableExists(op, QStringLiteral("ADM_CTRL_CIERRE_AÑO")))
            createIgnoringFailure(
                QStringLiteral("CREATE TABLE \"ADM_CTRL_CIERRE_AÑO\" (ID_CONTRIB INTEGER, ID_PROD INTEGER, "
                               "CONST_CP_NOMBRE TEXT COLLATE "
                               "NOCASE, CONST_CP_VALOR TEXT COLLATE NOCASE, ANIO INTEGER)"));
    } catch (const Error&) {
        return;
    }

    if (versionMayor == 2022) {
        if (LeeMarcaActualizacion(QStringLiteral("QN22R001")) != QStringLiteral("SI")) {
            platform::MsgBox(
                QStringLiteral("Antes de ingresar por primera vez al ") + kTituloPrograma +
                    QStringLiteral(" ") + QString::number(versionMayor) +
                    QStringLiteral(", debe ingresar a QN-Administrador y verificar asignación Tipo "
                                   "Regimen y Actividades."),
                platform::vbInformation | platform::vbOKOnly, kTituloPrograma);
            gRequiereAdministrador = 1;
        }
    } else if (yearlyRollOver()) {
        yearlyRollOver()();
    }
}

}  // namespace admin

void ActualizaBDAdmin() { admin::actualizaBDAdmin(admin::kVersionMayor); }

void CreaTablaRepContribLegal() {
    try {
        admin::Operacion op;
        op.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS ADM_REP_CONTRIB_LEGAL (ID_REP INTEGER PRIMARY KEY "
                           "AUTOINCREMENT, ID_CONTRIB INTEGER, REP_ESTADO INTEGER, ANIO INTEGER)"));
    } catch (const admin::Error&) {
    }
}

bool ExisteTablaAdmin(const QString& nombre) {
    try {
        admin::Operacion op;
        return admin::qndetail::tableExists(op, nombre);
    } catch (const admin::Error&) {
        return false;
    }
}

QString LeeMarcaActualizacion(const QString& clave) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("QNACT"), clave, QString(), 100,
                                                  parameters::configIniPath())
        .remove(QChar(u'\0'));
}

int GrabaMarcaActualizacion(const QString& clave, const QString& valor) {
    return platform::ini::WritePrivateProfileString(QStringLiteral("QNACT"), clave, valor,
                                                    parameters::configIniPath())
               ? 1
               : 0;
}
