// The Jet constructs the program's statements were written in, and the SQLite statement written for
// each. Every case runs the literal Jet text on SQLite (what a word-for-word port would do) and the
// statement we write, and compares their effects with the effect the Jet statement had.
#include <QDate>

#include "DbFixture.h"

namespace dbtest {

// One row of the test's table. The two statements are never run on the same data: effect() builds
// a new database from setup for each, so what the Jet text changes cannot reach the run of the
// SQLite one.
struct DialectCase {
    const char* construct;
    QStringList setup;
    const char* jet;          // the statement as the program wrote it for Jet
    // Effects are written with ';' between rows, '|' between columns and <null> for a null, as in
    // "1|Ñuñoa|2022;2|Santiago|2022".
    const char* jetOnSqlite;  // its effect when run as it is on SQLite ("error" when refused)
    const char* sqlite;       // the statement we write ("" when the statement is left out)
    // Bound to the SQLite statement only; the Jet text carries its values inline and runs with no
    // parameters.
    QVariantList params;
    // A CREATE TABLE leaves no rows to look at, so the COUNTER and INT Identity cases insert some
    // here and let the check read the ids they got. These must succeed after the Jet text too.
    QStringList after;     // run after either statement, before the check
    const char* check;     // the rows that show the effect ("" when the statement is a query)
    const char* expected;  // the effect the Jet statement had on Jet
};

class DialectTest : public DbFixture {
protected:
    // Raised before each use, so every run gets a file of its own: the first case uses d1.mdb for
    // the Jet text and d2.mdb for ours.
    int fileNo = 0;
    // Runs one statement on a fresh database made from the setup; answers the rows of the check (or
    // of the statement itself when it is a query), or "error".
    QString effect(const DialectCase& c, const QString& statement, const QVariantList& params) {
        // The one connection serves every run, so it lets go of the previous run's database before
        // the next is made and opened.
        conn.close();
        const QString path = makeDb(QStringLiteral("d%1.mdb").arg(++fileNo), c.setup);
        // EXPECT rather than ASSERT, here and below: gtest's ASSERT macros return without a value
        // and do not compile in a function that returns a QString.
        EXPECT_TRUE(conn.open(path));
        const bool isQuery = QString(c.check).isEmpty();
        QString rows;
        if (isQuery) {
            // This recordset only tells whether the statement was accepted; the text of the rows
            // comes from rowsText, which is given the statement and parameters again.
            platform::db::Recordset rs = conn.query(statement, params);
            if (!rs.isOpen()) return QStringLiteral("error");
            rows = rowsText(statement, params);
        } else if (!statement.isEmpty() && conn.execute(statement, params) < 0) {
            // Only a negative count is a refusal; zero rows changed is a valid effect. An empty
            // statement is not run at all, so the check then shows the setup untouched, as in the
            // last case, where IDDetalle stays 3.
            return QStringLiteral("error");
        }
        for (const QString& s : c.after) EXPECT_GE(conn.execute(s), 0) << s.toStdString();
        return isQuery ? rows : rowsText(c.check);
    }
};

TEST_F(DialectTest, EachJetConstructHasAnSqliteStatementWithTheSameEffect) {
    // The NULL surname tells the two joins apart: with & Luis comes out as "Luis " with its
    // trailing space, with + the whole result is null.
    const QStringList people = {
        "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT, NC_NOMBRE TEXT COLLATE NOCASE, "
        "NC_PATERNO TEXT COLLATE NOCASE)",
        "INSERT INTO c (NC_NOMBRE, NC_PATERNO) VALUES ('Ana', 'Díaz'), ('Luis', NULL)"};
    // Mixed case shows the collation in use. A joined text does not keep its columns' NOCASE, so
    // by bytes 'beta' falls after 'Carlos'; with COLLATE NOCASE it goes between 'Alfa' and
    // 'Carlos'. NOCASE folds ASCII letters only, so Ñ and ñ stay distinct and sort after them.
    const QStringList names = {
        "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT, NC_NOMBRE TEXT COLLATE NOCASE, "
        "NC_PATERNO TEXT COLLATE NOCASE)",
        "INSERT INTO c (NC_NOMBRE, NC_PATERNO) VALUES ('beta', 'x'), ('Alfa', 'y'), ('ñandú', 'z'), "
        "('Carlos', 'w'), "
        "('Ñaco', 'q')"};
    // Inserted against the order of COM_CODIGO, so that the first row by code (Santiago, 13101) is
    // not the first by id. The table has five columns: a SELECT of four with no column list is
    // refused by SQLite, while naming them leaves ID_COMUNA to be numbered, 3 and 4 for the
    // copies.
    const QStringList communes = {
        "CREATE TABLE ADM_COMUNA (ID_COMUNA INTEGER PRIMARY KEY AUTOINCREMENT, ID_REGION INTEGER, "
        "COM_CODIGO TEXT COLLATE NOCASE, COM_NOMBRE TEXT COLLATE NOCASE, COM_ANIO INTEGER)",
        "INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO) VALUES (13, '13120', 'Ñuñoa', "
        "2022), "
        "(13, '13101', 'Santiago', 2022)"};
    // Each row tries one part of the DELETE's condition: id 1 is spared by <> 1, id 2 goes, id 3
    // goes because NOCASE matches the lower-case name, and id 4 belongs to contributor 8. That
    // leaves "1;4".
    const QStringList constants = {
        "CREATE TABLE ADM_CONSTANTE_CONTRIB_PROD (ID_CONST_CP INTEGER PRIMARY KEY AUTOINCREMENT, ID_CONTRIB "
        "INTEGER, "
        "ID_PROD INTEGER, CONST_CP_NOMBRE TEXT COLLATE NOCASE)",
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE) VALUES (7, 74, "
        "'REPRESENTANTE'), "
        "(7, 74, 'REPRESENTANTE'), (7, 74, 'representante'), (8, 74, 'REPRESENTANTE')"};

    // The cases whose Jet effect on SQLite is not "error" are the treacherous ones, since nothing
    // reports them. SQLite takes COUNTER or INT Identity as a plain column type and leaves the ids
    // null, and it turns the bare 110 into text to compare it with a TEXT column, so the UPDATE
    // matches and writes 25.
    const DialectCase cases[] = {
        {"& joins texts, Null as empty",
         people,
         "SELECT NC_NOMBRE & ' ' & NC_PATERNO FROM c ORDER BY id",
         "error",
         "SELECT COALESCE(NC_NOMBRE, '') || ' ' || COALESCE(NC_PATERNO, '') FROM c ORDER BY id",
         {},
         {},
         "",
         "Ana Díaz;Luis "},
        {"+ joins texts, Null propagates",
         people,
         "SELECT NC_NOMBRE + NC_PATERNO FROM c ORDER BY id",
         "error",
         "SELECT NC_NOMBRE || NC_PATERNO FROM c ORDER BY id",
         {},
         {},
         "",
         "AnaDíaz;<null>"},
        {"TOP n",
         communes,
         "SELECT TOP 1 COM_NOMBRE FROM ADM_COMUNA WHERE COM_ANIO = 2022 ORDER BY COM_CODIGO",
         "error",
         "SELECT COM_NOMBRE FROM ADM_COMUNA WHERE COM_ANIO = ? ORDER BY COM_CODIGO LIMIT 1",
         {2022},
         {},
         "",
         "Santiago"},
        {"#date# literal",
         {"CREATE TABLE s (FECHA TEXT COLLATE NOCASE, n INTEGER)",
          "INSERT INTO s VALUES ('2022-01-30 23:59:59', 1), ('2022-01-31 00:00:00', 2), ('2022-02-01 "
          "08:00:00', 3)"},
         "SELECT n FROM s WHERE FECHA >= #01/31/2022# ORDER BY n",
         "error",
         "SELECT n FROM s WHERE FECHA >= ? ORDER BY n",
         {QDate(2022, 1, 31)},
         {},
         "",
         "2;3"},
        {"DELETE *",
         {"CREATE TABLE DIV_GLOBAL (x INTEGER)", "INSERT INTO DIV_GLOBAL VALUES (1), (2)"},
         "DELETE * FROM DIV_GLOBAL",
         "error",
         "DELETE FROM DIV_GLOBAL",
         {},
         {},
         "SELECT count(*) FROM DIV_GLOBAL",
         "0"},
        {"DELETE col-list FROM",
         constants,
         "Delete ID_CONST_CP, ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE From ADM_CONSTANTE_CONTRIB_PROD WHERE "
         "(((ID_CONST_CP) <>1) AND ((ID_CONTRIB)=7) AND ((ID_PROD)=74) AND "
         "((CONST_CP_NOMBRE)='REPRESENTANTE'))",
         "error",
         "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONST_CP <> ? AND ID_CONTRIB = ? AND ID_PROD = ? "
         "AND "
         "CONST_CP_NOMBRE = ?",
         {1, 7, 74, "REPRESENTANTE"},
         {},
         "SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD ORDER BY ID_CONST_CP",
         "1;4"},
        {"COUNTER",
         {},
         "CREATE TABLE ENAJENACIONES (TENAJ INTEGER, MONTOP DOUBLE, ID COUNTER)",
         "<null>;<null>",
         "CREATE TABLE ENAJENACIONES (TENAJ INTEGER, MONTOP DOUBLE, ID INTEGER PRIMARY KEY AUTOINCREMENT)",
         {},
         {"INSERT INTO ENAJENACIONES (TENAJ) VALUES (1)", "INSERT INTO ENAJENACIONES (TENAJ) VALUES (2)"},
         "SELECT ID FROM ENAJENACIONES ORDER BY TENAJ",
         "1;2"},
        {"INT Identity",
         {},
         "CREATE TABLE ADM_COMUNA_CONTRIB (ID_ADMCC INT Identity, ID_CONTRIB LONG, ID_COMUNA LONG, ANIO INT)",
         "<null>;<null>",
         "CREATE TABLE ADM_COMUNA_CONTRIB (ID_ADMCC INTEGER PRIMARY KEY AUTOINCREMENT, ID_CONTRIB INTEGER, "
         "ID_COMUNA INTEGER, ANIO INTEGER)",
         {},
         {"INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB) VALUES (5)",
          "INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB) VALUES (6)"},
         "SELECT ID_ADMCC FROM ADM_COMUNA_CONTRIB ORDER BY ID_CONTRIB",
         "1;2"},
        {"INSERT ... SELECT without a column list (Jet matches columns by name)",
         communes,
         "insert into ADM_COMUNA SELECT ADM_COMUNA.ID_REGION, ADM_COMUNA.COM_CODIGO, ADM_COMUNA.COM_NOMBRE, "
         "2023 as "
         "COM_ANIO FROM ADM_COMUNA WHERE COM_ANIO = 2022",
         "error",
         "INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO) SELECT ID_REGION, COM_CODIGO, "
         "COM_NOMBRE, ? FROM ADM_COMUNA WHERE COM_ANIO = ?",
         {2023, 2022},
         {},
         "SELECT ID_COMUNA, COM_NOMBRE, COM_ANIO FROM ADM_COMUNA ORDER BY ID_COMUNA",
         "1|Ñuñoa|2022;2|Santiago|2022;3|Ñuñoa|2023;4|Santiago|2023"},
        {"ORDER BY over joined texts",
         names,
         "SELECT NC_NOMBRE FROM c ORDER BY (NC_NOMBRE || NC_PATERNO)",
         "Alfa;Carlos;beta;Ñaco;ñandú",
         "SELECT NC_NOMBRE FROM c ORDER BY (NC_NOMBRE || NC_PATERNO) COLLATE NOCASE",
         {},
         {},
         "",
         "Alfa;beta;Carlos;Ñaco;ñandú"},
        {"text column compared with a bare number (Jet: type mismatch, nothing changes)",
         {"CREATE TABLE Tablacodigo (Cod TEXT COLLATE NOCASE, IDDetalle DOUBLE)",
          "INSERT INTO Tablacodigo VALUES ('110', 3)"},
         "UPDATE Tablacodigo SET IDDetalle = 25 WHERE COD =110;",
         "25",
         "",
         {},
         {},
         "SELECT IDDetalle FROM Tablacodigo",
         "3"},
    };
    // The checks do not stop the loop, so one run reports every construct that fails, each under
    // its name from the trace.
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.construct);
        // Pins what a word-for-word port would do. In every case this differs from the expected
        // effect, which is why the statement had to be rewritten.
        EXPECT_EQ(effect(c, QString::fromUtf8(c.jet), {}), QString::fromUtf8(c.jetOnSqlite))
            << "as written for Jet";
        EXPECT_EQ(effect(c, QString::fromUtf8(c.sqlite), c.params), QString::fromUtf8(c.expected))
            << c.sqlite;
    }
}

}  // namespace dbtest
