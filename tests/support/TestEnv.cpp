#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "support/ServidorPostgres.h"

namespace testsupport {

TestEnv::TestEnv(const QString& locale) {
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
        conninfo_ = servidor.baseNueva();
        base_ = conninfo_.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
        QString error;
        if (conninfo_.isEmpty() || !platform::db::prepararServidor(conninfo_, &error)) {
            ADD_FAILURE() << "cannot prepare the test's database on the server: " << error.toStdString();
            return;
        }
        platform::db::usarServidor(root_, conninfo_);
    }
}

bool TestEnv::enServidor() { return qEnvironmentVariable("QNF22_PRUEBA_SERVIDOR") == QLatin1String("1"); }

TestEnv::~TestEnv() {
    if (!conninfo_.isEmpty()) {
        platform::db::usarArchivos();
        // A connection the test's modules still hold is ended with its database.
        if (!base_.isEmpty())
            servidorCompartido().psql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_),
                                      QStringLiteral("postgres"));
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
