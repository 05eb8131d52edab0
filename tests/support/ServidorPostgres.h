#pragma once
// A PostgreSQL server of the test's own, for the tests of an installation kept on a server.
//
// initdb into a temporary folder, listening on a Unix socket in that folder only (no TCP), with the
// settings of a throw-away server (no fsync): nothing of the machine's own PostgreSQL is touched.
// When the test runs as root (as here and in CI), the folder is given to the unprivileged "postgres"
// user and initdb / pg_ctl / postgres run as that user (the server refuses to run as root).
// The server is stopped (immediately: its data is thrown away) and its folder removed when the
// object goes; a folder left by a test program that was killed is cleaned up by the next one.
#include <QString>
#include <QStringList>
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

    // The libpq connection string of the database "qnf22" (or of `base`), as the superuser "postgres"
    // (trusted on the socket: no password).
    QString conninfo(const QString& base = QStringLiteral("qnf22")) const;
    QString socket() const { return carpeta_; }  // the folder holding the socket
    int puerto() const { return puerto_; }

    // A new empty database of its own for one test (its own schemas, nothing of another test's), and
    // its connection string; empty when it could not be made.
    QString baseNueva();

    // What psql prints (unaligned, tuples only) for statements run on `base`; nothing when a statement
    // failed. For checks from outside the program's own connections.
    std::optional<QString> psql(const QString& sentencias, const QString& base = QStringLiteral("qnf22")) const;

    // Runs each statement in turn on the database "postgres" through a session the object keeps open
    // (a test's database made and dropped costs no psql process of its own): false at the first that
    // fails, `error` then saying why.
    bool ejecutar(const QStringList& sentencias, QString* error = nullptr);

private:
    bool iniciar();
    void detener();

    bool disponible_ = false;
    QString razon_;
    QString bin_;       // PostgreSQL's programs
    QString carpeta_;   // the temporary folder: socket, data/, log
    int puerto_ = 5432; // names the socket file only
    bool comoPostgres_ = false;  // the server's programs run as the "postgres" user
    long dueno_ = 0;             // the process that started the server (a fork never stops it)
    int siguienteBase_ = 0;
    pg_conn* sesion_ = nullptr;  // the kept session of ejecutar()
    long duenoSesion_ = 0;       // the process that opened it (a fork's copy is never used nor ended)
};

// One server for the whole test program, started at first use and stopped at its end.
ServidorPostgres& servidorCompartido();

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
