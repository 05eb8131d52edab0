// Moving an installation between its files and a PostgreSQL server: the copy and comparison of one
// database (file to file here, so they hold without a server), the databases an installation has, the
// schema names read back as paths, and the whole move there and back on the test's server with fully
// populated returns of a person and a company, a second run refused, a move cut short resumed and a
// move there again refused over the desks' later work on the server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "admin/Credenciales.h"
#include "engine/RecalculoF22.h"
#include "engine/RespuestasEnArchivo.h"
#include "engine/golden/DeclaracionesGolden.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/ini/Ini.h"
#include "shell/InstallRoot.h"
#include "shell/MudanzaInstalacion.h"
#include "shell/RevisionInstalacion.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/DeclaracionCompleta.h"
#include "support/F22Fixture.h"
#include "support/ServidorPostgres.h"

namespace mudanza_test {

using platform::db::Connection;
namespace mz = shell::mudanza;

// Every code of the open return with its value and kind, read on the program's connection (on the
// store the installation is set to), and a few through the program's own reading.
std::map<double, QString> codigos() {
    std::map<double, QString> r;
    for (auto rs = gConexionF22.query(QStringLiteral("select Cod, valor, tipo from Tablacodigo")); !rs.eof();
         rs.moveNext())
        r[rs.field(0).toDouble()] = rs.field(1).toString() + u'|' + rs.field(2).toString();
    for (double c : {618.0, 1030.0, 158.0, 305.0, 91.0}) r[-c] = TraerCodigo(c);
    return r;
}

// An installation on files as an office has it after some work: a root as the setup makes it (the
// administration database, the help, the transfer template, the blank return), the year's parameters,
// two users and two taxpayers more, a person's fully populated return after a pass and a company's
// return after a pass. Leaves no taxpayer open.
struct Oficina {
    testsupport::F22Fixture fx;
    std::map<double, QString> persona, empresa;

    void abrir(const char* rut) {
        CerrarBaseF22();
        gRutCarpeta = QString::fromLatin1(rut);
        gCarpetaContribuyente = fx.env.root() + QStringLiteral("\\RUTS\\") + gRutCarpeta + u'\\';
    }

    void llenar() {
        // The full return breaks the form's checks; the pass says so and stores what it computed.
        fx.services.answerAllMessages(platform::vbOK);
        fx.services.closeAllModals(true);
        QString error;
        ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), fx.env.root(),
                                              shell::install::SetupOptions{}, &error))
            << error.toStdString();
        fx.loadFreshParameters();
        const QString admin = fx.env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb");
        testsupport::execSql(admin, QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('ana', 'Ana Ñúñez')"));
        for (const char* rut : {"12345678", "76543210"})
            testsupport::execSql(admin, QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMBRE) VALUES (?, ?)"),
                                 {QString::fromLatin1(rut), QStringLiteral("Contribuyente %1").arg(QLatin1String(rut))});
        golden_detail::aLaPartida();
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_TRUE(testsupport::llenarDeclaracionCompleta(30));
        golden_detail::persona();
        RecalculoF22(true, false);
        persona = codigos();
        abrir("76543210");
        QDir().mkpath(QFileInfo(fx.f22Path()).absolutePath());
        fx.createBlank();
        ASSERT_TRUE(ActualizarEstructuraF22());
        golden_detail::personaJuridica();
        RecalculoF22(true, false);
        empresa = codigos();
        abrir("12345678");
        CerrarBaseF22();
    }

    QString raiz() const { return fx.env.root(); }
};

TEST(MudanzaArchivos, OneDatabaseCopiedWholeIntoAnEmptyOneReadsTheSame) {
    Oficina o;
    o.llenar();
    ASSERT_FALSE(HasFailure());
    for (const QString& ruta : mz::basesEnArchivos(o.raiz())) {
        SCOPED_TRACE(ruta.toStdString());
        Connection origen, destino;
        ASSERT_TRUE(origen.open(o.raiz() + u'/' + ruta));
        const QString copia = o.fx.env.tempPath(QStringLiteral("copia.mdb"));
        QFile::remove(copia);
        ASSERT_TRUE(platform::db::createDatabase(copia, {}));
        ASSERT_TRUE(destino.open(copia));
        qint64 copiadas = 0, comparadas = 0;
        QString error;
        ASSERT_TRUE(mz::copiarBase(origen, destino, &copiadas, &error)) << error.toStdString();
        ASSERT_TRUE(mz::compararBases(origen, destino, &comparadas, &error)) << error.toStdString();
        EXPECT_EQ(copiadas, comparadas);
        // Indexes and triggers came along, and each autonumber stands where it stood.
        const QString esquema = QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE "
                                               "'sqlite_%' ORDER BY type, name");
        EXPECT_EQ(testsupport::rowsSql(copia, esquema), testsupport::rowsSql(o.raiz() + u'/' + ruta, esquema));
        const QString secuencias = QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name");
        if (origen.query(secuencias).isOpen()) {
            EXPECT_EQ(testsupport::rowsSql(copia, secuencias), testsupport::rowsSql(o.raiz() + u'/' + ruta, secuencias));
        }
        destino.close();
        QFile::remove(copia);
    }
}

TEST(MudanzaArchivos, TheComparisonFindsEveryKindOfDifference) {
    testsupport::TestEnv env;
    const QString a = env.tempPath(QStringLiteral("a.mdb"));
    const QStringList base = {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Nombre TEXT COLLATE NOCASE, "
                                             "Monto DOUBLE, Datos BLOB)"),
                              QStringLiteral("INSERT INTO T VALUES (1, 'Ñandú', 5, x'00ff'), (2, 'b', 2.5, NULL)")};
    const QString reemplazo = QStringLiteral("UPDATE T SET Nombre = '\uFFFDandú' WHERE Id = 1");
    ASSERT_TRUE(platform::db::createDatabase(a, base));
    struct Caso {
        const char* nombre;
        QStringList cambio;  // run on a copy of the base
        bool igual;
        const char* dice;  // a word of the difference said
    };
    const Caso casos[] = {
        {"the same rows in another order, 5 kept as a real", {QStringLiteral("DELETE FROM T"),
          QStringLiteral("INSERT INTO T VALUES (2, 'b', 2.5, NULL), (1, 'Ñandú', 5.0, x'00ff')")}, true, ""},
        {"a value changed", {QStringLiteral("UPDATE T SET Monto = 2.50001 WHERE Id = 2")}, false, "difiere"},
        {"a text's case changed", {QStringLiteral("UPDATE T SET Nombre = 'ñandú' WHERE Id = 1")}, false, "difiere"},
        {"a null become an empty blob", {QStringLiteral("UPDATE T SET Datos = x'' WHERE Id = 2")}, false, "difiere"},
        {"a row missing", {QStringLiteral("DELETE FROM T WHERE Id = 2")}, false, "filas"},
        {"a row twice", {QStringLiteral("INSERT INTO T VALUES (3, 'b', 2.5, NULL)")}, false, "filas"},
        {"a table more", {QStringLiteral("CREATE TABLE U (x)")}, false, "sobra"},
        {"a column more", {QStringLiteral("ALTER TABLE T ADD COLUMN Otro TEXT")}, false, "columnas"},
        // Decoded, a Latin-1 byte reads as the replacement character: the bytes differ.
        {"a Latin-1 byte where the other holds the replacement character",
         {QStringLiteral("UPDATE T SET Nombre = CAST(x'd1616e64c3ba' AS TEXT) WHERE Id = 1")}, false, "difiere"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString b = env.tempPath(QStringLiteral("b.mdb"));
        QFile::remove(b);
        ASSERT_TRUE(platform::db::createDatabase(b, QStringList{base[0], base[1]} + c.cambio));
        if (QString::fromUtf8(c.nombre).startsWith(QLatin1String("a Latin-1"))) {
            ASSERT_GE(testsupport::execSql(a, reemplazo), 0);
        }
        Connection ca, cb;
        ASSERT_TRUE(ca.open(a));
        ASSERT_TRUE(cb.open(b));
        QString error;
        qint64 filas = 0;
        EXPECT_EQ(mz::compararBases(ca, cb, &filas, &error), c.igual) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.dice))) << error.toStdString();
        cb.close();
    }
}

// What a move tells the user: each count with its noun in agreement, one or many.
TEST(MudanzaArchivos, TheSummarySaysEachCountWithItsNoun) {
    struct Case {
        mz::Resumen r;
        mz::Destino destino;
        const char* esperado;
    };
    const Case cases[] = {
        {{6, 1, 3, 2, 512, 2, 3080, 3080},
         mz::Destino::Servidor,
         "Trasladada al servidor: 3 usuarios, 2 contribuyentes, 512 revisiones de parámetros, "
         "2 declaraciones; 6 bases (1 copiada en esta pasada), 3080 filas.\n"
         "Comparadas 3080 filas de 6 bases: iguales en ambos lugares."},
        {{1, 1, 1, 1, 1, 1, 1, 1},
         mz::Destino::Archivos,
         "Trasladada a archivos: 1 usuario, 1 contribuyente, 1 revisión de parámetros, "
         "1 declaración; 1 base (1 copiada en esta pasada), 1 fila.\n"
         "Comparada 1 fila de 1 base: iguales en ambos lugares."},
        {{3, 0, 1, 0, 12, 0, 90, 90},
         mz::Destino::Archivos,
         "Trasladada a archivos: 1 usuario, 0 contribuyentes, 12 revisiones de parámetros, "
         "0 declaraciones; 3 bases (0 copiadas en esta pasada), 90 filas.\n"
         "Comparadas 90 filas de 3 bases: iguales en ambos lugares."},
    };
    for (const Case& c : cases) EXPECT_EQ(mz::textoResumen(c.r, c.destino), QString::fromUtf8(c.esperado));
}

TEST(MudanzaArchivos, TheInstallationsDatabasesAreFoundBelowItsRootAdministrationFirst) {
    testsupport::TestEnv env;
    const QString r = env.root();
    for (const char* ruta : {"RUTS/12345678/FORM2222/FORM2222.mdb", "PAR/Help.mdb", "PAR/BD_QN_ADMIN.mdb",
                             "RUTS/12345678/VRDN2222/VRDN2022.mdb", "NEW/FORM2222/FORM2222.mdb"}) {
        QDir().mkpath(QFileInfo(r + u'/' + QLatin1String(ruta)).absolutePath());
        ASSERT_TRUE(platform::db::createDatabase(r + u'/' + QLatin1String(ruta), {QStringLiteral("CREATE TABLE T (x)")}));
    }
    // Not databases of the installation: a file named .mdb that SQLite did not write, a log beside a
    // database, a table of another kind, the certificates' database (another program's, kept as a file).
    ASSERT_TRUE(testsupport::writeFile(r + QStringLiteral("/PAR/Viejo.mdb"), "Standard Jet DB"));
    ASSERT_TRUE(testsupport::writeFile(r + QStringLiteral("/PAR/Help.mdb-wal"), "SQLite format 3"));
    ASSERT_TRUE(testsupport::writeFile(r + QStringLiteral("/PAR/TABLA.DBF"), "x"));
    ASSERT_TRUE(platform::db::createDatabase(r + QStringLiteral("/RUTS/12345678/CerA2022.mdb"), {QStringLiteral("CREATE TABLE T (x)")}));
    EXPECT_EQ(mz::basesEnArchivos(r),
              (QStringList{"PAR/BD_QN_ADMIN.mdb", "NEW/FORM2222/FORM2222.mdb", "PAR/Help.mdb",
                           "RUTS/12345678/FORM2222/FORM2222.mdb", "RUTS/12345678/VRDN2222/VRDN2022.mdb"}));
}

TEST(MudanzaArchivos, EachSchemaOfAnInstallationReadsBackAsItsFile) {
    for (const char* ruta : {"PAR/BD_QN_ADMIN.mdb", "PAR/Help.mdb", "PAR/PltTraF2222.mdb", "NEW/FORM2222/FORM2222.mdb",
                             "RUTS/154328769/FORM2222/FORM2222.mdb", "RUTS/9876543K/VRDN2222/VRDN2022.mdb"}) {
        const QString esquema = platform::db::nombreEsquema(QString::fromLatin1(ruta));
        EXPECT_EQ(mz::rutaDeEsquema(esquema), QString::fromLatin1(ruta)) << esquema.toStdString();
    }
    // A path only a move recorded; a schema of nothing the installation has.
    const QString rara = QStringLiteral("RUTS/1/Otra Base.mdb");
    EXPECT_EQ(mz::rutaDeEsquema(platform::db::nombreEsquema(rara), {rara}), rara);
    EXPECT_EQ(mz::rutaDeEsquema(QStringLiteral("q_ruts_1_otra_base_mdb")), QString());
}

// ---- On the test's server ------------------------------------------------------------------------

class MudanzaServidor : public ::testing::Test {
protected:
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        conninfo = testsupport::servidorCompartido().baseNueva();
        ASSERT_FALSE(conninfo.isEmpty());
        oficina.llenar();
        ASSERT_FALSE(HasFailure());
    }
    void TearDown() override { platform::db::usarArchivos(); }

    bool mover(mz::Destino destino, mz::Resumen* r, QString* error, std::function<bool(const QString&)> corte = {}) {
        mz::Opciones o;
        o.raiz = oficina.raiz();
        o.conninfo = destino == mz::Destino::Servidor ? conninfo : QString();
        o.destino = destino;
        o.antesDeCopiar = std::move(corte);
        return mz::trasladar(o, r, error);
    }

    QString conexionConfigurada() const {
        return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                      4096, oficina.raiz() + QStringLiteral("/CONFIG/Config.ini"));
    }

    // The two returns' codes as the program reads them on the store the installation is set to.
    void codigosIguales() {
        oficina.abrir("12345678");
        ASSERT_TRUE(AbrirBaseF22());
        EXPECT_EQ(codigos(), oficina.persona);
        oficina.abrir("76543210");
        ASSERT_TRUE(AbrirBaseF22());
        EXPECT_EQ(codigos(), oficina.empresa);
        CerrarBaseF22();
    }

    Oficina oficina;
    QString conninfo;
};

TEST_F(MudanzaServidor, AnOfficeMovesToTheServerAndBackWithEveryCodeTheSame) {
    const int bases = int(mz::basesEnArchivos(oficina.raiz()).size());
    const QString admin = oficina.raiz() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb");
    // The office's users (the setup's admin and ana) and taxpayers (two) are counted; the reserved rows
    // every administration database ships move with them but are none of the office's.
    const int usuarios = 2, contribuyentes = 2;
    const auto cuenta = [&](const char* sql) {
        return testsupport::scalarSql(admin, QString::fromLatin1(sql)).toInt();
    };
    ASSERT_EQ(cuenta("SELECT count(*) FROM ADM_USUARIO"), usuarios + 1);
    ASSERT_EQ(cuenta("SELECT count(*) FROM ADM_NCONTRIB"), contribuyentes + 1);
    // The rows of a table in the order they were written (a row changed on the server keeps its place).
    const QString empresa = oficina.raiz() + QStringLiteral("/RUTS/76543210/FORM2222/FORM2222.mdb");
    const auto enOrden = [&] { return testsupport::rowsSql(empresa, QStringLiteral("SELECT Cod FROM Tablacodigo ORDER BY rowid")); };
    const auto ordenAntes = enOrden();
    mz::Resumen r;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.bases, bases);
    EXPECT_EQ(r.basesCopiadas, bases);
    EXPECT_EQ(r.declaraciones, 2);
    EXPECT_EQ(r.contribuyentes, contribuyentes);
    EXPECT_EQ(r.usuarios, usuarios);
    EXPECT_GT(r.revisionesParametros, 12);
    EXPECT_TRUE(mz::textoResumen(r, mz::Destino::Servidor)
                    .startsWith(QStringLiteral("Trasladada al servidor: 2 usuarios, 2 contribuyentes, ")));
    EXPECT_GT(r.filas, 5000);
    EXPECT_EQ(r.filasComparadas, r.filas);
    EXPECT_EQ(conexionConfigurada(), conninfo);
    EXPECT_TRUE(QFileInfo::exists(oficina.raiz() + QStringLiteral("/CONFIG/Mudanza.txt")));
    // Nothing left the source.
    EXPECT_EQ(mz::basesEnArchivos(oficina.raiz()).size(), bases);

    // The program on the server reads every code as it read it from the files.
    platform::db::usarServidor(oficina.raiz(), conninfo);
    codigosIguales();
    // A second run is refused and copies nothing.
    EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ya se trasladó"))) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, 0);

    // A change made on the server goes back to the files with everything else.
    oficina.abrir("76543210");
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(GuardarCodigo(618, 1, 5500000));
    oficina.empresa = codigos();
    CerrarBaseF22();
    {
        // The first row written anew, its place kept.
        Connection cn;
        ASSERT_TRUE(cn.openServer(conninfo, platform::db::nombreEsquema(QStringLiteral("RUTS/76543210/FORM2222/FORM2222.mdb"))));
        ASSERT_EQ(cn.execute(QStringLiteral("UPDATE Tablacodigo SET tipo = tipo WHERE Cod = ?"), {ordenAntes.value(0)}), 1)
            << cn.errorDescription().toStdString();
    }
    platform::db::usarArchivos();
    ASSERT_TRUE(mover(mz::Destino::Archivos, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.bases, bases);
    EXPECT_EQ(r.declaraciones, 2);
    EXPECT_EQ(r.usuarios, usuarios);
    EXPECT_EQ(r.contribuyentes, contribuyentes);
    // The reserved rows came back with the rest.
    EXPECT_EQ(cuenta("SELECT count(*) FROM ADM_USUARIO WHERE ID_USUARIO = 90"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB = 2589"), 1);
    EXPECT_EQ(r.filasComparadas, r.filas);
    EXPECT_EQ(conexionConfigurada(), QString());
    codigosIguales();
    EXPECT_EQ(enOrden(), ordenAntes);
    EXPECT_FALSE(mover(mz::Destino::Archivos, &r, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ya se trasladó"))) << error.toStdString();
    // And to the server again: the installation's earlier schemas there are made anew.
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, bases);
    platform::db::usarServidor(oficina.raiz(), conninfo);
    codigosIguales();
}

// A crash of the server's machine just after a move must not take from the server what the root was
// just switched to (a move there: the copies; a move back: the digests that keep a later move there from
// undoing the desks' work). When the root is switched, in either direction, the move's last write on the
// server was committed waiting for the disk (the setting it ran with, as a trigger the test puts on the
// move's record sees it; the server's own setting, like a desk's session, is not to wait) and the
// server's log is on disk past it.
TEST_F(MudanzaServidor, EachMoveIsOnTheServersDiskBeforeTheRootIsSwitched) {
    auto& srv = testsupport::servidorCompartido();
    const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    ASSERT_FALSE(base.isEmpty());
    const QString vigia = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS public.escrituras (n bigserial PRIMARY KEY, sincronia text, lsn pg_lsn);\n"
        "CREATE OR REPLACE FUNCTION public.anotar() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN\n"
        "  INSERT INTO public.escrituras (sincronia, lsn)\n"
        "    VALUES (current_setting('synchronous_commit'), pg_current_wal_insert_lsn()); RETURN NULL; END $$;\n"
        "CREATE OR REPLACE TRIGGER vigia AFTER INSERT OR UPDATE OR DELETE ON qnf22.mudanza\n"
        "  FOR EACH STATEMENT EXECUTE FUNCTION public.anotar();\n");
    // The move's last write on the server before the switch: its setting, whether the log is on disk past it.
    const auto ultima = [&] {
        return srv.psql(QStringLiteral("SELECT sincronia || ' ' || (lsn <= pg_current_wal_flush_lsn()) FROM "
                                       "public.escrituras ORDER BY n DESC LIMIT 1"),
                        base)
            .value_or(QStringLiteral("?"));
    };
    for (const mz::Destino destino : {mz::Destino::Servidor, mz::Destino::Archivos}) {
        SCOPED_TRACE(destino == mz::Destino::Servidor ? "to the server" : "back to files");
        mz::Opciones o;
        o.raiz = oficina.raiz();
        o.conninfo = destino == mz::Destino::Servidor ? conninfo : QString();
        o.destino = destino;
        bool puesto = false;
        // The move's record is made as it starts; the trigger goes on it before the first copy.
        o.antesDeCopiar = [&](const QString&) {
            if (!puesto) puesto = srv.psql(vigia, base).has_value();
            return puesto;
        };
        QString alCambiar;
        o.antesDeCambiar = [&] { alCambiar = ultima(); };
        mz::Resumen r;
        QString error;
        ASSERT_TRUE(mz::trasladar(o, &r, &error)) << error.toStdString();
        EXPECT_TRUE(puesto);
        EXPECT_EQ(alCambiar, QStringLiteral("on true"));
        EXPECT_EQ(conexionConfigurada(), destino == mz::Destino::Servidor ? conninfo : QString());
    }
    codigosIguales();
}

// Desks still working on the server after the installation went back to files: a move there again
// would make their schemas anew from older files. It refuses, naming what was written, and touches
// nothing; what a desk only read does not count.
TEST_F(MudanzaServidor, AMoveThereAgainRefusesWhenDesksWroteOnTheServerAfterTheMoveBack) {
    mz::Resumen r;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    ASSERT_TRUE(mover(mz::Destino::Archivos, &r, &error)) << error.toStdString();

    // Another desk, still set to the server: reads the person's return, writes the company's and adds a user.
    platform::db::usarServidor(oficina.raiz(), conninfo);
    oficina.abrir("12345678");
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_EQ(codigos(), oficina.persona);
    oficina.abrir("76543210");
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(GuardarCodigo(618, 1, 7700000));
    CerrarBaseF22();
    platform::db::usarArchivos();
    Connection admin;
    ASSERT_TRUE(admin.openServer(conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))));
    ASSERT_EQ(admin.execute(QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('luis', 'Luis')")), 1);

    EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no se trasladó"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("contribuyente 76543210"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("12345678"))) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, 0);
    EXPECT_EQ(conexionConfigurada(), QString());
    // The desks' work is on the server as they left it.
    EXPECT_EQ(admin.query(QStringLiteral("SELECT USR_NOMBRE FROM ADM_USUARIO WHERE USR_LOGIN = 'luis'")).field(0).toString(),
              QStringLiteral("Luis"));
    platform::db::usarServidor(oficina.raiz(), conninfo);
    oficina.abrir("76543210");
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_EQ(TraerCodigo(618), QStringLiteral("7.700.000"));
    CerrarBaseF22();
}

// A move runs only while no desk has a taxpayer open, for a desk's later work would stay at the old
// place: one open at a desk on files stops a move to the server, one held at a desk on the server stops
// a move back (also when the desk opens it while the move copies), each naming the taxpayer (and its
// user where the server knows it), with nothing switched; once it is closed, the move runs (and resumes).
TEST_F(MudanzaServidor, AMoveRunsOnlyWhileNoDeskHasATaxpayerOpen) {
    mz::Resumen r;
    QString error;
    {
        // A desk on files holds the taxpayer's lock table as its opening takes it.
        const QString tabla = oficina.raiz() + QStringLiteral("/RUTS/76543210/PROTF22.DBF");
        QFile f(tabla);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const int fd = ::open(QFile::encodeName(tabla).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock cerrojo {};
        cerrojo.l_type = F_WRLCK;
        cerrojo.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &cerrojo), 0);
        EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error));
        ::close(fd);
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("no se trasladó: hay un contribuyente abierto en un puesto (76543210)")))
        << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, 0);
    EXPECT_EQ(conexionConfigurada(), QString());
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();

    // A desk on the server holds the company's return.
    const QString empresa = oficina.raiz() + QStringLiteral("/RUTS/76543210/FORM2222/FORM2222.mdb");
    using Reserva = platform::db::ReservaContribuyente;
    Reserva puesto;
    platform::db::usarServidor(oficina.raiz(), conninfo);
    ASSERT_EQ(puesto.tomar(empresa, QStringLiteral("ana")), Reserva::Resultado::Tomada) << puesto.error().toStdString();
    mz::Resumen atras;
    EXPECT_FALSE(mover(mz::Destino::Archivos, &atras, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("hay un contribuyente abierto en otro puesto (76543210 por el usuario 'ana')")))
        << error.toStdString();
    EXPECT_EQ(atras.basesCopiadas, 0);
    EXPECT_EQ(conexionConfigurada(), conninfo);
    puesto.soltar();

    // Opened while the move copies: the move stops before switching; closed, the next run resumes.
    EXPECT_FALSE(mover(mz::Destino::Archivos, &atras, &error, [&](const QString&) {
        platform::db::usarServidor(oficina.raiz(), conninfo);
        const bool tomada = puesto.tomar(empresa, QStringLiteral("ana")) == Reserva::Resultado::Tomada;
        platform::db::usarArchivos();
        return tomada;
    }));
    EXPECT_TRUE(error.contains(QStringLiteral("76543210 por el usuario 'ana'"))) << error.toStdString();
    EXPECT_EQ(conexionConfigurada(), conninfo);
    puesto.soltar();
    mz::Resumen fin;
    ASSERT_TRUE(mover(mz::Destino::Archivos, &fin, &error)) << error.toStdString();
    EXPECT_EQ(conexionConfigurada(), QString());
    codigosIguales();
}

// The digests a move takes of the server's schemas all at once (one connection, a round trip a schema)
// are those each schema's own connection reads, and its file's; a row written there moves its schema's
// digest alone.
TEST_F(MudanzaServidor, TheDigestsOfEverySchemaReadAtOnceAreEachSchemasOwnAndItsFiles) {
    mz::Resumen r;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    const QStringList rutas = mz::basesEnArchivos(oficina.raiz());
    QStringList esquemas;
    for (const QString& ruta : rutas) esquemas << platform::db::nombreEsquema(ruta);
    QHash<QString, QString> juntas;
    qint64 filas = 0;
    ASSERT_TRUE(mz::huellasServidor(conninfo, esquemas, &juntas, &error, &filas)) << error.toStdString();
    EXPECT_EQ(filas, r.filas);
    for (qsizetype i = 0; i < rutas.size(); ++i) {
        SCOPED_TRACE(rutas[i].toStdString());
        Connection archivo, esquema;
        ASSERT_TRUE(archivo.open(oficina.raiz() + u'/' + rutas[i], Connection::OpenMode::ReadOnly));
        ASSERT_TRUE(esquema.openServer(conninfo, esquemas[i], Connection::OpenMode::ReadOnly));
        QString deArchivo, deEsquema;
        ASSERT_TRUE(mz::huellaBase(archivo, &deArchivo, &error)) << error.toStdString();
        ASSERT_TRUE(mz::huellaBase(esquema, &deEsquema, &error)) << error.toStdString();
        EXPECT_EQ(juntas.value(esquemas[i]), deArchivo);
        EXPECT_EQ(deEsquema, deArchivo);
    }
    const QString admin = platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"));
    Connection cn;
    ASSERT_TRUE(cn.openServer(conninfo, admin));
    ASSERT_EQ(cn.execute(QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('luis', 'Luis')")), 1);
    QHash<QString, QString> despues;
    ASSERT_TRUE(mz::huellasServidor(conninfo, esquemas, &despues, &error)) << error.toStdString();
    for (const QString& e : esquemas) EXPECT_EQ(despues.value(e) != juntas.value(e), e == admin) << e.toStdString();
}

// Rows reach the server in bulk, with their own numbers: an autonumber there goes on past every number
// the files gave, a deleted row's too, as it would have on the files.
TEST_F(MudanzaServidor, AutonumbersOnTheServerGoOnPastEveryNumberTheFilesGave) {
    const QString archivo = oficina.raiz() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb");
    testsupport::execSql(archivo, QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('ido', 'Ido')"));
    testsupport::execSql(archivo, QStringLiteral("DELETE FROM ADM_USUARIO WHERE USR_LOGIN = 'ido'"));
    const qint64 usuario =
        testsupport::scalarSql(archivo, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'ADM_USUARIO'")).toLongLong();
    const qint64 contribuyente = testsupport::scalarSql(archivo, QStringLiteral("SELECT max(ID_CONTRIB) FROM ADM_NCONTRIB")).toLongLong();
    ASSERT_GT(usuario, testsupport::scalarSql(archivo, QStringLiteral("SELECT max(ID_USUARIO) FROM ADM_USUARIO")).toLongLong());
    mz::Resumen r;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    Connection admin;
    ASSERT_TRUE(admin.openServer(conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))));
    ASSERT_EQ(admin.execute(QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('luis', 'Luis')")), 1);
    ASSERT_EQ(admin.execute(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMBRE) VALUES ('1', 'Uno')")), 1);
    EXPECT_EQ(admin.query(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_LOGIN = 'luis'")).field(0).toLongLong(),
              usuario + 1);
    EXPECT_EQ(admin.query(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '1'")).field(0).toLongLong(),
              contribuyente + 1);
}

// Desks still set to the server read its schemas while the installation is on files again: a move there
// again that fails (stopped, the connection lost while a database's tables are being made) leaves every
// schema there as it was, and the next run resumes and ends with every code the same.
TEST_F(MudanzaServidor, AMoveThereAgainCutShortLeavesTheDesksSchemasOnTheServer) {
    mz::Resumen r;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    ASSERT_TRUE(mover(mz::Destino::Archivos, &r, &error)) << error.toStdString();
    QStringList esquemas;
    for (const QString& ruta : mz::basesEnArchivos(oficina.raiz())) esquemas << platform::db::nombreEsquema(ruta);
    QHash<QString, QString> antes;
    ASSERT_TRUE(mz::huellasServidor(conninfo, esquemas, &antes, &error)) << error.toStdString();
    const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    struct Caso {
        const char* nombre;
        std::function<bool(const QString&)> corte;
        const char* tablaCortada;  // the connection goes once this table is made ("" none)
        const char* dice;
    };
    const Caso casos[] = {
        {"stopped before the administration database",
         [](const QString& ruta) { return !ruta.endsWith(QLatin1String("BD_QN_ADMIN.mdb")); }, "", "interrumpido"},
        {"the connection lost while a return's tables are made", {}, "tablacodigo", "Se perdió la conexión"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.tablaCortada) {
            ASSERT_TRUE(testsupport::cortarAlCrearTabla(base, QString::fromLatin1(c.tablaCortada)));
        }
        EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error, c.corte));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.dice))) << error.toStdString();
        EXPECT_EQ(conexionConfigurada(), QString());
        QHash<QString, QString> despues;
        ASSERT_TRUE(mz::huellasServidor(conninfo, esquemas, &despues, &error)) << error.toStdString();
        EXPECT_EQ(despues, antes);
        Connection admin;
        ASSERT_TRUE(admin.openServer(conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))))
            << admin.errorDescription().toStdString();
        EXPECT_EQ(admin.query(QStringLiteral("SELECT USR_NOMBRE FROM ADM_USUARIO WHERE USR_LOGIN = 'ana'")).field(0).toString(),
                  QStringLiteral("Ana Ñúñez"));
    }
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.filasComparadas, r.filas);
    platform::db::usarServidor(oficina.raiz(), conninfo);
    codigosIguales();
}

TEST_F(MudanzaServidor, AMoveCutShortResumesWithoutARowTwice) {
    const QStringList todas = mz::basesEnArchivos(oficina.raiz());
    ASSERT_GE(todas.size(), 3);
    mz::Resumen r;
    QString error;
    int vistas = 0;
    EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error, [&](const QString&) { return ++vistas <= 2; }));
    EXPECT_TRUE(error.contains(QLatin1String("interrumpido"))) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, 2);
    EXPECT_EQ(conexionConfigurada(), QString());  // still on files
    // The next run copies only what the first did not, and the comparison (row counts included)
    // holds for all.
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, todas.size() - 2);
    EXPECT_EQ(r.filasComparadas, r.filas);
    EXPECT_EQ(conexionConfigurada(), conninfo);
    // What the resumed run tells: the office's users and taxpayers, and the databases this run copied.
    EXPECT_TRUE(mz::textoResumen(r, mz::Destino::Servidor)
                    .contains(QStringLiteral(": 2 usuarios, 2 contribuyentes, ")));
    EXPECT_TRUE(mz::textoResumen(r, mz::Destino::Servidor)
                    .contains(QStringLiteral("(%1 copiadas en esta pasada)").arg(todas.size() - 2)));
}

TEST_F(MudanzaServidor, AConnectionLostInTheMiddleOfADatabaseFailsItWholeAndTheNextRunResumes) {
    const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    // The connection goes while the first return's code table is being made, its schema half copied.
    ASSERT_TRUE(testsupport::cortarAlCrearTabla(base, QStringLiteral("tablacodigo")));
    mz::Resumen r;
    QString error;
    EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Se perdió la conexión"))) << error.toStdString();
    EXPECT_EQ(conexionConfigurada(), QString());  // still on files
    const int antes = r.basesCopiadas;
    // Nothing of the database cut stays on the server: only the ones done are there.
    const auto esquemas = testsupport::servidorCompartido().psql(
        QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'q\\_%'"), base);
    ASSERT_TRUE(esquemas);
    EXPECT_EQ(esquemas->toInt(), antes);
    ASSERT_TRUE(mover(mz::Destino::Servidor, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.basesCopiadas, mz::basesEnArchivos(oficina.raiz()).size() - antes);
    EXPECT_EQ(r.filasComparadas, r.filas);
    platform::db::usarServidor(oficina.raiz(), conninfo);
    codigosIguales();
}

// A server named by a service of libpq's service file (its bare name, as the set-up takes it).
TEST(MudanzaServicio, AnInstallationMovesToAServerNamedByItsService) {
    QNF22_REQUIERE_SERVIDOR();
    const QString conninfo = testsupport::servidorCompartido().baseNueva();
    ASSERT_FALSE(conninfo.isEmpty());
    testsupport::F22Fixture fx;
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), fx.env.root(),
                                          shell::install::SetupOptions{}, &error))
        << error.toStdString();
    const QString servicios = fx.env.root() + QStringLiteral("/pg_service.conf");
    QFile f(servicios);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[oficina]\n" + conninfo.split(u' ', Qt::SkipEmptyParts).join(u'\n').toUtf8() + '\n');
    f.close();
    const QByteArray antes = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", servicios.toUtf8());
    struct Devolver {
        QByteArray v;
        ~Devolver() { v.isNull() ? qunsetenv("PGSERVICEFILE") : qputenv("PGSERVICEFILE", v); }
    } devolver{antes};

    mz::Opciones o;
    o.raiz = fx.env.root();
    o.conninfo = QStringLiteral("oficina");
    mz::Resumen r;
    ASSERT_TRUE(mz::trasladar(o, &r, &error)) << error.toStdString();
    EXPECT_EQ(r.filasComparadas, r.filas);
    EXPECT_EQ(platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                     4096, fx.env.root() + QStringLiteral("/CONFIG/Config.ini")),
              QStringLiteral("service=oficina"));
    o.conninfo.clear();
    o.destino = mz::Destino::Archivos;
    EXPECT_TRUE(mz::trasladar(o, &r, &error)) << error.toStdString();
    platform::db::usarArchivos();
}

TEST_F(MudanzaServidor, AnotherInstallationsDatabaseOnTheServerIsNeverOverwritten) {
    // The server holds the administration database of an installation made there.
    Connection ajena;
    ASSERT_TRUE(ajena.openServer(conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb")),
                                 Connection::OpenMode::Create));
    ASSERT_GE(ajena.execute(QStringLiteral("CREATE TABLE ADM_USUARIO (US_LOGIN TEXT)")), 0);
    ASSERT_EQ(ajena.execute(QStringLiteral("INSERT INTO ADM_USUARIO VALUES ('otra')")), 1);
    mz::Resumen r;
    QString error;
    EXPECT_FALSE(mover(mz::Destino::Servidor, &r, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("otra instalación"))) << error.toStdString();
    auto rs = ajena.query(QStringLiteral("SELECT US_LOGIN FROM ADM_USUARIO"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("otra"));
    EXPECT_EQ(conexionConfigurada(), QString());
}

// ---- The office's users and the files a move writes ---------------------------------------------------

// A root as the setup makes it, with no return yet, and the server's new database for it.
struct RaizSimple {
    testsupport::F22Fixture fx;
    QString conninfo;

    bool preparar() {
        conninfo = testsupport::servidorCompartido().baseNueva();
        QString error;
        const bool hecha = !conninfo.isEmpty() && shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"),
                                                                           fx.env.root(), shell::install::SetupOptions{},
                                                                           &error);
        EXPECT_TRUE(hecha) << error.toStdString();
        return hecha;
    }
    QString raiz() const { return fx.env.root(); }
    QString admin() const { return raiz() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"); }
    bool mover(mz::Destino destino, QString* error, int* copias = nullptr) {
        mz::Opciones o;
        o.raiz = raiz();
        o.conninfo = destino == mz::Destino::Servidor ? conninfo : QString();
        o.destino = destino;
        o.antesDeCopiar = [copias](const QString&) {
            if (copias) ++*copias;
            return true;
        };
        mz::Resumen r;
        return mz::trasladar(o, &r, error);
    }
    // The installation's schemas on the server.
    QString esquemas() const {
        return testsupport::servidorCompartido()
            .psql(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE substr(nspname, 1, 2) = 'q_'"),
                  conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0))
            .value_or(QStringLiteral("?"));
    }
    ~RaizSimple() { platform::db::usarArchivos(); }
};

// An office on files whose logins the program takes for one (the server's own uniqueness would refuse
// them halfway through the copy, naming nobody) does not move: every such group is named before anything
// is copied, with what to do. Once renamed it moves, and a password an earlier build kept in clear
// reaches the server only as its hash.
TEST(MudanzaUsuarios, LoginsThatReadAlikeStopTheMoveBeforeAnythingIsCopied) {
    QNF22_REQUIERE_SERVIDOR();
    RaizSimple r;
    ASSERT_TRUE(r.preparar());
    for (const char* login : {"ana", "ＡＮＡ", "jose", "jo​se"})
        testsupport::execSql(r.admin(), QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE, USR_CLAVE) VALUES (?, ?, ?)"),
                             {QString::fromUtf8(login), QStringLiteral("Otra"), QStringLiteral("Clave-Vieja-5183")});
    const auto id = [&](const char* login) {
        return testsupport::scalarSql(r.admin(), QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_LOGIN = ?"),
                                      {QString::fromUtf8(login)})
            .toLongLong();
    };
    QString error;
    int copias = 0;
    EXPECT_FALSE(r.mover(mz::Destino::Servidor, &error, &copias));
    for (const char* login : {"ana", "ＡＮＡ", "jose", "jo​se"})
        EXPECT_TRUE(error.contains(QStringLiteral("'%1' (id %2)").arg(QString::fromUtf8(login)).arg(id(login))))
            << login << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Consola de Administración"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("no se cambió nada"))) << error.toStdString();
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(r.esquemas(), QStringLiteral("0"));
    EXPECT_EQ(platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                     4096, r.raiz() + QStringLiteral("/CONFIG/Config.ini")),
              QString());

    testsupport::execSql(r.admin(), QStringLiteral("UPDATE ADM_USUARIO SET USR_LOGIN = 'ana2' WHERE USR_LOGIN = 'ＡＮＡ'"));
    testsupport::execSql(r.admin(), QStringLiteral("UPDATE ADM_USUARIO SET USR_LOGIN = 'jose2' WHERE USR_LOGIN = ?"),
                         {QStringLiteral("jo​se")});
    ASSERT_TRUE(r.mover(mz::Destino::Servidor, &error, &copias)) << error.toStdString();
    EXPECT_GT(copias, 0);
    Connection cn;
    ASSERT_TRUE(cn.openServer(r.conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))));
    auto rs = cn.query(QStringLiteral("SELECT USR_CLAVE, USR_CLAVE_HASH FROM ADM_USUARIO WHERE USR_LOGIN = 'ana'"));
    ASSERT_FALSE(rs.eof()) << cn.errorDescription().toStdString();
    EXPECT_TRUE(rs.field(0).isNull());
    EXPECT_TRUE(admin::credenciales::verificar(QStringLiteral("Clave-Vieja-5183"), rs.field(1).toString()));
    EXPECT_EQ(cn.query(QStringLiteral("SELECT count(*) FROM ADM_USUARIO WHERE length(USR_CLAVE) > 0")).field(0).toLongLong(), 0);
}

// Whatever the session's umask, what a move writes is its owner's only: the note of the move, and on the
// way back every database it writes and every folder it makes (a taxpayer's that only the server held).
TEST(MudanzaUsuarios, EveryFileAndFolderAMoveWritesIsItsOwnersOnly) {
    QNF22_REQUIERE_SERVIDOR();
    RaizSimple r;
    ASSERT_TRUE(r.preparar());
    const mode_t umaskAntes = ::umask(022);
    struct Devolver {
        mode_t m;
        ~Devolver() { ::umask(m); }
    } devolver{umaskAntes};
    const auto modo = [](const QString& ruta) {
        struct stat st {};
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
    };
    QString error;
    ASSERT_TRUE(r.mover(mz::Destino::Servidor, &error)) << error.toStdString();
    const QString nota = r.raiz() + QStringLiteral("/CONFIG/Mudanza.txt");
    EXPECT_EQ(modo(nota), 0600u);

    // A return made while the installation is on the server: only the server holds it.
    const QString nueva = QStringLiteral("RUTS/11111111/FORM2222/FORM2222.mdb");
    platform::db::usarServidor(r.raiz(), r.conninfo);
    ASSERT_TRUE(platform::db::createDatabase(r.raiz() + u'/' + nueva, {QStringLiteral("CREATE TABLE T (x TEXT)")}));
    platform::db::usarArchivos();
    ASSERT_FALSE(QFileInfo::exists(r.raiz() + QStringLiteral("/RUTS/11111111")));

    ASSERT_TRUE(r.mover(mz::Destino::Archivos, &error)) << error.toStdString();
    const QStringList bases = mz::basesEnArchivos(r.raiz());
    ASSERT_TRUE(bases.contains(nueva)) << bases.join(", ").toStdString();
    for (const QString& b : bases) EXPECT_EQ(modo(r.raiz() + u'/' + b), 0600u) << b.toStdString();
    for (const char* carpeta : {"/RUTS/11111111", "/RUTS/11111111/FORM2222"})
        EXPECT_EQ(modo(r.raiz() + QLatin1String(carpeta)), 0700u) << carpeta;
    EXPECT_EQ(modo(nota), 0600u);
    // Nothing else the move left beside them is readable by others either.
    QDirIterator it(r.raiz() + QStringLiteral("/PAR"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) || f.contains(QLatin1String(".mdb-")))
            EXPECT_EQ(modo(f) & 077, 0u) << f.toStdString();
    }
}

// ---- Texts as the bytes they are ------------------------------------------------------------------

// A file holds whatever bytes a program wrote into a text; the server keeps its texts in UTF-8 and
// without a NUL. A Latin-1 byte would become the replacement character there and a NUL stop the copy
// halfway: each is named before anything is copied (database, table, row, column), with what to do.
// Once mended the office moves; a text in a column the server keeps as bytes travels as the bytes it is.
TEST(MudanzaTextos, TextsTheServerCannotKeepStopTheMoveNamingEachOne) {
    QNF22_REQUIERE_SERVIDOR();
    RaizSimple r;
    ASSERT_TRUE(r.preparar());
    testsupport::execSql(r.admin(), QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('munoz', "
                                                   "CAST(x'4d55d14f5a' AS TEXT)), ('nulo', CAST(x'610062' AS TEXT))"));
    testsupport::execSql(r.admin(), QStringLiteral("CREATE TABLE Adjuntos (Id INTEGER PRIMARY KEY, Datos BLOB)"));
    testsupport::execSql(r.admin(), QStringLiteral("INSERT INTO Adjuntos VALUES (1, CAST(x'4d55d14f5a00' AS TEXT))"));
    const auto fila = [&](const char* login) {
        return testsupport::scalarSql(r.admin(), QStringLiteral("SELECT rowid FROM ADM_USUARIO WHERE USR_LOGIN = ?"),
                                      {QString::fromLatin1(login)})
            .toLongLong();
    };
    QString error;
    int copias = 0;
    EXPECT_FALSE(r.mover(mz::Destino::Servidor, &error, &copias));
    const struct {
        const char* login;
        const char* dice;
    } nombrados[] = {{"munoz", "no está en UTF-8 («MU\\xD1OZ»)"}, {"nulo", "carácter nulo (NUL) («a\\0b»)"}};
    for (const auto& n : nombrados)
        EXPECT_TRUE(error.contains(QStringLiteral("PAR/BD_QN_ADMIN.mdb, tabla ADM_USUARIO, fila %1, columna USR_NOMBRE: ")
                                       .arg(fila(n.login))) &&
                    error.contains(QString::fromUtf8(n.dice)))
            << n.login << ": " << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("Adjuntos"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("no se copió nada"))) << error.toStdString();
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(r.esquemas(), QStringLiteral("0"));

    testsupport::execSql(r.admin(), QStringLiteral("UPDATE ADM_USUARIO SET USR_NOMBRE = 'MUÑOZ' WHERE USR_LOGIN = 'munoz'"));
    testsupport::execSql(r.admin(), QStringLiteral("UPDATE ADM_USUARIO SET USR_NOMBRE = 'a b' WHERE USR_LOGIN = 'nulo'"));
    ASSERT_TRUE(r.mover(mz::Destino::Servidor, &error, &copias)) << error.toStdString();
    Connection cn;
    ASSERT_TRUE(cn.openServer(r.conninfo, platform::db::nombreEsquema(QStringLiteral("PAR/BD_QN_ADMIN.mdb"))));
    EXPECT_EQ(cn.query(QStringLiteral("SELECT USR_NOMBRE FROM ADM_USUARIO WHERE USR_LOGIN = 'munoz'")).field(0).toString(),
              QStringLiteral("MUÑOZ"));
    EXPECT_EQ(cn.query(QStringLiteral("SELECT Datos FROM Adjuntos")).field(0).toByteArray(), QByteArray("MU\xd1OZ\0", 6));
}

// The move back compares bytes too: a file whose text reads, decoded, as the server's replacement
// character, but holds a Latin-1 byte, is not the server's text.
TEST(MudanzaTextos, TheMoveBackComparesTheFilesBytes) {
    QNF22_REQUIERE_SERVIDOR();
    RaizSimple r;
    ASSERT_TRUE(r.preparar());
    testsupport::execSql(r.admin(), QStringLiteral("INSERT INTO ADM_USUARIO (USR_LOGIN, USR_NOMBRE) VALUES ('munoz', ?)"),
                         {QStringLiteral("MU\uFFFDOZ")});
    QString error;
    ASSERT_TRUE(r.mover(mz::Destino::Servidor, &error)) << error.toStdString();
    mz::Opciones o;
    o.raiz = r.raiz();
    o.destino = mz::Destino::Archivos;
    // Once the administration database is back in its file, a byte of it changes under the move.
    o.antesDeCopiar = [&](const QString& ruta) {
        if (!ruta.endsWith(QLatin1String("BD_QN_ADMIN.mdb")))
            testsupport::execSql(r.admin(), QStringLiteral("UPDATE ADM_USUARIO SET USR_NOMBRE = CAST(x'4d55d14f5a' AS "
                                                           "TEXT) WHERE USR_LOGIN = 'munoz'"));
        return true;
    };
    mz::Resumen res;
    EXPECT_FALSE(mz::trasladar(o, &res, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("PAR/BD_QN_ADMIN.mdb no se lee igual"))) << error.toStdString();
}

// ---- The installation's check ------------------------------------------------------------------------

// The sum a pass keeps of box 1791's loans in the full return, the rows it sums changed by another
// program: what the rows give now, and the statement that changes them.
constexpr const char* kSumaPrestamos = "SELECT sum(C3) FROM EDAXX2018 WHERE CODIGOF22 = '1791' AND IDU = '24'";
constexpr const char* kCambioPrestamos =
    "UPDATE %1EDAXX2018 SET C3 = coalesce(C3, 0) + 5000000 WHERE CODIGOF22 = '1791' AND IDU = '24'";
QString cifra(const QVariant& v) { return QString::number(v.toDouble(), 'f', 0); }

// Every answer a pass takes is kept in the return (however cheap), for the time of a test.
struct TodasGuardadas {
    long long antes = engine::en_archivo::pasosMinimos();
    TodasGuardadas() { engine::en_archivo::fijarPasosMinimos(0); }
    ~TodasGuardadas() { engine::en_archivo::fijarPasosMinimos(antes); }
};

// A table's first page of a file overwritten on the disk, as a failing disk leaves it.
void danarPagina(const QString& archivo) {
    const qint64 pagina = testsupport::scalarSql(archivo, QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 raizTabla =
        testsupport::scalarSql(archivo, QStringLiteral("SELECT max(rootpage) FROM sqlite_master WHERE type = 'table'"))
            .toLongLong();
    ASSERT_GT(raizTabla, 1);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((raizTabla - 1) * pagina));
    ASSERT_EQ(f.write(QByteArray(64, '\x7f')), 64);
}

// On files: a clean installation reads clean; a program that writes a worksheet's rows and puts its
// stamp back (so that no pass reads them again) and a damaged page are each named.
TEST(RevisionArchivos, TheCheckFindsAChangedSumAndADamagedFileAndNothingInACleanOne) {
    TodasGuardadas todas;
    Oficina o;
    o.llenar();
    ASSERT_FALSE(HasFailure());
    shell::revision::Resultado r;
    QString error;
    ASSERT_TRUE(shell::revision::revisar(o.raiz(), &r, &error)) << error.toStdString();
    EXPECT_TRUE(r.diferencias.isEmpty()) << r.diferencias.join(u'\n').toStdString();
    EXPECT_GT(r.respuestas, 0);
    EXPECT_EQ(r.bases, mz::basesEnArchivos(o.raiz()).size());
    EXPECT_TRUE(shell::revision::textoResultado(r).endsWith(QStringLiteral("la instalación está como el programa la guarda.")));

    // Another program adds to the loans of box 1791 and puts every stamp back where it stood: no pass
    // reads the rows again, and the kept sum stays.
    const QString f22 = o.raiz() + QStringLiteral("/RUTS/12345678/FORM2222/FORM2222.mdb");
    const QString guardada = cifra(testsupport::scalarSql(f22, QString::fromLatin1(kSumaPrestamos)));
    const QStringList sellos = testsupport::rowsSql(f22, QStringLiteral("SELECT Tabla || '|' || Sello FROM SellosTablas"));
    ASSERT_GT(testsupport::execSql(f22, QString::fromLatin1(kCambioPrestamos).arg(QString())), 0);
    for (const QString& s : sellos)
        testsupport::execSql(f22, QStringLiteral("UPDATE SellosTablas SET Sello = ? WHERE Tabla = ?"),
                             {s.section(u'|', 1).toLongLong(), s.section(u'|', 0, 0)});
    const QString ahora = cifra(testsupport::scalarSql(f22, QString::fromLatin1(kSumaPrestamos)));
    ASSERT_NE(guardada, ahora);
    // A page of the help overwritten on the disk.
    danarPagina(o.raiz() + QStringLiteral("/PAR/Help.mdb"));
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(shell::revision::revisar(o.raiz(), &r, &error)) << error.toStdString();
    const QString dicho = r.diferencias.join(u'\n');
    EXPECT_TRUE(dicho.contains(QStringLiteral("RUTS/12345678/FORM2222/FORM2222.mdb: la suma guardada del código 1791 "
                                              "de edaxx2018: S1791 guarda %1 y sus filas dan %2;")
                                   .arg(guardada, ahora)))
        << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("PAR/Help.mdb: el archivo está dañado"))) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains(QStringLiteral("76543210"))) << dicho.toStdString();

    // A stamp's trigger made again under its name doing nothing: writes to the table move no stamp.
    testsupport::execSql(f22, QStringLiteral("DROP TRIGGER SelloCambio_EDAXX2018"));
    testsupport::execSql(f22, QStringLiteral("CREATE TRIGGER SelloCambio_EDAXX2018 AFTER UPDATE ON EDAXX2018 BEGIN "
                                             "SELECT 1; END"));
    ASSERT_TRUE(shell::revision::revisar(o.raiz(), &r, &error)) << error.toStdString();
    EXPECT_EQ(r.diferencias.filter(QStringLiteral("RUTS/12345678/FORM2222/FORM2222.mdb: a la tabla EDAXX2018 le falta el "
                                                  "disparador SelloCambio_EDAXX2018 del programa"))
                  .size(),
              1)
        << r.diferencias.join(u'\n').toStdString();
}

// The tool's command line: what the check found on its output, the exit status saying whether it found
// anything (0 none, 1 some, 2 arguments it does not take).
TEST(RevisionArchivos, TheToolsExitStatusSaysWhetherTheCheckFoundSomething) {
    const QString herramienta = QStringLiteral(QNF22_BINARY_DIR "/tools/setup_root/qnf22-setup-root");
    if (!QFileInfo(herramienta).isExecutable()) GTEST_SKIP() << "the setup tool is not built";
    testsupport::F22Fixture fx;
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), fx.env.root(),
                                          shell::install::SetupOptions{}, &error))
        << error.toStdString();
    const auto correr = [&](const QStringList& args, QString* salida) {
        QProcess p;
        p.start(herramienta, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        *salida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString salida;
    EXPECT_EQ(correr({QStringLiteral("--root"), fx.env.root(), QStringLiteral("--check")}, &salida), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("la instalación está como el programa la guarda."))) << salida.toStdString();
    EXPECT_EQ(correr({QStringLiteral("--check"), QStringLiteral("--root"), fx.env.root(), QStringLiteral("--login")}, &salida), 2)
        << salida.toStdString();
    danarPagina(fx.env.root() + QStringLiteral("/PAR/Help.mdb"));
    EXPECT_EQ(correr({QStringLiteral("--root"), fx.env.root(), QStringLiteral("--check")}, &salida), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("PAR/Help.mdb: el archivo está dañado"))) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("1 diferencia (arriba)."))) << salida.toStdString();
}

// On the server: a superuser's write with the triggers off (session_replication_role = replica) leaves
// the sums a pass kept standing for good; the check names them, and a table whose mark trigger was
// dropped. A clean installation reads clean.
TEST_F(MudanzaServidor, TheCheckFindsAWriteWithTheTriggersOffAndADroppedTrigger) {
    TodasGuardadas todas;
    mz::Resumen res;
    QString error;
    ASSERT_TRUE(mover(mz::Destino::Servidor, &res, &error)) << error.toStdString();
    platform::db::usarServidor(oficina.raiz(), conninfo);
    oficina.abrir("12345678");
    ASSERT_TRUE(AbrirBaseF22());
    RecalculoF22(true, false);
    CerrarBaseF22();
    platform::db::usarArchivos();
    shell::revision::Resultado r;
    ASSERT_TRUE(shell::revision::revisar(oficina.raiz(), &r, &error)) << error.toStdString();
    EXPECT_TRUE(r.diferencias.isEmpty()) << r.diferencias.join(u'\n').toStdString();
    EXPECT_GT(r.respuestas, 0);

    // The test server's superuser adds to the loans of box 1791 with the triggers off.
    const QString esquema = platform::db::nombreEsquema(QStringLiteral("RUTS/12345678/FORM2222/FORM2222.mdb"));
    const auto suma = [&] {
        Connection cn;
        EXPECT_TRUE(cn.openServer(conninfo, esquema, Connection::OpenMode::ReadOnly));
        return cifra(cn.query(QString::fromLatin1(kSumaPrestamos)).field(0));
    };
    const QString guardada = suma();
    const QString base = conninfo.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    auto& srv = testsupport::servidorCompartido();
    ASSERT_TRUE(srv.psql(QStringLiteral("SET session_replication_role = replica;\n") +
                             QString::fromLatin1(kCambioPrestamos).arg(esquema + u'.'),
                         base));
    const QString ahora = suma();
    ASSERT_NE(guardada, ahora);
    ASSERT_TRUE(shell::revision::revisar(oficina.raiz(), &r, &error)) << error.toStdString();
    QString dicho = r.diferencias.join(u'\n');
    EXPECT_TRUE(dicho.contains(QStringLiteral("RUTS/12345678/FORM2222/FORM2222.mdb: la suma guardada del código 1791 "
                                              "de edaxx2018: S1791 guarda %1 y sus filas dan %2;")
                                   .arg(guardada, ahora)))
        << dicho.toStdString();
    EXPECT_FALSE(dicho.contains(QStringLiteral("76543210"))) << dicho.toStdString();

    // A trigger dropped moves the schema's version (no pass takes a kept sum then): the trigger is named.
    ASSERT_TRUE(srv.psql(QStringLiteral("DROP TRIGGER qnf22_marca ON %1.tablacodigo").arg(esquema), base));
    ASSERT_TRUE(shell::revision::revisar(oficina.raiz(), &r, &error)) << error.toStdString();
    dicho = r.diferencias.join(u'\n');
    EXPECT_TRUE(dicho.contains(QStringLiteral("RUTS/12345678/FORM2222/FORM2222.mdb: la tabla tablacodigo no tiene el "
                                              "disparador qnf22_marca")))
        << dicho.toStdString();
}

}  // namespace mudanza_test
