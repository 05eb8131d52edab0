/*
 * Converts numbers and dates to and from text under one set of regional settings, and holds the
 * rounding, range and character tests that go with it. The settings sit in a slot that regional()
 * fills from the environment on first use, and the locale-dependent readers and writers take
 * separators, date order and formats from there. Format parses its pattern once through
 * cachedPattern, picks a section and writes it with roundedDigits and formatSection;
 * readRegionalNumber is the way back, shared by IsNumeric, CDbl and amountReadBack. Setting or
 * resetting the settings moves a generation number that makes groupingReadsBack work out its
 * answer again. Now and Date go through a clock that can be replaced.
 */
#include "platform/basic/Basic.h"

#include <QHash>
#include <QLocale>
#include <QTime>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform::basic {

namespace basic_impl {

// ---------------------------------------------------------------------------------------------
// Regional settings

std::unique_ptr<RegionalSettings>& current() {
    // Empty until regional() first needs it; a reset empties it again, so the next reader looks at
    // the environment anew.
    static std::unique_ptr<RegionalSettings> settings;
    return settings;
}
// Moves whenever the settings are set or reset: what was found of the settings before may differ now.
quint64 settingsGeneration = 1;

std::function<QDateTime()>& clock() {
    // An empty function stands for the system clock; Now() tests for it at each call.
    static std::function<QDateTime()> c;
    return c;
}

// The date order of a Qt date format: the order in which d, M and y first appear.
DateOrder dateOrderOf(const QString& fmt) {
    // "yyyy-MM-dd" has y at 0, ahead of M and d, and gives YMD; "M/d/yyyy" gives MDY. Whatever
    // fits neither test, a missing letter included, falls to DMY.
    const qsizetype d = fmt.indexOf(QLatin1Char('d'));
    const qsizetype m = fmt.indexOf(QLatin1Char('M'));
    const qsizetype y = fmt.indexOf(QLatin1Char('y'));
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) return DateOrder::YMD;
    if (m >= 0 && d >= 0 && m < d) return DateOrder::MDY;
    return DateOrder::DMY;
}

// Windows' default short dates carry a four-digit year; Qt's data often has two ("dd-MM-yy").
QString widenYear(QString fmt) {
    // The test has to come first: replacing "yy" inside a format that already has "yyyy" would
    // leave eight letters.
    if (!fmt.contains(QLatin1String("yyyy"))) fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return fmt;
}

// The long time without the time zone, which the regional time format never held.
QString stripZone(QString fmt) {
    // The bracketed form goes before the single letter; the other way round an empty "()" would
    // stay in the format.
    fmt.remove(QLatin1String("(t)"));
    fmt.remove(QLatin1Char('t'));
    return fmt.trimmed();
}

QString firstSeparator(const QString& fmt, const QString& fallback) {
    // Letters are format codes and the apostrophe opens quoted text, so the first other character
    // is taken as the separator: "dd-MM-yyyy" gives "-", "H:mm:ss" gives ":".
    for (QChar c : fmt) {
        if (!c.isLetter() && c != QLatin1Char('\'')) return QString(c);
    }
    return fallback;
}

bool isCLocaleName(const QString& lang) {
    // These names carry no regional conventions; regionalSettingsFor puts es_CL in their place.
    return lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX");
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// ---------------------------------------------------------------------------------------------
// Number digits

// The digits of |x| rounded half away from zero to `frac` decimals, taken from its 15 significant
// digits (as the runtime's formatting did, so 2.675 rounds to 2.68 at two decimals). intDigits holds
// the integer part without leading zeros ("" for zero); fracDigits exactly `frac` digits.
void roundedDigits(double ax, int frac, std::string& intDigits, std::string& fracDigits) {
    intDigits.clear();
    // Zero, NaN and infinity leave with this state, no integer digits and a fraction of zeros, so
    // the pattern's minimum digits decide what is shown.
    fracDigits.assign(static_cast<size_t>(frac), '0');
    if (!(ax > 0) || !std::isfinite(ax)) return;
    // A whole number of up to fifteen digits is its own fifteen significant digits: its digits, no fraction.
    if (ax < 1e15 && ax == std::trunc(ax)) {
        char whole[24];
        const auto r = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(ax));
        intDigits.assign(whole, r.ptr);
        return;
    }
    char buf[40];
    // Precision 14 gives one digit before the point and fourteen after it. 2.675, which a double
    // holds slightly below its value, is written 2.67500000000000e+00, and the 5 that decides the
    // rounding is back in place.
    auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
    *res.ptr = '\0';
    // buf = "d.dddddddddddddde+XX"
    char digits[17];
    digits[0] = buf[0];
    // Starts at buf + 2 to step over the point.
    std::memcpy(digits + 1, buf + 2, 14);
    int nd = 15;
    const char* e = std::strchr(buf, 'e');
    int exp = std::atoi(e + 1);
    // digits d0..d14 stand for d0.d1...d14 x 10^exp; the integer part has exp + 1 digits.
    int keep = exp + 1 + frac;  // digits kept before rounding
    // The first significant digit lies beyond the place that decides the rounding: 0.0004 at two
    // decimals has exp -4 and keep -1, and stays zero. With keep 0 the first digit itself decides:
    // 0.005 goes on and becomes 0.01.
    if (keep < 0) return;
    if (keep < nd) {
        bool up = digits[keep] >= '5';
        nd = keep;
        if (up) {
            int i = keep - 1;
            // Nines turn to zeros while the carry moves left. 9.996 at two decimals keeps 999,
            // decided by the 6; all three become zeros, a 1 goes in front and exp rises to 1,
            // which gives "10" and "00".
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // carry out of the first digit: one more digit in front
                std::memmove(digits + 1, digits, static_cast<size_t>(nd));
                digits[0] = '1';
                ++nd;
                ++exp;
            }
        }
    }
    // The integer part: exp + 1 digits (padded with zeros beyond the significant ones).
    const int intLen = exp + 1;
    // Places beyond the kept digits are written as zeros, so 1e20 comes out as a 1 and twenty
    // zeros. For a value below one intLen is zero or negative and the loop does not run.
    for (int i = 0; i < intLen; ++i) intDigits.push_back(i < nd ? digits[i] : '0');
    // Strip leading zeros (a value below one that rounded to zero has none).
    size_t z = 0;
    while (z < intDigits.size() && intDigits[z] == '0') ++z;
    intDigits.erase(0, z);
    for (int j = 0; j < frac; ++j) {
        const int pos = intLen + j;  // digit index of decimal j
        // A negative pos is a decimal ahead of the first significant digit and keeps its zero:
        // 0.05 has intLen -1, so its first decimal stays "0" and the second takes the 5.
        if (pos >= 0 && pos < nd) fracDigits[static_cast<size_t>(j)] = digits[pos];
    }
}

// ---------------------------------------------------------------------------------------------
// Number patterns

struct Token {
    // Tells which of the other two fields counts: digit for a place to be filled, literal for text
    // written as it stands.
    bool placeholder = false;
    char16_t digit = u'0';  // '0' or '#'
    QString literal;
};

// One part of a pattern between semicolons. The counts are gathered during parsing, so
// formatSection can size the digits before it walks through the tokens.
struct Section {
    bool empty = true;
    std::vector<Token> intTokens;   // up to the decimal point
    std::vector<Token> fracTokens;  // after it
    bool decimalPoint = false;
    bool grouping = false;
    bool percent = false;
    int intPlaceholders = 0;
    int intMin = 0;  // integer digits always written (placeholders from the first "0" on)
    int fracCount = 0;
    int fracMin = 0;  // decimals always written (up to the last "0" after the point)
};

// The position of a section gives its use: the first is the general one, the second serves
// negative values and the third zero. Format does the choosing.
struct Pattern {
    std::vector<Section> sections;
};

void addLiteral(std::vector<Token>& tokens, QStringView text) {
    // Neighbouring literal characters are joined into one token; a placeholder between them starts
    // a new one.
    if (!tokens.empty() && !tokens.back().placeholder) {
        tokens.back().literal += text;
    } else {
        Token t;
        t.literal = text.toString();
        tokens.push_back(std::move(t));
    }
}

// Reads the section in one pass, and the first point switches from the integer tokens to the
// decimal ones. "#,##0.00" ends with four integer placeholders, intMin 1, grouping on, and
// fracCount and fracMin both 2.
Section parseSection(QStringView s) {
    Section sec;
    sec.empty = s.isEmpty();
    bool afterPoint = false;
    bool seenZero = false;
    int afterFirstZero = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        auto& tokens = afterPoint ? sec.fracTokens : sec.intTokens;
        if (c == u'0' || c == u'#') {
            Token t;
            t.placeholder = true;
            t.digit = c.unicode();
            tokens.push_back(t);
            if (afterPoint) {
                ++sec.fracCount;
                // Moves up to the latest "0", so "0.0#" must write one decimal, but "0.0#0" must
                // write three.
                if (c == u'0') sec.fracMin = sec.fracCount;
            } else {
                ++sec.intPlaceholders;
                if (c == u'0') seenZero = true;
                // A "#" after the first "0" counts as well: "0##" makes three digits obligatory,
                // and 5 is written "005".
                if (seenZero) ++afterFirstZero;
            }
        } else if (c == u'.' && !afterPoint) {
            // A second point no longer matches here and ends in the last branch as a literal.
            afterPoint = true;
            sec.decimalPoint = true;
        } else if (c == u',') {
            // A comma is not written as text on either side of the point; before it, a single
            // comma anywhere turns on grouping by threes.
            if (!afterPoint) sec.grouping = true;
        } else if (c == u'\\') {
            // The escaped character is taken as text whatever it is, so "\%" writes the sign
            // without scaling the value.
            if (i + 1 < s.size()) {
                addLiteral(tokens, s.mid(i + 1, 1));
                ++i;
            }
        } else if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            // A quote left open takes the rest of the section. Setting i to the closing quote lets
            // the loop's own step pass over it.
            const qsizetype stop = end < 0 ? s.size() : end;
            if (stop > i + 1) addLiteral(tokens, s.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            // The sign has two effects: it scales the value by a hundred in formatSection and
            // stays in the text as a literal.
            if (c == u'%') sec.percent = true;
            addLiteral(tokens, s.mid(i, 1));
        }
    }
    sec.intMin = afterFirstZero;
    return sec;
}

Pattern parsePattern(QStringView pattern) {
    Pattern p;
    qsizetype start = 0;
    bool quoted = false;
    // The extra turn at i == size closes the last section, which has no ";" behind it. An empty
    // pattern thus gives one empty section, the case Format looks for.
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size()) {
            const QChar c = pattern[i];
            if (c == u'"') quoted = !quoted;
            // A semicolon inside quotes is text and must not split the pattern.
            if (quoted) continue;
            if (c == u'\\') {
                ++i;
                continue;
            }
            if (c != u';') continue;
        }
        p.sections.push_back(parseSection(pattern.mid(start, std::min(i, pattern.size()) - start)));
        start = i + 1;
    }
    return p;
}

const Pattern& cachedPattern(QStringView pattern) {
    // Each thread has its own cache, so no lock is needed. Entries are not removed, and the shared
    // pointers keep each Pattern where it is when the hash grows, so the returned reference stays
    // good for the life of the thread.
    thread_local QHash<QString, std::shared_ptr<Pattern>> cache;
    thread_local QString lastText;
    thread_local std::shared_ptr<Pattern> last;
    // Runs of calls with the same pattern, as when a column is written, stop here without building
    // a key or searching the hash.
    if (last && lastText == pattern) return *last;
    const QString key = pattern.toString();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, std::make_shared<Pattern>(parsePattern(pattern)));
    last = it.value();
    lastText = key;
    return *last;
}

void appendDigits(QString& out, const std::string& digits) {
    for (char ch : digits) out.append(QLatin1Char(ch));
}

// Expects the magnitude of the number; the sign is Format's business. The text is appended to out,
// which may already hold a "-".
void formatSection(QString& out, const Section& sec, double ax) {
    const RegionalSettings& rs = regional();
    // Scaling comes before the rounding, so 0.125 with "0.0%" keeps its decimal and gives 12.5 and
    // the sign.
    if (sec.percent) ax *= 100.0;
    std::string intDigits, fracDigits;
    // The integer digits may come back empty: 0.5 with "#.0" starts at the separator, while "0.0"
    // has intMin 1 and gets its leading zero just below.
    roundedDigits(ax, sec.fracCount, intDigits, fracDigits);

    // Integer part.
    if (intDigits.size() < static_cast<size_t>(sec.intMin))
        intDigits.insert(0, static_cast<size_t>(sec.intMin) - intDigits.size(), '0');
    const auto& it = sec.intTokens;
    // The digits go out in one piece here, so literals standing between placeholders move behind
    // them. A pattern without integer placeholders comes this way too: 12.5 with ".00" still
    // writes the 12.
    if (sec.grouping || sec.intPlaceholders == 0) {
        // Literals before the first placeholder, the digits, then the remaining literals.
        size_t first = 0;
        while (first < it.size() && !it[first].placeholder) out += it[first++].literal;
        if (sec.grouping && intDigits.size() > 3) {
            const size_t n = intDigits.size();
            for (size_t i = 0; i < n; ++i) {
                // A separator goes before a digit when the digits left, itself included, are a
                // multiple of three: 1234567 gets one at i = 1 (six left) and one at i = 4 (three
                // left).
                if (i > 0 && (n - i) % 3 == 0) out += rs.groupSep;
                out.append(QLatin1Char(intDigits[i]));
            }
        } else {
            appendDigits(out, intDigits);
        }
        for (size_t i = first; i < it.size(); ++i)
            if (!it[i].placeholder) out += it[i].literal;
    } else {
        // Digits fill the placeholders from the right, literals keep their places, digits beyond
        // the placeholders go in front of the first one.
        int firstPh = -1;
        for (size_t i = 0; i < it.size(); ++i)
            if (it[i].placeholder) {
                firstPh = static_cast<int>(i);
                break;
            }
        std::vector<QString> pieces(it.size());
        qsizetype d = static_cast<qsizetype>(intDigits.size());  // digits still to place
        // "00-00" shows the filling from the right: 1234 gives "12-34", and 12345 gives "123-45"
        // because the first placeholder takes the two digits that remain.
        for (int i = static_cast<int>(it.size()) - 1; i >= 0; --i) {
            if (!it[static_cast<size_t>(i)].placeholder) {
                pieces[static_cast<size_t>(i)] = it[static_cast<size_t>(i)].literal;
                continue;
            }
            if (i == firstPh) {
                pieces[static_cast<size_t>(i)] = QString::fromLatin1(intDigits.data(), d);
                d = 0;
            } else if (d > 0) {
                // When the digits have run out, the remaining placeholders stay empty; required
                // zeros were already added to intDigits above.
                pieces[static_cast<size_t>(i)] = QChar(QLatin1Char(intDigits[static_cast<size_t>(--d)]));
            }
        }
        for (const auto& p : pieces) out += p;
    }

    // Fraction.
    if (sec.decimalPoint) {
        // Zeros at the end are dropped down to fracMin: 1.5 with "0.0##" shows one decimal, and 1
        // with the same pattern keeps the "0" that is required.
        size_t shown = fracDigits.size();
        while (shown > static_cast<size_t>(sec.fracMin) && fracDigits[shown - 1] == '0') --shown;
        // The separator depends on the pattern alone: 3 with "0.##" has no decimal left to show
        // but still ends in the separator.
        out += rs.decimalSep;
        size_t j = 0;
        for (const Token& t : sec.fracTokens) {
            if (t.placeholder) {
                if (j < shown) out.append(QLatin1Char(fracDigits[j]));
                // Counts places, shown or not, so that literals among the decimals do not shift
                // the digits.
                ++j;
            } else {
                out += t.literal;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Dates

QDateTime systemNow() { return QDateTime::currentDateTime(); }

// 29 becomes 2029 and 30 becomes 1930, the same limit DateSerial applies.
int twoDigitYear(int y) { return y < 30 ? 2000 + y : 1900 + y; }

}  // namespace basic_impl

// =============================================================================================
// Regional settings

RegionalSettings regionalSettingsFor(const QString& localeName) {
    // Environment names may carry an encoding or a modifier, neither of which is part of the
    // language and territory: "de_DE.UTF-8" is cut to "de_DE".
    QString name = localeName;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (at >= 0) name.truncate(at);
    const QString lang = name.section(QLatin1Char('_'), 0, 0);
    if (basic_impl::isCLocaleName(lang)) name = QStringLiteral("es_CL");
    QLocale loc(name);
    // QLocale answers a name it does not know with the C locale, so the fallback to es_CL is
    // needed a second time after the lookup.
    if (loc.language() == QLocale::C) {
        name = QStringLiteral("es_CL");
        loc = QLocale(name);
    }
    RegionalSettings rs;
    rs.localeName = loc.name();
    rs.decimalSep = loc.decimalPoint();
    rs.groupSep = loc.groupSeparator();
    // Where the comma is the decimal separator it cannot also part the items of a list, so the
    // semicolon takes over.
    rs.listSep = rs.decimalSep == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    rs.shortDateFormat = basic_impl::widenYear(loc.dateFormat(QLocale::ShortFormat));
    rs.longTimeFormat = basic_impl::stripZone(loc.timeFormat(QLocale::LongFormat));
    // Separators and date order are read from the finished formats, so the widening of the year
    // and the removal of the zone must come before these lines.
    rs.dateSep = basic_impl::firstSeparator(rs.shortDateFormat, QStringLiteral("/"));
    rs.timeSep = basic_impl::firstSeparator(rs.longTimeFormat, QStringLiteral(":"));
    rs.dateOrder = basic_impl::dateOrderOf(rs.shortDateFormat);
    return rs;
}

QString environmentLocaleName() {
    // The first variable that is set and not empty decides, LC_ALL ahead of the others. With none
    // set the empty name leads to es_CL in regionalSettingsFor.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray v = qgetenv(var);
        if (!v.isEmpty()) return QString::fromLocal8Bit(v);
    }
    return QString();
}

// Hands out a reference into the slot. It ends with the next setRegionalSettings or
// resetRegionalSettings, which destroy the object, so it should not be kept across those calls.
const RegionalSettings& regional() {
    auto& s = basic_impl::current();
    if (!s) s = std::make_unique<RegionalSettings>(regionalSettingsFor(environmentLocaleName()));
    return *s;
}

void setRegionalSettings(const RegionalSettings& settings) {
    basic_impl::current() = std::make_unique<RegionalSettings>(settings);
    // Without this step groupingReadsBack would go on answering for the former separators.
    ++basic_impl::settingsGeneration;
}

void resetRegionalSettings() {
    basic_impl::current().reset();
    ++basic_impl::settingsGeneration;
}

// =============================================================================================
// Numbers

std::optional<double> readRegionalNumber(QStringView text) {
    // Digits alone (up to fifteen, a "-" before them), as the amounts of the tables are stored: the
    // whole number they write, exact in a double; the separators play no part in it.
    if (const qsizetype len = text.size(); len > 0 && len <= 16) {
        // Fifteen digits and a sign fit the limit of sixteen characters. "-0" comes back as plain
        // 0, and a character that is no digit leaves i short of len and passes the text on to the
        // full reading below.
        const bool negative = text[0] == u'-';
        const qsizetype first = negative ? 1 : 0;
        if (len > first && len - first <= 15) {
            qint64 n = 0;
            qsizetype i = first;
            for (; i < len; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9') break;
                n = n * 10 + (c - u'0');
            }
            if (i == len) {
                // The result is not used; the call makes sure the settings exist after a reading
                // by this short way, as they do after the long one.
                regional();
                return negative && n != 0 ? -double(n) : double(n);
            }
        }
    }
    // The full form is blanks, a sign or "(", digits with group separators, decimals, an exponent,
    // blanks and the closing ")". What is accepted is copied to buf in the plain spelling
    // std::from_chars reads, without groups and with a point.
    const RegionalSettings& rs = regional();
    const QStringView dec(rs.decimalSep);
    const QStringView grp(rs.groupSep);
    char buf[400];
    size_t n = 0;
    qsizetype i = 0;
    const qsizetype len = text.size();
    while (i < len && basic_impl::isBlank(text[i])) ++i;
    bool negative = false, paren = false;
    if (i < len && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    } else if (i < len && text[i] == u'(') {
        // An amount in parentheses is negative: "(12)" reads as -12. A sign and a parenthesis
        // exclude each other, so "-(12)" finds no digit and is refused.
        paren = negative = true;
        ++i;
    }
    while (i < len && basic_impl::isBlank(text[i])) ++i;
    bool digits = false;
    // Integer part, group separators allowed between digits.
    while (i < len) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            // Keeps one place free for the decimal point, which is added below without a test of
            // its own. A number too long for the buffer is refused, not cut.
            if (n + 2 >= sizeof buf) return std::nullopt;
            buf[n++] = static_cast<char>(c.unicode());
            digits = true;
            ++i;
        } else if (digits && !grp.isEmpty() && text.mid(i).startsWith(grp) && grp != dec) {
            // A separator counts when a digit follows; the size of the groups is not checked. With
            // "." for groups "1.2.3" reads as 123, while "1." stops here and fails at the end for
            // its leftover point. If both separators are the same text, the decimal meaning wins.
            const qsizetype next = i + grp.size();
            if (next < len && text[next] >= u'0' && text[next] <= u'9') {
                i = next;
            } else {
                break;
            }
        } else {
            break;
        }
    }
    if (!dec.isEmpty() && i < len && text.mid(i).startsWith(dec)) {
        i += dec.size();
        buf[n++] = '.';
        while (i < len && text[i] >= u'0' && text[i] <= u'9') {
            if (n + 2 >= sizeof buf) return std::nullopt;
            buf[n++] = static_cast<char>(text[i].unicode());
            digits = true;
            ++i;
        }
    }
    // Decimals alone are enough, so ",5" reads as 0.5 where the comma is decimal, but a separator
    // without a digit is no number.
    if (!digits) return std::nullopt;
    // An exponent, as the general form writes very large and very small numbers ("1E+15").
    if (i < len && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < len && (text[j] == u'+' || text[j] == u'-'))
            exp.push_back(static_cast<char>(text[j++].unicode()));
        // Remembered to tell "1E" and "1E+" from a real exponent; both are refused.
        const qsizetype firstDigit = j;
        while (j < len && text[j] >= u'0' && text[j] <= u'9' && exp.size() < 8)
            exp.push_back(static_cast<char>(text[j++].unicode()));
        if (j == firstDigit || n + exp.size() >= sizeof buf) return std::nullopt;
        std::memcpy(buf + n, exp.data(), exp.size());
        n += exp.size();
        i = j;
    }
    while (i < len && basic_impl::isBlank(text[i])) ++i;
    if (paren) {
        if (i >= len || text[i] != u')') return std::nullopt;
        ++i;
        while (i < len && basic_impl::isBlank(text[i])) ++i;
    }
    // The whole text has to be used up: "12abc" is refused here, whereas Val would take the 12.
    if (i != len) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(buf, buf + n, v);
    if (res.ec != std::errc() && res.ec != std::errc::result_out_of_range) return std::nullopt;
    // The test for zero keeps "-0,0" from turning into a negative zero.
    if (negative && v != 0) v = -v;
    return v;
}

bool IsNumeric(QStringView text) { return readRegionalNumber(text).has_value(); }

double CDbl(QStringView text, bool* ok) {
    const auto v = readRegionalNumber(text);
    if (ok) *ok = v.has_value();
    // Unreadable text and a written zero both give 0; ok tells them apart for a caller that passes
    // it.
    return v.value_or(0.0);
}

// Reads as far as it understands and ignores the regional settings: the point is the decimal sign,
// so "12,5" gives 12. Blanks between digits are skipped, so "1 234" gives 1234. Text without a
// leading number gives 0.
double Val(QStringView text) {
    char buf[400];
    size_t n = 0;
    qsizetype i = 0;
    const qsizetype len = text.size();
    auto skip = [&] {
        while (i < len && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    };
    skip();
    bool negative = false;
    if (i < len && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool point = false;
    for (;;) {
        skip();
        if (i >= len) break;
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            if (n + 2 >= sizeof buf) break;
            buf[n++] = static_cast<char>(c.unicode());
        } else if (c == u'.' && !point) {
            point = true;
            buf[n++] = '.';
        } else {
            break;
        }
        ++i;
    }
    double v = 0;
    if (n == 0) return 0;
    // A "0" goes before a leading point: ".5" is read as "0.5", and "." alone as "0.", which is
    // zero.
    if (buf[0] == '.') {
        std::memmove(buf + 1, buf, n);
        buf[0] = '0';
        ++n;
    }
    std::from_chars(buf, buf + n, v);
    return negative && v != 0 ? -v : v;
}

namespace basic_impl {
// %.15G with the runtime's spelling: capital E, trailing zeros dropped.
std::string general15(double x) {
    // NaN and infinity are written as zero too, so neither of their names can reach a text.
    if (x == 0 || !std::isfinite(x)) return "0";
    char buf[48];
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 gives "0.3". The exponent
    // form starts at 1e15, which gives "1E+15" after the letter is changed.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}
}  // namespace basic_impl

QString CStr(double x) {
    // A whole number of up to fifteen digits is its digits (the codes, most amounts): written at once.
    if (x != 0 && std::fabs(x) < 1e15 && x == std::trunc(x)) return QString::number(qint64(x));
    // Fractions, zero and very large values come this way. The point is replaced and no groups are
    // added, so 1234.5 gives "1234,5" under a decimal comma, a text readRegionalNumber takes back.
    const std::string s = basic_impl::general15(x);
    const RegionalSettings& rs = regional();
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()) + 2);
    for (char c : s) {
        if (c == '.')
            out += rs.decimalSep;
        else
            out.append(QLatin1Char(c));
    }
    return out;
}

QString CStr(qint64 n) { return QString::number(n); }

// Independent of the regional settings: the decimal sign is a point, as Val expects. A value that
// is not negative gets a blank where the sign would stand.
QString Str(double x) {
    // A whole number within fifteen digits is its digits behind its sign or a blank.
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        char buf[24];
        char* p = buf;
        if (x >= 0) *p++ = ' ';
        p = std::to_chars(p, buf + sizeof buf, qint64(x)).ptr;
        return QString::fromLatin1(buf, qsizetype(p - buf));
    }
    std::string s = basic_impl::general15(x);
    // The zero before the point is dropped behind the sign: 0.5 gives " .5" and -0.5 gives "-.5".
    const bool neg = !s.empty() && s[0] == '-';
    const size_t d = neg ? 1 : 0;
    if (s.size() > d + 1 && s[d] == '0' && s[d + 1] == '.') s.erase(d, 1);
    if (!neg) s.insert(s.begin(), ' ');
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString Format(double x, QStringView pattern) {
    const basic_impl::Pattern& p = basic_impl::cachedPattern(pattern);
    QString out;
    out.reserve(24);
    if (p.sections.empty() || (p.sections.size() == 1 && p.sections[0].empty)) {
        // An empty pattern writes the general form.
        return CStr(x);
    }
    // The section is chosen from the value before rounding, so 0.3 does not use the section for
    // zero even if it is shown as 0. A missing or empty section falls back to the first, and the
    // "-" is written just in that case: -5 gives "(5)" with "0;(0)" and "-5" with "0".
    const bool negative = x < 0;
    const double ax = std::fabs(x);
    const size_t count = p.sections.size();
    if (x == 0 && count >= 3 && !p.sections[2].empty) {
        basic_impl::formatSection(out, p.sections[2], ax);
    } else if (negative && count >= 2 && !p.sections[1].empty) {
        basic_impl::formatSection(out, p.sections[1], ax);
    } else {
        if (negative) out.append(QLatin1Char('-'));
        basic_impl::formatSection(out, p.sections[0], ax);
    }
    return out;
}

namespace basic_impl {
// True when the grouped digits the amount pattern writes read back as those digits: no separator, or
// one that is no digit and not the decimal separator (which the reading would take for the decimals).
bool groupingReadsBackNow() {
    const RegionalSettings& rs = regional();
    if (rs.groupSep.isEmpty()) return true;
    // With "." for groups and "," for decimals, "1.234" reads back as 1234; with "." for both it
    // would read as 1.234, so that setting answers false.
    const char16_t g = rs.groupSep.front().unicode();
    return rs.groupSep.size() == 1 && (g < u'0' || g > u'9') &&
           !(rs.decimalSep.size() == 1 && rs.decimalSep.front().unicode() == g);
}
// The same, found once for each setting of the regional settings.
bool groupingReadsBack() {
    // Starts below settingsGeneration, which begins at 1, so the first call works the answer out.
    static quint64 generation = 0;
    static bool readsBack = false;
    // The second test covers an empty slot: groupingReadsBackNow then calls regional(), which
    // fills it before the separators are compared.
    if (generation != settingsGeneration || !current()) {
        readsBack = groupingReadsBackNow();
        generation = settingsGeneration;
    }
    return readsBack;
}
}  // namespace basic_impl

bool wholeAmountsReadBack() { return basic_impl::groupingReadsBack(); }

// Gives the value that is left after writing x with kAmountPattern and reading the text again.
// Whole amounts below 1e15 come back unchanged, so they skip the round trip when the separators
// allow it. Adding 0.0 turns a negative zero into a plain one.
double amountReadBack(double x) {
    if (std::fabs(x) < 1e15 && x == std::trunc(x) && basic_impl::groupingReadsBack()) return x + 0.0;
    const auto v = readRegionalNumber(Format(x, kAmountPattern));
    return v ? *v + 0.0 : 0.0;
}

QString Format(const QString& text, QStringView pattern) {
    const auto v = readRegionalNumber(text);
    // Text that is not a number comes back as it was given, without a sign that it was not
    // formatted.
    if (!v) return text;
    return Format(*v, pattern);
}

// The two differ below zero: Int(-2.5) is -3 and Fix(-2.5) is -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }
int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// Format rounds halves away from zero and shows 2.5 as "3" with "0", so the two must not be
// exchanged. Negative decimals count as 0.
double Round(double x, int decimals) {
    if (decimals <= 0) return std::nearbyint(x) + 0.0;
    const double p = std::pow(10.0, decimals);
    const double y = x * p;
    // When the scaling leaves the range of a double, the value is returned as it came; it is then
    // far too large to have decimals.
    if (!std::isfinite(y)) return x;
    return std::nearbyint(y) / p + 0.0;
}

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number) {}

OverflowError::OverflowError() : RuntimeError(6, QStringLiteral("Desbordamiento")) {}

namespace basic_impl {
// The rounded value when it lies in lo..hi; NaN and infinities never do.
std::optional<qint64> roundedInRange(double x, qint64 lo, qint64 hi) {
    // Rounding comes before the range test: for CInt 32767.4 still fits, but 32767.5 becomes 32768
    // and does not. The comparison is written as a negated "inside" because NaN fails both halves
    // of it.
    const double r = std::nearbyint(x);
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) return std::nullopt;
    return static_cast<qint64>(r);
}
constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();
}  // namespace basic_impl

// FitsCInt and FitsCLng let a caller ask first instead of catching OverflowError. They share
// roundedInRange and the bounds with CInt and CLng, so a changed limit must be changed in both
// places.
bool FitsCInt(double x) { return basic_impl::roundedInRange(x, -32768, 32767).has_value(); }
bool FitsCLng(double x) {
    return basic_impl::roundedInRange(x, basic_impl::kLongMin, basic_impl::kLongMax).has_value();
}
int CInt(double x) {
    const auto r = basic_impl::roundedInRange(x, -32768, 32767);
    if (!r) throw OverflowError();
    return static_cast<int>(*r);
}
qint32 CLng(double x) {
    const auto r = basic_impl::roundedInRange(x, basic_impl::kLongMin, basic_impl::kLongMax);
    if (!r) throw OverflowError();
    return static_cast<qint32>(*r);
}
// Text that cannot be read counts as 0 by way of CDbl and raises nothing; a number that reads but
// lies out of range throws OverflowError.
int CInt(QStringView text) { return CInt(CDbl(text)); }
qint32 CLng(QStringView text) { return CLng(CDbl(text)); }

namespace basic_impl {
// The counterpart of CInt and CLng that does not throw: it cuts the decimals off instead of
// rounding, 2.9 giving 2, and pulls values outside the range to the nearer bound. NaN is taken as
// 0 before the bounds apply. It expects lo not above hi.
template <class T>
T clampedWhole(double x, T lo, T hi) {
    const double t = std::isnan(x) ? 0.0 : std::trunc(x);
    // Compared as doubles: a bound the double rounds (2^63 - 1 reads 2^63) still takes every value
    // at or beyond it, and what is left below converts exactly.
    if (t <= static_cast<double>(lo)) return lo;
    if (t >= static_cast<double>(hi)) return hi;
    return static_cast<T>(t);
}
}  // namespace basic_impl

int clampedInt(double x, int lo, int hi) { return basic_impl::clampedWhole<int>(x, lo, hi); }
qint64 clampedInt64(double x, qint64 lo, qint64 hi) { return basic_impl::clampedWhole<qint64>(x, lo, hi); }

// =============================================================================================
// Dates

void setClock(std::function<QDateTime()> c) { basic_impl::clock() = std::move(c); }

// The one place where the clock is read; Date() comes through here as well, so a clock given to
// setClock governs both.
QDateTime Now() {
    const auto& c = basic_impl::clock();
    return c ? c() : basic_impl::systemNow();
}

QDate Date() { return Now().date(); }

// Months and days outside their ranges carry over: month 14 of 2024 is February 2025, and day 0 of
// March 2024 is 29 February. Years 0 to 99 are taken as short forms and widened first.
QDate DateSerial(int year, int month, int day) {
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Carry months into years, then days from the first of the month.
    int m0 = month - 1;
    // Integer division cuts towards zero, so months before January need their own formula: month 0
    // gives m0 = -1, one year back, and the next line turns m0 into 11, December.
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    const QDate first(year, m0 + 1, 1);
    if (!first.isValid()) return QDate();
    const QDate d = first.addDays(static_cast<qint64>(day) - 1);
    // A result outside the years 100 to 9999 is an invalid date, which the caller has to test for.
    if (d.year() < 100 || d.year() > 9999) return QDate();
    return d;
}

// Works through the pattern in runs of the same letter, upper or lower case alike, and the length
// of the run picks the form: on 5 March "d" gives "5", "dd" gives "05" and "mmmm" the name of the
// month in the regional language.
QString FormatDate(const QDateTime& dt, QStringView pattern) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale loc(regional().localeName);
    QString out;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    bool afterHour = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == c.toLower()) ++run;
        const char16_t lc = c.toLower().unicode();
        if (c == u'\\' && i + 1 < n) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            // Quoted text left open runs to the end of the pattern; stop + 1 then lies beyond n
            // and ends the loop.
            const qsizetype stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        switch (lc) {
            case u'd':
                out += run >= 2 ? two(d.day()) : QString::number(d.day());
                break;
            case u'm':
                // "m" is the minute when it follows the hour, as in "hh:mm", and the month
                // elsewhere, as in "dd/mm". Three or more letters mean the month's name even after
                // an hour; "n" is the minute in both positions.
                if (afterHour && run <= 2) {
                    out += run == 2 ? two(t.minute()) : QString::number(t.minute());
                } else if (run >= 4) {
                    out += loc.standaloneMonthName(d.month(), QLocale::LongFormat);
                } else if (run == 3) {
                    out += loc.standaloneMonthName(d.month(), QLocale::ShortFormat);
                } else {
                    out += run == 2 ? two(d.month()) : QString::number(d.month());
                }
                break;
            case u'y':
                // Three letters or more write four digits, one or two write the last two: 2024
                // gives "24".
                out += run >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                                : two(d.year() % 100);
                break;
            case u'h':
                out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
                break;
            case u'n':
                out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
                break;
            case u's':
                out += run >= 2 ? two(t.second()) : QString::number(t.second());
                break;
            default:
                // Everything else is copied as it stands, "/" and ":" included; they are not
                // replaced by the regional separators.
                out += pattern.mid(i, run);
                break;
        }
        // Separators keep the flag, so the ":" in "hh:mm" does not lose the hour; the next date or
        // time letter other than "h" ends it.
        afterHour =
            lc == u'h' || (afterHour && (lc != u'd' && lc != u'y' && lc != u'm' && lc != u's' && lc != u'n'));
        i += run;
    }
    return out;
}

QString FormatDate(const QDate& d, QStringView pattern) {
    // Midnight fills the time, so hour, minute and second letters in the pattern write zeros.
    return FormatDate(QDateTime(d, QTime(0, 0)), pattern);
}

QString regionalDateText(const QDate& d) {
    // Passes the format held in the settings and not the locale's own short form, whose year may
    // have two digits.
    return QLocale(regional().localeName).toString(d, regional().shortDateFormat);
}

QString regionalDateTimeText(const QDateTime& dt) {
    const RegionalSettings& rs = regional();
    const QLocale loc(rs.localeName);
    return loc.toString(dt.date(), rs.shortDateFormat) + QLatin1Char(' ') +
           loc.toString(dt.time(), rs.longTimeFormat);
}

// Leaves the regional settings aside, so the text is the same under each of them and sorts in date
// order.
QString isoDateTimeText(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// A date alone is stored as midnight, the one spelling the database layer binds for a date, so that
// "WHERE d = ?" finds a row whichever way its date was written.
QString isoDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// Takes three groups of digits with one kind of separator and, after a blank, an optional time.
// Everything else gives an invalid QDateTime, which is what IsDate tests. A time alone is refused,
// because ":" is no date separator.
QDateTime CDate(QStringView text) {
    const QString s = text.trimmed().toString();
    if (s.isEmpty()) return QDateTime();
    // Split off a time part.
    QString datePart = s, timePart;
    const qsizetype sp = s.indexOf(QLatin1Char(' '));
    if (sp > 0) {
        datePart = s.left(sp);
        timePart = s.mid(sp + 1).trimmed();
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        const QStringList tp = timePart.split(QLatin1Char(':'));
        // Hours and minutes are required, seconds may be left out and stay 0. A suffix such as
        // "PM" sticks to the last part, fails the conversion to a number and refuses the text.
        if (tp.size() < 2 || tp.size() > 3) return QDateTime();
        int v[3] = {0, 0, 0};
        for (qsizetype k = 0; k < tp.size(); ++k) {
            bool ok = false;
            v[k] = tp[k].toInt(&ok);
            if (!ok || tp[k].isEmpty()) return QDateTime();
        }
        time = QTime(v[0], v[1], v[2]);
        if (!time.isValid()) return QDateTime();
    }
    QStringList parts;
    QString cur;
    QChar sep;
    for (QChar c : datePart) {
        if (c.isDigit()) {
            cur += c;
        } else if (c == u'/' || c == u'-' || c == u'.') {
            // The first separator binds the rest: "01/02-2024" is refused.
            if (!sep.isNull() && c != sep) return QDateTime();
            sep = c;
            parts << cur;
            cur.clear();
        } else {
            return QDateTime();
        }
    }
    parts << cur;
    if (parts.size() != 3) return QDateTime();
    // An empty group, as in "1//2024", is refused, and the limit of four digits keeps the
    // conversions below in range.
    for (const QString& p : parts)
        if (p.isEmpty() || p.size() > 4) return QDateTime();
    int a = parts[0].toInt(), b = parts[1].toInt(), c = parts[2].toInt();
    int y = 0, m = 0, d = 0;
    // A first group of four digits is the year whatever the regional order, so "2024-03-05" is 5
    // March under each setting.
    if (parts[0].size() == 4) {
        y = a, m = b, d = c;
    } else {
        switch (regional().dateOrder) {
            case DateOrder::MDY:
                m = a, d = b, y = c;
                break;
            case DateOrder::YMD:
                y = a, m = b, d = c;
                break;
            case DateOrder::DMY:
                d = a, m = b, y = c;
                break;
        }
        // The year is widened when it was written with one or two digits, which is why the length
        // of the text is tested and not its value. In day-first order "5/3/24" is 5 March 2024 and
        // "5/3/30" is in 1930.
        if (regional().dateOrder != DateOrder::YMD && parts[2].size() <= 2)
            y = basic_impl::twoDigitYear(y);
        else if (regional().dateOrder == DateOrder::YMD && parts[0].size() <= 2)
            y = basic_impl::twoDigitYear(y);
    }
    const QDate date(y, m, d);
    // Nothing carries over here, unlike in DateSerial: 31 February is refused.
    if (!date.isValid()) return QDateTime();
    return QDateTime(date, time);
}

bool IsDate(QStringView text) { return CDate(text).isValid(); }

namespace basic_detail {

// A letter or digit that is drawn: the Hangul fillers are letters drawn as nothing.
bool letraODigito(char32_t c) {
    if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0) return false;
    // The test goes by Unicode category, so accented and non-Latin letters count; a combining mark
    // by itself does not.
    switch (QChar::category(c)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
            return true;
        default:
            return false;
    }
}

}  // namespace basic_detail

bool hasLetterOrDigit(QStringView text) {
    // The conversion to UTF-32 joins surrogate pairs, so a character outside the basic plane is
    // classed as a whole and not as two halves.
    for (const char32_t c : text.toUcs4())
        if (basic_detail::letraODigito(c)) return true;
    return false;
}

bool hasVisibleCharacter(QStringView text) {
    for (const char32_t c : text.toUcs4()) {
        if (basic_detail::letraODigito(c)) return true;
        // The Braille pattern blank is a symbol drawn as nothing.
        if (c == 0x2800) continue;
        // Beyond letters and digits, punctuation and symbols count as drawn. Blanks, control
        // characters, format characters such as the zero-width space and lone combining marks fall
        // to the default, so a text made up of them answers false.
        switch (QChar::category(c)) {
            case QChar::Punctuation_Connector:
            case QChar::Punctuation_Dash:
            case QChar::Punctuation_Open:
            case QChar::Punctuation_Close:
            case QChar::Punctuation_InitialQuote:
            case QChar::Punctuation_FinalQuote:
            case QChar::Punctuation_Other:
            case QChar::Symbol_Math:
            case QChar::Symbol_Currency:
            case QChar::Symbol_Modifier:
            case QChar::Symbol_Other:
                return true;
            default:
                break;
        }
    }
    return false;
}

void reiniciarBasic() {
    // The next use reads the environment again and the time comes from the system. The pattern
    // cache can stay, because a parsed pattern holds no regional separator; those are put in while
    // formatting.
    resetRegionalSettings();
    setClock({});
}

}  // namespace platform::basic
