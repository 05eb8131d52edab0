// The xBase table catalogue over real DBF files in a temporary installation: opening by number from
// the taxpayer's F22 folder (with the blank set filling in missing files, never over existing ones),
// the FUT and tax-planning folders, the PAR tables, and the program's end on the fatal paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/Files.h"
#include "platform/xbase/Dbf.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/Bases.h"
#include "store/CopiaTablasVaciasF22.h"
#include "store/GLBD32.h"
#include "store/modTraBd.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

namespace xb = platform::xbase;

// Text fields come back padded to their width: "EMP1" fills the four characters of TIPOITEM, while
// "ADM" is read as "ADM " with a trailing space.
const QList<xb::FieldDef> kCampos = {{"TIPOITEM", 'C', 4, 0}, {"NUMITEM", 'C', 3, 0}};

// Reads the count from the file on disk, without going through the catalogue. Records marked as
// deleted still count until the table is packed; -1 means that the file could not be opened or
// parsed.
qint64 recordCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    xb::DbfLayout layout;
    QString error;
    return xb::parseDbf(f.readAll(), &layout, &error) ? layout.recordCount : -1;
}

// Each test gets a temporary installation with a full blank set in NEW/FORM2209 and an empty F22
// folder for the taxpayer, and adds only the files its case needs.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(QDir().mkpath(env.root() + "/BIN"));
        ASSERT_TRUE(xb::createMissingTables(QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/FORM2209"),
                                            env.root() + "/NEW/FORM2209", &error))
            << error.toStdString();
        f22 = env.root() + "/RUTS/12345678/FORM2222";
        ASSERT_TRUE(QDir().mkpath(f22));
        InicializarCatalogoDbf();
        // The program's paths as it builds them: Windows separators and a closing backslash.
        gCarpetaDatosF22 = QDir::toNativeSeparators(f22).replace('/', '\\') + "\\";
        // The hook notes the reason instead of ending the process, so the calls return after a
        // fatal path and the tests can inspect the state left behind.
        store::setEndProgramHook([this](const QString& reason) { ends << reason; });
    }
    // The catalogue and the hook are global: the tables are closed while the temporary folder
    // still exists, and the hook, which captures this fixture, is removed before the fixture goes
    // away.
    void TearDown() override {
        CerrarTablasXBase();
        store::setEndProgramHook({});
    }
    int area(int n) const { return CatalogoDbf.AreaTabla[size_t(n)]; }
    // Index numbers start at kPrimerIndiceDbf, so the array is reached by the offset from it. In
    // these tests index 556 goes with table 13 and index 626 with table 15.
    int indice(int k) const { return CatalogoDbf.AreaIndice[size_t(k - kPrimerIndiceDbf)]; }
    // tablaConDatos writes only the DBF, so a test that needs table 15 with a working index brings
    // it in with this.
    bool copiaBlanco(const QString& file) {
        return platform::files::copyFile(env.root() + "/NEW/FORM2209/" + file, f22 + "/" + file, false);
    }
    // A table of the taxpayer's folder with records of (kind, number), the marked ones deleted.
    void tablaConDatos(const QString& file, const QList<QVariantList>& rows, int borrados = 0) {
        QString error;
        const QString path = f22 + "/" + file;
        ASSERT_TRUE(xb::createTable(path, kCampos, &error)) << error.toStdString();
        ASSERT_TRUE(xb::appendRecords(path, rows, &error)) << error.toStdString();
        if (borrados == 0) return;
        // Deletion here only marks the first records, counted from the top; they stay in the file,
        // which is what lets a test see whether the catalogue packs it on opening.
        const int a = xb::sx_Use(path, "X", xb::OpenExclusive, 2);
        ASSERT_GT(a, 0);
        xb::sx_GoTop();
        for (int i = 0; i < borrados; ++i) {
            xb::sx_Delete();
            xb::sx_Skip(1);
        }
        xb::sx_Close();
    }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    QString f22;
    QStringList ends;
};

TEST_F(Catalogue, MissingTableIsCopiedFromTheBlankSetWithoutReplacingExistingTables) {
    // The taxpayer's own table under another letter case than the catalogue's "Form22".
    tablaConDatos("FORM22.DBF", {{"EMP1", "001"}});
    AbrirTablaF22Dbf(13);  // eda99 is missing: the blank set fills the folder in
    EXPECT_GT(area(13), 0);
    EXPECT_TRUE(QFile::exists(f22 + "/eda99.dbf"));
    EXPECT_TRUE(QFile::exists(f22 + "/eda99_01.idx"));
    // The existing table kept its record and no second file of the same name appeared.
    EXPECT_EQ(recordCount(f22 + "/FORM22.DBF"), 1);
    EXPECT_FALSE(QFile::exists(f22 + "/Form22.dbf"));
    EXPECT_FALSE(QFile::exists(f22 + "/form22.dbf"));

    AbrirTablaF22Dbf(12);  // "Form22" reaches FORM22.DBF
    ASSERT_GT(area(12), 0);
    EXPECT_EQ(xb::sx_GetString("TIPOITEM"), "EMP1");
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(Catalogue, NamesDifferingInCaseAreOneFileSoTheSecondOpenIsRefusedAndRecordedClosed) {
    tablaConDatos("form22.dbf", {{"EMP1", "001"}});
    AbrirTablaF22Dbf(12);  // Form22
    ASSERT_GT(area(12), 0);
    // The refusal shows a message, so it has to be expected before the open that causes it.
    svc.expectMessage(platform::vbOK, "La base de datos puede estar siendo ocupada");
    AbrirTablaF22Dbf(30);  // form22: the same file, held exclusively
    EXPECT_EQ(area(30), -1);
    // A close of the refused number acts on nothing; the first table stays open and current.
    CerrarTablaF22Dbf(30);
    EXPECT_GT(area(12), 0);
    // Table 12 is still open, so this call only selects it again; reading "001" proves that
    // closing number 30 did not touch it.
    AbrirTablaF22Dbf(12);
    EXPECT_EQ(xb::sx_GetString("NUMITEM"), "001");
    // Once the first is closed the other number opens the same file.
    CerrarTablaF22Dbf(12);
    AbrirTablaF22Dbf(30);
    EXPECT_GT(area(30), 0);
    EXPECT_EQ(xb::sx_GetString("TIPOITEM"), "EMP1");
}

TEST_F(Catalogue, SecondOpenOnlySelectsAndKeepsThePosition) {
    tablaConDatos("eda01.dbf", {{"EMP1", "001"}, {"EMP1", "002"}});
    ASSERT_TRUE(copiaBlanco("eda01_01.idx"));
    AbrirTablaF22Dbf(15);
    ASSERT_GT(area(15), 0);
    // Moves to "002", so that a reopening which went back to the top would be noticed by reading
    // "001".
    xb::sx_Skip(1);
    AbrirTablaF22Dbf(13);  // another table becomes current
    AbrirTablaF22Dbf(15);
    EXPECT_EQ(xb::sx_GetString("NUMITEM"), "002");
}

TEST_F(Catalogue, FreshOpenOfAnIndexedTablePacksItUnlessEmpty) {
    // Three records with the first one marked as deleted: after the open the current record is
    // "002", and once the table is closed the file holds 2 records, so the marked one was
    // physically removed.
    tablaConDatos("eda01.dbf", {{"EMP1", "001"}, {"EMP1", "002"}, {"EMP1", "003"}}, 1);
    ASSERT_TRUE(copiaBlanco("eda01_01.idx"));
    AbrirTablaF22Dbf(15);
    ASSERT_GT(area(15), 0);
    EXPECT_GT(indice(626), 0);
    EXPECT_EQ(xb::sx_GetString("NUMITEM"), "002");
    CerrarTablaF22Dbf(15);
    EXPECT_EQ(area(15), -1);
    EXPECT_EQ(indice(626), -1);
    EXPECT_EQ(recordCount(f22 + "/eda01.dbf"), 2);
}

TEST_F(Catalogue, ReportsWithoutOpening) {
    // The texts are compared whole, including the blank after "sin nombre" that the F22 and FUT
    // openings leave and the tax-planning opening does not.
    struct Case {
        const char* name;
        std::function<void()> open;
        int table;
        QString message;
    };
    const QString fut = env.tempPath("fut") + "/";
    const std::vector<Case> cases = {
        {"unnamed F22 number", [] { AbrirTablaF22Dbf(50); }, 50, "Base 50 sin nombre "},
        {"unnamed FUT number", [] { AbrirTablaFutDbf(27); }, 27, "Base 27 sin nombre "},
        {"missing FUT file", [] { AbrirTablaFutDbf(70); }, 70,
         "Error: Archivo '" + fut + "RetEfeDD.dbf' no encontrado"},
    };
    // The folder is a global that the FUT opening reads when it runs, so it must be set before the
    // cases are executed.
    gCarpetaFut = fut;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the previous case, so that messages()[0] belongs to this one.
        svc.clearRecord();
        svc.expectMessage(platform::vbOK);
        c.open();
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].text, c.message);
        EXPECT_EQ(svc.messages()[0].style, platform::vbOKOnly);
        EXPECT_EQ(area(c.table), -1);
    }
}

TEST_F(Catalogue, TaxPlanningOpensLeaveTheErrorInsteadOfAMessage) {
    gCarpetaVrd = env.tempPath("vrd") + "/";
    // Unlike the F22 opening, this one does not fill the folder from the blank set: the missing
    // file is an error, left in gErrorTablaVrd with number -1 for the caller to read.
    AbrirTablaVrdDbf(13);
    EXPECT_EQ(gErrorTablaVrd.numero, -1);
    EXPECT_EQ(gErrorTablaVrd.descripcion, "Archivo '" + gCarpetaVrd + "eda99.dbf' no encontrado");
    AbrirTablaVrdDbf(50);
    EXPECT_EQ(gErrorTablaVrd.descripcion, "Base 50 sin nombre");
    // A good open clears it.
    QString error;
    ASSERT_TRUE(xb::createMissingTables(QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/FORM2209"), gCarpetaVrd,
                                        &error));
    AbrirTablaVrdDbf(13);
    EXPECT_GT(area(13), 0);
    // The number returns to 0 after a good open, so a caller can test it after every call without
    // clearing it.
    EXPECT_EQ(gErrorTablaVrd.numero, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(Catalogue, MissingIndexIsReportedAndTheTableStaysOpen) {
    tablaConDatos("eda01.dbf", {{"EMP1", "001"}});
    svc.expectMessage(platform::vbOK, "eda01_01.idx' no encontrado");
    // The table file exists, so the blank set is not brought in and the index stays missing. That
    // is reported but is not fatal: the table is usable and only the index handle is -1.
    AbrirTablaF22Dbf(15);
    EXPECT_GT(area(15), 0);
    EXPECT_EQ(indice(626), -1);
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(Catalogue, UnopenableIndexEndsTheProgramAfterClosingEverything) {
    tablaConDatos("eda01.dbf", {{"EMP1", "001"}});
    ASSERT_TRUE(testsupport::writeFile(f22 + "/eda01_01.idx", "not an index"));
    // Opening table 13 copies the missing blanks but keeps the damaged eda01_01.idx already there.
    // It also leaves a second table open, so the loop below can show that the fatal path closes
    // more than the table that failed.
    AbrirTablaF22Dbf(13);
    ASSERT_GT(area(13), 0);
    svc.expectMessage(platform::vbOK, "Error abriendo '");
    AbrirTablaF22Dbf(15);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_TRUE(ends[0].contains("eda01_01.idx"));
    for (int n = 0; n <= kUltimaTablaDbf; ++n) EXPECT_EQ(area(n), -1) << n;
    EXPECT_EQ(xb::currentArea(), 0);
}

TEST_F(Catalogue, CloseAllLeavesEveryHandleClosed) {
    tablaConDatos("eda01.dbf", {{"EMP1", "001"}});
    ASSERT_TRUE(copiaBlanco("eda01_01.idx"));
    AbrirTablaF22Dbf(13);
    AbrirTablaF22Dbf(15);
    // The index handles must go back to -1 with the tables, and no area may remain selected, which
    // currentArea reports as 0.
    CerrarTablasContribuyente();
    EXPECT_EQ(area(13), -1);
    EXPECT_EQ(area(15), -1);
    EXPECT_EQ(indice(556), -1);
    EXPECT_EQ(indice(626), -1);
    EXPECT_EQ(xb::currentArea(), 0);
}

// ---------------------------------------------------------------------------------------------
// Blank sets

TEST_F(Catalogue, CopiaTablasVaciasCopiesOnlyMissingFiles) {
    // The existing table differs from the blank eda99.dbf in letter case only, and its two records
    // would be lost if the names were taken for different files.
    tablaConDatos("EDA99.DBF", {{"EMP1", "001"}, {"EMP1", "002"}});
    ASSERT_TRUE(CopiaTablasVaciasF22());
    EXPECT_EQ(recordCount(f22 + "/EDA99.DBF"), 2);
    EXPECT_FALSE(QFile::exists(f22 + "/eda99.dbf"));
    EXPECT_TRUE(QFile::exists(f22 + "/eda00.dbf"));
    // One file per name whatever the letter case.
    QStringList lower;
    for (const QString& f : QDir(f22).entryList(QDir::Files)) lower << f.toLower();
    lower.removeDuplicates();
    // If two names differed only in case, removing the duplicates would leave fewer names than the
    // folder has files.
    EXPECT_EQ(lower.size(), QDir(f22).entryList(QDir::Files).size());
    // Equal counts mean that the taxpayer's EDA99.DBF takes the place of the blank one and that
    // the other files were all copied.
    EXPECT_EQ(QDir(f22).entryList(QDir::Files).size(),
              QDir(env.root() + "/NEW/FORM2209").entryList(QDir::Files).size());
}

TEST_F(Catalogue, CopiaTablasVaciasWithAnEmptyBlankSetCopiesNothing) {
    QDir(env.root() + "/NEW/FORM2209").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(env.root() + "/NEW/FORM2209"));
    // Having nothing to copy counts as success, so a true result does not mean that the tables now
    // exist.
    EXPECT_TRUE(CopiaTablasVaciasF22());
    EXPECT_TRUE(QDir(f22).entryList(QDir::Files).isEmpty());
    // The open then stops without a message.
    AbrirTablaF22Dbf(13);
    EXPECT_EQ(area(13), -1);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(Catalogue, CopiarPlantillasKeepsTheTaxpayersDatabase) {
    gCarpetaBase = env.root() + "\\BIN\\..\\";
    gCarpetaContribuyente = env.root() + "\\RUTS\\12345678\\";
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/NEW/FORM2222/FORM2222.mdb", "blank"));
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/NEW/FORM2222/otro.txt", "x"));
    // The same name in another letter case must protect the taxpayer's database, while otro.txt,
    // which the folder lacks, is still copied.
    ASSERT_TRUE(testsupport::writeFile(f22 + "/form2222.MDB", "taxpayer data"));
    EXPECT_TRUE(CopiarPlantillasF22());
    EXPECT_EQ(testsupport::readFile(f22 + "/form2222.MDB"), "taxpayer data");
    EXPECT_FALSE(QFile::exists(f22 + "/FORM2222.mdb"));
    EXPECT_EQ(testsupport::readFile(f22 + "/otro.txt"), "x");
}

// A transfer killed after it moved the taxpayer's F22 folder aside: the opening brings that folder
// back before the blank set could take its place.
TEST_F(Catalogue, CopiarPlantillasBringsBackTheFolderATransferLeftAside) {
    gCarpetaBase = env.root() + "\\BIN\\..\\";
    gCarpetaContribuyente = env.root() + "\\RUTS\\12345678\\";
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/NEW/FORM2222/FORM2222.mdb", "blank"));
    // The F22 folder is gone and its contents exist only under ".anterior", as when a transfer
    // stops halfway.
    QDir(f22).removeRecursively();
    ASSERT_TRUE(testsupport::writeFile(f22 + ".anterior/FORM2222.mdb", "taxpayer data"));
    ASSERT_TRUE(testsupport::writeFile(f22 + ".anterior/sub/inner", "kept"));
    QString error;
    EXPECT_TRUE(CopiarPlantillasF22(&error)) << error.toStdString();
    // Had the blank set been copied first, this would read "blank". The check on the subfolder
    // shows that the whole folder returns, not only the database.
    EXPECT_EQ(testsupport::readFile(f22 + "/FORM2222.mdb"), "taxpayer data");
    EXPECT_EQ(testsupport::readFile(f22 + "/sub/inner"), "kept");
    EXPECT_FALSE(QFileInfo::exists(f22 + ".anterior"));
}

// ---------------------------------------------------------------------------------------------
// PAR tables

class ParTables : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        QString error;
        ASSERT_TRUE(QDir().mkpath(env.root() + "/PAR"));
        // USUARIOS is created without any index, so the index test can start from a missing one.
        ASSERT_TRUE(xb::createTable(env.root() + "/PAR/USUARIOS.dbf", kCampos, &error))
            << error.toStdString();
        ASSERT_TRUE(xb::appendRecords(env.root() + "/PAR/USUARIOS.dbf", {{"ADM", "001"}}, &error));
    }
};

TEST_F(ParTables, OpensReadOnlyAtTheFirstRecord) {
    const int a = AbrirTablaParReintentando("USUARIOS", 1);
    ASSERT_GT(a, 0);
    EXPECT_EQ(xb::sx_GetString("TIPOITEM"), "ADM ");
    EXPECT_FALSE(svc.busy());
}

TEST_F(ParTables, LockedTableGivesUpAfterTheRetriesWithThePointerRestored) {
    // The table is held exclusively for the whole test, so each attempt fails. Giving up returns
    // no usable area but does not end the program, unlike a missing table.
    const int holder = xb::sx_Use(env.root() + "/PAR/USUARIOS.dbf", "HOLD", xb::OpenExclusive, 2);
    ASSERT_GT(holder, 0);
    const int a = AbrirTablaParReintentando("USUARIOS", 1);
    EXPECT_LE(a, 0);
    EXPECT_FALSE(svc.busy());
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(ParTables, MissingTableReportsAndEnds) {
    svc.expectMessage(platform::vbOK, "PROPUSUA.dbf' no encontrado");
    EXPECT_EQ(AbrirTablaParReintentando("PROPUSUA", 1), -1);  // one report, no retries
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_FALSE(svc.busy());
}

TEST_F(ParTables, Indexes) {
    // An index is opened on the current table, so USUARIOS has to be open first.
    ASSERT_GT(AbrirTablaPar("USUARIOS", 1), 0);
    svc.expectMessage(platform::vbOK, "USUAR_01.idx' no encontrado");
    EXPECT_EQ(AbrirIndicePar("USUAR_01"), -1);
    EXPECT_TRUE(ends.isEmpty());

    QString error;
    ASSERT_TRUE(xb::writeIndexFile(env.root() + "/PAR/USUAR_01.idx", "TIPOITEM", &error));
    EXPECT_GT(AbrirIndicePar("USUAR_01"), 0);

    // An index that exists but cannot be read is fatal and beeps, while the missing one above only
    // gave a message; both return -1, so the result alone does not tell them apart.
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/PAR/USUAR_02.idx", "garbage"));
    svc.expectMessage(platform::vbOK, "Error abriendo '");
    EXPECT_EQ(AbrirIndicePar("USUAR_02"), -1);
    EXPECT_EQ(ends.size(), 1);
    EXPECT_GE(svc.beeps(), 1);
}

}  // namespace
