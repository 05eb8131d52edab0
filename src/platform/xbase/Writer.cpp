/*
 * Creates tables and index files from .def descriptions and appends records to existing tables.
 * createMissingTables drives the creation: it reads every definition through readTableDefinition,
 * then calls createTable and writeIndexFile for what is not there yet. appendRecords works alone,
 * under a file lock, and builds the complete new table in memory before writing it. No state is
 * kept between calls; failure is reported as false with a message when the caller passes a place
 * for one.
 */
#include "platform/xbase/Writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/files/FileWriter.h"
#include "platform/xbase/Index.h"

namespace platform::xbase {

namespace writer_detail {

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Closes the descriptor (and so releases its lock) when the writer leaves.
struct ClosingFd {
    int fd;
    ~ClosingFd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace writer_detail

using writer_detail::fail;

// Reads lines such as "TABLE rut.dbf", "FIELD RUT,C,10,0" and "INDEX rut.idx RUT", skipping blank
// lines and those starting with "#". *definition is set only after the fields and all key
// expressions have been checked. A later TABLE line replaces an earlier one.
bool readTableDefinition(const QString& definitionFile, TableDefinition* definition, QString* error) {
    QFile f(resolvePath(definitionFile));
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("No se pudo leer '%1'").arg(definitionFile));
    const QByteArray bytes = f.readAll();
    const QStringList lines = decodeText(bytes.constData(), int(bytes.size())).split(QLatin1Char('\n'));
    TableDefinition d;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString where = QStringLiteral("%1, línea %2").arg(definitionFile).arg(n + 1);
        // Only a blank ends the keyword; with a tab after it the line is not recognised.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString keyword = line.left(space < 0 ? line.size() : space).toUpper();
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (keyword == QLatin1String("TABLE") && !rest.isEmpty()) {
            d.fileName = rest;
        } else if (keyword == QLatin1String("FIELD")) {
            const QStringList p = rest.split(QLatin1Char(','));
            bool okLength = false, okDecimals = false;
            FieldDef fd;
            // When this test fails both flags stay false, so a wrong number of parts and a bad
            // number end in the same message. The size test also protects at(0).
            if (p.size() == 4 && p[1].trimmed().size() == 1) {
                fd.name = p[0].trimmed().toUpper();
                fd.type = p[1].trimmed().toUpper().at(0).toLatin1();
                fd.length = p[2].trimmed().toInt(&okLength);
                fd.decimals = p[3].trimmed().toInt(&okDecimals);
            }
            if (!okLength || !okDecimals)
                return fail(error, QStringLiteral("%1: campo mal escrito").arg(where));
            d.fields.append(fd);
        } else if (keyword == QLatin1String("INDEX")) {
            // The first blank separates the two, so the file name cannot contain one but the
            // expression can, as in "INDEX rut.idx RUT + FECHA".
            const qsizetype sep = rest.indexOf(QLatin1Char(' '));
            if (sep < 0) return fail(error, QStringLiteral("%1: índice sin expresión clave").arg(where));
            d.indexes.append({rest.left(sep), rest.mid(sep + 1).trimmed()});
        } else {
            return fail(error, QStringLiteral("%1: línea no reconocida").arg(where));
        }
    }
    if (d.fileName.isEmpty()) return fail(error, QStringLiteral("%1: falta TABLE").arg(definitionFile));
    QString why;
    if (!checkFields(d.fields, &why)) return fail(error, QStringLiteral("%1: %2").arg(definitionFile, why));
    DbfLayout layout;
    // compileKey needs a layout, and a header with zero records is already a whole table to
    // parseDbf, so no file is needed. checkFields has to come first because makeDbfHeader copies
    // names unchecked.
    if (!parseDbf(makeDbfHeader(d.fields, 0), &layout, &why))
        return fail(error, QStringLiteral("%1: %2").arg(definitionFile, why));
    for (const IndexDef& i : d.indexes) {
        KeyExpression key;
        if (!compileKey(i.keyExpression, layout, &key, &why))
            return fail(error, QStringLiteral("%1: %2").arg(definitionFile, why));
    }
    *definition = d;
    return true;
}

bool createTable(const QString& path, const QList<FieldDef>& fields, QString* error) {
    if (!checkFields(fields, error)) return false;
    const QString native = resolvePath(path);
    // resolvePath has already matched the name on disk, so a table that differs only in letter
    // case is found and refused too.
    if (QFileInfo::exists(native)) return fail(error, QStringLiteral("La tabla '%1' ya existe").arg(path));
    QByteArray bytes = makeDbfHeader(fields, 0);
    bytes.append(char(0x1A));
    QString why;
    if (!files::writeWholeFile(native, bytes, &why))
        return fail(error, QStringLiteral("No se pudo crear '%1'. %2").arg(path, why));
    return true;
}

bool appendRecords(const QString& path, const QList<QVariantList>& rows, QString* error) {
    const QString native = resolvePath(path);
    // A write lock needs a descriptor open for writing. Without O_CREAT a missing table is an
    // error, not a new file.
    const int fd = ::open(QFile::encodeName(native).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return fail(error, QStringLiteral("No se pudo abrir '%1'").arg(path));
    writer_detail::ClosingFd closer{fd};
    // The zeroed start and length, counted from the beginning, cover the whole file however long
    // it grows; l_pid must be 0 for this kind of lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The lock belongs to this open file, not to the process, so a second call in the same program
    // conflicts as well. It does not wait: a locked table is reported at once.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        return fail(error, QStringLiteral("La tabla '%1' está en uso").arg(path));
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(error, QStringLiteral("No se pudo leer '%1'").arg(path));
    QByteArray file(qsizetype(st.st_size), '\0');
    if (::pread(fd, file.data(), size_t(file.size()), 0) != file.size())
        return fail(error, QStringLiteral("No se pudo leer '%1'").arg(path));
    DbfLayout layout;
    QString why;
    if (!parseDbf(file, &layout, &why)) return fail(error, QStringLiteral("'%1': %2").arg(path, why));
    // Every row is encoded before anything is written, so a bad value leaves the table as it was.
    QByteArray records;
    for (const QVariantList& row : rows) {
        // Values go by position, so a missing one must be passed as an invalid QVariant, not left
        // out.
        if (row.size() != layout.fields.size())
            return fail(error,
                        QStringLiteral("'%1': se esperaban %2 valores").arg(path).arg(layout.fields.size()));
        // A blank in the deletion flag marks the record as live.
        records.append(' ');
        for (int i = 0; i < row.size(); ++i) {
            QByteArray value;
            if (!encodeField(layout.fields[i], row[i], &value, error)) return false;
            records.append(value);
        }
    }
    records.append(char(0x1A));
    // The whole new table replaces the old one only once it is written: a full disk leaves the table
    // as it was. The lock on the old file is held until then, so no other writer comes between.
    const qint64 end = layout.headerLength + layout.recordCount * layout.recordLength;
    // Cutting at the computed end drops an old end mark, since the new records bring their own.
    // With a 97-byte header, 3 records of 16 bytes and 2 new rows, 145 bytes are kept and 33
    // added: 178, as parseDbf expects for 5 records.
    QByteArray table = file.left(end);
    stampHeader(table.data(), layout.recordCount + rows.size());
    table.append(records);
    if (!files::writeWholeFile(native, table, &why))
        return fail(error, QStringLiteral("Error escribiendo '%1'. %2").arg(path, why));
    return true;
}

// Does not look for an existing file; createMissingTables does that before calling.
bool writeIndexFile(const QString& path, const QString& keyExpression, QString* error) {
    QString why;
    if (!files::writeWholeFile(resolvePath(path), makeIndexFile(keyExpression), &why))
        return fail(error, QStringLiteral("No se pudo escribir '%1'. %2").arg(path, why));
    return true;
}

bool createMissingTables(const QString& definitionFolder, const QString& targetFolder, QString* error) {
    const QDir folder(resolvePath(definitionFolder));
    if (!folder.exists()) return fail(error, QStringLiteral("No existe '%1'").arg(definitionFolder));
    QList<TableDefinition> definitions;
    for (const QString& name : folder.entryList({QStringLiteral("*.def")}, QDir::Files, QDir::Name)) {
        TableDefinition d;
        // All definitions are read before the target folder is touched, so an error in the last
        // one leaves nothing half created.
        if (!readTableDefinition(folder.filePath(name), &d, error)) return false;
        definitions.append(d);
    }
    const QString target = resolvePath(targetFolder);
    if (!QDir().mkpath(target)) return fail(error, QStringLiteral("No se pudo crear '%1'").arg(targetFolder));
    for (const TableDefinition& d : definitions) {
        const QString table = target + QLatin1Char('/') + d.fileName;
        // An existing table is left alone and its fields are not compared with the definition.
        // After a failure part way, a new run passes over what was already made.
        if (!QFileInfo::exists(resolvePath(table)) && !createTable(table, d.fields, error)) return false;
        for (const IndexDef& i : d.indexes) {
            const QString index = target + QLatin1Char('/') + i.fileName;
            // Index files are looked up one by one, so a missing one is added beside an existing
            // table.
            if (!QFileInfo::exists(resolvePath(index)) && !writeIndexFile(index, i.keyExpression, error))
                return false;
        }
    }
    return true;
}

}  // namespace platform::xbase
