#pragma once
// The words of a statement's text as this layer reads them (its own use: not part of the interface).
#include <QString>
#include <vector>

namespace platform::db::sqlstmt_detail {

struct Token {
    enum Kind { Word, QuotedName, String, Number, Param, Op, LParen, RParen, Comma, Dot, Other } kind;
    qsizetype start;
    qsizetype length;
    QString text;    // the word or name without quotes, the string's value, the operator
    int param = -1;  // parameter number - 1
};

// Blanks and comments dropped; a quoted name or a string without its quotes (doubled quotes made one).
std::vector<Token> tokenize(const QString& s);

}  // namespace platform::db::sqlstmt_detail
