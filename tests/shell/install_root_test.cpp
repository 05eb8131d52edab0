#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "shell/InstallRoot.h"
#include "support/TestEnv.h"

using namespace shell::install;
using platform::ini::GetPrivateProfileString;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

QString ini(const QString& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "<missing>", 4096, file);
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
        ASSERT_TRUE(writeFile(install + "/NEW/FORM2222/FORM2222.mdb", "blank f22"));
        setAdminDbCreator(
            [this](const QString& path, const QString& login, const QString& password, QString*) {
                created << QStringList{path, login, password};
                return writeFile(path, "admin db");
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
    EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"), QByteArray("blank f22"));
    EXPECT_FALSE(QFileInfo::exists(r + "/PAR/Help.mdb-wal"));
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0], (QStringList{r + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin"}));
}

TEST_F(InstallRootTest, ASecondRunCompletesWithoutOverwriting) {
    QString error;
    ASSERT_TRUE(setupRoot(install, "", SetupOptions{"contador", "clave"}, &error)) << error.toStdString();
    ASSERT_TRUE(writeFile(r + "/PAR/PROTF22.DBF", "taxpayer data"));
    ASSERT_TRUE(writeFile(r + "/PAR/BD_QN_ADMIN.mdb", "users"));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("CFGREG", "CFG", "ENG", config()));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("EXTRA", "Clave", "propia", config()));
    ASSERT_TRUE(QFile::remove(r + "/NEW/FORM2222/FORM2222.mdb"));
    ASSERT_TRUE(QDir(r + "/LOG").removeRecursively());

    ASSERT_TRUE(setupRoot(install, "", SetupOptions{}, &error)) << error.toStdString();
    EXPECT_EQ(readFile(r + "/PAR/PROTF22.DBF"), QByteArray("taxpayer data"));
    EXPECT_EQ(readFile(r + "/PAR/BD_QN_ADMIN.mdb"), QByteArray("users"));
    EXPECT_EQ(ini(config(), "CFGREG", "CFG"), "ENG");
    EXPECT_EQ(ini(config(), "EXTRA", "Clave"), "propia");
    EXPECT_EQ(readFile(r + "/NEW/FORM2222/FORM2222.mdb"), QByteArray("blank f22"));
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

    setAdminDbCreator([](const QString& path, const QString&, const QString&, QString*) {
        return writeFile(path, "admin db");
    });
    ASSERT_TRUE(writeFile(install + "/CONFIG/Config.ini", "[QNACT]\r\nQN22R001=SI\r\n"));
    error.clear();
    EXPECT_FALSE(setupRoot(install, "", SetupOptions{}, &error));
    EXPECT_TRUE(error.contains("URL")) << error.toStdString();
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

    // A second run keeps what the first made.
    ASSERT_TRUE(setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), "", SetupOptions{}, &error))
        << error.toStdString();
}

}  // namespace
