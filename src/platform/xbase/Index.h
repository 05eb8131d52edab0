#pragma once
// Our index file format (for both .idx and .cdx names): Windows-1252 text, CRLF lines,
//     QNF22 INDEX
//     KEY=<field>+<field>...
// The file names the key expression only; the order itself is built in memory from the table.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/xbase/Dbf.h"

namespace platform::xbase {

// A key expression compiled against a table: the fields whose stored texts, joined, make the key.
struct KeyExpression {
    QList<int> fields;
    int length = 0;
};

QByteArray makeIndexFile(const QString& keyExpression);
bool parseIndexFile(const QByteArray& bytes, QString* keyExpression, QString* error);
// Fields joined by "+" (blanks and letter case do not matter); every field must exist and hold text,
// numbers, dates or logicals.
bool compileKey(const QString& keyExpression, const DbfLayout& layout, KeyExpression* key, QString* error);

}  // namespace platform::xbase
