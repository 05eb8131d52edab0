#include <gtest/gtest.h>

#include "store/Global.h"

// The module state starts with the values the start-up relies on before it sets anything.
TEST(ShellState, InitialValues) {
    EXPECT_EQ(gAnioTributario, 2022);
    EXPECT_EQ(gAnioTributarioTxt, "2022");
    EXPECT_EQ(gSeccionF22, -1);
    EXPECT_EQ(gIdContribuyente, 0);
    EXPECT_TRUE(gRutContribuyente.isEmpty());
    EXPECT_FALSE(gImpuestoAdicional);
    EXPECT_EQ(gDuracionPresentacion, 5);
}
