/*
 * Checks when the program's notices are shown, what they write and where they open. MuestraAviso
 * shows a notice as a modal form unless the notice's section in CONFIG.INI turns it off, and
 * returns whether it was shown; ticking the box and accepting writes INFO=NO there. Most of the
 * section names tested end in the taxpayer number held in gRutCarpeta, so that global decides
 * whose answer is read. A modal form or message has to be scripted on the services before the call
 * that raises it, since the callback answers it while that call is still running.
 */
#include "shell/Avisos.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

using platform::ini::GetPrivateProfileString;
using testsupport::ScriptedServices;
using testsupport::TestEnv;

// Each test gets a fresh root with a CONFIG folder but no CONFIG.INI, so a notice starts out
// enabled until a test or a ticked box writes the file.
struct AvisosTest : ::testing::Test {
    TestEnv env;
    ScriptedServices svc;
    QString config;
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(env.root() + "/CONFIG"));
        config = env.root() + "/CONFIG/CONFIG.INI";
        gRutCarpeta = QStringLiteral("12345678");
    }
    // The global outlives the fixture, so it is cleared for the tests that follow.
    void TearDown() override { gRutCarpeta.clear(); }
    // The default "<falta>" tells a key that is absent from one that is present with an empty
    // value.
    QString info(const QString& seccion) const {
        return GetPrivateProfileString(seccion, "INFO", "<falta>", 100, config);
    }
};

TEST_F(AvisosTest, ShownOnlyWhenTheKeyReadsExactlySI) {
    // The tests write the file directly, so its path must be the one the program reads. Both are
    // cleaned first because they may be spelled differently.
    EXPECT_EQ(QDir::cleanPath(platform::files::nativePath(RutaConfigIni())), QDir::cleanPath(config));
    struct Case {
        const char* valor;  // nullptr: no key
        bool mostrado;
    } cases[] = {{nullptr, true}, {"SI", true}, {"SIN", true}, {"si", false}, {"NO", false}, {"", false}};
    // The file is rewritten whole for each case. With no key of its own the notice is shown, and
    // the NO under [OTRA] must not count. An empty value is a key that is present, so the default
    // does not apply and the notice stays hidden; "si" hides it too, as the comparison heeds case.
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::writeFile(
            config,
            c.valor ? "[INFOL612345678]\r\nINFO=" + QByteArray(c.valor) + "\r\n" : "[OTRA]\r\nINFO=NO\r\n"));
        EXPECT_EQ(AvisoHabilitado("INFOL612345678"), c.mostrado) << (c.valor ? c.valor : "(none)");
        svc.clearRecord();
        if (c.mostrado) svc.expectModal<Msg2>([](Msg2& m) { m.YES_Click(); });
        EXPECT_EQ(MuestraAviso<Msg2>(), c.mostrado);
        EXPECT_EQ(svc.modalForms().size(), c.mostrado ? 1u : 0u);
        EXPECT_EQ(svc.beeps(), c.mostrado ? 1 : 0);
    }
    // A missing file reads as "SI".
    EXPECT_TRUE(AvisoHabilitado("INFOL699999999"));
}

// The callback runs inside MuestraAviso, and YES_Click both stores the tick and unloads the form.
// The stored NO makes the second call return false.
TEST_F(AvisosTest, TickedBoxWritesNOForThisTaxpayerOnly) {
    svc.expectModal<Msg1>([](Msg1& m) {
        EXPECT_EQ(m.Caption(), "Advertencia");
        EXPECT_EQ(m.chkMsg->Value(), 0);
        EXPECT_EQ(m.chkMsg->Caption(), "¿ Desea que este mensaje no aparezca nuevamente ?");
        m.chkMsg->setValue(1);
        m.YES_Click();
        EXPECT_FALSE(m.Loaded());
    });
    EXPECT_TRUE(MuestraAviso<Msg1>());
    EXPECT_EQ(info("INFOREC8200412345678"), "NO");
    EXPECT_FALSE(MuestraAviso<Msg1>());  // no modal scripted: shown again would fail the test

    // Another number gives another section, INFOREC8200487654321, which has no key yet, so the
    // same notice is shown again.
    gRutCarpeta = QStringLiteral("87654321");
    svc.expectModal<Msg1>([](Msg1& m) { m.YES_Click(); });
    EXPECT_TRUE(MuestraAviso<Msg1>());
}

TEST_F(AvisosTest, UntickedBoxWritesNothingAndPrintingAdviceIsForAllTaxpayers) {
    svc.expectModal<Msg2>([](Msg2& m) { m.YES_Click(); });
    EXPECT_TRUE(MuestraAviso<Msg2>());
    EXPECT_EQ(info("INFOL612345678"), "<falta>");

    // Held as functions so that each form is built only when its section name is asked for. Msg4's
    // name carries no taxpayer number, which makes its answer common to everyone.
    struct Case {
        std::function<QString()> seccion;
        const char* esperada;
    } cases[] = {{[] { return Msg3().Seccion(); }, "INFOL16C76512345678"},
                 {[] { return Msg4().Seccion(); }, "RENTA2005IMP"},
                 {[] { return MsgCodAct().Seccion(); }, "VRDCODACT12345678"}};
    for (const Case& c : cases) EXPECT_EQ(c.seccion(), QString::fromUtf8(c.esperada));

    svc.expectModal<Msg4>([](Msg4& m) {
        EXPECT_EQ(m.Caption(), "Información Operación Renta 2004");
        m.chkMsg->setValue(1);
        m.YES_Click();
    });
    EXPECT_TRUE(MuestraAviso<Msg4>());
    EXPECT_EQ(info("RENTA2005IMP"), "NO");
    gRutCarpeta.clear();
    EXPECT_EQ(Msg1().Seccion(), "INFOREC82004");
}

// A notice is answered by keys alone, with no window manager: Enter from its check box (where the
// focus stands, its first control) presses "Aceptar", and Escape and Alt+F4 close it. The box ticked
// before Enter is written, as by the button.
TEST_F(AvisosTest, KeysAnswerANoticeFromItsCheckBox) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool escribe;  // whether the ticked box is written
    } cases[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, true},
                 {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
                 {"Alt+F4", Qt::Key_F4, Qt::AltModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a stored answer. The NO written by the Enter case would
        // otherwise keep the next notice from opening.
        ASSERT_TRUE(testsupport::writeFile(config, "[OTRA]\r\nINFO=NO\r\n"));
        svc.clearRecord();
        svc.expectModal<Msg2>([&c](Msg2& m) {
            testsupport::FormDriver d(m);
            d.focus(*m.chkMsg);
            d.key(Qt::Key_Space, QStringLiteral(" "));
            EXPECT_EQ(m.chkMsg->Value(), 1);
            d.key(c.key, c.key == Qt::Key_Return ? QStringLiteral("\r") : c.key == Qt::Key_Escape ? QString(QChar(27)) : QString(), c.mods);
            EXPECT_FALSE(m.Loaded());
        });
        EXPECT_TRUE(MuestraAviso<Msg2>());
        EXPECT_EQ(info("INFOL612345678"), c.escribe ? "NO" : "<falta>");
    }
}

// A notice with the check box opens centred over the window it advises on, or in the middle of the
// screen when none is active; left unplaced it stood at the screen's top left without a window manager.
TEST_F(AvisosTest, NoticesWithTheCheckBoxOpenCentredOverTheActiveWindow) {
    using platform::forms::Form;
    using platform::forms::Screen::Height;
    using platform::forms::Screen::Width;
    const auto centro = [](const Form& f) {
        return QPoint(f.Left() + f.Width() / 2, f.Top() + f.Height() / 2);
    };
    // The notice type appears in no parameter and cannot be deduced, which is why the calls below
    // name it through operator().
    const auto revisar = [&]<class Aviso>(const char* nombre, const Form* dueno) {
        SCOPED_TRACE(nombre);
        const QPoint quiere = dueno ? centro(*dueno) : QPoint(Width() / 2, Height() / 2);
        QPoint visto;
        svc.expectModal<Aviso>([&](Aviso& m) {
            // Measured inside the callback, while the form is still open; the next line closes it.
            visto = centro(m);
            m.YES_Click();
        });
        ASSERT_TRUE(MuestraAviso<Aviso>());
        // Positions are in twips, at 15 to the pixel, so 30 allows two pixels for rounding.
        EXPECT_NEAR(visto.x(), quiere.x(), 30);
        EXPECT_NEAR(visto.y(), quiere.y(), 30);
    };
    for (const bool conDueno : {false, true}) {
        SCOPED_TRACE(conDueno ? "over the active window" : "no window active");
        std::unique_ptr<Form> dueno;
        if (conDueno) {
            dueno = std::make_unique<Form>();
            // The centre to be matched is 900 + 9000 / 2 = 5400 across and 600 + 7000 / 2 = 4100
            // down.
            dueno->Move(900, 600, 9000, 7000);
            dueno->Show();
            ASSERT_EQ(platform::forms::ActiveForm(), dueno.get());
        }
        // The boxes stay unticked, so nothing is stored and the same five notices can open again
        // in the second pass.
        revisar.operator()<Msg1>("Msg1", dueno.get());
        revisar.operator()<Msg2>("Msg2", dueno.get());
        revisar.operator()<Msg3>("Msg3", dueno.get());
        revisar.operator()<Msg4>("Msg4", dueno.get());
        revisar.operator()<MsgCodAct>("MsgCodAct", dueno.get());
        if (dueno) dueno->Unload();
    }
}

TEST_F(AvisosTest, PlainNoticesAndTheReminder) {
    svc.expectModal<Truco2>([](Truco2& m) {
        EXPECT_EQ(m.Caption(), "QN-Form 22");
        m.YES_Click();
    });
    MuestraAvisoSimple<Truco2>();
    // "Ir a Administrador" with the console missing: the console's warning, and the reminder closes.
    svc.expectMessage(platform::vbOK, "QNAdmCtr22EXT");
    svc.expectModal<MsgContrib>([](MsgContrib& m) {
        m.CmdAdm_Click();
        EXPECT_FALSE(m.Loaded());
    });
    MuestraAvisoSimple<MsgContrib>();
}

}  // namespace
