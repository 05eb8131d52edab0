#pragma once
// What the units of the database layer share among themselves and nobody else sees: the process-wide
// counters and table keys behind the marks, and the storage and cells of record sets read from SQLite.
#include <sqlite3.h>

#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Db.h"

namespace platform::db::dbimpl {

// The marks and table keys (TableMarks.cpp).
extern std::atomic<unsigned> schemaGeneration;
quint64 nextStamp();
bool volatileFunction(const char* name);
int keyOfTable(const QString& table);
QString nameOfTable(int key);
int stampingEvent(const QString& sql, const QString& stampsTable);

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

}  // namespace platform::db::dbimpl
