/*
 * Puts one test's state in place, partly as rows of the administration database and partly in the
 * program's globals. SetUp installs the root and fixes the year, product and kind of filing. A
 * test then fills an Identidad and passes it to abre, stores its amounts with codigo and texto,
 * runs the generation and reads the result with archivo. Those helpers work on whichever taxpayer
 * the globals name, so abre comes first; calling it again within a test switches to another
 * taxpayer with a blank return.
 */
#pragma once
// A taxpayer ready for an upload generation: a fresh installation root with its administration
// database, the taxpayer's row with its identification (region, commune, activity, accountant,
// representative), the taxpayer opened with a blank F22 database, and the scripted message service.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariantList>

#include "admin/CargaDatosContribuyente.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "filing/ArchivoUpload.h"
#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "platform/stamping/Stamping.h"
#include "shell/InstallRoot.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace upload_test {

// An entity puts its whole name in paterno and leaves materno and nombres unset.
struct Identidad {
    QString rut;  // as stored: "9876543-2"
    QString paterno, materno, nombres;
    QString calle, numero, depto, ciudad, fono, giro, correo;
    QString comuna;            // "" none
    QString region;            // the region's name, "" none
    QString actividad;         // the activity's code
    QString rutContador;       // as stored
    QString rutRepresentante;  // as stored, "" none
    int regimen = 0;           // the business regime of the year, 0 none
};

class UploadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::resetRegionalSettings();
        QString error;
        // On the server run the installation is made there, as an office's set-up makes it.
        shell::install::SetupOptions options;
        options.servidor = env.conninfo();
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), env.root(), options,
                                              &error))
            << error.toStdString();
        // The INSERT statements in abre repeat 2022 and product 71 as literals, so a change here
        // must be made there too.
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gIdProducto = 71;
        filing::gTipoEnvio = filing::kEnvioOriginal;
        platform::stamping::setTimbrador({});
    }
    void TearDown() override {
        // A test's stamper may capture its local variables by reference, so it must not outlive
        // the test.
        platform::stamping::setTimbrador({});
        // Closed while env, whose root holds the database, still exists: members are destroyed
        // after TearDown.
        CerrarBaseF22();
        gIdContribuyente = 0;
        gRutContribuyente.clear();
        gRutCarpeta.clear();
        gCarpetaContribuyente.clear();
        gTributaComoPersona = 0;
        LimpiarDatosContribuyente();
    }

    QString adminPath() const { return env.root() + "/PAR/BD_QN_ADMIN.mdb"; }
    qint64 exec(const QString& sql, const QVariantList& params = {}) {
        return testsupport::execSql(adminPath(), sql, params);
    }
    // Relies on ids that grow and on being called right after the insert. Table and column names
    // cannot be bound as parameters, so they are pasted into the text.
    qint64 lastId(const char* tabla, const char* id) {
        return testsupport::scalarSql(adminPath(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, tabla))
            .toLongLong();
    }

    // Adds the taxpayer and opens it as the taxpayer opening does; its id.
    qint64 abre(const Identidad& i) {
        // The surname is bound twice, first as NC_NOMCORTO and then as NC_PATERNO. The activity,
        // commune and region ids stay 0 here; the links are rows by year, added below.
        exec(QStringLiteral(
                 "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                 "NC_RUT, "
                 "NC_NOMCORTO, NC_PATERNO, NC_MATERNO, NC_NOMBRE, NC_CALLE, NC_NRO, NC_DEPTO, NC_CIUDAD, "
                 "NC_FONO, NC_GIRO, NC_CORREO, NC_RUTCONT) VALUES (0, 0, 0, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, "
                 "?, ?, ?)"),
             {i.rut, i.paterno, i.paterno, i.materno, i.nombres, i.calle, i.numero, i.depto, i.ciudad, i.fono,
              i.giro, i.correo, i.rutContador});
        const qint64 id = lastId("ADM_NCONTRIB", "ID_CONTRIB");
        exec(QStringLiteral(
                 "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, 71, 2022)"),
             {id});
        // Each call adds a new region row, even for a name already there, and links the taxpayer
        // to that newest one.
        if (!i.region.isEmpty()) {
            exec(QStringLiteral(
                     "INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (?, 1, "
                     "99, 2019)"),
                 {i.region});
            exec(QStringLiteral(
                     "INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, 2022)"),
                 {id, lastId("ADM_REGION2019", "ID_REGION")});
        }
        if (!i.comuna.isEmpty()) {
            exec(QStringLiteral(
                     "INSERT INTO ADM_COMUNA (ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES (0, ?, "
                     "2022, 1)"),
                 {i.comuna});
            exec(QStringLiteral(
                     "INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, 2022)"),
                 {id, lastId("ADM_COMUNA", "ID_COMUNA")});
        }
        // The test is for an empty text, not for zero: an activity "0" still gets its row and its
        // link.
        if (!i.actividad.isEmpty()) {
            exec(QStringLiteral(
                     "INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                     "VALUES (?, 2022, 'ACTIVIDAD', 1)"),
                 {i.actividad});
            exec(QStringLiteral(
                     "INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, ANIO) VALUES (?, ?, 2022)"),
                 {id, lastId("ADM_ACTIVIDAD", "ID_ACTIV")});
        }
        if (!i.rutRepresentante.isEmpty()) {
            exec(QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                                "REP_ESTADO) VALUES (?, 'PEDRO', 'ROJAS', 'DIAZ', 1)"),
                 {i.rutRepresentante});
            exec(QStringLiteral(
                     "INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) VALUES "
                     "(?, ?, 1, 2022)"),
                 {lastId("ADM_REP_LEGAL", "ID_REP"), id});
        }

        // The number is stored directly as ID_TIPOREGIM; with 0 the taxpayer has no regime row at
        // all.
        if (i.regimen)
            exec(QStringLiteral(
                     "INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (?, ?, 2022)"),
                 {i.regimen, id});

        // Closed before the globals move on and the folder is removed, since the same RUT opened
        // twice would delete the folder of the database still open.
        CerrarBaseF22();
        gIdContribuyente = id;
        gRutContribuyente = shell::displayRut(i.rut);
        // Eight characters name the folder: "9876543-2" gives 09876543.
        gRutCarpeta = FormatearRut(gRutContribuyente).left(8);
        // The globals keep backslash paths, so each use with Qt's file classes goes through
        // nativePath first.
        gCarpetaContribuyente = env.root() + QStringLiteral("\\RUTS\\") + gRutCarpeta + QStringLiteral("\\");
        gTributaComoPersona = TributaComoPersona(gRutCarpeta);
        // This also removes any upload file an earlier opening of the same RUT left.
        QDir(platform::files::nativePath(gCarpetaContribuyente)).removeRecursively();
        QDir().mkpath(platform::files::nativePath(gCarpetaContribuyente + QStringLiteral("FORM2222")));
        // The folder held the return; on the server its schema does, and goes as the folder went.
        const QString esquema = platform::db::esquemaDe(platform::files::nativePath(store::rutaBaseF22()));
        if (!esquema.isEmpty()) exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(esquema));
        QString error;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void; a
        // failure is recorded and abre goes on.
        EXPECT_TRUE(store::createBlankF22Database(store::rutaBaseF22(), &error)) << error.toStdString();
        EXPECT_TRUE(ActualizarEstructuraF22());
        // The identification loaded for an earlier taxpayer, such as gCodigoRegion, is still in
        // its globals at this point.
        return id;
    }

    static void codigo(double c, double valor) { EXPECT_TRUE(GuardarCodigo(c, 1, valor)) << c; }
    // The key may be a name such as "TipoCuenta" or a code's number, which lets a test put "abc"
    // in code 104.
    static void texto(const QString& clave, const QString& valor) {
        EXPECT_TRUE(GuardarCodigoTexto(clave, 2, valor)) << clave.toStdString();
    }

    // Worked out anew at each call, so the path follows the taxpayer opened last.
    static QString rutaNativa() { return platform::files::nativePath(filing::rutaArchivoUpload()); }
    static QByteArray archivo() { return testsupport::readFile(rutaNativa()); }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

}  // namespace upload_test
