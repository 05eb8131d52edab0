/*
 * Finds programs written with Windows-style names, hands programs and documents to the desktop,
 * and keeps a lock file for a single running instance. Starting a program and asking whether it
 * exists share one lookup, so both agree on the file meant. tryAcquire() takes the lock;
 * release(), which the destructor also calls, gives it back.
 */
#include "platform/desktop/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "platform/files/Files.h"

namespace platform::desktop {

QString resolveProgram(const QString& program) {
    if (program.trimmed().isEmpty()) return {};
    // A bare name is looked for in the current folder, not along PATH.
    const QString exact = files::nativePath(program.trimmed());
    if (QFileInfo(exact).isFile()) return exact;
    if (exact.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        // Looked up again because the shorter name may differ in letter case on disk: "Calc.exe"
        // can end as "calc".
        const QString bare = files::nativePath(exact.chopped(4));
        if (QFileInfo(bare).isFile()) return bare;
    }
    return {};
}

bool programExists(const QString& program) { return !resolveProgram(program).isEmpty(); }

bool startProgram(const QString& program, const QString& arguments) {
    const QString path = resolveProgram(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, QProcess::splitCommand(arguments));
}

bool openDocument(const QString& pathOrUrl) {
    const QString t = pathOrUrl.trimmed();
    if (t.isEmpty()) return false;
    // An address has a scheme of two letters or more ("http:", "mailto:"); anything else is a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // "C:\a.pdf" has one letter before the colon, so it goes as a path.
    const QUrl url = scheme.match(t).hasMatch() ? QUrl(t) : QUrl::fromLocalFile(files::nativePath(t));
    return QDesktopServices::openUrl(url);
}

struct InstanceLock::Impl {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

InstanceLock::InstanceLock(const QString& name) : d(std::make_unique<Impl>()) {
    d->path = files::windowsFolder() + QLatin1Char('/') + name + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryAcquire() {
    if (isHeld()) return true;
    // QLockFile cannot create its file in a missing folder.
    QDir().mkpath(QFileInfo(d->path).absolutePath());
    d->lock = std::make_unique<QLockFile>(d->path);
    // A running program holds its lock for hours: only a dead holder makes the lock stale.
    d->lock->setStaleLockTime(0);
    // A zero timeout gives the answer at once instead of waiting for the holder.
    if (d->lock->tryLock(0)) return true;
    d->lock.reset();
    return false;
}

void InstanceLock::release() {
    if (d->lock) d->lock->unlock();
    d->lock.reset();
}

bool InstanceLock::isHeld() const { return d->lock && d->lock->isLocked(); }

}  // namespace platform::desktop
