// The open taxpayer's header and the regime-rate function.
#include "TaxpayersFixture.h"
#include "admin/CargaDatosContribuyente.h"
#include "store/TasaIdpc.h"

using namespace taxtest;

namespace {

using HeaderTest = TaxpayersFixture;

TEST_F(HeaderTest, LoadsTheTaxpayerOfTheYear) {
    exec(
        "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (900, '13  "
        "Metropolitana', 1, 13, 2019)");
    exec(
        "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (901, 'XV', "
        "1, 15, 2019)");
    exec(
        "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES (9000, 900, "
        "'ÑUÑOA', 2022, 1)");
    const qint64 id = addTaxpayer("7654321-K", "  ferretería sur  ");
    exec("UPDATE ADM_NCONTRIB SET NC_CALLE = ' Av. Grecia ', NC_RUTCONT = '1-9' WHERE ID_CONTRIB = ?", {id});
    exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 900, 2022)", {id});
    exec("INSERT INTO ADM_REGIONP_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 901, 2022)", {id});
    exec("INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, 9000, 2022)", {id});
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (2, ?, 2022)", {id});
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) "
        "VALUES (?, 0, 'IMPADIC', '1', 'INTEGER')",
        {id});
    gIdContribuyente = id;
    gImpuestoAdicional = false;
    CargaDatosContribuyente();
    EXPECT_EQ(gRutDatosContrib, "07.654.321-K");
    EXPECT_EQ(gNombreCorto, "ferretería sur");
    EXPECT_EQ(gCalle, "Av. Grecia");
    EXPECT_EQ(gIdRegion, 900);
    EXPECT_EQ(gNombreRegion, "13  Metropolitana");
    EXPECT_EQ(gCodigoRegion, "13");
    EXPECT_EQ(gNombreRegionPostal, "XV");
    EXPECT_EQ(gNombreComuna, "ÑUÑOA");
    EXPECT_EQ(gTipoRegimen, 2);
    EXPECT_TRUE(gImpuestoAdicional);
    EXPECT_EQ(gEstadoContribuyente, 1);

    // The next taxpayer inherits nothing: a region name too short to hold a number leaves the region
    // code empty, and without IMPADIC there is no additional tax.
    const qint64 otro = addTaxpayer("11111111-1", "OTRO");
    exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 901, 2022)", {otro});
    gIdContribuyente = otro;
    CargaDatosContribuyente();
    EXPECT_EQ(gNombreRegion, "XV");
    EXPECT_EQ(gCodigoRegion, "");
    EXPECT_FALSE(gImpuestoAdicional);
    EXPECT_EQ(gEstadoActividad, 0);
    EXPECT_EQ(gTipoRegimen, 0);

    // No taxpayer: the header is cleared, the three values with it.
    gIdContribuyente = id;
    CargaDatosContribuyente();
    ASSERT_TRUE(gImpuestoAdicional);
    gIdContribuyente = 0;
    CargaDatosContribuyente();
    EXPECT_EQ(gNombreCorto, "");
    EXPECT_EQ(gRutDatosContrib, "");
    EXPECT_EQ(gIdRegion, 0);
    EXPECT_EQ(gCodigoRegion, "");
    EXPECT_FALSE(gImpuestoAdicional);
}

TEST(TipoRegimenTasaTest, RatesOfTheRegimes) {
    struct Case {
        int regimen, devuelve;
        double tasa;
        int clase;
    } cases[] = {{1, 1, 27, 1},  {5, 5, 27, 1}, {2, 2, 10, 2}, {9, 0, 10, 2},
                 {-1, 0, 10, 2}, {0, 0, 0, 0},  {7, 7, 0, 0}};
    gTasaIdpc = 99;
    gRegimenIdpc = 99;
    for (const Case& c : cases) {  // in order: regimes 3..7 and others keep the previous rate
        gTipoRegimen = c.regimen;
        EXPECT_EQ(TipoRegimenTasa(), c.devuelve) << c.regimen;
        EXPECT_DOUBLE_EQ(gTasaIdpc, c.tasa) << c.regimen;
        EXPECT_EQ(gRegimenIdpc, c.clase) << c.regimen;
    }
}

TEST(DisplayRutTest, StoredRutsInDisplayForm) {
    EXPECT_EQ(shell::displayRut("12345678-5"), "12.345.678-5");
    EXPECT_EQ(shell::displayRut("7654321-K"), "07.654.321-K");
    EXPECT_EQ(shell::displayRut(" 1234567-8 "), "01.234.567-8");
}

}  // namespace
