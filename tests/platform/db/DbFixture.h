#pragma once
// A temporary folder with a database made from a script and a connection open on it.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace dbtest {

class DbFixture : public ::testing::Test {
protected:
    testsupport::TestEnv env;
    platform::db::Connection conn;

    QString makeDb(const QString& name, const QStringList& script) {
        const QString path = env.tempPath(name);
        QString error;
        EXPECT_TRUE(platform::db::createDatabase(path, script, &error)) << error.toStdString();
        return path;
    }
    // Creates a database and opens conn on it through a Jet connection text.
    QString openDb(const QStringList& script) {
        const QString path = makeDb(QStringLiteral("test.mdb"), script);
        EXPECT_TRUE(conn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path + ";"))
            << conn.errorDescription().toStdString();
        return path;
    }
    // The rows of a query as text: fields joined by "|", rows by ";", Null as "<null>".
    QString rowsText(const QString& sql, const QVariantList& params = {}) {
        platform::db::Recordset rs = conn.query(sql, params);
        EXPECT_TRUE(rs.isOpen()) << sql.toStdString() << ": " << conn.errorDescription().toStdString();
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            rows << fields.join('|');
        }
        return rows.join(';');
    }
};

}  // namespace dbtest
