// The connection manager: the Jet numbers of a refused open, what an open leaves of the file, names
// replaced and closed, the updatable row set and the table definitions.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/db/Db.h"
#include "support/DamagedDb.h"
#include "support/TestEnv.h"

namespace {

using platform::connections::GestorConexiones;

// GoogleTest builds a new fixture for every test, so no connection name, number or text passes
// from one test to the next. Within a test, num and texto are the shared output of the calls: each
// check on them speaks of the last call that wrote them, which is why the checks follow their call
// directly.
class Conexiones : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so gestor goes before env, which supplies the paths
    // of the files it has open.
    testsupport::TestEnv env;
    GestorConexiones gestor;
    // Starts at a value that is neither 0 nor one of the numbers expected below, so a first call
    // that left it unwritten could not pass for a success.
    double num = -1;
    QString texto;

    // A fixture database kept in the rollback-journal mode, as the family's other programs leave them.
    QString base(const QString& nombre, int filas = 3) {
        const QString path = env.tempPath(nombre);
        QStringList script{"CREATE TABLE Clientes (Rut TEXT(12), Nombre TEXT(50), Nota MEMO, Monto DOUBLE)"};
        // The single arg(i) fills every %1, so row i holds its index as Rut, in Nombre and as
        // Monto: row 0 is '0', 'Cliente 0', 'x', 0. Tests pick and recognise rows by that index.
        for (int i = 0; i < filas; ++i)
            script << QStringLiteral("INSERT INTO Clientes VALUES ('%1', 'Cliente %1', 'x', %1)").arg(i);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a QString.
        EXPECT_TRUE(platform::db::createDatabase(path, script));
        return path;
    }
    // Hashes the whole main file, so two equal results mean that no byte of it changed between the
    // calls. Companion files such as the -wal one lie outside the hash and need a check of their
    // own.
    static QByteArray huella(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static QString modoDiario(const QString& path) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA journal_mode", -1, &st, nullptr);
        // The text belongs to the statement and must be copied into the QString before
        // sqlite3_finalize frees it.
        QString modo = sqlite3_step(st) == SQLITE_ROW ? QString::fromUtf8((const char*)sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        sqlite3_close(h);
        return modo;
    }
};

TEST_F(Conexiones, RefusedOpensAnswerTheJetNumbers) {
    const QString danada = base("danada.mdb", 200);
    testsupport::damageTablePage(danada, "Clientes");
    const QString jet = env.tempPath("jet.mdb");
    // The explicit length is needed because the literal begins with a zero byte and would
    // otherwise be taken as empty. It covers four leading bytes and the fifteen characters of the
    // name, and with the filler the file has 2067 bytes.
    ASSERT_TRUE(testsupport::writeFile(jet, QByteArray("\0\1\0\0Standard Jet DB\0", 19) + QByteArray(2048, 'j')));
    // Each case pairs a path with the number its refusal must give. A missing file and a missing
    // folder share one number.
    const struct Case {
        const char* nombre;
        QString ruta;
        int numero;
    } cases[] = {
        {"missing file", env.tempPath("no.mdb"), 76},
        {"missing folder", env.tempPath("nada/no.mdb"), 76},
        {"an Access file", jet, 3041},
        {"a damaged page", danada, 3049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gestor.AbrirConexion(c.ruta, "Plantilla", num, texto, 0);
        EXPECT_EQ(num, c.numero);
        EXPECT_FALSE(texto.isEmpty());
        // A refused open must leave nothing registered under the name, or a later caller would get
        // a connection that never opened.
        EXPECT_EQ(gestor.ObtenerConexion("Plantilla"), nullptr);
    }
    // SQLite can create a file that is not there when it is opened for writing, so the refusal
    // must also leave neither the file nor its folder behind.
    EXPECT_FALSE(QFile::exists(env.tempPath("no.mdb")));
    EXPECT_FALSE(QFile::exists(env.tempPath("nada")));
}

TEST_F(Conexiones, ADatabaseAnotherProcessWritesIsInUseAfterTheWait) {
    const QString path = base("ocupada.mdb");
    // The pipe orders the two processes: the parent opens the database only after the child has
    // reported that it holds its lock.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The fork comes before gestor opens anything, since an SQLite connection must not be carried
    // across a fork.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        sqlite3* h = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once and the transaction is never committed, so
        // the lock lasts as long as the child. In rollback-journal mode such a lock still lets
        // others read, so the refusal expected below needs an open that asks for more than
        // reading. The child leaves by _exit, which skips the destructors and the test framework's
        // own exit work.
        if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE Clientes SET Monto = 9", nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(3);
        const char listo = 'x';
        if (::write(fds[1], &listo, 1) != 1) ::_exit(4);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char c = 0;
    // The parent has closed its copy of the writing end, so if the child exits early this read
    // returns 0 and the assertion fails instead of blocking for ever.
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    // Has to precede the open, which is the call that waits on the busy file.
    gestor.setEsperaOcupada(150);
    gestor.AbrirConexion(path, "CerA2022", num, texto, 0);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    EXPECT_EQ(num, 3051);
    EXPECT_EQ(gestor.ObtenerConexion("CerA2022"), nullptr);
    // Once the writer is gone the same database opens.
    gestor.AbrirConexion(path, "CerA2022", num, texto, 0);
    // The child's locks ended with it and its update was never committed, so the name that was
    // refused can now be opened on the same path.
    EXPECT_EQ(num, 0) << texto.toStdString();
}

TEST_F(Conexiones, OpeningChangesNeitherTheBytesNorTheJournalMode) {
    const QString path = base("intacta.mdb");
    // Taken before gestor touches the file, as the reference for the comparison made after the
    // close.
    const QByteArray antes = huella(path);
    ASSERT_EQ(modoDiario(path), "delete");
    gestor.AbrirConexion(path, "Plantilla", num, texto, 0);
    ASSERT_EQ(num, 0) << texto.toStdString();
    // A query is run so that the comparison covers a connection that was really read through, not
    // just opened.
    platform::db::Recordset rs = gestor.ObtenerConexion("Plantilla")->Consultar("SELECT COUNT(*) FROM Clientes", num, texto);
    EXPECT_EQ(rs.field(0).toInt(), 3);
    gestor.CerrarConexion("Plantilla", num, texto);
    // Compared after the close, so that anything written on closing would show as well.
    EXPECT_EQ(huella(path), antes);
    EXPECT_EQ(modoDiario(path), "delete");
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}

TEST_F(Conexiones, TheDbLayerOptionOpensReadOnlyOrKeepsTheJournal) {
    const QString path = base("opcion.mdb");
    const QByteArray antes = huella(path);
    platform::db::Connection lectura;
    ASSERT_TRUE(lectura.open(path, platform::db::Connection::OpenMode::ReadOnly));
    // The open itself succeeds on a read-only connection; it is the write that is refused, and
    // execute reports that with a negative result.
    EXPECT_LT(lectura.execute("DELETE FROM Clientes"), 0);
    lectura.close();
    platform::db::Connection escritura;
    ASSERT_TRUE(escritura.open(path, platform::db::Connection::OpenMode::KeepJournal));
    escritura.close();
    // One comparison serves both openings: neither the refused DELETE nor opening and closing with
    // KeepJournal may have altered a byte.
    EXPECT_EQ(huella(path), antes);
    EXPECT_EQ(modoDiario(path), "delete");
    // The default open still turns a writable file to WAL.
    platform::db::Connection normal;
    // WAL mode is recorded in the database file and outlives the connection, so the separate
    // handle in modoDiario still sees it after the close.
    ASSERT_TRUE(normal.open(path));
    normal.close();
    EXPECT_EQ(modoDiario(path), "wal");
}

TEST_F(Conexiones, ANameOpenedAgainIsReplacedAndClosingTwiceDoesNothing) {
    // The files differ in their row counts, 1 and 5, so a COUNT(*) tells which of them stands
    // behind the name.
    const QString a = base("a.mdb", 1), b = base("b.mdb", 5);
    gestor.AbrirConexion(a, "Plantilla", num, texto, 0);
    // The same name in another case: names are compared without regard to case and listed in
    // capitals, so this replaces the first connection instead of adding a second.
    gestor.AbrirConexion(b, "plantilla", num, texto, 0);
    ASSERT_EQ(num, 0);
    EXPECT_EQ(gestor.nombres(), QStringList{"PLANTILLA"});
    auto rs = gestor.ObtenerConexion("PLANTILLA")->Consultar("SELECT COUNT(*) FROM Clientes", num, texto);
    EXPECT_EQ(rs.field(0).toInt(), 5);
    gestor.CerrarConexion("Plantilla", num, texto);
    gestor.CerrarConexion("Plantilla", num, texto);
    gestor.CerrarConexion("Desconocida", num, texto);
    // Neither the second close nor the close of a name that was never opened may count as an
    // error.
    EXPECT_EQ(num, 0);
    EXPECT_EQ(gestor.ObtenerConexion("Plantilla"), nullptr);
}

TEST_F(Conexiones, StatementsAnswerFailuresInTheNumber) {
    gestor.AbrirConexion(base("s.mdb"), "X", num, texto, 0);
    // The reference stands for what gestor holds under "X", so it is fetched anew after each open
    // and not used once the name is closed or replaced.
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    cn.Ejecutar("DELETE FROM NoExiste", num, texto);
    EXPECT_NE(num, 0);
    EXPECT_FALSE(texto.isEmpty());
    const platform::db::Recordset rs = cn.Consultar("SELECT * FROM NoExiste", num, texto);
    EXPECT_NE(num, 0);
    EXPECT_FALSE(rs.isOpen());
    cn.Ejecutar("DELETE FROM Clientes WHERE Rut = ?", num, texto, {"1"});
    // A success puts the number back to 0, although the two failures before it had set it.
    EXPECT_EQ(num, 0);
}

TEST_F(Conexiones, UpdatableRowsAddEditCutAndDropAnUnsavedRow) {
    gestor.AbrirConexion(base("e.mdb", 1), "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    auto rs = cn.ConsultarEditable("SELECT * FROM Clientes", num, texto);
    ASSERT_EQ(num, 0) << texto.toStdString();
    rs.addNew();
    // Checks two rules at once: the field is found although the column is Rut, and the twenty
    // characters are cut to the column's twelve, giving "123456789012".
    rs.setField("rut", "12345678901234567890");
    rs.setField("Nombre", "Nuevo");
    rs.update();
    rs.addNew();
    rs.setField("Nombre", "Abandonado");
    // "Abandonado" was set but update was never called, so closing must discard the row; the final
    // list shows that it is not there.
    rs.close();
    auto ed = cn.ConsultarEditable("SELECT Nombre, Monto FROM Clientes WHERE Rut = '0'", num, texto);
    ASSERT_FALSE(ed.eof());
    ed.edit();
    ed.setField("Monto", 77);
    ed.update();
    // Reads from the row set itself: after update the current row must show the new value without
    // a new query.
    EXPECT_EQ(ed.field("Monto").toInt(), 77);
    EXPECT_THROW(ed.setField("NoHay", 1), platform::basic::RuntimeError);
    auto todo = cn.Consultar("SELECT Rut, Nombre, Monto FROM Clientes ORDER BY Nombre", num, texto);
    QStringList filas;
    for (; !todo.eof(); todo.moveNext())
        filas << todo.field(0).toString() + "|" + todo.field(1).toString() + "|" + todo.field(2).toString();
    // Ordered by Nombre, "Cliente 0" comes before "Nuevo". The new row never had its Monto set, so
    // it is Null and gives the empty last part.
    EXPECT_EQ(filas, (QStringList{"0|Cliente 0|77", "123456789012|Nuevo|"}));
}

// A row set reused row after row writes each row as a row set of its own would, whatever columns each
// row sets; a table's columns are kept only while its schema stands, changed here or by another
// connection.
TEST_F(Conexiones, RowsAddedOneAfterAnotherAndTheColumnsAfterASchemaChange) {
    const QString path = base("r.mdb", 0);
    gestor.AbrirConexion(path, "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    // The condition is never true, so the row set starts empty and serves only to add rows while
    // still giving the table's columns.
    auto rs = cn.ConsultarEditable("SELECT * FROM Clientes WHERE 0 = 1", num, texto);
    // The accented letter falls within the first fifty characters and takes two bytes in UTF-8, so
    // a cut at fifty bytes would keep one character fewer than largo.left(50).
    const QString largo = QStringLiteral("Cuatro con un nombre de más de cincuenta caracteres, que se corta");
    // Each row sets other columns, in another order or letter case, and the last sets none. Row 3
    // leaves out Nombre after row 2 set it, so "3||3" is expected and a "Dos" carried over would
    // show; the empty row must still be written, with Nulls only.
    const QList<QList<std::pair<const char*, QVariant>>> filas = {
        {{"Rut", "1"}, {"Nombre", "Uno"}},
        {{"Rut", "2"}, {"Nombre", "Dos"}},
        {{"RUT", "3"}, {"Monto", 3}},
        {{"Nombre", largo}, {"Rut", "4"}},
        {},
    };
    for (const auto& fila : filas) {
        rs.addNew();
        for (const auto& [campo, valor] : fila) rs.setField(QString::fromLatin1(campo), valor);
        rs.update();
    }
    auto todo = cn.Consultar("SELECT Rut, Nombre, Monto FROM Clientes ORDER BY rowid", num, texto);
    QStringList leidas;
    for (; !todo.eof(); todo.moveNext())
        leidas << todo.field(0).toString() + "|" + todo.field(1).toString() + "|" + todo.field(2).toString();
    EXPECT_EQ(leidas, (QStringList{"1|Uno|", "2|Dos|", "3||3", "4|" + largo.left(50) + "|", "||"}));

    // A column added here, then one added by another connection: the next row set knows each.
    cn.Ejecutar("ALTER TABLE Clientes ADD COLUMN Aqui TEXT(4)", num, texto);
    ASSERT_EQ(num, 0) << texto.toStdString();
    auto aqui = cn.ConsultarEditable("SELECT * FROM Clientes WHERE 0 = 1", num, texto);
    aqui.addNew();
    EXPECT_NO_THROW(aqui.setField("Aqui", "abcdef"));
    aqui.update();
    sqlite3* otra = nullptr;
    // The change goes through a bare handle, so cn gets no call that could tell it to drop the
    // columns it keeps; it has to notice the new schema by itself.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "ALTER TABLE Clientes ADD COLUMN Alla TEXT(2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(otra);
    auto alla = cn.ConsultarEditable("SELECT * FROM Clientes WHERE 0 = 1", num, texto);
    alla.addNew();
    EXPECT_NO_THROW(alla.setField("Alla", "xyz"));
    alla.update();
    EXPECT_EQ(
        cn.Consultar("SELECT Aqui FROM Clientes WHERE Aqui IS NOT NULL", num, texto).field(0).toString(),
        "abcd");
    EXPECT_EQ(
        cn.Consultar("SELECT Alla FROM Clientes WHERE Alla IS NOT NULL", num, texto).field(0).toString(),
        "xy");
}

// A writer of rows writes what a row set adds row after row (names without regard to case, texts cut
// to their width, the rows in their order), whether one or several rows go to a statement; the rows it
// keeps are written by terminar or before an edit, and a refused row raises when its statement runs.
TEST_F(Conexiones, RowsWrittenSeveralToAStatementAreTheRowsOfARowSet) {
    const QString largo = QStringLiteral("Un nombre de más de cincuenta caracteres, que se corta en su ancho");
    // One row to a statement writes at once, three make rows wait; both must end in the same
    // table.
    for (int porSentencia : {1, 3}) {
        SCOPED_TRACE(porSentencia);
        const QString path = base(QStringLiteral("w%1.mdb").arg(porSentencia), 1);
        gestor.AbrirConexion(path, "X", num, texto, 0);
        platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
        // The columns are named in neither the table's order nor its letter case. The values given
        // later follow this list, so the first value of each row is its Monto.
        auto w = cn.PrepararEscritura("Clientes", {"monto", "RUT", "Nombre"}, num, texto, porSentencia);
        ASSERT_TRUE(w.isOpen()) << texto.toStdString();
        // Reads through the same connection what has been written so far; rows still held by a
        // writer do not appear. The rowid shows the order of writing.
        const auto filas = [&] {
            QStringList out;
            for (auto rs = cn.Consultar("SELECT rowid, Rut, Nombre, Monto FROM Clientes ORDER BY rowid", num, texto);
                 !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1|%2|%3|%4").arg(rs.field(0).toString(), rs.field(1).toString(),
                                                         rs.field(2).toString(), rs.field(3).toString());
            return out;
        };
        // With one to a statement the table has the initial row and these four, 5 in all. With
        // three, rows 1 to 3 go out together and it has 4 until terminar.
        for (int i = 1; i <= 4; ++i) w.agregar({i * 10, QString::number(i), i == 2 ? largo : QStringLiteral("N%1").arg(i)});
        // Three to a statement: the fourth row waits.
        EXPECT_EQ(filas().size(), porSentencia == 1 ? 5 : 4);
        w.terminar();
        const QStringList escritas = {"1|0|Cliente 0|0",        "2|1|N1|10", "3|2|" + largo.left(50) + "|20",
                                      "4|3|N3|30",              "5|4|N4|40"};
        EXPECT_EQ(filas(), escritas);
        auto edicion = cn.PrepararEscritura("Clientes", {"nombre"}, num, texto, porSentencia);
        // With three to a statement this row is only held. No terminar follows, so one of the
        // edits below must write it for it to appear as rowid 6.
        w.agregar({50, "5", "N5"});
        edicion.actualizar(qlonglong(1), {"Editado"});
        EXPECT_THROW(w.actualizar(qlonglong(6), {}), platform::basic::RuntimeError) << "three values wanted";
        EXPECT_EQ(filas(), QStringList{"1|0|Editado|0"} + escritas.mid(1) + QStringList{"6|5|N5|50"});
        gestor.CerrarConexion("X");
    }

    gestor.AbrirConexion(base("f.mdb", 0), "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    // A missing table is answered by a closed writer, a number and a text with the table's name,
    // while a missing column, below, raises an error. Callers have to handle both.
    EXPECT_FALSE(cn.PrepararEscritura("NoHay", {"Rut"}, num, texto).isOpen());
    EXPECT_NE(num, 0);
    EXPECT_TRUE(texto.contains("NoHay")) << texto.toStdString();
    // Written as try and catch because the error's number is checked too, not just its type.
    try {
        cn.PrepararEscritura("Clientes", {"Rut", "Falta"}, num, texto);
        ADD_FAILURE() << "a column the table lacks";
    } catch (const platform::basic::RuntimeError& e) {
        EXPECT_EQ(e.number(), 3265);
    }
    cn.Ejecutar("CREATE TABLE U (N TEXT(10) NOT NULL)", num, texto);
    auto u = cn.PrepararEscritura("U", {"N"}, num, texto, 2);
    // Waits for a second row. The Null then completes the statement and breaks NOT NULL, so "a" is
    // lost with it, while the writer stays usable and "b" is the only row left.
    u.agregar({"a"});
    EXPECT_THROW(u.agregar({QVariant()}), platform::basic::RuntimeError) << "the statement of both rows is refused";
    u.agregar({"b"});
    u.terminar();
    EXPECT_EQ(cn.Consultar("SELECT group_concat(N) FROM U", num, texto).field(0).toString(), "b");
}

// Rows given value by value are the rows their lists give (types, Nulls, texts cut to their width, their
// order), one or several to a statement; a row of another number of values is refused before it is put,
// and the rows around it keep their columns.
TEST_F(Conexiones, RowsGivenValueByValueAreTheRowsOfTheirLists) {
    const QString largo =
        QStringLiteral("Ñuñoa: un nombre de más de cincuenta caracteres, que se corta en su ancho");
    // quote() shows the stored type as well as the value: texts in quotes, Null as NULL and reals
    // with their decimal point. Two tables that differ only in a type therefore do not compare
    // equal.
    const auto filas = [&](platform::connections::ConexionDatos& cn) {
        QStringList out;
        for (auto rs = cn.Consultar(
                 "SELECT quote(Rut) || '|' || quote(Nombre) || '|' || quote(Monto) FROM Clientes "
                 "ORDER BY rowid",
                 num, texto);
             !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    };
    for (int porSentencia : {1, 3}) {
        SCOPED_TRACE(porSentencia);
        // Index 0 holds the rows given as lists and index 1 those given value by value, each read
        // from a database of its own.
        QStringList escritas[2];
        for (int valorPorValor : {0, 1}) {
            gestor.AbrirConexion(base(QStringLiteral("v%1%2.mdb").arg(porSentencia).arg(valorPorValor), 0),
                                 "X", num, texto, 0);
            platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
            auto w = cn.PrepararEscritura("Clientes", {"RUT", "Nombre", "monto"}, num, texto, porSentencia);
            ASSERT_TRUE(w.isOpen()) << texto.toStdString();
            for (int i = 1; i <= 5; ++i) {
                const QString nombre = i == 2 ? largo : QStringLiteral("N%1").arg(i);
                // Row 3 is Null, row 4 a whole number and the others reals, such as 21.0 for row
                // 2. The DOUBLE column stores the whole 40 as a real, hence the 40.0 expected
                // below.
                const QVariant monto = i == 3 ? QVariant() : i == 4 ? QVariant(40) : QVariant(i * 10.5);
                if (valorPorValor)
                    w.agregarValores(QString::number(i), nombre, monto);
                else
                    w.agregar({QString::number(i), nombre, monto});
            }
            w.terminar();
            escritas[valorPorValor] = filas(cn);
            gestor.CerrarConexion("X");
        }
        EXPECT_EQ(escritas[1], escritas[0]);
        ASSERT_EQ(escritas[1].size(), 5);
        EXPECT_EQ(escritas[1][1], QStringLiteral("'2'|'") + largo.left(50) + QStringLiteral("'|21.0"));
        EXPECT_EQ(escritas[1][2], "'3'|'N3'|NULL");
        EXPECT_EQ(escritas[1][3], "'4'|'N4'|40.0");
    }

    gestor.AbrirConexion(base("c.mdb", 0), "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    auto w = cn.PrepararEscritura("Clientes", {"Rut", "Nombre"}, num, texto, 2);
    // This row is still waiting when the two refused calls come, one with too few values and one
    // with too many. Neither may disturb it, and row 3 then completes its statement.
    w.agregarValores(QStringLiteral("1"), QStringLiteral("Uno"));
    EXPECT_THROW(w.agregarValores(QStringLiteral("2")), platform::basic::RuntimeError);
    EXPECT_THROW(w.agregarValores(QStringLiteral("2"), QStringLiteral("Dos"), 3.0),
                 platform::basic::RuntimeError);
    w.agregarValores(QStringLiteral("3"), QStringLiteral("Tres"));
    w.terminar();
    EXPECT_EQ(filas(cn), (QStringList{"'1'|'Uno'|NULL", "'3'|'Tres'|NULL"}));
}

// Rows given value by value in the kinds a load binds as they are (int, qlonglong, double, QString), among
// rows given as lists, are the rows the lists give: their order, types and texts cut to their width, one or
// several to a statement; a refused row raises when its statement runs, and none of that statement's rows
// is written.
TEST_F(Conexiones, RowsGivenByKindAmongListsAreTheRowsOfTheirLists) {
    const QString largo =
        QStringLiteral("Ñuñoa: un nombre de más de cincuenta caracteres, que se corta en su ancho");
    const auto filas = [&](platform::connections::ConexionDatos& cn, const QString& sql) {
        QStringList out;
        for (auto rs = cn.Consultar(sql, num, texto); !rs.eof(); rs.moveNext()) out << rs.field(0).toString();
        return out;
    };
    const QString clientes =
        QStringLiteral("SELECT quote(Rut) || '|' || quote(Nombre) || '|' || quote(Monto) FROM Clientes ORDER BY rowid");
    for (int porSentencia : {1, 3}) {
        SCOPED_TRACE(porSentencia);
        QStringList escritas[2];
        for (int porClase : {0, 1}) {
            gestor.AbrirConexion(base(QStringLiteral("k%1%2.mdb").arg(porSentencia).arg(porClase), 0), "X", num,
                                 texto, 0);
            platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
            auto w = cn.PrepararEscritura("Clientes", {"RUT", "Nombre", "monto"}, num, texto, porSentencia);
            ASSERT_TRUE(w.isOpen()) << texto.toStdString();
            for (int i = 1; i <= 8; ++i) {
                // Multiples of 3 give a qlonglong, other odd rows a double and other even rows an
                // int. With three to a statement, the second one holds rows 4 and 5 from lists and
                // row 6 by value, so both ways meet in one statement.
                const QString rut = QString::number(i), nombre = i == 2 ? largo : QStringLiteral("N%1").arg(i);
                // Rows 4 and 5 come as lists among the others.
                if (!porClase || i == 4 || i == 5)
                    w.agregar({rut, nombre, i % 3 == 0 ? QVariant(qlonglong(i)) : i % 2 ? QVariant(i * 10.5) : QVariant(i)});
                else if (i % 3 == 0)
                    w.agregarValores(rut, nombre, qlonglong(i));
                else if (i % 2)
                    w.agregarValores(rut, nombre, i * 10.5);
                else
                    w.agregarValores(rut, nombre, i);
            }
            w.terminar();
            escritas[porClase] = filas(cn, clientes);
            gestor.CerrarConexion("X");
        }
        EXPECT_EQ(escritas[1], escritas[0]);
        ASSERT_EQ(escritas[1].size(), 8);
        EXPECT_EQ(escritas[1][1], QStringLiteral("'2'|'") + largo.left(50) + QStringLiteral("'|2.0"));
        EXPECT_EQ(escritas[1][2], "'3'|'N3'|3.0");
        EXPECT_EQ(escritas[1][6], "'7'|'N7'|73.5");
    }

    gestor.AbrirConexion(base("r.mdb", 0), "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    cn.Ejecutar("CREATE TABLE V (N INTEGER CHECK (N > 0))", num, texto);
    auto v = cn.PrepararEscritura("V", {"N"}, num, texto, 2);
    // Held until -1 fills the statement and fails the CHECK, which discards both. The same happens
    // to 2 with -3, so only the 4 written by terminar remains; a dropped row coming back would
    // show in the final list.
    v.agregarValores(1);
    EXPECT_THROW(v.agregarValores(-1), platform::basic::RuntimeError) << "the statement of both rows is refused";
    v.agregarValores(2);
    EXPECT_THROW(v.agregarValores(-3), platform::basic::RuntimeError);
    v.agregarValores(4);
    v.terminar();
    EXPECT_EQ(filas(cn, "SELECT group_concat(N) FROM V"), QStringList{"4"});
}

TEST_F(Conexiones, ExactTextComparisonIsTextAffinityUnderTheBinaryCollation) {
    const QString path = env.tempPath("c.mdb");
    ASSERT_TRUE(platform::db::createDatabase(
        path, {"CREATE TABLE T (A TEXT(12), B VARCHAR(5) COLLATE NOCASE, C INTEGER, D, E CHARINT, F CLOB COLLATE BINARY)"}));
    gestor.AbrirConexion(path, "X", num, texto, 0);
    platform::connections::ConexionDatos& cn = *gestor.ObtenerConexion("X");
    // SQLite looks for INT in a declared type before CHAR, so CHARINT has integer affinity and E
    // is false. B is text but compares under NOCASE, D has no type, and Z does not exist. The
    // column name is matched without regard to case.
    const std::pair<const char*, bool> casos[] = {{"A", true},  {"a", true},  {"B", false}, {"C", false},
                                                  {"D", false}, {"E", false}, {"F", true},  {"Z", false}};
    for (const auto& [columna, exacta] : casos) EXPECT_EQ(cn.ComparaTextosExactos("T", columna), exacta) << columna;
    EXPECT_FALSE(cn.ComparaTextosExactos("NoHay", "A"));
}

TEST_F(Conexiones, ARefusedSaveRaisesToTheCaller) {
    const QString path = env.tempPath("u.mdb");
    ASSERT_TRUE(platform::db::createDatabase(path, {"CREATE TABLE U (Id INTEGER PRIMARY KEY, N TEXT(10) NOT NULL)"}));
    gestor.AbrirConexion(path, "X", num, texto, 0);
    auto rs = gestor.ObtenerConexion("X")->ConsultarEditable("SELECT * FROM U", num, texto);
    rs.addNew();
    rs.setField("Id", 1);
    // N was never set and is NOT NULL, so the insert is refused. Unlike Ejecutar, which answers in
    // num, update raises.
    EXPECT_THROW(rs.update(), platform::basic::RuntimeError);
}

TEST_F(Conexiones, TableDefinitionsListUserTablesWithTextAndMemoTypes) {
    gestor.AbrirConexion(base("t.mdb"), "X", num, texto, 0);
    const auto tablas = gestor.ObtenerConexion("X")->TablasBase();
    ASSERT_EQ(tablas.size(), 1u);
    EXPECT_EQ(tablas[0].nombre, "Clientes");
    EXPECT_EQ(tablas[0].atributos, 0);
    ASSERT_EQ(tablas[0].campos.size(), 4u);
    // Types are told apart by the declaration, though both columns hold text: Rut, a TEXT(12),
    // gives 10 and Nota, a MEMO, gives 12.
    EXPECT_EQ(tablas[0].campos[0].tipo, 10);
    EXPECT_EQ(tablas[0].campos[2].tipo, 12);
    auto campo = tablas[0].campos[1];
    campo.setPermitirLongitudCero(false);
    // The setter is accepted without effect: the field still allows empty texts after being told
    // not to.
    EXPECT_TRUE(campo.permitirLongitudCero());
}

}  // namespace
