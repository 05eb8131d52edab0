#pragma once
// Private modes for what the program and the installation setup create below the installation root:
// the taxpayers' tax data and the administration database (which keeps the users' password hashes) are
// their owner's only, whatever the umask of the session. Every writer of such a file or folder (the
// setup, a taxpayer's folder and copies, a move between the stores, an export) goes through these.
#include <QString>

namespace platform::files {

// A folder: 0700. A file: 0600, keeping the owner's execute bit when it has one (a program copied
// into BIN stays runnable). False when the path does not exist or its mode cannot be changed.
bool makePrivate(const QString& path);

// Makes one folder (its parent must exist) its owner's only from the start: 0700, whatever the umask. A
// folder that is there already is made private too. False when there is no such folder at the end.
bool makePrivateFolder(const QString& path);

// Sets the process's umask to 077 while it lives, so that every file and folder made meanwhile is
// its owner's only; the previous umask comes back at the end.
class PrivateUmask {
public:
    PrivateUmask();
    ~PrivateUmask();
    PrivateUmask(const PrivateUmask&) = delete;
    PrivateUmask& operator=(const PrivateUmask&) = delete;

private:
    unsigned previous_;
};

}  // namespace platform::files
