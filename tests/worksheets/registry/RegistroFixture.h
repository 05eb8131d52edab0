#pragma once
// Every worksheet family registered over an opened taxpayer whose return holds what the windows need
// to open: the December UTM, a payer in each certificate list and a mortgage bank's row.
#include <gtest/gtest.h>

#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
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
        // A wage, fee or withholding certificate opens on a payer: without one it says so and closes.
        // The mortgage worksheets open on a listed bank: the interest one on its stored row.
        testsupport::execSql(f22.f22Path(),
                             QStringLiteral("INSERT INTO EDA37 (NUMITEM, LINEA) VALUES ('001', 37)"));
        for (const char* lista : {"EMP7", "EMP5", "EM10", "C740", "C750"})
            testsupport::execSql(
                f22.f22Path(),
                QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES (?, ?, ?)"),
                {QString::fromLatin1(lista), QStringLiteral("001"), QStringLiteral("Pagador Uno")});
    }
    void TearDown() override { store::utmMensual(12) = 0; }
    testsupport::F22Fixture f22;
};

}  // namespace registry_test
