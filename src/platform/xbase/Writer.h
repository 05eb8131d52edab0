#pragma once
// A small writer of DBF tables and their index files, for the installation root and the tests.
//
// A table definition is a text file (one per table) with lines
//     TABLE <file name of the table, e.g. PROPUSUA.dbf>
//     FIELD <name>,<type C N F D L>,<length>,<decimals>
//     INDEX <file name of the index, e.g. PROPU_01.idx> <key expression: fields joined by +>
// blank lines and lines starting with # are ignored.
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/xbase/Dbf.h"

namespace platform::xbase {

struct IndexDef {
    QString fileName;
    QString keyExpression;
};

struct TableDefinition {
    QString fileName;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
};

bool readTableDefinition(const QString& definitionFile, TableDefinition* definition, QString* error);

// Creates a blank table; an existing file (whatever its letter case) is never overwritten: false.
bool createTable(const QString& path, const QList<FieldDef>& fields, QString* error);
// Appends records (one value per field, in field order) under an exclusive lock on the table.
bool appendRecords(const QString& path, const QList<QVariantList>& rows, QString* error);
// Writes an index file naming its key expression (replacing an existing one).
bool writeIndexFile(const QString& path, const QString& keyExpression, QString* error);

// For every *.def file of the definition folder, creates in the target folder the table and the index
// files that are missing; existing tables and indexes are kept as they are. Every definition is read
// and checked before anything is written.
bool createMissingTables(const QString& definitionFolder, const QString& targetFolder, QString* error);

}  // namespace platform::xbase
