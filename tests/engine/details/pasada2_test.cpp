// A recalculation pass stores the box-2 and line-10 codes, codes 2223 and 2224, the restitution
// debit of line 70 and the IDPC 25 % codes from the worksheets' details.
#include <gtest/gtest.h>

#include "DetallesFixture.h"
#include "engine/RecalculoF22.h"

using detalles2::DetallesTest;

TEST_F(DetallesTest, APassStoresTheLineDetailCodes) {
    det("DETL11PEN23", 23, 1000);
    pon(1114, 9);
    det("ORC_MVEBRSCH", 12, 10);
    pon(2222, 3000);  // code 2221 is the pass's own (972 - 973): the reinvested amount comes with 2222
    det("UTILIZAFRANQUICIA", 45, "1");
    pon(2223, 77);                     // a worksheet's earlier value: the pass's wins
    fila2018("01", "X", {{12, 100}});  // a withdrawal whose C12 the pass turns into code 1024 = 100
    pon(1051, 5);
    det("BASEIMPONIBLE", 10, 400);
    det("IDPC25", 10, 10);
    det("TOTCU", 10, 6);
    det("CAD_CU", 10, 2);

    RecalculoF22(true, false);
    EXPECT_EQ(cod(1055), 1000);
    EXPECT_EQ(cod(1114), 0);
    EXPECT_EQ(cod(1031), 3);
    EXPECT_EQ(cod(1032), 10);
    EXPECT_EQ(cod(2223), 1500);
    EXPECT_EQ(cod(2224), 0);
    EXPECT_EQ(cod(1052), 0);  // not subject to the additional tax
    EXPECT_EQ(cod(1053), 5);
    EXPECT_EQ(cod(963), 400);
    EXPECT_EQ(cod(964), 6);
    EXPECT_EQ(cod(965), 10);
    EXPECT_EQ(cod(1022), 2);

    gImpuestoAdicional = true;
    RecalculoF22(true, false);
    EXPECT_EQ(cod(1052), 35);
    EXPECT_EQ(cod(1053), 40);
}
