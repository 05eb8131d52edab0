#pragma once
// A database with one damaged page, as a disk or a killed copy leaves it: the first leaf page of a
// named table (the one holding its first rows) is overwritten with bytes that are no b-tree page.
// Reading that page fails ("database disk image is malformed"); the table's other pages still read,
// so an insert at its end can succeed where a full scan fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>

namespace testsupport {

// The page number of the table's first leaf (0 when there is none); the write-ahead log is folded
// into the file first so that the page on disk is the one read.
inline int firstLeafPage(const QString& db, const QString& table, int* pageSize) {
    sqlite3* h = nullptr;
    int page = 0;
    if (sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            *pageSize = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(
                h,
                "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path "
                "LIMIT 1",
                -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return page;
}

// Overwrites the first leaf page of the table; fails the test when the page cannot be found.
inline void damageTablePage(const QString& db, const QString& table) {
    int pageSize = 0;
    const int page = firstLeafPage(db, table, &pageSize);
    ASSERT_GT(page, 1) << "no leaf page of " << table.toStdString();
    ASSERT_GT(pageSize, 0);
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(pageSize, '\xEE')), pageSize);
}

}  // namespace testsupport
