#pragma once
// Helpers of the xBase tests: building small tables with the writer and reading them back with an
// independent reader (dbfread under Debian's python).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"

namespace xbasetest {

using platform::xbase::FieldDef;

inline void makeTable(const QString& path, const QList<FieldDef>& fields, const QList<QVariantList>& rows,
                      const QString& indexPath = {}, const QString& key = {}) {
    QString error;
    ASSERT_TRUE(platform::xbase::createTable(path, fields, &error)) << error.toStdString();
    if (!rows.isEmpty()) {
        ASSERT_TRUE(platform::xbase::appendRecords(path, rows, &error)) << error.toStdString();
    }
    if (!indexPath.isEmpty()) {
        ASSERT_TRUE(platform::xbase::writeIndexFile(indexPath, key, &error)) << error.toStdString();
    }
}

// Runs a python snippet with dbfread imported and `path` bound; returns what it prints as JSON.
inline QJsonDocument dbfread(const QString& path, const QString& snippet) {
    const QString script = QStringLiteral(
                               "import json, sys\n"
                               "from dbfread import DBF\n"
                               "path = sys.argv[1]\n") +
                           snippet;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

// The trimmed values of one field over the visible records of the current area, in its order.
inline QStringList walk(const QString& field) {
    using namespace platform::xbase;
    QStringList out;
    sx_GoTop();
    for (int guard = 0; !sx_Eof() && guard < 10000; ++guard) {
        out << sx_GetString(field).trimmed();
        sx_Skip(1);
    }
    return out;
}

}  // namespace xbasetest
