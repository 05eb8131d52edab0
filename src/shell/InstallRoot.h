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

// Makes or completes the root (root empty: platform::files::installRoot()) from installDir: the
// administration database, the content copied, the blank PAR tables and the blank F22 set made from
// their definitions (installDir/dbf), and NEW/FORM22yy/FORM2222.mdb from installDir/NEW/FORM2222.sql. False
// with a description in *error at the first failure.
bool setupRoot(const QString& installDir, const QString& root, const SetupOptions& options, QString* error);

}  // namespace shell::install
