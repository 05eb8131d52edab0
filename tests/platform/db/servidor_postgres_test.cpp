// The tests' own PostgreSQL server: it starts on a socket of its own, answers, and leaves nothing
// behind, neither when it goes nor when the test program that started it was killed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ServidorPostgres.h"

using testsupport::ServidorPostgres;

namespace {

long pidDelServidor(const QString& carpeta) {
    QFile f(carpeta + "/data/postmaster.pid");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readLine().trimmed().toLong();
}

// A process that ended but whose parent has not collected it yet (a zombie) counts as gone.
bool procesoVivo(long pid) {
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    return QString::fromLatin1(stat.readAll()).section(") ", 1).left(1) != QLatin1String("Z");
}

// A process id that no process has any more.
long pidMuerto() {
    const pid_t hijo = fork();
    if (hijo == 0) _exit(0);
    waitpid(hijo, nullptr, 0);
    return hijo;
}

}  // namespace

TEST(ServidorPostgres, AnswersOnItsOwnSocketOnlyWithTheDatabaseAndFreshOnesPerTest) {
    QNF22_REQUIERE_SERVIDOR();
    auto& srv = testsupport::servidorCompartido();
    EXPECT_EQ(srv.psql("SELECT current_database()"), QStringLiteral("qnf22"));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("%1/.s.PGSQL.%2").arg(srv.socket()).arg(srv.puerto())));
    // TCP on the loopback only (the tests of a desk on a network reach it through their own proxy):
    // nothing of the machine's network reaches it.
    EXPECT_EQ(srv.psql("SHOW listen_addresses"), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(srv.conninfo().contains("host=" + srv.socket()));
    EXPECT_FALSE(srv.conninfo().contains("password"));
    // A failed statement answers nothing rather than a half output.
    EXPECT_FALSE(srv.psql("SELECT 1; SELECT * FROM no_such_table").has_value());

    const QString a = srv.baseNueva(), b = srv.baseNueva();
    ASSERT_FALSE(a.isEmpty());
    ASSERT_NE(a, b);
    const QString baseA = a.section("dbname=", 1).section(' ', 0, 0);
    ASSERT_TRUE(srv.psql("CREATE SCHEMA propio", baseA).has_value());
    EXPECT_EQ(srv.psql("SELECT count(*) FROM pg_namespace WHERE nspname = 'propio'", baseA), QStringLiteral("1"));
    EXPECT_EQ(srv.psql("SELECT count(*) FROM pg_namespace WHERE nspname = 'propio'"), QStringLiteral("0"));

    // Statements on the kept session run in turn; the first that fails stops the rest and says why.
    QString error;
    EXPECT_FALSE(srv.ejecutar({"CREATE DATABASE qnf22_turno", "CREATE DATABASE qnf22", "CREATE DATABASE qnf22_nunca"},
                              &error));
    EXPECT_TRUE(error.contains("CREATE DATABASE qnf22:")) << error.toStdString();
    EXPECT_EQ(srv.psql("SELECT string_agg(datname, ',' ORDER BY datname) FROM pg_database "
                       "WHERE datname IN ('qnf22_turno', 'qnf22_nunca')"),
              QStringLiteral("qnf22_turno"));
    EXPECT_TRUE(srv.ejecutar({"DROP DATABASE qnf22_turno"}, &error)) << error.toStdString();
}

TEST(ServidorPostgres, StopsAndRemovesItsFolderWhenItGoes) {
    QNF22_REQUIERE_SERVIDOR();
    QString carpeta;
    long pid = 0;
    {
        ServidorPostgres srv;
        ASSERT_TRUE(srv.disponible()) << srv.razon().toStdString();
        carpeta = srv.socket();
        pid = pidDelServidor(carpeta);
        ASSERT_TRUE(procesoVivo(pid));
        EXPECT_NE(carpeta, testsupport::servidorCompartido().socket());
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    EXPECT_FALSE(procesoVivo(pid));
}

TEST(ServidorPostgres, TheServerOfAKilledTestProgramIsStoppedByTheNextOne) {
    QNF22_REQUIERE_SERVIDOR();
    ServidorPostgres huerfano;
    ASSERT_TRUE(huerfano.disponible()) << huerfano.razon().toStdString();
    const QString carpeta = huerfano.socket();
    const long pid = pidDelServidor(carpeta);
    // As if the program that started it had been killed.
    {
        QFile f(carpeta + "/dueno");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::number(static_cast<qlonglong>(pidMuerto())));
    }
    ServidorPostgres siguiente;
    ASSERT_TRUE(siguiente.disponible()) << siguiente.razon().toStdString();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    EXPECT_FALSE(procesoVivo(pid));
    // The shared server of this program, whose owner lives, is untouched.
    EXPECT_EQ(testsupport::servidorCompartido().psql("SELECT 1"), QStringLiteral("1"));
}

namespace {

// Runs the run's server program with `orden` as a child of the calling process (as ctest runs it):
// its exit code, or -1.
int ordenDeCorrida(const char* orden) {
    const pid_t hijo = fork();
    if (hijo == 0) {
        const char* programa = QNF22_BINARY_DIR "/qnf22_servidor_corrida";
        execl(programa, programa, orden, static_cast<char*>(nullptr));
        _exit(127);
    }
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

QString carpetaDeCorridaDe(pid_t ctest) {
    QString base = QDir::tempPath();
    if (base.size() > 60) base = QStringLiteral("/tmp");
    return base + "/qnf22-pg-corrida-" + QString::number(ctest);
}

}  // namespace

// The run's server, as ctest's fixture starts it for the run's entries: with the template database
// in it; stopped by the fixture's end, or, when ctest itself was killed, by the next server started.
TEST(ServidorPostgres, TheRunsServerHoldsTheTemplateAndGoesAtTheRunsEndOrAfterAKilledRun) {
    QNF22_REQUIERE_SERVIDOR();
    // A run that ends: the child stands for ctest, its children for the fixture's two entries. What
    // the start left is read between the two (the server's process and the template's name).
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t corrida = fork();
    if (corrida == 0) {
        close(tubo[0]);
        int rc = ordenDeCorrida("iniciar");
        char leido[64] = {};
        const QByteArray pidArchivo = (carpetaDeCorridaDe(getpid()) + "/data/postmaster.pid").toLocal8Bit();
        const int f = open(pidArchivo.constData(), O_RDONLY);
        if (f >= 0) {
            if (read(f, leido, sizeof leido - 1) < 0) leido[0] = 0;
            close(f);
        }
        if (write(tubo[1], leido, sizeof leido) != sizeof leido) rc = 125;
        const int fin = ordenDeCorrida("detener");
        _exit(rc != 0 ? rc : fin != 0 ? 100 + fin : 0);
    }
    ASSERT_GT(corrida, 0);
    close(tubo[1]);
    char leido[64] = {};
    const bool hay = read(tubo[0], leido, sizeof leido) == sizeof leido;
    close(tubo[0]);
    int estado = 0;
    ASSERT_EQ(waitpid(corrida, &estado, 0), corrida);
    EXPECT_TRUE(hay);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const long pidFinal = QByteArray(leido).split('\n').first().trimmed().toLong();
    EXPECT_GT(pidFinal, 0);
    EXPECT_FALSE(procesoVivo(pidFinal));
    EXPECT_FALSE(QFileInfo::exists(carpetaDeCorridaDe(corrida)));

    // A run whose ctest was killed after the start: its server answers with the template until the next
    // server started stops it.
    const pid_t muerta = fork();
    if (muerta == 0) _exit(ordenDeCorrida("iniciar"));
    ASSERT_GT(muerta, 0);
    ASSERT_EQ(waitpid(muerta, &estado, 0), muerta);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const QString carpeta = carpetaDeCorridaDe(muerta);
    ASSERT_TRUE(QFileInfo::exists(carpeta + "/lista"));
    const long pid = pidDelServidor(carpeta);
    EXPECT_TRUE(procesoVivo(pid));
    {
        // Its socket is named after the port it took, which it wrote beside it.
        QFile puerto(carpeta + "/puerto");
        ASSERT_TRUE(puerto.open(QIODevice::ReadOnly));
        const QByteArray ci = "host=" + carpeta.toLocal8Bit() + " port=" + puerto.readAll().trimmed() +
                              " dbname=postgres user=postgres";
        PGconn* pg = PQconnectdb(ci.constData());
        EXPECT_EQ(PQstatus(pg), CONNECTION_OK) << PQerrorMessage(pg);
        PGresult* r = PQexec(pg, "SELECT count(*) FROM pg_database WHERE datname = 'qnf22_plantilla'");
        EXPECT_EQ(QByteArray(PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "<error>"), "1");
        PQclear(r);
        PQfinish(pg);
    }
    ServidorPostgres siguiente;
    ASSERT_TRUE(siguiente.disponible()) << siguiente.razon().toStdString();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    EXPECT_FALSE(procesoVivo(pid));
}
