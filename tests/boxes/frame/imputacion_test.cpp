// The IDPC credit imputation, credit 9 and the IDPC lines by regime, and the regime step of the pass
// over them.
#include "BoxesFixture.h"
#include "engine/RecuadrosRegimen.h"

namespace boxes_test {

namespace {

// A used part that the imputation must leave alone.
constexpr double kSinTocar = 7;
// A credit the imputation does not reach uses nothing, whatever it held before (kSinTocar).
constexpr double kNinguno = 0;

// Puts 7 in all sixteen used parts. limpiar leaves them at 0, which would hide a part that the
// imputation never wrote; after this, a 0 can only come from the run itself.
Detalles sinTocar() {
    // Detalles keeps the bare pointers, so the keys must outlive the returned vector; string
    // literals do.
    static const char* const claves[] = {
        "CIDPCCredUtl1",  "CIDPCCredUtl2",  "CIDPCCredUtl3",  "CIDPCCredUtl4",
        "CIDPCCredUtl5",  "CIDPCCredUtl6",  "CIDPCCredUtl7",  "CIDPCCredUtl8",
        "CIDPCCredUtl9",  "CIDPCCredUtl10", "CIDPCCredUtl11", "CIDPCCredUtl12",
        "CIDPCCredUtl13", "CIDPCCredUtl14", "CIDPCCredUtl15", "CIDPCCredUtl16",
    };
    Detalles d;
    for (const char* k : claves) d.emplace_back(k, kSinTocar);
    return d;
}

// The regime step of the pass: the regime's boxes, then the IDPC lines.
void pasoRegimen() {
    // The boxes go first because CalcIDPCRegimen reads what they store, such as BaseImpPos and
    // code 898. In the other order the lines would be worked out from the previous pass. Regimes 0
    // and 3 have no boxes and go straight to the lines, where nothing must be written.
    if (gTipoRegimen == 1) {
        CalcRecuadros14A();
        CalcRec16SAC();
    } else if (gTipoRegimen == 2) {
        CalcRecuadrosProPyme();
    } else if (gTipoRegimen == 7) {
        CalcRecuadros14G();
    }
    CalcIDPCRegimen();
}

}  // namespace

using ImputacionIDPC = BoxesTest;

// Runs ImputaCreditosIDPC by itself, so the IDPC is whatever the case puts in the details:
// IDPC10Porc is the whole IDPC, whatever the rate, and IDPCFChl its Chilean part. Credits 1 to 10
// form the first pass and the second starts at 11. A pass ends at the first credit that does not
// fit in what is left, and the credits after it get 0.
TEST_F(ImputacionIDPC, CreditsInTheirOrder) {
    struct Case {
        const char* name;
        int regimen;
        // Applied to last year's remainders in regime 1 alone: 1000 at 1.05 is used as 1050 there
        // and as 1000 in regimes 2 and 7.
        double factor;
        Codigos codigos;
        Detalles detalles;
        // Lists just the details that the case is about; the others are not checked.
        Detalles esperado;
    };
    // Credit 15 is measured against the whole IDPC and credit 16 against the Chilean part. With
    // 200 and 150, and 120 used by credit 1, credit 15 gets 200 - 120 = 80 of its 500 and credit
    // 16 gets 150 - 120 = 30 of its 100. The 80 does not reduce the 30, unlike in the grid, where
    // credit 15 does count against credit 16.
    const Case cases[] = {
        {"no Chilean IDPC: nothing used, credit 9 not formed",
         1,
         1,
         {{1013, 40}},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 0}, {"CIDPCCredGen1", 30}, {"CIDPCCredGen15", 50}},
         {{"CIDPCCredUtl1", kNinguno}, {"CIDPCCredUtl15", kNinguno}, {"CIDPCCredGen9", 0}}},
        {"30, 70, then 0 of 50; the first pass ends there",
         1,
         1,
         {},
         {{"IDPC10Porc", 150},
          {"IDPCFChl", 100},
          {"CIDPCCredGen1", 30},
          {"CIDPCCredGen2", 70},
          {"CIDPCCredGen3", 50},
          {"CIDPCCredGen4", 10},
          {"CIDPCCredGen11", 5},
          {"CIDPCCredGen15", 80},
          {"CIDPCCredGen16", 5}},
         {{"CIDPCCredUtl1", 30},
          {"CIDPCCredUtl2", 70},
          {"CIDPCCredUtl3", 0},
          {"CIDPCCredUtl4", kNinguno},
          {"CIDPCCredUtl10", kNinguno},
          {"CIDPCCredUtl11", 0},
          {"CIDPCCredUtl12", kNinguno},
          {"CIDPCCredUtl15", 50},
          {"CIDPCCredUtl16", 0}}},
        {"credit 1 of 150 takes the whole 100",
         1,
         1,
         {},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"CIDPCCredGen1", 150}, {"CIDPCCredGen2", 10}},
         {{"CIDPCCredUtl1", 100}, {"CIDPCCredUtl2", kNinguno}}},
        {"a credit using the exact rest leaves 0 for the next",
         1,
         1,
         {},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"CIDPCCredGen1", 100}, {"CIDPCCredGen2", 10}},
         {{"CIDPCCredUtl1", 100}, {"CIDPCCredUtl2", 0}}},
        {"credit 15 capped by the whole IDPC, credit 16 unaffected",
         1,
         1,
         {},
         {{"IDPC10Porc", 200},
          {"IDPCFChl", 150},
          {"CIDPCCredGen1", 120},
          {"CIDPCCredGen15", 500},
          {"CIDPCCredGen16", 100}},
         {{"CIDPCCredUtl1", 120}, {"CIDPCCredUtl15", 80}, {"CIDPCCredUtl16", 30}}},
        {"credit 9 formed is imputed in the same run",
         1,
         1,
         {{1013, 40}},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"CIDPCCredGen10", 100}},
         {{"CIDPCCredGen9", 40}, {"CIDPCCredUtl9", 40}, {"CIDPCCredUtl10", 60}}},
        {"credit 9 formed above the IDPC left ends the first pass",
         1,
         1,
         {{1013, 40}},
         {{"IDPC10Porc", 30}, {"IDPCFChl", 30}, {"CIDPCCredGen10", 5}},
         {{"CIDPCCredGen9", 40}, {"CIDPCCredUtl9", 30}, {"CIDPCCredUtl10", kNinguno}}},
        // The grid previews credit 9 from box 7's codes and stores it no more: the pass keeps it current.
        {"a stored credit 9 follows box 7's codes",
         1,
         1,
         {{1013, 40}},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"CIDPCCredGen9", 25}},
         {{"CIDPCCredGen9", 40}, {"CIDPCCredUtl9", 40}}},
        {"a credit 9 whose codes are gone is 0",
         1,
         1,
         {},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"CIDPCCredGen9", 25}, {"CIDPCCredUtl9", 25}},
         {{"CIDPCCredGen9", 0}, {"CIDPCCredUtl9", 0}}},
        {"remainder of credit 12 readjusted in regime 1",
         1,
         1.05,
         {},
         {{"IDPC10Porc", 5000}, {"IDPCFChl", 5000}, {"RemAnoAnt12", 1000}},
         {{"CIDPCCredUtl12", 1050}}},
        {"nominal in regime 2",
         2,
         1.05,
         {},
         {{"IDPC10Porc", 5000}, {"IDPCFChl", 5000}, {"RemAnoAnt12", 1000}},
         {{"CIDPCCredUtl12", 1000}}},
        {"nominal in regime 7",
         7,
         1.05,
         {},
         {{"IDPC10Porc", 5000}, {"IDPCFChl", 5000}, {"RemAnoAnt12", 1000}},
         {{"CIDPCCredUtl12", 1000}}},
        {"a remainder and a negative credit summing to 0 use nothing",
         1,
         1,
         {},
         {{"IDPC10Porc", 100}, {"IDPCFChl", 100}, {"RemAnoAnt13", 10}, {"CIDPCCredGen13", -10}},
         {{"CIDPCCredUtl13", kNinguno}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        gTipoRegimen = c.regimen;
        store::factorActualizacion(-1) = c.factor;
        // The order matters, since a later value replaces an earlier one: the sevens go in before
        // the case's details, so a case can set its own used part, as the one with CIDPCCredUtl9
        // at 25 does.
        poner(sinTocar());
        donaciones();
        poner(c.codigos);
        poner(c.detalles);
        ImputaCreditosIDPC();
        esperar(c.esperado);
    }
}

// CalcCredito9IDPC alone adds the five codes and stores the sum both as credit and as used part,
// with no limit: 220 is stored although the IDPC details are 0 after limpiar. Holding the used
// part down to the IDPC is left to the imputation.
TEST_F(ImputacionIDPC, Credit9FromBox7) {
    struct Case {
        const char* name;
        Codigos codigos;
        double generado;  // CIDPCCredGen9 and CIDPCCredUtl9 after the run (7: untouched)
    };
    // The first case adds 10 + 5 + 5 + 100 + 100 = 220. The second gives -40 and the third 0, and
    // neither is written, so a stale credit 9 survives this function; it is ImputaCreditosIDPC
    // that sets it to 0 when the codes are gone.
    const Case cases[] = {
        {"every code", {{1013, 10}, {1363, 5}, {1370, 5}, {1357, 100}, {1364, 100}}, 220},
        {"a negative sum stores nothing", {{1013, 10}, {1357, -50}}, kSinTocar},
        {"nothing stored", {}, kSinTocar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        poner(Detalles{{"CIDPCCredGen9", kSinTocar}, {"CIDPCCredUtl9", kSinTocar}});
        poner(c.codigos);
        CalcCredito9IDPC();
        esperar(Detalles{{"CIDPCCredGen9", c.generado}, {"CIDPCCredUtl9", c.generado}});
    }
}

TEST_F(ImputacionIDPC, IdpcLinesByRegime) {
    // Lowered from the million of SetUp so that 1000 and 1001 in code 1690 fall on either side of
    // the UTA limit.
    gValorUta = 1000;
    struct Case {
        const char* name;
        int regimen;
        // Matters in regime 7 when BaseImpPos is 0 and the base comes from code 1690. Type 7 has
        // no base up to and including the UTA, while type 1 is taxed from the first peso: 10 gives
        // a base of 10.
        int tipo;
        Codigos codigos;
        Detalles detalles;
        Codigos esperado;
        Detalles esperadoDetalles;
    };
    // The three lines are base, credits and tax left. Regime 2 taxes 1000000 at 10 %: credits of
    // 150000 are shown whole and the tax stops at 0. Regime 1 takes 27 % of 100000 less 1000 + 300
    // + 200, which leaves 25500, and ignores code 841. Regime 7 takes 25 % less the 5000 of code
    // 841, which leaves 20000, and ignores the detail. A base of 1001 gives 250.25, stored as 250.
    const Case cases[] = {
        {"regime 2, credits above the tax",
         2,
         1,
         {{898, 100000}, {855, 50000}},
         {{"BaseImpPos", 1000000}},
         {{18, 1000000}, {19, 150000}, {20, 0}},
         {}},
        {"regime 2, credits below the tax",
         2,
         1,
         {{898, 60000}},
         {{"BaseImpPos", 1000000}},
         {{18, 1000000}, {19, 60000}, {20, 40000}},
         {}},
        {"regime 1 takes credit 15 from its detail and adds 829",
         1,
         1,
         {{841, 5000}, {829, 300}, {1153, 200}},
         {{"BaseImpPos", 100000}, {"CIDPCCredUtl15", 1000}},
         {{1109, 100000}, {1111, 1500}, {1113, 25500}},
         {}},
        {"regime 7 takes credit 15 from code 841",
         7,
         1,
         {{841, 5000}},
         {{"BaseImpPos", 100000}, {"CIDPCCredUtl15", 1000}},
         {{1640, 100000}, {1641, 5000}, {1642, 20000}},
         {}},
        {"regime 7 without base, type 7 at the UTA",
         7,
         7,
         {{1690, 1000}},
         {},
         {{1640, 0}, {1641, 0}, {1642, 0}},
         {{"BaseImpPos", 0}}},
        {"regime 7 without base, 1690 above the UTA",
         7,
         7,
         {{1690, 1001}},
         {},
         {{1640, 1001}, {1642, 250}},
         {{"BaseImpPos", 1001}}},
        {"regime 7 without base, another type", 7, 1, {{1690, 10}}, {}, {{1640, 10}}, {{"BaseImpPos", 10}}},
        // A loss is no base: line 53 taxes nothing, as the art. 14 G grid takes it.
        {"regime 7 without base, a loss",
         7,
         1,
         {{1690, -500}, {1640, -500}},
         {},
         {{1640, 0}, {1641, 0}, {1642, 0}},
         {{"BaseImpPos", 0}}},
        {"regime 7 without base, type 7 with a loss",
         7,
         7,
         {{1690, -2000000}},
         {},
         {{1640, 0}, {1642, 0}},
         {{"BaseImpPos", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        limpiar();
        gTipoRegimen = c.regimen;
        gTipoContribuyente = c.tipo;
        poner(c.codigos);
        poner(c.detalles);
        CalcIDPCRegimen();
        esperar(c.esperado);
        esperar(c.esperadoDetalles);
    }
}

// The regime step as the pass runs it, per regime: which lines it writes.
TEST_F(ImputacionIDPC, RegimeStepWritesTheRegimesLines) {
    struct Case {
        int regimen;
        // Codes that must have a row after the step, whatever its value: a stored 0 counts as
        // written. That is why the test asks almacenado, which tells a missing row from a 0.
        std::vector<int> escritos;
        std::vector<int> noEscritos;
    };
    const Case cases[] = {
        {0, {}, {1096, 1109, 18, 1640, 1278, 1410}},
        {3, {}, {1096, 1109, 18, 1640, 1278, 1410}},
        {1, {1096, 1728, 645, 1199, 1210, 1278, 1109, 1111, 1113}, {18, 1640, 1410, 1545}},
        {2, {1096, 1410, 1545, 1500, 1484, 1564, 18, 19, 20}, {1109, 1640, 1278, 1728}},
        {7,
         {1096, 1728, 1690, 645, 1640, 1641, 1642},
         {18, 1109, 1278, 1199, 1210, 1410, 1440, 1545, 1500, 1564}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        limpiar();
        gTipoRegimen = c.regimen;
        // Neither input code is in the lists above, so after limpiar a row for a listed code can
        // only come from the step.
        poner(Codigos{{1400, 5000}, {1657, 5000}});
        poner(Detalles{{"CIDPCCredGen1", 100}});
        const QStringList antes = estado();
        pasoRegimen();
        // For regimes 0 and 3 the whole store is compared, details included, which also catches a
        // write to a code that noEscritos does not name.
        if (c.escritos.empty()) {
            EXPECT_EQ(estado(), antes);
        }
        for (const int code : c.escritos) EXPECT_NE(almacenado(code), std::nullopt) << code;
        for (const int code : c.noEscritos) EXPECT_EQ(almacenado(code), std::nullopt) << code;
    }
}

// Regime 7 computes box 12 and taxes its base at 25 %, as the art. 14 G grid does: what the grid saved
// in the details and in 1640-1642 is brought up to date from the boxes on every pass, and the Pro Pyme
// box 17 that the company filled before its change counts for nothing.
TEST_F(ImputacionIDPC, Regime7OverwritesWhatTheArt14GGridSaved) {
    gTipoRegimen = 7;
    donaciones();
    // Values left from earlier: 1640 to 1642 and 898 as the grid saved them, and 1400 and 1440
    // from the Pro Pyme box. Only 1657 holds the new base, so a result near 800 or 90000 would
    // show that an old figure was used.
    poner(Codigos{
        {1657, 2000}, {1400, 90000}, {1440, 90000}, {1640, 800}, {1641, 150}, {1642, 50}, {898, 150}});
    poner(Detalles{{"BaseImpPos", 800},
                   {"IDPC10Porc", 200},
                   {"IDPCFChl", 200},
                   {"CIDPCCredGen1", 50},
                   {"CIDPCCredUtl1", 150}});
    pasoRegimen();
    esperar(Detalles{{"BaseImpPos", 2000}, {"IDPC10Porc", 500}, {"IDPCFChl", 500}, {"CIDPCCredUtl1", 50}});
    esperar(Codigos{{1690, 2000}, {898, 50}, {1640, 2000}, {1641, 50}, {1642, 450}, {1440, 90000}});
}

// One pass on unchanged data, a second pass: the same values, credit 9 included.
TEST_F(ImputacionIDPC, SecondPassStoresTheSameValues) {
    // The pass reads some of what it wrote itself, such as BaseImpPos and the used credits, so a
    // value added to its own result would grow with every run.
    for (const int regimen : {1, 2, 7}) {
        SCOPED_TRACE(regimen);
        limpiar();
        gTipoRegimen = regimen;
        // A factor other than 1 is needed to catch a remainder readjusted twice: the 100 of
        // RemAnoAnt12 must count as 103 in regime 1 both times, not go on to 106.
        store::factorActualizacion(-1) = 1.03;
        poner(Codigos{{1657, 3000}, {1400, 3000}, {1013, 40}, {1357, 10}, {1145, 500}, {828, 20}});
        poner(Detalles{{"CIDPCCredGen2", 100},
                       {"CIDPCCredGen10", 1000},
                       {"RemAnoAnt12", 100},
                       {"CIDPCCredGen15", 30},
                       {"CIDPCCredGen16", 40}});
        pasoRegimen();
        const QStringList primera = estado();
        // 40 from code 1013 and 10 from code 1357, in all three regimes.
        EXPECT_EQ(detalle("CIDPCCredGen9"), 50);
        pasoRegimen();
        EXPECT_EQ(estado(), primera);
    }
}

}  // namespace boxes_test
