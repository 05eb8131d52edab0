// The recalculation pass: its order of steps, its gate, its stops, the result rule, its failures and
// the values the driver itself stores.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EngineFixture.h"
#include "common/SeccionF22.h"
#include "engine/AccesoMotor.h"
#include "engine/LineasCreditoAhorro.h"
#include "engine/RecalculoF22.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "shell/Avisos.h"
#include "store/GlobalF22.h"
#include "support/TestEnv.h"

using enginetest::EngineTest;

namespace {

// The order of a full pass as the return's lines are computed: the preparation, with box 7's totals,
// the regime's boxes and IDPC lines, then the lines with their repeated steps (code 110 once more before
// the capital income, box 3's balance once more after its credit lines), the notice of the lines of
// another regime, and before the last checks the look at whether the balance the result lines read has
// settled.
const QStringList kOrdenCompleto = {
    "ExisteBaseF22", "AbrirBaseF22", "CalcCod846y787", "CompuertaRecalculo", "TasaReajustePago",
    "RecalculaResumenHonorarios", "TotalizaSueldosMensuales", "RecalculaResumenSueldos",
    "TotalizaCertificadosSueldos", "CalcRec22Transparencia", "CalcRecuadro7Totales", "CalcCod841",
    "RecuadrosRegimen", "CalcIDPCRegimen", "CalcRecuadro9FUR", "CalcRecuadro23Totales",
    "CalcRecuadro6OtrosRegimenes", "CalcCod1066", "RelojDeArena", "CalcCod834", "val_Cod824y825", "val_Cod827",
    "CalcCod43", "CalcCod21", "AvaluoHabitacional", "CalculaRebajaDividendosDFL2", "ControlLinea4",
    "CalcCod104y106", "CalcLineas6y12", "CalcCodigosRP", "CalcCod600", "LeeCampo044", "CalcCod108y603",
    "CalcCod604y109", "CalcCod110", "CalculaDetalleGananciaCapital", "CalcCod155", "CalcRecuadro5Acciones",
    "CalcCod605", "CalculaRebajaDepositosAPV", "CalculaRebajaAPVHonorarios", "CalcCod110", "RevisaRentaExenta",
    "CalcCod111", "CalcCod119y757", "CalculaCreditoIngresoDiferido", "CalcCod628y651", "CalcCod641",
    "CalcCod640", "CalcCod639", "CalcCod630", "CalcCod972y643", "CalculaCodigo2223", "CalculaCodigo2224",
    "CalcCod2225", "CalcCod972y643", "CalcCod187", "CalcCod838", "CalcCod79", "val_Linea72", "CalcPPMCod36",
    "CalcCod82", "CalcCod769Recalculo", "CalcCod198", "CalcRebajasReliquidacion", "CalcLineaSueldos",
    "CalcCod611", "CalcCod159y749", "CalcCod608", "CalcCod746", "CalculaRebajaInteresesHipotecarios",
    "CalcCod169", "CalcCod176", "SumaCod643", "RevisaArriendosPresunta", "CalcCod114", "CalcCod158",
    "CalcCod764", "CalcCod751", "CalcAhorroNetoNegativo", "CalcCod705", "CalcCod162", "CalcCod1045a1047",
    "CalcCod822", "CalcCod133y138", "CalcCod610", "CalcCod32a34", "CalcCod766", "TraspasaDetalleIDPC25",
    "CalcCod1043y1044", "CalcDL600", "CalcCod755", "CalcBaseIGC", "CalculaRetirosAPV",
    "CalculaImpuestoRetirosAPV", "RevisaImpuestoUnicoSueldos", "CalcImpuestoIGC", "CalcCod135", "CalcCod136",
    "CalcCreditoAhorroNeto", "CalcCod607", "CalcCod752", "CalculaCreditoArt56N5", "CalculaCreditoArt56N4",
    "CalcCod188", "CalcCod612", "RevisaPresuntaExento", "CalcCod1007", "CalcCod114", "CalcCod863", "CalcCod189",
    "CalcCod895", "CalcCod304", "CalcCod31", "CalcCod116", "CalcRecuadro24", "CalcImpuestosTasaFija",
    "CalcCod914y925y1050", "CalcCod1125", "CalcCod119y757", "CalcCod912", "CalcCod747", "Valida926Igual632",
    "CalcCod85", "CalcCod90", "CalcCod86", "CalcCod87", "CalcCod882y1648", "CalcCod756", "CalcCod58y305",
    "CalcCod92y93", "CalcCod39", "CalcCod91", "MuestraResultadoF22", "CalculaDebitoArt63Linea",
    "Valida847Con600", "Valida600Mayor847", "ValidaCod68", "SumaCod36y54", "ValidaRecuadro6FUT", "val_Linea66",
    "val_A13", "AvisoCod776", "CalcCod838Control", "CalcCod840", "CalcReajusteArt72", "CalcCod108y603",
    "CalcCod604y109", "val_A23", "AvisoLineasOtroRegimen", "SaldoAsentado", "FinRelojDeArena",
    "val_ControlCreditosRec6", "val_SaldoCod838"};

struct Registro {
    QStringList pasos;
    Registro() {
        engine::setObservadorPasos([this](const QString& p) { pasos << p; });
    }
    ~Registro() { engine::setObservadorPasos({}); }
};

}  // namespace

TEST_F(EngineTest, AFullPassRunsEveryStepInTheReturnsOrder) {
    // code 110 also before the capital income; four steps for the line totals and taxes the pages once
    // computed, four for the boxes of the section list; box 3's balance once more
    ASSERT_EQ(kOrdenCompleto.size(), 22 + 121 + 2 + 4 + 4 + 1);
    EXPECT_EQ(engine::pasosRecalculo(), kOrdenCompleto);
    Registro r;
    QString resultado;
    engine::setSectionLink({{}, {}, [&](const QString& c) { resultado = c; }, {}, {}});
    gSelectorAhorro = 0;
    // 704 = net negative saving + negative saving charged (a negative charge carries no debit).
    det("AHOneg16", 30, "600");
    det("CAHODES09", 25, "-100");
    pon(930, 100);
    EXPECT_TRUE(RecalculoF22(true, false));
    engine::setSectionLink({});
    EXPECT_EQ(r.pasos, kOrdenCompleto);
    EXPECT_EQ(gSelectorAhorro, 639);
    EXPECT_EQ(cod(705), 400);
    EXPECT_EQ(resultado, "Impuesto a pagar: $0");
    EXPECT_FALSE(f.services.busy());
    EXPECT_TRUE(f.services.messages().empty());
    EXPECT_FALSE(gConexionF22.inTransaction());
}

TEST_F(EngineTest, TheSavingsSelectorIsSetJustBeforeEachSavingsLine) {
    QList<double> vistos;
    for (const char* paso : {"CalcCod641", "CalcCod640", "CalcCod639"})
        engine::sustituirPaso(paso, [&] {
            vistos << gSelectorAhorro;
            return true;
        });
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(vistos, (QList<double>{641, 640, 639}));
}

TEST_F(EngineTest, TheGateRefreshesOnlyTheTypeMarksWhenAutomaticRecalculationIsOff) {
    struct Case {
        int tipo;
        double c846, c787;
    };
    const Case casos[] = {{5, 1, 0}, {6, 0, 1}, {7, 0, 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tipo);
        gTipoContribuyente = c.tipo;
        pon(846, 1);
        pon(787, 1);  // ticked by the user on the box-4 page
        pon(704, 500);
        Registro r;
        EXPECT_FALSE(RecalculoF22(false, true));
        EXPECT_EQ(r.pasos, kOrdenCompleto.mid(0, 4));
        EXPECT_EQ(cod(846), c.c846);
        EXPECT_EQ(cod(787), c.c787);
        EXPECT_EQ(cod(705), 0);  // nothing after the gate ran
        EXPECT_FALSE(gConexionF22.inTransaction());
    }
    // Automatic recalculation on: the unforced pass runs whole.
    gModoRecalculo = -1;
    Registro r;
    EXPECT_TRUE(RecalculoF22(false, false));
    EXPECT_EQ(r.pasos.size(), kOrdenCompleto.size());
}

TEST(EngineDriver, WithoutTheTaxpayersDatabaseNothingIsDoneAndTheAnswerIsTrue) {
    {
        testsupport::F22Fixture f(testsupport::F22Fixture::Database::None);
        Registro r;
        EXPECT_TRUE(RecalculoF22(true, true));
        EXPECT_EQ(r.pasos, QStringList{"ExisteBaseF22"});
        EXPECT_FALSE(QFile::exists(f.f22Path()));
        EXPECT_FALSE(gConexionF22.isOpen());
    }
    // No taxpayer open at all.
    testsupport::ScriptedServices svc;
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(EngineTest, AFileRemovedUnderTheKeptConnectionEndsThePassAsAMissingOneDoes) {
    // A pass first, so that the connection is kept open from one pass to the next.
    ASSERT_TRUE(RecalculoF22(true, true));
    ASSERT_TRUE(gConexionF22.isOpen());
    ASSERT_TRUE(testsupport::quitarBase(f.f22Path()));
    f.services.clearRecord();
    Registro r;
    EXPECT_TRUE(RecalculoF22(true, true));
    EXPECT_EQ(r.pasos, QStringList{"ExisteBaseF22"});
    EXPECT_TRUE(f.services.messages().empty());
    EXPECT_FALSE(store::existeBaseF22());  // nothing made it again
}

TEST_F(EngineTest, TheLineFourCheckStopsThePassWithFalse) {
    struct Case {
        const char* nombre;
        QVariant avaluo;
        const char* rebaja;  // detail RebAval04, nullptr: absent
        bool detiene;
    };
    const Case casos[] = {
        {"appraisal without rebate", 1000, nullptr, true},
        {"appraisal with rebate", 1000, "5", false},
        {"empty appraisal", QVariant(), nullptr, false},
        {"appraisal 0", 0, nullptr, false},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA21");
        sql("delete from DetalleCod where NOMBRE = 'RebAval04'");
        sql("insert into EDA21 (IDU, TIPOPROP, AVALUO) values ('04', '04HABI', ?)", {c.avaluo});
        if (c.rebaja) {
            ASSERT_TRUE(AgregarDetalleCod(24, "RebAval04"));
            det("RebAval04", 24, c.rebaja);
        }
        f.services.clearRecord();
        if (c.detiene) {
            f.services.expectMessage(platform::vbOK,
                                     "Ingrese a la Línea 4 y Corrija la Rebaja de las Rentas No Afectas 1a. "
                                     "Categoría por BIENES RAICES HABITACIONALES");
        }
        Registro r;
        EXPECT_EQ(RecalculoF22(true, false), !c.detiene);
        EXPECT_EQ(r.pasos.last(), c.detiene ? "ControlLinea4" : "val_SaldoCod838");
        // Besides the check's own beep, the wages summary's: this taxpayer has no wage employer.
        EXPECT_EQ(f.services.beeps(), (c.detiene ? 1 : 0) + 1);
        if (c.detiene) {
            EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbExclamation);
        }
        EXPECT_FALSE(f.services.busy());
        EXPECT_EQ(platform::forms::Screen::MousePointer(), platform::forms::vbDefault);
    }
}

TEST_F(EngineTest, OnlyTheCountedChecksDecideTheResult) {
    struct Case {
        const char* paso;
        bool cuenta;
    };
    const Case casos[] = {
        {"CalculaRebajaDividendosDFL2", true},
        {"CalcRecuadro5Acciones", true},
        {"CalcCod79", true},
        {"val_Linea72", true},
        {"CalcDL600", true},
        {"CalcCod755", true},
        {"CalcCod841", true},
        {"ValidaRecuadro6FUT", true},
        {"val_Linea66", true},
        {"val_A13", true},
        {"val_ControlCreditosRec6", true},
        {"val_SaldoCod838", true},
        {"val_Cod824y825", false},
        {"val_Cod827", false},
        {"Valida926Igual632", false},
        {"Valida847Con600", false},
        {"Valida600Mayor847", false},
        {"ValidaCod68", false},
        {"val_A23", false},
        {"CalcCod628y651", false},
        {"CalcCod914y925y1050", false},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.paso);
        engine::restablecerPasos();
        engine::sustituirPaso(c.paso, [] { return false; });
        Registro r;
        EXPECT_EQ(RecalculoF22(true, false), !c.cuenta);
        EXPECT_EQ(r.pasos.size(), kOrdenCompleto.size());  // a failed check never stops the pass
    }
    // Code 114 runs twice: only its first answer counts.
    for (int falla : {1, 2}) {
        SCOPED_TRACE(falla);
        engine::restablecerPasos();
        int llamada = 0;
        engine::sustituirPaso("CalcCod114", [&] { return ++llamada != falla; });
        EXPECT_EQ(RecalculoF22(true, false), falla == 2);
        EXPECT_EQ(llamada, 2);
    }
}

TEST_F(EngineTest, APassStartedWhileOneRunsIsRefused) {
    int pasadas = 0;
    bool interna = true;
    engine::setObservadorPasos([&](const QString& p) {
        if (p == "ExisteBaseF22") ++pasadas;
    });
    engine::sustituirPaso("val_Cod827", [&] {
        interna = RecalculoF22(true, true);
        return true;
    });
    EXPECT_TRUE(RecalculoF22(true, false));
    EXPECT_FALSE(interna);
    EXPECT_EQ(pasadas, 1);
    EXPECT_TRUE(RecalculoF22(true, false));  // refused only while the first runs
}

TEST_F(EngineTest, TheReadjustmentRateFollowsTheSummaryPage) {
    struct Case {
        const char* valor;
        double tasa;
    };
    const Case casos[] = {{"0", 4.2}, {"", 4.2}, {"1", 5.6}, {"2", 5.6}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.valor);
        det("TASAREAJUSTE2022", 41, c.valor);
        gTasaReajustePago = 0;
        EXPECT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(gTasaReajustePago, c.tasa);
    }
}

TEST_F(EngineTest, Code705IsNeverNegative) {
    struct Case {
        double c704, c930, c705;
    };
    for (const Case& c : {Case{500, 100, 400}, Case{100, 500, 0}, Case{100, 100, 0}, Case{-10, 0, 0}}) {
        SCOPED_TRACE(c.c704);
        // The pass computes 704 = AHOneg16 + CAHODES09; a negative charge carries no debit.
        det("AHOneg16", 30, QString::number(c.c704 + 1));
        det("CAHODES09", 25, "-1");
        pon(930, c.c930);
        EXPECT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(cod(705), c.c705);
    }
}

TEST_F(EngineTest, TheCode776AdvisoryIsShownOnlyForExactlySI) {
    // The configuration file as the installation spells it; the program asks for CONFIG.INI.
    const QString config = f.env.root() + "/CONFIG/Config.ini";
    ASSERT_TRUE(QDir().mkpath(f.env.root() + "/CONFIG"));
    struct Case {
        double c776;
        const char* info;  // nullptr: no section
        bool mostrado;
    };
    const Case casos[] = {
        {-5, nullptr, true}, {-5, "NO", false}, {-5, "si", false}, {5, "SI", true}, {0, nullptr, false}};
    for (const Case& c : casos) {
        SCOPED_TRACE(testing::Message() << c.c776 << " " << (c.info ? c.info : "(none)"));
        QFile::remove(config);
        if (c.info) {
            ASSERT_TRUE(testsupport::writeFile(
                config, QByteArray("[INFOREC8200412345678]\r\nINFO=") + c.info + "\r\n"));
        }
        pon(776, c.c776);
        pon(231, c.c776);  // box 6 balances (check A.13)
        f.services.clearRecord();
        bool visto = false;
        if (c.mostrado) f.services.expectModal<Msg1>([&](Msg1&) { visto = true; });
        EXPECT_TRUE(RecalculoF22(true, false));  // the advisory never changes the result
        EXPECT_EQ(visto, c.mostrado);
        // Besides the advisory's beep, the wages summary's: this taxpayer has no wage employer.
        EXPECT_EQ(f.services.beeps(), (c.mostrado ? 1 : 0) + 1);
    }
}

TEST(EngineDriver, ADamagedDatabaseIsReportedAndNothingElseRuns) {
    if (testsupport::TestEnv::enServidor())
        GTEST_SKIP() << "a file whose bytes are no database: a schema on the server has no such fault";
    testsupport::F22Fixture f(testsupport::F22Fixture::Database::None);
    ASSERT_TRUE(testsupport::writeFile(f.f22Path(), QByteArray(4096, 'x')));
    f.services.expectMessage(platform::vbOK);
    Registro r;
    EXPECT_FALSE(RecalculoF22(true, false));
    EXPECT_EQ(r.pasos, kOrdenCompleto.mid(0, 2));
    ASSERT_EQ(f.services.messages().size(), 1u);
    EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbCritical);
    EXPECT_FALSE(f.services.messages().at(0).text.isEmpty());
    EXPECT_FALSE(f.services.busy());
}

TEST_F(EngineTest, TheRegimeChoosesItsBoxesAndTheIdpcLinesAlwaysRun) {
    struct Case {
        int regimen;
        QStringList recuadros;
    };
    const Case casos[] = {
        {0, {}},
        {1, {"CalcRecuadros14A", "CalcRec16SAC"}},
        {2, {"CalcRecuadrosProPyme"}},
        {3, {}},
        {7, {"CalcRecuadros14G"}},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        Registro r;
        EXPECT_TRUE(RecalculoF22(true, false));
        const qsizetype desde = r.pasos.indexOf("RecuadrosRegimen");
        ASSERT_GE(desde, 0);
        EXPECT_EQ(r.pasos.mid(desde + 1, c.recuadros.size() + 1),
                  c.recuadros + QStringList{"CalcIDPCRegimen"});
        EXPECT_EQ(r.pasos.size(), kOrdenCompleto.size() + c.recuadros.size());
    }
}
