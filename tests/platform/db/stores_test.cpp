// The same cases on a SQLite file and on a schema of a PostgreSQL server: the program's statements,
// values, transactions, marks and errors answer alike on either store.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <QThread>

#include <functional>
#include <map>
#include <optional>
#include <libpq-fe.h>

#include <QDate>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

namespace dbtest {
namespace {

using platform::db::Connection;
using platform::db::Recordset;

const QStringList kEsquema = {
    QStringLiteral(
        "CREATE TABLE Tablacodigo (Cod TEXT(20) COLLATE NOCASE, Descripcion TEXT(100) COLLATE NOCASE, "
        "valor TEXT(255) COLLATE NOCASE, tipo INTEGER, IDDetalle DOUBLE);"
        "CREATE INDEX IX_Tablacodigo_Cod ON Tablacodigo (Cod);"
        "CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50) COLLATE NOCASE, "
        "Monto DOUBLE, Activo INTEGER, Alta DATETIME, Foto BLOB);"
        "CREATE TABLE Sellos (Tabla TEXT(64) PRIMARY KEY, Sello INTEGER) WITHOUT ROWID;"),
    QStringLiteral(
        "INSERT INTO Tablacodigo (Cod, Descripcion, valor, tipo) VALUES ('1', 'Uno', '100', 1);"
        "INSERT INTO Tablacodigo (Cod, Descripcion, valor, tipo) VALUES ('2', 'Dos', '250', -1);"
        "INSERT INTO Tablacodigo (Cod, Descripcion, valor, tipo) VALUES ('3', 'Tres', NULL, 0);"
        "INSERT INTO Personas (Nombre, Monto, Activo, Alta) VALUES ('oso', 1500.5, -1, '2022-03-01 00:00:00');"
        "INSERT INTO Personas (Nombre, Monto, Activo, Alta) VALUES ('Ñandú', 80, 0, NULL);"
        "INSERT INTO Personas (Nombre, Monto, Activo, Alta) VALUES ('nube', 120, -1, NULL);"
        "INSERT INTO Personas (Nombre, Monto, Activo, Alta) VALUES ('Árbol', 0.25, 0, NULL);"
        "INSERT INTO Personas (Nombre, Monto, Activo, Alta) VALUES ('abeja', NULL, -1, NULL);"),
};

enum class Almacen { Archivo, Servidor };

class Almacenes : public ::testing::TestWithParam<Almacen> {
protected:
    testsupport::TestEnv env;
    Connection conn;
    QString path_;
    QString esquema_;

    bool servidor() const { return GetParam() == Almacen::Servidor; }

    void SetUp() override {
        if (servidor()) {
            QNF22_REQUIERE_SERVIDOR();
            auto& s = testsupport::servidorCompartido();
            static bool preparado = false;
            QString error;
            if (!preparado) {
                ASSERT_TRUE(platform::db::prepararServidor(s.conninfo(), &error)) << error.toStdString();
            }
            preparado = true;
        }
        ASSERT_TRUE(crear(kEsquema, path_, esquema_));
        ASSERT_TRUE(abrir(conn)) << conn.errorDescription().toStdString();
    }

    // A new database (a file or a schema) made from the script.
    bool crear(const QStringList& script, QString& path, QString& esquema) {
        static std::atomic<int> n{0};
        QString error;
        if (servidor()) {
            esquema = QStringLiteral("prueba_%1_%2").arg(::getpid()).arg(++n);
            const bool ok = platform::db::createSchema(testsupport::servidorCompartido().conninfo(), esquema, script, &error);
            EXPECT_TRUE(ok) << error.toStdString();
            return ok;
        }
        path = env.tempPath(QStringLiteral("prueba%1.mdb").arg(++n));
        const bool ok = platform::db::createDatabase(path, script, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
    bool abrir(Connection& c) {
        return servidor() ? c.openServer(testsupport::servidorCompartido().conninfo(), esquema_) : c.open(path_);
    }
    // Personas stamped in Sellos by its own triggers (every insert, update and delete), as the program's
    // return tables are, and the connection following the stamps.
    void sellarPersonas() {
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Sellos (Tabla, Sello) VALUES ('Personas', 0)")), 1);
        for (const char* suceso : {"INSERT", "UPDATE", "DELETE"})
            ASSERT_GE(conn.execute(QStringLiteral("CREATE TRIGGER Sello%1_Personas AFTER %1 ON Personas BEGIN "
                                                  "UPDATE Sellos SET Sello = random() WHERE Tabla = 'Personas'; END")
                                       .arg(QLatin1String(suceso))),
                      0);
        conn.setTableStamps(QStringLiteral("Sellos"));
    }
    // A pass as the desk runs it, trusting the marks and done again after a look when its check failed:
    // it writes Personas' row 1 with the next amount. Its attempts, 0 when it did not commit.
    int pasadaConfiando(int& monto) {
        const int personas = platform::db::tableKey(QStringLiteral("Personas"));
        const QString escribir = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
        for (int intento = 1; intento <= 2; ++intento) {
            if (!conn.beginTransOnKnownMarks()) return 0;
            conn.tableMark(personas);
            if (conn.executeAhead(escribir, {++monto}, 1) == 1 && conn.commitTrans()) return intento;
            if (conn.inTransaction()) conn.rollbackTrans();
            if (!conn.knownMarksFailed()) return 0;
        }
        return 0;
    }
    // A statement committed by another desk on the database (a file's path, a schema): on a server a
    // connection of its own, none of this program's sessions, so that the marks count it as another
    // desk's; on files another connection.
    bool escribirOtroPuesto(const QString& sql, const QString& path, const QString& esquema) {
        if (!servidor()) {
            Connection c;
            return c.open(path) && c.execute(sql) >= 0;
        }
        PGconn* otro = PQconnectdb(testsupport::servidorCompartido().conninfo().toUtf8().constData());
        bool ok = PQstatus(otro) == CONNECTION_OK;
        for (const QString& texto : {QStringLiteral("SET search_path TO \"%1\", qnf22").arg(esquema), sql}) {
            PGresult* r = ok ? PQexec(otro, texto.toUtf8().constData()) : nullptr;
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        PQfinish(otro);
        return ok;
    }
    QString filas(const QString& sql, const QVariantList& valores = {}) { return filasDe(conn, sql, valores); }
    static QString filasDe(Connection& c, const QString& sql, const QVariantList& valores = {}) {
        Recordset rs = c.query(sql, valores);
        if (!rs.isOpen()) return QStringLiteral("<error> ") + c.errorDescription();
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            rows << fields.join('|');
        }
        return rows.join(';');
    }
};

TEST_P(Almacenes, TheProgramsStatementsAnswerAlike) {
    struct Caso {
        const char* sql;
        QVariantList valores;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT Cod, valor FROM Tablacodigo WHERE Cod = ?", {QStringLiteral("2")}, "2|250"},
        {"SELECT Descripcion FROM Tablacodigo WHERE Descripcion = 'UNO'", {}, "Uno"},
        {"SELECT Nombre FROM Personas WHERE Nombre LIKE ? ORDER BY Id", {QStringLiteral("%Ñ%")}, "Ñandú"},
        {"SELECT Nombre FROM Personas WHERE Nombre LIKE 'A%' ORDER BY Id", {}, "abeja"},
        {"SELECT Nombre FROM Personas WHERE Nombre LIKE 'ár%' ORDER BY Id", {}, "Árbol"},
        {"SELECT Nombre FROM Personas WHERE Nombre LIKE 'a_eja' ORDER BY Id", {}, "abeja"},
        // LIKE's text as the program writes it: a qualified name, NOT, a call, a concatenation, an escape
        // character, inside a CASE or parentheses; case aside, accents kept.
        {"SELECT P.Nombre FROM Personas AS P WHERE P.Nombre NOT LIKE ? ORDER BY P.Id", {QStringLiteral("%A%")},
         "oso;nube;Árbol"},
        {"SELECT Nombre FROM Personas WHERE UCASE(Nombre) LIKE ? ORDER BY Id", {QStringLiteral("ñ%")}, "Ñandú"},
        {"SELECT Id FROM Personas WHERE Nombre || '-' || Id LIKE '%DÚ-2' ORDER BY Id", {}, "2"},
        {"SELECT Nombre FROM Personas WHERE Nombre || '%' LIKE ? ESCAPE '\\' ORDER BY Id", {QStringLiteral("OSO\\%")},
         "oso"},
        // An escape character with a case is the very character, never its other case; without one a
        // backslash is a character as any other.
        {"SELECT Nombre FROM Personas WHERE Nombre || '%' LIKE 'OSOX%' ESCAPE 'X' ORDER BY Id", {}, "oso"},
        {"SELECT Nombre FROM Personas WHERE Nombre || '%' LIKE ? ESCAPE 'X' ORDER BY Id", {QStringLiteral("osoX%")}, "oso"},
        {"SELECT count(*) FROM Personas WHERE Nombre || 'x%' LIKE 'OSOx%' ESCAPE 'X'", {}, "0"},
        {"SELECT count(*) FROM Personas WHERE Nombre || '\\x' LIKE '%\\_'", {}, "5"},
        {"SELECT count(*) FROM Personas WHERE Nombre || '\\x' LIKE ?", {QStringLiteral("%\\_")}, "5"},
        {"SELECT count(*) FROM Personas WHERE Nombre || '_' LIKE '%\\_'", {}, "0"},
        {"SELECT CASE WHEN Nombre LIKE 'N%' THEN 1 ELSE 0 END FROM Personas ORDER BY Id", {}, "0;0;1;0;0"},
        {"SELECT count(*) FROM Personas WHERE (Nombre LIKE 'O%') OR Nombre LIKE ?", {QStringLiteral("_RBOL")}, "2"},
        {"SELECT Id FROM Personas WHERE (Nombre || '') LIKE 'OSO' OR Id > 4 AND (Nombre) LIKE 'a%' ORDER BY Id", {},
         "1;5"},
        {"SELECT Id FROM Personas WHERE substr(Nombre, 1, 2) LIKE 'NU' ORDER BY Id", {}, "3"},
        {"SELECT Nombre FROM Personas ORDER BY Nombre", {}, "abeja;Árbol;nube;Ñandú;oso"},
        {"SELECT Nombre FROM Personas ORDER BY (Nombre || '') COLLATE NOCASE DESC", {}, "oso;Ñandú;nube;Árbol;abeja"},
        {"SELECT UCASE(Nombre), LCASE(Nombre) FROM Personas WHERE Id = ?", {2}, "ÑANDÚ|ñandú"},
        {"SELECT IIF(Monto > 100, 'alto', 'bajo') FROM Personas ORDER BY Id", {}, "alto;bajo;alto;bajo;bajo"},
        {"SELECT IFNULL(Alta, 'sin') FROM Personas WHERE Id <= ? ORDER BY Id", {2}, "2022-03-01 00:00:00;sin"},
        {"SELECT count(*), sum(Activo), max(Monto), min(Monto) FROM Personas", {}, "5|-3|1500.5|0.25"},
        {"SELECT max(Monto, 2000), min(Monto, 100) FROM Personas WHERE Id = 1", {}, "2000|100"},
        {"SELECT sum(valor), total(tipo) FROM Tablacodigo", {}, "350|0"},
        {"SELECT Cod FROM Tablacodigo WHERE tipo = True", {}, "2"},
        {"SELECT Cod FROM Tablacodigo WHERE +Descripcion = 'dos' AND +tipo < 0", {}, "2"},
        {"SELECT sum(+tipo < 0), sum(Descripcion = 'Uno') FROM Tablacodigo", {}, "1|1"},
        {"SELECT Cod FROM Tablacodigo WHERE valor IS ? ORDER BY Cod", {QVariant()}, "3"},
        {"SELECT Cod FROM Tablacodigo WHERE valor IS NOT ? ORDER BY Cod", {QStringLiteral("100")}, "2;3"},
        {"SELECT Cod || '-' || Descripcion AS Nombre FROM Tablacodigo WHERE Cod IN (?, ?) ORDER BY Cod",
         {QStringLiteral("1"), QStringLiteral("3")}, "1-Uno;3-Tres"},
        {"SELECT CAST(valor AS INTEGER) * 2, CAST(tipo AS REAL) / 2 FROM Tablacodigo WHERE Cod = '1'", {}, "200|0.5"},
        {"SELECT Cod FROM Tablacodigo WHERE Cod = ?1 OR Descripcion = ?1", {QStringLiteral("Dos")}, "2"},
        {"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name", {},
         "Personas;Sellos;Tablacodigo"},
        {"SELECT tbl_name FROM sqlite_master WHERE name = ? COLLATE NOCASE", {QStringLiteral("ix_tablacodigo_cod")},
         "Tablacodigo"},
        {"SELECT Nombre FROM Personas WHERE Id IN (SELECT Id FROM Personas WHERE Activo = -1) ORDER BY Id LIMIT 2", {},
         "oso;nube"},
        // Reads that stop at their first rows, with values: names equal but for case, never for accents.
        {"SELECT Nombre FROM Personas WHERE Nombre = ? LIMIT 1", {QStringLiteral("ÑANDÚ")}, "Ñandú"},
        {"SELECT Nombre FROM Personas WHERE Nombre = ? LIMIT 1", {QStringLiteral("Nandu")}, ""},
        {"SELECT Cod FROM Tablacodigo WHERE EXISTS (SELECT 1 FROM Personas WHERE Nombre = ? AND Monto < ?) ORDER BY Cod",
         {QStringLiteral("ÁRBOL"), 1}, "1;2;3"},
        {"SELECT count(*) FROM Tablacodigo WHERE EXISTS (SELECT 1 FROM Personas WHERE Nombre = ?)", {QStringLiteral("arbol")},
         "0"},
        {"SELECT typeof(Monto), typeof(Activo), typeof(Nombre), typeof(Alta) FROM Personas WHERE Id = 2", {},
         "real|integer|text|null"},
        {"SELECT count(*) FROM pragma_index_list(?) WHERE \"unique\"", {QStringLiteral("Sellos")}, "1"},
        {"SELECT count(*) FROM pragma_index_list(?) WHERE \"unique\"", {QStringLiteral("Tablacodigo")}, "0"},
        {"SELECT \"unique\" FROM pragma_index_list(?)", {QStringLiteral("Tablacodigo")}, "0"},
        // Trimming by a set of characters, exactly (not by the column's case), whatever the value's kind;
        // Null trims to Null.
        {"SELECT trim(?, ' ' || char(9, 10, 11, 12, 13)), ltrim(?, 'xy'), rtrim(?, 'xy'), trim(?)",
         {QStringLiteral(" \t1\r\n"), QStringLiteral("yxaby"), QStringLiteral("yxaby"), QStringLiteral("  a b ")},
         "1|aby|yxab|a b"},
        {"SELECT trim(Descripcion, 'Uo'), trim(Descripcion, 'u'), ltrim(Descripcion, 'DOS'), rtrim(Cod || 'xx', 'x') "
         "FROM Tablacodigo WHERE tipo < 0 OR Cod = '1' ORDER BY Cod",
         {}, "n|Uno|Uno|1;Dos|Dos|os|2"},
        {"SELECT trim(tipo, '-'), trim(Monto, '15'), ltrim(Activo, '-'), trim(Id) FROM Personas, Tablacodigo "
         "WHERE Id = 1 AND Cod = '2'",
         {}, "1|00.|1|1"},
        {"SELECT coalesce(trim(NULL, 'a'), 'nulo'), coalesce(trim('a', NULL), 'nulo'), coalesce(rtrim(valor, ' '), 'nulo'), "
         "trim('abc', '') FROM Tablacodigo WHERE Cod = '3'",
         {}, "nulo|nulo|nulo|abc"},
        {"SELECT count(*) FROM Tablacodigo WHERE TRIM(' ' || Cod || char(13), ' ' || char(9, 10, 11, 12, 13)) = '2' "
         "COLLATE BINARY",
         {}, "1"},
        // Characters by their codes; a code outside Unicode is the replacement character.
        {"SELECT char(72, 111, 108, 97), char(?, ?), char(241) || char(), char(-1) = char(65533), char(1114112) = char(65533)",
         {9, 90}, "Hola|\tZ|ñ|1|1"},
        {"SELECT CAST(tipo AS CHAR(10)) FROM Tablacodigo WHERE Cod = '2'", {}, "-1"},
        // A subquery read as a table needs no name of its own.
        {"SELECT total(m), count(*) FROM (SELECT abs(tipo) AS m FROM Tablacodigo ORDER BY rowid)", {}, "2|3"},
        {"SELECT Nombre, Cod FROM Personas, (SELECT Cod FROM Tablacodigo WHERE tipo < 0) WHERE Id = 2", {}, "Ñandú|2"},
        {"SELECT count(*) FROM Personas JOIN (SELECT Descripcion FROM Tablacodigo) ON Descripcion = 'dos'", {}, "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(filas(QString::fromUtf8(c.sql), c.valores), QString::fromUtf8(c.esperado));
    }
}

// Which texts of a case-blind column count as one: those that differ only in case, never those that
// differ in an accent or a letter, whether the statement filters (by a value, a list or another column),
// groups, removes repeats or orders them, and over an index or a walk of the rows alike.
TEST_P(Almacenes, TextsEqualButForCaseAreOneAndAccentsKeepThemApart) {
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TABLE Nombres (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "Nombre TEXT(30) COLLATE NOCASE, Clave TEXT(4) COLLATE NOCASE, Monto DOUBLE)")),
              0);
    ASSERT_GE(conn.execute(QStringLiteral("CREATE INDEX IX_Nombres_Clave ON Nombres (Clave)")), 0);
    const char* const nombres[][2] = {
        {"Núñez", "EMP5"}, {"NÚÑEZ", "emp5"}, {"Nuñez", "Emp5"}, {"Núnez", "EMP6"}, {"núñez", "EMP5"},
        {"Ángel", "EMP6"}, {"angel", "EMP5"}, {"ÁNGEL", "EMP5"}, {"Peña", "EMP5"}, {"Pena", "EMP5"},
    };
    int monto = 1;
    for (const auto& n : nombres)
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Nombres (Nombre, Clave, Monto) VALUES (?, ?, ?)"),
                               {QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), monto++}),
                  1);
    struct Caso {
        const char* sql;
        QVariantList valores;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT Id FROM Nombres WHERE Nombre = 'núñez' ORDER BY Id", {}, "1;2;5"},
        {"SELECT Id FROM Nombres WHERE Nombre = ? ORDER BY Id", {QStringLiteral("ÁnGeL")}, "6;8"},
        {"SELECT Id FROM Nombres WHERE Nombre = ? ORDER BY Id", {QStringLiteral("PEÑA")}, "9"},
        {"SELECT Id FROM Nombres WHERE Nombre <> 'NÚÑEZ' AND Nombre LIKE 'n%' ORDER BY Id", {}, "3;4"},
        {"SELECT Id FROM Nombres WHERE Nombre IN ('ANGEL', 'pena') ORDER BY Id", {}, "7;10"},
        {"SELECT Id FROM Nombres WHERE Clave = 'EMP5' AND Nombre = ? ORDER BY Id", {QStringLiteral("NUÑEZ")}, "3"},
        {"SELECT count(*), sum(Monto) FROM Nombres WHERE Clave = ?", {QStringLiteral("emp5")}, "8|45"},
        {"SELECT a.Id, b.Id FROM Nombres a JOIN Nombres b ON b.Nombre = a.Nombre AND b.Id > a.Id ORDER BY a.Id, b.Id",
         {}, "1|2;1|5;2|5;6|8"},
        {"SELECT count(*), min(Id), sum(Monto) FROM Nombres GROUP BY Nombre ORDER BY min(Id)", {},
         "3|1|8;1|3|3;1|4|4;2|6|14;1|7|7;1|9|9;1|10|10"},
        {"SELECT count(*), min(Id) FROM Nombres GROUP BY Clave, Nombre ORDER BY min(Id)", {},
         "3|1;1|3;1|4;1|6;1|7;1|8;1|9;1|10"},
        {"SELECT count(*) FROM (SELECT DISTINCT Nombre FROM Nombres)", {}, "7"},
        {"SELECT count(*) FROM (SELECT DISTINCT Clave FROM Nombres)", {}, "2"},
        {"SELECT Id FROM Nombres WHERE Clave = 'EMP6' ORDER BY Nombre, Id", {}, "6;4"},
        {"SELECT Id FROM Nombres WHERE Clave = 'EMP5' ORDER BY Nombre, Id", {}, "7;8;3;1;2;5;10;9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(filas(QString::fromUtf8(c.sql), c.valores), QString::fromUtf8(c.esperado));
    }
}

TEST_P(Almacenes, WritesAnswerAlike) {
    struct Caso {
        const char* sql;
        QVariantList valores;
        long long filas;
        const char* consulta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"INSERT OR IGNORE INTO Sellos (Tabla, Sello) VALUES (?, ?)", {QStringLiteral("A"), 1}, 1,
         "SELECT Tabla, Sello FROM Sellos", "A|1"},
        {"INSERT OR IGNORE INTO Sellos (Tabla, Sello) VALUES (?, ?)", {QStringLiteral("A"), 2}, 0,
         "SELECT Tabla, Sello FROM Sellos", "A|1"},
        {"INSERT OR REPLACE INTO Sellos (Tabla, Sello) VALUES (?, ?)", {QStringLiteral("A"), 3}, 1,
         "SELECT Tabla, Sello FROM Sellos", "A|3"},
        {"REPLACE INTO Sellos (Tabla, Sello) VALUES (?, random())", {QStringLiteral("B")}, 1,
         "SELECT count(*) FROM Sellos WHERE Sello IS NOT NULL", "2"},
        // A text for a numeric column is read as a regional number.
        {"UPDATE Personas SET Monto = ? WHERE Id = ?", {QStringLiteral("1.234,5"), 2}, 1,
         "SELECT Monto FROM Personas WHERE Id = 2", "1234.5"},
        {"UPDATE Personas SET Activo = ? WHERE Id = ?", {true, 2}, 1, "SELECT Activo FROM Personas WHERE Id = 2", "-1"},
        {"UPDATE Personas SET Alta = ? WHERE Id = ?", {QDate(2022, 4, 30), 2}, 1,
         "SELECT Alta FROM Personas WHERE Id = 2", "2022-04-30 00:00:00"},
        {"UPDATE Personas SET Monto = NULL WHERE Monto > ?", {100000}, 0, "SELECT count(*) FROM Personas", "5"},
        {"DELETE FROM Personas WHERE Nombre = ?", {QStringLiteral("ABEJA")}, 1, "SELECT count(*) FROM Personas", "4"},
        {"UPDATE Tablacodigo SET valor = ?, tipo = ? WHERE IDDetalle IS NULL AND Cod = ?",
         {QStringLiteral("x"), 1, QStringLiteral("1")}, 1, "SELECT count(*) FROM Tablacodigo WHERE valor = 'x'", "1"},
        // A real for a text column is written as SQLite renders it; NaN is Null.
        {"UPDATE Tablacodigo SET valor = ? WHERE Cod = '3'", {1234567890123456.0}, 1,
         "SELECT valor FROM Tablacodigo WHERE Cod = '3'", "1.23456789012346e+15"},
        {"UPDATE Tablacodigo SET valor = ? WHERE Cod = '3'", {7.0}, 1, "SELECT valor FROM Tablacodigo WHERE Cod = '3'",
         "7.0"},
        {"UPDATE Tablacodigo SET valor = ? WHERE Cod = '3'", {0.1 + 0.2}, 1,
         "SELECT valor FROM Tablacodigo WHERE Cod = '3'", "0.3"},
        {"UPDATE Tablacodigo SET valor = ? WHERE Cod = '3'", {std::nan("")}, 1,
         "SELECT count(*) FROM Tablacodigo WHERE valor IS NULL", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(conn.execute(QString::fromUtf8(c.sql), c.valores), c.filas) << conn.errorDescription().toStdString();
        EXPECT_EQ(filas(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado));
    }
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES (?)"), {QStringLiteral("zorro")}), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT max(Id) FROM Personas")), QString::number(conn.lastInsertId()));
    EXPECT_EQ(conn.lastInsertId(), 6);
}

TEST_P(Almacenes, ValuesKeepTheirKindAndNullStaysApart) {
    const QByteArray foto("\x00\x01\xff", 3);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre, Monto, Activo, Alta, Foto) VALUES (?, ?, ?, ?, ?)"),
                           {QStringLiteral(""), 0.0, 0, QVariant(), foto}),
              1);
    Recordset rs = conn.query(QStringLiteral("SELECT Nombre, Monto, Activo, Alta, Foto, Id FROM Personas WHERE Id = ?"),
                              {conn.lastInsertId()});
    ASSERT_FALSE(rs.eof()) << conn.errorDescription().toStdString();
    EXPECT_EQ(rs.field(0).typeId(), QMetaType::QString);
    EXPECT_FALSE(rs.field(0).isNull());
    EXPECT_EQ(rs.field(1).typeId(), QMetaType::Double);
    EXPECT_EQ(rs.field(2).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(rs.field(3).isNull());
    EXPECT_EQ(rs.field(4).toByteArray(), foto);
    EXPECT_EQ(rs.field(5).typeId(), QMetaType::LongLong);
    // Fields by name without regard to case, spelled as the statement or the table spells them.
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("Nombre"));
    EXPECT_EQ(rs.fieldTable(1), QStringLiteral("Personas"));
    EXPECT_EQ(rs.fieldColumn(1), QStringLiteral("Monto"));
    EXPECT_TRUE(rs.hasField(QStringLiteral("ACTIVO")));
    EXPECT_EQ(conn.tables(), (QStringList{"Personas", "Sellos", "Tablacodigo"}));
    EXPECT_EQ(conn.columns(QStringLiteral("tablacodigo")),
              (QStringList{"Cod", "Descripcion", "valor", "tipo", "IDDetalle"}));
    ASSERT_GE(conn.execute(QStringLiteral("ALTER TABLE Tablacodigo ADD COLUMN Linea TEXT(10) COLLATE NOCASE")), 0)
        << conn.errorDescription().toStdString();
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("Tablacodigo"), QStringLiteral("Linea")));
    EXPECT_EQ(conn.columns(QStringLiteral("Tablacodigo")).last(), QStringLiteral("Linea"));
}

// A query's rows handed one at a time as they are read are the record set's rows: each field of each
// row, its kind and its value (a text, a blob, Null, a whole number and a fraction; a text's bytes too;
// the fields as numbers, Null as 0, refused over any text or blob among them); no row for none, and a
// failure said as query() says it, the statement told to an observer as query() tells it.
TEST_P(Almacenes, RowsHandedAsReadAreTheRecordSetsRows) {
    const QByteArray foto("\x00\x01\xff", 3);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre, Monto, Activo, Foto) VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("ceibo"), 7.0, 3, foto}),
              1);
    const struct {
        const char* sql;
        QVariantList valores;
    } casos[] = {
        {"SELECT Id, Nombre, Monto, Activo, Alta, Foto FROM Personas ORDER BY Id", {}},
        {"SELECT Id, Monto * 2, Nombre FROM Personas WHERE Activo = ? ORDER BY Id", {-1}},
        {"SELECT Cod, tipo FROM Tablacodigo WHERE Cod = ?", {QStringLiteral("9")}},
        {"SELECT Cod FROM NoHay", {}},
    };
    using Celda = Recordset::Cell;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        QList<bool> dichas, dichasAntes;
        conn.setStatementObserver([&](const platform::db::StatementRun& r) { dichasAntes << r.ok; });
        Recordset rs = conn.query(sql, c.valores);
        const int error = conn.errorNumber();
        conn.clearError();
        QStringList esperadas, leidas;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const std::optional<double> n = rs.fieldNumber(i);
                campos << QStringLiteral("%1:%2:%3").arg(rs.field(i).typeId()).arg(rs.field(i).isNull()).arg(
                    n ? QString::number(*n, 'g', 17) : rs.field(i).toString());
            }
            esperadas << campos.join(u'|');
        }
        conn.setStatementObserver([&](const platform::db::StatementRun& r) { dichas << r.ok; });
        const bool bien = conn.queryRows(sql, c.valores, [&](const platform::db::QueryRow& fila) {
            std::vector<Celda> celdas(size_t(fila.fieldCount()));
            fila.cells(0, fila.fieldCount(), celdas.data());
            QStringList campos;
            for (int i = 0; i < fila.fieldCount(); ++i) {
                const Celda& k = celdas[size_t(i)];
                const QVariant v = fila.field(i);
                const bool numero = k.type == Celda::Integer || k.type == Celda::Real;
                EXPECT_EQ(k.type == Celda::Null, v.isNull()) << i;
                // A text's bytes as the text reads; nothing for any other field.
                const QByteArray texto =
                    v.typeId() == QMetaType::QString && !v.isNull() ? v.toString().toUtf8() : QByteArray();
                EXPECT_EQ(fila.utf8(i).toByteArray(), texto) << i;
                campos << QStringLiteral("%1:%2:%3").arg(v.typeId()).arg(v.isNull()).arg(
                    numero ? QString::number(k.type == Celda::Integer ? double(k.integer) : k.real, 'g', 17)
                           : v.toString());
            }
            // As numbers: each field alone, and every run of fields from the first, a text or a blob
            // anywhere in it refusing the run.
            bool todosNumeros = true;
            for (int i = 0; i < fila.fieldCount(); ++i) {
                SCOPED_TRACE(i);
                const Celda& k = celdas[size_t(i)];
                const bool otro = k.type == Celda::Text || k.type == Celda::Blob;
                double x = -1;
                ASSERT_EQ(fila.numbers(i, 1, &x), !otro);
                if (!otro) {
                    EXPECT_EQ(x, k.type == Celda::Integer ? double(k.integer) : k.type == Celda::Real ? k.real : 0.0);
                }
                todosNumeros = todosNumeros && !otro;
                std::vector<double> v(size_t(i) + 1, -1.0);
                EXPECT_EQ(fila.numbers(0, i + 1, v.data()), todosNumeros);
                if (todosNumeros) {
                    EXPECT_EQ(v.back(), x);
                }
            }
            leidas << campos.join(u'|');
        });
        conn.setStatementObserver({});
        EXPECT_EQ(bien, rs.isOpen());
        EXPECT_EQ(conn.errorNumber(), error);
        EXPECT_EQ(dichas, dichasAntes);
        EXPECT_EQ(leidas.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
        conn.clearError();
    }
}

TEST_P(Almacenes, APassIsWholeOrNotAtAll) {
    const QString contar = QStringLiteral("SELECT count(*) FROM Personas");
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_TRUE(conn.inTransaction());
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('x')")), 1);
    EXPECT_TRUE(conn.rollbackTrans());
    EXPECT_EQ(filas(contar), QStringLiteral("5"));
    {
        platform::db::Transaccion t(conn);
        ASSERT_TRUE(t.abierta());
        // A failed statement fails alone; the transaction goes on, as on SQLite.
        EXPECT_LT(conn.execute(QStringLiteral("INSERT INTO NoExiste (a) VALUES (1)")), 0);
        EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('y')")), 1);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(filas(contar), QStringLiteral("6"));
    {
        platform::db::Transaccion t(conn);
        EXPECT_EQ(conn.execute(QStringLiteral("DELETE FROM Personas")), 6);
    }  // not committed: rolled back
    EXPECT_EQ(filas(contar), QStringLiteral("6"));
    EXPECT_FALSE(conn.commitTrans());
}

// A write whose rows the caller knows answers those rows and is kept with its transaction, on either
// store; on the server the writes of a transaction go without a round trip each: their answers come with
// the next statement that waits for one (a read, the commit).
TEST_P(Almacenes, WritesWhoseRowsTheCallerKnowsAnswerThemAndCommitWhole) {
    const QString codigo = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    const QString montos = QStringLiteral("UPDATE Personas SET Monto = Monto + 1 WHERE Activo = ?");
    // Outside a transaction it runs as any write, and answers what it changed.
    EXPECT_EQ(conn.executeAhead(QStringLiteral("UPDATE Personas SET Monto = 1 WHERE Activo = -1"), {}, 1, true), 3);
    platform::db::Transaccion t(conn);
    ASSERT_TRUE(t.abierta());
    ASSERT_EQ(conn.executeAhead(codigo, {QStringLiteral("7"), QStringLiteral("1")}, 1), 1);
    ASSERT_EQ(conn.executeAhead(montos, {0}, 2), 2);
    // The same statements again, under a savepoint of the program's: no round trip until an answer is asked for.
    const quint64 vueltas = platform::db::vueltasServidor();
    EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("8"), QStringLiteral("2")}, 1), 1);
    ASSERT_EQ(conn.execute(QStringLiteral("SAVEPOINT dentro")), 0);
    EXPECT_EQ(conn.executeAhead(montos, {-1}, 3), 3);
    ASSERT_EQ(conn.execute(QStringLiteral("RELEASE dentro")), 0);
    EXPECT_EQ(platform::db::vueltasServidor(), vueltas);
    // What the transaction reads next follows its writes.
    EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod IN ('1', '2') ORDER BY Cod")), QStringLiteral("7;8"));
    EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("9"), QStringLiteral("3")}, 1), 1);
    const quint64 antesDelCommit = platform::db::vueltasServidor();
    ASSERT_TRUE(t.commit()) << t.errorCommit().toStdString();
    if (servidor()) {
        EXPECT_EQ(platform::db::vueltasServidor(), antesDelCommit + 1) << "the write ahead and the commit";
    }
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    EXPECT_EQ(filasDe(otra, QStringLiteral("SELECT valor FROM Tablacodigo ORDER BY Cod")), QStringLiteral("7;8;9"));
    EXPECT_EQ(filasDe(otra, QStringLiteral("SELECT Monto FROM Personas ORDER BY Id")), QStringLiteral("2;81;2;1.25;2"));
}

// Many writes of one statement whose rows the caller knows leave what each left in turn: a row two of
// them find keeps the last one's values (also when the two find it under names that differ only in
// case), a value of quotes and backslashes or Null arrives as given, a read among them sees those before
// it, and a write that computes from its row adds up run after run. On a server the runs of one such
// update go to the server as one statement for all of them, sent with the commit.
TEST_P(Almacenes, ManyWritesOfOneStatementLeaveWhatEachLeftInTurn) {
    const QString codigo = QStringLiteral("UPDATE Tablacodigo SET valor = ?, tipo = ? WHERE Cod = ?");
    const QString monto = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Nombre = ?");
    const QString suma = QStringLiteral("UPDATE Personas SET Monto = Monto + ? WHERE Id = ?");
    platform::db::Transaccion t(conn);
    ASSERT_TRUE(t.abierta());
    // Each statement's first run prepares what it needs on the server (its waits are not counted below).
    ASSERT_EQ(conn.executeAhead(codigo, {QStringLiteral("0"), 0, QStringLiteral("3")}, 1), 1);
    ASSERT_EQ(conn.executeAhead(monto, {1.0, QStringLiteral("nube")}, 1), 1);
    ASSERT_EQ(conn.executeAhead(suma, {1, 4}, 1), 1);
    ASSERT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '3'")), QStringLiteral("0"));
    const quint64 sentencias = platform::db::sentenciasServidor();
    const quint64 vueltas = platform::db::vueltasServidor();
    struct Corrida {
        QVariantList valores;
    };
    // A series' first runs go each alone, at once; the runs after them wait and go as one statement (each
    // row left as the last run that found it left it, whichever way the runs before went).
    const Corrida primeros[] = {
        {{QStringLiteral("w"), 9, QStringLiteral("1")}},
        {{QStringLiteral("x"), 9, QStringLiteral("2")}},
        {{QStringLiteral("y"), 9, QStringLiteral("3")}},
        {{QStringLiteral("z"), 9, QStringLiteral("1")}},
    };
    const Corrida codigos[] = {
        {{QStringLiteral("a"), 1, QStringLiteral("1")}},
        {{QStringLiteral("dice \"sí\" \\ no"), 2, QStringLiteral("2")}},
        {{QStringLiteral("c"), 3, QStringLiteral("1")}},  // the first row again: this value stays
        {{QVariant(), QVariant(), QStringLiteral("3")}},
    };
    for (const Corrida& c : primeros) ASSERT_EQ(conn.executeAhead(codigo, c.valores, 1), 1);
    if (servidor()) {
        EXPECT_EQ(platform::db::sentenciasServidor() - sentencias, 4u) << "each sent as it came";
    }
    for (const Corrida& c : codigos) ASSERT_EQ(conn.executeAhead(codigo, c.valores, 1), 1);
    if (servidor()) {
        EXPECT_EQ(platform::db::sentenciasServidor() - sentencias, 4u) << "the rest waiting for one lot";
    }
    for (double m : {1.0, 2.0, 3.0, 4.0}) ASSERT_EQ(conn.executeAhead(monto, {m, QStringLiteral("oso")}, 1), 1);
    ASSERT_EQ(conn.executeAhead(monto, {7.5, QStringLiteral("OSO")}, 1), 1);
    ASSERT_EQ(conn.executeAhead(monto, {9.25, QStringLiteral("oso")}, 1), 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(conn.executeAhead(suma, {10, 2}, 1), 1);
    if (servidor()) {
        EXPECT_EQ(platform::db::vueltasServidor(), vueltas) << "nothing waited for";
        // Each series' first four runs alone, then one statement for the codes' next four runs and one for
        // the amounts' next two: the runs of the sum, which computes from its row, go one by one.
        EXPECT_EQ(platform::db::sentenciasServidor() - sentencias, 13u);
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT Cod, valor, tipo FROM Tablacodigo ORDER BY Cod")),
              QStringLiteral("1|c|3;2|dice \"sí\" \\ no|2;3|<null>|<null>"));
    EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id IN (1, 2) ORDER BY Id")),
              QStringLiteral("9.25;110"));
    ASSERT_TRUE(t.commit()) << t.errorCommit().toStdString();
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    EXPECT_EQ(filasDe(otra, QStringLiteral("SELECT Cod, valor, tipo FROM Tablacodigo ORDER BY Cod")),
              QStringLiteral("1|c|3;2|dice \"sí\" \\ no|2;3|<null>|<null>"));
    EXPECT_EQ(filasDe(otra, QStringLiteral("SELECT Monto FROM Personas ORDER BY Id")),
              QStringLiteral("9.25;110;1;1.25;<null>"));
}

// A savepoint keeps or takes back what followed it, whole: inside a transaction, nested, and on its own,
// where it begins a transaction that its release commits; a failed statement under it fails alone.
TEST_P(Almacenes, ASavepointKeepsOrTakesBackWhatFollowedItWhole) {
    struct Caso {
        const char* nombre;
        std::vector<const char*> sentencias;  // each one answers without error
        const char* quedan;                    // the names of the rows added that stand after a rollback of the rest
        bool enTransaccion;                    // whether a transaction is still open after the statements
    };
    const Caso casos[] = {
        {"rolled back to inside a transaction",
         {"BEGIN", "INSERT INTO Personas (Nombre) VALUES ('a')", "SAVEPOINT p",
          "INSERT INTO Personas (Nombre) VALUES ('b')", "ROLLBACK TO p", "INSERT INTO Personas (Nombre) VALUES ('c')",
          "RELEASE p", "COMMIT"},
         "a,c", false},
        {"nested, rolled back to the outer one",
         {"BEGIN", "SAVEPOINT uno", "INSERT INTO Personas (Nombre) VALUES ('d')", "SAVEPOINT dos",
          "INSERT INTO Personas (Nombre) VALUES ('e')", "ROLLBACK TRANSACTION TO SAVEPOINT uno",
          "INSERT INTO Personas (Nombre) VALUES ('f')", "RELEASE SAVEPOINT uno", "COMMIT"},
         "f", false},
        {"the inner one released, the outer rolled back",
         {"BEGIN", "SAVEPOINT uno", "SAVEPOINT dos", "INSERT INTO Personas (Nombre) VALUES ('g')", "RELEASE dos",
          "ROLLBACK TO uno", "COMMIT"},
         "", false},
        {"on its own it begins a transaction and its release commits it",
         {"SAVEPOINT solo", "INSERT INTO Personas (Nombre) VALUES ('h')", "SAVEPOINT dentro",
          "INSERT INTO Personas (Nombre) VALUES ('i')", "ROLLBACK TO dentro", "RELEASE solo"},
         "h", false},
        {"on its own, rolled back to, the transaction stays open",
         {"SAVEPOINT solo", "INSERT INTO Personas (Nombre) VALUES ('j')", "ROLLBACK TO solo"}, "", true},
        {"the release of an inner one leaves the transaction open",
         {"SAVEPOINT solo", "SAVEPOINT dentro", "INSERT INTO Personas (Nombre) VALUES ('k')", "RELEASE dentro"}, "",
         true},
    };
    const QString nuevas = QStringLiteral("SELECT group_concat(Nombre, ',') FROM (SELECT Nombre FROM Personas WHERE Id > 5 "
                                          "ORDER BY Nombre) AS n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* q : c.sentencias) EXPECT_GE(conn.execute(QString::fromLatin1(q)), 0) << q << ": "
                                                                                              << conn.errorDescription().toStdString();
        EXPECT_EQ(conn.inTransaction(), c.enTransaccion);
        if (conn.inTransaction()) conn.rollbackTrans();
        EXPECT_EQ(filas(nuevas), c.quedan == std::string() ? QStringLiteral("<null>") : QString::fromLatin1(c.quedan));
        ASSERT_GE(conn.execute(QStringLiteral("DELETE FROM Personas WHERE Id > 5")), 0);
    }
    // A failed statement under a savepoint takes back only itself.
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_GE(conn.execute(QStringLiteral("SAVEPOINT p")), 0);
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('l')")), 1);
    EXPECT_LT(conn.execute(QStringLiteral("INSERT INTO NoExiste (a) VALUES (1)")), 0);
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('m')")), 1);
    EXPECT_GE(conn.execute(QStringLiteral("RELEASE p")), 0);
    EXPECT_TRUE(conn.commitTrans());
    EXPECT_EQ(filas(nuevas), QStringLiteral("l,m"));
    // A savepoint that does not exist is refused, and the transaction goes on.
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_LT(conn.execute(QStringLiteral("ROLLBACK TO nadie")), 0);
    EXPECT_LT(conn.execute(QStringLiteral("RELEASE nadie")), 0);
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('n')")), 1);
    EXPECT_TRUE(conn.commitTrans());
    EXPECT_EQ(filas(nuevas), QStringLiteral("l,m,n"));
}

TEST_P(Almacenes, TriggersWriteTheStampsWhoeverWrites) {
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Sellos (Tabla, Sello) VALUES ('Personas', 0)")), 1);
    for (const char* suceso : {"INSERT", "UPDATE", "DELETE"})
        ASSERT_GE(conn.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS Sello%1_Personas AFTER %1 ON Personas BEGIN "
                                              "UPDATE Sellos SET Sello = random() WHERE Tabla = 'Personas'; END")
                                   .arg(QLatin1String(suceso))),
                  0)
            << conn.errorDescription().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Personas'")),
              QStringLiteral("3"));
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    ASSERT_EQ(otra.execute(QStringLiteral("UPDATE Personas SET Monto = 1 WHERE Id = 1")), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT Sello <> 0 FROM Sellos")), QStringLiteral("1"));
    ASSERT_GE(conn.execute(QStringLiteral("DROP TRIGGER IF EXISTS SelloUPDATE_Personas")), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")), QStringLiteral("2"));
    EXPECT_GE(conn.execute(QStringLiteral("DROP TRIGGER IF EXISTS NoHay")), 0);
}

// Tables stamped by triggers of one text each (the table named in it): every insert, update and delete
// of any of them moves that table's stamp and no other, in its own database alone, whichever database
// the writing connection was in before (on a server the triggers of one body share one function of the
// installation, its tables found in the writer's schema).
TEST_P(Almacenes, EveryWriteOfAStampedTableMovesItsOwnStampAlone) {
    const QStringList tablas = {QStringLiteral("Personas"), QStringLiteral("Tablacodigo")};
    const auto sellar = [&](Connection& c) {
        for (const QString& t : tablas) {
            ASSERT_EQ(c.execute(QStringLiteral("INSERT INTO Sellos (Tabla, Sello) VALUES (?, 0)"), {t}), 1);
            for (const char* suceso : {"INSERT", "UPDATE", "DELETE"})
                ASSERT_GE(c.execute(QStringLiteral("CREATE TRIGGER Sello%1_%2 AFTER %1 ON %2 BEGIN "
                                                   "UPDATE Sellos SET Sello = random() WHERE Tabla = '%2'; END")
                                        .arg(QLatin1String(suceso), t)),
                          0)
                    << c.errorDescription().toStdString();
        }
    };
    sellar(conn);
    QString rutaVecina, esquemaVecino;
    ASSERT_TRUE(crear(kEsquema, rutaVecina, esquemaVecino));
    Connection vecina;
    ASSERT_TRUE(servidor() ? vecina.openServer(testsupport::servidorCompartido().conninfo(), esquemaVecino)
                           : vecina.open(rutaVecina));
    sellar(vecina);
    if (servidor()) {
        // One function for the six triggers of each schema, none in the schemas themselves.
        const QString enEsquemas = QStringLiteral("IN ('%1'::regnamespace, '%2'::regnamespace)").arg(esquema_, esquemaVecino);
        EXPECT_EQ(testsupport::servidorCompartido().psql(
                      QStringLiteral("SELECT count(*) || '|' || count(DISTINCT g.tgfoid) FROM pg_trigger g JOIN pg_class c "
                                     "ON c.oid = g.tgrelid WHERE c.relnamespace %1 AND g.tgname LIKE 'sello%%'")
                          .arg(enEsquemas)),
                  QStringLiteral("12|1"));
        EXPECT_EQ(testsupport::servidorCompartido().psql(
                      QStringLiteral("SELECT count(*) FROM pg_proc WHERE pronamespace %1").arg(enEsquemas)),
                  QStringLiteral("0"));
    }
    struct Escritura {
        const char* tabla;
        const char* sql;
    };
    const Escritura escrituras[] = {
        {"Personas", "INSERT INTO Personas (Nombre) VALUES ('nuevo')"},
        {"Personas", "UPDATE Personas SET Monto = 3 WHERE Nombre = 'oso'"},
        {"Personas", "DELETE FROM Personas WHERE Nombre = 'nuevo'"},
        {"Tablacodigo", "INSERT INTO Tablacodigo (Cod, tipo) VALUES ('9', 1)"},
        {"Tablacodigo", "UPDATE Tablacodigo SET valor = '5' WHERE Cod = '1'"},
        {"Tablacodigo", "DELETE FROM Tablacodigo WHERE Cod = '9'"},
    };
    // One writing connection, going from one database to the other.
    Connection escritora;
    const auto ir = [&](bool aLaVecina) {
        if (servidor()) {
            if (!escritora.isOpen())
                return escritora.openServer(testsupport::servidorCompartido().conninfo(), aLaVecina ? esquemaVecino : esquema_);
            return escritora.openSchema(aLaVecina ? esquemaVecino : esquema_);
        }
        escritora.close();
        return escritora.open(aLaVecina ? rutaVecina : path_);
    };
    const QString sellos =
        QStringLiteral("SELECT Tabla || CASE WHEN Sello <> 0 THEN ':1' ELSE ':0' END FROM Sellos ORDER BY Tabla");
    for (const bool enLaVecina : {false, true, false})
        for (const Escritura& e : escrituras) {
            const QString donde = QStringLiteral("%1 en %2").arg(QLatin1String(e.sql), enLaVecina ? "la vecina" : "la propia");
            ASSERT_GE(conn.execute(QStringLiteral("UPDATE Sellos SET Sello = 0")), 0);
            ASSERT_GE(vecina.execute(QStringLiteral("UPDATE Sellos SET Sello = 0")), 0);
            ASSERT_TRUE(ir(enLaVecina)) << escritora.errorDescription().toStdString();
            ASSERT_EQ(escritora.execute(QString::fromLatin1(e.sql)), 1) << donde.toStdString() << ": "
                                                                          << escritora.errorDescription().toStdString();
            const QString movido = QStringLiteral("Personas:%1;Tablacodigo:%2")
                                       .arg(qstrcmp(e.tabla, "Personas") == 0 ? 1 : 0)
                                       .arg(qstrcmp(e.tabla, "Tablacodigo") == 0 ? 1 : 0);
            const QString quieto = QStringLiteral("Personas:0;Tablacodigo:0");
            EXPECT_EQ(filasDe(enLaVecina ? vecina : conn, sellos).toStdString(), movido.toStdString()) << donde.toStdString();
            EXPECT_EQ(filasDe(enLaVecina ? conn : vecina, sellos).toStdString(), quieto.toStdString()) << donde.toStdString();
        }
}

// A statement moves its table's stamp when it touched a row, however many, and leaves it when it touched
// none. On a server the stamp moves once per statement: a transaction writing thousands of rows leaves
// the stamps table at a page (per row it left a dead version of the stamp for each row written).
TEST_P(Almacenes, AStampMovesOncePerStatementThatTouchedRows) {
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Sellos (Tabla, Sello) VALUES ('Personas', 0)")), 1);
    for (const char* suceso : {"INSERT", "UPDATE", "DELETE"})
        ASSERT_GE(conn.execute(QStringLiteral("CREATE TRIGGER Sello%1_Personas AFTER %1 ON Personas BEGIN "
                                              "UPDATE Sellos SET Sello = random() WHERE Tabla = 'Personas'; END")
                                   .arg(QLatin1String(suceso))),
                  0)
            << conn.errorDescription().toStdString();
    struct Paso {
        const char* sql;
        bool mueve;
    };
    // Five rows doubled nine times: 2.560, then updated and deleted in bulk.
    std::vector<Paso> pasos(9, Paso{"INSERT INTO Personas (Nombre, Monto) SELECT Nombre, Monto FROM Personas", true});
    pasos.insert(pasos.end(), {
                                  {"INSERT INTO Personas (Nombre) SELECT Nombre FROM Personas WHERE Id < 0", false},
                                  {"UPDATE Personas SET Monto = 7 WHERE Id < 0", false},
                                  {"DELETE FROM Personas WHERE Id < 0", false},
                                  {"UPDATE Personas SET Monto = 7", true},
                                  {"DELETE FROM Personas WHERE Id > 5", true},
                              });
    ASSERT_TRUE(conn.beginTrans());
    for (const Paso& p : pasos) {
        ASSERT_GE(conn.execute(QStringLiteral("UPDATE Sellos SET Sello = 0")), 0);
        ASSERT_GE(conn.execute(QString::fromLatin1(p.sql)), 0) << p.sql << ": " << conn.errorDescription().toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT Sello <> 0 FROM Sellos")), p.mueve ? QStringLiteral("1") : QStringLiteral("0"))
            << p.sql;
    }
    ASSERT_TRUE(conn.commitTrans());
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*), sum(Monto) FROM Personas")), QStringLiteral("5|35"));
    if (servidor()) {
        EXPECT_EQ(testsupport::servidorCompartido().psql(
                      QStringLiteral("SELECT pg_relation_size(oid) FROM pg_class WHERE relnamespace = '%1'::regnamespace "
                                     "AND relname = 'sellos'")
                          .arg(esquema_))
                      .value_or(QString()).toStdString(),
                  "8192");
    }
}

// A column added in a transaction that is undone is gone with it: the columns read inside it are not
// kept past it.
TEST_P(Almacenes, AColumnAddedInAnUndoneTransactionIsGone) {
    for (const bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar ? "committed" : "undone");
        ASSERT_TRUE(conn.beginTrans());
        ASSERT_GE(conn.execute(QStringLiteral("ALTER TABLE Personas ADD COLUMN Extra DOUBLE")), 0)
            << conn.errorDescription().toStdString();
        EXPECT_TRUE(conn.hasColumn(QStringLiteral("Personas"), QStringLiteral("Extra")));
        ASSERT_TRUE(confirmar ? conn.commitTrans() : conn.rollbackTrans());
        EXPECT_EQ(conn.hasColumn(QStringLiteral("Personas"), QStringLiteral("Extra")), confirmar);
        EXPECT_EQ(filas(QStringLiteral("SELECT count(Extra) FROM Personas")).startsWith(u"<error>"), !confirmar);
    }
}

// Inside a transaction the tables and columns asked for answer what the transaction's own statements made
// of the schema, a savepoint taken back included; the next transaction sees another connection's.
TEST_P(Almacenes, TheSchemaAskedForFollowsTheTransactionsOwnChanges) {
    const auto tablas = [this] { return conn.tables().join(u','); };
    const auto hay = [this](const char* tabla) { return conn.hasTable(QLatin1String(tabla)); };
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_EQ(tablas(), QStringLiteral("Personas,Sellos,Tablacodigo"));
    EXPECT_FALSE(conn.hasColumn(QStringLiteral("Personas"), QStringLiteral("Nueva")));
    struct Paso {
        const char* sql;
        const char* tabla;  // asked for after the statement
        bool esta;
        const char* columna;  // of Personas, asked for after the statement
        bool columnaEsta;
    };
    const Paso pasos[] = {
        {"CREATE TABLE Otra (A INTEGER)", "Otra", true, "Nueva", false},
        {"ALTER TABLE Personas ADD COLUMN Nueva DOUBLE", "Otra", true, "Nueva", true},
        {"SAVEPOINT paso", "Otra", true, "Nueva", true},
        {"CREATE TABLE Tercera (A INTEGER)", "Tercera", true, "Nueva", true},
        {"ROLLBACK TO SAVEPOINT paso", "Tercera", false, "Nueva", true},
        {"RELEASE SAVEPOINT paso", "Otra", true, "Nueva", true},
        {"DROP TABLE Otra", "Otra", false, "Nueva", true},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.sql);
        ASSERT_GE(conn.execute(QLatin1String(p.sql)), 0) << conn.errorDescription().toStdString();
        EXPECT_EQ(hay(p.tabla), p.esta);
        EXPECT_EQ(conn.hasColumn(QStringLiteral("Personas"), QLatin1String(p.columna)), p.columnaEsta);
    }
    ASSERT_TRUE(conn.commitTrans());
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    ASSERT_GE(otra.execute(QStringLiteral("CREATE TABLE DeOtra (A INTEGER)")), 0);
    ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE Sellos ADD COLUMN DeOtra INTEGER")), 0);
    otra.close();
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_TRUE(hay("DeOtra"));
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("Sellos"), QStringLiteral("DeOtra")));
    ASSERT_TRUE(conn.commitTrans());
}

// A temporary table is the session's own: reached by its name or as temp.<name>, listed with the text that
// made it in temp.sqlite_master and not in the schema's list, its rows numbered past the largest written,
// seen by no other connection, and gone once dropped or once the connection closes.
TEST_P(Almacenes, ATemporaryTableIsTheSessionsOwn) {
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    const QString hacer = QStringLiteral("CREATE TEMP TABLE Copia (Nombre TEXT(50) COLLATE NOCASE, Monto DOUBLE)");
    ASSERT_GE(conn.execute(hacer), 0) << conn.errorDescription().toStdString();
    const auto lista = [](Connection& c) {
        return filasDe(c, QStringLiteral("SELECT type, name, sql FROM temp.sqlite_master WHERE type = 'table'"));
    };
    EXPECT_EQ(lista(conn), QStringLiteral("table|Copia|CREATE TABLE Copia (Nombre TEXT(50) COLLATE NOCASE, Monto DOUBLE)"));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Copia'")), QStringLiteral("0"));
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO temp.Copia (rowid, Nombre, Monto) "
                                          "SELECT Id, Nombre, Monto FROM main.Personas WHERE Id < 3")),
              2);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO temp.Copia (Nombre) VALUES ('pez')")), 1)
        << conn.errorDescription().toStdString();
    EXPECT_EQ(conn.lastInsertId(), 3);
    EXPECT_EQ(filas(QStringLiteral("SELECT rowid, Nombre, Monto FROM Copia WHERE Nombre <> 'OSO'")),
              QStringLiteral("2|Ñandú|80;3|pez|<null>"));
    ASSERT_EQ(conn.execute(QStringLiteral("DELETE FROM temp.Copia WHERE rowid = 2")), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM temp.Copia")), QStringLiteral("2"));
    // Another connection sees none, and makes its own under the same name.
    EXPECT_EQ(lista(otra), QString());
    EXPECT_FALSE(otra.query(QStringLiteral("SELECT count(*) FROM temp.Copia")).isOpen());
    ASSERT_GE(otra.execute(hacer), 0) << otra.errorDescription().toStdString();
    EXPECT_EQ(filasDe(otra, QStringLiteral("SELECT count(*) FROM Copia")), QStringLiteral("0"));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Copia")), QStringLiteral("2"));
    ASSERT_GE(conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.Copia")), 0);
    EXPECT_EQ(lista(conn), QString());
    EXPECT_FALSE(conn.query(QStringLiteral("SELECT count(*) FROM Copia")).isOpen());
    // Closed and opened again (on a server, a session kept and taken again), the connection has none.
    otra.close();
    ASSERT_TRUE(abrir(otra));
    EXPECT_EQ(lista(otra), QString());
    EXPECT_FALSE(otra.query(QStringLiteral("SELECT count(*) FROM Copia")).isOpen());
}

// A table's rows read without an order come in the order of their numbers (a WITHOUT ROWID table's
// in its key's), as SQLite walks them, however they were written since.
TEST_P(Almacenes, RowsReadWithoutAnOrderComeInTheOrderOfTheirNumbers) {
    ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = 1 WHERE Id IN (1, 3)")), 2);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Sellos (Tabla, Sello) VALUES ('B', 1), ('A', 2)")), 2);
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT Nombre FROM Personas", "oso;Ñandú;nube;Árbol;abeja"},
        {"SELECT p.Nombre FROM Personas AS p WHERE p.Activo = -1", "oso;nube;abeja"},
        {"SELECT Nombre FROM Personas LIMIT 2", "oso;Ñandú"},
        {"SELECT Nombre FROM Personas WHERE Id > 1 LIMIT 1 OFFSET 1", "nube"},
        {"SELECT Tabla FROM Sellos", "A;B"},
        {"SELECT Cod FROM Tablacodigo WHERE tipo >= 0", "1;3"},
    };
    ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Tablacodigo SET Descripcion = 'uno' WHERE Cod = '1'")), 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(filas(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado));
    }
}

// "*" reads the table's own columns, those added later too, and never the number each row is kept under
// (SQLite's rowid), which only a statement that names it reads.
TEST_P(Almacenes, AllColumnsAreTheTablesOwnAndNotItsRowNumber) {
    ASSERT_GE(conn.execute(QStringLiteral("ALTER TABLE Tablacodigo ADD COLUMN Extra DOUBLE")), 0)
        << conn.errorDescription().toStdString();
    ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Tablacodigo SET Extra = 7 WHERE Cod = '2'")), 1);
    struct Caso {
        const char* sql;
        const char* nombres;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT * FROM Tablacodigo WHERE Cod = '2'", "Cod|Descripcion|valor|tipo|IDDetalle|Extra", "2|Dos|250|-1|<null>|7"},
        {"SELECT t.* FROM Tablacodigo AS t WHERE t.Cod = '2'", "Cod|Descripcion|valor|tipo|IDDetalle|Extra",
         "2|Dos|250|-1|<null>|7"},
        {"SELECT * FROM Sellos", "Tabla|Sello", ""},
        {"SELECT rowid, Cod FROM Tablacodigo WHERE Cod = '2'", "rowid|Cod", "2|2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Recordset rs = conn.query(QString::fromUtf8(c.sql));
        ASSERT_TRUE(rs.isOpen()) << conn.errorDescription().toStdString();
        QStringList nombres;
        for (int i = 0; i < rs.fieldCount(); ++i) nombres << rs.fieldName(i);
        EXPECT_EQ(nombres.join(u'|'), QString::fromUtf8(c.nombres));
        EXPECT_EQ(filas(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado));
    }
}

// A table's row of SQLite's sequences deleted: its next number is one past the largest it holds.
TEST_P(Almacenes, ATableWhoseSequenceIsForgottenNumbersOnFromItsLargest) {
    struct Caso {
        const char* borrar;  // the rows removed before the sequence is forgotten
        long long siguiente;
    };
    const Caso casos[] = {{"DELETE FROM Personas WHERE Id > 2", 3}, {"DELETE FROM Personas", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.borrar);
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('x')")), 1);
        ASSERT_GE(conn.execute(QString::fromUtf8(c.borrar)), 0) << conn.errorDescription().toStdString();
        ASSERT_GE(conn.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {QStringLiteral("Personas")}), 0)
            << conn.errorDescription().toStdString();
        ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('y')")), 1);
        EXPECT_EQ(conn.lastInsertId(), c.siguiente);
    }
}

// A trigger's RAISE(IGNORE) drops the change of the row it fires for, and only while its condition holds.
TEST_P(Almacenes, ATriggerThatIgnoresDropsTheRowsChange) {
    struct Caso {
        const char* disparador;
        const char* cambio;
        const char* esperado;  // the names after the change
    };
    const Caso casos[] = {
        {"CREATE TRIGGER t BEFORE UPDATE ON Personas BEGIN SELECT RAISE(IGNORE); END",
         "UPDATE Personas SET Nombre = 'x' WHERE Id <= 2", "oso;Ñandú;nube;Árbol;abeja"},
        {"CREATE TRIGGER t BEFORE DELETE ON Personas BEGIN SELECT RAISE(IGNORE); END", "DELETE FROM Personas",
         "oso;Ñandú;nube;Árbol;abeja"},
        {"CREATE TRIGGER t BEFORE INSERT ON Personas BEGIN SELECT RAISE(IGNORE) WHERE NEW.Nombre = 'no'; END",
         "INSERT INTO Personas (Nombre) VALUES ('no'), ('si')", "oso;Ñandú;nube;Árbol;abeja;si"},
        {"CREATE TRIGGER t BEFORE UPDATE ON Personas BEGIN SELECT RAISE(IGNORE) WHERE OLD.Activo = 0; END",
         "UPDATE Personas SET Nombre = upper(Nombre)", "OSO;Ñandú;NUBE;Árbol;ABEJA;SI"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.disparador);
        ASSERT_GE(conn.execute(QString::fromUtf8(c.disparador)), 0) << conn.errorDescription().toStdString();
        EXPECT_GE(conn.execute(QString::fromUtf8(c.cambio)), 0) << conn.errorDescription().toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT Nombre FROM Personas ORDER BY Id")), QString::fromUtf8(c.esperado));
        ASSERT_GE(conn.execute(QStringLiteral("DROP TRIGGER t")), 0);
    }
}

TEST_P(Almacenes, MarksMoveAfterAnotherConnectionsCommit) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    const quint64 antes = conn.tableMark(personas);
    ASSERT_EQ(otra.execute(QStringLiteral("UPDATE Personas SET Monto = 7 WHERE Id = 1")), 1);
    EXPECT_NE(conn.tableMark(personas), antes);
    EXPECT_EQ(conn.dataMark(personas), 0u);  // outside a transaction nothing read is kept
    ASSERT_TRUE(conn.beginTrans());
    const quint64 dentro = conn.dataMark(personas);
    EXPECT_NE(dentro, 0u);
    EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QStringLiteral("7"));
    EXPECT_EQ(conn.dataMark(personas), dentro);
    ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = 8 WHERE Id = 1")), 1);
    EXPECT_NE(conn.dataMark(personas), dentro);
    const quint64 historia = conn.historyMark();
    EXPECT_TRUE(conn.rollbackTrans());
    EXPECT_NE(conn.historyMark(), historia);
}

// The stamps table followed from one transaction to the next: a table whose every write moves its
// stamp keeps its mark while nobody writes it; every other table's mark moves when another connection
// may have committed.
TEST_P(Almacenes, StampedTablesKeepTheirMarksUntilSomeoneWritesThem) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const int codigos = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    const auto pasada = [&](auto&& dentro) {
        ASSERT_TRUE(conn.beginTrans());
        dentro();
        ASSERT_TRUE(conn.commitTrans());
    };
    quint64 p0 = 0, c0 = 0, h0 = 0;
    pasada([&] {
        p0 = conn.tableMark(personas);
        c0 = conn.tableMark(codigos);
        h0 = conn.historyMark();
        EXPECT_NE(conn.markSerial(), 0u);
        EXPECT_EQ(filas(QStringLiteral("SELECT Nombre FROM Personas WHERE Id = 1")), QStringLiteral("oso"));
        std::vector<int> leidas;
        EXPECT_TRUE(conn.lastQueryKeepable(&leidas));
        EXPECT_EQ(leidas, std::vector<int>{personas});
        filas(QStringLiteral("SELECT random()"));
        EXPECT_FALSE(conn.lastQueryKeepable());
    });
    ASSERT_EQ(otra.execute(QStringLiteral("UPDATE Tablacodigo SET valor = '1' WHERE Cod = '1'")), 1);
    pasada([&] {
        EXPECT_EQ(conn.tableMark(personas), p0);
        EXPECT_NE(conn.tableMark(codigos), c0);
        EXPECT_EQ(conn.historyMark(), h0);
        // This connection's own write moves the table written, and the serial.
        const quint64 serie = conn.markSerial();
        ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = 2 WHERE Id = 1")), 1);
        EXPECT_NE(conn.markSerial(), serie);
        EXPECT_NE(conn.tableMark(personas), p0);
        p0 = conn.tableMark(personas);
    });
    pasada([&] { p0 = conn.tableMark(personas); });
    ASSERT_EQ(otra.execute(QStringLiteral("DELETE FROM Personas WHERE Id = 5")), 1);
    pasada([&] { EXPECT_NE(conn.tableMark(personas), p0); });
    // A schema changed by another connection moves every mark.
    pasada([&] { p0 = conn.tableMark(personas); });
    ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE Personas ADD COLUMN Nota TEXT")), 0);
    pasada([&] { EXPECT_NE(conn.tableMark(personas), p0); });
}

// A transaction that trusts the marks the last look left: when another connection committed since that
// look (another table, the same table's rows taken away, the very value written again), it fails whole at
// its first wait, the read or the commit, keeps nothing it wrote and says so; the next one begins with a
// look and keeps what it writes. When nobody did, it commits as any other. A file takes the write lock at
// BEGIN and never fails so.
TEST_P(Almacenes, ATransactionTrustingTheKnownMarksFailsWholeWhenAnotherConnectionCommittedSince) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    // A table nobody writes until another desk does: its mark is there for the first time at the check.
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TABLE Intacta (A INTEGER)")), 0);
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    struct Caso {
        const char* nombre;
        const char* escribirOtra;  // committed by the other connection after the look (null: nothing)
    };
    const Caso casos[] = {
        {"nobody else wrote", nullptr},
        {"another table written", "UPDATE Tablacodigo SET valor = '9' WHERE Cod = '1'"},
        {"a table written that nobody had written", "INSERT INTO Intacta (A) VALUES (1)"},
        {"the same table's rows taken away", "DELETE FROM Personas WHERE Id = (SELECT max(Id) FROM Personas)"},
        {"the very value written again", "UPDATE Personas SET Monto = 80 WHERE Id = 2"},
    };
    int monto = 1000;
    const QString sql = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    // The write prepared once, as the program's statements are after their first run.
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_EQ(conn.executeAhead(sql, {monto}, 1), 1);
    ASSERT_TRUE(conn.commitTrans());
    for (const Caso& c : casos)
        for (const bool adelantada : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (adelantada ? ", the write sent ahead" : ", the write waited for"));
            // A transaction that looks, then the look of a write outside one, as a typed box's store leaves it.
            ASSERT_TRUE(conn.beginTrans());
            conn.tableMark(personas);
            ASSERT_TRUE(conn.commitTrans());
            ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Activo = -1 WHERE Id = 3")), 1);
            const QString antes = filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1"));
            conn.tableMark(personas);
            if (c.escribirOtra) {
                ASSERT_TRUE(escribirOtroPuesto(QString::fromUtf8(c.escribirOtra), path_, esquema_));
            }
            const bool falla = c.escribirOtra && servidor();
            ++monto;
            const quint64 vueltas = platform::db::vueltasServidor();
            ASSERT_TRUE(conn.beginTransOnKnownMarks());
            const long long n = adelantada ? conn.executeAhead(sql, {monto}, 1) : conn.execute(sql, {monto});
            EXPECT_EQ(n, adelantada || !falla ? 1 : -1);
            EXPECT_EQ(conn.commitTrans(), !falla);
            // BEGIN, its check, the write sent ahead and the commit: one round trip on a server.
            if (adelantada && servidor() && !falla) {
                EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 1u);
            }
            EXPECT_EQ(conn.knownMarksFailed(), falla);
            if (falla) {
                EXPECT_FALSE(conn.errorDescription().isEmpty());
            }
            EXPECT_FALSE(conn.inTransaction());
            EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")),
                      falla ? antes : QString::number(monto));
            // The next one looks first: it sees what the other connection wrote and keeps its own write.
            ++monto;
            ASSERT_TRUE(conn.beginTransOnKnownMarks());
            EXPECT_FALSE(conn.knownMarksFailed());
            EXPECT_EQ(conn.execute(sql, {monto}), 1);
            EXPECT_TRUE(conn.checkKnownMarks());
            EXPECT_TRUE(conn.commitTrans());
            EXPECT_FALSE(conn.knownMarksFailed());
            EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
        }
    // A transaction whose own write fails (it changed other rows than its caller knew) fails as any other:
    // its check held, and its failure is its own.
    if (servidor()) {
        ASSERT_TRUE(conn.beginTransOnKnownMarks());
        EXPECT_EQ(conn.executeAhead(sql, {monto + 1}, 2), 2);
        EXPECT_FALSE(conn.commitTrans());
        EXPECT_FALSE(conn.knownMarksFailed());
        EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
    }
}

// A write of rows the caller knows, sent right after it took the marks as the last look left them (a typed
// box's store of a row it holds), goes to a server without a look of its own: one statement, one round
// trip. The known marks asked after it count it as the connection's own. Another desk's commit before it
// is not missed by what comes next: a transaction that trusts the marks fails whole (and the one done again
// after a look keeps its write and sees the other desk's), and a mark asked outside a transaction looks.
TEST_P(Almacenes, AWriteOfKnownRowsOnTheKnownMarksGoesAloneAndAnotherDesksCommitIsStillSeen) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString sql = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    int monto = 1000;
    int valor = 0;
    const auto pasada = [&] { return pasadaConfiando(monto) > 0; };
    // The write and the checks prepared, the last look a transaction's, as after a pass.
    ASSERT_TRUE(pasada());
    ASSERT_EQ(conn.executeAhead(sql, {++monto}, 1, true), 1);
    ASSERT_TRUE(pasada());
    struct Caso {
        const char* nombre;
        bool otroPuesto;  // another desk commits after the last look, before the write
        bool confiando;   // next comes a transaction that trusts the marks (else a mark outside one)
    };
    const Caso casos[] = {
        {"nobody else wrote, then a trusting transaction", false, true},
        {"another desk committed, then a trusting transaction", true, true},
        {"nobody else wrote, then a mark outside a transaction", false, false},
        {"another desk committed, then a mark outside a transaction", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(pasada());
        const quint64 sabida = conn.tableMarkKnown(personas);
        const quint64 propia = conn.tableMarkKnown(-1);
        const QString otroValor = QString::number(++valor);
        if (c.otroPuesto) {
            ASSERT_TRUE(escribirOtroPuesto(QStringLiteral("UPDATE Tablacodigo SET valor = '%1' WHERE Cod = '1'").arg(otroValor),
                                           path_, esquema_));
        }
        const quint64 vueltas = platform::db::vueltasServidor();
        ASSERT_EQ(conn.executeAhead(sql, {++monto}, 1, true), 1);
        EXPECT_NE(conn.tableMarkKnown(personas), sabida);
        // On a server the write went without a look (which would have seen the other desk's commit) and the
        // known marks take none: one round trip in all. A file answers them from the file itself.
        EXPECT_EQ(conn.tableMarkKnown(-1) != propia, c.otroPuesto && !servidor());
        if (servidor()) {
            EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 1u);
        }
        EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
        if (c.confiando) {
            const int escrito = monto;
            const bool falla = c.otroPuesto && servidor();
            const quint64 antesDeLaPasada = platform::db::vueltasServidor();
            ASSERT_TRUE(conn.beginTransOnKnownMarks());
            EXPECT_EQ(conn.executeAhead(sql, {escrito + 1}, 1), 1);
            EXPECT_EQ(conn.commitTrans(), !falla);
            EXPECT_EQ(conn.knownMarksFailed(), falla);
            // BEGIN, its check, the write and the commit: one round trip, the marks trusted after the write.
            if (servidor() && !falla) {
                EXPECT_EQ(platform::db::vueltasServidor() - antesDeLaPasada, 1u);
            }
            if (falla) {
                // Nothing of it kept; the typed write stands, and the pass done again after a look keeps its own.
                EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(escrito));
                ASSERT_TRUE(conn.beginTransOnKnownMarks());
                EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '1'")), otroValor);
                EXPECT_EQ(conn.executeAhead(sql, {escrito + 1}, 1), 1);
                EXPECT_TRUE(conn.commitTrans());
                EXPECT_FALSE(conn.knownMarksFailed());
            }
            monto = escrito + 1;
            EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
        } else {
            // Outside a transaction a mark is a look: it sees the other desk's commit and not the write's own.
            EXPECT_EQ(conn.tableMark(-1) != propia, c.otroPuesto);
        }
    }
}

// A typed box's store of a row the desk holds, outside a transaction on the marks its last look left
// (storeAhead): on a server it goes without waiting for its answer, and what uses the connection next reads
// that answer in its turn: a transaction trusting the marks sends its own statements behind it (one round
// trip for both), a read sees the value stored. A row another desk deleted meanwhile is inserted, and the
// trusting transaction after it fails whole and runs again after a look. On files it runs at once.
TEST_P(Almacenes, AStoreOfAHeldRowIsAnsweredInTheTurnOfWhatUsesTheConnectionNext) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    const int codigos = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    const QString actualizar = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    const QString insertar = QStringLiteral("INSERT INTO Tablacodigo (Cod, valor, tipo) VALUES (?, ?, 1)");
    int monto = 1000;
    const auto pasada = [&] { return pasadaConfiando(monto); };
    // The store and the checks prepared, the last look a transaction's, as after a typed box and its pass.
    ASSERT_GT(pasada(), 0);
    ASSERT_EQ(conn.tableMarkKnown(codigos) != 0, true);
    ASSERT_EQ(conn.storeAhead(actualizar, {QStringLiteral("0"), QStringLiteral("1")}, insertar,
                              {QStringLiteral("1"), QStringLiteral("0")}),
              1);
    ASSERT_GT(pasada(), 0);
    struct Caso {
        const char* nombre;
        bool quitada;    // another desk deleted the row after the last look, before the store
        bool confiando;  // next comes a transaction that trusts the marks (else a read)
    };
    const Caso casos[] = {
        {"then a trusting transaction", false, true},
        {"then a read", false, false},
        {"its row deleted by another desk, then a trusting transaction", true, true},
        {"its row deleted by another desk, then a read", true, false},
    };
    int valor = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GT(pasada(), 0);
        conn.tableMarkKnown(codigos);  // as the store asks before it writes
        if (c.quitada) {
            ASSERT_TRUE(escribirOtroPuesto(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = '1'"), path_, esquema_));
        }
        const QString v = QString::number(++valor);
        const int montoAntes = monto;
        const quint64 vueltas = platform::db::vueltasServidor();
        // Sent on a server (its answer to come); on files the rows updated, or 0 where the row was inserted.
        EXPECT_EQ(conn.storeAhead(actualizar, {v, QStringLiteral("1")}, insertar, {QStringLiteral("1"), v}),
                  servidor() || !c.quitada ? 1 : 0);
        if (servidor()) {
            EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 0u);
        }
        if (c.confiando) {
            EXPECT_EQ(pasada(), c.quitada && servidor() ? 2 : 1);
            if (servidor() && !c.quitada) {
                EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 1u);
            }
            EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
        } else {
            EXPECT_EQ(monto, montoAntes);
        }
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*), max(valor) FROM Tablacodigo WHERE Cod = '1'")),
                  QStringLiteral("1|") + v);
    }
}

// While a transaction trusts its marks, another connection of the same store asked for its own mark
// (the administration database's, which a pass follows) answers it from its last look without a round
// trip, and the transaction checks that look for it: when another desk committed there since (a row
// written, the schema changed), the transaction fails whole as when its own marks moved, keeps nothing,
// and that connection's next mark is a real look that sees the change. On files each mark is the file's
// own and nothing fails.
TEST_P(Almacenes, ATrustingTransactionVouchesForAnotherDatabasesMarksAndFailsWholeWhenTheyMoved) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    QString pathB, esquemaB;
    ASSERT_TRUE(crear(kEsquema, pathB, esquemaB));
    const auto abrirB = [&](Connection& c) {
        return servidor() ? c.openServer(testsupport::servidorCompartido().conninfo(), esquemaB) : c.open(pathB);
    };
    Connection admin, otraDelPrograma;
    ASSERT_TRUE(abrirB(admin)) << admin.errorDescription().toStdString();
    ASSERT_TRUE(abrirB(otraDelPrograma));
    struct Caso {
        const char* nombre;
        const char* escribirOtro;  // committed in the other database after its last look (null: nothing)
        bool otroPuesto;           // by another desk (else by another connection of this program)
    };
    // From the second on, the transaction checks that database's marks with its own at BEGIN (the last one
    // checked them for it): its ask sends nothing.
    const Caso casos[] = {
        {"nobody wrote there", nullptr, false},
        {"a row written there by another desk", "UPDATE Tablacodigo SET valor = '9' WHERE Cod = '1'", true},
        {"its schema changed by another desk", "CREATE TABLE Nueva (Id INTEGER)", true},
        // The program's own writes there are known to it: that connection looks instead of trusting.
        {"a row written there by this program", "UPDATE Tablacodigo SET valor = '10' WHERE Cod = '1'", false},
        {"nobody wrote there again", nullptr, false},
    };
    const QString sql = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    int monto = 1000;
    // The return's look as a typed box's store leaves it: a transaction that looks, then a write outside one.
    const auto mirarComoUnPuesto = [&] {
        ASSERT_TRUE(conn.beginTrans());
        conn.tableMark(personas);
        ASSERT_TRUE(conn.commitTrans());
        ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Activo = -1 WHERE Id = 3")), 1);
        conn.tableMark(personas);
    };
    // The write and the check prepared once, as the program's statements are after their first run.
    ASSERT_NO_FATAL_FAILURE(mirarComoUnPuesto());
    ASSERT_TRUE(conn.beginTransOnKnownMarks());
    ASSERT_EQ(conn.executeAhead(sql, {monto}, 1), 1);
    ASSERT_TRUE(conn.commitTrans());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each connection's last look as a desk's work leaves it: the other database looked at twice (its
        // first look learns its schema), the return by a transaction and a write outside one.
        admin.tableMark(-1);
        EXPECT_EQ(filasDe(admin, QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '2'")), QStringLiteral("250"));
        const quint64 visto = admin.tableMark(-1);
        ASSERT_NO_FATAL_FAILURE(mirarComoUnPuesto());
        const QString antes = filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1"));
        if (c.escribirOtro && c.otroPuesto) {
            ASSERT_TRUE(escribirOtroPuesto(QString::fromUtf8(c.escribirOtro), pathB, esquemaB));
        } else if (c.escribirOtro) {
            ASSERT_GE(otraDelPrograma.execute(QString::fromUtf8(c.escribirOtro)), 1);
        }
        const bool falla = c.escribirOtro && c.otroPuesto && servidor();
        const quint64 vueltas = platform::db::vueltasServidor(), enviadas = platform::db::sentenciasServidor();
        ASSERT_TRUE(conn.beginTransOnKnownMarks());
        // Answered from the last look where it stands (its check goes with the transaction's).
        EXPECT_EQ(admin.tableMark(-1) == visto, !c.escribirOtro || falla);
        if (servidor() && &c == &casos[std::size(casos) - 1]) {
            EXPECT_EQ(platform::db::sentenciasServidor() - enviadas, 1u) << "BEGIN with both checks, in one flight";
        }
        ++monto;
        // (A schema changed by this process makes the write prepared again, which finds the failure first.)
        const long long n = conn.executeAhead(sql, {monto}, 1);
        EXPECT_TRUE(n == 1 || falla) << n;
        EXPECT_EQ(conn.commitTrans(), !falla);
        // BEGIN, both checks, the write and the commit: one round trip (and the look, where it is taken).
        if (servidor() && !falla) {
            EXPECT_EQ(platform::db::vueltasServidor() - vueltas, c.escribirOtro ? 2u : 1u);
        }
        EXPECT_EQ(conn.knownMarksFailed(), falla);
        EXPECT_FALSE(conn.inTransaction());
        EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), falla ? antes : QString::number(monto));
        // What another desk wrote there is seen at the next mark, which looks.
        EXPECT_EQ(admin.tableMark(-1) != visto, c.escribirOtro != nullptr);
        if (!falla) continue;
        // Done again, the transaction begins with a look and keeps its write.
        ASSERT_TRUE(conn.beginTransOnKnownMarks());
        admin.tableMark(-1);
        EXPECT_EQ(conn.executeAhead(sql, {monto}, 1), 1);
        EXPECT_TRUE(conn.commitTrans());
        EXPECT_FALSE(conn.knownMarksFailed());
        EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
    }
    // The other connection closed while vouched for: the transaction goes on and commits.
    admin.tableMark(-1);
    filasDe(admin, QStringLiteral("SELECT 1"));
    admin.tableMark(-1);
    ASSERT_NO_FATAL_FAILURE(mirarComoUnPuesto());
    ASSERT_TRUE(conn.beginTransOnKnownMarks());
    admin.tableMark(-1);
    admin.close();
    EXPECT_EQ(conn.executeAhead(sql, {++monto}, 1), 1);
    EXPECT_TRUE(conn.commitTrans());
    EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
}

TEST_P(Almacenes, ErrorsKeepTheirNumberAndDescription) {
    struct Caso {
        const char* sql;
        QVariantList valores;
        int numero;
        const char* dice;
    };
    const Caso casos[] = {
        {"UPDATE Personas SET Monto = ? WHERE Id = 1", {QStringLiteral("abc")}, 20, "no es un número válido"},
        {"SELECT Cod FROM Tablacodigo WHERE Cod = ?", {}, 25, "espera 1 valores"},
        {"SELECT Cod & Descripcion FROM Tablacodigo", {}, 1, "'&'"},
        {"INSERT INTO Personas (Id, Nombre) VALUES (1, 'otro')", {}, 19, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(conn.execute(QString::fromUtf8(c.sql), c.valores), -1);
        EXPECT_EQ(conn.errorNumber(), c.numero) << conn.errorDescription().toStdString();
        EXPECT_TRUE(conn.errorDescription().contains(QString::fromUtf8(c.dice))) << conn.errorDescription().toStdString();
    }
    EXPECT_FALSE(conn.query(QStringLiteral("SELECT * FROM NoExiste")).isOpen());
    EXPECT_EQ(conn.errorNumber(), 1);
    conn.close();
    EXPECT_EQ(conn.execute(QStringLiteral("SELECT 1")), -1);
    EXPECT_EQ(conn.errorNumber(), platform::db::ErrObjectClosed);
}

INSTANTIATE_TEST_SUITE_P(DosAlmacenes, Almacenes, ::testing::Values(Almacen::Archivo, Almacen::Servidor),
                         [](const ::testing::TestParamInfo<Almacen>& i) {
                             return i.param == Almacen::Archivo ? std::string("Archivo") : std::string("Servidor");
                         });

// What only a server can do: be unreachable, lose the connection.
class SoloServidor : public Almacenes {
protected:
    // The table's mark as a transaction of its own reads it.
    quint64 marcaEnTransaccion(int tabla) {
        EXPECT_TRUE(conn.beginTrans());
        const quint64 m = conn.tableMark(tabla);
        EXPECT_TRUE(conn.commitTrans());
        return m;
    }
    // A desk that writes and ends: its server process ended by the server, waited for until it is gone
    // (its row of marks is then one a desk that connects folds).
    void escribirYTerminar(const QString& sql) {
        Connection otra;
        ASSERT_TRUE(abrir(otra));
        ASSERT_EQ(otra.execute(sql), 1);
        platform::db::Recordset rs = otra.query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_FALSE(rs.eof());
        const QString pid = rs.field(0).toString();
        ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        for (int espera = 0; espera < 100 && filas(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) != "0"; ++espera)
            QThread::msleep(20);
    }
};

TEST_P(SoloServidor, AnUnreachableServerIsNamedWithItsCause) {
    Connection c;
    EXPECT_FALSE(c.openServer(QStringLiteral("host=/no/existe port=5999 dbname=qnf22 user=nadie"), QStringLiteral("q_x")));
    EXPECT_TRUE(c.errorDescription().contains(QStringLiteral("No se puede conectar con el servidor de base de datos '/no/existe:5999/qnf22'")))
        << c.errorDescription().toStdString();
    EXPECT_FALSE(c.isOpen());
    Connection d;
    EXPECT_FALSE(d.openServer(testsupport::servidorCompartido().conninfo(), QStringLiteral("no_hay_tal")));
    EXPECT_TRUE(d.errorDescription().contains(QStringLiteral("no_hay_tal")));
}

// A store sent ahead (storeAhead) that the server refused is never a success: the transaction trusting
// the marks that followed it fails whole with the store's cause (its commit a rollback, nothing of it kept,
// and not taken for another desk's commit to be run again), a read that followed it fails with that cause,
// and a store alone says it when its answer is asked for (settleAhead); each once, the next call going
// through, and the value is not stored. A connection ended between the store and the commit fails the
// transaction whole the same way.
TEST_P(SoloServidor, AStoreSentAheadThatFailedFailsWhatFollowsItWholeWithItsCause) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    // The server refuses one value of the code table (as it would a full disk or a lock it gave up on).
    ASSERT_TRUE(escribirOtroPuesto(
        QStringLiteral("CREATE FUNCTION rechazar() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                       "IF NEW.valor = 'malo' THEN RAISE EXCEPTION 'valor rechazado'; END IF; RETURN NEW; END$$; "
                       "CREATE TRIGGER rechazo BEFORE UPDATE ON tablacodigo FOR EACH ROW EXECUTE FUNCTION rechazar()"),
        path_, esquema_));
    const int codigos = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    const QString actualizar = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    const QString insertar = QStringLiteral("INSERT INTO Tablacodigo (Cod, valor, tipo) VALUES (?, ?, 1)");
    const QString escribir = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    const QVariantList malo{QStringLiteral("malo"), QStringLiteral("1")};
    const QVariantList filaMala{QStringLiteral("1"), QStringLiteral("malo")};
    ASSERT_EQ(conn.execute(actualizar, malo), -1);
    const QString causa = conn.errorDescription();
    ASSERT_TRUE(causa.contains(QStringLiteral("valor rechazado"))) << causa.toStdString();
    int monto = 1000;
    const auto pasada = [&] { return pasadaConfiando(monto); };
    ASSERT_GT(pasada(), 0);
    ASSERT_EQ(conn.storeAhead(actualizar, {QStringLiteral("5"), QStringLiteral("1")}, insertar,
                              {QStringLiteral("1"), QStringLiteral("5")}),
              1);
    ASSERT_GT(pasada(), 0);
    enum class Sigue { Transaccion, Lectura, Nada };
    struct Caso {
        const char* nombre;
        Sigue sigue;
    };
    const Caso casos[] = {
        {"then a trusting transaction", Sigue::Transaccion},
        {"then a read", Sigue::Lectura},
        {"alone, its answer asked for", Sigue::Nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GT(pasada(), 0);
        const int antes = monto;
        conn.tableMarkKnown(codigos);
        const quint64 vueltas = platform::db::vueltasServidor();
        ASSERT_EQ(conn.storeAhead(actualizar, malo, insertar, filaMala), 1);
        ASSERT_EQ(platform::db::vueltasServidor() - vueltas, 0u);  // it did go ahead
        switch (c.sigue) {
            case Sigue::Transaccion:
                ASSERT_TRUE(conn.beginTransOnKnownMarks());
                EXPECT_EQ(conn.executeAhead(escribir, {antes + 1}, 1), 1);
                EXPECT_FALSE(conn.commitTrans());
                EXPECT_EQ(conn.errorDescription(), causa);
                EXPECT_FALSE(conn.knownMarksFailed());
                if (conn.inTransaction()) conn.rollbackTrans();
                break;
            case Sigue::Lectura:
                EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas")), QStringLiteral("<error> ") + causa);
                break;
            case Sigue::Nada:
                EXPECT_FALSE(conn.settleAhead());
                EXPECT_EQ(conn.errorDescription(), causa);
                break;
        }
        // Said once: what comes next goes through, on what the server holds.
        EXPECT_TRUE(conn.settleAhead());
        EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '1'")), QStringLiteral("5"));
        EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(antes));
        EXPECT_GT(pasada(), 0);
    }
    // The connection ended after the store went, before the commit: the transaction keeps nothing and says so.
    const QString pid = filas(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_GT(pasada(), 0);
    const int antes = monto;
    conn.tableMarkKnown(codigos);
    ASSERT_EQ(conn.storeAhead(actualizar, {QStringLiteral("6"), QStringLiteral("1")}, insertar,
                              {QStringLiteral("1"), QStringLiteral("6")}),
              1);
    ASSERT_TRUE(conn.beginTransOnKnownMarks());
    EXPECT_EQ(conn.executeAhead(escribir, {antes + 1}, 1), 1);
    ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)));
    EXPECT_FALSE(conn.commitTrans());
    EXPECT_TRUE(conn.errorDescription().contains(QStringLiteral("Se perdió la conexión"))) << conn.errorDescription().toStdString();
    if (conn.inTransaction()) conn.rollbackTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(antes));
    EXPECT_GT(pasada(), 0);
}

TEST_P(SoloServidor, ALostConnectionFailsTheActionWholeAndTheNextReconnects) {
    const auto cortar = [&] {
        const QString pid = filas(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
    };
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('perdido')")), 1);
    cortar();
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('otro')")), -1);
    EXPECT_TRUE(conn.errorDescription().contains(QStringLiteral("Se perdió la conexión"))) << conn.errorDescription().toStdString();
    // The rest of the action fails too, until it ends.
    EXPECT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = 1")), -1);
    EXPECT_FALSE(conn.commitTrans());
    conn.rollbackTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre IN ('perdido', 'otro')")), QStringLiteral("0"));
    // Outside a transaction: a loss the call hears of only once it is sent fails that call; the next one reconnects.
    cortar();
    filas(QStringLiteral("SELECT 1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas")), QStringLiteral("5"));
    // Lost once the transaction's beginning went (its answer not read yet, the looks' statements prepared by
    // the transactions before): the action fails whole as well.
    marcaEnTransaccion(-1);
    marcaEnTransaccion(-1);
    const QString pid = filas(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)));
    EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('perdido')")), -1);
    EXPECT_TRUE(conn.errorDescription().contains(QStringLiteral("Se perdió la conexión"))) << conn.errorDescription().toStdString();
    EXPECT_FALSE(conn.commitTrans());
    conn.rollbackTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre = 'perdido'")), QStringLiteral("0"));
    // Lost with writes sent ahead, their answers not read: the commit fails, none of them is kept.
    const QString otroPid = filas(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_EQ(conn.executeAhead(QStringLiteral("UPDATE Personas SET Nombre = 'perdido' WHERE Id = 1"), {}, 1), 1);
    ASSERT_EQ(conn.executeAhead(QStringLiteral("UPDATE Personas SET Nombre = 'perdido' WHERE Id = 2"), {}, 1), 1);
    ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(otroPid)));
    EXPECT_FALSE(conn.commitTrans());
    EXPECT_TRUE(conn.errorDescription().contains(QStringLiteral("Se perdió la conexión"))) << conn.errorDescription().toStdString();
    conn.rollbackTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre = 'perdido'")), QStringLiteral("0"));
}

// A connection ended while the desk was idle (the server restarted, an administrator ended the session):
// its notice waits on the socket, and the next action reads it and reconnects before it begins, so the
// user's first key after the server came back is not lost to a message. Inside a transaction the loss
// is the action's own (above).
TEST_P(SoloServidor, AConnectionEndedWhileIdleReconnectsBeforeTheNextAction) {
    for (const bool enTransaccion : {false, true}) {
        SCOPED_TRACE(enTransaccion ? "the next action a transaction" : "the next action a statement");
        const QString pid = filas(QStringLiteral("SELECT pg_backend_pid()"));
        // Waits until the server process is gone, as after a restart.
        ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)));
        if (enTransaccion) {
            ASSERT_TRUE(conn.beginTrans()) << conn.errorDescription().toStdString();
        }
        EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('tras el corte')")), 1)
            << conn.errorDescription().toStdString();
        if (enTransaccion) {
            EXPECT_TRUE(conn.commitTrans()) << conn.errorDescription().toStdString();
        }
        EXPECT_NE(filas(QStringLiteral("SELECT pg_backend_pid()")), pid);
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre = 'tras el corte'")), QStringLiteral("2"));
}

// Rows of a table numbered by AUTOINCREMENT are numbered one transaction at a time, as SQLite's one writer
// does: a desk's insert waits while another desk's transaction that numbered rows of the table is open, so
// that a number read means every smaller one was committed before it; other tables are not held.
TEST_P(SoloServidor, RowsOfAnAutoincrementTableAreNumberedOneTransactionAtATime) {
    const QByteArray conninfo = testsupport::servidorCompartido().conninfo().toUtf8();
    PGconn* otra = PQconnectdb(conninfo.constData());
    ASSERT_EQ(PQstatus(otra), CONNECTION_OK) << PQerrorMessage(otra);
    const auto correr = [&](const QString& sql) {
        PGresult* r = PQexec(otra, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_TRUE(correr(QStringLiteral("SET search_path TO \"%1\", qnf22; SET lock_timeout = '300ms'").arg(esquema_)));
    ASSERT_TRUE(conn.beginTrans());
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('primero')")), 1);
    EXPECT_FALSE(correr(QStringLiteral("INSERT INTO personas (nombre) VALUES ('segundo')"))) << "waits its turn";
    EXPECT_TRUE(correr(QStringLiteral("INSERT INTO sellos (tabla, sello) VALUES ('x', 1)"))) << "another table";
    ASSERT_TRUE(conn.commitTrans());
    EXPECT_TRUE(correr(QStringLiteral("INSERT INTO personas (nombre) VALUES ('segundo')")));
    PQfinish(otra);
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre FROM Personas WHERE Id > 5 ORDER BY Id")), QStringLiteral("primero;segundo"));
}

// On a server every table carries a mark of its own: another desk's commit moves at this desk's next
// transaction the marks of the tables it wrote and no other, also when it lands while this desk's own
// transaction writes the same table; this desk's own committed writes, however many statements a
// transaction has, leave the marks where its writes put them.
TEST_P(SoloServidor, EachTablesMarkFollowsTheCommitsThatWroteIt) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const int codigos = platform::db::tableKey(QStringLiteral("Tablacodigo"));
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    std::map<int, quint64> visto;  // the marks as this desk last read them
    const auto leer = [&] {
        visto[personas] = conn.tableMark(personas);
        visto[codigos] = conn.tableMark(codigos);
    };
    const auto enTransaccion = [&](const std::function<void()>& f) {
        ASSERT_TRUE(conn.beginTrans());
        f();
        ASSERT_TRUE(conn.commitTrans());
    };
    const auto escribir = [](Connection& c, std::vector<const char*> sentencias, bool transaccion) {
        return [&c, sentencias, transaccion] {
            if (transaccion) { ASSERT_TRUE(c.beginTrans()); }
            for (const char* q : sentencias) ASSERT_GE(c.execute(QString::fromLatin1(q)), 0) << q;
            if (transaccion) { ASSERT_TRUE(c.commitTrans()); }
        };
    };
    struct Caso {
        const char* nombre;
        std::function<void()> hacer;
        bool muevePersonas, mueveCodigos;
    };
    const Caso casos[] = {
        {"nothing written", [] {}, false, false},
        {"this desk writes a table three times in one transaction",
         [&] {
             enTransaccion([&] {
                 escribir(conn,
                          {"UPDATE Personas SET Monto = 1 WHERE Id = 1", "UPDATE Personas SET Monto = 2 WHERE Id = 2",
                           "INSERT INTO Personas (Nombre) VALUES ('pez')"},
                          false)();
                 leer();
             });
         },
         false, false},
        {"this desk writes outside a transaction",
         [&] {
             escribir(conn, {"UPDATE Tablacodigo SET valor = '5' WHERE Cod = '1'"}, false)();
             leer();
         },
         false, false},
        {"another desk writes one table", escribir(otra, {"UPDATE Personas SET Monto = 9 WHERE Id = 1"}, false), true,
         false},
        {"another desk writes the other twice in a transaction",
         escribir(otra, {"UPDATE Tablacodigo SET valor = '6' WHERE Cod = '1'", "DELETE FROM Tablacodigo WHERE Cod = '3'"},
                  true),
         false, true},
        {"another desk commits to a table while this desk's transaction writes it",
         [&] {
             enTransaccion([&] {
                 ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = 3 WHERE Id = 2")), 1);
                 ASSERT_EQ(otra.execute(QStringLiteral("UPDATE Personas SET Monto = 4 WHERE Id = 3")), 1);
                 leer();
             });
         },
         true, false},
    };
    // The first look puts the marks on the tables.
    enTransaccion(leer);
    enTransaccion(leer);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.hacer();
        enTransaccion([&] {
            EXPECT_EQ(conn.tableMark(personas) != visto[personas], c.muevePersonas);
            EXPECT_EQ(conn.tableMark(codigos) != visto[codigos], c.mueveCodigos);
            leer();
        });
    }
}

// The tables a desk's triggers write with its rows (the stamps table) count as its own writes: the desk's
// own mark, which moves only when another desk may have committed, stands through them, in a transaction
// or outside one; another desk's write of the stamped table or of the stamps table alone still moves it.
TEST_P(SoloServidor, ADesksWritesThroughItsTriggersLeaveItsOwnMarkStanding) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    const auto escribe = [](Connection& c, const char* sql, bool transaccion = false) {
        return [&c, sql, transaccion] {
            if (transaccion) { ASSERT_TRUE(c.beginTrans()); }
            ASSERT_GE(c.execute(QString::fromLatin1(sql)), 0) << sql;
            if (transaccion) { ASSERT_TRUE(c.commitTrans()); }
        };
    };
    struct Caso {
        const char* nombre;
        std::vector<std::function<void()>> hacer;
        bool mueve;
    };
    const Caso casos[] = {
        {"this desk writes the stamped table", {escribe(conn, "UPDATE Personas SET Monto = 1 WHERE Id = 1")}, false},
        {"this desk writes it in a transaction", {escribe(conn, "INSERT INTO Personas (Nombre) VALUES ('pez')", true)},
         false},
        {"this desk's write changes no row", {escribe(conn, "UPDATE Personas SET Monto = 1 WHERE Id = 999")}, false},
        {"another desk writes the stamped table", {escribe(otra, "UPDATE Personas SET Monto = 2 WHERE Id = 2")}, true},
        {"another desk writes the stamps table alone while this desk writes the stamped table",
         {escribe(otra, "UPDATE Sellos SET Sello = 7 WHERE Tabla = 'Personas'"),
          escribe(conn, "UPDATE Personas SET Monto = 3 WHERE Id = 3")},
         true},
    };
    // The first looks put the marks on the tables and learn the triggers.
    marcaEnTransaccion(-1);
    quint64 propia = marcaEnTransaccion(-1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const auto& h : c.hacer) h();
        const quint64 ahora = marcaEnTransaccion(-1);
        EXPECT_EQ(ahora != propia, c.mueve);
        propia = ahora;
    }
}

// A temporary table made, written and dropped moves its own mark and no other: the session alone sees it,
// so what was read of the schema's tables stands (on a file, any change of a schema moves every mark).
// One made under the name of a schema's table hides that table from the statements that name it, and
// moves every mark, as its drop does.
TEST_P(SoloServidor, ATemporaryTableMovesItsOwnMarkAndNoOther) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const int copia = platform::db::tableKey(QStringLiteral("Copia"));
    struct Paso {
        const char* sql;
        bool mueveCopia;
        bool mueveOtras;  // the schema's tables and the history
    };
    const Paso pasos[] = {
        {"CREATE TEMP TABLE Copia (Nombre TEXT, Monto DOUBLE)", true, false},
        {"INSERT INTO temp.Copia (rowid, Nombre, Monto) SELECT Id, Nombre, Monto FROM main.Personas", true, false},
        {"SELECT count(*) FROM temp.Copia", false, false},
        {"DELETE FROM Copia WHERE rowid = 1", true, false},
        {"DROP TABLE temp.Copia", true, false},
        {"CREATE TABLE temp.Copia (Nombre TEXT)", true, false},
        {"DROP TABLE IF EXISTS temp.Copia", true, false},
        {"CREATE TEMP TABLE Personas (Nombre TEXT)", true, true},
        {"DROP TABLE temp.Personas", true, true},
    };
    ASSERT_TRUE(conn.beginTrans());
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre FROM Personas WHERE Id = 1")), QStringLiteral("oso"));
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.sql);
        const quint64 c0 = conn.tableMark(copia), p0 = conn.tableMark(personas), h0 = conn.historyMark();
        ASSERT_GE(conn.execute(QLatin1String(p.sql)), 0) << conn.errorDescription().toStdString();
        EXPECT_EQ(conn.tableMark(copia) != c0, p.mueveCopia || p.mueveOtras);
        EXPECT_EQ(conn.tableMark(personas) != p0, p.mueveOtras);
        EXPECT_EQ(conn.historyMark() != h0, p.mueveOtras);
    }
    ASSERT_TRUE(conn.commitTrans());
}

// A desk that ended writes its marks no more: the next desk that connects folds their rows into one, each
// table's mark the same for a desk at work, so a look reads as many rows as there are desks at work and not
// as many as ever wrote.
TEST_P(SoloServidor, TheMarksOfDesksThatEndedAreFoldedIntoOne) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString deEsquema =
        QStringLiteral(" FROM qnf22.marcas WHERE esquema = current_schema() AND lower(tabla) = 'personas'");
    marcaEnTransaccion(personas);  // the first look puts the marks' triggers on the schema's tables
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(escribirYTerminar(QStringLiteral("UPDATE Personas SET Monto = %1 WHERE Id = 1").arg(i)));
    const quint64 antes = marcaEnTransaccion(personas);
    const QString suma = filas(QStringLiteral("SELECT sum(marca)") + deEsquema);
    const QString deMuertas = QStringLiteral(" AND proceso <> 0 AND proceso NOT IN (SELECT pid FROM pg_stat_activity)");
    // Each desk that connected folded those that ended before it: the last one's row is left.
    ASSERT_EQ(filas(QStringLiteral("SELECT count(*)") + deEsquema + deMuertas), "1");
    Connection nueva;
    ASSERT_TRUE(abrir(nueva));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*)") + deEsquema + deMuertas), "0");
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*)") + deEsquema + QStringLiteral(" AND proceso = 0")), "1");
    EXPECT_EQ(filas(QStringLiteral("SELECT sum(marca)") + deEsquema), suma);
    EXPECT_EQ(marcaEnTransaccion(personas), antes) << "folding moved no mark";
}

// A transaction trusting its last look checks the sum of the schema's marks: marks of a table the desk does
// not follow (one dropped after it was written) and marks of desks gone folded into one after the look are
// part of that sum as the look read it, so the transaction trusts in one round trip and holds; another
// desk's write after the look still fails it.
TEST_P(SoloServidor, ATrustingTransactionHoldsOverMarksNobodyFollowsAndMarksFoldedAfterItsLook) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString escribir = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    marcaEnTransaccion(personas);  // the first look puts the marks' triggers on the schema's tables
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TABLE Tirada (A INTEGER)")), 0);
    marcaEnTransaccion(personas);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Tirada (A) VALUES (1)")), 1);
    ASSERT_GE(conn.execute(QStringLiteral("DROP TABLE Tirada")), 0);
    ASSERT_NE(filas(QStringLiteral("SELECT count(*) FROM qnf22.marcas WHERE esquema = current_schema() AND "
                                   "lower(tabla) = 'tirada'")),
              "0");
    // A desk that wrote and ended: its row of marks waits to be folded.
    ASSERT_NO_FATAL_FAILURE(escribirYTerminar(QStringLiteral("UPDATE Personas SET Monto = 3 WHERE Id = 2")));
    const QString deMuertas = QStringLiteral(
        "SELECT count(*) FROM qnf22.marcas WHERE esquema = current_schema() AND proceso <> 0 AND proceso NOT IN "
        "(SELECT pid FROM pg_stat_activity)");
    ASSERT_EQ(filas(deMuertas), "1");
    struct Caso {
        const char* nombre;
        bool plegar;           // a desk connects after the look, folding the marks of the desk gone
        const char* escribir;  // committed by another desk after the look (null: nothing)
    };
    const Caso casos[] = {
        {"a dropped table's marks, nobody else wrote", false, nullptr},
        {"the marks of a desk gone folded after the look", true, nullptr},
        {"another desk wrote after the look", false, "UPDATE Personas SET Monto = 4 WHERE Id = 2"},
    };
    int monto = 100;
    // A transaction that looks, then the look of a write outside one, as a typed box's store leaves it.
    const auto mirarTrasTienda = [&] {
        marcaEnTransaccion(personas);
        ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Activo = -1 WHERE Id = 3")), 1);
        conn.tableMark(personas);
    };
    // The checks prepared on the connection by a first transaction trusting its look.
    ASSERT_NO_FATAL_FAILURE(mirarTrasTienda());
    ASSERT_TRUE(conn.beginTransOnKnownMarks());
    ASSERT_EQ(conn.executeAhead(escribir, {++monto}, 1), 1);
    ASSERT_TRUE(conn.commitTrans());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NO_FATAL_FAILURE(mirarTrasTienda());
        if (c.plegar) {
            Connection nueva;
            ASSERT_TRUE(abrir(nueva));
            ASSERT_EQ(filas(deMuertas), "0");
        }
        if (c.escribir) {
            ASSERT_TRUE(escribirOtroPuesto(QString::fromUtf8(c.escribir), path_, esquema_));
        }
        const quint64 vueltas = platform::db::vueltasServidor();
        ASSERT_TRUE(conn.beginTransOnKnownMarks());
        EXPECT_EQ(conn.executeAhead(escribir, {++monto}, 1), 1);
        EXPECT_EQ(conn.commitTrans(), c.escribir == nullptr);
        EXPECT_EQ(conn.knownMarksFailed(), c.escribir != nullptr);
        if (!c.escribir) {
            EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 1u) << "BEGIN, its check, the write and the commit";
            EXPECT_EQ(filas(QStringLiteral("SELECT Monto FROM Personas WHERE Id = 1")), QString::number(monto));
        }
    }
}

// A schema dropped takes its rows of marks and versions with it; one made again under its name counts from
// nothing, and a desk that read the old one's marks takes no table of the new one for unchanged, though the
// counts come out alike: the same tables made from the same text, written by nobody yet.
TEST_P(SoloServidor, ADroppedSchemaTakesItsMarksAndOneMadeAgainUnderItsNameIsNotTakenForIt) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString filasDelEsquema =
        QStringLiteral("SELECT (SELECT count(*) FROM qnf22.marcas WHERE esquema = '%1') || '|' || "
                       "(SELECT count(*) FROM qnf22.versiones WHERE esquema = '%1')")
            .arg(esquema_);
    marcaEnTransaccion(personas);  // the first look puts the marks' triggers on the schema's tables
    const quint64 antes = marcaEnTransaccion(personas);
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    ASSERT_EQ(otra.execute(QStringLiteral("UPDATE Personas SET Monto = 7 WHERE Id = 1")), 1);
    otra.close();
    auto& servidor = testsupport::servidorCompartido();
    ASSERT_NE(servidor.psql(filasDelEsquema), QStringLiteral("0|0"));
    // An unrelated schema keeps its rows.
    QString vecino, ruta;
    ASSERT_TRUE(crear(kEsquema, ruta, vecino));
    const QString filasDelVecino = QString(filasDelEsquema).replace(esquema_, vecino);
    const auto delVecino = servidor.psql(filasDelVecino);
    ASSERT_TRUE(delVecino.has_value());
    ASSERT_TRUE(servidor.psql(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema_)));
    EXPECT_EQ(servidor.psql(filasDelEsquema), QStringLiteral("0|0"));
    EXPECT_EQ(servidor.psql(filasDelVecino), delVecino);
    // Made again from the same text with rows of its own.
    QStringList otroTexto = kEsquema;
    otroTexto[1] = QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('solo');");
    {
        QString error;
        ASSERT_TRUE(platform::db::createSchema(servidor.conninfo(), esquema_, otroTexto, &error)) << error.toStdString();
    }
    EXPECT_NE(marcaEnTransaccion(personas), antes) << "the schema made again was taken for the one read before";
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas")), QStringLiteral("1"));
}

// Outside a transaction the marks asked one after the other come from one look: a commit made before a
// mark was asked, by another connection of this program or by another program, still moves that mark.
TEST_P(SoloServidor, AMarkOutsideATransactionFollowsEveryCommitMadeBeforeIt) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    auto& servidor = testsupport::servidorCompartido();
    Connection otra;
    ASSERT_TRUE(abrir(otra));
    marcaEnTransaccion(personas);  // the first look puts the marks on the tables
    struct Caso {
        const char* nombre;
        std::function<bool()> escribir;
    };
    const Caso casos[] = {
        {"another connection of this program",
         [&] { return otra.execute(QStringLiteral("UPDATE Personas SET Monto = 11 WHERE Id = 1")) == 1; }},
        {"another program, with nothing sent by this one since",
         [&] {
             return servidor.psql(QStringLiteral("UPDATE %1.personas SET monto = 12 WHERE id = 1").arg(esquema_)).has_value();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const quint64 antes = conn.tableMark(personas);
        const quint64 propia = conn.tableMark(-1);
        ASSERT_TRUE(c.escribir());
        EXPECT_NE(conn.tableMark(personas), antes);
        EXPECT_NE(conn.tableMark(-1), propia);
    }
}

// A statement the server refused is refused alike when asked again for the same schema, and runs once
// another desk made what it reads: the refusal is not kept past a change of the schema.
TEST_P(SoloServidor, AStatementRefusedForTheSchemaRunsOnceAnotherDeskChangedIt) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString consulta = QStringLiteral("SELECT count(Extra) FROM Personas");
    const QString total = filas(QStringLiteral("SELECT count(*) FROM Personas"));
    ASSERT_TRUE(conn.beginTrans());
    conn.tableMark(personas);  // the transaction's look
    const QString rechazo = filas(consulta);
    const int numero = conn.errorNumber();
    EXPECT_EQ(rechazo, QStringLiteral("<error> no such column: Extra"));
    EXPECT_EQ(filas(consulta), rechazo);
    EXPECT_EQ(conn.errorNumber(), numero);
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas")), total) << "the transaction goes on";
    ASSERT_TRUE(conn.commitTrans());
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("ALTER TABLE %1.personas ADD COLUMN extra bigint").arg(esquema_)));
    for (const bool transaccion : {false, true}) {
        SCOPED_TRACE(transaccion ? "in a transaction" : "outside one");
        if (transaccion) {
            ASSERT_TRUE(conn.beginTrans());
            conn.tableMark(personas);
        }
        EXPECT_EQ(filas(consulta), QStringLiteral("0"));
        if (transaccion) {
            ASSERT_TRUE(conn.commitTrans());
        }
    }
}

// A statement the session has not prepared yet is prepared, and its values' types described, in one round
// trip, inside a transaction under a savepoint of its own sent in the same flight (and behind the writes sent
// ahead): a statement the server refuses fails alone, with its cause, and the transaction goes on whole.
TEST_P(SoloServidor, AStatementNewToTheSessionIsPreparedInOneRoundTripAndARefusalFailsAlone) {
    struct Caso {
        const char* nombre;
        const char* sql;  // %1: a number that makes the text new to the session
        QVariantList valores;
        const char* filas;  // or the start of the cause of a refusal (error)
        bool error;
        int vueltas;  // the round trips of the statement, prepared and run (-1: not counted)
    };
    const Caso casos[] = {
        {"a read", "SELECT Nombre AS n%1 FROM Personas WHERE Id = ?", {1}, "oso", false, 2},
        {"a write", "UPDATE Tablacodigo SET Descripcion = 'd%1' WHERE Cod = ?", {QStringLiteral("3")}, "", false, 2},
        {"a value whose place tells no type", "SELECT ? AS v%1", {7}, "7", false, -1},
        {"a missing table", "SELECT * FROM NoExiste%1", {}, "no such table: NoExiste", true, -1},
        {"a function the server does not know", "SELECT nohay%1(Nombre) FROM Personas", {}, "", true, -1},
    };
    // The short look a write outside a transaction takes with it, prepared before the counts.
    ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = Monto WHERE Id = 1")), 1);
    int n = 0;
    for (const bool transaccion : {false, true})
        for (const bool adelante : {false, true}) {
            if (adelante && !transaccion) continue;
            for (const Caso& c : casos) {
                SCOPED_TRACE(std::string(c.nombre) + (transaccion ? ", in a transaction" : ", outside one") +
                             (adelante ? ", behind a write sent ahead" : ""));
                ++n;
                std::optional<platform::db::Transaccion> t;
                if (transaccion) {
                    t.emplace(conn);
                    ASSERT_TRUE(t->abierta());
                    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('antes')")), 1);
                }
                if (adelante) {
                    ASSERT_EQ(conn.executeAhead(QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = '2'"),
                                                {QStringLiteral("adelante %1").arg(n)}, 1),
                              1);
                }
                const QString sql = QString::fromLatin1(c.sql).arg(n);
                const quint64 vueltas = platform::db::vueltasServidor();
                const bool lectura = sql.startsWith(QLatin1String("SELECT"));
                const QString leidas = lectura ? filas(sql, c.valores) : QString();
                const long long escritas = lectura ? 0 : conn.execute(sql, c.valores);
                if (c.vueltas >= 0) {
                    EXPECT_EQ(platform::db::vueltasServidor() - vueltas, quint64(c.vueltas));
                }
                if (c.error) {
                    EXPECT_TRUE(leidas.startsWith(QStringLiteral("<error> ") + QString::fromUtf8(c.filas)))
                        << leidas.toStdString();
                } else if (lectura) {
                    EXPECT_EQ(leidas, QString::fromUtf8(c.filas));
                } else {
                    EXPECT_EQ(escritas, 1) << conn.errorDescription().toStdString();
                }
                if (!transaccion) continue;
                // The transaction goes on whole: what came before and after the statement is committed.
                ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('tras')")), 1)
                    << conn.errorDescription().toStdString();
                ASSERT_TRUE(t->commit()) << t->errorCommit().toStdString();
                EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre IN ('antes', 'tras')")),
                          QStringLiteral("2"));
                if (adelante) {
                    EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '2'")),
                              QStringLiteral("adelante %1").arg(n));
                }
                if (!lectura && !c.error) {
                    EXPECT_EQ(filas(QStringLiteral("SELECT Descripcion FROM Tablacodigo WHERE Cod = '3'")),
                              QStringLiteral("d%1").arg(n));
                }
                ASSERT_GE(conn.execute(QStringLiteral("DELETE FROM Personas WHERE Id > 5")), 0);
            }
        }
}

// A desk's session is kept when it closes the schema and taken again at its next opening, with what it read
// of the catalogue: another desk's change of the schema meanwhile is read anew; a schema nobody changed is
// read as it was.
TEST_P(SoloServidor, ASessionTakenAgainReadsTheSchemaAsAnotherDeskLeftIt) {
    const QString todas = QStringLiteral("SELECT * FROM Personas WHERE Id = 1");
    const QString antes = filas(todas);
    ASSERT_FALSE(conn.hasColumn(QStringLiteral("Personas"), QStringLiteral("extra")));
    conn.close();
    ASSERT_TRUE(abrir(conn));
    EXPECT_EQ(filas(todas), antes);
    conn.close();
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("ALTER TABLE %1.personas ADD COLUMN extra bigint DEFAULT 7").arg(esquema_)));
    ASSERT_TRUE(abrir(conn));
    EXPECT_TRUE(conn.hasColumn(QStringLiteral("Personas"), QStringLiteral("extra")));
    EXPECT_EQ(filas(todas), antes + QStringLiteral("|7"));
}

// A session kept is taken again after one round trip that checks it (its question prepared in that round
// trip the first time); on a server prepared by an older program, without the short look, the preparation
// is refused there and the session is checked without it, and still taken.
TEST_P(SoloServidor, AKeptSessionIsTakenAgainWithOrWithoutTheShortLook) {
    auto& servidor = testsupport::servidorCompartido();
    for (const bool sinMiradaBreve : {true, false}) {
        SCOPED_TRACE(sinMiradaBreve ? "without the short look" : "with it");
        // A session new to the server, kept: its process ended under it, so the next opening makes one.
        const QString muerto = filas(QStringLiteral("SELECT pg_backend_pid()"));
        conn.close();
        ASSERT_TRUE(servidor.psql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(muerto)));
        for (int espera = 0; espera < 100 && servidor.psql(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                                                          "WHERE pid = %1").arg(muerto)) != "0";
             ++espera)
            QThread::msleep(20);
        ASSERT_TRUE(abrir(conn)) << conn.errorDescription().toStdString();
        const QString proceso = filas(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_NE(proceso, muerto);
        conn.close();
        if (sinMiradaBreve)
            ASSERT_TRUE(servidor.psql(QStringLiteral("ALTER FUNCTION qnf22.vistazo_breve(text) RENAME TO vistazo_breve_aparte")));
        const quint64 antes = platform::db::vueltasServidor();
        const bool abierta = abrir(conn);
        const quint64 vueltas = platform::db::vueltasServidor() - antes;
        if (sinMiradaBreve)
            ASSERT_TRUE(servidor.psql(QStringLiteral("ALTER FUNCTION qnf22.vistazo_breve_aparte(text) RENAME TO vistazo_breve")));
        ASSERT_TRUE(abierta) << conn.errorDescription().toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT pg_backend_pid()")), proceso) << "the kept session was not taken";
        // The refused preparation's round trip and the question without it; with the short look, one.
        EXPECT_EQ(vueltas, sinMiradaBreve ? 2u : 1u);
    }
}

// Which tables count as stamped is learned from their triggers; a session taken again learns it anew only
// when the schema changed since, as when another desk took a stamping trigger away.
TEST_P(SoloServidor, ASessionTakenAgainLearnsAgainWhichTablesAreStamped) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const auto sellada = [&] {
        conn.setTableStamps(QStringLiteral("Sellos"));
        std::unordered_map<int, qint64> sellos;
        int version = 0;
        EXPECT_TRUE(conn.currentStamps(sellos, version));
        return sellos.count(personas) > 0;
    };
    EXPECT_TRUE(sellada());
    for (const bool cambiado : {false, true}) {
        SCOPED_TRACE(cambiado ? "a trigger taken away meanwhile" : "nothing changed meanwhile");
        conn.close();
        if (cambiado) {
            ASSERT_TRUE(testsupport::servidorCompartido().psql(
                QStringLiteral("DO $$ DECLARE t name; BEGIN FOR t IN SELECT tgname FROM pg_trigger WHERE tgrelid = "
                               "'%1.personas'::regclass AND lower(tgname) = 'selloupdate_personas' LOOP "
                               "EXECUTE format('DROP TRIGGER %I ON %1.personas', t); END LOOP; END $$")
                    .arg(esquema_)));
        }
        ASSERT_TRUE(abrir(conn));
        EXPECT_EQ(sellada(), !cambiado);
    }
}

// The schema's tables as another desk or program left them, asked for after a look (inside a transaction
// or just outside one): a list read under an earlier look is not given again once the schema changed.
TEST_P(SoloServidor, TheTablesAskedForAfterALookFollowAnotherDesksChange) {
    for (const bool transaccion : {false, true}) {
        SCOPED_TRACE(transaccion ? "in a transaction" : "outside one");
        const QString nueva = transaccion ? QStringLiteral("dentro") : QStringLiteral("fuera");
        const auto tablasTrasMirada = [&] {
            if (transaccion) {
                EXPECT_TRUE(conn.beginTrans());
            }
            conn.tableMark(-1);
            const QString t = conn.tables().join(u',').toLower();
            if (transaccion) {
                EXPECT_TRUE(conn.commitTrans());
            }
            return t;
        };
        EXPECT_FALSE(tablasTrasMirada().contains(nueva));
        ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("CREATE TABLE %1.%2 (a bigint)").arg(esquema_, nueva)));
        EXPECT_TRUE(tablasTrasMirada().contains(nueva));
        ASSERT_TRUE(testsupport::servidorCompartido().psql(QStringLiteral("DROP TABLE %1.%2").arg(esquema_, nueva)));
        EXPECT_FALSE(tablasTrasMirada().contains(nueva));
    }
}

// The look that goes with a transaction's beginning fails (another program took the stamps table away): the
// transaction stays whole, what it writes is kept by its commit and undone by its rollback.
TEST_P(SoloServidor, ALookThatFailsWithTheTransactionsBeginningLeavesTheTransactionWhole) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar ? "committed" : "rolled back");
        // The looks' statements prepared by the transactions before.
        marcaEnTransaccion(-1);
        marcaEnTransaccion(-1);
        ASSERT_TRUE(testsupport::servidorCompartido().psql(
            QStringLiteral("DROP TABLE IF EXISTS %1.sellos_aparte; ALTER TABLE %1.sellos RENAME TO sellos_aparte").arg(esquema_)));
        const QString nombre = confirmar ? QStringLiteral("guardado") : QStringLiteral("deshecho");
        ASSERT_TRUE(conn.beginTrans()) << conn.errorDescription().toStdString();
        conn.tableMark(-1);
        EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Tablacodigo (Cod, Descripcion) VALUES (?, 'x')"), {nombre}), 1)
            << conn.errorDescription().toStdString();
        if (confirmar) {
            EXPECT_TRUE(conn.commitTrans()) << conn.errorDescription().toStdString();
        } else {
            EXPECT_TRUE(conn.rollbackTrans());
        }
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Tablacodigo WHERE Cod = ?"), {nombre}),
                  confirmar ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(testsupport::servidorCompartido().psql(
            QStringLiteral("ALTER TABLE %1.sellos_aparte RENAME TO sellos").arg(esquema_)));
    }
}

// Outside a transaction the marks asked right after a write of this desk (the look goes with the write, in
// its round trip, the first time too) stand for its own write, move for another program's write committed
// before it (of any table, a stamped one's stamp too), and keep following the writes after it; a write that
// fails says so as alone and leaves the marks as a look reads them.
TEST_P(SoloServidor, TheMarksAskedRightAfterAWriteFollowWhoWrote) {
    ASSERT_NO_FATAL_FAILURE(sellarPersonas());
    auto& servidor = testsupport::servidorCompartido();
    const auto otroPrograma = [&] {
        return servidor.psql(QStringLiteral("UPDATE %1.tablacodigo SET tipo = tipo + 1 WHERE cod = '1'").arg(esquema_)).has_value();
    };
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    const QString escribir = QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 1");
    const QString rehusada = QStringLiteral("INSERT INTO Personas (Id, Nombre) VALUES (?, 'otro')");
    // The first looks put the marks on the tables and learn the triggers.
    marcaEnTransaccion(-1);
    marcaEnTransaccion(-1);
    // The first write's look is prepared in the write's own round trip and answers the marks asked next.
    ASSERT_EQ(conn.execute(escribir, {4}), 1);
    const quint64 sinVuelta = platform::db::vueltasServidor();
    const quint64 primera = conn.tableMark(-1);
    EXPECT_EQ(platform::db::vueltasServidor(), sinVuelta);
    EXPECT_EQ(marcaEnTransaccion(-1), primera);
    EXPECT_LT(conn.execute(rehusada, {1}), 0);
    struct Caso {
        const char* nombre;
        const char* otroAntes;  // another desk's write committed just before this desk's write (null: none)
        bool falla;             // this desk's write is refused
    };
    const Caso casos[] = {
        {"this desk's write alone", nullptr, false},
        {"another program's write before it", "UPDATE Tablacodigo SET tipo = tipo + 1 WHERE Cod = '1'", false},
        {"another program's write of the stamped table before it", "UPDATE Personas SET Monto = 7 WHERE Id = 2", false},
        // The look with the write finds another digest: the marks asked next take the whole look.
        {"another program's change of the schema before it", "CREATE TABLE Otra (A INTEGER)", false},
        {"this desk's write refused", nullptr, true},
        {"another program's write before a refused one", "UPDATE Tablacodigo SET tipo = tipo + 1 WHERE Cod = '1'", true},
    };
    int monto = 5;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const quint64 antes = conn.tableMark(-1);
        if (c.otroAntes) {
            ASSERT_TRUE(escribirOtroPuesto(QString::fromUtf8(c.otroAntes), path_, esquema_));
        }
        const quint64 vueltas = platform::db::vueltasServidor();
        const long long n = c.falla ? conn.execute(rehusada, {1}) : conn.execute(escribir, {++monto});
        EXPECT_EQ(n < 0, c.falla) << conn.errorDescription().toStdString();
        if (c.falla) {
            EXPECT_EQ(conn.errorNumber(), 19) << conn.errorDescription().toStdString();
        }
        const quint64 tras = conn.tableMark(-1);
        const quint64 personasTras = conn.tableMark(personas);
        // The write with its look, and the marks answered from that look.
        const bool otroEsquema = c.otroAntes && std::strncmp(c.otroAntes, "CREATE", 6) == 0;
        if (!c.falla && !otroEsquema) {
            EXPECT_EQ(platform::db::vueltasServidor() - vueltas, 1u);
        }
        EXPECT_EQ(tras != antes, c.otroAntes != nullptr);
        // A transaction's own look finds every mark where the look with the write left it.
        EXPECT_EQ(marcaEnTransaccion(-1), tras);
        EXPECT_EQ(marcaEnTransaccion(personas), personasTras);
        ASSERT_TRUE(otroPrograma());
        EXPECT_NE(conn.tableMark(-1), tras) << "another program's write after it";
    }
}

// A write sent ahead that the server refuses, or that changes other rows than its caller knew, fails its
// whole transaction where the session next waits for an answer: that statement and every later one fail
// with its cause, the commit too, nothing of the transaction is kept, and the next one works.
TEST_P(SoloServidor, AWriteSentAheadThatFailsFailsItsWholeTransaction) {
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON Tablacodigo WHEN NEW.Cod = '3' "
                                          "BEGIN SELECT RAISE(ABORT, 'escritura del código 3 rechazada'); END")),
              0);
    struct Caso {
        const char* nombre;
        const char* sql;
        long long filas;
        bool oMas;
        const char* causa;
    };
    const Caso casos[] = {
        {"refused by a trigger", "UPDATE Tablacodigo SET valor = '1' WHERE Cod = '3'", 1, false, "escritura del código 3 rechazada"},
        {"no row where one was known", "UPDATE Tablacodigo SET valor = '1' WHERE Cod = '9'", 1, true,
         "cambió 0 filas donde se esperaban 1 o más"},
        {"more rows than were known", "UPDATE Personas SET Monto = 2 WHERE Id <= 5", 4, false, "cambió 5 filas donde se esperaban 4"},
        {"a key taken twice", "UPDATE Personas SET Id = 1 WHERE Id = 2", 1, false, "ya existe un registro con la misma clave"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString causa = QString::fromUtf8(c.causa);
        {
            platform::db::Transaccion t(conn);
            ASSERT_TRUE(t.abierta());
            ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('antes')")), 1);
            EXPECT_EQ(conn.executeAhead(QLatin1String(c.sql), {}, c.filas, c.oMas), c.filas);
            // A write sent after it answers its rows too, or fails with that cause when the server's answer
            // came back already.
            const long long despues = conn.executeAhead(QStringLiteral("UPDATE Tablacodigo SET valor = 'después' WHERE Cod = '1'"), {}, 1);
            EXPECT_TRUE(despues == 1 || conn.errorDescription().contains(causa)) << conn.errorDescription().toStdString();
            EXPECT_TRUE(filas(QStringLiteral("SELECT count(*) FROM Personas")).contains(causa))
                << filas(QStringLiteral("SELECT count(*) FROM Personas")).toStdString();
            EXPECT_EQ(conn.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('tras')")), -1);
            EXPECT_TRUE(conn.errorDescription().contains(causa)) << conn.errorDescription().toStdString();
            EXPECT_FALSE(t.commit());
            EXPECT_TRUE(t.errorCommit().contains(causa)) << t.errorCommit().toStdString();
            EXPECT_FALSE(conn.inTransaction());
        }
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas WHERE Nombre IN ('antes', 'tras')")), QStringLiteral("0"));
        EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '1'")), QStringLiteral("100"));
        // Found at the commit, the same; and a rollback of such a transaction takes it back quietly.
        ASSERT_TRUE(conn.beginTrans());
        EXPECT_EQ(conn.executeAhead(QLatin1String(c.sql), {}, c.filas, c.oMas), c.filas);
        EXPECT_FALSE(conn.commitTrans());
        EXPECT_TRUE(conn.errorDescription().contains(causa)) << conn.errorDescription().toStdString();
        EXPECT_FALSE(conn.inTransaction());
        ASSERT_TRUE(conn.beginTrans());
        EXPECT_EQ(conn.executeAhead(QLatin1String(c.sql), {}, c.filas, c.oMas), c.filas);
        EXPECT_TRUE(conn.rollbackTrans());
        // The next transaction works.
        platform::db::Transaccion t(conn);
        EXPECT_EQ(conn.executeAhead(QStringLiteral("UPDATE Personas SET Nombre = 'oso' WHERE Id = 1"), {}, 1), 1);
        EXPECT_TRUE(t.commit()) << t.errorCommit().toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Personas")), QStringLiteral("5"));
    }
}

// The server plans a read from its statistics of the tables: a bulk write has it analyse the tables it
// grew before the next read outside a transaction (its own housekeeping comes a minute or more later,
// and a table of thousands of rows planned as one of a handful is read row by row). A few rows change
// no plan: no analysis for them, nor again until the rows written reach what the table held.
TEST_P(SoloServidor, TablesWrittenInBulkAreAnalysedBeforeTheNextRead) {
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TABLE Muchas (Id INTEGER, Nombre TEXT)")), 0);
    // Only what this desk writes moves the statistics here.
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("ALTER TABLE \"%1\".muchas SET (autovacuum_enabled = false)").arg(esquema_)));
    int siguiente = 0;
    const auto insertar = [&](int n) {
        QStringList v;
        for (int i = 0; i < n; ++i) v << QStringLiteral("(%1, 'fila %1')").arg(++siguiente);
        return conn.execute(QStringLiteral("INSERT INTO Muchas (Id, Nombre) VALUES ") + v.join(u", "));
    };
    // What the server holds as the table's size (-1 until it analysed it), after a read of this desk's.
    const auto filasSabidas = [&] {
        EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Muchas")), QString::number(siguiente));
        return testsupport::servidorCompartido()
            .psql(QStringLiteral("SELECT reltuples::bigint FROM pg_class WHERE oid = to_regclass('\"%1\".muchas')")
                      .arg(esquema_))
            .value_or(QStringLiteral("<error>"))
            .trimmed();
    };
    struct Paso {
        int filas;
        bool enTransaccion;
        const char* sabidas;  // after the next read outside a transaction
    };
    const Paso pasos[] = {
        {20, false, "-1"},     // a few rows: no analysis
        {600, true, "620"},    // past the least, in a transaction: analysed once it committed
        {550, false, "620"},   // past the least, but below what the table held then: not again
        {100, false, "1270"},  // as many as it held: again
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.filas);
        if (p.enTransaccion) {
            ASSERT_TRUE(conn.beginTrans());
            ASSERT_EQ(insertar(p.filas), p.filas);
            EXPECT_EQ(filasSabidas(), QStringLiteral("-1")) << "no analysis inside the writing transaction";
            ASSERT_TRUE(conn.commitTrans());
        } else {
            ASSERT_EQ(insertar(p.filas), p.filas);
        }
        EXPECT_EQ(filasSabidas(), QLatin1String(p.sabidas));
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*), max(Id) FROM Muchas")), QStringLiteral("1270|1270"));
}

// A look-up that stops at its first row, run again and again (as a window reads the first row of each
// kind), keeps finding its rows through the index once the table's statistics say that one kind fills
// it: the server plans it for each run's values, never with the plan for any values, which would walk
// every row for a kind no row has.
TEST_P(SoloServidor, ALookUpThatStopsAtItsFirstRowIsPlannedForTheValuesAtHand) {
    ASSERT_GE(conn.execute(QStringLiteral("CREATE TABLE Bienes (IDU TEXT(2) COLLATE NOCASE, TIPOPROP TEXT(4) "
                                          "COLLATE NOCASE, AVALUO DOUBLE)")),
              0);
    ASSERT_GE(conn.execute(QStringLiteral("CREATE INDEX IX_Bienes_TIPOPROP ON Bienes (TIPOPROP)")), 0);
    ASSERT_TRUE(testsupport::servidorCompartido().psql(
        QStringLiteral("ALTER TABLE \"%1\".bienes SET (autovacuum_enabled = false)").arg(esquema_)));
    QStringList v;
    for (int i = 1; i <= 1000; ++i) v << QStringLiteral("('04', 'PROP', %1)").arg(i);
    ASSERT_EQ(conn.execute(QStringLiteral("INSERT INTO Bienes (IDU, TIPOPROP, AVALUO) VALUES ") + v.join(u", ")), 1000);
    // The read after the bulk write has the table analysed: one kind, every row.
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM Bienes")), QStringLiteral("1000"));
    struct Caso {
        const char* sql;
        QVariantList valores;
        const char* filas;
    };
    const Caso casos[] = {
        {"SELECT AVALUO FROM Bienes WHERE IDU = ? AND TIPOPROP = ? LIMIT 1", {"04", "AGRI"}, ""},
        {"SELECT AVALUO FROM Bienes WHERE IDU = ? AND TIPOPROP = ? LIMIT 1", {"04", "prop"}, "1"},
        {"SELECT count(*) FROM Bienes b WHERE b.AVALUO < 3 AND EXISTS (SELECT 1 FROM Bienes c WHERE c.TIPOPROP = ?)",
         {"AGRI"}, "0"},
    };
    // Past the runs after which the server may keep one plan for any values.
    for (int vez = 0; vez < 8; ++vez)
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.sql);
            ASSERT_EQ(filas(QLatin1String(c.sql), c.valores), QLatin1String(c.filas));
        }
    // The statements with values this session ran with a plan kept for any values: none.
    EXPECT_EQ(filas(QStringLiteral("SELECT statement FROM pg_prepared_statements WHERE generic_plans > 0 AND "
                                   "cardinality(parameter_types) > 0"))
                  .toStdString(),
              "");
}

// A write among many of one statement that changed other rows than its caller knew fails the whole
// transaction, the runs before and after it in the same statement too: nothing of it is kept, and the
// cause names the count. (On files a write's count is its own answer.)
TEST_P(SoloServidor, AWrongCountAmongManyWritesOfOneStatementFailsTheTransactionWhole) {
    const QString codigo = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    struct Caso {
        const char* nombre;
        const char* cod;  // the middle run's code
        long long filas;  // the rows the caller knows it changes
        bool oMas;
        const char* causa;  // what the failure says ("": none)
    };
    const Caso casos[] = {
        {"the rows found", "2", 1, false, ""},
        {"no row where one was known", "9", 1, false, "cambió 0 filas donde se esperaban 1"},
        {"one row where two or more were known", "2", 2, true, "cambió 1 filas donde se esperaban 2 o más"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString antes = filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo ORDER BY Cod"));
        ASSERT_TRUE(conn.beginTrans());
        // A series' first runs go each alone, as they come (undone with the rest when the lot fails): the
        // lot is the three runs after them.
        for (const char* cod : {"1", "2", "3", "1"})
            EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("w"), QLatin1String(cod)}, 1), 1);
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("x"), QStringLiteral("1")}, 1), 1);
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("y"), QString::fromLatin1(c.cod)}, c.filas, c.oMas), c.filas);
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("z"), QStringLiteral("3")}, 1), 1);
        const bool falla = *c.causa != 0;
        EXPECT_EQ(conn.commitTrans(), !falla);
        EXPECT_FALSE(conn.inTransaction());
        if (falla) {
            EXPECT_TRUE(conn.errorDescription().contains(QString::fromUtf8(c.causa))) << conn.errorDescription().toStdString();
            EXPECT_EQ(filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo ORDER BY Cod")), antes);
        } else {
            EXPECT_EQ(filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo ORDER BY Cod")), QStringLiteral("1|x;2|y;3|z"));
        }
    }
}

// The runs of one update sent as one statement run on that statement's one plan, never planned again for
// each lot's values, and leave the session planning every other statement as before: after a lot that
// was committed and after one whose count failed its transaction.
TEST_P(SoloServidor, ALotRunsOnItsOnePlanAndLeavesTheSessionsPlanningAsItWas) {
    const QString codigo = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    const QString modo = filas(QStringLiteral("SHOW plan_cache_mode"));
    ASSERT_FALSE(modo.isEmpty());
    struct Caso {
        const char* nombre;
        long long filasDelUltimo;  // the rows the caller knows the last run changes
        bool guarda;
    };
    const Caso casos[] = {
        {"committed", 1, true},
        {"its count failed the transaction", 2, false},
        {"committed again", 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(conn.beginTrans());
        // A series' first runs go each alone, as they come: the lot is the runs after them.
        for (const char* cod : {"1", "2", "3", "1"})
            EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("w"), QLatin1String(cod)}, 1), 1);
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("x"), QStringLiteral("1")}, 1), 1);
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("y"), QStringLiteral("2")}, 1), 1);
        EXPECT_EQ(conn.executeAhead(codigo, {QString::fromLatin1(c.nombre), QStringLiteral("3")}, c.filasDelUltimo),
                  c.filasDelUltimo);
        EXPECT_EQ(conn.commitTrans(), c.guarda);
        EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '3'")),
                  QLatin1String(c.guarda ? c.nombre : "committed"));
        EXPECT_EQ(filas(QStringLiteral("SHOW plan_cache_mode")).toStdString(), modo.toStdString());
    }
    // The lot's statement (its text names the rows it expects) was planned once for any values.
    EXPECT_EQ(filas(QStringLiteral("SELECT custom_plans, CASE WHEN generic_plans > 0 THEN 'one plan' END "
                                   "FROM pg_prepared_statements WHERE statement LIKE '%qnf22' || '_omas%'")),
              QStringLiteral("0|one plan"));
}

// A row another transaction changes while the lot's statement waits for it has another place once that
// transaction commits: the lot, which reaches its rows by their places, writes every row it found or fails
// whole (the transaction's snapshot no longer the rows'), never keeping the other rows with that write lost.
TEST_P(SoloServidor, ALotWhoseRowAnotherTransactionChangesMeanwhileWritesItOrFailsWhole) {
    const QByteArray conninfo = testsupport::servidorCompartido().conninfo().toUtf8();
    PGconn* otra = PQconnectdb(conninfo.constData());
    ASSERT_EQ(PQstatus(otra), CONNECTION_OK) << PQerrorMessage(otra);
    const auto correr = [otra](const char* sql) {
        PGresult* r = PQexec(otra, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_TRUE(correr(QStringLiteral("SET search_path TO \"%1\", qnf22").arg(esquema_).toUtf8().constData()));
    const QString antes = filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo WHERE Cod IN ('1', '3') ORDER BY Cod"));
    ASSERT_TRUE(correr("BEGIN; UPDATE tablacodigo SET valor = 'otra' WHERE cod = '2'"));
    const QString codigo = QStringLiteral("UPDATE Tablacodigo SET valor = ? WHERE Cod = ?");
    ASSERT_TRUE(conn.beginTrans());
    // A series' first runs go each alone, as they come (none of them on the row held): the lot is the three
    // runs after them.
    for (const char* cod : {"1", "3", "1", "3"})
        EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("w"), QLatin1String(cod)}, 1), 1);
    EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("x"), QStringLiteral("1")}, 1), 1);
    EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("y"), QStringLiteral("2")}, 1), 1);
    EXPECT_EQ(conn.executeAhead(codigo, {QStringLiteral("z"), QStringLiteral("3")}, 1), 1);
    // The other transaction commits once the lot waits on its row (or, on a slow machine, before: then
    // the lot finds the row as committed and writes it).
    std::thread suelta([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        correr("COMMIT");
    });
    const bool escrita = conn.commitTrans();
    suelta.join();
    PQfinish(otra);
    if (escrita) {
        EXPECT_EQ(filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo WHERE Cod IN ('1', '2', '3') ORDER BY Cod")),
                  QStringLiteral("1|x;2|y;3|z"));
    } else {
        EXPECT_FALSE(conn.errorDescription().isEmpty());
        EXPECT_FALSE(conn.inTransaction());
        EXPECT_EQ(filas(QStringLiteral("SELECT Cod, valor FROM Tablacodigo WHERE Cod IN ('1', '3') ORDER BY Cod")), antes);
        EXPECT_EQ(filas(QStringLiteral("SELECT valor FROM Tablacodigo WHERE Cod = '2'")), QStringLiteral("otra"));
    }
}

// The looks' statements read the installation's functions and the marks, never what the schema's
// catalogue spells: a change of the schema (a temporary table moves the process's schema generation, as a
// window's own table does) leaves them prepared under their names, planned on by the server, not made again
// under new ones beside them. The looks see another desk's commit all the same, alone and after a write.
TEST_P(SoloServidor, TheLooksStayPreparedAcrossAChangeOfTheSchema) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    auto& servidor = testsupport::servidorCompartido();
    marcaEnTransaccion(personas);  // the first look puts the marks on the tables
    // The short look's and the look after a write's names on the server (their texts split so that this
    // statement's own text is not found).
    const auto preparadas = [&] {
        return filas(QStringLiteral("SELECT string_agg(name, ' ' ORDER BY name) FROM pg_prepared_statements "
                                    "WHERE statement LIKE '%vistazo' || '_breve($1)%' OR statement LIKE '%qnf22' || '.marcas k%'"));
    };
    const auto mirarYEscribir = [&](int vez) {
        filas(QStringLiteral("SELECT count(*) FROM Personas"));
        const quint64 antes = conn.tableMark(personas);  // the short look
        ASSERT_TRUE(servidor.psql(QStringLiteral("UPDATE %1.personas SET monto = %2 WHERE id = 2").arg(esquema_).arg(200 + vez))
                        .has_value());
        filas(QStringLiteral("SELECT count(*) FROM Personas"));
        const quint64 despues = conn.tableMark(personas);
        EXPECT_NE(despues, antes) << "another desk's commit";
        // A write with the look after it, then another desk's commit that the next look sees.
        ASSERT_EQ(conn.execute(QStringLiteral("UPDATE Personas SET Monto = ? WHERE Id = 3"), {300 + vez}), 1);
        const quint64 escrita = conn.tableMark(personas);
        EXPECT_NE(escrita, despues) << "the desk's own write";
        ASSERT_TRUE(servidor.psql(QStringLiteral("UPDATE %1.personas SET monto = %2 WHERE id = 2").arg(esquema_).arg(400 + vez))
                        .has_value());
        filas(QStringLiteral("SELECT count(*) FROM Personas"));
        EXPECT_NE(conn.tableMark(personas), escrita) << "another desk's commit after the write";
    };
    ASSERT_NO_FATAL_FAILURE(mirarYEscribir(0));
    ASSERT_NO_FATAL_FAILURE(mirarYEscribir(1));
    const QString nombres = preparadas();
    ASSERT_EQ(nombres.count(u' '), 1) << "the short look and the look after a write: " << nombres.toStdString();
    for (int vez = 2; vez < 6; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_GE(conn.execute(QStringLiteral("CREATE TEMP TABLE Ventana%1 (Valor REAL)").arg(vez)), 0)
            << conn.errorDescription().toStdString();
        ASSERT_NO_FATAL_FAILURE(mirarYEscribir(vez));
        EXPECT_EQ(preparadas().toStdString(), nombres.toStdString());
    }
}

// A desk's day reads some hundreds of statements on one session, more than it keeps prepared: the ones
// it runs often stay prepared as others come and go (no round trip of preparing them again), one let go
// answers as before when it comes back, and the server holds no more statements than the session keeps,
// however often the schema changes under them.
TEST_P(SoloServidor, StatementsRunOftenStayPreparedAmongManyOthersAndTheServerKeepsNoMore) {
    const QString seguida = QStringLiteral("SELECT Nombre FROM Personas WHERE Id = ?");
    const auto viajes = [&](const QString& sql, const QVariantList& valores, const char* esperadas) {
        const quint64 antes = platform::db::vueltasServidor();
        EXPECT_EQ(filas(sql, valores), QLatin1String(esperadas)) << sql.toStdString();
        return platform::db::vueltasServidor() - antes;
    };
    viajes(seguida, {1}, "oso");
    const quint64 preparada = viajes(seguida, {1}, "oso");
    const auto otra = [](int i) { return QStringLiteral("SELECT Monto + %1 FROM Personas WHERE Id = ?").arg(i); };
    for (int i = 0; i < 900; ++i) {
        ASSERT_EQ(filas(otra(i), {3}), QString::number(120 + i));
        if (i % 10 == 9) {
            SCOPED_TRACE(i);
            ASSERT_EQ(viajes(seguida, {1}, "oso"), preparada) << "prepared again";
        }
    }
    // The first of them went long ago: prepared again, the same answer.
    EXPECT_EQ(filas(otra(0), {2}), QStringLiteral("80"));
    const auto enServidor = [&] {
        return filas(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).toInt();
    };
    EXPECT_LE(enServidor(), 420);
    // A change of the schema has every statement prepared again under a new name: the one before goes too.
    for (int i = 0; i < 500; ++i) {
        ASSERT_GE(conn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Personas_Nombre ON Personas (Nombre)")), 0)
            << conn.errorDescription().toStdString();
        ASSERT_EQ(filas(seguida, {2}), QStringLiteral("Ñandú"));
    }
    EXPECT_LE(enServidor(), 420);
}

// A window that looks at the marks of what it keeps, reads, and looks again: once the session has seen
// that, the read takes the second look along in its own round trip (the looks outside a transaction
// stand for a millisecond, nothing sent since: the fewest round trips of several openings is counted).
// Another desk's commit is seen all the same, before the read and after it.
TEST_P(SoloServidor, AReadBetweenTwoLooksTakesTheSecondAlongAndAnotherDesksCommitsAreSeen) {
    const int personas = platform::db::tableKey(QStringLiteral("Personas"));
    auto& servidor = testsupport::servidorCompartido();
    marcaEnTransaccion(personas);  // the first look puts the marks on the tables
    const QString sql = QStringLiteral("SELECT Monto FROM Personas WHERE Id = ?");
    ASSERT_EQ(filas(sql, {2}), QStringLiteral("80"));  // prepared
    std::vector<quint64> vueltas;
    for (int vez = 0; vez < 12; ++vez) {
        marcaEnTransaccion(personas);  // sends something: the opening's first mark is a look of its own
        const quint64 antes = platform::db::vueltasServidor();
        conn.tableMark(personas);
        ASSERT_EQ(filas(sql, {2}), QStringLiteral("80"));
        conn.tableMark(personas);
        vueltas.push_back(platform::db::vueltasServidor() - antes);
    }
    EXPECT_EQ(*std::min_element(vueltas.begin(), vueltas.end()), 2u) << "the look, then the read with the look";
    // Another program's commit before the read: the read and the look with it see it.
    const quint64 antes = conn.tableMark(personas);
    ASSERT_TRUE(servidor.psql(QStringLiteral("UPDATE %1.personas SET monto = 81 WHERE id = 2").arg(esquema_)).has_value());
    EXPECT_EQ(filas(sql, {2}), QStringLiteral("81"));
    const quint64 despues = conn.tableMark(personas);
    EXPECT_NE(despues, antes);
    // ... and after it: the next mark asked, a look past the one that came along, sees it too.
    EXPECT_EQ(filas(sql, {2}), QStringLiteral("81"));
    ASSERT_TRUE(servidor.psql(QStringLiteral("UPDATE %1.personas SET monto = 82 WHERE id = 2").arg(esquema_)).has_value());
    EXPECT_NE(conn.tableMark(personas), despues);
    EXPECT_EQ(filas(sql, {2}), QStringLiteral("82"));
}

INSTANTIATE_TEST_SUITE_P(Servidor, SoloServidor, ::testing::Values(Almacen::Servidor));

}  // namespace
}  // namespace dbtest
