// The wages line (54, 161, TR09_54 .. TR09_56), codes 159 and 749, and the wages summary.
#include "LinesFixture.h"
#include "engine/LineaSueldos.h"

using linestest::LinesTest;

namespace {

// The certificates' month-totals row, with every month's tax determined.
void filaTotales() {
    QString columnas, marcas;
    QVariantList valores{QStringLiteral("EMP7"), QStringLiteral("-00")};
    for (int m = 1; m <= 12; ++m) {
        columnas += QString(", IMPDETE%1").arg(m, 2, 10, QLatin1Char('0'));
        marcas += ", ?";
        valores << 1000;
    }
    ASSERT_GE(
        gConexionF22.execute(
            "insert into EDA15 (TIPOITEM, NUMITEM" + columnas + ") values (?, ?" + marcas + ")", valores),
        1);
}

}  // namespace

TEST_F(LinesTest, TheWagesLineByEmployersOtherIncomeAndRebates) {
    filaTotales();
    struct Case {
        const char* nombre;
        int empleadores;
        double apv, c750, c152;  // APV deposits of the year, from which the line recomputes code 765
        bool adicional;
        int persona;
        double c161;
        bool limpia;  // the three TR09_ details set to 0
    };
    const Case casos[] = {
        {"one employer with APV rebate", 1, 120000, 0, 0, false, 1, 9500000, false},
        {"one employer without rebate", 1, 0, 0, 0, false, 1, 3000, false},
        {"one employer, additional tax", 1, 120000, 0, 0, true, 1, 0, true},
        {"two employers settled month by month", 2, 0, 0, 0, false, 1, 0, true},
        {"two employers with 750", 2, 0, 80000, 0, false, 1, 3000, false},
        {"two employers with negative 152", 2, 0, 0, -1, false, 1, 3000, false},
        {"no employer, additional tax", 0, 0, 0, 0, true, 1, 0, true},
        {"not a person", 1, 0, 0, 0, false, 0, 0, true},
    };
    gUfCierre = 30000;  // the APV ceiling, 600 UF, is 18,000,000
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        det("NSUELDOS09", 25, c.empleadores);
        det("RSRTAACT09", 28, c.apv > 0 ? 9500000 : 6000000);
        det("IMPMAYOR09", 28, 4444);
        for (const char* d : {"TR09_54", "TR09_55", "TR09_56"}) det(QLatin1String(d), 25, 11);
        // Code 765 = the deposits up to code 161 (3,000 below): 3,000 with deposits, else 0; 0 as well
        // with the additional tax.
        sql("delete from EDA00 where TIVALMES = 'APCVOL'");
        if (c.apv > 0)
            sql("insert into EDA00 (TIVALMES, NUMITEM, MES01) values ('APCVOL', '001', ?)", {c.apv});
        pon(750, c.c750);
        pon(152, c.c152);
        pon(161, 3000);  // what lines 6 and 12 gave it earlier in the pass
        gImpuestoAdicional = c.adicional;
        gTributaComoPersona = c.persona;
        CalcLineaSueldos();
        EXPECT_EQ(cod(161), c.c161);
        EXPECT_EQ(cod(54), c.persona ? 4444 : 0);
        for (const char* d : {"TR09_54", "TR09_55", "TR09_56"})
            EXPECT_EQ(detValor(QLatin1String(d), 25), c.limpia ? 0 : 11) << d;
    }
}

TEST_F(LinesTest, Code749AddsTheTwoIncrements) {
    // The two increments recompute 159 and 748 from what they read: code 606 enters the IDPC
    // increment (159 = 100) and the detail DETL14REN42SUE the foreign-tax one (748 = 50).
    pon(606, 100);
    det("DETL14REN42SUE", 21, 50);
    CalcCod159y749();
    EXPECT_EQ(cod(159), 100);
    EXPECT_EQ(cod(748), 50);
    EXPECT_EQ(cod(749), 150);
    gTributaComoPersona = 0;  // both increments are 0 for such a taxpayer
    CalcCod159y749();
    EXPECT_EQ(cod(748), 0);
    EXPECT_EQ(cod(159), 0);
    EXPECT_EQ(cod(749), 0);
}

TEST_F(LinesTest, TheWagesSummaryByNumberOfEmployers) {
    // The summary totals the wage certificates itself. One certificate of historic amounts: taxable
    // wage 1,000 in January (factor 5: 5,000 readjusted), 301 withheld in February, an extra
    // withholding of 70 in March; the tax determined in February and April gives the difference, the
    // sum over the months of (determined - withheld) where that is positive.
    store::factorActualizacion(0) = 5;
    det("RERTAIMP09", 28, 111);
    det("REIMPRET09", 28, 222);
    struct Case {
        const char* nombre;
        int empleadores;
        double determinadoFebrero, determinadoAbril;
        double tr54, tr55, tr56;
    };
    const Case casos[] = {
        {"one employer", 1, 0, 500, 0, 0, 0},
        {"several, positive difference", 2, 0, 499.5, 111, 222, 500},        // 499.5 rounds to 500
        {"several, determined below the withheld", 3, 291, 0, 111, 222, 0},  // 291 - 301 < 0
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.services.clearRecord();
        sql("delete from EDA15");
        sql("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO01, IMPRETE02, MAYOR03, "
            "IMPDETE02, "
            "IMPDETE04) values ('EMP7', '001', '000001', 'H', 1000, 301, 70, ?, ?)",
            {c.determinadoFebrero, c.determinadoAbril});
        det("NSUELDOS09", 25, c.empleadores);
        RecalculaResumenSueldos();
        EXPECT_EQ(f.services.beeps(), 0);
        EXPECT_EQ(detTexto("RSRTAIMP09", 28), "1000");
        EXPECT_EQ(detValor("RSIMPACT09", 28), 301);
        EXPECT_EQ(detValor("RSRTAACT09", 28), 5000);
        EXPECT_EQ(detValor("IMPMAYOR09", 28), 70);
        EXPECT_EQ(detValor("TR09_54", 25), c.tr54);
        EXPECT_EQ(detValor("TR09_55", 25), c.tr55);
        EXPECT_EQ(detValor("TR09_56", 25), c.tr56);
        EXPECT_EQ(cod(1098), 5000);
        EXPECT_EQ(cod(162), 301);
        // Twice on unchanged data: the same result.
        RecalculaResumenSueldos();
        EXPECT_EQ(detValor("TR09_56", 25), c.tr56);
        EXPECT_EQ(cod(1098), 5000);
    }
}

TEST_F(LinesTest, TheWagesSummaryWithoutEmployerBeepsAndKeepsNoWagesOfDeletedCertificates) {
    gRelRentaActualizada = 5000;  // the certificates' totals are taken again: none are left
    det("NSUELDOS09", 25, 0);
    det("RSRTAIMP09", 28, 9);
    det("RSIMPACT09", 28, 4);
    det("RELIQUI029", 28, 6);
    pon(1098, 7);  // of certificates since deleted
    pon(162, 3);
    RecalculaResumenSueldos();
    EXPECT_EQ(f.services.beeps(), 1);
    EXPECT_EQ(gRelRentaActualizada, 0);
    EXPECT_EQ(detValor("RSRTAIMP09", 28), 0);
    EXPECT_EQ(detValor("RSIMPACT09", 28), 0);
    EXPECT_EQ(detValor("RELIQUI029", 28), 6);  // not rewritten without an employer
    EXPECT_EQ(cod(1098), 0);
    EXPECT_EQ(cod(162), 0);
}

TEST_F(LinesTest, RELIQUI029IsRewrittenOnlyWithoutOtherIncome) {
    det("NSUELDOS09", 25, 1);
    sql("update DetalleCod set Valor = '12,5' where IDDetalle = 28 and NOMBRE = 'RELIQUI029'");
    pon(104, 1000);  // other taxable income
    RecalculaResumenSueldos();
    EXPECT_EQ(detTexto("RELIQUI029", 28), "12,5");
    pon(104, 0);
    RecalculaResumenSueldos();
    EXPECT_EQ(detTexto("RELIQUI029", 28), "13");
}

TEST_F(LinesTest, DeletingTheLastWageCertificateTakesTheWagesOutOfTheReturn) {
    struct Case {
        const char* nombre;
        double otrosSueldos;  // code 1030, wages outside the certificates
    };
    for (const Case& c : {Case{"certificates only", 0}, Case{"with other wages", 4000}}) {
        SCOPED_TRACE(c.nombre);
        pon(1030, c.otrosSueldos);
        // Two employers' certificates of March, as historic amounts (updating factor 1).
        const QString certificado = QStringLiteral(
            "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03, IMPRETE03) values ('EMP7', ?, ?, "
            "'H', ?, ?)");
        sql(certificado, {QStringLiteral("001"), QStringLiteral("000001"), 6000000, 150000});
        sql(certificado, {QStringLiteral("002"), QStringLiteral("000002"), 3000000, 50000});
        RecalculoF22(true, false);
        ASSERT_EQ(cod(1098), 9000000);
        ASSERT_EQ(cod(162), 200000);
        ASSERT_EQ(cod(161), 9000000 + c.otrosSueldos);

        sql("delete from EDA15");
        RecalculoF22(true, false);
        EXPECT_EQ(cod(1098), 0);
        EXPECT_EQ(cod(162), 0);
        EXPECT_EQ(cod(161), c.otrosSueldos);
    }
}
