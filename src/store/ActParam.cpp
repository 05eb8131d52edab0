/*
 * Finds the installation root afresh at each call, from an environment variable or else an INI
 * file, and derives the other locations from it. Pieces are joined first and collapseBackslashes
 * runs over the whole result, so a root may come with or without its final backslash. The regional
 * setting is read and written through the path built this way.
 */
#include "store/ActParam.h"

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"

namespace store {

namespace actparamdetail {
QString withoutNul(QString text) { return text.remove(QChar(u'\0')); }
}  // namespace actparamdetail
using namespace actparamdetail;

QString collapseBackslashes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        // Skipping the second of a pair keeps pairs from overlapping: three backslashes in a row
        // become two, four become two.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'\\') ++i;
    }
    return out;
}

QString configuredRoot() {
    // QNF22_ROOT moves the whole installation (tests, a second installation) as it moves the
    // program folder; otherwise the family's pointer in Kestrim.ini names the root.
    const QString env = qEnvironmentVariable("QNF22_ROOT");
    // An empty variable counts as unset, and a set one wins before the system folder is consulted.
    if (!env.isEmpty()) return env;
    const QString kestrim =
        withoutNul(platform::files::systemFolder()).trimmed() + QStringLiteral("\\Kestrim.ini");
    return withoutNul(platform::ini::GetPrivateProfileString(QStringLiteral("Key"), QStringLiteral("Key1"),
                                                             QString(), 100, kestrim));
}

QString configIniPath() {
    return collapseBackslashes(configuredRoot() + QStringLiteral("\\CONFIG\\Config.ini"));
}

}  // namespace store

QString RutaInstalacion() {
    // Both "C:\QN" and "C:\QN\" give "C:\QN\".
    return store::collapseBackslashes(store::configuredRoot() + QStringLiteral("\\"));
}

QString CadenaConexionAdmin() {
    return store::collapseBackslashes(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + store::configuredRoot() +
        QStringLiteral("\\PAR\\BD_QN_ADMIN.mdb;Jet OLEDB:Database Password=915264kq;"));
}

QVariant ValorSinNulo(const QVariant& value, int kind) {
    // kind matters for a Null alone; another value keeps its own type even when kind is 2.
    if (value.isNull()) return kind == 2 ? QVariant(0) : QVariant(QString());
    return value;
}

QString LeeConfigRegional() {
    return platform::ini::GetPrivateProfileString(QStringLiteral("CFGREG"), QStringLiteral("CFG"), QString(),
                                                  100, store::configIniPath())
        .remove(QChar(u'\0'));
}

int GrabaConfigRegional(const QString& value) {
    return platform::ini::WritePrivateProfileString(QStringLiteral("CFGREG"), QStringLiteral("CFG"), value,
                                                    store::configIniPath())
               ? 1
               : 0;
}
