#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace testsupport {

namespace {
// The server databases of environments gone, dropped when the next one is made.
QStringList& basesIdas() {
    static QStringList l;
    return l;
}
}  // namespace

TestEnv::TestEnv(const QString& locale, const QString& receta) {
    dir_.setAutoRemove(true);
    root_ = dir_.path() + "/root";
    windir_ = dir_.path() + "/windows";
    QDir().mkpath(root_);
    QDir().mkpath(windir_);
    setEnv("QNF22_ROOT", root_.toLocal8Bit());
    setEnv("QNF22_WINDIR", windir_.toLocal8Bit());
    setEnv("LC_ALL", locale.toLocal8Bit());
    // The regional settings are read once and kept; start each test from the locale it names.
    platform::basic::resetRegionalSettings();
    if (enServidor()) {
        ServidorPostgres& servidor = servidorCompartido();
        // The run on the server was asked for: a missing server fails it (never a silent run on files).
        if (!servidor.disponible()) {
            ADD_FAILURE() << "QNF22_PRUEBA_SERVIDOR=1 but no PostgreSQL server: " << servidor.razon().toStdString();
            return;
        }
        // Each test's database is a copy of one prepared once (the installation's own schema and
        // functions); those of environments gone are dropped in the same call (a connection a module kept
        // to one is ended with it).
        static int numero = 0;
        QStringList sentencias;
        QString error;
        QString plantilla = servidor.plantilla(&error);
        if (plantilla.isEmpty()) {
            ADD_FAILURE() << "cannot prepare the tests' database on the server: " << error.toStdString();
            return;
        }
        // The installation the test would make first, made once for the run: its copy costs the server
        // no more than the empty one, where making it took a statement per table, index and trigger.
        if (!receta.isEmpty())
            if (const QString hecha = servidor.plantillaDeReceta(receta); !hecha.isEmpty()) {
                plantilla = hecha;
                deReceta_ = true;
            }
        for (const QString& ida : basesIdas())
            sentencias << QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ida);
        basesIdas().clear();
        base_ = servidor.nombreBase(QStringLiteral("prueba%1").arg(++numero));
        // A copy of the template's files: the default strategy writes every page of the copy through the
        // server's log, twice the time for a database this small.
        sentencias << QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(base_, plantilla);
        if (!servidor.ejecutar(sentencias, &error)) {
            ADD_FAILURE() << "cannot make the test's database on the server: " << error.toStdString();
            return;
        }
        conninfo_ = servidor.conninfo(base_);
        platform::db::usarServidor(root_, conninfo_);
    }
}
bool TestEnv::enServidor() { return qEnvironmentVariable("QNF22_PRUEBA_SERVIDOR") == QLatin1String("1"); }

TestEnv::~TestEnv() {
    if (!conninfo_.isEmpty()) {
        platform::db::usarArchivos();
        basesIdas() << base_;
    }
    for (auto& [name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
    platform::basic::resetRegionalSettings();
}

QString TestEnv::tempPath(const QString& name) const { return dir_.filePath(name); }

void TestEnv::setEnv(const char* name, const QByteArray& value) {
    QByteArray key(name);
    if (!saved_.count(key))
        saved_[key] =
            qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    qputenv(name, value);
}

namespace {
// The schema a path names on the server: the installation's own for a path below its root, or one
// of its own for a path outside (where a database is put aside).
QString esquemaPrueba(const QString& path) {
    const QString esquema = platform::db::esquemaDe(path);
    return esquema.isEmpty() ? platform::db::nombreEsquema(QStringLiteral("aparte/") + QFileInfo(path).fileName())
                             : esquema;
}

bool enElServidor(const QString& sql) {
    platform::db::Connection cn;
    if (!cn.openServer(platform::db::conninfoServidor(), QStringLiteral("qnf22"))) {
        ADD_FAILURE() << cn.errorDescription().toStdString();
        return false;
    }
    const bool ok = cn.execute(sql) >= 0;
    if (!ok) ADD_FAILURE() << sql.toStdString() << ": " << cn.errorDescription().toStdString();
    return ok;
}

QString nombre(const QString& esquema) { return QLatin1Char('"') + esquema + QLatin1Char('"'); }
}  // namespace

bool quitarBase(const QString& path) {
    if (!platform::db::enServidor()) return QFile::remove(path);
    return enElServidor(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(nombre(esquemaPrueba(path))));
}

bool moverBase(const QString& desde, const QString& hacia) {
    if (!platform::db::enServidor()) return QFile::rename(desde, hacia);
    return enElServidor(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2")
                            .arg(nombre(esquemaPrueba(desde)), nombre(esquemaPrueba(hacia))));
}

bool vaciarBase(const QString& path) {
    if (!platform::db::enServidor()) return writeFile(path, QByteArray());
    const QString esquema = nombre(esquemaPrueba(path));
    return enElServidor(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(esquema)) &&
           enElServidor(QStringLiteral("CREATE SCHEMA %1").arg(esquema));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace testsupport
