// The program's start-up and close: the start-up gates, the close sequence, the second instance, the
// single-user login, and a picture of the main window after a complete start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <functional>

#include "admin/console/Consola.h"
#include "admin/forms/FrmContrib.h"
#include "admin/forms/frmUsuario.h"
#include "engine/RecalculoF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Xbase.h"
#include "shell/InstallRoot.h"
#include "shell/MDIMain.h"
#include "shell/frmPresenta.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/Printers.h"
#include "support/RecalculosObservados.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

// A fresh installation root made as the setup makes it, the splash run at once, the end of the
// program recorded instead of exiting.
class StartupRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::resetRegionalSettings();
        QString error;
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), env.root(),
                                              shell::install::SetupOptions{}, &error))
            << error.toStdString();
        shell::setDuracionPresentacionMs(0);
        store::setEndProgramHook([this](const QString& reason) { ends << reason; });
    }
    void TearDown() override { store::setEndProgramHook({}); }

    QString adminDb() const { return env.root() + "/PAR/BD_QN_ADMIN.mdb"; }
    QString configIni() const { return env.root() + "/CONFIG/Config.ini"; }

    void exec(const QString& sql, const QVariantList& params = {}) {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(adminDb()));
        ASSERT_GE(cn.execute(sql, params), 0) << cn.errorDescription().toStdString();
    }
    QStringList rows(const QString& sql) {
        platform::db::Connection cn;
        EXPECT_TRUE(cn.open(adminDb()));
        auto rs = cn.query(sql);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << (rs.field(i).isNull() ? "NULL" : rs.field(i).toString());
            out << f.join(u'|');
        }
        return out;
    }
    // A taxpayer made by the console, as an installation gets them.
    void addTaxpayer(const QString& rut, int tipo, int regimen = 0) {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(
            {"--add-taxpayer", "--rut", rut, "--nombre", "Juan", "--paterno", "Pérez", "--direccion",
             "Calle Uno", "--comuna", "Santiago", "--region", "13", "--tipo", QString::number(tipo),
             "--regimen", QString::number(regimen), "--user", "admin"},
            o, e);
        ASSERT_EQ(rc, 0) << err.toStdString();
    }
    static void openFirstTaxpayer(FrmContrib& f) {
        ASSERT_GT(f.List1->ListCount(), 0);
        f.List1->setListIndex(0);
        f.OK_Click();
    }
    QString lockTable() const { return env.root() + "/RUTS/12345678/PROTF22.DBF"; }
    // Whether the taxpayer's one-user lock can be taken now (it is released again at once).
    bool lockFree() {
        namespace xb = platform::xbase;
        xb::sx_SetErrorHook(-1);
        const int area = xb::sx_Use(lockTable(), QStringLiteral("PROBE"), xb::OpenExclusive, 2);
        xb::takeRaisedError();
        xb::sx_SetErrorHook(0);
        if (area >= 1) xb::sx_Close();
        return area >= 1;
    }

    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    QStringList ends;
};

// Every start-up gate: its message, whether the close sequence ran, whether the window stayed and
// whether the program was ended at once. One table; each row runs as a test of its own (a process of
// its own), since a start-up leaves the program's state behind.
struct Gate {
    const char* name;
    std::function<void(StartupRootTest&)> prepare;
    const char* message;  // part of the one message shown; "" none
    bool closeRan;
    bool windowStayed;
    bool endedAtOnce;
};

void noTaxpayerChosen(StartupRootTest& t);

class StartupGateTest : public StartupRootTest, public ::testing::WithParamInterface<Gate> {
public:
    using StartupRootTest::addTaxpayer;
    using StartupRootTest::configIni;
    using StartupRootTest::exec;
    using StartupRootTest::openFirstTaxpayer;
    using StartupRootTest::svc;
};

void noTaxpayerChosen(StartupRootTest& t) {
    auto& g = static_cast<StartupGateTest&>(t);
    g.addTaxpayer("12.345.678-5", 7);
    g.svc.expectModal<FrmContrib>([](FrmContrib& f) { f.Cancel_Click(); });
}

void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }

const Gate kGates[] = {
    {"TaxYearNotPrepared",
     [](StartupRootTest& t) {
         ASSERT_TRUE(platform::ini::WritePrivateProfileString("QNACT", "QN22R001", "",
                                                              static_cast<StartupGateTest&>(t).configIni()));
     },
     "debe ingresar a QN-Administrador", true, false, false},
    {"AnotherInstance", nullptr, "Atención : Ya hay otra instancia cargada de QN-Form 22.", true, false,
     false},
    {"EqualSeparators",
     [](StartupRootTest&) {
         auto r = platform::basic::regionalSettingsFor("es_CL");
         r.groupSep = r.decimalSep;
         platform::basic::setRegionalSettings(r);
     },
     "Se ha detectado una inconsistencia en la definición de su configuración regional.", true, false, false},
    {"NoProductRow",
     [](StartupRootTest& t) {
         static_cast<StartupGateTest&>(t).exec(
             "DELETE FROM ADM_PRODUCTO WHERE PROD_CODIGO = 1 AND PROD_ANIO = 2022");
     },
     "No está habilitado para usar este Producto.", false, true, true},
    {"NoUser",
     [](StartupRootTest& t) {
         auto& g = static_cast<StartupGateTest&>(t);
         g.exec("DELETE FROM ADM_PROD_POR_USUARIO");
         g.exec("DELETE FROM ADM_USUARIO WHERE ID_USUARIO <> 90");
     },
     "No existen usuarios. Verifique en la Consola de Administración.", false, true, true},
    {"TheOneUserIsInactive",
     [](StartupRootTest& t) {
         static_cast<StartupGateTest&>(t).exec(
             "UPDATE ADM_USUARIO SET USR_ESTADO = 0 WHERE ID_USUARIO <> 90");
     },
     "Utilice la Consola de Administración para crear Usuarios", false, true, true},
    {"TheOneUserLacksTheProduct",
     [](StartupRootTest& t) { static_cast<StartupGateTest&>(t).exec("DELETE FROM ADM_PROD_POR_USUARIO"); },
     "Utilice la Consola de Administración para crear Usuarios", false, true, true},
    {"LoginCancelled",
     [](StartupRootTest& t) {
         auto& g = static_cast<StartupGateTest&>(t);
         g.exec(
             "INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, "
             "USR_MATERNO, USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO) VALUES "
             "(1, 1, '2-7', 'Otra', 'P', 'M', 'otra', 'x', '', '2022-01-15 10:00:00', 1)");
         g.svc.expectModal<frmUsuario>([](frmUsuario& f) { f.cmdCancelar_Click(); });
     },
     "", true, false, false},
    {"BlankUpdateKey",
     [](StartupRootTest& t) {
         ASSERT_TRUE(platform::ini::WritePrivateProfileString("INTERNET_VERSION", "ASPSPack", "   ",
                                                              static_cast<StartupGateTest&>(t).configIni()));
         noTaxpayerChosen(t);
     },
     "El archivo de configuración para conectar con el web buffer de Vostrand, se encuentra "
     "corrupto.\nConsulte a "
     "su proveedor.",
     true, false, false},
    {"NoTaxpayerChosen", noTaxpayerChosen, "", true, false, false},
    {"TaxpayerOpened",
     [](StartupRootTest& t) {
         auto& g = static_cast<StartupGateTest&>(t);
         g.addTaxpayer("12.345.678-5", 7);
         g.svc.expectModal<FrmContrib>(&StartupGateTest::openFirstTaxpayer);
     },
     "", false, true, false},
};

TEST_P(StartupGateTest, EndsAsTheGateSays) {
    const Gate& g = GetParam();
    platform::desktop::InstanceLock other;
    if (QLatin1String(g.name) == QLatin1String("AnotherInstance")) {
        ASSERT_TRUE(other.tryAcquire());
    }
    if (g.prepare) g.prepare(*this);
    const QString message = QString::fromUtf8(g.message);
    if (!message.isEmpty()) svc.expectMessage(platform::vbOK, message);
    MDIMain w;
    const bool started = shell::iniciarPrograma(w);
    EXPECT_EQ(started, g.windowStayed && !g.endedAtOnce);
    EXPECT_EQ(w.cierres() > 0, g.closeRan);
    EXPECT_EQ(w.Loaded(), g.windowStayed);
    EXPECT_EQ(!ends.isEmpty(), g.endedAtOnce) << ends.join("; ").toStdString();
    EXPECT_EQ(svc.messages().size(), message.isEmpty() ? 0u : 1u)
        << svc.messageTexts().join(" | ").toStdString();
    if (!message.isEmpty() && !svc.messages().empty()) {
        EXPECT_TRUE(svc.messages()[0].text.contains(message));
    }
    if (g.closeRan) {
        // Nothing of the session stays open.
        EXPECT_TRUE(rows("SELECT ID_SESIONPROD FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NULL")
                        .isEmpty());
    }
    if (w.Loaded()) w.Unload();
}

INSTANTIATE_TEST_SUITE_P(Gates, StartupGateTest, ::testing::ValuesIn(kGates),
                         [](const ::testing::TestParamInfo<Gate>& i) { return std::string(i.param.name); });

// A complete start opens the taxpayer, fills the window, and the close sequence releases the one-user
// lock, stamps the end of the user's product session and of the taxpayer's session rows.
TEST_F(StartupRootTest, CompleteStartAndCloseSequence) {
    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));
    EXPECT_EQ(gRutContribuyente, "12.345.678-5");
    EXPECT_GE(gIdUsuario, 1);
    EXPECT_GE(gIdSesion, 1);
    EXPECT_TRUE(w.Caption().contains("12.345.678-5")) << w.Caption().toStdString();
    EXPECT_EQ(w.Form22->List(0), "anverso: Rentas Afectas / L1-L14");
    EXPECT_EQ(w.Form22->ListIndex(), 0);
    EXPECT_TRUE(w.PagoImp->Caption().startsWith("Impuesto a pagar: $")) << w.PagoImp->Caption().toStdString();
    EXPECT_EQ(gVersionTxt, "v" + QString::number(gAnioTributario) + ".0.1");
    EXPECT_EQ(gTasaIdpcTexto, "25,0 ");
    EXPECT_EQ(gAnioAnteriorTxt, "2021");
    // A fresh root starts with the tax year's UTA (12 x the December 2021 UTM derived at start-up).
    EXPECT_EQ(gValorUta, 12 * 54171.0);
    EXPECT_TRUE(gRutaBin.endsWith("\\..\\BIN\\"));
    EXPECT_FALSE(lockFree());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NULL"),
              QStringList{"1"});

    // The picture of the window as a user first sees it.
    w.Show();
    const QImage shot = w.grab().toImage();
    QDir().mkpath(QStringLiteral(QNF22_BINARY_DIR "/test-output/shell"));
    const QString png = QStringLiteral(QNF22_BINARY_DIR "/test-output/shell/main-window.png");
    ASSERT_TRUE(shot.save(png));
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << png.toStdString();

    w.Exit_Click();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(w.cierres(), 1);
    EXPECT_TRUE(lockFree());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NULL"),
              QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION WHERE UCP_TERMINO IS NULL"), QStringList{"0"});
    platform::desktop::InstanceLock next;
    EXPECT_TRUE(next.tryAcquire());  // a new start is allowed again
    EXPECT_TRUE(ends.isEmpty());
}

// The start computes the return once the taxpayer's regime is set, and only then shows its first page:
// the taxpayer dialog lists the sections without showing one (a page shown there would run a pass of
// its own with the regime not yet set, cold, before the start's own pass), and the start then runs its
// pass, shows page 1 (the page's pass) and redraws it (another). The page on screen shows what the last
// pass stored.
TEST_F(StartupRootTest, TheFirstPageIsShownOnceAfterTheStartsPass) {
    addTaxpayer("12.345.678-5", 7);
    testsupport::Recalculos recalculos;
    testsupport::ObservadorRecalculos observador(recalculos);
    MDIMain w;
    bool seccionEnElDialogo = true;
    svc.expectModal<FrmContrib>([&](FrmContrib& f) {
        openFirstTaxpayer(f);
        seccionEnElDialogo = w.CurFrm() != nullptr || !recalculos.empty();
    });
    ASSERT_TRUE(shell::iniciarPrograma(w));
    EXPECT_FALSE(seccionEnElDialogo);
    EXPECT_EQ(recalculos, (testsupport::Recalculos{{true, true}, {true, true}}));
    platform::forms::Form* pagina = w.CurFrm();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->objectName(), "Form22_1_2021");
    EXPECT_EQ(w.Form22->ListIndex(), 0);
    EXPECT_TRUE(w.PagoImp->Caption().startsWith("Impuesto a pagar: $")) << w.PagoImp->Caption().toStdString();
    w.Exit_Click();
}

// The header says "(F9 para recalcular)" only for a stored change no pass has counted: a start and
// every opening of a taxpayer run their pass and show the section after it, so the header shows the
// return as it stands, for a person and for a company of each regime the sections differ for.
// Closing while every store fails (as during a network cut): the exit's pass, the taxpayer's and the
// session's records each meet a failure, and the user reads one message that says what was not done and
// the first cause, not one for every step of the closing.
TEST_F(StartupRootTest, ClosingWhileTheStoreFailsSaysOnceWhatWasNotDone) {
    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));
    // A typed amount for the exit's pass to compute from; then the return refuses every store and the
    // administration database's session records are gone.
    ASSERT_TRUE(GuardarCodigo(1030, 1, 500));
    for (const char* cuando : {"INSERT", "UPDATE"})
        ASSERT_GE(gConexionF22.execute(QStringLiteral("CREATE TRIGGER falla_%1 BEFORE %1 ON Tablacodigo "
                                                      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                           .arg(QString::fromLatin1(cuando))),
                  0);
    exec("ALTER TABLE ADM_NCONTRIB_SESION RENAME TO ADM_NCONTRIB_SESION_FUERA");
    exec("ALTER TABLE ADM_USUARIO_PROD_SESION RENAME TO ADM_USUARIO_PROD_SESION_FUERA");
    svc.clearRecord();
    svc.answerAllMessages(platform::vbOK);
    w.Exit_Click();
    EXPECT_FALSE(w.Loaded());
    const QStringList dichos = svc.messageTexts();
    ASSERT_EQ(dichos.size(), 1) << dichos.join(" | ").toStdString();
    EXPECT_TRUE(dichos[0].contains("No se hizo la pasada de cierre")) << dichos[0].toStdString();
    EXPECT_TRUE(dichos[0].contains("disco lleno")) << dichos[0].toStdString();
}

TEST_F(StartupRootTest, AnOpenedTaxpayersHeaderWaitsForNoPass) {
    struct Case {
        const char* rut;
        int tipo;
        int regimen;
    };
    const Case cases[] = {{"12.345.678-5", 7, 0}, {"76.543.210-3", 1, 2}, {"76.543.211-1", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut);
        addTaxpayer(c.rut, c.tipo, c.regimen);
        const auto abrir = [rut = QString::fromLatin1(c.rut)](FrmContrib& f) {
            for (int i = 0; i < f.List1->ListCount(); ++i)
                if (f.List1->List(i).contains(rut)) f.List1->setListIndex(i);
            f.OK_Click();
        };
        svc.expectModal<FrmContrib>(abrir);
        MDIMain w;
        ASSERT_TRUE(shell::iniciarPrograma(w));
        ASSERT_EQ(gRutContribuyente, c.rut);
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        // Opened again, by the menu.
        svc.expectModal<FrmContrib>(abrir);
        w.Contrrib_Click();
        EXPECT_EQ(gRutContribuyente, c.rut);
        ASSERT_NE(w.CurFrm(), nullptr);
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        w.Exit_Click();
    }
}

// Every parameter the return reads for tax year 2022 is there after the first start of a root made by
// the setup: each (type, year, month) that the recalculation, the worksheets, printing and the
// transfers read for the income year 2021 and its December, and each global constant read. VARIPC
// (type 5) is read by no operation, and FACTORFUT (type 6) only by the parameter editor of the
// product with code 5; neither belongs to this return.
TEST_F(StartupRootTest, AFreshRootAnswersEveryParameterTheReturnReads) {
    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));

    struct Lectura {
        int tipo, anio, desde, hasta;  // months desde..hasta
        const char* quien;
    };
    const Lectura lecturas[] = {
        {3, 2020, 11, 12, "IPC: the factors of the year's load (November and December before)"},
        {3, 2020, 10, 10, "IPC: the editor's derivation of the 2021 UTM and factors"},
        {3, 2021, 1, 12, "IPC: the year's load, the IPC windows (Param95, Dbx107)"},
        {2, 2021, 1, 12,
         "UTM: the year's load; the tax of a month's amount; December for every rule in UTM/UTA"},
        {2, 2022, 1, 1, "UTM of January of the tax year: the year's load"},
        {1, 2021, 1, 12,
         "UF: the year's load; the certificates transfer (4.2 UF a month); December for the UF rules"},
        {4, 2021, 0, 12, "FACTOR: the editor's factor tab"},
    };
    for (const Lectura& l : lecturas)
        for (int mes = l.desde; mes <= l.hasta; ++mes) {
            const QStringList v =
                rows(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = %1 AND "
                                    "PAR_ANIO = %2 AND PAR_MES = %3")
                         .arg(l.tipo)
                         .arg(l.anio)
                         .arg(mes));
            ASSERT_EQ(v.size(), 1) << l.quien << " " << l.anio << "-" << mes;
            EXPECT_GT(v[0].toDouble(), 0) << l.quien << " " << l.anio << "-" << mes;
        }
    // The global constants read: the month of the last start (the main window, third by id) and the
    // line-4 rebate cap (the parameter editor, fifth by id).
    EXPECT_EQ(
        rows("SELECT ID_CONST, CONST_NOMBRE FROM ADM_CONSTANTE WHERE ID_CONST IN (3, 5) ORDER BY ID_CONST"),
        QStringList({"3|MES_ACTUAL", "5|REBAVALIN4"}));
    for (const QString& v : rows("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST IN (3, 5)"))
        EXPECT_GT(v.toDouble(), 0) << v.toStdString();

    // What the start loaded from them, as the rules read it.
    for (int mes = 1; mes <= 12; ++mes) {
        EXPECT_GT(store::ufMensual(mes), 0) << "UF " << mes;
        EXPECT_GT(store::utmMensual(mes), 0) << "UTM " << mes;
        EXPECT_GT(store::ipcMensual(mes), 0) << "IPC " << mes;
    }
    EXPECT_EQ(store::ufMensual(12), 30991.74);
    EXPECT_EQ(store::utmMensual(12), 54171);
    EXPECT_EQ(store::utmMensual(13), 54442);
    EXPECT_GT(store::ipcMensual(-1), 0);
    EXPECT_GT(store::ipcMensual(0), 0);
    EXPECT_EQ(gValorUta, 650052);
    EXPECT_EQ(gTopeQuinceUta, 15 * 650052);
    EXPECT_EQ(gUfCierre, 30991.74);
    EXPECT_GT(gAvaluoExento, 0);
    EXPECT_GT(gTasaReajustePago, 0);
    // The factors come from a whole IPC series: November over January is R(113.51 / 107.49), not 1.
    EXPECT_EQ(store::factorActualizacion(1), 1.056);
    for (double f : gVariacionIpcMensual) EXPECT_GT(f, 0);
    w.Exit_Click();
}

// The window's own close button runs the same close sequence.
TEST_F(StartupRootTest, CloseButtonRunsTheCloseSequence) {
    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));
    w.Show();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(w.cierres(), 1);
    EXPECT_TRUE(lockFree());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NULL"),
              QStringList{"0"});
}

// Leaving the program while its event loop runs, as the user does (by "Salir" or by the window's close
// box): the exit's pass runs once, before the close sequence, and the close sequence once. The end of
// the event loop that the close sequence asks for closes the windows still open; the main window,
// closing already, runs neither again: no pass opens the return again after the close sequence let go
// of the taxpayer.
TEST_F(StartupRootTest, LeavingRunsTheExitPassAndTheCloseSequenceOnce) {
    struct Case {
        const char* name;
        std::function<void(MDIMain&)> sale;
    } cases[] = {
        {"Salir", [](MDIMain& w) { w.Exit_Click(); }},
        {"the close box", [](MDIMain& w) { w.close(); }},
    };
    addTaxpayer("12.345.678-5", 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
        MDIMain w;
        ASSERT_TRUE(shell::iniciarPrograma(w));
        w.Show();
        int pasadas = 0;
        engine::setObservadorPasos([&pasadas](const QString& paso) {
            if (paso == "ExisteBaseF22") ++pasadas;
        });
        QTimer::singleShot(0, &w, [&w, &c] { c.sale(w); });
        QCoreApplication::exec();
        engine::setObservadorPasos({});
        EXPECT_EQ(pasadas, 1);
        EXPECT_EQ(w.cierres(), 1);
        EXPECT_FALSE(w.Loaded());
        EXPECT_FALSE(gConexionF22.isOpen());
        EXPECT_TRUE(lockFree());
    }
}

// The window opens within the screen, wide enough for every section, and the user sizes it: it is
// maximised, restored and resized as the user leaves it, down to a least size and no further.
TEST_F(StartupRootTest, TheUserSizesTheWindow) {
    struct Pantalla {
        QRect disponible;
        int ancho;  // at least this wide where the screen holds it
    } pantallas[] = {
        {QRect(0, 0, 1366, 768), 860},
        {QRect(0, 0, 1920, 1040), 860},
        {QRect(0, 0, 800, 600), 790},
    };
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(p.disponible.width());
        const QSize t = MDIMain::tamanoInicial(p.disponible);
        EXPECT_GE(t.width(), p.ancho);
        if (p.disponible.width() >= 1366) {
            EXPECT_LT(t.width(), p.disponible.width());
            EXPECT_LT(t.height(), p.disponible.height());
        }
    }

    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));
    w.Show();
    QCoreApplication::processEvents();
    const QSize abierta = w.size();
    for (const QSize otra : {abierta + QSize(300, 100), abierta + QSize(100, 20)}) {
        w.resize(otra);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), otra);
    }
    w.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), w.minimumSize());
    EXPECT_GT(w.minimumWidth(), 600);
    EXPECT_LE(w.minimumWidth(), 1366);
    EXPECT_LE(w.minimumHeight(), 600);
    w.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isMaximized());
    w.showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isMaximized());
    w.Exit_Click();
}

// A second start while one runs is refused before it opens any session of its own.
TEST_F(StartupRootTest, SecondInstanceIsRefused) {
    addTaxpayer("12.345.678-5", 7);
    svc.expectModal<FrmContrib>(&StartupRootTest::openFirstTaxpayer);
    MDIMain first;
    ASSERT_TRUE(shell::iniciarPrograma(first));
    const QStringList sessions = rows("SELECT * FROM ADM_USUARIO_PROD_SESION");

    svc.expectMessage(platform::vbOK, "Atención : Ya hay otra instancia cargada de QN-Form 22.");
    // The first start's recalculations beep too (its taxpayer has no wage employer): count from here.
    const int pitidos = svc.beeps();
    {
        MDIMain second;
        EXPECT_FALSE(shell::iniciarPrograma(second));
        EXPECT_EQ(svc.beeps(), pitidos + 1);
    }
    EXPECT_EQ(rows("SELECT * FROM ADM_USUARIO_PROD_SESION").size(), sessions.size());
    first.Unload();
}

}  // namespace
