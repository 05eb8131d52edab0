/*
 * Opens the ceiling window Dbx106 over codes, a stored detail and December's UF, and compares its
 * boxes with amounts worked out by hand. Data reaches the window through the database and the
 * global gUfMensual, so a test sets both before it builds the window. A FormDriver then drives the
 * form, and the button named "Cancel" closes it and stores the retired box. Further tests cover
 * the rounding function alone, the refusal of keys in that box, and a missing UF.
 */
#include "AhorroNetoFixture.h"
#include "worksheets/net_saving/Dbx106.h"

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx106;
using Dbx106Test = AhorroNeto;

// The shown values from the codes, the stored detail and December's UF.
TEST_F(Dbx106Test, TheCeilingFromWithdrawalsAndTheYearlyMaximum) {
    struct Case {
        const char* nombre;
        double c104, c1024, c1025, c1592, c1593, c1029;
        // The detail is written as text and read back as text after the close, so it is kept here
        // as a string and not as a number.
        const char* tope;
        double uf;
        // Expected values of boxes 2, 4, 5, 6 and 7. The first case adds the five withdrawal codes
        // to 1,123,400, takes 500,000 as the lesser of 900,000 and code 1029, and reaches
        // 1,623,400, which is under the maximum and so is also the result.
        double afectos, incorporadas, renta, maximo, resultado;
    };
    const Case casos[] = {
        {"detail above 1029 takes 1029", 1000000, 100000, 20000, 3000, 400, 500000, "900000", 30991.74,
         1123400, 500000, 1623400, 41571386, 1623400},
        {"detail below 1029 takes the detail", 1000000, 0, 0, 0, 0, 500000, "200000", 30991.74, 1000000,
         200000, 1200000, 41571386, 1200000},
        {"withdrawals above the yearly maximum", 40000000, 2000000, 0, 0, 0, 0, "0", 30991.74, 42000000, 0,
         42000000, 41571386, 41571386},
        {"nothing declared", 0, 0, 0, 0, 0, 0, "0", 30991.74, 0, 0, 0, 41571386, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::pair<int, double> codigos[] = {{104, c.c104},   {1024, c.c1024}, {1025, c.c1025},
                                                  {1592, c.c1592}, {1593, c.c1593}, {1029, c.c1029}};
        // Zeros are written too, so that a code from the previous case does not remain in the next
        // sum.
        for (const auto& [k, v] : codigos) ASSERT_TRUE(GuardarCodigo(k, 1, v));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("TOPEMAXPREV"), 25, QString::fromLatin1(c.tope), 1));
        gUfMensual[11] = c.uf;
        Dbx106 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(ValorMonto(h.TopeVal(0)->Text()), c.c104);
        EXPECT_EQ(ValorMonto(h.TopeVal(2)->Text()), c.afectos);
        EXPECT_EQ(ValorMonto(h.TopeVal(3)->Text()), c.c1029);
        EXPECT_EQ(ValorMonto(h.TopeVal(4)->Text()), c.incorporadas);
        EXPECT_EQ(ValorMonto(h.TopeVal(5)->Text()), c.renta);
        EXPECT_EQ(ValorMonto(h.TopeVal(6)->Text()), c.maximo);
        EXPECT_EQ(ValorMonto(h.TopeVal(7)->Text()), c.resultado);
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(detalle("TOPEMAXPREV", 25), QString::fromLatin1(c.tope)) << "stored again unchanged";
    }
}

// 979.2 UF at 30,991.74 is 30,347,111.8 before the gross-up. The expected figure is a whole peso
// amount, and a UF of 0 gives 0.
TEST_F(Dbx106Test, TheYearlyMaximumRoundsTwice) {
    EXPECT_EQ(worksheets::topeImponibleAnualIncrementado(30991.74), 41571386);
    EXPECT_EQ(worksheets::topeImponibleAnualIncrementado(0), 0);
}

// The abolished regime: any key is refused with the notice and leaves 0, which the close stores; the
// shown values are not recomputed.
TEST_F(Dbx106Test, AKeyInTheRetiredBoxLeavesZero) {
    ASSERT_TRUE(GuardarCodigo(1029, 1, 500000));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("TOPEMAXPREV"), 25, QStringLiteral("300000"), 1));
    gUfMensual[11] = 30991.74;
    Dbx106 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Cálculo de tope Máximo de rebajo por cotizaciones previsionales");
    EXPECT_EQ(h.boton(QStringLiteral("Cancel"))->Caption(), "Aceptar");
    EXPECT_EQ(ValorMonto(h.TxtTope()->Text()), 300000);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx106"))));
    d.focus(*h.TxtTope());
    // Read after the focus, so the comparison covers the typed digits and nothing that entering
    // the box may do to its text.
    const QString antes = h.TxtTope()->Text();
    // Typed digits are refused with one beep, never lost behind the message; Enter gives it.
    d.typeText(QStringLiteral("700000"));
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(h.TxtTope()->Text(), antes);
    svc.expectMessage(platform::vbOK, QStringLiteral("deshabilitado"));
    d.pressEnter();
    EXPECT_EQ(svc.messageTexts(),
              QStringList{
                  "Este campo esta deshabilitado debido a la eliminación del régimen de renta atribuida."});
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(h.TxtTope()->Text(), "0");
    // Box 4 took 300,000 at load, the lesser of the detail and code 1029, and keeps it although
    // the detail's box now holds 0.
    EXPECT_EQ(ValorMonto(h.TopeVal(4)->Text()), 300000) << "the shown values stay";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("TOPEMAXPREV", 25), "0");
    EXPECT_FALSE(h.Visible());
}

}  // namespace
// The yearly maximum is 979.2 December UF grossed up: on a fresh root 41,571,386. Without that UF the
// window says so and shows neither the maximum nor the income it limits.
TEST_F(Dbx106Test, TheYearlyMaximumIsInTheSeededUf) {
    f22.loadFreshParameters();
    // 50,000,000 exceeds the maximum, so box 7 must show the cap and not the income.
    ASSERT_TRUE(GuardarCodigo(104, 1, 50000000));
    {
        Dbx106 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.TopeVal(6)->Text(), "41.571.386");
        EXPECT_EQ(h.TopeVal(7)->Text(), "41.571.386");
        clic(h.boton(QStringLiteral("Cancel")));
    }
    gUfMensual[11] = 0;
    // Queued before the window is built, because the notice comes with its opening and not from a
    // click.
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    Dbx106 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.TopeVal(5)->Text(), "50.000.000");
    EXPECT_EQ(h.TopeVal(6)->Text(), "");
    EXPECT_EQ(h.TopeVal(7)->Text(), "");
    clic(h.boton(QStringLiteral("Cancel")));
}

}  // namespace ahorro_neto_test
