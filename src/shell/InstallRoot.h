#pragma once
// Making or completing an installation root R: its folders, Kestrim.ini in the Windows folder pointing
// at R, R/CONFIG/Config.ini with the keys start-up requires, the content of the installation folder
// (install/ of the source tree) and the administration database. Running it again completes a root
// and never overwrites a database, a table or an INI value that exists.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell::install {

struct SetupOptions {
    QString login = QStringLiteral("admin");  // the first user of a new administration database
    QString password = QStringLiteral("admin");
    // The PostgreSQL server that keeps the installation's databases (a libpq connection string or a
    // service name), written to R/CONFIG/Config.ini [Servidor] Conexion; empty: the root's own files,
    // or the server a root set up before names.
    QString servidor = QString();
};

// Creates a new administration database at path (native), with its first user. False with a
// description in *error when it fails.
using AdminDbCreator =
    std::function<bool(const QString& path, const QString& login, const QString& password, QString* error)>;
// Installs the creator that setupRoot calls when R/PAR/BD_QN_ADMIN.mdb is missing (none: the
// administration subsystem's, from the schema and seed scripts of the installation folder's PAR).
void setAdminDbCreator(AdminDbCreator creator);

// The folders every root holds, in the spelling given to new ones.
QStringList rootFolders();

// Makes or completes the root from installDir: the administration database, the content copied, the
// blank PAR tables and the blank F22 set made from their definitions (installDir/dbf), and
// NEW/FORM22yy/FORM2222.mdb from installDir/NEW/FORM2222.sql. The root is the one given (root, else
// QNF22_ROOT); without one, the root Kestrim.ini names when that folder is a root, else the default
// root (~/.local/share/qnf22) when it is missing, empty or a root: a folder holding other things is
// refused, never mixed with. An existing administration database that is damaged or empty is refused
// and left as it is; a damaged or empty blank F22 database is made again. What the setup makes is its
// owner's only (folders 0700, files 0600). The first user needs a login and a password that are not
// blank. With a server (options.servidor, or the one the root's Config.ini names) the administration
// database, the parameters, the blank F22 database, the transfer template and the help database are
// made as schemas of that server (prepared first), and nothing of them as files; a connection string
// that carries a password is refused (libpq's password file, service file or environment give it),
// and so is a server other than the one the root already names. False with a description in *error at
// the first failure.
bool setupRoot(const QString& installDir, const QString& root, const SetupOptions& options, QString* error);

// Back to the run's start: the administration database made by the program's own maker.
void reiniciarInstalacion();
}  // namespace shell::install
