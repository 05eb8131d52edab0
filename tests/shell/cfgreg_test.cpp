/*
 * Drives the regional configuration window through scripted user actions, checking what it shows
 * for a stored value and what it leaves in Config.ini. A test stores a value with
 * GrabaConfigRegional, queues the callback that will play the user, and only then calls
 * MuestraConfiguracionRegional, during which that callback runs. The outcome is read from the file
 * afterwards.
 */
#include "shell/CFGREG.h"

#include <gtest/gtest.h>

#include <QDir>

#include "store/ActParam.h"
#include "platform/ini/Ini.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using testsupport::ScriptedServices;
using testsupport::TestEnv;

struct CfgregTest : ::testing::Test {
    TestEnv env;
    ScriptedServices svc;
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(env.root() + "/CONFIG")); }
    // Reads the file directly rather than through LeeConfigRegional. The default "<falta>" keeps
    // an absent key distinct from one stored empty, which is what option 0 writes.
    QString cfg() const {
        return platform::ini::GetPrivateProfileString("CFGREG", "CFG", "<falta>", 100,
                                                      env.root() + "/CONFIG/Config.ini");
    }
};

TEST_F(CfgregTest, LoadSelectsTheStoredNotation) {
    // Only the exact text "ENG" selects option 1: lower case, empty and unknown values fall back
    // to option 0.
    struct Case {
        const char* valor;
        int opcion;
    } cases[] = {{"ENG", 1}, {"eng", 0}, {"", 0}, {"XYZ", 0}};
    for (const Case& c : cases) {
        ASSERT_NE(GrabaConfigRegional(QString::fromUtf8(c.valor)), 0);
        svc.expectModal<CFGREG>([&](CFGREG& f) {
            EXPECT_EQ(f.Caption(), "Configuración Regional");
            EXPECT_EQ(f.RBCFGREG(c.opcion).Value(), true) << c.valor;
            EXPECT_EQ(f.RBCFGREG(1 - c.opcion).Value(), false) << c.valor;
            f.Command2_Click();
        });
        MuestraConfiguracionRegional();
        EXPECT_EQ(cfg(), QString::fromUtf8(c.valor));  // Cancelar writes nothing
    }
}

TEST_F(CfgregTest, AceptarAsksAndWritesTheChoice) {
    // In the third row option 0 is picked over "ENG" but the answer is No, so "ENG" stays in the
    // file; the window closes all the same.
    struct Case {
        const char* antes;
        int opcion;
        int respuesta;
        const char* despues;
    } cases[] = {
        {"", 1, platform::vbYes, "ENG"}, {"ENG", 0, platform::vbYes, ""}, {"ENG", 0, platform::vbNo, "ENG"}};
    for (const Case& c : cases) {
        ASSERT_NE(GrabaConfigRegional(QString::fromUtf8(c.antes)), 0);
        svc.expectMessage(c.respuesta, "¿Esta seguro de grabar la configuración regional seleccionada?");
        svc.expectModal<CFGREG>([&](CFGREG& f) {
            f.RBCFGREG(c.opcion).setValue(true);
            f.Command1_Click();
            EXPECT_FALSE(f.Loaded());
        });
        MuestraConfiguracionRegional();
        EXPECT_EQ(cfg(), QString::fromUtf8(c.despues));
        EXPECT_EQ(LeeConfigRegional(), QString::fromUtf8(c.despues));
    }
    EXPECT_EQ(svc.messages().back().buttons(), platform::vbYesNo);
}

}  // namespace
