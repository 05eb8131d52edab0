#pragma once
// Making a new administration database for an installation root: the schema and the seed rows of
// install/PAR (BD_QN_ADMIN.sql, BD_QN_ADMIN_seed.sql), then the first user, an administrator allowed
// to use this program's product of the tax year (71).
#include <QString>
#include <QStringList>

namespace admin {

// The default login and password of the first user made by the installation-root setup.
inline const QString kDefaultAdminLogin = QStringLiteral("admin");
inline const QString kDefaultAdminPassword = QStringLiteral("admin");

// The statements of an SQL file of install/: "--" comment lines dropped, one statement per ";" at
// the end of a line. Empty when the file cannot be read (*error says so).
QStringList sqlStatements(const QString& file, QString* error = nullptr);

// The folder holding BD_QN_ADMIN.sql and BD_QN_ADMIN_seed.sql: the source tree's install/PAR.
QString defaultSqlFolder();

// Creates the database file at path (which must not exist) from the two SQL files of sqlFolder
// (defaultSqlFolder() when empty) and adds the first user with this login and password (kept as its
// hash, admin/Credenciales.h). False with *error on any failure; a half-made file is removed.
bool createAdminDatabase(const QString& path, const QString& login, const QString& password, QString* error,
                         const QString& sqlFolder = QString());

}  // namespace admin
