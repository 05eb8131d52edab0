// The transfer entries of the main window: the flag while the wizard runs, the forced pass after it
// and the section shown again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "common/BtnZK.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/ImpuestosUnicos.h"
#include "engine/RecalculoF22.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "shell/InstallRoot.h"
#include "shell/MDIMain.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/CertificadosFixture.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/GridDriver.h"
#include "support/HojasFixture.h"
#include "support/MeridalFixture.h"
#include "support/ServidorPostgres.h"
#include "support/TraspasoFixture.h"
#include "support/VrdFixture.h"
#include "support/ZorFixture.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/frmWizard.h"
#include "worksheets/company_grids/Dbx255.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/wages/Dbx029.h"

namespace {

TEST(TransferMenu, TheWizardRunsFlaggedAndAForcedPassFollows) {
    testsupport::F22Fixture f22;
    transfer::OrigenesTraspaso origenes;
    testsupport::traspasoHonorarios(f22, origenes);
    QList<int> banderas;
    origenes.cargaCertificados = [&](int) { banderas << gTraspasoEnCurso; };
    transfer::setOrigenesTraspaso(&origenes);
    MDIMain w;
    gModoRecalculo = 0;  // automatic recalculation off: only a forced pass runs
    int pasadas = 0;
    engine::setObservadorPasos([&](const QString&) { ++pasadas; });
    int pasadasAlCerrar = -1;
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        EXPECT_EQ(f.xxOrigen, 2);
        EXPECT_EQ(gTraspasoEnCurso, -1);
        EXPECT_EQ(f.pasoActual(), 5);
        f.cmdNav_Click(3);
        f.cmdNav_Click(4);
        pasadasAlCerrar = pasadas;
    });
    w.MNUTRASCER_Click();
    engine::setObservadorPasos({});
    transfer::setOrigenesTraspaso(nullptr);
    EXPECT_EQ(banderas, QList<int>{-1});
    EXPECT_EQ(pasadasAlCerrar, 0);  // the driver itself runs no pass
    EXPECT_GT(pasadas, 0);          // the handler's forced pass
    EXPECT_EQ(gTraspasoEnCurso, 0);
    EXPECT_FALSE(f22.services.busy());
}

// The hidden import items: a whole table set replaced, then the silent forced pass and the first
// section chosen.
TEST(TransferMenu, HiddenImportItemsReplaceASetThenPass) {
    testsupport::F22Fixture f22;
    MDIMain w;
    const QString rut = f22.env.root() + "/RUTS/12345678";
    testsupport::VrdFixture::conjuntoConMarcador(rut + "/VRDN2222", "vrd.dbf");
    testsupport::VrdFixture::conjuntoConMarcador(rut + "/FORM2222", "propio.dbf");
    CerrarBaseF22();
    // The planning product's set carries an F22 database like the F22's own.
    ASSERT_TRUE(QFile::copy(f22.f22Path(), rut + "/VRDN2222/FORM2222.mdb"));
    gModoRecalculo = 0;
    int pasadas = 0;
    engine::setObservadorPasos([&](const QString&) { ++pasadas; });
    f22.services.expectMessage(platform::vbYes, "perderá toda información ingresada en QN-Formulario 22")
        .expectMessage(platform::vbOK, "Proceso de importación de Datos exitoso.");
    w.DatF22_Click();
    EXPECT_TRUE(QFile::exists(rut + "/FORM2222/vrd.dbf"));
    EXPECT_FALSE(QFile::exists(rut + "/FORM2222/propio.dbf"));
    EXPECT_GT(pasadas, 0);
    EXPECT_EQ(f22.services.messages().size(), 2u);  // the pass shows nothing

    pasadas = 0;
    f22.services.expectMessage(platform::vbOK, "Usted no presenta información para realizar la importación.");
    w.DatF2208_Click();
    EXPECT_GT(pasadas, 0);
    engine::setObservadorPasos({});
}

// A restore or a transfer that brings code 68 marked: the mark follows the return as soon as it
// commits, not at the next pass (what runs in between, a worksheet opened among them, reads it). Seen
// here at the first step of the pass the entry runs after it, before that pass takes the mark itself.
TEST(TransferMenu, TheMarkOfCode68FollowsARestoreOrATransferWhenItCommits) {
    struct Caso {
        const char* nombre;
        std::function<void(testsupport::F22Fixture&, transfer::OrigenesTraspaso&)> preparar;
        std::function<void(testsupport::F22Fixture&, MDIMain&)> entrada;
    };
    // A copy of the return with code 68 marked, at `ruta`; the return itself keeps it unmarked.
    const auto copiaMarcada = [](testsupport::F22Fixture& f22, const QString& ruta) {
        ASSERT_TRUE(GuardarCodigo(68, 1, 1));
        ASSERT_TRUE(GuardarCodigo(305, 1, 1000));  // what the planning database's restore looks for
        CerrarBaseF22();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).absolutePath()));
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(f22.f22Path(), ruta));
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_TRUE(GuardarCodigo(68, 1, 0));
    };
    const Caso casos[] = {
        {"the planning set copied over the return",
         [&](testsupport::F22Fixture& f22, transfer::OrigenesTraspaso&) {
             const QString rut = f22.env.root() + "/RUTS/12345678";
             testsupport::VrdFixture::conjuntoConMarcador(rut + "/VRDN2222", "vrd.dbf");
             testsupport::VrdFixture::conjuntoConMarcador(rut + "/FORM2222", "propio.dbf");
             copiaMarcada(f22, rut + "/VRDN2222/FORM2222.mdb");
         },
         [](testsupport::F22Fixture& f22, MDIMain& w) {
             f22.services
                 .expectMessage(platform::vbYes, "perderá toda información ingresada en QN-Formulario 22")
                 .expectMessage(platform::vbOK, "Proceso de importación de Datos exitoso.");
             w.DatF22_Click();
         }},
        {"the planning database restored over the return",
         [&](testsupport::F22Fixture& f22, transfer::OrigenesTraspaso&) {
             copiaMarcada(f22, platform::files::nativePath(store::rutaBaseVrd()));
         },
         [](testsupport::F22Fixture& f22, MDIMain& w) {
             f22.services.expectMessage(platform::vbYes, "Existen Datos para traspasar desde Ventrisa")
                 .expectMessage(platform::vbOK, "Traspaso Exitoso");
             w.MNUTTRASF22_Click();
         }},
        {"a transfer from the certificates",
         [](testsupport::F22Fixture& f22, transfer::OrigenesTraspaso& origenes) {
             testsupport::traspasoHonorarios(f22, origenes);
             origenes.cargaCertificados = [](int) { ASSERT_TRUE(GuardarCodigo(68, 1, 1)); };
         },
         [](testsupport::F22Fixture& f22, MDIMain& w) {
             f22.services.answerAllMessages(platform::vbOK);
             f22.services.expectModal<transfer::frmWizard>([](transfer::frmWizard& f) {
                 f.cmdNav_Click(3);
                 f.cmdNav_Click(4);
             });
             w.MNUTRASCER_Click();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture f22;
        transfer::OrigenesTraspaso origenes;
        c.preparar(f22, origenes);
        transfer::setOrigenesTraspaso(&origenes);
        MDIMain w;
        ActualizaMarcaCodigo68();  // as the last pass left it: unmarked
        ASSERT_FALSE(gMarcaCodigo68);
        std::optional<bool> alPasar;
        engine::setObservadorPasos([&](const QString&) {
            if (!alPasar) alPasar = gMarcaCodigo68;
        });
        c.entrada(f22, w);
        engine::setObservadorPasos({});
        transfer::setOrigenesTraspaso(nullptr);
        EXPECT_EQ(TraerCodigo(68), "1");
        ASSERT_TRUE(alPasar.has_value()) << "a pass follows the entry";
        EXPECT_TRUE(*alPasar);
        EXPECT_TRUE(gMarcaCodigo68);
    }
}

// The planning database restored over the return when the installation is on a server: the return's
// schema takes the planning schema's tables whole, the desk's connection opens it again, and a pass follows.
TEST(TransferMenu, OnAServerThePlanningDatabaseRestoredOverTheReturnReplacesItsSchema) {
    testsupport::InstalacionEnServidor servidor;
    QNF22_REQUIERE_SERVIDOR();
    testsupport::F22Fixture f22;
    ASSERT_TRUE(platform::db::enServidor());
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(gConexionF22.isServer());
    // The planning database: a copy of the return with its own amounts, a schema of the installation.
    ASSERT_TRUE(GuardarCodigo(68, 1, 1));
    ASSERT_TRUE(GuardarCodigo(305, 1, 1000));  // what the restore looks for
    ASSERT_TRUE(GuardarCodigo(930, 1, 55));
    QString error;
    ASSERT_TRUE(platform::db::replaceDatabase(platform::files::nativePath(store::rutaBaseVrd()), f22.f22Path(), &error))
        << error.toStdString();
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(GuardarCodigo(68, 1, 0));
    ASSERT_TRUE(GuardarCodigo(930, 1, 77));
    MDIMain w;
    int pasadas = 0;
    engine::setObservadorPasos([&](const QString&) { ++pasadas; });
    f22.services.answerAllMessages(platform::vbYes);
    w.MNUTTRASF22_Click();
    engine::setObservadorPasos({});
    const QStringList dichos = f22.services.messageTexts();
    ASSERT_GE(dichos.size(), 2);
    EXPECT_TRUE(dichos.front().contains("Existen Datos para traspasar desde Ventrisa")) << dichos.front().toStdString();
    EXPECT_EQ(dichos.back(), "Traspaso Exitoso");
    EXPECT_GT(pasadas, 0);
    EXPECT_TRUE(gConexionF22.isOpen());
    EXPECT_EQ(TraerCodigo(68), "1");
    EXPECT_EQ(TraerCodigo(930), "55");
}

}  // namespace

// ---- From the menu entry to the worksheets, with the certificates product's files ---------------

namespace {

const QString kRutPersona = QStringLiteral("12.345.678-5");

// Two companies of the certificates product with fees, a wage certificate and withdrawals for the
// open person.
void dosEmpresasConCertificados(testsupport::F22Fixture& f22) {
    testsupport::contribuyenteTraspaso(f22);
    testsupport::plantillaTraspaso(f22.env);
    testsupport::instalarProductos(f22.env, {QStringLiteral("BIN/QNCER22.exe")});
    testsupport::productoCertificados(f22.env);
    const QString r = kRutPersona;
    testsupport::emisorCertificados(f22.env, {10, QStringLiteral("76543210-3"), QStringLiteral("Alfa Ltda"), 1});
    testsupport::baseCertificados(f22.env, QStringLiteral("76543210"),
                                  {testsupport::filaHonorario(r, 3, 1, 1000000, 100000),
                                   testsupport::filaHonorario(r, 4, 1, 500000, 50000),
                                   testsupport::filaHonorario(r, 6, 2, 200000, 20000),
                                   testsupport::filaNumeracion("HonoPart_cert", r, 15),
                                   testsupport::filaSueldo(r, 1, 900000, 100000, 0, 0, 10000),
                                   testsupport::filaSueldo(r, 2, 900000, 100000, 0, 0, 10000),
                                   testsupport::filaNumeracion("Sueldo_cert", r, 7),
                                   testsupport::filaF1948(r, 5, {300000, 0, 0, 40000})});
    testsupport::emisorCertificados(f22.env, {11, QStringLiteral("77000111-K"), QStringLiteral("Beta SpA"), 1});
    testsupport::baseCertificados(f22.env, QStringLiteral("77000111"),
                                  {testsupport::filaHonorario(r, 8, 1, 300000, 30000),
                                   testsupport::filaNumeracion("HonoPart_cert", r, 2),
                                   testsupport::filaF1948(r, 13, {100000})});
}

struct Resultado {
    QStringList eda99, eda11, eda15, edaxx2018;
    QString paso6;
    QStringList paso5;
};

Resultado traspasarDesdeCertificados(testsupport::F22Fixture& f22, MDIMain& w, const QString& png) {
    Resultado r;
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        EXPECT_EQ(f.pasoActual(), 5);
        for (int i = 1; i < f.grdInforme->Rows(); ++i)
            r.paso5 << f.grdInforme->TextMatrix(i, 0) + QLatin1Char('|') + f.grdInforme->TextMatrix(i, 1);
        if (!png.isEmpty()) {
            EXPECT_TRUE(testsupport::grabToPng(f, testsupport::pngHoja("transfer", png)));
        }
        // A return holding figures the transfer replaces is asked about once, as its page lists them.
        if (f.lstBorrado->ListCount() > 0 &&
            f.lstBorrado->List(0).startsWith(QStringLiteral("Montos y datos")))
            f22.services.expectMessage(platform::vbYes, QStringLiteral("¿Desea continuar con el traspaso?"));
        f.cmdNav_Click(3);
        EXPECT_EQ(f.pasoActual(), 6);
        r.paso6 = f.lblReporte->Caption();
        f.cmdNav_Click(4);
    });
    w.MNUTRASCER_Click();
    const QString db = f22.f22Path();
    r.eda99 = testsupport::rowsSql(db, "SELECT TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 ORDER BY TRATMPRE, NUMITEM");
    r.eda11 = testsupport::rowsSql(db, "SELECT TIPOITEM, NUMITEM, VARIANTE, NUMCERTI, CAST(RENTA03 AS INTEGER), "
                                       "CAST(RENTA06 AS INTEGER), CAST(RENTA08 AS INTEGER), TVALOR, DETALLE FROM EDA11 "
                                       "ORDER BY NUMITEM, VARIANTE");
    // (The wage summary keeps its own total rows beside the certificates: those without a number.)
    r.eda15 = testsupport::rowsSql(db, "SELECT TIPOITEM, NUMITEM, NUMCERTI, CAST(RENIMPO01 AS INTEGER), "
                                       "CAST(IMPRETE02 AS INTEGER) FROM EDA15 WHERE NUMCERTI IS NOT NULL ORDER BY NUMITEM");
    r.edaxx2018 = testsupport::rowsSql(db, "SELECT IDU, NUMITEM, NOMBRELA, RUT, CAST(C1 AS INTEGER), CAST(C4 AS INTEGER) "
                                           "FROM EDAXX2018 ORDER BY NUMITEM");
    return r;
}

TEST(TransferMenu, CertificatesOfTwoCompaniesReachTheWorksheetsOfPageOne) {
    testsupport::F22Fixture f22;
    dosEmpresasConCertificados(f22);
    const QString alfa = testsupport::rutaCertificados(f22.env, QStringLiteral("76543210"));
    const QString beta = testsupport::rutaCertificados(f22.env, QStringLiteral("77000111"));
    const QByteArray alfaAntes = testsupport::readFile(alfa), betaAntes = testsupport::readFile(beta);
    const auto factores = gFactorActualizacion;
    gFactorActualizacion.fill(1.0);
    gFactorActualizacion[5] = 1.02;  // May
    MDIMain w;
    ASSERT_TRUE(w.MNUTRASCER->isEnabled());
    f22.services.answerAllMessages(platform::vbOK);

    const Resultado r = traspasarDesdeCertificados(f22, w, QStringLiteral("certificados_paso5"));
    for (const QString& fila : r.paso5) EXPECT_TRUE(fila.startsWith(QLatin1String("A|"))) << fila.toStdString();
    EXPECT_EQ(r.paso5.size(), 3) << r.paso5.join(" / ").toStdString();
    EXPECT_EQ(r.paso6, "El traspaso terminó exitosamente.");
    const auto p25 = [](const char* s) { return QString::fromLatin1(s).leftJustified(25); };
    EXPECT_EQ(r.eda99, (QStringList{"EMP5|001|765432103|" + p25("Alfa Ltda"), "EMP5|002|77000111K|" + p25("Beta SpA"),
                                    "EMP6|001|765432103|" + p25("Alfa Ltda"), "EMP7|005|765432103|" + p25("Alfa Ltda")}));
    EXPECT_EQ(r.eda11, (QStringList{"EMP5|001|1|15    |1000000|0|0|H|1", "EMP5|001|2|15    |0|200000|0|H|1",
                                    "EMP5|002|1|2     |0|0|300000|H|1"}));
    // The wage item is the company's place in the search's list (fees, withdrawals and wages each list it).
    EXPECT_EQ(r.eda15, (QStringList{"EMP7|005|000007|800000|10000"}));
    // May readjusted by 2 %, the thirteenth month by the factor of the year's start.
    EXPECT_EQ(r.edaxx2018, (QStringList{"01|1|Alfa Ltda|765432103|306000|40800", "01|2|Beta SpA|77000111K|100000|0"}));

    // Page 1's worksheets show what came.
    {
        worksheets::Dbx255 h(nullptr, {{QStringLiteral("xIDU05"), QStringLiteral("01")}, {QStringLiteral("Tipo"), QString()}});
        h.Show();
        QStringList nombres;
        for (int i = 8; i < h.filaEntrada(); ++i) nombres << h.GrPartic->TextMatrix(i, 1);
        EXPECT_EQ(nombres, (QStringList{"Alfa Ltda", "Beta SpA"}));
        h.Unload();
    }
    QString honorarios, sueldos;
    {
        worksheets::Dbx017 h;
        h.Show();
        honorarios = h.RActC->Caption();
        EXPECT_GE(ValorMonto(honorarios), 1800000) << honorarios.toStdString();
        h.Unload();
    }
    {
        worksheets::Dbx029 h;
        h.Show();
        sueldos = h.caja(0)->Text();
        EXPECT_GE(ValorMonto(sueldos), 1600000) << sueldos.toStdString();
        h.Unload();
    }

    // A second transfer replaces what the first brought.
    const Resultado otra = traspasarDesdeCertificados(f22, w, {});
    EXPECT_EQ(otra.eda99, r.eda99);
    EXPECT_EQ(otra.eda11, r.eda11);
    EXPECT_EQ(otra.eda15, r.eda15);
    EXPECT_EQ(otra.edaxx2018, r.edaxx2018);
    {
        worksheets::Dbx029 h;
        h.Show();
        EXPECT_EQ(h.caja(0)->Text(), sueldos);
        h.Unload();
    }
    EXPECT_EQ(testsupport::readFile(alfa), alfaAntes);
    EXPECT_EQ(testsupport::readFile(beta), betaAntes);
    gFactorActualizacion = factores;
}

}  // namespace

// ---- From a root the setup made, with no program of another product in BIN ------------------------

namespace {

const QString kNoEsPosible = QStringLiteral(
    "Con los Productos Quillon que tiene instalado en su computador no es posible hacer traspasos entre ellos.");

// A root made as scripts/setup-root makes it (its administration database with the first user
// "admin", the transfer template), holding the fixture's F22: this program is the only one in BIN.
void raizInstalada(testsupport::F22Fixture& f22) {
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), f22.env.root(),
                                          shell::install::SetupOptions{}, &error))
        << error.toStdString();
    QStringList programas = QDir(f22.env.root() + "/BIN").entryList(QDir::Files);
    programas.removeAll(QStringLiteral("GlobalComp.ini"));
    ASSERT_TRUE(programas.isEmpty()) << programas.join(' ').toStdString();
}

// Each origin with its data in place (and no program of its own) opens the wizard on the transfer
// page, whose Next transfers.
TEST(TransferMenu, ASetUpRootReachesTheTransferPageOfEachOriginWhoseDataIsThere) {
    struct Caso {
        const char* nombre;
        int origen;
        std::function<void(testsupport::F22Fixture&)> datos;
    };
    const Caso casos[] = {
        {"certificates", 2,
         [](testsupport::F22Fixture& f22) {
             testsupport::registrarContribuyente(f22.env);
             testsupport::productoCertificados(f22.env);
             testsupport::emisorCertificados(
                 f22.env, {10, QStringLiteral("76543210-3"), QStringLiteral("Alfa Ltda"), 1});
             testsupport::baseCertificados(f22.env, QStringLiteral("76543210"),
                                           {testsupport::filaHonorario(kRutPersona, 3, 1, 1000000, 100000),
                                            testsupport::filaNumeracion("HonoPart_cert", kRutPersona, 15)});
         }},
        {"ZOR", 3,
         [](testsupport::F22Fixture& f22) {
             testsupport::personaJuridicaZor(f22);
             testsupport::registrarContribuyente(f22.env, QStringLiteral("76543210-3"),
                                                 QStringLiteral("Zorzal SpA"), 1);
             testsupport::exportZor(testsupport::carpetaZor(f22.env), {{6, 1192, 1500000}, {57, 1040, 7300}});
         }},
        {"VOZ", 5,
         [](testsupport::F22Fixture& f22) {
             testsupport::registrarContribuyente(f22.env);
             testsupport::BaseF29 b;
             b.meses[1] = {testsupport::MesF29{{100, 200, 0, 0, 0, 10}}};
             ASSERT_TRUE(testsupport::escribirF29(f22.env, b));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::F22Fixture f22;
        raizInstalada(f22);
        c.datos(f22);
        MDIMain w;
        f22.services.answerAllMessages(platform::vbOK);
        int paso = -1;
        QString resultado;
        f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
            paso = f.pasoActual();
            EXPECT_GT(f.grdInforme->Rows(), 1) << "details to transfer";
            f.cmdNav_Click(3);
            resultado = f.lblReporte->Caption();
            f.cmdNav_Click(4);
        });
        QAction* entrada = c.origen == 2 ? w.MNUTRASCER : c.origen == 3 ? w.MNUTRASRAB : w.MNUTRASIVA;
        entrada->trigger();
        EXPECT_EQ(paso, 5);
        EXPECT_EQ(resultado, "El traspaso terminó exitosamente.");
        for (const auto& m : f22.services.messages()) EXPECT_NE(m.text, kNoEsPosible);
    }
}

// With no origin's data, each entry says once that no transfer is possible and opens no wizard.
TEST(TransferMenu, ASetUpRootWithoutDataSaysSoOnceAndOpensNoWizard) {
    testsupport::F22Fixture f22;
    raizInstalada(f22);
    testsupport::registrarContribuyente(f22.env);
    MDIMain w;
    f22.services.answerAllMessages(platform::vbOK);
    for (QAction* entrada : {w.MNUTRASCER, w.MNUTRASRAB, w.MNUTRASIVA}) {
        SCOPED_TRACE(entrada->text().toStdString());
        const size_t antes = f22.services.messages().size();
        entrada->trigger();
        int veces = 0;
        for (size_t i = antes; i < f22.services.messages().size(); ++i)
            if (f22.services.messages()[i].text == kNoEsPosible) ++veces;
        EXPECT_EQ(veces, 1);
    }
    EXPECT_TRUE(f22.services.modalForms().isEmpty()) << f22.services.modalForms().join(' ').toStdString();
}

}  // namespace
