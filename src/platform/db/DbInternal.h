#pragma once
// What the units of the database layer share among themselves and nobody else sees: the process-wide
// counters and table keys behind the marks, the registry of live connections, the failure texts, the
// storage and cells of record sets read from SQLite, and the file helpers (a raw handle, side files).
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/Db.h"
#include "platform/db/SqlFunctions.h"
#include "platform/files/Files.h"

namespace platform::db::dbimpl {

// The marks and table keys (TableMarks.cpp).
extern std::atomic<unsigned> schemaGeneration;
quint64 nextStamp();
bool volatileFunction(const char* name);
int keyOfTable(const QString& table);
QString nameOfTable(int key);
int stampingEvent(const QString& sql, const QString& stampsTable);

// Every live Connection of the process (Connection.cpp).
extern std::mutex registryMutex;
std::vector<Connection*>& registry();

// Failures in the program's words (ConnectionSqlite.cpp).
QString describe(int rc, const QString& path, const QString& engineMessage);

// The storage and the cells of record sets (Recordset.cpp).
std::shared_ptr<Recordset::Data> newData();
// The text each column of a statement's rows held last, as SQLite gave it (UTF-8) and where it stands
// among the record set's texts: rows ordered by a RUT or a name give the same text row after row.
struct LastTexts {
    explicit LastTexts(int columns) : bytes(size_t(columns)), item(size_t(columns), -1) {}
    std::vector<std::string> bytes;
    std::vector<qsizetype> item;  // -1: no text yet
};
Recordset::Cell columnCellRepeated(sqlite3_stmt* st, int i, Recordset::Data& data, LastTexts& last);

// Database files (DatabaseFiles.cpp).
bool sameFile(const QString& a, const QString& b);

// A raw handle of our own for the file helpers (create, replace); closed on scope exit.
struct RawHandle {
    sqlite3* h = nullptr;
    RawHandle() = default;
    RawHandle(const RawHandle&) = delete;
    RawHandle& operator=(const RawHandle&) = delete;
    ~RawHandle() { close(); }
    void close() {
        if (h) sqlite3_close_v2(h);
        h = nullptr;
    }
    int open(const QString& path, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(h, 1);
            sqlite3_busy_timeout(h, Connection::DefaultBusyTimeoutMs);
            registerSqlFunctions(h);
        }
        return rc;
    }
    QString message() const { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString(); }
    // Runs every statement of a script; returns SQLite's code of the first failure.
    int runScript(const QString& script) {
        const QByteArray utf8 = script.toUtf8();
        const char* p = utf8.constData();
        while (p && *p) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            int rc = sqlite3_prepare_v2(h, p, -1, &st, &tail);
            if (rc != SQLITE_OK) return rc;
            p = tail;
            if (!st) continue;  // blanks or a comment
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) return rc;
        }
        return SQLITE_OK;
    }
};

void setError(QString* out, const QString& text);
files::OpenDatabaseCopy copyOpenDatabase(const QString& from, const QString& to, QString* error);
bool inWalMode(const QString& path);
void removeSideFiles(const QString& path);

}  // namespace platform::db::dbimpl
