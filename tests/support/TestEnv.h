#pragma once
// A per-test environment: a temporary installation root and Windows folder, pointed at by
// QNF22_ROOT and QNF22_WINDIR, and the Chilean regional settings; everything is restored and removed
// when the object goes out of scope.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace testsupport {

class TestEnv {
public:
    // locale: the name put into LC_ALL (es_CL by default).
    explicit TestEnv(const QString& locale = QStringLiteral("es_CL.UTF-8"));
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString root() const { return root_; }        // installation root (native path, no trailing /)
    QString windir() const { return windir_; }    // Windows folder
    QString tempPath(const QString& name) const;  // a path inside the temporary directory

    // Sets an environment variable for the life of this object.
    void setEnv(const char* name, const QByteArray& value);

private:
    QTemporaryDir dir_;
    QString root_, windir_;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// Writes bytes to a file, creating its folder. Returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace testsupport
