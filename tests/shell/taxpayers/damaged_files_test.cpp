// A taxpayer's opening with damaged files: a bad blank template does not stick in the taxpayer's
// folder, a copy is its owner's to write whatever the template's mode, a damaged lock table is told
// apart from one held by another session, a RUT longer than eight digits is refused, a transfer's
// replace of the F22 folder cut at any step leaves the return, and no link in the taxpayer's folder
// leads the opening out of it.
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <functional>

#include "TaxpayersFixture.h"
#include "platform/files/Files.h"
#include "platform/forms/Controls.h"
#include "platform/xbase/Xbase.h"
#include "store/GlobalF22.h"
#include "support/Corte.h"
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
    // Every file below a folder, hidden ones and those of subfolders too, as "path=content" in name
    // order (links not followed); "<none>" for a missing folder.
    static QStringList contenido(const QString& carpeta) {
        if (!QFileInfo(carpeta).isDir()) return {QStringLiteral("<none>")};
        QStringList out;
        QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            out << QDir(carpeta).relativeFilePath(f) + u'=' + QString::fromUtf8(testsupport::readFile(f));
        }
        out.sort();
        return out;
    }
    // A copy of a folder with everything below it.
    static void copiarArbol(const QString& desde, const QString& hasta) {
        ASSERT_TRUE(QDir().mkpath(hasta));
        QDirIterator it(desde, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString destino = hasta + u'/' + QDir(desde).relativeFilePath(f);
            if (QFileInfo(f).isDir()) {
                ASSERT_TRUE(QDir().mkpath(destino));
            } else {
                ASSERT_TRUE(QFile::copy(f, destino)) << f.toStdString();
            }
        }
    }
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

// The F22 folder replaced by a transfer (the planning product's set over the taxpayer's, as that
// transfer calls it) with the program killed just before one of the replace's changes to the disk:
// the next opening through the dialog shows the return the user had, or the new set whole, never a
// blank set, and keeps what only the folder held (a hidden file, a subfolder). Every change of the
// replace is a cut tried, save that of a long run of copies or removals inside one leftover folder
// only the first two and the last two are.
TEST_F(DamagedFilesTest, AnOpeningAfterAReplaceCutAtAnyStepKeepsTheReturn) {
    addTaxpayer("12345678-5", "JUAN");
    ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
    ASSERT_TRUE(GuardarCodigo(104, 1, 4242));
    admin::CerrarContribuyenteActual();
    const QString f22 = folder("12345678") + "/FORM2222";
    ASSERT_TRUE(testsupport::writeFile(f22 + "/.propio", "propio"));
    ASSERT_TRUE(testsupport::writeFile(f22 + "/notas/nota.txt", "nota"));
    const QString plan = folder("12345678") + "/VRDN2222";
    ASSERT_TRUE(testsupport::writeFile(plan + "/plan.dbf", "plan"));
    const QString guardada = env.tempPath("FORM2222.guardada");
    copiarArbol(f22, guardada);
    const auto comoEra = [&] {
        for (const char* s : {"", ".anterior", ".nuevo"}) QDir(f22 + s).removeRecursively();
        copiarArbol(guardada, f22);
    };
    const auto reemplazo = [&] {
        platform::files::replaceFolderFiles({plan, env.root() + "/NEW/FORM2222"}, f22);
    };

    comoEra();
    QList<testsupport::Cambio> cambios;
    QString why;
    const testsupport::Corte entero = testsupport::cortar(0, reemplazo, &cambios, &why);
    if (entero == testsupport::Corte::NoDisponible) GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(entero, testsupport::Corte::Terminado) << why.toStdString();
    QList<int> cortes;
    QMap<QString, QList<int>> enSobrante;  // the changes inside each leftover folder
    for (int i = 0; i < cambios.size(); ++i) {
        QString sobrante;
        for (const char* s : {".nuevo/", ".anterior/"})
            if (cambios[i].rutas.value(0).startsWith(f22 + s)) sobrante = QLatin1String(s);
        if (sobrante.isEmpty())
            cortes << i + 1;
        else
            enSobrante[sobrante] << i + 1;
    }
    for (const QList<int>& l : enSobrante)
        for (int j = 0; j < l.size(); ++j)
            if (j < 2 || j >= l.size() - 2) cortes << l[j];
    std::sort(cortes.begin(), cortes.end());
    // The folder made, renamed twice, the hidden file and the subfolder moved, the old one removed.
    ASSERT_GE(cortes.size(), 12) << cambios.size();

    for (const int n : cortes) {
        const testsupport::Cambio& c = cambios[n - 1];
        SCOPED_TRACE(QStringLiteral("cut before %1 %2").arg(c.llamada, c.rutas.join(" -> ")).toStdString());
        comoEra();
        ASSERT_EQ(testsupport::cortar(n, reemplazo, nullptr, &why), testsupport::Corte::Cortado)
            << why.toStdString();
        ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
        EXPECT_TRUE(svc.messages().empty()) << messages().toStdString();
        if (!QFileInfo::exists(f22 + "/plan.dbf")) {
            EXPECT_EQ(store::montoMostradoCodigo(104), 4242) << "the return the user had";
        }
        EXPECT_EQ(testsupport::readFile(f22 + "/.propio"), "propio");
        EXPECT_EQ(testsupport::readFile(f22 + "/notas/nota.txt"), "nota");
        EXPECT_FALSE(QFileInfo::exists(f22 + ".anterior"));
        admin::CerrarContribuyenteActual();
    }
}

// A link in the taxpayer's folder (the lock table, a leftover of a replace or of a copy) pointing to a
// file or folder outside, or to nothing: the opening removes the link, opens with files of the
// folder's own, and reads, changes, makes or removes nothing outside.
TEST_F(DamagedFilesTest, NoLinkInTheTaxpayersFolderLeadsTheOpeningOutside) {
    addTaxpayer("12345678-5", "JUAN");
    ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
    admin::CerrarContribuyenteActual();
    const QString fuera = env.tempPath("fuera");
    ASSERT_TRUE(testsupport::writeFile(fuera + "/dato.dbf", "ajeno"));
    ASSERT_TRUE(testsupport::writeFile(fuera + "/.oculto", "ajeno"));
    ASSERT_TRUE(testsupport::writeFile(fuera + "/sub/x", "ajeno"));
    const QString archivoAjeno = env.tempPath("ajeno.dbf");
    ASSERT_TRUE(testsupport::writeFile(archivoAjeno, "ajeno"));
    const QString nada = env.tempPath("nada");
    const QStringList ajeno{".oculto=ajeno", "dato.dbf=ajeno", "sub/x=ajeno"};
    const QString f22 = folder("12345678") + "/FORM2222";
    struct Case {
        const char* name;
        const char* enlace;  // below the taxpayer's folder
        QString apunta;
        bool sinF22;  // the F22 folder is missing (a first opening of the year)
    } cases[] = {
        {"lock table linked to a file", "PROTF22.DBF", archivoAjeno, false},
        {"lock table linked to nothing", "PROTF22.DBF", nada, false},
        {"old F22 folder linked to a folder, beside the F22 folder", "FORM2222.anterior", fuera, false},
        {"old F22 folder linked to a folder, alone", "FORM2222.anterior", fuera, true},
        {"staging of the blank set linked to a folder", "FORM2222.nuevo", fuera, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sinF22) QDir(f22).removeRecursively();
        const QString enlace = folder("12345678") + "/" + c.enlace;
        QFile::remove(enlace);
        ASSERT_TRUE(QFile::link(c.apunta, enlace));
        ASSERT_TRUE(open("12.345.678-5")) << messages().toStdString();
        EXPECT_TRUE(svc.messages().empty()) << messages().toStdString();
        EXPECT_FALSE(QFileInfo(enlace).isSymLink());
        EXPECT_FALSE(QFileInfo(folder("12345678") + "/PROTF22.DBF").isSymLink());
        EXPECT_FALSE(QFileInfo(f22).isSymLink());
        EXPECT_TRUE(QFileInfo(f22 + "/FORM2222.mdb").isFile());
        EXPECT_TRUE(gConexionF22.isOpen());
        admin::CerrarContribuyenteActual();
        EXPECT_EQ(contenido(fuera), ajeno);
        EXPECT_EQ(testsupport::readFile(archivoAjeno), "ajeno");
        EXPECT_FALSE(QFileInfo::exists(nada));
    }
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
