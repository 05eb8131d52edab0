#pragma once
// Starting programs, opening documents and the one-instance-per-user lock. The program reaches the
// first two through platform::services() (so tests record them); these are the real implementations
// that the program's service calls.
#include <QString>
#include <memory>

namespace platform::desktop {

// A program named "X.exe" is the file "X.exe" or, when only that exists, "X" (Windows-style paths
// accepted). Returns the native path of the file that exists, or "" when neither does.
QString resolveProgram(const QString& program);
bool programExists(const QString& program);
// Starts a program with an argument line (split as a command line) without waiting.
bool startProgram(const QString& program, const QString& arguments);
// Opens a document or a web address with the desktop's handler (xdg-open).
bool openDocument(const QString& pathOrUrl);

// One running instance per user: a lock file in the Windows folder. tryAcquire() is false when
// another live process holds it; a lock left by a dead process is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name = QStringLiteral("QNF2222"));
    ~InstanceLock();
    bool tryAcquire();
    void release();
    bool isHeld() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::desktop
