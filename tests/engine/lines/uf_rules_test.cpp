// The rules of the pass that measure in UF, on a fresh root: each reads the December 2021 UF the
// start-up seeds (30,991.74), and without it says which value is missing instead of reading 0.
#include "LinesFixture.h"
#include "engine/BaseImponibleIGC.h"
#include "engine/RebajasAPV.h"
#include "engine/ReglasDeclaracion.h"
#include "parameters/ParametrosAnuales.h"
#include "support/DbAccess.h"

namespace uf_rules_test {
namespace {

using linestest::LinesTest;

const QString kFalta = QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros.");

struct UfRules : LinesTest {
    void SetUp() override {
        LinesTest::SetUp();
        f.loadFreshParameters();
        ASSERT_EQ(store::ufMensual(12), 30991.74);
    }
};

// The partners' contributions cap (code 111): 979.2 UF rounded, grossed up at 0.73 and rounded:
// 979.2 x 30,991.74 = 30,347,111.8 -> 30,347,112; / 0.73 = 41,571,386.3 -> 41,571,386.
TEST_F(UfRules, ContributionsCapOf979UfGrossedUp) {
    pon(104, 60000000);
    det("TotAFP15", 25, 45000000);
    EXPECT_EQ(CalcTopeCotizaciones(), 41571386);
    CalcCod111();
    EXPECT_EQ(cod(111), 41571386);

    f.removeDecemberUf();
    EXPECT_EQ(CalcTopeCotizaciones(), std::nullopt);
    f.services.expectMessage(platform::vbOK, kFalta);
    CalcCod111();
    EXPECT_EQ(cod(111), 0);
}

// The message names the December of the commercial year of whichever tax year the return is of.
TEST_F(UfRules, TheMissingUfNamesTheYearOfTheReturn) {
    pon(104, 60000000);
    det("TotAFP15", 25, 45000000);
    f.removeDecemberUf();
    const int anio = gAnioTributario;
    for (const int a : {2022, 2023, 2023, 2022}) {
        gAnioTributario = a;
        f.services.expectMessage(platform::vbOK, QStringLiteral("Falta el valor de la UF de diciembre de %1 en "
                                                                "los parámetros.")
                                                     .arg(a - 1));
        CalcCod111();
        EXPECT_EQ(cod(111), 0) << a;
    }
    gAnioTributario = anio;
}

// The filing check e.39: a claimed education credit with more than 792 UF of income (24,545,458.08).
TEST_F(UfRules, EducationCheckAt792Uf) {
    pon(895, 136364);
    pon(104, 24545458);
    EXPECT_TRUE(val_E39());
    pon(104, 24545459);
    f.services.expectMessage(platform::vbOK, "e.39 Los ingresos superan las 792 UF");
    EXPECT_FALSE(val_E39());

    // Without the UF a claimed credit cannot be checked: the check says why it fails.
    f.removeDecemberUf();
    pon(104, 1000000);
    f.services.expectMessage(platform::vbOK, kFalta);
    EXPECT_FALSE(val_E39());
    pon(895, 0);
    EXPECT_TRUE(val_E39()) << "without a credit the UF is not needed";
}

// The dependent worker's APV ceiling of 600 UF at the close of the year: 600 x 30,991.74 = 18,595,044.
TEST_F(UfRules, ApvCeilingOf600Uf) {
    EXPECT_EQ(gUfCierre, store::ufMensual(12));
    pon(161, 100000000);
    sql("insert into EDA00 (TIVALMES, NUMITEM, MES12) values ('APCVOL', '001', 20000000)");
    CalculaRebajaDepositosAPV(false);
    EXPECT_EQ(cod(765), 18595044);
}

// A parameters update that revises December's UF moves the rules measured in the December UF, while
// the APV ceiling stays at the fixed year-end UF: 600 x 30,991.74, not 600 x 31,000.
TEST_F(UfRules, ARevisedDecemberUfLeavesTheApvCeilingAtTheYearEndUf) {
    testsupport::execSql(f.env.root() + "/PAR/BD_QN_ADMIN.mdb",
            "UPDATE ADM_PARAMETRO SET PAR_VALOR = 31000 WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12");
    CargarParametrosAnuales();
    ASSERT_EQ(store::ufMensual(12), 31000);
    pon(104, 60000000);
    det("TotAFP15", 25, 45000000);
    EXPECT_EQ(CalcTopeCotizaciones(), 41582466) << "979.2 x 31,000 = 30,355,200; / 0.73 rounded";
    pon(161, 100000000);
    sql("insert into EDA00 (TIVALMES, NUMITEM, MES12) values ('APCVOL', '001', 20000000)");
    CalculaRebajaDepositosAPV(false);
    EXPECT_EQ(cod(765), 18595044);
}

}  // namespace
}  // namespace uf_rules_test
