// The appraisal update and the presumed-income question: what each hands back to its opener.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "common/Calcul.h"
#include "worksheets/real_estate/HojasAvaluo.h"

namespace appraisal_test {

using namespace real_estate_test;
using namespace worksheets;

// Drives two small dialogs and checks the result structure each gives its opener after closing.
// The appraisal dialog multiplies a historic amount by a factor and hands back the updated amount
// if accepted, or zero with the accepted flag off if cancelled. The question dialog turns its two
// buttons into a number. In each test the result is asked for after the button click, with the
// form's own accepted state passed in.
TEST_F(BienesRaices, Dbx091HandsBackTheUpdatedAmountShown) {
    struct Case {
        const char* name;
        const char* historico;  // nullptr: nothing typed
        const char* shown;
        double devuelto;
    };
    // With the factor 1.018, 500 gives exactly 509, while 100 gives 101.8, which is shown as 102.
    // The value handed back is that rounded 102, not 101.8.
    const Case cases[] = {
        {"whole product", "500", "509 ", 509},
        {"the product rounds as shown", "100", "102 ", 102},
        {"nothing typed", nullptr, "0 ", 0},
    };
    gLineaActual = 54;
    gCodigoActual = 187;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued again for each case, because each one builds a new form and the notice comes once
        // per form.
        svc.expectMessage(platform::vbOK, QStringLiteral("Verifique si a su propiedad le afecta el reavalúo."));
        Dbx091 h;
        h.Show();
        h.repaint();
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Factor()->Text(), "1,018") << "the factor is read back from its text";
        EXPECT_EQ(h.etiqueta("Label13", 0)->Caption(), QStringLiteral("31-12-2021"));
        if (c.historico) d.enter(*h.Hist(), QString::fromLatin1(c.historico));
        EXPECT_EQ(h.AvaluoActualizado()->Caption(), c.shown);
        // One picture is enough, so only the first case is captured.
        if (c.historico && QByteArray(c.historico) == "500") {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx091"))));
        }
        clic(h.boton(QStringLiteral("Ok")));
        const ResultadoDbx091 r = h.resultadoAlCerrar(h.Aceptada());
        EXPECT_TRUE(r.aceptado);
        EXPECT_EQ(r.gAvaluoActualizado, c.devuelto);
    }
}

TEST_F(BienesRaices, Dbx091CancelHandsBackNothing) {
    svc.expectMessage(platform::vbOK);
    Dbx091 h;
    h.Show();
    h.repaint();
    testsupport::FormDriver d(h);
    d.enter(*h.Hist(), QStringLiteral("500"));
    clic(h.boton(QStringLiteral("Cancel")));
    const ResultadoDbx091 r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_FALSE(r.aceptado);
    // The 500 typed above had an updated amount of 509, yet cancelling returns zero.
    EXPECT_EQ(r.gAvaluoActualizado, 0);
}

// The calculator's result in the historic amount is taken as if it had been typed: the updated amount
// follows it and is what Aceptar hands back.
TEST_F(BienesRaices, Dbx091CalculatorResultIsTheHistoricAmount) {
    svc.expectMessage(platform::vbOK);
    Dbx091 h;
    h.Show();
    h.repaint();
    testsupport::FormDriver d(h);
    ASSERT_NE(h.Calculadora, nullptr);
    EXPECT_TRUE(h.Calculadora->isVisible());
    // The historic amount holds the focus when the calculator is opened, and the result lands in
    // it.
    d.focus(*h.Hist());
    // The handler stands in for the user: it leaves the result in the shared calculator field,
    // from which the worksheet takes it once the modal closes.
    svc.expectModal<Calcul>([](Calcul&) { gCampoCalculadora.setText(QStringLiteral("1000")); });
    clic(h.Calculadora);
    EXPECT_EQ(h.Hist()->Text(), QStringLiteral("1.000"));
    // 1000 x 1.018 = 1018; the dot in the caption separates thousands.
    EXPECT_EQ(h.AvaluoActualizado()->Caption(), QStringLiteral("1.018 "));
    clic(h.boton(QStringLiteral("Ok")));
    const ResultadoDbx091 r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gAvaluoActualizado, 1018);
}

TEST_F(BienesRaices, Dbx094AnswersSixOrSeven) {
    struct Case {
        const char* boton;
        int respuesta;
    };
    // 6 and 7 are the values of vbYes and vbNo. A new dialog is built for each answer because the
    // click hides it.
    for (const Case& c : {Case{"YES", 6}, Case{"NO", 7}}) {
        SCOPED_TRACE(c.boton);
        Dbx094 h;
        h.Show();
        if (c.respuesta == 6) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx094"))));
        }
        clic(h.boton(QString::fromLatin1(c.boton)));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gRespuestaGrupoBienes, c.respuesta);
    }
}

}  // namespace appraisal_test
