/*
 * Forks a child that runs the work under ptrace, and moves it from one system call stop to the
 * next so that it can be killed when about to change the file system. The parent's loop hands call
 * entries to cambio, which tells by number and flags whether the call is a change and has ruta and
 * texto read its paths from the child's memory. Changes are counted before they run, so a listed
 * one was attempted, not necessarily successful.
 */
#include "support/Corte.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace testsupport {

namespace corte_detail {

constexpr int kSinTraza = 97;  // the child's exit status when it could not be traced

// A text at address a of the child, up to its end (PATH_MAX at most).
QString texto(int memoria, unsigned long long a) {
    QByteArray out;
    char trozo[64];
    while (out.size() < 4096) {
        // A read may come back short, for instance at the edge of mapped memory, so the next one
        // starts after the bytes already gathered.
        const ssize_t n = ::pread(memoria, trozo, sizeof trozo, off_t(a + quint64(out.size())));
        if (n <= 0) break;
        const void* fin = std::memchr(trozo, 0, size_t(n));
        if (fin) {
            out.append(trozo, static_cast<const char*>(fin) - trozo);
            return QFile::decodeName(out);
        }
        out.append(trozo, n);
    }
    return QFile::decodeName(out);
}

// A path the child named relative to the folder descriptor fd (AT_FDCWD: its working folder).
QString ruta(pid_t hijo, int memoria, long long fd, unsigned long long a) {
    const QString r = texto(memoria, a);
    if (r.startsWith(u'/')) return QDir::cleanPath(r);
    // The child's own links under /proc are used because a relative path means nothing from the
    // parent's working folder.
    const QString base = fd == AT_FDCWD ? QStringLiteral("/proc/%1/cwd").arg(hijo)
                                        : QStringLiteral("/proc/%1/fd/%2").arg(hijo).arg(fd);
    // cleanPath works on the text alone, so it also serves for a path that does not exist yet.
    return QDir::cleanPath(QFile::symLinkTarget(base) + u'/' + r);
}

// The change a call about to run makes, or none (an empty call).
Cambio cambio(pid_t hijo, int memoria, const __ptrace_syscall_info& i) {
    const auto* a = i.entry.args;
    const auto una = [&](const char* nombre, long long fd, unsigned long long p) {
        return Cambio{QLatin1String(nombre), {ruta(hijo, memoria, fd, p)}};
    };
    const auto dos = [&](const char* nombre, long long fd1, unsigned long long p1, long long fd2,
                         unsigned long long p2) {
        return Cambio{QLatin1String(nombre), {ruta(hijo, memoria, fd1, p1), ruta(hijo, memoria, fd2, p2)}};
    };
    // The older calls are guarded because some architectures offer only the *at forms. A new case
    // must take its arguments in that call's own order.
    switch (long(i.entry.nr)) {
#ifdef SYS_open
        case SYS_open:
            return (a[1] & O_CREAT) ? una("create", AT_FDCWD, a[0]) : Cambio{};
#endif
#ifdef SYS_creat
        case SYS_creat:
            return una("create", AT_FDCWD, a[0]);
#endif
        case SYS_openat:
            // The descriptor occupies a 64-bit register but is an int: AT_FDCWD (-100) may arrive
            // as 4294967196, and the cast to int makes it -100 again. O_CREAT counts as a change
            // even if the file already exists.
            return (a[2] & O_CREAT) ? una("create", (long long)(int)a[0], a[1]) : Cambio{};
#ifdef SYS_mkdir
        case SYS_mkdir:
            return una("mkdir", AT_FDCWD, a[0]);
#endif
        case SYS_mkdirat:
            return una("mkdir", (long long)(int)a[0], a[1]);
#ifdef SYS_rmdir
        case SYS_rmdir:
            return una("rmdir", AT_FDCWD, a[0]);
#endif
#ifdef SYS_unlink
        case SYS_unlink:
            return una("unlink", AT_FDCWD, a[0]);
#endif
        case SYS_unlinkat:
            return una((a[2] & AT_REMOVEDIR) ? "rmdir" : "unlink", (long long)(int)a[0], a[1]);
#ifdef SYS_rename
        case SYS_rename:
            return dos("rename", AT_FDCWD, a[0], AT_FDCWD, a[1]);
#endif
#ifdef SYS_renameat
        case SYS_renameat:
            return dos("rename", (long long)(int)a[0], a[1], (long long)(int)a[2], a[3]);
#endif
        case SYS_renameat2:
            return dos("rename", (long long)(int)a[0], a[1], (long long)(int)a[2], a[3]);
#ifdef SYS_link
        case SYS_link:
            return dos("link", AT_FDCWD, a[0], AT_FDCWD, a[1]);
#endif
        case SYS_linkat:
            return dos("link", (long long)(int)a[0], a[1], (long long)(int)a[2], a[3]);
#ifdef SYS_symlink
        case SYS_symlink:
            // Only the link being made is listed; the first argument is the text it will hold.
            return una("symlink", AT_FDCWD, a[1]);
#endif
        case SYS_symlinkat:
            return una("symlink", (long long)(int)a[1], a[2]);
        default:
            return {};
    }
}

}  // namespace corte_detail

Corte cortar(int n, const std::function<void()>& trabajo, QList<Cambio>* cambios, QString* why) {
    namespace d = corte_detail;
    const auto noDisponible = [why](const QString& causa) {
        if (why) *why = causa;
        return Corte::NoDisponible;
    };
    // The child works on a copy of this process's memory, so only what trabajo does outside it,
    // such as to files, is seen by the caller.
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return noDisponible(QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno)));
    if (hijo == 0) {
        // The child asks to be traced and then stops itself, so the work cannot start before the
        // parent is ready. Leaving by _exit skips the exit handlers and buffered output inherited
        // from the parent.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(d::kSinTraza);
        ::raise(SIGSTOP);
        trabajo();
        ::_exit(0);
    }
    int estado = 0;
    if (::waitpid(hijo, &estado, 0) != hijo || !WIFSTOPPED(estado)) {
        if (WIFEXITED(estado) && WEXITSTATUS(estado) == d::kSinTraza)
            return noDisponible(QStringLiteral("the child could not be traced (ptrace refused)"));
        return noDisponible(QStringLiteral("the child did not stop to be traced"));
    }
    // TRACESYSGOOD marks system call stops with bit 0x80, which the loop relies on; EXITKILL keeps
    // the child from outliving the test process.
    if (::ptrace(PTRACE_SETOPTIONS, hijo, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        // The text is taken before kill and waitpid, which may overwrite errno.
        const QString causa = QString::fromLocal8Bit(std::strerror(errno));
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
        return noDisponible(QStringLiteral("ptrace: ") + causa);
    }
    const int memoria =
        ::open(QFile::encodeName(QStringLiteral("/proc/%1/mem").arg(hijo)).constData(), O_RDONLY | O_CLOEXEC);
    int vistos = 0;
    int senal = 0;
    Corte resultado = Corte::Terminado;
    for (;;) {
        // Resumes the child up to its next call entry or exit, delivering the signal held from the
        // last stop, or none when senal is 0.
        if (::ptrace(PTRACE_SYSCALL, hijo, nullptr, reinterpret_cast<void*>(long(senal))) != 0) break;
        senal = 0;
        if (::waitpid(hijo, &estado, 0) != hijo) break;
        if (WIFEXITED(estado) || WIFSIGNALED(estado)) break;
        if (!WIFSTOPPED(estado)) continue;
        if (WSTOPSIG(estado) != (SIGTRAP | 0x80)) {
            senal = WSTOPSIG(estado);  // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        // A call stops the child both on entry and on exit; taking only the entry keeps it from
        // being counted twice.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, hijo, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const Cambio c = d::cambio(hijo, memoria, info);
        if (c.llamada.isEmpty()) continue;
        // Counting starts at 1, so n = 0 never matches. With n = 3, two changes are listed and the
        // third is killed without being added to cambios.
        if (++vistos == n) {
            // Stopped at the call's entry: killed there, the call never runs.
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, &estado, 0);
            resultado = Corte::Cortado;
            break;
        }
        if (cambios) cambios->append(c);
    }
    if (memoria >= 0) ::close(memoria);
    if (resultado == Corte::Cortado) return resultado;
    // A status that is neither an exit nor a death by signal means the loop ended on a failed
    // ptrace or waitpid.
    if (!WIFEXITED(estado) && !WIFSIGNALED(estado)) {
        // The trace broke off: the child does not go on untraced.
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, &estado, 0);
    }
    // Reaching the end of trabajo gives exit status 0. The number reported otherwise is the raw
    // wait status: an exit code of 3 reads as 768.
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return Corte::Terminado;
    if (why) *why = QStringLiteral("the child ended abnormally (status %1)").arg(estado);
    return Corte::Fallo;
}

}  // namespace testsupport
