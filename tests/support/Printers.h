#pragma once
// Lets GoogleTest print Qt values in failure messages. Included by every test that compares them;
// one definition, since the unity build puts several test files into one translation unit.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
