// The credits against the global complementary tax, the balance 304 and code 31.
#include <gtest/gtest.h>

#include <algorithm>

#include "ResultFixture.h"
#include "engine/Credito608.h"
#include "engine/CreditosIGC.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/ReglasDeclaracion.h"
#include "engine/ReglasValidacion.h"
#include "platform/forms/Services.h"

using resulttest::ResultTest;

TEST_F(ResultTest, ForestryCreditAtTheAverageRateOfTheIncome) {
    struct Case {
        const char* nombre;
        const char *retiro, *dividendo;
        double c104, c161, c157;
        bool marca68;
        double c135;
    };
    // T = 3,000,000; 300,000 / 3,000,000 = 0.1; 0.1 x 1,500,000 / 2 = 75,000.
    const Case casos[] = {
        {"average rate", "1000000", "500000", 2000000, 1000000, 300000, false, 75000},
        {"negative detail counts whole", "-1000000", "500000", 2000000, 1000000, 300000, false, 75000},
        {"no income", "1000000", "500000", 0, 0, 300000, false, 0},
        {"code 68", "1000000", "500000", 2000000, 1000000, 300000, true, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("Retiro24", 31, c.retiro);
        det("Divide24", 31, c.dividendo);
        codigos({{104, c.c104}, {161, c.c161}, {157, c.c157}});
        banderas(c.marca68, false);
        CalcCod135();
        EXPECT_EQ(cod(135), c.c135);
    }
}

TEST_F(ResultTest, ProportionalCreditNeedsTaxBaseAndOtherIncomeThanWages) {
    struct Case {
        const char* nombre;
        double c606, c1105, c157, c170, c104, c161;
        double c136;
    };
    // 300,000 / 3,000,000 = 0.1 of the exempt income 1,000,000.
    const Case casos[] = {
        {"exempt income", 600000, 400000, 300000, 3000000, 3000000, 0, 100000},
        {"no tax", 600000, 400000, 0, 3000000, 3000000, 0, 0},
        {"no base", 600000, 400000, 300000, 0, 3000000, 0, 0},
        {"wages only", 600000, 400000, 300000, 3000000, 0, 3000000, 0},
        {"wages and other income", 600000, 400000, 300000, 3000000, 1, 3000000, 100000},
        {"negative exempt income", -600000, 0, 300000, 3000000, 3000000, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{606, c.c606}, {1105, c.c1105}, {157, c.c157}, {170, c.c170}, {104, c.c104}, {161, c.c161}});
        CalcCod136();
        EXPECT_EQ(cod(136), c.c136);
    }
}

TEST_F(ResultTest, TypedAndWithheldCreditsUnderTheFlags) {
    det("RSIMPACT09", 28, "123456");
    // Under their cap (10 % of 170 = 100,000).
    codigos({{607, 5000}, {609, 6000}, {170, 1000000}});
    CalcCod162();
    CalcCod607();
    EXPECT_EQ(cod(162), 123456);
    EXPECT_EQ(cod(607), 5000) << "typed, kept";
    EXPECT_EQ(cod(609), 6000);
    banderas(false, true);
    CalcCod162();
    CalcCod607();
    EXPECT_EQ(cod(162), 0);
    EXPECT_EQ(cod(607), 0);
    EXPECT_EQ(cod(609), 0);
}

TEST_F(ResultTest, RefundableIdpcCreditOnlyForAPerson) {
    for (int persona : {0, 1}) {
        SCOPED_TRACE(persona);
        pon(610, 999);
        gTributaComoPersona = persona;
        CalcCod610();
        EXPECT_EQ(cod(610), 0);  // the credit computation answers 0 for an empty return
    }
}

TEST_F(ResultTest, BalanceIsTheTaxAndDebitsLessTheCredits) {
    struct Case {
        const char* nombre;
        bool marca68, adicional;
        double c106, c157, credito;
        double c910, c913, c304;
    };
    // Debits 157 + 1017 (10,000) + 910; credits 135 (20,000) + 1636 (10,000) + 174 of the case.
    const Case casos[] = {
        {"tax to pay", false, false, 1000005, 500000, 100000, 100001, 0,
         500000 + 10000 + 100001 - 100000 - 30000},
        {"credits above the debits", false, false, 0, 100000, 200000, 0, 0, 100000 + 10000 - 200000 - 30000},
        {"additional tax", false, true, 1000000, 500000, 0, 0, 100000, 500000 + 10000 - 30000},
        {"code 68", true, false, 1000000, 500000, 0, 0, 0, 500000 + 10000 - 30000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{106, c.c106}, {157, c.c157}, {1017, 10000}, {135, 20000}, {1636, 10000}, {174, c.credito}});
        banderas(c.marca68, c.adicional);
        const double c31Anterior = cod(31);
        CalcCod304();
        CalcCod31();
        EXPECT_EQ(cod(910), c.c910);
        EXPECT_EQ(cod(913), c.c913);
        EXPECT_EQ(cod(304), c.c304) << "never floored nor zeroed by the flags";
        const double esperado31 = c.c304 > 0 && !c.marca68 && !c.adicional ? c.c304 : 0;
        EXPECT_EQ(cod(31), esperado31);
        EXPECT_EQ(cod(305), c31Anterior) << "the result reads 31 as stored before";
        banderas(false, false);
    }
}

// The education credit of the children reduces only the tax it is set against (the global tax, or the
// sole tax on wages, as the filing check counts them): a return without such tax claims none and
// keeps its refund, and the two checks of line 38 hold on every return the pass computes. One child
// gives 4.4 UF = 132,000 (66,000 in common use); 10 UTA = 6,000,000; 792 UF = 23,760,000.
TEST_F(ResultTest, EducationCreditIsSetAgainstTheTaxItReduces) {
    struct Case {
        const char* nombre;
        double honorarios, retenido;    // the fees certificate (gross, withheld)
        double sueldo, impuestoSueldo;  // one wage certificate
        double usoComun;
        double c957;  // an income the check of 792 UF counts (through 109) and the children's credit not
        double c157, c895;
        double devolucion;  // code 87
    };
    const Case casos[] = {
        // 110 = 700,000: no global tax, no sole tax: the credit has nothing to reduce.
        {"fees without tax", 1000000, 115000, 0, 0, 0, 0, 0, 0, 115000},
        // 170 = 8,400,000 = 14 UTA: (14 x 4 % - 0.54) x 600,000 = 12,000.
        {"a tax below the credit", 12000000, 0, 0, 0, 0, 0, 12000, 12000, 0},
        // 170 = 14,000,000: (23.333 x 4 % - 0.54) x 600,000 = 236,000, more than the credit.
        {"a tax above the credit", 20000000, 0, 0, 0, 0, 0, 236000, 132000, 0},
        {"common use, half the credit", 20000000, 0, 0, 0, 1, 0, 236000, 66000, 0},
        // Wages of 5,000,000 (at most 10 UTA): the global tax does not count, the sole tax withheld does
        // (and is given back).
        {"the sole tax on wages", 0, 0, 5000000, 40000, 0, 0, 0, 40000, 40000},
        // 110 = 14,000,000 is within 792 UF for the children's credit, but with 957 = 10,000,000 the
        // income the filing check compares with 792 UF is 24,000,000: no credit.
        {"the check's income above 792 UF", 20000000, 0, 0, 0, 0, 10000000, 236000, 0, 0},
    };
    gTopeQuinceUta = 15 * gValorUta;
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* tabla : {"EDA11", "EDA15", "EDAGASEDU"})
            sql(QStringLiteral("delete from %1").arg(tabla));
        if (c.honorarios != 0) {
            sql(QStringLiteral("insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) "
                               "values ('EMP5', '1', '001', 'H', ?, ?)"),
                {c.honorarios, c.retenido});
        }
        if (c.sueldo != 0)
            sql(QStringLiteral(
                    "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) "
                    "values ('EMP7', '001', '000001', 'H', ?, ?)"),
                {c.sueldo, c.impuestoSueldo});
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, ?)"), {c.usoComun});
        pon(957, c.c957);
        ASSERT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(cod(157), c.c157);
        EXPECT_EQ(cod(895), c.c895);
        EXPECT_EQ(cod(87), c.devolucion);
        f.services.clearRecord();
        EXPECT_TRUE(val_CredEducacion()) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(val_E39()) << f.services.messageTexts().join(" | ").toStdString();
        // A second pass finds the credit where the first left it.
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(895), c.c895);
    }
}

// Credits follow what they credit. A company's donation credit of box 8 (the generated amount of the
// credit grid) is used up to half its donation, none without it, as the person's donation credits are
// capped by every pass; a donation is never negative (a negative one of an older file gives no credit
// and raises no tax); the independent worker's APV of regime B (770) is taken from the fee income and
// gives no rebate without fees. Pro Pyme company: base 9,000,000, IDPC 10 % = 900,000.
TEST_F(ResultTest, CreditsFollowWhatTheyCredit) {
    struct Donacion {
        const char* nombre;
        double generado, donacion;
        double utilizado;
    };
    const Donacion donaciones[] = {
        {"a cultural credit with its donation at 0", 200000, 0, 0},
        {"half the donation", 200000, 300000, 150000},
        {"within half the donation", 200000, 1000000, 200000},
    };
    gTipoContribuyente = 1;
    gTipoRegimen = 2;
    gTributaComoPersona = 0;
    gRutCarpeta = QStringLiteral("76543210");
    for (const Donacion& c : donaciones) {
        SCOPED_TRACE(c.nombre);
        det(QStringLiteral("IDPC10Porc"), 8, QStringLiteral("900000"));
        det(QStringLiteral("IDPCFChl"), 8, QStringLiteral("900000"));
        det(QStringLiteral("CIDPCCredGen2"), 8, QString::number(c.generado, 'f', 0));
        det(QStringLiteral("CIDPCCredUtl2"), 8, QStringLiteral("200000"));  // the last imputation's
        pon(986, c.donacion);
        ImputaCreditosIDPC();
        EXPECT_EQ(ValorMonto(TraerDetalle(QStringLiteral("CIDPCCredUtl2"), 8)), c.utilizado);
        EXPECT_EQ(engine::topeDonacion(373, 0), std::max(0.0, c.donacion / 2));
    }
    EXPECT_EQ(engine::donacionDelCredito(898), 994);
    EXPECT_EQ(engine::donacionDelCredito(773), 792);
    EXPECT_EQ(engine::donacionDelCredito(365), 0) << "a credit of no donation";
    gTipoContribuyente = 7;
    gTipoRegimen = 0;
    gTributaComoPersona = 1;
    gRutCarpeta = QStringLiteral("12345678");

    // A negative donation is refused before it is stored; one a file already holds gives no credit.
    f.services.answerAllMessages(platform::vbOK);
    for (int codigo : {752, 867, 609, 607}) {
        SCOPED_TRACE(codigo);
        pon(codigo, 0);
        EXPECT_FALSE(engine::declararDonacion(codigo, -3000000));
        EXPECT_EQ(cod(codigo), 0);
        det(QStringLiteral("DECLARADO%1").arg(codigo), 46, QStringLiteral("-3000000"));
    }
    ASSERT_TRUE(RecalculoF22(true, false));
    for (int codigo : {752, 867, 609, 607}) EXPECT_EQ(cod(codigo), 0) << codigo;
    EXPECT_EQ(cod(304), 0) << "no negative credit raises the tax";

    // The independent worker's APV: 3,000,000 deposited (regime B), against fees of none, of 1,000,000
    // (700,000 after the presumed 30 %) and of 20,000,000.
    struct Apv {
        const char* nombre;
        double honorarios;
        double c770;
    };
    const Apv apvs[] = {
        {"no fees", 0, 0},
        {"fees below the deposit", 1000000, 700000},
        {"fees above the deposit", 20000000, 3000000},
    };
    gTopeQuinceUta = 15 * gValorUta;
    gUfCierre = 30000;  // the cap of 600 UF: 18,000,000
    sql(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03) values ('APVOLU', '001', 3000000)"));
    for (const Apv& c : apvs) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("delete from EDA11"));
        if (c.honorarios > 0)
            sql(QStringLiteral("insert into EDA11 (TIPOITEM, Variante, NUMITEM, TValor, Renta05, Impues05) "
                               "values ('EMP5', '1', '001', 'H', ?, 0)"),
                {c.honorarios});
        ASSERT_TRUE(RecalculoF22(true, false)) << f.services.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(cod(770), c.c770);
        EXPECT_GE(cod(467), 0);
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(770), c.c770) << "a second pass";
    }
}

// The education credit says what the law did, after F9 and with its amounts: the part the tax cannot
// take (never refunded), the children whose family income passes 792 UF, the taxpayer's own income over
// it. One child gives 4.4 UF = 132,000; 792 UF = 23,760,000; wages of 5,000,000 (at most 10 UTA) leave
// only the sole tax withheld to set the credit against.
TEST_F(ResultTest, TheEducationCreditSaysWhatTheLawDid) {
    struct Case {
        const char* nombre;
        double sueldo, impuesto, conyuge2;
        double c895;
        const char* aviso;  // part of the notice after the pass; nullptr: none
    };
    const Case casos[] = {
        {"all of it used", 5000000, 300000, 0, 264000, nullptr},
        {"a tax below the credit", 5000000, 146692, 0, 146692,
         "de $ 264.000 se limita al impuesto contra el cual se imputa: se usan $ 146.692 y quedan $ 117.308 "
         "sin usar, que no se devuelven."},
        {"the second child's family over 792 UF", 5000000, 300000, 18760001, 132000,
         "1 de 2 hijos no dan crédito por gastos en educación (Art. 55 ter)"},
        {"the taxpayer's income over 792 UF", 23760001, 300000, 0, 0,
         "Los ingresos del grupo familiar superan las 792 UF ($ 23.760.000; los del contribuyente son "
         "$ 23.760.001): no hay crédito por gastos en educación (Art. 55 ter)."},
    };
    gRutContribuyente = QStringLiteral("12.345.678-5");
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* tabla : {"EDA15", "EDAGASEDU"}) sql(QStringLiteral("delete from %1").arg(tabla));
        sql(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) "
                           "values ('EMP7', '001', '000001', 'H', ?, ?)"),
            {c.sueldo, c.impuesto});
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)"));
        sql(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (?, 0)"), {c.conyuge2});
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        EXPECT_EQ(cod(895), c.c895);
        const QStringList dichos = f.services.messageTexts();
        const QString motivo = engine::motivoTopeEducacion();
        if (c.aviso) {
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.aviso))) << motivo.toStdString();
            // Said within the notice on the credits counted for less than was typed, once.
            EXPECT_EQ(std::count_if(dichos.begin(), dichos.end(),
                                    [&](const QString& d) { return d.contains(motivo); }),
                      1)
                << dichos.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
        }
        // Said once: the next F9 with the same return says nothing again.
        f.services.clearRecord();
        ASSERT_TRUE(RecalculoF22(true, true));
        EXPECT_TRUE(motivo.isEmpty() || !f.services.messageTexts().join(u'|').contains(motivo))
            << motivo.toStdString();
    }
    engine::olvidarAvisosLineasOtroRegimen();
}
