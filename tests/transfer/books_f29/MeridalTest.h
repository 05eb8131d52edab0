#pragma once
// What every test of the Meridal origin starts from: an opened taxpayer 12.345.678-5 who is the
// destination of the transfer in progress, regime 1, and the month factors of the year set by the
// test (restored afterwards).
#include <gtest/gtest.h>

#include <array>

#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/MeridalFixture.h"
#include "transfer/wizard/modPlantilla.h"

namespace testsupport {

class MeridalTest : public ::testing::Test {
protected:
    F22Fixture fx;
    std::array<double, 14> factores_ = gFactorActualizacion;

    void SetUp() override {
        transfer::gProdDestino().Rut = QStringLiteral("12.345.678-5");
        gTipoRegimen = 1;
        gFactorActualizacion.fill(1.0);
    }
    void TearDown() override { gFactorActualizacion = factores_; }

    // Rows of the worksheet table, "NUMITEM|C1|C2|..." as stored, in item order.
    QStringList filas(const char* idu, const char* codigo, int columnas) const {
        QString sql = QStringLiteral("SELECT NUMITEM");
        for (int c = 1; c <= columnas; ++c) sql += QStringLiteral(", C%1").arg(c);
        return rowsSql(fx.f22Path(), sql + QStringLiteral(" FROM EDAXX2018 WHERE IDU = ? AND CODIGOF22 = ? "
                                                          "ORDER BY CAST(NUMITEM AS INTEGER)"),
                       {QString::fromLatin1(idu), QString::fromLatin1(codigo)});
    }
};

}  // namespace testsupport
