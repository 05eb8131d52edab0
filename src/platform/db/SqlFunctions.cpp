#include "platform/db/SqlFunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace platform::db {
namespace sqlfn {

inline unsigned char asciiFold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool isAscii(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] & 0x80) return false;
    return true;
}

// One code point of UTF-8 at p (never beyond end); p moves past it. A byte that does not start a
// valid sequence stands for itself, so every text has a reading and the order stays total.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more == 0 || end - p < more) return c;
    char32_t cp = c & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if ((p[k] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    p += more;
    return cp;
}

// A letter as the NOCASE order sees it: its case folding (what equality compares) and its primary
// weight, the base letter without accent, doubled so that Ñ can stand between N and O.
struct Letter {
    char32_t folded;
    char32_t primary;
};

Letter letterOfSlow(char32_t cp) {
    const char32_t folded = QChar::toCaseFolded(cp);
    if (folded == U'\u00F1') return {folded, char32_t('n') * 2 + 1};
    char32_t base = folded;
    if (QChar::decompositionTag(folded) == QChar::Canonical) {
        const QString parts = QChar::decomposition(folded);
        if (!parts.isEmpty())
            base = parts.at(0).isHighSurrogate() && parts.size() > 1
                       ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                       : parts.at(0).unicode();
        base = QChar::toCaseFolded(base);
    }
    return {folded, base * 2};
}

// The Latin letters of the program's data come from a table made once.
constexpr char32_t kTableSize = 0x250;
Letter letterOf(char32_t cp) {
    static const std::vector<Letter> table = [] {
        std::vector<Letter> t(kTableSize);
        for (char32_t c = 0; c < kTableSize; ++c) t[c] = letterOfSlow(c);
        return t;
    }();
    return cp < kTableSize ? table[cp] : letterOfSlow(cp);
}

// NOCASE: the Spanish order. Case is ignored; a letter sorts with its base letter whatever its accent
// (Á with A), Ñ between N and O; texts that differ only in accents are not equal: the first accent
// that differs orders them (Nuñez before Núñez). Two texts are equal exactly when their case foldings
// are. While both sides are ASCII the bytes are folded directly, which gives the same order.
int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const int n = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char ca = a[i], cb = b[i];
        if ((ca | cb) & 0x80) break;
        const unsigned char fa = asciiFold(ca), fb = asciiFold(cb);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    const unsigned char *pa = a + i, *ea = a + n1, *pb = b + i, *eb = b + n2;
    int accents = 0;
    while (pa < ea && pb < eb) {
        const Letter la = letterOf(nextCodePoint(pa, ea));
        const Letter lb = letterOf(nextCodePoint(pb, eb));
        if (la.primary != lb.primary) return la.primary < lb.primary ? -1 : 1;
        if (accents == 0 && la.folded != lb.folded) accents = la.folded < lb.folded ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return accents;
}

// A LIKE pattern turned into tokens over code points: a literal, "%" (any run) or "_" (one).
struct Token {
    enum Kind { Literal, AnyRun, One } kind;
    char32_t ch;
};

std::vector<char32_t> foldedCodePoints(const unsigned char* s, int n) {
    std::vector<char32_t> out;
    if (isAscii(s, n)) {
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i) out.push_back(asciiFold(s[i]));
        return out;
    }
    const QList<uint> ucs = QString::fromUtf8(reinterpret_cast<const char*>(s), n).toCaseFolded().toUcs4();
    out.assign(ucs.begin(), ucs.end());
    return out;
}

bool matchTokens(const std::vector<Token>& pat, const std::vector<char32_t>& text) {
    size_t t = 0, p = 0, starP = size_t(-1), starT = 0;
    while (t < text.size()) {
        if (p < pat.size() &&
            (pat[p].kind == Token::One || (pat[p].kind == Token::Literal && pat[p].ch == text[t]))) {
            ++p;
            ++t;
        } else if (p < pat.size() && pat[p].kind == Token::AnyRun) {
            starP = p++;
            starT = t;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p].kind == Token::AnyRun) ++p;
    return p == pat.size();
}

// like(pattern, text[, escape]): the function SQLite calls for "text LIKE pattern [ESCAPE e]".
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const QList<uint> ucs =
            QString::fromUtf8(reinterpret_cast<const char*>(e), sqlite3_value_bytes(argv[2]))
                .toCaseFolded()
                .toUcs4();
        if (ucs.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ucs[0];
        hasEscape = true;
    }
    const auto* ps = sqlite3_value_text(argv[0]);
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* ts = sqlite3_value_text(argv[1]);
    const int tn = sqlite3_value_bytes(argv[1]);
    if (!ps || !ts) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const std::vector<char32_t> pcp = foldedCodePoints(ps, pn);
    // Jet read "[...]" as a list of characters; taken literally here it would match other rows.
    for (size_t i = 0, open = size_t(-1); i < pcp.size(); ++i) {
        if (hasEscape && pcp[i] == escape) {
            ++i;
        } else if (pcp[i] == U'[') {
            open = i;
        } else if (pcp[i] == U']' && open != size_t(-1)) {
            sqlite3_result_error(ctx,
                                 "LIKE con una lista de caracteres entre corchetes ([...]) no se admite; "
                                 "SQLite la leería como corchetes literales.",
                                 -1);
            return;
        }
    }
    std::vector<Token> pat;
    pat.reserve(pcp.size());
    for (size_t i = 0; i < pcp.size(); ++i) {
        const char32_t c = pcp[i];
        if (hasEscape && c == escape && i + 1 < pcp.size()) {
            pat.push_back({Token::Literal, pcp[++i]});
        } else if (c == U'%') {
            if (pat.empty() || pat.back().kind != Token::AnyRun) pat.push_back({Token::AnyRun, 0});
        } else if (c == U'_') {
            pat.push_back({Token::One, 0});
        } else {
            pat.push_back({Token::Literal, c});
        }
    }
    sqlite3_result_int(ctx, matchTokens(pat, foldedCodePoints(ts, tn)) ? 1 : 0);
}

// upper() and UCASE(), lower() and LCase(): every letter, not only ASCII.
template <bool Upper>
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (isAscii(s, n)) {
        std::string out(reinterpret_cast<const char*>(s), size_t(n));
        for (char& c : out) {
            if (Upper && c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
            if (!Upper && c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
        }
        sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s), n);
    const QByteArray out = (Upper ? text.toUpper() : text.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// FIRST(x): the value of the first row of each group, Null included. The aggregate context is
// SQLite's zeroed memory; the copied value it points to is freed in the final step.
struct FirstState {
    sqlite3_value* value;
    int seen;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    if (!st) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (st->seen) return;
    st->seen = 1;
    st->value = sqlite3_value_dup(argv[0]);
}

void firstFinal(sqlite3_context* ctx) {
    auto* st = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

// NUMEROS_FILA: each argument as a double, in one blob. A text or a blob is read as a record set's
// field of it reads (a QString or a QByteArray in a QVariant) and then as a number.
void numerosFila(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    constexpr int kEnPila = 64;
    double enPila[kEnPila];
    std::vector<double> grande;
    double* out = enPila;
    if (argc > kEnPila) {
        grande.resize(size_t(argc));
        out = grande.data();
    }
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                out[i] = sqlite3_value_double(v);
                break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                out[i] = QVariant(QString::fromUtf8(t, sqlite3_value_bytes(v))).toDouble();
                break;
            }
            case SQLITE_BLOB: {
                const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
                out[i] = QVariant(QByteArray(b, sqlite3_value_bytes(v))).toDouble();
                break;
            }
            default:
                out[i] = 0.0;
                break;
        }
    }
    sqlite3_result_blob(ctx, out, int(sizeof(double)) * argc, SQLITE_TRANSIENT);
}

// TOTALES_CARGA's state, in SQLite's zeroed memory sized for the statement's amounts: the rows, then each
// amount's total and the total of its absolute values.
struct TotalesState {
    double filas;
    int montos;
    int fallo;
    double sumas[1];  // 2 * montos: the totals, then the absolute totals
};

constexpr int kMontosTotales = 64;

void totalesStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int n = argc - 1;
    if (n < 1 || n > kMontosTotales) {
        sqlite3_result_error(ctx, "TOTALES_CARGA: wrong number of arguments", -1);
        return;
    }
    auto* st = static_cast<TotalesState*>(
        sqlite3_aggregate_context(ctx, int(sizeof(TotalesState) + sizeof(double) * size_t(2 * n))));
    if (!st) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (st->fallo) return;
    st->montos = n;
    const int deciden = sqlite3_value_int(argv[0]);
    double v[kMontosTotales];
    bool negativa = false;
    for (int i = 0; i < n; ++i) {
        sqlite3_value* a = argv[i + 1];
        switch (sqlite3_value_type(a)) {
            case SQLITE_NULL:
                v[i] = 0.0;
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                const double x = sqlite3_value_double(a);
                // Whole within fifteen digits: the amount its cell reads back (a conversion to a whole
                // number and back tells it, as trunc does).
                if (!(std::fabs(x) < 1e15) || x != double(qint64(x))) {
                    st->fallo = 1;
                    return;
                }
                v[i] = x + 0.0;
                break;
            }
            default:
                st->fallo = 1;
                return;
        }
        negativa = negativa || (i < deciden && v[i] < 0);
    }
    st->filas += 1;
    double* sumas = st->sumas;
    double* absolutas = st->sumas + n;
    for (int i = 0; i < n; ++i) {
        const double x = negativa ? std::fabs(v[i]) : v[i];
        sumas[i] += x;
        absolutas[i] += std::fabs(x);
    }
}

void totalesFinal(sqlite3_context* ctx) {
    auto* st = static_cast<TotalesState*>(sqlite3_aggregate_context(ctx, 0));
    // No row: nothing was sized, and no amount is known.
    if (!st || st->fallo || st->montos < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = st->montos;
    double out[kMontosTotales + 1];
    out[0] = st->filas;
    for (int i = 0; i < n; ++i) {
        if (!(st->sumas[n + i] < 9.0e15)) {
            sqlite3_result_null(ctx);
            return;
        }
        out[i + 1] = st->sumas[i] + 0.0;
    }
    sqlite3_result_blob(ctx, out, int(sizeof(double)) * (n + 1), SQLITE_TRANSIENT);
}

}  // namespace sqlfn

std::optional<TotalesCarga> leerTotalesCarga(const QVariant& valor, int montos) {
    if (valor.typeId() != QMetaType::QByteArray || montos < 1) return std::nullopt;
    const QByteArray b = valor.toByteArray();
    if (b.size() != qsizetype(sizeof(double)) * (montos + 1)) return std::nullopt;
    std::vector<double> v(size_t(montos) + 1);
    std::memcpy(v.data(), b.constData(), size_t(b.size()));
    TotalesCarga t;
    t.filas = qint64(v[0]);
    t.sumas.assign(v.begin() + 1, v.end());
    return t;
}

int registerSqlFunctions(sqlite3* handle) {
    using namespace sqlfn;
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "like", 2, det, nullptr, likeFunction, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "like", 3, det, nullptr, likeFunction, nullptr, nullptr,
                                        nullptr);
    for (const char* name : {"upper", "UCASE"})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(handle, name, 1, det, nullptr, caseFunction<true>, nullptr,
                                            nullptr, nullptr);
    for (const char* name : {"lower", "LCASE"})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(handle, name, 1, det, nullptr, caseFunction<false>, nullptr,
                                            nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "FIRST", 1, SQLITE_UTF8, nullptr, nullptr, firstStep,
                                        firstFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, kTotalesCarga, -1, det, nullptr, nullptr, sqlfn::totalesStep,
                                        sqlfn::totalesFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, kNumerosFila, -1, det, nullptr, numerosFila, nullptr, nullptr,
                                        nullptr);
    return rc;
}

}  // namespace platform::db
