#pragma once
// Texts that are not one amount, as a user types or pastes them into an amount box: every amount box
// of a page or a worksheet keeps the amount it held (and beeps) for each of them.
#include <QString>
#include <QStringList>
#include <array>

#include "common/Conv32.h"

namespace testsupport {

struct TextoHostil {
    const char* nombre;
    QString texto;
};

inline const std::array<TextoHostil, 15>& textosHostiles() {
    static const std::array<TextoHostil, 15> textos{{
        {"letters", QStringLiteral("abc")},
        {"digits then letters", QStringLiteral("12abc")},
        {"exponent", QStringLiteral("1e309")},
        {"sixteen digits", QStringLiteral("1234567890123456")},
        {"thirty digits", QStringLiteral("123456789012345678901234567890")},
        {"date", QStringLiteral("31/02/2021")},
        {"two amounts", QStringLiteral("15.000.000-500000")},
        {"blanks as grouping", QStringLiteral("1 500 000")},
        {"currency sign", QStringLiteral("$1.500.000")},
        {"comma grouping", QStringLiteral("1,500,000")},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"lone surrogate", QString(QChar(0xD800))},
        {"line separator", QString(QChar(0x2028))},
        // Minus signs that are not "-": a digits-only box refuses them as it refuses "-".
        {"unicode minus", QString(QChar(0x2212)) + QStringLiteral("500")},
        {"fullwidth minus", QString(QChar(0xFF0D)) + QStringLiteral("500")},
    }};
    return textos;
}

// The digits of a text, in order.
inline QString soloDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') d += c;
    return d;
}

// The amounts a box may show (and store) once a hostile text was put into it over `antes`: the
// amount it held; typed, the amount of each start of the text that reads as one (a box that computes
// as the keys come took it on the way); what is left when each key that would leave no amount is
// refused (a box that checks every key); and in a digits-only box, the first 15 digits of the text,
// the only keys such a box takes. Pasted, only the amount it held.
inline QStringList montosAdmitidos(const QString& antes, const QString& texto, bool pegado,
                                   bool soloDigitosCaja) {
    QStringList admitidos{antes};
    if (pegado) return admitidos;
    for (qsizetype n = 1; n <= texto.size(); ++n)
        if (const auto v = leerMonto(texto.left(n)); v && *v >= 0 && !texto.left(n).trimmed().isEmpty())
            admitidos << textoMonto(*v);
    QString tecleado;
    for (const QChar c : texto)
        if (leerMonto(tecleado + c)) tecleado += c;
    if (const auto v = leerMonto(tecleado); v && !tecleado.trimmed().isEmpty()) admitidos << textoMonto(*v);
    const QString digitos = soloDigitos(texto).left(15);
    if (soloDigitosCaja && !digitos.isEmpty()) admitidos << textoMonto(digitos.toDouble());
    return admitidos;
}

}  // namespace testsupport
