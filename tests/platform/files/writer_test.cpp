// The checked writer: a failure at any step leaves the earlier file byte for byte and says why; a
// success replaces it whole, keeping its permissions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "support/FailingDisk.h"
#include "support/TestEnv.h"

using namespace platform::files;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

const QByteArray kEarlier = "contenido anterior\r\n";

// Files of a folder, hidden ones included: a temporary file left behind shows here.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

unsigned modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A full disk and a file-size limit, each failing a write the way a machine does.
struct FailingWrite : ::testing::Test {
    TestEnv env;
};

TEST_F(FailingWrite, KeepsTheEarlierFileAndSaysWhy) {
    testsupport::SmallDisk disk(env.tempPath("disco"), 64);
    if (!disk.available()) GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.path() + "/AuxArc2.txt";
    ASSERT_TRUE(writeFile(target, kEarlier));
    disk.fill();

    struct Case {
        const char* name;
        std::function<bool(QString*)> write;
        QString reason;
    } cases[] = {
        {"whole file on a full disk",
         [&](QString* e) { return writeWholeFile(target, QByteArray(20000, 'n'), e); },
         "No queda espacio en el disco: " + target},
        {"one byte on a full disk", [&](QString* e) { return writeWholeFile(target, "x", e); },
         "No queda espacio en el disco: " + target},
        {"copy onto a full disk",
         [&](QString* e) {
             const QString from = env.tempPath("origen.txt");
             writeFile(from, QByteArray(9000, 'c'));
             return copyFile(from, target, true, e);
         },
         "No queda espacio en el disco: " + target},
        {"missing folder", [&](QString* e) { return writeWholeFile(disk.path() + "/NoSuch/f.txt", "x", e); },
         "La carpeta no existe: " + disk.path() + "/NoSuch/f.txt"},
        {"a folder where the file goes", [&](QString* e) { return writeWholeFile(disk.path(), "x", e); },
         "Hay una carpeta con ese nombre: " + disk.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(c.write(&error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_EQ(readFile(target), kEarlier);
        EXPECT_EQ(entries(disk.path()), QStringList({"AuxArc2.txt", "relleno"}));
    }

    // Room again: the same write goes through whole.
    disk.empty();
    QString error;
    EXPECT_TRUE(writeWholeFile(target, QByteArray(20000, 'n'), &error)) << error.toStdString();
    EXPECT_EQ(readFile(target), QByteArray(20000, 'n'));
}

TEST_F(FailingWrite, FileSizeLimitInAChild) {
    const QString target = env.tempPath("Config.ini");
    ASSERT_TRUE(writeFile(target, kEarlier));
    struct Case {
        const char* name;
        long long limit;
        qsizetype size;
        bool written;
    } cases[] = {
        {"over the limit", 100, 5000, false},
        {"one byte over", 100, 101, false},
        {"exactly the limit", 100, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(target, kEarlier));
        const QByteArray bytes(c.size, 'z');
        const QString answer = testsupport::inChildWithFileLimit(c.limit, [&] {
            QString error;
            return writeWholeFile(target, bytes, &error) ? QStringLiteral("ok") : error;
        });
        if (c.written) {
            EXPECT_EQ(answer, "ok");
            EXPECT_EQ(readFile(target), bytes);
        } else {
            EXPECT_EQ(answer, "El archivo excede el tamaño que el sistema permite: " + target);
            EXPECT_EQ(readFile(target), kEarlier);
        }
        EXPECT_EQ(entries(env.tempPath(".")).filter("Config.ini").size(), 1);
    }
}

struct WriterTest : ::testing::Test {
    TestEnv env;
    QString folder = env.tempPath("carpeta");
    QString target = folder + "/Datos.txt";
    void SetUp() override { ASSERT_TRUE(writeFile(target, kEarlier)); }
};

TEST_F(WriterTest, NothingChangesBeforeTheCommit) {
    FileWriter w(target);
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.write("nuevo"));
    ASSERT_TRUE(w.finish());
    // The finished file is there to be checked; the target is still the earlier one.
    EXPECT_EQ(readFile(w.temporaryPath()), "nuevo");
    EXPECT_EQ(QFileInfo(w.temporaryPath()).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_TRUE(QFileInfo(w.temporaryPath()).fileName().startsWith(".Datos.txt."));
    EXPECT_EQ(readFile(target), kEarlier);
    EXPECT_EQ(listFiles(folder), QStringList{"Datos.txt"}) << "the temporary file is hidden";
    w.cancel();
    EXPECT_EQ(entries(folder), QStringList{"Datos.txt"});
    EXPECT_FALSE(w.commit()) << "a cancelled writer has nothing to commit";
    EXPECT_EQ(readFile(target), kEarlier);

    {
        FileWriter dropped(target);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write("sin commit"));
    }
    EXPECT_EQ(entries(folder), QStringList{"Datos.txt"}) << "a writer dropped uncommitted removes its file";
    EXPECT_EQ(readFile(target), kEarlier);
}

TEST_F(WriterTest, ACommitReplacesTheFileKeepingItsModeAndLink) {
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = folder + "/Enlace.txt";
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(writeWholeFile(link, "uno", &error)) << error.toStdString();
    EXPECT_EQ(readFile(target), "uno");
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link still points at the file";
    EXPECT_EQ(modeOf(target), 0640u);

    // A copy to a new file takes its source's mode; the Windows-style path reaches the same file.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0750), 0);
    EXPECT_TRUE(copyFile(target, env.tempPath("CARPETA\\..\\carpeta\\Copia.txt"), false, &error));
    EXPECT_EQ(readFile(folder + "/Copia.txt"), "uno");
    EXPECT_EQ(modeOf(folder + "/Copia.txt"), 0750u);
    EXPECT_EQ(entries(folder), QStringList({"Copia.txt", "Datos.txt", "Enlace.txt"}));
}

// Hidden folders beside a target for the pieces it is made from: gone with the object, gone at the next
// one when the program that made them was killed, kept while another one uses them.
TEST_F(WriterTest, TemporaryFoldersGoWithTheirWorkOrAtTheNextOne) {
    const auto hidden = [&] {
        return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    QString path;
    {
        TemporaryFolder parts(target);
        ASSERT_TRUE(parts.open()) << parts.errorString().toStdString();
        path = parts.path();
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(".Datos.txt.partes."));
        ASSERT_TRUE(writeFile(path + "/parte1.pdf", "uno"));
        EXPECT_EQ(listFiles(folder), QStringList{"Datos.txt"});
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    // One made by a program killed on the way stays until the next one, while one in use stays.
    const pid_t pid = ::fork();
    if (pid == 0) {
        TemporaryFolder parts(target);
        if (parts.open()) writeFile(parts.path() + "/parte1.pdf", "uno");
        ::raise(SIGKILL);
    }
    ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(hidden().size(), 1);
    const QString abandoned = folder + "/" + hidden()[0] + "/parte1.pdf";
    ASSERT_TRUE(QFileInfo::exists(abandoned));
    TemporaryFolder inUse(target);
    ASSERT_TRUE(inUse.open());
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_EQ(hidden(), QStringList{QFileInfo(inUse.path()).fileName()});
    {
        TemporaryFolder next(target);
        ASSERT_TRUE(next.open());
        EXPECT_NE(next.path(), inUse.path());
        EXPECT_TRUE(QFileInfo(inUse.path()).isDir());
    }
    EXPECT_EQ(hidden(), QStringList{QFileInfo(inUse.path()).fileName()});
    EXPECT_EQ(readFile(target), kEarlier);

    TemporaryFolder nowhere(folder + "/NoSuch/F22.pdf");
    EXPECT_FALSE(nowhere.open());
    EXPECT_EQ(nowhere.errorString(), "La carpeta no existe: " + folder + "/NoSuch");
    EXPECT_TRUE(nowhere.path().isEmpty());
}

// A symbolic link by the name of an abandoned parts' folder is none of ours: the next folder removes
// the link alone, and what it points to (a folder with a subfolder, a file, nothing) is neither entered
// nor emptied.
TEST_F(WriterTest, ALinkNamedAsAnAbandonedFolderGoesAsALink) {
    const QString fuera = env.tempPath("fuera");
    ASSERT_TRUE(writeFile(fuera + "/Propio.pdf", "mio"));
    ASSERT_TRUE(writeFile(fuera + "/sub/Otro.pdf", "mio"));
    const QString archivo = env.tempPath("Propio.txt");
    ASSERT_TRUE(writeFile(archivo, "mio"));
    const QString nada = env.tempPath("nada");
    struct Case {
        const char* name;
        QString apunta;
    } cases[] = {
        {"a folder", fuera}, {"a subfolder", fuera + "/sub"}, {"a file", archivo}, {"nothing", nada}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString enlace = folder + "/.Datos.txt.partes.abc";
        ASSERT_TRUE(QFile::link(c.apunta, enlace));
        {
            TemporaryFolder parts(target);
            ASSERT_TRUE(parts.open()) << parts.errorString().toStdString();
            EXPECT_FALSE(QFileInfo(enlace).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(enlace));
        }
        EXPECT_EQ(readFile(fuera + "/Propio.pdf"), "mio");
        EXPECT_EQ(readFile(fuera + "/sub/Otro.pdf"), "mio");
        EXPECT_EQ(readFile(archivo), "mio");
        EXPECT_FALSE(QFileInfo::exists(nada));
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"Datos.txt"});
    }
}

TEST(FailureText, NamesTheCauseAndThePath) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {ENOSPC, "No queda espacio en el disco: /d/f.txt"},
        {EDQUOT, "No queda espacio en el disco: /d/f.txt"},
        {EACCES, "No tiene permiso para escribir: /d/f.txt"},
        {EROFS, "El disco es de solo lectura: /d/f.txt"},
        {EIO, "Error de lectura o escritura en el disco: /d/f.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureText(c.error, "/d/f.txt"), c.text) << c.error;
    // Any other cause: the system's own words.
    EXPECT_TRUE(failureText(ENAMETOOLONG, "/d/f.txt").endsWith(": /d/f.txt"));
    EXPECT_FALSE(failureText(ENAMETOOLONG, "/d/f.txt").startsWith(":"));
}

}  // namespace
