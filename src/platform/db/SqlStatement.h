#pragma once
// What the database layer must know of a statement before it binds values to it: which "?" stands
// for a numeric column (its text is read as a regional number there), which Jet-only constructs it
// uses (refused: SQLite would give them another meaning without an error), and the text to prepare
// (Jet's True / False written as the -1 / 0 the program stores).
#include <QString>
#include <functional>
#include <vector>

namespace platform::db {

// The kind of a column by its declared type.
enum class ColumnKind { Unknown, Numeric, Text, Other };
ColumnKind columnKindOfType(const QString& declaredType);

// Answers the kind of a column of a table ("" schema: any), and the columns of a table in order.
struct SchemaLookup {
    std::function<ColumnKind(const QString& schema, const QString& table, const QString& column)> kind;
    std::function<QStringList(const QString& schema, const QString& table)> columns;
};

struct StatementInfo {
    // The text to prepare.
    QString text;
    // A Jet-only construct, described for the user; empty when none.
    QString refusal;
    // By parameter number - 1: the numeric column the value is bound for ("" when none).
    std::vector<QString> numericTarget;
    // "+" whose both sides may be texts: each side a parameter number - 1, or -1 for a side that is
    // text in the statement itself. Refused when both sides are texts once the values are bound.
    struct Plus {
        int left;
        int right;
    };
    std::vector<Plus> pluses;
    // Whether the statement changes the schema (or what names reach), so kinds learnt before are stale.
    bool changesSchema = false;
};

StatementInfo analyzeStatement(const QString& sql, const SchemaLookup& schema);

}  // namespace platform::db
