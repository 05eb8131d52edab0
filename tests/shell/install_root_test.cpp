#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Dbf.h"
#include "platform/xbase/Writer.h"
#include "shell/InstallRoot.h"
#include "support/TestEnv.h"

using namespace shell::install;
using platform::ini::GetPrivateProfileString;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

// The field names of a DBF table.
QStringList fieldNames(const QString& path) {
    platform::xbase::DbfLayout layout;
    QStringList names;
    if (platform::xbase::parseDbf(readFile(platform::files::nativePath(path)), &layout, nullptr))
        for (const auto& f : layout.fields) names << f.name;
    return names;
}

QString ini(const QString& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "<missing>", 4096, file);
}

// A small SQLite database with one table of the given name.
bool makeDb(const QString& path, const QString& table) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    return platform::db::createDatabase(path, {QStringLiteral("CREATE TABLE %1 (A INTEGER)").arg(table)});
}

// A small installation folder: the shipped Config.ini plus one more key, a table, a database with a
// left-over WAL file and a blank F22 set.
struct InstallRootTest : ::testing::Test {
    TestEnv env;
    QString install = env.tempPath("install");
    QString r = env.root();
    QList<QStringList> created;  // the creator's calls
    void SetUp() override {
        ASSERT_TRUE(writeFile(install + "/CONFIG/Config.ini",
                              readFile(QStringLiteral(QNF22_SOURCE_DIR "/install/CONFIG/Config.ini")) +
                                  "\r\n[EXTRA]\r\nClave=\"uno\"\r\n"));
        ASSERT_TRUE(writeFile(install + "/PAR/PROTF22.DBF", "blank table"));
        ASSERT_TRUE(writeFile(install + "/PAR/Help.mdb", "blank db"));
        ASSERT_TRUE(writeFile(install + "/PAR/Help.mdb-wal", "wal"));
        ASSERT_TRUE(makeDb(install + "/NEW/FORM2222/FORM2222.mdb", "BLANKF22"));
        setAdminDbCreator(
            [this](const QString& path, const QString& login, const QString& password, QString*) {
                created << QStringList{path, login, password};
                return makeDb(path, "ADMIN");
            });
    }
    void TearDown() override { setAdminDbCreator(nullptr); }
    QString config() const { return r + "/CONFIG/Config.ini"; }
};

TEST_F(InstallRootTest, MakesAFreshRoot) {
    QString error;
    ASSERT_TRUE(setupRoot(install, "", SetupOptions{}, &error)) << error.toStdString();
    for (const QString& f : rootFolders()) EXPECT_TRUE(QFileInfo(r + "/" + f).isDir()) << f.toStdString();
    EXPECT_EQ(ini(env.windir() + "/Kestrim.ini", "Key", "Key1"), r);
    struct Case {
        const char* section;
        const char* key;
        QString value;
    } cases[] = {{"QNACT", "QN22R001", "SI"}, {"CFGREG", "CFG", ""}, {"EXTRA", "Clave", "uno"}};
    for (const Case& c : cases) EXPECT_EQ(ini(config(), c.section, c.key), c.value) << c.key;
    for (const char* k : {"URL", "ASP", "URLSP", "ASPSPack"})
        EXPECT_FALSE(ini(config(), "INTERNET_VERSION", k).trimmed().isEmpty()) << k;
    EXPECT_EQ(readFile(r + "/PAR/PROTF22.DBF"), QByteArray("blank table"));
    EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"), readFile(install + "/NEW/FORM2222/FORM2222.mdb"));
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR/Help.mdb-wal"));
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0], (QStringList{r + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin"}));
}

TEST_F(InstallRootTest, ASecondRunCompletesWithoutOverwriting) {
    QString error;
    ASSERT_TRUE(setupRoot(install, "", SetupOptions{"contador", "clave"}, &error)) << error.toStdString();
    ASSERT_TRUE(writeFile(r + "/PAR/PROTF22.DBF", "taxpayer data"));
    ASSERT_TRUE(makeDb(r + "/PAR/BD_QN_ADMIN.mdb", "USERS"));
    const QByteArray users = readFile(r + "/PAR/BD_QN_ADMIN.mdb");
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("CFGREG", "CFG", "ENG", config()));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("EXTRA", "Clave", "propia", config()));
    ASSERT_TRUE(QFile::remove(r + "/NEW/FORM2222/FORM2222.mdb"));
    ASSERT_TRUE(QDir(r + "/LOG").removeRecursively());

    ASSERT_TRUE(setupRoot(install, "", SetupOptions{}, &error)) << error.toStdString();
    EXPECT_EQ(readFile(r + "/PAR/PROTF22.DBF"), QByteArray("taxpayer data"));
    EXPECT_EQ(readFile(r + "/PAR/BD_QN_ADMIN.mdb"), users);
    EXPECT_EQ(ini(config(), "CFGREG", "CFG"), "ENG");
    EXPECT_EQ(ini(config(), "EXTRA", "Clave"), "propia");
    EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"), readFile(install + "/NEW/FORM2222/FORM2222.mdb"));
    EXPECT_TRUE(QFileInfo(r + "/LOG").isDir());
    ASSERT_EQ(created.size(), 1);  // the database existed the second time
    EXPECT_EQ(created[0].mid(1), (QStringList{"contador", "clave"}));
}

TEST_F(InstallRootTest, CompletesAnOldRootWithItsOwnSpelling) {
    ASSERT_TRUE(QDir().mkpath(r + "/Ruts/12345678"));
    ASSERT_TRUE(
        writeFile(r + "/config/CONFIG.INI", "[QNACT]\r\nQN22R001=NO\r\n[INTERNET_VERSION]\r\nURL=  \r\n"));
    ASSERT_TRUE(writeFile(r + "/par/protf22.dbf", "old table"));
    QString error;
    ASSERT_TRUE(setupRoot(install, "", SetupOptions{}, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r + "/RUTS"));
    EXPECT_FALSE(QFileInfo::exists(r + "/CONFIG"));
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR"));
    EXPECT_EQ(readFile(r + "/par/protf22.dbf"), QByteArray("old table"));
    const QString cfg = r + "/config/CONFIG.INI";
    EXPECT_EQ(ini(cfg, "QNACT", "QN22R001"), "NO");                         // a value that exists stays
    EXPECT_FALSE(ini(cfg, "INTERNET_VERSION", "URL").trimmed().isEmpty());  // a blank address does not
    EXPECT_EQ(ini(cfg, "CFGREG", "CFG"), "");
    EXPECT_EQ(created[0][0], r + "/par/BD_QN_ADMIN.mdb");
}

TEST_F(InstallRootTest, AnExplicitRootIsWhatKestrimNames) {
    const QString other = env.tempPath("otra");
    QString error;
    ASSERT_TRUE(setupRoot(install, other, SetupOptions{}, &error)) << error.toStdString();
    EXPECT_EQ(ini(env.windir() + "/Kestrim.ini", "Key", "Key1"), other);
    EXPECT_TRUE(QFileInfo(other + "/ENVIOSII").isDir());
}

TEST_F(InstallRootTest, FailuresAreReported) {
    QString error;
    EXPECT_FALSE(setupRoot(env.tempPath("missing"), "", SetupOptions{}, &error));
    EXPECT_FALSE(error.isEmpty());

    setAdminDbCreator([](const QString&, const QString&, const QString&, QString* why) {
        *why = "disk full";
        return false;
    });
    error.clear();
    EXPECT_FALSE(setupRoot(install, "", SetupOptions{}, &error));
    EXPECT_TRUE(error.contains("disk full")) << error.toStdString();

    setAdminDbCreator(
        [](const QString& path, const QString&, const QString&, QString*) { return makeDb(path, "ADMIN"); });
    ASSERT_TRUE(writeFile(install + "/CONFIG/Config.ini", "[QNACT]\r\nQN22R001=SI\r\n"));
    error.clear();
    EXPECT_FALSE(setupRoot(install, "", SetupOptions{}, &error));
    EXPECT_TRUE(error.contains("URL")) << error.toStdString();
}

// The setup refuses what it cannot do soundly and repairs only what holds no user data.
TEST_F(InstallRootTest, SetupCases) {
    const QString home = env.tempPath("home");
    const QString byDefault = home + "/.local/share/qnf22";
    const QString unrelated = env.tempPath("sistema");
    struct Case {
        const char* name;
        std::function<void()> prepare;  // after a first complete setup of r
        SetupOptions options;
        bool ok;
        const char* error;  // what the error names
        std::function<void()> check;
    };
    QByteArray before;
    const Case cases[] = {
        {"damaged administration database",
         [&] {
             ASSERT_TRUE(writeFile(r + "/PAR/BD_QN_ADMIN.mdb", QByteArray(8192, 'z')));
             before = readFile(r + "/PAR/BD_QN_ADMIN.mdb");
         },
         {},
         false,
         "BD_QN_ADMIN.mdb",
         [&] { EXPECT_EQ(readFile(r + "/PAR/BD_QN_ADMIN.mdb"), before); }},
        {"empty administration database",
         [&] { ASSERT_TRUE(writeFile(r + "/PAR/BD_QN_ADMIN.mdb", "")); },
         {},
         false,
         "BD_QN_ADMIN.mdb",
         [&] { EXPECT_EQ(QFileInfo(r + "/PAR/BD_QN_ADMIN.mdb").size(), 0); }},
        {"damaged blank template",
         [&] { ASSERT_TRUE(writeFile(r + "/NEW/FORM2222/FORM2222.mdb", QByteArray(8192, 'z'))); },
         {},
         true,
         "",
         [&] {
             EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"),
                       readFile(install + "/NEW/FORM2222/FORM2222.mdb"));
         }},
        {"empty blank template",
         [&] { ASSERT_TRUE(writeFile(r + "/NEW/FORM2222/FORM2222.mdb", "")); },
         {},
         true,
         "",
         [&] {
             EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"),
                       readFile(install + "/NEW/FORM2222/FORM2222.mdb"));
         }},
        {"empty login", [] {}, {"", "clave"}, false, "login", [] {}},
        {"blank password", [] {}, {"contador", "   "}, false, "password", [] {}},
        {"no Kestrim.ini, and a default root holding other things",
         [&] {
             env.setEnv("QNF22_ROOT", "");
             QFile::remove(env.windir() + "/Kestrim.ini");
             ASSERT_TRUE(writeFile(byDefault + "/notas.txt", "mías"));
         },
         {},
         false,
         ".local/share/qnf22",
         [&] { EXPECT_FALSE(QFileInfo::exists(byDefault + "/PAR")); }},
        {"damaged Kestrim.ini pointing at a folder that is no root",
         [&] {
             env.setEnv("QNF22_ROOT", "");
             ASSERT_TRUE(QDir().mkpath(unrelated + "/bin"));
             ASSERT_TRUE(writeFile(unrelated + "/etc/passwd", "x"));
             ASSERT_TRUE(writeFile(env.windir() + "/Kestrim.ini",
                                   "\xFF\xFE[Key\r\nKey1=" + unrelated.toUtf8() + "\r\n\x01\x02"));
         },
         {},
         true,
         "",
         [&] {
             EXPECT_TRUE(QFileInfo(byDefault + "/PAR/BD_QN_ADMIN.mdb").isFile());
             EXPECT_EQ(QDir(unrelated).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                       (QStringList{"bin", "etc"}));
             EXPECT_EQ(ini(env.windir() + "/Kestrim.ini", "Key", "Key1"), byDefault);
         }},
        {"Kestrim.ini naming a root",
         [&] { env.setEnv("QNF22_ROOT", ""); },
         {},
         true,
         "",
         [&] {
             EXPECT_FALSE(QFileInfo::exists(byDefault));
             EXPECT_EQ(ini(env.windir() + "/Kestrim.ini", "Key", "Key1"), r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.setEnv("QNF22_ROOT", r.toLocal8Bit());
        env.setEnv("HOME", home.toLocal8Bit());
        QDir(r).removeRecursively();
        QDir(home).removeRecursively();
        QDir(unrelated).removeRecursively();
        QFile::remove(env.windir() + "/Kestrim.ini");
        QString error;
        ASSERT_TRUE(setupRoot(install, "", SetupOptions{}, &error)) << error.toStdString();
        c.prepare();
        error.clear();
        EXPECT_EQ(setupRoot(install, "", c.options, &error), c.ok) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        c.check();
    }
}

// Whatever the umask, what the setup makes is its owner's only: it holds tax data and passwords.
TEST_F(InstallRootTest, WhatTheSetupMakesIsPrivate) {
    const mode_t previous = umask(022);
    ASSERT_TRUE(writeFile(install + "/PAR/PROTF22.DBF", "blank table"));
    QFile::setPermissions(install + "/PAR/PROTF22.DBF",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    setAdminDbCreator([](const QString& path, const QString&, const QString&, QString*) {
        return makeDb(path, "ADMIN");  // made under the umask of the session
    });
    QString error;
    const bool made = setupRoot(install, "", SetupOptions{}, &error);
    umask(previous);
    ASSERT_TRUE(made) << error.toStdString();
    auto mode = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(r), 0700u);
    for (const QString& f : rootFolders()) EXPECT_EQ(mode(r + "/" + f), 0700u) << f.toStdString();
    for (const char* f : {"/PAR/BD_QN_ADMIN.mdb", "/CONFIG/Config.ini", "/PAR/PROTF22.DBF",
                          "/NEW/FORM2222/FORM2222.mdb", "/PAR/Help.mdb"})
        EXPECT_EQ(mode(r + f), 0600u) << f;
    EXPECT_EQ(mode(env.windir() + "/Kestrim.ini"), 0600u);
}

// The shipped installation folder gives a root the program can start from: the administration
// database with its first user, the blank PAR tables, the blank F22 set and the blank F22 database;
// the build sources themselves stay out of the root.
TEST(InstallRootShipped, MakesEveryDatabaseAndTable) {
    TestEnv env;
    const QString r = env.root();
    QString error;
    ASSERT_TRUE(
        setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), "", SetupOptions{"contador", "clave"}, &error))
        << error.toStdString();
    platform::db::Connection admin;
    ASSERT_TRUE(admin.open("Data Source=" + r + "/PAR/BD_QN_ADMIN.mdb"))
        << admin.errorDescription().toStdString();
    auto users = admin.query("SELECT COUNT(*) FROM ADM_USUARIO WHERE USR_LOGIN = ?", {"contador"});
    ASSERT_FALSE(users.eof());
    EXPECT_EQ(users.field(0).toInt(), 1);
    admin.close();
    for (const char* table : {"/PAR/PROTF22.DBF", "/PAR/PROPUSUA.DBF", "/NEW/FORM2209/Form22.dbf"})
        EXPECT_TRUE(platform::files::fileExists(r + table)) << table;
    platform::db::Connection f22;
    ASSERT_TRUE(f22.open("Data Source=" + r + "/NEW/FORM2222/FORM2222.mdb"));
    EXPECT_TRUE(f22.hasTable("Tablacodigo"));
    f22.close();
    platform::db::Connection help;
    EXPECT_TRUE(help.open("Data Source=" + r + "/PAR/Help.mdb") && help.hasColumn("help", "Key"));
    EXPECT_FALSE(QFileInfo::exists(r + "/dbf"));
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR/BD_QN_ADMIN.sql"));
    EXPECT_FALSE(QFileInfo::exists(r + "/NEW/FORM2222.sql"));

    // The blank F22 set also beside the blank F22 database, with the amounts the planning checks read.
    for (const char* set : {"/NEW/FORM2209", "/NEW/FORM2222"}) {
        SCOPED_TRACE(set);
        EXPECT_TRUE(fieldNames(r + set + "/form22.dbf").contains("SINBRU06"));
        EXPECT_TRUE(fieldNames(r + set + "/eda31.dbf").contains("REB12"));
        EXPECT_TRUE(QFileInfo::exists(r + set + "/eda99_01.idx"));
    }

    // A second run keeps what the first made, and gives a blank of an older version the fields of its
    // definition; a table with records keeps its own.
    const QList<platform::xbase::FieldDef> old{{"TIPOITEM", 'C', 4, 0}, {"NUMITEM", 'C', 3, 0}};
    for (const char* t : {"/NEW/FORM2209/Form22.dbf", "/NEW/FORM2222/eda31.dbf"}) {
        ASSERT_TRUE(QFile::remove(r + t));
        ASSERT_TRUE(platform::xbase::createTable(r + t, old, &error)) << error.toStdString();
    }
    ASSERT_TRUE(platform::xbase::appendRecords(r + "/NEW/FORM2222/eda31.dbf", {{"MES", "001"}}, &error));
    const QByteArray conRegistros = readFile(r + "/NEW/FORM2222/eda31.dbf");
    ASSERT_TRUE(setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), "", SetupOptions{}, &error))
        << error.toStdString();
    EXPECT_TRUE(fieldNames(r + "/NEW/FORM2209/Form22.dbf").contains("FIELD6"));
    EXPECT_EQ(readFile(r + "/NEW/FORM2222/eda31.dbf"), conRegistros);
}

}  // namespace
