// A database of an installation kept on a PostgreSQL server replaced by a copy (another schema of the
// installation, or a file outside it), as a return is taken over from the planning database or put back
// from a copy: the copy's rows, autonumbers, indexes and triggers, all of it at once or nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace db = platform::db;
using db::Connection;

namespace reemplazo_test {

QString f22(const char* rut) { return QStringLiteral("RUTS/%1/FORM2222/FORM2222.mdb").arg(QLatin1String(rut)); }
QString vrd(const char* rut) { return QStringLiteral("RUTS/%1/VRDN2222/VRDN2022.mdb").arg(QLatin1String(rut)); }

QStringList esquema(const QString& nombres, const QString& extra = {}) {
    QStringList filas;
    for (const QString& n : nombres.split(u','))
        filas << QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('%1');").arg(n);
    return {QStringLiteral("CREATE TABLE Personas (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT(50) COLLATE NOCASE);"
                           "CREATE INDEX IX_Personas_Nombre ON Personas (Nombre);"
                           "CREATE TABLE Sellos (Tabla TEXT(64) PRIMARY KEY, Sello INTEGER) WITHOUT ROWID;"
                           "INSERT INTO Sellos (Tabla, Sello) VALUES ('Personas', 0);") +
                filas.join(QString()) + extra +
                QStringLiteral("CREATE TRIGGER SelloPersonas AFTER INSERT ON Personas BEGIN "
                               "UPDATE Sellos SET Sello = Sello + 1 WHERE Tabla = 'Personas'; END;")};
}

struct Reemplazo : ::testing::Test {
    QTemporaryDir raiz, fuera;
    QString conninfo;

    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        conninfo = testsupport::servidorCompartido().baseNueva();
        ASSERT_FALSE(conninfo.isEmpty());
        QString error;
        ASSERT_TRUE(db::prepararServidor(conninfo, &error)) << error.toStdString();
        db::usarServidor(raiz.path(), conninfo);
    }
    void TearDown() override { db::usarArchivos(); }

    QString ruta(const QString& relativa) const { return raiz.path() + u'/' + relativa; }
    static QString filas(Connection& c, const QString& sql) {
        auto rs = c.query(sql);
        if (!rs.isOpen()) return QStringLiteral("<error> ") + c.errorDescription();
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i) campos << rs.field(i).toString();
            out << campos.join(u'|');
        }
        return out.join(u';');
    }
};

}  // namespace reemplazo_test

using namespace reemplazo_test;

TEST_F(Reemplazo, TheSchemaTakesTheCopysRowsNumberingIndexesAndTriggers) {
    // The copy is another schema of the installation (the planning database) or a file outside it.
    struct Caso {
        const char* nombre;
        bool archivo;
        const char* rut;
    };
    for (const Caso c : {Caso{"another schema", false, "11111111"}, Caso{"a file", true, "22222222"}}) {
        SCOPED_TRACE(c.nombre);
        QString error;
        const QString destino = ruta(f22(c.rut));
        const QString origen = c.archivo ? fuera.path() + QStringLiteral("/copia.mdb") : ruta(vrd(c.rut));
        if (c.archivo) {
            db::usarArchivos();
            ASSERT_TRUE(db::createDatabase(origen, esquema("ana,beto,carla"), &error)) << error.toStdString();
            db::usarServidor(raiz.path(), conninfo);
        } else {
            ASSERT_TRUE(db::createDatabase(origen, esquema("ana,beto,carla"), &error)) << error.toStdString();
        }
        ASSERT_TRUE(db::createDatabase(destino, esquema("viejo", "CREATE TABLE Sobra (x INTEGER);"), &error))
            << error.toStdString();
        Connection abierta;  // the desk's own connection to the return, open across the replacement
        ASSERT_TRUE(abierta.open(destino));
        ASSERT_TRUE(abierta.isServer());
        {
            Connection o;
            ASSERT_TRUE(o.open(origen));
            ASSERT_EQ(o.execute(QStringLiteral("DELETE FROM Personas WHERE Nombre = 'carla'")), 1);
        }

        ASSERT_TRUE(db::replaceDatabase(destino, origen, &error)) << error.toStdString();
        EXPECT_FALSE(abierta.isOpen());
        ASSERT_TRUE(abierta.open(destino));
        EXPECT_EQ(filas(abierta, QStringLiteral("SELECT Id, Nombre FROM Personas ORDER BY Id")), "1|ana;2|beto");
        // The table the copy does not have is gone; the source is as it was.
        EXPECT_FALSE(abierta.hasTable(QStringLiteral("Sobra")));
        Connection o;
        ASSERT_TRUE(o.open(origen));
        EXPECT_EQ(filas(o, QStringLiteral("SELECT count(*) FROM Personas")), "2");
        // A number handed out once (carla's) is not handed out again; the trigger fires, the index is there.
        EXPECT_EQ(filas(abierta, QStringLiteral("SELECT Sello FROM Sellos")), "0");
        ASSERT_EQ(abierta.execute(QStringLiteral("INSERT INTO Personas (Nombre) VALUES ('dora')")), 1);
        EXPECT_EQ(abierta.lastInsertId(), 4);
        EXPECT_EQ(filas(abierta, QStringLiteral("SELECT Sello FROM Sellos")), "1");
        EXPECT_EQ(filas(abierta, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                "name = 'IX_Personas_Nombre'")),
                  "1");
    }
}

TEST_F(Reemplazo, AFailedCopyLeavesTheSchemaAsItWas) {
    QString error;
    const QString destino = ruta(f22("33333333"));
    ASSERT_TRUE(db::createDatabase(destino, esquema("ana,beto"), &error)) << error.toStdString();
    const auto intacto = [&] {
        Connection c;
        EXPECT_TRUE(c.open(destino)) << c.errorDescription().toStdString();
        EXPECT_EQ(filas(c, QStringLiteral("SELECT Nombre FROM Personas ORDER BY Id")), "ana;beto");
        EXPECT_EQ(filas(c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")), "1");
    };
    // A copy whose last table the server cannot take (a text kept in a column of numbers, as SQLite
    // allows): the schema was already dropped and half filled when the copy failed.
    const QString malo = fuera.path() + QStringLiteral("/mala.mdb");
    db::usarArchivos();
    ASSERT_TRUE(db::createDatabase(malo, esquema("x,y,z", "CREATE TABLE Zeta (n INTEGER); INSERT INTO Zeta VALUES ('abc');"),
                                   &error))
        << error.toStdString();
    // A sound copy, whose last table is made when the connection is lost.
    const QString buena = fuera.path() + QStringLiteral("/buena.mdb");
    ASSERT_TRUE(db::createDatabase(buena, esquema("x,y,z", "CREATE TABLE Zeta (n INTEGER); INSERT INTO Zeta VALUES (1);"),
                                   &error))
        << error.toStdString();
    db::usarServidor(raiz.path(), conninfo);
    const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    struct Caso {
        const char* nombre;
        QString origen;
        const char* dice;
        bool cortar;
    };
    for (const Caso& c : {Caso{"a copy the server refuses midway", malo, "Zeta", false},
                          Caso{"the connection lost midway", buena, "Se perdió la conexión", true},
                          Caso{"a copy that is not there", fuera.path() + QStringLiteral("/no.mdb"), "no.mdb", false},
                          Caso{"the schema itself", destino, "el mismo", false}}) {
        SCOPED_TRACE(c.nombre);
        if (c.cortar) {
            ASSERT_TRUE(testsupport::cortarAlCrearTabla(base, QStringLiteral("zeta")));
        }
        EXPECT_FALSE(db::replaceDatabase(destino, c.origen, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.dice))) << error.toStdString();
        intacto();
    }
    // The next replacement reconnects and goes through.
    ASSERT_TRUE(db::replaceDatabase(destino, buena, &error)) << error.toStdString();
    Connection c;
    ASSERT_TRUE(c.open(destino));
    EXPECT_EQ(filas(c, QStringLiteral("SELECT Nombre FROM Personas ORDER BY Id")), "x;y;z");
}
