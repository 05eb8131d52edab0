// The global complementary tax: the bracket walk of the year table and of the special table, the
// loaders' year ranges, and the special-table choice from the taxpayer's constant IGC_ESP.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFileInfo>

#include "admin/AdminData.h"
#include "admin/AdminDatabase.h"
#include "admin/MarcaAdministracion.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/db/Db.h"
#include "store/ActParam.h"
#include "store/Global.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

constexpr double kUta = 600000;

class Igc : public ::testing::Test {
protected:
    void SetUp() override {
        gUltimoTramoIgc = 7;
        gIdContribuyente = 0;  // no taxpayer: the year table
        CargarTablaIgcPrincipal();
    }
    // An administration database where taxpayer 41 holds the given constants (name, product, value).
    void constantes(const std::vector<std::tuple<QString, int, QString>>& filas) {
        QString error;
        const QString path = env.root() + "/PAR/BD_QN_ADMIN.mdb";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(admin::createAdminDatabase(path, "admin", "admin", &error)) << error.toStdString();
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        for (const auto& [nombre, prod, valor] : filas)
            ASSERT_EQ(
                cn.execute("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                           "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (41, ?, ?, ?, 'INTEGER')",
                           {prod, nombre, valor}),
                1);
        gIdContribuyente = 41;
    }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

TEST_F(Igc, YearTableAtTheBracketEdges) {
    struct Case {
        double baseUta;
        double tax;
    };
    // A base exactly on a limit belongs to the upper bracket; the rebates keep the tax continuous.
    const Case cases[] = {
        {0, 0},          {10, 0},         {13.5, 0},       {30, 396000}, {50, 1356000},
        {200, 28008000}, {310, 51108000}, {400, 72708000}, {-5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseUta);
        EXPECT_EQ(ImpuestoGlobalComplementario(c.baseUta * kUta, kUta), c.tax);
    }
}

TEST_F(Igc, UtaNotAboveZeroGivesNoTax) {
    EXPECT_EQ(ImpuestoGlobalComplementario(1e9, 0), 0);
    EXPECT_EQ(ImpuestoGlobalComplementario(1e9, -600000), 0);
}

TEST_F(Igc, HalfAPesoRoundsAwayFromZero) {
    // 20 UTA of 25 pesos: (20 x 0.04 - 0.54) x 25 = 6.5 pesos.
    EXPECT_EQ(ImpuestoGlobalComplementario(500, 25), 7);
}

TEST_F(Igc, TieBasesRoundUpAsTheDecimalScaleDoes) {
    // Bases whose exact tax ends in half a peso, with the year's UTA: the scale in binary floating point
    // lands a hair below the half on some of them and would lose the peso.
    struct Case {
        double base;
        double tax;  // the exact amount x rate - rebate x UTA, plus the half
    };
    constexpr double kUta2022 = 650052;
    const Case cases[] = {
        {32502748, 1469138}, {32502948, 1469165}, {32503148, 1469192},   // 13,5 %
        {50465486, 4365483}, {45503786, 3224292}, {45505886, 3224775},   // 23 %
        {45507986, 3225258}, {45508586, 3225396},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(ImpuestoGlobalComplementario(c.base, kUta2022), c.tax);
    }
}

TEST_F(Igc, SevenRowTablesLeaveRowSeven) {
    CargarTablaIgcAnio(2021);
    CargarTablaIgcAnio(2018);
    EXPECT_EQ(gTablaIgcAnio.Limite[7], 310);
    EXPECT_EQ(gTablaIgcAnio.Tasa[7], 0.40);
    EXPECT_EQ(gTablaIgcAnio.Rebaja[7], 38.82);
    struct Case {
        int year;
        double limit1, rate7, rebate6;
    };
    const Case cases[] = {{2020, 13.5, 0.40, 23.32},
                          {2016, 13.5, 0.40, 23.92},
                          {2012, 13.5, 0.40, 23.975},
                          {2002, 13.5, 0.43, 26.075}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        CargarTablaIgcAnio(c.year);
        EXPECT_EQ(gTablaIgcAnio.Limite[1], c.limit1);
        EXPECT_EQ(gTablaIgcAnio.Tasa[7], c.rate7);
        EXPECT_EQ(gTablaIgcAnio.Rebaja[6], c.rebate6);
    }
    CargarTablaIgcAnio(2001);
    EXPECT_EQ(gTablaIgcAnio.Limite[1], 10);
    EXPECT_EQ(gTablaIgcAnio.Tasa[6], 0.45);
    EXPECT_EQ(gTablaIgcAnio.Tasa[7], 0.43);  // left from 2002
}

TEST_F(Igc, SpecialTableForATaxpayerWithIgcEsp) {
    constantes({{"IGC_ESP", 0, "1"}});
    ASSERT_TRUE(EsIGCEspecial());
    struct Case {
        double baseUta;
        double tax;
    };
    // The last bracket of the special table starts at 150 UTA.
    const Case cases[] = {{10, 0}, {100, 7560000}, {200, 29508000}, {400, 77508000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseUta);
        EXPECT_EQ(ImpuestoGlobalComplementario(c.baseUta * kUta, kUta), c.tax);
    }
}

TEST_F(Igc, OnlyTheProductZeroValueOneSelectsTheSpecialTable) {
    struct Case {
        const char* name;
        std::vector<std::tuple<QString, int, QString>> rows;
        bool special;
    };
    const std::vector<Case> cases = {
        {"value 1", {{"IGC_ESP", 0, "1"}}, true},
        {"value 0", {{"IGC_ESP", 0, "0"}}, false},
        {"other value", {{"IGC_ESP", 0, "2"}}, false},
        {"only under the product", {{"IGC_ESP", 71, "1"}}, false},
        {"other names only", {{"IMPADIC", 0, "1"}, {"ESTADO", 0, "1"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestEnv local;
        QString error;
        const QString path = local.root() + "/PAR/BD_QN_ADMIN.mdb";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(admin::createAdminDatabase(path, "admin", "admin", &error)) << error.toStdString();
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        for (const auto& [nombre, prod, valor] : c.rows)
            cn.execute(
                "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                "CONST_CP_VALOR, "
                "CONST_CP_TIPO) VALUES (41, ?, ?, ?, 'INTEGER')",
                {prod, nombre, valor});
        cn.close();
        gIdContribuyente = 41;
        EXPECT_EQ(EsIGCEspecial(), c.special);
    }
}

// Inside a pass the answer is read once; outside it every call reads the constant as it stands now.
TEST_F(Igc, ARememberingScopeReadsTheConstantOnce) {
    constantes({{"IGC_ESP", 0, "1"}});
    const QString path = env.root() + "/PAR/BD_QN_ADMIN.mdb";
    auto cambiar = [&](const char* valor) {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(path));
        cn.execute("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? WHERE ID_CONTRIB = 41",
                   {QString::fromLatin1(valor)});
    };
    {
        const RecuerdaIGCEspecial pasada;
        EXPECT_TRUE(EsIGCEspecial());
        cambiar("0");
        EXPECT_TRUE(EsIGCEspecial());  // remembered for the rest of the scope
        {
            const RecuerdaIGCEspecial anidada;
            EXPECT_TRUE(EsIGCEspecial());
        }
        EXPECT_TRUE(EsIGCEspecial());  // an inner scope ending forgets nothing
    }
    EXPECT_FALSE(EsIGCEspecial());  // read again once the last scope ended
    {
        const RecuerdaIGCEspecial otra;
        cambiar("1");
        EXPECT_TRUE(EsIGCEspecial());
    }
    // The answer given again while the database stands is the open taxpayer's own.
    gIdContribuyente = 42;
    EXPECT_FALSE(EsIGCEspecial());
    gIdContribuyente = 41;
    EXPECT_TRUE(EsIGCEspecial());
}


// The administration database's mark, which every pass looks at, stands while nothing is written there,
// a look at a database that is gone in between included (what was read from a root since left): the
// file watched is not opened anew at each pass for it. A write still moves the mark.
TEST_F(Igc, TheAdministrationMarkStandsAcrossALookAtAGoneDatabase) {
    if (testsupport::TestEnv::enServidor()) GTEST_SKIP() << "about the file watched and a file that is gone";
    constantes({});
    const QString cadena = CadenaConexionAdmin();
    QString dejada = cadena;
    dejada.replace(QStringLiteral("\\PAR\\"), QStringLiteral("\\DEJADA\\PAR\\"));
    ASSERT_NE(dejada, cadena);
    const std::optional<quint64> antes = admin::marcaAdministracion(cadena);
    ASSERT_TRUE(antes && *antes != 0);
    EXPECT_FALSE(admin::marcaAdministracion(dejada));
    EXPECT_EQ(admin::marcaAdministracion(cadena), antes);
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(env.root() + "/PAR/BD_QN_ADMIN.mdb"));
    ASSERT_EQ(cn.execute("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                         "VALUES (2, 2021, 12, 54171, 1)"),
              1);
    EXPECT_FALSE(admin::marcaAdministracion(dejada));
    EXPECT_NE(admin::marcaAdministracion(cadena), antes);
}

// The administration database's mark moves at every write committed there, whichever way it came: the
// data classes' operations (on a server, the connection they share is also the one that looks, and its
// own writes count), their transaction, another connection of the process; it stands while nothing is
// written, and at a statement that only reads.
TEST_F(Igc, TheAdministrationMarkMovesAtEveryWriteAndStandsOtherwise) {
    constantes({});
    const QString cadena = CadenaConexionAdmin();
    const QString insertar = QStringLiteral(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2021, ?, 54171, 1)");
    struct Caso {
        const char* nombre;
        std::function<void(int)> cambio;  // the month written
        bool mueve;
    };
    const Caso casos[] = {
        {"nothing", [](int) {}, false},
        {"a read through the operations",
         [](int) {
             admin::Operacion op;
             op.query(QStringLiteral("SELECT count(*) FROM ADM_PARAMETRO"));
         },
         false},
        {"a write through the operations",
         [&](int mes) {
             admin::Operacion op;
             EXPECT_EQ(op.execute(insertar, {mes}), 1);
         },
         true},
        {"a read, then a write, through one operation",
         [&](int mes) {
             admin::Operacion op;
             op.query(QStringLiteral("SELECT count(*) FROM ADM_PARAMETRO"));
             EXPECT_EQ(op.execute(insertar, {mes}), 1);
         },
         true},
        {"a write in the data classes' transaction",
         [&](int mes) {
             admin::Transaccion t;
             ASSERT_TRUE(t.ok()) << t.error().toStdString();
             admin::Operacion op;
             EXPECT_EQ(op.execute(insertar, {mes}), 1);
             EXPECT_TRUE(t.confirmar()) << t.error().toStdString();
         },
         true},
        {"a write by another connection",
         [&](int mes) {
             platform::db::Connection cn;
             ASSERT_TRUE(cn.open(env.root() + "/PAR/BD_QN_ADMIN.mdb"));
             EXPECT_EQ(cn.execute(insertar, {mes}), 1);
         },
         true},
    };
    int mes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<quint64> antes = admin::marcaAdministracion(cadena);
        ASSERT_TRUE(antes && *antes != 0);
        EXPECT_EQ(admin::marcaAdministracion(cadena), antes) << "looked at twice, nothing written";
        c.cambio(++mes);
        const std::optional<quint64> despues = admin::marcaAdministracion(cadena);
        ASSERT_TRUE(despues && *despues != 0);
        EXPECT_EQ(*despues != *antes, c.mueve);
    }
}

}  // namespace
