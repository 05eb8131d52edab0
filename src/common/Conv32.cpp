#include "common/Conv32.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace conv32 {

namespace basic = platform::basic;

// The text formatted with the pattern and read back with the regional reading: blank or
// non-numeric text gives 0 (the formatting leaves it as it is, and it does not read the second time
// either).
double readThroughPattern(const QString& texto, QStringView pattern) {
    const auto v = basic::readRegionalNumber(texto);
    if (!v) return 0;
    const auto w = basic::readRegionalNumber(basic::Format(*v, pattern));
    return w ? *w + 0.0 : 0.0;
}

// A number read from the text that no amount can be: written with an exponent, not finite, or with
// more integer digits (before the regional decimal separator) than an amount holds.
bool excedido(const QString& texto, double v) {
    if (!std::isfinite(v) || texto.contains(u'e', Qt::CaseInsensitive)) return true;
    const QString& decimal = basic::regional().decimalSep;
    const qsizetype corte = decimal.isEmpty() ? -1 : texto.indexOf(decimal);
    int digitos = 0;
    for (const QChar c : QStringView(texto).left(corte < 0 ? texto.size() : corte))
        if (c >= u'0' && c <= u'9') ++digitos;
    return digitos > kDigitosMonto;
}

}  // namespace conv32

QString textoMonto(double valor) {
    // A whole amount (every amount a grid of ten thousand rows shows) is written at once, as the
    // pattern writes it: its digits grouped by three with the regional separator, a negative one in
    // parentheses. So is a whole sum past fifteen digits that a double still holds exactly (a total
    // of two amounts of fifteen nines): the pattern keeps fifteen significant digits and would show it
    // rounded, a figure that is not the sum. Any other goes through the pattern, which rounds it.
    const QString& separador = platform::basic::regional().groupSep;
    if (!(std::fabs(valor) < kEnteroExacto) || valor != std::trunc(valor) || separador.size() > 4)
        return platform::basic::Format(valor, platform::basic::kAmountPattern);
    char digitos[16];
    int n = 0;
    for (quint64 v = quint64(std::fabs(valor)); n == 0 || v != 0; v /= 10) digitos[n++] = char('0' + v % 10);
    // Written into one buffer (15 digits, four separators, the parentheses) and made a text once.
    QChar texto[40];
    qsizetype k = 0;
    if (valor < 0) texto[k++] = QLatin1Char('(');
    for (int i = n - 1; i >= 0; --i) {
        texto[k++] = QLatin1Char(digitos[i]);
        if (i > 0 && i % 3 == 0)
            for (const QChar c : separador) texto[k++] = c;
    }
    if (valor < 0) texto[k++] = QLatin1Char(')');
    return QString(texto, k);
}

std::optional<double> leerMonto(const QString& texto) {
    // Only blanks count as nothing typed: a line separator or another invisible character is text.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u' ' || c == u'\t'; })) return 0.0;
    const std::optional<double> v = platform::basic::readRegionalNumber(texto);
    if (!v || conv32::excedido(texto, *v)) return std::nullopt;
    return v;
}

bool montoExcedido(const QString& texto) {
    const std::optional<double> v = platform::basic::readRegionalNumber(texto);
    return v && conv32::excedido(texto, *v);
}

QString mensajeNumeroInvalido(const QString& texto) {
    // A number whose one fault is its length is told so: its characters are all valid.
    if (montoExcedido(texto) && !texto.contains(u'e', Qt::CaseInsensitive)) return mensajeNumeroLargo();
    return QStringLiteral("Caracter Inválido en el número '") + texto + QLatin1Char('\'');
}

QString mensajeNumeroLargo() {
    return QStringLiteral("El número ingresado es demasiado largo: un monto tiene a lo más %1 dígitos.")
        .arg(kDigitosMonto);
}

QString mensajeMontoExcedido(const QString& texto) {
    if (texto.contains(u'e', Qt::CaseInsensitive)) return mensajeNumeroInvalido(texto);
    return mensajeNumeroLargo();
}

double ValorMonto(const QString& texto) { return store::montoTexto(texto); }

double ValorMonto(double valor) {
    // The general form of a whole number within fifteen digits is its plain digits, which read as itself.
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) return platform::basic::amountReadBack(valor);
    return ValorMonto(platform::basic::CStr(valor));
}

double FormatoCuatroDecimales(const QString& texto) {
    return conv32::readThroughPattern(texto, u"#,##0.0000;(#,##0.0000)");
}

QString NombreMes(int indice) {
    static const char* const kNombres[] = {
        "Exceso Anterior", "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",     "Junio",
        "Julio",           "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (indice < 0 || indice > 12) return QString();
    return QString::fromLatin1(kNombres[indice]);
}

int DiasDelMes(int mes, int anio) {
    switch (mes) {
        case 0:
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return anio % 4 == 0 ? 29 : 28;
        default:
            return 0;
    }
}

QString EnteroATexto(int n) { return QString::number(n); }

int TributaComoPersona(const QString& rut) {
    // A number beyond 32 bits stopped the original with an overflow; it is no person's RUT either, so
    // it is held at the range's end and judged like any other legal entity.
    const double valor = ValorMonto(rut);
    const qint32 n = platform::basic::FitsCLng(valor) ? platform::basic::CLng(valor)
                                                      : (valor < 0 ? std::numeric_limits<qint32>::min()
                                                                   : std::numeric_limits<qint32>::max());
    if (n < 50000000) return 1;
    if (n >= 59000000 && n <= 59999999) return 1;
    return gImpuestoAdicional ? 1 : 0;
}
