#pragma once
// The language runtime the program computes with: regional settings, number reading and writing
// (Val, CStr, Str, Format, CDbl, CInt, CLng, IsNumeric), Int, Fix, banker's Round and dates.
//
// Every amount the program shows is written with Format(x, "#,##0;(#,##0)") under the regional
// separators and read back with the regional reading, so both directions live here and share one set
// of regional settings. The settings come from Qt's locale data for the locale named by LC_ALL /
// LC_NUMERIC / LANG; an unset name, or one whose language part is C or POSIX, means es_CL (decimal
// comma, grouping point), the setting the program is made for. Tests install settings explicitly.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace platform::basic {

// ---------------------------------------------------------------------------------------------
// Regional settings

enum class DateOrder { DMY, MDY, YMD };

struct RegionalSettings {
    QString localeName;       // "es_CL", "en_US", ...
    QString decimalSep;       // locale item 14: "," under es_CL
    QString groupSep;         // locale item 15: "." under es_CL
    QString listSep;          // locale item 12
    QString dateSep;          // locale item 29: "-" under es_CL
    QString timeSep;          // locale item 30: ":"
    QString shortDateFormat;  // Qt date format of the short date ("dd-MM-yyyy" under es_CL)
    QString longTimeFormat;   // Qt time format of the long time ("H:mm:ss" under es_CL)
    DateOrder dateOrder = DateOrder::DMY;
};

// Settings of a locale name as Qt's locale data gives them ("es_CL", "en_US.UTF-8", "de_DE@euro").
// A name whose language part is empty, "C" or "POSIX" gives es_CL.
RegionalSettings regionalSettingsFor(const QString& localeName);
// The locale name the environment names: LC_ALL, else LC_NUMERIC, else LANG (first one set and not
// empty); "" when none is set.
QString environmentLocaleName();
// The settings in force: those installed with setRegionalSettings, else those of the environment
// (read once and kept until resetRegionalSettings).
const RegionalSettings& regional();
void setRegionalSettings(const RegionalSettings& settings);
// Forgets installed or cached settings: the next call reads the environment again.
void resetRegionalSettings();

// ---------------------------------------------------------------------------------------------
// Numbers

// Regional number reading: optional blanks; an optional "-" or "+", or an opening "(" that makes
// the number negative and must be closed by ")" at the end; digits, with the regional group
// separator accepted between digits of the integer part; optionally the regional decimal separator
// and digits; an optional exponent ("1E+15", as CStr writes large numbers); optional blanks. nullopt
// when the text is not a number (empty text included).
std::optional<double> readRegionalNumber(QStringView text);
// True when the text reads as a number with the regional reading.
bool IsNumeric(QStringView text);
// CDbl of a text: the regional reading; 0 (and *ok false) when the text is not a number.
double CDbl(QStringView text, bool* ok = nullptr);

// Leading-number reading (Val): blanks, tabs and line feeds are skipped wherever they stand; an
// optional sign, digits, optionally "." and digits; stops at the first character that does not fit.
// "." is always the decimal point; no digits give 0. Val(" 1 2.5x") = 12.5, Val("1.234,5") = 1.234.
double Val(QStringView text);

// General form of a number (CStr): up to 15 significant digits, no grouping, the regional decimal
// separator, a leading "-" when negative; exponent form ("1E+15", "1,5E-05") from 1e15 up and below
// 1e-4, as the runtime wrote them. CStr(1234.5) = "1234,5" under es_CL.
QString CStr(double x);
QString CStr(qint64 n);
inline QString CStr(int n) { return CStr(static_cast<qint64>(n)); }
// Str: like CStr but "." always the decimal point, a leading blank for a value that is not
// negative, and no zero before the point of a value below one: Str(5) = " 5", Str(0.5) = " .5",
// Str(-2.5) = "-2.5".
QString Str(double x);

// Format of a number with a number pattern: "0" and "#" digit placeholders, "," grouping, "." the
// decimal point (both written with the regional separators), "%" (times 100), "\x" and "..."
// literals, any other character literal; one to three sections separated by ";" (positive and zero;
// negative, written without a sign; zero). Digits are rounded half away from zero on the value's
// 15 significant digits (Format(2.675, "0.00") = "2,68"). Digits beyond the integer placeholders go
// in front of the first one (Format(123456789, "00\.000\.000\-") = "123.456.789-"). The section
// goes by the sign of the value before rounding, as the runtime's did: Format(-0.4, "#,##0;(#,##0)")
// is "(0)" and Format(-0.001, "0.00") is "-0,00".
// Patterns are parsed once and kept, so repeated formatting is cheap.
QString Format(double x, QStringView pattern);
// Format of a text: a text that reads as a number (regional reading) is formatted as that number;
// any other text comes back unchanged.
QString Format(const QString& text, QStringView pattern);

// The amount pattern used everywhere.
inline constexpr char16_t kAmountPattern[] = u"#,##0;(#,##0)";
// What the amount text of x (Format(x, kAmountPattern)) reads back as with the regional reading, plus
// 0.0 (no negative zero); 0 when it does not read. A whole number within fifteen digits reads back as
// itself, which is found without writing the text; any other goes through the text.
double amountReadBack(double x);
// Whether every whole number within fifteen digits reads back as itself under the regional settings
// now (amountReadBack gives it unchanged): a reader of many amounts asks once, not for every amount.
bool wholeAmountsReadBack();

// Int: the largest whole number not above x. Fix: x truncated toward zero.
double Int(double x);
double Fix(double x);
int Sgn(double x);
// Round: banker's rounding (a half goes to the even digit) of x * 10^decimals, as the runtime's
// Round does: Round(2.5) = 2, Round(3.5) = 4, Round(0.125, 2) = 0.12. Negative decimals count as 0.
double Round(double x, int decimals = 0);
// An error of the runtime that stops the procedure raising it: its number and description, as the
// runtime gave them. The form layer shows one escaping an event handler in the runtime's error box.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    int number_;
};
// Error 6: a value outside the range of the type it is converted to.
class OverflowError : public RuntimeError {
public:
    OverflowError();
};

// CInt / CLng: banker's rounding to a 16-bit / 32-bit integer. Outside the range, and for NaN or an
// infinity, they raise OverflowError, as the runtime did: a value never passes cut down unseen.
// Callers that must go on test the range first with FitsCInt / FitsCLng.
int CInt(double x);
qint32 CLng(double x);
bool FitsCInt(double x);
bool FitsCLng(double x);
// The same of a text read with the regional reading (0 when it is not a number).
int CInt(QStringView text);
qint32 CLng(QStringView text);
// A stored number read as a count, an index or a flag: its whole part (toward zero, as a cast takes it)
// held within lo..hi, NaN as 0 held there. A value out of range reads as the nearest the reader can show
// (a month count of 1e14 as the last month), never as a cast of a double its type cannot hold, whose
// result is undefined. A reader that must tell the user compares the value with the range itself.
int clampedInt(double x, int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max());
qint64 clampedInt64(double x, qint64 lo = std::numeric_limits<qint64>::min(),
                    qint64 hi = std::numeric_limits<qint64>::max());

// ---------------------------------------------------------------------------------------------
// Texts

// Whether the text has a character that shows: a letter, a digit, a punctuation mark or a symbol.
// Blanks, control and format characters (a zero-width space U+200B, a byte-order mark U+FEFF, a
// direction mark U+200E), combining marks with nothing to sit on, unassigned code points and the
// letters that stand for a blank (the Hangul fillers U+3164 and U+FFA0, the Braille blank U+2800) do
// not: a name made only of them is no name.
bool hasVisibleCharacter(QStringView text);
// Whether the text holds a drawn letter or digit (what hasVisibleCharacter counts, less punctuation
// and symbols): a name of punctuation or symbols alone names nobody.
bool hasLetterOrDigit(QStringView text);

// ---------------------------------------------------------------------------------------------
// Dates

// The clock: Now() and Date() read it. Tests install a fixed clock; nullptr restores the system's.
void setClock(std::function<QDateTime()> clock);
QDateTime Now();
QDate Date();

// DateSerial: the date of year, month and day, with months and days outside their ranges carried
// over as the runtime did (month 13 = January of the next year, day 0 = the last day of the month
// before). An invalid QDate when the year leaves 100..9999.
QDate DateSerial(int year, int month, int day);

// Format of a date with the runtime's date tokens: d dd, m mm (minutes after h/hh), mmm mmmm (month
// names of the regional language), yy yyyy, h hh, n nn, s ss, "\x" and "..." literals; every other
// character ("/", ":", "-", blanks) is written as it stands. FormatDate(d, "yyyymmdd") = "20220405".
QString FormatDate(const QDateTime& dt, QStringView pattern);
QString FormatDate(const QDate& d, QStringView pattern);

// Regional text of a date and of a date and time: the short date, and the short date, a blank and
// the long time (the text the program showed and wrote for "the current date and time").
QString regionalDateText(const QDate& d);
QString regionalDateTimeText(const QDateTime& dt);
// Stored form of a date and time: ISO "yyyy-MM-dd hh:mm:ss"; a date alone is stored at midnight
// ("2022-04-05 00:00:00"), as the database layer binds a QDate.
QString isoDateTimeText(const QDateTime& dt);
QString isoDateText(const QDate& d);
// Reading a date text (CDate / IsDate): the ISO forms, or day, month and year (in the regional
// order) separated by "/", "-" or "."; an optional time "h:mm[:ss]" after a blank. A two-digit year
// counts from 1930 to 2029. An invalid QDateTime when the text is not a date.
QDateTime CDate(QStringView text);
bool IsDate(QStringView text);

// Back to the run's start: the regional settings read again from the environment, the real clock.
void reiniciarBasic();

}  // namespace platform::basic
