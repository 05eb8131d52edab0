// Installation root, connection text, the Null rule and the regional setting.
#include "store/ActParam.h"

#include "admin/AdminFixture.h"

namespace admintest {
namespace {

class ActParamTest : public ::testing::Test {
protected:
    // QNF22_ROOT takes precedence over Kestrim.ini, so it is emptied first; otherwise the key
    // written here would have no effect.
    void setKey1(const QString& value) {
        env.setEnv("QNF22_ROOT", "");
        ASSERT_TRUE(
            platform::ini::WritePrivateProfileString("Key", "Key1", value, env.windir() + "/Kestrim.ini"));
    }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

TEST_F(ActParamTest, RootAndConnectionTextFromKestrim) {
    const QString tail = "\\PAR\\BD_QN_ADMIN.mdb;Jet OLEDB:Database Password=915264kq;";
    const QString head = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
    // root is expected with exactly one closing backslash and source without it, because the
    // connection text and the Config.ini path add their own. Thus "D:\Datos\" and "D:\Datos" both
    // give the root "D:\Datos\" and the source "D:\Datos".
    struct Case {
        QString key1;
        QString root;
        QString source;
    } cases[] = {
        {"D:\\Datos\\", "D:\\Datos\\", "D:\\Datos"},
        {"D:\\Datos", "D:\\Datos\\", "D:\\Datos"},
        {"\\\\server\\qn", "\\server\\qn\\", "\\server\\qn"},  // a doubled backslash is collapsed anywhere
        {"", "\\", ""},
        {QString(120, u'a'), QString(99, u'a') + "\\", QString(99, u'a')},  // the profile buffer keeps 99
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key1.toStdString());
        setKey1(c.key1);
        EXPECT_EQ(RutaInstalacion(), c.root);
        EXPECT_EQ(CadenaConexionAdmin(), head + c.source + tail);
        EXPECT_EQ(store::configIniPath(), c.source + "\\CONFIG\\Config.ini");
    }
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(ActParamTest, NoKestrimMeansAnEmptyRootAndQnf22RootWins) {
    env.setEnv("QNF22_ROOT", "");
    EXPECT_EQ(RutaInstalacion(), "\\");
    EXPECT_EQ(platform::db::dataSourceOf(CadenaConexionAdmin()), "\\PAR\\BD_QN_ADMIN.mdb");
    env.setEnv("QNF22_ROOT", "/tmp/qnroot");
    // The closing backslash is added to the environment's value as well, even when the rest of the
    // path uses forward slashes.
    EXPECT_EQ(RutaInstalacion(), "/tmp/qnroot\\");
    EXPECT_EQ(platform::db::dataSourceOf(CadenaConexionAdmin()), "/tmp/qnroot\\PAR\\BD_QN_ADMIN.mdb");
}

// Only kind 2 turns Null into 0; kinds 0, 1 and 7 give empty text. A value that is not Null passes
// unchanged whatever the kind, so 0 with kind 1 stays the number 0.
TEST(ValorSinNuloTest, NullBecomesZeroOrEmptyText) {
    struct Case {
        QVariant value;
        int kind;
        QVariant expected;
    } cases[] = {
        {QVariant(), 2, QVariant(0)},          {QVariant(), 1, QVariant(QString())},
        {QVariant(), 0, QVariant(QString())},  {QVariant(), 7, QVariant(QString())},
        {QVariant("abc"), 2, QVariant("abc")}, {QVariant(0), 1, QVariant(0)},
    };
    for (const auto& c : cases) {
        const QVariant v = ValorSinNulo(c.value, c.kind);
        // The type is compared separately because QVariant equality can hold between different
        // numeric types, such as an int 0 and a double 0.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.kind;
        EXPECT_EQ(v, c.expected) << c.kind;
    }
}

TEST_F(ActParamTest, RegionalSettingIsReadAndWrittenAsIs) {
    // Writing needs the CONFIG folder to exist: the end of the test removes it and the same call
    // then returns 0, its sign of failure.
    QDir().mkpath(env.root() + "/CONFIG");
    EXPECT_EQ(LeeConfigRegional(), "");
    EXPECT_NE(GrabaConfigRegional("ENG"), 0);
    EXPECT_EQ(LeeConfigRegional(), "ENG");
    EXPECT_NE(GrabaConfigRegional("eng"), 0);
    EXPECT_EQ(LeeConfigRegional(), "eng");  // callers compare with "ENG" exactly
    // Reading the file directly pins the section, the key and the location, which a write and read
    // through the same pair of functions would not show.
    EXPECT_EQ(
        platform::ini::GetPrivateProfileString("CFGREG", "CFG", "", 100, env.root() + "/CONFIG/Config.ini"),
        "eng");
    QDir(env.root() + "/CONFIG").removeRecursively();
    EXPECT_EQ(GrabaConfigRegional("ENG"), 0);
}

}  // namespace
}  // namespace admintest
