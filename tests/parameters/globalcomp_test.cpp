// GlobalComp.ini: the file the installation ships, the reading of bracket values with its messages
// and notations, and the number helpers of the parameter editor.
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "admin/AdminFixture.h"
#include "parameters/GlobalCompIni.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/Param95NEW.h"
#include "parameters/ParamControlVRD21.h"
#include "platform/forms/TabStrip.h"
#include "support/FormDriver.h"
#include "support/Printers.h"

namespace admintest {
namespace {

// The source directory is a macro joined to the literal at compile time, so the test reads the
// installed file itself and not a copy.
const QString kIniInstalado = QStringLiteral(QNF22_SOURCE_DIR "/install/BIN/GlobalComp.ini");

// Points gRutaBin at a BIN folder under the test's own root, so that rutaGlobalComp() and ini()
// name the same file and a test can write, damage or remove it without touching the shipped one.
class GlobalCompTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        QDir().mkpath(env.root() + "/BIN");
        gRutaBin = env.root() + "/BIN/";
    }
    QString ini() const { return env.root() + "/BIN/GlobalComp.ini"; }
    // Sets the number notation, ESP or ENG, that later readings follow. It stays in force until
    // the next call, so a loop over notations must call it before each reading.
    void notacion(const char* cfg) {
        ASSERT_TRUE(platform::ini::WritePrivateProfileString("CFGREG", "CFG", cfg, configIni()));
    }
};

TEST_F(GlobalCompTest, ShippedFileHoldsTheYearTables) {
    struct Tabla {
        const char* sufijo;
        // Index of the last row, not the number of rows: 7 means eight rows, 0 to 7.
        int ultima;
        std::array<double, 8> limite, tasa, rebaja;
    };
    // Each rebate keeps the tax continuous at its limit: the rebate before plus the limit times
    // the step in the rate. Row 2 is 0.675 + 30 x (0.10 - 0.05) = 2.175. The same rule holds in
    // the two tables below and helps to check an edited row.
    const Tabla t0312{"",
                      7,
                      {0, 13.5, 30, 50, 70, 90, 120, 150},
                      {0, 0.05, 0.10, 0.15, 0.25, 0.32, 0.37, 0.40},
                      {0, 0.675, 2.175, 4.675, 11.675, 17.975, 23.975, 28.475}};
    const Tabla t1316{"",
                      7,
                      {0, 13.5, 30, 50, 70, 90, 120, 150},
                      {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.355, 0.40},
                      {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.92, 30.67}};
    // This table ends at row 6. The zeros in row 7 only fill the arrays and are not compared,
    // because the loop stops at ultima.
    const Tabla t1719{"",
                      6,
                      {0, 13.5, 30, 50, 70, 90, 120, 0},
                      {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0},
                      {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 0}};
    // The suffix is the tail of the section names, as in REBAJAESP2017; the empty one reads the
    // sections without a year.
    std::vector<std::pair<QString, Tabla>> casos = {{"", t0312}, {"ESP2017", t1719}};
    for (int y = 2013; y <= 2019; ++y) casos.push_back({QString::number(y), y <= 2016 ? t1316 : t1719});
    for (const auto& [sufijo, esperado] : casos) {
        TablaIgc t;
        parameters::leerTramos(t, parameters::fuenteGlobalComp(kIniInstalado, sufijo), esperado.ultima);
        for (int i = 0; i <= esperado.ultima; ++i) {
            EXPECT_EQ(t.Limite[size_t(i)], esperado.limite[size_t(i)]) << sufijo.toStdString() << " " << i;
            EXPECT_EQ(t.Tasa[size_t(i)], esperado.tasa[size_t(i)]) << sufijo.toStdString() << " " << i;
            EXPECT_EQ(t.Rebaja[size_t(i)], esperado.rebaja[size_t(i)]) << sufijo.toStdString() << " " << i;
        }
        // Keys beyond the table are absent: an eighth row of a seven-row table is reported.
        if (esperado.ultima == 6) {
            // The text is checked on the first message, the missing limit. The rate and the rebate
            // of row 7 are missing too, so the blanket answer takes the messages that follow.
            svc.expectMessage(platform::vbOK,
                              "tramo del global complementario 7 desde 3l archivo GlobalComp.ini");
            svc.answerAllMessages(platform::vbOK);
            parameters::leerTramos(t, parameters::fuenteGlobalComp(kIniInstalado, sufijo), 7);
            // Ends the blanket answer and empties the record, so that the next table of the loop
            // starts without either.
            svc.answerAllMessages(std::nullopt);
            svc.clearRecord();
        }
    }
    const QByteArray bytes = testsupport::readFile(kIniInstalado);
    EXPECT_FALSE(bytes.isEmpty());
    // Equal counts mean that no line ends in a bare line feed.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    QStringDecoder dec("windows-1252");
    const QString texto = dec(bytes);
    EXPECT_FALSE(dec.hasError());
    EXPECT_TRUE(texto.contains("[REBAJAESP2017]\r\nRE0=0\r\nRE1=0,54\r\n"));
}

TEST_F(GlobalCompTest, MissingValuesAreReportedAndLeaveTheirRows) {
    // R3 is absent and R7 is not a number, two faults that must be reported alike. The FACTOR and
    // REBAJA sections exist but hold no keys.
    ASSERT_TRUE(
        testsupport::writeFile(ini(),
                               "[RANGO2015]\r\nR0=0\r\nR1=13,5\r\nR2=30\r\nR4=70\r\nR5=90\r\nR6=120\r\n"
                               "R7=x\r\n[FACTOR2015]\r\n[REBAJA2015]\r\n"));
    TablaIgc t;
    // A marker value: a row whose limit cannot be read must keep what the table held, so 77 has to
    // survive the load.
    t.Limite[3] = 77;
    svc.answerAllMessages(platform::vbOK);
    parameters::leerTramos(t, parameters::fuenteGlobalComp(parameters::rutaGlobalComp(), "2015"), 7);
    const QStringList m = svc.messageTexts();
    // The messages come in the order limits, rates, rebates. The first rate is therefore m[2] and
    // the first rebate m[10], after 2 + 8 messages. The assertion stops the test before an index
    // could run past the list.
    ASSERT_EQ(m.size(), 18);  // R3, R7, then 8 rates and 8 rebates
    EXPECT_EQ(
        m[0],
        "Error al recuperar el valor del rango para el tramo del global complementario 3 desde 3l archivo "
        "GlobalComp.ini");
    EXPECT_EQ(
        m[1],
        "Error al recuperar el valor del rango para el tramo del global complementario 7 desde 3l archivo "
        "GlobalComp.ini");
    EXPECT_EQ(
        m[2],
        "Error al recuperar el valor del factor para el tramo del global complementario 0 desde 3l archivo "
        "GlobalComp.ini");
    EXPECT_EQ(m[10],
              "Error al recuperar el valor de la Rebaja para el tramo del global complementario 0 desde 3l "
              "archivo GlobalComp.ini");
    EXPECT_EQ(svc.messages()[0].buttons(), platform::vbOKOnly);
    EXPECT_EQ(t.Limite[3], 77);
    EXPECT_EQ(t.Limite[4], 70);

    svc.clearRecord();
    QFile::remove(ini());
    parameters::leerTramos(t, parameters::fuenteGlobalComp(parameters::rutaGlobalComp(), QString()), 7);
    // With no file, the limit, rate and rebate of the eight rows are each reported: 3 x 8 = 24.
    EXPECT_EQ(svc.messages().size(), 24u);
}

TEST_F(GlobalCompTest, ValuesFollowTheNotationOfConfigIni) {
    ASSERT_TRUE(
        testsupport::writeFile(ini(),
                               "[RANGO]\r\nR0=13.5\r\nR1=13,5\r\n[FACTOR]\r\nF0=0,12345\r\nF1=0.135\r\n"
                               "[REBAJA]\r\nRE0=1,2345\r\nRE1=2\r\n"));
    // Under ESP the point is a thousands mark and drops out, so 13.5 reads as 135 and 0.135 as
    // 135. Under ENG both point and comma are taken as the decimal mark. Values are rounded to
    // three decimals, halves upwards: 1,2345 gives 1.235.
    struct Caso {
        const char* cfg;
        double r0, r1, f0, f1, re0;
    } casos[] = {{"ESP", 135, 13.5, 0.123, 135, 1.235}, {"ENG", 13.5, 13.5, 0.123, 0.135, 1.235}};
    for (const auto& c : casos) {
        notacion(c.cfg);
        TablaIgc t;
        parameters::leerTramos(t, parameters::fuenteGlobalComp(ini(), QString()), 1);
        EXPECT_EQ(t.Limite[0], c.r0) << c.cfg;
        EXPECT_EQ(t.Limite[1], c.r1) << c.cfg;
        EXPECT_EQ(t.Tasa[0], c.f0) << c.cfg;
        EXPECT_EQ(t.Tasa[1], c.f1) << c.cfg;
        EXPECT_EQ(t.Rebaja[0], c.re0) << c.cfg;
    }
}

TEST_F(GlobalCompTest, NumberHelpers) {
    using namespace parameters;
    // The type decides the decimals: 1 gives two, 0 and 4 give three, 5 gives none, so 1.234,5
    // becomes 1235. The result uses the decimal mark of the notation, and a blank text comes back
    // as it was.
    struct Norm {
        const char* cfg;
        const char* texto;
        int tipo;
        const char* esperado;
    } normas[] = {
        {"ESP", "", 1, ""},
        {"ESP", "  ", 1, "  "},
        {"ESP", "12,5", 1, "12,50"},
        {"ENG", "12,5", 1, "12.50"},
        {"ESP", "1234", 2, "1234"},
        {"ESP", "0,9995", 4, "1,000"},
        {"ENG", "2.0045", 0, "2.005"},
        {"ESP", "1.234,5", 5, "1235"},
    };
    for (const auto& n : normas) {
        notacion(n.cfg);
        EXPECT_EQ(NormalizaNumero(n.texto, n.tipo), n.esperado) << n.cfg << " " << n.texto;
    }
    // The double nearest to 2.005 lies just below it, so scaling by 100 and rounding plainly would
    // give 2.00. A negative value must round away from zero in the same way.
    EXPECT_EQ(Redondeo(2.005, 2), 2.01);
    EXPECT_EQ(Redondeo(-2.005, 2), -2.01);
    EXPECT_EQ(Redondeo(2.0049, 2), 2);
    // A zero divisor gives 1, and so does a fall in the index: 99 / 100 is raised to 1. Otherwise
    // the quotient is rounded to three decimals, 111 / 101 = 1.09901 to 1.099.
    EXPECT_EQ(FactorIPC(103, 0), 1);
    EXPECT_EQ(FactorIPC(99, 100), 1);
    EXPECT_EQ(FactorIPC(111, 101), 1.099);
    EXPECT_EQ(FactorIPC2010(110), 1.102);
    svc.expectMessage(platform::vbOK, "Número inválido.");
    EXPECT_FALSE(ValidaNumero("1a"));
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
    // The loop above left ESP in force; surrounding blanks do not make the number invalid.
    EXPECT_TRUE(ValidaNumero(" 12,5 "));
}

// A missing value of the year's sections is reported twice on the tab click (both loaders run) and the
// row keeps what the editor's table held.
TEST_F(GlobalCompTest, EditorReportsAMissingLimitTwiceOnTheTabClick) {
    // Removes R3 alone from the shipped text, so that the rest of the year's table loads without
    // messages.
    QByteArray bytes = testsupport::readFile(kIniInstalado);
    bytes.replace("[RANGO2015]\r\nR0=0\r\nR1=13,5\r\nR2=30\r\nR3=50\r\n",
                  "[RANGO2015]\r\nR0=0\r\nR1=13,5\r\nR2=30\r\n");
    ASSERT_TRUE(testsupport::writeFile(ini(), bytes));
    // Fills both tables with the built-in values first; these supply the 50 UTA that the missing
    // row falls back on.
    CargarTablaIgcPrincipal();
    CargarTablaIgcSecundaria();
    // The December UTM of 40,000 makes the year's UTA 12 x 40,000 = 480,000, from which the
    // bracket amounts are shown.
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2015, 12, "
        "40000, 1)");
    Param95NEW w;
    w.Show();
    testsupport::FormDriver d(w);
    auto& c = *w.ParamControlVRD181;
    c.TabGeneral->setSelectedIndex(4);  // FACTOR: the year change saves nothing there
    svc.answerAllMessages(platform::vbOK);
    // The list of years starts at 2008, so the position is the distance from it.
    d.select(*c.cmbAnio, 2015 - 2008);
    EXPECT_EQ(svc.messageTexts().filter("rango para el tramo del global complementario 3 ").size(), 1);
    // Drops the message of the year change, so that the two counted below come from the tab click
    // alone.
    svc.clearRecord();
    c.TabGeneral->setSelectedIndex(6);
    EXPECT_EQ(
        svc.messageTexts(),
        QStringList(2,
                    "Error al recuperar el valor del rango para el tramo del global complementario 3 desde "
                    "3l archivo GlobalComp.ini"));
    EXPECT_EQ(c.RotD(4).Caption(), "24.000.000,01");  // 50 UTA of 480,000, kept from the built-in table
    EXPECT_TRUE(c.RotD(8).isVisible());
    svc.answerAllMessages(std::nullopt);
    w.Unload();
}

}  // namespace
}  // namespace admintest
