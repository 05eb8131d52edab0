/*
 * Builds a new administration database from two SQL scripts and gives it a first user.
 * sqlStatements cuts each script into single statements, and createAdminDatabase joins schema and
 * seed into one list, has the database created from it, then adds the user and its product
 * permission in one transaction. Nothing is created until both scripts have yielded statements.
 */
#include "admin/AdminDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/Credenciales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/files/Files.h"

namespace admin {

QStringList sqlStatements(const QString& file, QString* error) {
    QFile f(platform::files::nativePath(file));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se puede leer ") + f.fileName();
        return {};
    }
    QStringList statements;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--"))) continue;
        if (!current.isEmpty()) current += u'\n';
        current += line;
        // Only a semicolon that ends the trimmed line closes a statement: "CREATE TABLE T ("
        // followed by "A INT);" gives one statement of two lines without its semicolon, while "a;
        // b;" on one line stays a single entry.
        if (line.endsWith(u';')) {
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    // A last statement without its closing semicolon is still kept.
    if (!current.trimmed().isEmpty()) statements << current;
    return statements;
}

QString defaultSqlFolder() {
    // This file lives in <source>/src/admin; the SQL files in <source>/install/PAR.
    return QFileInfo(QString::fromUtf8(__FILE__))
        .absoluteDir()
        .absoluteFilePath(QStringLiteral("../../install/PAR"));
}

bool createAdminDatabase(const QString& path, const QString& login, const QString& password, QString* error,
                         const QString& sqlFolder) {
    const QString folder = sqlFolder.isEmpty() ? defaultSqlFolder() : sqlFolder;
    QString why;
    QStringList statements = sqlStatements(folder + QStringLiteral("/BD_QN_ADMIN.sql"), &why);
    if (!statements.isEmpty()) {
        const QStringList seed = sqlStatements(folder + QStringLiteral("/BD_QN_ADMIN_seed.sql"), &why);
        // An empty seed also discards the schema, so the one check below covers both scripts.
        statements = seed.isEmpty() ? QStringList() : statements + seed;
    }
    if (statements.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    const QString target = platform::files::nativePath(path);
    if (!platform::db::createDatabase(target, statements, error)) return false;

    platform::db::Connection cn;
    // Taken once, so the creation and modification dates of the user are identical.
    const QString now = platform::basic::isoDateTimeText(platform::basic::Now());
    // The password only as its hash (Credenciales.h).
    const QString hash = credenciales::cifrar(password);
    // The chain stops at the first failure, and each insert must report exactly one row before the
    // commit is reached.
    bool ok =
        cn.open(target) && cn.beginTrans() &&
        cn.execute(
            QStringLiteral("INSERT INTO ADM_USUARIO (ID_USUARIO, ID_TIPOUSR, ADM_ID_USUARIO, USR_NOMBRE, "
                           "USR_LOGIN, USR_CLAVE_HASH, USR_FECHA_CREACION, USR_ESTADO, USR_FECHA_ULT_MODIF) "
                           "VALUES (1, 2, 1, ?, ?, ?, ?, 1, ?)"),
            {QStringLiteral("Administrador"), login, hash.isEmpty() ? QVariant() : QVariant(hash), now, now}) == 1 &&
        cn.execute(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (1, 71)")) ==
            1 &&
        cn.commitTrans();
    if (!ok) {
        if (error) *error = cn.errorDescription();
        cn.close();
        // The empty suffix is the database file itself; the others are the side files SQLite may
        // leave next to it.
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            QFile::remove(target + QString::fromLatin1(side));
        return false;
    }
    cn.close();
    // On the installation's server the seeds and the first user carry their own ids: the server numbers
    // the next rows past them.
    if (const QString schema = platform::db::esquemaDe(target); !schema.isEmpty())
        return platform::db::alinearNumeracion(platform::db::conninfoServidor(), schema, error);
    return true;
}

}  // namespace admin
