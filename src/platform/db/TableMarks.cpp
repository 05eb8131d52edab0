// What the marks of every connection are made of, for the whole process: the counter that gives each
// event a value it never had, the keys of table names, the triggers that keep a table's stamp, and the
// functions whose answer no mark can vouch for.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/db/Db.h"
#include "platform/db/DbInternal.h"
#include "platform/db/SqlTokens.h"

namespace platform::db {
namespace dbimpl {

// Moves on every statement of the process that changes a schema: column kinds learnt before are stale.
std::atomic<unsigned> schemaGeneration{1};

// The marks of Connection::dataMark come from one counter for the whole process, so that every event
// that moves a mark gives it a value it never had.
std::atomic<quint64> stampCounter{0};
quint64 nextStamp() { return ++stampCounter; }

// Functions whose answer the rows read do not give alone: a query calling one answers anew each time.
bool volatileFunction(const char* name) {
    if (!name) return true;
    static const char* const kVolatile[] = {"random",   "randomblob", "date",          "time",
                                            "datetime", "julianday",  "strftime",      "unixepoch",
                                            "timediff", "changes",    "total_changes", "last_insert_rowid",
                                            "now",      "rnd",        "sqlite_version"};
    for (const char* v : kVolatile)
        if (qstricmp(name, v) == 0) return true;
    return false;
}

// Table names (small letters) by their key, and the keys by name.
std::mutex tableKeysMutex;
QHash<QString, int>& tableKeys() {
    static QHash<QString, int> k;
    return k;
}
std::vector<QString>& tableNames() {
    static std::vector<QString> n;
    return n;
}
int keyOfTable(const QString& table) {
    const QString name = table.toLower();
    std::lock_guard<std::mutex> lock(tableKeysMutex);
    auto& keys = tableKeys();
    const auto found = keys.constFind(name);
    if (found != keys.cend()) return *found;
    const int key = int(tableNames().size());
    tableNames().push_back(name);
    keys.insert(name, key);
    return key;
}
QString nameOfTable(int key) {
    std::lock_guard<std::mutex> lock(tableKeysMutex);
    return key >= 0 && size_t(key) < tableNames().size() ? tableNames()[size_t(key)] : QString();
}

// The words of a statement's text: a name or keyword, a quoted name without its quotes, a string or a
// number, a sign; blanks and comments dropped. quoted tells a name a keyword can never be.
struct Word {
    QString text;
    bool quoted = false;
    bool is(const char* keyword) const {
        return !quoted && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
};
std::vector<Word> wordsOf(const QString& sql) {
    using sqlstmt_detail::Token;
    std::vector<Word> words;
    for (const Token& t : sqlstmt_detail::tokenize(sql)) {
        // A string stands for no name: marked so that it matches neither a keyword nor a name.
        if (t.kind == Token::String)
            words.push_back({QStringLiteral("'") + t.text, true});
        else
            words.push_back({t.text, t.kind == Token::QuotedName});
    }
    return words;
}

// The write a trigger's text (as sqlite_master keeps it) follows when it moves the stamp of its table at
// every row of that write: 1 insert, 2 update (of any column), 4 delete; 0 for any other trigger (one
// with a WHEN condition, an UPDATE OF some columns, INSTEAD OF, a body that writes no stamp).
int stampingEvent(const QString& sql, const QString& stampsTable) {
    const std::vector<Word> w = wordsOf(sql);
    size_t i = 0;
    const auto next = [&](const char* keyword) {
        if (i < w.size() && w[i].is(keyword)) {
            ++i;
            return true;
        }
        return false;
    };
    // A possibly qualified name.
    const auto name = [&] {
        if (i >= w.size()) return false;
        ++i;
        if (next(".")) {
            if (i >= w.size()) return false;
            ++i;
        }
        return true;
    };
    if (!next("CREATE")) return 0;
    if (next("TEMP") || next("TEMPORARY")) return 0;
    if (!next("TRIGGER")) return 0;
    if (next("IF") && !(next("NOT") && next("EXISTS"))) return 0;
    if (!name()) return 0;
    if (!next("BEFORE")) next("AFTER");
    int event = 0;
    if (next("INSERT"))
        event = 1;
    else if (next("UPDATE"))
        event = 2;
    else if (next("DELETE"))
        event = 4;
    else
        return 0;
    if (!next("ON") || !name()) return 0;
    if (next("FOR") && !(next("EACH") && next("ROW"))) return 0;
    if (!next("BEGIN")) return 0;
    // The body writes the stamps table.
    for (; i + 1 < w.size(); ++i)
        if ((w[i].is("UPDATE") || w[i].is("INTO")) && !w[i + 1].text.startsWith(u'\'') &&
            w[i + 1].text.compare(stampsTable, Qt::CaseInsensitive) == 0)
            return event;
    return 0;
}

}  // namespace dbimpl

int tableKey(const QString& table) { return dbimpl::keyOfTable(table); }

QString tableName(int key) { return dbimpl::nameOfTable(key); }

}  // namespace platform::db
