// A database copied onto the server whole (an office's move, a return replaced by a copy) whose tables
// are wide and long, as an office's administration database is with thousands of taxpayers: the rows go
// many to a statement, and no statement may carry more values than the server's client library takes.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;
using db::Connection;

namespace copia_ancha_test {

// A table of `columnas` text columns and `filas` rows, each value telling its row and column.
QStringList tablaAncha(int columnas, int filas) {
    QStringList cols, valores;
    for (int c = 0; c < columnas; ++c) cols << QStringLiteral("C%1 TEXT(20)").arg(c);
    QString sql = QStringLiteral("CREATE TABLE Ancha (Id INTEGER PRIMARY KEY AUTOINCREMENT, %1);").arg(cols.join(u','));
    for (int f = 1; f <= filas; ++f) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c) fila << QStringLiteral("'f%1c%2'").arg(f).arg(c);
        sql += QStringLiteral("INSERT INTO Ancha VALUES (%1, %2);").arg(f).arg(fila.join(u','));
    }
    return {sql};
}

}  // namespace copia_ancha_test

using namespace copia_ancha_test;

TEST(CopiaAncha, AWideLongTableReachesTheServerWhole) {
    QNF22_REQUIERE_SERVIDOR();
    const QString conninfo = testsupport::servidorCompartido().baseNueva();
    ASSERT_FALSE(conninfo.isEmpty());
    QString error;
    ASSERT_TRUE(db::prepararServidor(conninfo, &error)) << error.toStdString();
    QTemporaryDir raiz, fuera;
    // 31 columns, the administration's taxpayers table's width; rows past one statement's batch.
    struct Caso {
        int columnas, filas;
    };
    for (const Caso c : {Caso{31, 1200}, Caso{8, 3000}}) {
        SCOPED_TRACE(QStringLiteral("%1 columns, %2 rows").arg(c.columnas).arg(c.filas).toStdString());
        db::usarArchivos();
        const QString copia = fuera.filePath(QStringLiteral("ancha%1.mdb").arg(c.columnas));
        ASSERT_TRUE(db::createDatabase(copia, tablaAncha(c.columnas, c.filas), &error)) << error.toStdString();
        db::usarServidor(raiz.path(), conninfo);
        const QString destino = raiz.filePath(QStringLiteral("RUTS/%1/FORM2222/FORM2222.mdb").arg(40000000 + c.columnas));
        ASSERT_TRUE(db::createDatabase(destino, {QStringLiteral("CREATE TABLE Vieja (x INTEGER);")}, &error))
            << error.toStdString();
        ASSERT_TRUE(db::replaceDatabase(destino, copia, &error)) << error.toStdString();
        Connection cn;
        ASSERT_TRUE(cn.open(destino));
        // Every row, and the last one's last value where it was.
        auto rs = cn.query(QStringLiteral("SELECT count(*), (SELECT C%1 FROM Ancha WHERE Id = %2) FROM Ancha")
                               .arg(c.columnas - 1)
                               .arg(c.filas));
        ASSERT_FALSE(rs.eof()) << cn.errorDescription().toStdString();
        EXPECT_EQ(rs.field(0).toInt(), c.filas);
        EXPECT_EQ(rs.field(1).toString(), QStringLiteral("f%1c%2").arg(c.filas).arg(c.columnas - 1));
    }
    db::usarArchivos();
}

// A copy onto the server makes its tables and fills them in one COPY each: the server holds no statistics
// of them until it analyses them, and plans every read of them blind meanwhile (its housekeeping comes a
// minute or so later). Once the copy committed, a table of 60 rows has them, before any desk reads it; one
// of 20 rows is left to the housekeeping (no plan that matters turns on it).
TEST(CopiaAncha, TheTablesACopyMadeAreAnalysedOnceItCommitted) {
    QNF22_REQUIERE_SERVIDOR();
    auto& servidor = testsupport::servidorCompartido();
    const QString conninfo = servidor.baseNueva();
    ASSERT_FALSE(conninfo.isEmpty());
    QString error;
    ASSERT_TRUE(db::prepararServidor(conninfo, &error)) << error.toStdString();
    QTemporaryDir raiz, fuera;
    db::usarArchivos();
    const QString copia = fuera.filePath(QStringLiteral("dos.mdb"));
    QString sql = QStringLiteral("CREATE TABLE Sesenta (Id INTEGER, Nombre TEXT(20)); CREATE TABLE Veinte (Id INTEGER);");
    for (int i = 1; i <= 60; ++i) sql += QStringLiteral("INSERT INTO Sesenta VALUES (%1, 'n%1');").arg(i);
    for (int i = 1; i <= 20; ++i) sql += QStringLiteral("INSERT INTO Veinte VALUES (%1);").arg(i);
    ASSERT_TRUE(db::createDatabase(copia, {sql}, &error)) << error.toStdString();
    db::usarServidor(raiz.path(), conninfo);
    const QString destino = raiz.filePath(QStringLiteral("RUTS/40000077/FORM2222/FORM2222.mdb"));
    ASSERT_TRUE(db::createDatabase(destino, {QStringLiteral("CREATE TABLE Vieja (x INTEGER);")}, &error))
        << error.toStdString();
    ASSERT_TRUE(db::replaceDatabase(destino, copia, &error)) << error.toStdString();
    // Read from outside this process: any read of its own would have the server analyse them first.
    const QString base = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(conninfo).captured(1);
    const auto sabidas = [&](const char* tabla) {
        return servidor
            .psql(QStringLiteral("SELECT reltuples::bigint FROM pg_class WHERE oid = to_regclass('\"%1\".%2')")
                      .arg(db::esquemaDe(destino), QLatin1String(tabla)),
                  base)
            .value_or(QStringLiteral("<error>"))
            .trimmed();
    };
    EXPECT_EQ(sabidas("sesenta"), QStringLiteral("60"));
    EXPECT_EQ(sabidas("veinte"), QStringLiteral("-1"));
    db::usarArchivos();
}
