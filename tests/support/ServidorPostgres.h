#pragma once
// A PostgreSQL server of the test's own, for the tests of an installation kept on a server.
//
// initdb into a temporary folder, listening on a Unix socket in that folder and on 127.0.0.1 (a free
// port: a desk reached over TCP, through the tests' own network, ProxyRed.h), with the
// settings of a throw-away server (no fsync): nothing of the machine's own PostgreSQL is touched.
// When the test runs as root (as here and in CI), the folder is given to the unprivileged "postgres"
// user and initdb / pg_ctl / postgres run as that user (the server refuses to run as root).
// The server is stopped (immediately: its data is thrown away) and its folder removed when the
// object goes; a folder left by a test program that was killed is cleaned up by the next one.
//
// Under ctest, the entries of the runs on the server (QNF22_PRUEBA_SERVIDOR=1) share one server that a
// fixture of the run starts before them and stops after them (iniciarServidorDeCorrida): the test
// program's shared server is then that one, its databases named after the process (nothing of another
// program's), and each test's database still one of its own.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

struct pg_conn;

namespace testsupport {

class ServidorPostgres {
public:
    ServidorPostgres();
    ~ServidorPostgres();
    ServidorPostgres(const ServidorPostgres&) = delete;
    ServidorPostgres& operator=(const ServidorPostgres&) = delete;

    // False when PostgreSQL's programs are not installed or the server would not start; razon() then
    // says why.
    bool disponible() const { return disponible_; }
    QString razon() const { return razon_; }

    // The libpq connection string of the program's database ("qnf22" on a server of its own; one named
    // after the process on the run's server), or of `base`, as the superuser "postgres" (trusted on the
    // socket: no password).
    QString conninfo(const QString& base = {}) const;
    QString socket() const { return carpeta_; }  // the folder holding the socket
    int puerto() const { return puerto_; }       // the socket's, and 127.0.0.1's TCP port
    // As conninfo(), over TCP to 127.0.0.1:`puerto` (the server's own port, or a proxy's before it).
    QString conninfoTcp(int puerto, const QString& base = {}) const;

    // A new empty database of its own for one test (its own schemas, nothing of another test's), and
    // its connection string; empty when it could not be made.
    QString baseNueva();
    // The name for a database of this program's own: "qnf22_<sufijo>", with the process in it on the
    // run's server.
    QString nombreBase(const QString& sufijo) const { return prefijo_ + sufijo; }
    // The database holding the installation's own schema and functions, from which each test's database
    // is copied: made at the first call (on the run's server, by the run's start); empty, with `error`
    // saying why, when it could not be made.
    QString plantilla(QString* error = nullptr);
    // The database holding an installation already made by the recipe `receta` (the F22 fixture's blank or
    // upgraded return, made once by the run's start: see servidorDeCorrida), copied by a test that needs
    // that installation instead of making it; empty when this server has none (a server of the program's
    // own: the test then makes its installation itself).
    QString plantillaDeReceta(const QString& receta);
    static QString nombreReceta(const QString& receta);
    // Whether this is the run's server, shared with other test programs.
    bool deLaCorrida() const { return deLaCorrida_; }

    // What psql prints (unaligned, tuples only) for statements run on `base`; nothing when a statement
    // failed. For checks from outside the program's own connections.
    std::optional<QString> psql(const QString& sentencias, const QString& base = {}) const;

    // Runs each statement in turn on the database "postgres" through a session the object keeps open
    // (a test's database made and dropped costs no psql process of its own): false at the first that
    // fails, `error` then saying why.
    bool ejecutar(const QStringList& sentencias, QString* error = nullptr);

    // Password authentication (scram-sha-256) on the database `base` for every role but the superuser
    // "postgres", which stays trusted, as an office's server asks its users; the other databases keep the
    // trust of the tests (no password, no cost). With `pedir` false the database's lines go again. False
    // when the server's pg_hba.conf could not be changed or the server did not take it.
    bool pedirClaves(const QString& base, bool pedir = true);
    // The file the server writes its log to (what it logged of the statements and their errors).
    QString bitacora() const;
    // What pg_dump writes of `base` (its schemas, rows and grants) followed by what pg_dumpall writes of
    // the server's roles; nothing when either failed.
    std::optional<QByteArray> volcado(const QString& base) const;

private:
    friend ServidorPostgres& servidorCompartido();
    friend int servidorDeCorrida(const QString& orden, const std::function<bool(ServidorPostgres&, QString*)>& recetas);
    struct Corrida {};
    // With `unirse`, the test program's shared server: the one the run's start left, when this process
    // is one of the run's entries on the server and there is one; else a server of its own. Without,
    // nothing yet (the run's start starts it).
    ServidorPostgres(Corrida, bool unirse);
    // Starts a server in the folder `fija` (made here) or in a new temporary one; `dueno` the process
    // whose end leaves the folder to the clean-up of orphans.
    bool iniciar(const QString& fija = {}, long dueno = 0, int conexiones = 100);
    bool unirseALaCorrida();
    void quitarBasesPropias();
    void detener();

    bool disponible_ = false;
    QString razon_;
    QString bin_;       // PostgreSQL's programs
    QString carpeta_;   // the temporary folder: socket, data/, log
    int puerto_ = 5432; // names the socket file, and the loopback TCP port
    bool comoPostgres_ = false;  // the server's programs run as the "postgres" user
    long dueno_ = 0;             // the process that started the server (a fork never stops it)
    int siguienteBase_ = 0;
    pg_conn* sesion_ = nullptr;  // the kept session of ejecutar()
    long duenoSesion_ = 0;       // the process that opened it (a fork's copy is never used nor ended)
    bool deLaCorrida_ = false;   // the run's server: left running when the object goes
    bool dejar_ = false;         // the run's start: the server outlives the object
    QString prefijo_ = QStringLiteral("qnf22_");  // of this program's databases
    QString principal_ = QStringLiteral("qnf22"); // the program's database
    QString plantilla_;          // made by plantilla()
    QHash<QString, QString> recetas_;  // plantillaDeReceta()'s answers
};

// One server for the whole test program, started at first use and stopped at its end (or the run's,
// see above).
ServidorPostgres& servidorCompartido();

// The run's server, for ctest's fixture (tests/support/corrida): "iniciar" starts it for the calling
// process's parent (ctest) with the installation's template database in it, then has `recetas` make the
// installations the tests copy (plantillaDeReceta), and leaves it running; "detener" stops it and removes
// its folder. The exit code: 0 done (also when no server is installed outside CI: the tests then skip as
// without the fixture), 1 failed, 2 an unknown order.
using Recetas = std::function<bool(ServidorPostgres&, QString* error)>;
int servidorDeCorrida(const QString& orden, const Recetas& recetas = {});

// While it lives, the TestEnv made put their installations on the shared server (when there is one),
// whatever the run: for the tests of what only a server does. Made before the fixture's TestEnv.
class InstalacionEnServidor {
public:
    InstalacionEnServidor();
    ~InstalacionEnServidor();
    InstalacionEnServidor(const InstalacionEnServidor&) = delete;
    InstalacionEnServidor& operator=(const InstalacionEnServidor&) = delete;

private:
    std::optional<QByteArray> antes_;
};

// Makes the shared server end the session that next creates a table named `tabla` (small letters) in
// the database `base`, in the middle of that session's transaction, as a network lost at that moment
// would: once, the next creation goes through. False when it could not be set.
bool cortarAlCrearTabla(const QString& base, const QString& tabla);

// Whether the tests must have a server: under CI (CI=true) the server is installed, so a missing one is
// a failure; elsewhere the test is skipped.
bool servidorObligatorio();

}  // namespace testsupport

// Skips the test (or fails it under CI) when the shared server is not available.
#define QNF22_REQUIERE_SERVIDOR()                                                                   \
    do {                                                                                           \
        auto& srv_ = ::testsupport::servidorCompartido();                                          \
        if (!srv_.disponible()) {                                                                  \
            if (::testsupport::servidorObligatorio())                                              \
                FAIL() << "PostgreSQL server unavailable: " << srv_.razon().toStdString();         \
            else                                                                                   \
                GTEST_SKIP() << "PostgreSQL server unavailable: " << srv_.razon().toStdString();   \
        }                                                                                          \
    } while (0)
