#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/db/Db.h"
#include "support/FailingDisk.h"
#include "support/OtroProceso.h"
#include "support/TestEnv.h"

using namespace platform::files;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

// A root whose folders and files have the spelling of an old installation: Ruts, Form22.DBF.
struct FilesTest : ::testing::Test {
    TestEnv env;
    QString r = env.root();
    void SetUp() override {
        ASSERT_TRUE(writeFile(r + "/Ruts/12345678/Form22.DBF", "dbf"));
        ASSERT_TRUE(writeFile(r + "/Ruts/12345678/exact.txt", "lower"));
        ASSERT_TRUE(writeFile(r + "/Ruts/12345678/EXACT.TXT", "upper"));
        ASSERT_TRUE(QDir().mkpath(r + "/BIN"));
    }
};

TEST_F(FilesTest, NativePathResolvesEachExistingComponentWithoutRegardToCase) {
    const QString dbf = r + "/Ruts/12345678/Form22.DBF";
    struct Case {
        QString in, out;
    } cases[] = {
        {r + "\\RUTS\\12345678\\FORM22.dbf", dbf},
        {r + "\\BIN\\..\\ruts\\.\\12345678\\form22.DBF", dbf},
        {r + "\\\\Ruts\\\\12345678\\Form22.dbf", dbf},
        {r + "\\RUTS\\", r + "/Ruts"},
        // Missing parts keep the spelling given; the existing ones before them are still resolved.
        {r + "\\RUTS\\12345678\\Nuevo.dbf", r + "/Ruts/12345678/Nuevo.dbf"},
        {r + "\\ruts\\NoSuch\\X.Txt", r + "/Ruts/NoSuch/X.Txt"},
        // Of two names that differ only in case, the exact one wins.
        {r + "/ruts/12345678/exact.txt", r + "/Ruts/12345678/exact.txt"},
        {r + "/ruts/12345678/EXACT.TXT", r + "/Ruts/12345678/EXACT.TXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(nativePath(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(readFile(nativePath(r + "\\RUTS\\12345678\\FORM22.dbf")), QByteArray("dbf"));
}

TEST_F(FilesTest, ExistenceTellsFilesFromFolders) {
    EXPECT_TRUE(fileExists(r + "\\RUTS\\12345678\\form22.dbf"));
    EXPECT_FALSE(fileExists(r + "\\RUTS\\12345678"));
    EXPECT_TRUE(folderExists(r + "\\RUTS\\12345678\\"));
    EXPECT_FALSE(folderExists(r + "\\RUTS\\12345678\\form22.dbf"));
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(folderExists(r + "\\NOSUCH"));
}

TEST_F(FilesTest, MakeFolderNeedsItsParentAndUsesTheExistingSpelling) {
    EXPECT_FALSE(makeFolder(r + "\\A\\B"));  // parent A missing
    EXPECT_TRUE(makeFolder(r + "\\RUTS\\87654321"));
    EXPECT_TRUE(QFileInfo(r + "/Ruts/87654321").isDir());
    EXPECT_FALSE(QFileInfo::exists(r + "/RUTS"));
    EXPECT_FALSE(makeFolder(r + "\\RUTS\\87654321"));  // exists already
    EXPECT_TRUE(makeFolders(r + "\\A\\B\\C"));
    EXPECT_TRUE(QFileInfo(r + "/A/B/C").isDir());
}

TEST_F(FilesTest, ListFilesGivesOrdinaryFilesSortedWithoutRegardToCase) {
    const QString d = env.tempPath("list");
    for (const char* n : {"b.dbf", "A.DBF", "c.idx", ".hidden"}) ASSERT_TRUE(writeFile(d + "/" + n, "x"));
    ASSERT_TRUE(QDir().mkpath(d + "/Sub"));
    EXPECT_EQ(listFiles(d), (QStringList{"A.DBF", "b.dbf", "c.idx"}));
    EXPECT_TRUE(listFiles(d + "/missing").isEmpty());
}

TEST_F(FilesTest, CopyFileKeepsOrReplacesTheTarget) {
    const QString a = env.tempPath("a.txt"), b = env.tempPath("b.txt");
    ASSERT_TRUE(writeFile(a, "new"));
    ASSERT_TRUE(writeFile(b, "old"));
    EXPECT_TRUE(copyFile(a, b, false));
    EXPECT_EQ(readFile(b), QByteArray("old"));
    EXPECT_TRUE(copyFile(a, b, true));
    EXPECT_EQ(readFile(b), QByteArray("new"));
    EXPECT_FALSE(copyFile(env.tempPath("missing.txt"), b, true));
    EXPECT_EQ(readFile(b), QByteArray("new"));
    EXPECT_FALSE(copyFile(a, env.tempPath("nofolder/x.txt"), false));
    EXPECT_FALSE(QFileInfo::exists(env.tempPath("nofolder")));
}

TEST_F(FilesTest, CopyFolderFilesSkipsSqliteSideFilesAndExistingTargets) {
    const QString from = env.tempPath("NEW/FORM2222"), to = env.tempPath("Ruts/12345678/FORM2222");
    for (const char* n :
         {"FORM2222.mdb", "FORM2222.mdb-wal", "FORM2222.mdb-shm", "x.mdb-journal", "eda01.dbf"})
        ASSERT_TRUE(writeFile(from + "/" + n, "blank"));
    ASSERT_TRUE(writeFile(to + "/form2222.MDB", "data"));
    EXPECT_EQ(copyFolderFiles(env.tempPath("NEW\\form2222"), env.tempPath("RUTS\\12345678\\FORM2222"), false),
              1);
    EXPECT_EQ(QDir(to).entryList(QDir::Files), (QStringList{"eda01.dbf", "form2222.MDB"}));
    EXPECT_EQ(readFile(to + "/form2222.MDB"), QByteArray("data"));
    EXPECT_EQ(copyFolderFiles(env.tempPath("missing"), to, false), -1);
    EXPECT_EQ(copyFolderFiles(from, env.tempPath("missing"), false), -1);
}

TEST_F(FilesTest, ReplaceFolderFilesIsAllOrNothing) {
    const QString a = env.tempPath("VRDN2222"), b = env.tempPath("NEW/FORM2222"),
                  to = env.tempPath("FORM2222");
    ASSERT_TRUE(writeFile(a + "/Form22.dbf", "planning"));
    ASSERT_TRUE(writeFile(a + "/Form22.dbf-wal", "log"));
    ASSERT_TRUE(writeFile(b + "/form22.DBF", "blank"));
    ASSERT_TRUE(writeFile(b + "/FORM2222.mdb", "blank db"));
    ASSERT_TRUE(writeFile(to + "/old.dbf", "old"));
    ASSERT_TRUE(writeFile(to + "/.hidden", "kept"));
    ASSERT_TRUE(writeFile(to + "/sub/inner", "kept"));
    // A missing source: the folder as it was, nothing left beside it.
    QString error;
    EXPECT_FALSE(replaceFolderFiles({env.tempPath("missing")}, to, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), (QStringList{".hidden", "old.dbf"}));
    EXPECT_FALSE(QFileInfo::exists(to + ".nuevo"));
    // The first folder wins a name (whatever its case); the later one fills what it lacks.
    ASSERT_TRUE(replaceFolderFiles({a, b}, to, &error)) << error.toStdString();
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
              (QStringList{".hidden", "Form22.dbf", "FORM2222.mdb"}));
    EXPECT_EQ(readFile(to + "/Form22.dbf"), "planning");
    EXPECT_EQ(readFile(to + "/sub/inner"), "kept");
    EXPECT_FALSE(QFileInfo::exists(to + ".anterior"));
    // A folder that does not exist yet is made.
    ASSERT_TRUE(replaceFolderFiles({a}, env.tempPath("nuevo"), &error));
    EXPECT_EQ(QDir(env.tempPath("nuevo")).entryList(QDir::Files), QStringList{"Form22.dbf"});
}

// Every file under a folder, hidden ones and those of subfolders too, as "path=content" in name order;
// "<none>" for a missing folder.
QStringList contenido(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return {QStringLiteral("<none>")};
    QStringList out;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out << QDir(carpeta).relativeFilePath(f) + u'=' + QString::fromUtf8(readFile(f));
    }
    out.sort();
    return out;
}

// A replace killed at any step loses nothing of the user's folder: each step's leftover folders are
// laid out as the kill leaves them; an opening (the recovery alone) shows the folder the user had or
// the new one complete, and the next replace ends with the new set and the old hidden files and
// subfolders, nothing left beside it.
TEST_F(FilesTest, AReplaceCutShortIsRecovered) {
    using Files = std::vector<std::pair<const char*, const char*>>;
    const Files viejo = {{"old.dbf", "old"}, {".hidden", "kept"}, {"sub/inner", "kept"}};
    const QStringList comoEra{".hidden=kept", "old.dbf=old", "sub/inner=kept"};
    const QStringList nuevo{".hidden=kept", "Form22.dbf=planning", "sub/inner=kept"};
    struct Case {
        const char* name;
        bool destino;  // <to> exists
        Files enDestino, enAnterior, enNuevo;
        QStringList trasAbrir;  // <to> after the recovery alone
    };
    const Case cases[] = {
        {"the copies being made", true, viejo, {}, {{"Form22.dbf", "plan"}}, comoEra},
        {"<to> renamed away", false, {}, viejo, {{"Form22.dbf", "planning"}}, comoEra},
        {"the new set in place", true, {{"Form22.dbf", "planning"}}, viejo, {}, nuevo},
        {"the hidden file moved, not the subfolder",
         true,
         {{"Form22.dbf", "planning"}, {".hidden", "kept"}},
         {{"old.dbf", "old"}, {"sub/inner", "kept"}},
         {},
         nuevo},
        // Something made an empty <to> after a cut between the two renames: no replace leaves its new
        // folder empty, so the old one comes back whole rather than lose its files to the empty one.
        {"an empty <to> beside the old one", true, {}, viejo, {}, comoEra},
        {"the old set partly removed",
         true,
         {{"Form22.dbf", "planning"}, {".hidden", "kept"}, {"sub/inner", "kept"}},
         {{"otro.dbf", "old"}},
         {},
         nuevo},
    };
    const QString a = env.tempPath("VRDN2222");
    ASSERT_TRUE(writeFile(a + "/Form22.dbf", "planning"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool abrir : {true, false}) {
            SCOPED_TRACE(abrir ? "opened, then replaced" : "replaced again at once");
            const QString to = env.tempPath(QStringLiteral("caso%1/FORM2222").arg(++n));
            const auto poner = [](const QString& carpeta, const Files& files) {
                ASSERT_TRUE(QDir().mkpath(carpeta));
                for (const auto& [nombre, texto] : files)
                    ASSERT_TRUE(writeFile(carpeta + u'/' + QString::fromUtf8(nombre), texto));
            };
            if (c.destino) poner(to, c.enDestino);
            if (!c.enAnterior.empty()) poner(to + ".anterior", c.enAnterior);
            if (!c.enNuevo.empty()) poner(to + ".nuevo", c.enNuevo);
            QString error;
            if (abrir) {
                ASSERT_TRUE(recoverReplacedFolder(to, &error)) << error.toStdString();
                EXPECT_EQ(contenido(to), c.trasAbrir);
                EXPECT_FALSE(QFileInfo::exists(to + ".anterior"));
            }
            ASSERT_TRUE(replaceFolderFiles({a}, to, &error)) << error.toStdString();
            EXPECT_EQ(contenido(to), nuevo);
            EXPECT_FALSE(QFileInfo::exists(to + ".anterior"));
            EXPECT_FALSE(QFileInfo::exists(to + ".nuevo"));
        }
    }
    // A leftover whose hidden file the folder also holds cannot be folded in: it stays, and the
    // replace refuses rather than discard it.
    const QString to = env.tempPath("choque/FORM2222");
    ASSERT_TRUE(writeFile(to + "/Form22.dbf", "planning"));
    ASSERT_TRUE(writeFile(to + "/.hidden", "new"));
    ASSERT_TRUE(writeFile(to + ".anterior/.hidden", "old"));
    QString error;
    EXPECT_FALSE(recoverReplacedFolder(to, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(replaceFolderFiles({a}, to, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contenido(to), (QStringList{".hidden=new", "Form22.dbf=planning"}));
    EXPECT_EQ(contenido(to + ".anterior"), QStringList{".hidden=old"});
}

// A symbolic link by the name of a leftover folder of a replace or a copy (".nuevo", ".anterior") is
// none of ours: it goes as a link, and nothing it points to (a folder or a file outside, or nothing) is
// read, moved, changed or removed; the operation ends as it would without it.
TEST_F(FilesTest, ALinkByTheNameOfALeftoverLeadsNoOperationOutside) {
    const QString fuera = env.tempPath("fuera");
    const QStringList ajeno{".oculto=ajeno", "dato.dbf=ajeno", "sub/x=ajeno"};
    ASSERT_TRUE(writeFile(fuera + "/dato.dbf", "ajeno"));
    ASSERT_TRUE(writeFile(fuera + "/.oculto", "ajeno"));
    ASSERT_TRUE(writeFile(fuera + "/sub/x", "ajeno"));
    const QString archivoAjeno = env.tempPath("ajeno.dbf");
    ASSERT_TRUE(writeFile(archivoAjeno, "ajeno"));
    const QString nada = env.tempPath("nada");  // what a dangling link points to
    const QString a = env.tempPath("VRDN2222");
    ASSERT_TRUE(writeFile(a + "/Form22.dbf", "planning"));
    using Operacion = std::function<bool(const QString& to, QString* error)>;
    const Operacion reemplazar = [&](const QString& to, QString* e) {
        return replaceFolderFiles({a}, to, e);
    };
    const Operacion recuperar = [](const QString& to, QString* e) { return recoverReplacedFolder(to, e); };
    const Operacion completar = [&](const QString& to, QString* e) {
        return copyMissingFiles(a, to, 0600, e) >= 0;
    };
    const QStringList comoEra{"old.dbf=old"}, nuevo{"Form22.dbf=planning"};
    struct Case {
        const char* name;
        const char* sufijo;  // the leftover's name after <to>
        QString apunta;      // what the link points to
        bool destino;        // <to> holds the user's set
        Operacion operacion;
        QStringList despues;  // <to> afterwards
    };
    const Case cases[] = {
        {"replace, staging linked to a folder", ".nuevo", fuera, true, reemplazar, nuevo},
        {"replace, staging linked to nothing", ".nuevo", nada, true, reemplazar, nuevo},
        {"copy of what is missing, staging linked to a folder",
         ".nuevo",
         fuera,
         true,
         completar,
         {"Form22.dbf=planning", "old.dbf=old"}},
        {"recovery, old folder linked to a folder, beside <to>", ".anterior", fuera, true, recuperar,
         comoEra},
        {"recovery, old folder linked to a folder, alone", ".anterior", fuera, false, recuperar, {"<none>"}},
        {"replace, old folder linked to a folder", ".anterior", fuera, true, reemplazar, nuevo},
        {"replace, old folder linked to a file", ".anterior", archivoAjeno, true, reemplazar, nuevo},
        {"replace, old folder linked to nothing, alone", ".anterior", nada, false, reemplazar, nuevo},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString to = env.tempPath(QStringLiteral("enlace%1/FORM2222").arg(++n));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
        if (c.destino) {
            ASSERT_TRUE(writeFile(to + "/old.dbf", "old"));
        }
        const QString enlace = to + QLatin1String(c.sufijo);
        ASSERT_TRUE(QFile::link(c.apunta, enlace));
        QString error;
        EXPECT_TRUE(c.operacion(to, &error)) << error.toStdString();
        EXPECT_EQ(contenido(to), c.despues);
        EXPECT_FALSE(QFileInfo(to).isSymLink());
        EXPECT_FALSE(QFileInfo(enlace).isSymLink());
        EXPECT_EQ(contenido(fuera), ajeno);
        EXPECT_EQ(readFile(archivoAjeno), "ajeno");
        EXPECT_FALSE(QFileInfo::exists(nada));
    }
}

// The way from a folder down to a path leaves it only through a link to a place outside it (or to
// nothing outside it); a link that stays inside, and folders not made yet, do not.
TEST_F(FilesTest, FolderLeadingOutsideNamesTheFirstLinkThatLeavesTheBase) {
    const QString base = r + "/Ruts/12345678";
    const QString fuera = env.tempPath("fuera");
    ASSERT_TRUE(QDir().mkpath(fuera + "/2022/F22"));
    ASSERT_TRUE(QDir().mkpath(base + "/Otra/2022"));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QString>> enlaces;  // below base -> what it points to
        const char* sale;                                      // below base; "" for none
    };
    const Case cases[] = {
        {"plain folders", {}, ""},
        {"the first folder outside", {{"EXPORT", fuera}}, "EXPORT"},
        {"a folder further down outside",
         {{"EXPORT", base + "/Otra"}, {"Otra/2022/F22", fuera}},
         "EXPORT/2022/F22"},
        {"a link to nothing outside", {{"EXPORT", env.tempPath("nada")}}, "EXPORT"},
        {"a link inside, by a relative path", {{"EXPORT", "Otra"}}, ""},
        {"a link to the base's parent", {{"EXPORT", ".."}}, "EXPORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(base + "/EXPORT");
        QFile::remove(base + "/Otra/2022/F22");
        QDir(base + "/EXPORT").removeRecursively();
        if (c.enlaces.empty()) {
            ASSERT_TRUE(QDir().mkpath(base + "/EXPORT/2022"));
        }
        for (const auto& [donde, apunta] : c.enlaces) ASSERT_TRUE(QFile::link(apunta, base + "/" + donde));
        const QString sale = *c.sale ? base + "/" + c.sale : QString();
        EXPECT_EQ(folderLeadingOutside(base, base + "/EXPORT/2022/F22"), sale);
        // The program's own spelling of the same way.
        QString windows = base + "\\export\\2022\\F22\\";
        windows.replace("/Ruts/", "/RUTS/");
        EXPECT_EQ(folderLeadingOutside(r + "\\RUTS\\12345678", windows), sale);
    }
    EXPECT_EQ(folderLeadingOutside(base, fuera + "/2022"), "");  // not below the base
    QFile::remove(base + "/EXPORT");
}

// The blank set of a new taxpayer: whatever the target lacks, nothing it holds replaced, the whole
// set there or none of it.
TEST_F(FilesTest, CopyMissingFilesAddsWhatTheFolderLacksAllTogether) {
    const QString from = env.tempPath("NEW/FORM2222");
    for (const char* n : {"FORM2222.mdb", "eda01.dbf", "form22.dbf"})
        ASSERT_TRUE(writeFile(from + "/" + n, n));
    QFile::setPermissions(from + "/eda01.dbf", QFile::ReadOwner);
    struct Case {
        const char* name;
        QStringList before;  // files in the target before; "" for a missing target, "-" for an empty one
        int copied;
        QStringList after;
    } cases[] = {
        {"missing target", {""}, 3, {"eda01.dbf", "form22.dbf", "FORM2222.mdb"}},
        {"empty target", {"-"}, 3, {"eda01.dbf", "form22.dbf", "FORM2222.mdb"}},
        {"target with the database", {"form2222.MDB"}, 2, {"eda01.dbf", "form22.dbf", "form2222.MDB"}},
        {"complete target",
         {"EDA01.DBF", "Form22.dbf", "FORM2222.mdb"},
         0,
         {"EDA01.DBF", "Form22.dbf", "FORM2222.mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString to = env.tempPath(QStringLiteral("Ruts/%1/FORM2222").arg(c.name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
        if (c.before != QStringList{""}) {
            ASSERT_TRUE(QDir().mkpath(to));
        }
        for (const QString& f : c.before)
            if (f != "" && f != "-") {
                ASSERT_TRUE(writeFile(to + "/" + f, "taxpayer"));
            }
        // A folder of copies left by a run killed before it ended is not taken for this one, and goes
        // even when nothing is missing; the second links it may hold to the taxpayer's files go with
        // it, the files stay.
        ASSERT_TRUE(writeFile(to + ".nuevo/stale.dbf", "stale"));
        for (const QString& f : c.before)
            if (f != "" && f != "-") {
                ASSERT_EQ(::link(QFile::encodeName(to + "/" + f).constData(),
                                 QFile::encodeName(to + ".nuevo/" + f).constData()),
                          0);
            }
        QString error;
        EXPECT_EQ(copyMissingFiles(env.tempPath("new\\form2222"), to, 0600, &error), c.copied)
            << error.toStdString();
        EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase), c.after);
        for (const QString& f : c.before)
            if (f != "" && f != "-") {
                EXPECT_EQ(readFile(to + "/" + f), "taxpayer") << f.toStdString();
            }
        if (c.copied > 0) {
            EXPECT_EQ(readFile(to + "/form22.dbf"), "form22.dbf");
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(to + "/eda01.dbf").constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << "the mode asked for, not the template's";
        }
        EXPECT_FALSE(QFileInfo::exists(to + ".nuevo"));
    }
    QString error;
    EXPECT_EQ(copyMissingFiles(env.tempPath("missing"), env.tempPath("x"), 0600, &error), -1);
    EXPECT_TRUE(error.startsWith("La carpeta no existe")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(env.tempPath("x")));
}

// A disk that is full half way, or that cannot be written: the target as it was, no folder of copies
// left, and the reason.
TEST_F(FilesTest, CopyMissingFilesOnAFailingDiskLeavesTheTargetAsItWas) {
    const QString from = env.tempPath("NEW/FORM2222");
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(writeFile(from + QStringLiteral("/eda%1.dbf").arg(i, 2, 10, QLatin1Char('0')),
                              QByteArray(16 * 1024, 'b')));
    struct Case {
        const char* name;
        bool existing;  // the target holds a file before
        bool readOnly;
        const char* reason;
    } cases[] = {
        {"full half way, new target", false, false, "No queda espacio en el disco: "},
        {"full half way, target with a file", true, false, "No queda espacio en el disco: "},
        {"read-only disk", true, true, "El disco es de solo lectura: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SmallDisk disk(env.tempPath(QStringLiteral("disco/%1").arg(c.name)), 96);
        if (!disk.available()) GTEST_SKIP() << disk.why().toStdString();
        const QString to = disk.path() + "/FORM2222";
        if (c.existing) {
            ASSERT_TRUE(writeFile(to + "/FORM2222.mdb", "taxpayer"));
        }
        if (c.readOnly) {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        QString error;
        EXPECT_EQ(copyMissingFiles(from, to, 0600, &error), -1);
        EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.existing ? QStringList{"FORM2222"} : QStringList{});
        if (c.existing) {
            EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{"FORM2222.mdb"});
            EXPECT_EQ(readFile(to + "/FORM2222.mdb"), "taxpayer");
        }
    }
}

// A database this process holds open (as its own file or attached to another) is copied through
// SQLite by every call that copies files: the copy holds every committed row, the log among them, and
// no lock of the process on the file is dropped. Were one dropped, another program opening and closing
// the file would take it for unused and remove its log, and what the process writes after would never
// reach the file.
TEST_F(FilesTest, AnOpenDatabaseIsCopiedWithoutDroppingTheProcesssLocks) {
    struct Case {
        const char* nombre;
        bool adjunta;  // held only through an attach to another database
        bool carpeta;  // the folder's other file is copied too
        std::function<bool(const QString& carpeta, const QString& destino, QString* error)> copiar;
    };
    const Case cases[] = {
        {"one file", false, false,
         [](const QString& carpeta, const QString& destino, QString* error) {
             return QDir().mkpath(destino) &&
                    copyFile(carpeta + "\\form2222.MDB", destino + "/FORM2222.mdb", true, error);
         }},
        {"one file held through an attach", true, false,
         [](const QString& carpeta, const QString& destino, QString* error) {
             return QDir().mkpath(destino) &&
                    copyFile(carpeta + "/FORM2222.mdb", destino + "/FORM2222.mdb", false, error);
         }},
        {"a folder", false, true,
         [](const QString& carpeta, const QString& destino, QString*) {
             return QDir().mkpath(destino) && copyFolderFiles(carpeta, destino, false) == 2;
         }},
        {"the files a folder lacks", false, true,
         [](const QString& carpeta, const QString& destino, QString* error) {
             return copyMissingFiles(carpeta, destino, 0600, error) > 0;
         }},
        {"a folder replaced", false, true,
         [](const QString& carpeta, const QString& destino, QString* error) {
             return replaceFolderFiles({carpeta}, destino, error);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = env.tempPath(QStringLiteral("%1/FORM2222").arg(c.nombre));
        const QString destino = env.tempPath(QStringLiteral("%1/copia").arg(c.nombre));
        const QString base = carpeta + "/FORM2222.mdb";
        ASSERT_TRUE(writeFile(carpeta + "/eda01.dbf", "dbf"));
        ASSERT_TRUE(platform::db::createDatabase(base, {QStringLiteral("create table t (v integer)")}));
        QString otra = base;
        if (c.adjunta) {
            otra = env.tempPath(QStringLiteral("%1/otra.mdb").arg(c.nombre));
            ASSERT_TRUE(platform::db::createDatabase(otra, {QStringLiteral("create table u (v integer)")}));
        }
        platform::db::Connection con;
        ASSERT_TRUE(con.open(otra));
        QString tabla = QStringLiteral("t");
        if (c.adjunta) {
            ASSERT_TRUE(con.attach(base, QStringLiteral("f22")));
            ASSERT_EQ(con.execute(QStringLiteral("PRAGMA f22.journal_mode=WAL")), 0);
            tabla = QStringLiteral("f22.t");
        }
        // Committed, and still in the log only.
        ASSERT_EQ(con.execute(QStringLiteral("insert into %1 values (1)").arg(tabla)), 1);
        ASSERT_TRUE(QFileInfo(base + "-wal").size() > 0);

        QString error;
        ASSERT_TRUE(c.copiar(carpeta, destino, &error)) << error.toStdString();
        EXPECT_EQ(testsupport::leerDesdeOtroPrograma(destino + "/FORM2222.mdb", "select count(*) from t"),
                  "1");
        EXPECT_EQ(QFileInfo::exists(destino + "/eda01.dbf"), c.carpeta);
        EXPECT_FALSE(QFileInfo::exists(destino + "/FORM2222.mdb-wal"));
        EXPECT_FALSE(QFileInfo::exists(destino + "/FORM2222.mdb-shm"));

        // Another program reads the file and closes it; the process is still there: the log stays.
        EXPECT_EQ(testsupport::leerDesdeOtroPrograma(base, "select count(*) from t"), "1");
        EXPECT_TRUE(QFileInfo::exists(base + "-wal"));
        EXPECT_TRUE(QFileInfo::exists(base + "-shm"));
        // What the process writes next is seen by another program, and is in the file once it closes.
        ASSERT_EQ(con.execute(QStringLiteral("insert into %1 values (2)").arg(tabla)), 1);
        EXPECT_EQ(testsupport::leerDesdeOtroPrograma(base, "select count(*) from t"), "2");
        con.close();
        EXPECT_EQ(testsupport::leerDesdeOtroPrograma(base, "select count(*) from t"), "2");
    }
}

TEST_F(FilesTest, RemoveFileRemovesOnlyFiles) {
    EXPECT_TRUE(removeFile(r + "\\RUTS\\12345678\\FORM22.DBF"));
    EXPECT_FALSE(QFileInfo::exists(r + "/Ruts/12345678/Form22.DBF"));
    EXPECT_FALSE(removeFile(r + "\\RUTS\\12345678\\FORM22.DBF"));
    EXPECT_FALSE(removeFile(r + "\\RUTS"));
}

TEST(RootFolderTest, ComesFromTheEnvironmentThenKestrimThenTheDefault) {
    TestEnv env;
    const QString home = env.tempPath("home");
    env.setEnv("HOME", home.toLocal8Bit());
    EXPECT_EQ(installRoot(), env.root());
    EXPECT_EQ(programFolder(), env.root() + "/BIN");
    EXPECT_EQ(windowsFolder(), env.windir());
    EXPECT_EQ(systemFolder(), env.windir());

    env.setEnv("QNF22_ROOT", "");
    EXPECT_EQ(installRoot(), home + "/.local/share/qnf22");  // no Kestrim.ini
    const QString other = env.tempPath("Otra Raiz");
    ASSERT_TRUE(QDir().mkpath(other + "/Bin"));
    ASSERT_TRUE(writeFile(env.windir() + "/Kestrim.ini", "[Key]\r\nKey1=" + other.toLocal8Bit() + "\\\r\n"));
    EXPECT_EQ(installRoot(), other);
    EXPECT_EQ(programFolder(), other + "/BIN");
    EXPECT_TRUE(folderExists(programFolder()));

    env.setEnv("QNF22_WINDIR", "");
    EXPECT_EQ(windowsFolder(), home + "/.config/qnf22");
}

}  // namespace
