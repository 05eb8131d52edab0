// Replacing a database with the content of another: a file through a temporary copy beside it and a
// rename, a server's schema dropped, made again and filled in one transaction of the server.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/db/Almacen.h"
#include "platform/db/CopiaBase.h"
#include "platform/db/Db.h"
#include "platform/db/DbInternal.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"

namespace platform::db {
namespace dbimpl {

bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A database of the installation's server replaced by a copy (another schema, or a file): the schema is
// dropped, made again and filled from the source in one transaction of the server, so that a failure at
// any step leaves it as it was and no desk ever reads it half-copied.
bool replaceSchema(const QString& schema, const QString& dst, const QString& src, QString* error) {
    const QString srcSchema = esquemaDe(src);
    if (srcSchema.isEmpty()) {
        const QFileInfo info(src);
        if (!info.isFile()) {
            setError(error, QStringLiteral("No se encuentra el archivo '%1'.").arg(QDir::toNativeSeparators(src)));
            return false;
        }
        if (info.size() == 0) {
            setError(error, describe(SQLITE_NOTADB, src, {}));
            return false;
        }
    } else if (srcSchema == schema) {
        setError(error, QStringLiteral("El archivo de origen y el de destino son el mismo."));
        return false;
    }
    // Every connection of this process to the target closes (their owners open it again): one left
    // open inside a transaction would hold the schema the replacement drops.
    {
        std::vector<Connection*> open;
        {
            std::lock_guard<std::mutex> lock(registryMutex);
            for (Connection* c : registry())
                if (c->isOpen() && c->isServer() && esquemaDe(c->path()) == schema) open.push_back(c);
        }
        for (Connection* c : open) c->close();
    }
    Connection origen;
    if (!origen.open(src, Connection::OpenMode::ReadOnly)) {
        setError(error, origen.errorDescription());
        return false;
    }
    Connection destino;
    bool nuevo = false;
    if (!destino.openServer(conninfoServidor(), schema)) {
        nuevo = destino.openServer(conninfoServidor(), schema, Connection::OpenMode::Create);
        if (!nuevo) {
            setError(error, destino.errorDescription());
            return false;
        }
    }
    const QString nombre = QString(schema).replace(u'"', QStringLiteral("\"\""));
    QString failure;
    {
        Transaccion t(destino);
        if (!t.abierta() ||
            destino.execute(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(nombre)) < 0 ||
            destino.execute(QStringLiteral("CREATE SCHEMA \"%1\"").arg(nombre)) < 0)
            failure = destino.errorDescription();
        // copiarBase says its own failure; the commit is the last step that can fail.
        else if (copiarBase(origen, destino, nullptr, &failure) && !t.commit())
            failure = t.errorCommit();
        if (!failure.isEmpty() && destino.inTransaction()) t.rollback();
    }
    // The tables the copy made have no statistics yet (copiarBase asks once no transaction holds them).
    if (failure.isEmpty()) analizarCopiadas(destino);
    if (!failure.isEmpty()) {
        // A schema made only for this replacement goes with it.
        if (nuevo) destino.execute(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(nombre));
        setError(error, QStringLiteral("No se pudo reemplazar la base de datos '%1' del servidor: %2")
                            .arg(QDir::toNativeSeparators(dst), failure));
        return false;
    }
    return true;
}

}  // namespace dbimpl

bool replaceDatabase(const QString& target, const QString& source, QString* error) {
    const QString dst = QFileInfo(files::nativePath(target)).absoluteFilePath();
    const QString src = QFileInfo(files::nativePath(source)).absoluteFilePath();
    if (enServidor()) {
        if (const QString schema = esquemaDe(dst); !schema.isEmpty()) return dbimpl::replaceSchema(schema, dst, src, error);
        // A file of the installation is never made from a schema here: the move tool does that.
        if (!esquemaDe(src).isEmpty()) {
            dbimpl::setError(error, QStringLiteral("No se puede reemplazar el archivo '%1' por una base de datos del "
                                                   "servidor.")
                                        .arg(QDir::toNativeSeparators(dst)));
            return false;
        }
    }
    const QFileInfo srcInfo(src);
    if (!srcInfo.isFile()) {
        dbimpl::setError(
            error, QStringLiteral("No se encuentra el archivo '%1'.").arg(QDir::toNativeSeparators(src)));
        return false;
    }
    if (srcInfo.size() == 0) {
        dbimpl::setError(error, dbimpl::describe(SQLITE_NOTADB, src, {}));
        return false;
    }
    if (QFileInfo::exists(dst) && dbimpl::sameFile(src, dst)) {
        dbimpl::setError(error, QStringLiteral("El archivo de origen y el de destino son el mismo."));
        return false;
    }

    // What the source's connections wrote is in the file itself before it is read.
    checkpointConnections(src);

    // Every connection of this process to the target closes; their owners open it again.
    {
        std::vector<Connection*> open;
        {
            std::lock_guard<std::mutex> lock(dbimpl::registryMutex);
            for (Connection* c : dbimpl::registry())
                if (c->isOpen() && dbimpl::sameFile(c->path(), dst)) open.push_back(c);
        }
        for (Connection* c : open) c->close();
    }

    // Leaving WAL needs the only connection to the file: it fails while another process holds the
    // target, and otherwise folds the -wal file in and removes it, so that no stale log can be
    // applied to the new content.
    if (QFileInfo(dst).isFile()) {
        dbimpl::RawHandle old;
        int rc = old.open(dst, SQLITE_OPEN_READWRITE);
        if (rc == SQLITE_OK) rc = old.runScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            dbimpl::setError(error, dbimpl::describe(rc, dst, old.message()));
            return false;
        }
    }

    const QString dir = QFileInfo(dst).absolutePath();
    QString temp;
    do {
        temp = dir + QStringLiteral("/.%1.%2.tmp")
                         .arg(QFileInfo(dst).fileName())
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (QFileInfo::exists(temp));

    QString failure;
    {
        dbimpl::RawHandle from;
        int rc = from.open(src, SQLITE_OPEN_READWRITE);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(from.h, "VACUUM INTO ?", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray t = QFile::encodeName(temp);
            sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (st) sqlite3_finalize(st);
        if (rc != SQLITE_OK) failure = dbimpl::describe(rc, src, from.message());
    }
    if (failure.isEmpty() && !dbimpl::syncFile(temp))
        failure =
            QStringLiteral("No se pudo escribir la copia temporal '%1'.").arg(QDir::toNativeSeparators(temp));
    if (failure.isEmpty()) {
        dbimpl::removeSideFiles(dst);
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(dst).constData()) != 0)
            failure =
                QStringLiteral("No se pudo reemplazar el archivo '%1'.").arg(QDir::toNativeSeparators(dst));
    }
    if (!failure.isEmpty()) {
        QFile::remove(temp);
        dbimpl::setError(error, failure);
        return false;
    }
    dbimpl::syncFile(dir);
    return true;
}

}  // namespace platform::db
