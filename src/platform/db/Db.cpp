#include "platform/db/Db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/CopiaBase.h"
#include "platform/db/DbInternal.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/Servidor.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"

namespace platform::db {
namespace dbimpl {

std::atomic<unsigned> connectionCounter{0};

// Every live Connection of the process, so that replacing a file can close the ones open on it.
std::mutex registryMutex;
std::vector<Connection*>& registry() {
    static std::vector<Connection*> r;
    return r;
}

const QString closedDescription = QStringLiteral("La operación no está permitida si el objeto está cerrado.");

// The description the program shows for a failure: the conditions a user can act on (missing,
// locked, damaged file) in the program's language, naming the file; SQL errors as SQLite words them.
QString describe(int rc, const QString& path, const QString& engineMessage) {
    const QString name = QDir::toNativeSeparators(path);
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
            return QStringLiteral("No se puede abrir el archivo de base de datos '%1'.").arg(name);
        case SQLITE_NOTADB:
            return QStringLiteral("El archivo '%1' no es una base de datos válida.").arg(name);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                       "La base de datos '%1' está siendo usada por otro proceso; inténtelo nuevamente.")
                .arg(name);
        case SQLITE_READONLY:
            return QStringLiteral("No se puede escribir en la base de datos '%1': es de sólo lectura.")
                .arg(name);
        case SQLITE_CORRUPT:
            return QStringLiteral("La base de datos '%1' está dañada.").arg(name);
        case SQLITE_FULL:
            return QStringLiteral("No queda espacio en el disco para la base de datos '%1'.").arg(name);
        case SQLITE_IOERR:
            return QStringLiteral("Error de lectura o escritura en la base de datos '%1'.").arg(name);
        default:
            return engineMessage;
    }
}

// A write SQLite refused as full while the system wrote all it was asked to: the file reached a limit of
// its own, not the disk.
QString describeRefusedAsFull(const QString& path) {
    return QStringLiteral(
               "No se pudo escribir en la base de datos '%1': una tabla no puede numerar más filas o la base "
               "llegó a su tamaño máximo.")
        .arg(QDir::toNativeSeparators(path));
}

// True when only blanks, semicolons and comments follow the end of a prepared statement.
bool onlyTrailer(const char* tail) {
    const char* p = tail;
    while (p && *p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end) return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// The kinds of value bound as a 64-bit whole number.
bool isWholeNumber(int typeId) {
    switch (typeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

int bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, index);
    if (isWholeNumber(v.typeId())) return sqlite3_bind_int64(st, index, v.toLongLong());
    switch (v.typeId()) {
        case QMetaType::Bool:
            // Jet's True is -1: stored marks are compared with -1.
            return sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);

        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(st, index, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
            return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        default: {
            // constData(), not utf16(): the length is given, and utf16() copies a literal to end it.
            const QString s = v.toString();
            return sqlite3_bind_text16(st, index, s.constData(), int(s.size() * sizeof(char16_t)),
                                       SQLITE_TRANSIENT);
        }
    }
}

// A value in the form bindValue gives it to SQLite: a boolean as -1 / 0, a whole number as a 64-bit
// one, a date as its ISO text.
QVariant boundForm(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QString>());
    if (isWholeNumber(v.typeId())) return qlonglong(v.toLongLong());
    switch (v.typeId()) {
        case QMetaType::Bool:
            return qlonglong(v.toBool() ? -1 : 0);
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble();
        case QMetaType::QByteArray:
            return v;
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return v.toString();
    }
}

}  // namespace dbimpl

// ---------------------------------------------------------------------------------------------
// Connection

struct Connection::Impl {
    // What a statement touches, as the authorizer reports it while SQLite prepares the statement.
    struct Access {
        std::vector<int> reads, writes;
        bool transaction = false;
        // It reads a table of another file (an attached one) or calls a function whose answer is not
        // given by the rows alone (the time, a random number): what it answers may not be kept.
        bool unkeepable = false;
        static void add(std::vector<int>& keys, int key) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    };
    // Where the authorizer writes: the statement being prepared now, or nullptr.
    Access* collecting = nullptr;
    // Table keys by the names SQLite hands the authorizer.
    QHash<QByteArray, int> authorizedNames;
    int keyOfName(const char* name) {
        const QByteArray raw(name ? name : "");
        const auto found = authorizedNames.constFind(raw);
        if (found != authorizedNames.cend()) return *found;
        const int key = dbimpl::keyOfTable(QString::fromUtf8(raw));
        authorizedNames.insert(raw, key);
        return key;
    }
    static int authorize(void* self, int action, const char* a, const char* b, const char* database,
                         const char*) {
        Access* access = static_cast<Impl*>(self)->collecting;
        if (!access) return SQLITE_OK;
        switch (action) {
            case SQLITE_READ:
                Access::add(access->reads, static_cast<Impl*>(self)->keyOfName(a));
                if (!database || qstrcmp(database, "main") != 0) access->unkeepable = true;
                break;
            case SQLITE_FUNCTION:
                if (dbimpl::volatileFunction(b)) access->unkeepable = true;
                break;
            case SQLITE_INSERT:
            case SQLITE_UPDATE:
            case SQLITE_DELETE:
                Access::add(access->writes, static_cast<Impl*>(self)->keyOfName(a));
                break;
            case SQLITE_TRANSACTION:
            case SQLITE_SAVEPOINT:
                access->transaction = true;
                break;
            default:
                break;
        }
        return SQLITE_OK;
    }

    // The marks of dataMark and tableMark: the connection's own and the last write of each table (by
    // key). keptEpoch moves when what any table holds may have changed other than by a write this
    // connection stamped: a rollback, a schema change, a pragma, open and close, a commit of another
    // connection the stamps cannot account for; epoch moves with it and at every end of a transaction
    // besides. foreignEpoch moves at every commit of another connection: the tables the stamps do not
    // follow, and the connection's own mark (key -1), move with it.
    quint64 epoch = dbimpl::nextStamp();
    quint64 keptEpoch = epoch;
    quint64 foreignEpoch = 0;
    std::vector<quint64> lastWrite;
    // The connection's markSerial (the number is the Connection's own, read inline): every change of
    // what the marks are made of, and every end of the look that tells them (the transaction's end),
    // sets it to 0; tableMark gives it a new number once the look stands again.
    quint64* serial = nullptr;
    void marksMayMove() { *serial = 0; }
    void newEpoch() {
        epoch = keptEpoch = dbimpl::nextStamp();
        dataVersionKnown = immediate = false;
        marksMayMove();
    }
    // beginTrans marks its transaction immediate again after this.
    void transactionBoundary() {
        epoch = dbimpl::nextStamp();
        dataVersionKnown = immediate = false;
        marksMayMove();
    }
    static int onCommit(void* self) {
        static_cast<Impl*>(self)->transactionBoundary();
        return 0;  // the commit goes on
    }
    static void onRollback(void* self) { static_cast<Impl*>(self)->newEpoch(); }
    void moveTable(int key, quint64 stamp) {
        marksMayMove();
        if (size_t(key) >= lastWrite.size()) lastWrite.resize(size_t(key) + 1, 0);
        lastWrite[size_t(key)] = stamp;
    }
    quint64 mark(int key) const {
        // A negative key is beyond both vectors.
        const size_t k = size_t(key);
        const quint64 written = k < lastWrite.size() ? lastWrite[k] : 0;
        const bool followed = k < followsStamp.size() && followsStamp[k];
        const quint64 m = std::max(keptEpoch, written);
        return followed ? m : std::max(m, foreignEpoch);
    }

    // Commits of other connections (of this process or another) to the file, seen through SQLite's
    // data_version. Inside a transaction begun by beginTrans the write lock is held: nobody else can
    // commit until it ends, so one look serves the whole transaction.
    sqlite3_stmt* dataVersionStatement = nullptr;
    qint64 dataVersion = -1;
    bool immediate = false;         // the open transaction was begun by beginTrans
    bool dataVersionKnown = false;  // looked at inside that transaction
    // True while the look made inside the open transaction of beginTrans stands.
    bool lookStands() const { return dataVersionKnown && immediate && !sqlite3_get_autocommit(h); }
    void followOtherConnections() {
        if (!lookStands()) lookAtOtherConnections();
    }
    // Out of line: the marks are asked for thousands of times a pass, nearly always with the look standing.
    [[gnu::noinline]] void lookAtOtherConnections() {
        marksMayMove();
        if (!dataVersionStatement &&
            sqlite3_prepare_v3(h, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &dataVersionStatement,
                               nullptr) != SQLITE_OK) {
            foreignEpoch = dbimpl::nextStamp();
            newEpoch();  // nothing tells what others did: nothing read before is kept
            return;
        }
        qint64 version = -1;
        if (sqlite3_step(dataVersionStatement) == SQLITE_ROW)
            version = sqlite3_column_int64(dataVersionStatement, 0);
        sqlite3_reset(dataVersionStatement);
        if (version < 0) {
            dataVersion = -1;
            foreignEpoch = dbimpl::nextStamp();
            newEpoch();
        } else if (version != dataVersion) {
            const bool known = dataVersion >= 0;
            dataVersion = version;
            if (known) {
                foreignEpoch = dbimpl::nextStamp();
                followStamps(true);
            } else {
                // The first look since the opening (which moved every mark): the stamps as they stand
                // are what later commits are told from.
                followStamps(false);
            }
        }
        dataVersionKnown = version >= 0 && immediate && !sqlite3_get_autocommit(h);
    }

    // The stamps of setTableStamps. Why a kept answer never outlives a change of its table, although
    // the data_version look, the stamps read and the answer's own read each run in a read transaction
    // of their own (outside a transaction of the program):
    // - The stamps and the schema version are read by one statement, so from one snapshot, and it runs
    //   after the data_version look that made it run: it sees every commit that look saw, maybe more.
    // - A commit another connection makes to a stamped table gives the table's stamp a value no earlier
    //   state of the file held (random(), in the same transaction as the rows). The first stamps read
    //   whose snapshot holds that commit finds the stamp unlike the one the read before it found (whose
    //   snapshot did not hold it), and moves the table's mark. That read happens: a commit made after a
    //   stamps read is seen by the connection's next read transaction, which moves data_version, so the
    //   next look reads the stamps again.
    // - A stamps read whose snapshot holds commits newer than the data_version look that ran it only
    //   moves marks early: a later look reads them again and finds the same stamps.
    // - What remains is the caller's part: an answer read before a commit must not be kept under marks
    //   taken after the look that saw it. The connection's own mark (key -1) moves at every such look:
    //   a caller that takes it before its read, takes the marks of the tables read, and keeps the answer
    //   only while the own mark has not moved by then, never keeps one a commit overtook.
    // - A schema change (a trigger dropped, a table made anew, a column added) moves every mark at the
    //   next look, and which tables are stamped is learnt again from the schema; a stamps table missing
    //   or unreadable moves every mark at every commit of another connection, as without stamps. The
    //   triggers are read by a statement of their own after the stamps: the version kept is the one read
    //   with the stamps, so a schema change between the two moves every mark again at the next look.
    // Writers that switch triggers off (SQLITE_DBCONFIG_ENABLE_TRIGGER) bypass the stamps; SQLite runs
    // triggers for every writer otherwise, this program's and every other.
    QString stampsTable;
    sqlite3_stmt* stampsStatement = nullptr;
    long long lastSteps = 0;  // of the last query (lastQuerySteps)
    // The stamped tables currentStamps learnt at a schema version the marks have not followed yet.
    int learntSchema = -1;
    std::vector<char> learnt;
    int stampsSchema = -1;                   // the schema version the stamped tables were learnt at
    std::vector<char> stamped;               // by key: every write of the table moves its stamp
    std::unordered_map<int, qint64> stamps;  // by key: the stamps at the last read (one to a table)
    std::vector<char> followsStamp;          // by key: stamped with a stamp read: its mark follows the stamp
    void forgetStamps() {
        marksMayMove();
        stampsSchema = learntSchema = -1;
        stamped.clear();
        stamps.clear();
        followsStamp.clear();
    }
    // After a commit of another connection (moved true) or at the first look (false): reads the stamps,
    // moves the marks of the stamped tables whose stamp changed, or every mark when the stamps cannot
    // tell.
    void followStamps(bool moved) {
        marksMayMove();
        std::unordered_map<int, qint64> now;
        int schemaVersion = -1;
        if (stampsTable.isEmpty() || !readStamps(now, schemaVersion)) {
            forgetStamps();
            if (moved) newEpoch();
            return;
        }
        if (schemaVersion != stampsSchema) {
            // A changed schema may have changed any table without a write (a column added), or removed
            // the triggers that stamp one.
            if (moved) newEpoch();
            if (!learnStamped()) {
                forgetStamps();
                return;
            }
            stampsSchema = schemaVersion;
        } else if (moved) {
            const quint64 stamp = dbimpl::nextStamp();
            for (size_t key = 0; key < stamped.size(); ++key) {
                if (!stamped[key]) continue;
                const auto before = stamps.find(int(key));
                const auto after = now.find(int(key));
                if (before == stamps.end() || after == now.end() || before->second != after->second)
                    moveTable(int(key), stamp);
            }
        }
        stamps = std::move(now);
        followsStamp.assign(stamped.size(), 0);
        for (size_t key = 0; key < stamped.size(); ++key)
            followsStamp[key] = stamped[key] && stamps.count(int(key)) > 0;
    }
    // The stamps (a table named twice, a stamp that is not an integer: none for that table) and the
    // schema version, in one snapshot; false when they cannot be read.
    bool readStamps(std::unordered_map<int, qint64>& out, int& schemaVersion) {
        if (!stampsStatement) {
            const QByteArray sql =
                "SELECT v.schema_version, s.* FROM pragma_schema_version AS v LEFT JOIN \"" +
                QString(stampsTable).replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8() + "\" AS s";
            if (sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &stampsStatement, nullptr) != SQLITE_OK) {
                sqlite3_finalize(stampsStatement);
                stampsStatement = nullptr;
                return false;
            }
        }
        if (sqlite3_column_count(stampsStatement) < 3) return false;
        std::unordered_set<int> twice;
        int rc;
        bool first = true;
        while ((rc = sqlite3_step(stampsStatement)) == SQLITE_ROW) {
            if (first) schemaVersion = sqlite3_column_int(stampsStatement, 0);
            first = false;
            if (sqlite3_column_type(stampsStatement, 1) != SQLITE_TEXT) continue;
            const int key = dbimpl::keyOfTable(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stampsStatement, 1)),
                                  sqlite3_column_bytes(stampsStatement, 1)));
            if (sqlite3_column_type(stampsStatement, 2) != SQLITE_INTEGER || !out.emplace(key, 0).second) {
                twice.insert(key);
                continue;
            }
            out[key] = sqlite3_column_int64(stampsStatement, 2);
        }
        sqlite3_reset(stampsStatement);
        for (const int key : twice) out.erase(key);
        return rc == SQLITE_DONE && !first;
    }
    // Which tables are stamped, from the triggers the schema holds; false when it cannot be read.
    bool learnStamped() { return learnStamped(stamped); }
    bool learnStamped(std::vector<char>& out) const {
        out.clear();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT tbl_name, sql FROM main.sqlite_master WHERE type = 'trigger'", -1,
                               &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        std::unordered_map<int, int> events;  // by key: 1 insert, 2 update, 4 delete
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto text = [st](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                         sqlite3_column_bytes(st, column));
            };
            const int event = dbimpl::stampingEvent(text(1), stampsTable);
            if (event) events[dbimpl::keyOfTable(text(0))] |= event;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return false;
        for (const auto& [key, all] : events)
            if (all == 7) {
                if (size_t(key) >= out.size()) out.resize(size_t(key) + 1, 0);
                out[size_t(key)] = 1;
            }
        return true;
    }

    // After a statement ran (or failed: part of it may have run): the tables it writes have moved,
    // unless it ran whole and changed no row (an update whose condition matched none: SQLite counts
    // every row an update or a delete touches, a trigger's too).
    void ran(const Access& access, bool changesSchema, bool unchanged = false) {
        if (access.transaction || changesSchema) newEpoch();
        if (access.writes.empty() || unchanged) return;
        const quint64 stamp = dbimpl::nextStamp();
        for (const int key : access.writes) moveTable(key, stamp);
    }

    // The schema look-ups (tables, columns of a table), kept while the schema stays as it was: no
    // statement of this process changed a schema, and the file's schema version is the same (another
    // process may change it).
    struct SchemaLookups {
        unsigned generation = 0;
        int version = -1;
        bool tablesKnown = false;
        QStringList tables;
        QHash<QString, QStringList> columns;  // by table name in small letters
    } schema;
    sqlite3_stmt* schemaVersionStatement = nullptr;
    // Forgets the look-ups when the schema moved; false when the version could not be read.
    bool schemaCurrent() {
        if (!schemaVersionStatement &&
            sqlite3_prepare_v3(h, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                               &schemaVersionStatement, nullptr) != SQLITE_OK)
            return false;
        int version = -1;
        if (sqlite3_step(schemaVersionStatement) == SQLITE_ROW)
            version = sqlite3_column_int(schemaVersionStatement, 0);
        sqlite3_reset(schemaVersionStatement);
        if (version < 0) return false;
        const unsigned generation = dbimpl::schemaGeneration.load();
        if (schema.generation != generation || schema.version != version) {
            schema = SchemaLookups{};
            schema.generation = generation;
            schema.version = version;
        }
        return true;
    }

    std::vector<char> textBuffer;
    static constexpr size_t kShortText = 4096;
    Connection::StatementObserver observer;
    // Told before a statement may change the rows (see Connection::addWriteListener).
    std::vector<std::weak_ptr<const std::function<void()>>> writeListeners;
    void beforeChange() {
        if (writeListeners.empty()) return;
        // A listener may read through the connection, and the listeners may come or go meanwhile.
        std::vector<std::shared_ptr<const std::function<void()>>> live;
        std::erase_if(writeListeners, [&live](const auto& w) {
            auto l = w.lock();
            if (l) live.push_back(std::move(l));
            return !l;
        });
        for (const auto& l : live) (*l)();
    }
    QVariantList boundValues;  // what prepare() bound, kept while an observer listens
    void tell(const Access& access, const QString& text, bool ok) {
        StatementRun run;
        run.text = text;
        run.values = boundValues;
        for (const int key : access.reads) run.reads << dbimpl::nameOfTable(key);
        for (const int key : access.writes) run.writes << dbimpl::nameOfTable(key);
        run.ok = ok;
        // An observer may run statements of its own on this connection: it is told last, once the
        // statement it hears of is done with, and what that statement failed with is kept.
        const int number = errorNumber;
        const QString description = errorDescription;
        observer(run);
        errorNumber = number;
        errorDescription = description;
    }

    QString connectionName;
    QSqlDatabase database;
    sqlite3* h = nullptr;
    // The session on the installation's server, when the connection was opened on one of its schemas.
    std::unique_ptr<servidor::Sesion> server;
    bool serverReadOnly = false;
    // The session's answer, with its error kept where the connection's callers read it.
    // Tells the observer of a statement run on the server (the tables it touches are not told there).
    void serverRan(const QString& sql, const QVariantList& params, bool ok) {
        if (!observer) return;
        StatementRun run;
        run.text = sql;
        for (const QVariant& v : params) run.values << dbimpl::boundForm(v);
        run.ok = ok;
        server->tablasUltima(run.reads, run.writes);
        observer(run);
    }
    template <class T>
    T serverCall(T answer) {
        errorNumber = server->numeroError();
        errorDescription = server->descripcionError();
        return answer;
    }
    QString path;
    int busyMs = Connection::DefaultBusyTimeoutMs;
    int errorNumber = 0;
    QString errorDescription;
    // Prepared statements by text: the program repeats the same statements (keyed reads and stores),
    // and preparing is most of the cost of a small statement.
    struct Prepared {
        sqlite3_stmt* st = nullptr;
        // The result's column names, kept until SQLite prepares the statement again (a changed schema).
        std::shared_ptr<const Recordset::Columns> columns;
        int prepareCount = -1;
        // What binding needs to know of the statement, and the schema generation it was learnt at.
        StatementInfo info;
        unsigned generation = 0;
        // The tables it reads and writes (their keys), and whether it begins or ends a transaction or
        // a savepoint: learnt from SQLite's authorizer whenever SQLite prepares it.
        Access access;
        // The cells its last result held: a query run again mostly reads as many, and a vector grown
        // cell by cell to tens of thousands of rows copies them over and over.
        size_t cells = 0;
    };
    QHash<QString, Prepared> statements;
    // The statement stepped last and not reset since (nullptr: none): every other one is ready for new
    // values without a reset.
    sqlite3_stmt* unreset = nullptr;
    // The same statements by the address of their text when it is a literal of the program (its
    // characters never move nor change while the program runs): most statements are, and hashing a
    // long text on every run costs more than running a keyed read. Dropped whenever `statements`
    // gains or loses an entry, which may move its entries. A text without a shared buffer is taken for
    // a literal; QString::fromRawData over a buffer that is later rewritten would break that, so the
    // program must never pass SQL text made that way.
    using LiteralKey = std::pair<const void*, qsizetype>;
    QHash<LiteralKey, Prepared*> byLiteral;
    // In front of byLiteral, the statement last found for each of a few slots chosen by the text's
    // address: a run of the same few statements finds them without hashing. Dropped with byLiteral.
    struct RecentLiteral {
        const void* text = nullptr;
        qsizetype size = 0;
        Prepared* prepared = nullptr;
    };
    static constexpr int kRecentBits = 6;
    std::array<RecentLiteral, size_t(1) << kRecentBits> recent{};
    static size_t recentSlot(const void* text) {
        return size_t((quint64(quintptr(text)) * 0x9E3779B97F4A7C15ULL) >> (64 - kRecentBits));
    }
    void forgetLiterals() {
        byLiteral.clear();
        recent.fill(RecentLiteral{});
    }
    // The columns and their kinds of the tables statements named, by "schema.table" in small letters.
    struct TableColumns {
        QStringList names;
        QHash<QString, ColumnKind> kinds;
    };
    QHash<QString, TableColumns> tableColumns;
    unsigned tableGeneration = 0;

    const TableColumns& columnsOf(const QString& schema, const QString& table) {
        const unsigned generation = dbimpl::schemaGeneration.load();
        if (tableGeneration != generation) {
            tableColumns.clear();
            tableGeneration = generation;
        }
        const QString key = schema.toLower() + QLatin1Char('.') + table.toLower();
        auto found = tableColumns.find(key);
        if (found != tableColumns.end()) return *found;
        TableColumns columns;
        sqlite3_stmt* st = nullptr;
        const char* sql = schema.isEmpty() ? "SELECT name, type FROM pragma_table_info(?1)"
                                           : "SELECT name, type FROM pragma_table_info(?1, ?2)";
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray t = table.toUtf8();
            const QByteArray s = schema.toUtf8();
            sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            if (!schema.isEmpty()) sqlite3_bind_text(st, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString name =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                const QString type =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                columns.names << name;
                columns.kinds.insert(name.toLower(), columnKindOfType(type));
            }
        }
        sqlite3_finalize(st);
        return *tableColumns.insert(key, columns);
    }

    StatementInfo analyze(const QString& sql) {
        SchemaLookup lookup;
        lookup.kind = [this](const QString& schema, const QString& table, const QString& column) {
            return columnsOf(schema, table).kinds.value(column.toLower(), ColumnKind::Unknown);
        };
        lookup.columns = [this](const QString& schema, const QString& table) {
            return columnsOf(schema, table).names;
        };
        StatementInfo info = analyzeStatement(sql, lookup);
        if (info.changesSchema) ++dbimpl::schemaGeneration;
        return info;
    }
    Prepared* current = nullptr;

    void fail(int number, const QString& description) {
        errorNumber = number;
        errorDescription = description;
    }
    void failEngine(int rc) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite calls a full disk by its name for the database's pages, but an I/O error for its
        // shared-memory index and some log writes: the system's own error tells the user which it is.
        const int sistema = h ? sqlite3_system_errno(h) : 0;
        const bool sinEspacio = sistema == ENOSPC || sistema == EDQUOT;
        const bool lleno = (rc & 0xff) == SQLITE_IOERR && sinEspacio;
        // SQLite refuses with the same "full" when no write of the system failed: a sequence of
        // AUTOINCREMENT that cannot number another row, a file at its largest page count. The disk is
        // not named then.
        if ((rc & 0xff) == SQLITE_FULL && !sinEspacio) {
            fail(SQLITE_FULL, dbimpl::describeRefusedAsFull(path));
            return;
        }
        fail(rc & 0xff, dbimpl::describe(lleno ? SQLITE_FULL : rc, path, msg));
    }
    bool checkOpen() {
        errorNumber = 0;
        errorDescription.clear();
        if (h) return true;
        fail(ErrObjectClosed, dbimpl::closedDescription);
        return false;
    }
    // The statements that begin and end transactions, prepared once: a pass begins and ends one each
    // time, and reading the text again costs about as much as running it.
    enum Control { Begin, Commit, Rollback, ControlCount };
    std::array<sqlite3_stmt*, ControlCount> control{};
    // Runs one of them as run() would run its text.
    bool run(Control which, bool boundaryOnly = false) {
        static const char* const texts[ControlCount] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
        sqlite3_stmt*& st = control[which];
        int rc =
            st ? SQLITE_OK : sqlite3_prepare_v3(h, texts[which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            // The reset answers the failure of the step, as finishing the statement would.
            const int reset = sqlite3_reset(st);
            rc = rc == SQLITE_DONE ? SQLITE_OK : reset != SQLITE_OK ? reset : rc;
        }
        return finishRun(rc, boundaryOnly);
    }

    void finalizeAll() {
        for (sqlite3_stmt*& st : control) {
            sqlite3_finalize(st);
            st = nullptr;
        }
        for (const Prepared& p : std::as_const(statements)) sqlite3_finalize(p.st);
        statements.clear();
        unreset = nullptr;
        forgetLiterals();
        current = nullptr;
        sqlite3_finalize(schemaVersionStatement);
        schemaVersionStatement = nullptr;
        sqlite3_finalize(dataVersionStatement);
        dataVersionStatement = nullptr;
        sqlite3_finalize(stampsStatement);
        stampsStatement = nullptr;
        schema = SchemaLookups{};
    }

    // A prepared, reset statement with the values bound, or nullptr with the error set.
    // Runs a read statement on the file, handing each row to `porFila` as SQLite steps to it, and
    // `alFinal` the statement once its rows are done, before it is reset (its columns are read then:
    // the first step may have prepared it again). False, the failure said, when it fails.
    template <class PorFila, class AlFinal>
    bool leer(const QString& sql, const QVariantList& params, PorFila&& porFila, AlFinal&& alFinal) {
        if (!checkOpen()) return false;
        sqlite3_stmt* st = prepare(sql, params);
        if (!st) return false;
        Prepared& prepared = *current;
        collecting = &prepared.access;
        unreset = st;
        int rc = sqlite3_step(st);
        porFila(st, prepared, rc);
        lastSteps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        collecting = nullptr;
        ran(prepared.access, prepared.info.changesSchema);
        if (rc != SQLITE_DONE) {
            rc = sqlite3_reset(st);
            unreset = nullptr;
            failEngine(rc == SQLITE_OK ? SQLITE_ERROR : rc);
            if (observer) tell(prepared.access, prepared.info.text, false);
            return false;
        }
        alFinal(st, prepared);
        // Reset at once: a statement left running would hold its read snapshot.
        sqlite3_reset(st);
        unreset = nullptr;
        if (observer) tell(prepared.access, prepared.info.text, true);
        return true;
    }
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params) {
        sqlite3_stmt* st = lookup(sql, params.size());
        if (!st) return nullptr;
        const StatementInfo& info = current->info;
        for (const StatementInfo::Plus& plus : info.pluses) {
            const auto isText = [&](int side) {
                return side == -1 || (side >= 0 && side < params.size() &&
                                      params[side].typeId() == QMetaType::QString && !params[side].isNull());
            };
            if (isText(plus.left) && isText(plus.right)) return refusePlus();
        }
        // Texts are bound in UTF-8 from a buffer of the connection that stays as it is until the
        // statement has run (the next statement's binding rewrites it, and every value of a statement is
        // bound again before it runs again): no copy of each text for SQLite to make. Every parameter is
        // bound below, so the values of the last run need no clearing first. Room for each text: at
        // most three bytes to a character; a long text has room for its basic alphabet only (beyond it,
        // or with a surrogate, a text is handed to SQLite as it is), so that the buffer, which stays,
        // never grows to thrice the longest text.
        size_t room = 0;
        for (const QVariant& v : params)
            if (v.data_ptr().typeId() == QMetaType::QString) room += textRoom(v.data_ptr().get<QString>());
        if (textBuffer.size() < room + 1) textBuffer.resize(room + 1);
        size_t used = 0;
        const size_t targets = info.numericTarget.size();
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            const int rc =
                bindOne(st, i + 1, v, size_t(i) < targets ? &info.numericTarget[size_t(i)] : nullptr, used);
            if (rc != SQLITE_OK) return bindingFailed(st, rc);
        }
        return st;
    }

    // prepare() for values given by kind (Connection::executeValues): the same checks and the same
    // binding, each value bound as the variant of its kind would be.
    sqlite3_stmt* prepareValues(const QString& sql, std::span<const BoundValue> values) {
        sqlite3_stmt* st = lookup(sql, qsizetype(values.size()));
        if (!st) return nullptr;
        const StatementInfo& info = current->info;
        for (const StatementInfo::Plus& plus : info.pluses) {
            const auto isText = [&](int side) {
                return side == -1 || (side >= 0 && size_t(side) < values.size() &&
                                      values[size_t(side)].kind == BoundValue::Text);
            };
            if (isText(plus.left) && isText(plus.right)) return refusePlus();
        }
        size_t room = 0;
        for (const BoundValue& v : values)
            if (v.kind == BoundValue::Text) room += textRoom(v.text);
        if (textBuffer.size() < room + 1) textBuffer.resize(room + 1);
        size_t used = 0;
        const size_t targets = info.numericTarget.size();
        for (size_t i = 0; i < values.size(); ++i) {
            const BoundValue& v = values[i];
            const int index = int(i) + 1;
            int rc;
            switch (v.kind) {
                case BoundValue::Int:
                case BoundValue::LongLong:
                    rc = sqlite3_bind_int64(st, index, v.whole);
                    break;
                case BoundValue::Double:
                    rc = sqlite3_bind_double(st, index, v.number);
                    break;
                case BoundValue::Text:
                    rc = bindText(st, index, v.text, i < targets ? &info.numericTarget[i] : nullptr, used);
                    break;
                case BoundValue::Null:
                default:
                    rc = sqlite3_bind_null(st, index);
                    break;
            }
            if (rc != SQLITE_OK) return bindingFailed(st, rc);
        }
        return st;
    }

    static size_t textRoom(const QString& text) {
        const size_t n = size_t(text.size());
        return n <= kShortText ? 3 * n : n;
    }
    sqlite3_stmt* refusePlus() {
        fail(SQLITE_ERROR, QStringLiteral("La instrucción une textos con '+', que SQLite leería como "
                                          "una suma de números; use '||'."));
        return nullptr;
    }
    // A value refused halfway: nothing of this binding stays for a later run to see.
    sqlite3_stmt* bindingFailed(sqlite3_stmt* st, int rc) {
        sqlite3_clear_bindings(st);
        if (rc != kRefused) failEngine(rc);
        return nullptr;
    }

    // The statement of the text, prepared (or found kept) and checked to take `count` values; the
    // kept statement is `current`. nullptr, with the error kept, when it cannot.
    sqlite3_stmt* lookup(const QString& sql, qsizetype count) {
        current = nullptr;
        const bool isLiteral = isLiteralText(sql);
        Prepared* found = nullptr;
        RecentLiteral* slot = isLiteral ? &recent[recentSlot(sql.constData())] : nullptr;
        if (slot && slot->text == sql.constData() && slot->size == sql.size()) {
            found = slot->prepared;
        } else if (slot) {
            const auto known = byLiteral.constFind(LiteralKey(sql.constData(), sql.size()));
            if (known != byLiteral.cend()) found = *known;
        }
        if (!found) {
            const auto kept = statements.find(sql);
            if (kept != statements.end()) {
                found = &*kept;
                if (isLiteral) byLiteral.insert(LiteralKey(sql.constData(), sql.size()), found);
            }
        }
        if (slot && found) *slot = RecentLiteral{sql.constData(), sql.size(), found};
        sqlite3_stmt* st = found ? found->st : nullptr;
        if (!st) {
            StatementInfo info = analyze(sql);
            if (!info.refusal.isEmpty()) {
                fail(SQLITE_ERROR, info.refusal);
                return nullptr;
            }
            const QByteArray utf8 = info.text.toUtf8();
            const char* tail = nullptr;
            Access access;
            collecting = &access;
            const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()),
                                              SQLITE_PREPARE_PERSISTENT, &st, &tail);
            collecting = nullptr;
            if (rc != SQLITE_OK) {
                failEngine(rc);
                return nullptr;
            }
            if (!st) {
                fail(SQLITE_ERROR, QStringLiteral("La instrucción SQL está vacía."));
                return nullptr;
            }
            if (!dbimpl::onlyTrailer(tail)) {
                sqlite3_finalize(st);
                fail(SQLITE_ERROR,
                     QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
                return nullptr;
            }
            if (statements.size() >= 200) finalizeAll();
            forgetLiterals();
            found = &*statements.insert(
                sql,
                Prepared{st, {}, -1, std::move(info), dbimpl::schemaGeneration.load(), std::move(access)});
        } else if (found->info.changesSchema) {
            // Run again, it may change the schema again.
            ++dbimpl::schemaGeneration;
        } else if (found->generation != dbimpl::schemaGeneration.load()) {
            found->info = analyze(sql);
            found->generation = dbimpl::schemaGeneration.load();
        }
        current = found;
        boundValues.clear();
        if (st == unreset) {
            sqlite3_reset(st);
            unreset = nullptr;
        }
        const int expected = sqlite3_bind_parameter_count(st);
        if (expected != count) {
            fail(SQLITE_RANGE, QStringLiteral("La instrucción espera %1 valores y recibió %2.")
                                   .arg(expected)
                                   .arg(count));
            return nullptr;
        }
        return st;
    }

    // Binds a text as bindOne binds a QString (see there); SQLite is handed a long text beyond the basic
    // alphabet, or one holding a surrogate, as it is, to copy.
    int bindText(sqlite3_stmt* st, int index, const QString& text, const QString* column, size_t& used) {
        if (column && !column->isEmpty()) {
            // A text for a numeric column is the number it shows under the regional settings;
            // SQLite would keep "1234,5" as text and read "1.234" as 1.234.
            const std::optional<double> number = basic::readRegionalNumber(text);
            if (!number) {
                fail(SQLITE_MISMATCH,
                     QStringLiteral("El valor \"%1\" no es un número válido para la columna %2.")
                         .arg(text, *column));
                return kRefused;
            }
            if (observer) boundValues << *number;
            return sqlite3_bind_double(st, index, *number);
        }
        const qsizetype n = text.size();
        const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
        char* out = textBuffer.data() + used;
        char16_t all = 0;
        for (qsizetype k = 0; k < n; ++k) {
            all |= from[k];
            out[k] = char(from[k]);
        }
        if (all < 0x80) {
            used += size_t(n);
            if (observer) boundValues << text;
            return sqlite3_bind_text(st, index, out, int(n), SQLITE_STATIC);
        }
        // Beyond the basic alphabet (accents, Ñ): written as UTF-8, unless the text is long or
        // holds a surrogate (SQLite's own reading of UTF-16 then decides what is stored).
        if (size_t(n) <= kShortText) {
            char* o = out;
            for (qsizetype k = 0; k < n; ++k) {
                const char16_t u = from[k];
                if (u < 0x80) {
                    *o++ = char(u);
                } else if (u < 0x800) {
                    *o++ = char(0xC0 | (u >> 6));
                    *o++ = char(0x80 | (u & 0x3F));
                } else if (u >= 0xD800 && u <= 0xDFFF) {
                    o = nullptr;
                    break;
                } else {
                    *o++ = char(0xE0 | (u >> 12));
                    *o++ = char(0x80 | ((u >> 6) & 0x3F));
                    *o++ = char(0x80 | (u & 0x3F));
                }
            }
            if (o) {
                used += size_t(o - out);
                if (observer) boundValues << text;
                return sqlite3_bind_text(st, index, out, int(o - out), SQLITE_STATIC);
            }
        }
        if (observer) boundValues << text;
        return sqlite3_bind_text16(st, index, text.constData(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }

    // Binds one value at index (from 1); column is the numeric column it is bound for (or nullptr /
    // empty for none). A text goes into textBuffer at used, in UTF-8. The kinds the program
    // binds by the hundred (texts, whole numbers, doubles) are read straight from the variant; every
    // other kind goes through bindValue. Answers SQLite's code; a text that is not a number for a numeric
    // column answers kRefused with the error set.
    static constexpr int kRefused = -1;
    int bindOne(sqlite3_stmt* st, int index, const QVariant& v, const QString* column, size_t& used) {
        // These kinds hold no pointer: such a variant is Null exactly when it was made without a value.
        // Their values are read where the variant keeps them (its own space), without a call into Qt.
        const QVariant::Private& d = v.data_ptr();
        switch (d.is_null ? QMetaType::UnknownType : d.typeId()) {
            case QMetaType::QString:
                return bindText(st, index, d.get<QString>(), column, used);
            case QMetaType::Int:
                if (observer) boundValues << qlonglong(d.get<int>());
                return sqlite3_bind_int64(st, index, d.get<int>());
            case QMetaType::LongLong:
                if (observer) boundValues << d.get<qlonglong>();
                return sqlite3_bind_int64(st, index, d.get<qlonglong>());
            case QMetaType::Double:
                if (observer) boundValues << d.get<double>();
                return sqlite3_bind_double(st, index, d.get<double>());
            default:
                break;
        }
        if (observer) boundValues << dbimpl::boundForm(v);
        return dbimpl::bindValue(st, index, v);
    }

    // Runs the statement prepare() (or prepareValues()) bound, `current`, to its end: the rows it
    // changed, or -1 with the error kept.
    long long runPrepared(sqlite3_stmt* st) {
        Prepared& prepared = *current;
        const sqlite3_int64 before = sqlite3_total_changes64(h);
        int rc;
        // SQLite prepares the statement again by itself after a change of the schema: the authorizer
        // then tells what the new program touches.
        collecting = &prepared.access;
        unreset = st;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        collecting = nullptr;
        ran(prepared.access, prepared.info.changesSchema, rc == SQLITE_DONE && sqlite3_total_changes64(h) == before);
        if (rc != SQLITE_DONE) {
            rc = sqlite3_reset(st);
            unreset = nullptr;
            failEngine(rc == SQLITE_OK ? SQLITE_ERROR : rc);
            if (observer) tell(prepared.access, prepared.info.text, false);
            return -1;
        }
        sqlite3_reset(st);
        unreset = nullptr;
        // total_changes moves only when the statement changed rows; changes() alone would repeat the
        // count of an earlier statement after a CREATE or an ALTER.
        const long long changed = sqlite3_total_changes64(h) == before ? 0 : (long long)sqlite3_changes64(h);
        if (observer) tell(prepared.access, prepared.info.text, true);
        return changed;
    }

    // Runs a fixed statement of the layer itself (pragmas, transaction control). A pragma or a
    // rollback: what was kept of the data is kept no longer; a beginning or a commit only ends what was
    // kept for the transaction (the tables hold what they held).
    bool run(const char* sql, bool boundaryOnly = false) {
        char* msg = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &msg);
        sqlite3_free(msg);
        return finishRun(rc, boundaryOnly);
    }
    bool finishRun(int rc, bool boundaryOnly) {
        if (boundaryOnly && rc == SQLITE_OK)
            transactionBoundary();
        else
            newEpoch();
        if (rc != SQLITE_OK) {
            failEngine(rc);
            return false;
        }
        return true;
    }

    // Opens the handle on path with the URI's mode; false with the error set (and nothing open).
    bool connect(const QString& mode, bool readOnly, bool keepJournal = false) {
        connectionName = QStringLiteral("qnf22-db-%1").arg(++dbimpl::connectionCounter);
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        if (!database.isValid()) {
            closeHandle();
            fail(SQLITE_CANTOPEN,
                 QStringLiteral("El controlador de base de datos QSQLITE no está disponible."));
            return false;
        }
        // "mode=rw" makes SQLite refuse a missing file instead of creating it, even if it vanished since
        // the test above.
        database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QLatin1Char('?') +
                                 mode);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
        if (!database.open()) {
            const QString msg =
                database.lastError().driverText() + QLatin1Char(' ') + database.lastError().databaseText();
            closeHandle();
            fail(SQLITE_CANTOPEN, dbimpl::describe(SQLITE_CANTOPEN, path, msg));
            return false;
        }
        const QVariant v = database.driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            h = *static_cast<sqlite3* const*>(v.constData());
        if (!h) {
            closeHandle();
            fail(SQLITE_CANTOPEN,
                 QStringLiteral("No se obtuvo el acceso a la base de datos '%1'.").arg(path));
            return false;
        }
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, busyMs);
        sqlite3_set_authorizer(h, &Impl::authorize, this);
        sqlite3_commit_hook(h, &Impl::onCommit, this);
        sqlite3_rollback_hook(h, &Impl::onRollback, this);
        newEpoch();
        const int rc = registerSqlFunctions(h);
        if (rc != SQLITE_OK) {
            failEngine(rc);
            const int n = errorNumber;
            const QString text = errorDescription;
            closeHandle();
            fail(n, text);
            return false;
        }
        // The first statements read the file's header: a file that is not a database fails here.
        const bool ready = readOnly || keepJournal
                               ? run("SELECT count(*) FROM sqlite_master")
                               : run("PRAGMA journal_mode=WAL") && run("PRAGMA synchronous=NORMAL");
        if (!ready) {
            const int n = errorNumber;
            const QString text = errorDescription;
            closeHandle();
            fail(n, text);
            return false;
        }
        return true;
    }

    void closeHandle() {
        newEpoch();
        finalizeAll();
        dataVersion = -1;
        immediate = false;
        forgetStamps();
        if (database.isValid()) database.close();
        database = QSqlDatabase();
        if (!connectionName.isEmpty()) QSqlDatabase::removeDatabase(connectionName);
        connectionName.clear();
        h = nullptr;
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {
    d->serial = &markSerial_;
    // A file copy must neither miss what the connections of this process wrote nor drop their locks.
    files::setOpenDatabaseCopier(&dbimpl::copyOpenDatabase);
    std::lock_guard<std::mutex> lock(dbimpl::registryMutex);
    dbimpl::registry().push_back(this);
}

Connection::~Connection() {
    close();
    std::lock_guard<std::mutex> lock(dbimpl::registryMutex);
    auto& r = dbimpl::registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Connection::open(const QString& connectionText) { return open(connectionText, OpenMode::Default); }

bool Connection::open(const QString& connectionText, OpenMode mode) {
    close();
    d->errorNumber = 0;
    d->errorDescription.clear();
    const QString source = dataSourceOf(connectionText).trimmed();
    d->path = source.isEmpty() ? QString() : QFileInfo(files::nativePath(source)).absoluteFilePath();
    if (enServidor() && !d->path.isEmpty()) {
        const QString schema = esquemaDe(d->path);
        if (!schema.isEmpty()) {
            const QString path = d->path;
            const bool ok = openServer(conninfoServidor(), schema, mode);
            d->path = path;
            return ok;
        }
    }
    if (d->path.isEmpty()) {
        d->fail(SQLITE_CANTOPEN, QStringLiteral("No se indicó el archivo de la base de datos."));
        return false;
    }
    const QFileInfo info(d->path);
    if (!info.exists() || !info.isFile()) {
        d->fail(SQLITE_CANTOPEN,
                QStringLiteral("No se encuentra el archivo '%1'.").arg(QDir::toNativeSeparators(d->path)));
        return false;
    }
    // SQLite would take an empty file for a new database and write one into it.
    if (info.size() == 0) {
        d->fail(SQLITE_NOTADB, dbimpl::describe(SQLITE_NOTADB, d->path, {}));
        return false;
    }

    // A file the user cannot write, or in a folder where the log cannot be made, opens for reading:
    // WAL needs both, and a write through the connection then fails as read-only.
    const bool writable = mode != OpenMode::ReadOnly &&
                          ::access(QFile::encodeName(d->path).constData(), W_OK) == 0 &&
                          ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) == 0;
    if (writable) return d->connect(QStringLiteral("mode=rw"), false, mode == OpenMode::KeepJournal);
    if (d->connect(QStringLiteral("mode=ro"), true)) return true;
    // A file left in WAL mode cannot be read where its shared-memory file cannot be made; nobody can
    // write it there either, so it is read as it stands.
    if (!dbimpl::inWalMode(d->path)) return false;
    return d->connect(QStringLiteral("mode=ro&immutable=1"), true);
}

bool Connection::openServer(const QString& conninfo, const QString& schema, OpenMode mode) {
    close();
    d->errorNumber = 0;
    d->errorDescription.clear();
    d->path = schema;
    if (mode != OpenMode::Create) d->server = servidor::Sesion::tomar(conninfoNormal(conninfo), schema);
    if (!d->server) {
        d->server = std::make_unique<servidor::Sesion>();
        if (!d->server->abrir(conninfoNormal(conninfo), schema, mode == OpenMode::Create)) {
            d->fail(d->server->numeroError(), d->server->descripcionError());
            d->server.reset();
            return false;
        }
        // A new session may follow a loss of the server that took the hold on the taxpayer with it (a
        // restart ends every connection, the kept sessions too): the hold is taken again before anything
        // is read or written there, or, when another desk took the taxpayer meanwhile, nothing is.
        if (const QString causa = reafirmarReservas(schema); !causa.isEmpty()) {
            d->fail(SQLITE_BUSY, causa);
            d->server.reset();
            return false;
        }
    }
    d->server->fijarSerie(&markSerial_);
    if (!d->stampsTable.isEmpty()) d->server->fijarSellos(d->stampsTable);
    d->serverReadOnly = mode == OpenMode::ReadOnly;
    if (d->serverReadOnly && d->server->ejecutar(QStringLiteral("SET default_transaction_read_only = on"), {}) < 0) {
        d->fail(d->server->numeroError(), d->server->descripcionError());
        d->server.reset();
        return false;
    }
    return true;
}

bool Connection::isServer() const { return d->server != nullptr; }

bool Connection::openSchema(const QString& schema, OpenMode mode) {
    if (!d->server) {
        d->fail(ErrObjectClosed, QStringLiteral("La conexión no está en un servidor."));
        return false;
    }
    d->beforeChange();
    if (!d->server->cambiarEsquema(schema, mode == OpenMode::Create)) {
        d->fail(d->server->numeroError(), d->server->descripcionError());
        return false;
    }
    d->errorNumber = 0;
    d->errorDescription.clear();
    d->path = schema;
    return true;
}

servidor::Sesion* Connection::serverSession() const { return d->server.get(); }

bool Connection::isReadOnly() const {
    if (d->server) return d->serverReadOnly || !d->server->causaSoloLectura().isEmpty();
    if (d->h && sqlite3_db_readonly(d->h, "main") == 1) return true;
    // A file without any write permission, which an administrator's account would otherwise ignore.
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !d->path.isEmpty() && !(QFileInfo(d->path).permissions() & write);
}

QString Connection::readOnlyCause() const { return d->server ? d->server->causaSoloLectura() : QString(); }

bool Connection::canBeginWrite() {
    if (d->server) return d->server->ejecutar(QStringLiteral("SELECT 1"), {}) >= 0 || d->server->numeroError() == 0;
    if (!d->checkOpen()) return false;
    if (!sqlite3_get_autocommit(d->h)) return true;
    // The probe writes nothing; a database another program is writing answers "in use" once the wait
    // is over, in SQLite's own words.
    char* msg = nullptr;
    const int rc = sqlite3_exec(d->h, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, &msg);
    const QString text = msg ? QString::fromUtf8(msg) : QString();
    sqlite3_free(msg);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(d->h)) sqlite3_exec(d->h, "ROLLBACK", nullptr, nullptr, nullptr);
        d->fail(rc, text);
        return false;
    }
    return true;
}

void Connection::close() {
    d->beforeChange();
    servidor::Sesion::devolver(std::move(d->server));
    if (d->h || d->database.isValid() || !d->connectionName.isEmpty()) d->closeHandle();
}

void Connection::setBusyTimeout(int milliseconds) {
    d->busyMs = milliseconds < 0 ? 0 : milliseconds;
    if (d->h) sqlite3_busy_timeout(d->h, d->busyMs);
}

bool Connection::isOpen() const { return d->h != nullptr || (d->server && d->server->abierta()); }

QString Connection::path() const { return d->path; }

sqlite3* Connection::handle() const { return d->h; }

long long Connection::execute(const QString& sql, const QVariantList& params) {
    // A reader showing rows as they are looked at reads the rest before anything may change them.
    d->beforeChange();
    if (d->server) [[unlikely]]
    {
        const long long n = d->serverCall(d->server->ejecutar(sql, params));
        d->serverRan(sql, params, n >= 0);
        return n;
    }
    if (!d->checkOpen()) return -1;
    sqlite3_stmt* st = d->prepare(sql, params);
    if (!st) return -1;
    return d->runPrepared(st);
}

QVariant BoundValue::variant() const {
    switch (kind) {
        case Int:
            return int(whole);
        case LongLong:
            return qlonglong(whole);
        case Double:
            return number;
        case Text:
            return text;
        case Null:
        default:
            return {};
    }
}

long long Connection::executeValues(const QString& sql, std::span<const BoundValue> values) {
    // A server takes its values as variants, and an observer is told the values as bound from them.
    if (d->server || d->observer) {
        QVariantList params;
        params.reserve(qsizetype(values.size()));
        for (const BoundValue& v : values) params << v.variant();
        return execute(sql, params);
    }
    d->beforeChange();
    if (!d->checkOpen()) return -1;
    sqlite3_stmt* st = d->prepareValues(sql, values);
    if (!st) return -1;
    return d->runPrepared(st);
}

long long Connection::executeAhead(const QString& sql, const QVariantList& params, long long rows, bool orMore) {
    if (!d->server) return execute(sql, params);
    d->beforeChange();
    const long long n = d->serverCall(d->server->ejecutar(sql, params, rows, orMore));
    d->serverRan(sql, params, n >= 0);
    return n;
}

long long Connection::storeAhead(const QString& sql, const QVariantList& params, const QString& insertSql,
                                 const QVariantList& insertParams) {
    if (d->server) {
        d->beforeChange();
        const long long n = d->server->guardarAdelantado(sql, params, insertSql, insertParams);
        if (n != servidor::Sesion::kNoAdelantada) {
            d->serverCall(n);
            d->serverRan(sql, params, n >= 0);
            return n;
        }
    }
    const long long n = executeAhead(sql, params, 1, true);
    if (n != 0) return n;
    return execute(insertSql, insertParams) == 1 ? 0 : -1;
}

bool Connection::settleAhead() {
    // Nothing waiting leaves the connection's last error as it was.
    if (!d->server || d->server->asentarTienda()) return true;
    return d->serverCall(false);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    if (d->server) [[unlikely]] {
        Recordset rs = d->serverCall(d->server->consultar(sql, params));
        d->serverRan(sql, params, rs.isOpen());
        return rs;
    }
    Recordset rs;
    std::shared_ptr<Recordset::Data> data;
    const auto filas = [&](sqlite3_stmt* st, Impl::Prepared& prepared, int& rc) {
        const int n = sqlite3_column_count(st);
        data = dbimpl::newData();
        data->cells.reserve(prepared.cells);
        dbimpl::LastTexts ultimos(n);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            const size_t fila = data->cells.size();
            data->cells.resize(fila + size_t(n));
            for (int i = 0; i < n; ++i)
                data->cells[fila + size_t(i)] = dbimpl::columnCellRepeated(st, i, *data, ultimos);
        }
        prepared.cells = data->cells.size();
    };
    const auto columnas = [&](sqlite3_stmt* st, Impl::Prepared& prepared) {
        const int n = sqlite3_column_count(st);
        const int prepareCount = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (!prepared.columns || prepared.prepareCount != prepareCount || prepared.columns->names.size() != n) {
            QStringList names, tables, origins;
            for (int i = 0; i < n; ++i) {
                names << QString::fromUtf8(sqlite3_column_name(st, i));
                tables << QString::fromUtf8(sqlite3_column_table_name(st, i));
                origins << QString::fromUtf8(sqlite3_column_origin_name(st, i));
            }
            prepared.columns = std::make_shared<const Recordset::Columns>(std::move(names), std::move(tables),
                                                                          std::move(origins));
            prepared.prepareCount = prepareCount;
        }
        rs.setData(prepared.columns, data);
    };
    d->leer(sql, params, filas, columnas);
    return rs;
}

bool Connection::queryRows(const QString& sql, const QVariantList& params,
                           const std::function<void(const QueryRow&)>& row) {
    if (d->server) [[unlikely]] {
        Recordset rs = query(sql, params);
        if (!rs.isOpen()) return false;
        const QueryRow fila(rs);
        for (; !rs.eof(); rs.moveNext()) row(fila);
        return true;
    }
    const auto filas = [&](sqlite3_stmt* st, Impl::Prepared&, int& rc) {
        QueryRow fila;
        fila.st_ = st;
        fila.n_ = sqlite3_column_count(st);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) row(fila);
    };
    return d->leer(sql, params, filas, [](sqlite3_stmt*, Impl::Prepared&) {});
}

long long Connection::lastInsertId() const {
    if (d->server) return d->server->ultimoId();
    return d->h ? (long long)sqlite3_last_insert_rowid(d->h) : 0;
}

bool Connection::attach(const QString& path, const QString& alias) {
    if (!d->server && !d->checkOpen()) return false;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(alias).hasMatch()) {
        d->fail(SQLITE_ERROR, QStringLiteral("Nombre de alias no válido: '%1'.").arg(alias));
        return false;
    }
    if (d->server) {
        // Another database of the installation is another schema of the same server, reached by name.
        const QString schema = esquemaDe(QFileInfo(files::nativePath(path)).absoluteFilePath());
        if (schema.isEmpty()) {
            d->fail(SQLITE_CANTOPEN, QStringLiteral("El archivo '%1' no es una base de datos de la instalación del servidor.")
                                         .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        return d->serverCall(d->server->adjuntar(schema, alias));
    }
    const QString file = QFileInfo(files::nativePath(path)).absoluteFilePath();
    const QFileInfo info(file);
    if (!info.isFile() || info.size() == 0) {
        d->fail(info.isFile() ? SQLITE_NOTADB : SQLITE_CANTOPEN,
                info.isFile()
                    ? dbimpl::describe(SQLITE_NOTADB, file, {})
                    : QStringLiteral("No se encuentra el archivo '%1'.").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
    if (execute(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {uri}) < 0) return false;
    // Reading the schema reads the header: a file that is not a database is refused here.
    const Recordset probe =
        query(QStringLiteral("SELECT count(*) FROM ") + alias + QStringLiteral(".sqlite_master"));
    if (!probe.isOpen()) {
        const int n = d->errorNumber;
        const QString text = dbimpl::describe(n, file, d->errorDescription);
        execute(QStringLiteral("DETACH DATABASE ") + alias);
        d->fail(n, text);
        return false;
    }
    return true;
}

bool Connection::detach(const QString& alias) {
    if (d->server) return d->serverCall(d->server->soltar(alias));
    if (!d->checkOpen()) return false;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(alias).hasMatch()) {
        d->fail(SQLITE_ERROR, QStringLiteral("Nombre de alias no válido: '%1'.").arg(alias));
        return false;
    }
    // Cached statements may refer to the attached file; SQLite refuses to detach while they exist.
    d->finalizeAll();
    return execute(QStringLiteral("DETACH DATABASE ") + alias) >= 0;
}

bool Connection::beginTrans() {
    if (d->server) return d->serverCall(d->server->comenzar());
    if (!d->checkOpen()) return false;
    if (!sqlite3_get_autocommit(d->h)) {
        d->fail(SQLITE_ERROR, QStringLiteral("Ya hay una transacción en curso."));
        return false;
    }
    // IMMEDIATE takes the write lock now, so a transaction that reads and then writes cannot fail
    // halfway because another connection wrote in between.
    if (!d->run(Impl::Begin, true)) return false;
    d->immediate = true;
    return true;
}

bool Connection::beginTransOnKnownMarks() {
    if (d->server) return d->serverCall(d->server->comenzarConfiando());
    return beginTrans();
}

bool Connection::knownMarksFailed() const { return d->server && d->server->confianzaRota(); }

bool Connection::knownMarksHoldTables() const { return d->server && d->server->confiariaConTablas(); }

bool Connection::checkKnownMarks() {
    if (!d->server) return true;
    return d->serverCall(d->server->comprobarConfianza());
}

bool Connection::commitTrans() {
    if (d->server) return d->serverCall(d->server->confirmar());
    if (!d->checkOpen()) return false;
    if (sqlite3_get_autocommit(d->h)) {
        d->fail(SQLITE_ERROR, QStringLiteral("No hay ninguna transacción en curso."));
        return false;
    }
    return d->run(Impl::Commit, true);
}

bool Connection::rollbackTrans() {
    if (d->server) return d->serverCall(d->server->deshacer());
    if (!d->checkOpen()) return false;
    if (sqlite3_get_autocommit(d->h)) {
        d->fail(SQLITE_ERROR, QStringLiteral("No hay ninguna transacción en curso."));
        return false;
    }
    return d->run(Impl::Rollback);
}

bool Connection::inTransaction() const {
    if (d->server) return d->server->enTransaccion();
    return d->h && !sqlite3_get_autocommit(d->h);
}

quint64 Connection::dataMark(int tableKey) const {
    // On a server nothing is proven unchanged but inside one transaction (one snapshot), where only
    // this connection's own writes move what it reads: every write moves every mark.
    if (d->server) return d->server->marcaDatos(tableKey);
    if (!inTransaction()) return 0;
    const quint64 written =
        tableKey >= 0 && size_t(tableKey) < d->lastWrite.size() ? d->lastWrite[size_t(tableKey)] : 0;
    return std::max(d->epoch, written);
}

quint64 Connection::tableMark(int tableKey) const {
    if (d->server) return d->server->marcaTabla(tableKey);
    if (!d->h) return 0;
    d->followOtherConnections();
    // The look stands (inside beginTrans's transaction): until a mark may move, the serial tells so.
    if (d->dataVersionKnown && markSerial_ == 0) markSerial_ = dbimpl::nextStamp();
    return d->mark(tableKey);
}

quint64 Connection::tableMarkKnown(int tableKey) const {
    return d->server ? d->server->marcaSabida(tableKey) : tableMark(tableKey);
}

quint64 Connection::historyMark() const {
    if (d->server) return d->server->marcaHistoria();
    if (!d->h) return 0;
    d->followOtherConnections();
    return d->keptEpoch;
}

void Connection::setTableStamps(const QString& table) {
    if (d->server && table != d->stampsTable) d->server->fijarSellos(table);
    if (table == d->stampsTable) return;
    d->stampsTable = table;
    sqlite3_finalize(d->stampsStatement);
    d->stampsStatement = nullptr;
    d->forgetStamps();
    // The stamps read so far belong to no table any more: what the next commit changed is not told
    // from them.
    d->dataVersion = -1;
    d->foreignEpoch = dbimpl::nextStamp();
    d->newEpoch();
}

bool Connection::currentStamps(std::unordered_map<int, qint64>& stamps, int& schemaVersion) {
    stamps.clear();
    // On a server the stamps come from the session's look (its stamps table, kept by the same triggers).
    if (d->server) return !d->stampsTable.isEmpty() && d->server->sellosActuales(stamps, schemaVersion);
    if (!d->h || d->stampsTable.isEmpty()) return false;
    std::unordered_map<int, qint64> now;
    int version = -1;
    if (!d->readStamps(now, version)) return false;
    const std::vector<char>* stamped = &d->stamped;
    if (version != d->stampsSchema) {
        // Learnt apart: the marks learn the schema when they follow another connection's commit.
        if (version != d->learntSchema) {
            d->learntSchema = -1;
            if (!d->learnStamped(d->learnt)) return false;
            d->learntSchema = version;
        }
        stamped = &d->learnt;
    }
    for (const auto& [key, stamp] : now)
        if (key >= 0 && size_t(key) < stamped->size() && (*stamped)[size_t(key)]) stamps.emplace(key, stamp);
    schemaVersion = version;
    return true;
}

// On a server the cost is its time, counted as the steps SQLite does in it (about twenty a microsecond):
// a sum over thousands of rows is then worth keeping there as in a file.
long long Connection::lastQuerySteps() const {
    return d->server ? d->server->ultimoCosto() * 20 : d->lastSteps;
}

bool Connection::lastQueryRoundTrip() const { return d->server != nullptr; }

bool Connection::lastQueryKeepable(std::vector<int>* tables) const {
    if (d->server) return d->server->ultimaGuardable(tables);
    if (!d->h || !d->current || d->errorNumber != 0) return false;
    const Impl::Access& access = d->current->access;
    if (access.unkeepable || access.transaction || !access.writes.empty() || d->current->info.changesSchema)
        return false;
    if (tables) *tables = access.reads;
    return true;
}

void Connection::setStatementObserver(StatementObserver observer) { d->observer = std::move(observer); }

void Connection::addWriteListener(std::weak_ptr<const std::function<void()>> listener) {
    d->writeListeners.push_back(std::move(listener));
}

int Connection::errorNumber() const { return d->errorNumber; }

QString Connection::errorDescription() const { return d->errorDescription; }

void Connection::clearError() {
    d->errorNumber = 0;
    d->errorDescription.clear();
    if (d->server) d->server->limpiarError();
}

QStringList Connection::tables() {
    if (d->server) {
        const QStringList t = d->server->tablas();
        d->fail(d->server->numeroError(), d->server->descripcionError());
        return t;
    }
    if (d->h && d->schemaCurrent() && d->schema.tablesKnown) return d->schema.tables;
    QStringList names;
    Recordset rs = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!rs.isOpen()) return names;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.field(0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) names << name;
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (d->schemaCurrent()) {
        d->schema.tables = names;
        d->schema.tablesKnown = true;
    }
    return names;
}

void Connection::loadCatalog() {
    if (d->server) d->server->leerCatalogo();
}

QStringList Connection::columns(const QString& table) {
    if (d->server) {
        const QStringList c = d->server->columnas(table);
        d->fail(d->server->numeroError(), d->server->descripcionError());
        return c;
    }
    const QString key = table.toLower();
    if (d->h && d->schemaCurrent()) {
        const auto found = d->schema.columns.constFind(key);
        if (found != d->schema.columns.cend()) return *found;
    }
    QStringList names;
    QString stored;
    for (const QString& t : tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0) {
            stored = t;
            break;
        }
    if (stored.isEmpty()) return names;
    Recordset rs = query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {stored});
    if (!rs.isOpen()) return names;
    for (; !rs.eof(); rs.moveNext()) names << rs.field(0).toString();
    if (d->schemaCurrent()) d->schema.columns.insert(key, names);
    return names;
}

bool Connection::hasTable(const QString& table) {
    for (const QString& t : tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Connection::hasColumn(const QString& table, const QString& column) {
    const QStringList names = columns(table);
    // The name as the schema spells it is found by plain equality, before the folded comparisons.
    return names.contains(column) || names.contains(column, Qt::CaseInsensitive);
}

}  // namespace platform::db
