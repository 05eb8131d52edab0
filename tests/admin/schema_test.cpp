// The administration database as install/PAR makes it: tables, column kinds, seed rows, first user.
#include <QRegularExpression>

#include "admin/AdminDatabase.h"
#include "admin/Credenciales.h"
#include "admin/AdminFixture.h"

namespace admintest {
namespace {

// Checks the database that installation produces, both its structure and the rows other code
// relies on by id. The class adds nothing to the fixture; it only gives the tests their own suite
// name. Contents are mostly read through the fixture's row and scalar helpers, while table and
// column lists come from a connection opened on the same file. The last tests call the creation
// function themselves and look at what it leaves on disk when it succeeds, when a database is
// already there and when its SQL scripts cannot be found.
class SchemaTest : public AdminFixture {};

TEST_F(SchemaTest, EveryTableOfTheAdministrationDatabaseExists) {
    // The list is a minimum: a table missing from the database fails the test, but an extra one
    // does not. A new table has to be added here to be covered.
    const QStringList expected = {"ADM_PRODUCTO",
                                  "ADM_REGION",
                                  "ADM_REGION2019",
                                  "ADM_COMUNA",
                                  "ADM_ACTIVIDAD",
                                  "ADM_TIPO_CONTRIB",
                                  "ADM_TIPO_CONTRIB2021",
                                  "ADM_TIPO_USUARIO",
                                  "ADM_NCONTRIB",
                                  "ADM_PROD_POR_NCONTRIB",
                                  "ADM_TIPOCONTRIB_NCONTRIB",
                                  "ADM_REG_NCONTRIB",
                                  "ADM_ACTIVIDAD_CONTRIB",
                                  "ADM_COMUNA_CONTRIB",
                                  "ADM_COMUNAP_CONTRIB",
                                  "ADM_REGION_CONTRIB",
                                  "ADM_REGIONP_CONTRIB",
                                  "ADM_REP_LEGAL",
                                  "ADM_REP_CONTRIB",
                                  "ADM_REP_CONTRIB_LEGAL",
                                  "ADM_CONSTANTE",
                                  "ADM_CONSTANTE_CONTRIB_PROD",
                                  "ADM_CTRL_CIERRE_AÑO",
                                  "ADM_TIPO_PARAMETRO",
                                  "ADM_PARAMETRO",
                                  "ADM_USUARIO",
                                  "ADM_PROD_POR_USUARIO",
                                  "ADM_USUARIO_NCONTRIB",
                                  "ADM_USUARIO_SESION",
                                  "ADM_USUARIO_PROD_SESION",
                                  "ADM_NCONTRIB_SESION",
                                  "ADM_NCONTRIB_SESION_HISTORICO",
                                  "CONFIG_CORREO",
                                  "UsoDDJJ"};
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(dbPath()));
    QStringList tables = cn.tables();
    // The comparison respects case, so UsoDDJJ must be stored with exactly these capitals.
    for (const QString& t : expected) EXPECT_TRUE(tables.contains(t, Qt::CaseSensitive)) << t.toStdString();
    // Adding a column to ADM_NCONTRIB or removing one means changing this number as well.
    EXPECT_EQ(cn.columns("ADM_NCONTRIB").size(), 31);
    EXPECT_TRUE(cn.hasColumn("CONFIG_CORREO", "RUT_EMP"));
}

TEST_F(SchemaTest, TextColumnsIgnoreCaseAndAutonumbersAreNeverReused) {
    // sqlite_master keeps each CREATE TABLE text as it was written, line breaks included. The
    // checks below go line by line, so they rely on the scripts giving each column a line of its
    // own.
    for (const QString& sql :
         rows("SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        for (const QString& line : sql.split(u'\n')) {
            // The word boundaries restrict the match to TEXT or CHAR as whole words. An underscore
            // counts as part of a word, so a column name such as X_TEXT does not trigger the
            // check.
            if (line.contains(QRegularExpression(R"(\b(TEXT|CHAR)\b)"))) {
                EXPECT_TRUE(line.contains("COLLATE NOCASE")) << line.toStdString();
            }
            // The whole phrase must stand on the line, so a key made of several columns or a text
            // key fails here too.
            if (line.contains("PRIMARY KEY")) {
                EXPECT_TRUE(line.contains("INTEGER PRIMARY KEY AUTOINCREMENT")) << line.toStdString();
            }
        }
    }
    // Unicode folding of the layer's NOCASE: a name typed in lower case finds the stored one.
    exec(
        "INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES (9, 'x', "
        "'ÑIQUEN', 2022, 1)");
    // The NOCASE built into SQLite folds only the letters A to Z. With it Ñ and ñ would differ and
    // the count would be 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_NOMBRE = 'ñiquen'").toInt(), 1);
    // A deleted row's id does not come back.
    exec("DELETE FROM ADM_PARAMETRO");
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 1, 1, "
        "1)");
    const qint64 first = scalar("SELECT MAX(ID_PAR) FROM ADM_PARAMETRO").toLongLong();
    exec("DELETE FROM ADM_PARAMETRO");
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 1, 1, "
        "1)");
    // The table was emptied in between. Without AUTOINCREMENT SQLite would number the first row of
    // an empty table 1 again; with it, the highest id ever given is remembered and the next one
    // lies above it.
    EXPECT_GT(scalar("SELECT MAX(ID_PAR) FROM ADM_PARAMETRO").toLongLong(), first);
}

TEST_F(SchemaTest, SeedRowsHoldTheIdsTheProgramLooksUp) {
    // Expected rows are written as their columns joined by a bar, with NULL for a Null value. The
    // ids are part of the contract: the upgrade tests, for instance, use 71 as product code 1 of
    // 2022.
    struct Case {
        const char* sql;
        QStringList expected;
    } cases[] = {
        {"SELECT ID_PROD, PROD_CODIGO, PROD_ANIO FROM ADM_PRODUCTO ORDER BY ID_PROD",
         {"71|1|2022", "74|2|2022", "75|3|2022"}},
        {"SELECT ID_CONST, CONST_NOMBRE, CONST_TIPO FROM ADM_CONSTANTE ORDER BY ID_CONST",
         {"1|ANIO_TRIBUTARIO|INTEGER", "2|NUM_MAX_CONTRIB|INTEGER", "3|MES_ACTUAL|INTEGER", "4|UTA|DOUBLE",
          "5|REBAVALIN4|INTEGER", "6|REAPAG|DOUBLE", "7|MESINI_ACT|INTEGER", "8|MESFIN_ACT|INTEGER"}},
        {"SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO ORDER BY ID_TPA",
         {"1|UF", "2|UTM", "3|IPC", "4|FACTOR", "5|VARIPC", "6|FACTORFUT"}},
        {"SELECT TU_DESCRIPCION FROM ADM_TIPO_USUARIO WHERE ID_TIPOUSR = 2", {"Administrador"}},
        {"SELECT REG_NOMBRE, REG_ORDEN FROM ADM_REGION WHERE ID_REGION = 8", {"7 Maule|7"}},
        {"SELECT REG_NOMBRE, REG_ORDEN, ANIO FROM ADM_REGION2019 WHERE ID_REGION = 8", {"7 Maule|7|2019"}},
        {"SELECT COUNT(*) FROM ADM_REGION", {"16"}},
        {"SELECT TC_DESCRIPCION FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = 6",
         {"Emp. Ind. Responsabilidad ltda. (EIRL)"}},
        {"SELECT COUNT(*) FROM ADM_TIPO_CONTRIB a JOIN ADM_TIPO_CONTRIB2021 b ON a.ID_TIPOCONTRIB = "
         "b.ID_TIPOCONTRIB "
         "AND a.TC_DESCRIPCION = b.TC_DESCRIPCION",
         {"10"}},
        {"SELECT ID_USUARIO, ID_TIPOUSR, USR_LOGIN, USR_CLAVE, USR_ESTADO FROM ADM_USUARIO WHERE ID_USUARIO "
         "<> 90",
         {"1|2|admin|NULL|1"}},
        {"SELECT ID_USUARIO, ID_PROD FROM ADM_PROD_POR_USUARIO", {"1|71"}},
    };
    // For the two taxpayer type tables the query counts pairs equal in both id and description, so
    // one differing text would lower the 10 to 9.
    for (const auto& c : cases) EXPECT_EQ(rows(c.sql), c.expected) << c.sql;
    // Every region's name begins with its number.
    for (const QString& r : rows("SELECT REG_NOMBRE, REG_ORDEN FROM ADM_REGION UNION ALL "
                                 "SELECT REG_NOMBRE, REG_ORDEN FROM ADM_REGION2019")) {
        const QStringList f = r.split(u'|');
        // The added space matters: for order 1 it asks for a name starting with "1 ", which a name
        // starting with "16 " does not satisfy. For "7 Maule|7" the test is whether "7 Maule"
        // starts with "7 ".
        EXPECT_TRUE(f[0].startsWith(f[1] + " ")) << r.toStdString();
    }
}

TEST_F(SchemaTest, SessionHistoryTakesTheSessionRowsColumnForColumn) {
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(dbPath()));
    // The lists are compared in order as well as by name. The INSERT with SELECT * below pairs
    // columns by position, so two swapped columns could put values in the wrong place without an
    // error.
    EXPECT_EQ(cn.columns("ADM_NCONTRIB_SESION"), cn.columns("ADM_NCONTRIB_SESION_HISTORICO"));
    ASSERT_EQ(
        cn.execute(
            "INSERT INTO ADM_NCONTRIB_SESION (ID_SESION_UCP, ID_PROD, ID_USUARIO, ID_CONTRIB, UCP_ESTADO, "
            "UCP_INICIO) VALUES (40000, 71, 1, 2600, 1, '2022-03-01 10:00:00')"),
        1);
    ASSERT_EQ(cn.execute("INSERT INTO ADM_NCONTRIB_SESION_HISTORICO SELECT * FROM ADM_NCONTRIB_SESION"), 1);
    cn.close();
    // Six values were inserted and the table has seven columns, so the last one arrives as Null
    // and must be copied as such.
    EXPECT_EQ(rows("SELECT * FROM ADM_NCONTRIB_SESION_HISTORICO"),
              QStringList{"40000|71|1|2600|1|2022-03-01 10:00:00|NULL"});
}

TEST_F(SchemaTest, CreatingOverAnExistingDatabaseFailsAndKeepsIt) {
    // This value marks the existing file. Had the database been made anew, the first user would no
    // longer carry it.
    exec("UPDATE ADM_USUARIO SET USR_CLAVE = 'kept' WHERE ID_USUARIO = 1");
    QString error;
    EXPECT_FALSE(admin::createAdminDatabase(dbPath(), "x", "y", &error, sqlFolder()));
    EXPECT_EQ(scalar("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = 1").toString(), "kept");
}

// The login as typed; the password only as its hash, which the typed password matches.
TEST_F(SchemaTest, LoginIsStoredAsTypedAndThePasswordAsItsHash) {
    const QString other = env.root() + "/PAR/other.mdb";
    QString error;
    // The apostrophes, the double quote and the semicolon would end a literal or a statement if
    // these values were pasted into SQL text. The creation succeeds only if they are handled as
    // plain data.
    ASSERT_TRUE(admin::createAdminDatabase(other, "o'brien", "pa'ss\"; DROP TABLE ADM_USUARIO;--", &error,
                                           sqlFolder()))
        << error.toStdString();
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(other));
    auto rs = cn.query("SELECT USR_LOGIN, USR_CLAVE, USR_CLAVE_HASH FROM ADM_USUARIO WHERE ID_USUARIO = 1");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), "o'brien");
    EXPECT_TRUE(rs.field(1).isNull());
    // The hash is checked through verificar and not against a fixed string, so the test does not
    // depend on how the hash is written.
    EXPECT_TRUE(admin::credenciales::verificar("pa'ss\"; DROP TABLE ADM_USUARIO;--", rs.field(2).toString()));
}

TEST_F(SchemaTest, MissingSqlFolderIsReportedAndMakesNoFile) {
    const QString other = env.root() + "/PAR/none.mdb";
    QString error;
    EXPECT_FALSE(admin::createAdminDatabase(other, "a", "b", &error, env.root() + "/nowhere"));
    EXPECT_FALSE(error.isEmpty());
    // Creation refuses to work over an existing database, so a half-made file left here could
    // stand in the way of the next attempt.
    EXPECT_FALSE(QFile::exists(other));
}

}  // namespace
}  // namespace admintest
