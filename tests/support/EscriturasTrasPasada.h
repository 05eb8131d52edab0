#pragma once
// The ways a table stands after the pass read it, for the tests of what a window takes from the pass:
// nobody wrote it since, this program wrote it (through the shared connection), or another program did.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "store/GlobalF22.h"

namespace testsupport {

struct EscrituraTrasPasada {
    const char* nombre;
    std::function<void()> escribir;
};

// The first writes nothing; the others run `cambio`, the last through `otroPrograma` (a connection of
// its own).
inline std::vector<EscrituraTrasPasada> escriturasTrasPasada(const QString& cambio,
                                                            std::function<void(const QString&)> otroPrograma) {
    return {{"nobody wrote since the pass", [] {}},
            {"this program wrote", [cambio] { ASSERT_GE(gConexionF22.execute(cambio), 0); }},
            {"another program wrote", [cambio, otroPrograma] { otroPrograma(cambio); }}};
}

}  // namespace testsupport
