// The global tax of one taxpayer does not depend on the taxpayer opened before it.
#include <gtest/gtest.h>

#include "admin/CargaDatosContribuyente.h"
#include "engine/BaseImponibleIGC.h"
#include "engine/RecalculoF22.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/ParametrosAnuales.h"
#include "shell/taxpayers/TaxpayersFixture.h"
#include "store/GlobalF22.h"
#include "support/OtroProceso.h"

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

// The additional-tax constant (IMPADIC) of an open legal entity set or cleared by another process (the
// family's administration console) during the session: the next pass stores what the pass of a fresh
// opening stores, the flags the opening derives from it included.
TEST_F(TaxpayerSequenceTest, OnePassAfterTheAdditionalTaxConstantChangedStoresWhatAFreshOpeningDoes) {
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
    struct Case {
        const char* nombre;
        const char* antes;  // nullptr: no constant
        const char* despues;
        const char* rutSesion;
        const char* rutApertura;
    };
    const Case cases[] = {
        {"set", nullptr, "1", "76000000-0", "76000001-9"},
        {"cleared", "1", "0", "76000002-7", "76000003-5"},
    };
    svc.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The taxpayer opened, one pass, the constant changed by another process, then one pass in the
        // same session or after the taxpayer is opened afresh.
        const auto correr = [&](const char* rut, bool reabrir) {
            const qint64 id = addTaxpayer(QString::fromLatin1(rut), QStringLiteral("EMPRESA"));
            const QString insertar = QStringLiteral(
                                         "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                         "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES (%1, 0, "
                                         "'IMPADIC', '%2', 'INTEGER')")
                                         .arg(id);
            if (c.antes) exec(insertar.arg(QLatin1String(c.antes)));
            const QString rutMostrado = shell::displayRut(QString::fromLatin1(rut));
            EXPECT_TRUE(open(rutMostrado));
            EXPECT_EQ(gImpuestoAdicional, c.antes != nullptr && *c.antes == '1');
            EXPECT_TRUE(GuardarCodigo(104, 1, 30000000));
            RecalculoF22(true, false);
            const QString cambio =
                c.antes ? QStringLiteral(
                              "UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = '%1' WHERE "
                              "ID_CONTRIB = %2 AND CONST_CP_NOMBRE = 'IMPADIC'")
                              .arg(QLatin1String(c.despues))
                              .arg(id)
                        : insertar.arg(QLatin1String(c.despues));
            EXPECT_TRUE(testsupport::escribirDesdeOtroProceso(adminPath(), cambio));
            if (reabrir) {
                EXPECT_TRUE(open(rutMostrado));
            }
            RecalculoF22(true, false);
            EXPECT_EQ(gImpuestoAdicional, *c.despues == '1');
            EXPECT_EQ(gTributaComoPersona, *c.despues == '1' ? 1 : 0);
            QStringList codigos;
            for (auto rs =
                     gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo order by rowid"));
                 !rs.eof(); rs.moveNext())
                codigos << rs.field(0).toString() + u'=' + rs.field(1).toString();
            return codigos;
        };
        const QStringList sesion = correr(c.rutSesion, false);
        const QStringList apertura = correr(c.rutApertura, true);
        EXPECT_EQ(sesion, apertura);
    }
    svc.answerAllMessages(std::nullopt);
}
