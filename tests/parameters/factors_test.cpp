// Monthly readjustment factors of the certificates transfer and the monthly value series.
#include <gtest/gtest.h>

#include <stdexcept>

#include "parameters/FactoresMensuales.h"
#include "store/GlobalF22.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

// Starts each test that uses it from known yearly factors. Month m sits at index m + 1, so month
// -1 is index 0 and month 12 is index 13; the months left at 1.0 return an amount unchanged.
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
    // Both directions round to whole pesos: 1052 x 1.052 = 1106.70 gives 1107 and 1000 / 1.1 =
    // 909.09 gives 909. A negative amount mirrors the positive one, -950.57 to -951.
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
        // One message for each of the two calls below; the two months together make the four
        // counted after the loop.
        svc.expectMessage(platform::vbOK, "Mes inválido").expectMessage(platform::vbOK, "Mes inválido");
        EXPECT_EQ(ActualizaMontoMes(1000, mes), -1) << mes;
        EXPECT_EQ(DeflactaMontoMes(1000, mes), -1) << mes;
    }
    ASSERT_EQ(svc.messages().size(), 4u);
    EXPECT_EQ(svc.messages()[0].text, "Mes inválido");
    EXPECT_EQ(svc.messages()[0].style, platform::vbOKOnly);
}

TEST_F(FactorsTest, FactorsNotLoadedGiveZeroOrRaiseDivisionByZero) {
    // Zeroes the loaded copies directly, since CargaFactoresTraspaso would fill them from the
    // year's factors.
    gFactorActualizaTraspaso.fill(0);
    gFactorDeflactaTraspaso.fill(0);
    EXPECT_EQ(ActualizaMontoMes(1000, 12), 0);
    EXPECT_THROW(DeflactaMontoMes(1000, 12), std::domain_error);
}

TEST(ValorSerieMensual, TheUfOfTheIncomeYearsMonths) {
    // No fixture resets this global, so its value is kept here and put back at the end. EXPECT_EQ
    // does not leave the function, so a failed case still reaches the restore.
    const double antes = store::ufMensual(3);
    store::ufMensual(3) = 30000.5;
    struct Case {
        int anio, mes;
        double esperado;
    } cases[] = {{2021, 3, 30000.5}, {2022, 3, 0}, {2020, 3, 0}, {2021, 0, 0}, {2021, 13, 0}, {6000, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anio << "/" << c.mes);
        EXPECT_EQ(ValorSerieMensual(c.anio, c.mes), c.esperado);
    }
    store::ufMensual(3) = antes;
}

}  // namespace
