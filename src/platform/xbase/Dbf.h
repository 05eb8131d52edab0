#pragma once
// The DBF file format shared by the engine calls and the writer: dBase III / FoxPro headers, the field
// types C N F D L (M fields of sibling products' tables are read as empty text), Windows-1252 text and
// numbers written with a point decimal whatever the regional settings.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform::xbase {

struct FieldDef {
    QString name;  // 1 to 10 characters, stored in upper case
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// What the header of a DBF file says, once checked against the file's size.
struct DbfLayout {
    int headerLength = 0;
    int recordLength = 0;
    qint64 recordCount = 0;
    QList<FieldDef> fields;
    QList<int> offsets;  // start of each field inside a record (the deletion flag is byte 0)
};

// Checks and reads the header of a whole DBF file image. A truncated or corrupt header, a record count
// that disagrees with the file's size or an unknown field type give false and a description.
bool parseDbf(const QByteArray& file, DbfLayout* layout, QString* error);
// Checks a field list for a new table (names, types, widths, no duplicates).
bool checkFields(const QList<FieldDef>& fields, QString* error);
// The header of a table with these (checked) fields, terminator included.
QByteArray makeDbfHeader(const QList<FieldDef>& fields, qint64 recordCount);
// Stamps the date of last update (today) and the record count into a header image.
void stampHeader(char* header, qint64 recordCount);

// One value in a field's stored form: texts left-aligned and blank-padded (cut to the width), numbers
// right-aligned with a point decimal, dates as yyyymmdd, logicals T or F, a null value as blanks.
// A number that does not fit its width gives false.
bool encodeField(const FieldDef& field, const QVariant& value, QByteArray* out, QString* error);

QString decodeText(const char* bytes, int length);  // Windows-1252 bytes -> text
QByteArray encodeText(const QString& text);         // text -> Windows-1252 bytes
// The number at the start of a stored field (blanks skipped, point decimal); 0 when there is none.
double parseNumber(const char* bytes, int length);

// Resolves a path as the program builds it ("\" separators, "..", any letter case) to a native one:
// every existing component is matched without regard to case; missing components keep their spelling.
QString resolvePath(const QString& path);

}  // namespace platform::xbase
