/*
 * Checks program lookup, program start, document opening and the instance lock against real files
 * and processes. Paths are passed with backslashes, ".." and other letter case, and must reach
 * files created under exact Unix names. Shell scripts stand in for programs and report through
 * files; a handler registered with Qt catches the addresses that would otherwise go to the
 * desktop. For the lock between processes, this same test binary is started again with a filter
 * that picks the disabled test.
 */
#include "platform/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <iostream>
#include <string>

#include "support/TestEnv.h"

using namespace platform::desktop;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

bool writeScript(const QString& path, const QByteArray& body) {
    if (!writeFile(path, "#!/bin/sh\n" + body)) return false;
    // The execute bit is added to the permissions the file already has, so it stays readable for
    // the shell that interprets it.
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// Waits for a file that a started program writes; the program runs on its own.
QByteArray waitForFile(const QString& path) {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        const QByteArray b = readFile(path);
        // A missing or unfinished file lacks this last line, so polling goes on. After 20 seconds
        // the empty result makes the caller's comparison fail instead of hanging.
        if (b.endsWith("end\n")) return b;
        QThread::msleep(20);
    }
    return {};
}

TEST(DesktopTest, AProgramNamedXExeIsTheFileXExeOrElseX) {
    TestEnv env;
    const QString bin = env.root() + "/BIN";
    ASSERT_TRUE(writeScript(bin + "/QNAdmCtr22EXT", "exit 0\n"));
    ASSERT_TRUE(writeScript(bin + "/Tool.exe", "exit 0\n"));
    ASSERT_TRUE(writeScript(bin + "/Tool", "exit 0\n"));
    // Only QNAdmCtr22EXT exists without a suffix, so asking for its .exe falls back to it; Tool
    // exists both ways, so each spelling gets its own file. A folder, a missing program and an
    // empty name resolve to nothing.
    struct Case {
        QString program, resolved;
    } cases[] = {
        {env.root() + "\\BIN\\..\\bin\\QNAdmCtr22EXT.exe", bin + "/QNAdmCtr22EXT"},
        {env.root() + "\\bin\\qnadmctr22ext.EXE", bin + "/QNAdmCtr22EXT"},
        {env.root() + "\\BIN\\Tool.exe", bin + "/Tool.exe"},
        {env.root() + "\\BIN\\Tool", bin + "/Tool"},
        {env.root() + "\\BIN\\Nothing.exe", ""},
        {env.root() + "\\BIN", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveProgram(c.program), c.resolved) << c.program.toStdString();
        EXPECT_EQ(programExists(c.program), !c.resolved.isEmpty()) << c.program.toStdString();
    }
}

TEST(DesktopTest, StartProgramPassesTheArgumentLineWithoutWaiting) {
    TestEnv env;
    const QString out = env.tempPath("args.txt");
    // The script writes one argument per line to a .tmp file and renames it only when complete, so
    // the waiting side never reads half a list.
    ASSERT_TRUE(writeScript(env.root() + "/BIN/QNAdmCtr22EXT",
                            "for a in \"$@\"; do echo \"$a\"; done > '" + out.toLocal8Bit() +
                                ".tmp'\n"
                                "echo end >> '" +
                                out.toLocal8Bit() + ".tmp'\nmv '" + out.toLocal8Bit() + ".tmp' '" +
                                out.toLocal8Bit() + "'\n"));
    ASSERT_TRUE(startProgram(env.root() + "\\BIN\\..\\bin\\QNAdmCtr22EXT.exe", "3|41|1 \"dos palabras\""));
    // The line splits at the space outside the quotes: two arguments, with the quotes gone and the
    // bars untouched.
    EXPECT_EQ(waitForFile(out), QByteArray("3|41|1\ndos palabras\nend\n"));
    EXPECT_FALSE(startProgram(env.root() + "\\BIN\\Nothing.exe", "1"));
}

// Qt calls the handler by its slot name, hence Q_OBJECT here and the .moc include at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(DesktopTest, OpenDocumentHandsAddressesAndResolvedPathsToTheDesktop) {
    TestEnv env;
    ASSERT_TRUE(writeFile(env.root() + "/HELP/Ayuda.htm", "<html/>"));
    UrlRecorder rec;
    QDesktopServices::setUrlHandler("https", &rec, "open");
    QDesktopServices::setUrlHandler("file", &rec, "open");
    EXPECT_TRUE(openDocument("https://www.example.cl/descargas/"));
    EXPECT_TRUE(openDocument(env.root() + "\\help\\AYUDA.HTM"));
    EXPECT_FALSE(openDocument("  "));
    // Unregistered before the ASSERT below, which returns on failure and would leave the global
    // handlers registered past the life of rec.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    // Two, not three: the blank address must not reach a handler.
    ASSERT_EQ(rec.urls.size(), 2);
    EXPECT_EQ(rec.urls[0], QUrl("https://www.example.cl/descargas/"));
    EXPECT_EQ(rec.urls[1], QUrl::fromLocalFile(env.root() + "/HELP/Ayuda.htm"));
}

TEST(InstanceLockTest, ASecondHolderIsRefusedInTheSameProcess) {
    TestEnv env;
    InstanceLock first, second;
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(QFileInfo::exists(env.windir() + "/QNF2222.lock"));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());
    // Another name is another lock, so it is free while the first is held.
    InstanceLock otherName("QNAdmCtr22");
    EXPECT_TRUE(otherName.tryAcquire());
    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_TRUE(second.tryAcquire());
}

// Run only as the child of the next test: takes the lock, says so and waits to be killed.
TEST(InstanceLockTest, DISABLED_HoldForParent) {
    InstanceLock lock;
    // endl flushes; the parent reads this through a pipe and would otherwise wait for buffered
    // text.
    std::cout << (lock.tryAcquire() ? "held" : "refused") << std::endl;
    std::string line;
    // Blocks while the parent keeps the input pipe open, which keeps the lock held.
    std::getline(std::cin, line);
}

TEST(InstanceLockTest, ALiveProcessHoldsTheLockAndADeadOneLeavesIt) {
    TestEnv env;
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=InstanceLockTest.DISABLED_HoldForParent"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    QDeadlineTimer deadline(30000);
    while (!said.contains("held") && !said.contains("refused") && !deadline.hasExpired()) {
        child.waitForReadyRead(1000);
        // Output arrives in pieces mixed with the test runner's own lines, so it is accumulated
        // and searched.
        said += child.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("held")) << said.constData();
    InstanceLock mine;
    EXPECT_FALSE(mine.tryAcquire());
    child.kill();  // dies without releasing: the lock it leaves is stale
    // The process must be gone before the next attempt, or its lock would still count as live.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_TRUE(mine.tryAcquire());
}

}  // namespace

#include "desktop_test.moc"
