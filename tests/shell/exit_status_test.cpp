// The program's exit status: an end after a fatal start-up message ("El programa se cerrará") is a
// failure for whoever started it; an ordinary end is not.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "platform/ini/Ini.h"
#include "shell/InstallRoot.h"
#include "support/TestEnv.h"

namespace exitstatus {

// Each case installs a complete root, spoils one thing in it, runs the real program as a child
// process and compares its exit code and the message on its standard error. Removing the
// administration database, for instance, must give code 1.
TEST(ProgramExitStatus, AFatalStartUpMessageEndsWithAFailure) {
    const QString program = QStringLiteral(QNF22_BINARY_DIR "/QNF2222");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "the program is not built";
    struct Case {
        const char* name;
        std::function<void(const QString& root)> prepare;
        int status;
        const char* message;
    } cases[] = {
        {"administration database missing",
         [](const QString& r) { QFile::remove(r + "/PAR/BD_QN_ADMIN.mdb"); }, 1, "El programa se cerrará"},
        {"Config.ini missing", [](const QString& r) { QFile::remove(r + "/CONFIG/Config.ini"); }, 1,
         "Config.ini"},
        {"tax year not prepared (not fatal)",
         [](const QString& r) {
             // The contrasting case: the user is told something at start-up, yet the program ends
             // with code 0.
             platform::ini::WritePrivateProfileString("QNACT", "QN22R001", "NO", r + "/CONFIG/Config.ini");
         },
         0, "Antes de ingresar por primera vez"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so a file removed by one is not missing in the next.
        testsupport::TestEnv env;
        QString error;
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), env.root(),
                                              shell::install::SetupOptions{}, &error))
            << error.toStdString();
        // Has to follow the installation, which puts in place the files being removed or changed.
        c.prepare(env.root());
        QProcess p;
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert("QNF22_STARTUP_PROBE", "1");
        // Lets the child run without a display.
        e.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(e);
        p.start(program, {});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // An exit code means something only after a normal exit, so a crash is told apart from a
        // reported failure.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
    }
}

}  // namespace exitstatus
