/*
 * Calculates and checks RUT check digits, converts RUTs between dotted and compact forms, and
 * offers small helpers for regional settings, file existence and column alignment. The check digit
 * is a modulus-11 sum over the text written with the display pattern, so a digit's place in that
 * text selects its weight. DigitoVerificadorRut and ValidarRut each work out this sum with the
 * same digitValue and weight helpers, and a change to the pattern or the weights affects both. The
 * conversions cut by fixed character positions, which is why they first pad the text to a known
 * width.
 */
#include "common/GLQN32.h"

#include <QDir>
#include <QFileInfo>

#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Services.h"

namespace glqn32 {

namespace basic = platform::basic;

// The display pattern of a RUT's number part.
constexpr char16_t kRutPattern[] = u"00\\.000\\.000\\-";
// Modulus-11 weights by position of the display text; "." and positions past the end weigh 0.
constexpr char kWeights[] = "32.765.432";

// Dots, dashes, blanks and letters count as 0, so the sums can run over the whole display text
// without skipping them.
int digitValue(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0; }

// Positions count from 0 and line up with "12.345.678": the first digit weighs 3, the second 2,
// the dot 0, the next digit 7. The terminating null of the table is excluded by the - 1.
int weight(qsizetype pos0) {
    if (pos0 < 0 || pos0 >= static_cast<qsizetype>(sizeof kWeights - 1)) return 0;
    const char w = kWeights[pos0];
    return w >= '0' && w <= '9' ? w - '0' : 0;
}

// Mid$(s, start, length) with 1-based start: characters past the end are simply not there.
QString midOneBased(const QString& s, qsizetype start1, qsizetype length = -1) {
    // start1 must be 1 or more; a length of -1 takes everything up to the end.
    if (start1 > s.size()) return QString();
    return s.mid(start1 - 1, length);
}

// Used after putting padding in front, this right-aligns a text to n characters. A longer text
// loses its leading characters, and one still short after the padding comes back short.
QString rightmost(const QString& s, qsizetype n) { return s.size() <= n ? s : s.right(n); }

// VB's Trim: blanks only.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

// Expects nine characters, two, three and three for the number and the last for the check digit:
// "123456785" becomes "12.345.678-5". With a shorter text the missing parts are empty but the dots
// and the dash are still written.
QString displayFromCompact(const QString& r) {
    // Written into one text, not made of a text per part: a grid of thousands of RUTs shows each.
    const auto parte = [&r](qsizetype start1, qsizetype length) {
        // The views point into r and copy nothing, so they are valid only while r lives, which
        // covers the appends below.
        return start1 > r.size() ? QStringView() : QStringView(r).mid(start1 - 1, length);
    };
    QString t;
    // Room for the two dots and the dash.
    t.reserve(r.size() + 3);
    t.append(parte(1, 2)).append(u'.').append(parte(3, 3)).append(u'.').append(parte(6, 3)).append(u'-');
    return t.append(parte(9, -1));
}

}  // namespace glqn32

// Traced for 12345678, written "12.345.678-": 3+4+21+24+25+24+21+16 = 138, the remainder by 11 is
// 6, and 11 - 6 gives "5". The weights add up to 32, so the sum is at most 288 and fits 16 bits.
QString DigitoVerificadorRut(const QString& numero) {
    const QString t = platform::basic::Format(numero, glqn32::kRutPattern);
    qint16 s = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        s = static_cast<qint16>(s + glqn32::digitValue(t[i]) * glqn32::weight(i));
    // The remainder runs from 0 to 10, so d runs from 1 to 11; the two values that are not a
    // single digit become "K" and "0".
    const int d = 11 - (s % 11);
    if (d == 10) return QStringLiteral("K");
    if (d == 11) return QStringLiteral("0");
    return QString::number(d);
}

QString FormatearRut(const QString& rut, bool agregarDigito) {
    if (glqn32::trimBlanks(rut).isEmpty()) return QString();
    QString r = rut;
    // Appended before the direction is chosen, so the digit is calculated from the text as it was
    // received.
    if (agregarDigito) r += DigitoVerificadorRut(r);
    const QString blanks = QStringLiteral("     ");
    if (r.contains(QLatin1Char('.'))) {
        // Right-aligned to twelve characters so that the cuts skip the dots and the dash at
        // positions 3, 7 and 11: "1.234.567-4" gains a leading blank and gives " 12345674".
        const QString p = glqn32::rightmost(blanks + r, 12);
        return glqn32::midOneBased(p, 1, 2) + glqn32::midOneBased(p, 4, 3) + glqn32::midOneBased(p, 8, 3) +
               glqn32::midOneBased(p, 12);
    }
    return glqn32::displayFromCompact(glqn32::rightmost(blanks + r, 9));
}

QString AlternarFormatoRut(const QString& rut) {
    if (glqn32::trimBlanks(rut).isEmpty()) return QString();
    QString r = rut;
    if (r.contains(QLatin1Char('.')))
        return glqn32::midOneBased(r, 1, 2) + glqn32::midOneBased(r, 4, 3) + glqn32::midOneBased(r, 8, 3) +
               glqn32::midOneBased(r, 12, 1);
    // "12345674" becomes "012345674" and then "01.234.567-4". A text longer than nine characters
    // is not shortened here; what follows the ninth is dropped by the cuts.
    if (r.size() < 9) r = glqn32::rightmost(QStringLiteral("0000000000000") + r, 9);
    return glqn32::midOneBased(r, 1, 2) + QLatin1Char('.') + glqn32::midOneBased(r, 3, 3) + QLatin1Char('.') +
           glqn32::midOneBased(r, 6, 3) + QLatin1Char('-') + glqn32::midOneBased(r, 9, 1);
}

bool ValidarRut(const QString& rut, QString& formateado) {
    formateado.clear();
    QString numero;
    const QString s = glqn32::trimBlanks(rut);
    if (s.isEmpty() || s == QLatin1String("0")) return false;
    // Stops before the last character, which is the check character and is judged at the end.
    // Blanks between the digits are refused, since only the outer ones were trimmed.
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9')
            numero += c;
        else if (c != u'-' && c != u'.')
            return false;
    }
    // The body has at most eight digits (99.999.999): a longer one would be cut to eight by the
    // display pattern and taken for another person's RUT.
    qsizetype cifras = numero.size();
    // Leading zeros do not count towards the limit: "0012345678" has ten digits but counts as
    // eight.
    for (QChar c : numero) {
        if (c != u'0') break;
        --cifras;
    }
    if (cifras > 8) return false;
    // The pattern ends in a dash, so the check character goes straight after it. It is written
    // before the verdict, which lets the caller show a RUT whose check digit is wrong.
    formateado = platform::basic::Format(numero, glqn32::kRutPattern) + s.right(1).toUpper();
    // The all-zero RUT needs its own refusal because it would pass the arithmetic: its sum is 0, d
    // is 11, and 11 is written as "0".
    if (QString(formateado).remove(QLatin1Char(' ')) == QLatin1String("00.000.000-0")) return false;
    qint32 s2 = 0;
    // Leaves out the last two characters, the dash and the check character, which must not enter
    // the sum.
    for (qsizetype j = 0; j < formateado.size() - 2; ++j)
        s2 += glqn32::digitValue(formateado[j]) * glqn32::weight(j);
    const int d = 11 - (s2 % 11);
    const QChar c = formateado.back();
    // "0" and "K" stand for 11 and 10, so they are compared apart from the other digits. Any other
    // letter has the value 0, which d never takes, and so fails in the last comparison.
    if (c == u'0') return d == 11;
    if (c == u'K') return d == 10;
    return glqn32::digitValue(c) == d;
}

// Only rewrites the form; the check digit is not verified, which is the work of ValidarRut.
QString NormalizarRut(const QString& rut) {
    QString s = FiltrarAlfanumericos(rut);
    if (s.isEmpty()) return QString();  // the number part cannot be taken: the error path
    // The last character is kept apart as the check character and the rest is padded with zeros to
    // eight digits: "8765432K" gives "08765432" and "K".
    if (s.size() != 9) s = platform::basic::Format(s.left(s.size() - 1), u"00000000") + s.right(1);
    return glqn32::midOneBased(s, 1, 2) + QLatin1Char('.') + glqn32::midOneBased(s, 3, 3) + QLatin1Char('.') +
           glqn32::midOneBased(s, 6, 3) + QLatin1Char('-') + glqn32::midOneBased(s, 9, 1);
}

// Keeps the order of the characters, on which NormalizarRut relies when it takes the last one as
// the check character.
QString FiltrarAlfanumericos(const QString& valor) {
    QString out;
    out.reserve(valor.size());
    for (QChar c : valor)
        if (EsAlfanumerico(QString(c))) out += c.toUpper();
    return out;
}

QString LeerInfoRegional(int item) {
    const platform::basic::RegionalSettings& rs = platform::basic::regional();
    switch (item) {
        case 12:
            return rs.listSep;
        case 14:
            return rs.decimalSep;
        case 15:
            return rs.groupSep;
        case 29:
            return rs.dateSep;
        case 30:
            return rs.timeSep;
        case 31:
            return rs.shortDateFormat;
        default:
            return QString();
    }
}

bool SeparadoresRegionalesDistintos() { return LeerInfoRegional(14) != LeerInfoRegional(15); }

bool checkRegionalSeparators() {
    if (SeparadoresRegionalesDistintos()) return true;
    platform::Beep();
    platform::MsgBox(QStringLiteral("Se ha detectado una inconsistencia en la definición de su configuración "
                                    "regional.\nPor favor, revise desde el Panel de Control que definición "
                                    "está usando para el símbolo decimal y el separador de miles.\nCorrija "
                                    "esta inconsistencia antes de ejecutar esta aplicación."),
                     platform::vbExclamation);
    return false;
}

QString CarpetaWindows() { return platform::files::windowsFolder(); }

namespace glqn32 {

bool hasWildcard(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

// The folder and the last part of a program path; a path ending with a separator lists its folder.
void splitPath(const QString& path, QString& folder, QString& name) {
    // Both kinds of slash are accepted: "C:\datos\*.txt" gives "C:/datos" and "*.txt". A bare name
    // gets the folder ".", and a path ending in a separator leaves name empty.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype cut = p.lastIndexOf(QLatin1Char('/'));
    folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    name = p.mid(cut + 1);
}

// Entries of a folder matching a pattern with "*" and "?", without regard to case. "*.*" matches
// every name, as it did on the original platform.
QStringList matchingEntries(const QString& folder, QString pattern, QDir::Filters filters) {
    // QDir would take the dot literally and leave out names without an extension.
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    QDir dir(platform::files::nativePath(folder));
    if (!dir.exists()) return {};
    return dir.entryList(QStringList{pattern}, filters, QDir::Name | QDir::IgnoreCase);
}

}  // namespace glqn32

// A name without wildcards is looked up directly, and one with them by listing its folder. The
// mask bits add to ordinary files: 2 hidden entries, 4 system entries, 16 folders.
bool ExisteArchivoDir(const QString& path, int mask) {
    if (glqn32::trimBlanks(path).isEmpty()) return false;
    QString folder, name;
    glqn32::splitPath(path, folder, name);
    QDir::Filters filters = QDir::Files;
    // QDir::Dirs also lists "." and "..", so with this bit an existing folder matched by "*" gives
    // true even when it is empty.
    if (mask & 16) filters |= QDir::Dirs;
    if (mask & 2) filters |= QDir::Hidden;
    if (mask & 4) filters |= QDir::System;
    if (name.isEmpty()) name = QStringLiteral("*");
    if (!glqn32::hasWildcard(name)) {
        const QFileInfo fi(platform::files::nativePath(path));
        if (!fi.exists()) return false;
        // Tested before the kind of entry, so a hidden folder needs both bits, 2 and 16.
        if (fi.isHidden() && !(mask & 2)) return false;
        if (fi.isDir()) return (mask & 16) != 0;
        return fi.isFile();
    }
    const QStringList entries = glqn32::matchingEntries(folder, name, filters);
    for (const QString& e : entries)
        if (!glqn32::trimBlanks(e).isEmpty()) return true;
    return false;
}

void UbicarControlEnColumna(platform::forms::FlexGrid& grid, platform::forms::ControlBase& control, int col) {
    namespace forms = platform::forms;
    QWidget* w = control.widget();
    // With a parent, the grid's edge is a difference of window positions: a grid 100 pixels in and
    // a container 40 pixels in give 60. Without one, the grid's own x is used.
    QWidget* contenedor = w->parentWidget();
    // The grid's left edge in the control's container: both measured from the window they share.
    const int bordePx = contenedor ? grid.mapTo(grid.window(), QPoint(0, 0)).x() -
                                         contenedor->mapTo(contenedor->window(), QPoint(0, 0)).x()
                                   : grid.x();
    try {
        // The edge is in pixels while the column positions are added in twips, so it is converted
        // before the sum.
        const int x = forms::toTwips(bordePx);
        // ColPos is evaluated before setLeft runs, so if it throws for a missing column the
        // control has not moved yet.
        control.setLeft(x + grid.ColPos(col) + forms::TwipsPerPixel - 10);
        control.setWidth(grid.ColWidth(col) + forms::TwipsPerPixel);
    } catch (...) {
        // A column that is not there leaves the control where it was.
    }
}
