#include "support/FailingDisk.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace testsupport {

namespace failingdisk_detail {

QString filler(const QString& folder) { return folder + QStringLiteral("/relleno"); }

}  // namespace failingdisk_detail

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : folder_(folder) {
    QDir().mkpath(folder_);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) == 0)
        mounted_ = true;
    else
        why_ =
            QStringLiteral("no tmpfs could be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    // The detach lets the unmount go through even while a file on the disk is still open.
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill() {
    // Unbuffered, so a full disk shows in the very write that meets it.
    QFile f(failingdisk_detail::filler(folder_));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) {
    }
    // The last partial block.
    while (f.write("x", 1) == 1) {
    }
}

void SmallDisk::empty() { QFile::remove(failingdisk_detail::filler(folder_)); }

bool SmallDisk::makeReadOnly() {
    // The kernel refuses this while a file there is open for writing.
    return mounted_ && ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

QString inChildWithFileLimit(long long limitBytes, const std::function<QString()>& fn) {
    int channel[2];
    if (::pipe(channel) != 0) return QStringLiteral("child: no pipe");
    const pid_t pid = ::fork();
    if (pid < 0) return QStringLiteral("child: no fork");
    if (pid == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit counts for files, not for the pipe, so the answer may be longer than
        // limitBytes.
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray answer = fn().toUtf8();
        qsizetype done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(channel[1], answer.constData() + done, size_t(answer.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // Read to the end before waiting: a child with more to say than the pipe holds would otherwise
    // block in write while the parent waits for it.
    QByteArray answer;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0) {
            answer.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The number is the raw wait status: an exit code of 1 reads as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child: ended with status %1").arg(status);
    return QString::fromUtf8(answer);
}

}  // namespace testsupport
