/*
 * Runs one live PostgreSQL server for the whole test process. The constructor goes through its
 * stages in order: find the programs, make the folder, initdb, start, create the database. A stage
 * that fails leaves its reason in razon_ and an empty conninfo_, which is what disponible() tests,
 * so callers ask it before they use conninfo() or sql().
 */
#pragma once
// A PostgreSQL server of the db tests' own: initdb into a temporary folder (given to the unprivileged
// "postgres" user when the tests run as root), a Unix socket in that folder only, stopped and removed
// when the test program ends. Started at first use; unavailable (with its reason) when PostgreSQL's
// programs are not installed.
#include <libpq-fe.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace dbtest {

class ServidorDb {
public:
    static ServidorDb& compartido() {
        static ServidorDb s;
        return s;
    }
    bool disponible() const { return !conninfo_.isEmpty(); }
    QString razon() const { return razon_; }
    QString conninfo() const { return conninfo_; }
    // Runs a statement as the server's superuser (outside the connections under test).
    bool sql(const QString& texto) const {
        PGconn* c = PQconnectdb(conninfo_.toUtf8().constData());
        PGresult* r = PQexec(c, texto.toUtf8().constData());
        // A failed connection needs no check of its own: PQexec then gives no usable result, its
        // status is neither of these two, and the answer is false.
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        PQfinish(c);
        return ok;
    }

    ~ServidorDb() {
        // Runs before dir_ is destroyed, so the server has stopped when its folder is removed.
        if (!datos_.isEmpty()) correr(QStringLiteral("pg_ctl"), {"-D", datos_, "-m", "immediate", "-w", "stop"});
    }

private:
    QString bin_, datos_, conninfo_, razon_;
    std::unique_ptr<QTemporaryDir> dir_;

    bool correr(const QString& programa, const QStringList& args) const {
        QProcess p;
        QStringList todo = args;
        QString ejecutable = bin_ + u'/' + programa;
        // initdb and pg_ctl refuse to run as root. The prepends build the front of the command
        // backwards, giving: runuser -u postgres -- program arguments.
        if (::geteuid() == 0) {
            todo.prepend(ejecutable);
            todo.prepend(QStringLiteral("--"));
            todo.prepend(QStringLiteral("postgres"));
            todo.prepend(QStringLiteral("-u"));
            ejecutable = QStringLiteral("runuser");
        }
        p.start(ejecutable, todo);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    ServidorDb() {
        for (const QString& d : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(d)))
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(d);
        if (bin_.isEmpty()) {
            razon_ = QStringLiteral("PostgreSQL no está instalado");
            return;
        }
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qnf22-pg-XXXXXX"));
        const QString base = dir_->path();
        if (::geteuid() == 0) QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), base});
        datos_ = base + QStringLiteral("/datos");
        if (!correr(QStringLiteral("initdb"), {"-D", datos_, "-U", "postgres", "-E", "UTF8", "--locale=C.UTF-8", "-A", "trust"})) {
            razon_ = QStringLiteral("initdb falló");
            // Tells the destructor that there is no server to stop.
            datos_.clear();
            return;
        }
        // From 20000 to 49999. With no TCP address to listen on, the port only names the socket
        // inside the folder.
        const int puerto = 20000 + int(QRandomGenerator::global()->bounded(30000));
        const QString opciones = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off").arg(base).arg(puerto);
        if (!correr(QStringLiteral("pg_ctl"), {"-D", datos_, "-o", opciones, "-l", base + "/registro", "-w", "start"})) {
            razon_ = QStringLiteral("el servidor no arrancó");
            return;
        }
        const QString admin = QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(base).arg(puerto);
        // sql() connects with conninfo_, so it points at the existing postgres database until
        // qnf22 has been created.
        conninfo_ = admin;
        if (!sql(QStringLiteral("CREATE DATABASE qnf22"))) {
            razon_ = QStringLiteral("no se pudo crear la base de datos");
            conninfo_.clear();
            return;
        }
        conninfo_ = QStringLiteral("host=%1 port=%2 user=postgres dbname=qnf22").arg(base).arg(puerto);
    }
};

}  // namespace dbtest
