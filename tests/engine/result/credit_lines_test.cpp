// Credit and savings lines 116, 119, 757, 628, 651, 2225 and the savings lines.
#include <gtest/gtest.h>

#include <functional>

#include "ResultFixture.h"
#include "engine/Codigos2223y2224.h"
#include "engine/LineasCreditoAhorro.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "support/NamedResults.h"

using resulttest::ResultTest;

// A negative 304 is the refund that limits both credits. 116 takes 610 up to the refund, and 119
// takes 174 + 162 out of what remains after 610; 757 is their sum. With a refund of 100,000, 116
// is cut from 200,000 to 100,000 and nothing is left for 119.
TEST_F(ResultTest, RefundableCreditsOf119116And757) {
    struct Case {
        const char* nombre;
        double c304, c610, c174, c162;
        const char* rut;
        int persona;
        bool adicional;
        double c119, c116, c757;
    };
    // x1 = 1,000,000 - 200,000 = 800,000; x2 = 1,000,000.
    const Case casos[] = {
        {"refund", -1000000, 200000, 250000, 50000, "12345678", 1, false, 300000, 200000, 500000},
        {"balance to pay", 0, 200000, 250000, 50000, "12345678", 1, false, 0, 0, 0},
        {"not taxed as a person", -1000000, 200000, 250000, 50000, "12345678", 0, false, 0, 200000, 200000},
        {"RUT 50,000,000 keeps 116", -1000000, 200000, 250000, 50000, "50000000", 1, false, 300000, 200000,
         500000},
        {"RUT 50,000,001 clears 116", -1000000, 200000, 250000, 50000, "50000001", 1, false, 300000, 0,
         300000},
        {"additional tax clears 116", -1000000, 200000, 250000, 50000, "12345678", 1, true, 300000, 0,
         300000},
        {"credits above the refund", -100000, 200000, 250000, 50000, "12345678", 1, false, 0, 100000, 100000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        codigos({{304, c.c304}, {610, c.c610}, {174, c.c174}, {162, c.c162}, {866, 0}, {746, 0}, {1638, 0}});
        // The limit on the RUT is inclusive: 50,000,000 still has 116 and the next number loses
        // it. It touches only 116, so 119 keeps its 300,000 and 757 falls to that amount.
        gRutCarpeta = QLatin1String(c.rut);
        gTributaComoPersona = c.persona;
        banderas(false, c.adicional);
        CalcCod119y757();
        EXPECT_EQ(cod(119), c.c119);
        EXPECT_EQ(cod(116), c.c116);
        EXPECT_EQ(cod(757), c.c757);
    }
}

// With a positive 304 the room for 116 is 304 - 31: 500,000 - 100,000 = 400,000 cuts a 610 of
// 450,000, and a 31 above 304 leaves 0. A negative 304 of 500,000 lets the whole 450,000 through.
// The RUT limit is the same as in CalcCod119y757, and the code 68 flag also clears the line.
TEST_F(ResultTest, Code116AloneIsBoundByThePartOfTheBalanceLeft) {
    struct Case {
        double c304, c31, c610;
        const char* rut;
        bool marca68;
        double c116;
    };
    for (const Case& c : {Case{500000, 100000, 250000, "12345678", false, 250000},
                          Case{500000, 100000, 450000, "12345678", false, 400000},
                          Case{-500000, 0, 450000, "12345678", false, 450000},
                          Case{100000, 200000, 450000, "12345678", false, 0},
                          Case{500000, 100000, 250000, "50000000", false, 250000},
                          Case{500000, 100000, 250000, "50000001", false, 0},
                          Case{500000, 100000, 250000, "12345678", true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.c304 << "/" << c.c31 << "/" << c.c610 << "/" << c.rut);
        codigos({{304, c.c304}, {31, c.c31}, {610, c.c610}, {746, 0}});
        gRutCarpeta = QLatin1String(c.rut);
        banderas(c.marca68, false);
        CalcCod116();
        EXPECT_EQ(cod(116), c.c116);
    }
}

// 628 is summed from the details and not from its own stored value: 1,000 + 200 + 30 = 1,230 on
// both passes, where adding to the code would give 2,460 on the second. 651 is cleared from its
// 77.
TEST_F(ResultTest, Code628IsTheSameAfterAnyNumberOfPasses) {
    det("campo007", 4, "1000");
    det("campo020", 4, "200");
    det("campo002", 4, "30");
    pon(651, 77);
    for (int pasada = 1; pasada <= 2; ++pasada) {
        SCOPED_TRACE(pasada);
        EXPECT_FALSE(CalcCod628y651());
        EXPECT_EQ(cod(628), 1230);
        EXPECT_EQ(cod(651), 0);
    }
    // campo011 enters with its sign, so 1,230 - 2,000 = -770 and 628 stops at 0.
    det("campo011", 4, "-2000");
    CalcCod628y651();
    EXPECT_EQ(cod(628), 0);
}

TEST_F(ResultTest, SavingsLinesEndThePassAtZero) {
    codigos({{639, 10}, {640, 20}, {641, 30}});
    // The selector is set to the matching line before each call, because the savings calculation
    // works on the line it names.
    gSelectorAhorro = 641;
    CalcCod641();
    gSelectorAhorro = 640;
    CalcCod640();
    gSelectorAhorro = 639;
    CalcCod639();
    EXPECT_EQ(cod(639), 0);
    EXPECT_EQ(cod(640), 0);
    EXPECT_EQ(cod(641), 0);
    // 636 is not one of the savings lines, so the code keeps its 5, yet the five output amounts
    // must still be overwritten with 0; they start at 1 to show it.
    pon(636, 5);
    gSelectorAhorro = 636;
    double a[5] = {1, 1, 1, 1, 1};
    CalculaAhorroSeleccionado(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(cod(636), 5) << "only the three savings lines";
    for (double v : a) EXPECT_EQ(v, 0);
}

// The selected savings line's five amounts by name, against the positional ones; both clear the line.
TEST_F(ResultTest, NamedSavingsAmountsHoldEachPositionalAmount) {
    for (const double linea : {639.0, 640.0, 641.0}) {
        SCOPED_TRACE(linea);
        gSelectorAhorro = linea;
        pon(linea, 5);
        const engine::AhorroSeleccionado a = engine::ahorroSeleccionado();
        EXPECT_EQ(cod(linea), 0);
        // The call above has already cleared the line, so it is filled again to give the
        // positional version the same starting point.
        pon(linea, 5);
        double m[5] = {1, 1, 1, 1, 1};
        CalculaAhorroSeleccionado(m[0], m[1], m[2], m[3], m[4]);
        EXPECT_EQ(cod(linea), 0);
        const auto& n = a.montos;
        EXPECT_EQ(testsupport::expectNamedFields({
                      {"first", n[0], m[0]},
                      {"second", n[1], m[1]},
                      {"third", n[2], m[2]},
                      {"fourth", n[3], m[3]},
                      {"fifth", n[4], m[4]},
                  }),
                  5);  // no source feeds them
        EXPECT_EQ(a.suma(), 0);
    }
}

// 2225 is the smaller of SALDOANTERIOR times the factor and 972 + 2224. A balance of 500 against
// 300 + 0 gives 300, and against 450 + 50 gives 500. The cap applies to negative balances too, so
// -500 stays under -100, but a balance of 0 gives 0 even when the cap is -100.
TEST_F(ResultTest, Code2225IsTheReadjustedBalanceUpToTheLoss) {
    // This writes the row of 2225 first, since the update below only links an existing row to
    // detail group 77.
    pon(2225, 0);
    sql("update Tablacodigo set IDDetalle = 77 where Cod = ?", {QStringLiteral("2225")});
    sql("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) values (77, 'SALDOANTERIOR', '0', 1)");
    struct Case {
        const char* nombre;
        const char* saldo;
        double factor, c972, c2224;
        double c2225;
    };
    const Case casos[] = {
        {"nothing carried, negative cap", "0", 1, -100, 0, 0},
        {"above the cap", "500", 1, 300, 0, 300},
        {"below the cap", "500", 1, 800, 0, 500},
        {"equal to the cap", "500", 1, 450, 50, 500},
        {"readjusted", "500", 1.1, 800, 0, 550},
        {"negative, below the cap", "-500", 1, -100, 0, -500},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("update DetalleCod set VALOR = ? where IDDetalle = 77", {QString::fromLatin1(c.saldo)});
        // Filling the whole array gives the calculation the case's factor whichever year it reads.
        gFactorActualizacion.fill(c.factor);
        codigos({{972, c.c972}, {2224, c.c2224}});
        CalcCod2225();
        EXPECT_EQ(cod(2225), c.c2225);
    }
}

// The readjusted balances of 2225 (SALDOANTERIOR) and 2224 (SALDORESERVA) go through amount texts written
// and read back with the regional separators; each is kept for its inputs between two runs. A change of
// the balance, of the previous year's factor or of a regional separator between two runs gives what the
// texts give under the new inputs.
TEST_F(ResultTest, TheReadjustedBalancesOf2225And2224FollowTheBalanceTheFactorAndTheSeparators) {
    namespace basic = platform::basic;
    codigos({{2225, 0}, {2224, 0}});  // their rows, whose groups are set below
    sql("update Tablacodigo set IDDetalle = 77 where Cod = ?", {QStringLiteral("2225")});
    sql("update Tablacodigo set IDDetalle = 78 where Cod = ?", {QStringLiteral("2224")});
    sql("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) values (77, 'SALDOANTERIOR', '1000', 1)");
    sql("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) values (78, 'SALDORESERVA', '1000', 1)");
    sql("insert into DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) values (78, 'TOTRETDIVIF', '100000000', 1)");
    const basic::RegionalSettings chile = basic::regionalSettingsFor(QStringLiteral("es_CL"));
    // A group separator that is the decimal one: the readjusted 1,100 reads back as 1.1.
    basic::RegionalSettings mismaComa = chile;
    // With es_CL the 1,100 is written with a point for thousands; with the comma in both roles it
    // is written 1,100 and read as a decimal, and the codes end at 1.
    mismaComa.groupSep = mismaComa.decimalSep;
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        double c2225, c2224;  // after the change
    };
    const Case casos[] = {
        {"nothing changed", [] {}, 1100, 1100},
        {"the balances",
         [&] {
             // The name pattern changes both balances and leaves TOTRETDIVIF, in the same group
             // 78, as it was.
             sql("update DetalleCod set VALOR = '2000' where IDDetalle in (77, 78) and NOMBRE like 'SALDO%'");
         },
         2200, 2200},
        {"the previous year's factor", [] { store::factorActualizacion(-1) = 1.2; }, 1200, 1200},
        {"the regional separators", [&] { basic::setRegionalSettings(mismaComa); }, 1, 1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The separators, balances and factor go back to their starting values, since the change
        // of one case would otherwise carry over into the first run of the next.
        basic::setRegionalSettings(chile);
        sql("update DetalleCod set VALOR = '1000' where IDDetalle in (77, 78) and NOMBRE like 'SALDO%'");
        store::factorActualizacion(-1) = 1.1;
        // 972 is set far above the balances so that the cap of 2225 never decides, and the results
        // show the readjusted balance alone.
        codigos({{972, 100000000}, {2224, 0}});
        CalcCod2225();
        CalculaCodigo2224();
        EXPECT_EQ(cod(2225), 1100);
        EXPECT_EQ(cod(2224), 1100);
        // The change falls between two runs with nothing else reset, so a result kept from the
        // first run and wrongly reused would still give 1,100. With the balances at 2,000 the
        // second run must give 2,000 x 1.1 = 2,200.
        c.cambio();
        // 2224 is part of the cap of 2225 and was filled by the first run, so it is cleared to
        // give both runs the same start.
        codigos({{2224, 0}});
        CalcCod2225();
        CalculaCodigo2224();
        // The usual separators return before the codes are read, so that the altered ones affect
        // only the calculations.
        basic::setRegionalSettings(chile);
        EXPECT_EQ(cod(2225), c.c2225);
        EXPECT_EQ(cod(2224), c.c2224);
    }
    // TearDown does not restore the regional settings, so the test does it for those that follow
    // in the same process.
    basic::resetRegionalSettings();
}
