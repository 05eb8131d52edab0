// The validation rules, the support procedures, box 24 and the code-838 checks, each on its edge
// cases.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/Control838.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/ReglasValidacion.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "parameters/ImpuestoGlobal.h"

using enginetest::EngineTest;

// Each case gives the exact list of messages, so both the wording and the order are pinned.
// val_Cod824y825 passes when it shows none.
TEST_F(EngineTest, MiningTaxRulesShowTheirMessagesInOrder) {
    const QString m1 = "El valor para  Cod. 824 debe ser mayor que cero si [825] > 0.  ";
    const QString m2 = "El valor para  Cod. 825 debe ser mayor que cero si [824] > 0.  ";
    const QString m3 = "Si [824] y [825] distintos de CERO, entonces [824] > [825].";
    struct Case {
        double c824, c825;
        QStringList mensajes;
    };
    // A negative 824 counts as not above zero but still as different from zero, so -10 against 50
    // draws both m1 and m3. With 0 against 50, m3 stays out because one side is zero. Equal values
    // fail too: 50 against 50 draws m3, since 824 must be strictly greater.
    const Case casos[] = {
        {0, 50, {m1}}, {-10, 50, {m1, m3}}, {50, 50, {m3}}, {80, 50, {}}, {50, 0, {m2}}, {0, 0, {}},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.c824 << "/" << c.c825);
        pon(824, c.c824);
        pon(825, c.c825);
        f.services.clearRecord();
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_EQ(val_Cod824y825(), c.mensajes.isEmpty());
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        // One beep goes with each message, so the case {-10, 50} beeps twice and a passing pair is
        // silent.
        EXPECT_EQ(f.services.beeps(), c.mensajes.size());
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.icon(), platform::vbExclamation);
    }
    struct Case827 {
        double c827, c825;
        bool pasa;
    };
    // Equality is allowed here, unlike in the rule above: 50 against 50 passes and 51 against 50
    // does not.
    for (const Case827& c : {Case827{50, 50, true}, Case827{51, 50, false}, Case827{0, 0, true}}) {
        SCOPED_TRACE(c.c827);
        pon(827, c.c827);
        pon(825, c.c825);
        f.services.clearRecord();
        EXPECT_EQ(val_Cod827(), c.pasa);
        EXPECT_EQ(f.services.messageTexts(),
                  c.pasa ? QStringList{} : QStringList{"El valor para  [827] debe ser <= [825].  "});
    }
    // Withdraws the standing answer, so that a later message box would not be answered by it
    // unnoticed.
    f.services.answerAllMessages(std::nullopt);
}

// The rules share one signature without arguments, so a table of function pointers can drive them.
// Each failing rule shows exactly one message and, unlike the mining rules, does not beep.
TEST_F(EngineTest, FilingRulesCompareTheirCodes) {
    f.services.answerAllMessages(platform::vbOK);
    struct Case {
        const char* regla;
        bool (*regla_)();
        std::vector<std::pair<double, double>> codigos;
        bool pasa;
        int icono;
    };
    // An icon of 0 means a box without an icon; of the failing rules here, D79 alone shows the
    // critical one. In the education cases 3,000,000 is 5 UTA at a UTA of 600,000. With that base
    // the 99 in code 157 does not help and 162 is needed, while without a base 157 is enough.
    const Case casos[] = {
        {"D7 100/0", val_D7, {{76, 100}, {32, 0}}, false, 0},
        {"D7 0", val_D7, {{76, 0}, {32, -5}}, true, 0},
        {"royalty without box 11", val_RoyaltyMinero, {{824, 1000}, {924, 1}}, false, 0},
        {"royalty with 886", val_RoyaltyMinero, {{824, 1000}, {924, 1}, {886, 1}}, true, 0},
        {"education, base 5 UTA, no tax",
         val_CredEducacion,
         {{895, 10}, {170, 3000000}, {157, 99}},
         false,
         0},
        {"education with 162", val_CredEducacion, {{895, 10}, {170, 3000000}, {162, 1}}, true, 0},
        {"education, base 0 uses 157", val_CredEducacion, {{895, 10}, {157, 5}}, true, 0},
        {"d79", val_D79, {{162, 1}, {161, 0}}, false, platform::vbCritical},
        {"d79 passes", val_D79, {{162, 1}, {161, 1}}, true, 0},
        {"828-830", val_Cod828a830, {{828, 5}}, true, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regla);
        // Codes are stored one by one and stay stored, so a case would otherwise inherit those of
        // the case before it, and a code left out of its list would not be absent.
        sql("delete from Tablacodigo");
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        f.services.clearRecord();
        EXPECT_EQ(c.regla_(), c.pasa);
        ASSERT_EQ(f.services.messages().size(), c.pasa ? 0u : 1u);
        EXPECT_EQ(f.services.beeps(), 0);
        if (!c.pasa) {
            EXPECT_EQ(f.services.messages().at(0).icon(), c.icono);
        }
    }
    f.services.answerAllMessages(std::nullopt);
}

// The rule tells a code 924 stored as empty text from one with content. The empty one lets 824 =
// 1000 pass, while "x", though no number, counts as present and brings the message.
TEST_F(EngineTest, RoyaltyRuleIgnoresCode824WhenCode924IsStoredEmpty) {
    pon(824, 1000);
    ASSERT_TRUE(GuardarCodigoTexto("924", 2, ""));
    EXPECT_TRUE(val_RoyaltyMinero());
    ASSERT_TRUE(GuardarCodigoTexto("924", 2, "x"));
    f.services.expectMessage(platform::vbOK, "Código 887 Margen Operacional Minero según Art. 64 bis");
    EXPECT_FALSE(val_RoyaltyMinero());
    // The expected text above is a fragment, so the length checks that the rest of the long
    // message is there as well.
    EXPECT_EQ(f.services.messages().at(0).text.size(), 502);
}

// The addends keep their sign: 834 = 10 + (-3) = 7 and 863 = 100 + 23 = 123.
TEST_F(EngineTest, SmallCodeSums) {
    pon(832, 10);
    pon(833, -3);
    pon(767, 100);
    pon(862, 23);
    CalcCod834();
    CalcCod863();
    EXPECT_EQ(cod(834), 7);
    EXPECT_EQ(cod(863), 123);
}

// CreaFilasEDA31 must be repeatable: it adds the lines that are absent and leaves those present
// alone, so a second call changes nothing.
TEST_F(EngineTest, EDA31KeepsItsFourSummaryLines) {
    const auto lineas = [] {
        // Returns the line numbers as stored, repeats included, so comparing with {1, 2, 3, 4}
        // catches a duplicated line as well as a lost one.
        QList<int> l;
        for (auto rs = gConexionF22.query("select LINEA from EDA31 where TIPO = '31' order by LINEA");
             !rs.eof(); rs.moveNext())
            l << rs.field(0).toInt();
        return l;
    };
    CreaFilasEDA31();
    EXPECT_EQ(lineas(), (QList<int>{1, 2, 3, 4}));
    CreaFilasEDA31();
    EXPECT_EQ(lineas(), (QList<int>{1, 2, 3, 4}));
    // Only line 2 there (with its values): the missing lines are added, line 2 is kept.
    sql("delete from EDA31");
    sql("insert into EDA31 (TIPO, LINEA, TOTDIV) values ('31', 2, 55)");
    CreaFilasEDA31();
    EXPECT_EQ(lineas(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(gConexionF22.query("select TOTDIV from EDA31 where LINEA = 2").field(0).toDouble(), 55);
}

TEST_F(EngineTest, KindListsAreLoadedAtStartUp) {
    // Two of the lists are emptied first, so the values checked for them below must come from the
    // initialisation and not from an earlier load.
    gTipoPropiedad.fill({});
    gTipoMineria.fill({});
    InicializaGlobalesF22();
    // Set after the call, so the folder's RUT is the expected one whatever the initialisation
    // leaves in that global.
    gRutCarpeta = "12345678";
    EXPECT_EQ(gTipoPropiedad[2], "HABI");
    EXPECT_EQ(gTipoVehiculo[0], "TAXI");
    EXPECT_EQ(gTipoMineria[3], "MEOM");
    EXPECT_EQ(gTipoAgricola[1], "NOAG");
}

// The employers' answers by name against the positional ones, other taxable income included.
TEST_F(EngineTest, NamedEmployersHoldEachPositionalAnswer) {
    struct Case {
        const char* n;
        double c104;
    };
    for (const Case& c : {Case{"1", 0}, Case{"2", 1}, Case{"0", 1}, Case{"-1,4", 0}}) {
        SCOPED_TRACE(testing::Message() << c.n << " / " << c.c104);
        det("NSUELDOS09", 25, c.n);
        pon(104, c.c104);
        const engine::Empleadores e = engine::empleadores();
        // The flags start as the opposite of the expected answers. If TraerNumEmpleadores left one
        // of its output arguments unwritten, the comparison below would fail.
        bool uno = !e.unEmpleador, varios = !e.variosEmpleadores, otras = !e.otrasRentas;
        TraerNumEmpleadores(uno, varios, otras);
        EXPECT_EQ(e.unEmpleador, uno);
        EXPECT_EQ(e.variosEmpleadores, varios);
        EXPECT_EQ(e.otrasRentas, otras);
        EXPECT_EQ(e.otrasRentas, c.c104 != 0);
    }
}

// Runs from the number of employers to the two month checks over EDA15: whether a month lacks its
// determined tax, and how many wage certificates each month has.
TEST_F(EngineTest, EmployersAndWageCertificates) {
    struct Case {
        const char* n;
        bool uno, varios;
    };
    // The count is read without its sign and rounded to a whole number, a half going to the even
    // neighbour: 0,5 gives 0 (neither flag), 1,5 and 2,5 give 2 (several), and -1,4 gives 1 (one
    // employer). Text that is no number, such as "x", counts as 0.
    for (const Case& c :
         {Case{"2", false, true}, Case{"-3", false, true}, Case{"0,4", false, false}, Case{"1", true, false},
          Case{"0", false, false}, Case{"x", false, false}, Case{"0,5", false, false},
          Case{"1,5", false, true}, Case{"2,5", false, true}, Case{"-1,4", true, false}}) {
        SCOPED_TRACE(c.n);
        det("NSUELDOS09", 25, c.n);
        // otras starts true and must come back false, since no code 104 has been stored in this
        // test.
        bool uno = false, varios = false, otras = true;
        TraerNumEmpleadores(uno, varios, otras);
        EXPECT_EQ(uno, c.uno);
        EXPECT_EQ(varios, c.varios);
        EXPECT_FALSE(otras);
    }
    EXPECT_TRUE(HayMesSinImpuestoDeterminado());  // no '-00' row
    QString columnas, valores;
    for (int m = 1; m <= 12; ++m) {
        columnas += QString(", IMPDETE%1").arg(m, 2, 10, QLatin1Char('0'));
        // July gets 0 and the other eleven months 5: a single month without tax is enough for the
        // answer to be true, and filling July alone turns it to false.
        valores += m == 7 ? ", 0" : ", 5";
    }
    sql("insert into EDA15 (TIPOITEM, NUMITEM" + columnas + ") values ('EMP7', '-00'" + valores + ")");
    EXPECT_TRUE(HayMesSinImpuestoDeterminado());
    sql("update EDA15 set IMPDETE07 = 3 where NUMITEM = '-00'");
    EXPECT_FALSE(HayMesSinImpuestoDeterminado());

    // Three rows with an amount in March: one plain, one negative, and one without NUMCERTI.
    sql("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values ('EMP7', '001', 'A1', 100)");
    sql("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values ('EMP7', '002', 'A2', -50)");
    sql("insert into EDA15 (TIPOITEM, NUMITEM, RENIMPO03) values ('EMP7', '003', 70)");
    EXPECT_EQ(CuentaCertifSueldoMes(3), 0);  // without the month-totals row
    EXPECT_EQ(CuentaCertifSueldoMeses(), (std::array<int, 12>{}));
    sql("insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '000')");
    // The count is 2: the negative amount counts, and the row without a certificate number does
    // not. The '000' row must exist for anything to be counted, but is not itself counted.
    EXPECT_EQ(CuentaCertifSueldoMes(3), 2);
    EXPECT_EQ(CuentaCertifSueldoMes(4), 0);
    // The twelve months in one read count as each month alone does.
    sql("update EDA15 set RENIMPO12 = 1 where NUMITEM = '002'");
    std::array<int, 12> meses{};
    // Months run from 1 to 12 and the array from 0, so March lands at index 2 and December at
    // index 11.
    for (int m = 1; m <= 12; ++m) meses[size_t(m - 1)] = CuentaCertifSueldoMes(m);
    EXPECT_EQ(meses, (std::array<int, 12>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(CuentaCertifSueldoMeses(), meses);
    // A month's amount that is no amount stops the count in one read as it stops that month's.
    if (!numerosGuardanPalabras()) return;
    sql("update EDA15 set RENIMPO05 = 'x' where NUMITEM = '001'");
    // Both ways of counting must throw. If the one read took the word as 0, it would give a count
    // where the single month gives an error.
    EXPECT_THROW(CuentaCertifSueldoMes(5), engine::ErrorMotor);
    EXPECT_THROW(CuentaCertifSueldoMeses(), engine::ErrorMotor);
}

// The sign of the base is dropped, so -50000 is taxed as 50000. Valid months go from 1 to 13, and
// 0 and 14 throw instead of reading outside the table.
TEST_F(EngineTest, MonthlySoleTaxUsesTheMonthsUtm) {
    // Gives month 3 a value of its own, so the comparison fails if the UTM of another month is
    // used.
    store::utmMensual(3) = 1000;
    EXPECT_EQ(CalcImpUnicoMes(-50000, 3), ImpuestoGlobalComplementario(50000, 1000));
    EXPECT_EQ(CalcImpUnicoMes(50000, 13), ImpuestoGlobalComplementario(50000, store::utmMensual(13)));
    EXPECT_THROW(CalcImpUnicoMes(1, 0), std::out_of_range);
    EXPECT_THROW(CalcImpUnicoMes(1, 14), std::out_of_range);
}

// The payment year weighs as well as the instalment's own year. Paid in 2021, an instalment of
// 2020 goes to the earlier ones and one of 2021 to the year's; paid in 2022, those of 2021 and
// 2022 both go to the others.
TEST_F(EngineTest, InstalmentsGoToTheirTotal) {
    struct Case {
        int anioCuota, anioPago;
        double anteriores, delAnio, otras;
    };
    for (const Case& c : {Case{2020, 2021, 10, 0, 0}, Case{2021, 2021, 0, 10, 0}, Case{2021, 2022, 0, 0, 10},
                          Case{2022, 2022, 0, 0, 10}}) {
        SCOPED_TRACE(c.anioCuota * 10000 + c.anioPago);
        RegistroCuotas r;
        AcumulaCuotaContrib(r, c.anioCuota, c.anioPago, 20, 1);
        // The last argument is the sign of the movement: 20 is added and 10 taken off, which must
        // leave 10 in the same total and nothing in the other two.
        AcumulaCuotaContrib(r, c.anioCuota, c.anioPago, 10, -1);
        EXPECT_EQ(r.CuotasAnteriores, c.anteriores);
        EXPECT_EQ(r.CuotasDelAnio, c.delAnio);
        EXPECT_EQ(r.OtrasCuotas, c.otras);
    }
}

// The credit has two exits, the return value and the output argument, and code 187 decides which
// is used: at 5 the function returns 0 and hands 150 to the remainder, at 0 it returns 100 and the
// remainder is 0.
TEST_F(EngineTest, PresumedIncomeCreditsAndTransparency) {
    struct Case {
        double c187;
        double resultado, remanente;
    };
    det("Tr37_38", 24, "60");
    det("Tr04_38", 24, "40");
    det("Tr37_38B", 24, "1000");
    for (const Case& c : {Case{5, 0, 150}, Case{0, 100, 0}}) {
        SCOPED_TRACE(c.c187);
        pon(187, c.c187);
        // Starts at a value that is never expected, so the case with remainder 0 proves that the
        // argument is written and not merely left alone.
        double remanente = -1;
        EXPECT_EQ(CalcCredContribPresunta38(remanente), c.resultado);
        EXPECT_EQ(remanente, c.remanente);
    }
    // The same check for the zero variant: it must overwrite the 7.
    double remanente = 7;
    EXPECT_EQ(CalcCredPresuntaCero(remanente), 0);
    EXPECT_EQ(remanente, 0);

    gTributaComoPersona = 0;
    gRegimenTransparente = -1;
    EXPECT_FALSE(EsPersonaNoTransparente());
    // gRegimenTransparente stays at -1 here, so being taxed as a person is enough for a true
    // answer even with the transparent regime marked.
    gTributaComoPersona = 1;
    EXPECT_TRUE(EsPersonaNoTransparente());
}

TEST_F(EngineTest, LineSixtyAndLineSeventySeven) {
    struct Case {
        const char* mvafecto;
        double c1065, c1102;
        double c1043, c1044;
    };
    // 1043 is the rounded detail plus 1065, and may be negative: -500 + 100 = -400. 1044 is 10% of
    // 1043 less 1102, never below 0: 100 - 30 = 70, while 100 - 200 gives 0. The detail 999,6 is
    // rounded to 1000 first, hence 100 exactly.
    for (const Case& c : {Case{"1000", 0, 30, 1000, 70}, Case{"1000", 0, 200, 1000, 0},
                          Case{"999,6", 0, 0, 1000, 100}, Case{"-500", 100, 0, -400, 0}}) {
        SCOPED_TRACE(c.mvafecto);
        det("MVAFECTO10", 37, c.mvafecto);
        pon(1065, c.c1065);
        pon(1102, c.c1102);
        CalcCod1043y1044();
        EXPECT_EQ(cod(1043), c.c1043);
        EXPECT_EQ(cod(1044), c.c1044);
    }
    // The calculation reads the detail without writing it back, so the text of the last case is
    // still as it was entered.
    EXPECT_EQ(TraerDetalle("MVAFECTO10", 37), "-500");

    // 1113 is line 52's tax: counted under its regime (art. 14 A) only.
    gTipoRegimen = 1;
    // The three codes add up to 120, and 912 takes the lower of that sum and the PPUASD detail: 0
    // gives 0, 100 gives 100, and 500 is cut to 120. Under regime 2 the 40 of code 1113 drops out
    // and the limit becomes 80.
    for (double c : {1113.0, 189.0, 1048.0}) pon(c, 40);
    det("PPUASD", 2, "0");
    CalcCod912();
    EXPECT_EQ(cod(912), 0);
    det("PPUASD", 2, "100");
    CalcCod912();
    EXPECT_EQ(cod(912), 100);
    det("PPUASD", 2, "500");
    CalcCod912();
    EXPECT_EQ(cod(912), 120);
    gTipoRegimen = 2;  // line 52 kept, not counted
    CalcCod912();
    EXPECT_EQ(cod(912), 80);
}

TEST_F(EngineTest, Code1007AddsTheCreditsOfThreeWorksheets) {
    sql("insert into EDAXX (IDU, RENTAC, MONCREDISD, MONIPE, OTRO1, OTRO4, RENTAP, MONCREDI, OTRO2, OTRO3) "
        "values ('EX', 1, 60, 41, 7, 3, 2, 4, 8, 9)");
    // EX: r2 = 2 + 4 + 8 + 9 = 23, r3 = R(101 x 0.65) = 66, r4 = 7 + 3 = 10
    sql("insert into EDAXX (IDU, RENTAC, MONCREDI, MONCREDISD, MONIPE) values ('RA', 1000, 100, 200, 300)");
    sql("insert into EDAXX (IDU, RENTAC, RENTAP, PORCREDI, MONCREDI) values ('RD', 1, 2, 3, 4)");
    // The EX row gives 23 + 66 + 10 = 99. RA gives 100 + 200 + 300 = 600 without its RENTAC, and
    // RD gives 1 + 2 + 3 + 4 = 10 with it. Each row type thus has its own set of columns, and the
    // sum is 709.
    EXPECT_EQ(CalcCod1007(), 23 + 66 + 10 + 600 + 10);
    EXPECT_EQ(cod(1007), 709);
}

// Each case stores its input codes, runs the box once and checks just the codes that matter to it.
TEST_F(EngineTest, BoxTwentyFour) {
    struct Case {
        const char* nombre;
        const char* mantiene;
        std::vector<std::pair<double, double>> entradas;
        std::vector<std::pair<double, double>> esperados;
    };
    // 1784 is 5% of code 170: 10,000,010 gives 500,000.5, stored as 500001, and less the 1 of code
    // 1787 that leaves 500000 in 1788. With 170 at 20,000 the amount due is 1000, so 1500 paid
    // leaves an excess of 500. Code 1797 lowers it to 400, or to 0 when the deduction of 800 is
    // larger. With the detail at "0" the box is zeroed whatever the codes hold.
    const Case casos[] = {
        {"no balance declared",
         "0",
         {{170, 1000000}, {1785, 10}, {1787, 0}},
         {{1784, 0}, {1786, 0}, {1788, 0}}},
        {"half a peso rounds away from zero",
         "1",
         {{170, 10000010}, {1785, 900000}, {1787, 1}},
         {{1784, 500001}, {1786, 500001}, {1788, 500000}, {1794, 500000}, {1796, 500000}, {1795, 0}}},
        {"paid exactly",
         "1",
         {{170, 20000}, {1785, 5000}, {1789, 1000}},
         {{1793, 1000}, {1794, 0}, {1795, 0}}},
        {"excess less its deduction",
         "1",
         {{170, 20000}, {1785, 5000}, {1789, 1500}, {1797, 100}},
         {{1788, 1000}, {1794, 0}, {1795, 400}}},
        {"deduction above the excess",
         "1",
         {{170, 20000}, {1785, 5000}, {1789, 1500}, {1797, 800}},
         {{1795, 0}}},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from Tablacodigo");
        det("REC24_MANTIENESALDO", 44, c.mantiene);
        for (const auto& [codigo, valor] : c.entradas) pon(codigo, valor);
        CalcRecuadro24();
        for (const auto& [codigo, valor] : c.esperados) EXPECT_EQ(cod(codigo), valor) << codigo;
    }
}

TEST_F(EngineTest, BoxTwentyFourWithheldFeesAndProvisionalPayments) {
    AgregaCamposPresta();
    EXPECT_TRUE(gConexionF22.hasColumn("EDA11", "PRESTA12"));
    EXPECT_TRUE(gConexionF22.hasColumn("EDA15", "PRESTA01"));
    AgregaCamposPresta();  // a second time adds nothing and does not fail
    // Columns gone since they were last found (the table altered or made again) are added again.
    for (int m = 1; m <= 12; ++m)
        sql(QStringLiteral("alter table EDA15 drop column PRESTA%1").arg(m, 2, 10, QLatin1Char('0')));
    // Confirms that the columns are really gone; otherwise the call below would prove nothing.
    ASSERT_FALSE(gConexionF22.hasColumn("EDA15", "PRESTA01"));
    AgregaCamposPresta();
    EXPECT_TRUE(gConexionF22.hasColumn("EDA15", "PRESTA01"));
    EXPECT_TRUE(gConexionF22.hasColumn("EDA15", "PRESTA12"));
    // The factors are indexed from 0, so the 1000 in PRESTA03 becomes 1100. The negative PRESTA04
    // and the row of variant 2 must stay out of code 1790, which is 1100 + 12000 = 13100.
    store::factorActualizacion(2) = 1.1;  // March
    sql("insert into EDA11 (TIPOITEM, VARIANTE, DETALLE, PRESTA03, PRESTA04) values ('EMP5', '1', 1, 1000, "
        "-50)");
    sql("insert into EDA11 (TIPOITEM, VARIANTE, PRESTA12) values ('EMP5', '1', 12000)");
    sql("insert into EDA11 (TIPOITEM, VARIANTE, PRESTA12) values ('EMP5', '2', 99)");
    // Rows with the same CODIGOF22 add up: C3 gives 300 + 200 = 500 for code 1791, and C5 gives
    // 310 for code 1792, the second row having none.
    sql("insert into EDAXX2018 (IDU, CODIGOF22, C3, C5) values ('24', '1791', 300, 310)");
    sql("insert into EDAXX2018 (IDU, CODIGOF22, C3) values ('24', '1791', 200)");
    CalcRecuadro24();
    EXPECT_EQ(cod(1790), 1100 + 12000);
    EXPECT_EQ(cod(1791), 500);
    EXPECT_EQ(cod(1792), 310);
    sql("delete from EDAXX2018");
    // With the rows gone, the box must write 0 over the 500 and 310 of the run before, not leave
    // them standing.
    CalcRecuadro24();
    EXPECT_EQ(cod(1791), 0);
    EXPECT_EQ(cod(1792), 0);
}

// The fee rows of the first variant are read once for the fees summary and the loans of box 24 (the
// other variant apart), each figure as its own read gave it; a damaged loan cell still stops box 24,
// not the summary, with the words it always had.
TEST_F(EngineTest, BoxTwentyFourTakesTheLoansFromTheFeeRowsTheSummaryRead) {
    AgregaCamposPresta();
    store::factorActualizacion(2) = 1.1;  // March
    sql("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA03, IMPUES03, DETALLE, PRESTA03) "
        "values ('EMP5', '001', '1', 'H', 1000, 100, 1, 1000)");
    sql("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, RENTA04, PRESTA12) values ('EMP5', '002', '1', 2000, "
        "12000)");
    sql("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, RENTA05, PRESTA12) values ('EMP5', '001', '2', 3000, "
        "99)");
    // Counts the statements that read EDA11, whichever procedure issues them; the observer gets
    // the table names in lower case.
    int lecturas = 0;
    gConexionF22.setStatementObserver([&lecturas](const platform::db::StatementRun& run) {
        if (run.reads.contains(QStringLiteral("eda11"))) ++lecturas;
    });
    // The order matters to the test: the summary reads the fee rows first, and box 24 must then
    // take its loans from them without a read of its own.
    RecalculaResumenHonorarios();
    CalcRecuadro24();
    // The observer holds a reference to a local counter, so it is removed before the counter goes
    // out of scope.
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(lecturas, 2) << "one read of each variant";
    // Variant 1 gives 1000 x 1.1 + 2000 = 3100 and variant 2 gives 3000, so sharing the read has
    // not mixed the two variants.
    EXPECT_EQ(ValorMonto(TraerDetalle("ConBru06", 25)), 1100 + 2000);
    EXPECT_EQ(ValorMonto(TraerDetalle("RenAfe06", 25)), 3000);
    EXPECT_EQ(cod(1790), 1100 + 12000);

    // What follows needs a number column that can hold a word; where the database does not allow
    // it, the test ends here.
    if (!numerosGuardanPalabras()) return;
    // The rows were already read above, so this also checks that a later write is seen and an
    // outdated copy is not used.
    sql("update EDA11 set PRESTA05 = 'abc' where NUMITEM = '001' and VARIANTE = '1'");
    EXPECT_NO_THROW(RecalculaResumenHonorarios());
    try {
        CalcRecuadro24();
        ADD_FAILURE() << "a word among the loans was added";
    } catch (const engine::ErrorMotor& e) {
        // The error names the sheet, the column and the text found, which is what the user needs
        // to locate the damaged cell.
        EXPECT_EQ(e.descripcion(), "La hoja EDA11 contiene un valor no numérico en PRESTA05: abc");
    }
}

// 838 = 625 + 626 - 627, here 1000 + 200 - 1500 = -300, stored with its sign. Check A.13 then
// compares the two sides of box 6.
TEST_F(EngineTest, Code838AndCheckA13) {
    pon(625, 1000);
    pon(626, 200);
    pon(627, 1500);
    CalcCod838();
    EXPECT_EQ(cod(838), -300);

    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> codigos;
        bool pasa;
    };
    // Codes 231 and 774 are compared without their sign, so -500 matches 500, but 934 keeps its
    // own: -100 against 100 fails. A code alone on one side, like 776, fails too, and an empty box
    // balances at 0.
    const Case casos[] = {
        {"empty box", {}, true},
        {"absolute values", {{231, -500}, {774, 500}}, true},
        {"934 against 931", {{934, 100}, {931, 100}}, true},
        {"934 negative", {{934, -100}, {931, 100}}, false},
        {"776 alone", {{776, -5}}, false},
    };
    const QString texto =
        "Val. A.13  En el Recuadro Nº 6 : Datos del FUT, se debe cumplir : Cód 231 + Cód 934 + Cód 318 - Cód "
        "232 "
        "debe ser IGUAL a Cód 774 + Cód 931 + Cód 775  - Cód 979 - Cód 284 + Cód 225 - Cód 932 + Cód  883 - "
        "Cód "
        "229 - Cód 624 + Cód 227 + Cód 776 + Cód 777 + Cód 782 + Cód 835 + Cód 791 - Cód 933 - Cód 889 - Cód "
        "275 "
        "- Cód 226 ";
    // Checks the literal itself. It is joined from pieces and its uneven spacing belongs to the
    // message, so a slip made while editing shows here and not as a puzzling mismatch below.
    ASSERT_EQ(texto.size(), 321);
    for (const Case& c : casos) {
        // The argument decides whether the user is told, not the verdict: with false the same case
        // must fail without a message or a beep.
        for (bool mensajes : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nombre << " " << mensajes);
            sql("delete from Tablacodigo");
            for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
            f.services.clearRecord();
            const bool muestra = !c.pasa && mensajes;
            if (muestra) f.services.expectMessage(platform::vbOK, texto);
            EXPECT_EQ(val_A13(mensajes), c.pasa);
            EXPECT_EQ(f.services.beeps(), muestra ? 1 : 0);
            if (muestra) {
                EXPECT_EQ(f.services.messages().at(0).text, texto);
                EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbExclamation);
            }
        }
    }
}

// The rule fails when code 87 is set and nothing else in the return justifies it; code 21 by
// itself is no justification. Each case adds one candidate to that pair and tells whether it
// counts.
TEST_F(EngineTest, LineSixtySixCheck) {
    // UTA 600,000: presumed income of half a UTA and of two UTA.
    struct Case {
        const char* nombre;
        std::vector<std::pair<double, double>> codigos;
        const char* presunta;
        const char* rut;
        int persona;
        bool pasa;
    };
    // Code 18 counts when presumed income is strictly above one UTA: 300,000 and exactly 600,000
    // do not reach it, 1,200,000 does. RUT 59200000 is exempt from that limit. Code 20 counts for
    // a legal entity and not for a person.
    const Case casos[] = {
        {"only 21 and 87", {{21, 1000}, {87, 1000}}, "0", "12345678", 1, false},
        {"with 104", {{21, 1000}, {87, 1000}, {104, 1}}, "0", "12345678", 1, true},
        {"87 at 0", {{21, 1000}}, "0", "12345678", 1, true},
        {"18 under a UTA of presumed income",
         {{21, 1000}, {87, 1000}, {18, 50}},
         "300000",
         "12345678",
         1,
         false},
        {"18 over a UTA", {{21, 1000}, {87, 1000}, {18, 50}}, "1200000", "12345678", 1, true},
        {"18 at exactly a UTA", {{21, 1000}, {87, 1000}, {18, 50}}, "600000", "12345678", 1, false},
        {"RUT 59.200.000 always counts 18",
         {{21, 1000}, {87, 1000}, {18, 50}},
         "300000",
         "59200000",
         1,
         true},
        {"code 20 for a person", {{21, 1000}, {87, 1000}, {20, 10}}, "0", "12345678", 1, false},
        {"code 20 for a legal entity", {{21, 1000}, {87, 1000}, {20, 10}}, "0", "76543210", 0, true},
        {"a wage summary detail", {{21, 1000}, {87, 1000}}, "0", "12345678", 1, true},
    };
    // Line 51 (18 to 20) is the Pro Pyme line.
    gTipoRegimen = 2;
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from Tablacodigo");
        for (const auto& [codigo, valor] : c.codigos) pon(codigo, valor);
        // The details are not removed by the delete above, so both are written in each case, with
        // "0" where they play no part. The wage detail is -3 to show that a negative value counts
        // as content.
        det("BieRai37", 24, c.presunta);
        det("TR09_55", 25, QString(c.nombre) == "a wage summary detail" ? "-3" : "0");
        gRutCarpeta = c.rut;
        gTributaComoPersona = c.persona;
        f.services.clearRecord();
        if (!c.pasa)
            f.services.expectMessage(platform::vbOK, "el valor de la Línea 66 Código 87 debe ser CERO.");
        EXPECT_EQ(val_Linea66(true), c.pasa);
        if (!c.pasa) {
            // The length covers the rest of the message, of which the expectation above holds a
            // fragment.
            EXPECT_EQ(f.services.messages().at(0).text.size(), 498);
            EXPECT_EQ(f.services.beeps(), 1);
        }
        f.services.clearRecord();
        // The same verdict must come from the silent call, the record having been cleared so that
        // a message from the first call is not taken for one from this call.
        EXPECT_EQ(val_Linea66(false), c.pasa);
        EXPECT_TRUE(f.services.messages().empty());
    }
}

// After a regime change line 51 stays stored, but the check looks at the return as it is filed: a line
// of another regime is no content of it, as for the filing's E1.
TEST_F(EngineTest, LineSixtySixLeavesOutTheIdpcLineOfAnotherRegime) {
    struct Case {
        int regimen;
        int codigo;
        bool pasa;
    };
    // Under regime 2 each of 18, 19 and 20 justifies code 87; under 0, 1 and 7 the codes tried do
    // not. Code 18 counts here with presumed income at 0, so the limit of one UTA tested above for
    // a person does not hold for this company.
    const Case casos[] = {{2, 18, true},  {2, 19, true},  {2, 20, true},  {1, 18, false},
                          {1, 19, false}, {1, 20, false}, {0, 20, false}, {7, 19, false}};
    det("BieRai37", 24, "0");
    gRutCarpeta = QStringLiteral("76543210");
    gTributaComoPersona = 0;  // a company: code 20 counts
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << "regime " << c.regimen << ", code " << c.codigo);
        gTipoRegimen = c.regimen;
        sql("delete from Tablacodigo");
        pon(21, 1000);
        pon(87, 1000);
        pon(c.codigo, 50);
        f.services.clearRecord();
        EXPECT_EQ(val_Linea66(false), c.pasa);
        // The check ignores the code but must not erase it: the 50 is still stored after the
        // verdict, whichever regime is set.
        EXPECT_EQ(cod(c.codigo), 50) << "kept";
    }
}
