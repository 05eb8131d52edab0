#pragma once
// A temporary installation root with a fresh administration database made from install/PAR, the
// Chilean regional settings, and the scripted message service. Header-only: the parameter tests use it too.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "admin/AdminDatabase.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"
#include "support/DbAccess.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace admintest {

inline QString sqlFolder() { return QStringLiteral(QNF22_SOURCE_DIR "/install/PAR"); }

class AdminFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::resetRegionalSettings();
        QDir().mkpath(env.root() + "/PAR");
        QDir().mkpath(env.root() + "/CONFIG");
        // On the run's server the database comes made, a copy of one made as here once for the run.
        QString error;
        if (!env.deReceta()) {
            ASSERT_TRUE(admin::createAdminDatabase(dbPath(), QStringLiteral("admin"), QStringLiteral("admin"),
                                                   &error, sqlFolder()))
                << error.toStdString();
        }
        gRequiereAdministrador = 0;
        gAnioTributario = 2022;
    }

    QString dbPath() const { return env.root() + "/PAR/BD_QN_ADMIN.mdb"; }
    QString configIni() const { return env.root() + "/CONFIG/Config.ini"; }
    void setMark(const QString& key, const QString& value) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("QNACT", key, value, configIni()));
    }

    // Direct access to the database, beside the classes under test.
    long long exec(const QString& sql, const QVariantList& params = {}) {
        return testsupport::execSql(dbPath(), sql, params);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        return testsupport::scalarSql(dbPath(), sql, params);
    }
    // Every row of a query, each row's fields joined with "|".
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return testsupport::rowsSql(dbPath(), sql, params);
    }
    // The whole database as text: the schema and every row of every table.
    QStringList dump() {
        QStringList out =
            rows("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
        for (const QString& t : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            out << t << rows(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        return out;
    }

    testsupport::TestEnv env{QStringLiteral("es_CL.UTF-8"), QStringLiteral("admin")};
    testsupport::ScriptedServices svc;
};

}  // namespace admintest
