#pragma once
// Text in the ANSI code page the program's files (INI, DBF) are written in. Header only: the component
// library compiles the INI layer without the rest of the runtime.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::basic {

// A text in Windows-1252, as the runtime converted it: a character the code page does not have
// becomes "?".
namespace ansi_detail {
// The characters of 0x80..0x9F; the five the code page leaves undefined stand for themselves.
inline constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace ansi_detail

inline QByteArray toWindows1252(QStringView text) {
    using ansi_detail::high;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (high[k] == c) byte = char(0x80 + k);
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.append(byte);
    }
    return out;
}

// Windows-1252 bytes back to text.
inline QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        out.append(QChar(c >= 0x80 && c < 0xA0 ? ansi_detail::high[c - 0x80] : char16_t(c)));
    }
    return out;
}

}  // namespace platform::basic
