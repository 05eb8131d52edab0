// Credit 608, the education credit 895, capital income 155 and professional fees 110.
#include "LinesFixture.h"
#include "engine/BaseImponibleIGC.h"
#include "engine/Credito608.h"
#include "engine/RentasCapitalHonorarios.h"
#include "parameters/ParametrosAnuales.h"
#include "support/DbAccess.h"

using linestest::LinesTest;

TEST_F(LinesTest, Code608IsClearedForLegalEntitiesAndTheAdditionalTax) {
    const double sumados[] = {1592, 1593, 1594, 1595, 1596, 1597, 1599, 1633, 1634, 1635, 1721, 1781};
    for (double c : sumados) pon(c, 10);
    pon(1598, 5000);  // never part of 608
    struct Case {
        const char* rut;
        bool c68, adicional;
        double c608;
    };
    const Case casos[] = {
        {"12345678", false, false, 120}, {"50000000", false, false, 120}, {"50000001", false, false, 0},
        {"12345678", true, false, 0},    {"12345678", false, true, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.rut << " " << c.c68 << " " << c.adicional);
        gRutCarpeta = QString::fromLatin1(c.rut);
        gMarcaCodigo68 = c.c68;
        gImpuestoAdicional = c.adicional;
        CalcCod608();
        EXPECT_EQ(cod(608), c.c608);
    }
}

TEST_F(LinesTest, EducationCreditPerChildUnderTheIncomeCap) {
    // December UF 30,000: 132,000 per child, 66,000 for common use, cap 23,760,000.
    pon(895, 999);
    CalcCod895();
    EXPECT_EQ(cod(895), 0) << "no children";
    struct Case {
        const char* nombre;
        double c104, c152, c161, c749, c765;
        QVariant ing1, usocom1;
        double c895;
    };
    const Case casos[] = {
        {"full amount", 1000000, 0, 0, 0, 0, 0, 0, 132000},
        {"common use", 1000000, 0, 0, 0, 0, 0, 1, 66000},
        {"exactly the cap", 23000000, 0, 0, 0, 0, 760000, 0, 132000},
        {"one peso over", 23000000, 0, 0, 0, 0, 760001, 0, 0},
        {"152 and 749 count with income", 23000000, 500000, 0, 260001, 0, 0, 0, 0},
        {"X = 0: Y = 161 - 765 only", 0, 900000000, 23760000, 900000000, 0, 0, 0, 132000},
        {"X = 0 and 765 lowers Y", 0, 0, 23760001, 0, 1, 0, 0, 132000},
        {"empty columns", 1000000, 0, 0, 0, 0, QVariant(), QVariant(), 132000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDAGASEDU");
        sql("insert into EDAGASEDU (ING1, USOCOM1) values (?, ?)", {c.ing1, c.usocom1});
        pon(104, c.c104);
        pon(152, c.c152);
        pon(161, c.c161);
        pon(749, c.c749);
        pon(765, c.c765);
        CalcCod895();
        EXPECT_EQ(cod(895), c.c895);
    }
    // Two children, one of them over the cap.
    pon(104, 23000000);
    pon(152, 0);
    pon(161, 0);
    pon(749, 0);
    sql("delete from EDAGASEDU");
    sql("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)");
    sql("insert into EDAGASEDU (ING1, USOCOM1) values (800000, 1)");
    CalcCod895();
    EXPECT_EQ(cod(895), 132000);
}

// On a fresh root the credit is 4.4 UF of December 2021 (30,991.74) per child: 136,363.656, stored
// and read back as the page shows it, 136,364; the cap is 792 UF, 24,545,458.08 pesos of income.
TEST_F(LinesTest, EducationCreditWithTheSeededDecemberUf) {
    f.loadFreshParameters();
    ASSERT_EQ(store::ufMensual(12), 30991.74);
    struct Case {
        const char* nombre;
        double c104, ing1, usocom1, c895;
    };
    const Case casos[] = {
        {"family income of 23,995,120", 23995120, 0, 0, 136364},
        {"common use: half", 23995120, 0, 1, 68182},
        {"24,545,458 with the spouse's income", 24000000, 545458, 0, 136364},
        {"one peso above 792 UF", 24000000, 545459, 0, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDAGASEDU");
        sql("insert into EDAGASEDU (ING1, USOCOM1) values (?, ?)", {c.ing1, c.usocom1});
        pon(104, c.c104);
        CalcCod895();
        EXPECT_EQ(cod(895), c.c895);
    }
}

// Without December's UF in the parameters (a root of an older version, an edited table) the credit is
// not measured against a UF of 0: the rule says which value is missing, and a pass that needed it is
// not a clean one (printing and filing stop); a taxpayer without children is not told anything.
TEST_F(LinesTest, EducationCreditWithoutTheDecemberUfSaysSo) {
    const QString falta = QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros.");
    f.loadFreshParameters();
    f.removeDecemberUf();

    pon(104, 1000000);
    // Interest of 20,000,000 for a global tax the credit reduces (within 792 UF).
    sql("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', 20000000, 0)");
    pon(895, 999);
    CalcCod895();
    EXPECT_EQ(cod(895), 0) << "no children, nothing to say";
    EXPECT_TRUE(f.services.messages().empty());

    sql("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)");
    sql("insert into EDAGASEDU (ING1, USOCOM1) values (0, 1)");
    f.services.expectMessage(platform::vbOK, falta);
    CalcCod895();
    EXPECT_EQ(cod(895), 0);

    // The pension contributions of code 111 are capped at 979.2 UF: with contributions the cap is
    // needed, without them not.
    det("TotAFP15", 25, 500000);
    f.services.expectMessage(platform::vbOK, falta);
    CalcCod111();
    EXPECT_EQ(cod(111), 0);

    // In a pass: said once, at its end, however many rules needed it; the pass is not clean.
    f.services.expectMessage(platform::vbOK, falta);
    EXPECT_FALSE(RecalculoF22(true, false));
    ASSERT_EQ(f.services.messageTexts().count(falta), 3);
    EXPECT_EQ(f.services.messages().back().icon(), platform::vbExclamation);
    EXPECT_EQ(cod(895), 0);

    // The value back (the editor or the on-line update): the next pass is clean and counts the credit,
    // each child's amount to the peso as the worksheet shows it: 136,364 + 68,182.
    testsupport::execSql(f.env.root() + "/PAR/BD_QN_ADMIN.mdb",
                         "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                         "VALUES (1, 2021, 12, 30991.74, 1)");
    CargarParametrosAnuales();
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(cod(895), 204546);
}

TEST_F(LinesTest, CapitalIncomeIsClearedForNonPersons) {
    // The capital-income totals are entry points that answer 0 until their worksheets land.
    pon(155, 500);
    det("campo043", 4, 77);
    gTributaComoPersona = 0;
    CalcCod155();
    EXPECT_EQ(cod(155), 0);
    EXPECT_EQ(detValor("campo043", 4), 0);
}

TEST_F(LinesTest, FeesExpensesPresumedOrActual) {
    struct Case {
        const char* nombre;
        double conBru, sinBru, tineto, rebaja, field3, parti, renafe, c867, c850;
        double trenafe;
    };
    const Case casos[] = {
        {"presumed 30 %", 600000, 400000, 0, 0, 0, 0, 0, 0, 0, 700000},
        {"presumed capped", 30000000, 10000000, 0, 0, 0, 0, 0, 0, 0, 31000000},
        {"30 % exactly the cap", 30000000, 0, 0, 0, 0, 0, 0, 0, 0, 21000000},
        {"-5 and 5 add up to 0: presumed", 1000000, 0, -5, 5, 0, 0, 0, 0, 0, 700000},
        {"actual expenses", 1000000, 0, -200000, -100000, 0, 0, 0, 0, 0, 700000},
        {"net never negative", 1000000, 0, 1500000, 0, 0, 0, 0, 0, 0, 0},
        {"savings, partnerships, other income, 867, 850", 1000000, 0, 0, 0, 50000, 300000, 20000, 1000, 2000,
         1000000 - 300000 - 50000 + 300000 + 20000 - 1000 - 2000},
    };
    pon(618, 4321);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("ConBru06", 25, c.conBru);
        det("SinBru06", 25, c.sinBru);
        det("TIneto06", 25, c.tineto);
        det("Rebaja06", 25, c.rebaja);
        det("Field3", 25, c.field3);
        det("Parti06", 25, c.parti);
        det("RenAfe06", 25, c.renafe);
        pon(867, c.c867);
        pon(850, c.c850);
        CalcCod110();
        EXPECT_EQ(detValor("TRenAfe06", 25), c.trenafe);
        EXPECT_EQ(detValor("Field1", 25), c.field3);
        EXPECT_EQ(cod(110), 4321);
    }
    struct Rut {
        const char* rut;
        double c110;
    };
    for (const Rut& r : {Rut{"49999999", 4321}, Rut{"50000000", 0}, Rut{"77000000", 0}}) {
        SCOPED_TRACE(r.rut);
        gRutCarpeta = QString::fromLatin1(r.rut);
        CalcCod110();
        EXPECT_EQ(cod(110), r.c110);
    }
}
