// Monthly readjustment factors of the certificates transfer and the monthly value series.
#include <gtest/gtest.h>

#include <stdexcept>

#include "parameters/FactoresMensuales.h"
#include "store/GlobalF22.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class FactorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gFactorActualizacion.fill(1.0);
        gFactorActualizacion[0] = 1.1;     // December of the year before (month -1)
        gFactorActualizacion[13] = 1.052;  // month 12
    }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

TEST_F(FactorsTest, UpdateAndDeflateByMonth) {
    CargaFactoresTraspaso();
    struct Case {
        double monto;
        int mes;
        double actualizado, deflactado;
    } cases[] = {
        {1000, 12, 1052, 951},                          // 1000 / 1.052 = 950.57
        {1052, 12, 1107, 1000}, {1000, -1, 1100, 909},  // month -1 reads index 0
        {1000, 5, 1000, 1000},  {-1000, 12, -1052, -951},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActualizaMontoMes(c.monto, c.mes), c.actualizado) << c.monto << " " << c.mes;
        EXPECT_EQ(DeflactaMontoMes(c.monto, c.mes), c.deflactado) << c.monto << " " << c.mes;
    }
    // Loading copies the factors: a later change of the year's factors does not reach them.
    gFactorActualizacion[13] = 2;
    EXPECT_EQ(ActualizaMontoMes(1000, 12), 1052);
}

TEST_F(FactorsTest, MonthOutOfRangeShowsMesInvalidoAndGivesMinusOne) {
    CargaFactoresTraspaso();
    for (int mes : {13, -2}) {
        svc.expectMessage(platform::vbOK, "Mes inválido").expectMessage(platform::vbOK, "Mes inválido");
        EXPECT_EQ(ActualizaMontoMes(1000, mes), -1) << mes;
        EXPECT_EQ(DeflactaMontoMes(1000, mes), -1) << mes;
    }
    ASSERT_EQ(svc.messages().size(), 4u);
    EXPECT_EQ(svc.messages()[0].text, "Mes inválido");
    EXPECT_EQ(svc.messages()[0].style, platform::vbOKOnly);
}

TEST_F(FactorsTest, FactorsNotLoadedGiveZeroOrRaiseDivisionByZero) {
    gFactorActualizaTraspaso.fill(0);
    gFactorDeflactaTraspaso.fill(0);
    EXPECT_EQ(ActualizaMontoMes(1000, 12), 0);
    EXPECT_THROW(DeflactaMontoMes(1000, 12), std::domain_error);
}

TEST(ValorSerieMensual, IndexRange) {
    gSerieMensual[157].Valor = 0;  // December 2021: index 156, nothing fills it
    EXPECT_EQ(ValorSerieMensual(2021, 12), 0);
    gSerieMensual[0].Valor = 7.5;    // index -1: November 2008
    gSerieMensual[181].Valor = 9.5;  // index 180: December 2023
    EXPECT_EQ(ValorSerieMensual(2008, 11), 7.5);
    EXPECT_EQ(ValorSerieMensual(2009, -1), 7.5);
    EXPECT_EQ(ValorSerieMensual(2023, 12), 9.5);
    EXPECT_THROW(ValorSerieMensual(2024, 1), std::out_of_range);
    EXPECT_THROW(ValorSerieMensual(2008, 10), std::out_of_range);
    EXPECT_THROW(ValorSerieMensual(6000, 1), std::out_of_range);
}

}  // namespace
