/*
 * Checks the monthly worksheet arithmetic and marking: readjusting amounts by month factor as
 * numbers, as texts and from box to box, adding up the columns, and toggling a month's projected
 * look. Each grid test starts from freshly loaded factors, overwrites those it needs, and then
 * calls the procedures on a small form whose controls are handed over as a HojaMensual. A message
 * the code should raise is scripted before the call that raises it. The code 68 test stands apart,
 * working on stored codes and a global flag.
 */
#include <gtest/gtest.h>

#include "common/GlobalF22Mensual.h"
#include "platform/forms/Forms.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace monthly_grid_test {

using namespace platform::forms;

// A monthly worksheet: n boxes per array, the UF column and the two totals.
class HojaMeses : public Form {
public:
    ControlArray<TextBox> Hist{QStringLiteral("Hist")};
    ControlArray<TextBox> Act{QStringLiteral("Act")};
    ControlArray<TextBox> UF{QStringLiteral("UF")};
    Label* TotHist = nullptr;
    Label* TotAct = nullptr;

    explicit HojaMeses(int n = 12) {
        // Rows are 300 apart and the totals take row n, so three spare rows keep everything
        // inside: with n = 12 the totals end at 150 + 3600 + 285 = 4035 of 4500.
        Move(0, 0, 6000, 300 * (n + 3));
        for (int i = 0; i < n; ++i) {
            Hist.add(i, new TextBox(this))->Move(300, 150 + 300 * i, 1500, 285);
            Act.add(i, new TextBox(this))->Move(1900, 150 + 300 * i, 1500, 285);
            UF.add(i, new TextBox(this))->Move(3500, 150 + 300 * i, 1500, 285);
        }
        TotHist = new Label(this);
        TotHist->Move(300, 150 + 300 * n, 1500, 285);
        TotAct = new Label(this);
        TotAct->Move(1900, 150 + 300 * n, 1500, 285);
    }
    // The result works on this form's own controls: TotalizarMeses(f.hoja(), ...) writes the
    // caption of f.TotAct, so a new one can be built for each call.
    HojaMensual hoja() { return HojaMensual(Hist, Act, *TotHist, *TotAct, &UF); }
};

// Factors of the year's parameters: month m has 1 + (11 - m) / 1000 (1.012 in December of the year
// before, 1 in December and January of the next year).
void cargarFactores() {
    // The test m >= 11 keeps month 12 at exactly 1; the formula alone would give 0.999 there.
    for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = m >= 11 ? 1.0 : 1.0 + (11 - m) / 1000.0;
}

class MonthlyGrid : public ::testing::Test {
protected:
    // Reloading before each test matters because the factors are global and the tests overwrite
    // single elements, even with 0.
    void SetUp() override { cargarFactores(); }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

// Numbers round as floor(v x factor + 0.500001), with months -1 to 12 accepted.
TEST_F(MonthlyGrid, ReadjustNumbers) {
    store::factorActualizacion(0) = 1.023;
    EXPECT_EQ(ActualizarValor(1000, 0), 1023);
    EXPECT_EQ(DesactualizarValor(1023, 0), 1000);
    EXPECT_EQ(ActualizarValor(1000, -1), 1012) << "month -1 uses its own element";
    EXPECT_EQ(ActualizarValor(1000, 12), 1000);
    // The 0.500001 threshold: a fraction of 0.499999 or more rounds up.
    store::factorActualizacion(5) = 1;
    // 10.4999995 + 0.500001 = 11.0000005 gives 11, while 10.4999985 + 0.500001 = 10.9999995 gives
    // 10.
    EXPECT_EQ(ActualizarValor(10.4999995, 5), 11);
    EXPECT_EQ(ActualizarValor(10.4999985, 5), 10);
    // The threshold is added to the signed value: -1000.5 + 0.500001 = -999.999999, whose floor is
    // -1000. Rounding the absolute value first would give -1001.
    EXPECT_EQ(ActualizarValor(-1000.5, 5), -1000) << "the sign is kept";
    EXPECT_TRUE(svc.messages().empty());

    // The first month past each end of the valid range. Both directions answer -1 after the
    // message, so a caller can't tell that from a real amount of -1.
    for (int mes : {13, -2}) {
        svc.expectMessage(platform::vbOK, "Mes inválido.");
        EXPECT_EQ(ActualizarValor(1000, mes), -1);
        svc.expectMessage(platform::vbOK, "Mes inválido.");
        EXPECT_EQ(DesactualizarValor(1000, mes), -1);
    }
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
}

// Texts keep the regional format, with parentheses for negatives: 1000 / 1.023 = 977.5 is written
// 978. An empty text stays empty instead of becoming 0.
TEST_F(MonthlyGrid, ReadjustTexts) {
    store::factorActualizacion(0) = 1.023;
    struct Case {
        const char* texto;
        const char* actualizado;
        const char* desactualizado;
    } cases[] = {
        {"1.000", "1.023", "978"},
        {"(1.000)", "(1.023)", "(978)"},
        {"1.000,5", "1.024", "978"},  // readjusted with its decimals; de-adjusted from 1.001
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActualizarMontoTexto(c.texto, 0), c.actualizado) << c.texto;
        EXPECT_EQ(DesactualizarMontoTexto(c.texto, 0), c.desactualizado) << c.texto;
    }
    // With a bad month the text version returns an empty string, not the -1 of the number version.
    svc.expectMessage(platform::vbOK, "Mes inválido.");
    EXPECT_EQ(ActualizarMontoTexto("1.000", 14), "");
}

TEST_F(MonthlyGrid, ReadjustBoxToBox) {
    HojaMeses f;
    store::factorActualizacion(3) = 1.0125;
    f.Hist(3).setText("(2.000)");
    // The destination comes first and the source second: 2000 x 1.0125 = 2025, with the
    // parentheses dropped.
    ActualizarMontoCaja(f.Act(3), f.Hist(3), 3);
    EXPECT_EQ(f.Act(3).Text(), "2.025 ") << "absolute value, one blank after";
    // The source still ends in the blank written above, so reading must accept it: 2025 / 1.0125 =
    // 2000. The month argument picks the factor, not the box index, which is 4 here.
    DesactualizarMontoCaja(f.Hist(4), f.Act(3), 3);
    EXPECT_EQ(f.Hist(4).Text(), "2.000") << "no blank after a de-adjusted amount";
    // Half away from zero (Redondear), unlike the number procedures' threshold.
    store::factorActualizacion(3) = 1.25;
    f.Hist(3).setText("2");
    ActualizarMontoCaja(f.Act(3), f.Hist(3), 3);
    EXPECT_EQ(f.Act(3).Text(), "3 ");
    // An empty source empties the destination without a message.
    f.Hist(3).setText("");
    ActualizarMontoCaja(f.Act(3), f.Hist(3), 3);
    EXPECT_EQ(f.Act(3).Text(), "");
    f.Hist(3).setText("10");
    // Leftover text shows that a bad month empties the destination rather than leaving the old
    // amount beside a new source.
    f.Act(3).setText("x");
    svc.expectMessage(platform::vbOK, "Mes inválido.");
    ActualizarMontoCaja(f.Act(3), f.Hist(3), 13);
    EXPECT_EQ(f.Act(3).Text(), "");
    // Factors not loaded: a de-adjustment gives 0, never an infinite amount.
    store::factorActualizacion(2) = 0;
    DesactualizarMontoCaja(f.Act(2), f.Hist(3), 2);
    EXPECT_EQ(f.Act(2).Text(), "0");
    EXPECT_EQ(DesactualizarValor(10, 2), 0);
}

// Totals add signed amounts, 1000 - 300 = 700 and 1011 - 303 = 708. Trailing blanks are accepted,
// and a text that is no number, in the last box, adds 0.
TEST_F(MonthlyGrid, TotalsAndAbsoluteValues) {
    HojaMeses f;
    f.Hist(0).setText("1.000");
    f.Hist(1).setText("(300)");
    f.Act(0).setText("1.011 ");
    f.Act(1).setText("(303) ");
    f.Act(11).setText("abc");
    // A marker caption: with the flag false, the historic total must not be written.
    f.TotHist->setCaption("sin tocar");
    TotalizarMeses(f.hoja(), false, 12);
    EXPECT_EQ(f.TotAct->Caption(), "708 ");
    EXPECT_EQ(f.TotHist->Caption(), "sin tocar");
    TotalizarMeses(f.hoja(), true, 12);
    EXPECT_EQ(f.TotHist->Caption(), "700 ");
    EXPECT_EQ(ValorAbsoluto(-5.5), 5.5);
    EXPECT_EQ(ValorAbsolutoCaja(f.Hist(1)), 300);
    EXPECT_EQ(ValorAbsolutoCaja(f.Hist(2)), 0);
    // A worksheet without the historic total ignores the flag's write.
    HojaMensual soloAct(f.Hist, f.Act, {}, *f.TotAct);
    TotalizarMeses(soloAct, true, 12);
    EXPECT_EQ(f.TotAct->Caption(), "708 ");
}

TEST_F(MonthlyGrid, ProjectedLookToggle) {
    HojaMeses f;
    testsupport::FormDriver d(f);
    f.Hist(4).setText("100");
    // Index -1 means no month, so the call must change nothing.
    AlternarMarcaProyectado(f.hoja(), -1);
    EXPECT_FALSE(f.Hist(4).FontBold());
    // One bold box: the month becomes projected.
    f.Hist(4).setFontBold(true);
    // A month counts as projected when both of its boxes are bold. With one bold the toggle
    // completes the look, and the next call, finding both bold, removes it.
    AlternarMarcaProyectado(f.hoja(), 4);
    EXPECT_TRUE(f.Hist(4).FontBold());
    EXPECT_TRUE(f.Act(4).FontBold());
    EXPECT_EQ(f.Act(4).ForeColor(), 0x8000);
    EXPECT_EQ(f.Act(4).FontName(), "Arial");
    // The toggle also moves the focus to the month's historic box.
    EXPECT_EQ(d.focused(), &f.Hist(4));
    AlternarMarcaProyectado(f.hoja(), 4);
    EXPECT_FALSE(f.Hist(4).FontBold());
    EXPECT_FALSE(f.Act(4).FontBold());
    EXPECT_EQ(f.Hist(4).ForeColor(), 0);
    EXPECT_EQ(f.Hist(4).Text(), "100") << "the texts are not touched";
}

// Plain TEST under its own suite name, since GoogleTest does not let one suite mix TEST and
// TEST_F. The flag starts true to show that an absent code switches it off; then the last argument
// saved decides, 1 setting it and 2 clearing it.
TEST(MonthlyGridCode68, MarcarCodigo68) {
    testsupport::F22Fixture fx;
    gMarcaCodigo68 = true;
    MarcarCodigo68();
    EXPECT_FALSE(gMarcaCodigo68) << "code 68 absent";
    ASSERT_TRUE(GuardarCodigo(68, 1, 1));
    MarcarCodigo68();
    EXPECT_TRUE(gMarcaCodigo68);
    ASSERT_TRUE(GuardarCodigo(68, 1, 2));
    MarcarCodigo68();
    EXPECT_FALSE(gMarcaCodigo68);
}

}  // namespace monthly_grid_test
