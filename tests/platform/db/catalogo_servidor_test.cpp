// A read of every table of a schema on a server with its catalogue read at once ahead (loadCatalog):
// each table's columns, as the text that made it spells them and without the row number the server
// keeps in place of SQLite's rowid, and each query's column names and values, the same as asked table
// by table.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace dbtest {
namespace {

using platform::db::Connection;

// Every table's columns, the names of a query of all its columns and its rows, as one text.
QString lecturaCompleta(Connection& cn) {
    QString out;
    for (const QString& t : cn.tables()) {
        out += t + u'(' + cn.columns(t).join(u',') + u')';
        auto rs = cn.query(QStringLiteral("SELECT * FROM %1").arg(t));
        for (int i = 0; i < rs.fieldCount(); ++i) out += u' ' + rs.fieldName(i);
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) out += u'|' + rs.field(i).toString();
        out += u'\n';
    }
    return out;
}

class CatalogoServidor : public ::testing::Test {
protected:
    void SetUp() override { QNF22_REQUIERE_SERVIDOR(); }

    // A new database of the run's server, prepared as an installation's, with the schema `esquema` the
    // statements `sql` make (conninfo, esquema); the test fails when any step fails.
    void baseConEsquema(const char* nombre, const QString& sql) {
        esquema = QString::fromLatin1(nombre);
        conninfo = testsupport::servidorCompartido().baseNueva();
        ASSERT_FALSE(conninfo.isEmpty()) << "no database";
        QString error;
        ASSERT_TRUE(platform::db::prepararServidor(conninfo, &error) &&
                    platform::db::createSchema(conninfo, esquema, {sql}, &error))
            << error.toStdString();
    }

    // Two sessions on the schema, `otra` opened first and its first look made, which puts the marks'
    // triggers on the schema's tables (`uno` names one of them), then `cn`.
    void dosSesiones(Connection& cn, Connection& otra, int uno) {
        ASSERT_TRUE(otra.openServer(conninfo, esquema, Connection::OpenMode::Default));
        otra.tableMark(uno);
        ASSERT_TRUE(cn.openServer(conninfo, esquema, Connection::OpenMode::Default));
    }

    QString esquema, conninfo;
};

TEST_F(CatalogoServidor, ReadAtOnceAnswersAsAskedTableByTable) {
    ASSERT_NO_FATAL_FAILURE(baseConEsquema(
        "q_ruts_1_form2222_form2222_mdb",
        QStringLiteral("CREATE TABLE Numerada (Id INTEGER PRIMARY KEY AUTOINCREMENT, NomCorto TEXT, Monto REAL);"
                       "CREATE TABLE SinClave (NumItem TEXT, VALOR INTEGER, Fecha TEXT);"
                       "CREATE TABLE Vacia (Codigo INTEGER PRIMARY KEY, Detalle TEXT);"
                       "INSERT INTO Numerada (NomCorto, Monto) VALUES ('MUÑOZ', 1.5), (NULL, 2);"
                       "INSERT INTO SinClave VALUES ('001', 10, '2022-04-30'), ('002', NULL, NULL);")));
    Connection porTabla, deUnaVez;
    ASSERT_TRUE(porTabla.openServer(conninfo, esquema, Connection::OpenMode::ReadOnly));
    const QString esperada = lecturaCompleta(porTabla);
    ASSERT_TRUE(esperada.contains(QStringLiteral("Numerada(Id,NomCorto,Monto)"))) << esperada.toStdString();
    ASSERT_TRUE(esperada.contains(QStringLiteral("SinClave(NumItem,VALOR,Fecha)"))) << esperada.toStdString();
    ASSERT_TRUE(deUnaVez.openServer(conninfo, esquema, Connection::OpenMode::ReadOnly));
    deUnaVez.loadCatalog();
    EXPECT_EQ(lecturaCompleta(deUnaVez), esperada);
}

// A session's first statements name one table after another: its first miss reads the schema's whole
// catalogue in one question, and what it read before its first look stands across that look while nobody
// changed the schema since the session opened. A column another desk adds after the read is seen once a look
// finds the schema changed; one added before the read is in it.
TEST_F(CatalogoServidor, AFreshSessionReadsTheCatalogueOnceAndSeesAnotherDesksChange) {
    ASSERT_NO_FATAL_FAILURE(baseConEsquema(
        "q_ruts_2_form2222_form2222_mdb",
        QStringLiteral("CREATE TABLE Uno (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT);"
                       "CREATE TABLE Dos (Codigo INTEGER, Valor REAL);"
                       "CREATE TABLE Tres (Clave TEXT, Datos TEXT);")));
    const int uno = platform::db::tableKey(QStringLiteral("Uno"));
    Connection cn, otra;
    ASSERT_NO_FATAL_FAILURE(dosSesiones(cn, otra, uno));
    quint64 antes = platform::db::vueltasServidor();
    EXPECT_EQ(cn.columns(QStringLiteral("Uno")), (QStringList{"Id", "Nombre"}));
    EXPECT_EQ(cn.columns(QStringLiteral("Dos")), (QStringList{"Codigo", "Valor"}));
    EXPECT_EQ(cn.columns(QStringLiteral("Tres")), (QStringList{"Clave", "Datos"}));
    EXPECT_EQ(platform::db::vueltasServidor() - antes, 1u) << "one question for the three tables";
    // A look at a schema nobody changed keeps what was read.
    cn.tableMark(uno);
    antes = platform::db::vueltasServidor();
    EXPECT_EQ(cn.columns(QStringLiteral("Dos")), (QStringList{"Codigo", "Valor"}));
    EXPECT_EQ(platform::db::vueltasServidor() - antes, 0u);
    // Another desk adds a column after the read: the next look finds the schema changed.
    ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE Uno ADD COLUMN Extra TEXT")), 0)
        << otra.errorDescription().toStdString();
    cn.tableMark(uno);
    EXPECT_EQ(cn.columns(QStringLiteral("Uno")), (QStringList{"Id", "Nombre", "Extra"}));
    // A session opened, another desk's change, then the session's first read: the change is in it, and
    // the look after it keeps it.
    Connection nueva;
    ASSERT_TRUE(nueva.openServer(conninfo, esquema, Connection::OpenMode::Default));
    ASSERT_GE(otra.execute(QStringLiteral("ALTER TABLE Dos ADD COLUMN Mas REAL")), 0)
        << otra.errorDescription().toStdString();
    EXPECT_EQ(nueva.columns(QStringLiteral("Dos")), (QStringList{"Codigo", "Valor", "Mas"}));
    nueva.tableMark(uno);
    EXPECT_EQ(nueva.columns(QStringLiteral("Dos")), (QStringList{"Codigo", "Valor", "Mas"}));
    EXPECT_EQ(nueva.columns(QStringLiteral("Uno")), (QStringList{"Id", "Nombre", "Extra"}));
}

// The catalogue view (sqlite_master) read again while the schema stands is answered as it was read, without
// a statement of its own on the server; after anything that changes the schema, by this connection (in or
// out of a transaction, a change rolled back included) or by another desk, it reads as a connection opened
// just then reads it, and a read with other values, or of the temporary tables' list, is never taken for
// another.
TEST_F(CatalogoServidor, TheCatalogueViewReadAgainFollowsEveryChangeOfTheSchema) {
    ASSERT_NO_FATAL_FAILURE(
        baseConEsquema("q_ruts_3_form2222_form2222_mdb", QStringLiteral("CREATE TABLE Uno (Id INTEGER, Nombre TEXT);")));
    const int uno = platform::db::tableKey(QStringLiteral("Uno"));
    Connection cn, otra;
    ASSERT_NO_FATAL_FAILURE(dosSesiones(cn, otra, uno));
    const QString todo = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    const auto leerEn = [&](Connection& c, const QString& sql, const QVariantList& valores = {}) {
        QStringList filas;
        auto rs = c.query(sql, valores);
        EXPECT_TRUE(rs.isOpen()) << c.errorDescription().toStdString();
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList celdas;
            for (int i = 0; i < rs.fieldCount(); ++i) celdas << rs.field(i).toString();
            filas << celdas.join(u' ');
        }
        return filas.join(u',');
    };
    const auto leer = [&](const QString& sql, const QVariantList& valores = {}) { return leerEn(cn, sql, valores); };
    const auto enTransaccion = [&](const QString& sql) {
        EXPECT_TRUE(cn.beginTrans());
        const QString r = leer(sql);
        EXPECT_TRUE(cn.commitTrans());
        return r;
    };
    // What a connection opened now reads.
    const auto fresca = [&] {
        Connection nueva;
        EXPECT_TRUE(nueva.openServer(conninfo, esquema, Connection::OpenMode::ReadOnly));
        return leerEn(nueva, todo);
    };
    const QString alComienzo = enTransaccion(todo);
    EXPECT_TRUE(alComienzo.contains(QStringLiteral("table Uno Uno"))) << alComienzo.toStdString();
    // Kept: the transaction's look, which it takes anyway, tells the schema stands; the read sends nothing more.
    ASSERT_TRUE(cn.beginTrans());
    cn.tableMark(uno);
    const quint64 antes = platform::db::vueltasServidor();
    EXPECT_EQ(leer(todo), alComienzo);
    EXPECT_EQ(platform::db::vueltasServidor() - antes, 0u);
    ASSERT_TRUE(cn.commitTrans());

    struct Paso {
        const char* que;
        std::function<void()> cambio;
        const char* nombre;  // in the view after the change, or not (a "-" first)
    };
    const Paso pasos[] = {
        // Another process altogether: only the schema's digest tells this one.
        {"another desk's index",
         [&] {
             const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
             ASSERT_TRUE(testsupport::servidorCompartido().psql(
                 QStringLiteral("CREATE INDEX \"iNombre\" ON %1.uno (nombre)").arg(esquema), base));
         },
         "index iNombre"},
        {"this connection's table",
         [&] { ASSERT_GE(cn.execute(QStringLiteral("CREATE TABLE Dos (Codigo INTEGER)")), 0); }, "table Dos"},
        {"another connection's table dropped", [&] { ASSERT_GE(otra.execute(QStringLiteral("DROP TABLE Dos")), 0); },
         "-table Dos"},
        {"this connection's table made and rolled back",
         [&] {
             ASSERT_TRUE(cn.beginTrans());
             ASSERT_GE(cn.execute(QStringLiteral("CREATE TABLE Tres (Clave TEXT)")), 0);
             EXPECT_TRUE(leer(todo).contains(QStringLiteral("table Tres")));
             ASSERT_TRUE(cn.rollbackTrans());
         },
         "-table Tres"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.cambio();
        const QString esperada = fresca();
        const bool esta = p.nombre[0] != '-';
        EXPECT_EQ(esperada.contains(QString::fromLatin1(p.nombre + (esta ? 0 : 1))), esta) << esperada.toStdString();
        EXPECT_EQ(leer(todo), esperada) << "outside a transaction";
        EXPECT_EQ(enTransaccion(todo), esperada) << "in a transaction";
        EXPECT_EQ(leer(todo), esperada) << "read again";
    }
    // Other values, another answer; the temporary tables' list is its own.
    const QString porTipo = QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name LIKE 'i%' ORDER BY name");
    EXPECT_EQ(leer(porTipo, {QStringLiteral("table")}), QString());
    EXPECT_EQ(leer(porTipo, {QStringLiteral("index")}), QStringLiteral("iNombre"));
    EXPECT_EQ(leer(porTipo, {QStringLiteral("table")}), QString());
    ASSERT_GE(cn.execute(QStringLiteral("CREATE TEMP TABLE Copia (Valor REAL)")), 0) << cn.errorDescription().toStdString();
    EXPECT_TRUE(leer(QStringLiteral("SELECT type, name FROM temp.sqlite_master ORDER BY name"))
                    .contains(QStringLiteral("table Copia")));
    const QString principal = leer(todo);
    EXPECT_FALSE(principal.contains(QStringLiteral("Copia"))) << principal.toStdString();
    EXPECT_EQ(principal, fresca());
}

}  // namespace
}  // namespace dbtest
