// The main window runs the recalculation pass: the toolbar button and the transfer with messages, the
// exit without them, the automatic-recalculation switch for the unforced calls, the result label.
#include <gtest/gtest.h>

#include <QDir>

#include "EngineFixture.h"
#include "pages/Recalculo.h"
#include "platform/forms/Toolbar.h"
#include "shell/MDIMain.h"

using enginetest::EngineTest;

namespace {

struct Pasos {
    int pasadas = 0, completas = 0;
    Pasos() {
        engine::setObservadorPasos([this](const QString& p) {
            if (p == "ExisteBaseF22") ++pasadas;
            if (p == "val_SaldoCod838") ++completas;
        });
    }
    ~Pasos() { engine::setObservadorPasos({}); }
};

const char* const kA13 = "Val. A.13  En el Recuadro Nº 6";

}  // namespace

TEST_F(EngineTest, TheToolbarRecalculatesWithMessagesAndShowsTheResult) {
    MDIMain w;
    store::utmMensual(12) = 54171;
    gUfCierre = 30991;
    pon(934, 100);  // box 6 does not balance: check A.13 fails and says so when messages are on
    // The sole tax of line 43 is the whole balance: 79 = 40 % of 2,500 = 1,000; 91 = 1,000 + 4.2 %.
    pon(77, 2500);
    Pasos p;
    f.services.expectMessage(platform::vbOK, kA13);
    w.tlbMenuf22_ButtonClick(w.tlbMenuf22->Buttons("ReCalc"));
    EXPECT_EQ(p.completas, 1);
    EXPECT_EQ(w.PagoImp->Caption(), "Impuesto a pagar: $1.042");
    EXPECT_FALSE(f.services.busy());
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/engine");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_TRUE(w.grab().save(carpeta + "/main-window-after-recalculation.png"));
}

TEST_F(EngineTest, ExitRecalculatesSilently) {
    pon(934, 100);
    Pasos p;
    {
        MDIMain w;
        f.services.answerAllMessages(platform::vbOK);  // the closing steps' own notices
        w.Exit_Click();
    }
    f.services.answerAllMessages(std::nullopt);
    EXPECT_EQ(p.completas, 1);
    for (const QString& m : f.services.messageTexts()) EXPECT_FALSE(m.startsWith(kA13)) << m.toStdString();
}

TEST_F(EngineTest, TheSwitchDecidesWhetherUnforcedCallsRecalculate) {
    MDIMain w;
    Pasos p;
    EXPECT_FALSE(pages::recalcular(false, false));
    EXPECT_EQ(p.completas, 0);
    w.MReCalc_Click();
    EXPECT_TRUE(pages::recalcular(false, false));
    EXPECT_EQ(p.completas, 1);
    w.MReCalc_Click();
    EXPECT_FALSE(pages::recalcular(false, false));
    EXPECT_EQ(p.pasadas, 3);
    EXPECT_EQ(p.completas, 1);
}
