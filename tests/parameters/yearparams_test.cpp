// The year parameters: IPC, factors, variations, UTM, UTA and UF from the parameter rows, and one
// load from an administration database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "admin/AdminDatabase.h"
#include "parameters/Parametro.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class YearParams : public ::testing::Test {
protected:
    // Every call keeps what the rows do not supply, so each case starts from the program-start zeros.
    void SetUp() override {
        gAnioComercial = 2021;
        gFactorActualizacion = {};
        gIpcMensual = {};
        gUtmMensual = {};
        gUfMensual = {};
        gVariacionIpcMensual = {};
    }
};

TEST_F(YearParams, FactorsFromNovemberIpc) {
    parametros_anuales::aplicarIpc({{2020, 11, 100}, {2020, 12, 101}, {2021, 11, 104}, {2021, 5, 105}});
    EXPECT_DOUBLE_EQ(store::factorActualizacion(-1), 1.04);
    EXPECT_DOUBLE_EQ(store::factorActualizacion(0), 1.03);  // 104/101 = 1.0297
    EXPECT_EQ(store::factorActualizacion(5), 1);            // May above November: never below 1
    EXPECT_EQ(store::factorActualizacion(11), 1);
    EXPECT_EQ(store::factorActualizacion(12), 1);
    EXPECT_EQ(store::factorActualizacion(3), 1);  // a missing month
    EXPECT_EQ(store::variacionIpcMensual(0), 101);
    EXPECT_EQ(store::variacionIpcMensual(11), 104);
    EXPECT_EQ(store::variacionIpcMensual(13), store::variacionIpcMensual(12));
}

TEST_F(YearParams, NegativeAndIgnoredRows) {
    // Other months of the year before, later years and months outside 1..12 are ignored; a negative
    // IPC is kept as its absolute variation and gives factor 1.
    parametros_anuales::aplicarIpc(
        {{2020, 10, 999}, {2021, 0, 999}, {2022, 1, 999}, {2021, 4, -50}, {2021, 11, 110}, {2021, 12, -120}});
    EXPECT_EQ(store::ipcMensual(-1), 0);
    EXPECT_EQ(store::ipcMensual(1), 0);
    EXPECT_EQ(store::variacionIpcMensual(4), 50);
    EXPECT_EQ(store::factorActualizacion(4), 1);
    EXPECT_EQ(store::variacionIpcMensual(12), 120);
    EXPECT_EQ(store::variacionIpcMensual(13), 120);
}

TEST_F(YearParams, UtmUtaAndUf) {
    parametros_anuales::aplicarUtm(
        {{2021, 1, 51000}, {2021, 12, -54000}, {2022, 1, 54500}, {2022, 2, 1}, {2021, 0, 7}});
    EXPECT_EQ(store::utmMensual(1), 51000);
    EXPECT_EQ(store::utmMensual(12), -54000);  // the stored sign stays
    EXPECT_EQ(store::utmMensual(13), 54500);
    EXPECT_EQ(gValorUta, 648000);
    EXPECT_EQ(gTopeQuinceUta, 9720000);
    parametros_anuales::aplicarUf({{2021, 12, 30991.74}, {2021, 0, 1}, {2021, 13, 1}});
    EXPECT_EQ(store::ufMensual(12), 30991.74);
    EXPECT_EQ(store::ufMensual(1), 0);
}

TEST_F(YearParams, RazonIpc) {
    EXPECT_DOUBLE_EQ(RazonIpc(104, 101), 1.03);
    EXPECT_EQ(RazonIpc(104, 0), 0);
    EXPECT_EQ(RazonIpc(104, -5), 0);
    EXPECT_DOUBLE_EQ(RazonIpc(-104, 100), 1.04);
}

TEST_F(YearParams, LoadFromTheAdministrationDatabase) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    QString error;
    const QString path = env.root() + "/PAR/BD_QN_ADMIN.mdb";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(admin::createAdminDatabase(path, "admin", "admin", &error)) << error.toStdString();
    {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        cn.execute("DELETE FROM ADM_PARAMETRO");
        const std::vector<std::tuple<int, int, int, double>> rows = {
            {3, 2020, 11, 100},  {3, 2020, 12, 101},  {3, 2021, 11, 104}, {2, 2021, 12, 54000},
            {2, 2022, 1, 54500}, {1, 2021, 6, 29700}, {1, 2020, 6, 1}};
        for (const auto& [tipo, anio, mes, valor] : rows)
            ASSERT_EQ(cn.execute("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                 "VALUES (?, ?, ?, ?, 1)",
                                 {tipo, anio, mes, valor}),
                      1);
    }
    CargarParametrosAnuales();
    EXPECT_EQ(gAnioComercial, 2021);
    EXPECT_EQ(gUltimoTramoIgc, 7);
    EXPECT_EQ(gPosicionEstadoProducto, 16);
    EXPECT_DOUBLE_EQ(store::factorActualizacion(-1), 1.04);
    EXPECT_DOUBLE_EQ(store::factorActualizacion(0), 1.03);
    EXPECT_EQ(gValorUta, 648000);
    EXPECT_EQ(store::utmMensual(13), 54500);
    EXPECT_EQ(store::ufMensual(6), 29700);
    EXPECT_EQ(gTasaReajustePago, 4.2);
    EXPECT_EQ(gAvaluoExento, 21934249);
    EXPECT_EQ(gUfCierre, 30991.74);
    EXPECT_EQ(gSaltoLinea, "\n");

    // A month deleted between two loads has no value after the second.
    {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        cn.execute("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1");
    }
    CargarParametrosAnuales();
    EXPECT_EQ(store::ufMensual(6), 0);
    EXPECT_EQ(ufAnioComercial(6), std::nullopt);
    EXPECT_TRUE(svc.messages().empty());
}

// A month or year stored as a fraction is no month of the year: neither the year's load nor the
// editor's lists round it into another month (0.5 into January, 3.5 into April, 2020.5 into 2021).
TEST_F(YearParams, AMonthOrYearThatIsNoWholeNumberIsNoMonth) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    QString error;
    const QString path = env.root() + "/PAR/BD_QN_ADMIN.mdb";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(admin::createAdminDatabase(path, "admin", "admin", &error)) << error.toStdString();
    struct Case {
        double anio, mes, valor;
        int mesLeido;    // the month whose UF the load shows
        double ufLeida;  // 0: the row is no month's
    } cases[] = {
        {2021, 0.5, 29000, 1, 0},   {2021, 3.5, 29100, 4, 0},     {2020.5, 12, 29200, 12, 0},
        {2021, 6, 29700, 6, 29700}, {2021, 7.0, 29800, 7, 29800},
    };
    // A file keeps a fraction in an integer column; a server's integer column refuses it, so that there
    // no such row ever reaches the load.
    const bool fracciones = !testsupport::TestEnv::enServidor();
    {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        cn.execute("DELETE FROM ADM_PARAMETRO");
        for (const Case& c : cases) {
            const bool entera = c.anio == std::floor(c.anio) && c.mes == std::floor(c.mes);
            EXPECT_EQ(cn.execute("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                 "VALUES (1, ?, ?, ?, 1)",
                                 {c.anio, c.mes, c.valor}),
                      entera || fracciones ? 1 : -1);
        }
    }
    // The rows left out are named, each with its month or year as stored, in one warning.
    if (fracciones) svc.expectMessage(platform::vbOK, "no es de un mes del año");
    CargarParametrosAnuales();
    ASSERT_EQ(svc.messages().size(), fracciones ? 1u : 0u);
    const QStringList omitidas = filasOmitidasParametrosAnuales();
    if (fracciones) {
        EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
        ASSERT_EQ(omitidas.size(), 3);
        for (const char* fila : {"UF, año 2021, mes 0.5)", "UF, año 2021, mes 3.5)", "UF, año 2020.5, mes 12)"})
            EXPECT_TRUE(omitidas.join(u'|').contains(QString::fromUtf8(fila))) << fila;
    } else {
        EXPECT_TRUE(omitidas.isEmpty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.anio).arg(c.mes).toStdString());
        EXPECT_EQ(store::ufMensual(c.mesLeido), c.ufLeida);
    }
    ListParametro lista;
    lista.ParametrosAnioTipo(2021, 1);
    QStringList listados;
    for (const Parametro& p : lista) listados << QStringLiteral("%1=%2").arg(p.PAR_MES).arg(p.PAR_Valor);
    EXPECT_EQ(listados, QStringList({"6=29700", "7=29800"}));
    EXPECT_EQ(svc.messages().size(), fracciones ? 1u : 0u);
}

}  // namespace
