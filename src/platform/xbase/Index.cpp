/*
 * Writes and reads the small text file that names an index's key expression, and resolves such an
 * expression against a table's layout. compileKey takes the text that parseIndexFile returns and
 * yields field positions and the total key width.
 */
#include "platform/xbase/Index.h"

#include <QStringList>

namespace platform::xbase {

namespace index_detail {
constexpr char kMagic[] = "QNF22 INDEX";
}

QByteArray makeIndexFile(const QString& keyExpression) {
    return QByteArray(index_detail::kMagic) + "\r\nKEY=" + encodeText(keyExpression.trimmed()) + "\r\n";
}

bool parseIndexFile(const QByteArray& bytes, QString* keyExpression, QString* error) {
    // Splitting at LF and trimming each line accepts files with or without the CR.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != index_detail::kMagic) {
        if (error) *error = QStringLiteral("formato de índice desconocido");
        return false;
    }
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.toUpper().startsWith("KEY=")) {
            *keyExpression = decodeText(line.constData() + 4, int(line.size()) - 4).trimmed();
            // An empty KEY= line is passed over, so the first one with an expression counts.
            if (!keyExpression->isEmpty()) return true;
        }
    }
    if (error) *error = QStringLiteral("el índice no nombra su expresión clave");
    return false;
}

bool compileKey(const QString& keyExpression, const DbfLayout& layout, KeyExpression* key, QString* error) {
    KeyExpression k;
    const QStringList parts = keyExpression.split(QLatin1Char('+'));
    for (const QString& part : parts) {
        // Layout names are upper case already, so only the part is converted. "rut + fecha" with
        // widths 10 and 8 gives length 18; the empty part of "RUT+" matches no field and is
        // refused.
        const QString name = part.trimmed().toUpper();
        int found = -1;
        for (int i = 0; i < layout.fields.size(); ++i)
            if (layout.fields[i].name == name) found = i;
        if (found < 0 || layout.fields[found].type == 'M') {
            if (error) *error = QStringLiteral("expresión clave no válida '%1'").arg(keyExpression);
            return false;
        }
        k.fields.append(found);
        k.length += layout.fields[found].length;
    }
    *key = k;
    return true;
}

}  // namespace platform::xbase
