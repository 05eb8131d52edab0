#include "platform/files/Files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
std::atomic<BeforeCopyHook> beforeCopy{nullptr};
}  // namespace files_copy_detail

void setBeforeCopyHook(BeforeCopyHook hook) { files_copy_detail::beforeCopy = hook; }

bool copyFile(const QString& from, const QString& to, bool overwrite, QString* error) {
    const QString src = nativePath(from);
    const QString dst = nativePath(to);
    const auto failed = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo(src).isFile()) return failed(failureText(ENOENT, src));
    if (QFileInfo(dst).isDir()) return failed(failureText(EISDIR, dst));
    if (QFileInfo::exists(dst) && !overwrite) return true;
    // A database's latest rows may still be in its log, which is not copied.
    if (files_copy_detail::beforeCopy) files_copy_detail::beforeCopy(src);
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return failed(failureText(EACCES, src));
    FileWriter out(dst);
    struct stat st {};
    if (::fstat(in.handle(), &st) == 0) out.setNewFileMode(unsigned(st.st_mode));
    if (!out.open()) return failed(out.errorString());
    QByteArray chunk(qsizetype(1) << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) return failed(failureText(EIO, src));
        if (n == 0) break;
        if (!out.write(chunk.constData(), n)) return failed(out.errorString());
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

bool replaceFolderFiles(const QStringList& from, const QString& to, QString* error) {
    const QString dst = nativePath(to);
    const auto failed = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString staging = dst + QStringLiteral(".nuevo");
    const QString previous = dst + QStringLiteral(".anterior");
    const auto discard = [](const QString& folder) {
        if (QFileInfo(folder).isDir()) QDir(folder).removeRecursively();
    };
    discard(staging);
    if (!QDir().mkdir(staging)) return failed(failureText(errno, staging));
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
    discard(previous);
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
    // be moved the old folder is kept beside the new one rather than lost.
    const QStringList listed = listFiles(previous);
    bool moved = true;
    for (const QString& e :
         QDir(previous).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (listed.contains(e)) continue;
        if (!QDir().rename(previous + QLatin1Char('/') + e, dst + QLatin1Char('/') + e)) moved = false;
    }
    if (moved) discard(previous);
    return true;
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
