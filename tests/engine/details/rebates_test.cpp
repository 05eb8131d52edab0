// The monthly rebate table EDA31 and the rebates behind codes 765, 740, 750 and 767.
#include <QDir>
#include <functional>

#include "DetailsFixture.h"
#include "common/Gl32.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajaDFL2.h"
#include "engine/RebajaIntereses.h"
#include "engine/RebajasAPV.h"
#include "engine/RecalculoF22.h"
#include "engine/RetirosAPV.h"
#include "parameters/ImpuestoGlobal.h"
#include "store/F22Schema.h"
#include "support/DbAccess.h"
#include "support/FormDriver.h"
#include "worksheets/net_saving/FrmMsg1APV.h"

using detailstest::DetailsTest;
using detailstest::kUf;
using detailstest::kUta;
using detailstest::kUtm;
using detailstest::reajuste;

namespace {

const double kTope = 600 * kUf;  // 18,000,000

// One EDA00 row of a kind with amounts in the month columns given (column number -> amount).
void filaEda00(const char* tipo, const char* item, std::initializer_list<std::pair<int, double>> meses,
               const char* prefijo = "MES", QVariant categoria = {}) {
    QString columnas = "TIVALMES, NUMITEM, CREDEX21";
    QString marcas = "?, ?, ?";
    QVariantList valores{QString::fromLatin1(tipo), QString::fromLatin1(item), categoria};
    for (const auto& [col, monto] : meses) {
        columnas += QStringLiteral(", %1%2").arg(QLatin1String(prefijo)).arg(col, 2, 10, QLatin1Char('0'));
        marcas += ", ?";
        valores << monto;
    }
    // A failed ASSERT leaves only this helper and the calling test goes on, so later failures
    // there may come from a row that was not inserted.
    ASSERT_GE(gConexionF22.execute("insert into EDA00 (" + columnas + ") values (" + marcas + ")", valores),
              1)
        << gConexionF22.errorDescription().toStdString();
}

// Sets one column of the EDA00 rows of a kind and item.
void ponEda00(const char* tipo, const char* item, const QString& columna, const QVariant& v) {
    // The row must exist already: an update that matches nothing affects 0 rows and fails here
    // instead of passing unnoticed.
    ASSERT_GE(gConexionF22.execute("update EDA00 set " + columna + " = ? where TIVALMES = ? and NUMITEM = ?",
                                   {v, QString::fromLatin1(tipo), QString::fromLatin1(item)}),
              1);
}

}  // namespace

// The ticked box of the ceiling notice is kept in a global that outlasts a test, so it is cleared
// before and after each one. Left set, it would keep the notice from opening in a later test that
// expects it.
struct ApvTest : DetailsTest {
    void SetUp() override {
        DetailsTest::SetUp();
        gNoMostrarAvisoApv = false;
    }
    void TearDown() override { gNoMostrarAvisoApv = false; }
};

TEST_F(ApvTest, WithoutApvRowsEverythingIsZeroAndOneBeepSounds) {
    pon(161, 5000000);
    CalculaRebajaDepositosAPV(true);
    CalculaRebajaAPVHonorarios(true);
    EXPECT_EQ(f.services.beeps(), 1);
    EXPECT_TRUE(f.services.modalForms().isEmpty());
    EXPECT_EQ(cod(765), 0);
    for (const char* k : {"Field1", "Field2", "Field3", "Field4", "Field21"})
        EXPECT_EQ(detTexto(k, 25), "0") << k;
    for (int linea : {1, 2}) {
        SCOPED_TRACE(linea);
        EXPECT_EQ(numero("select count(*) from EDA31 where TIPO = '31' and LINEA = ?", {linea}), 1);
        EXPECT_TRUE(valor("select TOTDIV from EDA31 where TIPO = '31' and LINEA = ?", {linea}).isValid());
        EXPECT_EQ(eda31(linea, "TOTDIV"), 0);
        EXPECT_EQ(eda31(linea, "TOTREB"), 0);
        EXPECT_EQ(eda31(linea, "HMES01"), 0);
    }
}

// Code 765 is the smallest of the direct deposits, what the employer's amounts leave of the
// ceiling (not below 0) and code 161. With 17,000,000 from the employer and 3,000,000 direct,
// 1,000,000 is left and is the rebate; a code 161 of 700,000 cuts it to that. The additional tax
// or the code 68 mark makes it 0.
TEST_F(ApvTest, DependentWorkerRebateAgainstTheCeilingAndCode161) {
    struct Case {
        const char* nombre;
        double empleador, directo, c161;
        bool adicional, marca68;
        // field4 is the employer's amounts plus the direct deposits that still fit: 17,000,000 +
        // 1,000,000 = 18,000,000. Code 161, the additional tax and the code 68 mark do not lower
        // it, and an employer's amount above the ceiling is kept whole.
        double c765, field4;
    };
    const Case casos[] = {
        {"within the ceiling", 1000000, 500000, 20000000, false, false, 500000, 1500000},
        {"employer at the ceiling", kTope, 500000, 20000000, false, false, 0, kTope},
        {"employer above the ceiling", kTope + 1000, 500000, 20000000, false, false, 0, kTope + 1000},
        {"direct deposits above the rest", 17000000, 3000000, 20000000, false, false, 1000000, kTope},
        {"code 161 smaller", 17000000, 3000000, 700000, false, false, 700000, kTope},
        {"code 161 of 0", 0, 400000, 0, false, false, 0, 400000},
        {"additional tax", 0, 400000, 20000000, true, false, 0, 400000},
        {"code 68 marked", 0, 400000, 20000000, false, true, 0, 400000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        // The employer's amounts spread over two rows and two months; the direct deposits in March.
        filaEda00("REAPCV", "001", {{1, c.empleador / 2}});
        filaEda00("REAPCV", "002", {{12, -c.empleador / 2}});    // a negative amount counts positive
        filaEda00("APCVOL", "001", {{3, c.directo}, {0, 999}});  // MES00 is not a month of these kinds
        filaEda00("APCVOL", "-01", {{3, 20210315}});             // deposit dates: never an amount
        pon(161, c.c161);
        gImpuestoAdicional = c.adicional;
        gMarcaCodigo68 = c.marca68;
        CalculaRebajaDepositosAPV(false);
        EXPECT_EQ(cod(765), c.c765);
        EXPECT_EQ(detNum("Field4", 25), c.field4);
        EXPECT_EQ(eda31(2, "TOTDIV"), c.empleador);
        EXPECT_EQ(eda31(2, "TOTREB"), c.directo);
        EXPECT_EQ(eda31(2, "HMES01"), c.empleador / 2);
        EXPECT_EQ(eda31(2, "HMES12"), c.empleador / 2);
        EXPECT_EQ(eda31(2, "REB03"), c.directo);
    }
    EXPECT_EQ(f.services.beeps(), 0);
}

TEST_F(ApvTest, IndependentWorkerRebateUsesWhatLineTwoLeft) {
    struct Case {
        const char* nombre;
        double linea2, voluntario, obligatorio;
        // field1 is the voluntary part within the ceiling, field2 the voluntary deposits before
        // that limit. The 300,000 of compulsory deposits take no room: field1 is still the full
        // 1,000,000 left.
        double field1, field2;
    };
    const Case casos[] = {
        {"room for all", 1000000, 2000000, 0, 2000000, 2000000},
        {"room for part", 17000000, 2000000, 300000, 1000000, 2000000},
        {"line 2 above the ceiling", kTope + 5, 2000000, 0, 0, 2000000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        filaEda00("REAPCV", "001", {{5, c.linea2}});
        filaEda00("APVOLU", "001", {{0, c.voluntario / 2}, {11, c.voluntario / 2}});
        filaEda00("APVOLU", "-01", {{0, 20210110}, {11, 20211201}});  // deposit dates
        // Each month is taken without its sign: 150,000 and -150,000 must give 300,000 in Field21,
        // not 0.
        filaEda00("APVOBL", "-00", {{0, c.obligatorio / 2}, {11, -c.obligatorio / 2}});
        filaEda00("APVOBL", "-01", {{0, 777}});  // only the "-00" row is read
        pon(161, 100000000);
        det("ConBru06", 25, 100000000);  // fees the rebate is taken from, enough for all of it
        CalculaRebajaDepositosAPV(false);
        CalculaRebajaAPVHonorarios(false);
        EXPECT_EQ(detNum("Field1", 25), c.field1);
        EXPECT_EQ(detNum("Field3", 25), c.field1);
        EXPECT_EQ(detNum("Field2", 25), c.field2);
        EXPECT_EQ(detNum("Field21", 25), c.obligatorio);
        EXPECT_EQ(eda31(1, "HMES01"), c.voluntario / 2);  // MES00 is January
        EXPECT_EQ(eda31(1, "HMES12"), c.voluntario / 2);
        EXPECT_EQ(eda31(1, "TOTDIV"), c.voluntario);
        EXPECT_EQ(eda31(1, "TOTREB"), 0);
    }
}

TEST_F(ApvTest, DepositDateRowsNeverCount) {
    // Only the date rows: nothing to deduct.
    filaEda00("APCVOL", "-01", {{3, 20210315}});
    filaEda00("APVOLU", "-01", {{2, 20210315}});
    // Set high so that code 161 cannot hide a date read as an amount: 20,210,315 would pass even
    // the ceiling and show up as a rebate of 18,000,000.
    pon(161, 100000000);
    CalculaRebajaDepositosAPV(false);
    CalculaRebajaAPVHonorarios(false);
    EXPECT_EQ(cod(765), 0);
    for (const char* k : {"Field1", "Field2", "Field3", "Field4"}) EXPECT_EQ(detNum(k, 25), 0) << k;
}

TEST_F(ApvTest, ApvRebuildsWriteTheirLineWhenOnlyAnotherLineExists) {
    sql("insert into EDA31 (TIPO, LINEA) values ('31', 4)");
    filaEda00("REAPCV", "001", {{1, 100}});
    filaEda00("APVOLU", "001", {{0, 200}});
    pon(161, 100000000);
    CalculaRebajaDepositosAPV(false);
    CalculaRebajaAPVHonorarios(false);
    EXPECT_EQ(eda31(2, "TOTDIV"), 100);
    EXPECT_EQ(eda31(1, "TOTDIV"), 200);
    EXPECT_EQ(numero("select count(*) from EDA31 where TIPO = '31'"), 4);
}

// With a deposit present each run with messages beeps twice, whether or not the notice opens, so
// the count goes 2, 4 and stays at 4 in the run without messages.
TEST_F(ApvTest, TheCeilingNoticeUntilItsBoxIsTicked) {
    filaEda00("APCVOL", "001", {{3, 100}});
    pon(161, 1000);
    f.services.expectModal<FrmMsg1APV>([](FrmMsg1APV& w) {
        EXPECT_EQ(w.windowTitle(), "Advertencia");
        EXPECT_TRUE(
            w.Label1->Caption().startsWith("Sr. Usuario: A fin de determinar el Tope Global de 600 UF"));
        EXPECT_EQ(w.Check1->Caption(), "No volver a mostrar este mensaje");
        EXPECT_EQ(w.Check1->Value(), 0);
        const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/engine_details");
        // An ASSERT in a lambda ends only the handler: if the folder cannot be made, the lines
        // below that tick the box and answer the notice are skipped.
        ASSERT_TRUE(QDir().mkpath(carpeta));
        EXPECT_TRUE(w.grab().save(carpeta + "/apv-ceiling-notice.png"));
        w.Check1->click();  // ticked by the user
        w.Command1_Click();
    });
    CalculaRebajaDepositosAPV(true);
    EXPECT_TRUE(gNoMostrarAvisoApv);
    EXPECT_EQ(f.services.beeps(), 2);
    EXPECT_EQ(f.services.modalForms().size(), 1);
    // Later passes only beep; without messages nothing at all.
    CalculaRebajaDepositosAPV(true);
    EXPECT_EQ(f.services.beeps(), 4);
    CalculaRebajaDepositosAPV(false);
    EXPECT_EQ(f.services.beeps(), 4);
    EXPECT_EQ(f.services.modalForms().size(), 1);
    EXPECT_EQ(cod(765), 100);
}

// The notice by keys: it opens on its check box; Space ticks it and Enter answers it from there.
TEST_F(ApvTest, TheCeilingNoticeAnswersEnter) {
    filaEda00("APCVOL", "001", {{3, 100}});
    pon(161, 1000);
    f.services.expectModal<FrmMsg1APV>([](FrmMsg1APV& w) {
        testsupport::FormDriver d(w);
        // Checked before any key is sent: with the focus elsewhere, Space and Enter would go to
        // another control and the failures after that would mislead.
        ASSERT_EQ(d.focused(), w.Check1);
        d.key(Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(w.Check1->Value(), 1);
        d.pressEnter();
        EXPECT_FALSE(w.isVisible());
    });
    CalculaRebajaDepositosAPV(true);
    EXPECT_TRUE(gNoMostrarAvisoApv);
}

TEST_F(ApvTest, TheCeilingNoticeOfThePassOnceAnOpeningAndAfterItsEnd) {
    filaEda00("APCVOL", "001", {{3, 100}});
    f.services.answerAllMessages(platform::vbOK);
    int vistos = 0;
    // The box is left unticked, so what keeps the later passes quiet is the rule of one notice an
    // opening and not gNoMostrarAvisoApv.
    const auto visto = [&vistos](FrmMsg1APV& w) {
        ++vistos;
        EXPECT_FALSE(gConexionF22.inTransaction());  // nothing held while the user reads
        w.Command1_Click();
    };
    // An opening runs several passes with messages: one notice.
    f.services.expectModal<FrmMsg1APV>(visto);
    for (int i = 0; i < 5; ++i) RecalculoF22(true, true);
    EXPECT_EQ(vistos, 1);
    // The next opening of a taxpayer: once more.
    ASSERT_TRUE(ActualizarEstructuraF22());
    f.services.expectModal<FrmMsg1APV>(visto);
    RecalculoF22(true, true);
    RecalculoF22(true, true);
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(f.services.modalForms().size(), 2);
}

// The rebate is the smaller of the readjusted dividends and UTM x MAX02 x MAX01. MAX01 counts
// instalments over the rows, at most 12 of the year plus at most 12 late ones; MAX02 is the
// highest UTM figure among the rows' categories. Category 1 alone with 1 + 3 instalments allows 4
// x 6 = 24 UTM.
TEST_F(DetailsTest, DividendsOfDfl2Dwellings) {
    struct Case {
        const char* nombre;
        // {} stands for no category and is stored as null. It brings no UTM, so with both rows
        // null the cap is 0 and so is code 740, in spite of the dividends.
        QVariant categoriaA, categoriaB;
        // Instalments are added over the rows before the limit applies: in the first case 13 of
        // the year are cut to 12, and 3 late ones make 15.
        double cuotasA, cuotasB;  // packed instalments of January of each row
        double max01, max02;
    };
    const Case casos[] = {
        // Row A holds 1,000,000 in January, row B 500,000 in July.
        {"categories 0 and 2: 10 UTM", 0, 2, 4140, 1243, 12 + 3, 10},  // 13 of the year count 12
        {"category 1 alone: 6 UTM", 1, {}, 4140, 4043, 1 + 3, 6},
        {"category 2 alone: 3 UTM", 2, {}, 1243, 4043, 12 + 6, 3},
        {"15 and 15 instalments: 24", 2, 2, 1212, 4343, 24, 3},
        {"no category", {}, {}, 4140, 0, 1, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        filaEda00("DFL200", "001", {{1, 1000000}}, "MES", c.categoriaA);
        filaEda00("DFL200", "002", {{7, -500000}}, "MES", c.categoriaB);
        ponEda00("DFL200", "001", "PPM01", c.cuotasA);
        ponEda00("DFL200", "002", "PPM01", c.cuotasB);
        EXPECT_TRUE(CalculaRebajaDividendosDFL2());
        // Each month is readjusted by its own factor before adding; the sum readjusted once would
        // give another total.
        const double reajustados = reajuste(1000000, 1) + reajuste(500000, 7);
        const double rebaja = std::min(reajustados, kUtm * c.max02 * c.max01);
        EXPECT_EQ(eda31(1, "HMES01"), 1000000);
        EXPECT_EQ(eda31(1, "HMES07"), 500000);
        EXPECT_EQ(eda31(1, "AMES01"), reajuste(1000000, 1));
        EXPECT_EQ(eda31(1, "TOTDIV"), reajustados);
        EXPECT_EQ(eda31(1, "MAX01"), c.max01);
        EXPECT_EQ(eda31(1, "MAX02"), c.max02);
        EXPECT_EQ(eda31(1, "TOTREB"), rebaja);
        EXPECT_EQ(cod(740), rebaja);
    }
}

// A row without amounts must not choose the UTM figure. Counting the empty row's category 0 would
// raise it from 3 to 10, and the cap from 3 x 15 = 45 UTM to 150 UTM. The dividend is large enough
// for the cap to decide.
TEST_F(DetailsTest, Dfl2RowSavedWithoutDividendsDoesNotLiftTheCap) {
    filaEda00("DFL200", "001", {{1, 5000000}}, "MES", 2);
    filaEda00("DFL200", "002", {}, "MES", 0);  // category 0, no amounts
    ponEda00("DFL200", "001", "PPM01", 1243);
    EXPECT_TRUE(CalculaRebajaDividendosDFL2());
    EXPECT_EQ(eda31(1, "MAX02"), 3);
    EXPECT_EQ(cod(740), 3 * kUtm * 15);
}

TEST_F(DetailsTest, Dfl2WithoutInstalmentsWarnsAndKeepsTheLine) {
    pon(740, 4321);
    sql("insert into EDA31 (TIPO, LINEA, HMES01, TOTREB) values ('31', 1, 7, 4321)");
    filaEda00("DFL200", "001", {{1, 1000000}}, "MES", 0);
    f.services.expectMessage(platform::vbOK,
                             "el número de cuotas pagadas (del año y atrasadas) es igual a CERO.");
    EXPECT_FALSE(CalculaRebajaDividendosDFL2());
    EXPECT_EQ(f.services.beeps(), 1);
    EXPECT_EQ(
        f.services.messages()[0].text,
        "En la línea 15 Código 740, el número de cuotas pagadas (del año y atrasadas) es igual a CERO.\n"
        "Por favor, corrija esta información antes de continuar.");
    EXPECT_EQ(f.services.messages()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(cod(740), 4321);
    EXPECT_EQ(eda31(1, "HMES01"), 7);
    EXPECT_EQ(eda31(1, "TOTREB"), 4321);
    EXPECT_EQ(numero("select count(*) from EDA31"), 1);
}

TEST_F(DetailsTest, Dfl2WritesLineOneWhenOnlyAnotherLineExists) {
    sql("insert into EDA31 (TIPO, LINEA) values ('31', 3)");
    filaEda00("DFL200", "001", {{2, 100000}}, "MES", 1);
    // Instalments belong to a month, PPM02 beside MES02. One instalment of category 1 allows 6
    // UTM, more than this dividend, so it is rebated whole.
    ponEda00("DFL200", "001", "PPM02", 4140);
    EXPECT_TRUE(CalculaRebajaDividendosDFL2());
    EXPECT_EQ(eda31(1, "TOTDIV"), reajuste(100000, 2));
    EXPECT_EQ(cod(740), reajuste(100000, 2));
}

// The interest is readjusted and cut to 8 UTA, then scaled by the income: whole below 90 UTA, a
// falling share from 90 and nothing from 150. The percentages in the cases are what 250 - 1.667 x
// UTA gives: 99.97 at 90 and 49.96 at 120; at 150 it is already below 0.
TEST_F(DetailsTest, MortgageInterestAgainstTheIncomeInUta) {
    struct Case {
        const char* nombre;
        // Code 765 is taken off the income: 10 UTA - 20 UTA is negative and gives no rebate. With
        // codes 104 and 152 both at 0, the 10 UTA of wages in rs give the whole interest although
        // code 161 holds 200 UTA. With code 152 filled, code 161 counts and the wages do not.
        double c104, c161, c152, c765, rs, c1774, interes;
        double c750;
    };
    const double ocho = 8 * kUta;
    const Case casos[] = {
        {"below 90 UTA, interest above 8 UTA", 10 * kUta, 0, 0, 0, 0, 0, 10 * kUta, ocho},
        {"below 90 UTA, interest within 8 UTA", 10 * kUta, 0, 0, 0, 0, 0, 100000, reajuste(100000, 1)},
        {"exactly 90 UTA", 90 * kUta, 0, 0, 0, 0, 0, 10 * kUta,
         Redondear(Redondear(ocho * 99.97 / 100, 2), 0)},
        {"120 UTA", 120 * kUta, 0, 0, 0, 0, 0, 10 * kUta, Redondear(Redondear(ocho * 49.96 / 100, 2), 0)},
        {"exactly 150 UTA", 150 * kUta, 0, 0, 0, 0, 0, 10 * kUta, 0},
        {"above 150 UTA", 151 * kUta, 0, 0, 0, 0, 0, 10 * kUta, 0},
        {"negative base", 10 * kUta, 0, 0, 20 * kUta, 0, 0, 100000, 0},
        // Wages only: the updated wages stand for the income whatever code 161 holds.
        {"wages only", 0, 200 * kUta, 0, 0, 10 * kUta, 0, 100000, reajuste(100000, 1)},
        {"wages with code 152", 0, 10 * kUta, 1, 0, 200 * kUta, 0, 100000, reajuste(100000, 1)},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA37");
        sql("insert into EDA37 (NUMITEM, LINEA, MES01) values ('001', 37, ?)", {c.interes});
        sql("insert into EDA37 (NUMITEM, LINEA, MES01) values ('002', 38, 999999)");  // another line
        pon(104, c.c104);
        pon(161, c.c161);
        pon(152, c.c152);
        pon(765, c.c765);
        pon(1774, c.c1774);
        det("RSRTAACT09", 28, c.rs);
        CalculaRebajaInteresesHipotecarios();
        EXPECT_EQ(cod(750), c.c750);
        EXPECT_EQ(eda31(4, "HMES01"), c.interes);
        EXPECT_EQ(eda31(4, "AMES01"), reajuste(c.interes, 1));
        EXPECT_EQ(eda31(4, "TOTDIV"), reajuste(c.interes, 1));
    }
}

TEST_F(DetailsTest, MortgageInterestWithoutUta) {
    gValorUta = 0;
    pon(104, 1000000);
    sql("insert into EDA37 (NUMITEM, LINEA, MES03) values ('001', 37, 50000)");
    CalculaRebajaInteresesHipotecarios();
    EXPECT_EQ(cod(750), 0);
    EXPECT_EQ(eda31(4, "TOTDIV"), reajuste(50000, 3));
}

TEST_F(DetailsTest, ApvWithdrawalsAndTheirSoleTax) {
    // Withdrawals in January (MES00) and December (MES11); MES12 is not a month here.
    filaEda00("RETAPV", "001", {{0, 1000000}, {11, 2000000}, {12, 5555}});
    ponEda00("RETAPV", "001", "RETIRO00", 150000);
    ponEda00("RETAPV", "001", "RETIRO11", 300000);
    CalculaRetirosAPV();
    const double ta = reajuste(1000000, 1) + reajuste(2000000, 12);
    const double tr = reajuste(150000, 1) + reajuste(300000, 12);
    // Months shift by one here: MES00 goes to HMES01 and MES11 to HMES12. MAX holds the RETIRO
    // amount as entered, REB the same amount readjusted.
    EXPECT_EQ(eda31(3, "HMES01"), 1000000);
    EXPECT_EQ(eda31(3, "HMES12"), 2000000);
    EXPECT_EQ(eda31(3, "MAX01"), 150000);
    EXPECT_EQ(eda31(3, "REB12"), reajuste(300000, 12));
    EXPECT_EQ(eda31(3, "TOTDIV"), ta);
    EXPECT_EQ(detNum("Field19", 25), ta);
    EXPECT_EQ(detNum("TR119_105", 25), tr);

    // Within one bracket the average rate is that bracket's rate.
    pon(170, 20 * kUta);
    const double base = 20 * kUta;
    const double g =
        (ImpuestoGlobalComplementario(base + ta, kUta) - ImpuestoGlobalComplementario(base, kUta)) / ta;
    struct Case {
        const char* opcion;
        double tasa;
    };
    // Option 0 raises the rate by a tenth and adds 3 points, option 1 leaves it as it is: a rate
    // of 4 % would become 7.40 % or stay at 4.00 %. The rate is rounded to two decimals before it
    // is applied, and the tax then to a whole number; a single rounding at the end could give
    // another result.
    const Case casos[] = {{"0", Redondear(g * 100 * 1.1 + 3, 2)}, {"1", Redondear(g * 100, 2)}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.opcion);
        det("Field18", 25, QString::fromLatin1(c.opcion));
        CalculaImpuestoRetirosAPV();
        EXPECT_EQ(cod(767), Redondear(ta * c.tasa / 100, 0));
    }
    EXPECT_GT(g, 0);
}

TEST_F(DetailsTest, ApvWithdrawalTaxReadsLineThreeAsStored) {
    // Nothing withdrawn: 3.00 % of nothing.
    CalculaImpuestoRetirosAPV();
    EXPECT_EQ(cod(767), 0);
    // The line as stored, not the worksheet rows.
    filaEda00("RETAPV", "001", {{0, 1000000}});
    sql("update EDA31 set AMES02 = 2000000 where LINEA = 3");
    pon(170, 0);
    CalculaImpuestoRetirosAPV();
    EXPECT_EQ(
        cod(767),
        Redondear(
            2000000 *
                Redondear((ImpuestoGlobalComplementario(2000000, kUta) / 2000000.0) * 100 * 1.1 + 3, 2) / 100,
            0));
}

// Line 2 of EDA31, kept as written, is compared again after any table it is made of was written, here or
// by another program: the deposits (EDA00) or the rebate table itself (the line changed or deleted).
// Each time the line, Field4 and code 765 are what a run with nothing kept leaves.
TEST_F(ApvTest, TheKeptDependentWorkerLineFollowsItsTables) {
    // Writes by the path of the database and not through gConexionF22, so the change is not made
    // on the connection that the calculations use.
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool cambiaLinea;  // the line then holds other figures
    };
    const Case casos[] = {
        {"a deposit written here", [] { ponEda00("REAPCV", "001", QStringLiteral("MES03"), 700000); }, true},
        {"a direct deposit written by another program",
         [&] { otroPrograma("update EDA00 set MES05 = 90000 where TIVALMES = 'APCVOL'"); }, true},
        {"line 2 damaged by another program",
         [&] { otroPrograma("update EDA31 set HMES03 = 1, TOTREB = 2 where TIPO = '31' and LINEA = 2"); },
         false},
        {"line 2 deleted by another program",
         [&] { otroPrograma("delete from EDA31 where TIPO = '31' and LINEA = 2"); }, false},
        {"line 2 damaged here", [] { sql("update EDA31 set TOTDIV = 5 where TIPO = '31' and LINEA = 2"); },
         false},
    };
    // The whole line and the two results in one list. A deleted line gives a shorter list, so it
    // cannot compare equal.
    const auto estado = [] {
        QStringList todo;
        for (platform::db::Recordset rs =
                 gConexionF22.query("select * from EDA31 where TIPO = '31' and LINEA = 2");
             !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) todo << rs.field(i).toString();
        todo << detTexto("Field4", 25) << QString::number(cod(765));
        return todo;
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        sql("delete from EDA31");
        filaEda00("REAPCV", "001", {{3, 500000}, {12, 400000}});
        filaEda00("APCVOL", "001", {{5, 300000}});
        pon(161, 100000000);
        CalculaRebajaDepositosAPV(false);
        CalculaRebajaDepositosAPV(false);  // finds the line as written: keeps it
        const QStringList antes = estado();
        c.cambio();
        CalculaRebajaDepositosAPV(false);
        const QStringList guardada = estado();
        // The reference is the same run with nothing kept. The caches go back on before the next
        // case, which otherwise would not test the kept line at all.
        store::setCachesActivas(false);
        CalculaRebajaDepositosAPV(false);
        store::setCachesActivas(true);
        EXPECT_EQ(guardada, estado());
        // Matching the reference is not enough: this also shows that the change reached the
        // figures, or that the damage was repaired.
        if (c.cambiaLinea) {
            EXPECT_NE(guardada, antes);
        } else {
            EXPECT_EQ(guardada, antes);
        }
    }
}

// Line 1 of EDA31 and the independent worker's rebate, kept as written, follow every table they are made
// of, written here or by another program: the voluntary and compulsory deposits (EDA00), what line 2
// used of the ceiling and line 1 itself (EDA31). Each time what a run with nothing kept leaves.
TEST_F(ApvTest, TheKeptIndependentWorkerLineFollowsItsTables) {
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool cambia;  // the line or the fields then hold other figures
    };
    const Case casos[] = {
        {"a voluntary deposit written here",
         [] { ponEda00("APVOLU", "001", QStringLiteral("MES04"), 800000); }, true},
        {"a compulsory deposit written by another program",
         [&] {
             otroPrograma("update EDA00 set MES02 = 40000 where TIVALMES = 'APVOBL' and NUMITEM = '-00'");
         },
         true},
        {"line 2 nearer the ceiling, written by another program",
         [&] { otroPrograma("update EDA31 set HMES05 = 17500000 where TIPO = '31' and LINEA = 2"); }, true},
        {"line 1 damaged by another program",
         [&] { otroPrograma("update EDA31 set HMES01 = 1, TOTDIV = 2 where TIPO = '31' and LINEA = 1"); },
         false},
        {"line 1 deleted here", [] { sql("delete from EDA31 where TIPO = '31' and LINEA = 1"); }, false},
    };
    const auto estado = [] {
        QStringList todo;
        for (platform::db::Recordset rs =
                 gConexionF22.query("select * from EDA31 where TIPO = '31' and LINEA = 1");
             !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) todo << rs.field(i).toString();
        // The fields are compared beside the line because the compulsory deposits go to Field21
        // and are not part of TOTDIV.
        for (const char* k : {"Field1", "Field2", "Field3", "Field21"}) todo << detTexto(k, 25);
        return todo;
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        sql("delete from EDA31");
        filaEda00("APVOLU", "001", {{0, 1000000}, {11, 1000000}});
        filaEda00("APVOBL", "-00", {{0, 30000}});
        det("ConBru06", 25, 100000000);  // fees the rebate is taken from, enough for all of it
        CreaFilasEDA31();
        sql("update EDA31 set HMES05 = 1000000 where TIPO = '31' and LINEA = 2");
        CalculaRebajaAPVHonorarios(false);
        CalculaRebajaAPVHonorarios(false);  // finds the line as written: keeps it
        const QStringList antes = estado();
        c.cambio();
        CalculaRebajaAPVHonorarios(false);
        const QStringList guardada = estado();
        store::setCachesActivas(false);
        CalculaRebajaAPVHonorarios(false);
        store::setCachesActivas(true);
        EXPECT_EQ(guardada, estado());
        if (c.cambia) {
            EXPECT_NE(guardada, antes);
        } else {
            EXPECT_EQ(guardada, antes);
        }
    }
}

// The four summary lines, once found all there, are looked for again after EDA31 was written, here or by
// another program: a line deleted since is made again.
TEST_F(DetailsTest, TheSummaryLinesFoundAreLookedForAgainAfterEda31IsWritten) {
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
    };
    // A missing line must be noticed although the other three are still there, and a write from
    // outside must count like one made here.
    const Case casos[] = {
        {"line 3 deleted here", [] { sql("delete from EDA31 where TIPO = '31' and LINEA = 3"); }},
        {"line 1 deleted by another program",
         [&] { otroPrograma("delete from EDA31 where TIPO = '31' and LINEA = 1"); }},
        {"every line deleted by another program", [&] { otroPrograma("delete from EDA31"); }},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        CreaFilasEDA31();
        CreaFilasEDA31();  // finds them all: keeps that
        c.cambio();
        CreaFilasEDA31();
        // Each line exactly once: 0 would mean that it was not made again, 2 that a line still
        // there was doubled.
        for (int linea = 1; linea <= 4; ++linea)
            EXPECT_EQ(numero("select count(*) from EDA31 where TIPO = '31' and LINEA = ?", {linea}), 1)
                << linea;
    }
}
