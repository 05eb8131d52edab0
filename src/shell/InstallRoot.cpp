#include "shell/InstallRoot.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/AdminDatabase.h"
#include "platform/db/Almacen.h"
#include "platform/db/IdentidadInstalacion.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Writer.h"
#include "store/Global.h"
#include "store/F22Schema.h"
#include "store/TablasEnBlanco.h"

namespace shell::install {

namespace {

AdminDbCreator& adminDbCreator() {
    static AdminDbCreator creator;
    return creator;
}

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

bool isSqliteSideFile(const QString& name) {
    return name.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive);
}

// Sources the setup builds from rather than copies: SQL scripts of the blank databases, the table
// definitions of the blank DBF files (the "dbf" folder at the top) and notes for the maintainers.
bool isBuildSource(const QFileInfo& e, bool topLevel) {
    if (e.isDir()) return topLevel && e.fileName().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0;
    const QString suffix = e.suffix().toLower();
    return suffix == QLatin1String("sql") || suffix == QLatin1String("def") || suffix == QLatin1String("md");
}

// Copies the installation folder's tree into the root: missing folders and files are added, INI files
// are merged key by key, and nothing that exists is replaced.
bool copyTree(const QString& from, const QString& to, QString* error, bool topLevel = true) {
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entries) {
        if (isBuildSource(e, topLevel)) continue;
        const QString target = platform::files::nativePath(to + QLatin1Char('/') + e.fileName());
        if (e.isDir()) {
            if (!QDir().mkpath(target))
                return fail(error, QStringLiteral("Cannot create the folder %1").arg(target));
            platform::files::makePrivate(target);
            if (!copyTree(e.absoluteFilePath(), target, error, false)) return false;
        } else if (isSqliteSideFile(e.fileName())) {
            continue;
        } else if (e.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0) {
            if (!platform::ini::mergeMissingKeys(e.absoluteFilePath(), target))
                return fail(error, QStringLiteral("Cannot write %1").arg(target));
            platform::files::makePrivate(target);
        } else if (!QFileInfo::exists(target)) {
            if (!platform::files::copyFile(e.absoluteFilePath(), target, false))
                return fail(error, QStringLiteral("Cannot copy %1 to %2").arg(e.absoluteFilePath(), target));
            // A copy takes the source's mode; what lands in the root is its owner's only.
            platform::files::makePrivate(target);
        }
    }
    return true;
}

struct RequiredKey {
    const char* section;
    const char* key;
    bool nonBlank;
};

// The keys of Config.ini that start-up reads before anything else can set them.
constexpr RequiredKey kRequiredConfigKeys[] = {
    {"QNACT", "QN22R001", true},
    {"INTERNET_VERSION", "URL", true},
    {"INTERNET_VERSION", "ASP", true},
    {"INTERNET_VERSION", "URLSP", true},
    {"INTERNET_VERSION", "ASPSPack", true},
    {"CFGREG", "CFG", false},
};

bool hasKey(const QString& file, const QString& section, const QString& key) {
    for (const QString& k : platform::ini::sectionKeys(section, file))
        if (k.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}


// The server a root's Config.ini names ([Servidor] Conexion), or empty.
QString configuredServer(const QString& root) {
    return platform::ini::GetPrivateProfileString(
               QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(), 4096,
               platform::files::nativePath(root + QStringLiteral("/CONFIG/Config.ini")))
        .trimmed();
}

// Why a database file cannot serve ("" when it can): empty, unreadable, failing SQLite's quick check
// or holding no table. The file is opened as it is, without a change of its journal. On the server:
// a schema that cannot be opened or holds no table.
QString databaseProblem(const QString& path) {
    if (const QString schema = platform::db::esquemaDe(path); !schema.isEmpty()) {
        platform::db::Connection cn;
        if (!cn.openServer(platform::db::conninfoServidor(), schema)) return cn.errorDescription();
        return cn.tables().isEmpty() ? QStringLiteral("it holds no table") : QString();
    }
    const QFileInfo info(path);
    if (!info.isFile()) return QStringLiteral("it is not a file");
    if (info.size() == 0) return QStringLiteral("it is empty");
    sqlite3* h = nullptr;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            problem = QString::fromUtf8(sqlite3_errmsg(h));
        } else if (sqlite3_step(st) != SQLITE_ROW) {
            problem = QString::fromUtf8(sqlite3_errmsg(h));
        } else {
            const QString first =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (first != QLatin1String("ok")) problem = first;
        }
        sqlite3_finalize(st);
        if (problem.isEmpty() &&
            sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0)
            problem = QStringLiteral("it holds no table");
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return problem;
}

void removeDatabase(const QString& path) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(side));
}

// A folder that is an installation root already: it holds the administration database, or names the
// server that does.
bool isRoot(const QString& folder) {
    return QFileInfo(platform::files::nativePath(folder + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"))).isFile() ||
           !configuredServer(folder).isEmpty();
}

// The store in use before the setup, put back when it ends (a test, a tool that goes on).
struct StoreGuard {
    QString conninfo = platform::db::conninfoServidor(), root = platform::db::raizServidor();
    ~StoreGuard() {
        if (conninfo.isEmpty())
            platform::db::usarArchivos();
        else
            platform::db::usarServidor(root, conninfo);
    }
};

// A folder the setup may make a root of without asking: missing, empty, a root, or holding only
// root folders of a setup that stopped halfway.
bool freeOrRoot(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return true;
    if (!info.isDir()) return false;
    if (isRoot(folder)) return true;
    const QStringList names = rootFolders();
    for (const QString& entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!names.contains(entry)) return false;
    return true;
}

// The root the setup works on. A root given (--root, QNF22_ROOT) is taken as it is. Otherwise the
// one Kestrim.ini names, when it is a root; a missing or damaged Kestrim.ini is not guessed from:
// the default root, when it is free or a root already. Empty with *error when there is none.
QString chooseRoot(const QString& given, QString* error) {
    using platform::files::nativePath;
    const QString explicitRoot =
        given.trimmed().isEmpty() ? qEnvironmentVariable("QNF22_ROOT").trimmed() : given.trimmed();
    if (!explicitRoot.isEmpty()) return QFileInfo(nativePath(explicitRoot)).absoluteFilePath();
    const QString key = platform::ini::GetPrivateProfileString(
                            QStringLiteral("Key"), QStringLiteral("Key1"), QString(), 4096,
                            platform::files::windowsFolder() + QStringLiteral("/Kestrim.ini"))
                            .trimmed();
    if (!key.isEmpty() && QDir::isAbsolutePath(nativePath(key)) && isRoot(nativePath(key)))
        return QFileInfo(nativePath(key)).absoluteFilePath();
    const QString byDefault = QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/qnf22"));
    if (!freeOrRoot(byDefault)) {
        fail(error,
             QStringLiteral("The folder %1 holds other things and is not an installation root; name the "
                            "root with --root or QNF22_ROOT")
                 .arg(byDefault));
        return QString();
    }
    return byDefault;
}

}  // namespace

void setAdminDbCreator(AdminDbCreator creator) { adminDbCreator() = std::move(creator); }

QStringList rootFolders() {
    return {QStringLiteral("BIN"),  QStringLiteral("NEW"),     QStringLiteral("CONFIG"),
            QStringLiteral("PAR"),  QStringLiteral("RUTS"),    QStringLiteral("LOG"),
            QStringLiteral("HELP"), QStringLiteral("ENVIOSII")};
}

bool setupRoot(const QString& installDir, const QString& root, const SetupOptions& options, QString* error) {
    using namespace platform;
    const QString install = installDir.isEmpty() ? QString() : files::nativePath(installDir);
    if (install.isEmpty() || !QFileInfo(install).isDir())
        return fail(error, QStringLiteral("Installation folder not found: %1").arg(installDir));
    if (options.login.trimmed().isEmpty() || options.password.trimmed().isEmpty())
        return fail(error, QStringLiteral("The first user needs a login and a password that are not empty"));
    // Tax data and the administration database's passwords: what the setup makes is its owner's only.
    const files::PrivateUmask privateUmask;
    const QString r = chooseRoot(root, error);
    if (r.isEmpty()) return false;

    // The store: the server given, else the one the root names already, else the root's files.
    const StoreGuard storeGuard;
    const QString named = configuredServer(r);
    const QString server = platform::db::conninfoNormal(options.servidor.trimmed().isEmpty() ? named : options.servidor);
    if (!server.isEmpty()) {
        if (platform::db::conninfoConClave(server))
            return fail(error,
                        QStringLiteral("The server's connection string carries a password; it is not written "
                                       "into the installation: give it in libpq's password file (~/.pgpass), "
                                       "its service file or its environment (PGPASSFILE, PGSERVICEFILE)"));
        if (!named.isEmpty() && platform::db::conninfoNormal(named) != server)
            return fail(error, QStringLiteral("The root %1 keeps its databases on the server %2, not on %3")
                                   .arg(r, platform::db::conninfoVisible(named), platform::db::conninfoVisible(server)));
        QString why;
        if (!platform::db::prepararServidor(server, &why))
            return fail(error, QStringLiteral("Cannot prepare the server %1: %2")
                                   .arg(platform::db::conninfoVisible(server), why));
        platform::db::usarServidor(r, server);
    } else {
        platform::db::usarArchivos();
    }

    // An administration database that exists is never replaced, and a damaged one is not completed.
    const QString adminDb = files::nativePath(r + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"));
    if (platform::db::databaseExists(adminDb)) {
        const QString problem = databaseProblem(adminDb);
        if (!problem.isEmpty())
            return fail(error,
                        QStringLiteral("The administration database %1 is damaged (%2); it was left as it "
                                       "is. Restore it from a backup, or move it away to make a new one")
                            .arg(adminDb, problem));
    }

    // The folders, each found without regard to case so that an existing "Ruts" is kept.
    if (!QDir().mkpath(r)) return fail(error, QStringLiteral("Cannot create the folder %1").arg(r));
    files::makePrivate(r);
    for (const QString& f : rootFolders()) {
        if (!files::makeFolders(r + QLatin1Char('/') + f))
            return fail(error, QStringLiteral("Cannot create the folder %1/%2").arg(r, f));
        files::makePrivate(r + QLatin1Char('/') + f);
    }

    // The server, by its connection string only (no password reaches the root); named first, so that
    // a setup cut short is completed on the server, never beside it in files.
    if (!server.isEmpty() && named.isEmpty()) {
        const QString config = files::nativePath(r + QStringLiteral("/CONFIG/Config.ini"));
        if (!ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), server, config))
            return fail(error, QStringLiteral("Cannot write %1: %2").arg(config, ini::lastWriteError()));
        files::makePrivate(config);
    }
    // The installation's identity, made on the server once and recorded in each desk's root: a desk
    // pointed later at another address (qnf22-setup-root --server) checks it finds the same installation.
    if (!server.isEmpty()) {
        QString identidad, why;
        if (!platform::db::identidadServidor(server, true, &identidad, &why))
            return fail(error, QStringLiteral("Cannot read the installation's identity on the server %1: %2")
                                   .arg(platform::db::conninfoVisible(server), why));
        const QString recorded = platform::db::identidadRaiz(r);
        if (!recorded.isEmpty() && recorded != identidad)
            return fail(error, QStringLiteral("The root %1 belongs to the installation %2, and the server %3 holds "
                                              "the installation %4")
                                   .arg(r, recorded, platform::db::conninfoVisible(server), identidad));
        if (recorded.isEmpty() && !identidad.isEmpty() && !platform::db::anotarIdentidadRaiz(r, identidad))
            return fail(error, QStringLiteral("Cannot write %1: %2")
                                   .arg(files::nativePath(r + QStringLiteral("/CONFIG/Config.ini")), ini::lastWriteError()));
    }

    // Kestrim.ini in the Windows folder names this root.
    const QString windir = files::windowsFolder();
    if (!QDir().mkpath(windir)) return fail(error, QStringLiteral("Cannot create the folder %1").arg(windir));
    files::makePrivate(windir);
    const QString kestrim = windir + QStringLiteral("/Kestrim.ini");
    if (ini::GetPrivateProfileString(QStringLiteral("Key"), QStringLiteral("Key1"), QString(), 4096,
                                     kestrim) != r &&
        !ini::WritePrivateProfileString(QStringLiteral("Key"), QStringLiteral("Key1"), r, kestrim))
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(kestrim, ini::lastWriteError()));
    files::makePrivate(kestrim);

    // The administration database, made by its own subsystem when missing; before the content of the
    // installation folder, so that a blank copy there never takes the place of a real one.
    if (!platform::db::databaseExists(adminDb)) {
        QString why;
        const bool made = adminDbCreator()
                              ? adminDbCreator()(adminDb, options.login, options.password, &why)
                              : admin::createAdminDatabase(adminDb, options.login, options.password, &why,
                                                           install + QStringLiteral("/PAR"));
        if (!made)
            return fail(error,
                        QStringLiteral("Cannot create the administration database %1: %2").arg(adminDb, why));
    }
    files::makePrivate(adminDb);

    // A blank F22 database that is damaged or empty holds no user data: it is made again from the
    // installation folder.
    const QString yearFolder =
        QStringLiteral("/NEW/FORM22%1").arg(gAnioTributario % 100, 2, 10, QLatin1Char('0'));
    const QString blankF22 = files::nativePath(r + yearFolder + QStringLiteral("/FORM2222.mdb"));
    if (platform::db::esquemaDe(blankF22).isEmpty() && QFileInfo::exists(blankF22) &&
        !databaseProblem(blankF22).isEmpty())
        removeDatabase(blankF22);

    if (!copyTree(install, r, error)) return false;

    // The blank tables of PAR and the blank F22 set, from their definitions; existing tables are kept.
    // The blank F22 set also beside the blank F22 database, where a taxpayer's first opening takes
    // its working files from. A blank left by an older version gets the fields of its definition.
    const struct {
        QString definitions;
        QString target;
    } tableSets[] = {
        {QStringLiteral("/dbf/PAR"), QStringLiteral("/PAR")},
        {QStringLiteral("/dbf/FORM2209"), QStringLiteral("/NEW/FORM2209")},
        {QStringLiteral("/dbf/FORM2209"), yearFolder},
    };
    for (const auto& set : tableSets) {
        const QString definitions = install + set.definitions;
        if (!QFileInfo(definitions).isDir()) continue;
        const QString target = files::nativePath(r + set.target);
        QString why;
        if (!files::makeFolders(target) || !store::renovarTablasEnBlanco(definitions, target, &why) ||
            !xbase::createMissingTables(definitions, target, &why))
            return fail(error, QStringLiteral("Cannot create the blank tables of %1: %2").arg(target, why));
    }

    // The blank F22 database of the tax year, unless the installation folder shipped one.
    if (!platform::db::databaseExists(blankF22)) {
        const QString script = install + QStringLiteral("/NEW/FORM2222.sql");
        QString why;
        if (!files::makeFolders(files::nativePath(r + yearFolder)) ||
            !store::createBlankF22Database(blankF22, &why, QFileInfo::exists(script) ? script : QString()))
            return fail(error,
                        QStringLiteral("Cannot create the blank F22 database %1: %2").arg(blankF22, why));
    }
    if (const QString problem = databaseProblem(blankF22); !problem.isEmpty())
        return fail(error,
                    QStringLiteral("The blank F22 database %1 is damaged (%2)").arg(blankF22, problem));
    files::makePrivate(blankF22);

    // The help topics database, empty, from its script (the topics are not shipped).
    const QString helpDb = files::nativePath(r + QStringLiteral("/PAR/Help.mdb"));
    const QString helpScript = install + QStringLiteral("/PAR/Help.sql");
    if (!platform::db::databaseExists(helpDb) && QFileInfo::exists(helpScript)) {
        QFile script(helpScript);
        QString why;
        if (!script.open(QIODevice::ReadOnly) ||
            !db::createDatabase(helpDb, {QString::fromUtf8(script.readAll())}, &why))
            return fail(error, QStringLiteral("Cannot create the help database %1: %2").arg(helpDb, why));
    }
    if (QFileInfo::exists(helpDb)) files::makePrivate(helpDb);

    // The transfer template, from its schema and its seed rows; one that exists is kept.
    const QString plantilla = files::nativePath(r + QStringLiteral("/PAR/PltTraF2222.mdb"));
    const QString plantillaScript = install + QStringLiteral("/PAR/PltTraF2222.sql");
    const QString plantillaSeed = install + QStringLiteral("/PAR/PltTraF2222_seed.sql");
    if (!platform::db::databaseExists(plantilla) && QFileInfo::exists(plantillaScript)) {
        QStringList scripts;
        for (const QString& f : {plantillaScript, plantillaSeed}) {
            QFile script(f);
            if (script.open(QIODevice::ReadOnly)) scripts << QString::fromUtf8(script.readAll());
        }
        QString why;
        if (scripts.size() != 2 || !db::createDatabase(plantilla, scripts, &why))
            return fail(error, QStringLiteral("Cannot create the transfer template %1: %2").arg(plantilla, why));
    }
    if (QFileInfo::exists(plantilla)) files::makePrivate(plantilla);

    // The keys start-up needs; a blank value of a key that must not be blank is taken from the
    // installation folder's Config.ini.
    const QString config = files::nativePath(r + QStringLiteral("/CONFIG/Config.ini"));
    const QString shipped = files::nativePath(install + QStringLiteral("/CONFIG/Config.ini"));
    for (const RequiredKey& k : kRequiredConfigKeys) {
        const QString section = QString::fromLatin1(k.section), key = QString::fromLatin1(k.key);
        const bool present = hasKey(config, section, key);
        if (present &&
            (!k.nonBlank ||
             !ini::GetPrivateProfileString(section, key, QString(), 4096, config).trimmed().isEmpty()))
            continue;
        const QString value = ini::GetPrivateProfileString(section, key, QString(), 4096, shipped);
        if ((k.nonBlank && value.trimmed().isEmpty()) || (!k.nonBlank && !hasKey(shipped, section, key)))
            return fail(error, QStringLiteral("%1 lacks key %2 of section [%3]").arg(shipped, key, section));
        if (!ini::WritePrivateProfileString(section, key, value, config))
            return fail(error, QStringLiteral("Cannot write %1: %2").arg(config, ini::lastWriteError()));
    }
    if (QFileInfo::exists(config)) files::makePrivate(config);
    // Rows the seeds and the first user wrote with their own ids: the server numbers the next ones past them.
    if (!server.isEmpty())
        for (const QString& base : {adminDb, blankF22, helpDb, plantilla})
            if (const QString schema = db::esquemaDe(base); !schema.isEmpty() && platform::db::databaseExists(base))
                if (QString why; !db::alinearNumeracion(server, schema, &why))
                    return fail(error, QStringLiteral("Cannot number the rows of %1 on the server: %2").arg(base, why));
    return true;
}

}  // namespace shell::install

void shell::install::reiniciarInstalacion() { setAdminDbCreator({}); }
