/*
 * Cuts a SQL text into tokens once and works out, without a full grammar, what must be known
 * before values are bound to it. Control goes from analyzeStatement to Analyzer::run, which
 * refuses or rewrites Jet constructs, collects the tables named, and then runs passes that look at
 * the neighbours of each parameter. The passes share the token list, the table list and a pointer
 * to the result's target slots, so tables and slots must be ready before the first pass. Column
 * kinds come from the caller's SchemaLookup; a column of unknown kind gives a parameter no target.
 */
#include "platform/db/SqlStatement.h"

#include <QHash>
#include <QSet>

#include "platform/db/SqlTokens.h"

namespace platform::db {
namespace sqlstmt_detail {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// "$" may continue a word but not begin one: at the start it marks a parameter.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Each branch leaves i past what it read, and their order matters: comments are tried before
// operators, so "--" is not two minus signs, and ".5" is tried as a number before the lone Dot.
// Offsets refer to s itself, which lets withJetBooleans replace in place.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int nextParam = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // An unclosed comment takes the rest of the text.
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString value;
            qsizetype j = i + 1;
            while (j < n) {
                if (s[j] == close) {
                    // A doubled quote is one quote of the value: 'd''or' gives d'or. A bracketed
                    // name has no such escape and ends at its first "]".
                    if (close != u']' && j + 1 < n && s[j + 1] == close) {
                        value += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += s[j++];
            }
            out.push_back({c == u'\'' ? Token::String : Token::QuotedName, i, j + 1 - i, value});
            // Without a closing quote j is n, so i becomes n + 1 and the loop ends.
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            // A sign belongs to the number only right after an e: 1e-5 is one token, 1-5 is three.
            // s[j - 1] never falls before the number, whose first character is a digit or a dot.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'.' ||
                             ((s[j] == u'+' || s[j] == u'-') && (s[j - 1] == u'e' || s[j - 1] == u'E'))))
                ++j;
            out.push_back({Token::Number, i, j - i, s.mid(i, j - i)});
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j])) ++j;
            out.push_back({Token::Word, i, j - i, s.mid(i, j - i)});
            i = j;
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j])) ++j;
            // A bare "?" takes the number after the highest so far and "?N" takes N: "?, ?5, ?"
            // are 1, 5 and 6, kept in param as 0, 4 and 5.
            int number = nextParam + 1;
            if (c == u'?' && j > i + 1) {
                bool ok = false;
                const int given = s.mid(i + 1, j - i - 1).toInt(&ok);
                if (ok) number = given;
            }
            if (number > nextParam) nextParam = number;
            Token t{Token::Param, i, j - i, s.mid(i, j - i)};
            t.param = number - 1;
            out.push_back(t);
            i = j;
        } else if (c == u'(') {
            out.push_back({Token::LParen, i++, 1, QStringLiteral("(")});
        } else if (c == u')') {
            out.push_back({Token::RParen, i++, 1, QStringLiteral(")")});
        } else if (c == u',') {
            out.push_back({Token::Comma, i++, 1, QStringLiteral(",")});
        } else if (c == u'.') {
            out.push_back({Token::Dot, i++, 1, QStringLiteral(".")});
        } else {
            static const QStringList twoChar = {"<>", "!=", "<=", ">=", "==", "||", "<<", ">>"};
            const QString two = s.mid(i, 2);
            const qsizetype len = twoChar.contains(two) ? 2 : 1;
            // ";" is kept apart from the operators because loneParam accepts it as the end of a
            // value.
            out.push_back({c == u';' ? Token::Other : Token::Op, i, len, s.mid(i, len)});
            i += len;
        }
    }
    return out;
}

// The list decides, among other things, where a table reference ends: in "FROM a WHERE" the word
// WHERE must not become the alias of a. A word not listed passes isName as a table, alias or
// column.
bool isKeyword(const QString& w) {
    static const QSet<QString> keywords = {
        "SELECT",   "FROM",   "WHERE",     "AND",     "OR",      "NOT",    "NULL",    "IS",        "IN",
        "BETWEEN",  "LIKE",   "ESCAPE",    "GROUP",   "BY",      "ORDER",  "HAVING",  "AS",        "ON",
        "JOIN",     "INNER",  "LEFT",      "RIGHT",   "OUTER",   "CROSS",  "NATURAL", "UNION",     "ALL",
        "DISTINCT", "INSERT", "INTO",      "VALUES",  "UPDATE",  "SET",    "DELETE",  "LIMIT",     "OFFSET",
        "CASE",     "WHEN",   "THEN",      "ELSE",    "END",     "EXISTS", "ASC",     "DESC",      "COLLATE",
        "CAST",     "TRUE",   "FALSE",     "REPLACE", "DEFAULT", "USING",  "EXCEPT",  "INTERSECT", "GLOB",
        "REGEXP",   "MATCH",  "RETURNING", "WITH",    "CREATE",  "TABLE",  "INDEX",   "DROP",      "ALTER"};
    return keywords.contains(w.toUpper());
}

// A quoted name counts even when spelt like a keyword: [Order] can be a column, a bare ORDER
// cannot.
bool isName(const Token& t) {
    return t.kind == Token::QuotedName || (t.kind == Token::Word && !isKeyword(t.text));
}
bool isWord(const Token& t, const char* upper) {
    return t.kind == Token::Word && t.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// One table the statement names; schema and alias stay empty when the text gives none.
struct TableRef {
    QString schema;
    QString table;
    QString alias;
};

// Keeps references to the text and the lookup, so it must not outlive them. Meant for one run,
// since tables_ is only ever added to.
class Analyzer {
public:
    Analyzer(const QString& sql, const SchemaLookup& schema)
        : sql_(sql), schema_(schema), t_(tokenize(sql)) {}

    // The order matters. changesSchema is set before a refusal can return, and a statement refused
    // by jetOnly keeps its original text. Schema statements stop before the passes and so have no
    // target slots. When two passes find a target for the same parameter, the later one's name
    // stays.
    StatementInfo run() {
        StatementInfo info;
        info.text = sql_;
        if (t_.empty()) return info;
        const QString first = t_.front().kind == Token::Word ? t_.front().text.toUpper() : QString();
        info.changesSchema = first == u"CREATE" || first == u"ALTER" || first == u"DROP" ||
                             first == u"ATTACH" || first == u"DETACH";
        info.refusal = jetOnly();
        if (!info.refusal.isEmpty()) return info;
        info.text = withJetBooleans();
        if (info.changesSchema) return info;
        collectTables();
        int params = 0;
        for (const Token& t : t_)
            if (t.kind == Token::Param) params = std::max(params, t.param + 1);
        // One slot for each number up to the highest: a statement whose only parameter is ?3 gets
        // three, the first two empty. The vector is not resized afterwards, so target_ stays valid
        // during the passes.
        info.numericTarget.assign(size_t(params), QString());
        target_ = &info.numericTarget;
        if (first == u"INSERT" || first == u"REPLACE") insertTargets();
        if (first == u"UPDATE") updateTargets();
        comparisonTargets();
        castTargets();
        arithmeticTargets();
        pluses(info);
        return info;
    }

private:
    const QString& sql_;
    const SchemaLookup& schema_;
    std::vector<Token> t_;
    std::vector<TableRef> tables_;
    // Points into the result that run is filling; null until then, so setTarget may be called only
    // after run has set it.
    std::vector<QString>* target_ = nullptr;

    // Null past the end, for looking ahead. Indexes are unsigned, so code that looks back must
    // check i > 0 itself.
    const Token* at(size_t i) const { return i < t_.size() ? &t_[i] : nullptr; }

    // The constructs SQLite accepts with another meaning than Jet's.
    QString jetOnly() const {
        // Works on tokens, so an "&" inside a string or a comment is not met. Only a literal right
        // after LIKE is checked: a bound pattern has no text yet.
        for (size_t i = 0; i < t_.size(); ++i) {
            const Token& t = t_[i];
            if (t.kind == Token::Op && t.text == u"&")
                return QStringLiteral(
                    "La instrucción une textos con '&', que SQLite leería como un Y de bits; use '||'.");
            if (isWord(t, "LIKE")) {
                const Token* p = at(i + 1);
                if (p && p->kind == Token::String && hasCharacterList(p->text))
                    return QStringLiteral(
                               "La instrucción usa LIKE con una lista de caracteres entre corchetes (%1), "
                               "que SQLite leería como corchetes literales.")
                        .arg(p->text);
            }
        }
        return {};
    }

    // Jet's True and False are the -1 and 0 the program stores.
    QString withJetBooleans() const {
        QString out = sql_;
        // From the last token to the first, because start and length are offsets in the original
        // text: writing -1 over TRUE shortens it by two, which shifts what follows but nothing
        // before.
        for (size_t k = t_.size(); k-- > 0;) {
            const Token& t = t_[k];
            if (t.kind != Token::Word || !(isWord(t, "TRUE") || isWord(t, "FALSE"))) continue;
            // Next to a dot, or before a parenthesis, the word is part of a name or a call
            // (t.True), not a value.
            if (k > 0 && t_[k - 1].kind == Token::Dot) continue;
            if (const Token* next = at(k + 1);
                next && (next->kind == Token::LParen || next->kind == Token::Dot))
                continue;
            out.replace(t.start, t.length, isWord(t, "TRUE") ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        return out;
    }

    // A table name at i (schema.table or table), with its alias; returns the index after it.
    size_t readTableRef(size_t i) {
        // An unchanged index means no table was read. For "FROM (SELECT ..." the inner FROM is met
        // later by collectTables' own scan.
        if (!at(i) || !isName(t_[i])) return i;
        TableRef ref;
        ref.table = t_[i].text;
        ++i;
        if (at(i + 1) && t_[i].kind == Token::Dot && isName(t_[i + 1])) {
            ref.schema = ref.table;
            ref.table = t_[i + 1].text;
            i += 2;
        }
        if (at(i) && isWord(t_[i], "AS")) ++i;
        // Keywords fail isName, so in "a JOIN b" the table a gets no alias; a name before "(" is
        // taken for a call.
        if (at(i) && isName(t_[i]) && !(at(i + 1) && t_[i + 1].kind == Token::LParen))
            ref.alias = t_[i++].text;
        tables_.push_back(ref);
        return i;
    }

    // Tables of all nesting levels share one list in text order, the order in which kindOf asks
    // them. insertTargets relies on the INTO table being the first.
    void collectTables() {
        for (size_t i = 0; i < t_.size(); ++i) {
            const Token& t = t_[i];
            if (isWord(t, "UPDATE") || isWord(t, "INTO") || isWord(t, "JOIN")) {
                readTableRef(i + 1);
            } else if (isWord(t, "FROM")) {
                size_t j = readTableRef(i + 1);
                // "FROM a, b": more names at the same level.
                while (at(j) && t_[j].kind == Token::Comma) j = readTableRef(j + 1);
            }
        }
    }

    // Takes the first answer that is not Unknown, so Other also ends the search. A qualifier may
    // be an alias or a table name; an empty one matches every table.
    ColumnKind kindOf(const QString& qualifier, const QString& column) const {
        if (!schema_.kind) return ColumnKind::Unknown;
        for (const TableRef& ref : tables_) {
            if (!qualifier.isEmpty() && qualifier.compare(ref.alias, Qt::CaseInsensitive) != 0 &&
                qualifier.compare(ref.table, Qt::CaseInsensitive) != 0)
                continue;
            const ColumnKind k = schema_.kind(ref.schema, ref.table, column);
            if (k != ColumnKind::Unknown) return k;
        }
        return ColumnKind::Unknown;
    }

    // A column reference ending at token i (name, or qualifier "." name); answers its kind and name.
    bool columnEndingAt(size_t i, QString* name, ColumnKind* kind) const {
        if (!at(i) || !isName(t_[i])) return false;
        // A name before "(" is a function and one before "." a qualifier, not the column itself. A
        // true answer can still carry the kind Unknown: the name has the shape of a column, but no
        // table knew it.
        if (at(i + 1) && (t_[i + 1].kind == Token::LParen || t_[i + 1].kind == Token::Dot)) return false;
        QString qualifier;
        if (i >= 2 && t_[i - 1].kind == Token::Dot && isName(t_[i - 2])) qualifier = t_[i - 2].text;
        *name = t_[i].text;
        *kind = kindOf(qualifier, *name);
        return true;
    }
    // A column reference starting at token i; answers the index of its last token.
    bool columnStartingAt(size_t i, QString* name, ColumnKind* kind, size_t* last) const {
        if (!at(i) || !isName(t_[i])) return false;
        size_t end = i;
        // For t.monto at i the column is token i + 2, and callers read on from that index through
        // last.
        if (at(i + 2) && t_[i + 1].kind == Token::Dot && isName(t_[i + 2])) end = i + 2;
        // Starting at the monto of t.monto would lose the qualifier, so the caller must point at
        // t.
        if (i > 0 && t_[i - 1].kind == Token::Dot) return false;
        if (!columnEndingAt(end, name, kind)) return false;
        *last = end;
        return true;
    }

    // Callers may pass a token that is no parameter or a column that is not numeric: both are
    // ignored, so a target once set is never emptied. The range check also covers ?0, whose param
    // is -1.
    void setTarget(const Token& param, const QString& column, ColumnKind kind) {
        if (param.kind != Token::Param || kind != ColumnKind::Numeric) return;
        if (param.param >= 0 && size_t(param.param) < target_->size())
            (*target_)[size_t(param.param)] = column;
    }

    // A value that is one parameter alone: "?" followed by "," or ")" (or the end of a SET item).
    bool loneParam(size_t i) const {
        // In "SET a = ? + 1" the answer is false, because an operator follows the parameter.
        if (!at(i) || t_[i].kind != Token::Param) return false;
        const Token* next = at(i + 1);
        return !next || next->kind == Token::Comma || next->kind == Token::RParen || isWord(*next, "WHERE") ||
               next->kind == Token::Other;
    }

    // Pairs values with columns by position. The names come from the statement's own list or, when
    // it has none, from the lookup.
    void insertTargets() {
        if (tables_.empty()) return;
        const TableRef& table = tables_.front();
        size_t i = 0;
        while (i < t_.size() && !isWord(t_[i], "INTO")) ++i;
        i += 1;
        while (i < t_.size() && t_[i].kind != Token::LParen && !isWord(t_[i], "VALUES")) ++i;
        QStringList columns;
        if (i < t_.size() && t_[i].kind == Token::LParen) {
            // Keywords count here too: dropping a column named like one would shift every later
            // position.
            for (++i; i < t_.size() && t_[i].kind != Token::RParen; ++i)
                if (isName(t_[i]) || t_[i].kind == Token::Word) columns << t_[i].text;
            ++i;
        } else if (schema_.columns) {
            columns = schema_.columns(table.schema, table.table);
        }
        // INSERT ... SELECT leaves here; the later passes still look at its parameters.
        if (!at(i) || !isWord(t_[i], "VALUES")) return;
        // Each row of values: the value at position k goes to column k.
        for (++i; i < t_.size();) {
            if (t_[i].kind != Token::LParen) break;
            int depth = 0;
            int position = 0;
            size_t j = i + 1;
            for (; j < t_.size(); ++j) {
                const Token& v = t_[j];
                if (v.kind == Token::LParen) ++depth;
                // The row's own closing parenthesis is met at depth 0; that of a nested call only
                // lowers the depth. In (?, round(?, 2), ?) the outer parameters get positions 0
                // and 2, and the one inside round is passed over at depth 1.
                if (v.kind == Token::RParen && depth-- == 0) break;
                if (depth == 0 && v.kind == Token::Comma) ++position;
                if (depth == 0 && loneParam(j) &&
                    (t_[j - 1].kind == Token::LParen || t_[j - 1].kind == Token::Comma) &&
                    position < columns.size()) {
                    const QString column = columns[position];
                    setTarget(v, column, kindOf(QString(), column));
                }
            }
            i = j + 1;
            if (at(i) && t_[i].kind == Token::Comma) ++i;
        }
    }

    void updateTargets() {
        size_t i = 0;
        while (i < t_.size() && !isWord(t_[i], "SET")) ++i;
        // Without a SET, i is already past the end and the loop does not run.
        for (++i; i + 2 < t_.size(); ++i) {
            if (isWord(t_[i], "WHERE")) break;
            QString name;
            ColumnKind kind;
            size_t last;
            // An item begins after SET or a comma. at(last + 2) is tested first so that t_[last +
            // 1] surely exists.
            if ((i == 0 || t_[i - 1].kind == Token::Comma || isWord(t_[i - 1], "SET")) &&
                columnStartingAt(i, &name, &kind, &last) && at(last + 2) && t_[last + 1].text == u"=" &&
                loneParam(last + 2)) {
                setTarget(t_[last + 2], name, kind);
                // Leaves i on the parameter; the loop's step then reaches the comma, and the next
                // name follows it.
                i = last + 2;
            }
        }
    }

    static bool isComparison(const Token& t) {
        static const QStringList ops = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
        return t.kind == Token::Op && ops.contains(t.text);
    }

    // The "=" of a SET item is a comparison token too, so the parameter of "SET monto = ? + 1",
    // which updateTargets passes over, gets its target here.
    void comparisonTargets() {
        for (size_t i = 0; i < t_.size(); ++i) {
            const Token& t = t_[i];
            QString name;
            ColumnKind kind;
            size_t last;
            if (isComparison(t)) {
                // column op ?   and   ? op column
                if (i > 0 && at(i + 1) && t_[i + 1].kind == Token::Param &&
                    columnEndingAt(i - 1, &name, &kind))
                    setTarget(t_[i + 1], name, kind);
                if (i > 0 && t_[i - 1].kind == Token::Param && columnStartingAt(i + 1, &name, &kind, &last))
                    setTarget(t_[i - 1], name, kind);
            } else if ((isWord(t, "BETWEEN") || isWord(t, "IN")) && i > 0) {
                // In "monto NOT IN (...)" the column stands before the NOT.
                size_t c = i - 1;
                if (isWord(t_[c], "NOT") && c > 0) --c;
                if (!columnEndingAt(c, &name, &kind) || kind != ColumnKind::Numeric) continue;
                if (isWord(t, "BETWEEN")) {
                    if (at(i + 1)) setTarget(t_[i + 1], name, kind);
                    // In "BETWEEN ? AND ?" the bounds are tokens i + 1 and i + 3; setTarget
                    // ignores a bound that is a literal.
                    if (at(i + 3) && isWord(t_[i + 2], "AND")) setTarget(t_[i + 3], name, kind);
                } else if (at(i + 1) && t_[i + 1].kind == Token::LParen) {
                    // Reads up to the first ")". A parameter counts only right after "(" or ",",
                    // so in IN (?, 2 * ?) just the first is taken.
                    for (size_t j = i + 2; j < t_.size() && t_[j].kind != Token::RParen; ++j)
                        if (t_[j].kind == Token::Param &&
                            (t_[j - 1].kind == Token::Comma || t_[j - 1].kind == Token::LParen))
                            setTarget(t_[j], name, kind);
                }
            }
        }
    }

    // "monto + ?": a value added to (or taken from, multiplied, divided by) a numeric column is a number.
    void arithmeticTargets() {
        // The bounds give each operator two neighbours, and only those are read: in "monto * 2 +
        // ?" the "+" has 2 on its left, so the parameter gets no target from this pass.
        for (size_t i = 1; i + 1 < t_.size(); ++i) {
            const Token& t = t_[i];
            if (t.kind != Token::Op ||
                !(t.text == u"+" || t.text == u"-" || t.text == u"*" || t.text == u"/"))
                continue;
            QString name;
            ColumnKind kind;
            size_t last;
            if (t_[i + 1].kind == Token::Param && columnEndingAt(i - 1, &name, &kind))
                setTarget(t_[i + 1], name, kind);
            if (t_[i - 1].kind == Token::Param && columnStartingAt(i + 1, &name, &kind, &last))
                setTarget(t_[i - 1], name, kind);
        }
    }

    // CAST(? AS DOUBLE): a parameter of a number kind.
    void castTargets() {
        // With no column to name, the slot holds the expression itself, such as "CAST(? AS
        // DOUBLE)".
        for (size_t i = 0; i + 4 < t_.size(); ++i)
            if (isWord(t_[i], "CAST") && t_[i + 1].kind == Token::LParen && t_[i + 2].kind == Token::Param &&
                isWord(t_[i + 3], "AS") && columnKindOfType(t_[i + 4].text) == ColumnKind::Numeric)
                setTarget(t_[i + 2], QStringLiteral("CAST(%1 AS %2)").arg(t_[i + 2].text, t_[i + 4].text),
                          ColumnKind::Numeric);
    }

    // The side of a "+" at token i: -1 text in the statement, a parameter number - 1, or -2 otherwise.
    int side(size_t i, bool left) const {
        // A column of numeric or unknown kind ends as -2: nothing shows that the "+" joins texts,
        // and pluses leaves it alone.
        if (!at(i)) return -2;
        const Token& t = t_[i];
        if (t.kind == Token::String) return -1;
        if (t.kind == Token::Param) return t.param;
        QString name;
        ColumnKind kind;
        size_t last;
        const bool column = left ? columnEndingAt(i, &name, &kind) : columnStartingAt(i, &name, &kind, &last);
        return column && kind == ColumnKind::Text ? -1 : -2;
    }

    // 'a' + ? is kept as {-1, 0} and ? + ? as {0, 1}, since only the bound values tell whether
    // they are texts. Two sides already known as text are refused at once, which ends the search.
    void pluses(StatementInfo& info) {
        for (size_t i = 1; i + 1 < t_.size(); ++i) {
            if (t_[i].kind != Token::Op || t_[i].text != u"+") continue;
            const int left = side(i - 1, true);
            const int right = side(i + 1, false);
            if (left == -2 || right == -2) continue;
            if (left == -1 && right == -1) {
                info.refusal = QStringLiteral(
                    "La instrucción une textos con '+', que SQLite leería como una suma de números; use "
                    "'||'.");
                return;
            }
            info.pluses.push_back({left, right});
        }
    }

public:
    static bool hasCharacterList(const QString& pattern) {
        // a[bc] has "[" at 1 and "]" at 4, so it holds a list; "][" does not, because the search
        // for "]" begins after the "[".
        const qsizetype open = pattern.indexOf(u'[');
        return open >= 0 && pattern.indexOf(u']', open + 1) > open;
    }
};

}  // namespace sqlstmt_detail

// Matches by substring: VARCHAR(20) is Text through CHAR, BIGINT is Numeric through INT. A word
// added here also catches every longer type name that contains it. An empty type is Unknown, which
// lets kindOf ask the next table, while DATE matches no word and is Other, which stops it.
ColumnKind columnKindOfType(const QString& declaredType) {
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty()) return ColumnKind::Unknown;
    // Text first: Jet's LONGTEXT and LONGCHAR are texts.
    static const char* text[] = {"CHAR", "TEXT", "CLOB", "MEMO", "STRING"};
    for (const char* word : text)
        if (t.contains(QLatin1String(word))) return ColumnKind::Text;
    static const char* numeric[] = {"INT",   "REAL",   "DOUBLE", "FLOAT", "CURRENCY", "NUMERIC", "DECIMAL",
                                    "MONEY", "SINGLE", "LONG",   "BYTE",  "COUNTER",  "NUMBER"};
    for (const char* word : numeric)
        if (t.contains(QLatin1String(word))) return ColumnKind::Numeric;
    return ColumnKind::Other;
}

// The Analyzer lives only for this expression; the result owns its strings and vectors, so it may
// outlive sql and schema.
StatementInfo analyzeStatement(const QString& sql, const SchemaLookup& schema) {
    return sqlstmt_detail::Analyzer(sql, schema).run();
}

}  // namespace platform::db
