// The cross-code rules, the line-6 fee total and the two rules of the filing dialog.
#include "FilingFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/ReglasCruzadas.h"

using filingtest::FilingTest;

namespace {

using Codigos = std::vector<std::pair<double, double>>;

// Runs each rule over a table of codes and checks three results: the returned verdict, the exact
// message texts in order, and the absence of beeps.
TEST_F(FilingTest, CrossCodeRulesAndTheirMessages) {
    // The texts are compared whole, so the trailing blank here and in some of the others is part
    // of what is expected.
    const QString k133 =
        QStringLiteral("Si el cód. 133 distinto de cero, entonces debe seleccionar el cód. 68 ");
    const QString k134 =
        QStringLiteral("Si el cód. 134 distinto de cero, entonces debe seleccionar el cód. 68 ");
    const QString k138 =
        QStringLiteral("Si el cód. 138 distinto de cero, entonces debe seleccionar el cód. 68 ");
    const QString k600 = QStringLiteral("Se debe cumplir que [600] >= [847]");
    const QString k847 = QStringLiteral("Se debe cumplir que si [847] > 0 entonces [600] > 0 ");
    // The rules take no arguments and read the stored codes and gRegimenTransparente, so a row is
    // set up entirely through that shared state.
    struct Case {
        const char* nombre;
        bool (*regla)();
        Codigos codigos;
        // Matters to the 926/632 rows: with 10 against 11 the rule fails at 0 but passes at -1.
        int transparente;
        bool pasa;
        // In the order shown. It stays empty for a failing 926/632 comparison, which returns false
        // without a message.
        QStringList mensajes;
    };
    // Only 68 = 1 counts as marked, since 2 still brings the message. The codes that depend on it
    // are tested for being non-zero, not positive: 134 = -1 is reported too.
    const Case casos[] = {
        {"600 equal to 847", Valida600Mayor847, {{600, 1000}, {847, 1000}}, 0, true, {}},
        {"600 below 847", Valida600Mayor847, {{600, 1000}, {847, 1001}}, 0, false, {k600}},
        {"847 positive, 600 zero", Valida847Con600, {{847, 5}, {600, 0}}, 0, false, {k847}},
        {"847 zero, 600 negative", Valida847Con600, {{847, 0}, {600, -3}}, 0, true, {}},
        {"847 positive, 600 positive", Valida847Con600, {{847, 5}, {600, 1}}, 0, true, {}},
        {"68 at 2 is not marked", ValidaCod68, {{68, 2}, {133, 10}}, 0, false, {k133}},
        {"three codes unmarked", ValidaCod68, {{133, 1}, {134, -1}, {138, 1}}, 0, false, {k133, k134, k138}},
        {"three codes marked", ValidaCod68, {{68, 1}, {133, 1}, {134, -1}, {138, 1}}, 0, true, {}},
        {"926 differs from 632", Valida926Igual632, {{926, 10}, {632, 11}}, 0, false, {}},
        {"926 differs, transparency", Valida926Igual632, {{926, 10}, {632, 11}}, -1, true, {}},
        {"926 equal to 632", Valida926Igual632, {{926, 11}, {632, 11}}, 0, true, {}},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Codes keep their values from one row to the next, so each one used in the table goes
        // back to zero first. A code added to a row belongs in this list as well.
        for (double cod : {68, 133, 134, 138, 600, 847, 632, 926}) pon(cod, 0);
        for (const auto& [cod, v] : c.codigos) pon(cod, v);
        gRegimenTransparente = c.transparente;
        // Messages of the previous row would otherwise be counted against this one.
        f.services.clearRecord();
        EXPECT_EQ(c.regla(), c.pasa);
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        for (const auto& m : f.services.messages()) EXPECT_EQ(m.style, platform::vbOKOnly);
        EXPECT_EQ(f.services.beeps(), 0);
    }
}

// A code holding text must make the rule throw, not be read as zero, which would let both rules
// pass with 600 at 0.
TEST_F(FilingTest, CrossCodeRulesStopAtTextThatIsNotANumber) {
    // An assertion, because without the stored text the rest would prove nothing.
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("847"), 2, QStringLiteral("abc")));
    pon(600, 0);
    for (bool (*regla)() : {&Valida847Con600, &Valida600Mayor847}) {
        try {
            regla();
            // Reached only when the rule returns normally. It records the failure without ending
            // the test, so the second rule still runs.
            ADD_FAILURE() << "a rule passed over a damaged value";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), "El código 847 contiene un valor no numérico: abc");
        }
    }
}

// Box 1 is recomputed from the fee details first; the total then takes its codes. Without effective
// expenses a person gets 30 % presumed expenses (494).
TEST_F(FilingTest, FeeTotalOfLineSix) {
    // The first six amounts are inputs; the c-numbered ones after them are the codes expected once
    // the total has been calculated.
    struct Case {
        const char* nombre;
        double conBruto, rebaja, apv, participacion, otras, c850;
        double c547, c465, c494, c617, c479;  // box 1 as recomputed
        double total;
    };
    const Case casos[] = {
        // A = max(0, 1000 - 1500) = 0; B = max(0, 800 - (1500 - 1000)) = 300.
        {"savings above the fees", 1000, 0, 1500, 800, 0, 0, 1000, 0, 300, 800, 0, 300},
        // A = max(0, 1000 - 200) - 300 = 500; B = 50; 500 + 50 - 2000 clamps to 0.
        {"other income negative", 1000, 300, 200, 50, -2000, 0, 1000, 300, 0, 50, -2000, 0},
        {"other income zero", 1000, 300, 200, 50, 0, 0, 1000, 300, 0, 50, 0, 550},
        // The first clamp holds before the expenses come off: max(0, 1000 - 900) - 300 - 100 -> 0.
        {"expenses above what is left", 1000, 300, 900, 0, 0, 100, 1000, 300, 0, 0, 0, 0},
    };
    // The expected 494 in the first row is the full 30 % of 1000, so no ceiling lowers it there.
    gTopeQuinceUta = 15 * gValorUta;
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Details are stored as text. QString::number keeps six significant digits of a double by
        // default, so longer amounts in the table would be rounded. Every row writes all five
        // details and 850, which is why no reset is needed.
        engine::guardarDetalle(QStringLiteral("ConBru06"), 25, QString::number(c.conBruto));
        engine::guardarDetalle(QStringLiteral("Rebaja06"), 25, QString::number(c.rebaja));
        engine::guardarDetalle(QStringLiteral("Field3"), 25, QString::number(c.apv));
        engine::guardarDetalle(QStringLiteral("Parti06"), 25, QString::number(c.participacion));
        engine::guardarDetalle(QStringLiteral("RenAfe06"), 25, QString::number(c.otras));
        pon(850, c.c850);
        // Has to come before the checks below, because this call is what fills the codes they
        // read.
        EXPECT_EQ(CalculaRentaAfectaL6(), c.total);
        EXPECT_EQ(engine::codigo(547), c.c547);
        EXPECT_EQ(engine::codigo(465), c.c465);
        EXPECT_EQ(engine::codigo(494), c.c494);
        EXPECT_EQ(engine::codigo(617), c.c617);
        EXPECT_EQ(engine::codigo(479), c.c479);
    }
}

TEST_F(FilingTest, FeeTotalOfAnEntityIsZeroAndLeavesBoxOne) {
    gTributaComoPersona = 0;
    engine::guardarDetalle(QStringLiteral("ConBru06"), 25, QStringLiteral("1000"));
    // A marker value: recomputing box 1 from the detail above would replace 777 with 1000.
    pon(547, 777);
    EXPECT_EQ(CalculaRentaAfectaL6(), 0);
    EXPECT_EQ(engine::codigo(547), 777);
}

// The rule passes from the limit upwards and fails one peso below it, but only when 1774 is set;
// the last row has a total of zero and still passes.
TEST_F(FilingTest, WithdrawalRuleAgainstThirtyUta) {
    const double limite = 30 * 650052;
    const QString texto = QStringLiteral(
        "Su Renta Imponible es menor a 30 UTA, por lo que no queda afecto a tributación del retiro único y "
        "extraordinario de fondos previsionales, establecidos en la Ley N° 21.295");
    struct Case {
        const char* nombre;
        Codigos codigos;
        bool pasa;
    };
    // In the deductions row, limite + 1 - 2 gives limite - 1. In the row with every term, ten
    // ones, limite - 10 and 749 make limite + 1, and 764 brings it back to exactly limite, so
    // losing any added term would make the row fail.
    const Case casos[] = {
        {"exactly 30 UTA", {{1774, 1}, {110, limite}}, true},
        {"one peso below", {{1774, 1}, {110, limite - 1}}, false},
        // T adds 104..749 and takes off 764, 169, 111, 751, 766.
        {"deductions bring it below", {{1774, 1}, {104, limite}, {1632, 1}, {766, 2}}, false},
        {"every term",
         {{1774, 1},
          {105, 1},
          {106, 1},
          {108, 1},
          {955, 1},
          {1632, 1},
          {110, 1},
          {155, 1},
          {152, 1},
          {1032, 1},
          {1104, 1},
          {161, limite - 10},
          {749, 1},
          {764, 1}},
         true},
        {"no withdrawal", {{110, 0}}, true},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Covers the added and the deducted codes alike, since a leftover of one peso is enough to
        // change a verdict at the limit.
        for (double cod : {1774, 104, 105, 106, 108, 955, 1632, 110, 155, 152, 1032, 1104, 161, 749, 764, 169,
                           111, 751, 766})
            pon(cod, 0);
        for (const auto& [cod, v] : c.codigos) pon(cod, v);
        f.services.clearRecord();
        EXPECT_EQ(val_D121(), c.pasa);
        EXPECT_EQ(f.services.messageTexts(), c.pasa ? QStringList{} : QStringList{texto});
        EXPECT_EQ(f.services.beeps(), 0);
    }
}

// The four accounts are judged by their sum, not one by one: 5 and -5 cancel out, so 616 may stay
// unmarked.
TEST_F(FilingTest, ParticipationAccountsNeedCode616) {
    struct Case {
        const char* nombre;
        Codigos codigos;
        bool pasa;
    };
    const Case casos[] = {
        {"sum zero, 616 unmarked", {{1823, 5}, {1826, -5}}, true},
        {"amounts, 616 unmarked", {{1825, 1}}, false},
        {"amounts, 616 marked", {{1824, 1}, {616, 1}}, true},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (double cod : {1823, 1824, 1825, 1826, 616}) pon(cod, 0);
        for (const auto& [cod, v] : c.codigos) pon(cod, v);
        f.services.clearRecord();
        EXPECT_EQ(val_D145(), c.pasa);
        // Only the number of messages is checked here, not their wording.
        EXPECT_EQ(f.services.messageTexts().size(), c.pasa ? 0 : 1);
    }
}

}  // namespace
