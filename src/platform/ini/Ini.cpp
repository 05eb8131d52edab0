#include "platform/ini/Ini.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/basic/Ansi.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"

namespace platform::ini {

namespace {

// One line of an INI file. The raw bytes are kept so that a write leaves every line it does not
// change exactly as it was.
struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw;
    Kind kind = Other;
    QString name;   // section name (without brackets) or key name, blanks trimmed
    QString value;  // key value, blanks trimmed, quotes kept
};

QString decode(const QByteArray& bytes) {
    QStringDecoder dec("windows-1252");
    return dec.decode(bytes);
}

QByteArray encode(const QString& text) { return platform::basic::toWindows1252(text); }

// Windows trims blanks and tabs around section names, keys and values, nothing else.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t'))) ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
    return s.mid(b, e - b);
}

QString trimTrailingBlanks(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
    return s.left(e);
}

// A file name without a folder lives in the Windows folder, as for the Windows profile calls.
QString iniPath(const QString& file) {
    if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')))
        return files::nativePath(files::windowsFolder() + QLatin1Char('/') + file);
    return files::nativePath(file);
}

Line parseLine(const QByteArray& raw) {
    Line l;
    l.raw = raw;
    const QString t = trimBlanks(decode(raw));
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            l.kind = Line::Section;
            l.name = trimBlanks(t.mid(1, close - 1));
        }
        return l;
    }
    if (t.startsWith(QLatin1Char(';'))) return l;  // a comment
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return l;
    l.kind = Line::Key;
    l.name = trimBlanks(t.left(eq));
    l.value = trimBlanks(t.mid(eq + 1));
    return l;
}

// Reads the file's lines; false when the file is missing or unreadable.
bool readLines(const QString& path, std::vector<Line>* lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray all = f.readAll();
    // A file saved by an editor as UTF-8 starts with a byte-order mark, which would hide the first
    // section's header.
    if (all.startsWith("\xEF\xBB\xBF")) all.remove(0, 3);
    QList<QByteArray> raws = all.split('\n');
    if (!raws.isEmpty() && raws.last().isEmpty()) raws.removeLast();  // the final line end
    for (QByteArray& r : raws) {
        if (r.endsWith('\r')) r.chop(1);
        lines->push_back(parseLine(r));
    }
    return true;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header of the section, or -1.
int findSection(const std::vector<Line>& lines, const QString& section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && same(lines[i].name, section)) return int(i);
    return -1;
}

// One past the last line of the section whose header is at index s.
int sectionEnd(const std::vector<Line>& lines, int s) {
    size_t i = size_t(s) + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return int(i);
}

int findKey(const std::vector<Line>& lines, int s, const QString& key) {
    const int end = sectionEnd(lines, s);
    for (int i = s + 1; i < end; ++i)
        if (lines[size_t(i)].kind == Line::Key && same(lines[size_t(i)].name, key)) return i;
    return -1;
}

// A value enclosed in a matching pair of quotes loses them.
QString unquote(const QString& v) {
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// Why the last write failed; set by every write.
QString& lastError() {
    static thread_local QString e;
    return e;
}

bool writeLines(const QString& path, const std::vector<Line>& lines) {
    QByteArray out;
    for (const Line& l : lines) {
        out += l.raw;
        out += "\r\n";
    }
    // Folders are not made: the writer refuses a missing folder with its reason.
    lastError().clear();
    return platform::files::writeWholeFile(path, out, &lastError());
}

}  // namespace

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                int bufferSize, const QString& file) {
    if (bufferSize <= 1) return {};
    // The default loses its trailing blanks, as Windows does.
    QString result = trimTrailingBlanks(def);
    std::vector<Line> lines;
    if (!section.isNull() && !key.isNull() && readLines(iniPath(file), &lines)) {
        const int s = findSection(lines, section);
        const int k = s < 0 ? -1 : findKey(lines, s, key);
        if (k >= 0) result = unquote(lines[size_t(k)].value);
    }
    return result.left(bufferSize - 1);
}

int GetPrivateProfileInt(const QString& section, const QString& key, int def, const QString& file) {
    const QString v = GetPrivateProfileString(section, key, QString(), 256, file);
    if (v.isEmpty()) return def;
    // The leading decimal number with an optional sign; a value that starts otherwise reads 0.
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == QLatin1Char('+') || v[i] == QLatin1Char('-')))
        negative = v[i++] == QLatin1Char('-');
    qint64 n = 0;
    while (i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9')) {
        n = std::min<qint64>(n * 10 + (v[i].unicode() - '0'), INT_MAX);
        ++i;
    }
    return int(negative ? -n : n);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
    if (section.isNull()) return false;
    const QString path = iniPath(file);
    std::vector<Line> lines;
    const bool existed = readLines(path, &lines);
    if (!existed && QFileInfo::exists(path)) {  // there but unreadable: keep it
        lastError() = platform::files::failureText(EACCES, path);
        return false;
    }
    const int s = findSection(lines, section);
    if (key.isNull()) {  // remove the whole section
        if (s < 0) return true;
        lines.erase(lines.begin() + s, lines.begin() + sectionEnd(lines, s));
        return writeLines(path, lines);
    }
    const int k = s < 0 ? -1 : findKey(lines, s, key);
    if (value.isNull()) {  // remove the key
        if (k < 0) return true;
        lines.erase(lines.begin() + k);
        return writeLines(path, lines);
    }
    if (k >= 0) {  // the key keeps the spelling it has in the file
        lines[size_t(k)] = parseLine(encode(lines[size_t(k)].name + QLatin1Char('=') + value));
    } else if (s >= 0) {
        // After the section's last non-blank line, so blank lines keep separating sections.
        int at = sectionEnd(lines, s);
        while (at - 1 > s && trimBlanks(decode(lines[size_t(at - 1)].raw)).isEmpty()) --at;
        lines.insert(lines.begin() + at, parseLine(encode(trimBlanks(key) + QLatin1Char('=') + value)));
    } else {
        if (!lines.empty() && !trimBlanks(decode(lines.back().raw)).isEmpty()) lines.push_back(parseLine({}));
        lines.push_back(parseLine(encode(QLatin1Char('[') + section + QLatin1Char(']'))));
        lines.push_back(parseLine(encode(trimBlanks(key) + QLatin1Char('=') + value)));
    }
    return writeLines(path, lines);
}

QString lastWriteError() { return lastError(); }

QStringList sectionKeys(const QString& section, const QString& file) {
    std::vector<Line> lines;
    QStringList keys;
    if (!readLines(iniPath(file), &lines)) return keys;
    const int s = findSection(lines, section);
    if (s < 0) return keys;
    const int end = sectionEnd(lines, s);
    for (int i = s + 1; i < end; ++i)
        if (lines[size_t(i)].kind == Line::Key) keys << lines[size_t(i)].name;
    return keys;
}

QStringList sectionNames(const QString& file) {
    std::vector<Line> lines;
    QStringList names;
    if (!readLines(iniPath(file), &lines)) return names;
    for (const Line& l : lines)
        if (l.kind == Line::Section) names << l.name;
    return names;
}

bool mergeMissingKeys(const QString& from, const QString& to) {
    std::vector<Line> src, dst;
    if (!readLines(iniPath(from), &src)) return false;
    const QString target = iniPath(to);
    if (!readLines(target, &dst)) {
        if (QFileInfo::exists(target)) {
            lastError() = platform::files::failureText(EACCES, target);
            return false;
        }
        return writeLines(target, src);
    }
    bool changed = false;
    QString section;
    bool inSection = false;
    for (const Line& l : src) {
        if (l.kind == Line::Section) {
            section = l.name;
            inSection = true;
            continue;
        }
        if (l.kind != Line::Key || !inSection) continue;
        int s = findSection(dst, section);
        if (s < 0) {
            if (!dst.empty() && !trimBlanks(decode(dst.back().raw)).isEmpty()) dst.push_back(parseLine({}));
            dst.push_back(parseLine(encode(QLatin1Char('[') + section + QLatin1Char(']'))));
            s = int(dst.size()) - 1;
        }
        if (findKey(dst, s, l.name) >= 0) continue;
        int at = sectionEnd(dst, s);
        while (at - 1 > s && trimBlanks(decode(dst[size_t(at - 1)].raw)).isEmpty()) --at;
        dst.insert(dst.begin() + at, parseLine(l.raw.trimmed()));
        changed = true;
    }
    return changed ? writeLines(target, dst) : true;
}

}  // namespace platform::ini
