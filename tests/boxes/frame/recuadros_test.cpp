// The box computations of the recalculation: art. 14 A (boxes 7, 12, 8, 14, 13, 15 and 16) and
// Pro Pyme (boxes 7, 17, 8, 19, 18, 20 and 21), with the IDPC details they write.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "BoxesFixture.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "boxes/RecuadrosCompartidos.h"
#include "engine/CodigosRecuadros.h"
#include "engine/CodigosRegimen.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/TablasRecuadros.h"

namespace boxes_test {

namespace {

// Checks the box computations by filling a store with codes and details, running one computation
// and comparing what it wrote. The table tests empty the store before each case, store that case's
// inputs, run the pass and compare the listed results, so a result a case does not list goes
// unchecked. The globals for regime, taxpayer type and UTA are inputs too and have to be set
// before the computation runs. Further tests cover an empty store, a failing statement and damaged
// values. The last two need no store: they hold the tables of codes per regime and per box against
// the terms the computations sum and the rows the forms declare.
struct Case {
    const char* name;
    int tipoContribuyente;
    Codigos codigos;
    Detalles detalles;
    Codigos esperado;
    Detalles esperadoDetalles;
};

}  // namespace

using Recuadros14A = BoxesTest;

TEST_F(Recuadros14A, BoxesFromTheStoredCodes) {
    // A round UTA lets the type 7 cases straddle the limit: a base of 1,000 equals it and pays
    // nothing, while 1,001 is taxed whole, not just on the peso above.
    gValorUta = 1000;
    // The IDPC here is 27 % of the positive base, rounded to whole pesos: 1,001 gives 270.27,
    // stored as 270; 2 gives 0.54, stored as 1; 1 gives 0.27, stored as 0. A loss keeps its sign
    // in 1672 and 1690, but what dividends leave of it is stored positive in 1143: 500 - 100 - 50
    // = 350. Foreign income of 2,000 over a base of 1,000 moves the whole tax of 270 to IDPCFExt
    // and leaves the Chilean part at 0, not negative.
    const Case cases[] = {
        {"type 7 at the UTA pays no IDPC",
         7,
         {{1657, 1000}},
         {},
         {{1728, 1000}, {1690, 1000}},
         {{"BaseImpPos", 0},
          {"BaseImpFuenteChilena", 0},
          {"IDPC10Porc", 0},
          {"IDPCFChl", 0},
          {"IDPCFExt", 0}}},
        {"type 7 one peso above the UTA",
         7,
         {{1657, 1001}},
         {},
         {{1690, 1001}, {1694, 1001}},
         {{"BaseImpPos", 1001}, {"BaseImpFuenteChilena", 1001}, {"IDPC10Porc", 270}, {"IDPCFChl", 270}}},
        {"another type with a small base",
         1,
         {{1657, 2}},
         {},
         {{1690, 2}},
         {{"BaseImpPos", 2}, {"IDPC10Porc", 1}}},
        {"base 50 rounds 13.5 away from zero",
         1,
         {{1657, 50}},
         {},
         {},
         {{"IDPC10Porc", 14}, {"IDPCFChl", 14}}},
        {"base 1 gives no IDPC", 1, {{1657, 1}}, {}, {}, {{"BaseImpPos", 1}, {"IDPC10Porc", 0}}},
        {"a loss partly absorbed by dividends",
         1,
         {{1661, 500}, {1155, 100}, {1156, 50}},
         {},
         {{1672, -500}, {1690, -500}, {1143, 350}, {1694, 0}, {1695, 350}, {1181, 100}},
         {{"BaseImpPos", 0}, {"IDPC10Porc", 0}, {"IDPCFChl", 0}}},
        {"a loss wholly absorbed", 1, {{1661, 500}, {1155, 600}}, {}, {{1143, 0}, {1695, 0}}, {}},
        {"foreign base above the base",
         1,
         {{1657, 1000}},
         {{"BaseImpFuenteExtrajera", 2000}},
         {},
         {{"BaseImpPos", 1000},
          {"BaseImpFuenteChilena", 0},
          {"BaseImpFuenteExtrajera", 2000},
          {"IDPC10Porc", 270},
          {"IDPCFChl", 0},
          {"IDPCFExt", 270}}},
        {"deductions of -100 reduce the base like 100",
         1,
         {{1657, 1000}, {1673, -100}},
         {},
         {{1728, 900}},
         {}},
        {"deductions of 100", 1, {{1657, 1000}, {1689, 100}}, {}, {{1728, 900}, {1696, 100}}, {}},
        {"deferred income of box 7 becomes 1150 and enters the base",
         1,
         {{1008, 300}, {1011, 100}, {1009, 50}, {1012, 20}, {1150, 999}},
         {},
         {{1096, 200}, {1097, 30}, {1150, 120}, {1728, 120}, {1700, 120}},
         {}},
        {"box 7 stores 0 for a negative column",
         1,
         {{1010, 10}, {1013, 50}, {1357, 5}},
         {},
         {{1106, 0}, {1372, 0}},
         {}},
        // The financial depreciation deducted from the result is added back, as the form shows it: a
        // 1675 of its own gives way.
        {"1675 takes 1663",
         1,
         {{1663, 400}, {1675, 150}},
         {},
         {{1675, 400}, {1672, -400}, {1728, 0}},
         {}},
        {"1675 without 1663 is 0", 1, {{1675, 150}}, {}, {{1675, 0}, {1728, 0}}, {}},
        {"box 14 short by 500 feeds box 13 in the same run",
         1,
         {{1146, 500}},
         {},
         {{645, 0}, {646, 500}, {1698, 0}, {1717, 500}, {1718, 0}, {1199, 0}, {1205, 0}},
         {}},
        {"a CPT of 800 reaches the RAI and box 15",
         1,
         {{1145, 800}, {1693, 300}},
         {},
         {{645, 800}, {1698, 800}, {1718, 800}, {1199, 500}, {1205, 500}, {1210, 500}},
         {}},
        {"box 8 remainders", 1, {{828, 100}, {830, 40}, {999, 10}, {998, 30}}, {}, {{829, 60}, {953, 0}}, {}},
        {"box 15: 1223 belongs to the fourth column, 1201 is copied and subtracted",
         1,
         {{1223, 70}, {1201, 40}, {1260, 10}, {1221, 5}, {1222, 25}},
         {},
         {{1749, 70}, {1232, 0}, {1233, 20}, {1261, 40}, {1269, 0}, {1210, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one test body, so without this the codes and results of the previous case
        // would feed the next one.
        limpiar();
        gTipoContribuyente = c.tipoContribuyente;
        poner(c.codigos);
        poner(c.detalles);
        CalcRecuadros14A();
        // Compares just the codes the case names. An empty list therefore asserts nothing about
        // the codes, although the pass stores many of them.
        esperar(c.esperado);
        esperar(c.esperadoDetalles);
    }
}

// A result of zero has to be written as a row holding 0, so that a stale amount cannot survive and
// a reader can tell a computed zero from a code that was not computed.
TEST_F(Recuadros14A, EmptyStoreStoresEveryResultAsZero) {
    CalcRecuadros14A();
    CalcRec16SAC();
    const int resultados[] = {
        1096, 1097, 1106, 1372, 1728, 1690, 1143, 1672, 1675, 1150, 898,  373,  382,  761,  773,  365,  366,
        392,  1153, 984,  839,  384,  390,  742,  841,  855,  829,  953,  1694, 1695, 1696, 1181, 1700, 1701,
        1702, 645,  646,  1698, 1717, 1699, 1718, 1199, 1261, 1205, 1210, 1220, 1232, 1233, 1749, 1750, 1751,
        1244, 1245, 1256, 1257, 1269, 1278, 1723, 1287, 1724, 1312, 1299, 1300, 1373, 1323, 1334, 1345, 1355,
    };
    // The read returns an optional, and an empty optional does not equal 0.0, so this fails for a
    // code without a row as well as for a wrong amount.
    for (const int c : resultados) EXPECT_EQ(almacenado(c), 0.0) << c;
    // Compared as text because a numeric read takes NULL as 0 and would hide a detail that was not
    // written.
    for (const char* k : {"BaseImpPos", "BaseImpFuenteChilena", "BaseImpFuenteExtrajera", "IDPC10Porc",
                          "IDPCFChl", "IDPCFExt"})
        EXPECT_EQ(detalleTexto(k), "0") << k;
    // The forms' lines that the pass never stores.
    for (const int c : {1177, 1697, 1410, 1109}) EXPECT_EQ(almacenado(c), std::nullopt) << c;
}

TEST_F(Recuadros14A, SacRegisterColumns) {
    // Columns differ in what they do with a negative balance. The fourth has a code for it: 30 -
    // 50 = -20 stores 0 in 1300 and 20 in 1373. The first does the same with 1278 and 1723. The
    // sixth case expects just the floor: 50 subtracted from nothing leaves 0 in 1334.
    const Case cases[] = {
        {"third column negative", 1, {{1289, 100}}, {}, {{1312, 0}, {1299, 100}}, {}},
        {"fourth column stores 1300 and 1373", 1, {{1301, 30}, {1302, 50}}, {}, {{1300, 0}, {1373, 20}}, {}},
        {"fifth column adds its second line", 1, {{1314, 50}}, {}, {{1323, 50}}, {}},
        {"sixth column subtracts it, no negative balance", 1, {{1325, 50}}, {}, {{1334, 0}}, {}},
        {"first column with 1821", 1, {{1270, 10}, {1821, 30}}, {}, {{1278, 0}, {1723, 20}}, {}},
        {"eighth column adds its second line", 1, {{1347, 7}, {1348, 2}}, {}, {{1355, 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        // Codes alone are stored and compared here; the taxpayer type and the details of these
        // rows are not applied, so filling them in would have no effect.
        poner(c.codigos);
        CalcRec16SAC();
        esperar(c.esperado);
    }
}

using RecuadrosProPyme = BoxesTest;

TEST_F(RecuadrosProPyme, BoxesFromTheStoredCodes) {
    // 2 is the regime whose returns file boxes 17 to 21, as the regime test below lists them.
    gTipoRegimen = 2;
    gValorUta = 1000;
    // The rate here is 10 %: 15 gives 1.5, rounded to 2, and 14 gives 1.4, rounded to 1. In the
    // expense case 1430 sums 30 + 100 = 130 and 1431 returns the 100 of 1423, so 1729 is 1,000 -
    // 130 + 100 = 970. The loss case ends in two signs: 1729 and 1440 hold -50, while 1450 and
    // 1706 hold the same loss as 50. The first case also shows the order of the boxes, since the
    // base of box 17 has to be stored before the later boxes can take it in the same run.
    const Case cases[] = {
        {"an income of 1,000 runs through every box in one run",
         1,
         {{1400, 1000}},
         {},
         {{1410, 1000},
          {1729, 1000},
          {1440, 1000},
          {1450, 0},
          {1705, 1000},
          {1545, 1000},
          {1703, 1000},
          {1720, 1000},
          {1500, 1000},
          {1463, 1000},
          {1484, 1000}},
         {{"BaseImpPos", 1000}, {"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"IDPCFExt", 0}}},
        {"a loss",
         1,
         {{1400, 100}, {1406, 150}},
         {},
         {{1410, 100}, {1430, 150}, {1729, -50}, {1440, -50}, {1450, 50}, {1705, 0}, {1706, 50}},
         {{"BaseImpPos", 0}, {"IDPC10Porc", 0}, {"IDPCFChl", 0}}},
        {"X = 15 gives 2", 1, {{1400, 15}}, {}, {}, {{"IDPC10Porc", 2}}},
        {"X = 14 gives 1", 1, {{1400, 14}}, {}, {}, {{"IDPC10Porc", 1}}},
        {"type 7 at the UTA", 7, {{1400, 1000}}, {}, {{1440, 1000}}, {{"BaseImpPos", 0}, {"IDPC10Porc", 0}}},
        {"type 7 one above", 7, {{1400, 1001}}, {}, {}, {{"BaseImpPos", 1001}, {"IDPC10Porc", 100}}},
        {"foreign part above the base",
         1,
         {{1400, 1000}},
         {{"BaseImpFuenteExtrajera", 3000}},
         {},
         {{"BaseImpFuenteChilena", 0}, {"IDPCFChl", 0}, {"IDPCFExt", 100}}},
        {"RAP column: negative remainder 250 over 100",
         1,
         {{1452, 100}, {1589, 250}},
         {},
         {{1485, 0}, {1489, 150}},
         {}},
        {"RAI and STUT columns store 0 when negative",
         1,
         {{1457, 100}},
         {},
         {{1484, 0}, {1383, 100}, {1391, 0}, {1771, 0}},
         {}},
        {"ISFUT column adds the ISFUT row", 1, {{1458, 30}}, {}, {{1771, 30}}, {}},
        {"box 8 remainders", 1, {{828, 10}, {830, 40}, {999, 50}, {998, 20}}, {}, {{829, 0}, {953, 30}}, {}},
        {"1414 is an expense of the pass, 1423 is added back",
         1,
         {{1400, 1000}, {1414, 30}, {1423, 100}},
         {},
         {{1430, 130}, {1431, 100}, {1729, 970}, {1708, 100}},
         {}},
        {"deferred income of box 7",
         1,
         {{1011, 10}, {1369, 5}},
         {},
         {{1404, 15}, {1410, 15}, {1709, 15}},
         {}},
        {"earlier losses 1426 + 1408 become 1707",
         1,
         {{1426, 30}, {1408, 20}},
         {},
         {{1707, 50}, {1545, 0}},
         {}},
        {"box 21 stores its second column's negative balance",
         1,
         {{1656, 10}, {1495, 5}},
         {},
         {{1564, 0}, {1371, 10}, {1563, 5}, {1368, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        gTipoContribuyente = c.tipoContribuyente;
        poner(c.codigos);
        poner(c.detalles);
        CalcRecuadrosProPyme();
        esperar(c.esperado);
        esperar(c.esperadoDetalles);
    }
}

// Line 53's items (1422) pay the 40 % sole tax and stay out of the first-category base; line 54's (1423)
// are no deductible expense and come back through 1431, and box 19 deducts the same amount (1708).
TEST_F(RecuadrosProPyme, OnlyLine54sArt21ItemsAreAddedBack) {
    gTipoRegimen = 2;
    gValorUta = 1000;
    // Carries no details, because the tax is checked through code 20 and not through the
    // IDPC10Porc detail.
    struct Caso {
        const char* name;
        Codigos codigos;
        Codigos esperado;
    };
    // Both items enter the expenses in 1430, and 1431 brings back the part from 1423. With both
    // present: 32,500,000 - 1,800,000 + 800,000 = 31,500,000, and 10 % of that is 3,150,000 in
    // code 20. An item of 1423 alone leaves base and tax as if it had not been entered.
    const Caso cases[] = {
        {"a tax fine of 800,000 in 1423 does not lower the base",
         {{1400, 32'500'000}, {1423, 800'000}},
         {{1430, 800'000},
          {1431, 800'000},
          {1729, 32'500'000},
          {1440, 32'500'000},
          {1708, 800'000},
          {20, 3'250'000}}},
        {"1,000,000 in 1422 stays out of the base",
         {{1400, 32'500'000}, {1422, 1'000'000}},
         {{1430, 1'000'000}, {1431, 0}, {1729, 31'500'000}, {1440, 31'500'000}, {1708, 0}, {20, 3'150'000}}},
        {"both: only 1423 comes back",
         {{1400, 32'500'000}, {1422, 1'000'000}, {1423, 800'000}},
         {{1430, 1'800'000},
          {1431, 800'000},
          {1729, 31'500'000},
          {1440, 31'500'000},
          {1708, 800'000},
          {20, 3'150'000}}},
    };
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        poner(c.codigos);
        CalcRecuadrosProPyme();
        // Runs after the boxes because it taxes the base they have just stored; in the other order
        // code 20 would not reflect this case's amounts.
        CalcIDPCRegimen();
        esperar(c.esperado);
    }
}

// Art. 14 G computes boxes 7, 12 and 14 as art. 14 A does; only the rate of its IDPC differs (25 %
// against 27 %), and the Pro Pyme boxes are left as they stand.
TEST_F(Recuadros14A, Regime7ComputesBoxes12And14AsArt14ADoes) {
    // The base is 5,000 - 1,200 + 30 = 3,830. 1013 exercises a column of box 7 and 1145 feeds box
    // 14. 1400 is an income of Pro Pyme, there to show that neither computation picks it up.
    const Codigos datos = {{1657, 5000}, {1661, 1200}, {1674, 30}, {1013, 20}, {1145, 70}, {1400, 9}};
    const Detalles credito = {{"CIDPCCredGen1", 100}};
    // Optionals keep an absent code apart from a stored 0, so the comparison also fails when one
    // regime writes a code that the other leaves out.
    std::map<int, std::optional<double>> recuadros[2];
    for (int i = 0; i < 2; ++i) {
        limpiar();
        // Run 0 is regime 1 (art. 14 A) and run 1 is regime 7 (art. 14 G). Regime 7 goes last
        // because the checks after the loop read the store as that run left it.
        gTipoRegimen = i == 0 ? 1 : 7;
        poner(datos);
        poner(credito);
        if (i == 0)
            CalcRecuadros14A();
        else
            CalcRecuadros14G();
        for (const int n : {12, 14})
            for (const int c : boxes::codigosRecuadro(n)) recuadros[i][c] = almacenado(c);
        // Box 7 is gathered from its columns because the table behind codigosRecuadro holds just
        // the business-regime boxes, 12 to 23.
        for (const boxes::ColumnaSaldo& col : boxes::kRecuadro7)
            recuadros[i][col.positivo] = almacenado(col.positivo);
    }
    EXPECT_EQ(recuadros[0], recuadros[1]);
    EXPECT_EQ(codigo(1690), 3830);
    // 3,830 at 25 % is 957.5, rounded to 958; the 27 % of art. 14 A would give 1,034, so the two
    // rates cannot be confused here.
    EXPECT_EQ(detalle("IDPC10Porc"), Redondear(3830 * 0.25, 0));
    // No row at all, rather than a 0, although an income was stored in 1400: the art. 14 G pass
    // does not touch box 17.
    EXPECT_EQ(almacenado(1440), std::nullopt);
    EXPECT_EQ(almacenado(1410), std::nullopt);
}

// The same rule as for art. 14 A: with nothing to add up, results are still written as 0, and the
// details as the text "0".
TEST_F(RecuadrosProPyme, EmptyStoreStoresZeros) {
    gTipoRegimen = 2;
    CalcRecuadrosProPyme();
    for (const int c : {1096, 1404, 1431, 1410, 1430, 1729, 1440, 1450, 898,  829,  953,  1705,
                        1545, 1546, 1703, 1500, 1383, 1463, 1484, 1489, 1391, 1564, 1371, 1570})
        EXPECT_EQ(almacenado(c), 0.0) << c;
    for (const char* k : {"BaseImpPos", "IDPC10Porc", "IDPCFChl", "IDPCFExt"})
        EXPECT_EQ(detalleTexto(k), "0") << k;
}

// A statement that fails ends the computation with the database's description; what was stored
// before stays.
TEST_F(Recuadros14A, FailingStatementRaisesAndKeepsEarlierWrites) {
    // An amount that gives non-zero results on both sides of box 14, so the codes written before
    // the failure can be recognised by their 800.
    poner(Codigos{{1145, 800}});
    // The trigger makes SQLite abort the insert of 1199 alone, halfway through the pass: after box
    // 14 and the subtotal of box 13, before box 15. A statement that creates something reports no
    // changed rows, hence the check for at least 0.
    ASSERT_GE(gConexionF22.execute(QStringLiteral(
                  "CREATE TRIGGER falla1199 BEFORE INSERT ON Tablacodigo WHEN NEW.Cod = '1199' "
                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
              0);
    // The failure is reported twice, in a message to the user and in the exception. The message
    // has to be announced before the computation runs.
    f22.services.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    try {
        CalcRecuadros14A();
        // FAIL returns from the test function instead of throwing, so the handler below cannot
        // swallow it.
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(QString::fromStdString(e.what()).indexOf(QStringLiteral("disco lleno")), -1) << e.what();
    }
    // 645 and 1718 come before 1199 and stay, as the pass is not undone as a whole. 1210 comes
    // after and has no row, which shows that the pass stopped at the error instead of skipping the
    // one code.
    EXPECT_EQ(almacenado(645), 800.0);
    EXPECT_EQ(almacenado(1718), 800.0);
    EXPECT_EQ(almacenado(1199), std::nullopt);
    EXPECT_EQ(almacenado(1210), std::nullopt);
}

TEST_F(Recuadros14A, AbsentValuesReadZeroAndTextIsSaid) {
    poner(Codigos{{1658, 100}});
    // Expecting exactly one changed row proves that the detail exists and now holds NULL; an
    // update that matched nothing would leave the NULL case untested.
    ASSERT_EQ(gConexionF22.execute(QStringLiteral(
                  "update DetalleCod set Valor = NULL where IDDetalle = 8 and NOMBRE = 'CIDPCCredGen1'")),
              1);
    CalcRecuadros14A();
    esperar(Codigos{{1672, 100}, {1690, 100}});
    esperar(Detalles{{"BaseImpFuenteExtrajera", 0}, {"BaseImpPos", 100}, {"IDPCFChl", 27}});

    // Text where an amount belongs is no 0: the computation stops and names it.
    struct Case {
        const char* nombre;
        // Damages the store when called, not when the table is built, so each case spoils its
        // value just before its own run. An ASSERT inside such a function leaves that function
        // alone, and the test goes on.
        std::function<void()> danar;
        const char* motivo;
    };
    const Case casos[] = {
        {"a word in a code",
         [] { ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("1657"), 2, QStringLiteral("mil"))); },
         "El código 1657 contiene un valor no numérico: mil"},
        {"a word in a detail",
         [] {
             ASSERT_EQ(gConexionF22.execute(
                           QStringLiteral("update DetalleCod set Valor = 'abc' where IDDetalle = 8 "
                                          "and NOMBRE = 'BaseImpFuenteExtrajera'")),
                       1);
         },
         "La fila BaseImpFuenteExtrajera del grupo 8 de la tabla DetalleCod contiene un valor no numérico: abc"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.danar();
        try {
            CalcRecuadros14A();
            // A non-fatal failure, so that the loop still puts the code right and tries the
            // remaining case.
            ADD_FAILURE() << "computed over a damaged value";
        } catch (const std::exception& e) {
            // The whole text is compared, since the user relies on it to find the code or row and
            // the offending value.
            EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(c.motivo));
        }
        // Gives 1657 a number again. Otherwise the next run would stop at the word left there and
        // report the code instead of the damaged detail.
        ASSERT_TRUE(GuardarCodigo(1657, 1, 0));
    }
}

using namespace boxes;

namespace {

// Every code of the lists (a negative entry names the code it subtracts) and of the boxes' rows.
std::set<int> codigosDe(std::initializer_list<std::span<const int>> listas,
                        std::initializer_list<std::span<const FilaRecuadro>> filas = {}) {
    std::set<int> c;
    // The sign says whether a term is added or subtracted; the absolute value is the code itself,
    // so +1657 and -1657 would yield one entry.
    for (const std::span<const int> l : listas)
        for (const int x : l) c.insert(std::abs(x));
    // A row can load from one code and store to another, so both are taken. Zero and negative
    // values name no code and are skipped.
    for (const std::span<const FilaRecuadro> f : filas)
        for (const FilaRecuadro& r : f)
            for (const double x : {r.carga, r.guarda})
                if (x > 0) c.insert(int(x));
    return c;
}
std::set<int> columnas(std::span<const ColumnaSaldo> cs) {
    std::set<int> c;
    for (const ColumnaSaldo& col : cs) {
        for (const int x : col.lineas) c.insert(std::abs(x));
        c.insert(col.positivo);
        // 0 means that the column has no code for a negative balance; inserting it would put a
        // code 0 in the set.
        if (col.negativo) c.insert(col.negativo);
    }
    return c;
}
std::set<int> copias(std::span<const Copia> cs) {
    std::set<int> c;
    // Takes the destination and leaves the source out, because a box may copy a figure that
    // belongs to another box, filed by other regimes, as box 14 does with 1690 of box 12.
    for (const Copia& x : cs) c.insert(x.destino);
    return c;
}
std::set<int> unidos(std::initializer_list<std::set<int>> partes) {
    std::set<int> c;
    for (const std::set<int>& p : partes) c.insert(p.begin(), p.end());
    return c;
}

}  // namespace

// The rule of which regime files a code holds every term the box computations and the box forms'
// shared rows name: a code is another regime's exactly where its box is. Box 14's tax equity and
// capital (645, 646, 893, 894) are art. 14 A's and art. 14 G's, box 13's capital (844, 982) art. 14
// A's alone; boxes 17 to 21 are Pro Pyme's alone. Boxes 7 and 8 belong to every return.
TEST(CodigosRegimen, EveryTermOfARegimeBoxBelongsToTheRegimesThatFileIt) {
    // Box 8 has no single list: its codes are those of the IDPC credits plus the columns of its
    // remainders.
    std::set<int> box8;
    for (const CreditoIDPC& c : kCreditosIDPC) box8.insert(c.codigo);
    box8.merge(columnas(kRecuadro8Remanentes));
    struct Caso {
        const char* nombre;
        std::set<int> codigos;
        std::vector<int> regimenes;  // empty: every return
    };
    // The term lists and rows come from the engine's own tables, so a term added there is checked
    // here without further work. Totals such as 1672, 1728, 1690 and 1143 are added by hand next
    // to them, and have to be extended by hand when a box gains a new total.
    const Caso casos[] = {
        {"box 12",
         unidos({codigosDe({kRec12ResultadoFinanciero, kRec12Agregados, kRec12Deducciones, kRec12RebajasBase,
                            kRec12AbsorbenPerdida},
                           {filasResultadoFinanciero(), filasAjustesResultado()}),
                 {1672, 1728, 1690, 1143}}),
         {1, 7}},
        {"box 14",
         unidos({columnas(kRecuadro14), copias(kRec14Copias), codigosDe({}, {filasRecuadro14()})}),
         {1, 7}},
        {"box 14's tax equity and capital", {645, 646, 893, 894}, {1, 7}},
        {"box 13", unidos({columnas(kRecuadro13), copias(kRec13Copias)}), {1}},
        {"box 13's capital", {844, 982}, {1}},
        {"box 15", unidos({columnas(kRecuadro15), copias(kRec15Copias)}), {1}},
        {"box 16", columnas(kRecuadro16), {1}},
        {"box 17",
         unidos({codigosDe({kRec17Ingresos, kRec17Egresos, kRec17RebajasBase, kRec17AbsorbenPerdida}),
                 {1404, 1410, 1430, 1431, 1729, 1440, 1450}}),
         {2}},
        {"box 19", unidos({columnas(kRecuadro19), copias(kRec19Copias)}), {2}},
        {"box 18", unidos({columnas(kRecuadro18), copias(kRec18Copias)}), {2}},
        {"box 20", unidos({columnas(kRecuadro20), copias(kRec20Copias)}), {2}},
        {"box 21", columnas(kRecuadro21), {2}},
        {"line 51", {18, 19, 20}, {2}},
        {"line 52", {1109, 1111, 1113}, {1}},
        {"line 53", {1640, 1641, 1642}, {7}},
        {"box 7", columnas(kRecuadro7), {}},
        {"box 8", box8, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const int codigo : c.codigos) {
            // Runs over 0 to 7, not just the regimes named in the table. Code 1440 of box 17, for
            // instance, has to be foreign to 0, 1 and 3 to 7, and own to 2.
            for (int regimen = 0; regimen <= 7; ++regimen) {
                // The empty list is tested first, because a search in it finds nothing and would
                // turn "every return" into "no return".
                const bool suyo = c.regimenes.empty() || std::find(c.regimenes.begin(), c.regimenes.end(),
                                                                   regimen) != c.regimenes.end();
                EXPECT_EQ(codigoDeOtroRegimen(codigo, regimen), !suyo)
                    << "code " << codigo << ", regime " << regimen;
            }
        }
    }
}

// The table of which codes each business-regime box holds is what the box forms declare, box by box,
// both ways: a row added to a form, or a register cell, is in its box's table, and the table holds no
// code that no form declares but the terms the recalculation sums without a row (1414 of box 17).
TEST(CodigosRegimen, EachBoxHoldsTheCodesItsFormsDeclare) {
    // Several declarations can carry the same box number, so their codes are joined before they
    // are compared with the table.
    std::map<int, std::set<int>> declarados;
    for (const RecuadroDeclarado& r : recuadrosDeclarados())
        declarados[r.numero].insert(r.codigos.begin(), r.codigos.end());
    const std::set<int> sinCasilla(std::begin(kCodigosSinCasilla), std::end(kCodigosSinCasilla));
    std::set<int> numeros;
    for (const CodigosRecuadro& r : codigosRecuadros()) {
        SCOPED_TRACE(r.numero);
        numeros.insert(r.numero);
        // The order matters beyond neatness: the binary search at the end of this test gives
        // meaningless answers on an unsorted list.
        EXPECT_TRUE(std::is_sorted(r.codigos.begin(), r.codigos.end()));
        std::set<int> tabla(r.codigos.begin(), r.codigos.end());
        // Terms that are summed without a row on a form are dropped first, or box 17 would differ
        // from its forms by 1414.
        std::erase_if(tabla, [&](int c) { return sinCasilla.contains(c); });
        EXPECT_EQ(tabla, declarados[r.numero]);
    }
    // The other direction: the loop above visits the table's boxes alone, so a box that some form
    // declares but the table lacks shows up here. Boxes 7 and 8 are exempt because they belong to
    // every return and not to one regime.
    for (const auto& [numero, codigos] : declarados)
        if (numero != 7 && numero != 8) {
            EXPECT_TRUE(numeros.contains(numero)) << "box " << numero;
        }
    EXPECT_EQ(numeros, (std::set<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    for (const PiezaRegimen& p : piezasRegimen())
        EXPECT_TRUE(std::is_sorted(p.codigos.begin(), p.codigos.end())) << p.nombre;
    // Keeps the exemption honest: a code listed as having no row has to be a term of box 17, so
    // the list cannot be used to excuse a code of another box.
    for (const int c : sinCasilla)
        EXPECT_TRUE(std::binary_search(codigosRecuadro(17).begin(), codigosRecuadro(17).end(), c));
}

}  // namespace boxes_test
