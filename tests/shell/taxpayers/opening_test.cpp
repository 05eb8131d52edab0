// Opening a taxpayer on a fixture root: its folders and files, the one-user lock, the F22 database,
// the header and the main window; the refusals, which leave no taxpayer open; the lock across
// processes (a helper process holds it, releases it, or is killed).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "TaxpayersFixture.h"
#include "admin/ApiImp32.h"
#include "admin/CargaDatosContribuyente.h"
#include "admin/forms/frmImportacion.h"
#include "common/BtnZK.h"
#include "common/GlobalF22Mensual.h"
#include "engine/RecalculoF22.h"
#include "pages/SeccionesPaginas.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/files/Files.h"
#include "platform/forms/Controls.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "shell/MDIMain.h"
#include "store/ActParam.h"
#include "store/AlmacenInstalacion.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "support/ImportadorFixture.h"
#include "support/RecalculosObservados.h"
#include "transfer/tax_planning/modTraVRD.h"
#include "worksheets/professional_fees/Dbx284.h"

using namespace taxtest;
namespace xb = platform::xbase;

namespace {

const char* const kTomado =
    "Algún usuario ya se encuentra trabajando con el contribuyente seleccionado. Recuerde que el acceso a "
    "los "
    "contribuyentes es permitido de a un usuario a la vez.";

struct OpeningTest : TaxpayersFixture {
    QStringList statusItems, captions;
    QList<bool> acp;
    int combos = 0;
    void SetUp() override {
        TaxpayersFixture::SetUp();
        admin::setMainWindowLink({[this](int i) { statusItems << QString::number(i); },
                                  [this](const QString& c) { captions << c; }, [this](bool b) { acp << b; },
                                  [this] { ++combos; }});
    }
    QString folder(const QString& rut8) const { return env.root() + "/RUTS/" + rut8; }
    // Chooses the row of the RUT in a new dialog and presses "Seleccionar"; true when the dialog closed.
    bool open(const QString& displayRut) {
        FrmContrib f;
        f.Load();
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == displayRut) f.List1->setListIndex(i);
        f.OK_Click();
        return !f.Loaded();
    }
    // Whether this process can take the lock table exclusively now (and gives it back).
    bool lockFree(const QString& rut8) {
        const int area = xb::sx_Use(folder(rut8) + "/PROTF22.DBF", "PRUEBA", xb::OpenExclusive, 2);
        if (area < 1) return false;
        xb::sx_Select(area);
        xb::sx_Close();
        return true;
    }
    void expectNothingOpen() {
        EXPECT_EQ(gRutContribuyente, "");
        EXPECT_EQ(gRutCarpeta, "");
        EXPECT_EQ(gCarpetaContribuyente, "");
        EXPECT_EQ(gCarpetaDatosF22, "");
        EXPECT_EQ(gIdContribuyente, 0);
        EXPECT_EQ(gNombreCorto, "");
        EXPECT_FALSE(gConexionF22.isOpen());
    }
};

TEST_F(OpeningTest, FirstOpeningMakesTheFolderAndTakesTheLock) {
    const qint64 id = addTaxpayer("12345678-5", "JUAN PEREZ");
    ASSERT_FALSE(QFileInfo::exists(folder("12345678")));
    ASSERT_TRUE(open("12.345.678-5"));

    EXPECT_TRUE(QFileInfo(folder("12345678") + "/PROTF22.DBF").isFile());
    EXPECT_TRUE(QFileInfo(folder("12345678") + "/FORM2222/FORM2222.mdb").isFile());
    EXPECT_TRUE(transfer::ExisteF22());  // the blank DBF set came along
    ASSERT_TRUE(gConexionF22.isOpen());
    EXPECT_TRUE(gConexionF22.tables().contains("DetalleCod", Qt::CaseInsensitive));  // upgraded
    EXPECT_FALSE(lockFree("12345678"));

    EXPECT_EQ(gRutContribuyente, "12.345.678-5");
    EXPECT_EQ(gRutContribFijo, "12.345.678-5");
    EXPECT_EQ(gIdContribuyente, id);
    EXPECT_EQ(gRutCarpeta, "12345678");
    EXPECT_TRUE(gCarpetaContribuyente.endsWith("RUTS\\12345678\\"));
    EXPECT_EQ(gCarpetaDatosF22, gCarpetaContribuyente + "FORM2222\\");
    EXPECT_EQ(gNombreCorto, "JUAN PEREZ");
    EXPECT_EQ(gNombreCortoContribuyente, "JUAN PEREZ");
    EXPECT_EQ(gTributaComoPersona, 1);
    EXPECT_EQ(statusItems, QStringList{"0"});
    EXPECT_EQ(captions, QStringList{"QN-Form 22 / JUAN PEREZ / RUT: 12.345.678-5 / v22.0.1"});
    EXPECT_EQ(acp, QList<bool>{true});
    EXPECT_EQ(combos, 1);
    EXPECT_TRUE(svc.messages().empty());

    // The same taxpayer chosen again: opened again, the status menu untouched, the short name empty.
    ASSERT_TRUE(open("12.345.678-5"));
    EXPECT_EQ(gIdContribuyente, id);
    EXPECT_EQ(statusItems, QStringList{"0"});
    EXPECT_EQ(gNombreCortoContribuyente, "");
    EXPECT_FALSE(lockFree("12345678"));

    // Closing releases everything.
    admin::CerrarContribuyenteActual();
    expectNothingOpen();
    EXPECT_TRUE(lockFree("12345678"));
}

TEST_F(OpeningTest, TablesOfAnOlderVersionGainTheirFieldsWhileTheyHoldNothing) {
    addTaxpayer("12345678-5", "JUAN PEREZ");
    ASSERT_TRUE(open("12.345.678-5"));
    admin::CerrarContribuyenteActual();
    // Tables an older version made: Form22 without records, eda31 with one.
    const QString f22 = folder("12345678") + "/FORM2222/";
    const QList<xb::FieldDef> viejos{{"TIPOITEM", 'C', 4, 0}, {"NUMITEM", 'C', 3, 0}};
    QString error;
    for (const char* t : {"Form22.dbf", "eda31.dbf"}) {
        ASSERT_TRUE(QFile::remove(f22 + t));
        ASSERT_TRUE(xb::createTable(f22 + t, viejos, &error)) << error.toStdString();
    }
    ASSERT_TRUE(xb::appendRecords(f22 + "eda31.dbf", {{"MES", "001"}}, &error));
    const QByteArray conRegistros = testsupport::readFile(f22 + "eda31.dbf");

    ASSERT_TRUE(open("12.345.678-5"));
    EXPECT_EQ(testsupport::readFile(f22 + "Form22.dbf"),
              testsupport::readFile(env.root() + "/NEW/FORM2222/Form22.dbf"));
    EXPECT_EQ(testsupport::readFile(f22 + "eda31.dbf"), conRegistros);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(OpeningTest, FolderStatusAndPensionMenuFollowTheRow) {
    struct Case {
        QString stored, display, rut8, estado, item;
        bool acp;
    } cases[] = {
        {"1234567-8", "01.234.567-8", "01234567", "", "0", true},
        {"76543210-3", "76.543.210-3", "76543210", "terminado", "1", false},
        {"50000000-7", "50.000.000-7", "50000000", "IMPRESO", "2", false},
        {"49999999-8", "49.999.999-8", "49999999", "OTRO", "0", true},
    };
    for (const Case& c : cases) {
        const qint64 id = addTaxpayer(c.stored, "X");
        if (!c.estado.isEmpty()) setEstado(id, kProducto, c.estado);
        statusItems.clear();
        acp.clear();
        ASSERT_TRUE(open(c.display)) << c.display.toStdString();
        EXPECT_EQ(gRutCarpeta, c.rut8);
        EXPECT_TRUE(QFileInfo(folder(c.rut8) + "/PROTF22.DBF").isFile());
        EXPECT_EQ(statusItems, QStringList{c.item}) << c.display.toStdString();
        EXPECT_EQ(acp, QList<bool>{c.acp}) << c.display.toStdString();
    }
}

TEST_F(OpeningTest, NoSelectionClosesTheOpenTaxpayerAndCerrarReopensIt) {
    addTaxpayer("11111111-1", "PRIMERO");
    addTaxpayer("22222222-2", "SEGUNDO");
    ASSERT_TRUE(open("22.222.222-2"));
    FrmContrib f;
    f.Load();
    EXPECT_EQ(f.mFilaActual, 1);
    EXPECT_EQ(f.List1->ListIndex(), 1);  // the open taxpayer's row
    f.List1->setListIndex(-1);
    svc.expectMessage(platform::vbOK, "Seleccione un contribuyente.");
    f.OK_Click();
    EXPECT_EQ(svc.beeps(), 1);
    expectNothingOpen();
    EXPECT_TRUE(lockFree("22222222"));
    f.Cancel_Click();  // remembers the row: opens it again
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(gRutContribuyente, "22.222.222-2");
    EXPECT_FALSE(lockFree("22222222"));

    // After a search "Cerrar" only closes the dialog; the taxpayer open stays open.
    FrmContrib g;
    g.Load();
    g.txtRut->setText("1");
    g.Cancel_Click();
    EXPECT_FALSE(g.Loaded());
    EXPECT_EQ(gRutContribuyente, "22.222.222-2");
}

TEST_F(OpeningTest, F22DatabaseThatCannotBeOpenedIsReported) {
    addTaxpayer("12345678-5", "JUAN");
    // The working folder holds form22.dbf: no template is copied, so there is no F22 database.
    ASSERT_TRUE(testsupport::writeFile(folder("12345678") + "/FORM2222/form22.dbf", "x"));
    svc.expectMessage(platform::vbOK, "No se puede abrir la base de datos del F22");
    EXPECT_FALSE(open("12.345.678-5"));
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
    EXPECT_FALSE(QFileInfo::exists(folder("12345678") + "/FORM2222/FORM2222.mdb"));
    expectNothingOpen();
    EXPECT_TRUE(lockFree("12345678"));

    // A damaged database is refused the same way.
    ASSERT_TRUE(testsupport::writeFile(folder("12345678") + "/FORM2222/FORM2222.mdb", QByteArray(4096, 'z')));
    svc.expectMessage(platform::vbOK, "No se puede abrir la base de datos del F22");
    EXPECT_FALSE(open("12.345.678-5"));
    expectNothingOpen();
    EXPECT_TRUE(lockFree("12345678"));
}

// A taxpayer whose own data cannot be read (its administration database failing, as one on a server
// out of reach does) is not opened with a blank name, type and regime: the database's error is said
// once, no folder, lock or F22 database is left, the dialog stays; once the database answers it opens.
// The record itself (read first, for its RUT) and a table only the taxpayer's data reads.
TEST_F(OpeningTest, ATaxpayerWhoseDataCannotBeReadIsNotOpened) {
    addTaxpayer("12345678-5", "JUAN PEREZ");
    for (const char* tabla : {"ADM_NCONTRIB", "ADM_ACTIVIDAD_CONTRIB"}) {
        SCOPED_TRACE(tabla);
        svc.clearRecord();
        captions.clear();
        svc.expectMessage(platform::vbOK, QStringLiteral("no such table: %1").arg(tabla));
        FrmContrib f;
        f.Load();
        ASSERT_EQ(f.List1->ListCount(), 1);
        f.List1->setListIndex(0);
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO APARTE").arg(tabla));
        f.OK_Click();
        exec(QStringLiteral("ALTER TABLE APARTE RENAME TO %1").arg(tabla));
        EXPECT_TRUE(f.Loaded());
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
        expectNothingOpen();
        EXPECT_FALSE(QFileInfo::exists(folder("12345678")));
        EXPECT_TRUE(captions.isEmpty());
        f.Unload();
    }
    ASSERT_TRUE(open("12.345.678-5"));
    EXPECT_EQ(gNombreCorto, "JUAN PEREZ");
    EXPECT_EQ(captions, QStringList{"QN-Form 22 / JUAN PEREZ / RUT: 12.345.678-5 / v22.0.1"});
    EXPECT_FALSE(lockFree("12345678"));
    admin::CerrarContribuyenteActual();
}

// A desk started before its installation moved (to a server, or back to its files) opens no taxpayer
// at the old place: it is told to start again, nothing is opened, and the dialog stays.
TEST_F(OpeningTest, AnInstallationMovedSinceTheStartOpensNoTaxpayer) {
    addTaxpayer("12345678-5", "JUAN PEREZ");
    ASSERT_TRUE(store::configurarAlmacen(nullptr));
    const auto configurar = [](const QString& conexion) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"),
                                                             conexion, store::configIniPath()));
    };
    configurar(QStringLiteral("service=oficina"));
    svc.expectMessage(platform::vbOK, QStringLiteral("La instalación se trasladó al servidor service=oficina"));
    FrmContrib f;
    f.Load();
    ASSERT_EQ(f.List1->ListCount(), 1);
    f.List1->setListIndex(0);
    f.OK_Click();
    EXPECT_TRUE(f.Loaded());
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
    EXPECT_TRUE(svc.messages().at(0).text.contains(QStringLiteral("Ciérrelo y vuelva a abrirlo")));
    expectNothingOpen();
    EXPECT_FALSE(QFileInfo::exists(folder("12345678")));
    f.Unload();
    // Back where it started, the desk opens it.
    configurar(QString());
    EXPECT_TRUE(open("12.345.678-5"));
    EXPECT_EQ(gNombreCorto, "JUAN PEREZ");
    admin::CerrarContribuyenteActual();
    store::reiniciarAlmacenInstalacion();
}

// A taxpayer database the opening could open but every later store would fail on is refused as an
// unopenable one, naming the file: nothing stays open and the lock is released.
TEST_F(OpeningTest, DamagedOrReadOnlyF22DatabaseIsRefused) {
    addTaxpayer("12345678-5", "JUAN");
    ASSERT_TRUE(open("12.345.678-5"));
    admin::CerrarContribuyenteActual();
    const QString base = folder("12345678") + "/FORM2222/FORM2222.mdb";
    const QString copia = base + ".bueno";
    ASSERT_TRUE(QFile::copy(base, copia));
    struct Case {
        const char* nombre;
        const char* causa;
        std::function<void()> danar;
    } cases[] = {
        {"without its code table", "Tablacodigo",
         [&] { ASSERT_GE(testsupport::execSql(base, "DROP TABLE Tablacodigo"), 0); }},
        {"read-only", "sólo lectura",
         [&] { ASSERT_TRUE(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ReadGroup)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(QFile::remove(base));
        ASSERT_TRUE(QFile::copy(copia, base));
        c.danar();
        svc.expectMessage(platform::vbOK, "No se puede abrir la base de datos del F22");
        EXPECT_FALSE(open("12.345.678-5"));
        ASSERT_FALSE(svc.messages().empty());
        EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
        EXPECT_TRUE(svc.messages().back().text.contains(QString::fromUtf8(c.causa)))
            << svc.messages().back().text.toStdString();
        EXPECT_TRUE(svc.messages().back().text.contains("FORM2222.mdb"));
        expectNothingOpen();
        EXPECT_TRUE(lockFree("12345678"));
    }
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Nothing of one taxpayer reaches the next: the regime rate starts afresh at each opening, and
// closing clears every header value the opening set.
TEST_F(OpeningTest, NothingOfOneTaxpayerReachesTheNext) {
    exec(
        "INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) VALUES (900, '13  "
        "Metropolitana', 1, 13, 2019)");
    const qint64 a = addTaxpayer("11111111-1", "PRIMERO");
    const qint64 b = addTaxpayer("22222222-2", "SEGUNDO");
    exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, 900, 2022)", {a});
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (1, ?, 2022)", {a});
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (3, ?, 2022)", {b});
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) VALUES (?, 0, 'IMPADIC', '1', 'INTEGER')",
        {a});
    // A legal representative whose id does not fit 16 bits.
    exec(
        "INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
        "VALUES "
        "(40000, '9876543-3', 'ANA', 'ROJAS', 'SOTO', 1)");
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) VALUES (?, ?, 'REPRESENTANTE', '40000', 'INTEGER')",
        {a, kProducto});

    struct Estado {
        int regimen;
        double tasa;
        int clase;
        bool adicional;
        QString region, rut, nombre, representante;
    };
    auto estado = [] {
        return Estado{gTipoRegimen,  gTasaIdpc,        gRegimenIdpc, gImpuestoAdicional,
                      gCodigoRegion, gRutDatosContrib, gNombreCorto, gNombreRepresentante};
    };
    auto expectEstado = [](const Estado& e, const Estado& esperado) {
        EXPECT_EQ(e.regimen, esperado.regimen);
        EXPECT_EQ(e.tasa, esperado.tasa);
        EXPECT_EQ(e.clase, esperado.clase);
        EXPECT_EQ(e.adicional, esperado.adicional);
        EXPECT_EQ(e.region, esperado.region);
        EXPECT_EQ(e.rut, esperado.rut);
        EXPECT_EQ(e.nombre, esperado.nombre);
        EXPECT_EQ(e.representante, esperado.representante);
    };

    ASSERT_TRUE(open("11.111.111-1"));
    TipoRegimenTasa();
    gMarcaCodigo68 = true;
    {
        SCOPED_TRACE("A, regime 1");
        expectEstado(estado(), {1, 27, 1, true, "13", "11.111.111-1", "PRIMERO", "ANA"});
    }
    ASSERT_TRUE(open("22.222.222-2"));
    {
        SCOPED_TRACE("B, regime 3, as opened");
        expectEstado(estado(), {3, 0, 3, false, "", "22.222.222-2", "SEGUNDO", ""});
    }
    TipoRegimenTasa();  // regimes 3 to 7 leave the rate as the opening set it
    {
        SCOPED_TRACE("B after TipoRegimenTasa");
        expectEstado(estado(), {3, 0, 3, false, "", "22.222.222-2", "SEGUNDO", ""});
    }
    ASSERT_TRUE(open("11.111.111-1"));
    TipoRegimenTasa();
    gMarcaCodigo68 = true;
    admin::CerrarContribuyenteActual();
    {
        SCOPED_TRACE("closed");
        expectNothingOpen();
        expectEstado(estado(), {0, 0, 0, false, "", "", "", ""});
        EXPECT_FALSE(gMarcaCodigo68);
        EXPECT_EQ(gEstadoActividad, 0);
    }
    (void)b;
}

TEST_F(OpeningTest, ReadyImportFilesAreDetected) {
    EXPECT_FALSE(ExistenDatosImportar("12345678", 7, 0));  // no import database
    testsupport::ImportadorFixture imp(env.root(), "12345678", "123456785");
    const QString archivo = imp.archivoDatos("C03.mdb", "DATOS03", 1);
    imp.escribir({{archivo, "DATOS03", 1, 6}, {archivo, "DATOS03", 2, 4, 8}});
    EXPECT_FALSE(ExistenDatosImportar("12345678", 7, 0));  // processed, or for another product
    ASSERT_TRUE(QFile::remove(imp.baseImportar()) && QFile::remove(imp.catalogo()));
    imp.escribir({{archivo, "DATOS03", 1, 6}, {archivo, "DATOS03", 3, 4, 7, 2021}});
    const auto antes = imp.huella();
    EXPECT_TRUE(ExistenDatosImportar("12345678", 7, 0));
    EXPECT_TRUE(ExistenDatosImportar("12345678", 7, 2021));
    EXPECT_FALSE(ExistenDatosImportar("12345678", 7, 2022));
    EXPECT_EQ(imp.huella(), antes);  // read without a byte changed
    EXPECT_EQ(RutaCarpetaRut("12345678"),
              platform::files::programFolder().replace('/', '\\').section('\\', 0, -2) + "\\RUTS\\12345678");
}

TEST_F(OpeningTest, ImportPromptComesWhileOpeningAndTheOpeningGoesOn) {
    testsupport::ImportadorFixture imp(env.root(), "12345678", "123456785");
    imp.escribir({{imp.archivoDatos("C38.mdb", "DATOS38", 2), "DATOS38", 38}});
    const auto antes = imp.huella();
    addTaxpayer("12345678-5", "JUAN");
    {
        SCOPED_TRACE("Cancelar");
        svc.expectModal<frmImportacion>(
            [](frmImportacion& f) { platform::forms::raiseEvent(f.CmdCancelar->Click); });
        EXPECT_TRUE(open("12.345.678-5"));
        EXPECT_EQ(gRutCarpeta, "12345678");
        EXPECT_EQ(combos, 1);
        EXPECT_TRUE(svc.messages().empty());
        EXPECT_EQ(imp.huella(), antes);
    }
    {
        SCOPED_TRACE("Aceptar, at the next opening");
        svc.expectModal<frmImportacion>(
            [](frmImportacion& f) { platform::forms::raiseEvent(f.CmdAceptar->Click); });
        svc.expectMessage(platform::vbOK, "No se importaron datos");
        EXPECT_TRUE(open("12.345.678-5"));
        EXPECT_EQ(gRutCarpeta, "12345678");
        EXPECT_EQ(combos, 2);
        EXPECT_EQ(imp.huella(), antes);
    }
    EXPECT_EQ(svc.modalForms(), QStringList({"frmImportacion", "frmImportacion"}));
}

// Run by LockAcrossProcesses in a second process: holds the lock table named by QNF22_LOCK_FILE until
// told "close" on its input, then reports and waits for the end of its input.
TEST(LockHelper, DISABLED_HoldLock) {
    const QString path = qEnvironmentVariable("QNF22_LOCK_FILE");
    if (path.isEmpty()) GTEST_SKIP();
    const int area = xb::sx_Use(path, "PROTF22A", xb::OpenExclusive, 2);
    std::cout << (area >= 1 ? "LOCKED" : "FAILED") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "close") {
            xb::sx_CloseAll();
            std::cout << "RELEASED" << std::endl;
        }
    }
}

struct Holder {
    QProcess p;
    explicit Holder(const QString& lockFile) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QNF22_LOCK_FILE", lockFile);
        p.setProcessEnvironment(e);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=LockHelper.DISABLED_HoldLock"});
    }
    ~Holder() {
        if (p.state() != QProcess::NotRunning) {
            p.closeWriteChannel();
            if (!p.waitForFinished(5000)) p.kill();
            p.waitForFinished(5000);
        }
    }
    bool waitFor(const QByteArray& word) {
        QByteArray out;
        while (!out.contains(word)) {
            if (!p.waitForReadyRead(20000)) return false;
            out += p.readAllStandardOutput();
        }
        return true;
    }
};

TEST_F(OpeningTest, RefusedLockLeavesNoTaxpayerOpen) {
    addTaxpayer("11111111-1", "PRIMERO");
    addTaxpayer("22222222-2", "SEGUNDO");
    ASSERT_TRUE(open("22.222.222-2"));
    admin::CerrarContribuyenteActual();
    ASSERT_TRUE(open("11.111.111-1"));

    // Another copy of the program holds the second taxpayer.
    Holder h(folder("22222222") + "/PROTF22.DBF");
    ASSERT_TRUE(h.waitFor("LOCKED"));
    svc.expectMessage(platform::vbOK, kTomado);
    FrmContrib f;
    f.Load();
    f.List1->setListIndex(1);
    f.OK_Click();
    EXPECT_TRUE(f.Loaded());  // the dialog stays open
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
    EXPECT_EQ(svc.beeps(), 1);
    expectNothingOpen();
    EXPECT_EQ(gNombreCortoContribuyente, "");
    EXPECT_TRUE(lockFree("11111111"));  // the first one was released
    // Nothing can reach the refused taxpayer's database.
    svc.answerAllMessages(platform::vbOK);
    EXPECT_FALSE(store::asegurarConexionF22());
}

TEST_F(OpeningTest, LockAcrossProcesses) {
    addTaxpayer("12345678-5", "JUAN");
    ASSERT_TRUE(open("12.345.678-5"));  // makes the folder and the lock table
    admin::CerrarContribuyenteActual();
    const QString lockFile = folder("12345678") + "/PROTF22.DBF";

    {
        Holder h(lockFile);
        ASSERT_TRUE(h.waitFor("LOCKED"));
        svc.expectMessage(platform::vbOK, kTomado);
        EXPECT_FALSE(open("12.345.678-5"));  // refused while the other process holds it
        expectNothingOpen();
        h.p.write("close\n");
        ASSERT_TRUE(h.waitFor("RELEASED"));
        EXPECT_TRUE(open("12.345.678-5"));  // released on close
        admin::CerrarContribuyenteActual();
    }
    {
        Holder h(lockFile);
        ASSERT_TRUE(h.waitFor("LOCKED"));
        h.p.kill();
        ASSERT_TRUE(h.p.waitForFinished(5000));
        EXPECT_TRUE(open("12.345.678-5"));  // released when the holder dies
        EXPECT_EQ(gRutContribuyente, "12.345.678-5");
    }
}

}  // namespace

namespace {

// The main window's contributions assistant follows the RUT of the taxpayer opened; its entry shows
// one modeless window, which a second click brings forward instead of opening another.
TEST_F(OpeningTest, ContributionsAssistantFollowsTheRut) {
    // The year's parameters as a start seeds and loads them: the assistant measures in December's UF.
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
    MDIMain w;  // its own link to the opening replaces the fixture's
    EXPECT_FALSE(w.mnuACP->isEnabled());
    addTaxpayer("49999999-8", "PERSONA");
    addTaxpayer("50000000-7", "EMPRESA");
    ASSERT_TRUE(open("49.999.999-8"));
    EXPECT_TRUE(w.mnuACP->isEnabled());
    auto abiertas = [] {
        QList<QWidget*> v;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (x->objectName() == "Dbx284" && x->isVisible()) v << x;
        return v;
    };
    w.mnuACP->trigger();
    const QList<QWidget*> una = abiertas();
    ASSERT_EQ(una.size(), 1);
    w.mnuACP->trigger();
    EXPECT_EQ(abiertas(), una);
    auto* asistente = dynamic_cast<worksheets::Dbx284*>(una.front());
    ASSERT_NE(asistente, nullptr);
    asistente->Valor9[7]->setText("1.234");

    // Choosing another taxpayer closes the assistant first: what it keeps goes to its own taxpayer.
    svc.expectModal<FrmContrib>([](FrmContrib& f) {
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == "50.000.000-7") f.List1->setListIndex(i);
        f.OK_Click();
    });
    svc.answerAllMessages(platform::vbOK);
    w.Contrrib_Click();
    EXPECT_TRUE(abiertas().isEmpty());
    EXPECT_EQ(gRutCarpeta, "50000000");
    EXPECT_FALSE(w.mnuACP->isEnabled());
    EXPECT_EQ(testsupport::scalarSql(folder("49999999") + "/FORM2222/FORM2222.mdb",
                                     "SELECT Valor FROM DetalleCod WHERE IDDetalle = 38 AND "
                                     "NOMBRE = 'RemImpAnualCotTrabPen'")
                  .toString(),
              "1234");
    w.Unload();
}

}  // namespace

namespace {

// Choosing another taxpayer computes its return once its regime is set and then shows its first
// section: the dialog's opening lists the sections and closes the section of the taxpayer before
// without showing one, so that no pass runs with the regime of the one before, cold, only to be run
// again.
TEST_F(OpeningTest, AnotherTaxpayerIsComputedBeforeItsFirstPageIsShown) {
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
    pages::registrarSecciones();
    MDIMain w;
    addTaxpayer("11111111-1", "PRIMERO");
    addTaxpayer("49999999-8", "SEGUNDO");
    svc.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(open("11.111.111-1"));
    ASSERT_NE(w.CurFrm(), nullptr);
    const QString primera = w.CurFrm()->objectName();  // the first section of such a taxpayer
    testsupport::Recalculos recalculos;
    testsupport::ObservadorRecalculos observador(recalculos);
    bool seccionEnElDialogo = true;
    svc.expectModal<FrmContrib>([&](FrmContrib& f) {
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == "49.999.999-8") f.List1->setListIndex(i);
        f.OK_Click();
        seccionEnElDialogo = w.CurFrm() != nullptr || !recalculos.empty();
    });
    w.Contrrib_Click();
    EXPECT_EQ(gRutCarpeta, "49999999");
    EXPECT_FALSE(seccionEnElDialogo);
    ASSERT_NE(w.CurFrm(), nullptr);
    EXPECT_EQ(w.CurFrm()->objectName(), primera);
    EXPECT_EQ(w.Form22->ListIndex(), 0);
    w.Unload();
}

// The console changes a company's regime (14 A to Pro Pyme) while the program runs; opening the
// company again shows the figures of its new regime at once, not those the last pass stored under the
// old one (line 52 counted).
TEST_F(OpeningTest, ReopeningAfterARegimeChangeShowsTheNewRegimesFigures) {
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
    MDIMain w;
    const qint64 id = addTaxpayer("76123456-0", "FERRETERIA SUR SPA");
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_CONTRIB, ID_TIPOREGIM, RN_ANIO) VALUES (?, 1, 2022)", {id});
    svc.answerAllMessages(platform::vbOK);
    ASSERT_TRUE(open("76.123.456-0"));
    ASSERT_EQ(gTipoRegimen, 1);
    // Box 12's taxable income 1.000.000 (line 52: 270.000); box 17's 2.000.000 (line 51: 200.000).
    ASSERT_TRUE(GuardarCodigo(1657, 1, 1000000));
    ASSERT_TRUE(GuardarCodigo(1400, 1, 2000000));
    RecalculoF22(true, false);
    // The tax to pay readjusted 4,2 %.
    ASSERT_EQ(w.PagoImp->Caption(), "Impuesto a pagar: $281.340");

    exec("UPDATE ADM_REG_NCONTRIB SET ID_TIPOREGIM = 2 WHERE ID_CONTRIB = ?", {id});
    svc.expectModal<FrmContrib>([](FrmContrib& f) {
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i).mid(30, 12) == "76.123.456-0") f.List1->setListIndex(i);
        f.OK_Click();
    });
    w.Contrrib_Click();
    EXPECT_EQ(gTipoRegimen, 2);
    EXPECT_EQ(w.PagoImp->Caption(), "Impuesto a pagar: $208.400");
    EXPECT_EQ(ValorMonto(TraerCodigo(1113)), 270000) << "line 52 kept";
    w.Unload();
}

}  // namespace
