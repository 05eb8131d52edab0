#pragma once
// A per-test environment: a temporary installation root and Windows folder, pointed at by
// QNF22_ROOT and QNF22_WINDIR, and the Chilean regional settings; everything is restored and removed
// when the object goes out of scope.
//
// With QNF22_PRUEBA_SERVIDOR=1 (the "@servidor" runs of the test programs) the installation's databases
// live on the test program's PostgreSQL server instead, in a database of the test's own (dropped at the
// end): the same tests then run on the other store.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace testsupport {

class TestEnv {
public:
    // locale: the name put into LC_ALL (es_CL by default). receta: on the server, the installation made
    // once by the run's start that this test's database copies when the server has it
    // (ServidorPostgres::plantillaDeReceta; deReceta() then says so, and the caller does not make it).
    explicit TestEnv(const QString& locale = QStringLiteral("es_CL.UTF-8"), const QString& receta = {});
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString root() const { return root_; }        // installation root (native path, no trailing /)
    QString windir() const { return windir_; }    // Windows folder
    QString tempPath(const QString& name) const;  // a path inside the temporary directory

    // Sets an environment variable for the life of this object.
    void setEnv(const char* name, const QByteArray& value);

    // Whether this run keeps the installation's databases on the server (QNF22_PRUEBA_SERVIDOR=1), and
    // the connection string of the test's database there (empty on files).
    static bool enServidor();
    QString conninfo() const { return conninfo_; }
    bool deReceta() const { return deReceta_; }

private:
    QTemporaryDir dir_;
    QString root_, windir_;
    QString conninfo_, base_;
    bool deReceta_ = false;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// One of the installation's databases removed, as a desk finds it gone: its file, or on the server
// its schema (with everything in it). False when it could not be removed.
bool quitarBase(const QString& path);
// One of the installation's databases moved aside and back: its file renamed, or on the server its
// schema renamed (a path outside the installation names a schema of its own, from its file name).
bool moverBase(const QString& desde, const QString& hacia);
// An installation's database left without tables: an empty file, or an empty schema.
bool vaciarBase(const QString& path);

// Writes bytes to a file, creating its folder. Returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace testsupport
