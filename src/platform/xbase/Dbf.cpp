/*
 * Translates between the bytes of a DBF table and its fields and values, in both directions.
 * parseDbf turns a whole file image into a DbfLayout, and makeDbfHeader builds a header that
 * parseDbf reads back once the file's size agrees with the record count. makeDbfHeader checks
 * nothing itself, so a field list has to pass checkFields first. encodeField gives the stored
 * bytes of one value, which a caller joins behind a one-byte deletion flag to form a record.
 * resolvePath stands apart and maps a program path to the spelling on disk.
 */
#include "platform/xbase/Dbf.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/basic/Ansi.h"
#include "platform/basic/Basic.h"

namespace platform::xbase {

namespace dbf_detail {

constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;

// Version bytes of dBase III and the FoxPro family (with or without memo files).
bool knownVersion(quint8 v) {
    switch (v) {
        case 0x03:
        case 0x83:
        case 0x8B:
        case 0x30:
        case 0x31:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

// Each byte passes through quint8 because char may be signed: 0xA1 would otherwise be
// sign-extended and spoil the upper bits. The bytes 0x41 0x01 give 65 + 256 = 321.
quint16 le16(const char* p) { return quint16(quint8(p[0])) | quint16(quint8(p[1])) << 8; }
quint32 le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
void put16(char* p, quint32 v) {
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}
void put32(char* p, quint32 v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// The widths a field of each type may have.
bool validWidth(char type, int length, int decimals) {
    switch (type) {
        case 'C':
            return length >= 1 && length <= 254 && decimals == 0;
        case 'N':
        case 'F':
            // Decimals need room for the point and one digit before it: width 5 with 2 decimals
            // passes (2 <= 3), width 3 with 2 does not (2 > 1).
            return length >= 1 && length <= 20 && decimals >= 0 && (decimals == 0 || decimals <= length - 2);
        case 'D':
            return length == 8;
        case 'L':
            return length == 1;
        case 'M':
            return length == 10 || length == 4;
        default:
            return false;
    }
}

bool validName(const QString& name) {
    // Ten characters leave at least one zero byte in the 11-byte name slot of a descriptor. An
    // accented first letter passes isLetter but is refused by the loop's limit of 127.
    if (name.isEmpty() || name.size() > 10 || !name[0].isLetter()) return false;
    for (QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_')) return false;
    return true;
}

}  // namespace dbf_detail

// Fills *layout only when every check has passed; on failure it stays as the caller left it. The
// error pointer may be null.
bool parseDbf(const QByteArray& file, DbfLayout* layout, QString* error) {
    using namespace dbf_detail;
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const char* d = file.constData();
    const qint64 size = file.size();
    if (size < kDescriptorSize + 1) return fail(QStringLiteral("Cabecera DBF truncada"));
    if (!knownVersion(quint8(d[0])))
        return fail(
            QStringLiteral("Versión de archivo DBF desconocida (0x%1)").arg(quint8(d[0]), 2, 16, QChar('0')));
    DbfLayout l;
    l.recordCount = le32(d + 4);
    l.headerLength = le16(d + 8);
    l.recordLength = le16(d + 10);
    // The smallest header is the fixed part, one descriptor and the terminator: 32 * 2 + 1 = 65
    // bytes. Keeping headerLength within the file's size is what keeps the reads of the loop below
    // inside the buffer.
    if (l.headerLength < kDescriptorSize * 2 + 1 || l.headerLength > size)
        return fail(QStringLiteral("Largo de cabecera DBF inválido"));
    QSet<QString> names;
    int offset = 1;
    int pos = kDescriptorSize;
    for (;; pos += kDescriptorSize) {
        // The order matters: the position is checked before the terminator byte is read, and room
        // for a whole descriptor before its fields are.
        if (pos >= l.headerLength) return fail(QStringLiteral("Cabecera DBF sin terminador"));
        if (d[pos] == kTerminator) break;
        if (pos + kDescriptorSize > l.headerLength) return fail(QStringLiteral("Cabecera DBF truncada"));
        const char* fd = d + pos;
        FieldDef f;
        // A name that fills all 11 bytes has no closing zero, so the search is bounded.
        const int nameLen = int(strnlen(fd, 11));
        f.name = QString::fromLatin1(fd, nameLen).toUpper();
        f.type = char(QChar::fromLatin1(fd[11]).toUpper().toLatin1());
        f.length = quint8(fd[16]);
        f.decimals = quint8(fd[17]);
        if (f.name.trimmed().isEmpty()) return fail(QStringLiteral("Campo DBF sin nombre"));
        if (!QStringLiteral("CNFDLM").contains(QChar::fromLatin1(f.type)))
            return fail(QStringLiteral("Tipo de campo desconocido '%1' en %2")
                            .arg(QChar::fromLatin1(fd[11]), f.name));
        // Byte 17 is not judged for a text field, so a table with a nonzero value there is still
        // accepted.
        if (!validWidth(f.type, f.length, f.type == 'C' ? 0 : f.decimals))
            return fail(QStringLiteral("Largo inválido del campo %1").arg(f.name));
        if (names.contains(f.name)) return fail(QStringLiteral("Campo repetido %1").arg(f.name));
        names.insert(f.name);
        l.fields.append(f);
        l.offsets.append(offset);
        offset += f.length;
    }
    if (l.fields.isEmpty()) return fail(QStringLiteral("Tabla DBF sin campos"));
    // The offset now stands at the flag byte plus all widths: a C 10 and an N 5 field give 1 + 10
    // + 5 = 16, which the header must repeat.
    if (offset != l.recordLength) return fail(QStringLiteral("Largo de registro DBF inconsistente"));
    // recordCount is 64 bits wide, so the product cannot overflow. With a 97-byte header and 3
    // records of 16 bytes the file must have 145 bytes, or 146 with the end mark. Records start at
    // headerLength, not right after the terminator, so any bytes between the two are skipped.
    const qint64 expected = qint64(l.headerLength) + l.recordCount * l.recordLength;
    // The end-of-file mark after the last record is optional.
    if (size != expected && !(size == expected + 1 && d[expected] == 0x1A))
        return fail(QStringLiteral("La cantidad de registros no corresponde al tamaño del archivo"));
    *layout = l;
    return true;
}

bool checkFields(const QList<FieldDef>& fields, QString* error) {
    using namespace dbf_detail;
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (fields.isEmpty()) return fail(QStringLiteral("Tabla sin campos"));
    if (fields.size() > 254) return fail(QStringLiteral("Demasiados campos"));
    QSet<QString> names;
    int length = 1;
    for (const FieldDef& f : fields) {
        if (!validName(f.name)) return fail(QStringLiteral("Nombre de campo inválido '%1'").arg(f.name));
        // Stricter than parseDbf: new tables get no memo fields, and a text field must declare 0
        // decimals.
        if (f.type == 'M' || !validWidth(f.type, f.length, f.decimals))
            return fail(QStringLiteral("Tipo o largo inválido del campo %1").arg(f.name));
        if (names.contains(f.name.toUpper())) return fail(QStringLiteral("Campo repetido %1").arg(f.name));
        names.insert(f.name.toUpper());
        length += f.length;
    }
    if (length > 65535) return fail(QStringLiteral("Registro demasiado largo"));
    return true;
}

// Changes bytes 1 to 7 only, so the version, lengths and descriptors of an existing header
// survive. The year is stored as its distance from 1900 (2024 becomes 124), and the count has to
// fit in 32 bits.
void stampHeader(char* header, qint64 recordCount) {
    using namespace dbf_detail;
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    put32(header + 4, quint32(recordCount));
}

QByteArray makeDbfHeader(const QList<FieldDef>& fields, qint64 recordCount) {
    using namespace dbf_detail;
    const int headerLength = kDescriptorSize * (int(fields.size()) + 1) + 1;
    QByteArray h(headerLength, '\0');
    char* d = h.data();
    d[0] = 0x03;  // dBase III without memo
    stampHeader(d, recordCount);
    int recordLength = 1;
    for (const FieldDef& f : fields) recordLength += f.length;
    // Both lengths fit in two bytes for a checked list: 254 fields make a header of 32 * 255 + 1 =
    // 8161 bytes and a record of at most 254 * 254 + 1 = 64517.
    put16(d + 8, quint32(headerLength));
    put16(d + 10, quint32(recordLength));
    d[29] = 0x03;  // code page: Windows ANSI (1252)
    int offset = 1;
    for (int i = 0; i < fields.size(); ++i) {
        char* fd = d + kDescriptorSize * (i + 1);
        const QByteArray name = fields[i].name.toUpper().toLatin1();
        // There is no bound here: it relies on checkFields having limited the name to 10
        // characters. The zero fill of the header supplies the closing zero.
        memcpy(fd, name.constData(), size_t(name.size()));
        fd[11] = fields[i].type;
        put32(fd + 12, quint32(offset));
        fd[16] = char(fields[i].length);
        fd[17] = char(fields[i].decimals);
        offset += fields[i].length;
    }
    d[headerLength - 1] = kTerminator;
    return h;
}

bool encodeField(const FieldDef& f, const QVariant& value, QByteArray* out, QString* error) {
    const bool blank = !value.isValid() || value.isNull();
    QByteArray bytes;
    switch (f.type) {
        case 'C':
            // The cut comes after the encoding because the width counts stored bytes.
            if (!blank) bytes = encodeText(value.toString()).left(f.length);
            bytes = bytes.leftJustified(f.length, ' ');
            break;
        case 'N':
        case 'F': {
            if (!blank) {
                bool ok = false;
                // A text is converted with a point decimal whatever the locale, so "12.5" is taken
                // and "12,5" refused. An empty text is refused too, while a date field stores it
                // as blank.
                const double v = value.toDouble(&ok);
                // NaN and infinities would be written as "nan" and "inf", which no reader takes back.
                if (!ok || !std::isfinite(v)) {
                    if (error) *error = QStringLiteral("Valor no numérico para el campo %1").arg(f.name);
                    return false;
                }
                // Rounding comes first, then the width check, in which sign and point count:
                // 1234.567 with 2 decimals becomes "1234.57", 7 characters, and is refused by a
                // field of width 6 rather than cut.
                bytes = QByteArray::number(v, 'f', f.decimals);
                if (bytes.size() > f.length) {
                    if (error)
                        *error = QStringLiteral("El valor %1 no cabe en el campo %2")
                                     .arg(QString::fromLatin1(bytes), f.name);
                    return false;
                }
            }
            bytes = bytes.rightJustified(f.length, ' ');
            break;
        }
        case 'D': {
            // A text is a date as the runtime reads one (ISO or the regional order); a text that is
            // not a date is refused rather than written as a blank date.
            const bool text = value.typeId() == QMetaType::QString;
            const bool empty = blank || (text && value.toString().trimmed().isEmpty());
            const QDate date = empty  ? QDate()
                               : text ? basic::CDate(value.toString()).date()
                                      : value.toDate();
            if (!empty && !date.isValid()) {
                if (error)
                    *error = QStringLiteral("El valor \"%1\" no es una fecha para el campo %2")
                                 .arg(value.toString(), f.name);
                return false;
            }
            bytes = empty ? QByteArray(8, ' ') : date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            break;
        }
        case 'L':
            // A null logical is stored as "?", which keeps it apart from F; the other types store
            // blanks.
            bytes = blank ? QByteArray("?") : QByteArray(value.toBool() ? "T" : "F");
            break;
        default:
            if (error) *error = QStringLiteral("Tipo de campo no escribible %1").arg(f.name);
            return false;
    }
    *out = bytes;
    return true;
}

// Windows-1252 is stateless, so one converter per thread serves every call.
QString decodeText(const char* bytes, int length) {
    thread_local QStringDecoder decoder("windows-1252");
    return decoder.decode(QByteArrayView(bytes, length));
}

QByteArray encodeText(const QString& text) { return basic::toWindows1252(text); }

double parseNumber(const char* bytes, int length) {
    int i = 0;
    while (i < length && (bytes[i] == ' ' || bytes[i] == '\0')) ++i;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a leading "+".
    if (i < length && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    double v = 0;
    // from_chars ignores the locale and stops at the first character that is not part of the
    // number, so trailing blanks do no harm. The fixed format reads no exponent: "1E5" gives 1. A
    // field of blanks ends in an error and so in 0.
    const auto r = std::from_chars(bytes + i, bytes + length, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return 0;
    return negative ? -v : v;
}

QString resolvePath(const QString& path) {
    QString p = path;
    // This has to precede cleanPath, which would not see "\" as a separator here and would leave
    // ".." steps in place.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty()) return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    p = QDir::cleanPath(p);
    // A file the program carries (":/...") is no file of the disk: looking its name up would list the
    // current folder, whatever that is, for each one read.
    if (p.startsWith(QLatin1String(":/"))) return p;
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = absolute ? QStringLiteral("/") : QString();
    bool exists = true;  // while every component so far exists, look for the next one on disk
    for (const QString& part : parts) {
        QString name = part;
        if (exists && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString folder = done.isEmpty() ? QStringLiteral(".") : done;
            // The exact spelling is tried first: it saves listing the folder and wins when two
            // names differ only in case.
            if (!QFileInfo::exists(folder + QLatin1Char('/') + part)) {
                const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                                   QDir::System | QDir::NoDotAndDotDot);
                QString found;
                for (const QString& e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        found = e;
                        break;
                    }
                // Nothing can exist below a missing component, so the remaining ones are added as
                // spelled, without further lookups.
                if (found.isEmpty())
                    exists = false;
                else
                    name = found;
            }
        }
        if (!done.isEmpty() && !done.endsWith(QLatin1Char('/'))) done += QLatin1Char('/');
        done += name;
    }
    return done.isEmpty() ? p : done;
}

}  // namespace platform::xbase
