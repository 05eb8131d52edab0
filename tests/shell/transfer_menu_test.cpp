// The transfer entries of the main window: the flag while the wizard runs, the forced pass after it
// and the section shown again.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "engine/RecalculoF22.h"
#include "shell/MDIMain.h"
#include "store/Global.h"
#include "support/F22Fixture.h"
#include "support/TraspasoFixture.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/frmWizard.h"

namespace {

TEST(TransferMenu, TheWizardRunsFlaggedAndAForcedPassFollows) {
    testsupport::F22Fixture f22;
    transfer::OrigenesTraspaso origenes;
    testsupport::traspasoHonorarios(f22, origenes);
    QList<int> banderas;
    origenes.cargaCertificados = [&](int) { banderas << gTraspasoEnCurso; };
    transfer::setOrigenesTraspaso(&origenes);
    MDIMain w;
    gModoRecalculo = 0;  // automatic recalculation off: only a forced pass runs
    int pasadas = 0;
    engine::setObservadorPasos([&](const QString&) { ++pasadas; });
    int pasadasAlCerrar = -1;
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        EXPECT_EQ(f.xxOrigen, 2);
        EXPECT_EQ(gTraspasoEnCurso, -1);
        EXPECT_EQ(f.pasoActual(), 5);
        f.cmdNav_Click(3);
        f.cmdNav_Click(4);
        pasadasAlCerrar = pasadas;
    });
    w.MNUTRASCER_Click();
    engine::setObservadorPasos({});
    transfer::setOrigenesTraspaso(nullptr);
    EXPECT_EQ(banderas, QList<int>{-1});
    EXPECT_EQ(pasadasAlCerrar, 0);  // the driver itself runs no pass
    EXPECT_GT(pasadas, 0);          // the handler's forced pass
    EXPECT_EQ(gTraspasoEnCurso, 0);
    EXPECT_FALSE(f22.services.busy());
}

}  // namespace
