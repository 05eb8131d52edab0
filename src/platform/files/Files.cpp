#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <cerrno>

#include "platform/files/FileWriter.h"
#include "platform/ini/Ini.h"

namespace platform::files {

namespace {

// The spelling on disk of one entry of a folder that differs from `name` only in letter case, or ""
// when there is none. An exact match is preferred; otherwise the first match in name order, so the
// choice is stable.
QString matchEntry(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return {};
}

bool isSqliteSideFile(const QString& name) {
    return name.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive);
}

// Removes a leftover folder of a replace or a copy (`.nuevo`, `.anterior`). A link by that name goes
// alone: what it points to is not ours, and following it would empty a folder elsewhere. True when
// nothing is left by that name.
bool discardLeftover(const QString& path) {
    const QFileInfo leftover(path);
    if (leftover.isSymLink()) return QFile::remove(path);
    if (leftover.isDir()) return QDir(path).removeRecursively();
    return !leftover.exists();
}

bool isEmptyFolder(const QString& path) {
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString homeFolder(const char* var, const QString& fallbackBelowHome) {
    const QString v = qEnvironmentVariable(var).trimmed();
    if (!v.isEmpty()) return nativePath(v);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

}  // namespace

QString nativePath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty()) return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    // Windows folds "." and ".." by the text of the path, before any lookup; so do we.
    QStringList parts;
    for (const QString& c : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (c == QLatin1String(".")) continue;
        if (c == QLatin1String("..")) {
            if (!parts.isEmpty() && parts.last() != QLatin1String(".."))
                parts.removeLast();
            else if (!absolute)
                parts << c;
            continue;
        }
        parts << c;
    }
    QString base = absolute ? QStringLiteral("/") : QDir::currentPath();
    QString out = absolute ? QStringLiteral("/") : QString();
    bool exists = true;  // while every component so far exists, the next one can be looked up
    for (int i = 0; i < parts.size(); ++i) {
        QString c = parts[i];
        if (exists && c != QLatin1String("..")) {
            const QString found = matchEntry(base, c);
            if (found.isEmpty())
                exists = false;
            else
                c = found;
        }
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('/'))) out += QLatin1Char('/');
        out += c;
        base = base.endsWith(QLatin1Char('/')) ? base + c : base + QLatin1Char('/') + c;
    }
    if (out.isEmpty()) out = QStringLiteral(".");
    return out;
}

bool fileExists(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo(nativePath(path)).isFile();
}

bool folderExists(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo(nativePath(path)).isDir();
}

QString folderLeadingOutside(const QString& base, const QString& path) {
    const QString from = QDir::cleanPath(QFileInfo(nativePath(base)).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(nativePath(path)).absoluteFilePath());
    if (!to.startsWith(from + QLatin1Char('/'))) return {};
    const QString inside = QFileInfo(from).canonicalFilePath();
    if (inside.isEmpty()) return {};
    QString step = from;
    for (const QString& name : to.mid(from.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        step += QLatin1Char('/') + name;
        const QFileInfo info(step);
        if (!info.isSymLink()) {
            if (!info.exists()) return {};
            continue;  // an entry of its own: whatever leads out lies further down, if anywhere
        }
        // A link that leads nowhere is judged by where it points: a folder made through it would be there.
        QString real = info.canonicalFilePath();
        if (real.isEmpty()) real = QDir::cleanPath(info.symLinkTarget());
        if (real != inside && !real.startsWith(inside + QLatin1Char('/'))) return step;
    }
    return {};
}

bool makeFolder(const QString& path) {
    const QString p = nativePath(path);
    if (QFileInfo(p).isDir()) return false;  // MkDir of an existing folder is an error
    return QDir().mkdir(p);
}

bool makeFolders(const QString& path) { return QDir().mkpath(nativePath(path)); }

QStringList listFiles(const QString& folder) {
    QStringList names = QDir(nativePath(folder)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    return names;
}

namespace files_copy_detail {
std::atomic<OpenDatabaseCopier> openDatabaseCopier{nullptr};

// Copies `from` into the new, empty file `to` through the database layer when SQLite holds `from`
// open in this process. Both paths native.
OpenDatabaseCopy copyOpenDatabase(const QString& from, const QString& to, QString* why) {
    const OpenDatabaseCopier copier = openDatabaseCopier;
    return copier ? copier(from, to, why) : OpenDatabaseCopy::NotOpen;
}
}  // namespace files_copy_detail

void setOpenDatabaseCopier(OpenDatabaseCopier copier) { files_copy_detail::openDatabaseCopier = copier; }

bool copyFile(const QString& from, const QString& to, bool overwrite, QString* error) {
    const QString src = nativePath(from);
    const QString dst = nativePath(to);
    const auto failed = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    struct stat st {};
    if (::stat(QFile::encodeName(src).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return failed(failureText(ENOENT, src));
    if (QFileInfo(dst).isDir()) return failed(failureText(EISDIR, dst));
    if (QFileInfo::exists(dst) && !overwrite) return true;
    FileWriter out(dst);
    out.setNewFileMode(unsigned(st.st_mode));
    if (!out.open()) return failed(out.errorString());
    QString why;
    switch (files_copy_detail::copyOpenDatabase(src, out.temporaryPath(), &why)) {
        case OpenDatabaseCopy::Copied:
            break;
        case OpenDatabaseCopy::Failed:
            out.cancel();
            return failed(why);
        case OpenDatabaseCopy::NotOpen: {
            QFile in(src);
            if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                return failed(failureText(EACCES, src));
            QByteArray chunk(qsizetype(1) << 16, Qt::Uninitialized);
            for (;;) {
                const qint64 n = in.read(chunk.data(), chunk.size());
                if (n < 0) return failed(failureText(EIO, src));
                if (n == 0) break;
                if (!out.write(chunk.constData(), n)) return failed(out.errorString());
            }
            break;
        }
    }
    if (!out.commit()) return failed(out.errorString());
    return true;
}

int copyFolderFiles(const QString& from, const QString& to, bool overwrite) {
    const QString src = nativePath(from);
    if (!QFileInfo(src).isDir()) return -1;
    const QString dst = nativePath(to);
    if (!QFileInfo(dst).isDir()) return -1;
    int copied = 0;
    for (const QString& name : listFiles(src)) {
        if (isSqliteSideFile(name)) continue;
        const QString target = nativePath(dst + QLatin1Char('/') + name);
        if (!overwrite && QFileInfo::exists(target)) continue;
        if (!copyFile(src + QLatin1Char('/') + name, target, overwrite)) return -1;
        ++copied;
    }
    return copied;
}

namespace {

// The last step of a replace, once the new folder stands at `dst`: what the file list does not show
// in the old folder (hidden files, subfolders) and the new one lacks moves in, then the old folder
// goes. False, with the old folder kept beside the new one, when something of it cannot be moved.
bool completeReplace(const QString& dst, const QString& previous, QString* why) {
    const QStringList listed = listFiles(previous);
    bool moved = true;
    for (const QString& e :
         QDir(previous).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (listed.contains(e)) continue;
        // A name the new folder already holds is not replaced: the old folder stays with it.
        if (!QDir().rename(previous + QLatin1Char('/') + e, dst + QLatin1Char('/') + e)) {
            if (moved && why) *why = failureText(errno, previous + QLatin1Char('/') + e);
            moved = false;
        }
    }
    if (!moved) return false;
    if (!QDir(previous).removeRecursively()) {
        if (why) *why = failureText(errno, previous);
        return false;
    }
    return true;
}

}  // namespace

// A replace swaps the folder by two renames and then moves the old folder's hidden files and
// subfolders over. Killed part way, it leaves one of these states, and the folder of the user is:
//   the copies being made:  <to> as it was, <to>.nuevo partial               -> <to>; the next replace
//                                                                              discards the .nuevo
//   <to> renamed away:      no <to>, <to>.anterior whole, <to>.nuevo whole    -> <to>.anterior: it is
//                                                                              renamed back
//   the new set in place:   <to> the new set, <to>.anterior the old one with
//                           its hidden files and subfolders (some perhaps
//                           moved, or the old set partly removed)             -> <to>, once what only
//                                                                              .anterior holds of those
//                                                                              moved in; then .anterior goes
// Both folders present arise only after the second rename, so <to> then is the new one, whole: an
// empty <to> beside .anterior is none of a replace's (something made it after a cut between the two
// renames), and .anterior takes its place. Nothing but a replace makes <to>.anterior, always as a
// folder of its own: a link by that name is no leftover, and goes alone without anything it points to
// being read, moved or removed. The opening of the folder recovers before anything makes <to>.
bool recoverReplacedFolder(const QString& to, QString* error) {
    const QString dst = nativePath(to);
    const QString previous = dst + QStringLiteral(".anterior");
    const auto failed = [error](const QString& path) {
        if (error) *error = failureText(errno, path);
        return false;
    };
    const QFileInfo leftover(previous);
    if (leftover.isSymLink()) return QFile::remove(previous) || failed(previous);
    if (!leftover.isDir()) return true;
    const QFileInfo target(dst);
    if (target.isDir() && !target.isSymLink() && !isEmptyFolder(dst))
        return completeReplace(dst, previous, error);
    if (target.isDir() && !target.isSymLink() && !QDir().rmdir(dst)) return failed(dst);
    if (QDir().rename(previous, dst)) return true;
    return failed(previous);
}

bool replaceFolderFiles(const QStringList& from, const QString& to, QString* error) {
    const QString dst = nativePath(to);
    const auto failed = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The old folder of a replace cut short is the user's, or holds what is still theirs: it is
    // brought back before anything else, and never discarded unrecovered.
    if (QString why; !recoverReplacedFolder(dst, &why)) return failed(why);
    const QString staging = dst + QStringLiteral(".nuevo");
    const QString previous = dst + QStringLiteral(".anterior");
    const auto discard = [](const QString& folder) { discardLeftover(folder); };
    if (!discardLeftover(staging) || !QDir().mkdir(staging)) return failed(failureText(errno, staging));
    for (const QString& folder : from) {
        const QString src = nativePath(folder);
        if (!QFileInfo(src).isDir()) {
            discard(staging);
            return failed(failureText(ENOENT, src));
        }
        for (const QString& name : listFiles(src)) {
            if (isSqliteSideFile(name) || QFileInfo::exists(nativePath(staging + QLatin1Char('/') + name)))
                continue;
            QString why;
            if (!copyFile(src + QLatin1Char('/') + name, staging + QLatin1Char('/') + name, false, &why)) {
                discard(staging);
                return failed(why);
            }
        }
    }
    if (!QFileInfo(dst).isDir()) {
        if (!QDir().rename(staging, dst)) {
            discard(staging);
            return failed(failureText(errno, dst));
        }
        return true;
    }
    if (!QDir().rename(dst, previous)) {
        discard(staging);
        return failed(failureText(errno, dst));
    }
    if (!QDir().rename(staging, dst)) {
        QDir().rename(previous, dst);
        discard(staging);
        return failed(failureText(errno, dst));
    }
    // Hidden files and subfolders are not part of the set: they stay with the folder. When one cannot
    // be moved the old folder is kept beside the new one rather than lost (the next replace or
    // opening tries again).
    completeReplace(dst, previous, nullptr);
    return true;
}

namespace files_copy_detail {

// Copies one file to a new name (never an existing one) without flushing it: the caller flushes
// every copy at once. Both paths native. Empty, or why it failed.
QString copyUnflushed(const QString& from, const QString& to, unsigned mode) {
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    const int out = ::open(dst.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return failureText(errno, to);
    QString why;
    switch (copyOpenDatabase(from, to, &why)) {
        case OpenDatabaseCopy::Copied:
            // Set after creation, so the umask takes nothing from it.
            if (::fchmod(out, mode_t(mode & 07777)) != 0) why = failureText(errno, to);
            if (::close(out) != 0 && why.isEmpty()) why = failureText(errno, to);
            return why;
        case OpenDatabaseCopy::Failed:
            ::close(out);
            return why;
        case OpenDatabaseCopy::NotOpen:
            break;
    }
    const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        const int e = errno;
        ::close(out);
        return failureText(e, from);
    }
    static thread_local QByteArray chunk(qsizetype(1) << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), size_t(chunk.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = failureText(EIO, from);
            break;
        }
        if (n == 0) break;
        ssize_t done = 0;
        while (done < n && why.isEmpty()) {
            const ssize_t w = ::write(out, chunk.constData() + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) why = failureText(w < 0 ? errno : EIO, to);
            done += w > 0 ? w : 0;
        }
        if (!why.isEmpty()) break;
    }
    // Set after creation, so the umask takes nothing from it.
    if (why.isEmpty() && ::fchmod(out, mode_t(mode & 07777)) != 0) why = failureText(errno, to);
    if (::close(out) != 0 && why.isEmpty()) why = failureText(errno, to);
    ::close(in);
    return why;
}

// Flushes the folder's entries to the disk; with files, first everything written on its file system
// (one flush for many new files, instead of one each). 0, or the system's error.
int flushFolder(const QString& folder, bool files) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int e = (!files || ::syncfs(fd) == 0) && ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e;
}

}  // namespace files_copy_detail

int copyMissingFiles(const QString& from, const QString& to, unsigned fileMode, QString* error) {
    namespace d = files_copy_detail;
    const auto failed = [error](const QString& why) {
        if (error) *error = why;
        return -1;
    };
    const QString src = nativePath(from);
    if (!QFileInfo(src).isDir()) return failed(failureText(ENOENT, src));
    const QString dst = nativePath(to);
    const QFileInfo destino(dst);
    if (destino.exists() && !destino.isDir()) return failed(failureText(ENOTDIR, dst));
    // The target's names, read once: the copies are told apart from what is there without a look-up
    // per file.
    const QStringList presentes =
        destino.isDir()
            ? QDir(dst).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            : QStringList();
    QSet<QString> tomados;
    for (const QString& e : presentes) tomados.insert(e.toCaseFolded());
    QStringList copias;
    for (const QString& name : listFiles(src)) {
        if (isSqliteSideFile(name)) continue;
        const QString clave = name.toCaseFolded();
        if (tomados.contains(clave)) continue;
        tomados.insert(clave);
        copias << name;
    }
    // A folder of copies left by a run that was killed goes, even when nothing is missing now: its
    // entries may be second links to the files in `to`, which removing them leaves as they are.
    const QString staging = dst + QStringLiteral(".nuevo");
    const auto discard = [&staging] { discardLeftover(staging); };
    discard();
    if (copias.isEmpty()) return 0;
    if (!QDir().mkdir(staging)) return failed(failureText(errno, staging));
    for (const QString& name : copias) {
        const QString why =
            d::copyUnflushed(src + QLatin1Char('/') + name, staging + QLatin1Char('/') + name, fileMode);
        if (!why.isEmpty()) {
            discard();
            return failed(why);
        }
    }
    if (const int e = d::flushFolder(staging, true); e != 0) {
        discard();
        return failed(failureText(e, staging));
    }
    if (presentes.isEmpty()) {
        // Missing or empty: the folder of copies takes its place whole.
        if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(dst).constData()) != 0) {
            const int e = errno;
            discard();
            return failed(failureText(e, dst));
        }
        d::flushFolder(QFileInfo(dst).absolutePath(), false);
        return int(copias.size());
    }
    // Files are there already: each copy joins them under its name, never over a file that came
    // meanwhile; one that cannot takes back those that did.
    QStringList unidos;
    for (const QString& name : copias) {
        const QByteArray desde = QFile::encodeName(staging + QLatin1Char('/') + name);
        const QByteArray hasta = QFile::encodeName(dst + QLatin1Char('/') + name);
        if (::link(desde.constData(), hasta.constData()) != 0) {
            const int e = errno;
            for (const QString& u : unidos)
                ::unlink(QFile::encodeName(dst + QLatin1Char('/') + u).constData());
            discard();
            return failed(failureText(e, dst + QLatin1Char('/') + name));
        }
        unidos << name;
    }
    discard();
    d::flushFolder(dst, false);
    return int(copias.size());
}

bool removeFile(const QString& path) {
    const QString p = nativePath(path);
    if (!QFileInfo(p).isFile()) return false;
    return QFile::remove(p);
}

QString windowsFolder() { return homeFolder("QNF22_WINDIR", QStringLiteral(".config/qnf22")); }

QString systemFolder() { return windowsFolder(); }

QString installRoot() {
    const QString env = qEnvironmentVariable("QNF22_ROOT").trimmed();
    if (!env.isEmpty()) return nativePath(env);
    // The program reads Key1 with a buffer of 100 characters.
    const QString key =
        platform::ini::GetPrivateProfileString(QStringLiteral("Key"), QStringLiteral("Key1"), QString(), 100,
                                               windowsFolder() + QStringLiteral("/Kestrim.ini"))
            .trimmed();
    if (!key.isEmpty()) return nativePath(key);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/qnf22"));
}

QString programFolder() { return installRoot() + QStringLiteral("/BIN"); }

}  // namespace platform::files
