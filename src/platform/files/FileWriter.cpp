#include "platform/files/FileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/files/Files.h"

namespace platform::files {

namespace filewriter_detail {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The temporary name: hidden (a leading dot keeps it out of listFiles and folder copies should the
// program die before it is removed) and unique among concurrent writers.
std::uint64_t random() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator();
}

QString temporaryName(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QString::number(random() & 0xFFFFFFFFFFull, 36);
}

// A target that is a symbolic link is written where the link points, so the link stays.
QString resolvedTarget(const QString& native) {
    const QFileInfo info(native);
    if (!info.isSymLink()) return native;
    const QString pointed = info.symLinkTarget();
    return pointed.isEmpty() ? native : pointed;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The folder of TemporaryFolder, opened and locked; -1 when it cannot be, or another process holds it.
// Never through a link: a folder elsewhere is no one's temporary folder.
int lockFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString partsPrefix(const QString& target) {
    return QStringLiteral(".") + QFileInfo(target).fileName() + QStringLiteral(".partes.");
}

// Folders of earlier TemporaryFolders beside the same target whose programs ended without removing them.
// A symbolic link by such a name is none of them: it goes as a link, and what it points to (a folder
// of the user's elsewhere, perhaps) is neither entered nor emptied.
void removeAbandoned(const QString& target) {
    const QFileInfo info(target);
    QDir folder(info.absolutePath());
    const QStringList found =
        folder.entryList({partsPrefix(target) + QLatin1Char('*')},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : found) {
        const QString path = folder.filePath(name);
        const QFileInfo entry(path);
        if (entry.isSymLink()) {
            ::unlink(encoded(path).constData());
            continue;
        }
        if (!entry.isDir()) continue;
        const int fd = lockFolder(path);
        if (fd < 0) continue;  // in use
        QDir(path).removeRecursively();
        ::close(fd);
    }
}

}  // namespace filewriter_detail

QString failureText(int systemError, const QString& path) {
    QString reason;
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            reason = QStringLiteral("No queda espacio en el disco");
            break;
        case EFBIG:
            reason = QStringLiteral("El archivo excede el tamaño que el sistema permite");
            break;
        case EACCES:
        case EPERM:
            reason = QStringLiteral("No tiene permiso para escribir");
            break;
        case EROFS:
            reason = QStringLiteral("El disco es de solo lectura");
            break;
        case ENOENT:
        case ENOTDIR:
            reason = QStringLiteral("La carpeta no existe");
            break;
        case EISDIR:
            reason = QStringLiteral("Hay una carpeta con ese nombre");
            break;
        case EIO:
            reason = QStringLiteral("Error de lectura o escritura en el disco");
            break;
        default:
            reason = QString::fromLocal8Bit(std::strerror(systemError));
    }
    return reason + QStringLiteral(": ") + path;
}

FileWriter::FileWriter(const QString& path) : target_(filewriter_detail::resolvedTarget(nativePath(path))) {}

FileWriter::~FileWriter() { closeAndRemove(); }

bool FileWriter::fail(int systemError) {
    errno_ = systemError;
    error_ = failureText(systemError, target_);
    closeAndRemove();
    return false;
}

void FileWriter::closeAndRemove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(filewriter_detail::encoded(temporary_).constData());
    temporary_.clear();
}

bool FileWriter::open() {
    namespace d = filewriter_detail;
    if (errno_ != 0 || fd_ >= 0 || !temporary_.isEmpty()) return false;
    if (QFileInfo(target_).isDir()) return fail(EISDIR);
    // Created with the usual mode, so the umask applies as for any new file.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = d::temporaryName(target_);
        const int fd = ::open(d::encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = name;
            break;
        }
        if (errno != EEXIST) return fail(errno);
    }
    if (fd_ < 0) return fail(EEXIST);
    struct stat st {};
    const int mode = ::stat(d::encoded(target_).constData(), &st) == 0 ? int(st.st_mode & 07777) : newMode_;
    if (mode >= 0 && ::fchmod(fd_, mode_t(mode)) != 0) return fail(errno);
    return true;
}

bool FileWriter::write(const char* data, qint64 size) {
    if (errno_ != 0 || fd_ < 0) return false;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(EIO);
        done += n;
    }
    return true;
}

bool FileWriter::finish() {
    if (errno_ != 0 || temporary_.isEmpty()) return false;
    if (fd_ < 0) return true;  // finished before
    // Some file systems only find out at the flush that the blocks are not there.
    if (::fsync(fd_) != 0) return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    return true;
}

bool FileWriter::commit() {
    namespace d = filewriter_detail;
    if (!finish()) return false;
    if (std::rename(d::encoded(temporary_).constData(), d::encoded(target_).constData()) != 0)
        return fail(errno);
    temporary_.clear();
    // The rename is made durable with its folder; the new file is whole either way.
    d::syncFolder(QFileInfo(target_).absolutePath());
    return true;
}

void FileWriter::cancel() { closeAndRemove(); }

TemporaryFolder::TemporaryFolder(const QString& target)
    : target_(filewriter_detail::resolvedTarget(nativePath(target))) {}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
    if (lock_ >= 0) ::close(lock_);
}

bool TemporaryFolder::open() {
    namespace d = filewriter_detail;
    if (!path_.isEmpty() || !error_.isEmpty()) return false;
    d::removeAbandoned(target_);
    const QString folder = QFileInfo(target_).absolutePath();
    int why = EEXIST;
    for (int attempt = 0; attempt < 16 && path_.isEmpty(); ++attempt) {
        const QString name = folder + QLatin1Char('/') + d::partsPrefix(target_) +
                             QString::number(d::random() & 0xFFFFFFFFFFull, 36);
        if (::mkdir(d::encoded(name).constData(), 0777) != 0) {
            why = errno;
            if (why != EEXIST) break;
            continue;
        }
        lock_ = d::lockFolder(name);
        if (lock_ < 0) {
            // Taken over by another program's clean-up between the two calls: try another name.
            why = errno;
            QDir(name).removeRecursively();
            continue;
        }
        path_ = name;
    }
    if (path_.isEmpty()) error_ = failureText(why, folder);
    return !path_.isEmpty();
}

void removeAbandonedTemporaryFolders(const QString& target) {
    filewriter_detail::removeAbandoned(filewriter_detail::resolvedTarget(nativePath(target)));
}

void removeAbandonedTemporaries(const QString& target) {
    const QFileInfo info(filewriter_detail::resolvedTarget(nativePath(target)));
    QDir folder(info.absolutePath());
    // Exactly the names temporaryName gives: the target's, a dot, the random part in base 36.
    const QRegularExpression own(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                 QStringLiteral("\\.[0-9a-z]+$"));
    const QStringList found = folder.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found)
        if (own.match(name).hasMatch())
            ::unlink(filewriter_detail::encoded(folder.filePath(name)).constData());
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    FileWriter w(path);
    if (w.open() && w.write(bytes) && w.commit()) return true;
    if (error) *error = w.errorString();
    return false;
}

}  // namespace platform::files
