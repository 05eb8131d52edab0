// Start-up seeding of the tax parameters and constants: the built-in values and their order, the
// duplicates, the constants and types, the one-time fixes and their flag, and a failing start.
#include <QDate>
#include <QFile>
#include <cmath>
#include <map>

#include "admin/AdminData.h"
#include "admin/AdminFixture.h"
#include "parameters/ActParamInicio.h"
#include "parameters/CalculoIGC.h"
#include "parameters/FactoresMensuales.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/forms/Controls.h"
#include "store/GlobalF22.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

namespace admintest {
namespace {

class SeedingTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        gIdProducto = 0;
        platform::basic::setClock([] { return QDateTime(QDate(2022, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override { platform::basic::setClock(nullptr); }
    QString valor(int tipo, int anio, int mes) {
        return rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?",
                    {tipo, anio, mes})
            .join(u',');
    }
};

TEST_F(SeedingTest, EmptyTableGetsExactlyTheBuiltInValuesInOrder) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());

    // The table up to 2020 (455 values) and the UF of July to December 2020; the months after it are
    // the UF and IPC of 2021 and the series derived from the IPC.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE PAR_ANIO <= 2020").toInt(), 455 + 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE PAR_REAL <> 1").toInt(), 0);
    EXPECT_EQ(rows("SELECT ID_TPA, COUNT(*) FROM ADM_PARAMETRO WHERE PAR_ANIO <= 2020 GROUP BY ID_TPA ORDER "
                   "BY ID_TPA"),
              QStringList({"1|159", "2|144", "3|133", "4|13", "6|12"}));
    EXPECT_EQ(rows("SELECT ID_TPA, PAR_ANIO, COUNT(*) FROM ADM_PARAMETRO WHERE PAR_ANIO > 2020 GROUP BY "
                   "ID_TPA, PAR_ANIO ORDER BY ID_TPA, PAR_ANIO"),
              QStringList({"1|2021|12", "2|2021|12", "2|2022|2", "3|2021|12", "4|2021|13"}));
    struct Case {
        int tipo, anio, mes;
        const char* valor;  // "" = no row
    } cases[] = {
        {1, 2007, 10, "19391.96"}, {1, 2015, 3, "24622.78"}, {1, 2010, 4, "21031.5"},
        {1, 2020, 6, "28696.42"},  {1, 2020, 7, "28667.44"}, {1, 2007, 9, ""},
        {3, 2007, 10, "132.34"},   {3, 2011, 8, "105"},      {3, 2017, 5, ""},
        {3, 2018, 12, ""},         {3, 2020, 7, ""},         {3, 2020, 9, "105.8"},
        {2, 2008, 12, ""},         {2, 2009, 1, "37614"},    {2, 2020, 12, "51029"},
        {4, 2009, 0, "1"},         {4, 2009, 6, "1.001"},    {4, 2009, 9, "1.005"},
        {6, 2009, 0, ""},          {6, 2009, 8, "1.002"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valor(c.tipo, c.anio, c.mes), QString::fromLatin1(c.valor))
            << c.tipo << " " << c.anio << "-" << c.mes;

    // The write order shows in the ids: October 2007 UF then IPC; the month-0 factor right after
    // December 2008 and before January 2009; a 2009 month in the order UF, IPC, UTM, FACTOR, FACTORFUT.
    EXPECT_EQ(rows("SELECT ID_TPA, PAR_ANIO, PAR_MES FROM ADM_PARAMETRO ORDER BY ID_PAR LIMIT 3"),
              QStringList({"1|2007|10", "3|2007|10", "1|2007|11"}));
    const qint64 mes0 =
        scalar("SELECT ID_PAR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_MES = 0").toLongLong();
    EXPECT_EQ(
        rows("SELECT ID_TPA, PAR_ANIO, PAR_MES FROM ADM_PARAMETRO WHERE ID_PAR BETWEEN ? AND ? ORDER BY "
             "ID_PAR",
             {mes0 - 1, mes0 + 5}),
        QStringList({"3|2008|12", "4|2009|0", "1|2009|1", "3|2009|1", "2|2009|1", "4|2009|1", "6|2009|1"}));
}

// A second start finds every value in place: it reads the parameters' rows in one statement a step
// (the duplicates' check, the table, the later months) and writes none of them. A statement per value
// was a thousand statements at every start, each a round trip where the installation is on a server.
TEST_F(SeedingTest, SecondStartChangesNothing) {
    exec("DELETE FROM ADM_PARAMETRO");
    exec("DELETE FROM ADM_CONSTANTE");
    ASSERT_TRUE(ActualizaParametrosInicio());
    const QStringList first = dump();
    long leidas = 0, escritas = 0;
    admin::observarSentencias([&](const platform::db::StatementRun& s) {
        const QString texto = s.text.simplified().toUpper() + u' ';
        if (texto.contains(QStringLiteral("ADM_PARAMETRO "))) ++(texto.startsWith(QStringLiteral("SELECT")) ? leidas : escritas);
    });
    const bool bien = ActualizaParametrosInicio();
    admin::observarSentencias({});
    ASSERT_TRUE(bien);
    EXPECT_EQ(dump(), first);
    EXPECT_EQ(escritas, 0);
    EXPECT_LE(leidas, 3);
}

TEST_F(SeedingTest, BuiltInMonthsAreOverwrittenOthersKeptAndDuplicatesRemoved) {
    exec("DELETE FROM ADM_PARAMETRO");
    const QVariantList filas[] = {
        {1, 2015, 3, 1.0},   {1, 2021, 3, 5.0},    // a built-in month and a later one
        {3, 2015, 6, 7.0},   {3, 2015, 6, 8.0},    // a duplicated built-in month
        {3, 2021, 6, 101.5}, {3, 2021, 6, 102.5},  // a duplicated later month: the first row stays
        {3, 2021, 7, 103.0},
    };
    for (const QVariantList& f : filas)
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, "
            "0)",
            f);
    ASSERT_TRUE(ActualizaParametrosInicio());
    EXPECT_EQ(valor(1, 2015, 3), "24622.78");
    EXPECT_EQ(valor(1, 2021, 3), "5");
    EXPECT_EQ(valor(3, 2015, 6), "108.68");
    EXPECT_EQ(valor(3, 2021, 6), "101.5");
    EXPECT_EQ(valor(3, 2021, 7), "103");
    // An existing row keeps its PAR_REAL: only the value is written.
    EXPECT_EQ(
        scalar("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2015 AND PAR_MES = 3")
            .toInt(),
        0);
}

// A mark of a month set by hand or by the on-line update protects that month only when it names a type,
// a year and a month by whole numbers. A damaged mark (a month in words, Null, 6.5) or a table of another
// shape under the mark table's name protects nothing, is named in one warning, and the seeding goes on:
// a built-in month comes back, and so does a later month that was deleted.
TEST_F(SeedingTest, ADamagedMarkProtectsNothingIsNamedAndTheSeedingGoesOn) {
    ASSERT_TRUE(ActualizaParametrosInicio());
    const QString junio = valor(1, 2019, 6), julio = valor(1, 2019, 7), diciembre = valor(1, 2021, 12);
    ASSERT_FALSE(julio.isEmpty());
    ASSERT_FALSE(diciembre.isEmpty());
    const char* const kMarcas =
        "CREATE TABLE ADM_PARAMETRO_FIJADO (ID_PFI INTEGER PRIMARY KEY AUTOINCREMENT, ID_TPA, PAR_ANIO, PAR_MES)";
    // A column declared without a type keeps each value as written on a file; a server's keeps them all as
    // text, which the warning quotes as it quotes a word.
    struct Case {
        const char* nombre;
        const char* tabla;
        const char* marca;  // the damaged row after a sound mark of June 2019; nullptr: no rows
        const char* aviso;
        const char* avisoServidor;  // nullptr: the same
    } cases[] = {
        {"a month in words", kMarcas, "(1, 2019, 'julio')",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo 1, año 2019, mes \"julio\") no marca un mes",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo \"1\", año \"2019\", mes \"julio\") no marca un mes"},
        {"a Null month", kMarcas, "(1, 2019, NULL)",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo 1, año 2019, mes Null) no marca un mes",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo \"1\", año \"2019\", mes Null) no marca un mes"},
        {"a month that is not whole", kMarcas, "(1, 2019, 6.5)",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo 1, año 2019, mes 6.5) no marca un mes",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo \"1\", año \"2019\", mes \"6.5\") no marca un mes"},
        {"a year in words", kMarcas, "(1, 'dos mil', 7)",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo 1, año \"dos mil\", mes 7) no marca un mes",
         "La fila 2 de la tabla ADM_PARAMETRO_FIJADO (tipo \"1\", año \"dos mil\", mes \"7\") no marca un mes"},
        {"a table of another shape", "CREATE TABLE ADM_PARAMETRO_FIJADO (MARCA TEXT, MES INTEGER)", nullptr,
         "La tabla ADM_PARAMETRO_FIJADO no tiene las columnas ID_TPA, PAR_ANIO y PAR_MES", nullptr},
    };
    size_t avisos = svc.messages().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        exec("DROP TABLE IF EXISTS ADM_PARAMETRO_FIJADO");
        exec(c.tabla);
        if (c.marca) {
            exec("INSERT INTO ADM_PARAMETRO_FIJADO (ID_TPA, PAR_ANIO, PAR_MES) VALUES (1, 2019, 6)");
            exec(QStringLiteral("INSERT INTO ADM_PARAMETRO_FIJADO (ID_TPA, PAR_ANIO, PAR_MES) VALUES ") +
                 QLatin1String(c.marca));
        } else {
            exec("INSERT INTO ADM_PARAMETRO_FIJADO VALUES ('1', 7)");
        }
        exec("UPDATE ADM_PARAMETRO SET PAR_VALOR = 1 WHERE ID_TPA = 1 AND PAR_ANIO = 2019 AND PAR_MES IN (6, 7)");
        exec("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12");
        const char* aviso = testsupport::TestEnv::enServidor() && c.avisoServidor ? c.avisoServidor : c.aviso;
        svc.expectMessage(platform::vbOK, QString::fromUtf8(aviso));
        EXPECT_TRUE(ActualizaParametrosInicio());
        ASSERT_EQ(svc.messages().size(), ++avisos);
        EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
        EXPECT_EQ(valor(1, 2019, 7), julio);  // the damaged mark protected nothing
        EXPECT_EQ(valor(1, 2019, 6), c.marca ? QStringLiteral("1") : junio);  // the sound mark did
        EXPECT_EQ(valor(1, 2021, 12), diciembre);  // the seeding went on
    }
}

TEST_F(SeedingTest, ConstantsOnEmptyAndExistingTables) {
    // A new, empty table: its ids start at 1.
    exec("DELETE FROM ADM_CONSTANTE");
    exec("DELETE FROM sqlite_sequence WHERE name = 'ADM_CONSTANTE'");
    ASSERT_TRUE(ActualizaParametrosInicio());
    EXPECT_EQ(
        rows("SELECT ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO FROM ADM_CONSTANTE ORDER BY ID_CONST"),
        QStringList({"1|ANIO_TRIBUTARIO|2009|INTEGER", "2|NUM_MAX_CONTRIB|10000|INTEGER",
                     "3|MES_ACTUAL|3|INTEGER", "4|UTA|451,824|DOUBLE", "5|REBAVALIN4|20086180|INTEGER",
                     "6|MESFIN_ACT|12|INTEGER"}));

    exec("DELETE FROM ADM_CONSTANTE");
    exec("DELETE FROM sqlite_sequence WHERE name = 'ADM_CONSTANTE'");
    const QVariantList antes[] = {{"REAPAG", "5", "STRING"},
                                  {"MESINI_ACT", "3", "INTEGER"},
                                  {"MESFIN_ACT", "7", "INTEGER"},
                                  {"MES_ACTUAL", "11", "INTEGER"}};
    for (const QVariantList& c : antes)
        exec("INSERT INTO ADM_CONSTANTE (CONST_NOMBRE, CONST_VALOR, CONST_TIPO) VALUES (?, ?, ?)", c);
    ASSERT_TRUE(ActualizaParametrosInicio());
    // Existing rows keep their type word; REAPAG and MESINI_ACT are only rewritten, never created.
    EXPECT_EQ(rows("SELECT CONST_NOMBRE, CONST_VALOR, CONST_TIPO FROM ADM_CONSTANTE WHERE ID_CONST <= 4 "
                   "ORDER BY ID_CONST"),
              QStringList({"REAPAG|0|STRING", "MESINI_ACT|1|INTEGER", "MESFIN_ACT|12|INTEGER",
                           "MES_ACTUAL|3|INTEGER"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_CONSTANTE").toInt(), 8);
}

// The constants are read once a start; only one whose first row holds another value is written (a
// read and a write for each was some sixteen round trips to a server at every start, each write telling
// every desk that the table changed).
TEST_F(SeedingTest, ConstantsInPlaceAreReadOnceAndOnlyOneThatDiffersIsWritten) {
    ASSERT_TRUE(ActualizaParametrosInicio());
    const QString tabla =
        QStringLiteral("SELECT ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO FROM ADM_CONSTANTE ORDER BY ID_CONST");
    const QStringList enSuLugar = rows(tabla);
    struct Caso {
        const char* nombre;
        const char* cambio;  // made before the start; empty: none
        int escrituras;
    };
    const Caso casos[] = {
        {"current", "", 0},
        {"a value changed", "UPDATE ADM_CONSTANTE SET CONST_VALOR = '1' WHERE CONST_NOMBRE = 'UTA'", 1},
        // The write goes to the first row of the name, case aside, as it always did.
        {"an earlier row of the name in other letters",
         "INSERT INTO ADM_CONSTANTE (ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO) VALUES (0, 'uta', '7', 'DOUBLE')",
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.cambio) exec(c.cambio);
        long leidas = 0, escritas = 0;
        admin::observarSentencias([&](const platform::db::StatementRun& s) {
            const QString texto = s.text.simplified().toUpper() + u' ';
            if (texto.contains(QStringLiteral("ADM_CONSTANTE ")))
                ++(texto.startsWith(QStringLiteral("SELECT")) ? leidas : escritas);
        });
        const bool bien = ActualizaParametrosInicio();
        admin::observarSentencias({});
        ASSERT_TRUE(bien);
        EXPECT_EQ(escritas, c.escrituras);
        EXPECT_LE(leidas, 1 + c.escrituras);
        if (QLatin1String(c.nombre) == QLatin1String("an earlier row of the name in other letters")) {
            EXPECT_EQ(rows("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 0"), QStringList({"451,824"}));
            exec("DELETE FROM ADM_CONSTANTE WHERE ID_CONST = 0");
        }
        EXPECT_EQ(rows(tabla), enSuLugar);
    }
}

TEST_F(SeedingTest, MissingOrMisspelledTypesAreWritten) {
    exec("DELETE FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 6");
    exec("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = 'Uf' WHERE ID_TPA = 1");
    exec("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = 'OTRO' WHERE ID_TPA = 5");
    exec("INSERT INTO ADM_TIPO_PARAMETRO (ID_TPA, TPA_DESCRIPCION) VALUES (9, 'VARIPC')");
    ASSERT_TRUE(ActualizaParametrosInicio());
    // VARIPC exists (under id 9), so id 5 keeps its description.
    EXPECT_EQ(rows("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO ORDER BY ID_TPA"),
              QStringList({"1|UF", "2|UTM", "3|IPC", "4|FACTOR", "5|OTRO", "6|FACTORFUT", "9|VARIPC"}));
}

TEST_F(SeedingTest, OneTimeFixesFollowTheFlag) {
    struct Case {
        const char* name;
        qint64 producto;
        const char* clave;  // nullptr: no flag
        const char* valor;
        bool corre;
    } cases[] = {
        {"no flag", 0, nullptr, "", true},
        {"2021 = SI (upper case)", 0, "2021", "SI", true},
        {"2021 = si", 0, "2021", "si", false},
        {"2022 = si before the product is known", 0, "2022", "si", true},
        {"2022 = si for product 71", 71, "2022", "si", false},
        {"2021 = si for product 71", 71, "2021", "si", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(configIni());
        if (c.clave) {
            ASSERT_TRUE(platform::ini::WritePrivateProfileString("PARACT", c.clave, c.valor, configIni()));
        }
        gIdProducto = c.producto;
        exec("UPDATE ADM_REGION SET REG_NOMBRE = 'X' WHERE ID_REGION = 8");
        exec("UPDATE ADM_TIPO_CONTRIB SET TC_DESCRIPCION = 'X' WHERE ID_TIPOCONTRIB = 6");
        ASSERT_TRUE(ActualizaParametrosInicio());
        EXPECT_EQ(scalar("SELECT REG_NOMBRE FROM ADM_REGION WHERE ID_REGION = 8").toString(),
                  c.corre ? "7 Maule" : "X");
        EXPECT_EQ(scalar("SELECT TC_DESCRIPCION FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = 6").toString(),
                  c.corre ? "Emp. Ind. Responsabilidad ltda. (EIRL)" : "X");
        EXPECT_EQ(platform::ini::GetPrivateProfileString("PARACT", "2022", "", 100, configIni()),
                  c.corre || QString::fromLatin1(c.clave ? c.clave : "") == "2022" ? "si" : "");
    }
}

TEST_F(SeedingTest, FixesAddTheFaxAreaColumnOnlyWhenMissing) {
    exec("ALTER TABLE ADM_NCONTRIB DROP COLUMN NC_CODAREAFAX");
    ASSERT_TRUE(ActualizaParametrosInicio());
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(dbPath()));
    EXPECT_TRUE(cn.hasColumn("ADM_NCONTRIB", "NC_CODAREAFAX"));
    cn.close();
    // The column is there now: the next run sends no ALTER TABLE (a change of the schema, even one the
    // database refuses, sets every connection of the process to read the catalogue again) and shows
    // nothing (svc fails the test on any message).
    QStringList cambios;
    admin::observarSentencias([&](const platform::db::StatementRun& s) {
        if (s.text.simplified().toUpper().startsWith(QStringLiteral("ALTER "))) cambios << s.text.simplified();
    });
    const bool bien = ActualizaParametrosInicio();
    admin::observarSentencias({});
    ASSERT_TRUE(bien);
    EXPECT_EQ(cambios, QStringList());
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(SeedingTest, UnreachableDatabaseIsReportedOnceAndStopsThePass) {
    ASSERT_TRUE(testsupport::quitarBase(dbPath()));
    svc.expectMessage(platform::vbOK);
    EXPECT_FALSE(ActualizaParametrosInicio());
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    // The pass stopped before the one-time fixes: the flag is not set.
    EXPECT_EQ(platform::ini::GetPrivateProfileString("PARACT", "2022", "", 100, configIni()), "");
}

TEST_F(SeedingTest, FailingValueIsReportedOnceAndKeepsTheValuesBefore) {
    exec("DELETE FROM ADM_PARAMETRO");
    exec(
        "CREATE TRIGGER no_utm BEFORE INSERT ON ADM_PARAMETRO WHEN NEW.ID_TPA = 2 "
        "BEGIN SELECT RAISE(ABORT, 'UTM rechazada'); END");
    svc.expectMessage(platform::vbOK, "UTM rechazada");
    EXPECT_FALSE(ActualizaParametrosInicio());
    EXPECT_EQ(svc.messages().size(), 1u);
    // Everything before the first UTM (January 2009, after its UF and IPC) is stored; nothing after.
    EXPECT_EQ(rows("SELECT ID_TPA, PAR_ANIO, PAR_MES FROM ADM_PARAMETRO ORDER BY ID_PAR DESC LIMIT 1"),
              QStringList({"3|2009|1"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO").toInt(), 3 + 12 + 3 + 12 + 1 + 2);
}

// A fresh root gets the income year's IPC and what the editor derives from it, so that the tax year
// has its UTA and the calculator a real tax.
TEST_F(SeedingTest, FreshRootHasTheIncomeYearsParametersAndARealTax) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());
    EXPECT_EQ(
        rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2021 ORDER BY PAR_MES"),
        QStringList({"107.49", "107.69", "108.09", "108.5", "108.79", "108.88", "109.76", "110.15", "111.45",
                     "112.94", "113.51", "114.39"}));
    // The UTM of month m is the one before it times the IPC change of month m - 2, to 3 decimals, to
    // the peso: January = 51029 (December 2020) x R(106.38 / 106.52) = 51029 x 0.999 = 50978;
    // February x R(106.74 / 106.38) = 1.003; March x R(107.49 / 106.74) = 1.007; and so on.
    EXPECT_EQ(
        rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2021 ORDER BY PAR_MES"),
        QStringList({"50978", "51131", "51489", "51592", "51798", "52005", "52161", "52213", "52631", "52842",
                     "53476", "54171"}));
    // January 2022 = 54171 x R(113.51 / 112.94) = 54171 x 1.005 = 54442; February = 54442 x
    // R(114.39 / 113.51) = 54442 x 1.008 = 54878.
    EXPECT_EQ(
        rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2022 ORDER BY PAR_MES"),
        QStringList({"54442", "54878"}));
    // Factors to November 2021 (113.51): month 0 from November 2020, month 1 from December 2020,
    // month m + 1 from month m, never below 1.
    EXPECT_EQ(
        rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_ANIO = 2021 ORDER BY PAR_MES"),
        QStringList({"1.067", "1.063", "1.056", "1.054", "1.05", "1.046", "1.043", "1.043", "1.034", "1.031",
                     "1.018", "1.005", "1"}));

    CargarParametrosAnuales();
    const double diciembre =
        scalar("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2021 AND PAR_MES = 12")
            .toDouble();
    EXPECT_EQ(gValorUta, 12 * diciembre);
    EXPECT_EQ(gValorUta, 650052);
    // January's amounts carry to November by R(113.51 / 107.49) = 1.056, not by 1.
    EXPECT_DOUBLE_EQ(store::factorActualizacion(1), 1.056);

    // The tax of 10,000,000: above the exempt 13.5 UTA (8,775,702) and below 30 UTA (19,501,560), so
    // the 4 % bracket with its rebate of 0.54 UTA (351,028.08): 400,000 - 351,028.08 = 48,971.92.
    CargarTablaIgcPrincipal();
    CargarTablaIgcSecundaria();
    EXPECT_NEAR(CalculaIGC(10000000), 48971.92, 0.005);
    // The same through the "Calcula Impuesto" window: the tax to the peso, the bracket's rate and rebate.
    FrmCalIGC w;
    w.TxtMonto->setText("10.000.000");
    w.Command1_Click();
    EXPECT_EQ(w.TxtResultado->Text(), "48.972");
    EXPECT_EQ(w.LblTasa->Caption(), "4,0");
    EXPECT_EQ(w.LblRebaja->Caption(), "351.028,08");
}

// The seeding of the income year only fills months without a value: what was entered or received
// stays, and a December entered by hand carries on into the tax year's first months.
TEST_F(SeedingTest, IncomeYearValuesThatExistAreNeverReplaced) {
    exec("DELETE FROM ADM_PARAMETRO");
    const QVariantList antes[] = {
        {3, 2021, 6, 109.0}, {2, 2021, 12, 54000.0}, {4, 2021, 3, 1.2}, {1, 2021, 12, 31000.5}};
    for (const QVariantList& f : antes)
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, "
            "0)",
            f);
    ASSERT_TRUE(ActualizaParametrosInicio());
    EXPECT_EQ(valor(3, 2021, 6), "109");
    EXPECT_EQ(valor(2, 2021, 12), "54000");
    EXPECT_EQ(valor(4, 2021, 3), "1.2");
    EXPECT_EQ(valor(1, 2021, 12), "31000.5");
    EXPECT_EQ(valor(1, 2021, 11), "30762.8");
    EXPECT_EQ(valor(2, 2022, 1), "54270");  // 54000 x 1.005
    EXPECT_EQ(valor(2, 2021, 1), "50978");
    const QStringList primera = dump();
    ASSERT_TRUE(ActualizaParametrosInicio());
    EXPECT_EQ(dump(), primera);
}

// The UF of July 2020 to December 2021 a fresh root gets, recomputed with the Central Bank's rule: from
// the 10th of month m to the 9th of m + 1 the UF of day k of the period (k = 1 on the 10th) is the
// 9th's value times (1 + v)^(k / d), v the IPC variation of month m - 1 (one decimal of a percent), d
// the days of month m, rounded to the cent each day; the 9th's value carries into the next period.
// June 2020's value (30 June, day 21 of the period of May's variation) gives the 9th of June.
TEST_F(SeedingTest, UfOfTheIncomeYearFollowTheCentralBanksRule) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());

    struct Variacion {
        int anio, mes;
        double porcentaje;
    };
    const Variacion variaciones[] = {
        {2020, 5, -0.1}, {2020, 6, -0.1},  {2020, 7, 0.1},  {2020, 8, 0.1},  {2020, 9, 0.6},
        {2020, 10, 0.7}, {2020, 11, -0.1}, {2020, 12, 0.3}, {2021, 1, 0.7},  {2021, 2, 0.2},
        {2021, 3, 0.4},  {2021, 4, 0.4},   {2021, 5, 0.3},  {2021, 6, 0.1},  {2021, 7, 0.8},
        {2021, 8, 0.4},  {2021, 9, 1.2},   {2021, 10, 1.3}, {2021, 11, 0.5}, {2021, 12, 0.8},
    };
    auto variacion = [&](int anio, int mes) {
        for (const Variacion& v : variaciones)
            if (v.anio == anio && v.mes == mes) return v.porcentaje / 100;
        ADD_FAILURE() << "no variation for " << anio << "-" << mes;
        return 0.0;
    };
    auto centavo = [](double x) { return std::round(x * 100) / 100; };
    const double junio = valor(1, 2020, 6).toDouble();
    ASSERT_EQ(junio, 28696.42);
    double base = centavo(junio / std::pow(1 + variacion(2020, 5), 21.0 / 30));
    std::map<QDate, double> diario;
    for (QDate mes(2020, 6, 1); mes <= QDate(2021, 12, 1); mes = mes.addMonths(1)) {
        const QDate anterior = mes.addMonths(-1);
        const double v = variacion(anterior.year(), anterior.month());
        const int d = mes.daysInMonth();
        for (int k = 1; k <= d; ++k)
            diario[QDate(mes.year(), mes.month(), 9).addDays(k)] =
                centavo(base * std::pow(1 + v, double(k) / d));
        base = diario[QDate(mes.year(), mes.month(), 9).addMonths(1)];
    }
    EXPECT_EQ(diario[QDate(2020, 6, 30)], junio);
    // The published daily values the rule reproduces.
    EXPECT_EQ(diario[QDate(2021, 1, 1)], 29069.39);
    EXPECT_EQ(diario[QDate(2021, 9, 8)], 29996.70);
    EXPECT_EQ(diario[QDate(2021, 9, 9)], 30004.41);
    EXPECT_EQ(diario[QDate(2021, 12, 9)], 30882.24);
    EXPECT_EQ(diario[QDate(2021, 12, 31)], 30991.74);
    // Every month's seeded value is its last day's.
    for (QDate mes(2020, 7, 1); mes <= QDate(2021, 12, 1); mes = mes.addMonths(1)) {
        const QDate ultimo(mes.year(), mes.month(), mes.daysInMonth());
        EXPECT_EQ(valor(1, mes.year(), mes.month()).toDouble(), diario[ultimo])
            << ultimo.toString().toStdString();
    }
    // The year's load reads them all: December's is the one the rules measure in.
    CargarParametrosAnuales();
    EXPECT_EQ(store::ufMensual(1), 29123.74);
    EXPECT_EQ(store::ufMensual(12), 30991.74);
    EXPECT_EQ(ufAnioComercial(12), 30991.74);
    // The monthly series the certificates transfer caps health contributions with (4.2 UF a month).
    EXPECT_EQ(ValorSerieMensual(2021, 7), 29757.64);
}

// A root of an older version, or an edited table, without December's UF: the rules are told which
// value is missing instead of reading 0.
TEST_F(SeedingTest, AMissingUfIsNamedNotZero) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());
    exec("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES IN (3, 12)");
    gUfMensual.fill(0);
    CargarParametrosAnuales();
    EXPECT_EQ(ufAnioComercial(12), std::nullopt);
    EXPECT_EQ(ufAnioComercial(3), std::nullopt);
    EXPECT_EQ(ufAnioComercial(11), 30762.80);
    EXPECT_EQ(textoFaltaUf(12), "Falta el valor de la UF de diciembre de 2021 en los parámetros.");
    EXPECT_EQ(textoFaltaUf(3), "Falta el valor de la UF de marzo de 2021 en los parámetros.");
    // The next start fills it again: it is one of the months the program ships.
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
    EXPECT_EQ(ufAnioComercial(12), 30991.74);
}

TEST(FraccionDecimal, DigitsAreTheDecimals) {
    struct Case {
        const char* digitos;
        double fraccion;
    } cases[] = {{"96", 0.96}, {"9", 0.9},   {"08", 0.08},  {"001", 0.001},
                 {"", 0},      {" 5 ", 0.5}, {"824", 0.824}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(FraccionDecimal(c.digitos), c.fraccion) << c.digitos;
}

}  // namespace
}  // namespace admintest
