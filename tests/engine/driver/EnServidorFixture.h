#pragma once
// The engine's fixture with the taxpayer's return on the installation's server, its connection open
// there (only a server has other desks and connections to lose: skipped without one).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace enginetest {

struct EnServidor : testsupport::InstalacionEnServidor, EngineTest {
    QString base;  // the database of the installation on the shared server
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        EngineTest::SetUp();
        base = f.env.conninfo().section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        ASSERT_FALSE(base.isEmpty());
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_TRUE(gConexionF22.isServer());
    }
};

}  // namespace enginetest
