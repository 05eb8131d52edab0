// The tax-planning clearing of the F22 DBF tables: runs found by seeking, scans, whole tables, the
// records hanging on each fee item, and a missing table copied from the blank set first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/F22Fixture.h"
#include "transfer/certificates/modTraF22.h"

namespace {

namespace xb = platform::xbase;

// Works on real .dbf files beside the fixture's F22 database. Rows go in through the file writer,
// by path, and come back through the sx_ calls, so a test judges what the routine left in the
// tables.
class LimpiezaDbf : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    QString carpeta;
    const QString defs = QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/FORM2209");

    // The tables are made twice from the same definitions: under NEW/FORM2209 as the blank set,
    // from which a missing table is copied, and in the data folder, where the routines work.
    // gCarpetaDatosF22 carries its closing slash here.
    void SetUp() override {
        ASSERT_TRUE(AbrirBaseF22());
        QString error;
        ASSERT_TRUE(xb::createMissingTables(defs, fx.env.root() + "/NEW/FORM2209", &error)) << error.toStdString();
        carpeta = QFileInfo(fx.f22Path()).absolutePath();
        ASSERT_TRUE(xb::createMissingTables(defs, carpeta, &error)) << error.toStdString();
        InicializarCatalogoDbf();
        gCarpetaDatosF22 = carpeta + "/";
    }
    // The open tables and the folder are global state; left as they are, the next test would start
    // with this one's.
    void TearDown() override {
        CerrarTablasXBase();
        gCarpetaDatosF22.clear();
    }
    void registros(const char* tabla, const QList<QVariantList>& filas) {
        QString error;
        ASSERT_TRUE(xb::appendRecords(carpeta + "/" + tabla + ".dbf", filas, &error)) << error.toStdString();
    }
    // The records left (not marked deleted), each as its fields joined by "|", in record order.
    QStringList quedan(int catalogo, const QStringList& campos) {
        AbrirTablaF22Dbf(catalogo);
        EXPECT_GT(CatalogoDbf.AreaTabla[size_t(catalogo)], 0);
        // Order 0 is the plain record order; under an index the rows would come in key order,
        // which the expected lists do not follow.
        xb::sx_SetOrder(0);
        // Deleting in xBase marks a record and leaves it in the file, so the marked ones have to
        // be hidden from the walk.
        xb::sx_SetDeleted(1);
        QStringList out;
        for (xb::sx_GoTop(); xb::sx_Eof() == 0; xb::sx_Skip(1)) {
            QStringList v;
            for (const QString& c : campos) v << xb::sx_GetString(c).trimmed();
            out << v.join('|');
        }
        CerrarTablaF22Dbf(catalogo);
        return out;
    }
};

TEST_F(LimpiezaDbf, FeeItemsTakeTheirRecordsAlong) {
    registros("eda01", {{"EMP1", "001"}, {"EMP1", "002"}, {"EMP2", "001"}});
    registros("eda00", {{"REAFEC", "001"}, {"REAFEC", "001"}, {"RETEXE", "001"}, {"RETEXE", "003"}, {"CONSIM", "001"}});
    registros("eda25", {{"001"}, {"001"}, {"002"}, {"004"}});
    registros("eda02", {{"EMP1", "001"}, {"EMP1", "002"}, {"EMP1", "005"}, {"EMP2", "001"}});
    // The EMP1 items are 001 and 002. Item 001 takes one of the two REAFEC 001 records, the RETEXE
    // 001 one, both 001 records of eda25 and its eda02 record; 002 takes its eda25 and eda02
    // records. EMP1 005 in eda02 has no item in eda01, so it stays.
    transfer::BorraVrdEmp1();
    EXPECT_EQ(quedan(34, {"TIPOITEM", "NUMITEM"}), QStringList{"EMP2|001"});
    // One REAFEC and one RETEXE record per fee item, no more.
    EXPECT_EQ(quedan(33, {"TIPOITEM", "NUMITEM"}), (QStringList{"REAFEC|001", "RETEXE|003", "CONSIM|001"}));
    EXPECT_EQ(quedan(47, {"NUMEMP"}), QStringList{"004"});
    EXPECT_EQ(quedan(35, {"TIPOITEM", "NUMITEM"}), (QStringList{"EMP1|005", "EMP2|001"}));
}

TEST_F(LimpiezaDbf, EachShapeDeletesWhatItMatches) {
    registros("eda12", {{"FOMU", "001"}, {"CAMO", "002"}, {"OTRO", "003"}, {"FOMU", "004"}});
    registros("eda34", {{"FOMU", "001"}, {"OTRO", "002"}});
    registros("eda26", {{"ANY1", "001"}, {"ANY2", "002"}});
    // RESTO is read back as REST below: the field holds four characters.
    registros("eda13", {{"GLOB", "001"}, {"AMBO", "002"}, {"IUNI", "003"}, {"RESTO", "004"}});
    registros("eda03", {{"Li07", "001"}, {"Li07", "002"}, {"EMP2", "003"}});
    registros("eda05", {{"04", "001"}, {"05", "002"}, {"04", "003"}});
    registros("eda07", {{"04", "001"}, {"05", "002"}});
    registros("eda06", {{"04", "001"}, {"06", "002"}});
    // A case with an empty routine looks at a further table of the run before it, so the cases
    // depend on their order.
    const struct Case {
        const char* nombre;
        void (*rutina)();
        int catalogo;
        QStringList quedan;
    } cases[] = {
        {"line 7: eda12 by scan", transfer::BorraVrdLinea07, 63, {"OTRO"}},
        {"line 7: eda34", [] {}, 64, {"OTRO"}},
        {"line 7: eda26 all", [] {}, 65, {}},
        {"line 7: eda13", [] {}, 66, {"REST"}},
        {"line 7: eda03 seek and run", [] {}, 36, {"EMP2"}},
        {"Idu 04: eda05", transfer::BorraVrdIdu04, 38, {"05"}},
        {"Idu 04: eda07", [] {}, 40, {"05"}},
        {"Idu 04: eda06", [] {}, 39, {"06"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        c.rutina();
        // Catalogue entries 38, 39 and 40 are eda05, eda06 and eda07, whose records are told apart
        // by IDU; the others go by TIPOITEM.
        EXPECT_EQ(quedan(c.catalogo, {c.catalogo == 38 || c.catalogo == 39 || c.catalogo == 40 ? "IDU" : "TIPOITEM"}),
                  c.quedan);
    }
}

TEST_F(LimpiezaDbf, AMissingTableIsCopiedFromTheBlankSetAndOthersAreKept) {
    registros("eda06", {{"04", "001"}, {"05", "002"}});
    registros("eda07", {{"05", "001"}});
    // With eda04 gone the routine has to bring it from the blank set and still clear the other
    // tables: eda06 loses its 05 record and keeps 04, eda07 is left empty.
    ASSERT_TRUE(QFile::remove(carpeta + "/eda04.dbf"));
    transfer::BorraVrdIdu05();
    EXPECT_TRUE(QFile::exists(carpeta + "/eda04.dbf"));
    EXPECT_EQ(quedan(39, {"IDU"}), QStringList{"04"});
    EXPECT_EQ(quedan(40, {"IDU"}), QStringList{});
}

}  // namespace
