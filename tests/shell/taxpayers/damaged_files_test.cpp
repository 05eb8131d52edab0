// A taxpayer's opening with damaged files: a bad blank template does not stick in the taxpayer's
// folder, a copy is its owner's to write whatever the template's mode, a damaged lock table is told
// apart from one held by another session, and a RUT longer than eight digits is refused.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "TaxpayersFixture.h"
#include "platform/forms/Controls.h"
#include "platform/xbase/Xbase.h"
#include "store/GlobalF22.h"
#include "support/DamagedDb.h"
#include "support/FailingDisk.h"

using namespace taxtest;
namespace xb = platform::xbase;

namespace damagedfiles {

const QString kOcupado = QStringLiteral("Algún usuario ya se encuentra trabajando");

struct DamagedFilesTest : TaxpayersFixture {
    void SetUp() override {
        TaxpayersFixture::SetUp();
        svc.answerAllMessages(platform::vbOK);
    }
    QString folder(const QString& rut8) const { return env.root() + "/RUTS/" + rut8; }
    QString blankF22() const { return env.root() + "/NEW/FORM2222/FORM2222.mdb"; }
    bool open(const QString& displayRut) {
        svc.clearRecord();
        FrmContrib f;
        f.Load();
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == displayRut) f.List1->setListIndex(i);
        f.OK_Click();
        return !f.Loaded();
    }
    QString messages() const { return svc.messageTexts().join(" | "); }
    static unsigned mode(const QString& path) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    }
};

// A database copied from a bad template is removed with the rest of that opening's copies, so the
// next opening, with the template mended, copies again and opens.
TEST_F(DamagedFilesTest, ACopyOfABadTemplateDoesNotStick) {
    addTaxpayer("12345678-5", "JUAN");
    const QByteArray good = testsupport::readFile(blankF22());
    struct Case {
        const char* name;
        QByteArray bad;
    } cases[] = {{"damaged", QByteArray(8192, 'z')}, {"empty", QByteArray()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder("12345678")).removeRecursively();
        ASSERT_TRUE(testsupport::writeFile(blankF22(), c.bad));
        EXPECT_FALSE(open("12.345.678-5"));
        EXPECT_TRUE(messages().contains("No se puede abrir la base de datos del F22"))
            << messages().toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder("12345678") + "/FORM2222/FORM2222.mdb"));
        EXPECT_FALSE(QFileInfo::exists(folder("12345678") + "/FORM2222/form22.dbf"));
        EXPECT_FALSE(gConexionF22.isOpen());

        ASSERT_TRUE(testsupport::writeFile(blankF22(), good));
        ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
        EXPECT_TRUE(gConexionF22.isOpen());
        admin::CerrarContribuyenteActual();
    }
}

// A first opening whose copy of the blank set fails half way (the disk fills up) says why and leaves
// no half-made taxpayer folder; with room again, the next opening copies the whole set and opens.
TEST_F(DamagedFilesTest, AFirstOpeningThatCannotCopyTheBlankSetLeavesNothingHalfMade) {
    addTaxpayer("12345678-5", "JUAN");
    {
        testsupport::SmallDisk disk(env.root() + "/RUTS", 64);
        if (!disk.available()) GTEST_SKIP() << disk.why().toStdString();
        EXPECT_FALSE(open("12.345.678-5"));
        EXPECT_TRUE(
            messages().contains("No se pudieron copiar los archivos en blanco del F22 en la carpeta del "
                                "contribuyente:\nNo queda espacio en el disco: "))
            << messages().toStdString();
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        EXPECT_FALSE(gConexionF22.isOpen());
        EXPECT_EQ(gRutContribuyente, "");
    }
    ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
    for (const QString& f : QDir(env.root() + "/NEW/FORM2222").entryList(QDir::Files))
        EXPECT_TRUE(QFileInfo::exists(folder("12345678") + "/FORM2222/" + f)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder("12345678") + "/FORM2222.nuevo"));
}

// Whatever the umask and the template's mode, the taxpayer's folders and copies are its owner's only,
// and a read-only template gives a database its owner can write.
TEST_F(DamagedFilesTest, TheTaxpayersFilesAreItsOwnersOnly) {
    addTaxpayer("12345678-5", "JUAN");
    for (const QString& f : QDir(env.root() + "/NEW/FORM2222").entryList(QDir::Files))
        QFile::setPermissions(env.root() + "/NEW/FORM2222/" + f,
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(env.root() + "/PAR/PROTF22.DBF",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const mode_t previous = umask(022);
    const bool opened = open("12.345.678-5");
    umask(previous);
    ASSERT_TRUE(opened) << messages().toStdString();
    EXPECT_EQ(mode(folder("12345678")), 0700u);
    EXPECT_EQ(mode(folder("12345678") + "/FORM2222"), 0700u);
    EXPECT_EQ(mode(folder("12345678") + "/PROTF22.DBF"), 0600u);
    for (const QString& f : QDir(folder("12345678") + "/FORM2222").entryList(QDir::Files))
        EXPECT_EQ(mode(folder("12345678") + "/FORM2222/" + f), 0600u) << f.toStdString();
}

// The lock table: one held by another session gets the one-user message; one that cannot be opened
// is refreshed from PAR when damaged, and otherwise named with its problem.
TEST_F(DamagedFilesTest, ALockTableThatCannotBeOpenedIsNotTakenForAnotherUser) {
    addTaxpayer("12345678-5", "JUAN");
    ASSERT_TRUE(open("12.345.678-5"));
    admin::CerrarContribuyenteActual();
    const QString lock = folder("12345678") + "/PROTF22.DBF";
    const QString parLock = env.root() + "/PAR/PROTF22.DBF";
    const QByteArray blank = testsupport::readFile(parLock);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool opens;
        QString message;  // "" none
    } cases[] = {
        {"damaged local copy", [&] { ASSERT_TRUE(testsupport::writeFile(lock, QByteArray(300, '\x01'))); },
         true, QString()},
        {"empty local copy", [&] { ASSERT_TRUE(testsupport::writeFile(lock, QByteArray())); }, true,
         QString()},
        {"damaged here and in PAR",
         [&] {
             ASSERT_TRUE(testsupport::writeFile(lock, QByteArray(300, '\x01')));
             ASSERT_TRUE(testsupport::writeFile(parLock, QByteArray(300, '\x01')));
         },
         false, QStringLiteral("PROTF22.DBF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeFile(parLock, blank));
        c.prepare();
        EXPECT_EQ(open("12.345.678-5"), c.opens) << messages().toStdString();
        EXPECT_FALSE(messages().contains(kOcupado)) << messages().toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(svc.messages().empty()) << messages().toStdString();
            EXPECT_EQ(testsupport::readFile(lock), blank);
        } else {
            EXPECT_TRUE(messages().contains(c.message)) << messages().toStdString();
            EXPECT_EQ(gRutContribuyente, "");
        }
        admin::CerrarContribuyenteActual();
    }

    // Held by another session: the one-user message, as before.
    ASSERT_TRUE(testsupport::writeFile(parLock, blank));
    ASSERT_TRUE(testsupport::writeFile(lock, blank));
    const int area = xb::sx_Use(lock, "OTRO", xb::OpenExclusive, 2);
    ASSERT_GE(area, 1);
    EXPECT_FALSE(open("12.345.678-5"));
    EXPECT_TRUE(messages().contains(kOcupado)) << messages().toStdString();
    xb::sx_Select(area);
    xb::sx_Close();
}

// A taxpayer stored with a RUT of more than eight digits (before they were refused) is not opened:
// it would share the folder and F22 database of the RUT made of its last eight digits.
TEST_F(DamagedFilesTest, AnOverLongStoredRutIsRefusedAtOpening) {
    addTaxpayer("4222222222-2", "LARGO");
    EXPECT_FALSE(open("22.222.222-2"));
    EXPECT_TRUE(messages().contains("El RUT ingresado es inválido.")) << messages().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder("22222222")));
    EXPECT_EQ(gRutContribuyente, "");
}

// A damaged taxpayer table is said with the database's error, not as "no taxpayers assigned".
TEST_F(DamagedFilesTest, ADamagedTaxpayerTableIsNotAnEmptyList) {
    addTaxpayer("12345678-5", "JUAN");
    testsupport::damageTablePage(adminPath(), "ADM_NCONTRIB");
    svc.clearRecord();
    FrmContrib f;
    f.Load();
    EXPECT_FALSE(messages().contains("No hay Contribuyentes asignados")) << messages().toStdString();
    EXPECT_FALSE(svc.messages().empty());
    EXPECT_TRUE(messages().contains("malformed") || messages().contains("dañad")) << messages().toStdString();
}

}  // namespace damagedfiles
