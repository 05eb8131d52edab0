// The result of the return (58, 871, 305, 85-87, 90, 39, 91, 92, 93) and the PPM, withholding and
// readjustment lines.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "engine/PPMRetenciones.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/ResultadoDeclaracion.h"

using resulttest::ResultTest;

namespace {

void filasEDA19(const QList<QVariant>& montos) {
    ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDA19")), 0);
    int n = 0;
    for (const QVariant& m : montos)
        ASSERT_GE(
            gConexionF22.execute(
                QStringLiteral("insert into EDA19 (CORRELAT, RUTEMSOC, MONTO) values (?, ?, ?)"),
                {QString::number(++n).rightJustified(3, QLatin1Char('0')), QStringLiteral("76000000"), m}),
            0)
            << gConexionF22.errorDescription().toStdString();
}

}  // namespace

TEST_F(ResultTest, CreditsMadeAvailableAreCappedByTheBalanceBeforeThem) {
    struct Case {
        const char* nombre;
        int persona;
        QList<QVariant> eda19;
        double c31, c1645, c870, c747;
        double c58, c871, c305;
    };
    const Case casos[] = {
        // ceiling 100,000; credits 30,000 + Null.
        {"credits below the ceiling", 1, {30000, QVariant()}, 100000, 0, 0, 0, 30000, 30000, 70000},
        {"credits above the ceiling less 870", 1, {80000, 50000}, 100000, 0, 5000, 0, 95000, 100000, 0},
        {"not taxed as a person", 0, {80000}, 100000, 0, 5000, 0, 0, 5000, 95000},
        {"no credits", 1, {}, 100000, 0, 0, 0, 0, 0, 100000},
        {"subtracted terms above the added ones", 1, {80000}, 100000, 0, 0, 150000, 0, 0, -50000},
        // a negative 31 adds to the ceiling (|-100| + 0) but takes 100 from 305.
        {"negative code 31", 1, {500}, -100, 0, 0, 0, 100, 100, -200},
        {"negative 1645 reduces 305", 1, {}, 100000, -2000, 0, 0, 0, 0, 98000},
        {"positive 1645 reduces 305", 1, {}, 100000, 2000, 0, 0, 0, 0, 98000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        filasEDA19(c.eda19);
        codigos({{31, c.c31}, {1645, c.c1645}, {870, c.c870}, {747, c.c747}, {90, 7}});
        gTributaComoPersona = c.persona;
        CalcCod58y305();
        EXPECT_EQ(cod(58), c.c58);
        EXPECT_EQ(cod(871), c.c871);
        EXPECT_EQ(cod(305), c.c305);
        EXPECT_EQ(cod(90), c.c305 > 0 ? c.c305 : 0);
    }
}

// A return taxes one base under one regime: the IDPC lines of another regime (51: 18-20, 52: 1109-1113,
// 53: 1640-1642) stay stored but count neither in the balance nor in the ceiling of the credits made
// available, and the notice names them.
TEST_F(ResultTest, OnlyTheIdpcLineOfTheTaxpayersRegimeIsCounted) {
    struct Case {
        int regimen;
        double c58;         // credits made available: 200.000, up to 31 (1.000) and the regime's line
        double c305;        // 20 = 100.000, 1113 = 270.000, 1642 = 250.000 stored
        const char* aviso;  // the lines the notice names
    };
    const Case casos[] = {
        {2, 101000, 0, "línea 52 (códigos 1109, 1111 y 1113); línea 53 (códigos 1640, 1641 y 1642)"},
        {1, 200000, 71000, "línea 51 (códigos 18, 19 y 20); línea 53 (códigos 1640, 1641 y 1642)"},
        {7, 200000, 51000, "línea 51 (códigos 18, 19 y 20); línea 52 (códigos 1109, 1111 y 1113)"},
        {0, 1000, 0,
         "línea 51 (códigos 18, 19 y 20); línea 52 (códigos 1109, 1111 y 1113); línea 53 (códigos 1640, "
         "1641 y 1642)"},
    };
    filasEDA19({200000});
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        codigos({{31, 1000},
                 {18, 1000000},
                 {20, 100000},
                 {1109, 1000000},
                 {1113, 270000},
                 {1640, 1000000},
                 {1642, 250000}});
        CalcCod58y305();
        EXPECT_EQ(cod(58), c.c58);
        EXPECT_EQ(cod(305), c.c305);
        // Nothing of another regime is deleted.
        EXPECT_EQ(cod(20), 100000);
        EXPECT_EQ(cod(1113), 270000);
        EXPECT_EQ(cod(1642), 250000);
        EXPECT_EQ(
            AvisoLineasOtroRegimen(),
            QStringLiteral("Hay montos en líneas de otro régimen tributario que el del contribuyente: %1. "
                           "Se conservan, pero no se suman a los impuestos de la declaración.")
                .arg(QString::fromUtf8(c.aviso)));
    }
    // The lines of the taxpayer's regime alone: nothing to say.
    gTipoRegimen = 7;
    codigos({{18, 0}, {20, 0}, {1109, 0}, {1113, 0}});
    EXPECT_EQ(AvisoLineasOtroRegimen(), QString());
}

// A company filled under art. 14 A and changed to another regime: every box and line of the other
// regimes that holds an amount is named, in the order of the return, and nothing is deleted.
TEST_F(ResultTest, TheNoticeNamesEveryBoxAndLineOfAnotherRegime) {
    // Box 12 (1657), box 13 (1199, box 15's first balance too), box 14's tax equity (645), box 16 (1278),
    // line 52; box 17 (1400), box 22 (1600); box 7 (1096) belongs to every return. Art. 14 G files
    // boxes 12 and 14, and box 17 is the Pro Pyme regime's alone.
    codigos({{1657, 5000000},
             {1199, 300},
             {1278, 40},
             {1109, 1000000},
             {1113, 270000},
             {1400, 7000},
             {1600, 800},
             {1096, 10},
             {645, 90}});
    struct Case {
        int regimen;
        const char* aviso;
    };
    const Case casos[] = {
        {2,
         "línea 52 (códigos 1109, 1111 y 1113); recuadro N° 12; recuadro N° 13; recuadro N° 14; recuadro N° "
         "15; recuadro N° 16; recuadro N° 22"},
        {7,
         "línea 52 (códigos 1109, 1111 y 1113); recuadro N° 13; recuadro N° 15; recuadro N° 16; recuadro N° "
         "17; recuadro N° 22"},
        {3,
         "línea 52 (códigos 1109, 1111 y 1113); recuadro N° 12; recuadro N° 13; recuadro N° 14; recuadro N° "
         "15; recuadro N° 16; recuadro N° 17"},
        {1, "recuadro N° 17; recuadro N° 22"},
        {0,
         "línea 52 (códigos 1109, 1111 y 1113); recuadro N° 12; recuadro N° 13; recuadro N° 14; recuadro N° "
         "15; recuadro N° 16; recuadro N° 17; recuadro N° 22"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        EXPECT_EQ(AvisoLineasOtroRegimen().toStdString(),
                  QStringLiteral("Hay montos en recuadros o líneas de otro régimen tributario que el del "
                                 "contribuyente: %1. Se conservan, pero no se cuentan en la declaración: no "
                                 "se envían ni se imprimen.")
                      .arg(QString::fromUtf8(c.aviso))
                      .toStdString());
    }
    for (const double c : {1657.0, 1199.0, 1278.0, 1109.0, 1400.0, 1600.0}) EXPECT_NE(cod(c), 0) << c;
}

TEST_F(ResultTest, RefundTaxAndTotalFollowTheBalance) {
    struct Case {
        const char* nombre;
        double c305, c86Guardado;
        double c85, c86, c87, c90, c39, c91;
    };
    const Case casos[] = {
        {"zero", 0, 5000, 0, 0, 0, 0, 0, 0},
        {"refund, 86 above 85", -50000, 70000, 50000, 50000, 0, 0, 0, 0},
        {"refund, negative 86", -50000, -10, 50000, 0, 50000, 0, 0, 0},
        {"refund, 86 within", -50000, 20000, 50000, 20000, 30000, 0, 0, 0},
        // 4.2 % of 1,000,000.
        {"tax to pay", 1000000, 0, 0, 0, 0, 1000000, 42000, 1042000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{305, c.c305}, {86, c.c86Guardado}, {39, 99}, {92, 11}, {93, 12}});
        // The pass's order: 85, 90, 86, 87, then 92/93, 39 and 91.
        CalcCod85();
        CalcCod90();
        CalcCod86();
        CalcCod87();
        CalcCod92y93();
        CalcCod39();
        CalcCod91();
        EXPECT_EQ(cod(85), c.c85);
        EXPECT_EQ(cod(86), c.c86);
        EXPECT_EQ(cod(87), c.c87);
        EXPECT_EQ(cod(90), c.c90);
        EXPECT_EQ(cod(39), c.c39);
        EXPECT_EQ(cod(91), c.c91);
        EXPECT_EQ(cod(92), 0);
        EXPECT_EQ(cod(93), 0);
    }
}

TEST_F(ResultTest, ReadjustmentIsTheRateOfAPositiveTaxInWholePesos) {
    struct Case {
        double tasa, c90;
        QString c39;  // as the store shows it
    };
    for (const Case& c : {Case{4.2, 1000000, "42.000"}, Case{5.6, 1000000, "56.000"}, Case{4.2, -1000, "0"},
                          Case{4.2, 0, "0"}, Case{4.2, 1010, "42"}, Case{4.2, 1000012.5 * 2, "84.001"}}) {
        SCOPED_TRACE(c.c90);
        gTasaReajustePago = c.tasa;
        pon(90, c.c90);
        CalcReajusteArt72();
        EXPECT_EQ(TraerCodigo(39), c.c39);
    }
    // The store holds the whole amount shown, not the 42,42 of the rate applied.
    pon(90, 1010);
    CalcReajusteArt72();
    const auto rs = gConexionF22.query(QStringLiteral("select valor from Tablacodigo where Cod = ?"),
                                       {QStringLiteral("39")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), u"42");
}

TEST_F(ResultTest, SmallLinesOfCredit1125AndWithholdings) {
    codigos({{1123, 1000}, {82, 234}, {167, 10}, {912, 20}, {829, 300}, {848, 5}, {768, 40}});
    det("GAREACT64", 34, "-500");
    det("Tr06_67", 25, "7000");
    det("TR119_105", 25, "100");
    det("OTRRET105", 25, "23");
    CalcCod1125();
    EXPECT_EQ(cod(1125), 1234);
    CalcCod82();
    EXPECT_EQ(cod(82), 500);
    CalcCod769();
    EXPECT_EQ(cod(769), 540);
    CalcCod198();
    EXPECT_EQ(cod(198), 7000);
    CalcCod747();
    EXPECT_EQ(cod(747), 30);
    CalcCod832();
    EXPECT_EQ(cod(832), 123);
    CalcPPMCod36();
    EXPECT_EQ(cod(36), 300) << "no worksheet rows";
    EXPECT_EQ(cod(849), 305);
}

TEST_F(ResultTest, PpmWorksheetRowsAddToCode36) {
    sql(
        QStringLiteral("insert into EDAXX2018 (IDU, CODIGOF22, c3, c5, c7, c9, c11, c13, c15) values "
                       "('74', '36', 1, 2, 3, 4, 5, 6, 7)"));
    sql(
        QStringLiteral("insert into EDAXX2018 (IDU, CODIGOF22, c3, c5, c7, c9, c11, c13, c15) values "
                       "('74', '36', 10, 0, 0, 0, 0, 0, 0)"));
    sql(QStringLiteral("insert into EDAXX2018 (IDU, CODIGOF22, c3) values ('75', '36', 1000)"));
    pon(829, 100);
    EXPECT_EQ(SumaHojaPPMCod36(), 38);
    CalcPPMCod36();
    EXPECT_EQ(cod(36), 138);
    // Each column counts on its own: a column empty in some rows or in every row adds what it holds.
    struct Case {
        const char* nombre;
        QStringList filas;  // the inserted columns and values of each row
        double suma;
    };
    const Case casos[] = {
        {"one column only", {"c3) values ('74', '36', 5"}, 5},
        {"a column empty in every row",
         {"c3, c5) values ('74', '36', 5, 7", "c3) values ('74', '36', 1"},
         13},
        {"every column empty", {"c3) values ('74', '36', NULL"}, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("delete from EDAXX2018 where IDU = '74'"));
        for (const QString& f : c.filas)
            sql(QStringLiteral("insert into EDAXX2018 (IDU, CODIGOF22, ") + f + QStringLiteral(")"));
        EXPECT_EQ(SumaHojaPPMCod36(), c.suma);
        CalcPPMCod36();
        EXPECT_EQ(cod(36), 100 + c.suma);
    }
}

TEST_F(ResultTest, ArtisanWorkshopPaysAtLeastItsMinimum) {
    struct Case {
        const char* nombre;
        const char *sino, *monProp, *actualizado;
        double c21;
        QString tr57;
    };
    // December UTM 54,000, 6 months: the prorated minimum is 54,000; the full-year one 108,000.
    const Case casos[] = {
        {"prorated, below", "1", "1", "40000", 54000, "25000"},
        {"prorated, above", "1", "1", "60000", 60000, "25000"},
        {"full year", "1", "0", "60000", 108000, "25000"},
        {"not an artisan", "0", "1", "60000", 0, "0"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        gUtmMensual[11] = 54000;
        det("SINO57", 33, c.sino);
        det("MonProp57", 33, c.monProp);
        det("PPMAct57", 33, c.actualizado);
        det("PPMPag57", 33, "25000");
        det("Meses57", 33, "6");
        det("PROP57", 33, "1");
        CalcCod21();
        EXPECT_EQ(cod(21), c.c21);
        EXPECT_EQ(TraerDetalle("Tr57_62", 33), c.tr57);
        EXPECT_EQ(TraerDetalle("PROP57", 33), "54000");
    }
}
