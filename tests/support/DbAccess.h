#pragma once
// Direct access to a test's database beside the classes under test: each call opens its own
// connection, as the program's data classes do, and fails the test on a database error.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/db/Db.h"

namespace testsupport {

// Runs a statement; the rows it changed.
inline long long execSql(const QString& db, const QString& sql, const QVariantList& params = {}) {
    platform::db::Connection cn;
    EXPECT_TRUE(cn.open(db)) << cn.errorDescription().toStdString();
    const long long n = cn.execute(sql, params);
    EXPECT_GE(n, 0) << sql.toStdString() << ": " << cn.errorDescription().toStdString();
    return n;
}

// The first field of the first row (null when there is none).
inline QVariant scalarSql(const QString& db, const QString& sql, const QVariantList& params = {}) {
    platform::db::Connection cn;
    EXPECT_TRUE(cn.open(db)) << cn.errorDescription().toStdString();
    auto rs = cn.query(sql, params);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString() << ": " << cn.errorDescription().toStdString();
    return rs.eof() ? QVariant() : rs.field(0);
}

// Every row of a query, each row's fields joined with "|" (a null as NULL).
inline QStringList rowsSql(const QString& db, const QString& sql, const QVariantList& params = {}) {
    platform::db::Connection cn;
    EXPECT_TRUE(cn.open(db)) << cn.errorDescription().toStdString();
    auto rs = cn.query(sql, params);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString() << ": " << cn.errorDescription().toStdString();
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).toString());
        out << f.join(u'|');
    }
    return out;
}

}  // namespace testsupport
