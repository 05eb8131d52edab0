#pragma once
// The ways a table stands when a window opens after the pass read it: nobody wrote it since, this
// program wrote it (through its own connection), another program wrote it (a connection of its own).
// A window that takes what the pass kept must read the rows again after either write.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "store/GlobalF22.h"
#include "support/DbAccess.h"

namespace testsupport {

struct EscrituraTrasPasada {
    const char* nombre;
    std::function<void()> escribir;
    bool escribe;
};

// The first writes nothing; the others run `cambio`, the last through `otroPrograma` (a connection of
// its own).
inline std::vector<EscrituraTrasPasada> escriturasTrasPasada(const QString& cambio,
                                                            std::function<void(const QString&)> otroPrograma) {
    return {{"nobody wrote since the pass", [] {}, false},
            {"this program wrote", [cambio] { ASSERT_GE(gConexionF22.execute(cambio), 0); }, true},
            {"another program wrote", [cambio, otroPrograma] { otroPrograma(cambio); }, true}};
}

// The three, each writing `sentencia` (on the file db for another program).
inline std::vector<EscrituraTrasPasada> escriturasTrasPasada(const QString& db, const QString& sentencia) {
    return escriturasTrasPasada(sentencia, [db](const QString& s) { execSql(db, s); });
}

}  // namespace testsupport
