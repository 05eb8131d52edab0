// Database files and connection texts: the file a connection text names, whether a database exists,
// creating a file or a server's schema, folding the connections' logs into a file, the copy of a file
// this process holds open, and what a file's header and side files say.
#include <sqlite3.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/DbInternal.h"
#include "platform/db/ServidorSql.h"
#include "platform/files/Files.h"

namespace platform::db {
namespace dbimpl {

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void setError(QString* out, const QString& text) {
    if (out) *out = text;
}

// Whether a connection of this process holds the file open, as its main database or an attached one.
// Files are compared as SQLite shares its locks: by device and inode, whatever the name.
bool openInThisProcess(const QString& path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) return false;
    std::lock_guard<std::mutex> lock(registryMutex);
    for (Connection* c : registry()) {
        sqlite3* h = c->handle();
        if (!h) continue;
        for (int i = 0; const char* schema = sqlite3_db_name(h, i); ++i) {
            const char* name = sqlite3_db_filename(h, schema);
            struct stat held {};
            if (name && *name && ::stat(name, &held) == 0 && held.st_dev == file.st_dev &&
                held.st_ino == file.st_ino)
                return true;
        }
    }
    return false;
}

// The copy of a database this process holds open (files::setOpenDatabaseCopier): a connection of its
// own reads what is committed, log included, and SQLite's backup writes it page by page into the new
// file. SQLite keeps the process's locks whole across its own connections to one file.
files::OpenDatabaseCopy copyOpenDatabase(const QString& from, const QString& to, QString* error) {
    if (!openInThisProcess(from)) return files::OpenDatabaseCopy::NotOpen;
    RawHandle source, target;
    int rc = source.open(from, SQLITE_OPEN_READONLY);
    QString failed = from;
    if (rc == SQLITE_OK) {
        failed = to;
        rc = target.open(to, SQLITE_OPEN_READWRITE);
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target.h, "main", source.h, "main");
        if (!backup) {
            rc = sqlite3_errcode(target.h);
        } else {
            // All at once, so no write can come between two steps; a lock held elsewhere is waited for
            // as long as the handles' busy timeout.
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finish : rc;
            // A lock is the source's; anything else (a full disk) is the copy's.
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) failed = from;
        }
    }
    if (rc == SQLITE_OK) {
        target.close();
        return files::OpenDatabaseCopy::Copied;
    }
    setError(error, describe(rc, failed, failed == to ? target.message() : source.message()));
    return files::OpenDatabaseCopy::Failed;
}

// The file's header says WAL (the read and write versions at offsets 18 and 19 are 2). Never asked of a
// file this process holds open: the header is read through a descriptor of our own.
bool inWalMode(const QString& path) {
    if (openInThisProcess(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

void removeSideFiles(const QString& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

}  // namespace dbimpl

QString dataSourceOf(const QString& connectionText) {
    const QStringList parts = connectionText.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = part.left(eq).simplified();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) != 0) continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return connectionText.contains(QLatin1Char('=')) ? QString() : connectionText.trimmed();
}

bool databaseExists(const QString& path) {
    const QString source = dataSourceOf(path).trimmed();
    if (source.isEmpty()) return false;
    const QString absolute = QFileInfo(files::nativePath(source)).absoluteFilePath();
    if (enServidor()) {
        if (const QString schema = esquemaDe(absolute); !schema.isEmpty()) {
            Connection cn;
            return cn.openServer(conninfoServidor(), schema);
        }
    }
    return QFileInfo(absolute).isFile();
}

bool createSchema(const QString& conninfo, const QString& schema, const QStringList& statements, QString* error) {
    Connection cn;
    if (!cn.openServer(conninfo, schema, Connection::OpenMode::Create)) {
        dbimpl::setError(error, cn.errorDescription());
        return false;
    }
    bool ok = cn.beginTrans();
    for (const QString& script : statements)
        for (const QString& statement : servidor::dividir(script))
            if (ok && cn.execute(statement) < 0) ok = false;
    if (ok) ok = cn.commitTrans();
    if (!ok) {
        dbimpl::setError(error, cn.errorDescription());
        if (cn.inTransaction()) cn.rollbackTrans();
        // Nothing stays behind of a failed creation.
        cn.execute(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(QString(schema).replace(u'"', QStringLiteral("\"\""))));
    }
    return ok;
}

bool createDatabase(const QString& path, const QStringList& statements, QString* error) {
    const QString file = QFileInfo(files::nativePath(path)).absoluteFilePath();
    if (enServidor())
        if (const QString schema = esquemaDe(file); !schema.isEmpty())
            return createSchema(conninfoServidor(), schema, statements, error);
    if (QFileInfo::exists(file)) {
        dbimpl::setError(error,
                         QStringLiteral("El archivo '%1' ya existe.").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    QString failure;
    {
        dbimpl::RawHandle db;
        int rc = db.open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (rc == SQLITE_OK) rc = db.runScript(QStringLiteral("PRAGMA journal_mode=DELETE; BEGIN;"));
        for (int i = 0; rc == SQLITE_OK && i < statements.size(); ++i) rc = db.runScript(statements[i]);
        // Writing the version stamp makes SQLite write the header even for a script without tables.
        if (rc == SQLITE_OK) rc = db.runScript(QStringLiteral("PRAGMA user_version=0; COMMIT;"));
        if (rc != SQLITE_OK) failure = dbimpl::describe(rc, file, db.message());
        db.close();
    }
    if (!failure.isEmpty()) {
        QFile::remove(file);
        dbimpl::removeSideFiles(file);
        dbimpl::setError(error, failure);
        return false;
    }
    return true;
}

void checkpointConnections(const QString& path) {
    const QString file = QFileInfo(files::nativePath(path)).absoluteFilePath();
    // A server holds every commit where every connection reads it.
    if (enServidor() && !esquemaDe(file).isEmpty()) return;
    std::vector<Connection*> open;
    {
        std::lock_guard<std::mutex> lock(dbimpl::registryMutex);
        for (Connection* c : dbimpl::registry())
            if (c->isOpen() && dbimpl::sameFile(c->path(), file)) open.push_back(c);
    }
    for (Connection* c : open)
        sqlite3_exec(c->handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
}

}  // namespace platform::db
