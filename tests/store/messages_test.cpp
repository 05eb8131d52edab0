// The coded messages through the message service, RUT numbers, the sale sums of an F22 line and the
// capital totals over the capital-income computations.
#include <gtest/gtest.h>

#include "engine/SumasCapitales.h"
#include "platform/db/Db.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

// The scripted service supplies the answer and MostrarMensaje must hand it back unchanged, so
// message 1 returns vbNo while the others return vbOK. The expected texts carry no leading letter,
// unlike the table entries checked in the next test, which begin with "A " or "E ".
TEST(Messages, KindSelectsIconAndButtons) {
    gTasaIdpcTexto = "27";
    CargarTablaMensajes();
    struct Case {
        int n;
        int answer;
        int style;
        QString text;
    };
    const Case cases[] = {
        {0, platform::vbOK, platform::vbInformation, "Seleccione Empresa antes de ingresar datos"},
        {1, platform::vbNo, platform::vbQuestion | platform::vbYesNo, "¿ Guarda los datos actuales ?"},
        {5, platform::vbOK, platform::vbExclamation, "Fecha inválida."},
        {10, platform::vbOK, platform::vbCritical,
         "El % supera el 40% en Dividendos Afectos a Global. Se mantedrá el 40% y el monto será ajustado"},
        {16, platform::vbOK, platform::vbOKOnly, ""},
        {22, platform::vbOK, platform::vbOKOnly, ""},  // outside the table: an empty box, no crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // A fresh service for each case starts the message and beep counts at zero, so the checks
        // for exactly one hold case by case.
        testsupport::ScriptedServices svc;
        svc.expectMessage(c.answer);
        EXPECT_EQ(MostrarMensaje(c.n), c.answer);
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].text, c.text);
        EXPECT_EQ(svc.messages()[0].style, c.style);
        EXPECT_EQ(svc.beeps(), 1);
    }
}

// The rate is copied into the texts when the table is filled: changing it from 25,0 to 27,0
// afterwards leaves entries 7 and 11 as they were until CargarTablaMensajes runs again.
TEST(Messages, RateTextIsTakenWhenTheTableIsFilled) {
    gTasaIdpcTexto = "25,0";
    CargarTablaMensajes();
    gTasaIdpcTexto = "27,0";
    EXPECT_EQ(TablaMensajes[7], "A CUIDADO: El % supera el 25,0%, se ajustará el monto.");
    EXPECT_EQ(TablaMensajes[11],
              "E El % supera el 25,0% en Dividendos Exentos de Global. Se mantedrá el 25,0% y el monto será "
              "ajustado");
}

TEST(Messages, RutANumero) {
    // The number is what stands before the dash, without its dots. No dash gives -1, while a dash
    // with nothing before it gives 0, so the two results mean different things.
    const std::pair<QString, qint64> cases[] = {
        {"7.654.321-6", 7654321}, {"1.234-K", 1234}, {"12345678", -1}, {"-5", 0}, {"12.345.678-5", 12345678}};
    for (const auto& [rut, number] : cases) EXPECT_EQ(RutANumero(rut), number) << rut.toStdString();
}

class F22Sums : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = env.tempPath("FORM2222.mdb");
        QString error;
        // The amounts differ in magnitude so that a wrong sum shows which rows were taken, and one
        // MontoP is NULL to check that it adds nothing.
        ASSERT_TRUE(platform::db::createDatabase(
            path,
            {"CREATE TABLE ENAJENACIONES (Linea INTEGER, Tab INTEGER, VMMVALOR DOUBLE, MontoP DOUBLE)",
             "INSERT INTO ENAJENACIONES VALUES (11, 2, 100, 10)",
             "INSERT INTO ENAJENACIONES VALUES (11, 2, 200, NULL)",
             "INSERT INTO ENAJENACIONES VALUES (11, 3, 400, 40)",
             "INSERT INTO ENAJENACIONES VALUES (9, 1, 1000, 1)",
             "INSERT INTO ENAJENACIONES VALUES (9, 2, 2000, 2)"},
            &error))
            << error.toStdString();
        ASSERT_TRUE(gConexionF22.open(path));
    }
    // The connection is global and outlives the fixture, so it is closed here, before the members
    // are destroyed.
    void TearDown() override { gConexionF22.close(); }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

TEST_F(F22Sums, SumaEnajenacionesLinea) {
    struct Case {
        int linea, campo, pestana;
        double suma;
    };
    const Case cases[] = {{11, 0, 2, 300}, {11, 1, 2, 10}, {11, 1, 3, 40}, {9, 0, 7, 3000},
                          {9, 1, 0, 3},    {11, 2, 2, 0},  {12, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linea << "/" << c.campo << "/" << c.pestana);
        EXPECT_EQ(SumaEnajenacionesLinea(c.linea, c.campo, c.pestana), c.suma);
    }
    // A sum of 0 from an unknown field or a line without rows is silent, unlike the 0 of a failed
    // query.
    EXPECT_TRUE(svc.messages().empty());
}

// The sum is kept while ENAJENACIONES is not written; a sale another connection adds is read.
TEST_F(F22Sums, SumaEnajenacionesLineaFollowsAnotherConnectionsWrite) {
    ASSERT_EQ(SumaEnajenacionesLinea(9, 0, 0), 3000);
    int sentencias = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
    EXPECT_EQ(SumaEnajenacionesLinea(9, 0, 0), 3000);
    // The observer holds a reference to a local variable and must be removed before the test ends.
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(sentencias, 0);
    {
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_GT(otra.execute(QStringLiteral("INSERT INTO ENAJENACIONES VALUES (9, 3, 500, 5)")), 0);
    }
    EXPECT_EQ(SumaEnajenacionesLinea(9, 0, 0), 3500);
    // A word in an amount column is told, not added as 0.
    ASSERT_GT(gConexionF22.execute(QStringLiteral("UPDATE ENAJENACIONES SET VMMVALOR = 'mil' WHERE Tab = 3")),
              0);
    svc.expectMessage(platform::vbOK);
    // One unreadable amount makes the whole result 0, not the 3000 of the rows that are still
    // numeric.
    EXPECT_EQ(SumaEnajenacionesLinea(9, 0, 0), 0);
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_TRUE(svc.messages()[0].text.startsWith(QStringLiteral("La hoja ENAJENACIONES contiene")));
}

TEST_F(F22Sums, FailingQueryIsReported) {
    ASSERT_GE(gConexionF22.execute("DROP TABLE ENAJENACIONES"), 0);
    svc.expectMessage(platform::vbOK);
    EXPECT_EQ(SumaEnajenacionesLinea(11, 0, 2), 0);
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
}

}  // namespace
