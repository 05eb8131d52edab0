// The global tax of one taxpayer does not depend on the taxpayer opened before it.
#include <gtest/gtest.h>

#include "engine/BaseImponibleIGC.h"
#include "parameters/ImpuestoGlobal.h"
#include "shell/taxpayers/TaxpayersFixture.h"
#include "store/GlobalF22.h"

namespace resulttest {

struct TaxpayerSequenceTest : taxtest::TaxpayersFixture {
    testsupport::ScriptedServices svc;
    bool open(const QString& displayRut) {
        FrmContrib f;
        f.Load();
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == displayRut) f.List1->setListIndex(i);
        f.OK_Click();
        return !f.Loaded();
    }
    // The base and the tax of a return whose income total is 30,000,000.
    static double impuesto() {
        EXPECT_TRUE(GuardarCodigo(158, 1, 30000000));
        EXPECT_TRUE(GuardarCodigo(104, 1, 30000000));
        CalcBaseIGC();
        CalcImpuestoIGC();
        return ValorMonto(TraerCodigo(157));
    }
};

}  // namespace resulttest

using resulttest::TaxpayerSequenceTest;

TEST_F(TaxpayerSequenceTest, TaxpayerWithoutAdditionalTaxAfterOneWithItGetsItsGlobalTax) {
    const qint64 a = addTaxpayer("11111111-1", "ADICIONAL");
    addTaxpayer("22222222-2", "PERSONA");
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) VALUES (?, 0, 'IMPADIC', '1', 'INTEGER')",
        {a});
    // The UTA of the income year and its bracket table.
    gValorUta = 650052;
    gUltimoTramoIgc = 7;
    svc.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(open("11.111.111-1"));
    ASSERT_TRUE(gImpuestoAdicional);
    EXPECT_EQ(impuesto(), 0);
    ASSERT_TRUE(open("22.222.222-2"));
    const double esperado = ImpuestoGlobalComplementario(30000000, gValorUta);
    ASSERT_GT(esperado, 0);
    EXPECT_EQ(impuesto(), esperado);
    svc.answerAllMessages(std::nullopt);
}
