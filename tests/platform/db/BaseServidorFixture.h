#pragma once
// A new database on the tests' shared server, prepared as an installation's (the program's schema
// qnf22), and psql on it as the server's superuser.
#include <gtest/gtest.h>

#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "support/ServidorPostgres.h"

namespace dbtest {

struct BaseServidorFixture : ::testing::Test {
    QString conninfo, base;
    testsupport::ServidorPostgres* srv = nullptr;
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        srv = &testsupport::servidorCompartido();
        conninfo = srv->baseNueva();
        ASSERT_FALSE(conninfo.isEmpty());
        base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        QString error;
        ASSERT_TRUE(platform::db::prepararServidor(conninfo, &error)) << error.toStdString();
    }
    QString sql(const QString& s) { return srv->psql(s, base).value_or(QStringLiteral("<error>")); }
};

}  // namespace dbtest
