// What scripts/run builds before the first window: the program and the tools' programs, never a test
// program, the tests' support library or the benchmarks (scripts/test builds those).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

TEST(RunTarget, BuildsTheProgramAndItsToolsWithoutTests) {
    QFile run(QStringLiteral(QNF22_SOURCE_DIR "/scripts/run"));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(run.readAll()).contains(QLatin1String("scripts/build\" --program")));

    // The dependency list below comes from Ninja, so with another generator, or without the
    // executable, only the check of the script applies.
    if (!QFile::exists(QStringLiteral(QNF22_BINARY_DIR "/build.ninja")) ||
        QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty())
        GTEST_SKIP() << "the build is not a Ninja build";
    // Ninja's inputs tool lists what the target depends on, directly or through other targets,
    // without building anything.
    QProcess ninja;
    ninja.start(QStringLiteral("ninja"),
                {QStringLiteral("-C"), QStringLiteral(QNF22_BINARY_DIR), QStringLiteral("-t"),
                 QStringLiteral("inputs"), QStringLiteral("qnf22-programa")});
    ASSERT_TRUE(ninja.waitForFinished(60000));
    ASSERT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    QStringList objetos, ajenos;
    for (const QString& linea :
         QString::fromUtf8(ninja.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        // Only object files count; a source or header with "test" in its path is no sign that a
        // test program gets built.
        if (!linea.endsWith(QLatin1String(".o"))) continue;
        objetos << linea;
        if (linea.contains(QLatin1String("test")) || linea.contains(QLatin1String("bench")) ||
            linea.contains(QLatin1String("kivos_host")))
            ajenos << linea;
    }
    EXPECT_TRUE(ajenos.isEmpty()) << ajenos.join(u' ').toStdString();
    // Without this check an empty or wrong list would pass the one above, since it would hold no
    // foreign objects either. Each program must contribute at least one object.
    for (const char* programa : {"QNF2222.dir", "QNAdmCtr22EXT.dir", "qnf22-setup-root.dir"})
        EXPECT_TRUE(objetos.filter(QLatin1String(programa)).size() > 0) << programa;
}

}  // namespace
