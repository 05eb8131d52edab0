#include "AhorroNetoFixture.h"
#include "common/Gl32.h"
#include "engine/AhorroNeto.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "worksheets/net_saving/Dbx049.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace ahorro_neto_test {
namespace {

using worksheets::DBx049;

class Dbx049Test : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        gLineaActual = 44;
        gCodigoActual = 174;
    }
    static void periodos(double anp1, double anp2, double anp3) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("VALOR10"), 25, platform::basic::CStr(anp1), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("CREDAHO09"), 25, platform::basic::CStr(anp2), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("AHOpos16"), 30, platform::basic::CStr(anp3), 1));
    }
    static QString caption(const DBx049& h, const char* nombre) { return h.etiqueta(nombre)->Caption(); }
};

// The three periods against the ceiling, the credits at the average rate and at 15 %, the remnants,
// and what the save stores in 174 and group 32.
TEST_F(Dbx049Test, ThePeriodsShareTheCeiling) {
    struct Case {
        const char* nombre;
        double uta, c104, c170, c157, rsrta, anp1, anp2, anp3;
        const char* topeTxt;  // the ceiling's name once period 2 ran
        double tope, util1, credito1, rema1, util2, util3, credito, remanente, c174;
        const char* tasa;  // TasProm2
        const char* tasa1;  // stored rate, whole
        double pase174;     // what the pass stores in 174 afterwards from the same figures
    };
    const Case casos[] = {
        {"ANP1 equal to the ceiling", 100000, 1, 10000000, 1000000, 0, 3000000, 0, 0, "Tope 30% Línea 21", 3000000,
         3000000, 300000, 0, 0, 0, 300000, 0, 300000, " 10,0", "10", 300000},
        {"65 UTA equal to 30 %", 30000, 1, 6500000, 650000, 0, 100000, 0, 0, "Tope 65 UTA", 1950000, 100000, 10000, 0,
         0, 0, 10000, 0, 10000, " 10,0", "10", 10000},
        {"rate 0 with ANP1 above carries all of it", 100000, 1, 10000000, 0, 0, 4000000, 0, 0, "Tope 30% Línea 21",
         3000000, 3000000, 0, 4000000, 0, 0, 0, 4000000, 0, " 0,0", "0", 0},
        {"affected income within 10 UTA and no tax: 174 is 0", 100000, 1, 1000000, 0, 0, 0, 100000, 0,
         "Tope 30% Línea 21", 300000, 0, 0, 0, 100000, 0, 15000, 0, 0, " 0,0", "0", 15000},
        {"ANP2 above what period 1 left; period 3 carried", 100000, 1, 10000000, 1000000, 0, 2000000, 2000000, 500000,
         "Tope 30% Línea 21", 3000000, 2000000, 200000, 0, 1000000, 0, 350000, 1500000, 350000, " 10,0", "10", 350000},
        {"all 0", 100000, 1, 10000000, 1000000, 0, 0, 0, 0, "Tope 30% Línea 21", 3000000, 0, 0, 0, 0, 0, 0, 0, 0,
         " 10,0", "10", 0},
        {"rate with a decimal", 100000, 1, 10000000, 1250000, 0, 1000000, 0, 400000, "Tope 30% Línea 21", 3000000,
         1000000, 125000, 0, 0, 400000, 185000, 0, 185000, " 12,5", "13", 185000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        gValorUta = c.uta;
        ASSERT_TRUE(GuardarCodigo(104, 1, c.c104));
        ASSERT_TRUE(GuardarCodigo(170, 1, c.c170));
        ASSERT_TRUE(GuardarCodigo(157, 1, c.c157));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RSRTAACT09"), 28, platform::basic::CStr(c.rsrta), 1));
        periodos(c.anp1, c.anp2, c.anp3);
        DBx049 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(caption(h, "TopeTxt2"), QString::fromUtf8(c.topeTxt));
        EXPECT_EQ(h.valorDe("Tope2"), c.tope);
        EXPECT_EQ(h.valorDe("AhoPosUtil1"), c.util1);
        EXPECT_EQ(h.valorDe("CredImp"), c.credito1);
        EXPECT_EQ(h.valorDe("Rema"), c.rema1);
        EXPECT_EQ(h.valorDe("AhoPosU2"), c.util2);
        EXPECT_EQ(h.valorDe("AhoPosU3"), c.util3);
        EXPECT_EQ(h.valorDe("TotCredito"), c.credito);
        EXPECT_EQ(h.valorDe("TotRema"), c.remanente);
        EXPECT_EQ(caption(h, "TasProm2"), QString::fromLatin1(c.tasa));
        ASSERT_TRUE(h.guardar());
        EXPECT_EQ(codigo(174), c.c174);
        EXPECT_EQ(detalle("Credito", 32), platform::basic::CStr(c.credito));
        EXPECT_EQ(detalle("tasa1", 32), QString::fromLatin1(c.tasa1));
        EXPECT_EQ(detalle("tasa2", 32), "15");
        EXPECT_EQ(detalle("TxtTope98", 32), "0") << "a ceiling's name reads as 0";
        // The pass credits within the same ceiling at the same rate, so it keeps the worksheet's 174,
        // except where the worksheet forces 0 (affected income within 10 UTA): there the pass credits
        // the later periods' 15 %.
        CalcCreditoAhorroNeto();
        EXPECT_EQ(codigo(174), c.pase174);
    }
}

// Without other income the two rates part on one point: the worksheet rates the old investments when
// the scale taxes the wages' base, the pass only when the certificates carry updated withheld tax.
TEST_F(Dbx049Test, WithoutOtherIncomeThePassRatesOnlyWithWithheldTax) {
    gValorUta = 100000;
    gUltimoTramoIgc = 7;  // the scale's every bracket, as the start-up loads it
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RSRTAACT09"), 28, QStringLiteral("60000000"), 1));
    periodos(1000000, 0, 0);
    for (const char* retenido : {"0", "1"}) {
        SCOPED_TRACE(retenido);
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RSIMPACT09"), 28, QString::fromLatin1(retenido), 1));
        DBx049 h;
        testsupport::FormDriver d(h);
        const double credito = h.valorDe("TotCredito");
        EXPECT_GT(credito, 0);
        CalcCreditoAhorroNeto();
        EXPECT_EQ(codigo(174), QStringLiteral("1") == QString::fromLatin1(retenido) ? credito : 0.0);
    }
}

TEST_F(Dbx049Test, RateFlagsAndTheRateWithoutAffectedIncome) {
    gValorUta = 100000;
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    ASSERT_TRUE(GuardarCodigo(170, 1, 1000000));
    ASSERT_TRUE(GuardarCodigo(157, 1, 0));
    periodos(100000, 0, 0);
    {
        DBx049 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(gImpuestoCeroTasaPromedio, "SI");
        EXPECT_EQ(gBaseHasta10UtaTasaPromedio, "SI");
        EXPECT_EQ(caption(h, "AhoExc"), "Ahorro Neto Positivo");
    }
    // Without affected income: the updated wage income is the base of the ceiling and of the rate, the
    // flags stay as they were, and 174 is not forced to 0.
    ASSERT_TRUE(GuardarCodigo(104, 1, 0));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RSRTAACT09"), 28, QStringLiteral("60000000"), 1));
    periodos(1000000, 0, 400000);
    DBx049 h;
    testsupport::FormDriver d(h);
    const double impuesto = ImpuestoGlobalComplementario(60000000, gValorUta);
    const double tasa = impuesto == 0 ? 0 : Redondear(impuesto / 60000000 * 100, 1);
    EXPECT_EQ(gTasaPromedio, tasa);
    EXPECT_EQ(gBaseTasaPromedio, 60000000);
    EXPECT_EQ(gImpuestoCeroTasaPromedio, "SI");
    EXPECT_EQ(caption(h, "TopeTxt2"), "Tope 65 UTA");
    EXPECT_EQ(h.valorDe("CredImp"), Redondear(tasa / 100 * 1000000, 0));
    ASSERT_TRUE(h.guardar());
    EXPECT_EQ(codigo(174), h.valorDe("TotCredito"));
    EXPECT_GE(codigo(174), 60000) << "never forced to 0 without affected income";
}

// A negative period 2 empties its labels, the fixed rate included; a later computation with a
// positive amount writes the 15 % again, so its credit is not lost.
TEST_F(Dbx049Test, NegativePeriodTwoThenPositive) {
    gValorUta = 100000;
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    ASSERT_TRUE(GuardarCodigo(170, 1, 10000000));
    ASSERT_TRUE(GuardarCodigo(157, 1, 1000000));
    periodos(0, -50000, 0);
    DBx049 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.AhoPos(2)->Text(), "");
    EXPECT_EQ(caption(h, "TasPromA2"), "");
    EXPECT_EQ(h.valorDe("CredImpA2"), 0);
    periodos(0, 200000, 0);
    h.TVDbx049();
    EXPECT_EQ(h.valorDe("CredImpA2"), 30000);
    EXPECT_EQ(h.valorDe("TotCredito"), 30000);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBx049"))));
}

// A negative period 1 opens nothing: it points to line 19.
TEST_F(Dbx049Test, NegativePeriodOnePointsToLine19) {
    periodos(-1000, 0, 0);
    DBx049 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.AhoPos(1)->Text(), "");
    svc.expectMessage(platform::vbOK, QStringLiteral("línea 19"));
    h.AhoPos(1)->DblClick();
    EXPECT_EQ(svc.messageTexts(), QStringList{"Para agregar, modificar o eliminar Ahorro Neto por inversiones "
                                              "realizadas hasta el 31/07/1998, refiérase a línea 19."});
}

// "Aceptar" stores, recalculates (the pass's own credit stands in 174) and closes.
TEST_F(Dbx049Test, AcceptStoresRecalculatesAndCloses) {
    gValorUta = 100000;
    ASSERT_TRUE(GuardarCodigo(104, 1, 1));
    ASSERT_TRUE(GuardarCodigo(170, 1, 10000000));
    ASSERT_TRUE(GuardarCodigo(157, 1, 1000000));
    periodos(0, 0, 400000);
    DBx049 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Créd. por Ahorro Neto Positivo No. 4 letra A Ex-letra B Art 57 Bis");
    EXPECT_EQ(h.boton(QStringLiteral("Cancel"))->Caption(), "Aceptar");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Visible());
    EXPECT_EQ(detalle("ANP16", 32), "400000");
    EXPECT_EQ(detalle("CreditIMP3", 32), "60000");
}

}  // namespace
}  // namespace ahorro_neto_test
