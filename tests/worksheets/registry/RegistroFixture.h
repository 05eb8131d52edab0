#pragma once
// Every worksheet family registered over an opened taxpayer whose return holds what the windows need
// to open: the December UTM, a payer in each certificate list and a mortgage bank's row.
#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "platform/ini/Ini.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/DeclaracionCompleta.h"
#include "support/F22Fixture.h"
#include "worksheets/registry/Familias.h"

namespace registry_test {

class RegistroHojasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        // The December UTM an installation's parameters hold: a window that needs it opens without
        // asking for the parameters.
        store::utmMensual(12) = 58000;
        worksheets::registrarFamiliasDeHojas();
        ASSERT_TRUE(testsupport::filasParaAbrirHojas());
    }
    void TearDown() override {
        store::utmMensual(12) = 0;
        if (ufGuardada_) gUfMensual[11] = *ufGuardada_;
    }
    // As after a start: the line-20 worksheet's once-per-taxpayer notice already answered, and
    // December's UF known, so the windows that measure in it open with it.
    void comoTrasUnInicio() {
        ASSERT_TRUE(QDir().mkpath(f22.env.root() + QStringLiteral("/CONFIG")));
        ASSERT_TRUE(platform::ini::WritePrivateProfileString(
            QStringLiteral("INFOL16C765") + gRutCarpeta, QStringLiteral("INFO"), QStringLiteral("NO"),
            f22.env.root() + QStringLiteral("/CONFIG/CONFIG.INI")));
        if (!ufGuardada_) ufGuardada_ = gUfMensual[11];
        gUfMensual[11] = 30991.74;
    }
    testsupport::F22Fixture f22;

private:
    std::optional<double> ufGuardada_;
};

}  // namespace registry_test
