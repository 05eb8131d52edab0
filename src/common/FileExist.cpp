/*
 * Answers with a plain existence check or, when the last part has wildcards, by listing its
 * folder.
 */
#include "common/FileExist.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/Files.h"

bool ExisteArchivo(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path ending in a separator gives false even when that folder exists.
    if (p.trimmed().isEmpty() || p.endsWith(QLatin1Char('/'))) return false;
    const qsizetype cut = p.lastIndexOf(QLatin1Char('/'));
    QString name = p.mid(cut + 1);
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return QFileInfo::exists(platform::files::nativePath(p));
    // Without a slash the current folder is searched; "/a*" searches the root.
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    // As a QDir filter "*.*" would miss names without a dot.
    if (name == QLatin1String("*.*")) name = QStringLiteral("*");
    QDir dir(platform::files::nativePath(folder));
    if (!dir.exists()) return false;
    // A search on a folder finds its "." entry too, so a pattern matching every name always succeeds.
    return !dir.entryList(QStringList{name}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty();
}
