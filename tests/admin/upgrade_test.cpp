// The start-up upgrade of the administration database and its year gate.
#include <functional>

#include "admin/AdminData.h"
#include "admin/AdminFixture.h"
#include "admin/Qn.h"
#include "store/ActParam.h"
#include "support/TestEnv.h"

namespace admintest {
namespace {

// Runs the start-up upgrade on a test database and judges it by three things: the rows and schema
// it leaves, the messages it shows and the global flag that holds back the start. The mark
// QN22R001 in Config.ini decides whether the year gate lets the start through, so tests about
// other matters set it to SI before the upgrade. Flag and recorded messages outlive a single run,
// which is why tests that run it several times reset them in between. A derived fixture for unique
// keys sets the mark in its set-up and uses write helpers that return the number of changed rows.
class UpgradeTest : public AdminFixture {
protected:
    // Adds the row without looking for an earlier one, so repeated calls build up repetitions.
    // Their ids rise in the order of the calls, which the cleaning test depends on.
    void addRepresentante(qint64 contrib, qint64 prod, const QString& value) {
        exec(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')",
            {contrib, prod, value});
    }
};

TEST_F(UpgradeTest, SecondRunChangesNothing) {
    setMark("QN22R001", "SI");
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    // Taken after one full run, since that first run may still change the database; only the
    // second has to leave it alone.
    const QStringList first = dump();
    // A database that is current gets no statement that changes its schema: each such statement, even one
    // that finds its table there, sets every connection of the process to read the catalogue again.
    QStringList cambios;
    admin::observarSentencias([&](const platform::db::StatementRun& s) {
        // Collapsing the white space removes leading line breaks, so a statement laid out over
        // several lines still starts with its verb. A CREATE TABLE IF NOT EXISTS is caught as
        // well.
        const QString texto = s.text.simplified().toUpper();
        for (const char* verbo : {"CREATE ", "ALTER ", "DROP "})
            if (texto.startsWith(QLatin1String(verbo))) cambios << s.text.simplified();
    });
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    // The observer holds references to local variables of this test, so it must be taken off
    // before they go out of scope.
    admin::observarSentencias({});
    EXPECT_EQ(dump(), first);
    EXPECT_EQ(cambios, QStringList());
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, MissingTablesAreCreatedAndConfigCorreoGetsItsColumnAtTheNextStart) {
    setMark("QN22R001", "SI");
    for (const char* t : {"ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_ACTIVIDAD_CONTRIB", "UsoDDJJ",
                          "CONFIG_CORREO", "ADM_CTRL_CIERRE_AÑO", "ADM_REP_CONTRIB_LEGAL"})
        exec(QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromUtf8(t)));
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(dbPath()));
    for (const char* t : {"ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_ACTIVIDAD_CONTRIB", "UsoDDJJ",
                          "CONFIG_CORREO", "ADM_CTRL_CIERRE_AÑO", "ADM_REP_CONTRIB_LEGAL"})
        EXPECT_TRUE(cn.tables().contains(QString::fromUtf8(t))) << t;
    // A CONFIG_CORREO made by the upgrade lacks this column, unlike one made by the installation.
    // The following run finds the table without it and adds it.
    EXPECT_FALSE(cn.hasColumn("CONFIG_CORREO", "RUT_EMP"));
    EXPECT_EQ(cn.columns("ADM_ACTIVIDAD_CONTRIB"),
              (QStringList{"ID_ADMAC", "ID_CONTRIB", "ID_ACTIV", "ANIO"}));
    // Closed so that the test holds no connection of its own while the upgrade alters the table;
    // it is opened again to read the new columns.
    cn.close();
    ActualizaBDAdmin();
    ASSERT_TRUE(cn.open(dbPath()));
    EXPECT_TRUE(cn.hasColumn("CONFIG_CORREO", "RUT_EMP"));
    cn.close();
    ActualizaBDAdmin();  // the column is there: nothing more, the gate still runs
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

// A database made before the indexes of the taxpayers' relations gets every one the installation's
// schema has at the next start, once.
TEST_F(UpgradeTest, ADatabaseMadeBeforeTheIndexesGetsThemAtTheStart) {
    setMark("QN22R001", "SI");
    auto indices = [this] {
        platform::db::Connection cn;
        // This is EXPECT and not ASSERT because ASSERT returns without a value, which does not
        // compile in a function that returns a list.
        EXPECT_TRUE(cn.open(dbPath()));
        QStringList nombres;
        // Indexes that SQLite makes by itself for a constraint have a Null sql and cannot be
        // dropped, so they must stay out of the list that is dropped below.
        auto rs = cn.query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND "
                           "name <> 'ADM_PARAMETRO_PERIODO' AND name NOT LIKE '%UNICO' ORDER BY name");
        for (; !rs.eof(); rs.moveNext()) nombres << rs.field(0).toString();
        return nombres;
    };
    const QStringList delEsquema = indices();
    // Guards the comparison: with an empty list there would be nothing to drop, and the test would
    // pass without proving anything.
    ASSERT_GE(delEsquema.size(), 10);
    for (const QString& i : delEsquema) exec(QStringLiteral("DROP INDEX %1").arg(i));
    ASSERT_TRUE(indices().isEmpty());
    ActualizaBDAdmin();
    EXPECT_EQ(indices(), delEsquema);
    ActualizaBDAdmin();
    EXPECT_EQ(indices(), delEsquema);
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, RepresentanteConstantsAreCleaned) {
    setMark("QN22R001", "SI");
    // Product 60 has the same code as 71 but belongs to 2021, which shows that the cleaning goes
    // by year and not by code alone.
    exec(
        "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
        "VALUES (60, 1, 'QN-Formulario 22', 1, 2021)");
    addRepresentante(2600, 71, "3");  // kept: the lowest id of the tax year's product
    addRepresentante(2600, 71, "4");
    addRepresentante(2600, 71, "5");
    addRepresentante(2601, 71, "7");  // alone: kept
    addRepresentante(2600, 60, "8");  // another year's product: both stay
    addRepresentante(2600, 60, "9");
    addRepresentante(2600, 0, "1");  // product 0: gone, whatever the year
    addRepresentante(40000, 0, "2");
    // Shares product 0 with two representatives that are removed, yet stays, because the cleaning
    // looks only at constants named REPRESENTANTE.
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR) "
        "VALUES (2600, 0, 'ESTADO', '1')");
    ActualizaBDAdmin();
    // Of nine rows five remain: values 4 and 5 of product 71 and both representatives of product 0
    // are gone. Sorting by id shows the rest in the order they were inserted.
    EXPECT_EQ(
        rows("SELECT ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD "
             "ORDER BY ID_CONST_CP"),
        (QStringList{"2600|71|REPRESENTANTE|3", "2601|71|REPRESENTANTE|7", "2600|60|REPRESENTANTE|8",
                     "2600|60|REPRESENTANTE|9", "2600|0|ESTADO|1"}));
}

TEST_F(UpgradeTest, YearGateNeedsTheMarkExactly) {
    struct Case {
        const char* value;  // nullptr: no key at all
        bool gate;
    } cases[] = {{nullptr, true}, {"", true}, {"si", true}, {"NO", true}, {"SI", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        QFile::remove(configIni());
        // The file exists, with or without the mark.
        setMark("OTRA", "x");
        if (c.value) setMark("QN22R001", QString::fromUtf8(c.value));
        gRequiereAdministrador = 0;
        if (c.gate)
            svc.expectMessage(platform::vbOK,
                              "Antes de ingresar por primera vez al QN-Formulario 22 2022, "
                              "debe ingresar a QN-Administrador");
        svc.clearRecord();
        ActualizaBDAdmin();
        // The value is compared with its case, so si closes the gate just as NO does, and only SI
        // opens it.
        EXPECT_EQ(gRequiereAdministrador, c.gate ? 1 : 0);
        if (c.gate) {
            // ASSERT stops here when the count is wrong, because the next lines index the first
            // message.
            ASSERT_EQ(svc.messages().size(), 1u);
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
            EXPECT_EQ(svc.messages()[0].title, "QN-Formulario 22");
        }
    }
}

TEST_F(UpgradeTest, AnotherMajorVersionRollsOverInsteadOfTheGate) {
    int rolled = 0;
    // The replacement only counts its calls, so the real roll-over does not run. It refers to a
    // local variable and is therefore removed right after the call.
    admin::setYearlyRollOver([&rolled] { ++rolled; });
    // The test sets no mark beforehand, and still no gate message appears: with this version the
    // roll-over takes the gate's place.
    admin::actualizaBDAdmin(2023);
    admin::setYearlyRollOver(nullptr);
    EXPECT_EQ(rolled, 1);
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, MissingOrForeignDatabaseGivesOneMessageAndEndsTheStart) {
    // With the mark set, the year gate cannot be the cause of the flag or the message checked
    // below.
    setMark("QN22R001", "SI");
    // Missing file.
    ASSERT_TRUE(QFile::remove(dbPath()));
    svc.expectMessage(platform::vbOK, "No se puede abrir la base de datos de administración");
    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 1);
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    EXPECT_FALSE(QFile::exists(dbPath()));  // never created by opening it
    // An empty SQLite file in its place.
    ASSERT_TRUE(platform::db::createDatabase(dbPath(), {"CREATE TABLE X (A INTEGER)"}));
    // The first half left the flag at 1. Without this reset the check after the second run would
    // pass even if that run did nothing.
    gRequiereAdministrador = 0;
    svc.clearRecord();
    svc.expectMessage(platform::vbOK, "no contiene las tablas de administración");
    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 1);
    EXPECT_EQ(svc.messages().size(), 1u);
}

// No installation root configured (no QNF22_ROOT, no Key1 in Kestrim.ini): the one message says so and
// where the root is looked for, not that a file below the file system's root is missing.
TEST_F(UpgradeTest, AnUnconfiguredRootIsSaidWithWhereItIsLookedFor) {
    const QString kestrim = env.windir() + "/Kestrim.ini";
    struct Case {
        const char* name;
        QByteArray kestrim;  // empty: no file
        const char* dice;
    } cases[] = {
        {"no Kestrim.ini", {}, ", donde se busca (clave Key1 de la sección [Key]), no existe."},
        {"Kestrim.ini without the key", "[Key]\r\nKey2=x\r\n", ", donde se busca, está vacía."},
    };
    // The variable is set to an empty text, which counts as no root given, so the search moves on
    // to Kestrim.ini.
    env.setEnv("QNF22_ROOT", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(kestrim);
        if (!c.kestrim.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(kestrim, c.kestrim));
        }
        gRequiereAdministrador = 0;
        svc.clearRecord();
        svc.expectMessage(platform::vbOK, "La carpeta de instalación no está configurada");
        ActualizaBDAdmin();
        EXPECT_EQ(gRequiereAdministrador, 1);
        ASSERT_EQ(svc.messages().size(), 1u);
        // The case holds only the end of the sentence. Putting the path in front checks that the
        // message names the very file that was searched.
        EXPECT_TRUE(svc.messages()[0].text.contains(kestrim + QString::fromUtf8(c.dice)))
            << svc.messages()[0].text.toStdString();
        // With an empty root the database path would begin with /PAR/; naming it would send the
        // user after the wrong file.
        EXPECT_FALSE(svc.messages()[0].text.contains("/PAR/")) << svc.messages()[0].text.toStdString();
    }
}

TEST_F(UpgradeTest, ConfigIniThatCannotBeReadIsNamedNotTakenForAFirstStart) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"missing", [this] { QFile::remove(configIni()); }},
        {"empty", [this] { ASSERT_TRUE(testsupport::writeFile(configIni(), "")); }},
        {"blank", [this] { ASSERT_TRUE(testsupport::writeFile(configIni(), "\n  \n")); }},
        {"unreadable (a folder in its place)",
         [this] {
             // A folder cannot be made where a file of that name stands, so the file goes first.
             // The path then exists but cannot be read as a file.
             QFile::remove(configIni());
             ASSERT_TRUE(QDir().mkpath(configIni()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        gRequiereAdministrador = 0;
        svc.clearRecord();
        svc.expectMessage(platform::vbOK, "Config.ini");
        ActualizaBDAdmin();
        EXPECT_EQ(gRequiereAdministrador, 1);
        // Here the flag at 1 comes with a failed start, and the checks below require the closing
        // text instead of the one about a first start.
        EXPECT_TRUE(admin::inicioFallido());
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
        EXPECT_TRUE(svc.messages()[0].text.contains("El programa se cerrará"));
        EXPECT_FALSE(svc.messages()[0].text.contains("por primera vez"));
        // Removes the folder left by the last case, which would keep setMark from writing the
        // file. For the other cases the path is no folder and nothing happens.
        QDir(configIni()).removeRecursively();
    }
    // A readable file with the mark starts.
    setMark("QN22R001", "SI");
    gRequiereAdministrador = 0;
    svc.clearRecord();
    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 0);
    // The failure is not kept from the runs above: a later run that succeeds clears it.
    EXPECT_FALSE(admin::inicioFallido());
}

class UniqueKeysTest : public UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        setMark("QN22R001", "SI");
    }

public:
    // A statement that may be refused: the rows it changed, -1 when refused.
    long long exec(const QString& sql, const QVariantList& params = {}) {
        platform::db::Connection cn;
        // A failed opening gets its own value, so a test that expects -1 cannot mistake it for a
        // refused statement.
        if (!cn.open(dbPath())) return -2;
        return cn.execute(sql, params);
    }
    // The helpers are public because the cases call them through a UniqueKeysTest reference, and
    // C++ does not let a derived test class reach protected members that way.
    long long addUser(const QString& login) {
        return exec(
            "INSERT INTO ADM_USUARIO (ID_TIPOUSR, USR_LOGIN, USR_CLAVE, USR_ESTADO) VALUES (1, ?, 'x', 1)",
            {login});
    }
    // State 1 stands for a live taxpayer and 2 for a deleted one; a deleted row may share its RUT
    // with a live one.
    long long addTaxpayer(const QString& rut, int estado = 1) {
        return exec("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO) VALUES (?, ?, 'X')",
                    {rut, estado});
    }
};

TEST_F(UniqueKeysTest, TheUpgradeMakesLoginsAndLiveRutsUnique) {
    ActualizaBDAdmin();
    EXPECT_TRUE(svc.messages().empty()) << svc.messageTexts().join(" | ").toStdString();
    ASSERT_EQ(addUser("maria"), 1);
    ASSERT_EQ(addTaxpayer("7654321-6"), 1);
    // The order of the cases counts: the third adds mario, which the last one renames. Logins are
    // compared without outer blanks or case, so " Maria " meets maria; a RUT loses its dots and
    // leading zero, so 07.654.321-6 meets 7654321-6.
    struct Case {
        const char* name;
        std::function<long long(UniqueKeysTest&)> write;
        bool accepted;
    } cases[] = {
        {"same login", [](UniqueKeysTest& t) { return t.addUser("maria"); }, false},
        {"login in other case, with blanks", [](UniqueKeysTest& t) { return t.addUser(" Maria "); }, false},
        {"another login", [](UniqueKeysTest& t) { return t.addUser("mario"); }, true},
        {"same RUT", [](UniqueKeysTest& t) { return t.addTaxpayer("7654321-6"); }, false},
        {"same RUT with dots and a zero", [](UniqueKeysTest& t) { return t.addTaxpayer("07.654.321-6"); },
         false},
        {"same RUT, lower-case digit",
         [](UniqueKeysTest& t) {
             t.addTaxpayer("8765432-K");
             return t.addTaxpayer("8765432-k");
         },
         false},
        {"same RUT as a deleted taxpayer", [](UniqueKeysTest& t) { return t.addTaxpayer("7654321-6", 2); },
         true},
        {"renaming a user onto another's login",
         [](UniqueKeysTest& t) {
             return t.exec("UPDATE ADM_USUARIO SET USR_LOGIN = 'MARIA' WHERE USR_LOGIN = 'mario'");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only one changed row counts as accepted, so a refusal at -1 and an update that finds no
        // row both read as not accepted.
        EXPECT_EQ(c.write(*this) == 1, c.accepted);
    }
}

TEST_F(UniqueKeysTest, RepetitionsMadeBeforeAreKeptReportedOnceAndNoNewOneIsAccepted) {
    // The repetitions go in before the upgrade, while they are still accepted. SQLite cannot build
    // a unique index over keys that already repeat, so this is a different state from that of the
    // test above.
    ASSERT_EQ(addUser("pepe"), 1);
    ASSERT_EQ(addUser("PEPE "), 1);
    ASSERT_EQ(addTaxpayer("22222222-2"), 1);
    ASSERT_EQ(addTaxpayer("22.222.222-2"), 1);
    svc.expectMessage(platform::vbOK, "registros repetidos");
    ActualizaBDAdmin();
    // Repeated rows are reported but do not hold back the start, unlike a missing database.
    EXPECT_EQ(gRequiereAdministrador, 0);
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_TRUE(svc.messages()[0].text.contains("pepe")) << svc.messages()[0].text.toStdString();
    EXPECT_TRUE(svc.messages()[0].text.contains("22.222.222-2")) << svc.messages()[0].text.toStdString();
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_USUARIO WHERE trim(USR_LOGIN) = 'pepe' COLLATE NOCASE").toInt(), 2);

    // Said once: the next start is silent.
    svc.clearRecord();
    ActualizaBDAdmin();
    EXPECT_TRUE(svc.messages().empty()) << svc.messageTexts().join(" | ").toStdString();

    // No new repetition; the old rows can still be edited; other keys are free.
    EXPECT_EQ(addUser("Pepe"), -1);
    EXPECT_EQ(addTaxpayer("022222222-2"), -1);
    // Both rows keep their login, so writing it back to itself must pass and change two rows, even
    // though each repeats the other's key.
    EXPECT_EQ(
        exec("UPDATE ADM_USUARIO SET USR_CLAVE = 'nueva', USR_LOGIN = USR_LOGIN WHERE trim(USR_LOGIN) = "
             "'pepe' COLLATE NOCASE"),
        2);
    EXPECT_EQ(addUser("juan"), 1);
    EXPECT_EQ(addTaxpayer("7654321-6"), 1);
    // The rule covers updates as well as inserts: juan is a free login, but it cannot be turned
    // into one that is taken.
    EXPECT_EQ(exec("UPDATE ADM_USUARIO SET USR_LOGIN = 'pepe' WHERE USR_LOGIN = 'juan'"), -1);
}

TEST_F(UpgradeTest, TableTestIsExactAboutCase) {
    EXPECT_TRUE(ExisteTablaAdmin("UsoDDJJ"));
    // SQLite ignores the case of table names in its own statements, so a query on usoddjj would
    // work; this test for a table is stricter.
    EXPECT_FALSE(ExisteTablaAdmin("usoddjj"));
    EXPECT_TRUE(ExisteTablaAdmin("ADM_CTRL_CIERRE_AÑO"));
    EXPECT_FALSE(ExisteTablaAdmin("ADM_NADA"));
}

TEST_F(UpgradeTest, MarksAreReadAndWrittenInSectionQnact) {
    EXPECT_EQ(LeeMarcaActualizacion("QN21R001"), "");
    // The result is zero on failure and something else on success, as the last line of the test
    // shows from the other side.
    EXPECT_NE(GrabaMarcaActualizacion("QN21R001", "NO"), 0);
    // The name of the mark is found whatever its case, while its value comes back as written.
    EXPECT_EQ(LeeMarcaActualizacion("qn21r001"), "NO");
    // Reads the file directly, so an error shared by the writing and reading functions, such as a
    // wrong section, would not go unnoticed.
    EXPECT_EQ(platform::ini::GetPrivateProfileString("QNACT", "QN21R001", "", 100, configIni()), "NO");
    QDir(env.root() + "/CONFIG").removeRecursively();
    EXPECT_EQ(GrabaMarcaActualizacion("QN21R001", "SI"), 0);  // the folder is gone
}

}  // namespace
}  // namespace admintest
