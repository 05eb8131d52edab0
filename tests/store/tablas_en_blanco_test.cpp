// Blank tables made by an older version: the installation's blank sets renewed from their definitions
// (the installation's and the ones the program carries), a taxpayer's record-less tables completed
// from the blank set; a table with records kept, its missing fields read as 0 and "".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/xbase/Dbf.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/TablasEnBlanco.h"
#include "support/TestEnv.h"
#include "support/VrdFixture.h"

namespace {

namespace xb = platform::xbase;
using testsupport::readFile;

const QList<xb::FieldDef> kCamposViejos{{"TIPOITEM", 'C', 4, 0}, {"NUMITEM", 'C', 3, 0}};

// The field names of a table, or "unreadable".
QStringList campos(const QString& ruta) {
    xb::DbfLayout l;
    QString error;
    if (!xb::parseDbf(readFile(ruta), &l, &error)) return {"unreadable: " + error};
    QStringList out;
    for (const xb::FieldDef& f : l.fields) out << f.name;
    return out;
}

class TablasEnBlanco : public ::testing::Test {
protected:
    testsupport::TestEnv env;
    QString carpeta = env.tempPath("conjunto");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(carpeta)); }
    void tabla(const QString& nombre, const QList<xb::FieldDef>& fields,
               const QList<QVariantList>& filas = {}) {
        QString error;
        QFile::remove(carpeta + "/" + nombre);
        ASSERT_TRUE(xb::createTable(carpeta + "/" + nombre, fields, &error)) << error.toStdString();
        if (!filas.isEmpty()) {
            ASSERT_TRUE(xb::appendRecords(carpeta + "/" + nombre, filas, &error));
        }
    }
};

TEST_F(TablasEnBlanco, ABlankOfAnOlderVersionIsMadeAgainOneWithRecordsIsKept) {
    struct Case {
        const char* name;
        QString definiciones;
    } cases[] = {
        {"the installation's definitions", testsupport::definicionesF22()},
        {"the definitions the program carries", store::definicionesTablasF22()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabla("Form22.dbf", kCamposViejos);                   // old, blank
        tabla("eda31.dbf", kCamposViejos, {{"MES", "001"}});  // old, with a record
        tabla("eda99.dbf", {{"TRATMPRE", 'C', 4, 0},
                            {"NUMITEM", 'C', 3, 0},  // as defined
                            {"RUTEMPRE", 'C', 9, 0},
                            {"NOMBRELA", 'C', 25, 0}});
        QFile::remove(carpeta + "/eda00.dbf");
        const QByteArray eda99 = readFile(carpeta + "/eda99.dbf"), eda31 = readFile(carpeta + "/eda31.dbf");
        QString error;
        ASSERT_TRUE(store::renovarTablasEnBlanco(c.definiciones, carpeta, &error)) << error.toStdString();
        const QStringList form22 = campos(carpeta + "/Form22.dbf");
        EXPECT_EQ(form22.size(), 21);
        EXPECT_TRUE(form22.contains("SINBRU06") && form22.contains("FIELD10"))
            << form22.join(",").toStdString();
        EXPECT_EQ(readFile(carpeta + "/eda31.dbf"), eda31);
        EXPECT_EQ(readFile(carpeta + "/eda99.dbf"), eda99);
        EXPECT_FALSE(QFile::exists(carpeta + "/eda00.dbf"));  // making missing tables is not this
    }
    // A table that cannot be read is reported and left.
    ASSERT_TRUE(testsupport::writeFile(carpeta + "/Form22.dbf", "not a table"));
    QString error;
    EXPECT_FALSE(store::renovarTablasEnBlanco(testsupport::definicionesF22(), carpeta, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(carpeta + "/Form22.dbf"), "not a table");
}

TEST_F(TablasEnBlanco, StartUpRenewsBothBlankSetsOfTheInstallation) {
    gAnioTributarioTxt = QStringLiteral("2022");
    const QString nuevo = env.root() + "/NEW/";
    for (const char* set : {"FORM2209", "FORM2222"}) {
        carpeta = nuevo + set;
        ASSERT_TRUE(QDir().mkpath(carpeta));
        tabla("Form22.dbf", kCamposViejos);
    }
    QString error;
    ASSERT_TRUE(store::renovarTablasEnBlancoInstalacion(nuevo, &error)) << error.toStdString();
    for (const char* set : {"FORM2209", "FORM2222"}) {
        SCOPED_TRACE(set);
        EXPECT_TRUE(campos(nuevo + set + "/Form22.dbf").contains("MVALSIN07"));
    }
    // An installation without these folders is left alone.
    EXPECT_TRUE(store::renovarTablasEnBlancoInstalacion(env.tempPath("vacia") + "/", &error));
}

TEST_F(TablasEnBlanco, ATaxpayersRecordlessTableLackingAFieldTakesTheBlank) {
    const QString blancos = env.tempPath("blancos");
    testsupport::conjuntoEnBlanco(blancos);
    tabla("Form22.dbf", kCamposViejos);                                   // lacks fields, blank
    tabla("eda31.dbf", kCamposViejos, {{"MES", "001"}, {"MES", "002"}});  // lacks fields, records
    QList<xb::FieldDef> conDemas = kCamposViejos;
    conDemas << xb::FieldDef{"PROPIO", 'N', 5, 0};
    tabla("eda99.dbf", conDemas);        // lacks the blank's fields too
    tabla("propia.dbf", kCamposViejos);  // no blank of that name
    const QByteArray eda31 = readFile(carpeta + "/eda31.dbf"), propia = readFile(carpeta + "/propia.dbf");
    QString error;
    ASSERT_TRUE(store::completarCamposTablas(blancos, carpeta, &error)) << error.toStdString();
    EXPECT_EQ(readFile(carpeta + "/Form22.dbf"), readFile(blancos + "/Form22.dbf"));
    EXPECT_EQ(readFile(carpeta + "/eda99.dbf"), readFile(blancos + "/eda99.dbf"));
    EXPECT_EQ(readFile(carpeta + "/eda31.dbf"), eda31);
    EXPECT_EQ(readFile(carpeta + "/propia.dbf"), propia);

    // The kept table reads its missing fields as 0 and "".
    ASSERT_GE(xb::sx_Use(carpeta + "/eda31.dbf", "EDA31", xb::OpenReadOnly, 2), 1);
    xb::sx_GoTop();
    EXPECT_EQ(xb::sx_GetDouble("HMES01"), 0);
    EXPECT_EQ(xb::sx_GetString("REB12"), "");
    EXPECT_EQ(xb::sx_GetString("NUMITEM"), "001");
    xb::sx_CloseAll();

    // A table that already has every field of its blank is kept even when blank.
    const QByteArray form22 = readFile(carpeta + "/Form22.dbf");
    ASSERT_TRUE(store::completarCamposTablas(blancos, carpeta, &error));
    EXPECT_EQ(readFile(carpeta + "/Form22.dbf"), form22);
}

}  // namespace
