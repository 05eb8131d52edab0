/*
 * Narrows permission bits on the native form of a path and holds the process umask down for a
 * scope; makePrivateFolder finishes in makePrivate, so a new and an existing folder end alike.
 */
#include "platform/files/Privado.h"

#include <sys/stat.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>

#include "platform/files/Files.h"

namespace platform::files {

bool makePrivate(const QString& path) {
    const QByteArray encoded = QFile::encodeName(nativePath(path));
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0) return false;
    mode_t mode = 0600;
    if (S_ISDIR(st.st_mode))
        mode = 0700;
    else if (st.st_mode & S_IXUSR)
        mode = 0700;
    // The mask takes in setuid, setgid and sticky: 04700 differs from 0700 and is reset.
    if ((st.st_mode & 07777) == mode) return true;
    return ::chmod(encoded.constData(), mode) == 0;
}

bool makePrivateFolder(const QString& path) {
    const QString native = nativePath(path);
    if (::mkdir(QFile::encodeName(native).constData(), 0700) != 0 && errno != EEXIST) return false;
    return QFileInfo(native).isDir() && makePrivate(native);
}

PrivateUmask::PrivateUmask() : previous_(::umask(077)) {}

PrivateUmask::~PrivateUmask() { ::umask(mode_t(previous_)); }

}  // namespace platform::files
