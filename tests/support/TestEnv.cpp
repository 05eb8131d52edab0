#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/basic/Basic.h"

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
}

TestEnv::~TestEnv() {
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
